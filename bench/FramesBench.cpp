// The fader channel frame over a mixer with 10,000 fader channels: the frame shown with its
// first screen painted offscreen, against a plain QTreeView over a model of the same row texts
// painted the same way; then row 5000 selected and the editor container refreshed, against the
// bare walk the frame's selection hook makes over the same selection. The list builds its rows
// lazily, so the first ratio must stay small; both stay under 100 ms of main-thread time.

#include "QtBenchMain.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/TestSupport/TestDefines.h>
#include <Quorvel/FunctionFrames/ChannelAssignmentFrame.h>
#include <Quorvel/FunctionFrames/FaderChannelFrame.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/TestSupport/FunctionFrameFixture.h>

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTreeView>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int ChannelCount = 10000;
// Counted from 1, so the code selects index 4999. It must not exceed ChannelCount.
constexpr int SelectedRow = 5000;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The frames' test bed as a plain object: the project with its mixer's channels.
class TFramesBenchBed : public Testing::FunctionFrameFixture
{
public:
    // All of the setup happens in constructors, because the benchmarks create the bed as a local
    // variable and call no SetUp.
    TFramesBenchBed()
    {
        // Past the device's channel limit: the channels go straight into the audio system.
        Bo_ns::TBOBaseVector& channels = *Audio()->GetFaderChs()->AsVector();
        const auto mixerID = static_cast<std::uint8_t>(MixerBlock()->GetID());
        // Counts the channels that are already there, so the list ends at exactly 10,000. If an
        // insert yields no fader channel the loop stops instead of running forever, and the
        // benchmark's check of the listed rows then reports the shortage.
        while (channels.Size() < ChannelCount) {
            auto* channel = dynamic_cast<Qvd_ns::IFaderCh*>(channels.Insert(Bo_ns::END));
            if (!channel)
                break;
            // Each channel gets the id of the bed's mixer, which ties it to the mixer whose
            // channel list the tree selects below.
            if (Qvd_ns::IVirtualMixerVirtualChild* child = channel->AsVirtualMixerChild())
                (void)child->SetMixerID(mixerID);
        }
        // Drops any undo steps that the setup left behind, so the measured work does not start
        // with a long history.
        if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
            undo->ClearHistory();
        SelectTree(Mixer->GetFaderChannels()->AsBO());
    }
    // GoogleTest leaves TestBody pure virtual, so an empty body is needed to create the bed as an
    // object.
    void TestBody() override {}

    // Creates a new frame on each call and hands it to the caller, who must destroy it before the
    // bed.
    std::unique_ptr<Quorvel_ns::TFaderChannelFrm> ShowFrame()
    {
        return Show<Quorvel_ns::TFaderChannelFrm>(Quorvel_ns::FrameClass_TFaderChannelFrm);
    }
};

