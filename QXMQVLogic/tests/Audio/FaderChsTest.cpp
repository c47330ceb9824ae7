// The fader channel controller: the device-wide channel limit, the checks before an add, insert
// behind the selection, the texts and row heights, the picker requests, drops of audio sources
// and clean-feed channels.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/CellCanvasIntf.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVLogic/Audio/Ctrlfaderchs.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Messages/MessageTable.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerFaderChs;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;

namespace {

/// A canvas that records the texts drawn and the brush styles set.
class TTextCanvas : public Qxm_ctrls::ICellCanvas
{
public:
    Platform::Ui::TColor GetPenColor() const override { return 0; }
    void SetPenColor(Platform::Ui::TColor /*color*/) override {}
    Platform::Ui::TColor GetBrushColor() const override { return 0; }
    void SetBrushColor(Platform::Ui::TColor /*color*/) override {}
    // Kept in call order, so a test can see that a style set for drawing is put back afterwards.
    void SetBrushStyle(Qxm_ctrls::TCellBrushStyle style) override { Styles.push_back(style); }
    Platform::Ui::TColor GetFontColor() const override { return 0; }
    void SetFontColor(Platform::Ui::TColor /*color*/) override {}
    void SetFontStyle(Qxm_ctrls::TCellFontStyle /*style*/) override {}
    void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    // The text arrives as a view, so it is copied into a string that outlives the call. The clip
    // rectangle is not recorded.
    void TextRect(const Platform::Ui::TRect& /*clip*/,
                  std::int32_t x,
                  std::int32_t y,
                  Platform::UStringView text) override
    {
        Texts.push_back({x, y, Platform::UString(text)});
    }
    // Fixed measures keep the drawing results independent of any real font: each text is 13 high
    // and 6 wide per character, so "Vocal" measures 30.
    std::int32_t TextHeight(Platform::UStringView /*text*/) const override { return 13; }
    std::int32_t TextWidth(Platform::UStringView text) const override
    {
        return static_cast<std::int32_t>(text.size()) * 6;
    }

    // The position is stored exactly as the controller passed it, in the coordinates of the
    // rectangle given to the drawing call.
    struct TText
    {
        std::int32_t X;
        std::int32_t Y;
        Platform::UString Text;
    };
    std::vector<TText> Texts;
    std::vector<Qxm_ctrls::TCellBrushStyle> Styles;
};

}  // namespace

// Sets up the message texts that the limit and clean-feed tests compare. Its helpers read channels
// on two levels, the controller's list for one mixer and the device's list over all mixers, and
// the limit tests rely on that difference.
class FaderChsTest : public TControllerFixture
{
protected:
    FaderChsTest()
        : Formatter({})
    {
        (void)Qvlogic_ns::RegisterQVLogicMessages();
        (void)Qxminfo_ns::InfoFormatter->RegisterMessages(
            Qvd_ns::QVProjectMessages, static_cast<int>(std::size(Qvd_ns::QVProjectMessages)));
    }

    // Initialised before the constructor body, so it already exists when the message tables are
    // registered there.
    TCapturedFormatter Formatter;

