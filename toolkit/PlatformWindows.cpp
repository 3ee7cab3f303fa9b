// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Platform.h"
#include "toolkit/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

// windows.h first: the shell headers build on it.
#include <windows.h>
// clang-format off
#include <shellapi.h>
#include <shlobj.h>
// clang-format on

namespace velmora::toolkit::platform
{

namespace
{

std::wstring wide(const QString& text)
{
    return text.toStdWString();
}

QString knownFolder(const KNOWNFOLDERID& id)
{
    PWSTR path = nullptr;
    QString result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path)
        result = QDir::cleanPath(QDir::fromNativeSeparators(QString::fromWCharArray(path)));
    CoTaskMemFree(path);
    return result;
}

bool isInside(const QString& directory, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    return directory.compare(folder, Qt::CaseInsensitive) == 0
        || directory.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive);
}

} // namespace

int openDocument(const QString& path, ShellLateResult /*lateResult*/)
{
    // ShellExecuteW answers at once, so nothing is left to say later.
    const QString native = QDir::toNativeSeparators(path);
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    // The document is passed as the file to open, never through a command line.
    const auto code = reinterpret_cast<INT_PTR>(ShellExecuteW(
        nullptr, L"open", wide(native).c_str(), nullptr, wide(folder).c_str(), SW_SHOWNORMAL));
    if (code > 32)
        return kShellDone;
    // SE_ERR_NOASSOC and its relatives all mean that no program takes the file.
    if (code == SE_ERR_NOASSOC || code == SE_ERR_ASSOCINCOMPLETE || code == SE_ERR_DDEFAIL
        || code == SE_ERR_DDEBUSY || code == SE_ERR_DDETIMEOUT)
        return kShellNoAssociation;
    return static_cast<int>(code);
}

bool startCalculator()
{
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        const QString calculator = QDir(QString::fromWCharArray(system, int(length)))
                                       .filePath(QStringLiteral("calc.exe"));
        if (QFileInfo::exists(calculator) && QProcess::startDetached(calculator, {}))
            return true;
    }
    return QProcess::startDetached(QStringLiteral("calc.exe"), {});
}

bool isSystemInstallation(const QString& programDirectory)
{
    const QString directory = QDir::cleanPath(QDir::fromNativeSeparators(programDirectory));
    return isInside(directory, knownFolder(FOLDERID_ProgramFiles))
        || isInside(directory, knownFolder(FOLDERID_ProgramFilesX86));
}

QByteArray fileLayerPath(const QString& path)
{
    return path.toUtf8();
}

QString fromFileLayerPath(const QByteArray& path)
{
    return QString::fromUtf8(path);
}

} // namespace velmora::toolkit::platform
