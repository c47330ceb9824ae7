// The console frame over the fixture device's two consoles: a medium desk frame with a plain
// module and a controller desk with a net module cabled to its built-in controller. The
// consoles as tabs, the module options shown for a selected module, the physical assignment
// sent as a device broadcast and ended by the device's answer, the calibration, the fader
// menu, and the questions before a console is removed or renamed.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Ui/Keyboard.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Consoles/CtrlConsoleUnit.h>
#include <QXMQVLogic/Consoles/CtrlConsoles.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Frames/Console/ConsoleNetFrm.h>
#include <Quorvel/Frames/Console/DisplayFrm.h>
#include <Quorvel/Frames/Console/PanelOptionsFrmNet.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Main/FrameRegistry.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/ScriptedInputQuery.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Testing {

using Quorvel_ns::TConsoleNetFrm;
using Quorvel_ns::TPanelOptionsFrmNet;

namespace {

constexpr std::uint32_t FrameM = 71;
constexpr std::uint32_t PlainModule = 73;
constexpr std::uint32_t CtrlDesk = 75;
constexpr std::uint32_t NetModule = 77;
constexpr std::int32_t No = 7;

}  // namespace

class ConsoleNetFrmTest : public DeviceFrameFixture
{
protected:
    ConsoleNetFrmTest()
        : Frame(AddUnit(FrameM))
        , Module(AddUnit(PlainModule))
        , Desk(AddUnit(CtrlDesk))
        , Net(AddUnit(NetModule))
    {
        (void)Qvlogic_ns::RegisterQVLogicMessages();
        Qxm_ctrls::InstallVisualizerFactory();
        // The consoles of the mixer the frame edits.
        for (Qvd_ns::TIOUnit* unit : {&Frame, &Module, &Desk, &Net})
            (void)unit->SetMixerID(0);
        EXPECT_TRUE(Frame.ConnectPart(1, Module, 1, 0));
        EXPECT_TRUE(Desk.ConnectPart(2, Net, 1, 0));
        Builtin = Desk.FindChildUnit(1);
        Bo_ns::IBlockObject* consoles = Mixer->GetConsoleNets()->AsBO();
        App.FakeNavigator.Node = consoles;
        App.FakeNavigator.Selected = consoles;
    }
    ~ConsoleNetFrmTest() override { Qxm_ctrls::UninstallVisualizerFactory(); }

    std::unique_ptr<TConsoleNetFrm> MakeFrame()
    {
        auto frame = Make<TConsoleNetFrm>(Quorvel_ns::FrameClass_TConsoleNetFrm);
        frame->resize(600, 400);
        frame->show();
        QApplication::processEvents();
        return frame;
    }
    /// Shows the console of the unit and selects the unit in it.
    void Select(TConsoleNetFrm& frame, Qvd_ns::TIOUnit& console, Qvd_ns::TIOUnit& unit)
    {
        Qvlogic_ns::TEditControllerConsoles& consoles = frame.GetConsolesController();
        std::int32_t index = -1;
        const std::int32_t count = consoles.GetElementCount(nullptr, false, true);
        for (std::int32_t i = 0; i < count; ++i) {
            auto* net = dynamic_cast<Qvd_ns::IConsoleNet*>(consoles.GetElementObject(nullptr, i));
            if (net && net->GetIOUnit() == &console)
                index = i;
        }
        ASSERT_GE(index, 0);
        (void)consoles.SelectIndex(index);
        Qvlogic_ns::TEditControllerConsoleUnit& units = frame.GetConsoleUnitController();
        std::int32_t listed = -1;
        const std::int32_t elements = units.GetElementCount(nullptr, false, true);
        for (std::int32_t i = 0; i < elements && listed < 0; ++i) {
            auto* ident =
                dynamic_cast<Qvd_ns::TBUnitItemIdent*>(units.GetElementObject(nullptr, i));
            if (ident && ident->GetKind() == Qvd_ns::TBUnitItemIdent::KindUnit
                && ident->GetUnit() == NumberOf(unit) && ident->GetPort() == 0)
                listed = i;
        }
        ASSERT_GE(listed, 0);
        (void)units.SelectIndex(listed);
        QApplication::processEvents();
    }
    std::uint32_t Identity() const { return Project->GetProjectIDBigEndian(); }
    std::uint8_t DeviceID() const
    {
        return static_cast<std::uint8_t>(Device->AsQVO()->AsBO()->GetID());
    }
    static std::uint16_t NumberOf(Qvd_ns::IIOUnit& unit)
    {
        return static_cast<std::uint16_t>(unit.AsQVO()->AsBO()->GetID());
    }
    /// A device broadcast to the shown frame.
    void Reply(TConsoleNetFrm& frame, std::vector<std::uint8_t> bytes)
    {
        Qxmcslib_ns::TUDPMsgV6 message(nullptr);
        message.GetData().Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        frame.OnDeviceMessage(&message);
    }
    std::vector<std::uint8_t> Answer(std::uint32_t identity, std::uint8_t id, std::uint16_t unit)
    {
        return {0xFE,
                0x00,
                0x00,
                0x08,
                static_cast<std::uint8_t>(identity >> 24),
                static_cast<std::uint8_t>(identity >> 16),
                static_cast<std::uint8_t>(identity >> 8),
                static_cast<std::uint8_t>(identity),
                id,
                static_cast<std::uint8_t>(unit >> 8),
                static_cast<std::uint8_t>(unit)};
    }

