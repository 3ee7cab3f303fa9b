// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/RecordFile.h"
#include "refdata/RecordTable.h"
#include "toolkit/ToolWindow.h"
#include "toolkit/Twips.h"

#include <QString>

#include <optional>
#include <span>

class QAction;
class QPushButton;
class QTableView;

namespace velmora::refdata
{

class RecordTableModel;
class WorkProgress;

/// The design shared by the three reference tables: one read-only grid of the records,
/// sorted on its key columns, and a "Fermer" button.
class RecordTableWindow : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    struct Column
    {
        const char* header;
        int width; ///< twips
        Qt::Alignment alignment;
    };
    struct Config
    {
        const toolkit::WindowName& window; ///< class name, screen code and menu entry
        const char* caption;
        const RecordLayout* layout;
        std::optional<int>* inUseFlag;
        int clientWidth, clientHeight;
        const char* gridName;
        toolkit::TwipsRect grid;
        const char* buttonName;
        toolkit::TwipsRect button;
        std::span<const Column> columns;
        std::span<const std::size_t> keyColumns;
    };

    explicit RecordTableWindow(const Config& config);
    ~RecordTableWindow() override;

    RecordTableModel* model() const { return m_model; }
    /// The selected cells as tab-separated lines, in the order the grid shows them, each
    /// field without its padding; empty when nothing is selected.
    QString selectionAsText() const;
    /// The same, reporting to `progress`: nothing when it stops the work. The text is built
    /// in place at its exact length, with no copy of the selection cell by cell.
    std::optional<QString> selectionAsText(const Progress& progress) const;

protected:
    void Form_Unload() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdClose_Click();
    void header_Click(int column);
    /// Ctrl+C, or "Copier" in the grid's context menu: the selection to the clipboard.
    void mnuCopier_Click();
    /// The records in their key order; nothing when the user cancels the reading.
    std::optional<RecordTable> readTable(QString& problem);

    // Work in progress (see WorkProgress): closing the window meanwhile stops it first.
    WorkProgress* m_work = nullptr;
    bool m_closeAfterWork = false;
    void endWork();

    const Config& m_config;
    RecordFile m_file;
    QTableView* m_grid = nullptr;
    QPushButton* m_close = nullptr;
    QAction* m_copy = nullptr;
    RecordTableModel* m_model = nullptr;
    int m_sortColumn = -1; // -1 while the designed key order is shown
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // The flag as it was before this window opened: given back when its opening is
    // cancelled, as if it had never been opened.
    std::optional<int> m_flagBefore;
    bool m_openingCancelled = false;
};

} // namespace velmora::refdata
