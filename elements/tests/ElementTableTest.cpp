// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the compiled-in element texts: every record complete and in the display
// forms the data sheet expects, the rows fixed by the product design verbatim, and
// the look-ups consistent with the table.
#include "elements/ElementTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <gtest/gtest.h>
#include <ostream>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>

namespace
{

using velmora::elements::ElementRecord;
using velmora::elements::Field;
using velmora::elements::findByAtomicNumber;
using velmora::elements::findBySymbol;
using velmora::elements::kElementCount;
using velmora::elements::kFieldCount;

constexpr int kFirstPlaceholder = 104;

struct SymbolName
{
    const char* symbol;
    const char* name;
};

// Symbols and French names in atomic-number order, as the periodic table shows them.
// clang-format off
constexpr std::array<SymbolName, 118> kNames = { {
    { "H", "Hydrogène" },       { "He", "Hélium" },         { "Li", "Lithium" },        { "Be", "Béryllium" },
    { "B", "Bore" },            { "C", "Carbone" },         { "N", "Azote" },           { "O", "Oxygène" },
    { "F", "Fluor" },           { "Ne", "Néon" },           { "Na", "Sodium" },         { "Mg", "Magnésium" },
    { "Al", "Aluminium" },      { "Si", "Silicium" },       { "P", "Phosphore" },       { "S", "Soufre" },
    { "Cl", "Chlore" },         { "Ar", "Argon" },          { "K", "Potassium" },       { "Ca", "Calcium" },
    { "Sc", "Scandium" },       { "Ti", "Titane" },         { "V", "Vanadium" },        { "Cr", "Chrome" },
    { "Mn", "Manganèse" },      { "Fe", "Fer" },            { "Co", "Cobalt" },         { "Ni", "Nickel" },
    { "Cu", "Cuivre" },         { "Zn", "Zinc" },           { "Ga", "Gallium" },        { "Ge", "Germanium" },
    { "As", "Arsenic" },        { "Se", "Sélénium" },       { "Br", "Brome" },          { "Kr", "Krypton" },
    { "Rb", "Rubidium" },       { "Sr", "Strontium" },      { "Y", "Yttrium" },         { "Zr", "Zirconium" },
    { "Nb", "Niobium" },        { "Mo", "Molybdène" },      { "Tc", "Technétium" },     { "Ru", "Ruthénium" },
    { "Rh", "Rhodium" },        { "Pd", "Palladium" },      { "Ag", "Argent" },         { "Cd", "Cadmium" },
    { "In", "Indium" },         { "Sn", "Etain" },          { "Sb", "Antimoine" },      { "Te", "Tellure" },
    { "I", "Iode" },            { "Xe", "Xénon" },          { "Cs", "Césium" },         { "Ba", "Baryum" },
    { "La", "Lanthane" },       { "Ce", "Cérium" },         { "Pr", "Praséodyme" },     { "Nd", "Néodyme" },
    { "Pm", "Prométhium" },     { "Sm", "Samarium" },       { "Eu", "Europium" },       { "Gd", "Gadolinium" },
    { "Tb", "Terbium" },        { "Dy", "Dysprosium" },     { "Ho", "Holmium" },        { "Er", "Erbium" },
    { "Tm", "Thulium" },        { "Yb", "Ytterbium" },      { "Lu", "Lutétium" },       { "Hf", "Hafnium" },
    { "Ta", "Tantale" },        { "W", "Tungstène" },       { "Re", "Rhénium" },        { "Os", "Osmium" },
    { "Ir", "Iridium" },        { "Pt", "Platine" },        { "Au", "Or" },             { "Hg", "Mercure" },
    { "Tl", "Thallium" },       { "Pb", "Plomb" },          { "Bi", "Bismuth" },        { "Po", "Polonium" },
    { "At", "Astate" },         { "Rn", "Radon" },          { "Fr", "Francium" },       { "Ra", "Radium" },
    { "Ac", "Actinium" },       { "Th", "Thorium" },        { "Pa", "Protactinium" },   { "U", "Uranium" },
    { "Np", "Neptunium" },      { "Pu", "Plutonium" },      { "Am", "Américium" },      { "Cm", "Curium" },
    { "Bk", "Berkélium" },      { "Cf", "Californium" },    { "Es", "Einsteinium" },    { "Fm", "Fermium" },
    { "Md", "Mendélévium" },    { "No", "Nobélium" },       { "Lr", "Lawrencium" },     { "Unq", "Unnilquadium" },
    { "Unp", "Unnilpentium" },  { "Unh", "Unnilhexium" },   { "Uns", "Unnilseptium" },  { "Uno", "Unniloctium" },
    { "Une", "Unnilennium" },   { "Uun", "Ununnilium" },    { "Uuu", "Unununium" },     { "Uub", "Ununbium" },
    { "Uut", "Ununtrium" },     { "Uuq", "Ununquadium" },   { "Uup", "Ununpentium" },   { "Uuh", "Ununhexium" },
    { "Uus", "Ununseptium" },   { "Uuo", "Ununoctium" },
} };
// clang-format on

// The form of each field, one pattern per field in field order (field 21 is checked
// on its own below). UTF-8 letters appear only as literal sequences, never inside
// a bracket expression, because std::regex works byte by byte.
constexpr const char* kNumber = R"(\d+(?:\.\d+)?)";
const std::array<std::string, kFieldCount - 1> kPatterns = {
    R"([A-Z][a-z]{0,2})",
    R"([A-Z](?:[a-z]|é|è)+)",
    R"([1-9]\d{0,2})",
    R"(\d+\.\d+|\(\d{1,3}\)|\d{3})",
    R"(-|&?\d+\+|&?\d+(?:/\d+)*(?:/\.\.\.)?)",
    R"(-|\d\.\d\d|\d\.\d\d \([A-Z][a-z]? [IV]+\); \d\.\d\d \([A-Z][a-z]? [IV]+\))",
    R"(1s[12]|\[(?:He|Ne|Ar|Kr|Xe|Rn)\](?: [1-7][spdf]\d{1,2})+)",
    R"(-|0|(?:\(?-?\d/?\)? )*\(?-?\d/?\)?)",
    std::string("-|") + kNumber + "(?: \\([a-z]+\\))?(?:; " + kNumber + " \\([a-z]+\\))*",
    std::string("-|") + kNumber + "|\\(" + kNumber + "\\)",
    std::string(R"(-|\([+-]\d\) (?:)") + kNumber + R"(|10\^-\d+))",
    std::string(R"(-|\([+-]\d\) (?:)") + kNumber + R"(|10\^-\d+))",
    R"(solide|liquide|gazeux|instable|-)",
    std::string("-|") + kNumber + "|\\(" + kNumber + "\\)",
    std::string("-|(?:c\\. )?") + kNumber + "(?: \\([a-z.]+\\))?(?:; " + kNumber
        + " \\([a-z.]+\\))?(?: à \\d+ K)?",
    "-|cubique faces centrées|cubique centré|cubique simple|cubique diamant|hexagonal compact|"
    "hexagonal simple|rhomboédrique|orthorhombique|monoclinique|quadratique",
    std::string("-|(?:c\\. )?") + kNumber + "(?: ± " + kNumber
        + ")?(?: \\([a-z]+\\)| ss pression| subl\\.)?",
    std::string("-|(?:c\\. )?") + kNumber + "(?: ± " + kNumber
        + ")?(?: \\([a-z]+\\)| ss pression| subl\\.)?",
    R"(-|\([+-]\d\) -?\d+\.\d+)",
    R"(-|\([+-]\d\) -?\d+\.\d+)",
};

const ElementRecord& record(int z)
{
    const ElementRecord* found = findByAtomicNumber(z);
    if (found == nullptr)
        throw std::out_of_range("no record for atomic number " + std::to_string(z));
    return *found;
}

std::string fieldText(const ElementRecord& r, std::size_t index)
{
    return std::string(r.fields[index]);
}

// The leading number of a temperature text ("c. 1800", "0.95 ss pression"), or -1.
double leadingNumber(std::string_view text)
{
    if (text.substr(0, 3) == "c. ")
        text.remove_prefix(3);
    double value = -1;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : -1;
}

TEST(ElementTable, HoldsOneRecordPerAtomicNumberWithTheListedSymbolAndName)
{
    for (int z = 1; z <= kElementCount; ++z) {
        SCOPED_TRACE(z);
        const ElementRecord& r = record(z);
        EXPECT_EQ(r[Field::Symbol], kNames[static_cast<std::size_t>(z - 1)].symbol);
        EXPECT_EQ(r[Field::Name], kNames[static_cast<std::size_t>(z - 1)].name);
        EXPECT_EQ(r[Field::AtomicNumber], std::to_string(z));
    }
    EXPECT_EQ(findByAtomicNumber(0), nullptr);
    EXPECT_EQ(findByAtomicNumber(119), nullptr);
    EXPECT_EQ(findByAtomicNumber(-1), nullptr);
}

TEST(ElementTable, EveryFieldHasTheFormTheDataSheetShows)
{
    std::array<std::regex, kFieldCount - 1> patterns;
    for (std::size_t i = 0; i < patterns.size(); ++i)
        patterns[i] = std::regex(kPatterns[i]);
    for (int z = 1; z <= kElementCount; ++z) {
        const ElementRecord& r = record(z);
        for (std::size_t i = 0; i + 1 < kFieldCount; ++i) {
            const std::string text = fieldText(r, i);
            EXPECT_FALSE(text.empty()) << "Z=" << z << " field " << i + 1;
            EXPECT_TRUE(std::regex_match(text, patterns[i]))
                << "Z=" << z << " field " << i + 1 << ": \"" << text << "\"";
        }
    }
}

TEST(ElementTable, KnownElementsHaveAStateAConfigurationAndAMass)
{
    for (int z = 1; z < kFirstPlaceholder; ++z) {
        SCOPED_TRACE(z);
        const ElementRecord& r = record(z);
        EXPECT_NE(r[Field::State], "-");
        EXPECT_NE(r[Field::ElectronConfiguration], "-");
        EXPECT_NE(r[Field::AtomicMass], "-");
        EXPECT_NE(r[Field::MeltingPoint], "-");
    }
}

struct QuotedRow
{
    const char* symbol;
    std::array<const char*, kFieldCount> fields;
};

// Rows fixed by the product design, character for character. Field 21 of helium is
// only partly fixed and is checked separately.
const std::array<QuotedRow, 6> kQuotedRows = { {
    { "Ag",
        { "Ag", "Argent", "47", "107.8682", "107/109", "1.93", "[Kr] 4d10 5s1", "1/ (2/) (3/)",
            "144.4", "134", "(+1) 113", "(+2) 89", "solide", "25.351", "10500 à 298 K",
            "cubique faces centrées", "1235.08", "2485", "(+1) 0.7991", "-",
            "Connu des civilisations anciennes\r[Anglais, siolfur = argent ; Latin, argentum]" } },
    { "C",
        { "C", "Carbone", "6", "12.011", "12+", "2.55", "[He] 2s2 2p2", "-4/ -2/ (2/) (3/) 4", "92",
            "77", "(-4) 260", "(+4) 16", "solide", "8.527", "2260 à 298 K", "hexagonal simple",
            "3820", "5100 subl.", "(+2) 0.517", "(-2) 0.132",
            "Existe naturellement sous forme de graphite (et de diamant) ; connu des hommes "
            "préhistoriques\r"
            "[Latin, carbo = charbon]" } },
    { "Hg",
        { "Hg", "Mercure", "80", "200.59", "202/...", "2.00", "[Xe] 4f14 5d10 6s2", "(1/) 2", "160",
            "144", "(+1) 127", "(+2) 112", "liquide", "27.983", "13546 à 298 K", "rhomboédrique",
            "234.28", "629.73", "(+2) 0.8535", "(+1) 0.7960",
            "Connu des civilisations anciennes.\r[D'après la planète Mercure. Latin, hydrargyrum = "
            "argent liquide]" } },
    { "Bi",
        { "Bi", "Bismuth", "83", "208.9804", "209+", "2.02", "[Xe] 4f14 5d10 6s2 6p3",
            "(-3) 3/ (5)", "155", "152", "(+3) 96", "(+5) 74", "solide", "25.52", "9747 à 298 K",
            "rhomboédrique", "544.5", "1833 ± 5", "(+3) 0.317", "(-3) -0.97",
            "Connu dès le XVe siècle, découvreur inconnu\r[Allemand, bisemutum]" } },
    { "He",
        { "He", "Hélium", "2", "4.002602", "4+", "-", "1s2", "0", "128", "-", "-", "-", "gazeux",
            "20.786", "0.1785 à 273 K", "hexagonal compact", "0.95 ss pression", "4.216", "-", "-",
            nullptr } },
    { "Unq",
        { "Unq", "Unnilquadium", "104", "261", "-", "-", "[Rn] 5f14 6d2 7s2", "-", "-", "-", "-",
            "-", "-", "-", "-", "-", "-", "-", "-", "-", "" } },
} };

// Names the row in test output instead of dumping its bytes.
void PrintTo(const QuotedRow& row, std::ostream* out)
{
    *out << row.symbol;
}

class QuotedRowTest : public ::testing::TestWithParam<QuotedRow>
{
};

TEST_P(QuotedRowTest, MatchesTheDesignedTextExactly)
{
    const QuotedRow& row = GetParam();
    const ElementRecord* r = findBySymbol(row.symbol);
    ASSERT_NE(r, nullptr);
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (row.fields[i] == nullptr)
            continue;
        EXPECT_EQ(r->fields[i], std::string_view(row.fields[i]))
            << row.symbol << " field " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(DesignedRows, QuotedRowTest, ::testing::ValuesIn(kQuotedRows),
    [](const ::testing::TestParamInfo<QuotedRow>& info) { return info.param.symbol; });

TEST(ElementTable, HeliumDiscoveryNamesItsDiscoverersAndPlaces)
{
    const std::string text(record(2)[Field::Discovery]);
    const std::size_t cr = text.find('\r');
    ASSERT_NE(cr, std::string::npos);
    EXPECT_EQ(text.rfind("Isolé en 1895", 0), 0U) << text;
    EXPECT_EQ(text.substr(cr + 1), "[Grec, helios = soleil]");
    const std::string sentence = text.substr(0, cr);
    EXPECT_NE(sentence.find(" par "), std::string::npos) << sentence;
    EXPECT_NE(sentence.find('('), std::string::npos) << "no place in: " << sentence;
}

TEST(ElementTable, PlaceholderRowsHoldOnlyIdentityMassAndConfiguration)
{
    for (int z = kFirstPlaceholder; z <= kElementCount; ++z) {
        SCOPED_TRACE(z);
        const ElementRecord& r = record(z);
        const std::string configuration = z <= 112
            ? "[Rn] 5f14 6d" + std::to_string(z - 102) + " 7s2"
            : "[Rn] 5f14 6d10 7s2 7p" + std::to_string(z - 112);
        EXPECT_EQ(r[Field::ElectronConfiguration], configuration);
        EXPECT_EQ(r[Field::Discovery], "");
        const std::string mass(r[Field::AtomicMass]);
        if (z == 104) {
            EXPECT_EQ(mass, "261");
        } else if (z == 105) {
            EXPECT_EQ(mass, "262");
        } else {
            EXPECT_TRUE(std::regex_match(mass, std::regex(R"(\((2[6-9]\d)\))"))) << mass;
        }
        for (std::size_t i = 0; i < kFieldCount - 1; ++i) {
            const auto field = static_cast<Field>(i);
            if (field == Field::Symbol || field == Field::Name || field == Field::AtomicNumber
                || field == Field::AtomicMass || field == Field::ElectronConfiguration)
                continue;
            EXPECT_EQ(r.fields[i], "-") << "field " << i + 1;
        }
    }
}

TEST(ElementTable, EuropiumDiscoveryHasNoNameOrigin)
{
    const std::string_view text = record(63)[Field::Discovery];
    EXPECT_EQ(text.find('\r'), std::string_view::npos);
    EXPECT_EQ(text.find('['), std::string_view::npos);
    EXPECT_EQ(text.rfind("Découvert en 1901 par ", 0), 0U) << text;
}

TEST(ElementTable, DiscoveryIsASentenceThenOneCarriageReturnThenABracketedOrigin)
{
    // The designed rows of carbon and bismuth word their sentences freely.
    const std::regex sentence(
        R"((?:Connu des civilisations anciennes\.?(?: ; .+)?|(?:Découvert|Isolé) en \d{4} par [^\r]+\([^\r]+\)[^\r]*))");
    const std::regex origin(R"(\[[^\]\r\n]+\])");
    for (int z = 1; z < kFirstPlaceholder; ++z) {
        if (z == 63)
            continue;
        SCOPED_TRACE(z);
        const std::string text(record(z)[Field::Discovery]);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        const std::size_t cr = text.find('\r');
        ASSERT_NE(cr, std::string::npos);
        ASSERT_GT(cr, 0U);
        EXPECT_NE(text[cr - 1], ' ');
        const std::string before = text.substr(0, cr);
        if (z != 6 && z != 83) {
            EXPECT_TRUE(std::regex_match(before, sentence)) << before;
        }
        EXPECT_TRUE(std::regex_match(text.substr(cr + 1), origin)) << text.substr(cr + 1);
    }
}

TEST(ElementTable, MixedValueFieldsAreSingleTexts)
{
    EXPECT_EQ(record(81)[Field::Electronegativity], "1.62 (Tl I); 2.04 (Tl III)");
    EXPECT_NE(record(15)[Field::AtomicRadius].find("; "), std::string_view::npos);
    EXPECT_NE(record(15)[Field::Density].find("; "), std::string_view::npos);
}

TEST(ElementTable, NobleGasesOtherThanKryptonAndXenonHaveOnlyOxidationStateZero)
{
    for (int z : { 2, 10, 18, 86 })
        EXPECT_EQ(record(z)[Field::OxidationStates], "0") << z;
}

TEST(ElementTable, ExactlyTwoDensitiesCarryNoTemperature)
{
    int withoutTemperature = 0;
    for (int z = 1; z <= kElementCount; ++z) {
        const std::string_view density = record(z)[Field::Density];
        if (density != "-" && density.find(" à ") == std::string_view::npos)
            ++withoutTemperature;
    }
    EXPECT_EQ(withoutTemperature, 2);
}

// Cross-checks between fields catch a value copied into the wrong row or column:
// the state at 298 K must follow from the melting and boiling points, and gases
// are weighed at 273 K while condensed elements are weighed at room temperature.
TEST(ElementTable, StateAgreesWithMeltingAndBoilingPointsAndDensityTemperature)
{
    for (int z = 1; z < kFirstPlaceholder; ++z) {
        SCOPED_TRACE(z);
        const ElementRecord& r = record(z);
        const std::string_view state = r[Field::State];
        const double melting = leadingNumber(r[Field::MeltingPoint]);
        const double boiling = leadingNumber(r[Field::BoilingPoint]);
        if (state == "solide") {
            EXPECT_GT(melting, 298.0);
        } else if (state == "liquide") {
            EXPECT_GT(melting, 0.0);
            EXPECT_LT(melting, 298.0);
            EXPECT_GT(boiling, 298.0);
        } else if (state == "gazeux") {
            EXPECT_GT(boiling, 0.0);
            EXPECT_LT(boiling, 298.0);
            EXPECT_NE(r[Field::Density].find(" à 273 K"), std::string_view::npos)
                << r[Field::Density];
        }
        if (state != "gazeux" && r[Field::Density].find(" à ") != std::string_view::npos) {
            EXPECT_NE(r[Field::Density].find(" à 298 K"), std::string_view::npos)
                << r[Field::Density];
        }
        if (melting > 0 && boiling > 0
            && r[Field::BoilingPoint].find("subl.") == std::string_view::npos) {
            EXPECT_LT(melting, boiling);
        }
    }
}

// Reference values written out independently of the generator's inputs: standard
// atomic weights from IUPAC's 2021 table, melting and boiling points, densities near
// room temperature and Pauling electronegativities from the CRC Handbook of Chemistry
// and Physics (temperatures converted from degrees Celsius), ground-state
// configurations as tabulated there. They catch a superseded weight, a temperature
// left in degrees Celsius, a density in g/cm3, digits swapped in a copy, and a
// configuration that follows the filling rule where the element breaks it.
struct ReferenceValues
{
    int z;
    double mass;
    double melting;
    double boiling;
    double density;
    double electronegativity;
    const char* configuration;
};

// clang-format off
constexpr std::array<ReferenceValues, 16> kReferences = { {
    {  1, 1.008,        13.99,   20.271, 0.08988, 2.20, "1s1" },
    {  7, 14.007,       63.15,   77.355, 1.251,   3.04, "[He] 2s2 2p3" },
    { 11, 22.98976928,  370.944, 1156.09, 968,    0.93, "[Ne] 3s1" },
    { 24, 51.9961,      2180,    2944,   7190,    1.66, "[Ar] 3d5 4s1" },
    { 26, 55.845,       1811,    3134,   7874,    1.83, "[Ar] 3d6 4s2" },
    { 29, 63.546,       1357.77, 2835,   8960,    1.90, "[Ar] 3d10 4s1" },
    { 34, 78.971,       494,     958,    4810,    2.55, "[Ar] 3d10 4s2 4p4" },
    { 35, 79.904,       265.8,   332.0,  3102.8,  2.96, "[Ar] 3d10 4s2 4p5" },
    { 42, 95.95,        2896,    4912,   10280,   2.16, "[Kr] 4d5 5s1" },
    { 46, 106.42,       1828.05, 3236,   12023,   2.20, "[Kr] 4d10" },
    { 55, 132.90545196, 301.7,   944,    1930,    0.79, "[Xe] 6s1" },
    { 64, 157.25,       1585,    3273,   7900,    1.20, "[Xe] 4f7 5d1 6s2" },
    { 74, 183.84,       3695,    6203,   19250,   2.36, "[Xe] 4f14 5d4 6s2" },
    { 78, 195.084,      2041.4,  4098,   21450,   2.28, "[Xe] 4f14 5d9 6s1" },
    { 79, 196.966570,   1337.33, 3243,   19300,   2.54, "[Xe] 4f14 5d10 6s1" },
    { 92, 238.02891,    1405.3,  4404,   19100,   1.38, "[Rn] 5f3 6d1 7s2" },
} };
// clang-format on

// Tolerances: the last digit of a standard atomic weight; 0.2 % of a temperature
// (about the spread between recent compilations); 1.5 % of a density (measurements
// at 293 or 298 K, X-ray and bulk values); electronegativities to their two decimals.
constexpr double kMassTolerance = 0.002;
constexpr double kTemperatureTolerance = 0.002;
constexpr double kDensityTolerance = 0.015;
constexpr double kElectronegativityTolerance = 0.005;

TEST(ElementTable, AgreesWithIndependentReferenceValues)
{
    for (const ReferenceValues& expected : kReferences) {
        const ElementRecord& r = record(expected.z);
        SCOPED_TRACE(std::string(r[Field::Symbol]));
        EXPECT_NEAR(leadingNumber(r[Field::AtomicMass]), expected.mass, kMassTolerance)
            << r[Field::AtomicMass];
        EXPECT_NEAR(leadingNumber(r[Field::MeltingPoint]), expected.melting,
            expected.melting * kTemperatureTolerance)
            << r[Field::MeltingPoint];
        EXPECT_NEAR(leadingNumber(r[Field::BoilingPoint]), expected.boiling,
            expected.boiling * kTemperatureTolerance)
            << r[Field::BoilingPoint];
        EXPECT_NEAR(leadingNumber(r[Field::Density]), expected.density,
            expected.density * kDensityTolerance)
            << r[Field::Density];
        EXPECT_NEAR(leadingNumber(r[Field::Electronegativity]), expected.electronegativity,
            kElectronegativityTolerance)
            << r[Field::Electronegativity];
        EXPECT_EQ(r[Field::ElectronConfiguration], std::string_view(expected.configuration));
    }
}

// That no two rows share a symbol is proved when the table compiles.
TEST(ElementTable, SymbolLookUpRoundTripsThroughTheAtomicNumber)
{
    for (int z = 1; z <= kElementCount; ++z) {
        const ElementRecord& r = record(z);
        const ElementRecord* bySymbol = findBySymbol(r[Field::Symbol]);
        ASSERT_NE(bySymbol, nullptr) << z;
        EXPECT_EQ(bySymbol, &r);
        EXPECT_EQ(findByAtomicNumber(z), bySymbol);
    }
    EXPECT_EQ(findBySymbol("Unq")->fields[static_cast<std::size_t>(Field::AtomicNumber)], "104");
    for (const char* unknown : { "", "ag", "AG", "Xx", "Rf", "Og", "Unq ", "U " })
        EXPECT_EQ(findBySymbol(unknown), nullptr) << '"' << unknown << '"';
}

} // namespace
