// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MDIfrmVelmora.h"

#include "app/ToolRegistry.h"
#include "app/frmAbout.h"
#include "app/frmHelp.h"
#include "refdata/FileSystem.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Shell.h"
#include "toolkit/ToolWindow.h"
#include "toolkit/modVelmora.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>

// The frame and the tool windows it holds. The menu, the status bar, the start-up checks
// of the record files and the help each have a file of their own (MDIfrmVelmora*.cpp).

namespace velmora::app
{

using toolkit::ToolWindow;

MDIfrmVelmora::MDIfrmVelmora(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIfrmVelmora"));
    setWindowTitle(QStringLiteral("Velmora"));
    setWindowIcon(QIcon(QStringLiteral(":/velmora/velmora.png")));

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* sub) {
        auto* tool = sub ? qobject_cast<ToolWindow*>(sub->widget()) : nullptr;
        if (!tool)
            return;
        // Keys go to the active window, so that Enter and Escape reach its buttons even
        // when it was activated by its title bar or from the menu.
        if (!tool->isAncestorOf(QApplication::focusWidget())) {
            QWidget* last = tool->focusWidget();
            if (!last || last == tool)
                last = tool->firstControl();
            (last ? last : tool)->setFocus(Qt::ActiveWindowFocusReason);
        }
        tool->activate();
    });

    createMenus();
    createStatusBar();
    modVelmora::registerMenuOwner(this);
    qApp->installEventFilter(this);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize available = screen->availableSize();
        resize(qMin(1100, available.width() * 9 / 10), qMin(800, available.height() * 9 / 10));
    }
    m_exitHandler = [] { QCoreApplication::exit(0); };
    MDIForm_Load();
}

MDIfrmVelmora::~MDIfrmVelmora()
{
    qApp->removeEventFilter(this);
    modVelmora::registerScreenCodePanel(nullptr);
    modVelmora::registerMenuOwner(nullptr);
    if (m_lockFd >= 0)
        refdata::systemFileSystem().close(m_lockFd);
}

QMdiSubWindow* MDIfrmVelmora::findSubWindow(const QString& className) const
{
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList()) {
        if (sub->objectName() == className && sub->widget())
            if (auto* tool = qobject_cast<ToolWindow*>(sub->widget()); tool && !tool->isUnloaded())
                return sub;
    }
    return nullptr;
}

ToolWindow* MDIfrmVelmora::findTool(const QString& className) const
{
    if (QMdiSubWindow* sub = findSubWindow(className))
        return qobject_cast<ToolWindow*>(sub->widget());
    return nullptr;
}

ToolWindow* MDIfrmVelmora::showTool(const QString& className)
{
    if (QMdiSubWindow* sub = findSubWindow(className)) {
        sub->showNormal();
        m_mdiArea->setActiveSubWindow(sub);
        sub->raise();
        auto* tool = qobject_cast<ToolWindow*>(sub->widget());
        // Brought back by its command, the window starts again from its first control.
        tool->focusFirstControl();
        return tool;
    }
    const ToolCreator create = findToolCreator(className);
    if (!create)
        return nullptr;
    ToolWindow* tool = create();
    auto* sub = new QMdiSubWindow;
    sub->setObjectName(className);
    sub->setWidget(tool);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Tool windows keep their designed size: no maximise button.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // A tiled sub-window larger than its fixed-size tool keeps the tool at its top left,
    // as a form keeps its controls where they were drawn.
    if (QLayout* layout = sub->layout())
        layout->setAlignment(tool, Qt::AlignLeft | Qt::AlignTop);
    sub->setWindowTitle(tool->windowTitle());
    sub->setWindowIcon(windowIcon());
    m_mdiArea->addSubWindow(sub);
    sub->adjustSize();
    sub->show();
    m_mdiArea->setActiveSubWindow(sub);
    tool->activate();
    // Typing right after opening goes to the window's first control.
    tool->focusFirstControl();
    return tool;
}

void MDIfrmVelmora::unloadTool(const QString& className)
{
    if (ToolWindow* tool = findTool(className))
        tool->unload();
}

