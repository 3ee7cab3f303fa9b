// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/LayoutMigration.h"

#include "refdata/Cp1252.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <charconv>
#include <optional>

namespace velmora::refdata
{

namespace
{

// Conversions read and write about this much at a time.
constexpr std::uint64_t kConvertBlock = 1u << 20;
// A note longer than this was not written by the program.
constexpr std::uint64_t kMaxNoteSize = 1u << 16;

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool isRegular(FileSystem& fs, const std::string& path)
{
    const auto id = fs.identityOfPath(path);
    return id && id->kind == FileKind::Regular;
}

// The note's lines as written: a file's entry is changed in place, comments and entries
// of files this program does not know (written by a newer one) are kept.
struct Note
{
    std::vector<std::string> lines;

    std::size_t entryOf(std::string_view fileName) const
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view line = trimmed(lines[i]);
            const auto equal = line.find('=');
            if (!line.starts_with(';') && equal != std::string_view::npos
                && trimmed(line.substr(0, equal)) == fileName)
                return i;
        }
        return lines.size();
    }

    /// 1 when the note does not name the file; 0 when its version is not a number.
    unsigned versionOf(std::string_view fileName) const
    {
        const std::size_t i = entryOf(fileName);
        if (i == lines.size())
            return 1;
        const std::string_view line = lines[i];
        const std::string_view value = trimmed(line.substr(line.find('=') + 1));
        unsigned version = 0;
        const auto [end, error]
            = std::from_chars(value.data(), value.data() + value.size(), version);
        return error == std::errc() && end == value.data() + value.size() ? version : 0;
    }

    /// Whether the note changed.
    bool setVersion(std::string_view fileName, unsigned version)
    {
        const std::size_t i = entryOf(fileName);
        if (i == lines.size() && version == 1)
            return false;
        const std::string entry = std::string(fileName) + "=" + std::to_string(version);
        if (i == lines.size()) {
            lines.push_back(entry);
            return true;
        }
        if (lines[i] == entry)
            return false;
        lines[i] = entry;
        return true;
    }
};

// False, errno set, when the note is there but cannot be read; a missing note is empty.
bool readNote(FileSystem& fs, const std::string& path, Note& note)
{
    const auto onPath = fs.identityOfPath(path);
    if (!onPath)
        return true;
    if (onPath->kind != FileKind::Regular) {
        errno = onPath->kind == FileKind::Directory ? EISDIR : ESPIPE;
        return false;
    }
    const int fd = fs.openReadOnly(path);
    if (fd < 0)
        return false;
    const auto id = fs.identity(fd);
    std::string text;
    bool read = false;
    if (id && id->size <= kMaxNoteSize) {
        text.resize(std::size_t(id->size));
        read = text.empty() || fs.readAt(fd, text.data(), text.size(), 0);
    } else if (id) {
        errno = EFBIG;
    }
    const int reason = errno;
    fs.close(fd);
    errno = reason;
    if (!read)
        return false;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        note.lines.emplace_back(trimmed(std::string_view(text).substr(start, end - start)));
        start = end + 1;
    }
    return true;
}

// Written whole under a scratch name, then renamed over the note: the note on disk is
// always the whole old one or the whole new one.
bool writeNote(FileSystem& fs, const std::string& path, const Note& note)
{
    std::string text = "; Velmora : version du format de chaque fichier de fiches de ce "
                       "dossier.\n; Un fichier qui n'est pas nommé ici est au format 1. "
                       "Velmora tient ce fichier à jour.\n";
    for (const std::string& line : note.lines)
        if (!line.starts_with(';') && !line.empty())
            text += line + "\n";
    const std::string scratch = path + ".velmora-temp";
    const int fd = fs.createFresh(scratch, 0644);
    if (fd < 0)
        return false;
    const bool written = fs.writeAt(fd, text.data(), text.size(), 0) && fs.sync(fd);
    const int reason = errno;
    fs.close(fd);
    if (written && fs.rename(scratch, path)) {
        fs.syncDirectory(directoryOf(path));
        return true;
    }
    const int renameReason = written ? errno : reason;
    fs.remove(scratch);
    errno = renameReason;
    return false;
}

