// The console editor of a wizard device: which console it shows for the wizard's mode, the
// painter's set-up, which editor a selected module, key or display brings up, the view reset
// in and out of edit mode, and the drawing of the fixture desk.

#include <Components/Controls/ConfigControls/QXMConfigControls.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Frames/Console/DisplayFrm.h>
#include <Quorvel/Frames/Console/PanelOptionsFrmNet.h>
#include <Quorvel/Frames/Units/PropertyFrm.h>
#include <Quorvel/FunctionFrames/MixerRestrictionsFrame.h>
#include <Quorvel/Main/FrameRegistry.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>
#include <Quorvel/WizardFrms/ConsoleWizFrame.h>
#include <Quorvel/WizardFrms/WizardFrame.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSplitter>
#include <QTabBar>

#include <memory>
#include <string>
#include <vector>

namespace {

using Quorvel_ns::TConsoleWizFrm;
using Qvd_ns::TBUnitItemIdent;

// The fixture's console file: the small and the medium desk frame, and a module for them.
constexpr std::uint32_t SmallFrame = 70;
constexpr std::uint32_t MediumFrame = 71;
constexpr std::uint32_t Module = 73;

// Every test starts with a wizard device in mode 4 whose wizard data names two consoles: Desk, a
// medium frame with DeskModule connected to it, and Console, a small frame listed as a console
// unit. The distinct units let a test tell by pointer which one the frame has picked.
class ConsoleWizFrameTest : public Testing::DeviceFrameFixture
{
protected:
    ConsoleWizFrameTest()
        : Desk(AddUnit(MediumFrame))
        , DeskModule(AddUnit(Module))
        , Console(AddUnit(SmallFrame))
    {
        // Parks the mouse pointer far outside the 900 by 420 frame, so that hovering does not
        // change what is drawn or selected.
        QCursor::setPos(5000, 5000);
        // Installed before any frame is made and removed again in the destructor, so the factory
        // does not carry over into other tests.
        Qxm_ctrls::InstallVisualizerFactory();
        EXPECT_TRUE(Desk.ConnectPart(1, DeskModule, 1, 0));
        auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(Device);
        // Stays null if the device is not of the expected class. The constructor then ends early,
        // leaving the units in place but no wizard data and no stored mode.
        Qvd_ns::TWizardData* data = device ? device->MakeWizardData() : nullptr;
        if (!data)
            return;
        data->SetDeskUnit(&Desk);
        data->GetConsoleUnits().push_back(&Console);
        // Mode 4 makes the desk the console to be shown; tests that need another mode store it
        // over this one.
        Store(u"WizMode", 4);
    }
    ~ConsoleWizFrameTest() override { Qxm_ctrls::UninstallVisualizerFactory(); }

