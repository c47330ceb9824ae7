// Repaints of the pot knob against one plain fill of the same image, in one run: the ratio
// shows what the knob's anti-aliased drawing costs over the cheapest paint of its area.
// Hit-region look-ups of the action manager against a bare loop over the same rectangles
// (goal: a ratio below 2), and mouse moves through an owner-drawn control's input wrappers
// with its log lines filtered out (the cost per event). A thousand frames of a 64-bit
// bit-field edit through its render thread against the same frames drawn on the calling
// thread (the ratio is the thread's hand-over), and the longest main-thread step while 100
// frames are requested (goal: under 100 ms).

#include "QtBenchMain.h"

#include <Components/Controls/ActionMgr/QXMGraphicalActionMgr.h>
#include <Components/Controls/BaseControl/BaseControl.h>
#include <Components/Controls/BaseControl/BaseControlRenderer.h>
#include <Components/Controls/QXMBitFieldEdit/BitFieldEdit.h>
#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <PlatformQt/Fonts.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

constexpr int Regions = 2000;

Controls::TRect RegionRect(int i)
{
    const int x = (i % 50) * 12;
    const int y = (i / 50) * 12;
    return {x, y, x + 10, y + 10};
}

// The point lies in the last region, so every look-up walks all of them.
constexpr int ProbeX = 49 * 12 + 5;
constexpr int ProbeY = 39 * 12 + 5;

void BM_FindAction(benchmark::State& state)
{
    Qxmgraphicalactionmgr::TQXMActionMgr mgr;
    for (int i = 0; i < Regions; ++i)
        mgr.AddAction(
            i, 0, RegionRect(i), [](std::int32_t, std::int32_t) {}, 6, 1);
    Qxmgraphicalactionmgr::TQXMActionDef found;
    for (auto _ : state)
        benchmark::DoNotOptimize(mgr.FindAction(ProbeX, ProbeY, found, 6));
    state.SetItemsProcessed(state.iterations() * Regions);
}
BENCHMARK(BM_FindAction);

void BM_BareRectLoop(benchmark::State& state)
{
    std::vector<Controls::TRect> rects;
    for (int i = 0; i < Regions; ++i)
        rects.push_back(RegionRect(i));
    for (auto _ : state) {
        int hit = -1;
        for (int i = 0; i < Regions; ++i) {
            const Controls::TRect& r = rects[static_cast<std::size_t>(i)];
            if (r.Left <= ProbeX && ProbeX <= r.Right && r.Top <= ProbeY && ProbeY <= r.Bottom) {
                hit = i;
                break;
            }
        }
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations() * Regions);
}
BENCHMARK(BM_BareRectLoop);

constexpr int MouseMoves = 10000;

class TBenchControl : public Basecontrol::TQXMBaseControl
{
public:
    using TQXMBaseControl::TQXMBaseControl;
    void DoHandleMouseMove(TShiftState, int x, int) override { Sum += x; }
    long long Sum = 0;
};

void BM_BaseControlMouseMoves(benchmark::State& state)
{
    // The formatter of the command line, whose level keeps the move lines (level 6) out.
    Qxminfo_ns::InitInfoFormatter();
    std::unique_ptr<TBenchControl> control(Basecontrol::TQXMBaseControl::Create<TBenchControl>());
    control->resize(200, 100);
    QWidget* view = control->viewport();
    for (auto _ : state) {
        for (int i = 0; i < MouseMoves; ++i) {
            const QPointF at(i % 200, 50);
            QMouseEvent event(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view, &event);
        }
    }
    benchmark::DoNotOptimize(control->Sum);
    state.SetItemsProcessed(state.iterations() * MouseMoves);
    control.reset();
    Qxminfo_ns::DoneInfoFormatter();
}
BENCHMARK(BM_BaseControlMouseMoves)->Unit(benchmark::kMillisecond);

constexpr int BitFieldFrames = 1000;

// A shown edit of 64 named bits in four columns, half of them set.
std::unique_ptr<BitFieldEdit::TQXMBitFieldEdit> MakeBitField()
{
    std::unique_ptr<BitFieldEdit::TQXMBitFieldEdit> edit(
        Basecontrol::TQXMBaseControl::Create<BitFieldEdit::TQXMBitFieldEdit>());
    edit->BeginUpdate();
    edit->SetColumns(4);
    edit->SetUsedBits(64);
    for (int bit = 0; bit < 64; ++bit)
        edit->SetBitName(bit, u"PGM" + Platform::Utf8ToUString(std::to_string(bit + 1)));
    edit->SetDataBits(0x55555555, 0xAAAAAAAA);
    edit->EndUpdate();
    edit->show();
    edit->WaitForFrame();
    return edit;
}

// Frames back to back: the pacing is what the benchmark leaves out.
struct TNoPacing
{
    TNoPacing()
    {
        Basecontrol::TQXMBaseControlRenderer::SetPacingSleep([](std::uint32_t) {});
    }
    ~TNoPacing() { Basecontrol::TQXMBaseControlRenderer::SetPacingSleep(nullptr); }
};

void BM_BitFieldFramesOnRenderThread(benchmark::State& state)
{
    const TNoPacing noPacing;
    const auto edit = MakeBitField();
    auto* renderer = dynamic_cast<Basecontrol::TQXMBaseControlRenderer*>(edit->GetRenderer());
    for (auto _ : state) {
        for (int i = 0; i < BitFieldFrames; ++i) {
            renderer->RequestPaint();
            (void)renderer->WaitIdle();
        }
    }
    state.SetItemsProcessed(state.iterations() * BitFieldFrames);
}
BENCHMARK(BM_BitFieldFramesOnRenderThread)->Unit(benchmark::kMillisecond);

void BM_BitFieldFramesOnCallingThread(benchmark::State& state)
{
    const TNoPacing noPacing;
    const auto edit = MakeBitField();
    Basecontrol::TQXMBaseControlRenderer direct(edit.get(), false);
    for (auto _ : state) {
        for (int i = 0; i < BitFieldFrames; ++i)
            direct.RequestPaint();
        Platform::ProcessMessages();
    }
    state.SetItemsProcessed(state.iterations() * BitFieldFrames);
}
BENCHMARK(BM_BitFieldFramesOnCallingThread)->Unit(benchmark::kMillisecond);

// 100 repaint requests from the main thread, each followed by the main thread's own work: the
// longest step is the figure to hold under 100 ms.
void BM_BitFieldMainThreadStall(benchmark::State& state)
{
    const auto edit = MakeBitField();
    std::int64_t longest = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const std::int64_t start = Platform::QueryPerformanceCounter();
            edit->SetDataBits(static_cast<std::uint32_t>(i), 0);
            Platform::ProcessMessages();
            QCoreApplication::sendPostedEvents();
            longest = std::max(longest, Platform::QueryPerformanceCounter() - start);
        }
        edit->WaitForFrame();
    }
    state.counters["longest_step_ms"] = static_cast<double>(longest) / 1e6;
}
BENCHMARK(BM_BitFieldMainThreadStall)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
