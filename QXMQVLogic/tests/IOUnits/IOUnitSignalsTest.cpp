// The signal list of the I/O configuration frame, driven as the frame would drive it.

#include "IOUnitFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOLogic.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsignals.h>
#include <QXMQVLogic/QVControls/CtrlIOUnitBrowseData.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {
namespace {

using Qvlogic_ns::TQXMEditCtrlIOUnitSignals;
using Qxm_ctrls::TQXMEditCtrlDragObject;

constexpr std::uint32_t ChannelsPart = 22;
// Tests rely on row counts and positions under this mask, eight rows in all, so changing a bit
// here can shift the row constants below.
constexpr std::uint32_t AllSignals = 0x4000 | 0x1 | 0x22 | 0x400 | 0x40000000 | 0x80000000;
// The rows of the channel unit under that filter.
constexpr std::int32_t Mic1Row = 0;
// Row 1 has no constant and is reached as Mic1Row + 1. The constants hold while the output pair is
// one stereo row; once it's split into two, what follows OutPairRow moves down by one.
constexpr std::int32_t StreamInRow = 2;
constexpr std::int32_t StreamPairRow = 3;
constexpr std::int32_t OutPairRow = 4;
constexpr std::int32_t Out3Row = 5;
constexpr std::int32_t LampRow = 6;

}  // namespace

class IOUnitSignalsTest : public IOUnitFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because AddUnit needs the project and device it provides.
        IOUnitFixture::SetUp();
        Qvlogic_ns::RegisterProductControlClasses();
        Unit = &AddUnit(ChannelsPart);
    }
    std::unique_ptr<TQXMEditCtrlIOUnitSignals> MakeSignals()
    {
        // The filter is set once the controller is on and has its context, so the list is rebuilt
        // at once. Set while the controller is off, the filter would be stored and nothing more.
        auto controller = Make<TQXMEditCtrlIOUnitSignals>(BlockOf(*Unit), nullptr, nullptr);
        controller->SetSignalFilter(AllSignals);
        return controller;
    }
    static std::string Text(TQXMEditCtrlIOUnitSignals& c, std::int32_t row, std::int32_t column)
    {
        std::int32_t index = 0;
        return Platform::UStringToUtf8(
            c.GetElementText(c.GetElementObject(nullptr, row), column, index));
    }
    static Qvlogic_ns::TCtrlIOUnitBrowseData* Row(TQXMEditCtrlIOUnitSignals& c, std::int32_t row)
    {
        return TQXMEditCtrlIOUnitSignals::SignalRow(c.GetElementObject(nullptr, row));
    }
    static Qvd_ns::TIOChannel* Channel(TQXMEditCtrlIOUnitSignals& c, std::int32_t row)
    {
        // Null if the row's object isn't a channel, so tests use this on channel rows and Logic on
        // LampRow.
        return dynamic_cast<Qvd_ns::TIOChannel*>(Row(c, row)->GetObject());
    }
    static Qvd_ns::TOutputLogic* Logic(TQXMEditCtrlIOUnitSignals& c, std::int32_t row)
    {
        return dynamic_cast<Qvd_ns::TOutputLogic*>(Row(c, row)->GetObject());
    }
    /// A drop's parameters carrying the source, hitting the row (none for -1).
    std::unique_ptr<TQXMEditCtrlDragObject>
    Drop(TQXMEditCtrlIOUnitSignals& c, Bo_ns::IQXMEditObject* source, std::int32_t row)
    {
        // A null source is for actions that take parameters or the selection instead. The source
        // is passed on by pointer, so the caller's ident must live as long as the drag object is
        // used.
        auto drag = std::make_unique<TQXMEditCtrlDragObject>(Platform::Ui::TControlHandle(), &c);
        if (source)
            drag->AddSrcObject(source, false);
        if (row >= 0)
            drag->AddHitObject(c.GetElementObject(nullptr, row), false, row);
        return drag;
    }
    /// The routed source of the output row's side; 0 without a routing.
    static std::uint32_t Side(TQXMEditCtrlIOUnitSignals& c, std::int32_t row, std::uint32_t sub)
    {
        return Channel(c, row)->GetOutputSource(sub);
    }
    static std::uint32_t WithSub(const Qvd_ns::TAudioID& id, std::uint32_t sub)
    {
        Qvd_ns::TAudioID copy(id);
        copy.SetSubChannel(sub);
        return copy.GetValue();
    }

    Qvd_ns::TIOUnit* Unit = nullptr;
};

