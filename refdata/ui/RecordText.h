// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::refdata
{

struct RecordLayout;
class RecordFile;
enum class FileError;

/// Where the window of a record file finds it: in the program's data directory.
std::string recordFilePath(const RecordLayout& layout);

/// `path` as the file layer takes it (the system's encoding of file names).
std::string systemPath(const QString& path);
/// A path of the file layer as a message shows it to the user.
QString shownPath(const std::string& path);

/// Why a system call failed, from its POSIX error number, as a French clause that
/// follows a colon ("le disque est plein").
QString systemErrorReason(int systemError);

/// Why the last operation of `file` failed, naming the file it concerned when that is
/// not the data file itself (the scratch file of a deletion in the way).
QString fileFailureReason(const RecordFile& file, FileError error);

/// Text of Windows-1252 bytes as the windows show it.
QString textFromRecordBytes(std::string_view bytes);
/// Whether every character of `text` can be stored in a record file.
bool isStorableInRecord(const QString& text);

/// `text` with every control character (line breaks, tab, NUL, ...) turned into a blank.
QString withoutControlCharacters(const QString& text);

/// `text` without the characters a record file cannot store (each listed once in
/// `dropped`), after composing accents typed or pasted apart (e and U+0301 give é).
QString storablePart(const QString& text, QString* dropped = nullptr);

/// Turns control characters into blanks and takes out, as it is typed or pasted, every
/// character that the record files cannot store, keeping the rest; `onDropped` is told
/// which, so that the user learns it, and nothing is ever replaced silently on disk.
class RecordTextValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;

    std::function<void(const QString& dropped)> onDropped;

private:
    friend void setRecordText(QLineEdit* box, const QString& text);
    // While a record read from the file is shown: its bytes stay as they are, so that a
    // field the user does not touch is written back unchanged.
    bool m_showingStored = false;
};

/// Shows `text`, read from a record file, in `box` as it is: the box's RecordTextValidator
/// acts only on what the user types, pastes or drops.
void setRecordText(QLineEdit* box, const QString& text);

} // namespace velmora::refdata
