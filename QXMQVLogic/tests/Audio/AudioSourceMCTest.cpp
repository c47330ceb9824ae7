// The channel sources of multichannel objects: the fill of an empty vector from a source's
// first channel, single entries, drops, the audio link, the picker and a level detect's
// format change.

#include "../Logic/LogicFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Containers/BVIVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/Downmix.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Logic/LevelDetect.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestSignals.h>
#include <QXMQVLogic/Audio/Ctrlaudiosourcemc.h>
#include <QXMQVLogic/Audio/Ctrldownmix.h>
#include <QXMQVLogic/Logic/Ctrlleveldetect.h>
#include <QXMQVLogic/QVControls/AudioLinkIntf.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/TestSupport/RecordingAudioPicker.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerAudioSourceMC;
using Qxm_ctrls::TQXMEditCtrlDragObject;
using TSources = Bo_ns::TBVIVector<Qvd_ns::TAudioID>;

namespace {

// Plays the audio link for the controller under test: it records what the controller shows and can
// send a drop back. It stores plain pointers and owns none of the ids.
class TRecordingAudioLink : public Qvlogic_ns::IQXMAudioLink
{
public:
    // Counts each call, also one with the id already shown, so a test can tell "not called" from
    // "called with the same id".
    void SetAudioID(Qvd_ns::IAudioID* id) override
    {
        Shown = id;
        ++Shows;
    }
    // Gives an id just while Drop runs; at other times it is null.
    Qvd_ns::IAudioID* PendingID() const override { return Dropped; }
    void SetOnIDChange(TIDChangeEvent event) override { OnIDChange = std::move(event); }
    /// An id dropped on the link, as the link reports it.
    void Drop(Qvd_ns::IAudioID* id)
    {
        // The order matters: the handler receives the link and not the id, so the id must be in
        // place before the event fires. It is cleared afterwards so that no later call sees a
        // stale drop.
        Dropped = id;
        if (OnIDChange)
            OnIDChange(this);
        Dropped = nullptr;
    }

    Qvd_ns::IAudioID* Shown = nullptr;
    Qvd_ns::IAudioID* Dropped = nullptr;
    // Compared before and after a step to prove that the link was left alone.
    int Shows = 0;
    // Empty until a controller registers, and expected to be empty again once that controller is
    // destroyed.
    TIDChangeEvent OnIDChange;
};

}  // namespace

// Gives the tests a device with two signal ranges, a downmix whose sources can be edited, and a
// recording picker and link. Tests usually take the sources from DownmixSources, build the
// controller with Make, change a row with DropOn and read the outcome through SubChannels.
class AudioSourceMCTest : public TLogicFixture
{
protected:
    AudioSourceMCTest()
        : Signals(Device->AsQVO()->AsBO(), 40)
    {
        // The position in this array is the range number that Signal takes: 0 has six channels, 1
        // has two.
        const Qvd_ns::TAudioIDCreationInfo infos[] = {
            {Qvd_ns::AudioKindUnitIO, 2, 6, false},
            {Qvd_ns::AudioKindUnitIO, 1, 2, false},
        };
        Signals.Providers.Update(infos, nullptr);
    }
    ~AudioSourceMCTest() override
    {
        // Members are destroyed after this body has run, so without the explicit clear the ids
        // would still exist while the providers are being cleared.
        FIds.clear();
        Signals.Providers.Clear();
    }

