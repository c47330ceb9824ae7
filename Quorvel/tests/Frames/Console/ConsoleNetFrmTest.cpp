// The console frame over the fixture device's two consoles: a medium desk frame with a plain
// module and a controller desk with a net module cabled to its built-in controller. The
// consoles as tabs, the module options shown for a selected module, the physical assignment
// sent as a device broadcast and ended by the device's answer, the calibration, the fader
// menu, and the questions before a console is removed or renamed.

#include "ConsoleSelection.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/Printing/Printer.h>
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrameXML.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <Components/QXMQVControls/QXMUnitPainter/PartPictureRenderer.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <Components/Threads/AsynchServiceBase.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Ui/Keyboard.h>
#include <PlatformQt/QtImageFactory.h>
#include <PlatformQt/QtText.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBLinkBO.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMInstaller/Installer.h>
#include <QXMInstaller/Services/QXMServiceOpenGL.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Audio/InputPool.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/FaderEncoder.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Logic/LevelDetect.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/TestSupport/KeyFunctionsScope.h>
#include <QXMQVData/Tft/QXMBitmap.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVLogic/Consoles/CtrlConsoleUnit.h>
#include <QXMQVLogic/Consoles/CtrlConsoles.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/Factory/QVCtrlFactory.h>
#include <QXMQVLogic/Keys/CtrlDisplayLine.h>
#include <QXMQVLogic/Keys/CtrlEncoders.h>
#include <QXMQVLogic/Keys/CtrlKeys.h>
#include <QXMQVLogic/Messages/PanelControllerMessages.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/QVControls/Console/ConsoleEditCtrlr.h>
#include <QXMQVLogic/QVControls/CtrlHWPartData.h>
#include <QXMQVLogic/QVControls/CtrlHWPartsTree.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/TestSupport/StandInCore.h>
#include <QXMQVLogic/Tft/CtrlTFTViews.h>
#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Config/QVConfig.h>
#include <Quorvel/Frames/Console/ConsoleNetFrm.h>
#include <Quorvel/Frames/Console/DisplayFrm.h>
#include <Quorvel/Frames/Console/PanelOptionsFrmNet.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Main/FrameRegistry.h>
#include <Quorvel/Printing/PrintoutDlg.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>
#include <Quorvel/Viewers/XMLGUIFrm.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/Qt/PdfFiles.h>
#include <Testing/ScopedVariable.h>
#include <Testing/ScriptedInputQuery.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Testing {

using Quorvel_ns::TConsoleNetFrm;
using Quorvel_ns::TPanelOptionsFrmNet;

namespace {

// These are the part type ids that AddUnit takes. The medium size comes back as the literal 71 in
// AConsoleOfAnotherSizeIsShownWhole, next to 70 for the small one, so a change of FrameM has to be
// made there as well.
constexpr std::uint32_t FrameM = 71;
constexpr std::uint32_t PlainModule = 73;
constexpr std::uint32_t CtrlDesk = 75;
constexpr std::uint32_t NetModule = 77;
constexpr std::uint32_t TFTDesk = 82;
// The values handed to Presenter.Expect as the answer to a question. Notices that are merely
// acknowledged, such as the one that ends the HTML export, get 1 instead.
constexpr std::int32_t No = 7;
constexpr std::int32_t Yes = 6;

}  // namespace

// The tests share two consoles in mixer 0: Frame with Module in its slot 1, and Desk with Net in
// its slot 2. The units belong to the project of the base fixture and are held here as references.
// Each test makes its own frame over them, as a local that is gone before this fixture is taken
// down, so the visualizer factory and the units outlast it.
class ConsoleNetFrmTest : public DeviceFrameFixture
{
protected:
    // The units are added in the order in which the members are declared, and they join the mixer
    // in that order too. RemovingTheShownConsoleShowsTheOneThatTakesItsTab relies on the result:
    // Frame has tab 0 and Desk has tab 1. Units that another test adds come after these four.
    ConsoleNetFrmTest()
        : Frame(AddUnit(FrameM))
        , Module(AddUnit(PlainModule))
        , Desk(AddUnit(CtrlDesk))
        , Net(AddUnit(NetModule))
    {
        (void)Qvlogic_ns::RegisterQVLogicMessages();
        // The parts tree's rows are the program's classes, as the program registers them.
        Qvlogic_ns::RegisterProductControlClasses();
        // The factory has to be in place before a frame builds its trees, since their rows are
        // drawn through visualizers it makes. The destructor takes it out again, so each test
        // starts with a fresh installation.
        Qxm_ctrls::InstallVisualizerFactory();
        // The consoles of the mixer the frame edits.
        for (Qvd_ns::TIOUnit* unit : {&Frame, &Module, &Desk, &Net})
            (void)unit->SetMixerID(0);
        // The first argument is the console's slot and the second the part that goes into it. The
        // checks are EXPECT and not ASSERT because GoogleTest's ASSERT macros contain a return
        // statement, which does not compile in a constructor.
        EXPECT_TRUE(Frame.ConnectPart(1, Module, 1, 0));
        EXPECT_TRUE(Desk.ConnectPart(2, Net, 1, 0));
        // The result is a pointer because the desk may have no child unit 1. Tests that need the
        // built-in controller therefore assert it against null before they take its number.
        Builtin = Desk.FindChildUnit(1);
        Bo_ns::IBlockObject* consoles = Mixer->GetConsoleNets()->AsBO();
        // The fake navigator stands on the mixer's list of consoles before a frame exists. Node
        // and Selected name the same object, so the frame finds the list whichever of the two it
        // asks for.
        App.FakeNavigator.Node = consoles;
        App.FakeNavigator.Selected = consoles;
    }
    ~ConsoleNetFrmTest() override { Qxm_ctrls::UninstallVisualizerFactory(); }

    std::unique_ptr<TConsoleNetFrm> MakeFrame()
    {
        // The size is fixed because the golden images are compared with a grab of the whole frame,
        // and the fit of a console depends on the room it gets. The event turn lets the layout and
        // the posted work of showing finish, so a test starts from a settled frame. A test that
        // resizes or selects before that turn would work on a frame still being laid out.
        auto frame = Make<TConsoleNetFrm>(Quorvel_ns::FrameClass_TConsoleNetFrm);
        frame->resize(600, 400);
        frame->show();
        QApplication::processEvents();
        return frame;
    }
    /// Shows the console of the unit and selects the unit in it.
    void Select(TConsoleNetFrm& frame, Qvd_ns::TIOUnit& console, Qvd_ns::TIOUnit& unit)
    {
        // Passing the console's own unit as both arguments selects the console itself rather than
        // a module in it. The tests do so with Frame, Frame when they want the whole console.
        SelectConsoleItem(frame, console, unit);
    }
    /// Removes the shown desk, which leaves room for one console, and adds a new one.
    void RemoveTheDeskAndAddAConsole(TConsoleNetFrm& frame)
    {
        // The delete action works on the shown console, so the desk is selected first. The answer
        // is registered before the action because the question is asked inside PerformAction. Each
        // action is followed by an event turn, so the add starts from a frame that already follows
        // the shorter list.
        Select(frame, Desk, Net);
        Presenter.Expect(Qvlogic_ns::QV5_MSG_DELETE_CONSOLES, Yes);
        ASSERT_TRUE(frame.GetConsolesController().PerformAction(Qxm_ctrls::ecaDelete, nullptr));
        QApplication::processEvents();
        ASSERT_TRUE(frame.GetConsolesController().PerformAction(Qxm_ctrls::ecaAdd, nullptr));
        QApplication::processEvents();
    }
    /// The program's installer and TFT render service, so TFT views are drawn by the stand-in.
    /// The application keeps them to its end.
    void StartTFTRendering()
    {
        // Registration takes the addresses of both objects, and the drawing that uses them comes
        // long after this method has returned. They are static for that reason: with plain locals
        // the application would hold pointers to destroyed objects.
        static Inst_ns::TQXMInstaller installer;
        static Qxmsvc_ogl::TQXMServiceOpenGL service;
        App.RegisterComponent(
            {u"QXMInstaller", &installer, 0, false, &Qxmutil_ns::QXMInstallerClassID});
        // The installer is started before the render service is registered. The service itself is
        // registered without a start here, so nothing in the test holds a running service that it
        // would have to stop.
        ASSERT_TRUE(App.StartComponent(u"QXMInstaller"));
        App.RegisterComponent(
            {u"QXMServiceOpenGL", &service, 0, false, &Qxmsvc_ogl::ClassID_TQXMServiceOpenGL});
    }
    /// A master view of the device with controls of the types at the rectangles: the
    /// fixture's fader views have no raster to draw.
    Qvd_ns::ITFTView*
    AddMasterView(std::vector<std::pair<std::uint32_t, Qvd_ns::TTFTRect>> controls)
    {
        Qvd_ns::ITFTView* view = Device->GetTFTScheme()->AddView();
        // An ASSERT cannot be used here, since it returns without a value and this method returns
        // a pointer. The failure is recorded and null goes back, which is why the callers assert
        // the returned view.
        EXPECT_NE(view, nullptr);
        if (!view)
            return nullptr;
        // The controls go in before the view type is set and UpdateFromViewType is called, so the
        // update sees a view that already has its contents. Within the loop the order of the list
        // is kept.
        for (const auto& [type, rect] : controls)
            (void)view->AddControl(type, rect, -1);
        (void)view->AsQVO()->AsPropertyManager()->SetPropertyValue(u"viewtype",
                                                                   Bo_ns::TQXMPropertyData(1));
        (void)dynamic_cast<Qvd_ns::TTFTView&>(*view).UpdateFromViewType();
        // The callers lay out their rectangles for this width: the third value of each is at most
        // 39, as in 20, 10, 39, 28. If another view type gave a narrower view, those controls
        // would stick out and the golden images would no longer fit.
        EXPECT_EQ(view->GetWidth(), 40);
        return view;
    }
    /// Draws the frame until the painter has cached every view it shows.
    static void DrawCached(TConsoleNetFrm& frame)
    {
        // The first repaint makes the painter ask for the pictures it lacks, and those requests
        // are worked off while events are processed. The second repaint then draws with the
        // finished pictures. With one repaint alone, a grab could still show the views without
        // their contents.
        Qvd_ns::TQXMUnitPainter& painter = frame.GetPainter();
        painter.DoRepaint();
        painter.WaitForFrame();
        // The loop ends as soon as no request is open and gives up after ten turns, so a request
        // that is not served fails at the check below instead of hanging the test run.
        for (int turn = 0; turn < 10 && painter.GetTFTCachingRequestCount() != 0; ++turn)
            QApplication::processEvents();
        EXPECT_EQ(painter.GetTFTCachingRequestCount(), 0u);
        painter.DoRepaint();
        painter.WaitForFrame();
    }
    // The project's identity as a number whose highest byte is the first one sent. Answer splits
    // it in that order, and the broadcast tests compare it with the identity in the command.
    std::uint32_t Identity() const { return Project->GetProjectIDBigEndian(); }
    std::uint8_t DeviceID() const
    {
        // The device id is cut to 8 bits because it fills a single byte of the device's messages,
        // the byte at index 8 in Answer.
        return static_cast<std::uint8_t>(Device->AsQVO()->AsBO()->GetID());
    }
    static std::uint16_t NumberOf(Qvd_ns::IIOUnit& unit)
    {
        // A unit number is cut to 16 bits, the width it has in a device message and in the element
        // idents of the painter. Comparing the full id with one of those would mix widths.
        return static_cast<std::uint16_t>(unit.AsQVO()->AsBO()->GetID());
    }
    /// A device broadcast to the shown frame.
    void Reply(TConsoleNetFrm& frame, std::vector<std::uint8_t> bytes)
    {
        // The bytes go straight into a message object and from there into the frame's handler, so
        // no socket is involved and the reaction is complete when this returns. The length is
        // taken from the vector, which lets a test hand over an answer that is too short.
        Qxmcslib_ns::TUDPMsgV6 message(nullptr);
        message.GetData().Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        frame.OnDeviceMessage(&message);
    }
    std::vector<std::uint8_t> Answer(std::uint32_t identity, std::uint8_t id, std::uint16_t unit)
    {
        // The answer has 11 bytes: the command in bytes 0 to 3, the identity in 4 to 7, the device
        // in byte 8 and the unit in 9 and 10, high byte first throughout. For identity 0x51584D37
        // and unit 5 the tail reads 51 58 4D 37, the device id, 00 05. Unit 0 means that no
        // assignment is pending.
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

    /// Undoes the last step as the program does, for the frame's controllers.
    void UndoAsTheProgram(TConsoleNetFrm& frame)
    {
        // The list names the controllers of the frame and the two of its display frame, so all of
        // them take part in the undo. The call needs the class name in front because this method
        // hides the base's method of the same name. The event turn afterwards lets the frame catch
        // up with the restored data.
        Quorvel_ns::TDisplayFrm& display = frame.GetDisplayFrame();
        TControllerFixture::UndoAsTheProgram(
            {&frame.GetConsolesController(), &frame.GetConsoleUnitController(),
             &frame.GetKeysController(), &frame.GetEncodersController(),
             &frame.GetPartsTreeController(), &display.GetController(),
             &display.GetLineController()});
        QApplication::processEvents();
    }

    // Declared before the unit references, so the capture already runs while the constructor adds
    // the units and goes on until after they are released.
    TCapturedFormatter Formatter{u"-debug:0x405"};
    Qvd_ns::TIOUnit& Frame;
    Qvd_ns::TIOUnit& Module;
    Qvd_ns::TIOUnit& Desk;
    Qvd_ns::TIOUnit& Net;
    Qvd_ns::TIOUnit* Builtin = nullptr;
};

TEST_F(ConsoleNetFrmTest, TheRegistryShowsTheFrameForConsoles)
{
    // The rows are picked by the address of the frame class, so two classes with equal names could
    // not be confused. The comparison below also fixes their order in the registry: a further
    // object class for this frame, or a swap of the two rows, fails here.
    std::vector<std::u16string> rows;
    for (const Quorvel_ns::TFrameRegistryRow& row : Quorvel_ns::FrameRegistryRows())
        if (row.FrameClass == &Quorvel_ns::FrameClass_TConsoleNetFrm)
            rows.emplace_back(row.ObjectClassName);
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"TConsoleNet", u"TRDConsoleNets"}));
    // The special frames sit in an array indexed by the enum value. Inserting a value into
    // TSpecialFrame without moving the array's entries along would hand out the wrong frame class,
    // which this check notices.
    EXPECT_EQ(Quorvel_ns::SpecialFrameClasses()[static_cast<std::size_t>(
                  Quorvel_ns::TSpecialFrame::ConsoleNetFrm)],
              &Quorvel_ns::FrameClass_TConsoleNetFrm);
}

TEST_F(ConsoleNetFrmTest, EachConsoleIsATabAndTheCaptionNamesTheShownOne)
{
    auto frame = MakeFrame();
    // At least two tabs are asked for, not exactly two, since this test is about the consoles
    // having tabs at all. The exact count is checked where a console is removed.
    EXPECT_GE(frame->ConsViewTC->count(), 2);
    Select(*frame, Frame, Module);
    ASSERT_EQ(frame->GetShownConsole(), Device->GetConsoles().FindByUnit(&Frame));
    EXPECT_EQ(frame->GetShownDevice(), Device);
    const Platform::UString caption = frame->GetCaption();
    EXPECT_NE(caption.find(u" Console Configuration"), Platform::UString::npos);
    // A search backwards from position 0 can match at position 0 alone, so a result of 0 means
    // that the caption starts with the device's caption and a comma. The console part is searched
    // anywhere in the text.
    EXPECT_EQ(caption.rfind(Quorvel_ns::DeviceFrameCaption(*Device) + u", ", 0), 0u);
}

TEST_F(ConsoleNetFrmTest, ASelectedModuleShowsItsOptions)
{
    auto frame = MakeFrame();
    // The net module is a part of the desk, so one selection has to set three things: the shown
    // console, the selected unit and the unit of the options panel. The checks below take them one
    // by one, because a frame that followed the unit but kept the old tab would otherwise pass.
    Select(*frame, Desk, Net);
    EXPECT_EQ(frame->GetSelectedKind(), Qvd_ns::TBUnitItemIdent::KindUnit);
    EXPECT_EQ(frame->GetSelectedUnit(), static_cast<Qvd_ns::IIOUnit*>(&Net));
    EXPECT_EQ(frame->GetShownConsole(), Device->GetConsoles().FindByUnit(&Desk));
    EXPECT_EQ(Qvlogic_ns::ConsoleOfUnit(Net), Device->GetConsoles().FindByUnit(&Desk));
    EXPECT_EQ(frame->GetPanelOptions().GetUnit(), static_cast<Qvd_ns::IIOUnit*>(&Net));
    EXPECT_TRUE(frame->GetPanelOptions().isVisible());
    EXPECT_EQ(frame->GetOptionsTab(), TConsoleNetFrm::TabProperties);
    // The enabled state of the actions is worked out in this call, so it is made by hand before
    // the state is read. Without it the check would see whatever state an earlier update left.
    frame->ActionListUpdate();
    EXPECT_TRUE(frame->AssignHWModule->isEnabled());
}

TEST_F(ConsoleNetFrmTest, TheDrawnConsoleWithItsSelectedUnit)
{
    auto frame = MakeFrame();
    Select(*frame, Frame, Frame);
    EXPECT_EQ(frame->GetSelectedUnit(), static_cast<Qvd_ns::IIOUnit*>(&Frame));
    // The painter finishes its drawing apart from the call that requests it, so the test waits for
    // the frame. A grab made right after DoRepaint could still hold the picture from before the
    // selection.
    frame->GetPainter().DoRepaint();
    frame->GetPainter().WaitForFrame();
    Testing::ExpectMatchesGolden(Testing::GrabImage(*frame), "console_frame_selected");
}

