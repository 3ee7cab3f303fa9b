// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/ui/RecordTableWindow.h"

#include "refdata/ui/RecordTableModel.h"
#include "refdata/ui/RecordText.h"
#include "refdata/ui/WorkProgress.h"
#include "toolkit/Controls.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Text.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <array>
#include <new>

namespace velmora::refdata
{

namespace
{

constexpr toolkit::FontSpec kGridFont = toolkit::kSystemRegular;
constexpr int kRowHeight = 255; // twips

// Draws a cell without its trailing padding, so that right-aligned and centred fields sit
// where their text is; the cell itself keeps the padding.
class PaddedCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        qsizetype end = option->text.size();
        while (end > 0 && option->text.at(end - 1) == QLatin1Char(' '))
            --end;
        option->text.truncate(end);
    }
};

// A field as a spreadsheet cell: without the padding around it, and with any tab or line
// break it holds turned into a space so that it stays one cell. Windows-1252 gives one
// character per byte, so a cell is copied through a table of 256 characters, which blanks
// the tab and the line breaks and tells the blanks that trimming removes, exactly as
// QString::trimmed() sees them.
class CellCopier
{
public:
    CellCopier()
    {
        for (int b = 0; b < 256; ++b) {
            const QString text = textFromRecordBytes(std::string_view(std::string(1, char(b))));
            QChar c = text.size() == 1 ? text.front() : QChar::ReplacementCharacter;
            if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                c = QLatin1Char(' ');
            m_char[std::size_t(b)] = c;
            m_blank[std::size_t(b)] = c.isSpace();
        }
    }

    // The part of `bytes` the cell shows, without the blanks around it.
    std::string_view trimmed(std::string_view bytes) const
    {
        std::size_t begin = 0, end = bytes.size();
        while (begin < end && m_blank[std::uint8_t(bytes[begin])])
            ++begin;
        while (end > begin && m_blank[std::uint8_t(bytes[end - 1])])
            --end;
        return bytes.substr(begin, end - begin);
    }

    QChar* copy(std::string_view trimmedBytes, QChar* out) const
    {
        for (const char b : trimmedBytes)
            *out++ = m_char[std::uint8_t(b)];
        return out;
    }

private:
    std::array<QChar, 256> m_char {};
    std::array<bool, 256> m_blank {};
};

const CellCopier& cellCopier()
{
    static const CellCopier copier;
    return copier;
}

// The selection of a grid as rows of cells: where each selected rectangle starts and ends,
// row by row. A sweep down these edges visits the selected rows in order, knowing which
// columns each one has selected, without listing the cells one by one (a whole table of
// ten million records is one rectangle).
class SelectedRows
{
public:
    SelectedRows(const QItemSelection& selection, int columnCount)
        : m_columnCount(columnCount)
    {
        for (const QItemSelectionRange& range : selection) {
            if (!range.isValid())
                continue;
            m_edges.push_back({ range.top(), range.left(), range.right(), +1 });
            m_edges.push_back({ range.bottom() + 1, range.left(), range.right(), -1 });
        }
        std::sort(m_edges.begin(), m_edges.end(),
            [](const Edge& x, const Edge& y) { return x.row < y.row; });
    }

    bool empty() const { return m_edges.empty(); }
    // Whether the selection is one rectangle over all `rows` rows.
    bool wholeRows(int rows) const
    {
        return m_edges.size() == 2 && m_edges.front().row == 0 && m_edges.back().row == rows;
    }

    // Calls visit(row, selectedColumns) for each selected row, top to bottom; stops when
    // it returns false, and then returns false.
    template <class Visit> bool forEach(Visit visit) const
    {
        std::vector<int> active(std::size_t(m_columnCount), 0);
        int open = 0;
        for (std::size_t e = 0; e < m_edges.size();) {
            const int row = m_edges[e].row;
            for (; e < m_edges.size() && m_edges[e].row == row; ++e) {
                for (int c = m_edges[e].left; c <= m_edges[e].right; ++c)
                    active[std::size_t(c)] += m_edges[e].delta;
                open += m_edges[e].delta;
            }
            if (open == 0 || e == m_edges.size())
                continue;
            for (int r = row; r < m_edges[e].row; ++r)
                if (!visit(r, active))
                    return false;
        }
        return true;
    }

private:
    struct Edge
    {
        int row;
        int left, right;
        int delta;
    };
    int m_columnCount;
    std::vector<Edge> m_edges;
};

