// The device's I/O frame: its caption, filter, options area and frame modes.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/LabelEditField.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <HWDB/XMLParser/Parts/HWLogic.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOLogic.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/TestSupport/NullQV5App.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsbrowser.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsignals.h>
#include <QXMQVLogic/IOUnits/UnitTexts.h>
#include <QXMQVLogic/QVControls/CtrlIOUnitBrowseData.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Frames/Io/IOConfigFrm.h>
#include <Quorvel/Frames/Io/IOOptionsFrm.h>
#include <Quorvel/Frames/Io/PortOptionsFrm.h>
#include <Quorvel/Frames/Units/UnitOptionsFrm.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Testing {

using Quorvel_ns::TIOConfigFrm;
using Qvlogic_ns::TCtrlIOUnitBrowseData;
using Qvlogic_ns::TQXMEditCtrlIOUnitBrowse;

namespace {

// The part mounted for each test. The tests rely on it having signals, among them at least one
// audio channel and one logic.
constexpr std::uint32_t ChannelCardPart = 22;
// The two spaces before the last word belong to the expected text, because captions are compared
// whole.
constexpr char16_t CaptionTail[] = u", Audio and Logic I/O  Configuration";

}  // namespace

// Holds one I/O frame over a device with one added unit. The project tree is replaced by a
// navigator whose selection the tests set by hand, and the frame reads it when it is enabled.
class IOConfigFrmTest : public TControllerFixture
{
protected:
    void SetUp() override
    {
        TControllerFixture::SetUp();
        Qxm_ctrls::InstallLabelEditFieldFactory();
        // The trees show the controllers' lists, as in the program.
        Qxm_ctrls::InstallVisualizerFactory();
        // Factories and control classes are registered before the frame is created below, so that
        // its trees and controllers can find them.
        Qvlogic_ns::RegisterProductControlClasses();
        Unit = &AddUnit(ChannelCardPart);
        // The application only borrows this pointer, which is why TearDown sets it back to null
        // before the fixture goes.
        App.Config = &Config;
        Frame.reset(
            dynamic_cast<TIOConfigFrm*>(Quorvel_ns::FrameClass_TIOConfigFrm.Create(nullptr)));
        Frame->resize(900, 400);
    }
    void TearDown() override
    {
        // The frame goes first, while the configuration and the factories it was built with still
        // stand. The base class comes last because it holds the device.
        Frame.reset();
        App.Config = nullptr;
        Qxm_ctrls::UninstallVisualizerFactory();
        Qxm_ctrls::SetLabelEditFieldFactory({});
        TControllerFixture::TearDown();
    }
    /// The project tree shows the device; the frame is shown.
    void ShowDevice()
    {
        // Selected is the object picked in the project tree and Node the device it lies under.
        // Here both are the device; other tests put a unit or a signal in Selected and leave Node
        // alone.
        App.FakeNavigator.Selected = Device->AsQVO()->AsBO();
        App.FakeNavigator.Node = Device->AsQVO()->AsBO();
        Frame->EnableFrame();
    }
    /// Selects the first unit-tree row the test accepts.
    bool SelectWhere(const std::function<bool(TCtrlIOUnitBrowseData&)>& test)
    {
        // Walks the rows in list order and stops at the first match. The old selection is cleared
        // just before the new one is made, so exactly one row is picked. The result is false when
        // no row matches or the selection is refused, and in the first case the old selection
        // stays.
        TQXMEditCtrlIOUnitBrowse& browser = Frame->GetBrowser();
        const std::int32_t count = browser.GetElementCount(nullptr, true, true);
        for (std::int32_t index = 0; index < count; ++index) {
            auto* row =
                dynamic_cast<TCtrlIOUnitBrowseData*>(browser.GetElementObject(nullptr, index));
            // A row of another class gives null from the cast and is passed over before the test
            // can touch it.
            if (!row || !test(*row))
                continue;
            (void)browser.ClearSelection(false);
            return browser.SelectIndex(index);
        }
        return false;
    }
    bool SelectUnit(std::uint32_t number)
    {
        return SelectWhere([number](TCtrlIOUnitBrowseData& row) {
            // The row kind has to be checked as well, since port rows carry a unit number too and
            // could match in place of the unit.
            return row.GetRowKind() == Qvlogic_ns::TCtrlIOUnitBrowseData::RowUnit
                   && row.GetUnit() == number;
        });
    }
    /// Only the buttons named are down, then the filter is taken.
    void PressOnly(std::initializer_list<QToolButton*> down)
    {
        // All six are released first, so nothing stays down from an earlier call.
        for (QToolButton* button : {Frame->sbFIn, Frame->sbFOut, Frame->sbFAudio, Frame->sbFLogic,
                                    Frame->sbFAllPorts, Frame->sbFUsedOnly})
            button->setChecked(false);
        for (QToolButton* button : down)
            button->setChecked(true);
        // setChecked() does not emit clicked, so the handler is called by hand. This one call
        // takes the state of all six buttons, whether or not the input button is down.
        Frame->sbFInClick();
    }