// A TFT desk of the console: its first module shows the device's view named as its default
// view over the whole module, its second none; the painter asks for the view's cache once.
TEST_F(ConsoleNetFrmTest, ATFTDeskShowsTheDefaultViewOfItsModule)
{
    // The render service has to be known before the painter meets a view, so this comes ahead of
    // the unit, the view and the frame.
    StartTFTRendering();
    Qvd_ns::TIOUnit& tftDesk = AddUnit(TFTDesk);
    (void)tftDesk.SetMixerID(0);
    // Child units 1 and 2 are the two TFT modules of the desk. The first shows the view and the
    // second is set to show nothing, so the golden image covers both cases in one picture.
    Qvd_ns::TIOUnit* whole = tftDesk.FindChildUnit(1);
    Qvd_ns::TIOUnit* hidden = tftDesk.FindChildUnit(2);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(hidden, nullptr);
    Qvd_ns::ITFTView* view =
        AddMasterView({{1, {1, 1, 39, 8}}, {2, {1, 10, 18, 28}}, {4, {20, 10, 39, 28}}});
    ASSERT_NE(view, nullptr);
    // DefaultView holds the id of the view and not its place in the scheme, so the id is taken
    // from the view's block object. It is stored as a signed 32-bit value and read back unsigned
    // further down.
    const std::uint32_t number = view->AsQVO()->AsBO()->GetID();
    // The value 255 gives the module one view over its whole area, and 254 below gives the second
    // module none. A real fader number in this property makes the module show strips instead, as
    // the next test does. A result of 0 or more means that the value was accepted.
    ASSERT_GE(whole->SetPropValue(u"PFader", 255), 0);
    ASSERT_GE(whole->SetPropValue(u"DefaultView", static_cast<std::int32_t>(number)), 0);
    ASSERT_GE(hidden->SetPropValue(u"PFader", 254), 0);
    EXPECT_EQ(whole->GetPropValue<unsigned int>(u"DefaultView", false), number);
    auto frame = MakeFrame();
    Select(*frame, tftDesk, tftDesk);
    DrawCached(*frame);
    EXPECT_TRUE(view->GetBGBitmap()->IsCached());
    // The cached picture is twice as wide as the view: 40 units become 80 pixels. A change of the
    // factor at which views are cached has to be made here too.
    EXPECT_EQ(view->GetBGBitmap()->GetWidth(), 80);
    Testing::ExpectMatchesGolden(Testing::GrabImage(*frame), "console_frame_tft_desk");
}

// A TFT module of fader strips in a mixer with input pools: each strip shows the view that
// the pool of its fader's layer-A channel has as its default view; the strip of a fader
// without a channel stays empty.
TEST_F(ConsoleNetFrmTest, ATFTDeskShowsItsFadersPoolViewsInStrips)
{
    StartTFTRendering();
    Qvd_ns::TIOUnit& tftDesk = AddUnit(TFTDesk);
    (void)tftDesk.SetMixerID(0);
    Qvd_ns::TIOUnit* strips = tftDesk.FindChildUnit(1);
    Qvd_ns::TIOUnit* hidden = tftDesk.FindChildUnit(2);
    ASSERT_NE(strips, nullptr);
    ASSERT_NE(hidden, nullptr);
    Qvd_ns::IAudio* audio = Device->GetAudio();
    // The pools the device starts with are removed, so that the two added below are the only ones
    // and their numbers are free. Index 0 is removed each time because the others move down;
    // counting an index up would skip every second pool.
    while (audio->GetInputPools()->AsVector()->Size() > 0)
        audio->GetInputPools()->AsVector()->Remove(0);
    audio->AddInputPool(1, u"Mics");
    audio->AddInputPool(2, u"Lines");
    Bo_ns::TBOBaseVector& faders = *audio->GetFaders()->AsVector();
    // The faders already there are counted, so the four new ones are at index first to first + 3
    // whatever the device held before.
    const std::uint32_t first = faders.Size();
    ASSERT_NE(Mixer->InsertFaders(4), nullptr);
    ASSERT_EQ(faders.Size(), first + 4);
    // Faders 1 and 2 in pool 1, fader 3 in pool 2, fader 4 without a channel.
    const std::uint32_t pools[] = {1, 1, 2};
    // Three channels are made for four faders. Index first + 3 is left out on purpose: its strip
    // has no channel, hence no pool and no view, and has to stay empty.
    for (std::uint32_t i = 0; i < 3; ++i) {
        auto* fader = dynamic_cast<Qvd_ns::IFader*>(faders.GetByIndex(first + i));
        Qvd_ns::IFaderCh* channel = audio->AddFaderCh(-1);
        ASSERT_TRUE(fader && channel);
        ASSERT_GE(channel->AsQVO()->AsPropertyManager()->SetPropValue(u"Pool", pools[i]), 0);
        // Layer 0 is layer A, the one whose channel decides which pool's view a strip shows.
        ASSERT_TRUE(fader->SetLayerFaderCh(0, channel, nullptr));
    }
    auto* firstFader = dynamic_cast<Qvd_ns::IFader*>(faders.GetByIndex(first));
    ASSERT_NE(firstFader->GetItemIDProvider(), nullptr);
    // The module gets the number of the first new fader, so its strips start there and run over
    // the following ones. The number comes from the fader's id provider and not from its index in
    // the list.
    ASSERT_GE(strips->SetPropValue(u"PFader", firstFader->GetItemIDProvider()->GetIDValue()), 0);
    ASSERT_GE(hidden->SetPropValue(u"PFader", 254), 0);
    // The two views differ in their controls, one wide control against two side by side, so a
    // strip that showed the wrong pool's view would differ visibly from the golden image.
    Qvd_ns::ITFTView* mics = AddMasterView({{2, {2, 2, 38, 14}}});
    Qvd_ns::ITFTView* lines = AddMasterView({{4, {2, 2, 20, 28}}, {4, {22, 2, 38, 28}}});
    ASSERT_TRUE(mics && lines);
    auto frame = MakeFrame();
    // Each pool gets its default view as the views list of the TFT frame gives it.
    {
        // The views controller is made for this block only. It is given back through the factory
        // that made it while both the factory and the frame's container still exist, so the
        // container does not keep a controller that nobody uses.
        Qvlogic_ns::TQVCtrlFactory factory;
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        auto* views = dynamic_cast<Qxm_ctrls::TQXMEditControllerBase*>(factory.CreateController(
            &frame->GetContainer(), Qvlogic_ns::ECID_EditControllerTFTViews, &init));
        ASSERT_NE(views, nullptr);
        // Edit mode comes first, then the list of views as the context, then the selection. The
        // pool action works on the selected view, so each step needs the one before it.
        views->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        views->SetContext(
            dynamic_cast<Bo_ns::IBlockObject*>(Device->GetTFTScheme()->GetViews().AsVector()), true,
            nullptr);
        const Bo_ns::IBOBaseVector* list = Device->GetTFTScheme()->GetViews().AsVector();
        for (std::int32_t pool = 1; pool <= 2; ++pool) {
            // The list is searched for the view's own object because its index depends on what the
            // scheme already held. The loop has no bound of its own: it relies on both views being
            // in this list, which they are because AddMasterView adds them to the same scheme.
            const Bo_ns::IBlockObject* wanted = (pool == 1 ? mics : lines)->AsQVO()->AsBO();
            std::int32_t index = 0;
            while (list->GetByIndex(static_cast<std::uint32_t>(index)) != wanted)
                ++index;
            (void)views->ClearSelection(true);
            // The selected view becomes the default view of the pool that the action number names.
            // Pool 1 is FirstPoolAction itself and pool 2 the number after it, hence the pool less
            // one.
            ASSERT_TRUE(views->SelectIndex(index));
            EXPECT_TRUE(views->PerformAction(
                Qvlogic_ns::TEditControllerTFTViews::FirstPoolAction + pool - 1, nullptr));
        }
        (void)factory.DestroyController(&frame->GetContainer(), views);
    }
    // The console is selected after both pools have their view, so the drawing that follows
    // already finds them.
    Select(*frame, tftDesk, tftDesk);
    DrawCached(*frame);
    EXPECT_TRUE(mics->GetBGBitmap()->IsCached());
    EXPECT_TRUE(lines->GetBGBitmap()->IsCached());
    Testing::ExpectMatchesGolden(Testing::GrabImage(*frame), "console_frame_tft_strips");
}

TEST_F(ConsoleNetFrmTest, CreatHTMLWritesThePageIntoTheFolderOfTheOptionAndNamesIt)
{
    namespace fs = std::filesystem;
    // The device look-up asks the server stand-in, which knows no device.
    const TStandInCore server;
    // The process id in the name keeps test runs that share the temporary folder apart. What an
    // earlier run with the same id left is removed first, so a page found later was written by
    // this test.
    const fs::path folder =
        fs::temp_directory_path()
        / ("qxm_console_frame_html_" + std::to_string(Platform::GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const Platform::UString dir = Platform::Utf8ToUString(folder.generic_string());
    // The command line belongs to the whole process. It is emptied again at the end of the test,
    // so that later tests do not export into a folder that is gone.
    Platform::SetCommandLine(
        std::vector<Platform::UString>{u"quorvel", u"-console_html_dir:" + dir});
    auto frame = MakeFrame();
    Select(*frame, Frame, Frame);
    const std::uint32_t done = 0x80020000;
    Presenter.Expect(done, 1);
    // Both commands are on the tool bar but hidden there: the export is a maintenance path.
    for (QToolButton* button : {frame->ToolButton8, frame->ToolButton9}) {
        const QList<QAction*> actions = frame->ToolBar1->actions();
        EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [&](QAction* action) {
            return frame->ToolBar1->widgetForAction(action) == button && !action->isVisible();
        }));
    }
    // The handler is called directly, since the hidden button cannot be clicked by a person.
    frame->ToolButton8Click();
    // The name is built from the device id and the number of the shown console's unit. For device
    // 1 and unit 5 the page is D1_M0_U5_Console.html in the folder of the option.
    const Platform::UString page = dir + u"/D" + Platform::Format(u"%u", DeviceID()) + u"_M0_U"
                                   + Platform::Format(u"%u", NumberOf(Frame)) + u"_Console.html";
    EXPECT_TRUE(fs::exists(Platform::UStringToUtf8(page)));
    ASSERT_FALSE(Presenter.Requests().empty());
    EXPECT_EQ(Presenter.Requests().back().Id, done);
    EXPECT_EQ(Presenter.Requests().back().Text, u"Export HTML-Console done.\n\nPath: " + page);
    // The second export writes to the same path as the first, so the text of the message is what
    // tells the two commands apart.
    frame->ToolButton9Click();
    EXPECT_EQ(Presenter.Requests().back().Text,
              u"Export HTML-Console (incl. TFT Elements) done.\n\nPath: " + page);
    Platform::SetCommandLine(std::vector<Platform::UString>{});
    fs::remove_all(folder);
}

TEST_F(ConsoleNetFrmTest, AMissingFolderOfTheOptionIsNotUsedForThePage)
{
    namespace fs = std::filesystem;
    const TStandInCore server;
    // Here the root exists and is named by the environment variable, while the option names a
    // folder below it that does not exist. A page in the root thus shows that the variable was
    // used once the option's folder was rejected.
    const fs::path root =
        fs::temp_directory_path()
        / ("qxm_console_frame_html_env_" + std::to_string(Platform::GetCurrentProcessId()));
    fs::remove_all(root);
    fs::create_directories(root);
    const Platform::UString dir = Platform::Utf8ToUString(root.generic_string());
    // The variable is set for the scope of this object and put back when the test ends, on
    // whichever path it leaves.
    const Testing::TScopedVariable folder("QXM_QV_CONSOLE_EXPORT_HTML_DIR",
                                          root.generic_string().c_str());
    Platform::SetCommandLine(
        std::vector<Platform::UString>{u"quorvel", u"-console_html_dir:" + dir + u"/missing"});
    auto frame = MakeFrame();
    Select(*frame, Frame, Frame);
    Presenter.Expect(0x80020000, 1);
    frame->ToolButton8Click();
    const Platform::UString page = dir + u"/D" + Platform::Format(u"%u", DeviceID()) + u"_M0_U"
                                   + Platform::Format(u"%u", NumberOf(Frame)) + u"_Console.html";
    EXPECT_TRUE(fs::exists(Platform::UStringToUtf8(page)));
    // The export must not create the folder of the option either. Creating it would turn a
    // mistyped option into a new folder instead of falling back to the variable.
    EXPECT_FALSE(fs::exists(root / "missing"));
    ASSERT_FALSE(Presenter.Requests().empty());
    EXPECT_EQ(Presenter.Requests().back().Text, u"Export HTML-Console done.\n\nPath: " + page);
    Platform::SetCommandLine(std::vector<Platform::UString>{});
    fs::remove_all(root);
}

TEST_F(ConsoleNetFrmTest, TheFaderSpeedChangesThroughTheConsoleUnitController)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    // The speed is a property of the mixer, not of the module whose options are shown. It is
    // therefore read from the mixer, although the slider sits in the module's panel.
    auto* mixer = dynamic_cast<Bo_ns::IQXMPropertyManager*>(Mixer->AsQVO());
    ASSERT_NE(mixer, nullptr);
    // The slider has the positions 0 and 1, while the property holds 0 or FastFaderSpeed. The
    // second half moves it back, which shows that both directions are written.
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
    // Each case has the name of the mixer's property and the action a person would take on its
    // control. A new option that the mixer stores can be covered by one more row.
    struct TCase
    {
        const char16_t* Name;
        std::function<void()> Change;
    };
    // The slider is set to the other one of its two positions, because setting the value it
    // already has emits no signal in Qt and would change nothing. The check boxes toggle with each
    // click by themselves.
    const TCase cases[] = {
        {u"FaderSpeed",
         [&] { options.FaderSpeed->setValue(options.FaderSpeed->value() == 0 ? 1 : 0); }},
        {u"InvertFader", [&] { options.InvertFader->click(); }},
        {u"ZerodBTop", [&] { options.ZeroDbAtTop->click(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Name));
        // The undo of the previous case restores the mixer, but the controls may still show the
        // undone value. They are read again first; otherwise the flip could start from the wrong
        // side and write the value the mixer already has.
        options.Refresh();
        const std::uint32_t before = mixer->GetPropValue<std::uint32_t>(c.Name, false);
        const std::uint32_t steps = UndoStepCount();
        c.Change();
        EXPECT_NE(mixer->GetPropValue<std::uint32_t>(c.Name, false), before);
        // The count is asserted because Undo takes back the last step, whatever it is. Had the
        // change made none, the undo would hit something older, and had it made two, the value
        // below would be half restored.
        ASSERT_EQ(UndoStepCount(), steps + 1);
        Undo();
        EXPECT_EQ(mixer->GetPropValue<std::uint32_t>(c.Name, false), before);
    }
}

TEST_F(ConsoleNetFrmTest, AssignWithoutAProvidingControllerShowsTheErrorAndSendsNothing)
{
    auto frame = MakeFrame();
    Select(*frame, Frame, Module);
    // The medium frame has no controller that could pass the assignment on to its plain module.
    // The command has to stop at the message: nothing is broadcast and no module starts to blink,
    // as a blink would wait for an answer to a command that was not sent.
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
    // The command names the built-in controller, because that is the unit the device reaches,
    // although the net module is the one selected. The module itself comes first in the blink list
    // below. Mixing the two up would address a unit that does not answer.
    EXPECT_EQ(App.Client.BroadcastCmds,
              (std::vector<TCmd>{{0xFE000008u, Identity(), DeviceID(), NumberOf(*Builtin)}}));
    EXPECT_FALSE(frame->GetPainter().GetBlinkIdents().empty());
    EXPECT_EQ(frame->GetBlinkList().front().Unit, NumberOf(Net));
    // The desk's second slot, where the module is drawn, blinks with it.
    EXPECT_NE(std::find(frame->GetBlinkList().begin(), frame->GetBlinkList().end(),
                        Qvd_ns::TUnitItemIdent(DeviceID(), NumberOf(Desk), 2)),
              frame->GetBlinkList().end());

    // Calibration goes to the same controller as the assignment and differs in the command number
    // alone. It is sent while the assignment is still running, so it is the second entry of the
    // list.
    frame->CalibrateActnExecute();
    ASSERT_EQ(App.Client.BroadcastCmds.size(), 2u);
    EXPECT_EQ(App.Client.BroadcastCmds[1],
              (TCmd{0xFE000007u, Identity(), DeviceID(), NumberOf(*Builtin)}));
    // Cancelling sends the assignment command once more with unit 0, the same "no unit" value that
    // the device's final answer carries. The blinking ends at once here, without waiting for that
    // answer.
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
    // Two damaged answers are derived from the right one: the first loses its last byte and has 10
    // instead of 11, the second has the calibration command 07 in byte 3. All else in them is
    // correct, so each shows one check alone.
    std::vector<std::uint8_t> shortAnswer = Answer(Identity(), DeviceID(), 0);
    shortAnswer.pop_back();
    std::vector<std::uint8_t> otherCommand = Answer(Identity(), DeviceID(), 0);
    otherCommand[3] = 0x07;
    // Every entry differs from the accepted answer in a single point: the unit, the identity, the
    // device, the length or the command. The exclusive or flips the lowest bit of the identity,
    // and the cast lets device 255 wrap to 0 instead of leaving the byte.
    const std::vector<std::vector<std::uint8_t>> keep = {
        Answer(Identity(), DeviceID(), 5),
        Answer(Identity() ^ 1u, DeviceID(), 0),
        Answer(Identity(), static_cast<std::uint8_t>(DeviceID() + 1), 0),
        shortAnswer,
        otherCommand,
    };
    // All the answers go to one frame, so the blinking has to survive the whole row. The accepted
    // answer comes last; before that, it would end the blinking and the other checks would mean
    // nothing.
    for (const auto& bytes : keep) {
        Reply(*frame, bytes);
        EXPECT_FALSE(frame->GetPainter().GetBlinkIdents().empty());
    }
    Reply(*frame, Answer(Identity(), DeviceID(), 0));
    EXPECT_TRUE(frame->GetPainter().GetBlinkIdents().empty());
}

