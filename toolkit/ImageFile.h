// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace velmora::toolkit
{

/// Asks where to save a picture, as PNG or PDF: a save dialog (object name "dlgImage")
/// offering both types and starting at `suggestedName` in the home folder. A name typed
/// without a suffix gets the one of the chosen type; an existing file is replaced only
/// when the user says Oui to the question. Empty when the user cancels or says Non.
QString askImageFile(QWidget* parent, const QString& title, const QString& suggestedName);

/// Draws `picture` into `fileName`: a PDF, drawn rather than pasted so it stays sharp at
/// any size, when the name ends in ".pdf", else a PNG. False when the file cannot be
/// written.
bool saveWidgetImage(QWidget* picture, const QString& fileName, const QString& documentTitle);

/// askImageFile(), then saveWidgetImage(), telling the user when the file cannot be
/// written.
void saveImageAs(QWidget* parent, QWidget* picture, const QString& title,
    const QString& suggestedName, const QString& documentTitle);

} // namespace velmora::toolkit
