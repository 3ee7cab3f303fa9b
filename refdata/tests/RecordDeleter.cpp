// SPDX-License-Identifier: GPL-3.0-or-later
// Helper of the kill test: runs the real program in the folder given as argument, opens
// the constants editor from the menu and deletes record 2 again and again, as a user
// would ("Modifier", empty the value, "Ajouter", then ">>" back to record 2), until it
// is killed or one record is left. Prints "ready" once the editor is open.

#include "app/MDIfrmVelmora.h"
#include "toolkit/Controls.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ToolWindow.h"
#include "toolkit/modVelmora.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace modVelmora = velmora::modVelmora;
namespace toolkit = velmora::toolkit;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    toolkit::installFontSubstitutions();
    toolkit::setMessageBoxHandler(
        [](QWidget*, const QString&, int, const QString&) { return int(toolkit::kAnswerNo); });
    modVelmora::setProgramDirectory(QString::fromLocal8Bit(argv[1]));
    modVelmora::setDataDirectory(QString::fromLocal8Bit(argv[1]));

    velmora::app::MDIfrmVelmora main;
    main.show();
    main.findChild<QAction*>(QStringLiteral("mnuDBConst"))->trigger();
    QWidget* editor = main.findTool(QStringLiteral("frmDBConst"));
    if (!editor)
        return 3;
    const auto button
        = [&](const char* name) { return editor->findChild<QPushButton*>(QLatin1String(name)); };
    QLineEdit* value = editor->findChild<QLineEdit*>(QStringLiteral("txtValconst"));
    QLabel* counter = editor->findChild<QLabel*>(QStringLiteral("lblValnum"));

    button("cmdFor")->click(); // last record -> 1
    button("cmdFor")->click(); // -> 2
    std::puts("ready");
    std::fflush(stdout);
    while (!counter->text().endsWith(QLatin1String("/1"))) {
        button("cmdModif")->click();
        value->selectAll();
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(value, &erase);
        button("cmdAdd")->click();
        if (!counter->text().startsWith(QLatin1String("1/")))
            return 4; // the deletion did not happen
        button("cmdFor")->click();
    }
    return 0;
}