TEST_F(ConsoleNetFrmTest, AModuleWithoutFaderOffersControlAndTheFaders)
{
    // Two faders of the mixer; the module sits on the second.
    Bo_ns::TBOBaseVector& faders = *Device->GetAudio()->GetFaders()->AsVector();
    // The numbers are kept as bytes because PFader is read back as one and the menu names its
    // items after that byte.
    std::vector<std::uint8_t> numbers;
    for (int count = 0; count < 2; ++count) {
        Bo_ns::IBlockObject* fader = faders.Insert(Bo_ns::END);
        ASSERT_NE(fader, nullptr);
        // A new fader has to be put into mixer 0 to be a fader of the mixer the frame edits, and
        // those are the ones the menu offers.
        ASSERT_TRUE(dynamic_cast<Qvd_ns::IFader*>(fader)->AsVirtualMixerChild()->SetMixerID(0));
        numbers.push_back(static_cast<std::uint8_t>(fader->GetID()));
    }
    ASSERT_NE(numbers[0], numbers[1]);
    auto frame = MakeFrame();
    Select(*frame, Frame, Module);
    // The argument says which menu is being opened: true for a module, false for the tab of a
    // console. The items are built in this call, so it is repeated whenever the test wants to see
    // a new state.
    frame->FaderPopupPopup(true);
    std::vector<QString> names;
    std::vector<bool> ticks;
    for (QAction* item : frame->ModuleMode->actions()) {
        names.push_back(item->objectName());
        ticks.push_back(item->isChecked());
    }
    // An item is named after its fader number in two upper-case hex digits: number 10 gives
    // Fader_No0A. The upper-casing applies to the digits alone, since the call binds more tightly
    // than the plus, and the prefix keeps its small letters.
    const auto itemName = [](std::uint8_t number) {
        return QStringLiteral("Fader_No")
               + QStringLiteral("%1").arg(number, 2, 16, QLatin1Char('0')).toUpper();
    };
    // The fixed items take the places 0 and 1, so the faders start at index 2 and the second one,
    // triggered below, is at index 3.
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("ControlMode"),
                                           QStringLiteral("ControlModeSeparator"),
                                           itemName(numbers[0]), itemName(numbers[1])}));
    // A fader item assigns the module to its fader, which the menu then ticks.
    frame->ModuleMode->actions()[3]->trigger();
    EXPECT_EQ(Module.GetPropValue<std::uint8_t>(u"PFader", false), numbers[1]);
    // The ticks are worked out when the menu opens, so it is opened again after the assignment.
    // With the module now on the second fader, neither the control mode nor the first fader may
    // stay ticked.
    frame->FaderPopupPopup(true);
    ticks.clear();
    for (QAction* item : frame->ModuleMode->actions())
        ticks.push_back(item->isChecked());
    EXPECT_EQ(ticks, (std::vector<bool>{false, false, false, true}));
    // The console items are for the tab's menu only.
    EXPECT_FALSE(frame->AddConsole1->isVisible());
    frame->FaderPopupPopup(false);
    EXPECT_TRUE(frame->AddConsole1->isVisible());
}

TEST_F(ConsoleNetFrmTest, AModuleWithItsOwnFaderOffersOnlyTheDisabledAuto)
{
    (void)Net.SetPropValue(u"PFader", static_cast<std::uint8_t>(10));
    // The fader number is set before the frame exists, so the menu meets a module that already has
    // it. The value 10 is 0A in hex, which is the end of the item's name below.
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    frame->FaderPopupPopup(true);
    // There is a single item here, with no control mode and no list of the mixer's faders. It is
    // ticked to show the state and disabled because there is nothing to choose.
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
    // The answer No has to leave two traces: the action reports false to its caller, and the list
    // keeps its length. Checking the return value alone would miss a console that was removed all
    // the same.
    const std::uint32_t before = Mixer->GetConsoleNets()->Count();
    Presenter.Expect(Qvlogic_ns::QV5_MSG_DELETE_CONSOLES, No);
    EXPECT_FALSE(frame->GetConsolesController().PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    EXPECT_EQ(Mixer->GetConsoleNets()->Count(), before);
    ASSERT_FALSE(Presenter.Requests().empty());
    EXPECT_EQ(Presenter.Requests().back().Id, Qvlogic_ns::QV5_MSG_DELETE_CONSOLES);
}

TEST_F(ConsoleNetFrmTest, RemovingTheShownConsoleShowsTheOneThatTakesItsTab)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    // The starting point is asserted because the test depends on it: Desk is the last of two tabs.
    // When tab 1 goes, no tab moves up into its place, so the frame has to step back to tab 0.
    ASSERT_EQ(frame->ConsViewTC->count(), 2);
    ASSERT_EQ(frame->ConsViewTC->currentIndex(), 1);
    Presenter.Expect(Qvlogic_ns::QV5_MSG_DELETE_CONSOLES, Yes);
    EXPECT_TRUE(frame->GetConsolesController().PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    QApplication::processEvents();
    ASSERT_EQ(frame->ConsViewTC->count(), 1);

    // The tab the bar marks is the console the painter shows and the caption names.
    ASSERT_NE(frame->GetShownConsole(), nullptr);
    // Three parts hold the position separately: the shown console, the marked tab and the
    // selection of the consoles controller. They are compared one by one, since a frame that
    // updated two of them would still look right for a moment.
    EXPECT_EQ(frame->GetShownConsole()->GetIOUnit(), static_cast<Qvd_ns::IIOUnit*>(&Frame));
    EXPECT_EQ(frame->ConsViewTC->currentIndex(), 0);
    // The selection counts from the same 0 as the tabs, so the equal index means that the next
    // delete or rename works on the console that is visible.
    EXPECT_EQ(frame->GetConsolesController().GetSelectedIndex(), 0);
    EXPECT_TRUE(frame->GetPainter().isVisible());
}

TEST_F(ConsoleNetFrmTest, AnAddedConsoleIsShownAndItsTabMarked)
{
    auto frame = MakeFrame();
    RemoveTheDeskAndAddAConsole(*frame);
    ASSERT_EQ(frame->ConsViewTC->count(), 2);
    Qvlogic_ns::TEditControllerConsoles& consoles = frame->GetConsolesController();
    // The new console is recognised as the selected one that is not over the medium frame. As the
    // desk was removed before, those two are all there are, and the tab count of 2 above confirms
    // it.
    auto* added = dynamic_cast<Qvd_ns::IConsoleNet*>(consoles.GetFirstSelected());
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added->GetIOUnit(), static_cast<Qvd_ns::IIOUnit*>(&Frame));
    EXPECT_EQ(frame->GetShownConsole(), added);
    // The tab is compared with the controller's index and not with a fixed number, so the test
    // holds wherever the new console is put in the list.
    EXPECT_EQ(frame->ConsViewTC->currentIndex(), consoles.GetSelectedIndex());
    EXPECT_TRUE(frame->GetPainter().isVisible());
}

TEST_F(ConsoleNetFrmTest, AnAddedConsoleIsFittedWithoutScrollBars)
{
    auto frame = MakeFrame();
    RemoveTheDeskAndAddAConsole(*frame);
    // Adding the console has already fitted the view. This further drawing is the one whose extent
    // is examined, and the event turn lets a scroll bar that it hides or shows take that state.
    Qvd_ns::TQXMUnitPainter& painter = frame->GetPainter();
    painter.DoRepaint();
    painter.WaitForFrame();
    QApplication::processEvents();
    // The new console is fitted whole: the frame after the fit finds nothing beyond the
    // control to scroll to.
    EXPECT_FALSE(painter.GetDrawingWider());
    EXPECT_FALSE(painter.GetDrawingTaller());
    // The bars that are direct children of the painter are looked at, and those of widgets nested
    // deeper are left out. The orientation is printed so that a failure tells which of the two
    // directions overflowed.
    for (QScrollBar* bar : painter.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(bar->isVisible()) << bar->orientation();
}

TEST_F(ConsoleNetFrmTest, ACancelledRenameDialogRenamesNothing)
{
    // The scripted query takes the place of the input dialog and has to exist before the action
    // opens it. No answer is queued, and that stands for a cancelled dialog; the test that renames
    // an encoder bus queues one with Answer.
    TScriptedInputQuery queries;
    auto frame = MakeFrame();
    Select(*frame, Frame, Module);
    Qvd_ns::IConsoleNet* console = frame->GetShownConsole();
    ASSERT_NE(console, nullptr);
    // The label is copied before the action, so the comparison at the end is with the old text and
    // not with whatever the console holds by then.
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
    // The controller tells the delete key from the menu by asking whether the key is down at that
    // moment. The scripted state answers for the keyboard, so the result does not depend on what
    // is pressed on the machine that runs the test.
    Platform::Ui::TScriptedKeyState keys;
    Platform::Ui::IKeyStateHook* previous = Platform::Ui::GetKeyStateHook();
    Platform::Ui::SetKeyStateHook(&keys);
    keys.SetKeyDown(Platform::Ui::VK_DELETE, true);
    // The module question has its own number and is not the one for consoles. With No the action
    // reports false and the number of units stays the same, so neither the module nor its parts
    // are gone.
    Presenter.Expect(0x60020000, No);
    const std::uint32_t units = UnitCount();
    EXPECT_FALSE(frame->GetConsoleUnitController().PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    EXPECT_EQ(UnitCount(), units);
    ASSERT_FALSE(Presenter.Requests().empty());
    EXPECT_EQ(Presenter.Requests().back().Id, 0x60020000u);
    EXPECT_EQ(Presenter.Requests().back().Text, u"Do you want to delete current selected module?");
    // With the key up, the same action counts as a choice from the menu and goes ahead without the
    // question.
    keys.SetKeyDown(Platform::Ui::VK_DELETE, false);
    // The presenter keeps the requests of the whole test, including the question from the first
    // half. The count marks where the second half starts, and from there on other messages are
    // allowed but not this question.
    const std::size_t asked = Presenter.Requests().size();
    (void)frame->GetConsoleUnitController().PerformAction(Qxm_ctrls::ecaDelete, nullptr);
    for (std::size_t i = asked; i < Presenter.Requests().size(); ++i)
        EXPECT_NE(Presenter.Requests()[i].Id, 0x60020000u);
    // The hook is shared by the process while the scripted state is a local of this test, so the
    // earlier hook has to be put back before the local goes.
    Platform::Ui::SetKeyStateHook(previous);
}

TEST_F(ConsoleNetFrmTest, TheDeviceAnswerIsReadFieldByField)
{
    struct TCase
    {
        std::vector<std::uint8_t> Bytes;
        bool Done;
    };
    // The first row is the complete answer, and the second shows that bytes after the eleventh are
    // ignored. The row ending in 1, 0 is unit 256: its low byte is 0, so it is caught only if both
    // bytes are read. The others change the unit to 5, the identity, the device or the command, or
    // are too short, down to no bytes at all.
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
    // The function is static and takes the identity and device to compare with, so the parsing is
    // tested without a frame or a project. The length is printed because the rows have no names.
    for (const TCase& test : cases)
        EXPECT_EQ(TConsoleNetFrm::IsAssignmentDone(test.Bytes, 0x51584D37u, 0x12), test.Done)
            << test.Bytes.size();
}

class PanelOptionsFrmNetTest : public DeviceFrameFixture
{
protected:
    std::unique_ptr<TPanelOptionsFrmNet> MakeOptions()
    {
        // The frame is created without a parent widget, so the returned pointer is its sole owner.
        // The cast brings the result of the class's generic Create to the type whose panels the
        // tests read.
        return std::unique_ptr<TPanelOptionsFrmNet>(dynamic_cast<TPanelOptionsFrmNet*>(
            Quorvel_ns::FrameClass_TPanelOptionsFrmNet.Create(nullptr)));
    }
    static std::vector<Platform::UString> PanelNames(const TPanelOptionsFrmNet& frame)
    {
        // The names keep the order of the panel list. The tests compare whole lists, so a panel
        // too many or in another place fails as well as one that is missing.
        std::vector<Platform::UString> names;
        for (const Bo_ns::TListObject& panel : frame.GetPanelList())
            names.push_back(panel.GetCaption());
        return names;
    }
};

TEST_F(PanelOptionsFrmNetTest, WithoutAUnitThePanelAsksForOne)
{
    auto frame = MakeOptions();
    // Null is a valid argument and stands for nothing being selected. The panel list is then not
    // empty but holds the one notice panel.
    frame->SetUnit(nullptr);
    EXPECT_EQ(PanelNames(*frame), (std::vector<Platform::UString>{u"OP_NOPANEL"}));
}

TEST_F(PanelOptionsFrmNetTest, AUnitWithoutAdmittedPanelsHasNoOptions)
{
    Qvd_ns::TIOUnit& module = AddUnit(PlainModule);
    (void)module.SetMixerID(0);
    // The unit is in a mixer here, so the notice about a missing mixer does not get in first. What
    // is left is a part type that admits no panel.
    auto frame = MakeOptions();
    frame->SetUnit(&module);
    EXPECT_EQ(PanelNames(*frame), (std::vector<Platform::UString>{u"OP_NOOPTIONS"}));
}

TEST_F(PanelOptionsFrmNetTest, AUnitInAMixerShowsItsAdmittedPanelsAndOneOutsideTheNotice)
{
    Qvd_ns::TIOUnit& module = AddUnit(NetModule);
    auto frame = MakeOptions();
    frame->resize(240, 300);
    // The module is not in a mixer yet, and that notice takes the place of all its panels. The
    // panels are chosen when the unit is set, so after joining the mixer the same unit is set
    // again.
    frame->SetUnit(&module);
    EXPECT_EQ(PanelNames(*frame), (std::vector<Platform::UString>{u"OP_NOMIXER"}));
    (void)module.SetMixerID(0);
    frame->SetUnit(&module);
    EXPECT_EQ(PanelNames(*frame), (std::vector<Platform::UString>{u"OP_COMMON", u"OP_DESCRIPTION",
                                                                  u"OP_FADERSPEED", u"OP_MODID"}));
    // The frame has not been shown yet, and in Qt isVisible is false for the children of a window
    // that is not shown. isHidden tells whether the panel itself was hidden, so it is the one that
    // can be asked here.
    EXPECT_FALSE(frame->OP_Common->isHidden());
    EXPECT_TRUE(frame->OP_NoMixer->isHidden());
    // The panels are stacked in the order of the list, so the description has to start below the
    // common panel.
    EXPECT_GT(frame->OP_Description->y(), frame->OP_Common->y());
    // The number is filled up with zeros to three digits: unit 7 is shown as 007, while unit 1234
    // would keep its four digits.
    EXPECT_EQ(frame->UnitModID->text(),
              QString::asprintf("%03u", static_cast<unsigned>(module.AsQVO()->AsBO()->GetID())));
    frame->show();
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(Testing::GrabImage(*frame), "panel_options_module");
}

/// Stands for the console unit controller: its context the unit, its one element (selected)
/// the unit's display, and the unit the carrier it answers for.
class TDisplaySelection : public Qvlogic_ns::TEditControllerQVBOBase
{
public:
    // The automatic selection of the first element is switched off, so the element becomes
    // selected through Show and not as a side effect of setting the context.
    TDisplaySelection()
        : TEditControllerQVBOBase(nullptr, nullptr)
    {
        FOptions.Exclude(Qxm_ctrls::ecoAutoSelectFirst);
    }
    const char* GetQualifiedClassName() const override { return "Testing::TDisplaySelection"; }
    std::uint32_t GetControllerTypeID() const override { return 0x01120001; }
    bool ResolveContext(Bo_ns::IBlockObject*& context, Qxm_ctrls::TQXMEditControllerBase*) override
    {
        // The context stays the unit that Show has set, and true reports that it is resolved. The
        // controller is the start of the chain and has no other controller to take a context from.
        context = GetContext();
        return true;
    }
    void FillElementList(Bo_ns::TObjectsList* list, Bo_ns::TListObject*, std::int32_t) override
    {
        // The display is listed as its edit object together with its id. Without a display, or
        // with one that is no QV object, the list stays empty, so an early call before Show adds
        // nothing.
        auto* object = Display ? dynamic_cast<Qvd_ns::IQVObject*>(Display) : nullptr;
        if (list && object)
            list->Add(
                Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(object->AsEditObject()),
                                   static_cast<std::int32_t>(Display->GetID()), u"", 0));
    }
    void DoHandleECMsg(Platform::TMessage& message) override
    {
        // One message is answered here and the rest go to the base class unchanged. Swallowing
        // them would stop the controller's normal work, such as following the selection.
        if (message.Msg != Qxm_ctrls::QXM_WM_EC_GET_KEY_CARRIER) {
            TEditControllerQVBOBase::DoHandleECMsg(message);
            return;
        }
        // The message's parameter is the address of a query in the caller, and the answer is
        // written into it through Carrier. The result is 1 when there are both a unit and a query
        // and 0 otherwise, so the caller can tell an empty answer from a given one.
        auto* query = reinterpret_cast<Qvlogic_ns::TECKeyCarrierQuery*>(message.LParam);
        message.Result = Unit && query ? 1 : 0;
        if (Unit && query)
            query->Carrier = Unit;
    }
    /// The unit's display, selected.
    void Show(Qvd_ns::TIOUnit& unit, Bo_ns::IBlockObject* display)
    {
        // Both members are set before the context, because setting the context builds the element
        // list and that reads Display. The selection comes last, when there is an element to
        // select. In another order the list would be empty or show the display of the previous
        // call.
        Unit = &unit;
        Display = display;
        SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        SetContext(unit.AsQVO()->AsBO(), true, nullptr);
        SelectAll();
    }

    Qvd_ns::TIOUnit* Unit = nullptr;
    Bo_ns::IBlockObject* Display = nullptr;
};

// The frame under test runs without a console frame around it: Selection plays the part of the
// console's controller and hands the display over. Tests that call ShowModuleDisplay use the
// member Frame, and the two that look at a frame without a display make a local one and leave the
// member empty.
class DisplayFrmTest : public DeviceFrameFixture
{
protected:
    // The line tree shows the line controller's rows through the view's visualizer.
    DisplayFrmTest() { Qxm_ctrls::InstallVisualizerFactory(); }
    ~DisplayFrmTest() override
    {
        // The controller is cut off from Selection before the frame goes, so neither end is told
        // about the other while it is being destroyed. The check for null covers the tests that
        // made a frame of their own.
        if (Frame)
            Frame->GetController().SetECSelect(nullptr);
        // The frame is released by hand because the body of a destructor runs before the members
        // are destroyed. Left to the member, it would go after the visualizer factory had been
        // taken out, while its line tree may still use a visualizer.
        Frame.reset();
        Qxm_ctrls::UninstallVisualizerFactory();
    }
    /// The frame over the display of a fader module in the mixer's strip 4, selected.
    void ShowModuleDisplay()
    {
        // The module gets its mixer and strip before the display is fetched, because the display
        // it shows at first belongs to that strip. The caller wraps this method in
        // ASSERT_NO_FATAL_FAILURE, since a failed ASSERT in here leaves this method alone and not
        // the test.
        constexpr std::uint32_t FaderPart = 21;
        Card = &AddUnit(FaderPart);
        (void)Card->SetMixerID(0);
        (void)Card->SetPropValue(u"PFader", std::uint8_t{4});
        Display = Card->GetDisplay(1);
        ASSERT_NE(Display, nullptr);
        Frame.reset(dynamic_cast<Quorvel_ns::TDisplayFrm*>(
            Quorvel_ns::FrameClass_TDisplayFrm.Create(nullptr)));
        Frame->resize(360, 270);
        Frame->EnableFrame();
        // Both controllers are in edit mode and the first one is connected to Selection before
        // Selection shows the display. The selection made in Show then travels along a finished
        // chain: to the display controller and from there to the lines.
        Frame->GetController().SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Frame->GetLineController().SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        Frame->GetController().SetECSelect(&Selection);
        Selection.Show(*Card, Display);
        // If this holds, the selection has come through the chain. The tests read the selected
        // display from the controller and would otherwise fail further on with a less clear
        // message.
        ASSERT_EQ(Frame->GetController().GetSelectedCount(), 1u);
    }

    TDisplaySelection Selection;
    std::unique_ptr<Quorvel_ns::TDisplayFrm> Frame;
    Qvd_ns::TIOUnit* Card = nullptr;
    Bo_ns::IBlockObject* Display = nullptr;
};

TEST_F(DisplayFrmTest, ASelectedDisplayIsNamedAndItsLinesListed)
{
    ASSERT_NO_FATAL_FAILURE(ShowModuleDisplay());
    Quorvel_ns::TDisplayFrm& frame = *Frame;
    // People see the displays counted from 1, while their ids start at 0: id 0 is named "Display
    // 1".
    EXPECT_EQ(frame.lblDisplayInfo->text(),
              QStringLiteral("Display %1").arg(static_cast<int>(Display->GetID()) + 1));
    EXPECT_EQ(frame.GetLineController().GetContext(), Display);
    // The expected number of rows is asked of the controller and not written down, so the test
    // holds for a display with another number of lines. At least one is required, or an empty tree
    // would pass too.
    const std::int32_t lines = frame.GetLineController().GetElementCount(nullptr, false, true);
    EXPECT_GE(lines, 1);
    EXPECT_EQ(frame.VSTLineMode->RootNodeCount(), static_cast<std::uint32_t>(lines));
    EXPECT_TRUE(frame.VSTLineMode->isEnabled());
    EXPECT_FALSE(frame.DOP_FaderDisplay->isHidden());
    frame.show();
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(Testing::GrabImage(frame), "display_options_lines");
}

TEST_F(DisplayFrmTest, AWizardDeviceHidesTheIndependenceBoxButNotTheLines)
{
    ASSERT_NO_FATAL_FAILURE(ShowModuleDisplay());
    // The value 1 hides the box. The 0 after it shows that the box comes back, and the 2 shows
    // that it is this value and not just anything but 0 that hides it.
    for (const std::int32_t wizard : {1, 0, 2}) {
        SCOPED_TRACE(wizard);
        Store(u"WizType", wizard);
        // The panel works out what it shows when it is brought up, so it is shown again after each
        // change of the setting.
        Frame->ShowSubPanel(Frame->DOP_FaderDisplay);
        EXPECT_EQ(Frame->CBIndepDisplay->isHidden(), wizard == 1);
        EXPECT_FALSE(Frame->VSTLineMode->isHidden());
        EXPECT_TRUE(Frame->VSTLineMode->isEnabled());
    }
}

TEST_F(DisplayFrmTest, CheckingIndependenceGivesTheModuleItsOwnDisplayAsOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(ShowModuleDisplay());
    ASSERT_FALSE(Card->HasDisplay(Display)) << "the strip's display at first";
    Frame->ShowSubPanel(Frame->DOP_FaderDisplay);
    ASSERT_FALSE(Frame->CBIndepDisplay->isChecked());
    // The display is numbered by its place in the strip.
    const std::uint32_t number = Display->GetID();
    const std::uint32_t steps = UndoStepCount();
    // The click has to do three things in one undo step: make the display, tie it to the module
    // and tick the box. Someone who undoes it once is then back at the strip's display.
    Frame->CBIndepDisplay->click();
    ASSERT_TRUE(Card->HasDisplay(Card->GetDisplay(number)));
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_TRUE(Frame->CBIndepDisplay->isChecked());
}

TEST_F(DisplayFrmTest, FollowingTheMenuIsAPropertyOfTheDisplay)
{
    ASSERT_NO_FATAL_FAILURE(ShowModuleDisplay());
    // The property manager is taken from the display itself and not from the module. Two modules
    // on the same strip display would therefore share this setting.
    auto* properties = dynamic_cast<Qvd_ns::IQVObject*>(Display)->AsPropertyManager();
    (void)properties->SetPropValue(u"FollowsMenu", std::uint8_t{0});
    // The box was filled before the property was set to 0, so the panel is shown again to read it.
    // The click below then goes from a known unticked state to ticked.
    Frame->ShowSubPanel(Frame->DOP_CentralDisplay);
    EXPECT_TRUE(Frame->FollowMenuBox->isEnabled());
    EXPECT_TRUE(Frame->DisplayModeBox->isEnabled());
    EXPECT_FALSE(Frame->FollowMenuBox->isChecked());
    Frame->FollowMenuBox->click();
    // The property is written as one byte and read here as 32 bits, so the mask keeps the byte
    // that counts. The check asks for anything but 0, since that is what ticked means.
    EXPECT_NE(properties->GetPropValue<std::uint32_t>(u"FollowsMenu", false) & 0xFF, 0u);
}

TEST_F(DisplayFrmTest, WithoutADisplayTheFrameSaysSoAndEditsNothing)
{
    // This frame is a local, so it is destroyed at the end of the test, ahead of the fixture's
    // destructor that takes out the visualizer factory.
    std::unique_ptr<Quorvel_ns::TDisplayFrm> frame(
        dynamic_cast<Quorvel_ns::TDisplayFrm*>(Quorvel_ns::FrameClass_TDisplayFrm.Create(nullptr)));
    EXPECT_EQ(frame->lblDisplayInfo->text(), QStringLiteral("<NODATA>"));
    EXPECT_FALSE(frame->CBIndepDisplay->isEnabled());
    EXPECT_FALSE(frame->FollowMenuBox->isEnabled());
    EXPECT_FALSE(frame->VSTLineMode->isEnabled());
    EXPECT_FALSE(frame->DisplayModeBox->isEnabled());
}

TEST_F(DisplayFrmTest, TheLineTreeFollowsTheDisplayControllersSelection)
{
    std::unique_ptr<Quorvel_ns::TDisplayFrm> frame(
        dynamic_cast<Quorvel_ns::TDisplayFrm*>(Quorvel_ns::FrameClass_TDisplayFrm.Create(nullptr)));
    Vtfilterablestringtree::TVTFilterableStringTree& tree = *frame->VSTLineMode;
    ASSERT_EQ(tree.ColumnCount(), 4);
    // The captions and widths in the order of the columns. A stored or changed column layout shows
    // up here, as both the text and the width of each place are compared.
    const std::pair<const char16_t*, int> columns[] = {
        {u"Line", 40}, {u"Display Content", 130}, {u"Parameter", 80}, {u"Follow Layer", 75}};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(tree.ColumnText(column), columns[column].first);
        EXPECT_EQ(tree.ColumnWidth(column), columns[column].second);
    }
    // The line controller takes its context from the display controller's selection. With no
    // display selected there is nothing to follow, so the context has to be null and not the last
    // display.
    EXPECT_EQ(frame->GetLineController().GetECSelect(), &frame->GetController());
    EXPECT_EQ(frame->GetLineController().GetContext(), nullptr) << "no display selected";
}

