// The consoles of a mixer: the first console of an empty mixer, the console limit, rename
// through the console unit, removal, the confirmed move and the mapping of units and keys.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVLogic/Consoles/CtrlConsoles.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/tests/IOUnits/IOUnitFixture.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

using namespace Qxm_ctrls;
using Qvlogic_ns::TEditControllerConsoles;

namespace {

constexpr std::uint32_t FrameS = 70;
constexpr std::uint32_t Module = 73;
constexpr std::int32_t Yes = 6;
constexpr std::int32_t No = 7;

}  // namespace

// Tests look at the fixture's Mixer from two sides: the controller shows the listed consoles, and
// Consoles() gives the stored ones directly. Checking both catches a list that no longer matches
// its data.
class ConsolesTest : public IOUnitFixture
{
protected:
    // The move test compares the whole text of its question, so the logic messages are registered
    // before a test body runs.
    ConsolesTest()
        : Formatter({})
    {
        (void)Qvlogic_ns::RegisterQVLogicMessages();
    }

    // Making the controller is not neutral: with an empty mixer its first fill stores a console. A
    // test that needs the count of an untouched mixer has to read it before this call.
    std::unique_ptr<TEditControllerConsoles> MakeConsoles()
    {
        return Make<TEditControllerConsoles>(Mixer->GetConsoleNets()->AsBO(), nullptr, nullptr);
    }
    Qvd_ns::IQVRedirector& Consoles() { return *Mixer->GetConsoleNets(); }
    // Reads column 0 of the elements in list order, so a comparison with an expected vector checks
    // names, number and order at once. The list is not refreshed here; after a change made
    // directly on the data the caller runs UpdateObjectsList first.
    std::vector<std::u16string> Labels(TEditControllerConsoles& c)
    {
        std::vector<std::u16string> labels;
        for (Bo_ns::IQXMEditObject* element : Elements(c)) {
            std::int32_t index = 0;
            labels.push_back(c.GetElementText(element, 0, index));
        }
        return labels;
    }
    bool Enabled(TEditControllerConsoles& c, TQXMEditControllerAction action)
    {
        return c.IsActionEnabled(action, nullptr);
    }

    TCapturedFormatter Formatter;
};

TEST_F(ConsolesTest, AMixerWithoutConsolesGetsConsoleOneOnTheFirstFill)
{
    ASSERT_EQ(Consoles().Count(), 0u);
    auto consoles = MakeConsoles();
    EXPECT_EQ(consoles->GetMixer(), Mixer);
    EXPECT_EQ(Consoles().Count(), 1u);
    EXPECT_EQ(Labels(*consoles), std::vector<std::u16string>{u"Console 1"});
    EXPECT_EQ(consoles->GetCaption(), u"Console units");
    EXPECT_EQ(consoles->GetElementTypeName(), u"Console unit");
    EXPECT_EQ(consoles->GetControllerTypeID(), 0x0112004Eu);
}

TEST_F(ConsolesTest, AMixerAndItsChildrenResolveToTheMixersConsoles)
{
    auto consoles = MakeConsoles();
    Bo_ns::IBlockObject* redirector = Mixer->GetConsoleNets()->AsBO();
    for (Bo_ns::IBlockObject* start : {Mixer->AsBO(), redirector}) {
        // The context goes in as null, so ResolveContext has to find it from the navigator's node;
        // that node must be set before the call.
        App.FakeNavigator.Node = start;
        Bo_ns::IBlockObject* context = nullptr;
        EXPECT_TRUE(consoles->ResolveContext(context, nullptr));
        EXPECT_EQ(context, redirector);
    }
    // The device belongs to no mixer.
    App.FakeNavigator.Node = DeviceBlock();
    Bo_ns::IBlockObject* context = nullptr;
    EXPECT_FALSE(consoles->ResolveContext(context, nullptr));
}

