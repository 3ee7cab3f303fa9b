// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up with a record layout that changed: a version 2 of redox.rec, made here only,
// meets a file of the designed layout as users have it (data/redox-v1.rec, the starter
// file of version 1, 96 couples).

#include "app/MDIfrmVelmora.h"
#include "app/RecordFilesSetup.h"
#include "app/tests/TestSupport.h"
#include "refdata/LayoutMigration.h"
#include "refdata/RecordLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using velmora::testing::TestEnvironment;
namespace refdata = velmora::refdata;
namespace app = velmora::app;

namespace
{

// The designed layout of redox.rec, typed here so that the test keeps it whatever the
// program's layout becomes; then a version 2 with the temperature of each potential,
// "25 °C" for the couples already there.
// clang-format off
constexpr auto kRedoxV1Fields = refdata::tileFields({
    { "Oxyd",  35 },
    { "Reduc", 35 },
    { "NRJ",    6 },
});
constexpr auto kRedoxV2Fields = refdata::tileFields({
    { "Oxyd",  35 },
    { "Reduc", 35 },
    { "NRJ",    6 },
    { "Temp",   6, "25 °C" },
});
// clang-format on
constexpr refdata::RecordLayout kRedoxV1 = refdata::layoutOf("redox.rec", kRedoxV1Fields);
constexpr refdata::LayoutStep kRedoxSteps[] = { { &kRedoxV1 } };
constexpr refdata::RecordLayout kRedoxV2
    = refdata::layoutOf("redox.rec", kRedoxV2Fields, 2, kRedoxSteps);
constexpr const refdata::RecordLayout* kLayoutsV2[]
    = { &refdata::kConstLayout, &refdata::kPKLayout, &kRedoxV2 };

const QString kNote = QStringLiteral("velmora-formats.ini");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray redoxOfVersion1()
{
    return readAll(QStringLiteral(VELMORA_TEST_DATA_DIR "/redox-v1.rec"));
}

QByteArray starter(const char* name)
{
    return readAll(QDir(QStringLiteral(VELMORA_STARTER_DIR)).filePath(QLatin1String(name)));
}

// Every file of `folder` and its bytes.
std::map<QString, QByteArray> contents(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        files[name] = readAll(QDir(folder).filePath(name));
    return files;
}

app::RecordFilesSetup startUnderV2(const QString& folder, const QString& starterFolder = {})
{
    return app::setUpRecordFiles(
        folder, QString(), starterFolder, refdata::systemFileSystem(), nullptr, kLayoutsV2);
}

// The three starter files of the build.
void putStarterFiles(const QString& folder)
{
    for (const char* name : { "const.rec", "pkcst.rec", "redox.rec" })
        writeFile(QDir(folder).filePath(QLatin1String(name)), starter(name));
}

// A user's folder of version 1: the other two files are of the program's layouts.
void putVersion1Files(const QString& folder)
{
    for (const char* name : { "const.rec", "pkcst.rec" })
        writeFile(QDir(folder).filePath(QLatin1String(name)), starter(name));
    writeFile(QDir(folder).filePath(QStringLiteral("redox.rec")), redoxOfVersion1());
}

} // namespace

class tst_recordLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void starterRedoxIsConvertedOnce();
    void fileItCannotConvertStaysClosed_data();
    void fileItCannotConvertStaysClosed();
    void newFileIsNotedInTheNewLayout();
    void starterCopiedByTheBuildIsOfTheNewLayout();
    void designedFilesAreLeftByteForByte();
};

void tst_recordLayouts::initTestCase()
{
    QCOMPARE(redoxOfVersion1().size(), 96 * 76);
}