TEST_F(ConsoleNetFrmTest, TheEncoderBusRangeFollowsTheUnitsBus)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    ASSERT_NE(Net.GetPartInfo(), nullptr);
    // Both numbers come from the part and its constants, so the expectations are computed with the
    // test database's values. They are added to the trace, because a failure cannot be understood
    // without them.
    const auto encoders = static_cast<std::int32_t>(Net.GetPartInfo()->GetEncoderCount());
    const std::int32_t buses = Net.GetConst(u"RESOURCE.MaxEncoderBuses", nullptr, 0);
    SCOPED_TRACE(std::to_string(encoders) + " encoders, " + std::to_string(buses) + " buses");
    // Bus 2 comes first and 0 afterwards, so the second turn also shows that the range text and
    // the rename button are taken back.
    for (const std::uint32_t bus : {2u, 0u}) {
        SCOPED_TRACE(bus);
        (void)Net.SetPropValue(u"FaderEncoderBus", static_cast<std::uint8_t>(bus));
        options.ShowSubPanel(options.OP_EncoderBus);
        // A choice is the first bus of a run as long as the number of encoders. With 8 buses and 4
        // encoders, 8 - 4 + 1 gives 5 possible starts. With as many buses as encoders there is
        // one, and with fewer buses the count would turn negative and is held at 0.
        EXPECT_EQ(options.CBEncoderBus->count(), std::max(buses - encoders + 1, 0));
        // The text tells how many buses follow the chosen one, so four encoders give "+3". Bus 0
        // stands for no bus: there is no range to name and nothing to rename.
        EXPECT_EQ(options.LblEncBusRange->text(),
                  bus == 0 ? QString() : QStringLiteral("... (+%1)").arg(encoders - 1));
        EXPECT_EQ(options.BtnRenameEncBus->isEnabled(), bus != 0);
        // A unit may stand on a bus that the box does not offer, as with bus 2 and a box of one
        // entry. The index is compared only if that entry exists.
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
    // The steps are counted after the bus has been set to 1 by the test, so that preparation is
    // not taken for the choice.
    const std::uint32_t steps = UndoStepCount();
    // Qt emits activated when a person chooses an entry, not when the program sets the index. The
    // test does both, so the frame sees the same as after a real choice.
    options.CBEncoderBus->setCurrentIndex(0);
    emit options.CBEncoderBus->activated(0);
    EXPECT_EQ(Net.GetPropValue<std::uint32_t>(u"FaderEncoderBus", false), 0u);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_FALSE(options.BtnRenameEncBus->isEnabled());
    // The undo has to bring back bus 1, the value before the choice, and not the default of the
    // part.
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
    // The query stands in for the input dialog and needs its answer before the button is clicked,
    // because the click does not return until the dialog is answered.
    TScriptedInputQuery query;
    query.Answer(u"Strings");
    options.BtnRenameEncBus->click();
    ASSERT_EQ(query.Queries().size(), 1u);
    EXPECT_EQ(query.Queries()[0].Caption, u"Enter new label or leave blank for default");
    EXPECT_EQ(query.Queries()[0].Prompt, u"Bus Label:");
    // The name is kept by the device under the bus number, so every module on bus 1 shows it. It
    // is not a property of the module that was selected while renaming.
    EXPECT_EQ(Device->GetEncoderBusName(1), u"Strings");
}

TEST_F(ConsoleNetFrmTest, TheControllerUnitsOfferNoneAndTheModulesPortSelected)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    ASSERT_NE(Builtin, nullptr);
    TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    options.ShowSubPanel(options.OP_ControllerConnect);
    // The first entry is "(none)" with the value 0, and at least one port has to follow. The tests
    // of the cable below need both.
    QComboBox& box = *options.CtrlrSelectBox;
    ASSERT_GE(box.count(), 2);
    EXPECT_EQ(box.itemText(0), QStringLiteral("(none)"));
    EXPECT_EQ(box.itemData(0).toUInt(), 0u);
    ASSERT_GT(box.currentIndex(), 0) << "the module is cabled to the built-in controller";
    // The value of an entry holds two numbers: the controller unit in the upper 16 bits and its
    // port below. For unit 5 and port 2 it is 0x00050002, and shifting it right by 16 gives 5.
    const std::uint32_t cabled = box.currentData().toUInt();
    EXPECT_EQ(cabled >> 16, NumberOf(*Builtin));
    EXPECT_TRUE(box.currentText().startsWith(PlatformQt::ToQString(Builtin->GetUnitName(false))))
        << box.currentText().toStdString();
    EXPECT_GE(box.view()->minimumWidth(), box.fontMetrics().horizontalAdvance(box.currentText()))
        << "the list shows a port's caption whole";
    // The box's "Tag" is the slot of the module that carries the cable, 0 when there is none. It
    // is kept here because the box forgets it when the cable goes, while the test still has to ask
    // the module about that slot.
    const std::uint32_t slot = box.property("Tag").toUInt();
    ASSERT_NE(slot, 0u);
    EXPECT_NE(Net.GetConnectedUnit(slot), nullptr);

    // "(none)" names no controller and no port: the module's cable goes.
    box.setCurrentIndex(0);
    // The signal is emitted by hand, since setting the index does not count as a person's choice.
    // After it the module's slot is empty and the box stands on the first entry.
    emit box.activated(0);
    EXPECT_EQ(Net.GetConnectedUnit(slot), nullptr);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.property("Tag").toUInt(), 0u);

    // The entry is looked up by its value and not by the old index, as the list may have been
    // filled anew after the cable was removed. The value is wrapped with its own type so that it
    // compares with the stored ones.
    const int again = box.findData(QVariant::fromValue(cabled));
    ASSERT_GT(again, 0);
    box.setCurrentIndex(again);
    emit box.activated(again);
    EXPECT_NE(Net.GetConnectedUnit(slot), nullptr);
    EXPECT_EQ(box.currentData().toUInt(), cabled);
    // Choosing the port again uses the same slot of the module as before, so taking a cable off
    // and putting it back leaves no trace in the wiring.
    EXPECT_EQ(box.property("Tag").toUInt(), slot);
}

TEST_F(ConsoleNetFrmTest, TheXMLOptionsEditTheUnitWhileTheirPanelShows)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    // The options frame does not exist until its panel is shown for the first time. Modules whose
    // panel is not opened therefore cost no editor.
    EXPECT_EQ(options.GetXMLOptions(), nullptr) << "made on first show";
    options.ShowSubPanel(options.OP_XMLOpt);
    Quorvel_ns::TXMLGUIFrm* xml = options.GetXMLOptions();
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->parentWidget(), options.OP_XMLOpt);
    EXPECT_EQ(xml->pos(), QPoint(0, 0));
    EXPECT_EQ(xml->GetController()->GetContext(), Net.AsQVO()->AsBO());
    // The panel is as high as the content of the editor plus 15. The height follows the content,
    // so a unit with more options makes the panel grow instead of cutting them off.
    EXPECT_EQ(options.OP_XMLOpt->height(), xml->GetEditorContainer()->GetContentHeight() + 15);
    options.ShowSubPanel(options.OP_XMLOpt);
    EXPECT_EQ(options.GetXMLOptions(), xml) << "one frame for every showing";
    // When the panel is hidden, the editor lets go of the unit but stays alive for the next
    // showing. With the context kept, a hidden editor would still follow and edit a unit that is
    // no longer shown.
    options.SubPanelVisibilityChanged(options.OP_XMLOpt, false);
    EXPECT_EQ(xml->GetController()->GetContext(), nullptr);
}

TEST_F(ConsoleNetFrmTest, TheVariantsOfferTheUnitsOwnOneSelected)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net);
    TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    options.ShowSubPanel(options.OP_Mode);
    ASSERT_GE(options.cbModes->count(), 1);
    ASSERT_GE(options.cbModes->currentIndex(), 0);
    // The variants are identified by their function bits, which the entries carry as data. The
    // caption plays no part, so two variants with equal names could still be told apart.
    EXPECT_EQ(options.cbModes->currentData().toUInt(), Net.GetModeBits());
    // Choosing the variant the unit has keeps it and lays the panels out again.
    emit options.cbModes->activated(options.cbModes->currentIndex());
    // The choice lays the panels out again, and the unit must survive that. Losing it would leave
    // the panels empty although the module is still selected.
    EXPECT_EQ(options.GetUnit(), static_cast<Qvd_ns::IIOUnit*>(&Net));
    EXPECT_EQ(options.cbModes->currentData().toUInt(), Net.GetModeBits());
}

TEST_F(ConsoleNetFrmTest, TheConsolePartsListTheProgramsDatabaseAndSearchOnTheFramesService)
{
    auto frame = MakeFrame();
    Select(*frame, Frame, Module);
    // The console editor searches the console types and parts on the frame's executors.
    Qvlogic_ns::TQXMConsoleEditCtrlr* editor =
        frame->GetConsoleUnitController().GetConsoleEditController();
    ASSERT_NE(editor, nullptr);
    // The editor's searches have to run on the service the frame owns. That way they end with the
    // frame and do not report to a console that is gone.
    EXPECT_EQ(editor->GetAsyncManager(),
              static_cast<Qxmthreads_ns::IQXMAsyncService*>(&frame->GetAsyncService()));
    frame->ShowOptionsTab(TConsoleNetFrm::TabConsoleParts);
    EXPECT_EQ(frame->GetPartsTreeController().GetContext(), frame->GetDatabaseLink().AsBO());
    // The tree's context is the frame's own link object, and the link points to the database
    // shared by the whole program. The tree and the painter therefore speak of the same parts.
    EXPECT_EQ(frame->GetDatabaseLink().GetHWInfoDB(), Hwinfo_ns::GlobalHWInfoDB());
    EXPECT_FALSE(frame->VST_HWPARTS->isHidden());
    EXPECT_FALSE(frame->PanelConsoleCfgTop->isHidden());
    // Back on the properties the tree follows nothing and the painter mounts nothing.
    frame->GetConsoleUnitController().SetPainterEditMode(true);
    // The painter was put into the editing of parts just before, so that leaving the tab has
    // something to end. Both the painter's edit mode and the set of active modes are checked
    // below, since one of them alone could keep parts mountable while the properties are shown.
    frame->ShowOptionsTab(TConsoleNetFrm::TabProperties);
    EXPECT_NE(frame->GetPainter().GetEditMode(), 0x200u);
    EXPECT_EQ(frame->GetPainter().GetActivePainterModes() & 0x200u, 0u);
    EXPECT_EQ(frame->GetPartsTreeController().GetControllerMode(),
              Qxm_ctrls::TQXMControllerMode::cmOff);
    EXPECT_TRUE(frame->VST_HWPARTS->isHidden());
}

