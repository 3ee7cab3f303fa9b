// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>

namespace velmora::toolkit
{

namespace
{

MessageBoxHandler& handlerSlot()
{
    static MessageBoxHandler handler;
    return handler;
}

int showRealBox(QWidget* parent, const QString& text, int style, const QString& title)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    if (style == kStyleYesNoCritical) {
        box.setIcon(QMessageBox::Critical);
        QPushButton* yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? kAnswerYes : kAnswerNo;
    }
    if (style == kStyleYesNoCancelQuestion) {
        box.setIcon(QMessageBox::Question);
        QPushButton* yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
        QPushButton* cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
        // Enter or Escape changes nothing.
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == yes ? kAnswerYes
            : box.clickedButton() == no   ? kAnswerNo
                                          : kAnswerCancel;
    }
    box.setIcon(style == kStyleOkInformation ? QMessageBox::Information : QMessageBox::NoIcon);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return kAnswerOk;
}

} // namespace

int MsgBox(QWidget* parent, const QString& text, int style, const QString& title)
{
    if (const auto& handler = handlerSlot())
        return handler(parent, text, style, title);
    return showRealBox(parent, text, style, title);
}

void setMessageBoxHandler(MessageBoxHandler handler)
{
    handlerSlot() = std::move(handler);
}

} // namespace velmora::toolkit
