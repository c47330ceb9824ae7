// The I/O configuration frame over a device of 200 channel cards: the frame shown for the
// device with its first screen painted offscreen, and the "Audio" filter switched off and on
// again, each against the unit browser's list rebuild alone (a browser of the same device
// without a view, rebuilding its rows once). The frame builds both trees and their rows when
// drawn, so both ratios stay small; the longest toggle is what the main thread is held at a
// time, which must stay under 100 ms.

#include "QtBenchMain.h"

#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/LabelEditField.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/TestSupport/NullQV5App.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsbrowser.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Quorvel/Frames/Io/IOConfigFrm.h>

#include <QCoreApplication>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

/// A channel card of the fixture database: three ports and eight signals.
constexpr std::uint32_t CardPart = 22;
constexpr int CardCount = 200;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The controllers' test project with 200 more cards, the trees' visualizers installed and
/// the project tree on the device, as in the program.
class TIOFrameBenchBed : public Testing::TControllerFixture
{
public:
    TIOFrameBenchBed()
    {
        Qxm_ctrls::InstallLabelEditFieldFactory();
        Qxm_ctrls::InstallVisualizerFactory();
        Qvlogic_ns::RegisterProductControlClasses();
        for (int card = 0; card < CardCount; ++card)
            (void)AddUnit(CardPart);
        App.Config = &Config;
        App.FakeNavigator.Selected = Device->AsQVO()->AsBO();
        App.FakeNavigator.Node = Device->AsQVO()->AsBO();
    }
    ~TIOFrameBenchBed() override
    {
        App.Config = nullptr;
        Qxm_ctrls::UninstallVisualizerFactory();
        Qxm_ctrls::SetLabelEditFieldFactory({});
    }
    void TestBody() override {}

    std::unique_ptr<Quorvel_ns::TIOConfigFrm> ShowFrame()
    {
        std::unique_ptr<Quorvel_ns::TIOConfigFrm> frame(dynamic_cast<Quorvel_ns::TIOConfigFrm*>(
            Quorvel_ns::FrameClass_TIOConfigFrm.Create(nullptr)));
        frame->resize(900, 600);
        frame->EnableFrame();
        frame->show();
        (void)frame->grab();
        return frame;
    }
    /// The rows of the device view's browser, rebuilt once, without a view; answers the
    /// number of rows.
    std::int32_t RebuildBareBrowser(double& seconds)
    {
        const Qvlogic_ns::TQXMEditCtrlInitIOUnitBrowse init(
            Platform::Ui::TControlHandle(), nullptr,
            Qvlogic_ns::TQXMEditCtrlIOUnitBrowse::ModeAllUnits, 0);
        Qvlogic_ns::TQXMEditCtrlIOUnitBrowse browser(nullptr, &init);
        browser.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        browser.SetContext(Device->AsQVO()->AsBO(), false, nullptr);
        const auto start = std::chrono::steady_clock::now();
        browser.UpdateObjectsList();
        seconds += SecondsSince(start);
        const std::int32_t rows = browser.GetElementCount(nullptr, true, true);
        browser.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
        return rows;
    }

    Testing::TNullQVConfig Config;
};

void BM_IOFrameFirstShowAgainstTheBrowsersRebuild(benchmark::State& state)
{
    TIOFrameBenchBed bed;
    double frameSeconds = 0;
    double bareSeconds = 0;
    std::int32_t frameRows = 0;
    std::int32_t bareRows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<Quorvel_ns::TIOConfigFrm> frame = bed.ShowFrame();
        frameSeconds += SecondsSince(start);
        frameRows = frame->GetBrowser().GetElementCount(nullptr, true, true);
        frame.reset();
        bareRows = bed.RebuildBareBrowser(bareSeconds);
    }
    if (bareRows < CardCount * 4 || frameRows != bareRows)
        state.SkipWithError("the frame did not list every unit and port");
    const double runs = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(frameRows);
    state.counters["frame_ms"] = frameSeconds / runs * 1e3;
    state.counters["rebuild_ms"] = bareSeconds / runs * 1e3;
    state.counters["ratio"] = bareSeconds > 0 ? frameSeconds / bareSeconds : 0;
}
BENCHMARK(BM_IOFrameFirstShowAgainstTheBrowsersRebuild)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_FilterToggleAgainstTheBrowsersRebuild(benchmark::State& state)
{
    TIOFrameBenchBed bed;
    std::unique_ptr<Quorvel_ns::TIOConfigFrm> frame = bed.ShowFrame();
    double toggleSeconds = 0;
    double longest = 0;
    double bareSeconds = 0;
    std::uint32_t toggles = 0;
    for (auto _ : state) {
        // Off and on again: both are what a user's click costs.
        for (int click = 0; click < 2; ++click) {
            const auto start = std::chrono::steady_clock::now();
            frame->sbFAudio->setChecked(!frame->sbFAudio->isChecked());
            frame->sbFInClick();
            QCoreApplication::processEvents();
            (void)frame->grab();
            const double spent = SecondsSince(start);
            toggleSeconds += spent;
            longest = std::max(longest, spent);
            ++toggles;
            (void)bed.RebuildBareBrowser(bareSeconds);
        }
    }
    if ((frame->GetItemFilter() & 0x1) == 0)
        state.SkipWithError("the filter did not come back");
    state.counters["toggle_ms"] = toggleSeconds / toggles * 1e3;
    state.counters["longest_ms"] = longest * 1e3;
    state.counters["rebuild_ms"] = bareSeconds / toggles * 1e3;
    state.counters["ratio"] = bareSeconds > 0 ? toggleSeconds / bareSeconds : 0;
}
BENCHMARK(BM_FilterToggleAgainstTheBrowsersRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QXM_DEBUG_OUTPUT", "0", 1);
    return RunQtBenchmarks(argc, argv);
}
