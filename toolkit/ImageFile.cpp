// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/ImageFile.h"

#include "toolkit/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>

#include <algorithm>

namespace velmora::toolkit
{

QString askImageFile(QWidget* parent, const QString& title, const QString& suggestedName)
{
    const QString png = QStringLiteral("Image PNG (*.png)");
    const QString pdf = QStringLiteral("Document PDF (*.pdf)");
    QFileDialog dialog(parent, title, QDir::homePath(), png + QStringLiteral(";;") + pdf);
    dialog.setObjectName(QStringLiteral("dlgImage"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The program asks itself, once the suffix is on the name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A name typed without its suffix gets the one of the chosen type.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, pdf](const QString& filter) {
            dialog.setDefaultSuffix(filter == pdf ? QStringLiteral("pdf") : QStringLiteral("png"));
        });
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString fileName = dialog.selectedFiles().constFirst();
    const bool wantsPdf = dialog.selectedNameFilter() == pdf;
    if (!fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)
        && !fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        fileName += wantsPdf ? QStringLiteral(".pdf") : QStringLiteral(".png");
    if (QFileInfo::exists(fileName)
        && MsgBox(parent,
               QStringLiteral("Le fichier %1 existe déjà.\nVoulez-vous le remplacer ?")
                   .arg(QDir::toNativeSeparators(fileName)),
               kStyleYesNoCritical, title)
            != kAnswerYes)
        return {};
    return fileName;
}

bool saveWidgetImage(QWidget* picture, const QString& fileName, const QString& documentTitle)
{
    if (fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        QPdfWriter writer(fileName);
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setTitle(documentTitle);
        writer.setCreator(QStringLiteral("Velmora"));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        const QRect page = painter.viewport();
        QSize size = picture->size();
        size.scale(page.size(), Qt::KeepAspectRatio);
        // A chart view draws its scene as vector shapes; any other widget draws itself,
        // scaled to the page.
        if (auto* view = qobject_cast<QGraphicsView*>(picture)) {
            view->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), view->rect());
        } else {
            painter.scale(double(size.width()) / std::max(1, picture->width()),
                double(size.height()) / std::max(1, picture->height()));
            picture->render(&painter);
        }
        return painter.end();
    }
    return picture->grab().save(fileName, "PNG");
}

void saveImageAs(QWidget* parent, QWidget* picture, const QString& title,
    const QString& suggestedName, const QString& documentTitle)
{
    const QString fileName = askImageFile(parent, title, suggestedName);
    if (fileName.isEmpty())
        return;
    if (!saveWidgetImage(picture, fileName, documentTitle))
        MsgBox(parent,
            QStringLiteral("Le fichier %1 n'a pas pu être écrit.")
                .arg(QDir::toNativeSeparators(fileName)),
            kStyleOkInformation, title);
}

} // namespace velmora::toolkit
