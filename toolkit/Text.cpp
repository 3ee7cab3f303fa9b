// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Text.h"

#include <QLocale>

namespace velmora::toolkit
{

char decimalSeparator()
{
    const QString separator = QLocale().decimalPoint();
    return separator.size() == 1 && separator.at(0).unicode() < 0x80
        ? static_cast<char>(separator.at(0).unicode())
        : '.';
}

} // namespace velmora::toolkit
