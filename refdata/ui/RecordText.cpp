// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/ui/RecordText.h"

#include "refdata/Cp1252.h"
#include "refdata/RecordLayout.h"
#include "toolkit/Text.h"
#include "toolkit/modVelmora.h"

#include <QFile>

namespace velmora::refdata
{

std::string recordFilePath(const RecordLayout& layout)
{
    const QString name
        = QString::fromLatin1(layout.fileName.data(), qsizetype(layout.fileName.size()));
    return QFile::encodeName(modVelmora::dataFilePath(name)).toStdString();
}

QString textFromRecordBytes(std::string_view bytes)
{
    const std::string utf8 = Cp1252::decode(bytes);
    return toolkit::fromUtf8(utf8);
}

bool isStorableInRecord(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Cp1252::encode(std::string_view(utf8.constData(), std::size_t(utf8.size()))).has_value();
}

QValidator::State RecordTextValidator::validate(QString& input, int&) const
{
    return isStorableInRecord(input) ? Acceptable : Invalid;
}

} // namespace velmora::refdata