void BM_FaderChannelFrameAgainstPlainTreeView(benchmark::State& state)
{
    TFramesBenchBed bed;
    QStandardItemModel model;
    // Filled once, in the first iteration, and reused by the later ones. It is a flat list with
    // four texts per row, so row 2 starts at index 8 and 10,000 rows need 40,000 texts.
    std::vector<QString> texts;
    double frameSeconds = 0;
    double plainSeconds = 0;
    std::int32_t listed = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::unique_ptr<Quorvel_ns::TFaderChannelFrm> frame = bed.ShowFrame();
        frame->resize(900, 600);
        (void)frame->grab();
        // The grab before this line renders the frame into a pixmap that is thrown away. It forces
        // the first screen to be painted inside the measured span.
        frameSeconds += SecondsSince(start);
        listed = static_cast<std::int32_t>(frame->ChList->RootNodeCount());
        // The plain view's model holds every row's texts as the controller gives them.
        if (texts.empty()) {
            Qvlogic_ns::TEditControllerFaderChs& controller = frame->GetController();
            for (std::int32_t row = 0; row < listed; ++row) {
                Bo_ns::TListObject* entry = controller.GetListObjectAt(row, nullptr);
                // A row without an entry or object still adds four empty texts, which keeps the
                // offsets of all later rows right.
                Bo_ns::IQXMEditObject* element = entry ? entry->GetEditObject() : nullptr;
                for (std::int32_t column = 0; column < 4; ++column) {
                    std::int32_t index = 0;
                    texts.push_back(element ? PlatformQt::ToQString(
                                        controller.GetElementText(element, column, index))
                                            : QString());
                }
            }
        }
        // Destroyed before the plain view is timed, so neither span includes the frame's teardown.
        frame.reset();
        // The model is refilled between the two timed spans. It owns the items appended to it, and
        // clear deletes those of the previous iteration.
        model.clear();
        for (std::size_t row = 0; row + 3 < texts.size(); row += 4) {
            QList<QStandardItem*> items;
            for (std::size_t column = 0; column < 4; ++column)
                items.append(new QStandardItem(texts[row + column]));
            model.appendRow(items);
        }
        start = std::chrono::steady_clock::now();
        // Declared after the clock starts, so its construction counts. It is destroyed at the end
        // of the iteration, before the model is cleared again.
        QTreeView plain;
        plain.resize(900, 600);
        plain.setModel(&model);
        plain.show();
        (void)plain.grab();
        plainSeconds += SecondsSince(start);
    }
    // A frame that lists too few rows would make the ratio look better than it is, so the run is
    // marked as failed.
    if (listed < ChannelCount)
        state.SkipWithError("the frame did not list every channel");
    const double runs = static_cast<double>(state.iterations());
    state.counters["channels"] = static_cast<double>(listed);
    state.counters["frame_ms"] = frameSeconds / runs * 1e3;
    state.counters["plain_ms"] = plainSeconds / runs * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? frameSeconds / plainSeconds : 0;
}
BENCHMARK(BM_FaderChannelFrameAgainstPlainTreeView)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SelectingRow5000AgainstTheSelectionWalk(benchmark::State& state)
{
    TFramesBenchBed bed;
    // Opened once, outside the loop, and painted below, so the loop measures only the selection
    // and not the first display.
    std::unique_ptr<Quorvel_ns::TFaderChannelFrm> frame = bed.ShowFrame();
    frame->resize(900, 600);
    (void)frame->grab();
    Qvlogic_ns::TEditControllerFaderChs& controller = frame->GetController();
    double selectSeconds = 0;
    double walkSeconds = 0;
    bool found = false;
    for (auto _ : state) {
        (void)controller.ClearSelection(true);
        auto start = std::chrono::steady_clock::now();
        (void)controller.SelectIndex(SelectedRow - 1);
        (void)frame->GetEditors().Update();
        // Handles the events that the selection and the update have posted, so their cost falls
        // inside the measured span.
        QCoreApplication::processEvents();
        selectSeconds += SecondsSince(start);
        start = std::chrono::steady_clock::now();
        // Walks the controller's selected list for the first fader channel. The result also feeds
        // the check after the loop, which judges the last iteration.
        found =
            Quorvel_ns::FirstSelectedAs<Qvd_ns::IFaderCh>(*controller.GetSelectedList()) != nullptr;
        walkSeconds += SecondsSince(start);
    }
    if (!found)
        state.SkipWithError("row 5000 is no fader channel");
    const double runs = static_cast<double>(state.iterations());
    state.counters["select_ms"] = selectSeconds / runs * 1e3;
    state.counters["walk_ms"] = walkSeconds / runs * 1e3;
    state.counters["ratio"] = walkSeconds > 0 ? selectSeconds / walkSeconds : 0;
}
BENCHMARK(BM_SelectingRow5000AgainstTheSelectionWalk)->Unit(benchmark::kMillisecond)->Iterations(5);

constexpr int AssignFaderCount = 1000;
// Used both for the device limits and for the bare controller's layer numbers, so the two sides
// switch among the same layers.
constexpr std::uint32_t AssignLayerCount = 4;
constexpr int LayerSwitches = 100;

