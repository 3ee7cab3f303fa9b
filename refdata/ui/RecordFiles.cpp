// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/ui/RecordFiles.h"

#include "refdata/ui/frmConst.h"
#include "refdata/ui/frmDBConst.h"
#include "refdata/ui/frmDBPK.h"
#include "refdata/ui/frmDBRedox.h"
#include "refdata/ui/frmPK.h"
#include "refdata/ui/frmRedox.h"
#include "toolkit/modVelmora.h"

namespace velmora::refdata
{

namespace
{

using Column = RecordTableWindow::Column;
using Field = RecordEditorWindow::Field;
using toolkit::window;

// The pieces the questions share.
constexpr const char* kEditorIsOpen = "Le gestionnaire de la Base de Données est ouverte.";
constexpr const char* kMustCloseEditor = "Il est nécessaire de le fermer avant d'ouvrir ";
constexpr const char* kCloseEditor = "Souhaitez-vous fermer le gestionnaire ?";
constexpr const char* kEditorTitle = "Gestionnaire de Base de Données ouvert";
constexpr const char* kMustCloseTable = "Il est nécessaire de la fermer avant d'ouvrir ";
constexpr const char* kEditorName = "le gestionnaire de bases de données. ";
constexpr const char* kCloseTable = "Souhaitez-vous fermer la table ?";

// A file's table shows one column per field, in the layout's order; its editor one box
// per field, named after it (txtOxyd and lblOxyd for Oxyd). Sort keys are columns.
// Geometry in twips: client size; grid and button rectangles; a box's top and width.

// clang-format off

// ---- const.rec: the physical constants ----
constexpr Column kConstColumns[] = {
    { "Nom de la constante",    4100, Qt::AlignLeft },
    { "Valeur de la constante", 3800, Qt::AlignLeft },
};
constexpr std::size_t kConstKeys[] = { 0, 1 };
constexpr Field kConstBoxes[] = {
    { "txtNomconst", "lblNomconst", "Nom de la constante :",    840, 3495 },
    { "txtValconst", "lblValconst", "Valeur de la constante :", 1320, 3495 },
};
constexpr RecordTableWindow::Config kConstTable {
    window("frmConst"), "Constantes Physiques Fondamentales", &kConstLayout,
    &modVelmora::ConstTableOpen, 8220, 5145,
    "grdConstFond", { 240, 120, 7710, 4335 },
    "cmd_OK", { 3360, 4560, 1215, 375 }, kConstColumns, kConstKeys };
constexpr RecordEditorWindow::Config kConstEditor {
    window("frmDBConst"), "Gestion de la table de constantes", &kConstLayout,
    &modVelmora::ConstTableOpen, 6315, 2775,
    kConstBoxes, 2280, 360, "Numéro de la constante :", 1920, 2160 };

// ---- pkcst.rec: the acid-base pairs ----
constexpr Column kPKColumns[] = {
    { "Acide", 1500, Qt::AlignLeft },
    { "Base",  1500, Qt::AlignLeft },
    { "pKa",   1500, Qt::AlignLeft },
};
constexpr std::size_t kPKKeys[] = { 0, 1, 2 };
constexpr Field kPKBoxes[] = {
    { "txtAcide", "lblAcide", "Acide :",  840, 1575 },
    { "txtBase",  "lblBase",  "Base :",  1320, 1575 },
    { "txtpka",   "lblpka",   "pKa :",   1800, 1575 },
};
constexpr RecordTableWindow::Config kPKTable {
    window("frmPK"), "Constantes d'acidité", &kPKLayout,
    &modVelmora::PKTableOpen, 5295, 5490,
    "grdPK", { 240, 120, 4935, 4455 },
    "cmdClose", { 2040, 4920, 1215, 375 }, kPKColumns, kPKKeys };
constexpr RecordEditorWindow::Config kPKEditor {
    window("frmDBPK"), "Gestion de la table de PK", &kPKLayout,
    &modVelmora::PKTableOpen, 6285, 3195,
    kPKBoxes, 2640, 1800, "Numéro du couple :", 2280, 2520 };

// ---- redox.rec: the redox couples, by potential ----
constexpr Column kRedoxColumns[] = {
    { "Oxydant",   2600, Qt::AlignRight },
    { "Réducteur", 2600, Qt::AlignLeft },
    { "E° (V)",     850, Qt::AlignHCenter },
};
constexpr std::size_t kRedoxKeys[] = { 2 };
constexpr Field kRedoxBoxes[] = {
    { "txtOxyd",  "lblOxyd",  "Oxydant :",    840, 3255 },
    { "txtReduc", "lblReduc", "Réducteur :", 1320, 3255 },
    { "txtNRJ",   "lblNRJ",   "E° (V) :",    1800,  975 },
};
constexpr RecordTableWindow::Config kRedoxTable {
    window("frmRedox"), "Potentiels rédox de référence", &kRedoxLayout,
    &modVelmora::RedoxTableOpen, 6600, 5355,
    "grdRedox", { 120, 120, 6360, 4455 },
    "cmdClose", { 2520, 4800, 1215, 375 }, kRedoxColumns, kRedoxKeys };
constexpr RecordEditorWindow::Config kRedoxEditor {
    window("frmDBRedox"), "Gestion de la table de couple Rédox", &kRedoxLayout,
    &modVelmora::RedoxTableOpen, 6255, 3165,
    kRedoxBoxes, 2040, 960, "Numéro du couple :", 2280, 2520 };

constexpr RecordFileDescription kRecordFiles[] = {
    { kConstLayout, modVelmora::ConstTableOpen, kConstTable, kConstEditor,
        { { kEditorIsOpen, kMustCloseEditor, "la table de constantes. ", kCloseEditor }, kEditorTitle },
        { { "La table de Constantes est ouverte.", kMustCloseTable, kEditorName, kCloseTable },
            "Table de Constantes ouverte" } },
    { kPKLayout, modVelmora::PKTableOpen, kPKTable, kPKEditor,
        { { kEditorIsOpen, kMustCloseEditor, "la table de PK. ", kCloseEditor }, kEditorTitle },
        { { "La table de PK est ouverte.", kMustCloseTable, kEditorName, kCloseTable },
            "Table de PK ouverte" } },
    { kRedoxLayout, modVelmora::RedoxTableOpen, kRedoxTable, kRedoxEditor,
        { { kEditorIsOpen, kMustCloseEditor, "la table de couples Rédox. ", kCloseEditor }, kEditorTitle },
        { { "La table de couple Rédox est ouverte.", kMustCloseTable, kEditorName, kCloseTable },
            "Table de couple Rédox ouverte" } },
};

// clang-format on

// One column per field (a missing column would leave a field unread, one too many would
// read past the record) and sort keys among them.
consteval bool columnsMatch(const RecordTableWindow::Config& table, const RecordLayout& layout)
{
    if (table.columns.size() != layout.fields.size())
        return false;
    for (std::size_t key : table.keyColumns)
        if (key >= table.columns.size())
            return false;
    return true;
}

// One box per field, in the layout's order, each named after its field: a missing box
// would store blanks in its field, a box too many would have nowhere to go.
consteval bool boxesMatch(const RecordEditorWindow::Config& editor, const RecordLayout& layout)
{
    if (editor.fields.size() != layout.fields.size())
        return false;
    for (std::size_t i = 0; i < editor.fields.size(); ++i) {
        const std::string_view field = layout.fields[i].name;
        const std::string_view box = editor.fields[i].textBox;
        const std::string_view label = editor.fields[i].label;
        if (box.substr(0, 3) != "txt" || box.substr(3) != field || label.substr(0, 3) != "lbl"
            || label.substr(3) != field)
            return false;
    }
    return true;
}

// The descriptions are those of every record file, in order, and each speaks of one file
// throughout. Each check fails on its own, so that the compiler says what to add where.
consteval bool everyLayoutDescribed()
{
    constexpr std::size_t count = std::size(kRecordFiles);
    if (count != std::size(kRecordLayouts))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        const RecordFileDescription& file = kRecordFiles[i];
        if (&file.layout != kRecordLayouts[i] || file.table.layout != &file.layout
            || file.editor.layout != &file.layout || file.table.inUseFlag != &file.inUse
            || file.editor.inUseFlag != &file.inUse)
            return false;
    }
    return true;
}
static_assert(everyLayoutDescribed(),
    "kRecordFiles needs one block per layout of kRecordLayouts (refdata/RecordLayout.h), in "
    "its order, whose table and editor name that block's layout and in-use flag");

consteval bool everyFieldShown()
{
    for (const RecordFileDescription& file : kRecordFiles)
        if (!columnsMatch(file.table, file.layout))
            return false;
    return true;
}
static_assert(everyFieldShown(),
    "a record file's table needs one column per field of its layout (refdata/RecordLayout.h), "
    "and sort keys among them: add the column to the file's block here");

consteval bool everyFieldEdited()
{
    for (const RecordFileDescription& file : kRecordFiles)
        if (!boxesMatch(file.editor, file.layout))
            return false;
    return true;
}
static_assert(everyFieldEdited(),
    "a record file's editor needs a box txt<field> and a label lbl<field> for each field of "
    "its layout (refdata/RecordLayout.h), in its order: add them to the file's block here");

// The menu opens both windows, so the guards can find them.
consteval bool bothWindowsInTheMenu()
{
    for (const RecordFileDescription& file : kRecordFiles)
        if (!*file.table.window.menuEntry || !*file.editor.window.menuEntry)
            return false;
    return true;
}
static_assert(bothWindowsInTheMenu(),
    "a record file's table and editor windows need a menu entry in kWindows "
    "(toolkit/WindowNames.h)");

} // namespace

std::span<const RecordFileDescription> recordFiles()
{
    return kRecordFiles;
}

const RecordFileDescription* recordFileOfWindow(std::string_view className)
{
    for (const RecordFileDescription& file : kRecordFiles) {
        if (className == file.table.window.className || className == file.editor.window.className)
            return &file;
    }
    return nullptr;
}

const RecordFileDescription* recordFileNamed(std::string_view fileName)
{
    for (const RecordFileDescription& file : kRecordFiles) {
        if (fileName == file.layout.fileName)
            return &file;
    }
    return nullptr;
}

frmConst::frmConst()
    : RecordTableWindow(kConstTable)
{ }

frmPK::frmPK()
    : RecordTableWindow(kPKTable)
{ }

frmRedox::frmRedox()
    : RecordTableWindow(kRedoxTable)
{ }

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
