// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/FormulaReadingText.h"

#include "toolkit/Text.h"

#include <QStringList>

namespace velmora::toolkit
{

QString fixedText(numbers::Fixed4 value)
{
    return QString::fromStdString(numbers::fixedToText(value, decimalSeparator()));
}

namespace
{

QString subscript(const QString& count)
{
    QString text;
    for (QChar c : count) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            text += QChar(0x2080 + (c.unicode() - '0'));
        else
            text += c;
    }
    return text;
}

} // namespace

QString readingText(const formula::Reading& reading)
{
    QStringList symbols;
    for (const formula::ReadSymbol& symbol : reading.symbols) {
        QString item = fromUtf8(symbol.symbol);
        if (symbol.count != numbers::Fixed4::fromRaw(numbers::Fixed4::kScale))
            item += subscript(fixedText(symbol.count));
        symbols << item;
    }
    QStringList ignored;
    for (const std::string& item : reading.ignored)
        ignored << QString::fromStdString(item);
    if (reading.ignoredTruncated)
        ignored << QStringLiteral("…");

    QString text = QStringLiteral("Lu :");
    if (symbols.isEmpty() && ignored.isEmpty())
        return text + QStringLiteral(" rien");
    if (!symbols.isEmpty())
        text += QLatin1Char(' ') + symbols.join(QLatin1Char(' '));
    if (!ignored.isEmpty())
        text += QStringLiteral(" — ignorés : ") + ignored.join(QLatin1Char(' '));
    return text;
}

} // namespace velmora::toolkit
