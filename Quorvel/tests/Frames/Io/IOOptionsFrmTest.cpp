// The options of a signal and of a port as the I/O configuration frame hosts them: a signals
// controller on the channel unit as the signal options' master, a unit browser on the host's
// ports as the port options' selection master.

#include <Components/Controls/ConfigControls/QXMConfigControls.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/LabelEditField.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Audio/Ctrlfaderchs.h>
#include <QXMQVLogic/IOUnits/Ctrliounitbase.h>
#include <QXMQVLogic/IOUnits/Ctrliounitconnect.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsbrowser.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsignals.h>
#include <QXMQVLogic/IOUnits/UnitTexts.h>
#include <QXMQVLogic/QVControls/CtrlIOUnitBrowseData.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Frames/Io/IOOptionsFrm.h>
#include <Quorvel/Frames/Io/PortOptionsFrm.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Quorvel_ns::TIOOptionsFrm;
using Quorvel_ns::TPortOptionsFrm;
using Qvlogic_ns::TQXMEditCtrlIOUnitSignals;

namespace {

// Part numbers for AddUnit. The signals that Select finds by name, such as "Mic 1" or "Out 3",
// belong to the unit made from ChannelsPart, while "Analog", "Internal" and "Digital" belong to
// the one made from LevelsPart.
constexpr std::uint32_t ChannelsPart = 22;
constexpr std::uint32_t LevelsPart = 27;
// A mask of seven bits, as 0x22 contributes two of them. Select searches the rows the controller
// lists under this filter, so a bit taken out here can make a test fail with "no signal".
constexpr std::uint32_t AllSignals = 0x4000 | 0x1 | 0x22 | 0x400 | 0x40000000 | 0x80000000;
// A port of the host unit that has no panel list of its own, which makes the frame fall back to
// its default panels.
constexpr std::uint16_t ConsolePort = 2;

// Asks for visibility relative to the frame, so the answer does not depend on the frame being on
// screen. The names come back sorted by character code; an expected list must be written in that
// order or passed through Sorted.
std::vector<QString> VisiblePanels(const Quorvel_ns::TBaseFrame& frame)
{
    std::vector<QString> names;
    for (QWidget* panel : frame.GetFrameData().SubPanels)
        if (panel->isVisibleTo(&frame))
            names.push_back(panel->objectName());
    std::sort(names.begin(), names.end());
    return names;
}

// Takes its argument by value, so a const table entry can be passed and stays as it is.
std::vector<QString> Sorted(std::vector<QString> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Reads the data behind the items, not their texts. An item without data would read as 0, because
// toInt gives 0 for an invalid variant.
std::vector<int> ItemValues(const QComboBox& combo)
{
    std::vector<int> values;
    for (int i = 0; i < combo.count(); ++i)
        values.push_back(combo.itemData(i).toInt());
    return values;
}

}  // namespace

/// The signal options hosted by a signals controller of the channel unit.
class IOOptionsFrmTest : public TControllerFixture
{
protected:
    // The order matters: the factory and the control classes are registered before the frame is
    // created, and the controller has its mode, context and filter before it becomes the frame's
    // master. The tests can then start with a Select, which reaches the frame through that master.
    void SetUp() override
    {
        TControllerFixture::SetUp();
        Qxm_ctrls::InstallLabelEditFieldFactory();
        Qvlogic_ns::RegisterProductControlClasses();
        Unit = &AddUnit(ChannelsPart);
        Signals = std::make_unique<TQXMEditCtrlIOUnitSignals>(nullptr, nullptr);
        Signals->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Signals->SetContext(Unit->AsQVO()->AsBO(), true, nullptr);
        Signals->SetSignalFilter(AllSignals);
        // The size is fixed here because the golden image test compares the whole frame; another
        // size gives another picture.
        Frame.reset(
            dynamic_cast<TIOOptionsFrm*>(Quorvel_ns::FrameClass_TIOOptionsFrm.Create(nullptr)));
        Frame->resize(300, 400);
        Frame->EnableFrame();
        Frame->SetMaster(Signals.get());
    }
    // The frame goes first because it was given a bare pointer to the controller. The label editor
    // factory is set through a free function and not held by the fixture, so it is emptied here to
    // keep it from reaching later tests.
    void TearDown() override
    {
        Frame.reset();
        Signals.reset();
        Qxm_ctrls::SetLabelEditFieldFactory({});
        TControllerFixture::TearDown();
    }
    /// Selects the signal row of that name in the signals controller.
    Qvd_ns::IQVObject* Select(const char16_t* name)
    {
        // A linear search over the rows by exact text, where the first match wins. When nothing
        // matches, the failure is recorded without ending the test and null is returned, which is
        // why callers follow up with ASSERT_NE.
        const std::int32_t count = Signals->GetElementCount(nullptr, false, true);
        for (std::int32_t row = 0; row < count; ++row) {
            Bo_ns::IQXMEditObject* element = Signals->GetElementObject(nullptr, row);
            std::int32_t index = 0;
            if (Signals->GetElementText(element, 1, index) != name)
                continue;
            (void)Signals->ClearSelection(false);
            // The previous selection was cleared just before, so this row is the only one selected
            // and the frame has a single object to show. A refused selection is recorded as a
            // failure, but the object is still returned.
            EXPECT_TRUE(Signals->SelectIndex(row));
            return dynamic_cast<Qvd_ns::IQVObject*>(
                TQXMEditCtrlIOUnitSignals::SignalRow(element)->GetObject());
        }
        ADD_FAILURE() << "no signal " << Platform::UStringToUtf8(name);
        return nullptr;
    }
    /// Eight mute logics in the audio system, "Mute 1" to "Mute 8".
    void NameMuteLogics()
    {
        // Eight logics are more than the three the device allows to be shown, so the tests can
        // tell the device's limit from the number of logics that exist. Labels count from 1: index
        // 0 becomes "Mute 1".
        Device->GetAudio()->ResizeMuteLogics(8);
        Bo_ns::TBOBaseVector* logics = Device->GetAudio()->GetMuteLogics()->AsVector();
        for (std::uint32_t i = 0; i < logics->Size(); ++i)
            (void)dynamic_cast<Qvd_ns::IQVObject*>(logics->GetByIndex(i))
                ->AsEditObject()
                ->SetLabel(Platform::Format(u"Mute %u", i + 1));
    }
    // Reads the stored value from the object itself and not from the frame, so a test can compare
    // what a control shows with what was written.
    static std::int32_t Property(Qvd_ns::IQVObject* object, const char16_t* name)
    {
        return object->AsPropertyManager()->GetPropValue<std::int32_t>(name, false);
    }
    /// The value of a logic output's source; 0 for none.
    static std::uint32_t LogicSource(Qvd_ns::IQVObject* logic)
    {
        Bo_ns::TQXMPropertyData value;
        if (!logic->AsPropertyManager()->GetPropertyValue(u"Source", value))
            return 0;
        // A value that holds some other kind of object also counts as no source: the cast gives
        // null and the result is 0.
        auto* id = dynamic_cast<Qvd_ns::TLogicID*>(value.AsObject());
        return id ? id->GetValue() : 0;
    }

