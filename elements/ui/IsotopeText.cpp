// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/ui/IsotopeText.h"

#include "isotopes/Isotopes.h"
#include "toolkit/Text.h"

#include <QLocale>

#include <cmath>

namespace velmora::elements
{

namespace
{

// Joins a number to its unit or percent sign so a line never breaks between them.
const QChar kNoBreakSpace(0x00A0);

// Each decimal digit of the absolute value is replaced by the table entry at its value, and a
// negative number gets the superscript minus in front: −9 becomes ⁻⁹.
QString superscript(long long number)
{
    static const char16_t digits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString text = QString::number(number < 0 ? -number : number);
    for (QChar& c : text)
        c = QChar(digits[c.unicode() - u'0']);
    return number < 0 ? QStringLiteral("⁻") + text : text;
}

// The regional decimal sign; thousands set apart only by a blank, as in French ("5 726"),
// never by a comma or a point that a French reader would take for the decimal sign.
QLocale numberLocale()
{
    QLocale locale;
    // A group separator that is not blank, such as the English comma, turns grouping off so 5726
    // stays « 5726 »; a blank one, as in French, keeps « 5 726 ».
    if (!locale.groupSeparator().trimmed().isEmpty())
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

// The shortest text that reads back as the same number: the data set's own digits.
QString shortestText(double value)
{
    // FloatingPointShortest keeps just the digits needed to read the same double back.
    return numberLocale().toString(value, 'f', QLocale::FloatingPointShortest);
}

// Fixed notation without the zeros that end the decimals ("2,500" is "2,5").
QString withoutTrailingZeros(QString text)
{
    const QString point = numberLocale().decimalPoint();
    // Text with no decimal sign is left alone, since the zeros of « 2 500 » are not decimals.
    if (!text.contains(point))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    // A decimal sign left with nothing after it goes too: « 3,000 » becomes « 3 ».
    if (text.endsWith(point))
        text.chop(point.size());
    return text;
}

QString decayName(isotopes::DecayKind kind)
{
    switch (kind) {
    case isotopes::DecayKind::Alpha:
        return QStringLiteral("α");
    case isotopes::DecayKind::BetaMinus:
        return QStringLiteral("β−");
    case isotopes::DecayKind::BetaPlus:
        return QStringLiteral("β+");
    case isotopes::DecayKind::ElectronCapture:
        return QStringLiteral("CE");
    }
    // A kind not listed gives an empty name.
    return {};
}

QString unitSymbol(isotopes::HalfLifeUnit unit)
{
    switch (unit) {
    case isotopes::HalfLifeUnit::Minute:
        return QStringLiteral("min");
    case isotopes::HalfLifeUnit::Hour:
        return QStringLiteral("h");
    case isotopes::HalfLifeUnit::Day:
        return QStringLiteral("j");
    case isotopes::HalfLifeUnit::Year:
        return QStringLiteral("a");
    case isotopes::HalfLifeUnit::Second:
        break;
    }
    // Seconds, and any unit not listed, are written « s ».
    return QStringLiteral("s");
}

} // namespace

QString nuclideName(const Nuclide& nuclide)
{
    return superscript(nuclide.massNumber) + toolkit::fromUtf8(nuclide.symbol);
}

QString massText(const Nuclide& nuclide)
{
    return shortestText(nuclide.atomicMass);
}

QString abundanceText(const Nuclide& nuclide)
{
    return nuclide.abundance ? shortestText(*nuclide.abundance) : QString();
}

QString readableNumber(double value, int significant)
{
    // Zero, infinities and NaN skip the logarithm, where log10(0) would give minus infinity.
    if (value == 0 || !std::isfinite(value))
        return numberLocale().toString(value);
    const double magnitude = std::abs(value);
    // The power of ten of the leading digit: 5726 gives 3, 0.747 gives −1.
    int exponent = int(std::floor(std::log10(magnitude)));
    if (exponent >= -3 && exponent < 6) {
        // Decimals left for the significant figures: with 4 figures, 0.747 gets 4 decimals, «
        // 0,7470 », trimmed to « 0,747 »; 24093.5 at exponent 4 gets −1 and takes the rounding
        // branch.
        const int decimals = significant - 1 - exponent;
        if (decimals < 0) {
            // 24 093,5 is 24 090 to four figures.
            const double step = std::pow(10.0, -decimals);
            return numberLocale().toString(std::round(value / step) * step, 'f', 0);
        }
        return withoutTrailingZeros(numberLocale().toString(value, 'f', decimals));
    }
    // Scientific form: 4.468e9 has exponent 9 and mantissa 4.468, rounded to significant − 1
    // decimals.
    double mantissa = value / std::pow(10.0, exponent);
    const double scale = std::pow(10.0, significant - 1);
    mantissa = std::round(mantissa * scale) / scale;
    // Rounding can carry to 10, as 9.99996 to four figures becomes 10.000; the mantissa is then
    // divided by ten and the exponent raised, so 9.99996e6 reads « 1 × 10⁷ ».
    if (std::abs(mantissa) >= 10) {
        mantissa /= 10;
        ++exponent;
    }
    return withoutTrailingZeros(numberLocale().toString(mantissa, 'f', significant - 1))
        + QStringLiteral(" × 10") + superscript(exponent);
}

QString halfLifeText(const Nuclide& nuclide)
{
    if (nuclide.halfLife) {
        // The half-life is divided by the seconds in the unit readableHalfLifeUnit picks, then
        // written to four figures.
        const isotopes::HalfLifeUnit unit = isotopes::readableHalfLifeUnit(*nuclide.halfLife);
        return readableNumber(*nuclide.halfLife / isotopes::secondsPer(unit), 4) + kNoBreakSpace
            + unitSymbol(unit);
    }
    // Without a half-life, only a stable nuclide reads « stable »; any other reads « inconnue ».
    return nuclide.stability == isotopes::Stability::Stable ? QStringLiteral("stable")
                                                            : QStringLiteral("inconnue");
}

QString decayText(const Nuclide& nuclide)
{
    QStringList modes;
    for (std::size_t i = 0; i < nuclide.decayCount; ++i) {
        const isotopes::DecayMode& mode = nuclide.decays[i];
        QString text = decayName(mode.kind);
        // A branching of zero or less shows the mode without a share.
        if (mode.branching > 0)
            text += QStringLiteral(" (%1%2%)").arg(shortestText(mode.branching), kNoBreakSpace);
        modes << text;
    }
    // Modes keep their order in decays, joined by « , ».
    return modes.join(QStringLiteral(", "));
}

} // namespace velmora::elements
