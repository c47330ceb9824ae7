// The main window's undo entry over the console frame it shows: the newest step of the project
// is taken back by the action and by its key, the caption follows the history, and the frame
// shows the restored data through objects that are still alive.

#include "../Frames/Console/ConsoleSelection.h"
#include "MainWindowFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Qt/LabelEditField.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <Components/QXMQVControls/Visualizers/VisualizerFactory.h>
#include <Platform/Ui/Action.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Consoles/CtrlConsoleUnit.h>
#include <QXMQVLogic/Consoles/CtrlConsoles.h>
#include <QXMQVLogic/Keys/CtrlDisplay.h>
#include <QXMQVLogic/Project/CtrlQVProjectTree.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Frames/Console/ConsoleNetFrm.h>
#include <Quorvel/Frames/Console/DisplayFrm.h>
#include <Quorvel/Frames/Console/PanelOptionsFrmNet.h>
#include <Quorvel/Frames/Io/IOConfigFrm.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace MainUndoTests {
namespace {

using Qvd_ns::IBaseDevice;
using Qvd_ns::TBUnitItemIdent;
using Qvd_ns::TIOUnit;

// The fixture database's console parts: a frame with a fader strip, a control desk with a slot
// and the net module mounted in it.
constexpr std::uint32_t FrameM = 71;
constexpr std::uint32_t CtrlDesk = 75;
constexpr std::uint32_t NetModule = 77;
constexpr std::uint32_t FaderPart = 21;

// Shows a window over one device with two mounted pairs: Net in Desk and Fader in Frame. A test
// changes something through the frame's own controls, undoes it and compares the data and the
// display with what they were. The history starts empty, so one undo must bring the caption back
// to its unavailable text.
class MainUndoTest : public Testing::TMainWindowTest
{
protected:
    MainUndoTest()
    {
        // The factories and control classes are registered before Start, because the fields of the
        // frames are made through them.
        Qxm_ctrls::InstallVisualizerFactory();
        Qxm_ctrls::InstallLabelEditFieldFactory();
        Qvlogic_ns::RegisterProductControlClasses();
        Start();
        Form->resize(1200, 800);
        Form->show();
        auto* manager =
            dynamic_cast<Qvd_ns::TQVProjectManager*>(Form->GetQV5App()->GetProjManager());
        Device = manager ? manager->AddDevice(IBaseDevice::KindFamily) : nullptr;
        // An exception in the constructor makes the test framework report a failure and skip the
        // test body, which would otherwise work on a null device.
        if (!Device)
            throw std::runtime_error("no device");
        // These pointers are used again after an undo, so the tests rely on the unit objects
        // staying at their addresses while their contents are restored.
        Frame = &AddUnit(FrameM);
        Desk = &AddUnit(CtrlDesk);
        Net = &AddUnit(NetModule);
        Fader = &AddUnit(FaderPart);
        // Mixer 0 is the one whose consoles ShowConsoles selects; units of another mixer would not
        // belong to that view.
        for (TIOUnit* unit : {Frame, Desk, Net, Fader})
            (void)unit->SetMixerID(0);
        (void)Fader->SetPropValue(u"PFader", std::uint8_t{4});
        // Fader is only mounted if Net was mounted first. Either failure ends the set-up, as the
        // selections in the tests need both pairs.
        if (!Desk->ConnectPart(2, *Net, 1, 0) || !Frame->ConnectPart(2, *Fader, 1, 0))
            throw std::runtime_error("the modules do not mount");
        (void)Net->AsQVO()->AsEditObject()->SetLabel(u"Before");
        // What the set-up recorded is no step of the test.
        Undo()->ClearHistory();
    }
    ~MainUndoTest() override
    {
        // The frames go with the window, before the factories their fields were made by.
        Form->ShutdownQuorvel();
        // The window is released here and not left to the base class, whose members are destroyed
        // only after this body, when the factories are already gone.
        Form.reset();
        Qxm_ctrls::SetLabelEditFieldFactory({});
        Qxm_ctrls::UninstallVisualizerFactory();
    }