    TCapturedFormatter Formatter{u"-debug:0x405"};
    Qvd_ns::TIOUnit& Frame;
    Qvd_ns::TIOUnit& Module;
    Qvd_ns::TIOUnit& Desk;
    Qvd_ns::TIOUnit& Net;
    Qvd_ns::TIOUnit* Builtin = nullptr;
};

TEST_F(ConsoleNetFrmTest, TheRegistryShowsTheFrameForConsoles)
{
    std::vector<std::u16string> rows;
    for (const Quorvel_ns::TFrameRegistryRow& row : Quorvel_ns::FrameRegistryRows())
        if (row.FrameClass == &Quorvel_ns::FrameClass_TConsoleNetFrm)
            rows.emplace_back(row.ObjectClassName);
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"TConsoleNet", u"TRDConsoleNets"}));
    EXPECT_EQ(Quorvel_ns::SpecialFrameClasses()[static_cast<std::size_t>(
                  Quorvel_ns::TSpecialFrame::ConsoleNetFrm)],
              &Quorvel_ns::FrameClass_TConsoleNetFrm);
}

TEST_F(ConsoleNetFrmTest, EachConsoleIsATabAndTheCaptionNamesTheShownOne)
{
    auto frame = MakeFrame();
    EXPECT_GE(frame->ConsViewTC->count(), 2);
    Select(*frame, Frame, Module);
    ASSERT_EQ(frame->GetShownConsole(), Device->GetConsoles().FindByUnit(&Frame));
    EXPECT_EQ(frame->GetShownDevice(), Device);
    const Platform::UString caption = frame->GetCaption();
    EXPECT_NE(caption.find(u" Console Configuration"), Platform::UString::npos);
    EXPECT_EQ(caption.rfind(Quorvel_ns::DeviceFrameCaption(*Device) + u", ", 0), 0u);
}

TEST_F(ConsoleNetFrmTest, ASelectedModuleShowsItsOptions)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    EXPECT_EQ(frame->GetSelectedKind(), Qvd_ns::TBUnitItemIdent::KindUnit);
    EXPECT_EQ(frame->GetSelectedUnit(), static_cast<Qvd_ns::IIOUnit*>(&Net));
    EXPECT_EQ(frame->GetShownConsole(), Device->GetConsoles().FindByUnit(&Desk));
    EXPECT_EQ(Qvlogic_ns::ConsoleOfUnit(Net), Device->GetConsoles().FindByUnit(&Desk));
    EXPECT_EQ(frame->GetPanelOptions().GetUnit(), static_cast<Qvd_ns::IIOUnit*>(&Net));
    EXPECT_TRUE(frame->GetPanelOptions().isVisible());
    EXPECT_EQ(frame->GetOptionsTab(), TConsoleNetFrm::TabProperties);
    frame->ActionListUpdate();
    EXPECT_TRUE(frame->AssignHWModule->isEnabled());
}

TEST_F(ConsoleNetFrmTest, TheDrawnConsoleWithItsSelectedUnit)
{
    auto frame = MakeFrame();
    Select(*frame, Frame, Frame);
    EXPECT_EQ(frame->GetSelectedUnit(), static_cast<Qvd_ns::IIOUnit*>(&Frame));
    frame->GetPainter().DoRepaint();
    frame->GetPainter().WaitForFrame();
    Testing::ExpectMatchesGolden(Testing::GrabImage(*frame), "console_frame_selected");
}

