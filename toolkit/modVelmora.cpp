// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/modVelmora.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace velmora::modVelmora
{

namespace
{

QPointer<QLabel> g_screenCodePanel;
QPointer<QWidget> g_menuOwner;
QString g_screenCode;
QString g_programDirectory;
QString g_dataDirectory;

} // namespace

void setScreenCode(const QString& code)
{
    g_screenCode = code;
    if (g_screenCodePanel)
        g_screenCodePanel->setText(code);
}

QString screenCode()
{
    return g_screenCode;
}

void setMenuEnabled(const QString& name, bool enabled)
{
    if (!g_menuOwner)
        return;
    if (auto* action = g_menuOwner->findChild<QAction*>(name))
        action->setEnabled(enabled);
}

bool triggerMenu(const QString& name)
{
    if (!g_menuOwner)
        return false;
    auto* action = g_menuOwner->findChild<QAction*>(name);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

void registerScreenCodePanel(QLabel* panel)
{
    g_screenCodePanel = panel;
    if (panel)
        panel->setText(g_screenCode);
}

void registerMenuOwner(QWidget* owner)
{
    g_menuOwner = owner;
}

QString programDirectory()
{
    if (!g_programDirectory.isEmpty())
        return g_programDirectory;
    return QCoreApplication::applicationDirPath();
}

QString programFilesDirectory()
{
    return programFilesDirectory(programDirectory());
}

QString programFilesDirectory(const QString& programDirectory)
{
    const QDir beside(programDirectory);
    if (beside.exists(QStringLiteral("helpfiles")) || beside.exists(QStringLiteral("starter")))
        return programDirectory;
    const QString installed
        = QDir::cleanPath(beside.absoluteFilePath(QStringLiteral("../share/velmora")));
    if (QFileInfo(installed).isDir())
        return installed;
    return programDirectory;
}

QString dataDirectory()
{
    return g_dataDirectory.isEmpty() ? programDirectory() : g_dataDirectory;
}

QString dataFilePath(const QString& fileName)
{
    return QDir(dataDirectory()).filePath(fileName);
}

void setProgramDirectory(const QString& directory)
{
    g_programDirectory = directory;
}

void setDataDirectory(const QString& directory)
{
    g_dataDirectory = directory;
}

} // namespace velmora::modVelmora