    // Not owned here: AddUnit returns a reference, and TearDown does not delete the unit.
    Qvd_ns::TIOUnit* Unit = nullptr;
    // Declared before Frame, so that even without TearDown the members' reverse order of
    // destruction would release the frame before its master.
    std::unique_ptr<TQXMEditCtrlIOUnitSignals> Signals;
    std::unique_ptr<TIOOptionsFrm> Frame;
};

TEST_F(IOOptionsFrmTest, WithoutASignalTheFrameAsksForOne)
{
    // SetUp has already attached the signals controller, so this also covers taking a master away
    // again. The object is dropped, the title returns to its general text and one panel remains.
    Frame->SetMaster(nullptr);
    EXPECT_EQ(Frame->GetObject(), nullptr);
    EXPECT_EQ(Frame->GroupBox1->title(), QStringLiteral("Item Options"));
    EXPECT_EQ(VisiblePanels(*Frame), std::vector<QString>{QStringLiteral("IOP_None")});
}

TEST_F(IOOptionsFrmTest, EachKindOfSignalShowsThePanelsItsRelationNames)
{
    // One selected signal with the type and the panels the frame must report for it. Panels may be
    // listed in any order, since the loop sorts them before comparing.
    struct TCase
    {
        const char16_t* Signal;
        std::int32_t IOType;
        std::vector<QString> Panels;
    };
    // The rows differ in type so that the panel sets differ too. A stream pair has a panel saying
    // there is nothing to set and lacks even the info and label panels that the other four rows
    // share.
    const TCase cases[] = {
        // Outside a wizard project the selector lists are left out; the database's name of a
        // panel the frame lacks names nothing.
        {u"Mic 1",
         1,
         {QStringLiteral("IOP_FaderChannel"), QStringLiteral("IOP_Headroom250"),
          QStringLiteral("IOP_Info"), QStringLiteral("IOP_Label"), QStringLiteral("IOP_Mic8157"),
          QStringLiteral("IOP_SRC")}},
        {u"Out 3",
         2,
         {QStringLiteral("IOP_DigiOutMode"), QStringLiteral("IOP_Dither"),
          QStringLiteral("IOP_Format"), QStringLiteral("IOP_Headroom250"),
          QStringLiteral("IOP_Info"), QStringLiteral("IOP_Label"), QStringLiteral("IOP_MuteLogic"),
          QStringLiteral("IOP_Source")}},
        {u"Stream In",
         36,
         {QStringLiteral("IOP_ABONNEMENT"), QStringLiteral("IOP_FIXEDAES67"),
          QStringLiteral("IOP_Info"), QStringLiteral("IOP_Label")}},
        {u"Stream Pair", 37, {QStringLiteral("IOP_NoOptions")}},
        {u"Lamp",
         TIOOptionsFrm::LogicOutputType,
         {QStringLiteral("IOP_GPOSource"), QStringLiteral("IOP_Info"),
          QStringLiteral("IOP_Label")}},
    };
    // All cases run on the same frame, so a panel left over from the previous signal shows up as a
    // failure. The fader channel panel of "Mic 1", for example, must be gone once "Out 3" is
    // selected.
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Signal));
        Qvd_ns::IQVObject* signal = Select(c.Signal);
        ASSERT_NE(signal, nullptr);
        EXPECT_EQ(Frame->GetObject(), signal);
        EXPECT_EQ(Frame->GetIOType(), c.IOType);
        EXPECT_EQ(VisiblePanels(*Frame), Sorted(c.Panels));
        EXPECT_EQ(Frame->GroupBox1->title(), QString::fromStdU16String(c.Signal));
    }
}

TEST_F(IOOptionsFrmTest, AMonoOutputHasOneSourceAndAStereoOneTwo)
{
    // The mono output comes first and the stereo one second on the same frame, so the source panel
    // has to grow from one row of 30 to two rows, 60, and Label5 has to change from "Source" to
    // "Left Source".
    ASSERT_NE(Select(u"Out 3"), nullptr);
    EXPECT_EQ(Frame->IOP_Source->height(), 30);
    EXPECT_EQ(Frame->Label5->text(), QStringLiteral("Source"));
    EXPECT_FALSE(Frame->ASourceR->isVisibleTo(Frame.get()));
    ASSERT_NE(Select(u"Out 1/2"), nullptr);
    EXPECT_EQ(Frame->IOP_Source->height(), 60);
    EXPECT_EQ(Frame->Label5->text(), QStringLiteral("Left Source"));
    EXPECT_EQ(Frame->Label14->text(), QStringLiteral("Right Source"));
    EXPECT_TRUE(Frame->ASourceR->isVisibleTo(Frame.get()));
    // The format combo follows the channel as well: a stereo output selects the second of its two
    // items.
    EXPECT_EQ(Frame->cbFormat->currentIndex(), 1);
}

TEST_F(IOOptionsFrmTest, TheMuteBoxesFollowTheDeviceLimitAndTheRouting)
{
    // The labels must exist before the output is selected, because the box texts are taken over
    // when the frame is filled.
    NameMuteLogics();
    ASSERT_NE(Select(u"Out 3"), nullptr);
    // Goes through all boxes the frame has, not just the visible ones, so the hidden ones are also
    // checked to be disabled and unchecked. Texts are compared for the first three alone.
    for (std::size_t i = 0; i < Frame->ML.size(); ++i) {
        SCOPED_TRACE(i);
        QCheckBox* box = Frame->ML[i];
        // The mount host gives the device three mute logics.
        EXPECT_EQ(box->isVisibleTo(Frame.get()), i < 3);
        // Without a routing there is nothing to mute.
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
        if (i < 3) {
            EXPECT_EQ(box->text(), QStringLiteral("Mute %1").arg(i + 1));
        }
    }
    // The panel's height follows the visible boxes: three rows of 20 plus 6 give 66. Hidden boxes
    // take no room.
    EXPECT_EQ(Frame->IOP_MuteLogic->height(), 3 * 20 + 6);
}