TEST_F(ConsoleNetFrmTest, TheFaderSpeedChangesThroughTheConsoleUnitController)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    auto* mixer = dynamic_cast<Bo_ns::IQXMPropertyManager*>(Mixer->AsQVO());
    ASSERT_NE(mixer, nullptr);
    frame->GetPanelOptions().FaderSpeed->setValue(1);
    EXPECT_EQ(mixer->GetPropValue<std::uint32_t>(u"FaderSpeed", false),
              TPanelOptionsFrmNet::FastFaderSpeed);
    frame->GetPanelOptions().FaderSpeed->setValue(0);
    EXPECT_EQ(mixer->GetPropValue<std::uint32_t>(u"FaderSpeed", false), 0u);
}

TEST_F(ConsoleNetFrmTest, AnOptionChangedInThePanelIsUndone)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    auto* mixer = dynamic_cast<Bo_ns::IQXMPropertyManager*>(Mixer->AsQVO());
    ASSERT_NE(mixer, nullptr);
    TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    struct TCase
    {
        const char16_t* Name;
        std::function<void()> Change;
    };
    const TCase cases[] = {
        {u"FaderSpeed",
         [&] { options.FaderSpeed->setValue(options.FaderSpeed->value() == 0 ? 1 : 0); }},
        {u"InvertFader", [&] { options.InvertFader->click(); }},
        {u"ZerodBTop", [&] { options.ZeroDbAtTop->click(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Name));
        options.Refresh();
        const std::uint32_t before = mixer->GetPropValue<std::uint32_t>(c.Name, false);
        const std::uint32_t steps = UndoStepCount();
        c.Change();
        EXPECT_NE(mixer->GetPropValue<std::uint32_t>(c.Name, false), before);
        ASSERT_EQ(UndoStepCount(), steps + 1);
        Undo();
        EXPECT_EQ(mixer->GetPropValue<std::uint32_t>(c.Name, false), before);
    }
}

TEST_F(ConsoleNetFrmTest, AssignWithoutAProvidingControllerShowsTheErrorAndSendsNothing)
{
    auto frame = MakeFrame();
    Select(*frame, Frame, Module);
    Presenter.Expect(Qvlogic_ns::QV5_MSG_NO_MODULE_CONTROLLER, 1);
    frame->AssignHWModuleExecute();
    ASSERT_FALSE(Presenter.Requests().empty());
    EXPECT_EQ(Presenter.Requests().back().Id, Qvlogic_ns::QV5_MSG_NO_MODULE_CONTROLLER);
    EXPECT_TRUE(App.Client.BroadcastCmds.empty());
    EXPECT_TRUE(frame->GetPainter().GetBlinkIdents().empty());
}

TEST_F(ConsoleNetFrmTest, AssignSendsTheCommandForTheControllerAndTheModulesBlink)
{
    ASSERT_NE(Builtin, nullptr);
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    frame->AssignHWModuleExecute();
    using TCmd = TFakeCommunicationClient::TBroadcastCmd;
    EXPECT_EQ(App.Client.BroadcastCmds,
              (std::vector<TCmd>{{0xFE000008u, Identity(), DeviceID(), NumberOf(*Builtin)}}));
    EXPECT_FALSE(frame->GetPainter().GetBlinkIdents().empty());
    EXPECT_EQ(frame->GetBlinkList().front().Unit, NumberOf(Net));

    frame->CalibrateActnExecute();
    ASSERT_EQ(App.Client.BroadcastCmds.size(), 2u);
    EXPECT_EQ(App.Client.BroadcastCmds[1],
              (TCmd{0xFE000007u, Identity(), DeviceID(), NumberOf(*Builtin)}));
    frame->CancelAssignHWModuleExecute();
    ASSERT_EQ(App.Client.BroadcastCmds.size(), 3u);
    EXPECT_EQ(App.Client.BroadcastCmds[2], (TCmd{0xFE000008u, Identity(), DeviceID(), 0}));
    EXPECT_TRUE(frame->GetPainter().GetBlinkIdents().empty());
}

TEST_F(ConsoleNetFrmTest, OnlyTheDevicesAnswerNamingNoUnitEndsTheBlinking)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    frame->AssignHWModuleExecute();
    ASSERT_FALSE(frame->GetPainter().GetBlinkIdents().empty());
    std::vector<std::uint8_t> shortAnswer = Answer(Identity(), DeviceID(), 0);
    shortAnswer.pop_back();
    std::vector<std::uint8_t> otherCommand = Answer(Identity(), DeviceID(), 0);
    otherCommand[3] = 0x07;
    const std::vector<std::vector<std::uint8_t>> keep = {
        Answer(Identity(), DeviceID(), 5),
        Answer(Identity() ^ 1u, DeviceID(), 0),
        Answer(Identity(), static_cast<std::uint8_t>(DeviceID() + 1), 0),
        shortAnswer,
        otherCommand,
    };
    for (const auto& bytes : keep) {
        Reply(*frame, bytes);
        EXPECT_FALSE(frame->GetPainter().GetBlinkIdents().empty());
    }
    Reply(*frame, Answer(Identity(), DeviceID(), 0));
    EXPECT_TRUE(frame->GetPainter().GetBlinkIdents().empty());
}