TEST_F(IOUnitSignalsTest, TheUnitsSignalsAreListedAsRowsOfOneQuery)
{
    auto c = MakeSignals();
    ASSERT_EQ(c->GetElementCount(nullptr, false, true), 8);
    EXPECT_EQ(c->GetElementTypeName(), u"IOUnit Signal");
    EXPECT_EQ(c->GetControllerTypeID(), 0x01120061u);
    Qvlogic_ns::TCtrlIOUnitBrowseData* row = Row(*c, OutPairRow);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetRowKind(), 4u);
    EXPECT_EQ(row->GetUnit(), NumberOf(*Unit));
    EXPECT_EQ(row->IDRecord().ID, static_cast<std::uint16_t>(Channel(*c, OutPairRow)->GetID()));
    // Nothing has asked for a cell text yet, so the row must not claim to have valid ones.
    EXPECT_FALSE(row->GetTextsValid());
}

TEST_F(IOUnitSignalsTest, RowTextsFollowTheSignalKind)
{
    auto c = MakeSignals();
    struct TCase
    {
        std::int32_t Row;
        std::vector<std::string> Texts;
        std::uint8_t State;
    };
    // The seven texts stand for the columns Tag, Original Label, Label, Stereo, Info, Source and
    // Mute, in that order. The first two rows expect a first data byte of 1, the unrouted output
    // and the unassigned logic 0; the logic also has no mono or stereo text.
    const std::vector<TCase> cases{
        {Mic1Row, {"", "Mic 1", "Mic 1", "Mono", "", "", ""}, 1},
        {StreamPairRow, {"", "Stream Pair", "Stream Pair", "Stereo", "", "", ""}, 1},
        {OutPairRow, {"", "Out 1/2", "Out 1/2", "Stereo", "", "", ""}, 0},
        {LampRow, {"", "Lamp", "Lamp", "", "", "(not assigned)", ""}, 0},
    };
    for (const TCase& test : cases) {
        std::vector<std::string> texts;
        for (std::int32_t column = 0; column < 7; ++column)
            texts.push_back(Text(*c, test.Row, column));
        EXPECT_EQ(texts, test.Texts) << test.Row;
        EXPECT_EQ(Row(*c, test.Row)->Data()[0], test.State) << test.Row;
    }
}

TEST_F(IOUnitSignalsTest, TheMuteMarkFollowsSideZerosMuteLogics)
{
    auto c = MakeSignals();
    Qvd_ns::TIOChannel* mic = Channel(*c, Mic1Row);
    auto drop = Drop(*c, nullptr, OutPairRow);
    // Muting is stored in the output's routing, so a source is routed first to have one; with the
    // source alone the mute cell is still empty.
    Qvd_ns::TAudioID source = mic->GetAudioID(0);
    drop->AddSrcObject(&source, false);
    ASSERT_TRUE(c->PerformAction(TQXMEditCtrlIOUnitSignals::SetAudioSourceAction, drop.get()));
    EXPECT_EQ(Text(*c, OutPairRow, 6), "");
    ASSERT_TRUE(c->SelectIndex(OutPairRow));
    // This action gets no hit row and works on the selection, which is why the row is selected
    // first.
    auto mute = Drop(*c, nullptr, -1);
    (void)mute->SetParam<std::uint32_t>(u"Value", 3);
    (void)mute->SetParam<bool>(u"Checked", true);
    ASSERT_TRUE(c->PerformAction(TQXMEditCtrlIOUnitSignals::SetMuteLogicsAction, mute.get()));
    EXPECT_EQ(Text(*c, OutPairRow, 6), "*");
    Qvd_ns::TOutputRouting* routing = Channel(*c, OutPairRow)->GetOutputRouting(0, -1);
    ASSERT_NE(routing, nullptr);
    EXPECT_GT(routing->GetPropValue<std::uint8_t>(u"MuteLogics", false), 0);
}