TEST_F(IOOptionsFrmTest, MuteBoxesNeverExceedFiveAndAWizardShowsItsOwnNumber)
{
    // Limit is what the device allows, Shown what the project offers, and Bits the routing's mute
    // logics with bit 0 for the first box. The three vectors have one entry per box and are
    // indexed by the box number, so they need as many entries as there are boxes.
    struct TCase
    {
        std::uint32_t Limit;
        std::uint32_t Shown;
        std::uint8_t Bits;
        bool Editable;
        std::vector<bool> Visible;
        std::vector<bool> Enabled;
        std::vector<bool> Checked;
    };
    // Visible is the smallest of the limit, the shown number and five. In the first row 0x5 has
    // bits 0 and 2 set, so the first and third boxes are checked. In the second row 0xFF has eight
    // bits, but bits 5 to 7 have no box.
    const TCase cases[] = {
        {3, 3, 0x5, true, {1, 1, 1, 0, 0}, {1, 1, 1, 0, 0}, {1, 0, 1, 0, 0}},
        {8, 8, 0xFF, true, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},
        // A wizard of mode 1 offers two of the device's logics.
        {8, 2, 0x2, true, {1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {0, 1, 0, 0, 0}},
        // A routing without source shows the bits but lets nobody change them.
        {3, 3, 0x1, false, {1, 1, 1, 0, 0}, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        const auto boxes = Quorvel_ns::MuteLogicBoxes(c.Limit, c.Shown, c.Bits, c.Editable);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "limit " << c.Limit << " box " << i);
            EXPECT_EQ(boxes[i].Visible, c.Visible[i]);
            EXPECT_EQ(boxes[i].Enabled, c.Enabled[i]);
            EXPECT_EQ(boxes[i].Checked, c.Checked[i]);
        }
    }
}

TEST_F(IOOptionsFrmTest, AnInputOffersLevelsUpToWhatItsUnitReaches)
{
    // Set before the signal is selected, so that the combo filled for it already reckons with 15.
    ASSERT_TRUE(Unit->SetPropValue(u"MaxLevelIn", static_cast<std::int32_t>(15)));
    Qvd_ns::IQVObject* mic = Select(u"Mic 1");
    ASSERT_NE(mic, nullptr);
    // The channel unit reaches 24 dBu.
    std::vector<int> expected;
    // The top is the unit's 24 less the 15 set above, which is 9. From -6 to 9 in steps of one
    // makes 16 items.
    for (int level = -6; level <= 9; ++level)
        expected.push_back(level);
    EXPECT_EQ(ItemValues(*Frame->cbHeadroom250), expected);

    struct TCase
    {
        bool Output;
        std::int32_t MaxDbu;
        std::int32_t Lowest;
        std::int32_t Highest;
    };
    for (const TCase& c :
         {TCase{false, 24, -6, 9}, TCase{false, 40, -6, 39}, TCase{true, 40, -30, 0}}) {
        const Quorvel_ns::TLevelRange range = Quorvel_ns::Headroom250Range(c.Output, c.MaxDbu, 15);
        EXPECT_EQ(range.Lowest, c.Lowest);
        EXPECT_EQ(range.Highest, c.Highest);
    }
    EXPECT_EQ(Quorvel_ns::Headroom250Value(30, 40, 15), 25);
    EXPECT_EQ(Quorvel_ns::Headroom250Value(9, 24, 15), 9);
}

TEST_F(IOOptionsFrmTest, AnOutputOffersLevelsFromMinusThirtyToZero)
{
    ASSERT_NE(Select(u"Out 3"), nullptr);
    const std::vector<int> values = ItemValues(*Frame->cbHeadroom250);
    // From -30 to 0 inclusive there are 31 steps of one. The size is asserted first because front
    // and back need a filled vector.
    ASSERT_EQ(values.size(), 31u);
    EXPECT_EQ(values.front(), -30);
    EXPECT_EQ(values.back(), 0);
}

TEST_F(IOOptionsFrmTest, CombosCarryTheRelationsValuesAndSelectByValue)
{
    // A microphone is selected although most of these combos sit on panels it does not show. The
    // combos must therefore be filled whether or not their panel is visible.
    Qvd_ns::IQVObject* mic = Select(u"Mic 1");
    ASSERT_NE(mic, nullptr);
    EXPECT_EQ(ItemValues(*Frame->cbSrc), (std::vector<int>{0, 1}));
    EXPECT_EQ(ItemValues(*Frame->cbDigiMode), (std::vector<int>{0, 1}));
    // These values start at 1, so an item's index and its value differ by one: the item at index 1
    // carries the value 2 and reads "GROUP 2". Choosing an item by index instead of by value would
    // pick the wrong group.
    EXPECT_EQ(ItemValues(*Frame->cbSDIAudiogroup), (std::vector<int>{1, 2}));
    EXPECT_EQ(Frame->cbSDIAudiogroup->itemText(1), QStringLiteral("GROUP 2"));
    EXPECT_EQ(Frame->cbFormat->count(), 2);
    EXPECT_EQ(Frame->cbSrc->currentData().toInt(), Property(mic, u"SRC"));
}

TEST_F(IOOptionsFrmTest, InitComboBoxLogsTheGroupAndEachItem)
{
    // Created after SetUp has built the frame and just before the call under test, so the one
    // header line and the two item lines expected below belong to this call.
    TCapturedFormatter formatter{u"-debug:0x20005"};
    Frame->InitComboBox(Frame->cbDither, u"IOP_DitherOptions");
    EXPECT_EQ(formatter.TailsFrom("TIOOptionsFrm::InitComboBox"),
              (std::vector<std::string>{
                  "TIOOptionsFrm::InitComboBox CB=cbDither OptionGroup= IOP_DitherOptions"}));
    EXPECT_EQ(formatter.TailsFrom("Item IOP_").size(), 2u);
}

TEST_F(IOOptionsFrmTest, AChosenOptionIsOneUndoStepOfTheMaster)
{
    Qvd_ns::IQVObject* mic = Select(u"Mic 1");
    ASSERT_NE(mic, nullptr);
    const std::int32_t before = Property(mic, u"SRC");
    // Picks the value that is not stored: a stored 0 looks for 1, anything else looks for 0.
    // findData gives -1 when no item carries the value, which the next check catches.
    const int other = Frame->cbSrc->findData(before == 0 ? 1 : 0);
    ASSERT_GE(other, 0);
    const std::uint32_t steps = UndoStepCount();
    Frame->cbSrc->setCurrentIndex(other);
    // Setting the index from code does not emit the activated signal that a user's choice would,
    // so the handler is called directly. Both lines together must leave exactly one undo step.
    Frame->cbSrcSelect();
    EXPECT_NE(Property(mic, u"SRC"), before);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // Shown again, the stored value selects its item.
    ASSERT_NE(Select(u"Mic 2"), nullptr);
    ASSERT_EQ(Select(u"Mic 1"), mic);
    EXPECT_EQ(Frame->cbSrc->currentData().toInt(), Property(mic, u"SRC"));
    Undo();
    EXPECT_EQ(Property(mic, u"SRC"), before);
}

