// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the window tests: a private program directory, and message boxes and shell
// calls answered by the test instead of shown. Needs the toolkit only, so that a window's
// tests link that window's library and not the whole program.

#include "toolkit/Controls.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Shell.h"
#include "toolkit/modVelmora.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <deque>

namespace velmora::testing
{

struct ShownMessage
{
    QString text;
    int style = 0;
    QString title;
};

/// While alive: the program and data directories are a fresh temporary folder, every
/// message box is recorded and answered from `answers` (OK, or Non, or Annuler for a
/// question of three answers, when none is left), and the shell and calculator report what the test
/// says.
class TestEnvironment
{
public:
    TestEnvironment()
    {
        toolkit::installFontSubstitutions();
        modVelmora::setProgramDirectory(m_dir.path());
        modVelmora::setDataDirectory(m_dir.path());
        toolkit::setMessageBoxHandler(
            [this](QWidget*, const QString& text, int style, const QString& title) {
                messages.append({ text, style, title });
                if (style != toolkit::kStyleYesNoCritical
                    && style != toolkit::kStyleYesNoCancelQuestion)
                    return int(toolkit::kAnswerOk);
                if (answers.empty())
                    return int(style == toolkit::kStyleYesNoCritical ? toolkit::kAnswerNo
                                                                     : toolkit::kAnswerCancel);
                const int answer = answers.front();
                answers.pop_front();
                return answer;
            });
        toolkit::setShellOpenHandler([this](const QString& file, const QString& directory,
                                         const QString& operation, const QString&) {
            shellCalls.append(directory + QLatin1Char('|') + file + QLatin1Char('|') + operation);
            return shellResult;
        });
        toolkit::setCalculatorHandler([this] {
            ++calculatorStarts;
            return calculatorFound;
        });
    }
    ~TestEnvironment()
    {
        toolkit::setMessageBoxHandler({});
        toolkit::setShellOpenHandler({});
        toolkit::setCalculatorHandler({});
        modVelmora::setProgramDirectory({});
        modVelmora::setDataDirectory({});
        modVelmora::setScreenCode({});
        modVelmora::ConstTableOpen.reset();
        modVelmora::PKTableOpen.reset();
        modVelmora::RedoxTableOpen.reset();
    }
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    QList<ShownMessage> messages;
    std::deque<int> answers;
    QStringList shellCalls;
    int shellResult = toolkit::kShellDone;
    int calculatorStarts = 0;
    bool calculatorFound = true;

private:
    QTemporaryDir m_dir;
};

} // namespace velmora::testing