// Points the window at its work in progress for as long as it runs, whatever way it ends.
class CurrentWork
{
public:
    CurrentWork(WorkProgress*& slot, WorkProgress& work)
        : m_slot(slot)
    {
        m_slot = &work;
    }
    ~CurrentWork() { m_slot = nullptr; }
    CurrentWork(const CurrentWork&) = delete;
    CurrentWork& operator=(const CurrentWork&) = delete;

private:
    WorkProgress*& m_slot;
};

} // namespace

QString RecordTableWindow::selectionAsText() const
{
    return selectionAsText(Progress {}).value_or(QString());
}

std::optional<QString> RecordTableWindow::selectionAsText(const Progress& progress) const
{
    const SelectedRows rows(m_grid->selectionModel()->selection(), m_model->columnCount());
    if (rows.empty())
        return QString();
    // Columns in the order they are shown; cells left unselected inside the span of the
    // selection are empty, so every line has the same number of cells. The rows keep the
    // model's order: the grid's row header is hidden, so they are never moved in the view.
    std::vector<int> columns;
    std::vector<bool> used(std::size_t(m_model->columnCount()), false);
    rows.forEach([&](int, const std::vector<int>& active) {
        for (std::size_t c = 0; c < active.size(); ++c)
            used[c] = used[c] || active[c] > 0;
        return true;
    });
    QHeaderView* header = m_grid->horizontalHeader();
    for (int visual = 0; visual < m_model->columnCount(); ++visual)
        if (const int c = header->logicalIndex(visual); c >= 0 && used[std::size_t(c)])
            columns.push_back(c);

    const RecordTable& table = m_model->table();
    const CellCopier& copier = cellCopier();
    const auto cellBytes = [&](int row, int column) {
        return std::size_t(row) < table.rowCount()
            ? copier.trimmed(table.cell(std::size_t(row), std::size_t(column)))
            : std::string_view();
    };
    // The rows come in their listed order, their records scattered over the file's bytes:
    // asking for a record some rows ahead keeps the memory busy while this one is copied.
    const auto fetchAhead = [&]([[maybe_unused]] int row) {
#if defined(__GNUC__)
        const std::size_t ahead = std::size_t(row) + 16;
        if (ahead < table.rowCount()) {
            const std::string_view cell = table.cell(ahead, 0);
            __builtin_prefetch(cell.data());
            __builtin_prefetch(cell.data() + 64);
        }
#endif
    };
    // Two passes over the selection: the length of the text, then the text written in
    // place, so that memory holds the text once and nothing else.
    std::size_t rowCount = 0;
    rows.forEach([&](int, const std::vector<int>&) { return ++rowCount, true; });
    std::size_t done = 0;
    const std::size_t total = 2 * rowCount;
    const auto report = [&] {
        ++done;
        return !progress || (done % 4096 != 0) || progress(done, total);
    };
    std::size_t length = 0;
    if (rows.wholeRows(int(table.rowCount())) && table.rowCount() != 0) {
        // Every record, the same columns: their lengths add up in the order of the file,
        // where memory is read in one sweep.
        for (std::size_t record = 1; record <= table.rowCount(); ++record) {
            for (const int c : columns)
                length += copier.trimmed(table.recordCell(record, std::size_t(c))).size();
            length += columns.size();
            if (!report())
                return std::nullopt;
        }
    } else if (!rows.forEach([&](int row, const std::vector<int>& active) {
                   fetchAhead(row);
                   for (const int c : columns)
                       if (active[std::size_t(c)] > 0)
                           length += cellBytes(row, c).size();
                   length += columns.size(); // the tabs between the cells, and the line break
                   return report();
               })) {
        return std::nullopt;
    }
    QString text(qsizetype(length), Qt::Uninitialized);
    QChar* out = text.data();
    if (!rows.forEach([&](int row, const std::vector<int>& active) {
            fetchAhead(row);
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (i != 0)
                    *out++ = QLatin1Char('\t');
                if (active[std::size_t(columns[i])] > 0)
                    out = copier.copy(cellBytes(row, columns[i]), out);
            }
            *out++ = QLatin1Char('\n');
            return report();
        }))
        return std::nullopt;
    Q_ASSERT(out == text.data() + text.size());
    if (progress && !progress(total, total))
        return std::nullopt;
    return text;
}

void RecordTableWindow::mnuCopier_Click()
{
    if (m_work)
        return;
    std::optional<QString> text;
    bool memoryShort = false;
    try {
        WorkProgress work(this, QStringLiteral("Copie dans le presse-papiers…"));
        const CurrentWork current(m_work, work);
        text = selectionAsText(work.progress());
    } catch (const std::bad_alloc&) {
        memoryShort = true;
    }
    // Cancelled, the clipboard keeps what it had.
    if (text && !text->isEmpty())
        QGuiApplication::clipboard()->setText(*text);
    if (memoryShort)
        toolkit::MsgBox(this,
            QStringLiteral("La mémoire manque pour copier une sélection aussi grande : le "
                           "presse-papiers n'a pas changé."),
            toolkit::kStyleOkInformation, windowTitle());
    endWork();
}