    // Makes a controller without owner or init record, on the given mixer or, for null, on the
    // fixture's. Each call gives an independent controller with its own list and selection.
    std::unique_ptr<TEditControllerFaderChs> Make(Qvd_ns::IVirtualMixer* mixer = nullptr)
    {
        auto controller = std::make_unique<TEditControllerFaderChs>(nullptr, nullptr);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        // The context is the channel list of one mixer. The controller shows only these channels,
        // although its limit is counted over the device.
        controller->SetContext((mixer ? mixer : Mixer)->GetFaderChannels()->AsBO(), true, nullptr);
        return controller;
    }
    /// A new channel of the mixer, named.
    Qvd_ns::IFaderCh& AddChannel(const char16_t* name, Qvd_ns::IVirtualMixer* mixer = nullptr)
    {
        // Index -1 appends, so channels appear in the order in which the tests add them. This goes
        // straight to the mixer, past the controller's checks and its undo handling.
        Qvd_ns::IFaderCh* channel = (mixer ? mixer : Mixer)->InsertFaderCh(-1);
        // The function returns a reference, so it has neither a null to hand back nor the void
        // result that a gtest ASSERT needs. Throwing fails the test at this point.
        if (!channel)
            throw std::runtime_error("no channel");
        (void)channel->AsQVO()->AsEditObject()->SetLabel(name);
        return *channel;
    }
    // Counts the channels of all mixers of the device, which is the figure the limit is compared
    // with.
    std::uint32_t DeviceChannels()
    {
        return static_cast<std::uint32_t>(Device->GetAudio()->GetFaderChs()->AsVector()->Size());
    }
    static bool Enabled(TEditControllerFaderChs& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }
    // Reads the labels through the controller, in its order. The result shows the controller's
    // current list, which can lag behind the mixer until the list is updated.
    static std::vector<std::string> Names(TEditControllerFaderChs& controller)
    {
        std::vector<std::string> names;
        const std::int32_t count = controller.GetElementCount(nullptr, false, true);
        for (std::int32_t index = 0; index < count; ++index)
            names.push_back(
                Platform::UStringToUtf8(controller.GetElementObject(nullptr, index)->GetLabel()));
        return names;
    }
    static Bo_ns::IQXMPropertyManager& Properties(Qvd_ns::IFaderCh& channel)
    {
        return *channel.AsQVO()->AsPropertyManager();
    }
    /// An audio id of the device: its first channel's ready source as the pool would give it.
    Qvd_ns::TAudioID AudioIDOf(std::uint32_t address)
    {
        // Puts device number 1 above the address bits: address 3 gives 1 shifted left by
        // DeviceShift, plus 3. The address must stay below that shifted bit, or it would alter the
        // device number.
        return Qvd_ns::TAudioID((1u << Qvd_ns::TAudioID::DeviceShift) | address,
                                Qvd_ns::TAudioID::DefaultFlags);
    }
    // Keeps order and repeats, so comparing with a list of one id also proves that the message was
    // shown exactly once.
    std::vector<std::uint32_t> ShownIds() const
    {
        std::vector<std::uint32_t> ids;
        for (const auto& request : Presenter.Requests())
            ids.push_back(request.Id);
        return ids;
    }
};

// One channel in the first mixer and two in the second make 3 of 4, so both controllers still
// offer an add. The fourth channel, added to the first mixer, closes both, although neither list
// alone holds four.
TEST_F(FaderChsTest, TheLimitCountsTheChannelsOfEveryMixerOfTheDevice)
{
    Qvd_ns::IVirtualMixer& second = AddMixer();
    auto first = Make();
    auto other = Make(&second);
    ASSERT_EQ(first->GetMaxFaderChs(), 4u);
    (void)AddChannel(u"A");
    (void)AddChannel(u"B", &second);
    (void)AddChannel(u"C", &second);
    // The channels were added directly to the mixers after the controllers were made, so the lists
    // must be refreshed before an index can be selected.
    first->UpdateObjectsList();
    other->UpdateObjectsList();
    // Insert needs one selected channel. Selecting one in each list leaves the limit as the reason
    // when insert is refused later on.
    ASSERT_TRUE(first->SelectIndex(0));
    ASSERT_TRUE(other->SelectIndex(0));
    for (TEditControllerFaderChs* controller : {first.get(), other.get()}) {
        EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaAdd)) << "one below the limit";
        EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaInsert));
    }
    (void)AddChannel(u"D");
    // The count is read from the device and includes D at once, without a list update.
    EXPECT_EQ(first->GetDeviceChannelCount(), 4u);
    for (TEditControllerFaderChs* controller : {first.get(), other.get()}) {
        EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd));
        EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaInsert));
        EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaPaste));
    }
    // D is not shown yet, because the list was not updated after it was added. The limit above
    // reacted all the same, since it does not depend on this list.
    EXPECT_EQ(Names(*first), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Names(*other), (std::vector<std::string>{"B", "C"}));
}

// The last argument of GetConst is the fallback. The added device gets no unit here and hands back
// the 150, while the fixture's device finds its own value of 4.
TEST_F(FaderChsTest, TheLimitIsTheFirstUnitsAndOtherDevicesKeepTheBuiltInOne)
{
    Qvd_ns::IBaseDevice& other = AddDevice();
    Qvd_ns::IVirtualMixer* mixer = other.GetVirtualMixer(0);
    // The added device may or may not bring a mixer with it; one is created only if the first
    // place is empty.
    if (!mixer)
        mixer = other.AddVirtualMixer();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->AsQVO()->GetConst(u"RESOURCE.MAX_FADER_CHS", nullptr, 150), 150);
    EXPECT_EQ(Mixer->AsQVO()->GetConst(u"RESOURCE.MAX_FADER_CHS", nullptr, 150), 4);
}

