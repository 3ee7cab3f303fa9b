// SPDX-License-Identifier: GPL-3.0-or-later
// The periodic trends window: recolouring the 118 tiles when the property changes, and
// one step of the temperature slider in the state colouring, each recoloured and painted
// into an image as the screen would be. The baselines paint the same window with nothing
// changed, which is what drawing costs by itself. A recolour should take well under 20 ms
// and a slider step, painted, under a 16 ms frame.
#include "bench/BenchApplication.h"
#include "elements/ui/frmTendances.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QSlider>

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

using velmora::elements::frmTendances;

std::unique_ptr<frmTendances> openWindow()
{
    benchApplication("velmora_trends_bench");
    auto window = std::make_unique<frmTendances>();
    window->show();
    QApplication::processEvents();
    return window;
}

void paint(QWidget& window, QImage& image)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    window.render(&painter);
}

// Recolour alone: the values, colours, tooltips and accessible names of every tile.
void recolourOnPropertyChange(benchmark::State& state)
{
    auto window = openWindow();
    auto* property = window->findChild<QComboBox*>(QStringLiteral("cboPropriete"));
    int entry = 0;
    for (auto _ : state) {
        entry = (entry + 1) % frmTendances::kStateEntry;
        property->setCurrentIndex(entry);
    }
}
BENCHMARK(recolourOnPropertyChange)->Unit(benchmark::kMillisecond);

// Recolour, then the whole window painted.
void recolourAndPaintOnPropertyChange(benchmark::State& state)
{
    auto window = openWindow();
    auto* property = window->findChild<QComboBox*>(QStringLiteral("cboPropriete"));
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    int entry = 0;
    for (auto _ : state) {
        entry = (entry + 1) % frmTendances::kStateEntry;
        property->setCurrentIndex(entry);
        paint(*window, image);
    }
}
BENCHMARK(recolourAndPaintOnPropertyChange)->Unit(benchmark::kMillisecond);

// One step of the slider in the state colouring, then the whole window painted.
void sliderStepAndPaint(benchmark::State& state)
{
    auto window = openWindow();
    window->findChild<QComboBox*>(QStringLiteral("cboPropriete"))
        ->setCurrentIndex(frmTendances::kStateEntry);
    auto* slider = window->findChild<QSlider*>(QStringLiteral("sldTemperature"));
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    int kelvin = 0;
    for (auto _ : state) {
        // Steps of 7 K sweep 0 to 6000 K, crossing many melting and boiling points.
        kelvin = (kelvin + 7) % 6001;
        slider->setValue(kelvin);
        paint(*window, image);
    }
}
BENCHMARK(sliderStepAndPaint)->Unit(benchmark::kMillisecond);

// Baseline: the same window painted with nothing changed.
void paintOnly(benchmark::State& state)
{
    auto window = openWindow();
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        paint(*window, image);
}
BENCHMARK(paintOnly)->Unit(benchmark::kMillisecond);

} // namespace