/// A mixer of 1000 faders whose device offers four layers, the tree on its faders.
class TAssignBenchBed : public Testing::FunctionFrameFixture
{
public:
    TAssignBenchBed()
    {
        // Both limits are set before the faders are inserted. Without a data set of this type they
        // are skipped, and the check on the number of tabs at the end of the benchmark shows
        // whether four layers are offered.
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
        if (dataSet) {
            Testing::AddDefine(*dataSet, u"RESOURCE.MAX_DEVICE_FADER_LAYERS", AssignLayerCount);
            Testing::AddDefine(*dataSet, u"RESOURCE.MAX_FADER_LAYERS", AssignLayerCount);
        }
        (void)Mixer->InsertFaders(AssignFaderCount);
        if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
            undo->ClearHistory();
        SelectTree(Mixer->GetFaders()->AsBO());
    }
    void TestBody() override {}

    // The same object that the tree selects, so the bare controller lists the very faders that the
    // frame shows.
    Bo_ns::IBlockObject* Faders() { return Mixer->GetFaders()->AsBO(); }
    std::unique_ptr<Quorvel_ns::TChannelAssignmentFrm> ShowFrame()
    {
        return Show<Quorvel_ns::TChannelAssignmentFrm>(
            Quorvel_ns::FrameClass_TChannelAssignmentFrm);
    }
};

// Switching the layer tab 100 times over 1000 faders, against the fader controller alone
// rebuilding its list for each layer.
void BM_LayerSwitchesAgainstTheBareFaderRebuild(benchmark::State& state)
{
    TAssignBenchBed bed;
    std::unique_ptr<Quorvel_ns::TChannelAssignmentFrm> frame = bed.ShowFrame();
    frame->resize(900, 600);
    (void)frame->grab();
    // A second controller of its own, without any frame, so its time is that of rebuilding the
    // list alone.
    Qvlogic_ns::TEditControllerChAssFader bare(nullptr, nullptr);
    bare.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    bare.SetContext(bed.Faders(), true, nullptr);
    double frameSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int step = 1; step <= LayerSwitches; ++step) {
            // With four tabs the steps go 1, 2, 3, 0 and so on, and step 100 ends on 0.
            // Consecutive steps never name the same tab, which matters because QTabBar and
            // QTabWidget do not signal a change to the current index.
            frame->LayerTabs->setCurrentIndex(step % frame->LayerTabs->count());
            QCoreApplication::processEvents();
        }
        frameSeconds += SecondsSince(start);
        start = std::chrono::steady_clock::now();
        for (int step = 1; step <= LayerSwitches; ++step)
            bare.SetLayer(static_cast<std::uint32_t>(step) % AssignLayerCount);
        bareSeconds += SecondsSince(start);
    }
    // Four tabs make the frame's sequence of layers the same as the bare controller's, and the
    // element count shows that the list is full. Without both, the ratio would compare different
    // work.
    if (frame->LayerTabs->count() != static_cast<int>(AssignLayerCount)
        || frame->GetFaders().GetElementCount(nullptr, false, true) < AssignFaderCount)
        state.SkipWithError("the frame does not show 1000 faders on four layers");
    const double runs = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameSeconds / runs * 1e3;
    state.counters["bare_ms"] = bareSeconds / runs * 1e3;
    state.counters["ratio"] = bareSeconds > 0 ? frameSeconds / bareSeconds : 0;
}
BENCHMARK(BM_LayerSwitchesAgainstTheBareFaderRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // Large lists leave a trace line when they go; it is not what is measured.
    (void)setenv("QXM_DEBUG_OUTPUT", "0", 1);
    // The directory has a fixed name and is not emptied here, so settings of an earlier run are
    // found again. Creating it when it already exists is no error.
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() / "qxm_bench_frames_settings";
    std::filesystem::create_directories(settings);
    (void)setenv("QXM_REGISTRY_DIR", settings.c_str(), 1);
    // Both environment variables are set before this call, so the code it runs sees them from the
    // start.
    return RunQtBenchmarks(argc, argv);
}