    TNullQVConfig Config;
    // Set in SetUp to the unit that AddUnit created; the fixture does not own it.
    Qvd_ns::TIOUnit* Unit = nullptr;
    std::unique_ptr<TIOConfigFrm> Frame;
};

TEST_F(IOConfigFrmTest, WithoutADeviceTheCaptionSaysSoAndTheTreesAreEmpty)
{
    // Nothing has been put into the navigator, so the frame is enabled without a device and has to
    // cope with null.
    Frame->EnableFrame();
    EXPECT_EQ(Frame->GetFrameMode(), TIOConfigFrm::ModeDevice);
    EXPECT_EQ(Frame->GetCaption(), Platform::UString(u"\"<NO Device>\"") + CaptionTail);
    EXPECT_EQ(Frame->GetBrowser().GetElementCount(nullptr, true, true), 0);
    EXPECT_EQ(Frame->GetSignals().GetElementCount(nullptr, true, true), 0);
    EXPECT_EQ(Frame->CurrentOptions(), nullptr);
}

TEST_F(IOConfigFrmTest, TheTreeSelectedDeviceGivesTheCaptionAndTheUnits)
{
    ShowDevice();
    EXPECT_EQ(Frame->GetCaption(), Quorvel_ns::DeviceFrameCaption(*Device) + CaptionTail);
    EXPECT_EQ(Frame->GetBrowser().GetContext(), Device->AsQVO()->AsBO());
    EXPECT_TRUE(SelectUnit(Unit->GetID()));
    // The signal list follows the unit tree: it has entries once the unit is picked.
    EXPECT_GT(Frame->GetSignals().GetElementCount(nullptr, false, true), 0);
}

TEST_F(IOConfigFrmTest, TheButtonsGiveTheFilterOfBothControllers)
{
    ShowDevice();
    struct TCase
    {
        const char* Name;
        std::initializer_list<QToolButton*> Down;
        std::uint32_t Filter;
    };
    // 0x4000 is in each value, even with no button down. The buttons add their bits to it: used
    // gives 0x4000 + 0x8000 = 0xC000, and logic gives 0x4000 + 0x22 = 0x4022. Input and audio
    // together add 0x40000001.
    const TCase cases[] = {
        {"used alone", {Frame->sbFUsedOnly}, 0xC000},
        {"logic", {Frame->sbFLogic}, 0x4022},
        {"inputs and audio", {Frame->sbFIn, Frame->sbFAudio}, 0x40004001},
        {"outputs and ports", {Frame->sbFOut, Frame->sbFAllPorts}, 0x80004400},
        {"none", {}, 0x4000},
    };
    for (const TCase& test : cases) {
        PressOnly(test.Down);
        // The frame and both controllers must agree, otherwise the unit tree and the signal list
        // would show different selections of the same device.
        EXPECT_EQ(Frame->GetItemFilter(), test.Filter) << test.Name;
        EXPECT_EQ(Frame->GetBrowser().GetItemFilter(), test.Filter) << test.Name;
        EXPECT_EQ(Frame->GetSignals().GetSignalFilter(), test.Filter) << test.Name;
    }
}

