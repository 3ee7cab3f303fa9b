// SPDX-License-Identifier: GPL-3.0-or-later
// The starter record files reach the user's data folder only where a file is absent: in
// the build tree (at build time and at start-up) and from an installed copy; a file that
// is there, changed or empty, keeps every byte.
#include "app/MDIfrmVelmora.h"
#include "app/RecordFilesSetup.h"
#include "app/StarterFiles.h"
#include "app/tests/TestSupport.h"
#include "refdata/RecordLayout.h"
#include "refdata/tests/TestFiles.h"
#include "toolkit/modVelmora.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using velmora::app::MDIfrmVelmora;
using velmora::testing::TestEnvironment;

namespace
{

const QStringList kNames
    = { QStringLiteral("const.rec"), QStringLiteral("pkcst.rec"), QStringLiteral("redox.rec") };

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(unreadable)";
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray starterBytes(const QString& name)
{
    return readAll(QDir(QStringLiteral(VELMORA_STARTER_DIR)).filePath(name));
}

// A user's own record file: one record the starter files do not hold.
QByteArray changedBytes(const QString& name)
{
    const qsizetype length = name == QLatin1String("const.rec") ? 93
        : name == QLatin1String("pkcst.rec")                    ? 42
                                                                : 76;
    QByteArray record(length, ' ');
    record.replace(0, 12, "Mon record \xE9");
    return record;
}

enum class Before { Absent, Changed, Empty };

QByteArray expectedAfter(Before before, const QString& name)
{
    switch (before) {
    case Before::Absent:
        return starterBytes(name);
    case Before::Changed:
        return changedBytes(name);
    case Before::Empty:
        return {};
    }
    return {};
}

void prepare(Before before, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    if (before == Before::Changed)
        writeAll(path, changedBytes(name));
    else if (before == Before::Empty)
        writeAll(path, {});
}

void addCases()
{
    QTest::addColumn<int>("before");
    QTest::newRow("absent") << int(Before::Absent);
    QTest::newRow("present and changed") << int(Before::Changed);
    QTest::newRow("present and empty") << int(Before::Empty);
}

void copyStarterFolder(const QString& to)
{
    QVERIFY(QDir().mkpath(to));
    for (const QString& name : kNames)
        QVERIFY(QFile::copy(
            QDir(QStringLiteral(VELMORA_STARTER_DIR)).filePath(name), QDir(to).filePath(name)));
}

// A disk that fills up: every write fails with ENOSPC, after putting part of its bytes
// on disk (as a real one does half way), or only when the data is flushed.
class FullDisk : public velmora::refdata::FileSystem
{
public:
    bool partWritten = true;
    bool failAtSync = false;
    bool writeAt(int fd, const char* data, std::size_t size, std::uint64_t offset) override
    {
        if (failAtSync)
            return FileSystem::writeAt(fd, data, size, offset);
        if (partWritten)
            FileSystem::writeAt(fd, data, size / 2, offset);
        errno = ENOSPC;
        return false;
    }
    bool sync(int fd) override
    {
        if (!failAtSync)
            return FileSystem::sync(fd);
        errno = ENOSPC;
        return false;
    }
};

bool ownerMayWrite(const QString& path)
{
    return QFileInfo(path).permissions().testFlag(QFileDevice::WriteOwner);
}

} // namespace

class tst_starterFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void starterFilesAreWholeRecords();
    void buildTreeCopyOnlyWhereAbsent_data() { addCases(); }
    void buildTreeCopyOnlyWhereAbsent();
    void startUpSeedsTheProgramFolder_data() { addCases(); }
    void startUpSeedsTheProgramFolder();
    void withoutStarterFilesStartUpCreatesThemEmpty();
    void readOnlyProgramFolderSeedsTheUserFolder_data() { addCases(); }
    void readOnlyProgramFolderSeedsTheUserFolder();
    void programFilesFolder_data();
    void programFilesFolder();
    void installedCopyAndReinstall();
    void packagedCopyKeepsRecordsOutOfUsr();
    void fullDiskAtFirstStartLeavesNoRecordFile_data();
    void fullDiskAtFirstStartLeavesNoRecordFile();
    void relativeXdgDataHomeIsIgnored();
    void brokenStarterFileIsReportedNeverCopied_data();
    void brokenStarterFileIsReportedNeverCopied();
};

