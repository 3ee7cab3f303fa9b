// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace velmora::refdata
{
struct RecordFileDescription;
}

namespace velmora::app
{

/// What opening a window must do first when that window's record file is in use by the
/// other window of the file (its table while its editor is open, or the reverse): ask
/// `text` under `title`, and on "Oui" close `otherWindow`.
struct CloseFirst
{
    QString text;
    QString title;
    QString otherWindow; ///< class name
};

/// Whether opening the window `className` must first close another one; nullopt for a
/// window that shows no record file, or whose file no window has open.
std::optional<CloseFirst> closeBeforeOpening(const QString& className);

/// Greys the menu entries of the windows of `file`, or of every record file when it is
/// nullptr; the editors alone when `editorsOnly`, so that the tables can still be read.
void disableRecordWindows(const refdata::RecordFileDescription* file, bool editorsOnly);

} // namespace velmora::app
