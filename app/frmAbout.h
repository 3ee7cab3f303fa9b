// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace velmora::app
{

/// "A propos ...": the program's picture and an OK button; modal, hidden by OK and shown
/// again by the next "A &propos".
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    void reject() override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void cmd_OK_Click();

private:
    QLabel* m_picture = nullptr;
    QPushButton* cmd_OK = nullptr;
};

} // namespace velmora::app
