// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace velmora::toolkit
{

namespace
{

ShellOpenHandler& shellSlot()
{
    static ShellOpenHandler handler;
    return handler;
}

CalculatorHandler& calculatorSlot()
{
    static CalculatorHandler handler;
    return handler;
}

int openWithDesktop(const QString& file, const QString& directory)
{
    const QFileInfo folder(directory);
    if (!folder.isDir())
        return kShellPathNotFound;
    const QFileInfo document(QDir(directory).filePath(file));
    if (!document.isFile())
        return kShellFileNotFound;
    // A file URL is handed to the desktop as one argument: nothing in the name is
    // interpreted by a shell.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(document.absoluteFilePath())))
        return kShellNoAssociation;
    return kShellDone;
}

} // namespace

int shellOpen(const QString& file, const QString& directory, const QString& operation,
    const QString& parameters)
{
    const QString verb = operation.isEmpty() ? QStringLiteral("open") : operation;
    if (const auto& handler = shellSlot())
        return handler(file, directory, verb, parameters);
    return openWithDesktop(file, directory);
}

bool startCalculator()
{
    if (const auto& handler = calculatorSlot())
        return handler();
    static const char* const kCalculators[]
        = { "gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc" };
    for (const char* name : kCalculators) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return true;
    }
    return false;
}

void setShellOpenHandler(ShellOpenHandler handler)
{
    shellSlot() = std::move(handler);
}

void setCalculatorHandler(CalculatorHandler handler)
{
    calculatorSlot() = std::move(handler);
}

} // namespace velmora::toolkit