void tst_starterFiles::starterFilesAreWholeRecords()
{
    for (const QString& name : kNames) {
        const auto* layout = velmora::refdata::layoutNamed(name.toStdString());
        QVERIFY2(layout, qPrintable(name));
        const auto length = qsizetype(layout->recordLength);
        const QByteArray bytes = starterBytes(name);
        QVERIFY2(bytes.size() >= 20 * length, qPrintable(name));
        QCOMPARE(bytes.size() % length, 0);
    }
}

// What the build runs after each build: the program's folder gets a starter file only
// when it has none of that name.
void tst_starterFiles::buildTreeCopyOnlyWhereAbsent()
{
#ifdef _WIN32
    QSKIP("runs the build machine's cmake, which a Windows program cannot start");
#endif
    QFETCH(int, before);
    QTemporaryDir program;
    for (const QString& name : kNames)
        prepare(Before(before), program.path(), name);
    for (int run = 0; run < 2; ++run) {
        QProcess cmake;
        cmake.start(QStringLiteral(VELMORA_CMAKE_COMMAND),
            { QStringLiteral("-DFROM=" VELMORA_STARTER_DIR),
                QStringLiteral("-DTO=") + program.path(),
                QStringLiteral("-DNAMES=const.rec,pkcst.rec,redox.rec"), QStringLiteral("-P"),
                QStringLiteral(VELMORA_COPY_ABSENT_SCRIPT) });
        QVERIFY(cmake.waitForFinished(60000));
        QCOMPARE(cmake.exitCode(), 0);
        for (const QString& name : kNames) {
            const QString path = QDir(program.path()).filePath(name);
            QCOMPARE(readAll(path), expectedAfter(Before(before), name));
            QVERIFY(ownerMayWrite(path));
        }
    }
}

void tst_starterFiles::startUpSeedsTheProgramFolder()
{
    QFETCH(int, before);
    TestEnvironment env;
    copyStarterFolder(env.filePath(QStringLiteral("starter")));
    for (const QString& name : kNames)
        prepare(Before(before), env.path(), name);
    for (int start = 0; start < 2; ++start) {
        MDIfrmVelmora window;
        QCOMPARE(velmora::modVelmora::dataDirectory(), env.path());
        for (const QString& name : kNames) {
            QCOMPARE(readAll(env.filePath(name)), expectedAfter(Before(before), name));
            QVERIFY(ownerMayWrite(env.filePath(name)));
        }
        // The starter folder itself is never written.
        for (const QString& name : kNames)
            QCOMPARE(readAll(env.filePath(QStringLiteral("starter/") + name)), starterBytes(name));
    }
    QVERIFY(env.messages.isEmpty());
}

// A bare program copied elsewhere, with no starter folder: the files are made as ever.
void tst_starterFiles::withoutStarterFilesStartUpCreatesThemEmpty()
{
    TestEnvironment env;
    writeAll(env.filePath(QStringLiteral("pkcst.rec")), changedBytes(QStringLiteral("pkcst.rec")));
    MDIfrmVelmora window;
    QCOMPARE(readAll(env.filePath(QStringLiteral("const.rec"))), QByteArray());
    QCOMPARE(readAll(env.filePath(QStringLiteral("pkcst.rec"))),
        changedBytes(QStringLiteral("pkcst.rec")));
    QCOMPARE(readAll(env.filePath(QStringLiteral("redox.rec"))), QByteArray());
}

// A program folder that cannot hold files (a plain file stands in for a read-only folder,
// since root writes anywhere): the user's folder gets the starter files it lacks.
void tst_starterFiles::readOnlyProgramFolderSeedsTheUserFolder()
{
    QFETCH(int, before);
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("program"));
    writeAll(program, "not a folder");
    const QString starter = root.filePath(QStringLiteral("starter"));
    copyStarterFolder(starter);
    const QString user = root.filePath(QStringLiteral("home/.local/share/Velmora"));
    QVERIFY(QDir().mkpath(user));
    for (const QString& name : kNames)
        prepare(Before(before), user, name);

    for (int start = 0; start < 2; ++start) {
        const auto setup = velmora::app::setUpRecordFiles(program, user, starter);
        QVERIFY(setup.ready);
        QCOMPARE(setup.dataDirectory, user);
        for (const QString& name : kNames) {
            QCOMPARE(readAll(QDir(user).filePath(name)), expectedAfter(Before(before), name));
            QVERIFY(ownerMayWrite(QDir(user).filePath(name)));
        }
    }
    QCOMPARE(readAll(program), QByteArray("not a folder"));
}