TEST_F(IOConfigFrmTest, TheButtonsFollowTheStoredBits)
{
    ShowDevice();
    PressOnly({Frame->sbFLogic});
    EXPECT_TRUE(Frame->sbFLogic->isChecked());
    EXPECT_FALSE(Frame->sbFAudio->isChecked());
    // A single-unit mode sets its own bits, the buttons show them.
    Frame->SetFrameMode(TIOConfigFrm::ModeOneUnit);
    // The mode replaces the filter instead of adding to it. Both directions, audio and logic make
    // up 0xC0000023, while the 0x8000 of the used button is missing, so that button must come up.
    EXPECT_EQ(Frame->GetItemFilter(), 0xC0000023u);
    EXPECT_TRUE(Frame->sbFIn->isChecked());
    EXPECT_TRUE(Frame->sbFOut->isChecked());
    EXPECT_TRUE(Frame->sbFAudio->isChecked());
    EXPECT_TRUE(Frame->sbFLogic->isChecked());
    EXPECT_FALSE(Frame->sbFUsedOnly->isChecked());
}

TEST_F(IOConfigFrmTest, TheSelectionChoosesTheOptions)
{
    ShowDevice();
    ASSERT_TRUE(SelectWhere([](TCtrlIOUnitBrowseData& row) {
        return row.GetRowKind() == Qvlogic_ns::TCtrlIOUnitBrowseData::RowRoot;
    }));
    // The root row stands for all units together, so it has a display kind but no options widget.
    EXPECT_EQ(Frame->GetDisplayKind(), 1);
    EXPECT_EQ(Frame->CurrentOptions(), nullptr);

    ASSERT_TRUE(SelectUnit(Unit->GetID()));
    EXPECT_EQ(Frame->GetDisplayKind(), TIOConfigFrm::KindUnit);
    EXPECT_EQ(Frame->CurrentOptions(), static_cast<QWidget*>(&Frame->GetUnitOptions()));
    // The options are bound to the browser only while they are shown; the check after the signal
    // is picked expects null again.
    EXPECT_EQ(Frame->GetUnitOptions().GetBound(), &Frame->GetBrowser());

    // A signal shows its options while the unit stays selected in the unit tree.
    Qvlogic_ns::TQXMEditCtrlIOUnitSignals& signalList = Frame->GetSignals();
    ASSERT_GT(signalList.GetElementCount(nullptr, false, true), 0);
    (void)signalList.ClearSelection(false);
    // Picking the unit may already have selected this row. The list is cleared before, so that
    // selecting it again is a real change.
    ASSERT_TRUE(signalList.SelectIndex(0));
    EXPECT_EQ(Frame->GetDisplayKind(), TIOConfigFrm::KindSignal);
    EXPECT_EQ(Frame->CurrentOptions(), static_cast<QWidget*>(&Frame->GetSignalOptions()));
    EXPECT_NE(Frame->GetSignalOptions().GetObject(), nullptr);
    EXPECT_EQ(Frame->GetUnitOptions().GetBound(), nullptr);

    ASSERT_TRUE(SelectWhere([this](TCtrlIOUnitBrowseData& row) {
        // The port belongs to Host, the unit that carries the card, and not to the card itself, so
        // both the unit number and the port number are compared.
        return row.GetRowKind() == Qvlogic_ns::TCtrlIOUnitBrowseData::RowPort
               && row.GetUnit() == Host->GetID() && row.GetPort() == MountPort;
    }));
    EXPECT_EQ(Frame->GetDisplayKind(), TIOConfigFrm::KindPort);
    EXPECT_EQ(Frame->CurrentOptions(), static_cast<QWidget*>(&Frame->GetPortOptions()));
    EXPECT_EQ(Frame->GetPortOptions().GetIdent().Item, MountPort);
    // The port's connect controller works on the browser's selection, so it must be tied to the
    // same browser the row was picked in.
    EXPECT_EQ(Frame->GetPortOptions().GetConnectController().GetECSelect(), &Frame->GetBrowser());
}