TEST_F(IOOptionsFrmTest, FillingTheFrameRunsNoAction)
{
    // Filling the frame sets combos, check boxes and texts from code. None of that may run the
    // handlers that write to the signal, or merely selecting a signal would add undo steps. The
    // names cover different kinds, so that different panels are filled.
    const std::uint32_t steps = UndoStepCount();
    for (const char16_t* name : {u"Mic 1", u"Out 3", u"Out 1/2", u"Stream In", u"Lamp"})
        ASSERT_NE(Select(name), nullptr);
    EXPECT_EQ(UndoStepCount(), steps);
}

TEST_F(IOOptionsFrmTest, TheFaderChannelBoxNeedsRoomOrAFaderChannel)
{
    ASSERT_NE(Select(u"Mic 1"), nullptr);
    EXPECT_EQ(Frame->ckbAddInputPool->text(), QStringLiteral("Add to Mixer 1"));
    EXPECT_FALSE(Frame->ckbAddInputPool->isChecked());
    EXPECT_TRUE(Frame->ckbAddInputPool->isEnabled());
    // The mount host's device takes four fader channels.
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(Mixer->InsertFaderCh(-1), nullptr);
    // The box is judged when a signal is shown, so another one is selected after the device has
    // been filled up. "Mic 2" has no fader channel and there is no room for a new one, so the box
    // is disabled.
    ASSERT_NE(Select(u"Mic 2"), nullptr);
    EXPECT_FALSE(Frame->ckbAddInputPool->isEnabled());
}

TEST_F(IOOptionsFrmTest, TheFaderChannelBoxAddsAndRemovesTheChannelsFaderChannel)
{
    Qvd_ns::IQVObject* mic = Select(u"Mic 1");
    ASSERT_NE(mic, nullptr);
    const std::uint32_t steps = UndoStepCount();
    // click acts as the user does: it toggles the box and then emits clicked, so the frame's own
    // handler runs here.
    Frame->ckbAddInputPool->click();
    // The fader channel takes the channel's pool, source and label in the same step.
    EXPECT_EQ(UndoStepCount(), steps + 1);
    Qvd_ns::IFaderCh* fader = Frame->GetFaderChannel();
    ASSERT_NE(fader, nullptr);
    EXPECT_TRUE(Frame->ckbAddInputPool->isChecked());
    EXPECT_EQ(fader->GetLabel(), u"Mic 1");
    ASSERT_NE(fader->GetSource(), nullptr);
    // Compares the values of the two audio IDs, not their addresses, since the fader channel may
    // hold an ID object of its own.
    EXPECT_EQ(fader->GetSource()->GetValue(),
              dynamic_cast<Qvd_ns::TIOChannel*>(mic)->GetFirstAudioID()->GetValue());
    Frame->ckbAddInputPool->click();
    EXPECT_EQ(Frame->GetFaderChannel(), nullptr);
    // After the removal the fader channel is looked up by its source again instead of through the
    // earlier pointer, which stood for the one just removed. The lookup goes to the audio system,
    // so the model is checked and not just the frame.
    auto* channel = dynamic_cast<Qvd_ns::IQVChannel*>(mic);
    EXPECT_EQ(Device->GetAudio()->FindFaderChBySource(channel), nullptr);
    EXPECT_EQ(UndoStepCount(), steps + 2);
    // The steps come back in reverse order: the first undo brings the removed fader channel back,
    // the second takes away the adding, and the audio system has none for this channel again.
    Undo();
    EXPECT_NE(Device->GetAudio()->FindFaderChBySource(channel), nullptr);
    Undo();
    EXPECT_EQ(Device->GetAudio()->FindFaderChBySource(channel), nullptr);
}

TEST_F(IOOptionsFrmTest, TheFaderChannelsShortEditorsSetItsPanelsHeight)
{
    // The editors of the database's classes, as the program's application gives them.
    (void)Qxm_ctrls::RegisterGenericEditors();
    App.Provider.XMLDefinitionProvider = Hwinfo_ns::GlobalHWInfoDB()->AsXMLDefinitionProvider();
    ASSERT_NE(Select(u"Mic 1"), nullptr);
    // Measured instead of written as a number, because the height of a check box depends on the
    // style and the font.
    const int box = Frame->ckbAddInputPool->height();
    // Without a fader channel the editors ask for nothing, not even for a selection.
    EXPECT_EQ(Frame->IOP_FaderChannel->height(), 2 + box + 10);
    // Two states are accepted: no line edit has been made yet, or there is one and it is hidden.
    // The first half has to stay in front, as it keeps the second from using a null pointer.
    EXPECT_TRUE(Frame->PanelFaderCh->findChildren<QLineEdit*>().isEmpty()
                || !Frame->PanelFaderCh->findChild<QLineEdit*>()->isVisibleTo(Frame.get()));
    Frame->ckbAddInputPool->click();
    ASSERT_NE(Frame->GetFaderChannel(), nullptr);
    auto* label = Frame->PanelFaderCh->findChild<QLineEdit*>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisibleTo(Frame.get()));
    EXPECT_EQ(label->text(), QStringLiteral("Mic 1"));
    EXPECT_GT(Frame->PanelFaderCh->height(), 0);
    EXPECT_EQ(Frame->IOP_FaderChannel->height(), Frame->PanelFaderCh->height() + 2 + box + 10);
    // The panels below make room.
    EXPECT_EQ(Frame->IOP_Mic8157->y(), Frame->IOP_FaderChannel->geometry().bottom() + 1);
    // Removing the fader channel must shrink the panel again and move the ones below back up, not
    // just hide the editors.
    Frame->ckbAddInputPool->click();
    EXPECT_EQ(Frame->IOP_FaderChannel->height(), 2 + box + 10);
    EXPECT_EQ(Frame->IOP_Mic8157->y(), Frame->IOP_FaderChannel->geometry().bottom() + 1);
}