TEST_F(IOUnitSignalsTest, AnAudioSourceDroppedOnAStereoOutputFollowsTheSideRules)
{
    struct TCase
    {
        const char* Name;
        std::int32_t SourceRow;
        std::uint32_t SourceSub;
        const char16_t* Side;
        /// Side 1 has a routing of its own before the drop.
        bool OwnSide1;
        /// The expected sides: the source's value with the sub-channel, or 0 (none), or
        /// -1 (unchanged from before).
        std::int64_t Side0;
        std::int64_t Side1;
    };
    // These are markers for the expect lambda below and not ids; they only have to differ from
    // each other, from 0 and from Before.
    constexpr std::int64_t Sub0 = 100;
    constexpr std::int64_t Sub1 = 101;
    constexpr std::int64_t AsGiven = 102;
    constexpr std::int64_t Before = -1;
    // A pair dropped without a side puts sub-channel 0 on side 0 and sub-channel 1 on side 1. A
    // mono source on the left also fills an empty right side, but leaves a right side with its own
    // routing alone. One half of a pair dropped on one side goes there as given, and the other
    // side ends up empty.
    const std::vector<TCase> cases{
        {"pair, both sides", StreamPairRow, 0, nullptr, false, Sub0, Sub1},
        {"mono, both sides", Mic1Row, 0, nullptr, false, Sub0, 0},
        {"mono on the left", Mic1Row, 0, u"LEFTSOURCE", false, AsGiven, AsGiven},
        {"mono on the left, own right", Mic1Row, 0, u"LEFTSOURCE", true, AsGiven, Before},
        {"right of a pair on the left", StreamPairRow, 1, u"LEFTSOURCE", false, AsGiven, 0},
        {"left of a pair on the right", StreamPairRow, 0, u"RIGHTSOURCE", false, 0, AsGiven},
    };
    for (const TCase& test : cases) {
        auto c = MakeSignals();
        Qvd_ns::TIOChannel* out = Channel(*c, OutPairRow);
        Qvd_ns::TAudioID other = Channel(*c, Mic1Row + 1)->GetAudioID(0);
        // Earlier cases leave their routings on the shared unit, so both sides are reset here; a
        // new controller alone wouldn't do that. Side 1 then gets the channel of row 1 if the case
        // wants a routing of its own.
        const Qvd_ns::TAudioID none(Project.get(), 0u);
        (void)out->SetOutputSource(none, 0);
        (void)out->SetOutputSource(test.OwnSide1 ? other : none, 1);
        const std::uint32_t before1 = out->GetOutputSource(1);
        Qvd_ns::TAudioID source = Channel(*c, test.SourceRow)->GetAudioID(test.SourceSub);
        auto drop = Drop(*c, &source, OutPairRow);
        if (test.Side)
            (void)drop->SetParam<bool>(test.Side, true);
        ASSERT_TRUE(c->PerformAction(TQXMEditCtrlIOUnitSignals::SetAudioSourceAction, drop.get()))
            << test.Name;
        // Turns a marker into the id value for this case's source. Side 0 is given 0 as its
        // earlier value, which is what the reset left there.
        const auto expect = [&](std::int64_t what, std::uint32_t before) -> std::uint32_t {
            switch (what) {
            case Sub0:
                return WithSub(source, 0);
            case Sub1:
                return WithSub(source, 1);
            case AsGiven:
                return source.GetValue();
            case Before:
                return before;
            default:
                return 0;
            }
        };
        EXPECT_EQ(out->GetOutputSource(0), expect(test.Side0, 0)) << test.Name;
        EXPECT_EQ(out->GetOutputSource(1), expect(test.Side1, before1)) << test.Name;
        // The action empties the drag object, which is why the tests build a new one for another
        // action.
        EXPECT_TRUE(drop->GetSrcObjects().Empty()) << test.Name;
        EXPECT_TRUE(drop->GetHitObjects().Empty()) << test.Name;
    }
}

TEST_F(IOUnitSignalsTest, TheAudioSourceIsOneUndoStepUnderItsCaption)
{
    auto c = MakeSignals();
    Qvd_ns::TAudioID source = Channel(*c, StreamPairRow)->GetAudioID(0);
    auto drop = Drop(*c, &source, OutPairRow);
    const std::uint32_t steps = UndoStepCount();
    ASSERT_TRUE(c->PerformAction(TQXMEditCtrlIOUnitSignals::SetAudioSourceAction, drop.get()));
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // The undo text is the action's caption followed by the controller's element type name.
    EXPECT_EQ(LastUndoText(), "Set Audio-Source to Output-Channel IOUnit Signal");
    EXPECT_NE(Side(*c, OutPairRow, 0), 0u);
    EXPECT_NE(Side(*c, OutPairRow, 1), 0u);
}

TEST_F(IOUnitSignalsTest, AnUnassignedSourceClearsTheSidesAndSetsThePickerUpForNoDestination)
{
    auto c = MakeSignals();
    Qvd_ns::TAudioID source = Channel(*c, StreamPairRow)->GetAudioID(0);
    auto first = Drop(*c, &source, OutPairRow);
    ASSERT_TRUE(c->PerformAction(TQXMEditCtrlIOUnitSignals::SetAudioSourceAction, first.get()));
    Qvd_ns::TAudioID empty(Project.get(), 0u);
    auto drop = Drop(*c, &empty, OutPairRow);
    ASSERT_TRUE(c->PerformAction(TQXMEditCtrlIOUnitSignals::SetAudioSourceAction, drop.get()));
    EXPECT_EQ(Side(*c, OutPairRow, 0), 0u);
    EXPECT_EQ(Side(*c, OutPairRow, 1), 0u);
    // The application has received a single message over both drops, and it carries 0 as its
    // WParam for no destination.
    const auto received = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SELECT);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].WParam, 0u);
}

