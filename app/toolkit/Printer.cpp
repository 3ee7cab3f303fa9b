// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/toolkit/Printer.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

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
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Enregistrer la fiche en PDF"),
        QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(suggestedName),
        QStringLiteral("Documents PDF (*.pdf)"));
}

} // namespace

bool printWindowImage(QWidget* window, QPrinter& printer)
{
    const QPixmap image = window->grab();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    // Never enlarge beyond the page, never distort: keep the window's proportions.
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(image.rect());
    painter.drawPixmap(0, 0, image);
    return painter.end();
}

PrintOutcome printWindow(QWidget* window, const QString& suggestedName)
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
    if (!fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    if (!printWindowImage(window, printer))
        return PrintOutcome::Failed;
    return QFileInfo(fileName).size() > 0 ? PrintOutcome::SavedToPdf : PrintOutcome::Failed;
}

void setPrintHooks(PrintHooks newHooks)
{
    hooks() = std::move(newHooks);
}

} // namespace velmora::toolkit