TEST_F(IOOptionsFrmTest, AWizardsLastFaderChannelIsEmptiedInsteadOfRemoved)
{
    Qvd_ns::IQVObject* mic = Select(u"Mic 1");
    ASSERT_NE(mic, nullptr);
    Frame->ckbAddInputPool->click();
    Qvd_ns::IFaderCh* fader = Frame->GetFaderChannel();
    ASSERT_NE(fader, nullptr);
    // Switched on after the fader channel was added in a normal project, so the second click is
    // the one that meets the wizard's rule.
    ASSERT_TRUE(Device->AsQVO()->AsPropertyManager()->SetPropValue(u"WizMode",
                                                                   static_cast<unsigned char>(1)));
    Frame->ckbAddInputPool->click();
    Bo_ns::TBOBaseVector* faders = Device->GetAudio()->GetFaderChs()->AsVector();
    // The fader channel is the last one, so the vector keeps its single entry and the pointer
    // taken earlier can still be read. What the click clears is the label and the source.
    ASSERT_EQ(faders->Size(), 1u);
    // Without a label of its own it shows its default name.
    EXPECT_NE(fader->GetLabel(), u"Mic 1");
    // An emptied source may be a missing ID or an ID of value 0; both mean that nothing is
    // connected.
    EXPECT_TRUE(fader->GetSource() == nullptr || fader->GetSource()->GetValue() == 0u);
}

TEST_F(IOOptionsFrmTest, AWizardProjectShowsItsOwnPanelsAndItsNumberOfMuteLogics)
{
    NameMuteLogics();
    // Both wizard settings are made before the first selection, because the frame decides on its
    // panels and captions when it shows a signal.
    ASSERT_TRUE(Device->SetWizType(1));
    ASSERT_TRUE(Device->AsQVO()->AsPropertyManager()->SetPropValue(u"WizMode",
                                                                   static_cast<unsigned char>(1)));
    ASSERT_NE(Select(u"Mic 1"), nullptr);
    EXPECT_TRUE(Frame->IOP_WizardView->isVisibleTo(Frame.get()));
    // The caption depends on the project: outside a wizard the same box reads "Add to Mixer 1".
    EXPECT_EQ(Frame->ckbAddInputPool->text(), QStringLiteral("Add to InputPool"));
    ASSERT_NE(Select(u"Out 3"), nullptr);
    // Of the device's three mute logics a wizard of mode 1 offers two.
    for (std::size_t i = 0; i < Frame->ML.size(); ++i)
        EXPECT_EQ(Frame->ML[i]->isVisibleTo(Frame.get()), i < 2) << i;
}

TEST_F(IOOptionsFrmTest, TheLabelIsRenamedThroughTheSignalsWithUndo)
{
    Qvd_ns::IQVObject* mic = Select(u"Mic 1");
    ASSERT_NE(mic, nullptr);
    const std::uint32_t steps = UndoStepCount();
    Frame->LabelEdit->setFocus();
    // The typed letter is added behind the existing text, which gives "Mic 1X". Return completes
    // the edit, and the whole rename has to be one step that a single undo takes back.
    QTest::keyClicks(Frame->LabelEdit, "X");
    QTest::keyClick(Frame->LabelEdit, Qt::Key_Return);
    EXPECT_EQ(mic->AsEditObject()->GetLabel(), u"Mic 1X");
    EXPECT_EQ(UndoStepCount(), steps + 1);
    Undo();
    EXPECT_EQ(mic->AsEditObject()->GetLabel(), u"Mic 1");
}

TEST_F(IOOptionsFrmTest, ASourceChosenInTheLinkIsRoutedAndItsMuteLogicsBecomeEditable)
{
    NameMuteLogics();
    // The microphone is selected just to get its channel. The output has to be selected last,
    // because the source link acts on the signal the frame is showing.
    auto* mic = dynamic_cast<Qvd_ns::TIOChannel*>(Select(u"Mic 1"));
    ASSERT_NE(mic, nullptr);
    auto* out = dynamic_cast<Qvd_ns::TIOChannel*>(Select(u"Out 3"));
    ASSERT_NE(out, nullptr);
    const std::uint32_t steps = UndoStepCount();
    // Stands for the user's choice in the link. The routing must arrive in the output channel
    // itself and count as one undo step.
    Frame->ASourceL->ChangeAudioID(mic->GetFirstAudioID(), true);
    EXPECT_EQ(out->GetOutputSource(0), mic->GetFirstAudioID()->GetValue());
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // The panels are filled again: the routing has a source to mute now.
    ASSERT_TRUE(Frame->ML[1]->isEnabled());
    // The second box stands for bit 1, so the output's mute logics become 0x2.
    Frame->ML[1]->click();
    // Starts as false so that the true expected below can only come from GetMuteLogics.
    bool hasSource = false;
    EXPECT_EQ(out->GetMuteLogics(hasSource), 0x2);
    EXPECT_TRUE(hasSource);
    EXPECT_EQ(UndoStepCount(), steps + 2);
}

