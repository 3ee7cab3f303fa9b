// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the four calculation windows share: reading a box as a number, showing a result,
// and making their controls.

#include "toolkit/Twips.h"

#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace velmora::labcalc
{

/// The number in `box`, with a point or a comma; nullopt, with a French sentence naming
/// the box by `caption` added to `messages`, when it is empty or no number.
std::optional<double> readBox(const QLineEdit* box, const QString& caption, QStringList& messages);

/// A result with four significant figures and the regional decimal sign.
QString numberText(double value);

/// A text box, a list, an option button, a caption and a result label at a designed place;
/// each control's accessible name is `spoken`.
QLineEdit* makeBox(
    QWidget* parent, const char* name, const QString& spoken, const toolkit::TwipsRect& rect);
QComboBox* makeList(QWidget* parent, const char* name, const QString& spoken,
    const QStringList& items, const toolkit::TwipsRect& rect);
QRadioButton* makeOption(
    QWidget* parent, const char* name, const QString& caption, const toolkit::TwipsRect& rect);
QLabel* makeCaption(
    QWidget* parent, const char* name, const QString& caption, const toolkit::TwipsRect& rect);
/// A sunken label that shows a result, empty at first.
QLabel* makeResult(
    QWidget* parent, const char* name, const QString& spoken, const toolkit::TwipsRect& rect);
/// Keeps a box inside a frame in regular weight: the frame's bold title would make its
/// boxes bold too.
void keepPlainFont(QWidget* control);
QGroupBox* makeFrame(
    QWidget* parent, const char* name, const QString& caption, const toolkit::TwipsRect& rect);
/// The line of messages under the boxes: word-wrapped, empty at first.
QLabel* makeMessageLine(QWidget* parent, const char* name, const toolkit::TwipsRect& rect);

} // namespace velmora::labcalc