// Before any context the maximum is the largest 32-bit value, so the limit would not stop an add.
// Creating and deleting have to refuse for lack of a mixer.
TEST_F(FaderChsTest, WithoutAMixerNothingCanBeAdded)
{
    TEditControllerFaderChs controller(nullptr, nullptr);
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    EXPECT_EQ(controller.GetMaxFaderChs(), 0xFFFFFFFFu) << "before any context";
    EXPECT_EQ(controller.GetCaption(), u"Fader Channel Configuration (context object invalid)");
    // Passed by reference for the new element; without a mixer the call returns false.
    Bo_ns::IQXMEditObject* created = nullptr;
    EXPECT_FALSE(controller.DoCreateElement(created, nullptr, nullptr));
    EXPECT_FALSE(controller.DoDeleteElement(nullptr));
}

TEST_F(FaderChsTest, AddAtTheLimitShowsTheLimitMessageAndAddsNothing)
{
    auto controller = Make();
    for (const char16_t* name : {u"A", u"B", u"C", u"D"})
        (void)AddChannel(name);
    // Must be set before ExecuteAdd, because the message is shown and answered within that call.
    Presenter.Expect(Qvlogic_ns::QV5_MSG_MAX_FADER_CHANNELS, 1);
    controller->ExecuteAdd();
    EXPECT_EQ(ShownIds(), (std::vector<std::uint32_t>{Qvlogic_ns::QV5_MSG_MAX_FADER_CHANNELS}));
    EXPECT_EQ(Presenter.Requests()[0].Text, u"Maximum number of Fader channels reached.");
    // The check comes before the creation: the device still has its four channels, with none added
    // and removed again.
    EXPECT_EQ(DeviceChannels(), 4u);
}

// A single Undo has to bring the device from one channel back to none, so the creation and
// whatever goes with it form one step.
TEST_F(FaderChsTest, AddMakesOneUndoStepThatTakesTheChannelAway)
{
    auto controller = Make();
    controller->ExecuteAdd();
    EXPECT_TRUE(Presenter.Requests().empty());
    ASSERT_EQ(DeviceChannels(), 1u);
    EXPECT_EQ(controller->GetElementCount(nullptr, false, true), 1);
    EXPECT_EQ(controller->GetSelectedCount(), 1u) << "the new channel is selected";
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the undo text begins with "Add" and leaves the rest open.
    EXPECT_EQ(LastUndoText().rfind("Add", 0), 0u) << LastUndoText();
    Undo();
    EXPECT_EQ(DeviceChannels(), 0u);
}

// The new channel goes to the selected index plus one. With index 1 of A, B, C selected it lands
// at index 2, before C; with index 2 selected it becomes the last.
TEST_F(FaderChsTest, InsertPlacesTheNewChannelBehindTheSelectedOne)
{
    struct TCase
    {
        const char* Name;
        std::int32_t Selected;
        // An empty string marks the place of the new channel.
        std::vector<std::string> Expected;
    };
    const TCase cases[] = {
        {"second of three", 1, {"A", "B", "", "C"}},
        {"last of three", 2, {"A", "B", "C", ""}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Bo_ns::TObjectsList channels;
        // Takes away what the previous case left, four channels in the second round. Without this,
        // three more would pass the limit of 4. The assertion ends the test if a deletion fails,
        // so the loop cannot run on without progress.
        while (DeviceChannels() > 0) {
            Bo_ns::IBlockObject* first =
                Device->GetAudio()->GetFaderChs()->AsVector()->GetByIndex(0);
            ASSERT_TRUE(Mixer->DeleteFaderCh(first->GetID()));
        }
        for (const char16_t* name : {u"A", u"B", u"C"})
            (void)AddChannel(name);
        // Made after the channels, so its list holds them from the start and needs no update.
        auto controller = Make();
        (void)controller->ClearSelection(false);
        ASSERT_TRUE(controller->SelectIndex(c.Selected));
        controller->ExecuteInsert();
        std::vector<std::string> names = Names(*controller);
        // Guards the indexing below, which reads the expected names with the same index. Three
        // channels plus the new one also just fill the limit.
        ASSERT_EQ(names.size(), 4u);
        // The new channel's default name is the device's; only its place matters.
        for (std::size_t index = 0; index < names.size(); ++index)
            if (c.Expected[index].empty())
                names[index].clear();
        // Blanking a name at the expected place does not hide a wrong position. If the new channel
        // N came first, N, A, B, C would become N, A, empty, C and differ from the expected list.
        EXPECT_EQ(names, c.Expected);
    }
}

// Insert is refused with no channel and with two selected, since the place behind the selection
// must be unambiguous. Delete works on the whole selection and stays enabled.
TEST_F(FaderChsTest, InsertNeedsExactlyOneSelectedChannel)
{
    (void)AddChannel(u"A");
    (void)AddChannel(u"B");
    auto controller = Make();
    (void)controller->ClearSelection(false);
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaInsert));
    controller->SelectAll();
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaInsert));
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaDelete));
}