// Whether the files `a` and `b` hold the same bytes.
bool sameBytes(FileSystem& fs, const std::string& a, const std::string& b)
{
    const auto idA = fs.identityOfPath(a);
    const auto idB = fs.identityOfPath(b);
    if (!idA || !idB || idA->kind != FileKind::Regular || idB->kind != FileKind::Regular
        || idA->size != idB->size)
        return false;
    const int fdA = fs.openReadOnly(a);
    const int fdB = fdA >= 0 ? fs.openReadOnly(b) : -1;
    bool same = fdA >= 0 && fdB >= 0;
    std::string blockA, blockB;
    for (std::uint64_t offset = 0; same && offset < idA->size; offset += kConvertBlock) {
        const std::size_t size = std::size_t(std::min(kConvertBlock, idA->size - offset));
        blockA.resize(size);
        blockB.resize(size);
        same = fs.readAt(fdA, blockA.data(), size, offset)
            && fs.readAt(fdB, blockB.data(), size, offset) && blockA == blockB;
    }
    if (fdB >= 0)
        fs.close(fdB);
    if (fdA >= 0)
        fs.close(fdA);
    return same;
}

// One record of layout version `from` (1-based) as a record of `layout`, through each step.
std::string converted(std::string record, unsigned from, const RecordLayout& layout)
{
    for (std::size_t s = from - 1; s < layout.earlier.size(); ++s) {
        const LayoutStep& step = layout.earlier[s];
        const RecordLayout& next
            = s + 1 < layout.earlier.size() ? *layout.earlier[s + 1].layout : layout;
        record = step.migrate(record, *step.layout, next);
        assert(record.size() == next.recordLength);
        record.resize(next.recordLength, ' ');
    }
    return record;
}

std::string convertedName(const std::string& path, unsigned version)
{
    return path + std::string(kConvertedMark) + std::to_string(version);
}

LayoutCheck& failed(LayoutCheck& check, const std::string& path)
{
    check.status = LayoutStatus::Failed;
    check.systemError = errno;
    check.failedPath = path;
    return check;
}

// After the note says the new version: the old file `path` (when still there) goes to the
// first free former name, and the converted copy takes its name.
bool putConvertedInPlace(FileSystem& fs, const std::string& path, const std::string& copy,
    unsigned oldVersion, LayoutCheck& check)
{
    const std::vector<std::string> names = formerNames(path, oldVersion);
    if (fs.identityOfPath(path)) {
        for (const std::string& name : names) {
            if (fs.renameNoReplace(path, name)) {
                check.formerPath = name;
                break;
            }
            if (errno != EEXIST)
                break;
        }
        if (check.formerPath.empty()) {
            failed(check, path);
            return false;
        }
        fs.syncDirectory(directoryOf(path));
    } else {
        // Stopped between the two renames: the old file is the last former name taken.
        for (const std::string& name : names)
            if (fs.identityOfPath(name))
                check.formerPath = name;
    }
    if (!fs.renameNoReplace(copy, path)) {
        failed(check, path);
        return false;
    }
    fs.syncDirectory(directoryOf(path));
    check.status = LayoutStatus::Converted;
    return true;
}

// Copies of a conversion stopped half way: the one the note already counts on takes the
// file's place, any other goes.
void finishOrUndo(FileSystem& fs, const RecordFileAt& file, const Note& note, LayoutCheck& check)
{
    const RecordLayout& layout = *file.layout;
    if (isRegular(fs, file.path + std::string(kConvertingMark)))
        fs.remove(file.path + std::string(kConvertingMark));
    for (unsigned version = 1; version < layout.version; ++version) {
        const std::string copy = convertedName(file.path, version);
        const auto id = fs.identityOfPath(copy);
        if (!id || id->kind != FileKind::Regular)
            continue;
        if (note.versionOf(layout.fileName) != layout.version) {
            fs.remove(copy);
            continue;
        }
        check.fileVersion = version;
        check.records = id->size / layout.recordLength;
        putConvertedInPlace(fs, file.path, copy, version, check);
    }
}