TEST_F(ConsoleNetFrmTest, TheConnectableFilterListsTheModulesTheShownConsoleTakes)
{
    // The console a new device has: its tree lists the fixture's "All modules".
    constexpr std::uint32_t DeviceConsole = 20;
    constexpr std::uint32_t FaderPart = 21;
    Qvlogic_ns::RegisterProductControlClasses();
    // This console is used instead of the two of the fixture because its tree lists the fader
    // part. It is added before the frame, so it has its tab from the start.
    Qvd_ns::TIOUnit& console = AddUnit(DeviceConsole);
    (void)console.SetMixerID(0);
    auto frame = MakeFrame();
    Select(*frame, console, console);
    frame->ShowOptionsTab(TConsoleNetFrm::TabConsoleParts);
    Qvlogic_ns::TCtrlHWPartsTree& tree = frame->GetPartsTreeController();
    // The filter for connectable parts has to be on by itself. The list awaited below is the one
    // it uses.
    ASSERT_TRUE(tree.GetCompatibleOnly());
    // The console search and the filter run on the frame's executors; their results come
    // through the main thread. On a loaded machine that takes seconds: the turns only bound
    // a search that never ends.
    for (int turn = 0; turn < 6000 && tree.GetCompatibleParts().empty(); ++turn) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(tree.GetListedParts().empty());
    const Qvlogic_ns::TPartIDModeIDList& compatible = tree.GetCompatibleParts();
    // Exactly one entry is asked for, which covers two errors: the fader part missing from the
    // connectable ones, and the part listed twice because two searches added their results.
    EXPECT_EQ(std::ranges::count_if(
                  compatible,
                  [](const Qvlogic_ns::TPartIDModeID& entry) { return entry.TypeID == FaderPart; }),
              1);
}

/// Runs one of the frame's print commands: its modal dialog prints what the frame handed it,
/// into the PDF file of the test.
class ConsolePrintTest : public ConsoleNetFrmTest
{
protected:
    // The dialog reads the print settings from the configuration of the application, so one is
    // lent to it. The destructor takes it back, as the object is a member here and the application
    // outlives it.
    ConsolePrintTest() { App.Config = &Config; }
    ~ConsolePrintTest() override { App.Config = nullptr; }

    /// The dialog the action opens holds one copy, the unit and one entry "Module" of the
    /// type; its print button is pressed once it shows. Answers the PDF file written.
    QString PrintThroughTheDialog(QAction& action, Qvd_ns::IIOUnit& unit, std::int32_t type)
    {
        // The path is given to the printer through a variable that is set as long as this method
        // runs. The output goes into a file of the test folder and to no printer of the machine.
        const std::string file = Testing::TestFolder() + "/module.pdf";
        const Testing::TScopedVariable pdf(Printing::PrintPdfVariable, file.c_str());
        bool shown = false;
        // The timer is started before the action because the action opens a modal dialog and does
        // not return until that closes. The dialog's own event loop then runs this function.
        // Started afterwards, it would come too late and the test would hang.
        QTimer::singleShot(0, [&] {
            auto* dialog =
                dynamic_cast<Quorvel_ns::TPrintoutSingleDlg*>(QApplication::activeModalWidget());
            // An ASSERT in here leaves the function of the timer and not the test. The flag shown
            // is set after it, so the check behind the action notices a dialog that did not come
            // up.
            ASSERT_NE(dialog, nullptr);
            shown = true;
            EXPECT_EQ(dialog->GetNumCopies(), 1);
            EXPECT_EQ(dialog->Unit, &unit);
            ASSERT_EQ(dialog->Definitions.size(), 1u);
            EXPECT_EQ(Platform::UString(dialog->Definitions[0].Name), u"Module");
            EXPECT_EQ(dialog->Definitions[0].Type, type);
            // The button's handler prints, and the test goes on once the dialog has closed. The
            // values of the dialog are compared before this, while it still exists.
            dialog->PrintClick();
        });
        action.trigger();
        EXPECT_TRUE(shown);
        return QString::fromStdString(file);
    }

private:
    Quorvel_ns::TQVConfig Config;
};

TEST_F(ConsolePrintTest, PrintingAModuleLayoutPrintsOnePage)
{
    auto frame = MakeFrame();
    Select(*frame, Frame, Frame);
    // The state of the print action is worked out in this call. A disabled action would ignore
    // trigger, and the failure would then look like a missing dialog.
    frame->ActionListUpdate();
    ASSERT_TRUE(frame->PrintSingleMod->isEnabled());
    const QString file =
        PrintThroughTheDialog(*frame->PrintSingleMod, Frame, Quorvel_ns::PrintModuleLayoutType);
    EXPECT_EQ(Testing::PdfInfo(file).value(QStringLiteral("Pages")), QStringLiteral("1"));
}

TEST_F(ConsolePrintTest, PrintingKeyLabelsPrintsTheLabelsOfTheModulesKeysOnOnePage)
{
    constexpr std::uint32_t FaderPart = 21;
    Qvd_ns::TIOUnit& fader = AddUnit(FaderPart);
    (void)fader.SetMixerID(0);
    // The fader goes into the second slot of the medium frame, because the fixture's plain module
    // sits in the first.
    ASSERT_TRUE(Frame.ConnectPart(2, fader, 1, 0));
    const std::vector<Platform::UString> labels{u"MIC 1", u"PFL", u"ON AIR"};
    // The keys are numbered from 1 and the labels in the vector from 0, hence the subtraction: key
    // 1 gets "MIC 1" and key 3 gets "ON AIR".
    for (std::uint32_t number = 1; number <= labels.size(); ++number) {
        Qvd_ns::TKey* key = fader.InsertUnitKey(number, true);
        ASSERT_NE(key, nullptr);
        (void)key->SetLabel(labels[number - 1]);
    }
    auto frame = MakeFrame();
    // A console without keys of its own has nothing to print.
    Select(*frame, Frame, Frame);
    frame->ActionListUpdate();
    // The action depends on the selected unit. The console has no keys itself, although the fader
    // mounted in it does, so the first state is disabled and the second, with the fader selected,
    // is not.
    EXPECT_FALSE(frame->PrintKeyLabels->isEnabled());
    Select(*frame, Frame, fader);
    frame->ActionListUpdate();
    ASSERT_TRUE(frame->PrintKeyLabels->isEnabled());
    const QString file =
        PrintThroughTheDialog(*frame->PrintKeyLabels, fader, Quorvel_ns::PrintModuleKeyLabelsType);
    EXPECT_EQ(Testing::PdfInfo(file).value(QStringLiteral("Pages")), QStringLiteral("1"));
    // The text is read back from the file, so the labels have to be printed as text. The whole
    // text is shown on a failure, because a label may be there but split or spelt otherwise.
    const QString text = Testing::PdfText(file);
    for (const Platform::UString& label : labels)
        EXPECT_TRUE(text.contains(PlatformQt::ToQString(label))) << text.toStdString();
}

TEST_F(ConsoleNetFrmTest, AKeyAndAnEncoderSelectedTogetherAreNoUniqueElements)
{
    constexpr std::uint32_t FaderPart = 21;
    Qvd_ns::TIOUnit& fader = AddUnit(FaderPart);
    (void)fader.SetMixerID(0);
    ASSERT_TRUE(Frame.ConnectPart(2, fader, 1, 0));
    auto frame = MakeFrame();
    Select(*frame, Frame, fader);
    Qvlogic_ns::TEditControllerConsoleUnit& units = frame->GetConsoleUnitController();
    // The fader's first key and first encoder, as the painter lists them.
    const auto find = [&](std::uint16_t kind) {
        // The elements of the whole console are searched, so the unit is compared as well as the
        // kind: another module may have keys too. The first match counts, and -1 says that there
        // is none.
        const std::int32_t elements = units.GetElementCount(nullptr, false, true);
        for (std::int32_t i = 0; i < elements; ++i) {
            auto* ident =
                dynamic_cast<Qvd_ns::TBUnitItemIdent*>(units.GetElementObject(nullptr, i));
            if (ident && ident->GetKind() == kind && ident->GetUnit() == NumberOf(fader))
                return i;
        }
        return -1;
    };
    const std::int32_t key = find(Qvd_ns::TBUnitItemIdent::KindKey);
    const std::int32_t encoder = find(Qvd_ns::TBUnitItemIdent::KindEncoder);
    // Both are asserted before the selection, as -1 is no index that could be selected. The two
    // SelectIndex calls after the clearing add up, which gives the selection of two kinds that the
    // test needs.
    ASSERT_GE(key, 0);
    ASSERT_GE(encoder, 0);
    (void)units.ClearSelection(false);
    (void)units.SelectIndex(key);
    (void)units.SelectIndex(encoder);
    QApplication::processEvents();
    ASSERT_EQ(units.GetSelectedCount(), 2u);
    EXPECT_EQ(frame->PanelOptionsText->text(),
              QStringLiteral("Please select one ore more unique elements!"));
    EXPECT_FALSE(frame->PanelOptionsText->isHidden());
    // A mixed selection has no kind in common, and that is reported as 0. The property editor is
    // inactive then, so that nothing typed could go into just one of the two elements.
    EXPECT_EQ(frame->GetSelectedKind(), 0u);
    EXPECT_FALSE(frame->GetEditors().IsActive());
}

/// A fader module in the medium frame's second slot, on strip 4 of the mixer, with the
/// element of its first display selected as the painter lists it.
class ConsoleDisplayTest : public ConsoleNetFrmTest
{
protected:
    static constexpr std::uint32_t FaderPart = 21;

    // The strip is set before the module is mounted, so the console sees it with its final number.
    // The fader's displays at first are those of strip 4 and not its own, which the test of the
    // independence box relies on.
    ConsoleDisplayTest()
        : Fader(AddUnit(FaderPart))
    {
        (void)Fader.SetMixerID(0);
        (void)Fader.SetPropValue(u"PFader", std::uint8_t{4});
        EXPECT_TRUE(Frame.ConnectPart(2, Fader, 1, 0));
    }
    /// The console lists the fader's first display; it is selected alone.
    void SelectFirstDisplay(TConsoleNetFrm& frame)
    {
        Select(frame, Frame, Fader);
        Qvlogic_ns::TEditControllerConsoleUnit& units = frame.GetConsoleUnitController();
        // The index starts at -1 and the loop stops at the first hit, so the assertion after it
        // tells a missing display from one at index 0.
        std::int32_t listed = -1;
        const std::int32_t elements = units.GetElementCount(nullptr, false, true);
        for (std::int32_t i = 0; i < elements && listed < 0; ++i) {
            auto* ident =
                dynamic_cast<Qvd_ns::TBUnitItemIdent*>(units.GetElementObject(nullptr, i));
            // The kind, the unit and the item all have to fit. Items count from 1 while display
            // ids count from 0, so item 1 is the display with id 0.
            if (ident && ident->GetKind() == Qvd_ns::TBUnitItemIdent::KindDisplay
                && ident->GetUnit() == NumberOf(Fader) && ident->GetItem() == 1)
                listed = i;
        }
        ASSERT_GE(listed, 0);
        (void)units.ClearSelection(false);
        (void)units.SelectIndex(listed);
        QApplication::processEvents();
    }

    Qvd_ns::TIOUnit& Fader;
};

TEST_F(ConsoleDisplayTest, ASelectedDisplayOfTheConsoleIsTheDisplayEdited)
{
    auto frame = MakeFrame();
    ASSERT_NO_FATAL_FAILURE(SelectFirstDisplay(*frame));
    EXPECT_EQ(frame->GetSelectedKind(), Qvd_ns::TBUnitItemIdent::KindDisplay);
    Quorvel_ns::TDisplayFrm& display = frame->GetDisplayFrame();
    EXPECT_FALSE(display.isHidden());
    Qvlogic_ns::TEditControllerDisplay& controller = display.GetController();
    EXPECT_EQ(controller.GetUnit(), &Fader);
    // The selected element was item 1 and the controller reports id 0: the shift by one happens on
    // the way from the console to the display frame. The name then counts from 1 again.
    EXPECT_EQ(controller.GetDisplayID(), 0);
    ASSERT_EQ(controller.GetSelectedCount(), 1u);
    // Both pointers are brought to the same interface before they are compared, because with
    // several base classes the addresses of one object can differ between interfaces.
    EXPECT_EQ(dynamic_cast<Bo_ns::IBlockObject*>(controller.GetFirstSelected()),
              Fader.GetDisplay(0));
    EXPECT_EQ(display.lblDisplayInfo->text(), QStringLiteral("Display 1"));
    EXPECT_TRUE(display.CBIndepDisplay->isEnabled());
    EXPECT_TRUE(display.VSTLineMode->isEnabled());
}

TEST_F(ConsoleDisplayTest, IndependenceOfTheSelectedDisplayIsOneUndoStep)
{
    auto frame = MakeFrame();
    ASSERT_NO_FATAL_FAILURE(SelectFirstDisplay(*frame));
    Quorvel_ns::TDisplayFrm& display = frame->GetDisplayFrame();
    // The module shows the strip's display at first and owns none, so the box is clear. The click
    // then has to create one and not just mark the shared one.
    ASSERT_FALSE(Fader.HasDisplay(Fader.GetDisplay(0))) << "the strip's display at first";
    ASSERT_FALSE(display.CBIndepDisplay->isChecked());
    const std::uint32_t steps = UndoStepCount();
    display.CBIndepDisplay->click();
    EXPECT_TRUE(Fader.HasDisplay(Fader.GetDisplay(0)));
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_TRUE(display.CBIndepDisplay->isChecked());
    EXPECT_EQ(display.lblDisplayInfo->text(), QStringLiteral("Display 1"));
    // The undo goes through all the controllers of the frame and not through the plain Undo of the
    // fixture. The frame thereby drops the display that no longer exists, which the box and the
    // name below would otherwise still describe.
    UndoAsTheProgram(*frame);
    EXPECT_FALSE(Fader.HasDisplay(Fader.GetDisplay(0)));
    // The console selects the module after the undo; its display shows the strip's again.
    ASSERT_NO_FATAL_FAILURE(SelectFirstDisplay(*frame));
    EXPECT_FALSE(display.CBIndepDisplay->isChecked());
    EXPECT_EQ(display.lblDisplayInfo->text(), QStringLiteral("Display 1"));
    EXPECT_EQ(dynamic_cast<Bo_ns::IBlockObject*>(display.GetController().GetFirstSelected()),
              Fader.GetDisplay(0));
}

TEST_F(ConsoleDisplayTest, TheDisplayModeListsTheModesAndSetsTheDisplays)
{
    auto frame = MakeFrame();
    ASSERT_NO_FATAL_FAILURE(SelectFirstDisplay(*frame));
    Quorvel_ns::TDisplayFrm& display = frame->GetDisplayFrame();
    // The database lists the three panels for a display.
    EXPECT_FALSE(display.DOP_DisplayInfo->isHidden());
    EXPECT_FALSE(display.DOP_FaderDisplay->isHidden());
    ASSERT_FALSE(display.DOP_CentralDisplay->isHidden());
    QComboBox& modes = *display.DisplayModeBox;
    EXPECT_TRUE(modes.isEnabled());
    // The list has three modes, and the third one, "Split", has the value 2 as its index. The
    // entry shown before the choice is compared with the property, so the box does not start on a
    // mode the display is not in.
    ASSERT_EQ(modes.count(), 3);
    EXPECT_EQ(modes.itemText(0), QStringLiteral("Off"));
    EXPECT_EQ(modes.itemText(2), QStringLiteral("Split"));
    auto* properties = dynamic_cast<Qvd_ns::IQVObject*>(Fader.GetDisplay(0))->AsPropertyManager();
    EXPECT_EQ(modes.currentData().toInt(),
              properties->GetPropValue<std::int32_t>(u"DisplayMode", false));
    modes.setCurrentIndex(2);
    // The signal makes the choice count as a person's; setting the index alone would change the
    // box and not the display.
    emit modes.activated(2);
    EXPECT_EQ(properties->GetPropValue<std::int32_t>(u"DisplayMode", false), 2);
}

/// The net module with four encoders, cabled to the controller desk's slot 3.
class ConsoleNetModuleTest : public ConsoleNetFrmTest
{
protected:
    static constexpr std::uint32_t NetModule4 = 91;

    // The base class has already filled slot 2 of the desk with its own net module, so this one
    // goes into slot 3. Slot 1 stays free.
    ConsoleNetModuleTest()
        : Net4(AddUnit(NetModule4))
    {
        (void)Net4.SetMixerID(0);
        EXPECT_TRUE(Desk.ConnectPart(3, Net4, 1, 0));
    }

    Qvd_ns::TIOUnit& Net4;
};