    /// A free id of the project naming the signal of the 5.1 range (0) or of the stereo
    /// range (1) at the channel, as a drag or the picker hands it over.
    Qvd_ns::TAudioID& Signal(std::uint32_t range, std::uint32_t channel = 0)
    {
        Qvd_ns::TAudioID* id = Signals.Providers.GetProvider(range)->GetAudioID(channel);
        // Throws because gtest's ASSERT macros need a function that returns void.
        if (!id)
            throw std::runtime_error("no signal");
        // Each call makes a new id, so tests compare values and not addresses. Holding the ids by
        // unique_ptr keeps earlier references valid when the vector grows.
        FIds.push_back(std::make_unique<Qvd_ns::TAudioID>(Project.get(), id->GetValue()));
        return *FIds.back();
    }
    // Inserts a downmix on the first call and returns the same sources on later ones. A test that
    // loops over cases therefore has to empty the entries itself.
    TSources& DownmixSources()
    {
        Qvd_ns::IQVObjectVec* downmixes = Device->GetAudio()->GetDownmixes();
        if (downmixes->AsVector()->Size() == 0)
            (void)downmixes->AsVector()->Insert(Bo_ns::END);
        return *dynamic_cast<Qvd_ns::IDownmix*>(downmixes->AsVector()->GetByIndex(0))
                    ->GetMCSources();
    }
    // Builds the controller in edit mode, wired to the picker and the link. With null it gets no
    // context, for tests in which a master controller supplies the sources.
    std::unique_ptr<TEditControllerAudioSourceMC> Make(TSources* sources)
    {
        const Qvlogic_ns::TQXMEditCtrlInitTypeSingleSource init(Platform::Ui::TControlHandle(),
                                                                &Picker, LinkHandle, &Link);
        auto controller = std::make_unique<TEditControllerAudioSourceMC>(&Owner, &init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        if (sources)
            controller->SetContext(sources, true, nullptr);
        return controller;
    }
    /// Drops the id on the row from another list.
    void DropOn(TEditControllerAudioSourceMC& controller, std::int32_t row, Qvd_ns::TAudioID& id)
    {
        // A second controller serves as the drag's origin, because a drag from the controller's
        // own list is refused. The ASSERTs below leave just this helper when they fail; the
        // calling test goes on.
        TEditControllerAudioSourceMC stranger(nullptr, nullptr);
        TQXMEditCtrlDragObject drag({}, &stranger);
        drag.AddSrcObject(&id);
        drag.AddHitObject(controller.GetElementObject(nullptr, row), 0);
        drag.SetHitIndex(row);
        // Drag-over comes first, as in a real drag, and its acceptance is checked so that a
        // refused drop does not pass for one without effect.
        ASSERT_TRUE(controller.DoDragOver(&drag));
        ASSERT_TRUE(drag.GetAccept());
        controller.DoDragDrop(&drag);
    }
    static std::vector<std::uint32_t> SubChannels(TSources& sources)
    {
        std::vector<std::uint32_t> channels;
        for (std::uint32_t index = 0; index < sources.Size(); ++index) {
            const Qvd_ns::TAudioID& entry = sources[index];
            // 99 marks an empty entry. The test signals have channels 0 to 5, so it cannot be
            // mistaken for one of them.
            channels.push_back(entry.IsEmpty() ? 99 : entry.GetSubChannel());
        }
        return channels;
    }

    TTestSignals Signals;
    std::vector<std::unique_ptr<Qvd_ns::TAudioID>> FIds;
    TRecordingAudioPicker Picker;
    TRecordingAudioLink Link;
    // Its address is what counts: it gives LinkHandle a value of its own, which the picker test
    // compares.
    int LinkControl = 0;
    Platform::Ui::TControlHandle LinkHandle{&LinkControl};
};

// The fill needs the source's first channel and ends with the shorter of source and vector. The
// stereo source sets rows 0 and 1 and leaves four empty; a drop of channel 1 sets row 0 and
// nothing more.
TEST_F(AudioSourceMCTest, AFirstChannelOnTheFirstRowOfAnEmptyVectorFillsItsChannels)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t Range;
        std::uint32_t Channel;
        std::vector<std::uint32_t> Expected;
    };
    const TCase cases[] = {
        {"5.1", 0, 0, {0, 1, 2, 3, 4, 5}},
        {"stereo", 1, 0, {0, 1, 99, 99, 99, 99}},
        {"second channel", 0, 1, {1, 99, 99, 99, 99, 99}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSources& sources = DownmixSources();
        // The cases share one downmix. An entry left from the case before would turn the fill into
        // a change of a single row.
        for (std::uint32_t index = 0; index < sources.Size(); ++index)
            sources[index].Clear();
        auto controller = Make(&sources);
        ASSERT_EQ(controller->GetElementCount(nullptr, false, true), 6);
        // Read after the clearing, so the difference covers the drop alone: six entries written
        // still make one step.
        const std::uint32_t steps = UndoStepCount();
        DropOn(*controller, 0, Signal(c.Range, c.Channel));
        EXPECT_EQ(SubChannels(sources), c.Expected);
        EXPECT_EQ(UndoStepCount(), steps + 1);
        EXPECT_EQ(LastUndoText(), "Set Audio Sources");
    }
}