TEST_F(IOOptionsFrmTest, AStreamNameInTheLinkSubscribesTheStreamInput)
{
    auto* stream = dynamic_cast<Qvd_ns::TIOChannel*>(Select(u"Stream In"));
    ASSERT_NE(stream, nullptr);
    const std::uint32_t steps = UndoStepCount();
    // The text is set first and the link's change handler is then called by hand, as the link
    // would do after an input. The check between the two makes sure that the frame has attached a
    // handler at all.
    Frame->ALSubscription->setText(QStringLiteral("Studio A"));
    ASSERT_TRUE(Frame->ALSubscription->OnTextChange);
    Frame->ALSubscription->OnTextChange(Frame->ALSubscription);
    EXPECT_EQ(stream->GetPropertyText(u"DefaultSubscr", nullptr, u""), u"Studio A");
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(IOOptionsFrmTest, ASelectorListBoxAddsOrRemovesTheChannelAsOneUndoStep)
{
    ASSERT_TRUE(Device->SetWizType(1));
    Bo_ns::TBOBaseVector* lists = Device->GetAudio()->GetSelSourceLists()->AsVector();
    // Makes sure there are two lists, and does nothing if the device already has them. The size is
    // read after the insert, so a list put into an empty vector gets ID 1 and the next one ID 2.
    while (lists->Size() < 2) {
        Bo_ns::IBlockObject* list = lists->Insert(Bo_ns::END);
        ASSERT_NE(list, nullptr);
        (void)list->SetID(lists->Size(), 0);
    }
    // Vector positions count from 0 and the boxes from 1, so ckbAddToSelectorList2 belongs to the
    // list at position 1.
    auto* first = dynamic_cast<Qvd_ns::ISelSourceList*>(lists->GetByIndex(0));
    auto* second = dynamic_cast<Qvd_ns::ISelSourceList*>(lists->GetByIndex(1));
    ASSERT_TRUE(first && second);
    auto* mic = dynamic_cast<Qvd_ns::TIOChannel*>(Select(u"Mic 1"));
    ASSERT_NE(mic, nullptr);
    const Qvd_ns::TAudioID signal = mic->GetAudioID(0);
    EXPECT_FALSE(Frame->ckbAddToSelectorList2->isChecked());
    // Counted after the lists were inserted and the signal selected, so the numbers below cover
    // the clicks alone.
    const std::uint32_t steps = UndoStepCount();

    Frame->ckbAddToSelectorList2->click();
    EXPECT_NE(second->FindSource(signal), nullptr);
    // The first list must stay untouched, which shows that each of the two boxes works on its own
    // list.
    EXPECT_EQ(first->FindSource(signal), nullptr);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // Shown again, the box finds the channel in its list.
    ASSERT_NE(Select(u"Mic 2"), nullptr);
    EXPECT_FALSE(Frame->ckbAddToSelectorList2->isChecked());
    ASSERT_EQ(Select(u"Mic 1"), mic);
    EXPECT_TRUE(Frame->ckbAddToSelectorList2->isChecked());
    EXPECT_FALSE(Frame->ckbAddToSelectorList1->isChecked());

    Frame->ckbAddToSelectorList2->click();
    EXPECT_EQ(second->FindSource(signal), nullptr);
    EXPECT_EQ(UndoStepCount(), steps + 2);
    // The first undo reverts the removal, so the channel is in the list again; the second reverts
    // the adding.
    Undo();
    EXPECT_NE(second->FindSource(signal), nullptr);
    Undo();
    EXPECT_EQ(second->FindSource(signal), nullptr);
}

TEST_F(IOOptionsFrmTest, TheDigitalGroupsOptionsChangeTheirChannelGroupInOneStepEach)
{
    Qvd_ns::TIOUnit& levels = AddUnit(LevelsPart);
    // The controller is moved to the second unit while the member Unit still points to the channel
    // unit. From here Select finds the signals of the second unit.
    Signals->SetContext(levels.AsQVO()->AsBO(), true, nullptr);
    Qvd_ns::IQVObject* analog = Select(u"Analog");
    ASSERT_NE(analog, nullptr);
    Qvd_ns::IQVObject* internal = Select(u"Internal");
    ASSERT_NE(internal, nullptr);
    // Selected last on purpose: the three pointers are collected first, and the frame must end up
    // showing the digital input whose options are changed below.
    Qvd_ns::IQVObject* digital = Select(u"Digital");
    ASSERT_NE(digital, nullptr);
    EXPECT_EQ(VisiblePanels(*Frame), (std::vector<QString>{QStringLiteral("IOP_Info"),
                                                           QStringLiteral("IOP_SDI_AudioGroup"),
                                                           QStringLiteral("IOP_SDI_SRC")}));
    EXPECT_EQ(Frame->Label21->text(), QStringLiteral("Deembedder Audiogroup"));
    EXPECT_EQ(Frame->cbSDISrc->currentData().toInt(), 0);
    const std::uint32_t steps = UndoStepCount();

    // The internal input shares the digital one's channel group, the analog one does not.
    Frame->cbSDISrc->setCurrentIndex(Frame->cbSDISrc->findData(1));
    Frame->cbSDISrcSelect();
    // Pairs each channel with the value it must have after the change. The analog input is
    // included to show that the change stops at the channel group.
    for (const auto& [channel, converting] :
         {std::pair{digital, 1}, std::pair{internal, 1}, std::pair{analog, 0}})
        EXPECT_EQ(Property(channel, u"SRC"), converting);
    EXPECT_EQ(UndoStepCount(), steps + 1);

    Frame->cbSDIAudiogroup->setCurrentIndex(Frame->cbSDIAudiogroup->findData(1));
    Frame->cbSDIAudiogroupSelect();
    for (const auto& [channel, group] :
         {std::pair{digital, 1}, std::pair{internal, 1}, std::pair{analog, 0}})
        EXPECT_EQ(Property(channel, u"AudioGroup"), group);
    EXPECT_EQ(UndoStepCount(), steps + 2);
    // The first undo takes back the audio group and the second the rate conversion setting, in
    // reverse order of the changes.
    UndoAsTheProgram({Signals.get()});
    UndoAsTheProgram({Signals.get()});
    // These undos read the unit's image back, which makes new channels and frees the ones
    // picked above.
    digital = Select(u"Digital");
    ASSERT_NE(digital, nullptr);
    internal = Select(u"Internal");
    ASSERT_NE(internal, nullptr);
    EXPECT_EQ(Property(digital, u"SRC"), 0);
    // Checked on the internal input, so the undo is shown to reach the whole group and not just
    // the selected channel.
    EXPECT_EQ(Property(internal, u"AudioGroup"), 0);
}

TEST_F(IOOptionsFrmTest, ALogicChosenInTheGPOLinkBecomesTheOutputsSourceWithUndo)
{
    Qvd_ns::IQVObject* lamp = Select(u"Lamp");
    ASSERT_NE(lamp, nullptr);
    const std::uint32_t steps = UndoStepCount();
    Qvd_ns::TLogicID picked(0x00010005u, 0);
    // Stands for the user's choice in the link. It must reach the lamp's "Source" property as one
    // undo step.
    Frame->GPOSource->AssignLogicID(&picked, true);
    EXPECT_EQ(LogicSource(lamp), picked.GetValue());
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // Shown again, the link holds the stored source.
    ASSERT_NE(Select(u"Mic 1"), nullptr);
    ASSERT_EQ(Select(u"Lamp"), lamp);
    ASSERT_NE(Frame->GPOSource->GetLogicID(), nullptr);
    EXPECT_EQ(Frame->GPOSource->GetLogicID()->GetValue(), picked.GetValue());
    Undo();
    EXPECT_EQ(LogicSource(lamp), 0u);

    // A source of another device is marked as such.
    struct TCase
    {
        std::uint32_t Device;
        bool Marked;
    };
    // A second device is needed to have a source that is not the shown device's own.
    Qvd_ns::IBaseDevice& other = AddDevice();
    for (const TCase& c : {TCase{Device->AsQVO()->AsBO()->GetID(), false},
                           TCase{other.AsQVO()->AsBO()->GetID(), true}}) {
        SCOPED_TRACE(c.Device);
        // The device's ID goes into the upper part of the logic ID and the lower part is 5 in both
        // cases, so the two sources differ in their device alone.
        Qvd_ns::TLogicID source((c.Device << Qvd_ns::TLogicID::DeviceShift) | 5u, 0);
        Frame->GPOSource->AssignLogicID(&source, true);
        ASSERT_NE(Select(u"Mic 1"), nullptr);
        ASSERT_EQ(Select(u"Lamp"), lamp);
        EXPECT_EQ(Frame->GPOSource->ShowDevice, c.Marked);
    }
}

TEST_F(IOOptionsFrmTest, TheStereoOutputsOptionsLookAsDesigned)
{
    // Gives the mute boxes fixed texts, which are part of the compared picture.
    NameMuteLogics();
    ASSERT_NE(Select(u"Out 1/2"), nullptr);
    ExpectMatchesGolden(*Frame, "io_options_frm");
}

/// The port options with the connect controller on a port of the host unit.
class PortOptionsFrmTest : public TControllerFixture
{
protected:
    /// Lists one port of a unit as its only element.
    class TPortBrowser : public Qvlogic_ns::TQXMEditCtrlOUnitBase
    {
    public:
        // Keeps a reference to the unit, so the unit has to outlive the browser.
        TPortBrowser(Qvd_ns::TIOUnit& unit, std::uint16_t port)
            : TQXMEditCtrlOUnitBase(nullptr, nullptr)
            , FUnit(unit)
            , FPort(port)
        {}
        void FillElementList(Bo_ns::TObjectsList* list,
                             Bo_ns::TListObject* parent,
                             std::int32_t /*level*/) override
        {
            // Fills the top level alone. For a parent other than the root nothing is added, so the
            // port has no children and stays the only row.
            if (!list || (parent && parent != GetRootListObject()))
                return;
            // The ident carries the unit's ID cut to 16 bits, together with the port number. It is
            // created here without an owner; the flag set below hands it to the list.
            auto* ident =
                new Qvd_ns::TBUnitItemIdent(static_cast<std::uint16_t>(FUnit.GetID()), FPort,
                                            Qvd_ns::TBUnitItemIdent::KindUnit, &FUnit, 1);
            // The entry is added first, and the flag is then set on the element in the list.
            // Setting it before could let the temporary entry claim the ident as well.
            list->Add(
                Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(ident), FPort, u"", 0));
            (void)(*list)[list->Count() - 1].SetFlags(Bo_ns::TListObject::lofOwned, true);
        }

    private:
        Qvd_ns::TIOUnit& FUnit;
        std::uint16_t FPort;
    };

    // Leaves the frame without a port: unlike the signal fixture, no master is attached here, and
    // a test begins with ShowPort.
    void SetUp() override
    {
        TControllerFixture::SetUp();
        Frame.reset(
            dynamic_cast<TPortOptionsFrm*>(Quorvel_ns::FrameClass_TPortOptionsFrm.Create(nullptr)));
        Frame->resize(300, 400);
        Frame->EnableFrame();
    }
    // The connect controller is reached through the frame and holds a bare pointer to the browser,
    // so the frame goes first.
    void TearDown() override
    {
        Frame.reset();
        Browser.reset();
        TControllerFixture::TearDown();
    }
    void ShowPort(std::uint16_t port)
    {
        // Takes the old browser off the controller before the assignment below destroys it.
        // Without this a second call would leave the controller with a dangling pointer.
        Frame->GetConnectController().SetECSelect(nullptr);
        Browser = std::make_unique<TPortBrowser>(*Host, port);
        Browser->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Browser->SetContext(Device->AsQVO()->AsBO(), true, nullptr);
        Qvlogic_ns::TQXMEditCtrlOUnitConnect& connect = Frame->GetConnectController();
        connect.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        // The browser is attached before its row is selected, so that the selection reaches the
        // connect controller and the frame shows the port.
        connect.SetECSelect(Browser.get());
        (void)Browser->ClearSelection(false);
        // ASSERT leaves this helper but not the test that called it, so a failure here is followed
        // by the test's own checks.
        ASSERT_TRUE(Browser->SelectIndex(0));
    }
    // Gives the panel names in the order of the frame's list, unsorted and with repeats.
    // VisiblePanels, in contrast, tells which widgets are shown.
    std::vector<Platform::UString> Panels() const
    {
        std::vector<Platform::UString> names;
        for (const Bo_ns::TListObject& entry : Frame->GetPanelList())
            names.push_back(entry.GetCaption());
        return names;
    }

    std::unique_ptr<TPortBrowser> Browser;
    std::unique_ptr<TPortOptionsFrm> Frame;
};

