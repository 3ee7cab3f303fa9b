// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace velmora::app
{

/// The three record files, in the order they are made sure of at start-up.
inline const QStringList kRecordFileNames
    = { QStringLiteral("const.rec"), QStringLiteral("pkcst.rec"), QStringLiteral("redox.rec") };

struct RecordFilesSetup
{
    /// Where the record files are: the program's directory, else the user's folder.
    QString dataDirectory;
    /// True when every file exists there and could be opened for writing.
    bool ready = false;
    /// When not ready: the files that could not be created or opened.
    QStringList failedFiles;
};

/// Makes sure the record files exist: each one missing is created empty, each one
/// present is opened and closed without a byte changed. Tries `programDirectory`
/// first; when a file cannot be created or opened for writing there (an installed,
/// read-only copy), tries `userDirectory` (created if needed) the same way. Before a
/// folder is tried, each file missing there is first copied from `starterDirectory`
/// when it holds one (see seedMissingFiles); without a starter file it is created empty.
RecordFilesSetup setUpRecordFiles(const QString& programDirectory, const QString& userDirectory,
    const QString& starterDirectory = {});

} // namespace velmora::app
