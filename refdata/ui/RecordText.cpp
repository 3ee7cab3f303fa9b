// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/ui/RecordText.h"

#include "refdata/Cp1252.h"
#include "refdata/RecordFile.h"
#include "refdata/RecordLayout.h"
#include "toolkit/Platform.h"
#include "toolkit/Text.h"
#include "toolkit/modVelmora.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <cerrno>

namespace velmora::refdata
{

std::string recordFilePath(const RecordLayout& layout)
{
    const QString name
        = QString::fromLatin1(layout.fileName.data(), qsizetype(layout.fileName.size()));
    return systemPath(modVelmora::dataFilePath(name));
}

std::string systemPath(const QString& path)
{
    return toolkit::platform::fileLayerPath(path).toStdString();
}

QString shownPath(const std::string& path)
{
    return QDir::toNativeSeparators(
        toolkit::platform::fromFileLayerPath(QByteArray::fromStdString(path)));
}

QString systemErrorReason(int systemError)
{
    switch (systemError) {
    case ENOSPC:
#ifdef EDQUOT // no disk quotas in the Windows C library's numbers
    case EDQUOT:
#endif
        return QStringLiteral("le disque est plein");
    case EACCES:
    case EPERM:
        return QStringLiteral("l'accès est refusé");
    case EROFS:
        return QStringLiteral("le disque est en lecture seule");
    case EISDIR:
        return QStringLiteral("c'est un dossier, et non un fichier");
    case ESPIPE:
    case ENXIO:
    case EEXIST:
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    case EIO:
        return QStringLiteral("le disque signale une erreur de lecture ou d'écriture");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("le fichier ou son dossier est introuvable");
    case EFBIG:
        return QStringLiteral("le fichier deviendrait trop grand");
    case ENOMEM:
        return QStringLiteral("la mémoire est insuffisante");
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        // What Windows says when another program holds the file without sharing it.
        return QStringLiteral("un autre programme utilise le fichier");
    case 0:
        return QStringLiteral("le système n'a pas donné de raison");
    default:
        return QStringLiteral("le système a refusé l'opération (erreur %1)").arg(systemError);
    }
}

QString fileFailureReason(const RecordFile& file, FileError fileError)
{
    if (file.failedPath().find(kTailAsideMark) != std::string::npos) {
        // The file a partial record is moved to.
        return QStringLiteral("le fichier %1 n'a pas pu être écrit : %2")
            .arg(shownPath(file.failedPath()), systemErrorReason(file.systemError()));
    }
    if (!file.failedPath().empty() && file.failedPath() != file.path()) {
        // The scratch file of a deletion could not be made where it must be.
        const QString scratch = shownPath(file.failedPath());
        switch (file.systemError()) {
        case EISDIR:
            return QStringLiteral("le fichier temporaire %1 est un dossier qui empêche la "
                                  "suppression ; supprimez-le ou renommez-le")
                .arg(scratch);
        case EEXIST:
            return QStringLiteral("le fichier temporaire %1 existe et n'est pas un fichier "
                                  "ordinaire ; supprimez-le ou renommez-le")
                .arg(scratch);
        default:
            return QStringLiteral("le fichier temporaire %1 n'a pas pu être créé : %2")
                .arg(scratch, systemErrorReason(file.systemError()));
        }
    }
    switch (fileError) {
    case FileError::NotOpen:
        return QStringLiteral("le fichier n'a pas pu être ouvert");
    case FileError::ReadOnly:
        return QStringLiteral("le fichier est en lecture seule");
    case FileError::Moved:
        return QStringLiteral(
            "le fichier a été supprimé ou remplacé depuis l'ouverture de cette fenêtre");
    case FileError::OutOfRange:
        return QStringLiteral("la fiche n'est plus dans le fichier");
    case FileError::Changed:
        return QStringLiteral("le fichier a été modifié par un autre programme");
    case FileError::PartialTail:
        return QStringLiteral("le fichier se termine par une fiche incomplète");
    default:
        return systemErrorReason(file.systemError());
    }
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

QString withoutControlCharacters(const QString& text)
{
    // A line break, a tab or a NUL in a one-line box shows as a blank; stored raw, it would
    // cut the line of a table or end the text for another program. Each becomes the blank
    // it looks like.
    QString out = text;
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return out;
}

QString storablePart(const QString& text, QString* dropped)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    if (isStorableInRecord(composed))
        return composed;
    QString kept;
    for (qsizetype i = 0; i < composed.size(); ++i) {
        // One character, two UTF-16 units when it lies outside the first plane (emoji).
        const qsizetype units = composed.at(i).isHighSurrogate() && i + 1 < composed.size() ? 2 : 1;
        const QString character = composed.mid(i, units);
        i += units - 1;
        if (isStorableInRecord(character))
            kept += character;
        else if (dropped && !dropped->contains(character))
            *dropped += character;
    }
    return kept;
}

QValidator::State RecordTextValidator::validate(QString& input, int& position) const
{
    if (m_showingStored)
        return Acceptable;
    // Typed, pasted or dropped: what enters the box is what the file will hold.
    QString dropped;
    const QString kept = storablePart(withoutControlCharacters(input), &dropped);
    if (kept.size() != input.size())
        position = int(storablePart(withoutControlCharacters(input.left(position))).size());
    input = kept;
    if (!dropped.isEmpty() && onDropped)
        onDropped(dropped);
    return Acceptable;
}

void setRecordText(QLineEdit* box, const QString& text)
{
    auto* validator = const_cast<RecordTextValidator*>(
        dynamic_cast<const RecordTextValidator*>(box->validator()));
    if (validator)
        validator->m_showingStored = true;
    box->setText(text);
    if (validator)
        validator->m_showingStored = false;
}

} // namespace velmora::refdata