TEST_F(PortOptionsFrmTest, TheMountPortShowsItsConnectionAndItsModeBox)
{
    ShowPort(MountPort);
    EXPECT_EQ(Frame->GetIdent().Item, MountPort);
    // Seven names lead to five visible panels. Names match widgets regardless of case, so UPO_Name
    // and UPO_NAME mean the same one, and UPO_CONNECT brings up no panel of its own.
    EXPECT_EQ(Panels(), (std::vector<Platform::UString>{u"UPO_Name", u"UPO_NAME", u"UPO_CONNECT",
                                                        u"UPO_SHOWCONNECT", u"UPO_CHECKBOX1",
                                                        u"UPO_CHECKBOX2", u"UPO_EditConnect"}));
    EXPECT_EQ(
        VisiblePanels(*Frame),
        (std::vector<QString>{QStringLiteral("UPO_CheckBox1"), QStringLiteral("UPO_CheckBox2"),
                              QStringLiteral("UPO_EditConnect"), QStringLiteral("UPO_Name"),
                              QStringLiteral("UPO_ShowConnect")}));
    EXPECT_EQ(Frame->EditName->text(), QStringLiteral("Mount"));
    // The far unit's label and its port's name, behind a blank.
    EXPECT_EQ(Frame->TxtConPort->text(),
              QString::fromStdU16String(u" " + Display->AsQVO()->AsEditObject()->GetLabel() + u"."
                                        + Qvlogic_ns::UnitPortName(*Display, 1)));
    EXPECT_EQ(Frame->PO_CB1->text(), QStringLiteral("SYNC MASTER"));
    EXPECT_TRUE(Frame->PO_CB1->isEnabled());
    EXPECT_FALSE(Frame->PO_CB1->isChecked());
    // The label explains how the enabled state was worked out. It is filled even while it is
    // hidden.
    EXPECT_EQ(Frame->CB1Dbg1->text(), QStringLiteral("Enabled = {1} = 1"));
    EXPECT_FALSE(Frame->CB1Dbg1->isVisibleTo(Frame.get()));
    // An expression that cannot be evaluated is not 1.
    EXPECT_EQ(Frame->PO_CB2->text(), QStringLiteral("WORD CLOCK"));
    EXPECT_FALSE(Frame->PO_CB2->isEnabled());
    // Whether the box is checked is decided apart from whether it is enabled, so a disabled box
    // can still show a set mode.
    EXPECT_TRUE(Frame->PO_CB2->isChecked());
}

