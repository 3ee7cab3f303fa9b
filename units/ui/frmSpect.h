// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/ReferenceSheet.h"

namespace velmora::units
{

/// "Spectre Electromagnétique": regions of the spectrum with the molecular energy they
/// excite, their wavelength, frequency and energy.
class frmSpect : public toolkit::ReferenceSheet
{
    Q_OBJECT
public:
    explicit frmSpect(QWidget* parent = nullptr);
};

} // namespace velmora::units