TEST_F(FaderChsTest, TheCaptionNamesDeviceAndMixer)
{
    auto controller = Make();
    const Platform::UString expected =
        Device->DeviceTypeName() + u" \"" + Device->AsQVO()->GetInfoText() + u"\", "
        + Mixer->AsQVO()->AsEditObject()->GetLabel() + u" Fader Channel Configuration";
    EXPECT_EQ(controller->GetCaption(), expected);
    // The expected text is put together from the same objects the caption describes, so this also
    // looks for a literal part of the name, which would expose a device text that came out empty.
    EXPECT_NE(controller->GetCaption().find(u"TestCore"), Platform::UString::npos)
        << Platform::UStringToUtf8(controller->GetCaption());
    EXPECT_EQ(controller->GetElementTypeName(), u"Fader Channel");
}

// Column 0 shows the channel's own number, column 1 its label and column 2 its source, while
// column 4 stays empty.
TEST_F(FaderChsTest, TheColumnsShowNumberNameAndSource)
{
    Qvd_ns::IFaderCh& channel = AddChannel(u"Vocal");
    auto controller = Make();
    Bo_ns::IQXMEditObject* element = controller->GetElementObject(nullptr, 0);
    std::int32_t index = 0;
    EXPECT_EQ(controller->GetElementText(element, 0, index),
              Platform::Utf8ToUString(std::to_string(channel.GetNumber())));
    EXPECT_EQ(controller->GetElementText(element, 1, index), u"Vocal");
    Qvd_ns::TAudioID* source = channel.GetSource();
    EXPECT_EQ(controller->GetElementText(element, 2, index),
              source->GetDisplayText(true, true, false, false));
    // A stereo channel shows its source as a pair. The same element is asked again without a list
    // update, so the text has to follow the property at the time of the call.
    ASSERT_EQ(Properties(channel).SetPropValue(u"Stereo", true), 1);
    EXPECT_EQ(controller->GetElementText(element, 2, index),
              source->GetPairText(true, false, false));
    EXPECT_EQ(controller->GetElementText(element, 4, index), u"");
}

// The page break doubles the row from 18 to 36. The upper half stays free, so the controller has
// to place the texts itself.
TEST_F(FaderChsTest, APageBreakRowIsDoubleHeightWithItsTextsAtTheBottom)
{
    Qvd_ns::IFaderCh& plain = AddChannel(u"A");
    Qvd_ns::IFaderCh& broken = AddChannel(u"B");
    ASSERT_EQ(Properties(broken).SetPropValue(u"Pagebreak", true), 1);
    auto controller = Make();
    EXPECT_EQ(controller->GetElementRowHeight(plain.AsQVO()->AsEditObject()), 18);
    EXPECT_EQ(controller->GetElementRowHeight(broken.AsQVO()->AsEditObject()), 36);

    TTextCanvas canvas;
    // Left 10, top 100, right 90, bottom 136: the height of 36 matches the doubled row.
    const Platform::Ui::TRect rect{10, 100, 90, 136};
    bool defaultDraw = true;
    controller->DrawElementText(broken.AsQVO()->AsEditObject(), &canvas, 1, u"B", rect,
                                defaultDraw);
    // False tells the view that the controller has drawn the text itself; if it stayed true, the
    // view would draw it as well.
    EXPECT_FALSE(defaultDraw);
    ASSERT_EQ(canvas.Texts.size(), 1u);
    EXPECT_EQ(canvas.Texts[0].X, 10);
    // Measured from the bottom edge: 136 - 17 = 119. The lower half starts at 100 + 18 = 118, so
    // the text begins just inside it.
    EXPECT_EQ(canvas.Texts[0].Y, 136 - 17);
    // The background is made clear for the text and then set back to solid, so later cells are not
    // drawn with the changed brush.
    EXPECT_EQ(canvas.Styles,
              (std::vector<Qxm_ctrls::TCellBrushStyle>{Qxm_ctrls::TCellBrushStyle::bsClear,
                                                       Qxm_ctrls::TCellBrushStyle::bsSolid}));

    // Set again because the call above left it false; otherwise the next check could not tell
    // whether the controller had left the flag alone.
    defaultDraw = true;
    controller->DrawElementText(broken.AsQVO()->AsEditObject(), &canvas, 0, u"2", rect,
                                defaultDraw);
    EXPECT_TRUE(defaultDraw) << "the number column is the view's";
    // Still the one text from the call before, so nothing was drawn for the number column.
    EXPECT_EQ(canvas.Texts.size(), 1u);
}

