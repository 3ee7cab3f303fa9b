// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/ReferenceSheet.h"

namespace velmora::solvents
{

/// "Propriétés des solvants usuels": solubility in water, boiling and melting points,
/// density, dipole moment and relative permittivity of 27 common solvents.
class frmPropSolv : public toolkit::ReferenceSheet
{
    Q_OBJECT
public:
    explicit frmPropSolv(QWidget* parent = nullptr);
};

} // namespace velmora::solvents