    std::unique_ptr<TConsoleWizFrm> Show()
    {
        auto frame = Make<TConsoleWizFrm>(Quorvel_ns::FrameClass_TConsoleWizFrm);
        frame->resize(900, 420);
        frame->show();
        // Runs the pending show, resize and layout events, so tests receive a frame that is
        // already initialised and laid out.
        QApplication::processEvents();
        return frame;
    }
    static Bo_ns::IBlockObject* BlockOf(Qvd_ns::TIOUnit& unit) { return unit.AsQVO()->AsBO(); }
    static std::uint16_t NumberOf(Qvd_ns::TIOUnit& unit)
    {
        // Idents carry unit numbers as 16-bit values, so the block's ID is narrowed here for the
        // comparisons and for building idents.
        return static_cast<std::uint16_t>(BlockOf(unit)->GetID());
    }
    /// Selects the console controller's listed ident of the unit itself.
    static void SelectUnit(TConsoleWizFrm& frame, Qvd_ns::TIOUnit& unit)
    {
        // Goes through the real controller, unlike SelectItem, so the frame is told by the
        // controller's own selection change. The old selection is dropped first so that it does
        // not mix with the new one.
        Qvlogic_ns::TEditControllerConsoleUnit& controller = frame.GetConsoleController();
        (void)controller.ClearSelection(false);
        Qxm_ctrls::TECIndexSet indices;
        const std::int32_t count = controller.GetElementCount(nullptr, false, true);
        for (std::int32_t index = 0; index < count; ++index) {
            auto* ident =
                dynamic_cast<TBUnitItemIdent*>(controller.GetElementObject(nullptr, index));
            // The list also holds idents of other kinds and ports that carry the same unit number.
            // The kind together with port 0 singles out the entry for the unit as a whole.
            if (ident && ident->GetKind() == TBUnitItemIdent::KindUnit
                && ident->GetUnit() == NumberOf(unit) && ident->GetPort() == 0)
                indices.insert(index);
        }
        // Exactly one entry must match; none or several would make the following selection
        // meaningless. A failure here ends the helper but not the calling test.
        ASSERT_EQ(indices.size(), 1u);
        ASSERT_TRUE(controller.SelectIndices(indices, true, false));
    }
    /// The frame told that an item of the kind was selected on the desk.
    void SelectItem(TConsoleWizFrm& frame, std::uint16_t kind)
    {
        // The ident is built on the stack and handed straight to the frame's handler. The
        // controller is bypassed, so its own selection stays as it was.
        TBUnitItemIdent ident(NumberOf(Desk), 1, kind, nullptr, 0);
        Bo_ns::TObjectsList selection(u"Selection", nullptr);
        selection.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(&ident)));
        frame.ECConsole_OnSelectChanged(selection);
    }
    struct TShown
    {
        bool PanelOptions;
        bool Display;
        bool KeyEditors;
    };
    static TShown Shown(TConsoleWizFrm& frame)
    {
        QWidget* editors = frame.GetEditors().GetHostControl();
        // isVisibleTo asks whether a widget would be visible if the frame were, which leaves the
        // state of the frame's own window out of the answer.
        return {frame.GetPanelOptions().isVisibleTo(&frame),
                frame.GetDisplayFrame().isVisibleTo(&frame),
                frame.GetEditors().GetMaster() == &frame.GetKeyController()
                    && (!editors || editors->isVisibleTo(&frame) == frame.GetEditors().IsActive())};
    }

    // References to units that the project owns. They are initialised in this order, so the desk
    // and its module exist before the constructor connects them.
    Qvd_ns::TIOUnit& Desk;
    Qvd_ns::TIOUnit& DeskModule;
    Qvd_ns::TIOUnit& Console;
};

TEST_F(ConsoleWizFrameTest, TheWizardModeChoosesTheConsoleUnitOrTheDesk)
{
    auto frame = Show();
    const struct
    {
        std::int32_t Mode;
        Qvd_ns::TIOUnit* Shown;
    } cases[] = {{6, &Console}, {3, &Console}, {4, &Desk}, {5, &Desk}};
    for (const auto& test : cases) {
        // One frame serves all the cases, so the root has to be worked out from the stored mode at
        // each call and not remembered from when the frame was made.
        Store(u"WizMode", test.Mode);
        Bo_ns::IBlockObject* root = nullptr;
        EXPECT_TRUE(frame->OnGetRootObject(root)) << test.Mode;
        EXPECT_EQ(root, BlockOf(*test.Shown)) << test.Mode;
    }
}

TEST_F(ConsoleWizFrameTest, TheEnabledFrameEditsTheDeskOfAModeFourDevice)
{
    auto frame = Show();
    // The fixture has stored mode 4, so the context is the desk and not the small console unit.
    EXPECT_EQ(frame->GetConsoleController().GetContext(), BlockOf(Desk));
    EXPECT_EQ(frame->GetSelectedDevice(), Device);
    EXPECT_EQ(frame->GetPanelOptions().GetDevice(), Device);
}