RecordTableWindow::RecordTableWindow(const Config& config)
    : ToolWindow(config.window)
    , m_config(config)
    , m_file(*config.layout, recordFilePath(*config.layout))
{
    m_flagBefore = *m_config.inUseFlag;
    *m_config.inUseFlag = 1;
    modVelmora::setMenuEnabled(QString::fromLatin1(m_config.window.menuEntry), false);
    setWindowTitle(toolkit::fromUtf8(m_config.caption));
    setClientSizeTwips(m_config.clientWidth, m_config.clientHeight);

    QStringList headers;
    std::vector<Qt::Alignment> alignments;
    for (const Column& column : m_config.columns) {
        headers << toolkit::fromUtf8(column.header);
        alignments.push_back(column.alignment);
    }
    QString problem;
    std::optional<RecordTable> table = readTable(problem);
    if (!table) {
        // Cancelled: the window goes as soon as it is placed, before it is ever drawn, and
        // gives the flag back as it was.
        m_openingCancelled = true;
        table.emplace(*m_config.layout, std::string(), m_config.keyColumns);
        QMetaObject::invokeMethod(this, &RecordTableWindow::unload, Qt::QueuedConnection);
    }
    m_model = new RecordTableModel(std::move(*table), headers, alignments, this);
    if (!problem.isEmpty()) {
        // The grid stays empty; said once the window is on screen.
        QTimer::singleShot(0, this, [this, problem] {
            toolkit::MsgBox(this, problem, toolkit::kStyleOkInformation, windowTitle());
        });
    }

    m_grid = new QTableView(this);
    m_grid->setObjectName(QString::fromLatin1(m_config.gridName));
    m_grid->setAccessibleName(windowTitle());
    m_grid->setGeometry(toolkit::twipsRect(m_config.grid));
    m_grid->setFont(toolkit::designFont(kGridFont));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new PaddedCellDelegate(m_grid));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab go on to the window's other controls, as in any dialog; the arrow
    // keys move between the cells.
    m_grid->setTabKeyNavigation(false);
    // Several cells can be selected, to be copied out as tab-separated lines.
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setTextElideMode(Qt::ElideNone);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(toolkit::twips(kRowHeight));
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setFixedHeight(toolkit::twips(kRowHeight));
    for (int c = 0; c < int(m_config.columns.size()); ++c)
        m_grid->setColumnWidth(c, toolkit::twips(m_config.columns[std::size_t(c)].width));
    // The table opens in its key order; a click on a column title lists the rows by that
    // column, a second click on the same title in the reverse order.
    m_grid->horizontalHeader()->setSectionsClickable(true);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
        &RecordTableWindow::header_Click);
    // A title click sorts; it does not also select the column (which would move the
    // current cell off its record).
    // QTableView made these connections by signature, so they are undone the same way.
    const QMetaObject* view = m_grid->metaObject();
    for (const char* slot : { "selectColumn(int)", "_q_selectColumn(int)" }) {
        const int index = view->indexOfSlot(slot);
        if (index < 0)
            continue;
        for (const QMetaMethod signal : { QMetaMethod::fromSignal(&QHeaderView::sectionPressed),
                 QMetaMethod::fromSignal(&QHeaderView::sectionEntered) })
            disconnect(m_grid->horizontalHeader(), signal, m_grid, view->method(index));
    }

    m_copy = new QAction(QStringLiteral("Copier"), m_grid);
    m_copy->setObjectName(QStringLiteral("mnuCopier"));
    m_copy->setShortcut(QKeySequence::Copy);
    m_copy->setShortcutContext(Qt::WidgetShortcut);
    connect(m_copy, &QAction::triggered, this, &RecordTableWindow::mnuCopier_Click);
    m_grid->addAction(m_copy);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_close = toolkit::makeButton(
        this, QString::fromLatin1(m_config.buttonName), QStringLiteral("Fermer"), m_config.button);
    connect(m_close, &QPushButton::clicked, this, &RecordTableWindow::cmdClose_Click);
    setDefaultButton(m_close);
    setCancelButton(m_close);
}

RecordTableWindow::~RecordTableWindow() = default;