TEST_F(IOConfigFrmTest, TheUnitTreeHighlightsTheUnitPickedThroughTheBrowser)
{
    Frame->show();
    ShowDevice();
    // Reads the texts from the tree's own selected nodes, not from the controller, so a selection
    // that never reaches the screen is noticed.
    const auto highlighted = [this] {
        std::vector<std::string> texts;
        Virtualtrees::TVirtualStringTree* tree = Frame->VST_CTRL_UNITB;
        for (Virtualtrees::PVirtualNode node : tree->SelectedNodes())
            texts.push_back(tree->IndexOf(node, 0).data().toString().toStdString());
        return texts;
    };
    ASSERT_TRUE(SelectUnit(Unit->GetID()));
    // The whole list is compared, so a second row left highlighted from before would fail as well.
    EXPECT_EQ(highlighted(),
              std::vector<std::string>{Platform::UStringToUtf8(Qvlogic_ns::UnitCaption(*Unit))});
    ASSERT_TRUE(SelectWhere([](TCtrlIOUnitBrowseData& row) {
        return row.GetRowKind() == TCtrlIOUnitBrowseData::RowRoot;
    }));
    EXPECT_EQ(highlighted(), std::vector<std::string>{"All Units"});
}

TEST_F(IOConfigFrmTest, TheProjectTreesUnitChannelOrLogicIsLocatedInTheUnitTree)
{
    // The card's signals, both directions, audio and logic.
    Bo_ns::TObjectsList signalList(u"Signals", nullptr);
    (void)Unit->ListPortSignals(
        Qvd_ns::TUnitItemIdent(0, static_cast<std::uint16_t>(Unit->GetID()), 0), 0xC0000023,
        signalList);
    Qvd_ns::TIOChannel* channel = nullptr;
    Qvd_ns::TIOLogic* logic = nullptr;
    for (const Bo_ns::TListObject& entry : signalList) {
        auto* object = entry.GetObject<Bo_ns::IQXMClass>();
        // Only the first channel and the first logic are kept; later entries of the same class are
        // ignored.
        if (!channel)
            channel = dynamic_cast<Qvd_ns::TIOChannel*>(object);
        if (!logic)
            logic = dynamic_cast<Qvd_ns::TIOLogic*>(object);
    }
    ASSERT_NE(channel, nullptr);
    ASSERT_NE(logic, nullptr);
    // A logic has its port number in its hardware description, while a channel gives it as a
    // property of its own. Both must lead to the port row in the unit tree.
    const auto logicPort =
        logic->GetHWLogicInfo()->AsHWInfo()->AsPropertyManager()->GetPropValue<std::uint32_t>(
            u"Assoc", false);
    struct TCase
    {
        const char* Name;
        Bo_ns::IBlockObject* Selected;
        std::uint32_t RowKind;
        std::uint32_t Port;
    };
    const TCase cases[] = {
        {"a unit", Unit, TCtrlIOUnitBrowseData::RowUnit, 0},
        {"an audio channel", channel, TCtrlIOUnitBrowseData::RowPort,
         channel->GetPropValue<std::uint32_t>(u"ASSOC", false)},
        {"a logic", logic, TCtrlIOUnitBrowseData::RowPort, logicPort},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a new frame, so a row selected in the case before cannot pass for one
        // that was located now. The new frame is created before reset() destroys the old one.
        Frame.reset(
            dynamic_cast<TIOConfigFrm*>(Quorvel_ns::FrameClass_TIOConfigFrm.Create(nullptr)));
        App.FakeNavigator.Selected = c.Selected;
        App.FakeNavigator.Node = Device->AsQVO()->AsBO();
        Frame->EnableFrame();
        // Nothing is selected by the test itself; the row found here is the one EnableFrame()
        // chose from the navigator.
        auto* row = dynamic_cast<TCtrlIOUnitBrowseData*>(Frame->GetBrowser().GetFirstSelected());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetRowKind(), c.RowKind);
        EXPECT_EQ(row->GetUnit(), Unit->GetID());
        EXPECT_EQ(row->GetPort(), c.Port);
    }
    // Another object locates nothing: the root stays selected.
    Frame.reset(dynamic_cast<TIOConfigFrm*>(Quorvel_ns::FrameClass_TIOConfigFrm.Create(nullptr)));
    // The device is neither a unit, a channel nor a logic, so it serves as the object that has no
    // row of its own to locate.
    App.FakeNavigator.Selected = Device->AsQVO()->AsBO();
    Frame->EnableFrame();
    auto* row = dynamic_cast<TCtrlIOUnitBrowseData*>(Frame->GetBrowser().GetFirstSelected());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetRowKind(), TCtrlIOUnitBrowseData::RowRoot);
}