frmAbout* MDIfrmVelmora::aboutBox() const
{
    return m_about;
}

frmHelp* MDIfrmVelmora::helpWindow() const
{
    return m_help;
}

void MDIfrmVelmora::setExitHandler(std::function<void()> handler)
{
    m_exitHandler = std::move(handler);
}

void MDIfrmVelmora::closeEvent(QCloseEvent* event)
{
    // Closing the frame unloads its children first, each with its own unload.
    m_mdiArea->closeAllSubWindows();
    if (m_help)
        m_help->close();
    event->accept();
}

int MDIfrmVelmora::ask(const QString& text, int style, const QString& title)
{
    modVelmora::MsgText = text;
    modVelmora::MsgStyle = style;
    modVelmora::MsgTitle = title;
    modVelmora::MsgAnswer
        = toolkit::MsgBox(this, modVelmora::MsgText, modVelmora::MsgStyle, modVelmora::MsgTitle);
    return modVelmora::MsgAnswer;
}

void MDIfrmVelmora::mnuExit_Click()
{
    m_exitHandler();
}

void MDIfrmVelmora::mnuCalculatrice_Click()
{
    if (!toolkit::startCalculator()) {
        ask(QStringLiteral("Aucune calculatrice n'a été trouvée sur ce système."),
            toolkit::kStyleOkInformation, QStringLiteral("Erreur"));
    }
}

void MDIfrmVelmora::tileWindows(Qt::Orientation direction)
{
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList())
        if (!sub->isMinimized() && sub->isVisible())
            shown << sub;
    if (shown.isEmpty())
        return;
    const QRect area = m_mdiArea->viewport()->rect();
    const int count = int(shown.size());
    for (int i = 0; i < count; ++i) {
        if (direction == Qt::Horizontal)
            shown[i]->setGeometry(i * area.width() / count, 0, area.width() / count, area.height());
        else
            shown[i]->setGeometry(
                0, i * area.height() / count, area.width(), area.height() / count);
    }
}

void MDIfrmVelmora::mnuFenHoriz_Click()
{
    // Side by side, left to right, each as tall as the workspace.
    tileWindows(Qt::Horizontal);
}

void MDIfrmVelmora::mnuFenVert_Click()
{
    // One above another, top to bottom, each as wide as the workspace.
    tileWindows(Qt::Vertical);
}

void MDIfrmVelmora::mnuFenCasc_Click()
{
    m_mdiArea->cascadeSubWindows();
}

void MDIfrmVelmora::mnuFenIcones_Click()
{
    // Minimised windows in one row along the bottom of the workspace, left to right.
    const QRect area = m_mdiArea->viewport()->rect();
    int left = 0;
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList()) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        if (left > 0 && left + size.width() > area.width())
            left = 0;
        sub->move(left, area.height() - size.height());
        left += size.width();
    }
}

void MDIfrmVelmora::updateWindowList()
{
    for (QAction* action : m_windowListActions) {
        m_windowMenu->removeAction(action);
        action->deleteLater();
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    QAction* separator = m_windowMenu->addSeparator();
    m_windowListActions << separator;
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* sub = windows.at(i);
        const QString text = i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(sub->windowTitle())
                                   : QStringLiteral("%1 %2").arg(i + 1).arg(sub->windowTitle());
        QAction* action = m_windowMenu->addAction(text);
        action->setObjectName(QStringLiteral("mnuFenList_%1").arg(i));
        action->setCheckable(true);
        action->setChecked(sub == m_mdiArea->activeSubWindow());
        QPointer<QMdiSubWindow> target(sub);
        connect(action, &QAction::triggered, this, [this, target] {
            if (target) {
                if (target->isMinimized())
                    target->showNormal();
                m_mdiArea->setActiveSubWindow(target);
            }
        });
        m_windowListActions << action;
    }
}

void MDIfrmVelmora::mnuAbout_Click()
{
    if (!m_about)
        m_about = new frmAbout(this);
    m_about->exec();
}

} // namespace velmora::app
