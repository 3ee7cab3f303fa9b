// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAction;
class QTableView;

namespace velmora::toolkit
{

/// The selected cells of `grid` as a spreadsheet takes them: one line per row that has a
/// selected cell, one cell per column that has one, in the order the grid shows them, cells
/// separated by tabs and each line ended by a line break. A cell left unselected inside
/// that span is empty; a cell's tabs and line breaks become blanks, and the blanks around it
/// are cut. Empty when nothing is selected.
QString gridSelectionText(const QTableView* grid);

/// Gives `grid` the "Copier" command of the reference grids: Ctrl+C while the grid has the
/// keys, and its context menu, both putting gridSelectionText() on the clipboard. The
/// action is named "mnuCopier", as in the other grids.
QAction* addGridCopy(QTableView* grid);

} // namespace velmora::toolkit
