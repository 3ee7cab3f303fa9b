// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Picking an item the way a user does: open the list and click the item.

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace velmora::testing
{

/// Opens the combo's list, clicks the item whose text is `text` and waits for the list to
/// close. False when the item is not in the list or the click did not land.
inline bool pickFromList(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    if (!QTest::qWaitForWindowExposed(view->window()))
        return false;
    const QModelIndex item = view->model()->index(index, combo->modelColumn());
    view->scrollTo(item);
    const QPoint centre = view->visualRect(item).center();
    QTest::mouseMove(view->viewport(), centre);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    return QTest::qWaitFor([view] { return !view->isVisible(); }, 2000)
        && combo->currentIndex() == index;
}

} // namespace velmora::testing
