// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace velmora::toolkit
{

enum class PrintOutcome {
    Printed, ///< sent to the default printer
    SavedToPdf, ///< no printer: the user chose a PDF file and it was written
    Cancelled, ///< no printer and the user cancelled the file dialog
    Failed, ///< the printer or the file could not be written
};

/// Hooks that tests replace: whether a default printer exists, and the file dialog
/// that asks where to save the PDF (an empty name means cancelled).
struct PrintHooks
{
    std::function<bool()> hasDefaultPrinter;
    std::function<QString(QWidget* parent, const QString& suggestedName)> choosePdfFile;
};

/// Paints an image of `window` with its current contents on one page of `printer`, at
/// its size on screen (shrunk to fit the printable area when needed), and ends the job. Returns
/// false when the printer could not be started.
bool printWindowImage(QWidget* window, QPrinter& printer);

/// Prints an image of `window` on the default printer at once; with no printer,
/// offers to save it as a PDF file instead (`suggestedName` without a folder). The PDF is
/// written whole beside the chosen file and only then given its name: a failure (a full
/// disk, a folder that cannot be written) leaves an existing file as it was and no new
/// one. When the PDF failed, `failure` receives the message that says why.
PrintOutcome printWindow(QWidget* window, const QString& suggestedName, QString* failure = nullptr);

void setPrintHooks(PrintHooks hooks);

} // namespace velmora::toolkit
