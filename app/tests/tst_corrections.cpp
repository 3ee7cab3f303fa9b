// SPDX-License-Identifier: GPL-3.0-or-later
// Every value mended after a chemist's reading, read as the user reads it: the window is
// opened from the menu, the lists are picked or the element button clicked, and the text
// of the control that shows the value is compared with the source's value. The starter
// record files come from the build, as the program finds them beside itself.
#include "app/MDIfrmVelmora.h"
#include "app/tests/TestSupport.h"
#include "refdata/ui/RecordFiles.h"
#include "solvents/tests/ComboPick.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using velmora::app::MDIfrmVelmora;
using velmora::testing::pickFromList;
using velmora::testing::TestEnvironment;

namespace
{

enum class Reading {
    Label, ///< a label of the window: `control` shows `expected`
    Miscibility, ///< Solvant 1 = `first`: the result beside `second` reads `expected`
    Preparation, ///< Fonction 1 = `first`, Fonction 2 = `second`: the method has the line
    ElementSheet, ///< the button of element `first`: the sheet's `control` shows `expected`
    TableRow, ///< the row whose first cells are `first` (and `second`): the cell of `field`
};

struct Mend
{
    const char* name;
    Reading reading;
    const char* menu;
    const char* window;
    const char* first;
    const char* second;
    const char* control;
    const char* expected;
    // The text before the mend, which must be shown nowhere in the same place (for a
    // method, nowhere in its text; for a table, no row starts with it any more).
    const char* before;
    // For a table row: the record field, by its name in the file's layout, whose column
    // shows `expected`.
    const char* field = nullptr;
};

// clang-format off
const Mend kMends[] = {
    // Solvent sheet, dipole moments (CRC Handbook, gas phase).
    { "methanol dipole", Reading::Label, "mnuPropSolv", "frmPropSolv", nullptr, nullptr,
      "lbl_muData_6", "1.70", "2.87" },
    { "CS2 dipole", Reading::Label, "mnuPropSolv", "frmPropSolv", nullptr, nullptr,
      "lbl_muData_3", "0", "0.06" },
    // Miscibility: DMF and the cycloalkanes form two layers, both ways.
    { "DMF / cyclohexane", Reading::Miscibility, "mnuMiscibilite", "frmMiscibilite",
      "Diméthylformamide", "Cyclohexane", nullptr, "Non Miscible", "Miscible" },
    { "cyclohexane / DMF", Reading::Miscibility, "mnuMiscibilite", "frmMiscibilite",
      "Cyclohexane", "Diméthylformamide", nullptr, "Non Miscible", "Miscible" },
    { "DMF / cyclopentane", Reading::Miscibility, "mnuMiscibilite", "frmMiscibilite",
      "Diméthylformamide", "Cyclopentane", nullptr, "Non Miscible", "Miscible" },
    { "cyclopentane / DMF", Reading::Miscibility, "mnuMiscibilite", "frmMiscibilite",
      "Cyclopentane", "Diméthylformamide", nullptr, "Non Miscible", "Miscible" },
    // Preparation guide.
    { "hydroboration to alkane", Reading::Preparation, "mnuPrepa", "frmPrepa",
      "Alcanes", "Alcènes", nullptr,
      "2) CH3CH2COOH à chaud (protonolyse de la liaison C-B)", "H3O+" },
    { "Lindlar", Reading::Preparation, "mnuPrepa", "frmPrepa", "Alcènes", "Alcynes", nullptr,
      "Semi-hydrogénation : H2, Pd Lindlar (Pd sur CaCO3 empoisonné par l'acétate de plomb "
      "et la quinoléine) : alcène Z", "BaSO4" },
    { "acid to alkane, reduction", Reading::Preparation, "mnuPrepa", "frmPrepa",
      "Alcanes", "Acides", nullptr, "a) R-COOH - LiAlH4 puis H3O+ -> R-CH2-OH",
      "R-CO-NH-NH-Ts" },
    { "acid to alkane, tosylate", Reading::Preparation, "mnuPrepa", "frmPrepa",
      "Alcanes", "Acides", nullptr, "b) R-CH2-OH + TsCl -pyridine-> R-CH2-OTs",
      "tosylhydrazide" },
    { "acid to alkane, alkane", Reading::Preparation, "mnuPrepa", "frmPrepa",
      "Alcanes", "Acides", nullptr, "c) Réduction par LiAlH4 -> R-CH3", "Ts-NH-NH2" },
    { "acid to alkane, Kolbe kept", Reading::Preparation, "mnuPrepa", "frmPrepa",
      "Alcanes", "Acides", nullptr, "2 R-COO- -électr-> R-R", "Ts-NH-NH2" },
    // Preparations (Caglioti, Tetrahedron 19 (1963) 1127; March's Advanced Organic
    // Chemistry, 7th ed.; Clayden, Greeves, Warren, Organic Chemistry, 2nd ed.).
    { "tosylhydrazones", Reading::Preparation, "mnuPrepa", "frmPrepa", "Alcanes",
      "Tosylhydrazones", nullptr, "Réduction de Caglioti : LiAlH4, NaBH4 ou NaBH3CN",
      "Réduction par LiAlH4" },
    { "Wurtz from alcohols", Reading::Preparation, "mnuPrepa", "frmPrepa", "Alcanes",
      "Alcools", nullptr, "B) Duplication de WURTZ", "WÜRTZ" },
    { "Corey-House from alcohols", Reading::Preparation, "mnuPrepa", "frmPrepa", "Alcanes",
      "Alcools", nullptr, "R2CuLi + R'-Br -> R-R' + R-Cu + LiBr", "MgBr2" },
    { "Wurtz from halides", Reading::Preparation, "mnuPrepa", "frmPrepa", "Alcanes",
      "Halogénures d'alkyles", nullptr, "Duplication de WURTZ", "WÜRTZ" },
    { "Corey-House from halides", Reading::Preparation, "mnuPrepa", "frmPrepa", "Alcanes",
      "Halogénures d'alkyles", nullptr, "R-Br + 2 Li -éther sec-> R-Li ; 2 R-Li + CuI -> R2CuLi",
      "MgBr2" },
    { "alkynyl Grignard", Reading::Preparation, "mnuPrepa", "frmPrepa", "Alcynes",
      "Alcynes vrais", nullptr,
      "b) R-CC-MgBr + R'-Br -CuCl (cat.)-> R-CC-R' (R'-Br allylique ou benzylique)",
      "b)R-CC-MgBr" },
    { "second elimination from ketones", Reading::Preparation, "mnuPrepa", "frmPrepa",
      "Alcynes", "Cétones", nullptr, "c) NaNH2 dans NH3 liquide (ou KOH fondu vers 200 °C)",
      "KOH alcoolique ébullition" },
    { "second elimination from alkenes", Reading::Preparation, "mnuPrepa", "frmPrepa",
      "Alcynes", "Alcènes", nullptr, "c) NaNH2 dans NH3 liquide (ou KOH fondu vers 200 °C)",
      "KOH alcoolique ébullition" },
    { "second elimination from dihalides", Reading::Preparation, "mnuPrepa", "frmPrepa",
      "Alcynes", "Gem-dihalogénures", nullptr,
      "b) NaNH2 dans NH3 liquide (ou KOH fondu vers 200 °C)", "KOH alcoolique ébullition" },
    // Element sheet (NIST Atomic Spectra Database).
    { "technetium configuration", Reading::ElementSheet, "mnuProp_Atom",
      "frmTab_Per_Prop_Atom", "Tc", nullptr, "lbl_aStruct", "[Kr] 4d5 5s2",
      "[Kr] 4d6 5s1" },
    // Element sheet: main oxidation states without parentheses (Greenwood and Earnshaw,
    // Chemistry of the Elements, 2nd ed., chapters 13, 16 and 24).
    { "rhenium oxidation states", Reading::ElementSheet, "mnuProp_Atom",
      "frmTab_Per_Prop_Atom", "Re", nullptr, "lbl_aEO",
      "(-3/) (-1/) (1/) (2/) 3/ 4/ (5/) 6/ 7", "(-3/) -1/ (1/) 2/ 3/ 4/ 5/ (6/) (7)" },
    { "arsenic oxidation states", Reading::ElementSheet, "mnuProp_Atom",
      "frmTab_Per_Prop_Atom", "As", nullptr, "lbl_aEO", "-3/ (-2/) (2/) 3/ 5",
      "(-3/) -2/ (2/) 3/ 5" },
    { "antimony oxidation states", Reading::ElementSheet, "mnuProp_Atom",
      "frmTab_Per_Prop_Atom", "Sb", nullptr, "lbl_aEO", "-3/ (-2/) 3/ 5", "(-3/) -2/ 3/ 5" },
    { "tellurium oxidation states", Reading::ElementSheet, "mnuProp_Atom",
      "frmTab_Per_Prop_Atom", "Te", nullptr, "lbl_aEO", "-2/ (2/) 4/ (5/) 6",
      "(-2/) 2/ 4/ (5/) 6" },
    // OECD/NEA review of americium (Silva et al., 1995), J/(mol.K) at 298.15 K.
    { "americium heat capacity", Reading::ElementSheet, "mnuProp_Atom",
      "frmTab_Per_Prop_Atom", "Am", nullptr, "lbl_aCC", "25.5", "62.7" },
    // Transfermium Working Group (Pure Appl. Chem. 65 (1993) 1757).
    { "nobelium discovery", Reading::ElementSheet, "mnuProp_Atom", "frmTab_Per_Prop_Atom",
      "No", nullptr, "lbl_dec",
      "Découvert en 1966 par l'équipe de Gueorgui Flerov (Doubna, URSS) ; les annonces de "
      "Stockholm (1957) et de Berkeley (1958) n'étaient pas concluantes\n"
      "[D'après Alfred Nobel, inventeur de la dynamite]", "confirmé à Doubna" },
    { "fermium discovery", Reading::ElementSheet, "mnuProp_Atom", "frmTab_Per_Prop_Atom",
      "Fm", nullptr, "lbl_dec",
      "Découvert en 1952 par Albert Ghiorso et ses collaborateurs (Berkeley, Etats-Unis), "
      "dans les débris de la première explosion thermonucléaire (novembre 1952)\n"
      "[D'après le physicien Enrico Fermi]", "1953" },
    { "gold name origin", Reading::ElementSheet, "mnuProp_Atom", "frmTab_Per_Prop_Atom", "Au",
      nullptr, "lbl_dec",
      "Connu des civilisations anciennes\n[Anglo-saxon, gold ; Latin, aurum = or]",
      "aurore" },
    // Spectrum sheet: energies of one mole of photons, E = N_A.h.c / wavelength (CODATA
    // 2022 exact constants), in kcal/mol.
    { "spectrum energy heading", Reading::Label, "mnuSpect", "frmSpect", nullptr, nullptr,
      "lbl_titre_5", "E (kcal/mol)", "E (Kcal)" },
    { "ultraviolet energies", Reading::Label, "mnuSpect", "frmSpect", nullptr, nullptr,
      "lbl_nrj_1", "71,5 - 286", "80 - 300" },
    { "visible energies", Reading::Label, "mnuSpect", "frmSpect", nullptr, nullptr,
      "lbl_nrj_2", "35,7 - 71,5", "30 - 80" },
    { "vibrational spelling", Reading::Label, "mnuSpect", "frmSpect", nullptr, nullptr,
      "lbl_nrjmol_3", "Vibrationnelle", "Vibrationelle" },
    // Energy converter: 1 eV / h (CODATA 2022, exact).
    { "electronvolt in hertz", Reading::Label, "mnuNRJ", "frmNRJ", nullptr, nullptr,
      "lblConv8", "ou à  23.060 5 kcal.mol-1  ou à  2.417 989.10^14 Hz",
      "ou à  23.060 5 kcal.mol-1  ou à  2.417 988.10^14 Hz" },
    // Solvent sheet: dichloromethane, gas phase (CRC Handbook).
    { "dichloromethane dipole", Reading::Label, "mnuPropSolv", "frmPropSolv", nullptr,
      nullptr, "lbl_muData_2", "1.60", "1.14" },
    // Miscibility by Godfrey's numbers: DMF 12 and dipropyl ether 26, DMSO 9 and p-xylene
    // 24 mix; DMSO and diethyl ether stay apart as designed.
    { "DMF / dipropyl ether", Reading::Miscibility, "mnuMiscibilite", "frmMiscibilite",
      "Diméthylformamide", "Dipropyle oxyde", nullptr, "Miscible", "Non Miscible" },
    { "dipropyl ether / DMF", Reading::Miscibility, "mnuMiscibilite", "frmMiscibilite",
      "Dipropyle oxyde", "Diméthylformamide", nullptr, "Miscible", "Non Miscible" },
    { "DMSO / xylene", Reading::Miscibility, "mnuMiscibilite", "frmMiscibilite",
      "Diméthylsulfoxide", "Xylène", nullptr, "Miscible", "Non Miscible" },
    { "xylene / DMSO", Reading::Miscibility, "mnuMiscibilite", "frmMiscibilite", "Xylène",
      "Diméthylsulfoxide", nullptr, "Miscible", "Non Miscible" },
    { "DMSO / diethyl ether kept", Reading::Miscibility, "mnuMiscibilite", "frmMiscibilite",
      "Diméthylsulfoxide", "Diéthyle Oxyde", nullptr, "Non Miscible", "Miscible" },
    // Starter record files (OpenStax Chemistry 2e, CODATA 2022).
    { "HF", Reading::TableRow, "mnuPK", "frmPK", "HF", "F-", "grdPK", "3.19", "HF", "pka" },
    { "HAsO4", Reading::TableRow, "mnuPK", "frmPK", "HAsO4²-", "AsO4³-", "grdPK", "11.52",
      "HAsO4²-", "pka" },
    { "isocyanic acid", Reading::TableRow, "mnuPK", "frmPK", "HNCO", "NCO-", "grdPK", "3.70",
      "HCNO", "pka" },
    { "PbSO4/Pb", Reading::TableRow, "mnuRedox", "frmRedox", "PbSO4", "Pb + SO4²-",
      "grdRedox", "-0.350", "PbSO4", "NRJ" },
    { "electronvolt", Reading::TableRow, "mnuConst", "frmConst", "Électronvolt", nullptr,
      "grdConstFond", "1.602176634E-19 J", "Electron-volt", "Valconst" },
};
// clang-format on

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

const Mend& mendNamed(const QByteArray& name)
{
    for (const Mend& mend : kMends)
        if (name == mend.name)
            return mend;
    qFatal("unknown mend");
}

} // namespace

