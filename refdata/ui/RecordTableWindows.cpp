// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/ui/frmConst.h"
#include "refdata/ui/frmPK.h"
#include "refdata/ui/frmRedox.h"
#include "toolkit/modVelmora.h"

namespace velmora::refdata
{

namespace
{

using Column = RecordTableWindow::Column;

// clang-format off
constexpr Column kConstColumns[] = {
    { "Nom de la constante",    4100, Qt::AlignLeft },
    { "Valeur de la constante", 3800, Qt::AlignLeft },
};
constexpr Column kPKColumns[] = {
    { "Acide", 1500, Qt::AlignLeft },
    { "Base",  1500, Qt::AlignLeft },
    { "pKa",   1500, Qt::AlignLeft },
};
constexpr Column kRedoxColumns[] = {
    { "Oxydant",   2600, Qt::AlignRight },
    { "Réducteur", 2600, Qt::AlignLeft },
    { "E° (V)",     850, Qt::AlignHCenter },
};
constexpr std::size_t kConstKeys[] = { 0, 1 };
constexpr std::size_t kPKKeys[] = { 0, 1, 2 };
constexpr std::size_t kRedoxKeys[] = { 2 };

const RecordTableWindow::Config kConstConfig {
    "frmConst", "Constantes Physiques Fondamentales", "CP01", &kConstLayout,
    "mnuConst", &modVelmora::ConstTableOpen, 8220, 5145,
    "grdConstFond", { 240, 120, 7710, 4335 },
    "cmd_OK", { 3360, 4560, 1215, 375 }, kConstColumns, kConstKeys };
const RecordTableWindow::Config kPKConfig {
    "frmPK", "Constantes d'acidité", "PK01", &kPKLayout,
    "mnuPK", &modVelmora::PKTableOpen, 5295, 5490,
    "grdPK", { 240, 120, 4935, 4455 },
    "cmdClose", { 2040, 4920, 1215, 375 }, kPKColumns, kPKKeys };
const RecordTableWindow::Config kRedoxConfig {
    "frmRedox", "Potentiels rédox de référence", "RX01", &kRedoxLayout,
    "mnuRedox", &modVelmora::RedoxTableOpen, 6600, 5355,
    "grdRedox", { 120, 120, 6360, 4455 },
    "cmdClose", { 2520, 4800, 1215, 375 }, kRedoxColumns, kRedoxKeys };
// clang-format on

} // namespace

frmConst::frmConst()
    : RecordTableWindow(kConstConfig)
{ }

frmPK::frmPK()
    : RecordTableWindow(kPKConfig)
{ }

frmRedox::frmRedox()
    : RecordTableWindow(kRedoxConfig)
{ }

} // namespace velmora::refdata
