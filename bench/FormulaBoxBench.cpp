// SPDX-License-Identifier: GPL-3.0-or-later
// The formula box of the molar-mass window under large pastes: the time from the paste
// key to the end of the event loop that paints the result (or says the paste was
// refused), then one key typed into a full box and one click on "Calculer". Run it under
// a real X server (xvfb-run -a bench/velmora_gui_bench): the offscreen platform skips
// much of what painting a long line costs.
#include "bench/BenchApplication.h"
#include "formula/ui/frmCalculMA.h"
#include "toolkit/FormulaBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

QApplication& application()
{
    return benchApplication("velmora_gui_bench");
}

// Counts the paint events a widget receives, to show that the timed loop painted.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

enum Kind {
    Water, // "H2O" repeated: what a user pastes by mistake
    Parentheses, // "(" repeated: the deepest nesting
    Scripts, // Arabic, Devanagari, combining marks and emoji: the slowest to shape
};

QString pasted(Kind kind, qsizetype length)
{
    QString unit;
    switch (kind) {
    case Water:
        unit = QStringLiteral("H2O");
        break;
    case Parentheses:
        unit = QStringLiteral("(");
        break;
    case Scripts:
        unit = QString::fromUtf8("سلام नमस्ते e\u0301\u0302 \U0001F600");
        break;
    }
    QString text = unit.repeated(length / unit.size() + 1);
    text.truncate(length);
    return text;
}

struct Window
{
    velmora::formula::frmCalculMA window;
    QLineEdit* box = nullptr;
    QPushButton* button = nullptr;
    PaintCounter counter;

    Window()
    {
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        box = window.findChild<QLineEdit*>(QStringLiteral("txtFormule"));
        button = window.findChild<QPushButton*>(QStringLiteral("cmdCalc"));
        box->installEventFilter(&counter);
        box->setFocus();
        QApplication::processEvents();
    }

    // Everything the event loop has to do after an input event, painting included.
    void settle()
    {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
};

void BM_PasteFormula(benchmark::State& state)
{
    application();
    const auto kind = Kind(state.range(0));
    const QString text = pasted(kind, state.range(1));
    Window w;
    int paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.box->clear();
        QGuiApplication::clipboard()->setText(text);
        w.settle();
        w.counter.paints = 0;
        state.ResumeTiming();
        QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);
        w.settle();
        paints += w.counter.paints;
    }
    state.counters["held"] = double(w.box->text().size());
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}

void BM_KeyInFullBox(benchmark::State& state)
{
    application();
    const auto kind = Kind(state.range(0));
    Window w;
    QGuiApplication::clipboard()->setText(pasted(kind, state.range(1) - 1));
    QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);
    w.settle();
    for (auto _ : state) {
        QTest::keyClick(w.box, Qt::Key_H);
        w.settle();
        state.PauseTiming();
        QTest::keyClick(w.box, Qt::Key_Backspace);
        w.settle();
        state.ResumeTiming();
    }
    state.counters["held"] = double(w.box->text().size());
}

void BM_CalculateFullBox(benchmark::State& state)
{
    application();
    const auto kind = Kind(state.range(0));
    Window w;
    QGuiApplication::clipboard()->setText(pasted(kind, state.range(1)));
    QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);
    w.settle();
    for (auto _ : state) {
        QTest::mouseClick(w.button, Qt::LeftButton);
        w.settle();
    }
    state.counters["held"] = double(w.box->text().size());
}

using velmora::toolkit::kMaxFormulaLength;

// Pastes: short, as long as the box holds, one more (refused), and far beyond.
void pasteLengths(benchmark::internal::Benchmark* b)
{
    for (int kind : { Water, Parentheses, Scripts })
        for (qsizetype length : { qsizetype(1000), kMaxFormulaLength, kMaxFormulaLength + 1,
                 qsizetype(1'000'000), qsizetype(5'000'000) })
            b->Args({ kind, int64_t(length) });
}

// A box holding a short formula, and a full one.
void heldLengths(benchmark::internal::Benchmark* b)
{
    for (int kind : { Water, Parentheses, Scripts })
        for (qsizetype length : { qsizetype(1000), kMaxFormulaLength })
            b->Args({ kind, int64_t(length) });
}

} // namespace

BENCHMARK(BM_PasteFormula)->Apply(pasteLengths)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_KeyInFullBox)->Apply(heldLengths)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CalculateFullBox)->Apply(heldLengths)->Unit(benchmark::kMillisecond)->Iterations(5);