TEST_F(ConsoleWizFrameTest, WithoutDeviceOrConsoleNothingIsShownAndTheRootIsStillSupplied)
{
    SelectDevice(nullptr);
    auto frame = Show();
    // Filled with the desk beforehand, so a null afterwards must have been written by the call.
    // The return value stays true: it says that the root was supplied, not that there is one.
    Bo_ns::IBlockObject* root = BlockOf(Desk);
    EXPECT_TRUE(frame->OnGetRootObject(root));
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(frame->GetConsoleController().GetContext(), nullptr);
    SelectDevice(Device);
    // The second case: a device is selected again, but its wizard data no longer names a desk,
    // which is the unit mode 4 asks for.
    dynamic_cast<Qvd_ns::TBaseDevice*>(Device)->MakeWizardData()->SetDeskUnit(nullptr);
    root = BlockOf(Desk);
    EXPECT_TRUE(frame->OnGetRootObject(root));
    EXPECT_EQ(root, nullptr);
}

TEST_F(ConsoleWizFrameTest, ThePainterIsSetUpForTheWizard)
{
    auto frame = Show();
    Qvd_ns::TQXMUnitPainter& painter = frame->GetPainter();
    EXPECT_EQ(painter.parentWidget(), frame->PanelView);
    EXPECT_FLOAT_EQ(painter.GetZoom(), 2.0f);
    EXPECT_FLOAT_EQ(painter.GetScreenScale(), 0.37795275f);
    // The active modes are the bits 0x10000, 0x1000 and 0x4. All three are also set in the enabled
    // mask 0x1BB36, so no mode is active that is not enabled. A mode added to either word means
    // changing its literal here.
    EXPECT_EQ(painter.GetActivePainterModes(), 0x11004u);
    EXPECT_EQ(painter.GetEnabledPainterModes(), 0x1BB36u);
    EXPECT_EQ(painter.GetSelectableTypes(), 0x2Fu);
    EXPECT_EQ(painter.GetBackgroundColor(), 0x666666u);
    EXPECT_EQ(frame->PanelOptions->width(), 448);
    EXPECT_EQ(frame->SplitterRight->handleWidth(), 5);
    EXPECT_EQ(frame->GroupBoxConsoleLayout->title(), QStringLiteral("Console View"));
}

TEST_F(ConsoleWizFrameTest, AModuleShowsOnlyThePanelOptionsFilledWithIt)
{
    auto frame = Show();
    // Selecting through the controller must set the frame's selected unit and pass the same unit
    // on to the panel options.
    SelectUnit(*frame, DeskModule);
    EXPECT_EQ(frame->GetSelectedUnit(), &DeskModule);
    EXPECT_EQ(frame->GetPanelOptions().GetUnit(), &DeskModule);
    const TShown shown = Shown(*frame);
    EXPECT_TRUE(shown.PanelOptions);
    EXPECT_FALSE(shown.Display);
    EXPECT_FALSE(shown.KeyEditors);
    // The number is shown with at least three digits, padded with zeros, so a unit with ID 7 would
    // read 007.
    EXPECT_EQ(
        frame->GetPanelOptions().UnitModID->text().toStdString(),
        Platform::UStringToUtf8(Platform::Format(u"%03u", std::uint32_t{NumberOf(DeskModule)})));
}

TEST_F(ConsoleWizFrameTest, AKeyShowsOnlyTheKeyEditorsAndADisplayOnlyTheDisplayFrame)
{
    auto frame = Show();
    SelectUnit(*frame, DeskModule);
    // The panel options are open for the module at this point, so the test also shows that
    // choosing a key closes them.
    SelectItem(*frame, TBUnitItemIdent::KindKey);
    TShown shown = Shown(*frame);
    EXPECT_FALSE(shown.PanelOptions);
    EXPECT_FALSE(shown.Display);
    EXPECT_TRUE(shown.KeyEditors);
    SelectItem(*frame, TBUnitItemIdent::KindDisplay);
    shown = Shown(*frame);
    EXPECT_FALSE(shown.PanelOptions);
    EXPECT_TRUE(shown.Display);
    EXPECT_FALSE(shown.KeyEditors);
    // Hiding the editors is not enough: they must also lose the key controller as master and be
    // inactive, or they would go on following the keys behind the display options.
    EXPECT_EQ(frame->GetEditors().GetMaster(), nullptr);
    EXPECT_FALSE(frame->GetEditors().IsActive());
}

