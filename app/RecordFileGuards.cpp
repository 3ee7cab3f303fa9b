// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecordFileGuards.h"

#include "refdata/ui/RecordFiles.h"
#include "toolkit/modVelmora.h"

namespace velmora::app
{

namespace
{

// Concatenates the question's pieces in order, each decoded as UTF-8; no separator is added, so
// any spacing must already be in the pieces.
QString joined(const refdata::CloseQuestion& question)
{
    QString text;
    for (const char* piece : question.pieces)
        text += QString::fromUtf8(piece);
    return text;
}

void disableEntries(const refdata::RecordFileDescription& file, bool editorsOnly)
{
    modVelmora::setMenuEnabled(QLatin1String(file.editor.window.menuEntry), false);
    // When editorsOnly is set, the table's menu entry is left as it is, so the table can still be
    // opened to read.
    if (!editorsOnly)
        modVelmora::setMenuEnabled(QLatin1String(file.table.window.menuEntry), false);
}

} // namespace

std::optional<CloseFirst> closeBeforeOpening(const QString& className)
{
    // A table and the editor of the same file never share the open file.
    const QByteArray name = className.toLatin1();
    const refdata::RecordFileDescription* file = refdata::recordFileOfWindow(name.constData());
    // Only a file whose inUse is exactly 1 asks for a close first; no description, or any other
    // inUse value, gives nullopt.
    if (!file || file->inUse != 1)
        return std::nullopt;
    // Any class name other than the table's is treated as the editor's, so the question and the
    // window to close come from the opposite side.
    const bool isTable = className == QLatin1String(file->table.window.className);
    const refdata::CloseQuestion& question = isTable ? file->beforeTable : file->beforeEditor;
    const char* other = isTable ? file->editor.window.className : file->table.window.className;
    return CloseFirst { joined(question), QString::fromUtf8(question.title),
        QString::fromLatin1(other) };
}

void disableRecordWindows(const refdata::RecordFileDescription* file, bool editorsOnly)
{
    // A null file stands for every entry of refdata::recordFiles().
    if (file) {
        disableEntries(*file, editorsOnly);
        return;
    }
    for (const refdata::RecordFileDescription& each : refdata::recordFiles())
        disableEntries(each, editorsOnly);
}

} // namespace velmora::app