void tst_starterFiles::programFilesFolder_data()
{
    // Folders made under a prefix, the program's folder, and where its files are found.
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("expected");
    QTest::newRow("build tree") << QStringList { "build/helpfiles", "build/starter" } << "build"
                                << "build";
    QTest::newRow("Windows folder, help only") << QStringList { "Velmora/helpfiles" } << "Velmora"
                                               << "Velmora";
    QTest::newRow("starter files only") << QStringList { "build/starter" } << "build"
                                        << "build";
    QTest::newRow("installed") << QStringList { "bin", "share/velmora/helpfiles" } << "bin"
                               << "share/velmora";
    QTest::newRow("beside comes first")
        << QStringList { "bin/helpfiles", "share/velmora/helpfiles" } << "bin"
        << "bin";
    QTest::newRow("bare program") << QStringList { "bin" } << "bin"
                                  << "bin";
}

// Beside the program when its files are there, else in share/velmora beside its bin folder.
void tst_starterFiles::programFilesFolder()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, program);
    QFETCH(QString, expected);
    QTemporaryDir root;
    for (const QString& folder : folders)
        QVERIFY(QDir().mkpath(root.filePath(folder)));
    QCOMPARE(velmora::modVelmora::programFilesDirectory(root.filePath(program)),
        root.filePath(expected));
}

