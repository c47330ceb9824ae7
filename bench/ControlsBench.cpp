// Repaints of the pot knob against one plain fill of the same image, in one run: the ratio
// shows what the knob's anti-aliased drawing costs over the cheapest paint of its area.

#include "QtBenchMain.h"

#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <PlatformQt/Fonts.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Repaints = 1000;

QImage KnobImage()
{
    return QImage(200, 60, QImage::Format_ARGB32_Premultiplied);
}

void BM_KnobRepaint(benchmark::State& state)
{
    Qxmpotctrl::TQXMPotCtrl knob;
    knob.resize(200, 60);
    knob.SetStyle(state.range(0) == 0 ? Qxmpotctrl::qpsNormal : Qxmpotctrl::qpsPulse);
    knob.SetCaption(u"Gain");
    knob.SetUnits(u"dB");
    knob.SetPotX(70);
    knob.SetPotY(30);
    knob.SetPotSize(20);
    knob.SetScalaSize(28);
    QImage image = KnobImage();
    for (auto _ : state) {
        for (int i = 0; i < Repaints; ++i) {
            knob.SetPosition(i % 100);
            knob.PaintTo(image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * Repaints);
}
BENCHMARK(BM_KnobRepaint)->Arg(0)->Arg(1)->ArgNames({"pulse"})->Unit(benchmark::kMillisecond);

void BM_FillOnly(benchmark::State& state)
{
    QImage image = KnobImage();
    for (auto _ : state) {
        for (int i = 0; i < Repaints; ++i)
            image.fill(QColor(240, 240, 240 - i % 2));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * Repaints);
}
BENCHMARK(BM_FillOnly)->Unit(benchmark::kMillisecond);

// 200 drag moves around a shown knob, each delivered and painted as the main thread would: the
// longest single step, read from the platform's time source, is the figure to hold under
// 100 ms.
void BM_ScriptedDrag(benchmark::State& state)
{
    QWidget window;
    window.resize(220, 80);
    auto* knob = new Qxmpotctrl::TQXMPotCtrl(&window);
    window.show();
    // The window draws only once the platform has exposed it.
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, knob->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(knob, &event);
    };
    std::int64_t longest = 0;
    for (auto _ : state) {
        send(QEvent::MouseButtonPress, QPointF(50, 2), Qt::LeftButton, Qt::LeftButton);
        for (int i = 0; i < 200; ++i) {
            const double a = i * 0.05;
            const QPointF at(50 - 13 * std::sin(a), 15 + 13 * std::cos(a));
            const std::int64_t start = Platform::QueryPerformanceCounter();
            send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            knob->repaint();
            longest = std::max(longest, Platform::QueryPerformanceCounter() - start);
        }
        send(QEvent::MouseButtonRelease, QPointF(50, 2), Qt::LeftButton, Qt::NoButton);
    }
    state.counters["longest_step_ms"] = static_cast<double>(longest) / 1e6;
}
BENCHMARK(BM_ScriptedDrag)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