// Converts the file of layout version `from`, as described at bringToCurrentLayouts.
void convert(FileSystem& fs, const RecordFileAt& file, unsigned from, const std::string& notePath,
    Note& note, LayoutCheck& check)
{
    const RecordLayout& layout = *file.layout;
    const RecordLayout& old = *layout.earlier[from - 1].layout;
    const int in = fs.openReadOnly(file.path);
    if (in < 0) {
        failed(check, file.path);
        return;
    }
    const auto id = fs.identity(in);
    if (!id || id->size % old.recordLength != 0) {
        fs.close(in);
        if (id) {
            check.status = LayoutStatus::Torn;
            check.size = id->size;
        } else {
            failed(check, file.path);
        }
        return;
    }
    const std::uint64_t n = id->size / old.recordLength;
    if (n > 0) {
        const std::string copying = file.path + std::string(kConvertingMark);
        const int out = fs.createFresh(copying, id->mode & 0777);
        if (out < 0) {
            fs.close(in);
            failed(check, copying);
            return;
        }
        const std::uint64_t perBlock = std::max<std::uint64_t>(1, kConvertBlock / old.recordLength);
        std::string block, written;
        bool readFailed = false;
        bool copied = true;
        std::uint64_t offset = 0;
        for (std::uint64_t i = 0; i < n && copied; i += perBlock) {
            const std::uint64_t number = std::min(perBlock, n - i);
            block.resize(std::size_t(number * old.recordLength));
            if (!fs.readAt(in, block.data(), block.size(), i * old.recordLength)) {
                readFailed = true;
                copied = false;
                break;
            }
            written.clear();
            for (std::uint64_t j = 0; j < number; ++j)
                written
                    += converted(block.substr(std::size_t(j * old.recordLength), old.recordLength),
                        from, layout);
            copied = fs.writeAt(out, written.data(), written.size(), offset);
            offset += written.size();
        }
        copied = copied && fs.sync(out);
        const int reason = errno;
        fs.close(out);
        fs.close(in);
        const std::string finished = convertedName(file.path, from);
        if (!copied || !fs.rename(copying, finished)) {
            const int why = copied ? errno : reason;
            fs.remove(copying);
            errno = why;
            failed(check, readFailed ? file.path : copying);
            return;
        }
        fs.syncDirectory(directoryOf(file.path));
        check.records = n;
        // From here on the file is of the new version: the note says so before the files
        // change names, and a start after a crash finishes the change.
        const Note before = note;
        note.setVersion(layout.fileName, layout.version);
        if (!writeNote(fs, notePath, note)) {
            const int noteReason = errno;
            note = before;
            fs.remove(finished);
            errno = noteReason;
            failed(check, notePath);
            return;
        }
        putConvertedInPlace(fs, file.path, finished, from, check);
        return;
    }
    // An empty file holds no record to convert: the note alone changes.
    fs.close(in);
    const Note before = note;
    if (note.setVersion(layout.fileName, layout.version) && !writeNote(fs, notePath, note)) {
        note = before;
        failed(check, notePath);
    }
}

} // namespace

std::string copyFieldsByName(
    std::string_view record, const RecordLayout& from, const RecordLayout& to)
{
    std::string out;
    out.reserve(to.recordLength);
    for (const FieldLayout& field : to.fields) {
        const auto same = std::find_if(from.fields.begin(), from.fields.end(),
            [&](const FieldLayout& old) { return old.name == field.name; });
        std::string bytes;
        if (same != from.fields.end() && same->offset + same->width <= record.size())
            bytes = record.substr(same->offset, same->width);
        else
            bytes = Cp1252::encode(field.defaultText).value_or(std::string());
        bytes.resize(field.width, ' ');
        out += bytes;
    }
    return out;
}

