// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: a plain Qt main window with the same menu and
// the same seven status-bar panels as Velmora's, and nothing else.
#include "app/MenuTable.h"
#include "toolkit/Version.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velmora"));
    QHash<QString, QMenu*> submenus;
    for (const velmora::app::MenuRow& row : velmora::app::kMenu) {
        const QString caption = QString::fromUtf8(row.caption);
        QMenu* parent = *row.parent ? submenus.value(QString::fromUtf8(row.parent)) : nullptr;
        switch (row.kind) {
        case velmora::app::MenuKind::Submenu:
            submenus.insert(QString::fromUtf8(row.name),
                parent ? parent->addMenu(caption) : window.menuBar()->addMenu(caption));
            break;
        case velmora::app::MenuKind::Separator:
            parent->addSeparator();
            break;
        default:
            parent->addAction(caption)->setShortcut(
                QKeySequence(QString::fromLatin1(row.shortcut)));
            break;
        }
    }
    for (int i = 0; i < 7; ++i)
        window.statusBar()->addWidget(new QLabel(QStringLiteral("Velmora V. ")
                                          + QLatin1StringView(velmora::toolkit::kVersion)),
            i == 0);
    window.resize(1000, 720);
    window.show();
    return QApplication::exec();
}