TEST_F(IOUnitSignalsTest, DropsAreAcceptedOnlyOnTheRowsThatTakeThem)
{
    auto c = MakeSignals();
    Qvd_ns::TAudioID audio = Channel(*c, Mic1Row)->GetAudioID(0);
    Qvd_ns::TLogicID logic(0x01000005u, 0u);
    struct TCase
    {
        const char* Name;
        Bo_ns::IQXMEditObject* Source;
        std::int32_t Row;
        bool Accepted;
        std::int32_t Action;
    };
    // An output logic takes a logic id, an output or a stream channel an audio id. A refused pair
    // leaves the action at 0, while the accepted ones must arrive at their own action number.
    const std::vector<TCase> cases{
        {"logic id on a channel", &logic, Out3Row, false, 0},
        {"logic id on an output logic", &logic, LampRow, true, 176},
        {"audio id on a plain input", &audio, Mic1Row + 1, false, 0},
        {"audio id on a stream channel", &audio, StreamInRow, true, 179},
        {"audio id on an output", &audio, Out3Row, true, 175},
    };
    for (const TCase& test : cases) {
        auto drag = Drop(*c, test.Source, test.Row);
        // Cleared first, so acceptance can only come from DoDragOver.
        drag->SetAccept(false);
        (void)c->DoDragOver(drag.get());
        EXPECT_EQ(drag->GetAccept(), test.Accepted) << test.Name;
        EXPECT_EQ(drag->GetActionID(), test.Action) << test.Name;
    }
}

TEST_F(IOUnitSignalsTest, AStreamSubscriptionTakesTheSourcesTextOrTheGivenOne)
{
    auto c = MakeSignals();
    Qvd_ns::TAudioID audio = Channel(*c, Mic1Row)->GetAudioID(0);
    auto drop = Drop(*c, &audio, StreamInRow);
    ASSERT_TRUE(c->PerformAction(TQXMEditCtrlIOUnitSignals::SetStreamAction, drop.get()));
    Qvd_ns::TIOChannel* stream = Channel(*c, StreamInRow);
    EXPECT_EQ(stream->GetPropertyText(u"DefaultSubscr", nullptr, u""),
              audio.GetDisplayText(false, true, true, false));
    EXPECT_EQ(LastUndoText(), "Set Stream subscription IOUnit Signal");
    // There is no source object this time: the text parameter alone supplies the subscription and
    // replaces the one taken from the audio ID.
    auto given = Drop(*c, nullptr, StreamInRow);
    (void)given->SetParam<Platform::UString>(u"STREAM_SOURCE", u"Studio B");
    ASSERT_TRUE(c->PerformAction(TQXMEditCtrlIOUnitSignals::SetStreamAction, given.get()));
    EXPECT_EQ(stream->GetPropertyText(u"DefaultSubscr", nullptr, u""), u"Studio B");
}

TEST_F(IOUnitSignalsTest, AnOutputLogicTakesALogicSourceAndLosesItsFlankWithIt)
{
    auto c = MakeSignals();
    Qvd_ns::TOutputLogic* lamp = Logic(*c, LampRow);
    ASSERT_NE(lamp, nullptr);
    // This points at the logic's own property, so the checks after each action read the new value
    // without fetching it again.
    Qvd_ns::TLogicID* current = lamp->GetPropValue<Qvd_ns::TLogicID>(u"Source");
    ASSERT_NE(current, nullptr);
    // A source on the device's own logic: some value with a flank that names a signal.
    Qvd_ns::TLogicID source(*current);
    (void)source.SetValue(0x01000005);
    (void)source.SetFlank(2);
    auto drop = Drop(*c, &source, LampRow);
    ASSERT_TRUE(c->PerformAction(TQXMEditCtrlIOUnitSignals::SetLogicSourceAction, drop.get()));
    // Just the low 16 bits are compared, so 0x01000005 must come back with 5 there, whatever the
    // upper half holds.
    EXPECT_EQ(current->GetValue() & 0xFFFF, 5u);
    std::int32_t flags = 0;
    // Column 4 shows the flank as an image: a kept flank of 2 gives the image at the offset + 2.
    EXPECT_EQ(c->GetElementImageIndex(Row(*c, LampRow), 4, flags),
              static_cast<std::int32_t>(current->GetFlank()) + c->GetFlankImageOffset());
    // The copy starts from the assigned source, but with its low 16 bits at 0 it names no signal.
    // The action then drops the flank too, and the image index becomes -1.
    Qvd_ns::TLogicID cleared(*current);
    (void)cleared.SetValue(0x01000000);
    auto clear = Drop(*c, &cleared, LampRow);
    ASSERT_TRUE(c->PerformAction(TQXMEditCtrlIOUnitSignals::SetLogicSourceAction, clear.get()));
    EXPECT_EQ(current->GetFlank(), 0u);
    EXPECT_EQ(c->GetElementImageIndex(Row(*c, LampRow), 4, flags), -1);
}

