// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/FileSystem.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::app
{

/// The folder of the starter record files ("starter") in the program's files folder.
QString starterDirectory(const QString& programFilesDirectory);

/// A starter file that could not be copied, and the POSIX error number why; or, when
/// the starter file itself is not one (a folder, a FIFO, part of a record at its end),
/// what is wrong with it, in French, naming it: "/…/starter/const.rec est un dossier".
struct SeedFailure
{
    QString name;
    int systemError = 0;
    QString starterProblem;
};

/// Copies each of `names` from `starterDirectory` into `dataDirectory` when the data folder
/// has no file of that name. A file already there, whatever it holds (even nothing), is
/// left byte for byte; a starter file that is missing or unreadable copies nothing, so the
/// record file is then created empty as usual. A starter file that is not a plain file of
/// whole records is never opened (a FIFO would block) nor copied, and is listed in
/// `failures`: no record file, not even an empty one, is made in its place. Each copy is written
/// whole under a scratch name of its own, made writable by its owner, and only then given its name,
/// never over a file that appeared meanwhile: a record file is there whole or not at all. A copy
/// that fails (a full disk) leaves nothing behind and is listed in `failures`, so that the next
/// start copies it again. Returns the names copied.
QStringList seedMissingFiles(const QString& starterDirectory, const QString& dataDirectory,
    const QStringList& names, QList<SeedFailure>* failures = nullptr,
    refdata::FileSystem& fileSystem = refdata::systemFileSystem());

} // namespace velmora::app