TEST_F(PortOptionsFrmTest, APortWithoutItsOwnListShowsTheDefaultPanels)
{
    ShowPort(ConsolePort);
    EXPECT_EQ(VisiblePanels(*Frame), (std::vector<QString>{QStringLiteral("UPO_Name"),
                                                           QStringLiteral("UPO_ShowConnect")}));
    EXPECT_EQ(Frame->TxtConPort->text(), QStringLiteral("(not connected)"));
}

TEST_F(PortOptionsFrmTest, ABoxWithoutItsModeExpressionsKeepsItsCaption)
{
    ShowPort(ExtensionPort);
    // The caption is the widget's own name, left in place because no text replaced it. A click on
    // such a box must not write anything, so the step count stays the same.
    EXPECT_EQ(Frame->PO_CB1->text(), QStringLiteral("PO_CB1"));
    const std::uint32_t steps = UndoStepCount();
    Frame->PO_CB1->click();
    EXPECT_EQ(UndoStepCount(), steps);
}

TEST_F(PortOptionsFrmTest, TheConnectedElementSelectedDisconnects)
{
    ShowPort(MountPort);
    Qvlogic_ns::TQXMEditCtrlOUnitConnect& connect = Frame->GetConnectController();
    // The connected element has to be among the listed ones, or IndexOfRemoteIdent would have no
    // row to return and the selection below would have nothing to select.
    connect.SetSkipConnected(false);
    const std::int32_t connected = connect.IndexOfRemoteIdent();
    ASSERT_GE(connected, 0);
    ASSERT_TRUE(connect.SelectIndex(connected));
    Frame->UpdateButtons();
    EXPECT_FALSE(Frame->sbtnCon->isEnabled());
    EXPECT_TRUE(Frame->sbtnDCon->isEnabled());
    int changes = 0;
    Frame->OnChange = [&changes](TPortOptionsFrm*) { ++changes; };
    // Requesting the row that is already connected cuts the connection instead of making it again.
    // The port then reports item 0, and the listener is told exactly once.
    Frame->ConnectRequest(connected);
    EXPECT_EQ(Host->GetConnectedItem(MountPort), 0u);
    EXPECT_EQ(changes, 1);
}

TEST(PortButtonsTest, EachSelectionOffersItsButtons)
{
    // Selected is the chosen row, -1 for none and -2 for several; ConnectedIndex is the row of the
    // present connection, or -1 without one.
    struct TCase
    {
        const char* Name;
        std::uint32_t Count;
        std::int32_t Selected;
        std::int32_t ConnectedIndex;
        std::int32_t Port;
        bool Connected;
        bool Connect;
        bool Disconnect;
    };
    // Connect needs exactly one selected row, a port number other than 0 and a row that is not the
    // connected one. Disconnect needs a connection and fewer than two selected rows. With row 1
    // selected and row 2 connected both are offered; with row 2 selected only Disconnect is.
    const TCase cases[] = {
        {"nothing selected, connected", 0, -1, 2, 1, true, false, true},
        {"nothing selected, free", 0, -1, -1, 1, false, false, false},
        {"another candidate", 1, 1, 2, 1, true, true, true},
        {"the connected candidate", 1, 2, 2, 1, true, false, true},
        {"a free port's candidate", 1, 0, -1, 1, false, true, false},
        {"port number 0", 1, 0, -1, 0, false, false, false},
        {"two selected", 2, -2, 2, 1, true, false, false},
        {"two selected, free", 2, -2, -1, 1, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Quorvel_ns::TPortButtons buttons =
            Quorvel_ns::PortButtons(c.Count, c.Selected, c.ConnectedIndex, c.Port, c.Connected);
        EXPECT_EQ(buttons.Connect, c.Connect);
        EXPECT_EQ(buttons.Disconnect, c.Disconnect);
    }
}

TEST_F(PortOptionsFrmTest, TypingDuringTheLayoutRunsNothing)
{
    ShowPort(MountPort);
    const std::uint32_t steps = UndoStepCount();
    // Shows the same port once more, which writes the name into the edit field from code. This
    // must not count as typing, so no undo step may appear.
    Frame->ShowPort(Frame->GetDevice(), Frame->GetIdent(), true);
    EXPECT_EQ(UndoStepCount(), steps);
    // A key typed by the user takes effect at once, without Return, in contrast to the label of a
    // signal.
    QTest::keyClicks(Frame->EditName, "X");
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(Host->GetInterfaceText(MountPort), u"MountX");
}

TEST_F(PortOptionsFrmTest, TheModeBoxRunsTheUnitModeWithItsValueAndMask)
{
    ShowPort(MountPort);
    Qvlogic_ns::TQXMEditCtrlOUnitConnect& connect = Frame->GetConnectController();
    std::vector<std::pair<std::int32_t, std::int32_t>> modes;
    // Records the two work values whenever the unit mode action is entered. Other states of the
    // same action are left out so that one click is counted once, and parameters of another type
    // fail the cast and are ignored.
    connect.SetOnNotifyActionState(
        [&modes](Qxm_ctrls::TQXMEditControllerBase*, Qxm_ctrls::TQXMEditControllerBase*,
                 Qxm_ctrls::TQXMEditCtrlDragObject* params, Qxm_ctrls::TQXMECActionState state,
                 Qxm_ctrls::TQXMEditControllerAction actionID) {
            auto* drag = dynamic_cast<Qvlogic_ns::TQXMUnitDragCtrlObj*>(params);
            if (drag && state == Qxm_ctrls::eatActionEnter
                && actionID == Qvlogic_ns::TQXMEditCtrlOUnitBase::UnitModeAction)
                modes.emplace_back(drag->GetWorkValue(0), drag->GetWorkValue(1));
        });
    Frame->PO_CB1->click();
    // The handler refers to the local vector, and the controller lives on until TearDown, so it is
    // removed before the test ends.
    connect.SetOnNotifyActionState(nullptr);
    // The box was unchecked, so the click turns the mode on: value 4 under mask 4 sets that one
    // bit. A single entry also shows that the action ran once.
    EXPECT_EQ(modes, (std::vector<std::pair<std::int32_t, std::int32_t>>{{4, 4}}));
}

TEST_F(PortOptionsFrmTest, ThePortsOptionsLookAsDesigned)
{
    // The picture contains the name and the connection of the port, so a change to the fixture's
    // units or labels can change it just as a change to the frame does.
    ShowPort(MountPort);
    ExpectMatchesGolden(*Frame, "port_options_frm");
}

}  // namespace Testing