void tst_recordLayouts::starterRedoxIsConvertedOnce()
{
    QTemporaryDir folder;
    putVersion1Files(folder.path());
    const QByteArray old = redoxOfVersion1();

    const auto setup = startUnderV2(folder.path());
    QVERIFY(setup.ready);
    QCOMPARE(setup.conversions.size(), 1);
    QCOMPARE(setup.conversions[0].name, QStringLiteral("redox.rec"));
    QCOMPARE(setup.conversions[0].records, 96ull);
    QCOMPARE(setup.conversions[0].formerName, QStringLiteral("redox.rec.v1-ancien"));

    // Each record whole, then the new field's default in the code page ("°" is 0xB0).
    QByteArray converted;
    for (qsizetype k = 0; k < 96; ++k)
        converted += old.mid(k * 76, 76)
            + QByteArray("25 \xB0"
                         "C ");
    const auto after = contents(folder.path());
    const std::map<QString, QByteArray> expected = {
        { QStringLiteral("const.rec"), starter("const.rec") },
        { QStringLiteral("pkcst.rec"), starter("pkcst.rec") },
        { QStringLiteral("redox.rec"), converted },
        { QStringLiteral("redox.rec.v1-ancien"), old },
        { kNote, after.count(kNote) ? after.at(kNote) : QByteArray("<missing>") },
    };
    QCOMPARE(after, expected);
    QVERIFY2(after.at(kNote).contains("\nredox.rec=2\n"), after.at(kNote).constData());

    QCOMPARE(app::recordFilesConversionText(setup),
        QStringLiteral("Les fichiers de fiches du dossier de données %1 ont été mis au format de "
                       "cette version de Velmora :\n– redox.rec : 96 fiches converties du format "
                       "1 au format 2 ; l'ancien fichier est conservé tel quel sous le nom "
                       "redox.rec.v1-ancien.\nVelmora ne se sert plus des anciens fichiers : vous "
                       "pouvez les garder ou les supprimer.")
            .arg(QDir::toNativeSeparators(folder.path())));
    QCOMPARE(app::recordFilesProblemText(setup), QString());

    // The next start has nothing to convert, nor to say.
    const auto again = startUnderV2(folder.path());
    QVERIFY(again.ready);
    QVERIFY(again.conversions.isEmpty());
    QCOMPARE(app::recordFilesConversionText(again), QString());
    QCOMPARE(contents(folder.path()), after);
}

void tst_recordLayouts::fileItCannotConvertStaysClosed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("note");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("closed");
    const QByteArray old = redoxOfVersion1();
    const QStringList redox { QStringLiteral("redox.rec") };
    QTest::newRow("cut short")
        << old.left(old.size() - 30) << QByteArray()
        << QStringLiteral("redox.rec devait être converti du format 1 au format 2 de cette "
                          "version, mais ses 7266 octets ne forment pas un nombre entier de "
                          "fiches de 76 octets (un fichier tronqué, ou celui d'un autre "
                          "programme) ; il n'a été ni lu ni modifié : sa table et son "
                          "gestionnaire restent fermés.")
        << redox;
    QTest::newRow("another program's")
        << QByteArray("\x89PNG\r\n\x1a\n", 8) << QByteArray()
        << QStringLiteral("redox.rec devait être converti du format 1 au format 2 de cette "
                          "version, mais ses 8 octets ne forment pas")
        << redox;
    QTest::newRow("from a newer Velmora")
        << QByteArray(82 * 3, 'x') << QByteArray("redox.rec=3\n")
        << QStringLiteral("redox.rec est au format 3, celui d'une version plus récente de "
                          "Velmora ; cette version-ci ne lit que jusqu'au format 2, et il n'a "
                          "été ni lu ni modifié : sa table et son gestionnaire restent fermés.")
        << redox;
    // Then no file's format is known, even that of the files of version 1.
    QTest::newRow("note unreadable")
        << old << QByteArray("<folder>")
        << QStringLiteral("const.rec n'a pas été ouvert : la note des formats ")
        << app::kRecordFileNames;
}