// `cmake --install` puts the program in bin/ and its starter files read-only in
// share/velmora/starter/, where the program finds them; a first start fills an empty user
// folder from them, though bin/ could be written, and neither a reinstall nor a later start
// touches what the user changed or emptied.
void tst_starterFiles::installedCopyAndReinstall()
{
#ifdef _WIN32
    QSKIP("runs the build machine's cmake --install, which a Windows program cannot start");
#endif
    QTemporaryDir root;
    const QString prefix = root.filePath(QStringLiteral("prefix"));
    const auto install = [&] {
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(VELMORA_CMAKE_COMMAND),
            { QStringLiteral("--install"), QStringLiteral(VELMORA_BINARY_DIR),
                QStringLiteral("--prefix"), prefix });
        return cmake.waitForFinished(120000) && cmake.exitCode() == 0;
    };
    QVERIFY(install());

    const QString program = QDir(prefix).filePath(QStringLiteral("bin"));
    QVERIFY(QFileInfo(QDir(program).filePath(QStringLiteral("velmora"))).isExecutable());
    const QString files = QDir(prefix).filePath(QStringLiteral("share/velmora"));
    QCOMPARE(velmora::modVelmora::programFilesDirectory(program), files);
    QVERIFY(QFileInfo::exists(QDir(files).filePath(QStringLiteral("helpfiles/aide.htm"))));
    const QString starter = velmora::app::starterDirectory(files);
    for (const QString& name : kNames) {
        const QString path = QDir(starter).filePath(name);
        QCOMPARE(readAll(path), starterBytes(name));
        const auto permissions = QFileInfo(path).permissions();
        QVERIFY(!permissions.testAnyFlags(
            QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    }
    QVERIFY(!QFileInfo::exists(QDir(prefix).filePath(QStringLiteral("lib/velmora"))));

    const QString user = root.filePath(QStringLiteral("home/.local/share/Velmora"));
    auto setup = velmora::app::setUpRecordFiles(program, user, starter);
    QVERIFY(setup.ready);
    QCOMPARE(setup.dataDirectory, user);
    for (const QString& name : kNames) {
        QCOMPARE(readAll(QDir(user).filePath(name)), starterBytes(name));
        QVERIFY(ownerMayWrite(QDir(user).filePath(name)));
        QVERIFY(!QFileInfo::exists(QDir(program).filePath(name)));
    }

    writeAll(QDir(user).filePath(QStringLiteral("const.rec")),
        starterBytes(QStringLiteral("const.rec")) + changedBytes(QStringLiteral("const.rec")));
    writeAll(QDir(user).filePath(QStringLiteral("pkcst.rec")), {});
    QVERIFY(QFile::remove(QDir(user).filePath(QStringLiteral("redox.rec"))));
    QVERIFY(install());
    setup = velmora::app::setUpRecordFiles(program, user, starter);
    QVERIFY(setup.ready);
    QCOMPARE(readAll(QDir(user).filePath(QStringLiteral("const.rec"))),
        starterBytes(QStringLiteral("const.rec")) + changedBytes(QStringLiteral("const.rec")));
    QCOMPARE(readAll(QDir(user).filePath(QStringLiteral("pkcst.rec"))), QByteArray());
    QCOMPARE(readAll(QDir(user).filePath(QStringLiteral("redox.rec"))),
        starterBytes(QStringLiteral("redox.rec")));
}

// A copy installed under /usr run by root, who may write there: the records still go to the
// user's folder, and nothing is added beside the program.
void tst_starterFiles::packagedCopyKeepsRecordsOutOfUsr()
{
#ifdef _WIN32
    QSKIP(
        "a folder under /usr exists on Linux only; Program Files is checked by the installer test");
#endif
    const QString program
        = QStringLiteral("/usr/lib/velmora-test-%1").arg(QCoreApplication::applicationPid());
    if (!QDir().mkpath(program))
        QSKIP("/usr cannot be written here, so the case cannot arise");
    const auto cleanUp = qScopeGuard([&] { QDir(program).removeRecursively(); });
    const QString starter = QDir(program).filePath(QStringLiteral("starter"));
    copyStarterFolder(starter);
    QTemporaryDir root;
    const QString user = root.filePath(QStringLiteral("home/.local/share/Velmora"));

    const auto setup = velmora::app::setUpRecordFiles(program, user, starter);
    QVERIFY(setup.ready);
    QCOMPARE(setup.dataDirectory, user);
    for (const QString& name : kNames) {
        QCOMPARE(readAll(QDir(user).filePath(name)), starterBytes(name));
        QVERIFY(!QFileInfo::exists(QDir(program).filePath(name)));
    }
}

void tst_starterFiles::fullDiskAtFirstStartLeavesNoRecordFile_data()
{
    QTest::addColumn<bool>("partWritten");
    QTest::addColumn<bool>("failAtSync");
    QTest::newRow("full before the first byte") << false << false;
    QTest::newRow("full half way") << true << false;
    QTest::newRow("full when flushed") << false << true;
}

// A first start on a full disk: no record file is made, neither empty nor in part, and
// one message says which files could not be copied and why. The next start, with room,
// copies them whole.
void tst_starterFiles::fullDiskAtFirstStartLeavesNoRecordFile()
{
    QFETCH(bool, partWritten);
    QFETCH(bool, failAtSync);
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(program));
    const QString starter = root.filePath(QStringLiteral("starter"));
    copyStarterFolder(starter);
    const QString user = root.filePath(QStringLiteral("user"));
    FullDisk full;
    full.partWritten = partWritten;
    full.failAtSync = failAtSync;

    const auto setup = velmora::app::setUpRecordFiles(program, user, starter, full);
    QVERIFY(!setup.ready);
    // The folder is the place of the records; it only lacks room for now.
    QCOMPARE(setup.dataDirectory, program);
    QCOMPARE(setup.failedFiles(), kNames);
    QCOMPARE(QDir(program).entryList(
                 QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList());
    QVERIFY(!QFileInfo::exists(user));
    const QString text = velmora::app::recordFilesProblemText(setup);
    for (const QString& name : kNames)
        QVERIFY2(text.contains(name
                     + QStringLiteral(" n'a pas pu être copié depuis les fichiers "
                                      "de départ (le disque est plein)")),
            qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("il le sera au prochain démarrage")), qPrintable(text));

    const auto later = velmora::app::setUpRecordFiles(program, user, starter);
    QVERIFY(later.ready);
    QCOMPARE(later.dataDirectory, program);
    for (const QString& name : kNames)
        QCOMPARE(readAll(QDir(program).filePath(name)), starterBytes(name));
    QCOMPARE(QDir(program).entryList(QDir::Files | QDir::Hidden), kNames);
}