TEST_F(ConsoleWizFrameTest, AnEmptySelectionLeavesTheOptionPanelsAsTheyWere)
{
    auto frame = Show();
    SelectItem(*frame, TBUnitItemIdent::KindDisplay);
    Bo_ns::TObjectsList none(u"None", nullptr);
    // The unit is forgotten while the panel stays. An empty selection thus clears the frame's
    // reference without switching the visible options.
    frame->ECConsole_OnSelectChanged(none);
    EXPECT_TRUE(Shown(*frame).Display);
    EXPECT_EQ(frame->GetSelectedUnit(), nullptr);
}

TEST_F(ConsoleWizFrameTest, OutsideEditModeTheViewResetLeavesZoomAndPositionAlone)
{
    auto frame = Show();
    Qvd_ns::TQXMUnitPainter& painter = frame->GetPainter();
    // A zoom other than the 2.0 of the set-up, so that a reset falling back to either the default
    // or a fitted zoom would be noticed.
    painter.SetZoom(3.0f);
    const Controls::TPoint position = painter.GetViewPos();
    frame->GetConsoleController().SetEditMode(Qxm_ctrls::TQXMControllerMode::cmHibernate);
    // The return value is the controller's mode as a number, which tells the caller why nothing
    // was reset.
    EXPECT_EQ(frame->OnViewReset(),
              static_cast<std::int32_t>(Qxm_ctrls::TQXMControllerMode::cmHibernate));
    EXPECT_FLOAT_EQ(painter.GetZoom(), 3.0f);
    EXPECT_EQ(painter.GetViewPos().X, position.X);
    EXPECT_EQ(painter.GetViewPos().Y, position.Y);
    // The controller's own reset asks the frame.
    EXPECT_EQ(frame->GetConsoleController().ResetView(),
              static_cast<std::int32_t>(Qxm_ctrls::TQXMControllerMode::cmHibernate));
}

TEST_F(ConsoleWizFrameTest, InEditModeTheViewResetFitsTheDrawing)
{
    auto frame = Show();
    Qvd_ns::TQXMUnitPainter& painter = frame->GetPainter();
    painter.SetZoom(8.0f);
    (void)frame->OnViewReset();
    // Only an upper bound is tested, because the fitted zoom depends on the size of the painter.
    // It is enough to show that edit mode does change the view.
    EXPECT_LT(painter.GetZoom(), 8.0f);
}

// The line belongs to category 0x1000 at level 4.
TEST_F(ConsoleWizFrameTest, EnablingLogsTheClassOfTheTreeObject)
{
    // Set up before the frame is made, since the line is written while Show brings the frame up.
    // Exactly one line means that the frame was initialised once.
    TCapturedFormatter log{u"-debug:0x1004"};
    auto frame = Show();
    EXPECT_EQ(log.LinesWith(u"TConsoleWizFrm::InitFrame: ").size(), 1u);
}

TEST_F(ConsoleWizFrameTest, TheFixtureDeskIsDrawn)
{
    auto frame = Show();
    Qvd_ns::TQXMUnitPainter& painter = frame->GetPainter();
    (void)painter.FitAndCenterView();
    // Switched on before the repaint is requested, so that the drawing made for the picture
    // already takes it into account.
    painter.SetRegisterActions(true);
    painter.DoRepaint();
    // The repaint only asks for a drawing; grabbing the widget before the frame is finished could
    // catch an older or incomplete one.
    painter.WaitForFrame();
    const QImage image = Testing::GrabImage(painter);
    EXPECT_FALSE(image.isNull());
    // Half size keeps the picture small; the desk with its two slots stays recognisable.
    Testing::ExpectMatchesGolden(image.scaled(image.width() / 2, image.height() / 2,
                                              Qt::IgnoreAspectRatio, Qt::FastTransformation),
                                 "wizard_console_desk");
}

