// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecordFilesSetup.h"

#include "app/StarterFiles.h"

#include <QDir>
#include <QFile>

namespace velmora::app
{

namespace
{

// Opening read-write without truncation creates a missing file empty and leaves an
// existing one as it is.
QStringList ensureFilesIn(const QString& directory)
{
    QStringList failed;
    for (const QString& name : kRecordFileNames) {
        QFile file(QDir(directory).filePath(name));
        if (!file.open(QIODevice::ReadWrite))
            failed << name;
    }
    return failed;
}

} // namespace

RecordFilesSetup setUpRecordFiles(
    const QString& programDirectory, const QString& userDirectory, const QString& starterDirectory)
{
    RecordFilesSetup result;
    result.dataDirectory = programDirectory;
    seedMissingFiles(starterDirectory, programDirectory, kRecordFileNames);
    result.failedFiles = ensureFilesIn(programDirectory);
    if (result.failedFiles.isEmpty()) {
        result.ready = true;
        return result;
    }
    if (userDirectory.isEmpty() || !QDir().mkpath(userDirectory))
        return result;
    seedMissingFiles(starterDirectory, userDirectory, kRecordFileNames);
    const QStringList failedInUserFolder = ensureFilesIn(userDirectory);
    result.dataDirectory = userDirectory;
    result.failedFiles = failedInUserFolder;
    result.ready = failedInUserFolder.isEmpty();
    return result;
}

} // namespace velmora::app
