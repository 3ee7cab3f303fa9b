// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QLabel;
class QWidget;

/// State shared between the main window and the tool windows. Tool windows reach the
/// main window only through these functions and variables.
namespace velmora::modVelmora
{

/// In-use flags of the three record files: 1 while the table window or the editor of
/// that file is open, 0 after it closed, empty before either was ever opened.
inline std::optional<int> ConstTableOpen;
inline std::optional<int> PKTableOpen;
inline std::optional<int> RedoxTableOpen;

/// The questions of the main window pass through these.
inline QString MsgText;
inline int MsgStyle = 0;
inline QString MsgTitle;
inline int MsgAnswer = 0;

/// Writes a window's four-character code into the status bar's second panel;
/// an empty code clears it.
void setScreenCode(const QString& code);
QString screenCode();

/// Enables or greys the menu entry whose objectName is `name`.
void setMenuEnabled(const QString& name, bool enabled);

/// Does what choosing the menu entry `name` does, as when a window sends the user on to
/// another tool. False when there is no such entry, or it is greyed.
bool triggerMenu(const QString& name);

/// Called by the main window at construction: the panel that shows the screen code and
/// the widget whose actions form the menu. Passing nullptr unregisters.
void registerScreenCodePanel(QLabel* panel);
void registerMenuOwner(QWidget* owner);

/// The program's own directory.
QString programDirectory();
/// The folder of the program's read-only files (helpfiles/, starter/): the program's own
/// directory when they are there (a build tree, a Windows installation), else
/// share/velmora beside the program's bin folder (an installed copy: /usr/bin/velmora reads
/// /usr/share/velmora). When neither holds them, the program's directory.
QString programFilesDirectory();
QString programFilesDirectory(const QString& programDirectory);
/// The directory of the record files: the program's directory when it can be written,
/// else the user's data folder; decided once at start-up.
QString dataDirectory();
/// Full path of a record file in the data directory.
QString dataFilePath(const QString& fileName);

/// For tests and start-up: overrides the program directory / sets the data directory.
void setProgramDirectory(const QString& directory);
void setDataDirectory(const QString& directory);

} // namespace velmora::modVelmora
