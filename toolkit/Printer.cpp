// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Printer.h"

#include "toolkit/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace velmora::toolkit
{

namespace
{

PrintHooks& hooks()
{
    static PrintHooks slot;
    return slot;
}

bool systemHasDefaultPrinter()
{
    return !QPrinterInfo::defaultPrinter().isNull();
}

QString askPdfFile(QWidget* parent, const QString& suggestedName)
{
    // The user's documents folder when there is one, else the home folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QFileDialog dialog(parent, QStringLiteral("Enregistrer la fiche en PDF"),
        QDir(folder).filePath(suggestedName), QStringLiteral("Documents PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("dlgPdfFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds ".pdf" to a name typed without it before it asks whether to replace
    // an existing file, so that it asks about the file that will really be written.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool hasPdfSuffix(const QString& fileName)
{
    return fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

// Why writing into `folder` failed, as a clause after "car".
QString writeFailureReason(const QString& folder, QFileDevice::FileError error)
{
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("son dossier est introuvable");
    const QStorageInfo disk(folder);
    if (error == QFileDevice::ResourceError || (disk.isValid() && disk.bytesAvailable() == 0))
        return QStringLiteral("le disque est plein");
    if (error == QFileDevice::PermissionsError || !QFileInfo(folder).isWritable())
        return QStringLiteral("l'accès au dossier est refusé");
    if (disk.isReadOnly())
        return QStringLiteral("le disque est en lecture seule");
    return QStringLiteral("le système a refusé l'écriture");
}

// Writes the page into a scratch file beside `fileName`, checks that it is whole, then
// puts it in place in one step (QSaveFile: written, flushed to the disk, then renamed).
// A failure at any step leaves a file of that name as it was, and no new file behind.
bool savePdf(QWidget* window, const QString& fileName, QString& reason)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    QTemporaryFile scratch(fileName + QStringLiteral(".velmora-XXXXXX"));
    if (!scratch.open()) {
        reason = writeFailureReason(folder, scratch.error());
        return false;
    }
    scratch.close();
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(scratch.fileName());
        if (!printWindowImage(window, printer)) {
            reason = writeFailureReason(folder, QFileDevice::WriteError);
            return false;
        }
    }
    // Qt's PDF writer does not report a write that failed (a full disk): a whole PDF
    // ends with its end-of-file mark.
    QByteArray bytes;
    if (scratch.open()) {
        bytes = scratch.readAll();
        scratch.close();
    }
    if (!bytes.startsWith("%PDF") || !bytes.trimmed().endsWith("%%EOF")) {
        reason = writeFailureReason(folder, QFileDevice::ResourceError);
        return false;
    }
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly)) {
        reason = writeFailureReason(folder, out.error());
        return false;
    }
    if (out.write(bytes) != bytes.size() || !out.commit()) {
        reason = writeFailureReason(folder, out.error());
        out.cancelWriting();
        return false;
    }
    return true;
}

} // namespace

bool printWindowImage(QWidget* window, QPrinter& printer)
{
    // The window's own drawing, recorded as a picture: text stays text in the output
    // (sharp on paper, searchable in a PDF). Qt would rasterise a widget rendered straight
    // onto a printer. Played at the picture's resolution, the sheet comes out at its size
    // on screen, its fonts at their point sizes.
    QPicture drawing;
    {
        QPainter recorder(&drawing);
        window->render(
            &recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    printer.setResolution(drawing.logicalDpiY());

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    const QSize size = window->size();
    if (size.width() <= page.width() && size.height() <= page.height()) {
        painter.drawPicture(page.topLeft(), drawing);
    } else {
        // Too big for the page: an image scaled down keeps the proportions (a scaled
        // picture would not shrink its text with it).
        const QPixmap image = window->grab();
        QSize fitted = image.size();
        fitted.scale(page.size(), Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(page.topLeft(), fitted), image);
    }
    return painter.end();
}

PrintOutcome printWindow(QWidget* window, const QString& suggestedName, QString* failure)
{
    const bool hasPrinter
        = hooks().hasDefaultPrinter ? hooks().hasDefaultPrinter() : systemHasDefaultPrinter();
    if (hasPrinter) {
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        return printWindowImage(window, printer) ? PrintOutcome::Printed : PrintOutcome::Failed;
    }
    QString fileName = hooks().choosePdfFile ? hooks().choosePdfFile(window, suggestedName)
                                             : askPdfFile(window, suggestedName);
    if (fileName.isEmpty())
        return PrintOutcome::Cancelled;
    if (!hasPdfSuffix(fileName)) {
        // A dialog that did not add the suffix itself asked about another name than the
        // one written: ask again about this one rather than replace it unasked.
        fileName += QStringLiteral(".pdf");
        if (QFileInfo::exists(fileName)
            && MsgBox(window,
                   QStringLiteral("Le fichier %1 existe déjà.\nVoulez-vous le remplacer ?")
                       .arg(QDir::toNativeSeparators(fileName)),
                   kStyleYesNoCritical, QStringLiteral("Enregistrer la fiche en PDF"))
                != kAnswerYes)
            return PrintOutcome::Cancelled;
    }
    QString reason;
    if (savePdf(window, fileName, reason))
        return PrintOutcome::SavedToPdf;
    if (failure) {
        *failure = QStringLiteral("L'impression de la fiche a échoué : le fichier PDF %1 n'a "
                                  "pas pu être écrit, car %2.\n%3")
                       .arg(QDir::toNativeSeparators(fileName), reason,
                           QFileInfo::exists(fileName)
                               ? QStringLiteral("Le fichier existant est resté tel qu'il était.")
                               : QStringLiteral("Aucun fichier n'a été créé."));
    }
    return PrintOutcome::Failed;
}

void setPrintHooks(PrintHooks newHooks)
{
    hooks() = std::move(newHooks);
}

} // namespace velmora::toolkit
