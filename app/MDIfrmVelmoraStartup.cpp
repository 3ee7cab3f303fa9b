// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MDIfrmVelmora.h"
#include "app/RecordFileGuards.h"
#include "app/RecordFilesSetup.h"
#include "app/StarterFiles.h"
#include "refdata/FileSystem.h"
#include "refdata/ui/RecordFiles.h"
#include "refdata/ui/RecordText.h"
#include "toolkit/MessageBox.h"
#include "toolkit/modVelmora.h"

#include <QDir>
#include <QTimer>

#include <cerrno>

// Start-up: where the record files are, whether each can be used, and the lock that keeps
// a second copy of the program from writing them at the same time.

namespace velmora::app
{

void MDIfrmVelmora::MDIForm_Load()
{
    const QString userFolder = userDataDirectory();
    // A second copy writing the same record files could corrupt them: the first copy
    // holds a lock for its whole run, taken before start-up looks at anything in the data
    // folder (a scratch file there may be the other copy's work in progress). The system
    // drops it when that copy ends, however it ends, so that nothing left on disk can keep
    // the files closed. Taking it writes nothing, so it costs no wait on a busy disk.
    FolderLock lock;
    const RecordFilesSetup setup = setUpRecordFiles(modVelmora::programDirectory(), userFolder,
        starterDirectory(modVelmora::programFilesDirectory()), refdata::systemFileSystem(), &lock);
    modVelmora::setDataDirectory(setup.dataDirectory);
    m_lockFd = lock.fd;

    QStringList problems;
    const QString folder = QDir::toNativeSeparators(setup.dataDirectory);
    if (setup.otherCopy) {
        disableRecordWindows(nullptr, false);
        problems << QStringLiteral("Velmora est déjà ouvert et utilise les fichiers de "
                                   "données du dossier %1.\nDans cette fenêtre, les tables et "
                                   "les gestionnaires de bases de données restent fermés "
                                   "pour ne pas endommager ces fichiers.")
                        .arg(folder);
    } else {
        // Said first: the files converted are those the user will find in the windows.
        if (const QString converted = recordFilesConversionText(setup); !converted.isEmpty())
            problems << converted;
        if (!setup.ready) {
            problems << recordFilesProblemText(setup);
            for (const RecordFileProblem& problem : setup.problems) {
                if (problem.use != RecordFileUse::None)
                    continue;
                disableRecordWindows(refdata::recordFileNamed(problem.name.toStdString()), false);
            }
        }
        if (setup.problems.size() < kRecordFileNames.size() && m_lockFd < 0) {
            // Nothing tells whether another copy is writing: reading stays safe.
            disableRecordWindows(nullptr, true);
            problems << QStringLiteral("Velmora ne peut pas poser son verrou %1 : %2.\nSans lui, "
                                       "rien n'empêche une autre copie de Velmora de modifier "
                                       "les mêmes fichiers : les gestionnaires de bases de "
                                       "données restent fermés, les tables s'ouvrent.")
                            .arg(refdata::shownPath(lock.path),
                                refdata::systemErrorReason(lock.error));
        }
    }
    if (!problems.isEmpty()) {
        // Said once, over the main window, once it is on screen.
        const QString text = problems.join(QStringLiteral("\n\n"));
        QTimer::singleShot(0, this, [this, text] {
            toolkit::MsgBox(this, text, toolkit::kStyleOkInformation, QStringLiteral("Velmora"));
        });
    }
}

} // namespace velmora::app