// The panel options without unit ask for one; with a unit they name it and list the panels
// the database and its key terms leave.
TEST_F(ConsoleWizFrameTest, ThePanelOptionsAskForAUnitAndNameTheOneGiven)
{
    auto frame = Show();
    Quorvel_ns::TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    // Null is a valid unit: the list shrinks to the one notice that asks for a unit, and the
    // module number is emptied.
    options.SetUnit(nullptr);
    ASSERT_EQ(options.GetPanelList().Count(), 1u);
    EXPECT_EQ(Platform::UStringToUtf8(options.GetPanelList()[0].GetCaption()), "OP_NOPANEL");
    EXPECT_TRUE(options.OP_NoPanel->isVisibleTo(&options));
    EXPECT_TRUE(options.UnitModID->text().isEmpty());
    options.SetUnit(&DeskModule);
    EXPECT_EQ(options.GetUnit(), &DeskModule);
    EXPECT_EQ(options.GetDevice(), Device);
    // The notice for the missing unit has to go as soon as there is one, although the list again
    // holds a single entry, this time another notice.
    EXPECT_FALSE(options.OP_NoPanel->isVisibleTo(&options));
    // The module is in no mixer, and the key terms admit the notice that says so.
    ASSERT_EQ(options.GetPanelList().Count(), 1u);
    EXPECT_EQ(Platform::UStringToUtf8(options.GetPanelList()[0].GetCaption()), "OP_NOMIXER");
    EXPECT_TRUE(options.OP_NoMixer->isVisibleTo(&options));
    EXPECT_EQ(options.ModuleID->text().toStdString(),
              Platform::UStringToUtf8(DeskModule.AsQVO()->AsEditObject()->GetName()));
    // The unit's properties stand in their panel, which grows to them.
    options.ShowSubPanel(options.OP_Props);
    // The height is derived from the property frame's content plus 5, so it follows the number of
    // properties and is not a fixed value.
    EXPECT_EQ(options.OP_Props->height(), options.GetPropertyFrame().GetContentHeight() + 5);
    // The mounting location lists the locations with the unit's selected.
    options.ShowSubPanel(options.OP_Location);
    EXPECT_GE(options.cbLocation->count(), 1);
    EXPECT_GE(options.cbLocation->currentIndex(), 0);
    // Taking the device away empties the list of default views, even though the unit is still set.
    options.SetDevice(nullptr);
    EXPECT_EQ(options.DefaultViewBox->count(), 0);
    options.SetUnit(nullptr);
    // The location list is filled when its panel is shown, so the panel is shown again after the
    // unit was taken away and must now come up empty.
    options.ShowSubPanel(options.OP_Location);
    EXPECT_EQ(options.cbLocation->count(), 0);
}

// The fader panels show the settings of the mixer the unit belongs to; any stored speed but 0
// is the fast one.
TEST_F(ConsoleWizFrameTest, TheFaderPanelsShowTheMixerOfTheUnit)
{
    auto frame = Show();
    Quorvel_ns::TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    Bo_ns::IQXMPropertyManager* mixer = Mixer->AsQVO()->AsPropertyManager();
    // Until now the module is in no mixer. The fader settings belong to the mixer, so this link
    // has to exist before the unit is set. The ID is narrowed because the unit keeps its mixer as
    // one byte.
    ASSERT_TRUE(DeskModule.SetMixerID(static_cast<std::uint8_t>(Mixer->AsQVO()->AsBO()->GetID())));
    options.SetUnit(&DeskModule);
    const struct
    {
        std::uint8_t Stored;
        int Shown;
    } speeds[] = {{0, 0}, {1, 1}, {7, 1}, {15, 1}, {255, 1}};
    for (const auto& test : speeds) {
        (void)mixer->SetPropValue(u"FaderSpeed", test.Stored);
        // Showing the panel reads the mixer again, so each stored speed needs its own call. A
        // stored 7 or 255 must appear as slider position 1.
        options.ShowSubPanel(options.OP_FaderSpeed);
        EXPECT_EQ(options.FaderSpeed->value(), test.Shown) << int{test.Stored};
    }
    // First on, then off, so the boxes have to follow in both directions and a box stuck in one
    // state fails one of the passes.
    for (const std::uint8_t on : {std::uint8_t{1}, std::uint8_t{0}}) {
        (void)mixer->SetPropValue(u"ZerodBTop", on);
        (void)mixer->SetPropValue(u"InvertFader", on);
        options.ShowSubPanel(options.OP_FaderZeroTop);
        options.ShowSubPanel(options.OP_FaderInvert);
        EXPECT_EQ(options.ZeroDbAtTop->isChecked(), on != 0);
        EXPECT_EQ(options.InvertFader->isChecked(), on != 0);
        EXPECT_TRUE(options.InvertFader->isEnabled());
    }
}

