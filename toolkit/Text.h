// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include <string_view>

namespace velmora::toolkit
{

/// The text of UTF-8 bytes: the captions of the window tables and the domain's texts.
inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// The decimal separator the windows write numbers with: the regional one (a comma in
/// French) when it is a single ASCII character, which the number functions take, else
/// the point.
inline char decimalSeparator()
{
    const QString separator = QLocale().decimalPoint();
    return separator.size() == 1 && separator.at(0).unicode() < 0x80
        ? static_cast<char>(separator.at(0).unicode())
        : '.';
}

} // namespace velmora::toolkit