TEST_F(IOUnitSignalsTest, StereoOnTwoMonoChannelsOfAPairSwitchesThePairOnce)
{
    auto c = MakeSignals();
    Qvd_ns::IAudio* audio = Device->GetAudio();
    // The pair is split without going through the controller, so the list must be updated by hand;
    // it grows from eight to nine rows, with Out 2 in a row of its own.
    ASSERT_TRUE(audio->SetChannelStereo(Channel(*c, OutPairRow), false));
    c->UpdateObjectsList();
    ASSERT_EQ(c->GetElementCount(nullptr, false, true), 9);
    ASSERT_EQ(Text(*c, OutPairRow + 1, 1), "Out 2");
    auto params = Drop(*c, nullptr, -1);
    // Both halves are sources, yet they belong to one pair, and the nine rows become eight again.
    params->AddSrcObject(c->GetElementObject(nullptr, OutPairRow), false);
    params->AddSrcObject(c->GetElementObject(nullptr, OutPairRow + 1), false);
    (void)params->SetParam<bool>(u"StereoON", true);
    ASSERT_TRUE(c->PerformAction(TQXMEditCtrlIOUnitSignals::ChangeStereoAction, params.get()));
    ASSERT_EQ(c->GetElementCount(nullptr, false, true), 8);
    EXPECT_EQ(Text(*c, OutPairRow, 3), "Stereo");
    EXPECT_EQ(LastUndoText(), "Change Channel Stereo IOUnit Signal");
    // The element is fetched again, since the rows were rebuilt; the joined channel must be
    // selected in the new list.
    EXPECT_TRUE(c->FindInSelection(c->GetElementObject(nullptr, OutPairRow)));
}

TEST_F(IOUnitSignalsTest, MuteLogicsAreSetOnEverySelectedChannel)
{
    auto c = MakeSignals();
    for (const std::int32_t row : {OutPairRow, Out3Row}) {
        Qvd_ns::TAudioID source = Channel(*c, Mic1Row)->GetAudioID(0);
        auto drop = Drop(*c, &source, row);
        ASSERT_TRUE(c->PerformAction(TQXMEditCtrlIOUnitSignals::SetAudioSourceAction, drop.get()));
    }
    // With no hit row, the one action below covers both selected rows under a single caption.
    ASSERT_TRUE(c->SelectIndices({OutPairRow, Out3Row}, true, false));
    auto mute = Drop(*c, nullptr, -1);
    (void)mute->SetParam<std::uint32_t>(u"Value", 3);
    (void)mute->SetParam<bool>(u"Checked", true);
    ASSERT_TRUE(c->PerformAction(TQXMEditCtrlIOUnitSignals::SetMuteLogicsAction, mute.get()));
    EXPECT_EQ(Text(*c, OutPairRow, 6), "*");
    EXPECT_EQ(Text(*c, Out3Row, 6), "*");
    EXPECT_EQ(LastUndoText(), "Set MuteLogics on Outputroutings IOUnit Signal");
}

TEST_F(IOUnitSignalsTest, ADoubleClickOnInfoShowsTheCurrentSourceInItsPicker)
{
    auto c = MakeSignals();
    Qvd_ns::TAudioID source = Channel(*c, Mic1Row)->GetAudioID(0);
    auto drop = Drop(*c, &source, Out3Row);
    ASSERT_TRUE(c->PerformAction(TQXMEditCtrlIOUnitSignals::SetAudioSourceAction, drop.get()));
    // Column 1 isn't the Info column, so no picker may be addressed; column 4 is.
    c->DoDblClick(Out3Row, 1);
    EXPECT_TRUE(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW).empty());
    c->DoDblClick(Out3Row, 4);
    const auto audio = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW);
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0].Msg, 1138u);
    // LParam carries the address of an audio ID. It must still be readable here, after the double
    // click has returned, so it can't point at a temporary of the handler.
    auto* shown = reinterpret_cast<Qvd_ns::TAudioID*>(audio[0].LParam);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetValue(), source.GetValue());
    c->DoDblClick(LampRow, 4);
    EXPECT_EQ(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW).size(), 1u);
}

