// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace velmora::toolkit
{

/// Designed message-box styles: buttons plus icon.
enum MessageStyle : int {
    kStyleOk = 0,
    kStyleYesNoCritical = 20, ///< Oui / Non with the critical-stop icon
    kStyleOkInformation = 64, ///< OK with the information icon
    kStyleYesNoCancelQuestion = 35, ///< Oui / Non / Annuler with the question icon
};

/// Designed answers.
enum MessageAnswer : int {
    kAnswerOk = 1,
    kAnswerCancel = 2,
    kAnswerYes = 6,
    kAnswerNo = 7,
};

/// Replaces the real box, e.g. in tests: receives the parent, text, style and title and
/// returns the answer.
using MessageBoxHandler
    = std::function<int(QWidget* parent, const QString& text, int style, const QString& title)>;

/// Shows a modal message box with the designed style and returns the answer
/// (kAnswerOk, kAnswerYes, kAnswerNo or kAnswerCancel).
int MsgBox(QWidget* parent, const QString& text, int style, const QString& title);

/// Installs a replacement for the real box; an empty handler restores the real one.
void setMessageBoxHandler(MessageBoxHandler handler);

} // namespace velmora::toolkit
