// SPDX-License-Identifier: GPL-3.0-or-later
// Reference tables and editors on large record files: opening a table window (read and
// sort once), browsing, appending and deleting near the start.
#include "refdata/RecordFile.h"
#include "refdata/RecordTable.h"
#include "refdata/tests/PlainCopy.h"
#include "refdata/ui/RecordTableModel.h"
#include "refdata/ui/frmConst.h"
#include "refdata/ui/frmDBConst.h"
#include "refdata/ui/frmPK.h"
#include "refdata/ui/frmRedox.h"
#include "toolkit/modVelmora.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#ifdef __linux__
#include <malloc.h>
#endif

namespace
{

using namespace velmora::refdata;
namespace fs = std::filesystem;

QApplication& application()
{
    static int argc = 1;
    static char name[] = "velmora_bench";
    static char* argv[] = { name, nullptr };
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

const fs::path& benchDirectory()
{
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / "velmora-refdata-bench";
        fs::create_directories(d);
        velmora::modVelmora::setDataDirectory(QString::fromStdString(d.string()));
        return d;
    }();
    return dir;
}

std::string field(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// A file of n distinct records in no particular order, mixing numbers written with a
// point, a comma or an exponent, and plain text.
void writeFile(const RecordLayout& layout, std::size_t n)
{
    std::mt19937 random(12345);
    std::string bytes;
    bytes.reserve(n * layout.recordLength);
    std::vector<std::uint32_t> permutation(n);
    for (std::size_t i = 0; i < n; ++i)
        permutation[i] = std::uint32_t(i);
    std::shuffle(permutation.begin(), permutation.end(), random);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t f = 0; f < layout.fields.size(); ++f) {
            const int a = int(permutation[i]) * 7 + int(f);
            // Built with append: g++ 12 warns falsely on "literal" + std::string.
            std::string text;
            switch ((a + int(f)) % 4) {
            case 0:
                text.append("Nom ").append(std::to_string(a));
                break;
            case 1:
                text.append(std::to_string(a / 1000)).append(",").append(std::to_string(a % 1000));
                break;
            case 2:
                text.append("-").append(std::to_string(a % 10)).append(".");
                text.append(std::to_string(a / 10)).append("E-").append(std::to_string(a % 7));
                break;
            default:
                text.append("\xC9l\xE9ment ").append(std::to_string(a));
            }
            bytes += field(text, layout.fields[f].width);
        }
    }
    std::ofstream out(
        benchDirectory() / std::string(layout.fileName), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

template <class Window> void BM_OpenTableWindow(benchmark::State& state, const RecordLayout& layout)
{
    application();
    writeFile(layout, std::size_t(state.range(0)));
    for (auto _ : state) {
        Window window;
        benchmark::DoNotOptimize(window.model());
    }
    state.SetComplexityN(state.range(0));
}
void BM_OpenConstTable(benchmark::State& state)
{
    BM_OpenTableWindow<frmConst>(state, kConstLayout);
}
void BM_OpenPKTable(benchmark::State& state)
{
    BM_OpenTableWindow<frmPK>(state, kPKLayout);
}
void BM_OpenRedoxTable(benchmark::State& state)
{
    BM_OpenTableWindow<frmRedox>(state, kRedoxLayout);
}
BENCHMARK(BM_OpenConstTable)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_OpenPKTable)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_OpenRedoxTable)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// The part of opening a table that does not depend on the window: read and sort.
void BM_ReadAndSortConst(benchmark::State& state)
{
    writeFile(kConstLayout, std::size_t(state.range(0)));
    const std::size_t keys[] = { 0, 1 };
    for (auto _ : state) {
        RecordFile file(
            kConstLayout, (benchDirectory() / std::string(kConstLayout.fileName)).string());
        file.open();
        std::string bytes;
        file.readRecords(1, file.count(), bytes);
        RecordTable table(kConstLayout, std::move(bytes), keys);
        benchmark::DoNotOptimize(table.rowCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadAndSortConst)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// 10,000,000 constants: a 930 MB file, still within what a table shows.
BENCHMARK(BM_OpenConstTable)->Arg(10000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSortConst)->Arg(10000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BrowseEditor(benchmark::State& state)
{
    application();
    writeFile(kConstLayout, std::size_t(state.range(0)));
    frmDBConst editor;
    auto* next = editor.findChild<QPushButton*>(QStringLiteral("cmdFor"));
    for (auto _ : state)
        next->click();
}
BENCHMARK(BM_BrowseEditor)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Append(benchmark::State& state)
{
    writeFile(kConstLayout, std::size_t(state.range(0)));
    RecordFile file(kConstLayout, (benchDirectory() / std::string(kConstLayout.fileName)).string());
    file.open();
    ConstRecord record;
    record.setField(0, "Constante ajoutée");
    record.setField(1, "1,0");
    for (auto _ : state)
        benchmark::DoNotOptimize(file.append(record));
}
BENCHMARK(BM_Append)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_DeleteNearStart(benchmark::State& state)
{
    writeFile(kConstLayout, std::size_t(state.range(0)));
    RecordFile file(kConstLayout, (benchDirectory() / std::string(kConstLayout.fileName)).string());
    file.open();
    for (auto _ : state)
        benchmark::DoNotOptimize(file.remove(2));
}
BENCHMARK(BM_DeleteNearStart)->Arg(100000)->Unit(benchmark::kMillisecond);

// Memory taken by the process at its peak since the last resetPeakMemory(), in MB over
// `base` (Linux only: 0 elsewhere).
void resetPeakMemory()
{
#ifdef __linux__
    // Freed memory goes back to the system first, so that the peak counts what the copy
    // itself takes rather than what it reuses.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
#endif
}

double memoryMB(const char* field)
{
#ifdef __linux__
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::string_view(field).size())) / 1024.0;
#endif
    (void)field;
    return 0;
}

// "Copier" of the whole constants table (Ctrl+A, Ctrl+C), the text as before and as now.
// peak_MB is what the copy adds to the process at its peak, text included; text_MB the
// text itself.
void BM_CopyWholeTable(benchmark::State& state, bool before)
{
    application();
    writeFile(kConstLayout, std::size_t(state.range(0)));
    frmConst window;
    auto* grid = window.findChild<QTableView*>(QStringLiteral("grdConstFond"));
    grid->selectAll();
    double peak = 0, text = 0;
    for (auto _ : state) {
        resetPeakMemory();
        const double base = memoryMB("VmRSS:");
        const QString copied
            = before ? velmora::refdata::testdata::plainCopy(grid) : window.selectionAsText();
        peak = memoryMB("VmHWM:") - base;
        text = double(copied.size()) * 2 / 1048576;
        benchmark::DoNotOptimize(copied.data());
    }
    state.counters["peak_MB"] = peak;
    state.counters["text_MB"] = text;
}
void BM_CopyWholeTableBefore(benchmark::State& state)
{
    BM_CopyWholeTable(state, true);
}
void BM_CopyWholeTableNow(benchmark::State& state)
{
    BM_CopyWholeTable(state, false);
}
BENCHMARK(BM_CopyWholeTableBefore)
    ->Arg(1000000)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyWholeTableNow)
    ->Arg(1000000)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyWholeTableNow)->Arg(10000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A click on a column title of the constants table (by value), as the window does it.
void BM_SortByValue(benchmark::State& state)
{
    application();
    writeFile(kConstLayout, std::size_t(state.range(0)));
    frmConst window;
    auto* model = window.model();
    bool descending = false;
    for (auto _ : state) {
        model->sort(1, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        descending = !descending;
    }
}
BENCHMARK(BM_SortByValue)
    ->Arg(1000000)
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByValue)->Arg(10000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A pKa table as people fill it: every pair named apart, and pKa values written with two
// decimals, so that a column of ten million holds a few thousand values: mostly ties.
// Neither column is in order in the file.
void writePKTable(std::size_t n)
{
    std::mt19937 random(777);
    std::uniform_int_distribution<int> hundredths(-300, 1800);
    // Named apart, in no order: the file lists the pairs as they were typed.
    std::vector<std::uint32_t> names(n);
    for (std::size_t i = 0; i < n; ++i)
        names[i] = std::uint32_t(i);
    std::shuffle(names.begin(), names.end(), random);
    std::string bytes;
    bytes.reserve(n * kPKLayout.recordLength);
    for (std::size_t i = 0; i < n; ++i) {
        const int h = hundredths(random);
        const int whole = std::abs(h) / 100;
        const int part = std::abs(h) % 100;
        std::string pka = h < 0 ? "-" : "";
        pka.append(std::to_string(whole)).append(i % 3 == 0 ? "," : ".");
        pka.append(part < 10 ? "0" : "").append(std::to_string(part));
        bytes += field(std::string("HA").append(std::to_string(names[i])), 14);
        bytes += field(std::string("A-").append(std::to_string(names[i])), 14);
        bytes += field(pka, 14);
    }
    std::ofstream out(
        benchDirectory() / std::string(kPKLayout.fileName), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// A click on a column title of the pKa table through the window's own path (the header's
// signal, the progress dialog, the model): the pKa column, numbers, against the acid
// column, text, on the same table in the same run.
void BM_HeaderClickPK(benchmark::State& state)
{
    application();
    writePKTable(std::size_t(state.range(0)));
    frmPK window;
    auto* header = window.findChild<QTableView*>(QStringLiteral("grdPK"))->horizontalHeader();
    const int column = int(state.range(1));
    for (auto _ : state)
        Q_EMIT header->sectionClicked(column);
    state.SetLabel(column == 2 ? "pKa (numbers)" : "acid (text)");
}
BENCHMARK(BM_HeaderClickPK)
    ->ArgNames({ "records", "column" })
    ->Args({ 1000000, 0 })
    ->Args({ 1000000, 2 })
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderClickPK)
    ->ArgNames({ "records", "column" })
    ->Args({ 10000000, 0 })
    ->Args({ 10000000, 2 })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