TEST_F(ConsoleNetFrmTest, AModuleWithoutFaderOffersControlAndTheFaders)
{
    auto frame = MakeFrame();
    Select(*frame, Frame, Module);
    frame->FaderPopupPopup(true);
    std::vector<QString> names;
    for (QAction* item : frame->ModuleMode->actions())
        names.push_back(item->objectName());
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], QStringLiteral("ControlMode"));
    EXPECT_EQ(names[1], QStringLiteral("ControlModeSeparator"));
    // The console items are for the tab's menu only.
    EXPECT_FALSE(frame->AddConsole1->isVisible());
    frame->FaderPopupPopup(false);
    EXPECT_TRUE(frame->AddConsole1->isVisible());
}

TEST_F(ConsoleNetFrmTest, AModuleWithItsOwnFaderOffersOnlyTheDisabledAuto)
{
    (void)Net.SetPropValue(u"PFader", static_cast<std::uint8_t>(10));
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    frame->FaderPopupPopup(true);
    const QList<QAction*> items = frame->ModuleMode->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(), QStringLiteral("(Auto)"));
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("Fader_No0A"));
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_TRUE(items[0]->isChecked());
}

TEST_F(ConsoleNetFrmTest, RemovingAConsoleAsksAndNoKeepsIt)
{
    auto frame = MakeFrame();
    Select(*frame, Frame, Module);
    const std::uint32_t before = Mixer->GetConsoleNets()->Count();
    Presenter.Expect(Qvlogic_ns::QV5_MSG_DELETE_CONSOLES, No);
    EXPECT_FALSE(frame->GetConsolesController().PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    EXPECT_EQ(Mixer->GetConsoleNets()->Count(), before);
    ASSERT_FALSE(Presenter.Requests().empty());
    EXPECT_EQ(Presenter.Requests().back().Id, Qvlogic_ns::QV5_MSG_DELETE_CONSOLES);
}

TEST_F(ConsoleNetFrmTest, ACancelledRenameDialogRenamesNothing)
{
    TScriptedInputQuery queries;
    auto frame = MakeFrame();
    Select(*frame, Frame, Module);
    Qvd_ns::IConsoleNet* console = frame->GetShownConsole();
    ASSERT_NE(console, nullptr);
    const Platform::UString label = console->AsQVObject()->AsEditObject()->GetLabel();
    (void)frame->GetConsolesController().PerformAction(Qxm_ctrls::ecaRename, nullptr);
    ASSERT_EQ(queries.Queries().size(), 1u);
    EXPECT_EQ(queries.Queries()[0].Caption, u"Rename Console");
    EXPECT_EQ(queries.Queries()[0].Prompt, u"New Label:");
    EXPECT_EQ(console->AsQVObject()->AsEditObject()->GetLabel(), label);
}

TEST_F(ConsoleNetFrmTest, TheDeleteKeyAsksBeforeAModuleGoesAndTheMenuDoesNot)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    Platform::Ui::TScriptedKeyState keys;
    Platform::Ui::IKeyStateHook* previous = Platform::Ui::GetKeyStateHook();
    Platform::Ui::SetKeyStateHook(&keys);
    keys.SetKeyDown(Platform::Ui::VK_DELETE, true);
    Presenter.Expect(0x60020000, No);
    const std::uint32_t units = UnitCount();
    EXPECT_FALSE(frame->GetConsoleUnitController().PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    EXPECT_EQ(UnitCount(), units);
    ASSERT_FALSE(Presenter.Requests().empty());
    EXPECT_EQ(Presenter.Requests().back().Id, 0x60020000u);
    EXPECT_EQ(Presenter.Requests().back().Text, u"Do you want to delete current selected module?");
    keys.SetKeyDown(Platform::Ui::VK_DELETE, false);
    const std::size_t asked = Presenter.Requests().size();
    (void)frame->GetConsoleUnitController().PerformAction(Qxm_ctrls::ecaDelete, nullptr);
    for (std::size_t i = asked; i < Presenter.Requests().size(); ++i)
        EXPECT_NE(Presenter.Requests()[i].Id, 0x60020000u);
    Platform::Ui::SetKeyStateHook(previous);
}

TEST_F(ConsoleNetFrmTest, TheDeviceAnswerIsReadFieldByField)
{
    struct TCase
    {
        std::vector<std::uint8_t> Bytes;
        bool Done;
    };
    const std::vector<TCase> cases = {
        {{0xFE, 0, 0, 8, 0x51, 0x58, 0x4D, 0x37, 0x12, 0, 0}, true},
        {{0xFE, 0, 0, 8, 0x51, 0x58, 0x4D, 0x37, 0x12, 0, 0, 0xAA}, true},
        {{0xFE, 0, 0, 8, 0x51, 0x58, 0x4D, 0x37, 0x12, 0, 5}, false},
        {{0xFE, 0, 0, 8, 0x51, 0x58, 0x4D, 0x37, 0x12, 1, 0}, false},
        {{0xFE, 0, 0, 8, 0x51, 0x58, 0x4D, 0x38, 0x12, 0, 0}, false},
        {{0xFE, 0, 0, 8, 0x51, 0x58, 0x4D, 0x37, 0x13, 0, 0}, false},
        {{0xFE, 0, 0, 7, 0x51, 0x58, 0x4D, 0x37, 0x12, 0, 0}, false},
        {{0xFE, 0, 0, 8, 0x51, 0x58, 0x4D, 0x37, 0x12, 0}, false},
        {{}, false},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(TConsoleNetFrm::IsAssignmentDone(test.Bytes, 0x51584D37u, 0x12), test.Done)
            << test.Bytes.size();
}

class PanelOptionsFrmNetTest : public DeviceFrameFixture
{
protected:
    std::unique_ptr<TPanelOptionsFrmNet> MakeOptions()
    {
        return std::unique_ptr<TPanelOptionsFrmNet>(dynamic_cast<TPanelOptionsFrmNet*>(
            Quorvel_ns::FrameClass_TPanelOptionsFrmNet.Create(nullptr)));
    }
    static std::vector<Platform::UString> PanelNames(const TPanelOptionsFrmNet& frame)
    {
        std::vector<Platform::UString> names;
        for (const Bo_ns::TListObject& panel : frame.GetPanelList())
            names.push_back(panel.GetCaption());
        return names;
    }
};

TEST_F(PanelOptionsFrmNetTest, WithoutAUnitThePanelAsksForOne)
{
    auto frame = MakeOptions();
    frame->SetUnit(nullptr);
    EXPECT_EQ(PanelNames(*frame), (std::vector<Platform::UString>{u"OP_NOPANEL"}));
}

TEST_F(PanelOptionsFrmNetTest, AUnitWithoutAdmittedPanelsHasNoOptions)
{
    Qvd_ns::TIOUnit& module = AddUnit(PlainModule);
    (void)module.SetMixerID(0);
    auto frame = MakeOptions();
    frame->SetUnit(&module);
    EXPECT_EQ(PanelNames(*frame), (std::vector<Platform::UString>{u"OP_NOOPTIONS"}));
}

TEST_F(PanelOptionsFrmNetTest, AUnitInAMixerShowsItsAdmittedPanelsAndOneOutsideTheNotice)
{
    Qvd_ns::TIOUnit& module = AddUnit(NetModule);
    auto frame = MakeOptions();
    frame->resize(240, 300);
    frame->SetUnit(&module);
    EXPECT_EQ(PanelNames(*frame), (std::vector<Platform::UString>{u"OP_NOMIXER"}));
    (void)module.SetMixerID(0);
    frame->SetUnit(&module);
    EXPECT_EQ(PanelNames(*frame), (std::vector<Platform::UString>{u"OP_COMMON", u"OP_DESCRIPTION",
                                                                  u"OP_FADERSPEED", u"OP_MODID"}));
    EXPECT_FALSE(frame->OP_Common->isHidden());
    EXPECT_TRUE(frame->OP_NoMixer->isHidden());
    EXPECT_GT(frame->OP_Description->y(), frame->OP_Common->y());
    EXPECT_EQ(frame->UnitModID->text(),
              QString::asprintf("%03u", static_cast<unsigned>(module.AsQVO()->AsBO()->GetID())));
    frame->show();
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(Testing::GrabImage(*frame), "panel_options_module");
}

class DisplayFrmTest : public DeviceFrameFixture
{};

TEST_F(DisplayFrmTest, WithoutADisplayTheFrameSaysSoAndEditsNothing)
{
    std::unique_ptr<Quorvel_ns::TDisplayFrm> frame(
        dynamic_cast<Quorvel_ns::TDisplayFrm*>(Quorvel_ns::FrameClass_TDisplayFrm.Create(nullptr)));
    EXPECT_EQ(frame->lblDisplayInfo->text(), QStringLiteral("<NODATA>"));
    EXPECT_FALSE(frame->CBIndepDisplay->isEnabled());
    EXPECT_FALSE(frame->FollowMenuBox->isEnabled());
}

TEST_F(ConsoleNetFrmTest, TheEncoderBusRangeFollowsTheUnitsBus)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    ASSERT_NE(Net.GetPartInfo(), nullptr);
    const auto encoders = static_cast<std::int32_t>(Net.GetPartInfo()->GetEncoderCount());
    const std::int32_t buses = Net.GetConst(u"RESOURCE.MaxEncoderBuses", nullptr, 0);
    SCOPED_TRACE(std::to_string(encoders) + " encoders, " + std::to_string(buses) + " buses");
    for (const std::uint32_t bus : {2u, 0u}) {
        SCOPED_TRACE(bus);
        (void)Net.SetPropValue(u"FaderEncoderBus", static_cast<std::uint8_t>(bus));
        options.ShowSubPanel(options.OP_EncoderBus);
        EXPECT_EQ(options.CBEncoderBus->count(), std::max(buses - encoders + 1, 0));
        EXPECT_EQ(options.LblEncBusRange->text(),
                  bus == 0 ? QString() : QStringLiteral("... (+%1)").arg(encoders - 1));
        EXPECT_EQ(options.BtnRenameEncBus->isEnabled(), bus != 0);
        if (options.CBEncoderBus->count() > static_cast<int>(bus)) {
            EXPECT_EQ(options.CBEncoderBus->currentIndex(), static_cast<int>(bus));
        }
    }
}

TEST_F(ConsoleNetFrmTest, ChoosingAnEncoderBusIsOneUndoStep)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    // The fixture's module offers bus 0 only; it stands on bus 1 before the choice.
    (void)Net.SetPropValue(u"FaderEncoderBus", std::uint8_t{1});
    options.ShowSubPanel(options.OP_EncoderBus);
    ASSERT_GE(options.CBEncoderBus->count(), 1);
    EXPECT_TRUE(options.BtnRenameEncBus->isEnabled());
    const std::uint32_t steps = UndoStepCount();
    options.CBEncoderBus->setCurrentIndex(0);
    emit options.CBEncoderBus->activated(0);
    EXPECT_EQ(Net.GetPropValue<std::uint32_t>(u"FaderEncoderBus", false), 0u);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_FALSE(options.BtnRenameEncBus->isEnabled());
    Undo();
    EXPECT_EQ(Net.GetPropValue<std::uint32_t>(u"FaderEncoderBus", false), 1u);
}

