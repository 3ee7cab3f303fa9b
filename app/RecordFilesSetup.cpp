// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecordFilesSetup.h"

#include "app/StarterFiles.h"
#include "refdata/FileSystem.h"
#include "refdata/LayoutMigration.h"
#include "refdata/RecordFile.h"
#include "refdata/RecordLayout.h"
#include "refdata/ui/RecordText.h"
#include "toolkit/Platform.h"
#include "toolkit/modVelmora.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace velmora::app
{

namespace
{

using refdata::FileKind;

std::string nativePath(const QString& directory, const QString& name)
{
    return refdata::systemPath(QDir(directory).filePath(name));
}

bool isPresent(refdata::FileSystem& fs, const QString& directory, const QString& name)
{
    return fs.identityOfPath(nativePath(directory, name)).has_value();
}

// Opening read-write without truncation creates a missing file empty.
bool create(refdata::FileSystem& fs, const QString& directory, const QString& name)
{
    const int fd = fs.openReadWrite(nativePath(directory, name), true);
    if (fd < 0)
        return false;
    fs.close(fd);
    return true;
}

// What the file `name` in `directory` allows, creating it empty when it is missing.
RecordFileProblem examine(refdata::FileSystem& fs, const QString& directory, const QString& name)
{
    const std::string path = nativePath(directory, name);
    RecordFileProblem result { name, RecordFileUse::ReadWrite, {} };
    auto id = fs.identityOfPath(path);
    if (!id) {
        if (!create(fs, directory, name)) {
            result.use = RecordFileUse::None;
            result.reason = QStringLiteral("ne peut pas être créé (%1)")
                                .arg(refdata::systemErrorReason(errno));
            return result;
        }
        id = fs.identityOfPath(path);
    }
    if (id && id->kind == FileKind::Directory) {
        result.use = RecordFileUse::None;
        result.reason = QStringLiteral("est un dossier, et non un fichier");
        return result;
    }
    if (id && id->kind == FileKind::Other) {
        result.use = RecordFileUse::None;
        result.reason = QStringLiteral("n'est pas un fichier ordinaire");
        return result;
    }
    const int reader = fs.openReadOnly(path);
    if (reader < 0) {
        result.use = RecordFileUse::None;
        result.reason
            = QStringLiteral("ne peut pas être lu (%1)").arg(refdata::systemErrorReason(errno));
        return result;
    }
    fs.close(reader);
    const int writer = fs.openReadWrite(path, false);
    if (writer < 0) {
        result.use = RecordFileUse::ReadOnly;
        result.reason = QStringLiteral("ne peut pas être modifié (%1)")
                            .arg(refdata::systemErrorReason(errno));
        return result;
    }
    fs.close(writer);
    // Even where the system would let us write (as root), the owner said read-only.
    if (id && (id->mode & 0222) == 0) {
        result.use = RecordFileUse::ReadOnly;
        result.reason = QStringLiteral("est en lecture seule");
    }
    return result;
}

const SeedFailure* failureOf(const QList<SeedFailure>& failures, const QString& name)
{
    for (const SeedFailure& failure : failures)
        if (failure.name == name)
            return &failure;
    return nullptr;
}

// The folder could take the file but had no room for it (or for its size): it is still
// the place of the records, and the copy is made once there is room.
bool isLackOfRoom(int systemError)
{
#ifdef EDQUOT // no disk quotas in the Windows C library's numbers
    if (systemError == EDQUOT)
        return true;
#endif
    return systemError == ENOSPC || systemError == EFBIG;
}

// `usable` are the files of `names` that may be created: not kept closed for their layout.
bool programDirectoryHoldsTheFiles(refdata::FileSystem& fs, const QString& directory,
    const QStringList& names, const QStringList& usable, const QList<SeedFailure>& seedFailures)
{
    for (const QString& name : names)
        if (isPresent(fs, directory, name))
            return true;
    bool created = false;
    for (const QString& name : usable) {
        // A starter file that could not be copied is not replaced by an empty file: that
        // would keep the starter records out for good.
        if (const SeedFailure* failure = failureOf(seedFailures, name))
            created = isLackOfRoom(failure->systemError) || !failure->starterProblem.isEmpty()
                || created;
        else
            created = create(fs, directory, name) || created;
    }
    return created;
}

// Takes the lock of `folder` into `lock`, letting go of one held on another folder.
// False only when another running copy holds it.
bool lockFolder(refdata::FileSystem& fs, const QString& folder, FolderLock* lock)
{
    if (!lock)
        return true;
    const std::string path = nativePath(folder, QString::fromLatin1(kLockFileName));
    if (lock->fd >= 0 && lock->path == path)
        return true;
    if (lock->fd >= 0)
        fs.close(lock->fd);
    lock->path = path;
    lock->fd = fs.lockExclusive(path);
    lock->error = lock->fd < 0 ? errno : 0;
    return !(lock->fd < 0 && lock->error == EWOULDBLOCK);
}

QString byteCount(std::uint64_t n)
{
    return n == 1 ? QStringLiteral("1 octet") : QStringLiteral("%1 octets").arg(n);
}

QString nameOf(const refdata::RecordLayout& layout)
{
    return QString::fromLatin1(layout.fileName.data(), qsizetype(layout.fileName.size()));
}

std::vector<refdata::RecordFileAt> recordFilesIn(
    const QString& directory, std::span<const refdata::RecordLayout* const> layouts)
{
    std::vector<refdata::RecordFileAt> files;
    for (const refdata::RecordLayout* layout : layouts)
        files.push_back({ layout, nativePath(directory, nameOf(*layout)) });
    return files;
}

// Scratch files that a deletion stopped half way left beside the record files.
void tidyScratchFiles(refdata::FileSystem& fs, const QString& directory,
    std::span<const refdata::RecordLayout* const> layouts)
{
    const std::vector<refdata::RecordFileAt> files = recordFilesIn(directory, layouts);
    for (const refdata::RecordFileAt& file : files) {
        // A starter copy stopped half way: the copy is made again whenever it is needed.
        const std::string starterCopy = file.path + ".velmora-starter";
        if (const auto id = fs.identityOfPath(starterCopy); id && id->kind == FileKind::Regular)
            fs.remove(starterCopy);
    }
    refdata::tidyScratchFiles(files, fs);
}

// Why a file that is not in its layout stays closed, as a clause after "le fichier X".
QString layoutProblem(const refdata::LayoutCheck& check)
{
    using refdata::LayoutStatus;
    const refdata::RecordLayout& layout = *check.layout;
    const QString untouched = QStringLiteral("il n'a été ni lu ni modifié");
    switch (check.status) {
    case LayoutStatus::Torn:
        return QStringLiteral("devait être converti du format %1 au format %2 de cette version, "
                              "mais ses %3 ne forment pas un nombre entier de fiches de %4 octets "
                              "(un fichier tronqué, ou celui d'un autre programme) ; %5")
            .arg(QString::number(check.fileVersion), QString::number(layout.version),
                byteCount(check.size),
                QString::number(layout.earlier[check.fileVersion - 1].layout->recordLength),
                untouched);
    case LayoutStatus::Newer:
        return QStringLiteral("est au format %1, celui d'une version plus récente de Velmora ; "
                              "cette version-ci ne lit que jusqu'au format %2, et %3")
            .arg(QString::number(check.fileVersion), QString::number(layout.version), untouched);
    case LayoutStatus::Unknown:
        return QStringLiteral("a, dans la note des formats %1, un format qui n'est pas un "
                              "nombre ; %2")
            .arg(QString::fromLatin1(
                     refdata::kLayoutNoteName.data(), qsizetype(refdata::kLayoutNoteName.size())),
                untouched);
    case LayoutStatus::Waiting:
        return QStringLiteral("est au format %1 et doit être converti au format %2, ce que "
                              "Velmora ne fait qu'avec son verrou ; il n'a pas été lu")
            .arg(QString::number(check.fileVersion), QString::number(layout.version));
    case LayoutStatus::Failed:
        return QStringLiteral("n'a pas pu être mis au format %1 de cette version (%2 : %3) ; il "
                              "est resté tel quel")
            .arg(QString::number(layout.version), refdata::shownPath(check.failedPath),
                refdata::systemErrorReason(check.systemError));
    case LayoutStatus::NoteUnreadable:
        return QStringLiteral("n'a pas été ouvert : la note des formats %1, qui dit comment le "
                              "lire, ne peut pas être lue (%2)")
            .arg(refdata::shownPath(check.failedPath),
                refdata::systemErrorReason(check.systemError));
    case LayoutStatus::Current:
    case LayoutStatus::Converted:
        break;
    }
    return {};
}

// Creates `directory` and the folders above it that are missing; returns 0 or the system's
// error number (as errno values on every system) of the first one that failed.
int makeFolder(const QString& directory)
{
    std::error_code error;
    std::filesystem::create_directories(QDir(directory).filesystemAbsolutePath(), error);
    if (!error)
        return 0;
    return error.default_error_condition().value();
}

} // namespace

QString folderCreationReason(int systemError)
{
    switch (systemError) {
    case EEXIST:
    case ENOTDIR:
        return QStringLiteral("un fichier, et non un dossier, porte son nom ou celui d'un des "
                              "dossiers qui le contiennent");
    case ENOENT:
        return QStringLiteral("un des dossiers qui doivent le contenir est introuvable");
    case ENAMETOOLONG:
        return QStringLiteral("son nom est trop long");
    default:
        return refdata::systemErrorReason(systemError);
    }
}

RecordFilesSetup setUpRecordFiles(const QString& programDirectory, const QString& userDirectory,
    const QString& starterDirectory, refdata::FileSystem& fileSystem, FolderLock* lock,
    std::span<const refdata::RecordLayout* const> layouts)
{
    QStringList names;
    std::vector<refdata::LayoutCheck> layoutChecks;
    for (const refdata::RecordLayout* layout : layouts) {
        names << nameOf(*layout);
        layoutChecks.push_back({ layout });
    }
    RecordFilesSetup result;
    result.dataDirectory = programDirectory;
    // A copy installed by the system's installer (under /usr, under Program Files) belongs
    // to it. Even run by an administrator, who could write there, it keeps the records in
    // the user's folder, so that removing or upgrading the program never meets a user's file
    // nor leaves one behind. A copy installed elsewhere (~/.local/bin beside
    // ~/.local/share/velmora) does the same rather than fill a bin folder with records.
    const bool packaged = toolkit::platform::isSystemInstallation(programDirectory)
        || modVelmora::programFilesDirectory(programDirectory) != programDirectory;
    QList<SeedFailure> seedFailures;
    // Without the lock, what is in the folder may be another copy's work in progress:
    // only a lock that could not be taken at all (none can) lets start-up go on.
    const auto mayTidy = [&] { return !lock || lock->fd >= 0; };
    // Leftovers first, then each file brought to its layout; a file that is not in it (and
    // cannot be converted) is then neither copied, created nor examined.
    QStringList usable;
    const auto prepare = [&](const QString& folder) {
        if (mayTidy())
            tidyScratchFiles(fileSystem, folder, layouts);
        std::vector<std::string> starters;
        for (const QString& name : names)
            starters.push_back(
                starterDirectory.isEmpty() ? std::string() : nativePath(starterDirectory, name));
        layoutChecks = refdata::bringToCurrentLayouts(recordFilesIn(folder, layouts),
            nativePath(folder,
                QString::fromLatin1(
                    refdata::kLayoutNoteName.data(), qsizetype(refdata::kLayoutNoteName.size()))),
            fileSystem, mayTidy(), starters);
        usable.clear();
        for (qsizetype i = 0; i < names.size(); ++i)
            if (!layoutChecks[std::size_t(i)].refused())
                usable << names[i];
    };
    if (!packaged) {
        if (!lockFolder(fileSystem, programDirectory, lock)) {
            result.otherCopy = true;
            return result;
        }
        prepare(programDirectory);
        seedMissingFiles(starterDirectory, programDirectory, usable, &seedFailures, fileSystem);
    }
    if ((packaged
            || !programDirectoryHoldsTheFiles(
                fileSystem, programDirectory, names, usable, seedFailures))
        && !userDirectory.isEmpty()) {
        result.dataDirectory = userDirectory;
        if (const int error = makeFolder(userDirectory)) {
            result.folderReason = folderCreationReason(error);
            for (const QString& name : names)
                result.problems << RecordFileProblem { name, RecordFileUse::None,
                    QStringLiteral("ne peut pas être créé, faute de dossier") };
            return result;
        }
        if (!lockFolder(fileSystem, userDirectory, lock)) {
            result.otherCopy = true;
            return result;
        }
        prepare(userDirectory);
        seedFailures.clear();
        seedMissingFiles(starterDirectory, userDirectory, usable, &seedFailures, fileSystem);
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        const refdata::LayoutCheck& check = layoutChecks[std::size_t(i)];
        if (check.refused()) {
            result.problems << RecordFileProblem { name, RecordFileUse::None,
                layoutProblem(check) };
            continue;
        }
        if (check.status == refdata::LayoutStatus::Converted)
            result.conversions << RecordFileConversion { name, check.fileVersion,
                check.layout->version, qulonglong(check.records),
                QFileInfo(QString::fromUtf8(check.formerPath.c_str())).fileName() };
        if (const SeedFailure* failure = failureOf(seedFailures, name)) {
            // A starter file that is not one: the installation must be mended first.
            const QString reason = failure->starterProblem.isEmpty()
                ? QStringLiteral("n'a pas pu être copié depuis les fichiers de départ (%1) ; il "
                                 "le sera au prochain démarrage")
                      .arg(refdata::systemErrorReason(failure->systemError))
                : QStringLiteral("n'a pas été créé, car son fichier de départ %1")
                      .arg(failure->starterProblem);
            result.problems << RecordFileProblem { name, RecordFileUse::None, reason };
            continue;
        }
        RecordFileProblem problem = examine(fileSystem, result.dataDirectory, name);
        if (problem.use == RecordFileUse::ReadWrite)
            continue;
        result.problems << problem;
    }
    result.ready = result.problems.isEmpty();
    return result;
}

QString userDataDirectory()
{
    // The per-user folder that stays on this computer: ~/.local/share/Velmora,
    // %LOCALAPPDATA%\Velmora on Windows.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Qt takes $XDG_DATA_HOME as it is; only a relative one gives a relative folder.
    if (folder.isEmpty() || !QDir::isRelativePath(folder))
        return folder;
    QString app = QDir(folder).dirName();
    if (app.isEmpty())
        app = QCoreApplication::applicationName();
    return QDir(QDir::homePath()).filePath(QStringLiteral(".local/share/") + app);
}

QString recordFilesConversionText(const RecordFilesSetup& setup)
{
    if (setup.conversions.isEmpty())
        return {};
    QString text = QStringLiteral("Les fichiers de fiches du dossier de données %1 ont été mis au "
                                  "format de cette version de Velmora :")
                       .arg(QDir::toNativeSeparators(setup.dataDirectory));
    for (const RecordFileConversion& conversion : setup.conversions) {
        const QString records = conversion.records == 1
            ? QStringLiteral("1 fiche convertie")
            : QStringLiteral("%1 fiches converties").arg(conversion.records);
        text += QStringLiteral("\n– %1 : %2 du format %3 au format %4 ; l'ancien fichier est "
                               "conservé tel quel sous le nom %5.")
                    .arg(conversion.name, records, QString::number(conversion.fromVersion),
                        QString::number(conversion.toVersion), conversion.formerName);
    }
    text += QStringLiteral("\nVelmora ne se sert plus des anciens fichiers : vous pouvez les "
                           "garder ou les supprimer.");
    return text;
}

QString recordFilesProblemText(const RecordFilesSetup& setup)
{
    if (setup.problems.isEmpty())
        return {};
    if (!setup.folderReason.isEmpty()) {
        QStringList names;
        for (const RecordFileProblem& problem : setup.problems)
            names << problem.name;
        return QStringLiteral("Le dossier de données %1 ne peut pas être créé : %2.\nLes "
                              "fichiers %3 ne peuvent donc pas y être créés : leurs tables et "
                              "leurs gestionnaires restent fermés.\nCorrigez le problème, puis "
                              "relancez Velmora.")
            .arg(QDir::toNativeSeparators(setup.dataDirectory), setup.folderReason,
                names.join(QStringLiteral(", ")));
    }
    QString text = QStringLiteral("Dans le dossier de données %1 :")
                       .arg(QDir::toNativeSeparators(setup.dataDirectory));
    for (const RecordFileProblem& problem : setup.problems) {
        const QString consequence = problem.use == RecordFileUse::ReadOnly
            ? QStringLiteral("sa table s'ouvre, et son gestionnaire permet seulement de "
                             "consulter les fiches")
            : QStringLiteral("sa table et son gestionnaire restent fermés");
        text += QStringLiteral("\n– le fichier %1 %2 : %3.")
                    .arg(problem.name, problem.reason, consequence);
    }
    if (setup.problems.size() < kRecordFileNames.size())
        text += QStringLiteral("\nLes autres fichiers restent utilisables.");
    text += QStringLiteral("\nCorrigez le problème, puis relancez Velmora.");
    return text;
}

} // namespace velmora::app