TEST_F(ConsoleNetModuleTest, TheModuleShowsItsMuteEncoderControllerAndXMLPanels)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net4);
    std::vector<Platform::UString> names;
    // The captions are collected in the order of the panels. The module of the base fixture shares
    // most of them, and the mute and encoder panels are what this part type adds or needs.
    for (const Bo_ns::TListObject& panel : frame->GetPanelOptions().GetPanelList())
        names.push_back(panel.GetCaption());
    EXPECT_EQ(names, (std::vector<Platform::UString>{
                         u"OP_COMMON", u"OP_DESCRIPTION", u"OP_MUTECONDITION", u"OP_ENCODERBUS",
                         u"OP_CONTROLLERCONNECT", u"OP_XMLOPT", u"OP_MODID"}));
}

TEST_F(ConsoleNetModuleTest, ItsFourEncodersAreDrawnInsideTheSlotItIsMountedIn)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net4);
    Qvd_ns::TQXMUnitPainter& painter = frame->GetPainter();
    painter.DoRepaint();
    painter.WaitForFrame();
    // The desk's third slot is 220 x 200 at 630, 50; a knob reaches 55 from its centre.
    constexpr float Left = 630;
    constexpr float Top = 50;
    constexpr float Knob = 55;
    std::vector<std::int16_t> items;
    for (const Qvd_ns::TPaintCmd& cmd : painter.GetMainStorage().GetPaintCmds()) {
        // The net module in the slot beside it may draw encoders too, so the unit number is
        // compared along with the type of the command.
        if (cmd.IAType != Qvd_ns::ipaEncoder || cmd.ElemID.Unit != NumberOf(Net4))
            continue;
        items.push_back(cmd.ElemID.Item);
        EXPECT_GE(cmd.X1 - Knob, Left) << cmd.ElemID.Item;
        EXPECT_LE(cmd.X1 + Knob, Left + 220) << cmd.ElemID.Item;
        EXPECT_GE(cmd.Y1 - Knob, Top) << cmd.ElemID.Item;
        EXPECT_LE(cmd.Y1 + Knob, Top + 200) << cmd.ElemID.Item;
    }
    // The number is checked at the end because the loop compares what it finds. Without it, a
    // module whose encoders are not drawn at all would pass.
    EXPECT_EQ(items.size(), 4u);
}

TEST_F(ConsoleNetModuleTest, TheEncoderBusRangeNamesTheBusesTheFourEncodersTake)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net4);
    TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    (void)Net4.SetPropValue(u"FaderEncoderBus", std::uint8_t{2});
    options.ShowSubPanel(options.OP_EncoderBus);
    // Starting at bus 2, the four encoders take the buses 2, 3, 4 and 5: the chosen one and three
    // more.
    EXPECT_EQ(options.LblEncBusRange->text(), QStringLiteral("... (+3)"));
}

TEST_F(ConsoleNetModuleTest, TheMuteConditionIsAutoMuteOnlyForItsVariant)
{
    auto frame = MakeFrame();
    TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    // The variant is set through the controller and then read from the unit. The panel's caption
    // depends on the mode of the unit, so a change that was refused has to stop the test here.
    ASSERT_TRUE(frame->GetConsoleUnitController().SetUnitMode(
        &Net4, static_cast<std::int32_t>(TPanelOptionsFrmNet::AutoMuteMode), nullptr));
    ASSERT_EQ(Net4.GetModeID(), TPanelOptionsFrmNet::AutoMuteMode);
    struct TCase
    {
        Qvd_ns::TIOUnit* Unit;
        const char* Caption;
    };
    // The second module is the counterexample: it stays in its usual variant and has to show the
    // ordinary caption. Coming after the first, it also shows that "Auto Mute" does not stick to
    // the label.
    for (const TCase& c : {TCase{&Net4, "Auto Mute"}, TCase{&Net, "Mute Condition"}}) {
        SCOPED_TRACE(c.Caption);
        Select(*frame, Desk, *c.Unit);
        options.ShowSubPanel(options.OP_MuteCondition);
        EXPECT_EQ(options.Label14->text(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(options.MuteCondition2->text(), QStringLiteral("(not assigned)"));
    }
}

TEST_F(ConsoleNetModuleTest, ALogicDroppedOnTheMuteConditionSetsMuteLogicZeroThroughTheConsole)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net4);
    TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    options.ShowSubPanel(options.OP_MuteCondition);
    struct TSeen
    {
        // The start values are ones that the drop does not give, so an action that was not seen
        // cannot look like index 0 with a logic.
        std::int32_t Index = -1;
        std::uint32_t Logic = 0;
        std::int32_t Count = 0;
    } seen;
    Qvlogic_ns::TEditControllerConsoleUnit& units = frame->GetConsoleUnitController();
    using Qvlogic_ns::TEditControllerConsoleUnit;
    // The hook sees the action before the controller carries it out, and true lets it go on. Other
    // actions pass without being counted, and so does one without parameters, since there is
    // nothing to read from it.
    units.SetOnBeginElementAction([&](Qxm_ctrls::TQXMEditControllerBase*,
                                      Qxm_ctrls::TQXMEditControllerAction action,
                                      Qxm_ctrls::TQXMEditCtrlDragObject* params) {
        if (action != TEditControllerConsoleUnit::MuteLogicAction || !params)
            return true;
        ++seen.Count;
        seen.Index = params->GetParam<std::uint8_t>(TEditControllerConsoleUnit::ParamLogicIndex);
        auto* logic = params->GetParam<Qvd_ns::TLogicID*>(TEditControllerConsoleUnit::ParamLogicID);
        seen.Logic = logic ? logic->GetValue() : 0;
        return true;
    });
    // The link shows a mute logic the unit holds; one dropped on it is the unit's new one.
    Qvd_ns::TLogicID held(0x01000002u, 0);
    // SetLogicID only shows what the unit has and reports nothing, while AssignLogicID stands for
    // a choice of the user. The count of 1 below confirms that showing the held logic did not
    // count as a change.
    options.MuteCondition2->SetLogicID(&held);
    Qvd_ns::TLogicID picked(0x01000005u, 0);
    options.MuteCondition2->AssignLogicID(&picked, true);
    // The hook refers to the local seen, and that is destroyed before the frame, because it was
    // declared after it. Taking the hook out here keeps a late action of the frame from writing
    // into a variable that is gone.
    units.SetOnBeginElementAction(nullptr);
    EXPECT_EQ(seen.Count, 1);
    EXPECT_EQ(seen.Index, 0);
    EXPECT_EQ(seen.Logic, 0x01000005u);
}

TEST_F(ConsoleNetModuleTest, ADroppedLogicIsTheModulesMuteConditionUntilTheUndo)
{
    // A level detector is inserted because it provides a logic that exists in the project. The id
    // dropped later is that of its first provider, so the label can be resolved to a name and not
    // just to a number.
    auto* detector = dynamic_cast<Qvd_ns::TLevelDetect*>(
        dynamic_cast<Qvd_ns::TLogic&>(*Device->GetLogic()).GetLevelDetects()->Insert(Bo_ns::END));
    ASSERT_NE(detector, nullptr);
    (void)detector->SetLabel(u"Mic Open");
    Qvd_ns::TLogicID picked(detector->GetLogicProvider(0, false)->GetLogicID(), 0);
    auto frame = MakeFrame();
    Select(*frame, Desk, Net4);
    TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    options.ShowSubPanel(options.OP_MuteCondition);
    EXPECT_EQ(options.MuteCondition2->text(), QStringLiteral("(not assigned)"));

    Qxm_ctrls::TQXMEditCtrlDragObject drag(Platform::Ui::TControlHandle(), nullptr);
    // The drag object carries the logic as its source, as a drag out of a list of logics would. No
    // source control is given, so the target has to decide by the object alone.
    drag.AddSrcObject(picked.AsEditObject());
    ASSERT_TRUE(options.MuteCondition2->DragOver(nullptr, &drag, {}));
    // The steps are counted after DragOver, which asks whether the target would take the logic and
    // must not change anything that counts.
    const std::uint32_t steps = UndoStepCount();
    options.MuteCondition2->DragDrop(nullptr, &drag, {});
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // The logic is read from the module at index 0, so this shows that the drop has reached the
    // data and not just the label. The text below then shows the way back from the data to the
    // label.
    ASSERT_NE(Net4.GetMuteLogic(0), nullptr);
    EXPECT_EQ(Net4.GetMuteLogic(0)->GetValue(), picked.GetValue());
    EXPECT_EQ(options.MuteCondition2->text(), QStringLiteral("LV 1: Mic Open"));
    Testing::ExpectMatchesGolden(Testing::GrabImage(*options.OP_MuteCondition),
                                 "panel_options_mute_condition");

    UndoAsTheProgram(*frame);
    // After the undo the place for the logic is still there but holds the value 0, which stands
    // for no logic. The module is selected again below, so that the panel reads this state.
    EXPECT_EQ(Net4.GetMuteLogic(0)->GetValue(), 0u);
    Select(*frame, Desk, Net4);
    options.ShowSubPanel(options.OP_MuteCondition);
    EXPECT_EQ(options.MuteCondition2->text(), QStringLiteral("(not assigned)"));
}

// The module's XML options switch it to the variant that mutes by itself: the console sleeps
// through the change and is awake again after it.
TEST_F(ConsoleNetModuleTest, AModeBitsChangeInTheXMLOptionsIsWrittenAsOneStep)
{
    auto frame = MakeFrame();
    Select(*frame, Desk, Net4);
    TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    options.ShowSubPanel(options.OP_XMLOpt);
    Quorvel_ns::TXMLGUIFrm* xml = options.GetXMLOptions();
    ASSERT_NE(xml, nullptr);
    // The editor of the options is a controller of its own, apart from the one of the console. The
    // change is made there, and the checks afterwards look at both.
    Qvlogic_ns::TEditControllerPropMan* controller = xml->GetController();
    ASSERT_EQ(controller->GetSelectedCount(), 1u);
    ASSERT_NE(Net4.GetModeID(), TPanelOptionsFrmNet::AutoMuteMode);
    Qvlogic_ns::TEditControllerConsoleUnit& units = frame->GetConsoleUnitController();
    const std::uint32_t steps = UndoStepCount();
    // The property is changed as the editor does it, with a value of one byte. Setting it switches
    // the variant of the module as well, and both changes have to land in a single undo step, or
    // one undo would leave a module whose variant and property disagree.
    EXPECT_TRUE(Qxm_ctrls::ECChangeProperty<std::uint8_t>(controller, 1, u"AutoMute"));
    EXPECT_EQ(Net4.GetPropValue<std::uint32_t>(u"AutoMute", false), 1u);
    EXPECT_EQ(Net4.GetModeID(), TPanelOptionsFrmNet::AutoMuteMode);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // Both controllers have to be back in edit mode after the change. One left asleep would show
    // the module but ignore the next action on it.
    EXPECT_EQ(units.GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    EXPECT_EQ(controller->GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    // The context, the unit, the selection and the panel are as before. The change rebuilds the
    // module's elements, and the person still has to find the same page open for the next edit.
    EXPECT_EQ(controller->GetContext(), Net4.AsQVO()->AsBO());
    EXPECT_EQ(options.GetUnit(), &Net4);
    EXPECT_EQ(units.GetSelectedCount(), 1u);
    EXPECT_FALSE(options.OP_XMLOpt->isHidden());
}

TEST_F(ConsoleNetFrmTest, AConsoleOfAnotherSizeIsShownWhole)
{
    auto frame = MakeFrame();
    Select(*frame, Frame, Module);
    Qvd_ns::TQXMUnitPainter& painter = frame->GetPainter();
    Qvlogic_ns::TEditControllerConsoleUnit& units = frame->GetConsoleUnitController();
    Qvlogic_ns::TQXMConsoleEditCtrlr* editor = units.GetConsoleEditController();
    ASSERT_NE(editor, nullptr);
    // The person looked closer at the console, then chose the small size and the medium one
    // again: each is shown whole, as a new fit shows it.
    painter.SetZoom(painter.GetZoom() * 3);
    // The type 70 comes first and 71, the type the console had, second. Each turn is a real change
    // that way; starting with 71 would ask for the type the console already has.
    for (const std::uint32_t type : {70u, 71u}) {
        SCOPED_TRACE(type);
        Qxm_ctrls::TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), &units);
        // The new type and mode travel in a parameter object, as they do when a part is dropped.
        // Only the type is asserted, since without it the action would have nothing to change to.
        ASSERT_TRUE(params.SetParam<std::uint32_t>(u"TypeID", type));
        (void)params.SetParam<std::uint32_t>(u"ModeID", 0);
        ASSERT_TRUE(
            units.PerformAction(Qvlogic_ns::TEditControllerConsoleUnit::ChangeTypeAction, &params));
        // The console searches that follow the change end before the person looks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor->IsSearchingConsoles(); }));
        QApplication::processEvents();
        ASSERT_EQ(Frame.GetTypeID(), type);
        // The zoom and the position are noted before the view is fitted once more. If the console
        // was already shown whole, the new fit changes neither; with the zoom of three times still
        // in force, both checks would fail.
        const float shown = painter.GetZoom();
        const Controls::TPoint position = painter.GetViewPos();
        (void)painter.FitAndCenterView();
        EXPECT_FLOAT_EQ(painter.GetZoom(), shown);
        EXPECT_EQ(painter.GetViewPos(), position);
    }
}

