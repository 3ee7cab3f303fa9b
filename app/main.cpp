// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MDIfrmVelmora.h"
#include "app/toolkit/Controls.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    velmora::toolkit::installFontSubstitutions();
    velmora::app::MDIfrmVelmora window;
    window.show();
    return QApplication::exec();
}