TEST_F(IOConfigFrmTest, AClickOnTheSignalAlreadySelectedShowsItsOptions)
{
    // The tree has to be laid out for the click further down, which needs the real position of a
    // row.
    Frame->show();
    ShowDevice();
    ASSERT_TRUE(SelectUnit(Unit->GetID()));
    // A picked unit preselects its first signal; the unit's options stay until a click.
    Qvlogic_ns::TQXMEditCtrlIOUnitSignals& signalList = Frame->GetSignals();
    ASSERT_GT(signalList.GetSelectedCount(), 0);
    ASSERT_EQ(Frame->GetDisplayKind(), TIOConfigFrm::KindUnit);

    Virtualtrees::TVirtualStringTree* tree = Frame->VST_CTRL_SIGNALS;
    Virtualtrees::PVirtualNode first = tree->GetFirst();
    ASSERT_NE(first, nullptr);
    // The row must be selected beforehand. The click then changes no selection, and the frame can
    // only learn of it from the click itself.
    ASSERT_TRUE(tree->Selected(first));
    // visualRect() is in viewport coordinates, so the click is sent to the viewport and not to the
    // tree widget.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualRect(tree->IndexOf(first, 0)).center());
    EXPECT_EQ(Frame->GetDisplayKind(), TIOConfigFrm::KindSignal);
    EXPECT_EQ(Frame->CurrentOptions(), static_cast<QWidget*>(&Frame->GetSignalOptions()));
    EXPECT_NE(Frame->GetSignalOptions().GetObject(), nullptr);
}

TEST_F(IOConfigFrmTest, ARenamedSignalKeepsTheUnitSelectedAndItsOwnOptions)
{
    ShowDevice();
    ASSERT_TRUE(SelectUnit(Unit->GetID()));
    Qvlogic_ns::TQXMEditCtrlIOUnitSignals& signalList = Frame->GetSignals();
    (void)signalList.ClearSelection(false);
    ASSERT_TRUE(signalList.SelectIndex(0));
    ASSERT_EQ(Frame->GetDisplayKind(), TIOConfigFrm::KindSignal);
    ASSERT_TRUE(signalList.RenameSelection(u"Renamed", nullptr));
    // The rename must not throw the unit tree back to its root or swap the signal's options for
    // those of the unit.
    auto* row = dynamic_cast<TCtrlIOUnitBrowseData*>(Frame->GetBrowser().GetFirstSelected());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetRowKind(), Qvlogic_ns::TCtrlIOUnitBrowseData::RowUnit);
    EXPECT_EQ(row->GetUnit(), Unit->GetID());
    EXPECT_EQ(Frame->GetDisplayKind(), TIOConfigFrm::KindSignal);
}

