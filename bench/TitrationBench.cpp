// SPDX-License-Identifier: GPL-3.0-or-later
// A titration curve of 1,000 points: computed alone, then drawn. The baseline draws the
// same number of points already computed in a bare chart of the same size, which is what
// Qt Charts costs by itself; "Tracer" in the real window adds the exact calculation, the
// equivalence marks and the labels. The curve should appear in well under 100 ms.
#include "bench/BenchApplication.h"
#include "equilibria/Titration.h"
#include "equilibria/ui/frmTitrage.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>
#include <QValueAxis>

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

using namespace velmora::equilibria;

QApplication& application()
{
    return benchApplication("velmora_titration_bench");
}

// Phosphoric acid, the slowest case: three acidities at every point.
const Titration kPhosphoric { TitrationKind::AcidByStrongBase, Titrated::Weak,
    { 2.12, 7.21, 12.38 }, 0.1, 10.0, 0.1 };

void computeCurve(benchmark::State& state)
{
    const Titration titration = state.range(0) == 0
        ? Titration { TitrationKind::AcidByStrongBase, Titrated::StrongAcid, {}, 0.1, 10.0, 0.1 }
        : kPhosphoric;
    for (auto _ : state)
        benchmark::DoNotOptimize(titrationCurve(titration, 35.0, 1000));
}
BENCHMARK(computeCurve)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void drawPrecomputed(benchmark::State& state)
{
    application();
    const std::vector<CurvePoint> curve = titrationCurve(kPhosphoric, 35.0, 1000);
    QList<QPointF> points;
    for (const CurvePoint& point : curve)
        points.append(QPointF(point.volume, point.pH));
    auto* chart = new QChart;
    auto* series = new QLineSeries;
    chart->addSeries(series);
    chart->createDefaultAxes();
    QChartView view(chart);
    view.setFixedSize(520, 460);
    view.show();
    for (auto _ : state) {
        series->replace(points);
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(drawPrecomputed)->Unit(benchmark::kMillisecond);

void tracerInTheWindow(benchmark::State& state)
{
    application();
    frmTitrage window;
    window.show();
    auto* couple = window.findChild<QComboBox*>(QStringLiteral("cboCouple"));
    couple->setCurrentIndex(couple->count() - 1); // "Autre couple…"
    const char* const boxes[][2] = { { "txtPKa1", "2.12" }, { "txtPKa2", "7.21" },
        { "txtPKa3", "12.38" }, { "txtVmax", "35" } };
    for (const auto& [name, text] : boxes)
        window.findChild<QLineEdit*>(QLatin1String(name))->setText(QLatin1String(text));
    auto* tracer = window.findChild<QPushButton*>(QStringLiteral("cmdTracer"));
    auto* view = window.findChild<QChartView*>(QStringLiteral("chtTitrage"));
    for (auto _ : state) {
        tracer->click();
        benchmark::DoNotOptimize(view->grab());
    }
}
BENCHMARK(tracerInTheWindow)->Unit(benchmark::kMillisecond);

} // namespace