// A relative XDG_DATA_HOME would put the records under whatever folder the program was
// started from; it is ignored, as the XDG rules say, and an absolute one is kept.
void tst_starterFiles::relativeXdgDataHomeIsIgnored()
{
#ifdef _WIN32
    QSKIP("XDG_DATA_HOME is read on Linux only");
#endif
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("home"));
    const QString startedFrom = root.filePath(QStringLiteral("somewhere"));
    QVERIFY(QDir().mkpath(home));
    QVERIFY(QDir().mkpath(startedFrom));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    const QString oldDir = QDir::currentPath();
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        if (oldXdg.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldXdg);
        QDir::setCurrent(oldDir);
    });
    qputenv("HOME", QFile::encodeName(home));
    QVERIFY(QDir::setCurrent(startedFrom));
    const QString app = QCoreApplication::applicationName();
    const QString expected = QDir(home).filePath(QStringLiteral(".local/share/") + app);

    for (const char* relative : { "data", "./share", "../elsewhere/share" }) {
        qputenv("XDG_DATA_HOME", relative);
        QCOMPARE(velmora::app::userDataDirectory(), expected);
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("xdg"))));
    QCOMPARE(velmora::app::userDataDirectory(), root.filePath(QStringLiteral("xdg/")) + app);
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(velmora::app::userDataDirectory(), expected);

    // A start from elsewhere with a program folder that cannot hold the files: the records
    // go to the home folder, nothing under the folder the program was started from.
    qputenv("XDG_DATA_HOME", "data");
    const QString program = root.filePath(QStringLiteral("program"));
    writeAll(program, "not a folder");
    const auto setup = velmora::app::setUpRecordFiles(program, velmora::app::userDataDirectory());
    QVERIFY(setup.ready);
    QCOMPARE(setup.dataDirectory, expected);
    QVERIFY(QFileInfo::exists(QDir(expected).filePath(QStringLiteral("const.rec"))));
    QCOMPARE(QDir(startedFrom).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_starterFiles::brokenStarterFileIsReportedNeverCopied_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("folder") << "folder"
                            << "est un dossier";
    if (velmora::refdata::testdata::kSystemHasFifos)
        QTest::newRow("FIFO") << "fifo"
                              << "n'est pas un fichier ordinaire";
    QTest::newRow("cut by one byte") << "cut"
                                     << "se termine par une fiche incomplète (92 octets)";
}

// A broken installation: a starter file that is a folder, a FIFO (which would block the
// start on its opening) or a file cut short. It is named in the start-up message, never
// copied, and no record file, not even an empty one, takes its place; the others are
// copied. Once the installation is mended, the next start copies it.
void tst_starterFiles::brokenStarterFileIsReportedNeverCopied()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(program));
    const QString starter = root.filePath(QStringLiteral("starter"));
    copyStarterFolder(starter);
    const QString broken = QDir(starter).filePath(QStringLiteral("const.rec"));
    QVERIFY(QFile::remove(broken));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(broken));
    else if (kind == QLatin1String("fifo"))
        QVERIFY(velmora::refdata::testdata::makeFifo(QFile::encodeName(broken).constData()));
    else
        writeAll(broken, starterBytes(QStringLiteral("const.rec")).chopped(1));

    const auto setup
        = velmora::app::setUpRecordFiles(program, root.filePath(QStringLiteral("user")), starter);
    QVERIFY(!setup.ready);
    QCOMPARE(setup.dataDirectory, program);
    QCOMPARE(setup.failedFiles(), QStringList { QStringLiteral("const.rec") });
    QVERIFY(!QFileInfo::exists(QDir(program).filePath(QStringLiteral("const.rec"))));
    for (const QString& name : { QStringLiteral("pkcst.rec"), QStringLiteral("redox.rec") })
        QCOMPARE(readAll(QDir(program).filePath(name)), starterBytes(name));
    const QString text = velmora::app::recordFilesProblemText(setup);
    QVERIFY2(text.contains(QStringLiteral("le fichier const.rec n'a pas été créé, car son "
                                          "fichier de départ %1 %2")
                               .arg(QDir::toNativeSeparators(broken), said)),
        qPrintable(text));

    // Mended: the next start copies it whole.
    if (QFileInfo(broken).isDir())
        QVERIFY(QDir(broken).removeRecursively());
    else
        QVERIFY(QFile::remove(broken));
    QVERIFY(QFile::copy(
        QDir(QStringLiteral(VELMORA_STARTER_DIR)).filePath(QStringLiteral("const.rec")), broken));
    const auto later
        = velmora::app::setUpRecordFiles(program, root.filePath(QStringLiteral("user")), starter);
    QVERIFY(later.ready);
    QCOMPARE(readAll(QDir(program).filePath(QStringLiteral("const.rec"))),
        starterBytes(QStringLiteral("const.rec")));
}

QTEST_MAIN(tst_starterFiles)
#include "tst_starterFiles.moc"