    // Throws instead of returning null, so callers can use the reference without a check.
    TIOUnit& AddUnit(std::uint32_t part)
    {
        Qvd_ns::IIOUnit* unit = Device->InsertIOUnit(part, 0, 0, 0);
        if (!unit || !unit->AsIOUnitObject())
            throw std::runtime_error("no unit");
        return *unit->AsIOUnitObject();
    }
    // Asked from the active project at each call, so no manager is kept from an earlier moment.
    Bo_ns::IUndoManager* Undo() const
    {
        return Form->GetQV5App()->GetActiveProject()->GetUndoManager();
    }
    Platform::Ui::TAction& UndoAction() const { return *Form->FindAction(u"ActnUndo"); }
    std::string Caption() const { return Platform::UStringToUtf8(UndoAction().GetCaption()); }

    /// The project tree selects the mixer's consoles: the main window shows their frame.
    Quorvel_ns::TConsoleNetFrm* ShowConsoles()
    {
        auto* tree =
            dynamic_cast<Qvlogic_ns::TCtrlQVProjectTree*>(Form->GetQV5App()->GetTreeController());
        if (!tree)
            return nullptr;
        // The tree is rebuilt so that it knows the units added by the set-up, and the selection is
        // emptied so that choosing the consoles starts from nothing even if they were shown
        // before.
        tree->RebuildKeepSelection();
        tree->ClearSelectedBO();
        Qvd_ns::IVirtualMixer* mixer = Device->GetVirtualMixer(0);
        if (!mixer || !tree->SetSelectedBO(mixer->GetConsoleNets()->AsBO()))
            return nullptr;
        // Lets pending events run before the active frame is read. If another kind of frame is
        // shown, the cast gives null, which the callers check.
        QApplication::processEvents();
        return dynamic_cast<Quorvel_ns::TConsoleNetFrm*>(Form->GetActiveFrame());
    }
    /// The key the user presses in the main window, the focus in the widget or outside any
    /// text field.
    void PressCtrlZ(QWidget* focus = nullptr)
    {
        Form->activateWindow();
        // A failed ASSERT leaves this helper only. Callers that must not go on wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        QWidget* target = focus ? focus : Form.get();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // Reads the label from the data, not from the edit field, so it shows whether typed text was
    // really taken over.
    std::string Label(TIOUnit& unit) const
    {
        return Platform::UStringToUtf8(unit.AsQVO()->AsEditObject()->GetLabel());
    }

    /// What the frame holds at the moment the undo has read the objects back, before it wakes.
    struct THeld
    {
        // Runs in the middle of the undo and only copies pointers and counts. They have to be
        // taken at this moment, because the frame shows its objects again by the time the undo
        // returns.
        void Undone(Bo_ns::IUndoManager*, Platform::UStringView, std::uint16_t)
        {
            Unit = Shown->GetPanelOptions().GetUnit();
            Console = Shown->GetShownConsole();
            Device = Shown->GetShownDevice();
            PanelDevice = Shown->GetPanelOptions().GetDevice();
            DisplayUnit = Shown->GetDisplayFrame().GetController().GetUnit();
            Displays = Shown->GetDisplayFrame().GetController().GetSelectedCount();
            Units = Shown->GetConsoleUnitController().GetSelectedCount();
            ++Count;
        }
        Quorvel_ns::TConsoleNetFrm* Shown = nullptr;
        Qvd_ns::IIOUnit* Unit = nullptr;
        Qvd_ns::IConsoleNet* Console = nullptr;
        IBaseDevice* Device = nullptr;
        IBaseDevice* PanelDevice = nullptr;
        TIOUnit* DisplayUnit = nullptr;
        std::size_t Displays = 0;
        std::size_t Units = 0;
        // Tells a callback that found nothing from one that never ran: the other fields are null
        // or 0 in both cases.
        int Count = 0;
    };
    void WatchUndone(Quorvel_ns::TConsoleNetFrm& frame)
    {
        // Starting from a fresh record sets Count back to 0, so each round of a loop can expect
        // exactly one call.
        Held = THeld{};
        Held.Shown = &frame;
        // The callback keeps the address of Held. That is a member of the fixture and not a local,
        // so it outlives the calls made during the test.
        Undo()->SetUndoneCallback(Bo_ns::TUndoNotify::Bind<THeld, &THeld::Undone>(&Held));
    }
    /// The frame had let go of every object before the undo read them back.
    void ExpectNothingWasHeld() const
    {
        EXPECT_EQ(Held.Count, 1);
        EXPECT_EQ(Held.Unit, nullptr);
        EXPECT_EQ(Held.Console, nullptr);
        EXPECT_EQ(Held.Device, nullptr);
        EXPECT_EQ(Held.PanelDevice, nullptr);
        EXPECT_EQ(Held.DisplayUnit, nullptr);
        EXPECT_EQ(Held.Displays, 0u);
        EXPECT_EQ(Held.Units, 0u);
    }
    /// The painter draws the console as it is after the undo.
    static void Draw(Quorvel_ns::TConsoleNetFrm& frame)
    {
        // A repaint is requested, then its frame is awaited, and only then do events run. Reading
        // the painter's storage without the wait could give the picture from before the undo.
        frame.GetPainter().DoRepaint();
        frame.GetPainter().WaitForFrame();
        QApplication::processEvents();
    }

    THeld Held;
    IBaseDevice* Device = nullptr;
    TIOUnit* Frame = nullptr;
    TIOUnit* Desk = nullptr;
    TIOUnit* Net = nullptr;
    TIOUnit* Fader = nullptr;
};

TEST_F(MainUndoTest, TheModulesDescriptionComesBackByTheActionAndByItsKey)
{
    Quorvel_ns::TConsoleNetFrm* frame = ShowConsoles();
    ASSERT_NE(frame, nullptr);
    // The set-up cleared the history, so the window must offer nothing before the first change.
    EXPECT_EQ(Caption(), "Undo: (not available)");
    EXPECT_FALSE(UndoAction().GetEnabled());
    Quorvel_ns::TPanelOptionsFrmNet& options = frame->GetPanelOptions();
    // The field took the text over: the key there is the project's undo too.
    const std::function<void()> undoes[] = {[&] { (void)UndoAction().Execute(); },
                                            [&] { PressCtrlZ(); },
                                            [&] { PressCtrlZ(options.Description); }};
    for (const std::function<void()>& undo : undoes) {
        // Each round selects the module again and expects the text Before, so it also proves that
        // the previous round left the data restored.
        ASSERT_NO_FATAL_FAILURE(Testing::SelectConsoleItem(*frame, *Desk, *Net));
        ASSERT_EQ(options.Description->text(), QStringLiteral("Before"));
        options.Description->setFocus();
        // Selecting all makes the typing replace the old text, and Return hands it to the module.
        // Without Return the label would not be After.
        options.Description->selectAll();
        QTest::keyClicks(options.Description, "After");
        QTest::keyClick(options.Description, Qt::Key_Return);
        ASSERT_EQ(Label(*Net), "After");
        EXPECT_EQ(Caption().rfind("Undo: ", 0), 0u);
        EXPECT_NE(Caption(), "Undo: (not available)");
        EXPECT_TRUE(UndoAction().GetEnabled());

        // Set after the change and right before the undo, so that the one call counted belongs to
        // this undo.
        WatchUndone(*frame);
        undo();
        ExpectNothingWasHeld();
        Draw(*frame);
        EXPECT_EQ(Label(*Net), "Before");
        // One undo empties the history, so the edit was recorded as a single step although five
        // characters were typed.
        EXPECT_EQ(Caption(), "Undo: (not available)");
        EXPECT_FALSE(UndoAction().GetEnabled());
        // The frame shows the module again as it is now.
        EXPECT_EQ(frame, Form->GetActiveFrame());
        // Compares addresses: the frame must have found the same unit again, not just one with the
        // same text.
        EXPECT_EQ(frame->GetSelectedUnit(), Net);
        EXPECT_EQ(options.Description->text(), QStringLiteral("Before"));
    }
}

TEST_F(MainUndoTest, TypingNotYetTakenOverIsTakenBackInTheFieldAlone)
{
    Quorvel_ns::TConsoleNetFrm* frame = ShowConsoles();
    ASSERT_NE(frame, nullptr);
    ASSERT_NO_FATAL_FAILURE(Testing::SelectConsoleItem(*frame, *Desk, *Net));
    QLineEdit* description = frame->GetPanelOptions().Description;
    // A step of the project to take back, then typing of the field's own.
    description->setFocus();
    description->selectAll();
    QTest::keyClicks(description, "After");
    QTest::keyClick(description, Qt::Key_Return);
    ASSERT_EQ(Label(*Net), "After");
    // The caption names the project's step at this point; it is compared at the end to show that
    // the step is still on offer.
    const std::string offered = Caption();
    // No Return follows, so this X exists in the field only and the module's label stays After.
    QTest::keyClicks(description, "X");
    ASSERT_EQ(description->text(), QStringLiteral("AfterX"));
    // The same key in the same field undoes the project's step in the test above. Here the field
    // has typing of its own, which goes first, so AfterX becomes After and the project is left
    // alone.
    ASSERT_NO_FATAL_FAILURE(PressCtrlZ(description));
    EXPECT_EQ(description->text(), QStringLiteral("After"));
    EXPECT_EQ(Label(*Net), "After");
    EXPECT_EQ(Caption(), offered);
}

TEST_F(MainUndoTest, ADisplayOptionAndAMixerPropertyAreUndoneWhileTheirFrameShowsThem)
{
    Quorvel_ns::TConsoleNetFrm* frame = ShowConsoles();
    ASSERT_NE(frame, nullptr);
    Quorvel_ns::TDisplayFrm& display = frame->GetDisplayFrame();
    auto* mixer = dynamic_cast<Bo_ns::IQXMPropertyManager*>(Device->GetVirtualMixer(0)->AsQVO());
    ASSERT_NE(mixer, nullptr);
    // Each entry carries its steps as functions, so that they run in their turn and read the state
    // of that moment, not that of the table's construction.
    struct TCase
    {
        const char* Name;
        std::function<void()> Select;
        std::function<void()> Change;
        /// What the change changes.
        std::function<std::uint32_t()> Value;
        std::function<void()> Undo;
    };
    const TCase cases[] = {
        {"independent display",
         [&] { Testing::SelectConsoleItem(*frame, *Frame, *Fader, TBUnitItemIdent::KindDisplay); },
         [&] { display.CBIndepDisplay->click(); },
         [&] { return std::uint32_t{Fader->HasDisplay(Fader->GetDisplay(0))}; },
         [&] { (void)UndoAction().Execute(); }},
        {"fader speed", [&] { Testing::SelectConsoleItem(*frame, *Desk, *Net); },
         [&] {
             QSlider* speed = frame->GetPanelOptions().FaderSpeed;
             // Always picks a value different from the current one: 0 becomes 1 and anything else
             // becomes 0. Setting the same value would make the slider signal nothing and record
             // no step.
             speed->setValue(speed->value() == 0 ? 1 : 0);
         },
         [&] { return mixer->GetPropValue<std::uint32_t>(u"FaderSpeed", false); },
         [&] { PressCtrlZ(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(c.Select());
        const std::uint32_t before = c.Value();
        c.Change();
        // Without a real change the comparison after the undo would succeed even if the undo did
        // nothing.
        ASSERT_NE(c.Value(), before);
        ASSERT_TRUE(UndoAction().GetEnabled());
        WatchUndone(*frame);
        c.Undo();
        // Both cases demand that the frame let go of its objects, whether the undo came from the
        // action or from the key.
        ExpectNothingWasHeld();
        Draw(*frame);
        EXPECT_EQ(c.Value(), before);
        EXPECT_EQ(Caption(), "Undo: (not available)");
    }
    // The display frame holds the display that is, not one the undo read back over.
    ASSERT_NO_FATAL_FAILURE(
        Testing::SelectConsoleItem(*frame, *Frame, *Fader, TBUnitItemIdent::KindDisplay));
    EXPECT_FALSE(display.CBIndepDisplay->isChecked());
    // The selected entry is cast to the interface that GetDisplay returns, so that two pointers of
    // one type are compared. The result must be the display the fader has now.
    EXPECT_EQ(dynamic_cast<Bo_ns::IBlockObject*>(display.GetController().GetFirstSelected()),
              Fader->GetDisplay(0));
}

TEST_F(MainUndoTest, TheSelectedModuleIsDrawnSelectedAgainAfterItsDescriptionIsUndone)
{
    TIOUnit& net4 = *Net;
    Quorvel_ns::TConsoleNetFrm* frame = ShowConsoles();
    ASSERT_NE(frame, nullptr);
    ASSERT_NO_FATAL_FAILURE(Testing::SelectConsoleItem(*frame, *Desk, net4));
    Draw(*frame);
    // The paint commands carry the unit number in 16 bits, so the ID is narrowed once to be
    // compared with them.
    const auto number = static_cast<std::uint16_t>(net4.AsQVO()->AsBO()->GetID());
    // The module's own commands, where they are drawn, and the units of the marked ones.
    const auto drawn = [&] {
        std::vector<std::tuple<std::uint32_t, std::int16_t, float, float>> cmds;
        for (const Qvd_ns::TPaintCmd& cmd : frame->GetPainter().GetMainStorage().GetPaintCmds())
            if (cmd.ElemID.Unit == number && cmd.IAType != 0)
                cmds.emplace_back(cmd.IAType, cmd.ElemID.Item, cmd.X1, cmd.Y1);
        // Sorted, so that a different drawing order after the undo does not count as a difference;
        // type, item and position must still agree exactly.
        std::sort(cmds.begin(), cmds.end());
        return cmds;
    };
    const auto marked = [&] {
        Qvd_ns::TUPDataNodesPtrQueu nodes;
        (void)frame->GetPainter().GetSelectedDataNodes(&nodes);
        // Unit numbers are copied out of the nodes, so the list taken before the undo can be
        // compared later without touching those nodes again.
        std::vector<std::uint16_t> units;
        for (const Qvd_ns::TQxmUPDataNode* node : nodes)
            units.push_back(node->Cmd.ElemID.Unit);
        return units;
    };
    const auto before = drawn();
    const auto markedBefore = marked();
    // Two empty lists would be equal as well, so the module must really be marked before the undo.
    ASSERT_FALSE(markedBefore.empty());
    QLineEdit* description = frame->GetPanelOptions().Description;
    description->setFocus();
    description->selectAll();
    QTest::keyClicks(description, "After");
    QTest::keyClick(description, Qt::Key_Return);
    ASSERT_EQ(Label(net4), "After");
    ASSERT_NO_FATAL_FAILURE(PressCtrlZ());
    // The painter's storage has to be filled from the restored data before the two lists are taken
    // again.
    Draw(*frame);
    ASSERT_EQ(frame->GetSelectedUnit(), &net4);
    EXPECT_EQ(drawn(), before);
    EXPECT_EQ(marked(), markedBefore);
}

TEST_F(MainUndoTest, TheSecondModuleOfAConsoleStaysSelectedAfterAnUndo)
{
    constexpr std::uint32_t PlainModule = 73;
    TIOUnit& second = AddUnit(PlainModule);
    (void)second.SetMixerID(0);
    // Frame now carries two modules, this one at 1 and the fader at 2.
    ASSERT_TRUE(Frame->ConnectPart(1, second, 1, 0));
    (void)second.AsQVO()->AsEditObject()->SetLabel(u"Second");
    // Adding, mounting and naming the second module came after the fixture cleared the history, so
    // it is cleared once more.
    Undo()->ClearHistory();
    Quorvel_ns::TConsoleNetFrm* frame = ShowConsoles();
    ASSERT_NE(frame, nullptr);
    ASSERT_NO_FATAL_FAILURE(Testing::SelectConsoleItem(*frame, *Frame, second));
    std::uint16_t port = 0;
    // The module chosen when no selection is found is the other one.
    ASSERT_EQ(frame->GetConsoleUnitController().GetFirstMountedUnit(port), Fader);
    ASSERT_EQ(frame->GetSelectedUnit(), &second);
    QLineEdit* description = frame->GetPanelOptions().Description;
    description->setFocus();
    description->selectAll();
    QTest::keyClicks(description, "After");
    QTest::keyClick(description, Qt::Key_Return);
    ASSERT_EQ(Label(second), "After");
    ASSERT_NO_FATAL_FAILURE(PressCtrlZ());
    ASSERT_EQ(Label(second), "Second");
    // The frame let go of the unit during the undo, so it must have found this one again by
    // something other than its being the first.
    EXPECT_EQ(frame->GetSelectedUnit(), &second);
}

TEST_F(MainUndoTest, TheIOUnitsTreeShowsTheSameRowsAfterAnUndo)
{
    Bo_ns::IBlockObject* overview = Device->GetIOConfig();
    ASSERT_NE(overview, nullptr);
    // Goes the same way through the tree as ShowConsoles, but selects the device's unit overview,
    // which brings up a different frame.
    const auto showOverview = [&]() -> Quorvel_ns::TIOConfigFrm* {
        auto* tree =
            dynamic_cast<Qvlogic_ns::TCtrlQVProjectTree*>(Form->GetQV5App()->GetTreeController());
        if (!tree)
            return nullptr;
        tree->RebuildKeepSelection();
        tree->ClearSelectedBO();
        if (!tree->SetSelectedBO(overview))
            return nullptr;
        QApplication::processEvents();
        return dynamic_cast<Quorvel_ns::TIOConfigFrm*>(Form->GetActiveFrame());
    };
    // The rows a person sees, each indented by its level.
    const auto rows = [](Quorvel_ns::TIOConfigFrm& frame) {
        QTreeView& view = *frame.VST_CTRL_UNITB;
        QAbstractItemModel& model = *view.model();
        std::vector<std::string> shown;
        // A std::function, because the walk calls itself for the children of a row.
        const std::function<void(const QModelIndex&, const std::string&)> walk =
            [&](const QModelIndex& parent, const std::string& indent) {
                for (int row = 0; row < model.rowCount(parent); ++row) {
                    // Skipping a hidden row skips its children too, since the walk goes down only
                    // from rows that are listed.
                    if (view.isRowHidden(row, parent))
                        continue;
                    const QModelIndex index = model.index(row, 0, parent);
                    shown.push_back(indent + index.data().toString().toStdString());
                    // Children count only below an expanded row, and each level adds two spaces. A
                    // change in level or expansion therefore alters the result even if the texts
                    // stay the same.
                    if (view.isExpanded(index))
                        walk(index, indent + "  ");
                }
            };
        walk(view.rootIndex(), "");
        return shown;
    };
    Quorvel_ns::TIOConfigFrm* io = showOverview();
    ASSERT_NE(io, nullptr);
    const std::vector<std::string> before = rows(*io);
    ASSERT_FALSE(before.empty());
    // A row for each unit of the device, each named; a mixer's default unit has none.
    for (const std::string& row : before)
        EXPECT_NE(row.find_first_not_of(' '), std::string::npos) << "a row without text";

    Quorvel_ns::TConsoleNetFrm* frame = ShowConsoles();
    ASSERT_NE(frame, nullptr);
    ASSERT_NO_FATAL_FAILURE(Testing::SelectConsoleItem(*frame, *Desk, *Net));
    QLineEdit* description = frame->GetPanelOptions().Description;
    description->setFocus();
    description->selectAll();
    QTest::keyClicks(description, "After");
    QTest::keyClick(description, Qt::Key_Return);
    ASSERT_EQ(Label(*Net), "After");

    // The console frame was shown in between, so the overview is opened and fetched again. The
    // undo then runs while the tree is visible, not the frame in which the text was edited.
    io = showOverview();
    ASSERT_NE(io, nullptr);
    ASSERT_NO_FATAL_FAILURE(PressCtrlZ());
    ASSERT_EQ(Label(*Net), "Before");
    // The same frame is read again without being reopened, so it must have renewed its rows by
    // itself, with the same order, indent and expansion.
    EXPECT_EQ(rows(*io), before);
}

}  // namespace
}  // namespace MainUndoTests
