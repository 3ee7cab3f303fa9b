// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QValidator>

#include <optional>
#include <string>
#include <string_view>

namespace velmora::refdata
{

struct RecordLayout;

/// Where the window of a record file finds it: in the program's data directory.
std::string recordFilePath(const RecordLayout& layout);

/// Text of Windows-1252 bytes as the windows show it.
QString textFromRecordBytes(std::string_view bytes);
/// Whether every character of `text` can be stored in a record file.
bool isStorableInRecord(const QString& text);

/// Refuses, as it is typed or pasted, any text holding a character that the record files
/// cannot store, so nothing is ever replaced silently on disk.
class RecordTextValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

} // namespace velmora::refdata