std::optional<RecordTable> RecordTableWindow::readTable(QString& problem)
{
    // The records are read once, at load; the table never refreshes while it is open.
    const RecordLayout& layout = *m_config.layout;
    const std::uint64_t before = RecordFile::countAt(layout, m_file.path(), systemFileSystem());
    const QString name = shownPath(m_file.path());
    const FileError opened = m_file.open();
    if (opened != FileError::None) {
        problem = QStringLiteral("Le fichier %1 ne peut pas être lu : %2.")
                      .arg(name, fileFailureReason(m_file, opened));
        return RecordTable(layout, {}, m_config.keyColumns);
    }
    const std::uint64_t n = std::min(before, m_file.count());
    if (n > kMaxTableRecords) {
        problem = QStringLiteral("Le fichier %1 est trop grand pour être affiché : il contient "
                                 "%2 fiches, et une table en montre au plus %3.\nLe gestionnaire "
                                 "de bases de données permet encore de le parcourir.")
                      .arg(name, QLocale().toString(qulonglong(n)),
                          QLocale().toString(qulonglong(kMaxTableRecords)));
        return RecordTable(layout, {}, m_config.keyColumns);
    }
    try {
        // No window of this one's yet to be modal over: the dialog holds off the whole
        // program (the menu command that opens this window among the rest).
        WorkProgress work(QApplication::activeWindow(), QStringLiteral("Lecture de la table…"));
        const CurrentWork current(m_work, work);
        // Read in slices of about a megabyte, so that the reading can report and stop.
        const std::uint64_t slice = std::max<std::uint64_t>(1, (1u << 20) / layout.recordLength);
        const Progress reading = work.progress(0, 200);
        std::string bytes;
        bytes.reserve(std::size_t(n * layout.recordLength));
        std::string part;
        for (std::uint64_t first = 1; first <= n; first += slice) {
            const FileError read = m_file.readRecords(first, std::min(slice, n - first + 1), part);
            if (read != FileError::None) {
                problem = QStringLiteral("Le fichier %1 ne peut pas être lu : %2.")
                              .arg(name, fileFailureReason(m_file, read));
                return RecordTable(layout, {}, m_config.keyColumns);
            }
            bytes += part;
            if (!reading(std::size_t(std::min(first - 1 + slice, n)), std::size_t(n)))
                return std::nullopt;
        }
        return RecordTable::build(
            layout, std::move(bytes), m_config.keyColumns, work.progress(200, 1000));
    } catch (const std::bad_alloc&) {
        problem = QStringLiteral("Le fichier %1 est trop grand pour être affiché : la mémoire "
                                 "manque pour ses %2 fiches.")
                      .arg(name, QLocale().toString(qulonglong(n)));
        return RecordTable(layout, {}, m_config.keyColumns);
    }
}

void RecordTableWindow::cmdClose_Click()
{
    unload();
}

void RecordTableWindow::header_Click(int column)
{
    QHeaderView* header = m_grid->horizontalHeader();
    const auto showOrder = [header](int section, Qt::SortOrder order) {
        // Shown from the first click on, so that the designed order carries no arrow.
        header->setSortIndicatorShown(section >= 0);
        header->setSortIndicator(section, order);
    };
    if (m_work) {
        // Cannot come while the work's dialog holds the window; the arrow stays as it was.
        showOrder(m_sortColumn, m_sortOrder);
        return;
    }
    const Qt::SortOrder order = column == m_sortColumn && m_sortOrder == Qt::AscendingOrder
        ? Qt::DescendingOrder
        : Qt::AscendingOrder;
    bool sorted = false;
    {
        WorkProgress work(this, QStringLiteral("Tri de la table…"));
        const CurrentWork current(m_work, work);
        sorted = m_model->sort(column, order, work.progress());
    }
    if (sorted) {
        m_sortColumn = column;
        m_sortOrder = order;
    }
    // The header moved its arrow itself on the click: cancelled, it goes back.
    showOrder(m_sortColumn, m_sortOrder);
    endWork();
}

void RecordTableWindow::endWork()
{
    if (m_closeAfterWork) {
        m_closeAfterWork = false;
        unload();
    }
}

void RecordTableWindow::closeEvent(QCloseEvent* event)
{
    // The work in progress reads this window's table: it stops first, and the window
    // closes once it has (endWork). A user cannot get here then (the dialog is modal);
    // the program can, when it closes every window.
    if (m_work) {
        m_work->cancel();
        m_closeAfterWork = true;
        event->ignore();
        return;
    }
    ToolWindow::closeEvent(event);
}

void RecordTableWindow::Form_Unload()
{
    modVelmora::setMenuEnabled(QString::fromLatin1(m_config.window.menuEntry), true);
    ToolWindow::Form_Unload();
    *m_config.inUseFlag = m_openingCancelled ? m_flagBefore : std::optional<int>(0);
    m_file.close();
}

} // namespace velmora::refdata