// A fader's views follow its channel; a unit without fader channel has its own, and a wizard
// device shows no access view.
TEST_F(ConsoleWizFrameTest, TheDefaultViewFollowsTheFaderChannel)
{
    auto frame = Show();
    Quorvel_ns::TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    options.SetUnit(&DeskModule);
    Bo_ns::IQXMPropertyManager* unit = DeskModule.AsQVO()->AsPropertyManager();
    const struct
    {
        std::uint8_t Fader;
        // The border lies between 253 and 254. Values up to 253, 0 included, name a fader channel
        // whose views apply; 254 and 255 mean no channel, so the unit has views of its own.
        bool OwnViews;
    } cases[] = {{0, false}, {253, false}, {254, true}, {255, true}};
    for (const auto& test : cases) {
        (void)unit->SetPropValue(u"PFader", test.Fader);
        // Reads the value back to make sure that it was stored. Only the low byte is compared, as
        // the property is read as 32 bits.
        ASSERT_EQ(unit->GetPropValue<std::uint32_t>(u"PFader", false) & 0xFF, test.Fader);
        options.ShowSubPanel(options.OP_DefaultView);
        EXPECT_EQ(options.DefaultViewBox->isVisibleTo(options.OP_DefaultView), test.OwnViews)
            << int{test.Fader};
        EXPECT_EQ(options.DefaultFaderViewNotice->isVisibleTo(options.OP_DefaultView),
                  !test.OwnViews);
        EXPECT_EQ(options.AccessViewBox->isEnabled(), test.OwnViews);
    }
    // The last case left the unit with its own views, so the access view is visible here. Its
    // disappearance below is then due to the stored wizard type alone.
    EXPECT_TRUE(options.AccessViewBox->isVisibleTo(options.OP_DefaultView));
    Store(u"WizType", 1);
    options.ShowSubPanel(options.OP_DefaultView);
    EXPECT_FALSE(options.AccessViewBox->isVisibleTo(options.OP_DefaultView));
    EXPECT_FALSE(options.Label21->isVisibleTo(options.OP_DefaultView));
}

// Without a selected display the options say so and nothing can be edited.
TEST_F(ConsoleWizFrameTest, WithoutADisplayTheDisplayOptionsShowNoDataAndStayDisabled)
{
    auto frame = Show();
    Quorvel_ns::TDisplayFrm& display = frame->GetDisplayFrame();
    // The panels are filled when they are shown, so each is shown once before its controls are
    // read.
    for (QWidget* panel :
         {display.DOP_DisplayInfo, display.DOP_FaderDisplay, display.DOP_CentralDisplay})
        display.ShowSubPanel(panel);
    EXPECT_EQ(display.lblDisplayInfo->text().toStdString(), "<NODATA>");
    EXPECT_FALSE(display.CBIndepDisplay->isEnabled());
    EXPECT_FALSE(display.FollowMenuBox->isEnabled());
    EXPECT_FALSE(display.DisplayModeBox->isEnabled());
    EXPECT_EQ(display.GetActionLinkName(), Platform::UString(u"FRAME_DISPLAY_EDIT"));
    EXPECT_EQ(display.DisplayModeBox->GetActionLinkName(), Platform::UString(u"PDM_DISPLAY_MODE"));
}

