// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace velmora::toolkit
{

/// A designed font: family and point size as drawn in the layouts.
struct FontSpec
{
    const char* family = "Times New Roman";
    double pointSize = 9.75;
    bool bold = false;
    bool italic = false;
};

inline constexpr FontSpec kCaptionBold { "Times New Roman", 9.75, true };
inline constexpr FontSpec kCaptionRegular { "Times New Roman", 9.75, false };

QFont designFont(const FontSpec& design);

/// A label at a designed position (twips). A width of 0 sizes it to its text, as the
/// designs' auto-sized labels do; the accessible name is the caption.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top,
    const FontSpec& font, int width = 0, int height = 0);

/// Keeps a label sized to its text within `maxWidth` pixels by narrowing the spacing of its
/// letters (never below 80 %), for captions that the substituted fonts draw a little wider
/// than the designed room; family, size and weight stay as designed. A label that already
/// fits is left alone. Returns whether it fits.
bool fitLabelWidth(QLabel* label, int maxWidth);

/// A push button at a designed position and size (twips).
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int left,
    int top, int width, int height, const FontSpec& font = kCaptionBold);

/// Maps the designed Windows font families to the metric-compatible ones the set-up
/// installs; called once by the application and by the tests.
void installFontSubstitutions();

} // namespace velmora::toolkit