TEST_F(IOConfigFrmTest, TheMoreModulesLinkShowsWhileAProductFilterIsClear)
{
    struct TCase
    {
        std::optional<std::uint32_t> Filter;
        bool Shown;
    };
    // The link is hidden only when all four low bits are set. 0xF and 0x1F have them; 0x7 lacks
    // the bit 0x8 and 0xE the bit 0x1, so both show it. No stored filter counts as not set.
    for (const TCase& test : {TCase{0xF, false}, TCase{0x1F, false}, TCase{0x7, true},
                              TCase{0xE, true}, TCase{std::nullopt, true}}) {
        // The filter is stored before the frame is enabled, and the frame is disabled after each
        // case, so the next one starts with a new enable.
        Config.ItemFilter = test.Filter;
        ShowDevice();
        // isHidden() tells the label's own state, whereas isVisible() would also depend on its
        // parents being on screen.
        EXPECT_EQ(!Frame->LblOptionDialog->isHidden(), test.Shown)
            << (test.Filter ? *test.Filter : 0xFFFFFFFFu);
        Frame->DisableFrame();
    }
}

TEST_F(IOConfigFrmTest, TheSameModeKeepsTheIdentityAnotherClearsIt)
{
    Qvd_ns::TBUnitItemIdent ident;
    (void)ident.SetUnit(static_cast<std::uint16_t>(Unit->GetID()));
    // Sets the mode, the unit and the device in one call; the frame need not be enabled for that.
    Frame->ShowUnit(Device, ident);
    EXPECT_EQ(Frame->GetFrameMode(), TIOConfigFrm::ModeOneUnit);
    // Setting the mode already in force must leave the unit and device alone. The change to
    // another mode further down resets them to 0 and null.
    Frame->SetFrameMode(TIOConfigFrm::ModeOneUnit);
    EXPECT_EQ(Frame->GetItemIdent().GetUnit(), Unit->GetID());
    EXPECT_EQ(Frame->GetItemDevice(), Device);
    Frame->SetFrameMode(TIOConfigFrm::ModeDevice);
    EXPECT_EQ(Frame->GetItemIdent().GetUnit(), 0u);
    EXPECT_EQ(Frame->GetItemDevice(), nullptr);
}

TEST_F(IOConfigFrmTest, OnlyTheDeviceViewGivesTheBrowserItsOption)
{
    Frame->SetFrameMode(TIOConfigFrm::ModeDevice);
    EXPECT_EQ(Frame->GetBrowser().GetOption(1), 0x170002u);
    EXPECT_TRUE(Frame->GetBrowser().GetEnabledActions().Contains(Qxm_ctrls::ecaReorder));
    Frame->SetFrameMode(TIOConfigFrm::ModeUnitList);
    // The option is removed, not set to zero, and reordering is withdrawn with it. Device mode
    // comes first so that there is something to take away.
    EXPECT_EQ(Frame->GetBrowser().GetOption(1), std::nullopt);
    EXPECT_FALSE(Frame->GetBrowser().GetEnabledActions().Contains(Qxm_ctrls::ecaReorder));
}

TEST_F(IOConfigFrmTest, ASourceDroppedOntoTheSignalsIsRoutedAsAWhole)
{
    using Qvlogic_ns::TQXMEditCtrlIOUnitSignals;
    ShowDevice();
    ASSERT_TRUE(SelectUnit(Unit->GetID()));
    TQXMEditCtrlIOUnitSignals& signalList = Frame->GetSignals();
    ASSERT_GT(signalList.GetElementCount(nullptr, false, true), 0);
    (void)signalList.ClearSelection(false);
    ASSERT_TRUE(signalList.SelectIndex(0));
    // Only a drop that the signal tree itself handles loses its sides.
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own);
        Qxm_ctrls::TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle{}, nullptr);
        // Without this call the drag object has no controller, which makes it a drop from
        // elsewhere.
        if (own)
            (void)params.SetController(&signalList);
        ASSERT_TRUE(params.SetParam(TQXMEditCtrlIOUnitSignals::ParamRightSource, true));
        ASSERT_TRUE(params.SetParam(TQXMEditCtrlIOUnitSignals::ParamLeftSource, true));
        (void)signalList.PerformAction(TQXMEditCtrlIOUnitSignals::SetAudioSourceAction, &params);
        // Both sides went in as true. With the signal tree as controller they come out false and
        // the source is routed as a whole; otherwise they stay true.
        EXPECT_EQ(params.GetParam<bool>(TQXMEditCtrlIOUnitSignals::ParamRightSource), !own);
        EXPECT_EQ(params.GetParam<bool>(TQXMEditCtrlIOUnitSignals::ParamLeftSource), !own);
        (void)params.SetController(nullptr);
    }
}

