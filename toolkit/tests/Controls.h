// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Finding a window's controls by name and clicking them as a user does.

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

namespace velmora::testing
{

/// The control of type T named `name` in `window`; nullptr, with a warning naming it,
/// when there is none.
template <class T> T* child(QWidget* window, const QString& name)
{
    auto* found = window->findChild<T*>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

/// A click near the left of a button, where the mark of a radio or check box is.
inline void clickButton(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

} // namespace velmora::testing