// Covers both ways to miss the fill. The first drop meets an empty vector but lands on row 2; the
// second lands on row 0 with a first channel, but row 2 is already set.
TEST_F(AudioSourceMCTest, WithAnEntrySetOnlyTheDroppedRowChanges)
{
    TSources& sources = DownmixSources();
    auto controller = Make(&sources);
    DropOn(*controller, 2, Signal(1, 0));
    EXPECT_EQ(SubChannels(sources), (std::vector<std::uint32_t>{99, 99, 0, 99, 99, 99}));
    DropOn(*controller, 0, Signal(0, 0));
    EXPECT_EQ(SubChannels(sources), (std::vector<std::uint32_t>{0, 99, 0, 99, 99, 99}));
    EXPECT_EQ(sources[0].GetValue(), Signal(0, 0).GetValue());
    // Takes back the second drop, so row 0 is empty again.
    Undo();
    EXPECT_TRUE(sources[0].IsEmpty()) << "the step takes the entry back";
}

// The vector is the shorter side here: of the source's six channels, 0 and 1 are taken and the
// other four are dropped.
TEST_F(AudioSourceMCTest, ATwoEntryVectorTakesTwoChannelsOfA51Source)
{
    Bo_ns::IBOBaseVector* detects = Logic().GetLevelDetects();
    auto* detect = dynamic_cast<Qvd_ns::ILevelDetect*>(detects->Insert(Bo_ns::END));
    ASSERT_NE(detect, nullptr);
    TSources& sources = *detect->GetMCSources();
    ASSERT_EQ(sources.Size(), 2u);
    auto controller = Make(&sources);
    DropOn(*controller, 0, Signal(0, 0));
    EXPECT_EQ(SubChannels(sources), (std::vector<std::uint32_t>{0, 1}));
    std::int32_t image = 0;
    EXPECT_EQ(controller->GetElementText(controller->GetElementObject(nullptr, 1), 0, image),
              u"Right");
}

// DoDragOver returns true in both cases; the refusal shows in GetAccept. That is why DropOn checks
// the two separately.
TEST_F(AudioSourceMCTest, ADragFromTheOwnListIsRefused)
{
    TSources& sources = DownmixSources();
    auto controller = Make(&sources);
    TQXMEditCtrlDragObject drag({}, controller.get());
    drag.AddSrcObject(&Signal(0, 0));
    drag.AddHitObject(controller->GetElementObject(nullptr, 0), 0);
    drag.SetHitIndex(0);
    EXPECT_TRUE(controller->DoDragOver(&drag));
    EXPECT_FALSE(drag.GetAccept());
    // A foreign origin removes the first reason for refusal, so the missing row is what this drag
    // is refused for.
    TEditControllerAudioSourceMC stranger(nullptr, nullptr);
    TQXMEditCtrlDragObject nowhere({}, &stranger);
    nowhere.AddSrcObject(&Signal(0, 0));
    EXPECT_TRUE(controller->DoDragOver(&nowhere));
    EXPECT_FALSE(nowhere.GetAccept()) << "no row hit";
}

TEST_F(AudioSourceMCTest, TheLinkShowsTheSelectedRowAndItsDropsSetIt)
{
    TSources& sources = DownmixSources();
    auto controller = Make(&sources);
    DropOn(*controller, 3, Signal(1, 0));
    SelectOnly(*controller, {3});
    // Compares addresses: the link gets the entry of the vector itself and not a copy of it.
    EXPECT_EQ(Link.Shown, static_cast<Qvd_ns::IAudioID*>(&sources[3]));
    // Taken before the selection is cleared. An unchanged count shows that the link was not even
    // called with null.
    const int shows = Link.Shows;
    (void)controller->ClearSelection(true);
    EXPECT_EQ(Link.Shows, shows) << "nothing selected keeps the text";

    SelectOnly(*controller, {4});
    Link.Drop(&Signal(1, 1));
    EXPECT_EQ(sources[4].GetValue(), Signal(1, 1).GetValue());
    // The handler stays registered in this mode, so the drop still reaches the controller, which
    // must ignore it.
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    Link.Drop(&Signal(1, 0));
    EXPECT_EQ(sources[4].GetValue(), Signal(1, 1).GetValue()) << "switched off";
    // The link outlives the controller, so a handler left behind would refer to a destroyed
    // object.
    controller.reset();
    EXPECT_FALSE(Link.OnIDChange) << "the controller stops the reports";
}