TEST_F(IOConfigFrmTest, OneUnitShowsItsOptionsAlone)
{
    Qvd_ns::TBUnitItemIdent ident;
    (void)ident.SetUnit(static_cast<std::uint16_t>(Unit->GetID()));
    Frame->ShowUnit(Device, ident);
    Frame->EnableFrame();
    EXPECT_EQ(Frame->GetBrowser().GetBrowseMode(), TQXMEditCtrlIOUnitBrowse::ModeUnit);
    // The context is the unit and not the device, unlike in the device view.
    EXPECT_EQ(Frame->GetBrowser().GetContext(), Unit->AsQVO()->AsBO());
    for (QWidget* panel : {Frame->ToolBar1, Frame->Panel3, Frame->Panel4, Frame->PanelButtons})
        EXPECT_TRUE(panel->isHidden()) << panel->objectName().toStdString();
    // SetUp made the frame 900 wide, so 700 shows that this mode sets its own width.
    EXPECT_EQ(Frame->width(), 700);
    // The test selects nothing; the unit's options must come up from the identity given to
    // ShowUnit().
    EXPECT_EQ(Frame->GetDisplayKind(), TIOConfigFrm::KindUnit);
}

TEST_F(IOConfigFrmTest, EachModeChoosesItsBrowseModeAndPanels)
{
    struct TCase
    {
        std::int32_t Mode;
        std::int32_t BrowseMode;
        bool ToolBar;
        bool Units;
        bool Signals;
    };
    const TCase cases[] = {
        {TIOConfigFrm::ModeWizard, TQXMEditCtrlIOUnitBrowse::ModeAllUnitsFlat, false, false, true},
        {TIOConfigFrm::ModeUnitPorts, TQXMEditCtrlIOUnitBrowse::ModeConnections, false, true,
         false},
        {TIOConfigFrm::ModeUnitList, TQXMEditCtrlIOUnitBrowse::ModeUnitList, true, true, true},
        {TIOConfigFrm::ModeDevice, TQXMEditCtrlIOUnitBrowse::ModeAllUnits, true, true, true},
    };
    // One frame goes through all modes, so each has to show again what the one before hid. The
    // tool bar, for example, is off in the first two cases and must return for the unit list.
    for (const TCase& test : cases) {
        Frame->SetFrameMode(test.Mode);
        EXPECT_EQ(Frame->GetBrowser().GetBrowseMode(), test.BrowseMode) << test.Mode;
        EXPECT_EQ(!Frame->ToolBar1->isHidden(), test.ToolBar) << test.Mode;
        EXPECT_EQ(!Frame->Panel3->isHidden(), test.Units) << test.Mode;
        EXPECT_EQ(!Frame->Panel4->isHidden(), test.Signals) << test.Mode;
    }
    Frame->SetFrameMode(TIOConfigFrm::ModeUnitPorts);
    EXPECT_EQ(Frame->GroupBox1->title(), QStringLiteral("Unit Ports"));
    EXPECT_EQ(Frame->Panel3->width(), 320);
    EXPECT_EQ(Frame->GetItemFilter(), 0x3400u);
}