class tst_corrections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void shownAsTheSourceSays_data();
    void shownAsTheSourceSays();

private:
    QString readElementSheet(QWidget* table, const Mend& mend);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MDIfrmVelmora> m_main;
};

void tst_corrections::init()
{
    m_env = std::make_unique<TestEnvironment>();
    // The program folder holds the starter folder the build made, as the build tree does,
    // so start-up copies the starter record files into the (empty) data folder.
    const QDir starter(QStringLiteral(VELMORA_STARTER_DIR));
    QVERIFY(QDir().mkpath(m_env->filePath(QStringLiteral("starter"))));
    for (const char* file : { "const.rec", "pkcst.rec", "redox.rec" })
        QVERIFY(QFile::copy(starter.filePath(QLatin1String(file)),
            m_env->filePath(QStringLiteral("starter/") + QLatin1String(file))));
    m_main = std::make_unique<MDIfrmVelmora>();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void tst_corrections::cleanup()
{
    m_main.reset();
    m_env.reset();
}

// Clicks the element's button and reads the modal sheet from a timer, then closes it with
// its close box so that the click returns.
QString tst_corrections::readElementSheet(QWidget* table, const Mend& mend)
{
    auto* button = table->findChild<QPushButton*>(QStringLiteral("cmd_") + text(mend.first));
    if (!button)
        return QStringLiteral("<no button>");
    QString shown = QStringLiteral("<no sheet>");
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal->objectName() == QLatin1String("frmData"))
            if (auto* label = modal->findChild<QLabel*>(text(mend.control)))
                shown = label->text();
        modal->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return shown;
}