TEST_F(IOUnitSignalsTest, OnlyTheLabelAndAFormatSwitchableStereoCellAreEdited)
{
    // Offers the format option for types 1 and 2 alone, so the test itself decides which rows can
    // switch between mono and stereo.
    class TFormatTypes : public TQXMEditCtrlIOUnitSignals
    {
    public:
        using TQXMEditCtrlIOUnitSignals::TQXMEditCtrlIOUnitSignals;
        void ListIOTypeOptions(std::int32_t ioType, Bo_ns::TObjectsList& list) override
        {
            if (ioType == 2 || ioType == 1)
                list.Add(Bo_ns::TListObject(0, u"IO_OPTIONS.IOP_FORMAT", 0));
        }
    };
    auto c = Make<TFormatTypes>(BlockOf(*Unit), nullptr, nullptr);
    c->SetSignalFilter(AllSignals);
    const auto allowed = [&](std::int32_t row, std::int32_t column) {
        // Starts as false, so a cell for which AllowEdit leaves the answer alone counts as not
        // editable.
        bool answer = false;
        c->AllowEdit({}, c->GetElementObject(nullptr, row), column, answer);
        return answer;
    };
    EXPECT_TRUE(allowed(LampRow, 2));
    EXPECT_TRUE(allowed(Mic1Row, 2));
    EXPECT_FALSE(allowed(Mic1Row, 1));
    EXPECT_TRUE(allowed(OutPairRow, 3));
    EXPECT_FALSE(allowed(LampRow, 3)) << "a logic port";
    EXPECT_FALSE(allowed(Out3Row, 3)) << "a one-channel range";
    EXPECT_FALSE(allowed(StreamPairRow, 3)) << "a type without the format option";
    Qxm_ctrls::TInplaceEditorDesc editor;
    c->CreateEditor({}, c->GetElementObject(nullptr, OutPairRow), 3, editor);
    // The stereo cell offers a choice of two, with Stereo second, whereas the label cell is a free
    // text line limited to 16 characters.
    ASSERT_EQ(editor.Kind, Qxm_ctrls::TInplaceEditorDesc::TKind::ekDropDown);
    ASSERT_EQ(editor.Items.size(), 2u);
    EXPECT_EQ(editor.Items[1].Text, u"Stereo");
    Qxm_ctrls::TInplaceEditorDesc label;
    c->CreateEditor({}, c->GetElementObject(nullptr, OutPairRow), 2, label);
    EXPECT_EQ(label.Kind, Qxm_ctrls::TInplaceEditorDesc::TKind::ekLineEdit);
    EXPECT_EQ(label.MaxLength, 16);
}

TEST_F(IOUnitSignalsTest, ALabelTypedInPlaceIsCutAtSixteenCharacters)
{
    auto c = MakeSignals();
    ASSERT_TRUE(c->SelectIndex(Out3Row));
    // Nineteen characters are typed and the first 16 are kept, which cuts within the word twenty.
    // The channel and the cell must agree on the shortened text.
    c->EditChanged({}, c->GetElementObject(nullptr, Out3Row), 2, u"A label of twenty c");
    EXPECT_EQ(Channel(*c, Out3Row)->GetCaption(0), u"A label of twent");
    EXPECT_EQ(Text(*c, Out3Row, 2), "A label of twent");
}

TEST_F(IOUnitSignalsTest, ALabelTypedInPlacePassesTheLabelEditorsFilter)
{
    auto c = MakeSignals();
    Qxm_ctrls::TECLabelEditGUIProvider& labels = *c->GetLabelEditProvider();
    ASSERT_EQ(labels.GetCharFilter(), &Bo_ns::CharFilterFWCompliant());
    ASSERT_TRUE(c->SelectIndex(Out3Row));
    struct TCase
    {
        const Bo_ns::ICharFilter* Filter;
        const char16_t* Typed;
        const char16_t* Label;
    };
    // The firmware set limits what a device is sent, not what may be typed; a set that
    // refuses typed characters makes each of them "_", as the label editor does.
    const TCase cases[] = {
        {&Bo_ns::CharFilterFWCompliant(), u"Out`3", u"Out`3"},
        {&Bo_ns::CharFilterHostName(), u"Out 3!", u"Out_3_"},
        {&Bo_ns::CharFilterHostName(), u"Out 3! and more text", u"Out_3__and_more_"},
    };
    for (const TCase& test : cases) {
        // In the third case spaces and the exclamation mark become underscores, and the cut at 16
        // falls right after the underscore behind the word more: Out_3_ and _and_more_ are 6 + 10
        // characters.
        labels.SetCharFilter(test.Filter);
        c->EditChanged({}, c->GetElementObject(nullptr, Out3Row), 2, test.Typed);
        EXPECT_EQ(Channel(*c, Out3Row)->GetCaption(0), test.Label)
            << Platform::UStringToUtf8(test.Typed);
    }
}