TEST_F(IOConfigFrmTest, AnEmbeddedFrameStoresItsViewStateUnderItsOwnName)
{
    EXPECT_EQ(Frame->GetFrameName(), u"TIOConfigFrm2");
    // The name passed at construction takes the place of the default one, so an embedded frame
    // does not share its stored view state with the main one.
    std::unique_ptr<TIOConfigFrm> embedded(
        new Quorvel_ns::TFrameInstance<TIOConfigFrm>(nullptr, u"THWDefIOCfg"));
    EXPECT_EQ(embedded->GetFrameName(), u"THWDefIOCfg");
    std::set<int> results;
    embedded->GetEnabledModalResults(results);
    // Only the presence of 1 is checked; the frame may allow other results too.
    EXPECT_EQ(results.count(1), 1u);
}

TEST_F(IOConfigFrmTest, TheDevicesIOLooksAsDesigned)
{
    ShowDevice();
    // The picture depends on the frame's size and on the selected row, so both are fixed before
    // the comparison.
    Frame->resize(600, 400);
    ASSERT_TRUE(SelectUnit(Unit->GetID()));
    EXPECT_GT(Frame->VST_CTRL_UNITB->RootNodeCount(), 0u);
    ExpectMatchesGolden(*Frame, "io_config_frm");
}

}  // namespace Testing

namespace Testing {

TEST_F(IOConfigFrmTest, APartChosenUnderAddIsAddedToTheDeviceAndSelected)
{
    Frame->show();
    ShowDevice();
    // Fills the menu without opening it, so the test is not held up by a popup waiting for input.
    Frame->PopupAddPopup();
    QAction* entry = nullptr;
    // The loop has no break, so the last entry that is enabled and not a separator is the one
    // used.
    for (QAction* action : Frame->PopupAdd->actions())
        if (!action->isSeparator() && action->isEnabled())
            entry = action;
    ASSERT_NE(entry, nullptr) << "no part of the list can be added";
    const std::uint32_t before = UnitCount();
    // trigger() runs the connected handler before it returns, so the unit count can be compared at
    // once.
    entry->trigger();
    EXPECT_EQ(UnitCount(), before + 1);
    auto* row = dynamic_cast<TCtrlIOUnitBrowseData*>(Frame->GetBrowser().GetFirstSelected());
    ASSERT_NE(row, nullptr);
    // The new unit's row, below "All Units", is the one selected and highlighted.
    EXPECT_EQ(row->GetRowKind(), TCtrlIOUnitBrowseData::RowUnit);
    Bo_ns::TBOBaseVector& units = *Device->GetIOUnits().AsVector();
    ASSERT_GT(units.Size(), 0u);
    // The new unit is expected at the end of the device's vector, and its ID must be that of the
    // selected row.
    EXPECT_EQ(row->GetUnit(), units.GetByIndex(units.Size() - 1)->GetID());
    Virtualtrees::TVirtualStringTree* tree = Frame->VST_CTRL_UNITB;
    ASSERT_EQ(tree->SelectedNodes().size(), 1u);
    // Compares what the tree draws with the row's own label, so controller and tree must mean the
    // same unit.
    EXPECT_EQ(tree->IndexOf(tree->SelectedNodes().front(), 0).data().toString().toStdString(),
              Platform::UStringToUtf8(row->GetLabelValue()->GetText()));
}

TEST_F(IOConfigFrmTest, TheTreesPopupOffersTheExchangeTypesOfTheSelectedUnit)
{
    ShowDevice();
    ASSERT_TRUE(SelectUnit(Unit->GetID()));
    // Calls the popup handler directly, because it fills both submenus for the selected unit.
    Frame->PopupMenu1Popup();
    EXPECT_FALSE(Frame->AddMenu->isEmpty());
    // The fixture's parts name no exchange types.
    EXPECT_TRUE(Frame->ChangeMenu->isEmpty());
    // A submenu with nothing in it must not be offered, so its entry is disabled as well.
    EXPECT_FALSE(Frame->mnuChange->isEnabled());
}

}  // namespace Testing