TEST_F(ConsoleNetFrmTest, RenamingTheEncoderBusSetsTheDevicesLabel)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    (void)Net.SetPropValue(u"FaderEncoderBus", std::uint8_t{1});
    options.ShowSubPanel(options.OP_EncoderBus);
    TScriptedInputQuery query;
    query.Answer(u"Strings");
    options.BtnRenameEncBus->click();
    ASSERT_EQ(query.Queries().size(), 1u);
    EXPECT_EQ(query.Queries()[0].Caption, u"Enter new label or leave blank for default");
    EXPECT_EQ(query.Queries()[0].Prompt, u"Bus Label:");
    EXPECT_EQ(Device->GetEncoderBusName(1), u"Strings");
}

TEST_F(ConsoleNetFrmTest, TheVariantsOfferTheUnitsOwnOneSelected)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    options.ShowSubPanel(options.OP_Mode);
    ASSERT_GE(options.cbModes->count(), 1);
    ASSERT_GE(options.cbModes->currentIndex(), 0);
    EXPECT_EQ(options.cbModes->currentData().toUInt(), Net.GetModeBits());
    // Choosing the variant the unit has keeps it and lays the panels out again.
    emit options.cbModes->activated(options.cbModes->currentIndex());
    EXPECT_EQ(options.GetUnit(), static_cast<Qvd_ns::IIOUnit*>(&Net));
    EXPECT_EQ(options.cbModes->currentData().toUInt(), Net.GetModeBits());
}

}  // namespace Testing