TEST_F(IOUnitSignalsTest, TheSameFilterRebuildsNothingAndAFilterWhileOffIsOnlyStored)
{
    auto c = MakeSignals();
    // A rebuild would create new row objects, so the unchanged pointer is taken as the sign that
    // there was none.
    Bo_ns::IQXMEditObject* first = c->GetElementObject(nullptr, 0);
    c->SetSignalFilter(AllSignals);
    EXPECT_EQ(c->GetElementObject(nullptr, 0), first);
    c->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    // 0x1 and 0x400 are left out here. The controller is off, so the mask is stored and read back,
    // but it takes effect with the update after switching on again: two rows remain of eight.
    c->SetSignalFilter(0x4000 | 0x22 | 0x40000000 | 0x80000000);
    EXPECT_EQ(c->GetSignalFilter(), 0x4000u | 0x22 | 0x40000000 | 0x80000000);
    c->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    c->UpdateObjectsList();
    EXPECT_EQ(c->GetElementCount(nullptr, false, true), 2);
}

TEST_F(IOUnitSignalsTest, TheColumnsFollowTheContext)
{
    TCallLog log;
    TRecordingTreeView* view = nullptr;
    // The view pointer is not owned: the factory hands the object to the controller, so it may be
    // used only while c lives in the block below.
    Qxm_ctrls::SetVisualizerFactory(
        [&](Qxm_ctrls::TQXMEditControllerBase& controller, Platform::Ui::TControlHandle control) {
            auto made = std::make_unique<TRecordingTreeView>(&controller, control, "tree", log);
            view = made.get();
            return made;
        });
    int control = 0;
    {
        auto c = MakeSignals();
        ASSERT_TRUE(c->SetGUIControl(Platform::Ui::TControlHandle(&control), true));
        ASSERT_NE(view, nullptr);
        // Each entry is the column's caption, its width and its option bits, as put together by
        // SetColumn.
        EXPECT_EQ(view->Columns, (std::vector<std::string>{
                                     "Tag 30 0", "Original Label 100 0", "Label 100 0",
                                     "Stereo 50 4", "Info 30 4", "Source 100 0", "Mute 100 0"}));
        EXPECT_EQ(view->Calls, (std::vector<std::string>{"color 12836838", "header shown",
                                                         "no lines", "full row", "height 17"}));
        view->Calls.clear();
        // Without a context the view gets a hidden header of height 1 and no columns, and the
        // color is set again first.
        c->SetContext(nullptr, true, nullptr);
        EXPECT_TRUE(view->Columns.empty());
        EXPECT_EQ(view->Calls, (std::vector<std::string>{"color 12836838", "header hidden",
                                                         "columns removed", "height 1"}));
        Platform::TMessage edit{Qxm_ctrls::QXM_WM_EC_EDIT_CELL, 0, 2, 0};
        c->DoHandleECMsg(edit);
        EXPECT_EQ(view->Calls.back(), "edit 2");
        // What was received so far is dropped, so the two refresh messages below can come only
        // from the controller's destruction at the end of this block.
        App.Received.clear();
    }
    const auto released = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER);
    ASSERT_EQ(released.size(), 2u);
    EXPECT_EQ(released[0].LParam, 1);
    EXPECT_EQ(released[1].LParam, 2);
    Qxm_ctrls::SetVisualizerFactory({});
}

}  // namespace Testing

namespace Testing {

TEST_F(IOUnitSignalsTest, AddingOrDeletingFaderChannelsRebuildsTheListKeepingItsSelection)
{
    class TFaderChannels : public TTestUnitController
    {
    public:
        // The type ID is the one thing that sets this controller apart from the fixture's, so it's
        // what the signal list can recognize the sender by.
        std::uint32_t GetControllerTypeID() const override { return 0x01120021; }
    };
    TFaderChannels faders;
    auto c = MakeSignals();
    ASSERT_TRUE(c->SelectIndices({OutPairRow, Out3Row}, true, false));
    for (const Qxm_ctrls::TQXMEditControllerAction action : {1, 7}) {
        // For both actions state 2 leaves the selection empty, and state 6 brings back the eight
        // rows with indices 4 and 5 selected. The calls have to come in this order, as the
        // selection must be remembered before it's emptied.
        c->DoOnNotifyActionState(nullptr, &faders, action, 2, nullptr);
        EXPECT_EQ(c->GetSelectedCount(), 0u) << action;
        c->DoOnNotifyActionState(nullptr, &faders, action, 6, nullptr);
        EXPECT_EQ(c->GetElementCount(nullptr, false, true), 8) << action;
        Qxm_ctrls::TECIndexSet selected;
        (void)c->GetSelectionIndices(selected);
        EXPECT_EQ(selected, (Qxm_ctrls::TECIndexSet{OutPairRow, Out3Row})) << action;
    }
}

}  // namespace Testing

