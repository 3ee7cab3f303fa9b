// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formula/FormulaScanner.h"

#include <QString>

namespace velmora::toolkit
{

/// A fixed-point value as the calculators show it, with the regional decimal separator.
QString fixedText(numbers::Fixed4 value);

/// The one-line account of how a formula was read, for the label under "Calculer":
/// "Lu : Cu H₂ O₅,₅ S — ignorés : + 3" (counts of 1 left out, other counts in
/// subscript digits with the regional decimal separator).
QString readingText(const formula::Reading& reading);

} // namespace velmora::toolkit
