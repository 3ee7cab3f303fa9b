// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/RecordLayout.h"
#include "refdata/ui/RecordEditorWindow.h"
#include "refdata/ui/RecordTableWindow.h"

#include <optional>
#include <span>
#include <string_view>

namespace velmora::refdata
{

/// The question a window's command asks before it closes the other window of the same
/// record file: four pieces joined with nothing between them, and a title.
struct CloseQuestion
{
    const char* pieces[4];
    const char* title;
};

/// Everything the program knows of one record file, in one place (RecordFiles.cpp): its
/// bytes (the layout, with the file name), the flag set while one of its windows is open,
/// its table window with one column per field, its editor with one box per field, and
/// the question each window's command asks while the other is open, since the two never
/// share the file. Start-up, the menu's guards and the starter files follow from it.
struct RecordFileDescription
{
    const RecordLayout& layout;
    std::optional<int>& inUse;
    const RecordTableWindow::Config& table;
    const RecordEditorWindow::Config& editor;
    /// Asked by the table's command while the editor is open.
    CloseQuestion beforeTable;
    /// Asked by the editor's command while the table is open.
    CloseQuestion beforeEditor;
};

/// The record files, in the order of kRecordLayouts.
std::span<const RecordFileDescription> recordFiles();

/// The record file whose table or editor is the window `className`, or nullptr.
const RecordFileDescription* recordFileOfWindow(std::string_view className);

/// The record file named `fileName` ("redox.rec"), or nullptr.
const RecordFileDescription* recordFileNamed(std::string_view fileName);

} // namespace velmora::refdata