TEST_F(FaderChsTest, ShowMicSourceSendsTheChannelsMicSourceWithTheRequester)
{
    Qvd_ns::IFaderCh& channel = AddChannel(u"A");
    auto controller = Make();
    (void)controller->SelectIndex(0);
    ASSERT_EQ(controller->GetSelectedCount(), 1u);
    // The controller creates the parameter object, and it goes back through ReleaseActionParams.
    // It is released only at the end, because its address is compared with the message first.
    TQXMEditCtrlDragObject* params = controller->CreateActionParams(
        TEditControllerFaderChs::ShowMicSourceAction, {}, true, false);
    ASSERT_NE(params, nullptr);
    EXPECT_TRUE(controller->PerformAction(TEditControllerFaderChs::ShowMicSourceAction, params));
    const auto sent = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW);
    ASSERT_EQ(sent.size(), 1u);
    // The first message parameter carries the parameter object that identifies the requester, the
    // second the audio id to show.
    EXPECT_EQ(sent[0].WParam, reinterpret_cast<Platform::WPARAM>(params));
    auto* mic = Properties(channel).GetPropValue<Qvd_ns::TAudioID>(u"MicSource");
    ASSERT_NE(mic, nullptr);
    // Converted to the interface before it becomes a number. A pointer to the class and one to its
    // interface can have different addresses, and the message carries the interface pointer.
    EXPECT_EQ(sent[0].LParam,
              reinterpret_cast<Platform::LPARAM>(static_cast<Qvd_ns::IAudioID*>(mic)));
    (void)controller->ReleaseActionParams(params);
}

// No parameter object is passed in here. The controller has to supply one for its show action, so
// the test can only check that it is not null.
TEST_F(FaderChsTest, ADoubleClickShowsTheSourceWithItsOwnRequester)
{
    Qvd_ns::IFaderCh& channel = AddChannel(u"A");
    auto controller = Make();
    (void)controller->SelectIndex(0);
    controller->DoDblClick(0, 1);
    const auto sent = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].WParam, 0u) << "the parameter object of the show action";
    EXPECT_EQ(sent[0].LParam, reinterpret_cast<Platform::LPARAM>(
                                  static_cast<Qvd_ns::IAudioID*>(channel.GetSource())));

    (void)controller->ClearSelection(false);
    // The recorded messages are not reset, so the count staying at 1 means that this double click
    // sent nothing.
    controller->DoDblClick(-1, 0);
    EXPECT_EQ(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW).size(), 1u)
        << "nothing selected, nothing shown";
}

// Two separate steps: sleeping deselects the source in the picker, and only destruction sends the
// release. The inner block ends the controller's life before the second check.
TEST_F(FaderChsTest, SleepClearsThePickerAndDestructionReleasesIt)
{
    {
        auto controller = Make();
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmSleep);
        const auto select = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SELECT);
        // Exactly one message, without a requester and with the default audio id, which takes the
        // place of a null source.
        ASSERT_EQ(select.size(), 1u);
        EXPECT_EQ(select[0].WParam, 0u);
        EXPECT_EQ(select[0].LParam,
                  reinterpret_cast<Platform::LPARAM>(
                      static_cast<Qvd_ns::IAudioID*>(Qvd_ns::GetDefaultAudioID())));
        // Asked while the controller still lives: going to sleep alone must not release the
        // picker.
        EXPECT_TRUE(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER).empty());
    }
    const auto released = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER);
    ASSERT_EQ(released.size(), 1u) << "sent before the controller is gone";
    EXPECT_EQ(released[0].LParam, 1);
}