TEST_F(ConsoleNetFrmTest, AClickOnTheSlotOfAMountedModuleSelectsTheModule)
{
    auto frame = MakeFrame();
    Select(*frame, Frame, Module);
    (void)frame->GetConsoleUnitController().ClearSelection(true);
    // The selection was cleared before, so the unit found at the end comes from the click. The
    // drawing is finished first because the painter finds the element under the mouse from what it
    // has drawn.
    Qvd_ns::TQXMUnitPainter& painter = frame->GetPainter();
    painter.DoRepaint();
    painter.WaitForFrame();
    // The middle of the first slot, where the module is mounted.
    const double scale = static_cast<double>(painter.GetScreenScale()) * painter.GetZoom();
    const Controls::TPoint view = painter.GetViewPos();
    const QPoint at(static_cast<int>((160 + view.X) * scale),
                    static_cast<int>((150 + view.Y) * scale));
    // The click goes to the viewport, as a scroll area receives the mouse there and not on the
    // outer widget.
    QTest::mouseClick(painter.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    EXPECT_EQ(frame->GetSelectedUnit(), &Module);
    EXPECT_EQ(frame->GetSelectedKind(), Qvd_ns::TBUnitItemIdent::KindUnit);
}

TEST_F(ConsoleNetFrmTest, AClickBesideTheOptionTabsKeepsTheConsoleEdited)
{
    auto frame = MakeFrame();
    Select(*frame, Frame, Module);
    // The signal is emitted as the tab bar does when a tab is clicked. The parts tab is the
    // starting point because leaving it is what changes the modes.
    emit frame->ConsoleModTabs->tabBarClicked(TConsoleNetFrm::TabConsoleParts);
    ASSERT_EQ(frame->GetConsoleUnitController().GetControllerMode(),
              Qxm_ctrls::TQXMControllerMode::cmEdit);
    // Beside the tabs the bar names no page.
    emit frame->ConsoleModTabs->tabBarClicked(-1);
    // A click with index -1 has to leave everything as it is. Taken for a page, it would end the
    // editing of the console and hide the parts, although no tab was chosen.
    EXPECT_EQ(frame->GetConsoleUnitController().GetControllerMode(),
              Qxm_ctrls::TQXMControllerMode::cmEdit);
    EXPECT_FALSE(frame->VST_HWPARTS->isHidden());
}

/// The drawn fader module in the large frame's first slot, on strip 4 of the mixer: the
/// painter draws its keys and displays in the slot, where a person clicks them.
class ConsoleMountedFaderTest : public ConsoleNetFrmTest
{
protected:
    static constexpr std::uint32_t FrameL = 72;
    static constexpr std::uint32_t DrawnFader = 90;

    ConsoleMountedFaderTest()
        : Large(AddUnit(FrameL))
        , Fader(AddUnit(DrawnFader))
    {
        // Both units join the mixer and the fader gets its strip before it is mounted. The frames
        // of the base fixture stay in the project, so this console is one more tab and has to be
        // selected by each test.
        for (Qvd_ns::TIOUnit* unit : {&Large, &Fader})
            (void)unit->SetMixerID(0);
        (void)Fader.SetPropValue(u"PFader", std::uint8_t{4});
        EXPECT_TRUE(Large.ConnectPart(1, Fader, 1, 0));
    }
    /// The frame over the large console with nothing selected, drawn.
    std::unique_ptr<TConsoleNetFrm> ShowLarge()
    {
        // Selecting the fader first brings its console into view; clearing the selection
        // afterwards keeps that console shown. The drawing at the end fills the list of paint
        // commands, from which the tests take the places to click.
        auto frame = MakeFrame();
        Select(*frame, Large, Fader);
        (void)frame->GetConsoleUnitController().ClearSelection(true);
        QApplication::processEvents();
        Qvd_ns::TQXMUnitPainter& painter = frame->GetPainter();
        painter.DoRepaint();
        painter.WaitForFrame();
        return frame;
    }
    /// The painter's command for the fader's item of that interaction type, or null.
    const Qvd_ns::TPaintCmd* FaderCmd(TConsoleNetFrm& frame, std::uint32_t type, std::int16_t item)
    {
        // The result points into the painter's own list and is no copy. It belongs to the drawing
        // just made, so the tests that click several elements ask for the command again before
        // each click.
        for (const Qvd_ns::TPaintCmd& cmd : frame.GetPainter().GetMainStorage().GetPaintCmds())
            if (cmd.IAType == type && cmd.ElemID.Unit == NumberOf(Fader) && cmd.ElemID.Item == item)
                return &cmd;
        return nullptr;
    }
    /// A click at a point of the drawing.
    static void ClickAt(TConsoleNetFrm& frame, float x, float y)
    {
        // The point is given in units of the drawing, so the tests can pass the coordinates of a
        // command unchanged, whatever the zoom is. The event turn lets the selection reach the
        // editors before the test looks at them.
        Qvd_ns::TQXMUnitPainter& painter = frame.GetPainter();
        const double scale = static_cast<double>(painter.GetScreenScale()) * painter.GetZoom();
        const Controls::TPoint view = painter.GetViewPos();
        const QPoint at(static_cast<int>((x + view.X) * scale),
                        static_cast<int>((y + view.Y) * scale));
        QTest::mouseClick(painter.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }

    Qvd_ns::TIOUnit& Large;
    Qvd_ns::TIOUnit& Fader;
};

TEST_F(ConsoleMountedFaderTest, TheModulesKeysDisplaysAndEncodersAreDrawnInItsSlot)
{
    auto frame = ShowLarge();
    // Key 1 sits 100, 90 into the module, the module in the slot at 50, 50.
    const Qvd_ns::TPaintCmd* key = FaderCmd(*frame, Qvd_ns::ipaKey, 1);
    ASSERT_NE(key, nullptr);
    // The place of a module's element is the sum of two offsets: the slot of the console and the
    // place in the module. Key 1 is thus at 150, 140, and the first display at 150, 395.
    EXPECT_FLOAT_EQ(key->X1, 50 + 100);
    EXPECT_FLOAT_EQ(key->Y1, 50 + 90);
    for (const std::int16_t number : {2, 3, 4})
        EXPECT_NE(FaderCmd(*frame, Qvd_ns::ipaKey, number), nullptr) << number;
    // Display 0 is item 1, as the console lists it.
    const Qvd_ns::TPaintCmd* display = FaderCmd(*frame, Qvd_ns::ipaDisplay, 1);
    ASSERT_NE(display, nullptr);
    EXPECT_FLOAT_EQ(display->X1, 50 + 100);
    EXPECT_FLOAT_EQ(display->Y1, 50 + 345);
    EXPECT_NE(FaderCmd(*frame, Qvd_ns::ipaDisplay, 2), nullptr);
    // Encoder ids 0 to 3 are items 1 to 4.
    for (const std::int16_t item : {1, 2, 3, 4})
        EXPECT_NE(FaderCmd(*frame, Qvd_ns::ipaEncoder, item), nullptr) << item;
    // The module's body is the module itself.
    EXPECT_NE(FaderCmd(*frame, Qvd_ns::ipaLink, 0), nullptr);
}

TEST_F(ConsoleMountedFaderTest, AClickOnAKeyOfTheModuleShowsTheKeysEditors)
{
    auto frame = ShowLarge();
    const Qvd_ns::TPaintCmd* key = FaderCmd(*frame, Qvd_ns::ipaKey, 3);
    ASSERT_NE(key, nullptr);
    // The key does not exist in the data before the click although it is drawn. The test needs
    // this, since it follows how such a key is made for editing and dropped again.
    ASSERT_EQ(Fader.GetKeyByNumber(3), nullptr) << "a key never edited is not stored";
    const std::uint32_t steps = UndoStepCount();
    ClickAt(*frame, key->X1, key->Y1);
    EXPECT_EQ(frame->GetSelectedUnit(), &Fader);
    EXPECT_EQ(frame->GetSelectedKind(), Qvd_ns::TBUnitItemIdent::KindKey);
    Qvlogic_ns::TEditControllerConsoleUnit& units = frame->GetConsoleUnitController();
    ASSERT_EQ(units.GetSelectedCount(), 1u);
    auto* ident = dynamic_cast<Qvd_ns::TBUnitItemIdent*>(units.GetFirstSelected());
    ASSERT_NE(ident, nullptr);
    EXPECT_EQ(ident->GetUnit(), NumberOf(Fader));
    EXPECT_EQ(ident->GetItem(), 3);
    EXPECT_TRUE(frame->GetEditors().IsActive());
    // The keys controller edits the key, made blank for it, without an undo step.
    Qvlogic_ns::TEditControllerKeys& keys = frame->GetKeysController();
    ASSERT_EQ(keys.GetSelectedCount(), 1u);
    // Selecting the key creates it, so that the editors have an object to work on. It must not
    // count as a change: with an undo step for it, each click on an unused key would fill the undo
    // list.
    Qvd_ns::IKey* shown = Fader.GetKeyByNumber(3);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(dynamic_cast<Qvd_ns::IKey*>(keys.GetFirstSelected()), shown);
    EXPECT_EQ(UndoStepCount(), steps);
    // Left blank, it goes again when the module's body is clicked.
    ClickAt(*frame, 50 + 200, 50 + 285);
    // The point 250, 335 lies on the body between the keys and the displays. The selection moves
    // to the module, and with it the blank key is given up, again without an undo step.
    EXPECT_EQ(frame->GetSelectedKind(), Qvd_ns::TBUnitItemIdent::KindUnit);
    EXPECT_EQ(Fader.GetKeyByNumber(3), nullptr);
    EXPECT_EQ(UndoStepCount(), steps);
}

TEST_F(ConsoleMountedFaderTest, AClickOnADisplayOfTheModuleShowsThatDisplaysOptions)
{
    auto frame = ShowLarge();
    Qvlogic_ns::TEditControllerConsoleUnit& units = frame->GetConsoleUnitController();
    Quorvel_ns::TDisplayFrm& options = frame->GetDisplayFrame();
    // Display id 0 is drawn as item 1, id 1 as item 2. The module's two strips each have one
    // display, so the second is the strip's display 0 as well and is named so.
    for (const std::int16_t item : {1, 2}) {
        // The command is looked up in each turn, since the click of the turn before may have led
        // to a new drawing.
        const Qvd_ns::TPaintCmd* display = FaderCmd(*frame, Qvd_ns::ipaDisplay, item);
        ASSERT_NE(display, nullptr) << item;
        ClickAt(*frame, display->X1, display->Y1);
        EXPECT_EQ(frame->GetSelectedUnit(), &Fader) << item;
        EXPECT_EQ(frame->GetSelectedKind(), Qvd_ns::TBUnitItemIdent::KindDisplay) << item;
        ASSERT_EQ(units.GetSelectedCount(), 1u) << item;
        auto* ident = dynamic_cast<Qvd_ns::TBUnitItemIdent*>(units.GetFirstSelected());
        ASSERT_NE(ident, nullptr) << item;
        EXPECT_EQ(ident->GetUnit(), NumberOf(Fader)) << item;
        EXPECT_EQ(ident->GetItem(), item);
        EXPECT_FALSE(options.isHidden()) << item;
        // The id is the item less one: item 2 is display id 1. The controller and the module are
        // both asked with it, and the name stays "Display 1" because it comes from the display's
        // number within its own strip.
        const auto id = static_cast<std::uint32_t>(item - 1);
        EXPECT_EQ(options.GetController().GetDisplayID(), static_cast<std::int32_t>(id));
        EXPECT_EQ(dynamic_cast<Bo_ns::IBlockObject*>(options.GetController().GetFirstSelected()),
                  Fader.GetDisplay(id))
            << item;
        EXPECT_EQ(options.lblDisplayInfo->text(), QStringLiteral("Display 1")) << item;
    }
}

TEST_F(ConsoleMountedFaderTest, AClickOnAnEncoderOfTheModuleShowsTheEncodersEditors)
{
    auto frame = ShowLarge();
    Qvlogic_ns::TEditControllerConsoleUnit& units = frame->GetConsoleUnitController();
    // Encoder ids 0 to 3 are drawn as items 1 to 4.
    for (const std::int16_t item : {1, 2, 3, 4}) {
        const Qvd_ns::TPaintCmd* encoder = FaderCmd(*frame, Qvd_ns::ipaEncoder, item);
        ASSERT_NE(encoder, nullptr) << item;
        // The editors' master has to change from one kind of element to the other. After a click
        // on an encoder it is the encoders controller, and the display options are hidden, so the
        // two do not share the panel.
        ClickAt(*frame, encoder->X1, encoder->Y1);
        EXPECT_EQ(frame->GetSelectedUnit(), &Fader) << item;
        EXPECT_EQ(frame->GetSelectedKind(), Qvd_ns::TBUnitItemIdent::KindEncoder) << item;
        ASSERT_EQ(units.GetSelectedCount(), 1u) << item;
        auto* ident = dynamic_cast<Qvd_ns::TBUnitItemIdent*>(units.GetFirstSelected());
        ASSERT_NE(ident, nullptr) << item;
        EXPECT_EQ(ident->GetItem(), item);
        EXPECT_TRUE(frame->GetEditors().IsActive()) << item;
        EXPECT_EQ(frame->GetEditors().GetMaster(), &frame->GetEncodersController()) << item;
        EXPECT_TRUE(frame->GetDisplayFrame().isHidden()) << item;
    }
}

TEST_F(ConsoleMountedFaderTest, AClickOnTheModulesBodyShowsItsPanelOptions)
{
    auto frame = ShowLarge();
    // Between the module's keys and its displays.
    ClickAt(*frame, 50 + 200, 50 + 285);
    // The unit is selected as a whole, without an item. The options therefore belong to the
    // module, not to one of its elements, and are the same as when it is selected in the list.
    EXPECT_EQ(frame->GetSelectedUnit(), &Fader);
    EXPECT_EQ(frame->GetSelectedKind(), Qvd_ns::TBUnitItemIdent::KindUnit);
    EXPECT_EQ(frame->GetPanelOptions().GetUnit(), static_cast<Qvd_ns::IIOUnit*>(&Fader));
    EXPECT_TRUE(frame->GetPanelOptions().isVisible());
}

/// The mounted fader with the fixture database's editor pages and key functions, as the
/// program shows them.
class ConsoleMountedFaderEditorsTest : public ConsoleMountedFaderTest
{
protected:
    ConsoleMountedFaderEditorsTest()
        : Catalogue(*Project)
    {
        (void)Qxm_ctrls::RegisterGenericEditors();
        // The editor pages and the items for their lists reach the frame through the application's
        // provider, so both are set before a frame is made. The destructor clears them in the
        // opposite order, before the project and the database they point to are released by the
        // base.
        App.Provider.XMLDefinitionProvider = Database->AsXMLDefinitionProvider();
        // The lists of the editors are the project's items.
        App.Provider.ItemRegister = Project->AsIR();
    }
    ~ConsoleMountedFaderEditorsTest() override
    {
        App.Provider.ItemRegister = nullptr;
        App.Provider.XMLDefinitionProvider = nullptr;
    }

    /// The frame's property editor shows a page of its own, on the frame's options panel.
    static void ExpectPageOnOptions(TConsoleNetFrm& frame, const char16_t* className)
    {
        // The method checks a chain: an active container, a page in it, the page made from a
        // definition, its class, and its place on the options panel. The pointers are asserted,
        // since each step needs the one before.
        Qxm_ctrls::TQXMEditorContainer& editors = frame.GetEditors();
        ASSERT_TRUE(editors.IsActive());
        Qxm_ctrls::TQXMEditorGUIFrame* page = editors.GetCurrentFrame();
        ASSERT_NE(page, nullptr);
        auto* xml = dynamic_cast<Qxm_ctrls::TQXMEditorGUIFrameXML*>(page);
        ASSERT_NE(xml, nullptr);
        // Class names are kept in capitals, so the expected name is converted as well. The callers
        // can write it as it stands in the database.
        EXPECT_EQ(xml->GetClassName(), Platform::UpperCase(className));
        QWidget* host = editors.GetHostControl();
        ASSERT_NE(host, nullptr);
        EXPECT_TRUE(frame.PanelOptions->isAncestorOf(host));
        EXPECT_TRUE(host->isVisible());
        // A page without height would be active and visible and still show nothing.
        EXPECT_GT(page->GetRootHeight(), 0);
    }

    TKeyFunctionsScope Catalogue;
};

TEST_F(ConsoleMountedFaderEditorsTest, AClickOnAKeyFillsTheConsolesPropertyEditor)
{
    auto frame = ShowLarge();
    const Qvd_ns::TPaintCmd* key = FaderCmd(*frame, Qvd_ns::ipaKey, 3);
    ASSERT_NE(key, nullptr);
    ClickAt(*frame, key->X1, key->Y1);
    ASSERT_EQ(frame->GetSelectedKind(), Qvd_ns::TBUnitItemIdent::KindKey);
    // A key without a function has a page of its own too, the one for "NoFct". The options are not
    // left empty, so a function and a label can be chosen from there.
    ExpectPageOnOptions(*frame, u"KeyFunction.NoFct");
    // The key's function is named with its group, from the program's key-function catalogue.
    QWidget* host = frame->GetEditors().GetHostControl();
    const QList<QLabel*> texts = host->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QLabel* text) {
        return text->text() == QStringLiteral("Screen Keys->No Function");
    }));
    // The key's label is edited there.
    auto* label = host->findChild<QLineEdit*>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    // The right panel alone is compared here. The drawing of the console is covered by other
    // images and would make this one fail for changes that have nothing to do with the editors.
    Testing::ExpectMatchesGolden(Testing::GrabImage(*frame->PanelRight), "console_key_editors");
}

TEST_F(ConsoleMountedFaderEditorsTest, AClickOnAnEncoderFillsTheConsolesPropertyEditor)
{
    // The module's encoders are those of its part's default encoder bus, unchosen.
    EXPECT_EQ(Fader.GetPropValue<std::uint32_t>(u"FaderEncoderBus", false), 1u);
    // The encoder exists before the frame is shown, because its bus comes from the part's default.
    // Unlike a key that was not edited, it does not have to be made by the click.
    ASSERT_NE(Fader.GetFaderEncoder(0), nullptr);
    auto frame = ShowLarge();
    const Qvd_ns::TPaintCmd* encoder = FaderCmd(*frame, Qvd_ns::ipaEncoder, 1);
    ASSERT_NE(encoder, nullptr);
    ClickAt(*frame, encoder->X1, encoder->Y1);
    ASSERT_EQ(frame->GetSelectedKind(), Qvd_ns::TBUnitItemIdent::KindEncoder);
    ExpectPageOnOptions(*frame, u"EncoderType.etFaderEncoder");
    // The encoder's function is chosen from the database's list; a new encoder changes none.
    auto* function = frame->GetEditors().GetHostControl()->findChild<QComboBox*>();
    ASSERT_NE(function, nullptr);
    EXPECT_TRUE(function->isVisible());
    EXPECT_EQ(function->currentText(), QStringLiteral("Don't change"));
    // The list is opened before an entry is searched in it, and closed again before the picture is
    // taken, so the golden image shows the page without an open list.
    function->showPopup();
    QApplication::processEvents();
    EXPECT_NE(function->findText(QStringLiteral("Gain")), -1);
    function->hidePopup();
    Testing::ExpectMatchesGolden(Testing::GrabImage(*frame->PanelRight), "console_encoder_editors");
}

/// The net module of four encoders in frame M's second slot, with the editors as the program
/// shows them.
class ConsoleMountedNetModuleEditorsTest : public ConsoleMountedFaderEditorsTest
{
protected:
    static constexpr std::uint32_t NetModule4 = 91;

    // The medium frame's first slot holds the module of the base fixture, so this one takes the
    // second. The tests of the base's fader run on another console and are not touched.
    ConsoleMountedNetModuleEditorsTest()
        : Net4(AddUnit(NetModule4))
    {
        (void)Net4.SetMixerID(0);
        EXPECT_TRUE(Frame.ConnectPart(2, Net4, 1, 0));
    }
    /// The frame over frame M with nothing selected, drawn.
    std::unique_ptr<TConsoleNetFrm> ShowFrameM()
    {
        // The steps are those of ShowLarge, for the medium frame: the module is selected to bring
        // its console up, the selection is cleared, and the drawing is awaited so that its
        // commands can be read.
        auto frame = MakeFrame();
        Select(*frame, Frame, Net4);
        (void)frame->GetConsoleUnitController().ClearSelection(true);
        QApplication::processEvents();
        Qvd_ns::TQXMUnitPainter& painter = frame->GetPainter();
        painter.DoRepaint();
        painter.WaitForFrame();
        return frame;
    }
    const Qvd_ns::TPaintCmd* EncoderCmd(TConsoleNetFrm& frame, std::int16_t item)
    {
        // The unit is compared too, because other modules on the console may draw encoders with
        // the same item numbers. Null means that the encoder is not drawn.
        for (const Qvd_ns::TPaintCmd& cmd : frame.GetPainter().GetMainStorage().GetPaintCmds())
            if (cmd.IAType == Qvd_ns::ipaEncoder && cmd.ElemID.Unit == NumberOf(Net4)
                && cmd.ElemID.Item == item)
                return &cmd;
        return nullptr;
    }

    Qvd_ns::TIOUnit& Net4;
};

TEST_F(ConsoleMountedNetModuleEditorsTest, AClickOnAnEncoderFillsTheConsolesPropertyEditor)
{
    // The module's four encoders take the buses from its part's default encoder bus on.
    EXPECT_EQ(Net4.GetPropValue<std::uint32_t>(u"FaderEncoderBus", false), 5u);
    auto frame = ShowFrameM();
    Qvlogic_ns::TEditControllerEncoders& encoders = frame->GetEncodersController();
    for (const std::int16_t item : {1, 2, 3, 4}) {
        const Qvd_ns::TPaintCmd* encoder = EncoderCmd(*frame, item);
        ASSERT_NE(encoder, nullptr) << item;
        ClickAt(*frame, encoder->X1, encoder->Y1);
        ASSERT_EQ(frame->GetSelectedKind(), Qvd_ns::TBUnitItemIdent::KindEncoder) << item;
        ExpectPageOnOptions(*frame, u"EncoderType.etFaderEncoder");
        ASSERT_EQ(encoders.GetElementCount(nullptr, false, true), 1) << item;
        // The encoders take consecutive buses from 5 on, so item 1 is bus 4 + 1 = 5 and item 4 is
        // bus 8. Comparing the element with the device's own object shows that the editor works on
        // that bus and not on a copy.
        Qvd_ns::IFaderEncoder* bus = Device->GetFaderEncoder(4 + item);
        ASSERT_NE(bus, nullptr) << item;
        EXPECT_EQ(encoders.GetElementObject(nullptr, 0), bus->AsQVO()->AsEditObject()) << item;
        auto* function = frame->GetEditors().GetHostControl()->findChild<QComboBox*>();
        ASSERT_NE(function, nullptr) << item;
        EXPECT_TRUE(function->isVisible()) << item;
        EXPECT_EQ(function->currentText(), QStringLiteral("Don't change")) << item;
    }
}

}  // namespace Testing