void tst_recordLayouts::fileItCannotConvertStaysClosed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, note);
    QFETCH(QString, reason);
    QFETCH(QStringList, closed);
    QTemporaryDir folder;
    putVersion1Files(folder.path());
    writeFile(folder.filePath(QStringLiteral("redox.rec")), bytes);
    if (note == "<folder>")
        QVERIFY(QDir(folder.path()).mkdir(kNote));
    else if (!note.isEmpty())
        writeFile(folder.filePath(kNote), note);
    const auto before = contents(folder.path());

    const auto setup = startUnderV2(folder.path());
    QVERIFY(!setup.ready);
    QVERIFY(setup.conversions.isEmpty());
    QCOMPARE(setup.failedFiles(), closed);
    for (const app::RecordFileProblem& problem : setup.problems)
        QCOMPARE(problem.use, app::RecordFileUse::None);
    const QString text = app::recordFilesProblemText(setup);
    QVERIFY2(text.contains(QStringLiteral("– le fichier ") + reason), qPrintable(text));
    QCOMPARE(text.contains(QStringLiteral("Les autres fichiers restent utilisables.")),
        closed.size() < 3);
    QCOMPARE(contents(folder.path()), before);
}

void tst_recordLayouts::newFileIsNotedInTheNewLayout()
{
    // Made empty in the new layout, and noted so: the next start does not take it for an
    // older file.
    QTemporaryDir folder;
    const auto setup = startUnderV2(folder.path());
    QVERIFY(setup.ready);
    QVERIFY(setup.conversions.isEmpty());
    QCOMPARE(readAll(folder.filePath(QStringLiteral("redox.rec"))), QByteArray());
    QVERIFY(readAll(folder.filePath(kNote)).contains("\nredox.rec=2\n"));
    // Records of the new layout written meanwhile stay as they are, though 82 records of
    // 76 bytes would fit them as well as these 76 of 82.
    writeFile(folder.filePath(QStringLiteral("redox.rec")), QByteArray(76 * 82, 'r'));
    const auto before = contents(folder.path());
    const auto again = startUnderV2(folder.path());
    QVERIFY(again.ready);
    QVERIFY(again.conversions.isEmpty());
    QCOMPARE(contents(folder.path()), before);
}

void tst_recordLayouts::starterCopiedByTheBuildIsOfTheNewLayout()
{
    // The build copies its starter files, made in the program's layout, into its tree
    // before any start: such a copy is noted, not converted. A file that differs from the
    // starter by one byte is the user's, of version 1 since the note does not name it.
    QTemporaryDir starters;
    const QByteArray starterRedox(76 * 82, 'r');
    for (const bool copy : { true, false }) {
        QTemporaryDir folder;
        putStarterFiles(starters.path());
        writeFile(starters.filePath(QStringLiteral("redox.rec")), starterRedox);
        putStarterFiles(folder.path());
        QByteArray bytes = starterRedox;
        if (!copy)
            bytes[100] = 's';
        writeFile(folder.filePath(QStringLiteral("redox.rec")), bytes);
        const auto setup = startUnderV2(folder.path(), starters.path());
        QVERIFY(setup.ready);
        QCOMPARE(setup.conversions.size(), copy ? 0 : 1);
        QCOMPARE(
            readAll(folder.filePath(QStringLiteral("redox.rec"))).size(), copy ? 76 * 82 : 82 * 82);
        QVERIFY(readAll(folder.filePath(kNote)).contains("\nredox.rec=2\n"));
    }
}

void tst_recordLayouts::designedFilesAreLeftByteForByte()
{
    // The program as it is: the three files of version 1 need no note and no change.
    TestEnvironment env;
    putStarterFiles(env.path());
    {
        app::MDIfrmVelmora window;
        window.show();
        QTest::qWait(50);
        QVERIFY(env.messages.isEmpty());
    }
    const std::map<QString, QByteArray> expected = {
        { QStringLiteral("const.rec"), starter("const.rec") },
        { QStringLiteral("pkcst.rec"), starter("pkcst.rec") },
        { QStringLiteral("redox.rec"), starter("redox.rec") },
        { QStringLiteral("velmora.lock"), QByteArray() },
    };
    QCOMPARE(contents(env.path()), expected);
}

QTEST_MAIN(tst_recordLayouts)
#include "tst_recordLayouts.moc"