// Selecting a source needs a selected row; without one the action is disabled, and a direct call
// must not reach the picker.
TEST_F(AudioSourceMCTest, SelectPointsThePickerAtTheOneSelectedEntry)
{
    TSources& sources = DownmixSources();
    auto controller = Make(&sources);
    Qxm_ctrls::TQXMEditControllerAction select = TEditControllerAudioSourceMC::SourceSelectAction;
    (void)controller->ClearSelection(true);
    EXPECT_FALSE(controller->IsActionEnabled(select, nullptr));
    controller->SelectSource();
    EXPECT_TRUE(Picker.Calls.empty());
    SelectOnly(*controller, {1});
    EXPECT_TRUE(controller->IsActionEnabled(select, nullptr));
    controller->DoDblClick(1, 0);
    // The comparison includes the order: the picker is set up before its form is shown.
    EXPECT_EQ(Picker.Calls, (std::vector<std::string>{"SetupFor(0,0)", "ShowHostForm"}));
    EXPECT_EQ(Picker.Destination.Control, LinkHandle);
    EXPECT_EQ(Picker.CurrentValue, static_cast<Qvd_ns::IAudioID*>(&sources[1]));
}

// The controller starts without a context and follows the selection of the downmix list. The
// master is declared first and so outlives the controller linked to it.
TEST_F(AudioSourceMCTest, TheMastersDownmixGivesItsSources)
{
    Qvlogic_ns::TEditControllerDownmix downmixes(&Owner, nullptr);
    downmixes.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    TSources& sources = DownmixSources();
    downmixes.SetContext(
        dynamic_cast<Bo_ns::IBlockObject*>(Device->GetAudio()->GetDownmixes()->AsVector()), true,
        nullptr);
    auto controller = Make(nullptr);
    controller->SetECSelect(&downmixes);
    SelectOnly(downmixes, {0});
    // The same vector by address, so edits made here go straight to the selected downmix.
    EXPECT_EQ(controller->GetSources(), &sources);
    EXPECT_EQ(controller->GetElementCount(nullptr, false, true), 6);
}

// A format change alters the number of sources while the list shows them. The list must be rebuilt
// with the new rows, keep its selection and leave no lock behind.
TEST_F(AudioSourceMCTest, ALevelDetectsFormatChangeRebuildsTheListAndKeepsTheSelection)
{
    const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
    Qvlogic_ns::TEditControllerLevelDetect detects(&Owner, &init);
    detects.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    detects.SetContext(dynamic_cast<Bo_ns::IBlockObject*>(Logic().GetLevelDetects()), true,
                       nullptr);
    detects.AddLevelDetect();
    auto controller = Make(nullptr);
    controller->SetECSelect(&detects);
    SelectOnly(detects, {0});
    ASSERT_EQ(controller->GetElementCount(nullptr, false, true), 2);
    Qvd_ns::TAudioID& right = Signal(1, 1);
    DropOn(*controller, 1, right);
    ASSERT_EQ(controller->GetSources()->GetUInt(1), right.GetValue());
    // Row 0 exists with two rows and with one, so the selection can survive both cases.
    SelectOnly(*controller, {0});

    struct TCase
    {
        const char16_t* Value;
        std::uint32_t Rows;
        const char16_t* FirstName;
        // The value expected in the last row. After the refused change that is row 1 with the id
        // dropped there; after format 0 it is row 0, which is empty.
        std::uint32_t Kept;
    };
    // Format 2 needs the loudness mode: refused, the detect keeps its two channels.
    for (const TCase c :
         {TCase{u"2", 2, u"Left", right.GetValue()}, TCase{u"0", 1, u"Mono Source", 0}}) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Value));
        TQXMEditCtrlDragObject* params =
            detects.CreateActionParams(Qxm_ctrls::ecaSetProperty, {}, true, true);
        (void)params->SetParam<Platform::UString>(u"PropertyName", u"Format");
        (void)params->SetParam<Platform::UString>(u"PropertyValue", c.Value);
        (void)detects.PerformAction(Qxm_ctrls::ecaSetProperty, params);
        // A lock left after the change would keep the list from showing later ones, so it is
        // checked in the refused case too.
        EXPECT_FALSE(controller->IsGUILocked());
        EXPECT_EQ(controller->GetSources()->Size(), c.Rows);
        ASSERT_EQ(controller->GetElementCount(nullptr, false, true), static_cast<int>(c.Rows));
        std::int32_t image = 0;
        EXPECT_EQ(controller->GetElementText(controller->GetElementObject(nullptr, 0), 0, image),
                  c.FirstName);
        EXPECT_EQ(controller->GetSelectedCount(), 1u);
        EXPECT_EQ(controller->GetSelectedIndex(), 0) << "the selection comes back";
        EXPECT_EQ(controller->GetSources()->GetUInt(c.Rows - 1), c.Kept)
            << "a refused change keeps the sources, a new format starts empty";
    }
}

}  // namespace Testing