namespace Testing {

/// The "Console Parts" tab over the controller desk, whose slots 1 and 3 are free, with the
/// pictures the painter draws of the parts.
class ConsolePartsTabTest : public ConsoleNetFrmTest
{
protected:
    static constexpr std::uint32_t DrawnFader = 90;
    static constexpr std::uint32_t NetModule4 = 91;
    static constexpr std::uint32_t FaderPart = 21;

    // The renderer has to be there before a tree asks for pictures. A part whose picture could not
    // be drawn at the first request is noted as having none and is not asked for again.
    ConsolePartsTabTest() { Qvd_ns::InstallPartPictureRenderer(); }
    ~ConsolePartsTabTest() override { Qvd_ns::UninstallPartPictureRenderer(); }

    /// The frame on the desk's parts tab once the connectable parts are known and every
    /// picture is drawn.
    std::unique_ptr<TConsoleNetFrm> ShowParts()
    {
        auto frame = MakeFrame();
        Select(*frame, Desk, Desk);
        // The desk is selected as a whole, so no slot is preferred and the tree offers what fits
        // anywhere on it.
        Qvlogic_ns::TCtrlHWPartsTree& tree = frame->GetPartsTreeController();
        Qvlogic_ns::TQXMConsoleEditCtrlr* editor =
            frame->GetConsoleUnitController().GetConsoleEditController();
        // The desk is in no console group of the test database, so its own search leaves the
        // tree's root where the frame's first console put it, and a busy machine may cancel
        // that console's search before it ends. The racks' group is chosen as a user would.
        if (editor)
            (void)editor->SetFilterTreeRoot(u"CONSOLEGROUP.CG_RACK", true);
        frame->ShowOptionsTab(TConsoleNetFrm::TabConsoleParts);
        // The search runs on the frame's executors; a run that a newer one cancelled is
        // asked for again. On a loaded machine that takes seconds: the turns only bound a
        // search that never ends.
        for (int turn = 0; turn < 6000 && tree.GetCompatibleParts().empty(); ++turn) {
            // On every fiftieth turn, about twice a second, the filter is started again, at the
            // turns 49, 99 and so on. It is not done in each turn, since a new run cancels the one
            // before and none would come to its end.
            if (turn % 50 == 49 && editor) {
                Qvlogic_ns::TPartIDModeIDList ignored;
                editor->FilterParts(tree.GetListedParts(), ignored);
            }
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_FALSE(tree.GetCompatibleParts().empty());
        DrawPictures(tree);
        return frame;
    }
    static void DrawPictures(Qvlogic_ns::TCtrlHWPartsTree& tree)
    {
        // A call draws the next picture that is still missing, and the events in between bring in
        // new requests. The tree has four parts, so twenty turns leave room to spare.
        for (int turn = 0; turn < 20; ++turn) {
            QApplication::processEvents();
            tree.DrawNextPicture();
        }
        QApplication::processEvents();
    }
    /// The tree's row whose caption is the text.
    static Virtualtrees::PVirtualNode RowOf(TConsoleNetFrm& frame, const char16_t* caption)
    {
        Vtfilterablestringtree::TVTFilterableStringTree& tree = *frame.VST_HWPARTS;
        // All the nodes are walked, the filtered ones included, so a row can be found even while
        // it is hidden. ShownRows below goes through the visible ones instead.
        for (Virtualtrees::PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
            if (tree.Text(node, 0) == caption)
                return node;
        return nullptr;
    }
    static QPoint CentreOf(TConsoleNetFrm& frame, Virtualtrees::PVirtualNode node)
    {
        return frame.VST_HWPARTS->visualRect(frame.VST_HWPARTS->IndexOf(node)).center();
    }
    /// Where the point of the drawing is on the painter's surface.
    static QPoint OnPainter(TConsoleNetFrm& frame, float x, float y)
    {
        // This gives the place in pixels of the viewport, by the same calculation as ClickAt, but
        // for events that the tests send themselves.
        Qvd_ns::TQXMUnitPainter& painter = frame.GetPainter();
        const double scale = static_cast<double>(painter.GetScreenScale()) * painter.GetZoom();
        const Controls::TPoint view = painter.GetViewPos();
        return {static_cast<int>((x + view.X) * scale), static_cast<int>((y + view.Y) * scale)};
    }
    /// The user drags the row onto the point of the painter; the drag's events reach the
    /// painter as the platform would deliver them.
    static void DragRowTo(TConsoleNetFrm& frame, Virtualtrees::PVirtualNode row, QPoint at)
    {
        // QDrag would normally run a loop of its own and wait for the real mouse. The runner takes
        // its place and sends the events in the order a drag has: enter, moves, drop. The mouse
        // data are those of the drag itself, so what the tree packs is what the painter reads.
        const auto previous = Virtualtrees::TVirtualStringTree::SetDragRunner([&](QDrag& drag) {
            QWidget* surface = frame.GetPainter().viewport();
            QDragEnterEvent enter(at + QPoint(-20, 0), Qt::MoveAction, drag.mimeData(),
                                  Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(surface, &enter);
            // The drag comes in from the left in steps of 10 pixels, from 20 away to the point
            // itself. The last move is on the target, so the painter can mark the slot before the
            // drop arrives.
            for (const QPoint step : {QPoint(-10, 0), QPoint(0, 0)}) {
                QDragMoveEvent move(at + step, Qt::MoveAction, drag.mimeData(), Qt::LeftButton,
                                    Qt::NoModifier);
                QApplication::sendEvent(surface, &move);
                QApplication::processEvents();
            }
            QDropEvent drop(at, Qt::MoveAction, drag.mimeData(), Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(surface, &drop);
            // The runner answers like a real drag: the action of the drop if the painter accepted
            // it, and otherwise that nothing was taken over.
            return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
        });
        QWidget* viewport = frame.VST_HWPARTS->viewport();
        // The row has to be in view, or its centre would lie outside the viewport and the press
        // would miss it. The centre is therefore taken after the scrolling.
        frame.VST_HWPARTS->scrollTo(frame.VST_HWPARTS->IndexOf(row));
        QApplication::processEvents();
        const QPoint from = CentreOf(frame, row);
        // The row is the tree's selection, as a click leaves it.
        Qvlogic_ns::TCtrlHWPartsTree& tree = frame.GetPartsTreeController();
        const Platform::UString caption = frame.VST_HWPARTS->Text(row, 0);
        (void)tree.ClearSelection(false);
        // The part is found by its caption in the controller's list, as the indexes of the
        // controller and the rows of the tree need not agree.
        for (std::int32_t i = 0; i < tree.GetElementCount(nullptr, false, true); ++i)
            if (auto* part =
                    dynamic_cast<Qvlogic_ns::TCtrlHWPartData*>(tree.GetElementObject(nullptr, i));
                part && part->GetCaption() == caption)
                (void)tree.SelectIndex(i);
        QApplication::processEvents();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        // Qt takes a movement for a drag once the mouse has gone a set distance. One pixel more
        // than that starts it for certain.
        const QPoint away = from + QPoint(-(QApplication::startDragDistance() + 1), 0);
        // The move is built by hand so that it says that the left button is still held. A move
        // without a button would pass over the tree and start no drag.
        QMouseEvent held(QEvent::MouseMove, away, viewport->mapToGlobal(away), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &held);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, away);
        (void)Virtualtrees::TVirtualStringTree::SetDragRunner(previous);
        QApplication::processEvents();
    }
    /// The controller, the painter and the options all follow the module, which is in the
    /// desk's mixer, so its options are shown, not the note that it has none.
    void ExpectShownAsSelected(TConsoleNetFrm& frame, Qvd_ns::IIOUnit& module)
    {
        // The mixer is compared first, because a module outside the desk's mixer would show the
        // notice about it in place of its options.
        EXPECT_EQ(module.GetMixerID(), Desk.GetMixerID());
        EXPECT_EQ(frame.GetConsoleUnitController().GetSelectedIOUnit(), &module);
        EXPECT_EQ(frame.GetSelectedKind(), Qvd_ns::TBUnitItemIdent::KindUnit);
        // The painter keeps a selection of its own, apart from the controller's. The nodes it has
        // marked are searched for the module, since a mounted module that is selected but not
        // drawn so would confuse the person.
        Qvd_ns::TUPDataNodesPtrQueu nodes;
        ASSERT_GT(frame.GetPainter().GetSelectedDataNodes(&nodes), 0);
        bool drawnSelected = false;
        for (const Qvd_ns::TQxmUPDataNode* node : nodes)
            drawnSelected = drawnSelected || node->Cmd.ElemID.Unit == NumberOf(module);
        EXPECT_TRUE(drawnSelected);
        TPanelOptionsFrmNet& options = frame.GetPanelOptions();
        EXPECT_EQ(options.GetUnit(), &module);
        // The drop was made from the parts tab, so the frame has to switch to the properties by
        // itself.
        EXPECT_EQ(frame.GetOptionsTab(), TConsoleNetFrm::TabProperties);
        EXPECT_TRUE(options.isVisible());
        EXPECT_FALSE(options.ModuleType->text().isEmpty());
        EXPECT_TRUE(options.ModuleType->isVisible());
    }
    /// The rows the tree shows, by caption.
    static std::vector<std::u16string> ShownRows(TConsoleNetFrm& frame)
    {
        std::vector<std::u16string> rows;
        // Only the rows that the filter leaves are walked, in the order they have on the screen.
        // The tests compare the whole list, which covers the order as well.
        Vtfilterablestringtree::TVTFilterableStringTree& tree = *frame.VST_HWPARTS;
        for (Virtualtrees::PVirtualNode node = tree.GetFirstVisible(); node;
             node = tree.GetNextVisible(node))
            rows.push_back(tree.Text(node, 0));
        return rows;
    }
};

TEST_F(ConsolePartsTabTest, EachPartShowsItsPictureCaptionAndDescription)
{
    auto frame = ShowParts();
    Qvlogic_ns::TCtrlHWPartsTree& tree = frame->GetPartsTreeController();
    EXPECT_EQ(ShownRows(*frame),
              (std::vector<std::u16string>{u"Module", u"Fader", u"Drawn fader", u"Net module 4"}));
    // The parts with a front have its picture; the plain module has none and is asked for
    // no more.
    for (const std::uint32_t type : {FaderPart, DrawnFader, NetModule4})
        EXPECT_GE(tree.GetPictureIndex(type), 0) << type;
    // The plain module is noted as having no picture, and the timer that draws the pictures is
    // off. Without that note the tree would go on asking for it for as long as the tab is open.
    EXPECT_TRUE(tree.HasNoPicture(PlainModule));
    EXPECT_FALSE(tree.GetPictureTimer().Enabled());
    Virtualtrees::PVirtualNode module = RowOf(*frame, u"Module");
    Virtualtrees::PVirtualNode fader = RowOf(*frame, u"Fader");
    ASSERT_NE(module, nullptr);
    ASSERT_NE(fader, nullptr);
    // A row with a caption and a description is 36 high; one with a picture is 120, as the picture
    // needs more room than the text.
    EXPECT_EQ(frame->VST_HWPARTS->NodeHeight(module), 36);
    EXPECT_EQ(frame->VST_HWPARTS->NodeHeight(fader), 120);
    QApplication::processEvents();
    ExpectMatchesGolden(*frame->VST_HWPARTS, "console_parts_tab");
}

TEST_F(ConsolePartsTabTest, TheMenuFiltersTheRowsAndSwitchesTheDescriptions)
{
    auto frame = ShowParts();
    Qvlogic_ns::TCtrlHWPartsTree& tree = frame->GetPartsTreeController();
    // Only the net module connectable: the others are hidden until all are shown.
    Hwinfo_ns::IHWPartInfo* net = Hwinfo_ns::GlobalHWInfoDB()->GetPart(NetModule4);
    ASSERT_NE(net, nullptr);
    // The list is set by the test instead of waiting for a search, so the filter can be checked
    // with a single part. The entry carries the part's default function bits, as one found by the
    // search does.
    tree.SetCompatibleParts({{NetModule4, net->GetDefaultFctBlockBits(), net}});
    QApplication::processEvents();
    EXPECT_EQ(ShownRows(*frame), (std::vector<std::u16string>{u"Net module 4"}));
    frame->optShowAll->trigger();
    EXPECT_FALSE(tree.GetCompatibleOnly());
    EXPECT_EQ(ShownRows(*frame).size(), 4u);
    // The two entries of the menu exclude each other, so choosing one has to untick the other.
    EXPECT_TRUE(frame->optShowAll->isChecked());
    EXPECT_FALSE(frame->optFilterCompat->isChecked());
    frame->optFilterCompat->trigger();
    EXPECT_TRUE(tree.GetCompatibleOnly());
    // The tree built again has the connectable parts searched again; a list of one hides
    // the others again.
    tree.SetCompatibleParts({{NetModule4, net->GetDefaultFctBlockBits(), net}});
    QApplication::processEvents();
    EXPECT_EQ(ShownRows(*frame), (std::vector<std::u16string>{u"Net module 4"}));

    // Without descriptions a row is one line, unless it has a picture.
    frame->optShowAll->trigger();
    ASSERT_TRUE(frame->optShowDescr->isChecked());
    frame->optShowDescr->trigger();
    EXPECT_FALSE(tree.GetShowDescriptions());
    QApplication::processEvents();
    // The height falls from 36 to 18, one line of text. The row of the net module keeps its 120,
    // because there the picture decides.
    EXPECT_EQ(frame->VST_HWPARTS->NodeHeight(RowOf(*frame, u"Module")), 18);
    EXPECT_EQ(frame->VST_HWPARTS->NodeHeight(RowOf(*frame, u"Net module 4")), 120);
    frame->optShowDescr->trigger();
    EXPECT_TRUE(tree.GetShowDescriptions());
    QApplication::processEvents();
    EXPECT_EQ(frame->VST_HWPARTS->NodeHeight(RowOf(*frame, u"Module")), 36);
}

TEST_F(ConsolePartsTabTest, APartDroppedOnAFreeSlotIsMountedThereAndDrawnInIt)
{
    auto frame = ShowParts();
    // The slot has to be empty at the start, or the module found in it later might not be the one
    // dropped.
    ASSERT_EQ(Desk.GetConnectedUnit(1), nullptr);
    Virtualtrees::PVirtualNode row = RowOf(*frame, u"Net module 4");
    ASSERT_NE(row, nullptr);
    // The desk's first slot lies at 50, 50 and is 220 by 200.
    DragRowTo(*frame, row, OnPainter(*frame, 50 + 110, 50 + 100));
    // The new unit is read from the slot and compared by its type. It has been created by the
    // drop, so the test has no other way to know it.
    Qvd_ns::IIOUnit* mounted = Desk.GetConnectedUnit(1);
    ASSERT_NE(mounted, nullptr);
    EXPECT_EQ(mounted->GetTypeID(), NetModule4);
    const std::uint16_t number = NumberOf(*mounted);
    // The console lists the module.
    Qvlogic_ns::TEditControllerConsoleUnit& units = frame->GetConsoleUnitController();
    bool listed = false;
    for (std::int32_t i = 0; i < units.GetElementCount(nullptr, false, true); ++i)
        if (auto* ident =
                dynamic_cast<Qvd_ns::TBUnitItemIdent*>(units.GetElementObject(nullptr, i)))
            listed = listed
                     || (ident->GetKind() == Qvd_ns::TBUnitItemIdent::KindUnit
                         && ident->GetUnit() == number);
    EXPECT_TRUE(listed);
    // The painter draws the module's front in the slot.
    Qvd_ns::TQXMUnitPainter& painter = frame->GetPainter();
    painter.DoRepaint();
    painter.WaitForFrame();
    // The first command that belongs to the new unit is its body, on which the rest is drawn. Its
    // corner is that of the slot, and its X2 is the slot's width of 220 and not the right edge,
    // which would be 270.
    const Qvd_ns::TPaintCmd* body = nullptr;
    for (const Qvd_ns::TPaintCmd& cmd : painter.GetMainStorage().GetPaintCmds())
        if (cmd.ElemID.Unit == number && !body)
            body = &cmd;
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->X1, 50);
    EXPECT_FLOAT_EQ(body->Y1, 50);
    EXPECT_FLOAT_EQ(body->X2, 220);
}

TEST_F(ConsolePartsTabTest, ADroppedModuleIsSelectedAndShowsItsOptions)
{
    auto frame = ShowParts();
    DragRowTo(*frame, RowOf(*frame, u"Net module 4"), OnPainter(*frame, 50 + 110, 50 + 100));
    // The module is taken from the slot where it was dropped, and the helper then compares the
    // controller, the painter and the options with that very object.
    Qvd_ns::IIOUnit* mounted = Desk.GetConnectedUnit(1);
    ASSERT_NE(mounted, nullptr);
    ExpectShownAsSelected(*frame, *mounted);
}

TEST_F(ConsolePartsTabTest, ADroppedModuleThatTakesTheIdOfAGoneSubUnitIsSelected)
{
    // The desk still lists a sub-unit that went; the dropped module takes its free id.
    const std::uint32_t goneID = Device->GetIOUnits().GetLowestUniqueID(1);
    (void)Desk.GetSubunits()->Insert(Bo_ns::END, goneID);
    // The frame is made with the stale entry already in the desk's list, so the console meets it
    // from the start. The drop that follows gives the new module the id which that entry still
    // names.
    auto frame = ShowParts();
    DragRowTo(*frame, RowOf(*frame, u"Net module 4"), OnPainter(*frame, 50 + 110, 50 + 100));
    Qvd_ns::IIOUnit* mounted = Desk.GetConnectedUnit(1);
    ASSERT_NE(mounted, nullptr);
    // The equal ids are asserted because the case exists only with them. The host below has to be
    // 0: the module is mounted in a slot, and must not be taken for a built-in part of the desk
    // because of the old entry.
    ASSERT_EQ(NumberOf(*mounted), goneID);
    EXPECT_EQ(mounted->GetHostUnitID(), 0u);
    ExpectShownAsSelected(*frame, *mounted);
}

}  // namespace Testing
