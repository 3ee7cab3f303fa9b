// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The selection of a grid as "Copier" gives it, worked out the plain way from what the
// grid shows: every selected index listed, sorted into maps and a set, then a list of
// strings per line. The window tests hold "Copier" to it; the benchmark times it as the
// way the copy was once made.

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTableView>

#include <map>
#include <set>
#include <utility>

namespace velmora::refdata::testdata
{

/// One line per row with a selected cell, one cell per column with a selected cell, in
/// the grid's order; a cell's tabs and line breaks become blanks, its padding is cut.
inline QString plainCopy(QTableView* grid)
{
    // The list is kept to the end, as the program once kept it: the benchmark's figures
    // of the former copy count it.
    const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
    std::map<int, int> rows, columns;
    std::set<std::pair<int, int>> cells;
    for (const QModelIndex& index : selected) {
        rows[grid->verticalHeader()->visualIndex(index.row())] = index.row();
        columns[grid->horizontalHeader()->visualIndex(index.column())] = index.column();
        cells.insert({ index.row(), index.column() });
    }
    QString text;
    for (const auto& [visualRow, row] : rows) {
        QStringList line;
        for (const auto& [visualColumn, column] : columns) {
            QString cell;
            if (cells.count({ row, column }) != 0) {
                cell = grid->model()->index(row, column).data().toString();
                for (QChar& c : cell)
                    if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                        c = QLatin1Char(' ');
                cell = cell.trimmed();
            }
            line << cell;
        }
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

} // namespace velmora::refdata::testdata
