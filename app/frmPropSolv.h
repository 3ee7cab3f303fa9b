// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ReferenceSheet.h"

namespace velmora::app
{

/// "Propriétés des solvants usuels": solubility in water, boiling and melting points,
/// density, dipole moment and relative permittivity of 27 common solvents.
class frmPropSolv : public ReferenceSheet
{
    Q_OBJECT
public:
    explicit frmPropSolv(QWidget* parent = nullptr);
};

} // namespace velmora::app