namespace Testing {

TEST_F(IOUnitSignalsTest, AClickOrFocusOnTheFirstSelectedRowTellsTheSelectionAgain)
{
    auto c = MakeSignals();
    std::vector<std::size_t> heard;
    c->SetOnMultiSelect([&heard](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& objects) {
        heard.push_back(objects.Count());
    });
    (void)c->ClearSelection(false);
    ASSERT_TRUE(c->SelectIndex(Mic1Row));
    heard.clear();
    c->DoOnSelectionClick(Row(*c, Mic1Row));
    c->DoOnFocusElement(Row(*c, Mic1Row));
    EXPECT_EQ(heard, (std::vector<std::size_t>{1u, 1u}));
    // Another row or none is not the selection.
    c->DoOnSelectionClick(Row(*c, Out3Row));
    c->DoOnSelectionClick(nullptr);
    c->DoOnFocusElement(Row(*c, Out3Row));
    EXPECT_EQ(heard, (std::vector<std::size_t>{1u, 1u}));
    // heard is declared after c and so is destroyed before it; without this line the controller
    // would be left with a handler that refers to a dead vector.
    c->SetOnMultiSelect(nullptr);
}

TEST_F(IOUnitSignalsTest, SelectingAUnitInTheBrowserListsItsSignals)
{
    class TBrowser : public TTestUnitController
    {
    public:
        explicit TBrowser(Qvd_ns::TIOUnit& unit)
            : FUnit(unit)
        {}
        std::uint32_t GetControllerTypeID() const override { return 0x01120057; }
        void FillElementList(Bo_ns::TObjectsList* list,
                             Bo_ns::TListObject* parent,
                             std::int32_t level) override
        {
            // Just the top level is replaced by the one row; a null list or a deeper parent goes
            // to the inherited filling.
            if (!list || (parent && parent != GetRootListObject())) {
                TTestUnitController::FillElementList(list, parent, level);
                return;
            }
            auto* row = new Qvlogic_ns::TCtrlIOUnitBrowseData();
            // Kind, address and object together make this a row for the unit as a whole: item 0 is
            // no port.
            row->SetRowKind(1);
            row->SetFromPortAddress(
                Qvd_ns::TUnitItemIdent(1, static_cast<std::uint16_t>(FUnit.GetID()), 0));
            row->SetReferencedObject(&FUnit);
            list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(row), 1, u"", 0));
            (void)(*list)[list->Count() - 1].SetFlags(Bo_ns::TListObject::lofOwned, true);
        }

    private:
        Qvd_ns::TIOUnit& FUnit;
    };
    TBrowser browser(*Unit);
    browser.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    browser.SetContext(DeviceBlock(), true, nullptr);
    ASSERT_EQ(browser.GetElementCount(nullptr, false, true), 1);
    TQXMEditCtrlIOUnitSignals signals(nullptr, nullptr);
    // The filter can be set while the controller is still off, as it's stored until the first list
    // is built.
    signals.SetSignalFilter(AllSignals);
    signals.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    // Once linked, the signal list takes its context from the browser's selection. The test never
    // calls SetContext on it, so the null context and the empty list follow from clearing the
    // browser, and the unit with its eight rows from selecting it.
    ASSERT_TRUE(signals.SetMaster(&browser));
    signals.SetECSelect(&browser);
    (void)browser.ClearSelection(true);
    EXPECT_EQ(signals.GetContext(), nullptr);
    EXPECT_EQ(signals.GetElementCount(nullptr, false, true), 0);
    ASSERT_TRUE(browser.SelectIndex(0));
    EXPECT_EQ(signals.GetContext(), BlockOf(*Unit));
    EXPECT_EQ(signals.GetElementCount(nullptr, false, true), 8);
    EXPECT_TRUE(signals.GetOptions()->Contains(3)) << "a device that is in no wizard mode";
    (void)signals.ReleaseMaster();
}

}  // namespace Testing