void tst_corrections::shownAsTheSourceSays_data()
{
    QTest::addColumn<QByteArray>("mend");
    for (const Mend& mend : kMends)
        QTest::newRow(mend.name) << QByteArray(mend.name);
}

void tst_corrections::shownAsTheSourceSays()
{
    QFETCH(QByteArray, mend);
    const Mend& m = mendNamed(mend);
    auto* window = velmora::testing::openFromMenu(*m_main, text(m.menu), text(m.window));
    QVERIFY(window);
    const QString expected = text(m.expected);
    const QString before = text(m.before);

    switch (m.reading) {
    case Reading::Label: {
        auto* label = window->findChild<QLabel*>(text(m.control));
        QVERIFY(label);
        QCOMPARE(label->text(), expected);
        break;
    }
    case Reading::Miscibility: {
        auto* combo = window->findChild<QComboBox*>(QStringLiteral("cbo_solvant"));
        QVERIFY(combo);
        QVERIFY(pickFromList(combo, text(m.first)));
        // Each result stands at the place of its solvent in the list.
        const int index = combo->findText(text(m.second));
        QVERIFY(index >= 0);
        auto* result = window->findChild<QLabel*>(QStringLiteral("lblresult_%1").arg(index));
        QVERIFY(result);
        QCOMPARE(result->text(), expected);
        break;
    }
    case Reading::Preparation: {
        QVERIFY(
            pickFromList(window->findChild<QComboBox*>(QStringLiteral("cboFct1")), text(m.first)));
        QVERIFY(
            pickFromList(window->findChild<QComboBox*>(QStringLiteral("cboFct2")), text(m.second)));
        auto* method = window->findChild<QLabel*>(QStringLiteral("lblPrepa2"));
        QVERIFY(method);
        const QStringList lines = method->text().split(QLatin1Char('\n'));
        QVERIFY2(lines.contains(expected), qPrintable(method->text()));
        QVERIFY2(!method->text().contains(before), qPrintable(method->text()));
        break;
    }
    case Reading::ElementSheet:
        QCOMPARE(readElementSheet(window, m), expected);
        break;
    case Reading::TableRow: {
        auto* grid = window->findChild<QTableView*>(text(m.control));
        QVERIFY(grid);
        const QAbstractItemModel* model = grid->model();
        // The table shows one column per field, in the layout's order.
        const auto* file = velmora::refdata::recordFileOfWindow(m.window);
        QVERIFY(file);
        const auto fields = file->layout.fields;
        const auto named = std::find_if(fields.begin(), fields.end(),
            [&m](const velmora::refdata::FieldLayout& f) { return f.name == m.field; });
        QVERIFY2(named != fields.end(), m.field);
        const int column = int(named - fields.begin());
        QCOMPARE(model->columnCount(), int(fields.size()));
        const auto cell = [model](int row, int column) {
            return model->index(row, column).data().toString().trimmed();
        };
        int found = -1;
        int startingWithBefore = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (cell(row, 0) == text(m.first) && (!m.second || cell(row, 1) == text(m.second)))
                found = row;
            else if (cell(row, 0) == before)
                ++startingWithBefore;
        }
        QVERIFY2(found >= 0, m.first);
        QCOMPARE(cell(found, column), expected);
        // The row replaced, if it had another name, is gone (and no second row has kept
        // the old value under the same name).
        QCOMPARE(startingWithBefore, 0);
        break;
    }
    }
}

QTEST_MAIN(tst_corrections)
#include "tst_corrections.moc"
