// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/ui/frmDBConst.h"
#include "refdata/ui/frmDBPK.h"
#include "refdata/ui/frmDBRedox.h"
#include "toolkit/modVelmora.h"

namespace velmora::refdata
{

namespace
{

using Field = RecordEditorWindow::Field;

// clang-format off
constexpr Field kConstFieldBoxes[] = {
    { "txtNomconst", "lblNomconst", "Nom de la constante :",    840, 3495 },
    { "txtValconst", "lblValconst", "Valeur de la constante :", 1320, 3495 },
};
constexpr Field kPKFieldBoxes[] = {
    { "txtAcide", "lblAcide", "Acide :",  840, 1575 },
    { "txtBase",  "lblBase",  "Base :",  1320, 1575 },
    { "txtpka",   "lblpka",   "pKa :",   1800, 1575 },
};
constexpr Field kRedoxFieldBoxes[] = {
    { "txtOxyd",  "lblOxyd",  "Oxydant :",    840, 3255 },
    { "txtReduc", "lblReduc", "Réducteur :", 1320, 3255 },
    { "txtNRJ",   "lblNRJ",   "E° (V) :",    1800,  975 },
};

const RecordEditorWindow::Config kConstEditor {
    "frmDBConst", "Gestion de la table de constantes", "DB01", &kConstLayout,
    "mnuDBConst", &modVelmora::ConstTableOpen, 6315, 2775,
    kConstFieldBoxes, 2280, 360, "Numéro de la constante :", 1920, 2160 };
const RecordEditorWindow::Config kPKEditor {
    "frmDBPK", "Gestion de la table de PK", "DB02", &kPKLayout,
    "mnuDBPK", &modVelmora::PKTableOpen, 6285, 3195,
    kPKFieldBoxes, 2640, 1800, "Numéro du couple :", 2280, 2520 };
const RecordEditorWindow::Config kRedoxEditor {
    "frmDBRedox", "Gestion de la table de couple Rédox", "DB03", &kRedoxLayout,
    "mnuDBRedox", &modVelmora::RedoxTableOpen, 6255, 3165,
    kRedoxFieldBoxes, 2040, 960, "Numéro du couple :", 2280, 2520 };
// clang-format on

} // namespace

frmDBConst::frmDBConst(FileSystem& fileSystem)
    : RecordEditorWindow(kConstEditor, fileSystem)
{ }

frmDBPK::frmDBPK(FileSystem& fileSystem)
    : RecordEditorWindow(kPKEditor, fileSystem)
{ }

frmDBRedox::frmDBRedox(FileSystem& fileSystem)
    : RecordEditorWindow(kRedoxEditor, fileSystem)
{ }

} // namespace velmora::refdata
