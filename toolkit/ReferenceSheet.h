// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Controls.h"
#include "toolkit/ToolWindow.h"

#include <span>

class QKeyEvent;
class QPushButton;

namespace velmora::toolkit
{

/// One label of a sheet: the control name, its index in the control array (-1 for a single
/// control, named without a suffix), the caption and its top-left corner in twips.
struct SheetLabel
{
    const char* name;
    int index;
    const char* text;
    int left;
    int top;
    FontSpec font;
};

/// One straight line of a sheet's grid, from (x1, y1) to (x2, y2) in twips; either
/// horizontal or vertical.
struct SheetLine
{
    int x1;
    int y1;
    int x2;
    int y2;
};

/// A read-only table drawn with labels and lines, closed by "Fermer", which is both its
/// default and its cancel button (Enter and Escape close the sheet).
class ReferenceSheet : public ToolWindow
{
    Q_OBJECT
protected:
    ReferenceSheet(const QString& className, const QString& screenCode, QWidget* parent);

    /// One-pixel black lines named `<name>_<index>`, index counted from 0.
    void addLines(const char* name, std::span<const SheetLine> lines);
    void addLabels(std::span<const SheetLabel> labels);
    void keepClearOfLines(QLabel* label);
    void addCloseButton(int left, int top);

private Q_SLOTS:
    void cmdClose_Click();

private:
    QPushButton* cmdClose = nullptr;
};

} // namespace velmora::toolkit
