// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The designed names, captions, widths and geometry of the three record tables and their
// editors, typed here from the design and not read from the program's own tables, so that
// a change there is caught by the window tests rather than followed by them.

#include "toolkit/modVelmora.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmora::refdata::testdesign
{

struct Design
{
    // The table window.
    const char* table;
    const char* tableMenu;
    const char* tableCode;
    const char* tableCaption;
    const char* grid;
    const char* closeButton;
    QSize client; // twips
    QStringList headers;
    std::vector<int> columnTwips;
    std::vector<Qt::Alignment> alignments;
    // The editor window.
    const char* editor;
    const char* editorMenu;
    const char* editorCode;
    const char* editorCaption;
    const char* numberCaption;
    QStringList boxes;
    QStringList labels;
    QStringList labelCaptions;
    // The record file both share, its field widths and the flag that guards it.
    const char* file;
    std::vector<int> widths;
    std::optional<int>* flag;
    // The question asked by the table's menu command while the editor is open, and by the
    // editor's while the table is open: the two windows never share the file.
    const char* tableQuestion;
    const char* tableQuestionTitle;
    const char* editorQuestion;
    const char* editorQuestionTitle;
};

inline const Design kDesigns[] = {
    { "frmConst", "mnuConst", "CP01", "Constantes Physiques Fondamentales", "grdConstFond",
        "cmd_OK", { 8220, 5145 }, { "Nom de la constante", "Valeur de la constante" },
        { 4100, 3800 }, { Qt::AlignLeft, Qt::AlignLeft }, "frmDBConst", "mnuDBConst", "DB01",
        "Gestion de la table de constantes",
        "Numéro de la constante :", { "txtNomconst", "txtValconst" },
        { "lblNomconst", "lblValconst" }, { "Nom de la constante :", "Valeur de la constante :" },
        "const.rec", { 52, 41 }, &velmora::modVelmora::ConstTableOpen,
        "Le gestionnaire de la Base de Données est ouverte.Il est nécessaire de le fermer avant "
        "d'ouvrir la table de constantes. Souhaitez-vous fermer le gestionnaire ?",
        "Gestionnaire de Base de Données ouvert",
        "La table de Constantes est ouverte.Il est nécessaire de la fermer avant d'ouvrir le "
        "gestionnaire de bases de données. "
        "Souhaitez-vous fermer la table ?",
        "Table de Constantes ouverte" },
    { "frmPK", "mnuPK", "PK01", "Constantes d'acidité", "grdPK", "cmdClose", { 5295, 5490 },
        { "Acide", "Base", "pKa" }, { 1500, 1500, 1500 },
        { Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft }, "frmDBPK", "mnuDBPK", "DB02",
        "Gestion de la table de PK", "Numéro du couple :", { "txtAcide", "txtBase", "txtpka" },
        { "lblAcide", "lblBase", "lblpka" }, { "Acide :", "Base :", "pKa :" }, "pkcst.rec",
        { 14, 14, 14 }, &velmora::modVelmora::PKTableOpen,
        "Le gestionnaire de la Base de Données est ouverte.Il est nécessaire de le fermer avant "
        "d'ouvrir la table de PK. Souhaitez-vous fermer le gestionnaire ?",
        "Gestionnaire de Base de Données ouvert",
        "La table de PK est ouverte.Il est nécessaire de la fermer avant d'ouvrir le gestionnaire "
        "de bases de données. "
        "Souhaitez-vous fermer la table ?",
        "Table de PK ouverte" },
    { "frmRedox", "mnuRedox", "RX01", "Potentiels rédox de référence", "grdRedox", "cmdClose",
        { 6600, 5355 }, { "Oxydant", "Réducteur", "E° (V)" }, { 2600, 2600, 850 },
        { Qt::AlignRight, Qt::AlignLeft, Qt::AlignHCenter }, "frmDBRedox", "mnuDBRedox", "DB03",
        "Gestion de la table de couple Rédox",
        "Numéro du couple :", { "txtOxyd", "txtReduc", "txtNRJ" },
        { "lblOxyd", "lblReduc", "lblNRJ" }, { "Oxydant :", "Réducteur :", "E° (V) :" },
        "redox.rec", { 35, 35, 6 }, &velmora::modVelmora::RedoxTableOpen,
        "Le gestionnaire de la Base de Données est ouverte.Il est nécessaire de le fermer avant "
        "d'ouvrir la table de couples Rédox. Souhaitez-vous fermer le gestionnaire ?",
        "Gestionnaire de Base de Données ouvert",
        "La table de couple Rédox est ouverte.Il est nécessaire de la fermer avant d'ouvrir le "
        "gestionnaire de bases de données. "
        "Souhaitez-vous fermer la table ?",
        "Table de couple Rédox ouverte" },
};

} // namespace velmora::refdata::testdesign
