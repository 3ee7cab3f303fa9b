// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/FormulaBox.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <limits>

namespace velmora::toolkit
{

namespace
{

// The paste entry of a line edit's standard menu: named "edit-paste" by newer Qt
// versions, known by its (translated) text before that.
QAction* pasteAction(const QMenu* menu)
{
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")
            || action->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return action;
    }
    return nullptr;
}

} // namespace

FormulaBox::FormulaBox(QWidget* parent)
    : QLineEdit(parent)
{
    // The length is checked before each input, and refused whole; the line edit's own
    // limit would cut a paste silently, so it must never be the one that acts.
    setMaxLength(std::numeric_limits<int>::max());
}

qsizetype FormulaBox::lengthWith(qsizetype inserted) const
{
    return text().size() - selectedText().size() + inserted;
}

bool FormulaBox::admits(qsizetype inserted)
{
    const qsizetype length = lengthWith(inserted);
    if (length <= kMaxFormulaLength)
        return true;
    Q_EMIT refused(length);
    return false;
}

void FormulaBox::pasteWhole()
{
    if (!isReadOnly() && admits(QGuiApplication::clipboard()->text().size()))
        paste();
}

void FormulaBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteWhole();
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (!isReadOnly() && !typed.isEmpty() && typed.at(0).isPrint() && !admits(typed.size())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FormulaBox::inputMethodEvent(QInputMethodEvent* event)
{
    const qsizetype committed = event->commitString().size() - event->replacementLength();
    if (!isReadOnly() && committed > 0 && !admits(committed)) {
        // Ends the composition without adding its text.
        QInputMethodEvent nothing;
        QLineEdit::inputMethodEvent(&nothing);
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

void FormulaBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // "Coller" goes through the same length check as Ctrl+V.
    if (QAction* paste = pasteAction(menu)) {
        disconnect(paste, &QAction::triggered, this, nullptr);
        connect(paste, &QAction::triggered, this, [this] { pasteWhole(); });
    }
    menu->popup(event->globalPos());
}

void FormulaBox::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!isReadOnly() && data && data->hasText()) {
        // A drop moves or copies the text to the drop point; what is dragged from this
        // box itself leaves its place, so only a foreign text can make the box longer.
        const bool fromHere = event->source() == this;
        const qsizetype length = text().size() + (fromHere ? 0 : data->text().size());
        if (length > kMaxFormulaLength) {
            Q_EMIT refused(length);
            event->ignore();
            return;
        }
    }
    QLineEdit::dropEvent(event);
}

void FormulaBox::mouseReleaseEvent(QMouseEvent* event)
{
    // X11 pastes the primary selection on a middle click.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
        && !isReadOnly()) {
        const qsizetype length
            = text().size() + QGuiApplication::clipboard()->text(QClipboard::Selection).size();
        if (length > kMaxFormulaLength) {
            Q_EMIT refused(length);
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

QString refusedText(qsizetype length)
{
    return QStringLiteral("Formule refusée : elle aurait %1 caractères, la case en prend au plus "
                          "%2. La case reste telle qu'elle était.")
        .arg(QLocale().toString(qlonglong(length)),
            QLocale().toString(qlonglong(kMaxFormulaLength)));
}

} // namespace velmora::toolkit