TEST_F(ConsolesTest, AddIsEnabledBelowTheConsoleLimitOnly)
{
    auto consoles = MakeConsoles();
    EXPECT_TRUE(Enabled(*consoles, ecaAdd));
    // The first fill has already stored one console, so this add brings the count to 2, and the
    // checks below find a further add refused there.
    ASSERT_TRUE(consoles->PerformAction(ecaAdd, nullptr));
    EXPECT_EQ(Consoles().Count(), 2u);
    EXPECT_FALSE(Enabled(*consoles, ecaAdd));
    EXPECT_FALSE(consoles->PerformAction(ecaAdd, nullptr));
    EXPECT_EQ(Consoles().Count(), 2u);
    EXPECT_TRUE(Enabled(*consoles, ecaDelete));
    EXPECT_TRUE(Enabled(*consoles, ecaRename));
    EXPECT_FALSE(Enabled(*consoles, TEditControllerConsoles::MoveLeftAction));
    EXPECT_FALSE(Enabled(*consoles, TEditControllerConsoles::MoveRightAction));
}

TEST_F(ConsolesTest, TheActionsAreRegisteredInTheirOrder)
{
    auto consoles = MakeConsoles();
    struct TRow
    {
        TQXMEditControllerAction ID;
        const char16_t* Name;
        const char16_t* Caption;
        std::uint16_t ShortCut;
    };
    using Platform::Ui::scCtrl;
    const TRow rows[] = {
        {ecaAdd, u"ECA_ADD", u"Add Console", static_cast<std::uint16_t>(scCtrl | 'A')},
        {ecaRename, u"ECA_RNM", u"Rename Console ...", static_cast<std::uint16_t>(scCtrl | 'N')},
        {ecaDelete, u"ECA_DEL", u"Remove Console", static_cast<std::uint16_t>(scCtrl | 'D')},
        {100, u"ECA_CONSOLE_MOVE_LEFT", u"Move Left", static_cast<std::uint16_t>(scCtrl | 0x25)},
        {101, u"ECA_CONSOLE_MOVE_RIGHT", u"Move Right", static_cast<std::uint16_t>(scCtrl | 0x27)},
    };
    Platform::Ui::TActionList* actions = consoles->GetActionList();
    ASSERT_NE(actions, nullptr);
    // At least as many: further actions may follow, but the first five positions have to match the
    // rows.
    ASSERT_GE(actions->Count(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        Platform::Ui::TAction* action = actions->GetAction(static_cast<std::int32_t>(i));
        SCOPED_TRACE(i);
        EXPECT_EQ(action->GetTag(), rows[i].ID);
        EXPECT_EQ(action->GetName(), rows[i].Name);
        EXPECT_EQ(action->GetCaption(), rows[i].Caption);
        EXPECT_EQ(action->GetShortCut(), rows[i].ShortCut);
        EXPECT_EQ(action->GetCategory(), u"ConsoleEdit");
    }
}

TEST_F(ConsolesTest, RenameSetsTheLabelOfTheConsoleUnit)
{
    auto consoles = MakeConsoles();
    Bo_ns::IQXMEditObject* element = Elements(*consoles).at(0);
    // The listed element is the console itself, while its name is kept in the Label property of
    // its unit. The rename is therefore checked in the unit and again in the list.
    auto* console = dynamic_cast<Qvd_ns::IConsoleNet*>(element);
    ASSERT_NE(console, nullptr);
    ASSERT_NE(console->GetIOUnit(), nullptr);
    EXPECT_TRUE(consoles->SetElementLabel(element, u"Studio A", nullptr));
    EXPECT_EQ(
        console->GetIOUnit()->AsQVO()->AsPropertyManager()->GetPropertyText(u"Label", nullptr, u""),
        u"Studio A");
    EXPECT_EQ(Labels(*consoles), std::vector<std::u16string>{u"Studio A"});
}

TEST_F(ConsolesTest, RemoveDeletesTheSelectedConsole)
{
    auto consoles = MakeConsoles();
    ASSERT_TRUE(consoles->PerformAction(ecaAdd, nullptr));
    ASSERT_EQ(Consoles().Count(), 2u);
    // The new console is selected after the add.
    ASSERT_TRUE(consoles->SelectIndex(1) || consoles->GetSelectedIndex() == 1);
    // Delete works on the selection, so one console must be selected for the count to fall from 2
    // to 1. The name left at the end shows that the second console went.
    ASSERT_EQ(consoles->GetSelectedCount(), 1u);
    ASSERT_TRUE(consoles->PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(Consoles().Count(), 1u);
    EXPECT_EQ(Labels(*consoles), std::vector<std::u16string>{u"Console 1"});
}

TEST_F(ConsolesTest, AMoveAsksFirstAndOnlyYesMoves)
{
    struct TCase
    {
        const char* Name;
        TQXMEditControllerAction Action;
        std::int32_t Selected;
        std::int32_t Answer;
        std::vector<std::u16string> Expected;
        bool Moved;
    };
    // Moving left needs a console before the selected one, so index 0 stays put even after Yes,
    // and index 1 stays after No. Left on index 1 and right on index 0 give the same swapped
    // order, 2, 1.
    const TCase cases[] = {
        {"left on the first", 100, 0, Yes, {u"Console 1", u"Console 2"}, false},
        {"no on the second", 100, 1, No, {u"Console 1", u"Console 2"}, false},
        {"left on the second", 100, 1, Yes, {u"Console 2", u"Console 1"}, true},
        {"right on the first", 101, 0, Yes, {u"Console 2", u"Console 1"}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto consoles = MakeConsoles();
        // The controller is new in each case, but the mixer and its consoles live through the
        // loop. The second console is therefore added in the first case and found again in the
        // later ones.
        if (Consoles().Count() < 2) {
            ASSERT_TRUE(consoles->PerformAction(ecaAdd, nullptr));
        }
        // Each case starts from the order 1, 2.
        std::vector<std::u16string> labels = Labels(*consoles);
        // The third case leaves 2, 1 behind; the fourth then sees Console 2 in front and swaps the
        // pair back in the data.
        if (labels.front() != u"Console 1") {
            ASSERT_TRUE(Consoles().Move(0, 1, 1));
        }
        // That swap went past the controller, so its list is rebuilt before the order is checked
        // and an index selected.
        consoles->UpdateObjectsList();
        ASSERT_EQ(Labels(*consoles), (std::vector<std::u16string>{u"Console 1", u"Console 2"}));
        ASSERT_TRUE(consoles->SelectIndex(c.Selected));
        Presenter.Expect(Qvlogic_ns::QV5_MSG_CONSOLE_ORDER_CHANGE, c.Answer);
        // Requests pile up over the cases, so the count is taken beforehand and exactly one more
        // is expected.
        const std::size_t asked = Presenter.Requests().size();
        TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), consoles.get());
        bool handled = false;
        bool update = false;
        // The return value is false whether or not a console moved; handled and update tell the
        // cases apart.
        EXPECT_FALSE(consoles->DoOnAction(c.Action, &params, handled, update));
        EXPECT_EQ(handled, c.Moved);
        EXPECT_EQ(update, c.Moved);
        // The question comes even where no move is possible, as for left on the first console.
        ASSERT_EQ(Presenter.Requests().size(), asked + 1);
        EXPECT_EQ(Presenter.Requests().back().Id, Qvlogic_ns::QV5_MSG_CONSOLE_ORDER_CHANGE);
        EXPECT_EQ(Presenter.Requests().back().Letters, u"YN");
        EXPECT_EQ(Presenter.Requests().back().Text,
                  u"Changing the console order effects PFader relations of modules and "
                  u"keys!\n\nDo you want to continue?");
        consoles->UpdateObjectsList();
        EXPECT_EQ(Labels(*consoles), c.Expected);
    }
}

TEST_F(ConsolesTest, AMountedModuleMapsToItsConsoleAndAStrayUnitToNone)
{
    auto consoles = MakeConsoles();
    Qvd_ns::TIOUnit& frame = AddUnit(FrameS);
    Qvd_ns::TIOUnit& module = AddUnit(Module);
    // Mounting ties the module to the frame; the console is looked up by the frame, and the module
    // must lead to the same one.
    ASSERT_TRUE(frame.ConnectPart(1, module, 1, 0));
    Qvd_ns::IConsoleNet* console = Device->GetConsoles().FindByUnit(&frame);
    ASSERT_NE(console, nullptr);

    Bo_ns::IBlockObject* object = BlockOf(module);
    // The object is passed in and out: on success it is replaced by the console's block object, on
    // failure it keeps its old value, as the stray unit shows at the end.
    ASSERT_TRUE(consoles->MapToListedObject(object));
    EXPECT_EQ(object, console->AsQVObject()->AsBO());

    object = BlockOf(frame);
    ASSERT_TRUE(consoles->MapToListedObject(object));
    EXPECT_EQ(object, console->AsQVObject()->AsBO());

    Bo_ns::IBlockObject* stray = BlockOf(*Host);
    object = stray;
    EXPECT_FALSE(consoles->MapToListedObject(object));
    EXPECT_EQ(object, stray);
}

}  // namespace Testing