// The wizard's frame lists the pages of its mode; its console page shows the console editor on
// the device of the tree.
class WizardFrameTest : public ConsoleWizFrameTest
{
protected:
    std::unique_ptr<Quorvel_ns::TWizardFrm> ShowWizard()
    {
        auto frame = Make<Quorvel_ns::TWizardFrm>(Quorvel_ns::FrameClass_TWizardFrm);
        frame->resize(900, 460);
        frame->show();
        // As in Show, pending events are run first, so the tabs and the first page exist when the
        // frame is returned.
        QApplication::processEvents();
        return frame;
    }
    static std::vector<std::string> Tabs(Quorvel_ns::TWizardFrm& frame)
    {
        std::vector<std::string> tabs;
        for (int index = 0; index < frame.WizardTabs->count(); ++index)
            tabs.push_back(frame.WizardTabs->tabText(index).toStdString());
        return tabs;
    }
};

TEST_F(WizardFrameTest, TheMainWindowShowsTheWizardFrameForAWizardDevice)
{
    const auto classes = Quorvel_ns::SpecialFrameClasses();
    // The table is indexed by the enum's value, so the order of the entries has to match the enum.
    EXPECT_EQ(classes[static_cast<std::size_t>(Quorvel_ns::TSpecialFrame::WizardFrm)],
              &Quorvel_ns::FrameClass_TWizardFrm);
}

TEST_F(WizardFrameTest, TheWizardModeChoosesThePages)
{
    const struct
    {
        std::int32_t Mode;
        std::vector<std::string> Tabs;
    } cases[] = {{4,
                  {"Hardware", "System Settings", "I/O Settings", "Console", "Monitoring", "Buses",
                   "On Air Switch", "Authorisation"}},
                 {2, {}}};
    for (const auto& test : cases) {
        // The mode is stored before the frame is made, and each pass builds a new frame, so the
        // pages are those chosen from the mode at creation.
        Store(u"WizMode", test.Mode);
        auto frame = ShowWizard();
        EXPECT_EQ(Tabs(*frame), test.Tabs) << test.Mode;
    }
    SelectDevice(nullptr);
    // Without a device there is no mode to go by, and a single information page takes the place of
    // the wizard's pages.
    auto frame = ShowWizard();
    EXPECT_EQ(Tabs(*frame), (std::vector<std::string>{"Information"}));
}

TEST_F(WizardFrameTest, TheConsolePageShowsTheDeskOfTheDevice)
{
    auto frame = ShowWizard();
    EXPECT_EQ(frame->GetCaption(), Platform::Format(u"%s \"%s\"", Device->DeviceTypeName(),
                                                    Device->AsQVO()->GetInfoText()));
    // Tabs count from 0, so 3 is Console and 7, used below, is Authorisation in the list for mode
    // 4. Both indices depend on that mode and on the order of its pages.
    frame->WizardTabs->setCurrentIndex(3);
    QApplication::processEvents();
    auto* page =
        dynamic_cast<Quorvel_ns::TWizQVConsoleFrm*>(frame->GetSubFrameManager()->GetActiveFrame());
    // The cast gives null both when no page is active and when the active page is of another
    // class, so this covers the right page being chosen as well as its being there.
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->GetConsole().IsInitialized());
    EXPECT_EQ(page->GetConsole().GetConsoleController().GetContext(), BlockOf(Desk));
    frame->WizardTabs->setCurrentIndex(7);
    QApplication::processEvents();
    auto* auth =
        dynamic_cast<Quorvel_ns::TWizQVAuthFrm*>(frame->GetSubFrameManager()->GetActiveFrame());
    ASSERT_NE(auth, nullptr);
    // The authorisation page works on the fixture's mixer and not on the device, so its
    // restrictions must have the mixer's block as context.
    EXPECT_EQ(auth->GetRestrictions().GetRestrictions().GetContext(), Mixer->AsQVO()->AsBO());
}

}  // namespace
