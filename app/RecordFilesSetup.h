// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/FileSystem.h"
#include "refdata/RecordLayout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <span>
#include <string>

namespace velmora::app
{

/// The record files, in the order they are made sure of at start-up.
inline const QStringList kRecordFileNames = [] {
    QStringList names;
    for (const refdata::RecordLayout* layout : refdata::kRecordLayouts)
        names << QString::fromLatin1(layout->fileName.data(), qsizetype(layout->fileName.size()));
    return names;
}();

/// What can be done with one record file found at start-up.
enum class RecordFileUse {
    ReadWrite,
    ReadOnly, ///< its table opens, its editor only browses
    None, ///< its table and its editor stay closed
};

struct RecordFileProblem
{
    QString name;
    RecordFileUse use = RecordFileUse::None;
    /// Why, in French, as a clause: "est un dossier, et non un fichier".
    QString reason;
};

/// A record file of an earlier layout, converted at start-up.
struct RecordFileConversion
{
    QString name;
    unsigned fromVersion = 1;
    unsigned toVersion = 1;
    qulonglong records = 0;
    /// The name the file of the earlier layout is kept under, beside it.
    QString formerName;
};

/// The lock that keeps a second running copy of the program away from the record files:
/// a file "velmora.lock" in the data folder, locked for the whole run.
struct FolderLock
{
    int fd = -1; ///< held while >= 0; the system drops it when the program ends
    int error = 0; ///< why it was not taken (POSIX number): EWOULDBLOCK for another copy
    std::string path;
};

struct RecordFilesSetup
{
    /// Where the record files are: the program's directory when it can hold them, else
    /// the user's folder. Decided once, for the three files together.
    QString dataDirectory;
    /// True when every file exists there and can be read and written.
    bool ready = false;
    /// Another running copy holds the data folder's lock: nothing there was tidied,
    /// copied or created, and nothing was examined.
    bool otherCopy = false;
    /// When not ready: the files that cannot be used fully, and why.
    QList<RecordFileProblem> problems;
    /// When the data folder itself could not be created: why, in French, as a clause
    /// ("l'accès est refusé"); then every file is among the problems.
    QString folderReason;
    /// The files converted from an earlier layout at this start, for the message.
    QList<RecordFileConversion> conversions;

    QStringList failedFiles() const
    {
        QStringList names;
        for (const RecordFileProblem& problem : problems)
            names << problem.name;
        return names;
    }
};

/// Chooses the data folder and makes sure the record files exist in it: each one missing
/// is copied from `starterDirectory` when it holds one (see seedMissingFiles), else created
/// empty; each one present is opened and closed without a byte changed. The program's
/// directory holds the files when one of them is already there or when they can be
/// created there; otherwise (an installed, read-only copy) they go to `userDirectory`,
/// created if needed. A program directory under /usr (a packaged copy), or one whose
/// read-only files were installed apart in share/velmora, never holds them, whoever runs
/// the program. A file that is there but cannot be used (a folder, unreadable,
/// read-only) is reported, never a reason to look elsewhere: the other files stay where
/// they are. A starter file that could not be copied (a full disk), or that is not a
/// plain file of whole records, leaves no file of its name, empty or in part, and is
/// reported, so that the next start copies it once it can. Scratch files of deletions
/// that were stopped half way are tidied first (refdata::tidyScratchFiles). Then each file
/// of an earlier layout is converted once to the layout of `layouts` (its name stays;
/// refdata::bringToCurrentLayouts), and listed in `conversions`; one that cannot be (cut
/// short, foreign, from a newer Velmora) is never read as records, and stays closed among
/// the problems. `layouts` are the production ones but in tests. With `lock`,
/// the folder's lock is taken before anything in the folder is looked at, and kept: a
/// scratch file is then never one that another running copy is making, and when another
/// copy holds the lock nothing in the folder is touched (`otherCopy`).
RecordFilesSetup setUpRecordFiles(const QString& programDirectory, const QString& userDirectory,
    const QString& starterDirectory = {},
    refdata::FileSystem& fileSystem = refdata::systemFileSystem(), FolderLock* lock = nullptr,
    std::span<const refdata::RecordLayout* const> layouts = refdata::kRecordLayouts);

/// The name of the lock file in the data folder.
inline constexpr char kLockFileName[] = "velmora.lock";

/// The user's own folder for the record files, used when the program's directory cannot
/// hold them: the desktop's data folder for this program ($XDG_DATA_HOME/Velmora, else
/// ~/.local/share/Velmora). A relative $XDG_DATA_HOME is ignored, as the XDG rules say:
/// it would put the records under whatever folder the program was started from.
QString userDataDirectory();

/// Why a folder could not be created, from the system's error number, in French as a
/// clause: "l'accès est refusé".
QString folderCreationReason(int systemError);

/// The start-up message about `setup`'s problems; empty when it is ready.
QString recordFilesProblemText(const RecordFilesSetup& setup);

/// The start-up message about the files `setup` converted from an earlier layout: which,
/// how many records, and where each old file is kept; empty when none was.
QString recordFilesConversionText(const RecordFilesSetup& setup);

} // namespace velmora::app
