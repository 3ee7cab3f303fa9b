// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace velmora::toolkit
{

/// Longest formula a formula box holds, in UTF-16 code units. A line edit lays out and
/// shapes its whole text on every change and every paint, so each key and each repaint
/// costs time in proportion to the text: on a real X server about 0.9 microseconds per
/// character of mixed scripts and emoji, 0.3 to 0.5 for a plain formula. Up to about
/// 16,000 characters the worst text still takes less than one frame (16 ms) per event;
/// the limit keeps a margin under that for slower machines (bench/FormulaBoxBench.cpp),
/// and is far beyond any formula a chemist types.
inline constexpr qsizetype kMaxFormulaLength = 10000;

/// The formula text box of both calculators. Typing, pasting (keys, context menu,
/// middle click), dropping or composing text that would make the formula longer than
/// kMaxFormulaLength is refused as a whole: the box stays as it was and `refused` tells
/// the window, which says why. Nothing is ever cut to fit.
class FormulaBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit FormulaBox(QWidget* parent = nullptr);

    /// Inserts the clipboard's text in place of the selection, as QLineEdit::paste does,
    /// unless the result would be too long.
    void pasteWhole();

Q_SIGNALS:
    /// An input was refused: the formula would have had `length` code units.
    void refused(qsizetype length);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// Length of the text once `inserted` code units replace the selection.
    qsizetype lengthWith(qsizetype inserted) const;
    /// Whether `inserted` code units fit; emits `refused` when they do not.
    bool admits(qsizetype inserted);
};

/// The sentence a calculator shows when its box refused an input.
QString refusedText(qsizetype length);

} // namespace velmora::toolkit
