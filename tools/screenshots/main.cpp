// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main window and every tool window to PNG files, on any platform
// (the offscreen one included): velmora_screenshots OUTPUT_FOLDER
#include "app/MDIfrmVelmora.h"
#include "app/MenuTable.h"
#include "app/modVelmora.h"
#include "app/toolkit/Controls.h"
#include "app/toolkit/MessageBox.h"
#include "app/toolkit/ToolWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace
{

bool save(QWidget* widget, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    const bool saved = widget->grab().save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    velmora::toolkit::installFontSubstitutions();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    // Record files in a scratch folder, so that the pictures never depend on (or touch)
    // a user's data; no message box may stop the run.
    QTemporaryDir scratch;
    velmora::modVelmora::setProgramDirectory(scratch.path());
    velmora::toolkit::setMessageBoxHandler(
        [](QWidget*, const QString&, int, const QString&) { return 7; });

    bool ok = true;
    {
        velmora::app::MDIfrmVelmora window;
        window.resize(1000, 720);
        window.show();
        QApplication::processEvents();
        ok &= save(&window, folder, QStringLiteral("MDIfrmVelmora"));

        for (const velmora::app::WindowEntry& entry : velmora::app::kWindowEntries) {
            auto* action = window.findChild<QAction*>(QLatin1String(entry.menu));
            if (!action || !action->isEnabled())
                continue;
            action->trigger();
            QApplication::processEvents();
            if (QMdiSubWindow* sub = window.workspace()->activeSubWindow()) {
                ok &= save(sub, folder, sub->objectName());
                if (auto* tool = qobject_cast<velmora::toolkit::ToolWindow*>(sub->widget()))
                    tool->unload();
                QApplication::processEvents();
            }
        }
    }
    return ok ? 0 : 1;
}