// The cases run one after another on the same channels. The first turns two into three, and the
// other two must only change a source, so the count stays at 3.
TEST_F(FaderChsTest, ADroppedAudioSourceBecomesAChannelsSource)
{
    (void)AddChannel(u"A");
    (void)AddChannel(u"B");
    auto controller = Make();
    // The same id serves all cases. Each case aims at a different channel, so an assignment made
    // by an earlier one cannot satisfy a later check.
    Qvd_ns::TAudioID dropped = AudioIDOf(3);
    struct TCase
    {
        const char* Name;
        // A row index of 0 or more is a hit on that channel; only then is a hit object added. The
        // negative values have none.
        std::int32_t Hit;
        bool AssignDirect;
        std::int32_t Selected;
        std::uint32_t ExpectedChannels;
        // The index of the channel that must carry the dropped source afterwards; 2 is the channel
        // newly created behind A and B.
        std::int32_t Target;
    };
    const TCase cases[] = {
        {"on empty space: a new channel", -1, false, -1, 3, 2},
        {"on a channel", 1, false, -1, 3, 1},
        {"assigned directly to the first selected", -2, true, 0, 3, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        (void)controller->ClearSelection(false);
        if (c.Selected >= 0) {
            ASSERT_TRUE(controller->SelectIndex(c.Selected));
        }
        TQXMEditCtrlDragObject drag({}, nullptr);
        drag.AddSrcObject(&dropped);
        if (c.Hit >= 0)
            drag.AddHitObject(controller->GetElementObject(nullptr, c.Hit), c.Hit);
        // Set for the negative values too, since -1 is what marks the drop on empty space.
        drag.SetHitIndex(c.Hit);
        if (c.AssignDirect) {
            // With this parameter the drop ignores the hit and goes to the first selected channel,
            // which is why only this case selects one.
            ASSERT_TRUE(drag.SetParam<bool>(u"AssignDirect", true));
        }
        controller->DoDragDrop(&drag);
        ASSERT_EQ(DeviceChannels(), c.ExpectedChannels);
        auto* target =
            dynamic_cast<Qvd_ns::IFaderCh*>(controller->GetElementObject(nullptr, c.Target));
        ASSERT_NE(target, nullptr);
        // Compared by value: the channel has a source object of its own, which takes over the
        // dropped id.
        EXPECT_EQ(target->GetSource()->GetValue(), dropped.GetValue());
    }
}

// A logic id is the only source object. Drag-over returns true because it dealt with the question,
// and the refusal is found in the accept flag.
TEST_F(FaderChsTest, ADropOfAnythingButOneAudioIDIsRefused)
{
    (void)AddChannel(u"A");
    auto controller = Make();
    Qvd_ns::TLogicID logic(0u, 0u);
    TQXMEditCtrlDragObject drag({}, nullptr);
    drag.AddSrcObject(&logic);
    drag.AddHitObject(controller->GetElementObject(nullptr, 0), 0);
    EXPECT_TRUE(controller->DoDragOver(&drag));
    EXPECT_FALSE(drag.GetAccept());
    // Moves the drop to empty space, where an audio id would create a channel. The count must stay
    // at 1 even though the drop is carried out despite the refusal.
    drag.SetHitIndex(-1);
    controller->DoDragDrop(&drag);
    EXPECT_EQ(DeviceChannels(), 1u);
}

// The selection is treated as a whole. With fewer buses left than selected channels, none of them
// is made a clean feed, not even as many as would still fit.
TEST_F(FaderChsTest, TooFewCleanFeedBusesRefuseTheWholeSelection)
{
    (void)AddChannel(u"A");
    (void)AddChannel(u"B");
    auto controller = Make();
    controller->SelectAll();
    // Buses of the mixer up to where one more clean feed is all the device allows.
    std::uint32_t message = 0;
    // Uses up buses until fewer than 2 are allowed. The query also writes the id of the matching
    // message into its first argument; the guard bounds the loop at 200 rounds.
    for (std::int32_t guard = 0; guard < 200 && Mixer->GetCleanFeedsAllowed(message, 2) >= 2;
         ++guard)
        if (!Mixer->InsertCleanFeedBus(0, nullptr))
            break;
    // Confirms that the loop ended at the limit and not through the guard or a failed insertion,
    // and leaves in message the id expected below.
    ASSERT_LT(Mixer->GetCleanFeedsAllowed(message, 2), 2);
    // A clean-feed bus may bring channels of its own: the question counts the selection.
    const std::uint32_t selected = controller->GetSelectedCount();
    ASSERT_GE(selected, 2u);
    TQXMEditCtrlDragObject* params =
        controller->CreateActionParams(TEditControllerFaderChs::CleanFeedAction, {}, true, false);
    // Lets the action show its message to the user; Value asks for clean feeds to be made, not
    // removed.
    ASSERT_TRUE(params->SetParam<bool>(u"InteractUser", true));
    ASSERT_TRUE(params->SetParam<bool>(u"Value", true));
    Presenter.Expect(message, 1);
    bool handled = false;
    bool update = false;
    // The result and the flag say different things: false means that the action did not succeed,
    // while handled tells the caller that the controller has dealt with it.
    EXPECT_FALSE(
        controller->DoOnAction(TEditControllerFaderChs::CleanFeedAction, params, handled, update));
    EXPECT_TRUE(handled);
    // One message for the whole selection, not one for each channel.
    ASSERT_EQ(ShownIds(), (std::vector<std::uint32_t>{message}));
    EXPECT_EQ(Presenter.Requests()[0].Letters, u"O");
    // The selected count and the constant name, formatted by the formatter.
    EXPECT_EQ(Presenter.Requests()[0].Text,
              Qxminfo_ns::InfoFormatter
                  ->GetMessageText(message, static_cast<std::int32_t>(selected),
                                   Platform::UString(u"cleanfeed buses"))
                  .substr(10));
    // Looks at both named channels, because a partial change would leave the first one set.
    for (std::int32_t index = 0; index < 2; ++index) {
        auto* channel =
            dynamic_cast<Qvd_ns::IFaderCh*>(controller->GetElementObject(nullptr, index));
        EXPECT_FALSE(Properties(*channel).GetPropValue<bool>(u"CleanFeed", false));
    }
    (void)controller->ReleaseActionParams(params);
}

// Two channels are selected, yet a single question is expected: the answer counts for the whole
// selection.
TEST_F(FaderChsTest, UnmakingCleanFeedsAsksOnceForAllChannels)
{
    (void)AddChannel(u"A");
    (void)AddChannel(u"B");
    auto controller = Make();
    controller->SelectAll();
    TQXMEditCtrlDragObject* params =
        controller->CreateActionParams(TEditControllerFaderChs::CleanFeedAction, {}, true, false);
    ASSERT_TRUE(params->SetParam<bool>(u"InteractUser", true));
    (void)params->SetParam<bool>(u"Value", false);
    Presenter.Expect(Qvd_ns::QV_MSG_REMOVE_CLEANFEED_BUS, 7);
    bool handled = false;
    bool update = false;
    (void)controller->DoOnAction(TEditControllerFaderChs::CleanFeedAction, params, handled, update);
    EXPECT_TRUE(handled);
    // One id in the list, so the second channel did not bring the question up again.
    EXPECT_EQ(ShownIds(), (std::vector<std::uint32_t>{Qvd_ns::QV_MSG_REMOVE_CLEANFEED_BUS}));
    EXPECT_EQ(Presenter.Requests()[0].Letters, u"YN");
    // The wording follows the Value parameter, which is false here and gives "Unmake". The
    // parameter object must therefore still exist when the undo text is requested.
    EXPECT_EQ(controller->GetActionUndoText(TEditControllerFaderChs::CleanFeedAction, params),
              u"Unmake FaderCh(s) CleanFeed");
    (void)controller->ReleaseActionParams(params);
}

TEST_F(FaderChsTest, ActionTextsAndSupportedIds)
{
    auto controller = Make();
    EXPECT_EQ(controller->GetActionTypeText(TEditControllerFaderChs::SetLogicAction),
              u"Set Faderchannel Logic");
    EXPECT_EQ(controller->GetActionTypeText(TEditControllerFaderChs::CleanFeedAction),
              u"Set Faderchannel CleanFeed");
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120021u);
    // These ids are enabled although the mixer has no channels and nothing is selected. Showing a
    // source depends on a selected channel and stays disabled.
    for (TQXMEditControllerAction always : {50u, 52u, 53u, 54u})
        EXPECT_TRUE(Enabled(*controller, always)) << always;
    EXPECT_FALSE(Enabled(*controller, TEditControllerFaderChs::ShowSourceAction));
}

}  // namespace Testing