bool isInLayout(const std::string& path, const RecordLayout& layout, FileSystem& fileSystem)
{
    const std::string notePath = joined(directoryOf(path), kLayoutNoteName);
    Note note;
    if (!readNote(fileSystem, notePath, note))
        return false;
    return note.versionOf(layout.fileName) == layout.version;
}

std::vector<std::string> formerNames(const std::string& path, unsigned version)
{
    const std::string base = path + ".v" + std::to_string(version) + "-ancien";
    std::vector<std::string> names { base };
    for (int i = 2; i <= 99; ++i)
        names.push_back(base + "-" + std::to_string(i));
    return names;
}

std::vector<LayoutCheck> bringToCurrentLayouts(std::span<const RecordFileAt> files,
    const std::string& notePath, FileSystem& fs, bool locked,
    std::span<const std::string> starterPaths)
{
    std::vector<LayoutCheck> checks;
    for (const RecordFileAt& file : files)
        checks.push_back({ file.layout });
    Note note;
    if (!readNote(fs, notePath, note)) {
        // Without the note no file's layout is known: none is read.
        for (LayoutCheck& check : checks)
            failed(check, notePath).status = LayoutStatus::NoteUnreadable;
        return checks;
    }
    if (locked) {
        if (isRegular(fs, notePath + ".velmora-temp"))
            fs.remove(notePath + ".velmora-temp");
        for (std::size_t i = 0; i < files.size(); ++i)
            finishOrUndo(fs, files[i], note, checks[i]);
    }

    // A file made from now on is of the program's layout: noted so before it exists.
    Note withNew = note;
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (fs.identityOfPath(files[i].path))
            continue;
        missing.push_back(i);
        withNew.setVersion(files[i].layout->fileName, files[i].layout->version);
    }
    if (withNew.lines != note.lines) {
        if (writeNote(fs, notePath, withNew)) {
            note = withNew;
        } else {
            for (const std::size_t i : missing)
                failed(checks[i], notePath);
        }
    }

    for (std::size_t i = 0; i < files.size(); ++i) {
        LayoutCheck& check = checks[i];
        const RecordFileAt& file = files[i];
        const RecordLayout& layout = *file.layout;
        if (check.status != LayoutStatus::Current)
            continue;
        // Anything but a plain file is start-up's to report; a missing one is noted.
        const auto id = fs.identityOfPath(file.path);
        if (!id || id->kind != FileKind::Regular)
            continue;
        check.fileVersion = note.versionOf(layout.fileName);
        if (check.fileVersion == 0) {
            check.status = LayoutStatus::Unknown;
        } else if (check.fileVersion > layout.version) {
            check.status = LayoutStatus::Newer;
        } else if (check.fileVersion < layout.version && i < starterPaths.size()
            && !starterPaths[i].empty() && note.entryOf(layout.fileName) == note.lines.size()
            && sameBytes(fs, file.path, starterPaths[i])) {
            // A starter file copied by something else than start-up (the build does, into
            // its tree): of the program's layout, whatever its size would fit.
            const Note before = note;
            if (note.setVersion(layout.fileName, layout.version)
                && !writeNote(fs, notePath, note)) {
                note = before;
                failed(check, notePath);
            }
        } else if (check.fileVersion < layout.version) {
            const RecordLayout& old = *layout.earlier[check.fileVersion - 1].layout;
            check.size = id->size;
            if (id->size % old.recordLength != 0)
                check.status = LayoutStatus::Torn;
            else if (!locked)
                check.status = LayoutStatus::Waiting;
            else
                convert(fs, file, check.fileVersion, notePath, note, check);
        }
    }
    return checks;
}

} // namespace velmora::refdata
