// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/GridCopy.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include <map>
#include <set>
#include <utility>

namespace velmora::toolkit
{

QString gridSelectionText(const QTableView* grid)
{
    const QItemSelectionModel* selection = grid->selectionModel();
    if (!selection)
        return {};
    // Rows and columns keyed by where the grid shows them, which a moved section or a
    // sorted view changes.
    std::map<int, int> rows, columns;
    std::set<std::pair<int, int>> cells;
    for (const QModelIndex& index : selection->selectedIndexes()) {
        rows[grid->verticalHeader()->visualIndex(index.row())] = index.row();
        columns[grid->horizontalHeader()->visualIndex(index.column())] = index.column();
        cells.insert({ index.row(), index.column() });
    }
    QString text;
    for (const auto& [visualRow, row] : rows) {
        bool first = true;
        for (const auto& [visualColumn, column] : columns) {
            if (!first)
                text += QLatin1Char('\t');
            first = false;
            if (cells.count({ row, column }) == 0)
                continue;
            QString cell = grid->model()->index(row, column).data().toString();
            for (QChar& c : cell)
                if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                    c = QLatin1Char(' ');
            text += cell.trimmed();
        }
        text += QLatin1Char('\n');
    }
    return text;
}

QAction* addGridCopy(QTableView* grid)
{
    auto* copy = new QAction(QStringLiteral("Copier"), grid);
    copy->setObjectName(QStringLiteral("mnuCopier"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(copy, &QAction::triggered, grid, [grid] {
        const QString text = gridSelectionText(grid);
        // Nothing selected: the clipboard keeps what it had.
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
    });
    grid->addAction(copy);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    return copy;
}

} // namespace velmora::toolkit
