// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StarterFiles.h"

#include "refdata/RecordLayout.h"
#include "refdata/ui/RecordText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace velmora::app
{

namespace
{

// Writes `bytes` as `target`, whole or not at all. Returns 0, or the POSIX error number
// of the step that failed (EEXIST when `target` appeared meanwhile).
int copyWhole(refdata::FileSystem& fs, const QByteArray& bytes, const QString& target)
{
    const std::string path = refdata::systemPath(target);
    // A scratch name of the program's own in its data folder, apart from the scratch
    // names of deletions: one left by a start that was killed half way is replaced.
    const std::string scratch = path + ".velmora-starter";
    const int fd = fs.createFresh(scratch, 0644);
    if (fd < 0)
        return errno;
    const bool written
        = fs.writeAt(fd, bytes.constData(), std::size_t(bytes.size()), 0) && fs.sync(fd);
    int reason = errno;
    fs.close(fd);
    if (written && fs.renameNoReplace(scratch, path)) {
        fs.syncDirectory(refdata::systemPath(QFileInfo(target).absolutePath()));
        return 0;
    }
    if (written)
        reason = errno;
    fs.remove(scratch);
    return reason != 0 ? reason : EIO;
}

QString byteCount(std::uint64_t n)
{
    return n == 1 ? QStringLiteral("1 octet") : QStringLiteral("%1 octets").arg(n);
}

// Reads the starter file `path` of record file `name` whole. False when there is nothing
// to copy: `problem` then says what is wrong with it, or is empty when it is simply
// missing or unreadable.
bool readStarter(refdata::FileSystem& fs, const QString& path, const QString& name,
    QByteArray& bytes, QString& problem)
{
    const std::string native = refdata::systemPath(path);
    const QString shown = QDir::toNativeSeparators(path);
    const auto kindProblem = [&](refdata::FileKind kind) {
        return kind == refdata::FileKind::Directory
            ? QStringLiteral("%1 est un dossier").arg(shown)
            : QStringLiteral("%1 n'est pas un fichier ordinaire").arg(shown);
    };
    const auto onPath = fs.identityOfPath(native);
    if (!onPath)
        return false;
    if (onPath->kind != refdata::FileKind::Regular) {
        problem = kindProblem(onPath->kind);
        return false;
    }
    // Opened without waiting, and checked again: something else may have taken the name.
    const int fd = fs.openReadOnly(native);
    if (fd < 0)
        return false;
    const auto id = fs.identity(fd);
    bool read = false;
    if (id && id->kind != refdata::FileKind::Regular) {
        problem = kindProblem(id->kind);
    } else if (id) {
        const refdata::RecordLayout* layout = refdata::layoutNamed(name.toStdString());
        const std::uint64_t tail = layout ? id->size % layout->recordLength : 0;
        if (tail != 0) {
            problem = QStringLiteral("%1 se termine par une fiche incomplète (%2)")
                          .arg(shown, byteCount(tail));
        } else {
            bytes.resize(qsizetype(id->size));
            read = id->size == 0 || fs.readAt(fd, bytes.data(), std::size_t(bytes.size()), 0);
        }
    }
    fs.close(fd);
    return read;
}

} // namespace

QString starterDirectory(const QString& programFilesDirectory)
{
    return QDir(programFilesDirectory).filePath(QStringLiteral("starter"));
}

QStringList seedMissingFiles(const QString& starterDirectory, const QString& dataDirectory,
    const QStringList& names, QList<SeedFailure>* failures, refdata::FileSystem& fileSystem)
{
    QStringList copied;
    if (starterDirectory.isEmpty())
        return copied;
    for (const QString& name : names) {
        const QString target = QDir(dataDirectory).filePath(name);
        // A dangling link counts as present: it is the user's, not ours to replace.
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
            continue;
        const QString starterPath = QDir(starterDirectory).filePath(name);
        QByteArray bytes;
        QString problem;
        if (!readStarter(fileSystem, starterPath, name, bytes, problem)) {
            if (!problem.isEmpty() && failures)
                failures->append({ name, 0, problem });
            continue;
        }
        const int reason = copyWhole(fileSystem, bytes, target);
        if (reason == 0)
            copied << name;
        else if (reason != EEXIST && failures)
            failures->append({ name, reason, QString() });
    }
    return copied;
}

} // namespace velmora::app
