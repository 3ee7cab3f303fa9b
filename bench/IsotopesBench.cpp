// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of nuclides, about 3,000 points: the isotope window built with its chart and
// drawn into an image, the chart drawn again alone, and the chart redrawn after another
// element is chosen. The baseline draws the same points in one series of a bare chart of
// the same size, which is what Qt Charts costs by itself; the window adds its eleven
// series of colours, the highlighted row and the legend. The chart should appear in well
// under 200 ms.
#include "bench/BenchApplication.h"
#include "elements/ui/frmIsotopes.h"
#include "isotopes/Isotopes.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

using velmora::elements::frmIsotopes;

QApplication& application()
{
    return benchApplication("velmora_isotopes_bench");
}

QImage drawn(QChartView* view)
{
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    view->render(&painter);
    return image;
}

QChartView* chartOf(QWidget* window)
{
    return window->findChild<QChartView*>(QStringLiteral("chtNucleides"));
}

void bareChart(benchmark::State& state)
{
    application();
    QList<QPointF> points;
    for (const auto& nuclide : velmora::isotopes::nuclides())
        points.append(QPointF(nuclide.massNumber - nuclide.atomicNumber, nuclide.atomicNumber));
    auto* chart = new QChart;
    auto* series = new QScatterSeries;
    series->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    series->setMarkerSize(3.5);
    series->setPen(Qt::NoPen);
    chart->addSeries(series);
    chart->createDefaultAxes();
    QChartView view(chart);
    view.setFixedSize(chartOf(std::make_unique<frmIsotopes>().get())->size());
    view.show();
    for (auto _ : state) {
        series->replace(points);
        benchmark::DoNotOptimize(drawn(&view));
    }
    state.counters["points"] = double(points.size());
}
BENCHMARK(bareChart)->Unit(benchmark::kMillisecond);

// What opening the window costs: the grid, the chart's series and its first drawing.
void buildAndDraw(benchmark::State& state)
{
    application();
    for (auto _ : state) {
        frmIsotopes window;
        window.show();
        benchmark::DoNotOptimize(drawn(chartOf(&window)));
    }
}
BENCHMARK(buildAndDraw)->Unit(benchmark::kMillisecond);

void drawAgain(benchmark::State& state)
{
    application();
    frmIsotopes window;
    window.show();
    QChartView* view = chartOf(&window);
    drawn(view);
    for (auto _ : state) {
        view->chart()->update();
        benchmark::DoNotOptimize(drawn(view));
    }
}
BENCHMARK(drawAgain)->Unit(benchmark::kMillisecond);

// Another element: its rows in the grid, its row highlighted, the chart drawn.
void chooseElementAndDraw(benchmark::State& state)
{
    application();
    frmIsotopes window;
    window.show();
    QChartView* view = chartOf(&window);
    int z = 1;
    for (auto _ : state) {
        window.showElement(z);
        benchmark::DoNotOptimize(drawn(view));
        z = z % 92 + 1;
    }
}
BENCHMARK(chooseElementAndDraw)->Unit(benchmark::kMillisecond);

} // namespace
