// One console's hardware: its element list, auto-selection, copy, cut and paste of modules,
// the module marks, the key carrier query and the console's group and type combo boxes.

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Consoles/CtrlConsoleUnit.h>
#include <QXMQVLogic/Consoles/CtrlConsoles.h>
#include <QXMQVLogic/Messages/PanelControllerMessages.h>
#include <QXMQVLogic/QVControls/Console/ConsoleEditCtrlr.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitEditTypes.h>
#include <QXMQVLogic/tests/IOUnits/IOUnitFixture.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Testing {

using namespace Qxm_ctrls;
using Qvd_ns::TBUnitItemIdent;
using Qvlogic_ns::TConsoleGroup;
using Qvlogic_ns::TConsoleGroups;
using Qvlogic_ns::TEditControllerConsoleUnit;

namespace {

// Exercises the controller of a console unit on hardware units that the fixture creates. A test
// mounts modules into frames, builds a controller over the frame's block, and selects elements by
// unit and port before it runs an action. Results are read from the units, the clipboard, the undo
// steps or the recording combo boxes. Controllers within one test share an owner and its
// clipboard, so modules copied in one console can be pasted in another. Modules are mounted before
// the controller is built, because its first selection depends on what is there.
constexpr std::uint32_t PartFrameS = 70;
constexpr std::uint32_t PartFrameM = 71;
constexpr std::uint32_t PartFrameL = 72;
constexpr std::uint32_t PartModule = 73;
// Carries whole consoles instead of modules: the tests connect PartBayFrame units to it, and those
// take the modules.
constexpr std::uint32_t PartConsoleBay = 79;
constexpr std::uint32_t PartBayFrame = 80;

/// A combo box that keeps what the controller put into it.
class TRecordingCombo : public Qvlogic_ns::IQXMListControl
{
public:
    void BeginUpdate() override { ++Updates; }
    void EndUpdate() override {}
    // Drops the entries and the chosen index together, so no index is left pointing into an
    // emptied list. Text, enabled state and handler stay as they are.
    void Clear() override
    {
        Items.clear();
        Index = -1;
    }
    void AddItem(const Platform::UString& text, std::int64_t object) override
    {
        Items.emplace_back(text, object);
    }
    std::int32_t GetItemCount() const override { return static_cast<std::int32_t>(Items.size()); }
    // Bounds are checked by at(), so a wrong index, -1 included, throws and fails the test instead
    // of reading past the entries.
    std::int64_t GetItemObject(std::int32_t index) const override { return Items.at(index).second; }
    Platform::UString GetItemText(std::int32_t index) const override
    {
        return Items.at(index).first;
    }
    // Stores the index without calling OnChange. A test that plays the user therefore sets Index
    // and calls the handler itself.
    void SetItemIndex(std::int32_t index) override { Index = index; }
    std::int32_t GetItemIndex() const override { return Index; }
    void SetEnabled(bool enabled) override { Enabled = enabled; }
    bool GetEnabled() const override { return Enabled; }
    void SetText(const Platform::UString& text) override { Text = text; }
    Platform::UString GetText() const override { return Text; }
    void SetOnChange(std::function<void()> handler) override { OnChange = std::move(handler); }

    std::vector<std::pair<Platform::UString, std::int64_t>> Items;
    // Stands at -1 while nothing is chosen, which is also what the tests expect when no group is
    // current.
    std::int32_t Index = -1;
    bool Enabled = true;
    Platform::UString Text;
    std::function<void()> OnChange;
    std::int32_t Updates = 0;
};

/// The controller's container, which hands out the clipboard.
class TClipboardOwner : public TRecordingECContainer
{
public:
    // Clipboard is a member of the base class, so it is set in the body once the base exists. Just
    // the address is kept, and the clipboard has to outlive this container.
    explicit TClipboardOwner(Bo_ns::IQXMEditClipboard& clipboard)
        : TRecordingECContainer("ECC-Console")
    {
        Clipboard = &clipboard;
    }
};

// Builds a console group from pairs of part type and mode. A pair such as {71, 0} becomes a list
// object with id 71, an empty text and 0 as its third value. The order of the pairs is the order
// of the types in the group, and it is the order the type combo box shows.
TConsoleGroup Group(std::uint32_t id,
                    std::initializer_list<std::pair<std::int32_t, std::uint32_t>> m)
{
    TConsoleGroup group(id);
    for (const auto& [type, mode] : m)
        group.Add(Bo_ns::TListObject(type, u"", mode));
    return group;
}

}  // namespace

// Gives each test an empty medium frame as its console, plus the helpers that mount modules, read
// the listed idents and select by them.
class ConsoleUnitTest : public IOUnitFixture
{
protected:
    // Frame is a reference and has to be bound here. The base fixture is already built at this
    // point, so AddUnit can be called.
    ConsoleUnitTest()
        : Frame(AddUnit(PartFrameM))
    {}

    // Builds a controller over Frame, with the plain record when no other is given. Mount the
    // modules first: the controller selects an element as it is built, and which one depends on
    // the modules present.
    std::unique_ptr<TEditControllerConsoleUnit>
    MakeConsole(const Bo_ns::TQXMEditCtrlBaseInit* init = nullptr)
    {
        return Make<TEditControllerConsoleUnit>(BlockOf(Frame), &Owner, init ? init : &Plain);
    }
    // Makes a new module and connects it to the given port of Frame. Unit numbers follow the order
    // of creation, so the order of the Mount calls, not the port, decides which module counts as
    // first.
    Qvd_ns::TIOUnit& Mount(std::uint16_t port)
    {
        Qvd_ns::TIOUnit& module = AddUnit(PartModule);
        EXPECT_TRUE(Frame.ConnectPart(port, module, 1, 0));
        return module;
    }
    /// The listed idents as (unit, port, kind).
    static std::vector<std::tuple<std::uint16_t, std::uint16_t, std::uint16_t>>
    Idents(TEditControllerConsoleUnit& c)
    {
        // Elements that are not unit idents are left out; the others keep their list order, which
        // the tests compare exactly.
        std::vector<std::tuple<std::uint16_t, std::uint16_t, std::uint16_t>> idents;
        for (Bo_ns::IQXMEditObject* element : Elements(c)) {
            auto* ident = dynamic_cast<TBUnitItemIdent*>(element);
            if (ident)
                idents.emplace_back(ident->GetUnit(), ident->GetPort(), ident->GetKind());
        }
        return idents;
    }
    /// Selects the listed idents of the units and ports given.
    static void SelectIdents(TEditControllerConsoleUnit& c,
                             std::vector<std::pair<std::uint16_t, std::uint16_t>> wanted)
    {
        (void)c.ClearSelection(false);
        // A set of list indices, so one element found twice counts once.
        TECIndexSet indices;
        const std::vector<Bo_ns::IQXMEditObject*> elements = Elements(c);
        for (const auto& [unit, port] : wanted) {
            for (std::size_t index = 0; index < elements.size(); ++index) {
                auto* ident = dynamic_cast<TBUnitItemIdent*>(elements[index]);
                // Port 0 names a listed unit itself and another port names a free mount port of
                // that unit. The kind is compared as well, because unit and port alone need not
                // single out an element.
                if (ident && ident->GetKind() == TBUnitItemIdent::KindUnit
                    && ident->GetUnit() == unit && ident->GetPort() == port)
                    indices.insert(static_cast<std::int32_t>(index));
            }
        }
        // Fails when a wanted pair is not listed, or when the same pair is given twice and
        // collapses in the set. A failed assertion leaves this helper only; the calling test
        // records the failure and runs on.
        ASSERT_EQ(indices.size(), wanted.size());
        ASSERT_TRUE(c.SelectIndices(indices, true, false));
    }
    static bool Enabled(TEditControllerConsoleUnit& c, TQXMEditControllerAction action)
    {
        return c.IsActionEnabled(action, nullptr);
    }

    /// A record without painter or combo boxes, so the controller takes the clipboard.
    Qvlogic_ns::TQXMEditCtrlInitConsUnit Plain{Platform::Ui::TControlHandle(), nullptr, 1};
    // Declared before Owner, whose initializer takes a reference to it, and so destroyed after
    // Owner as well.
    Qxm_ctrls::TQXMEditClipboard Clipboard{nullptr, nullptr};
    TClipboardOwner Owner{Clipboard};
    Qvd_ns::TIOUnit& Frame;
};

// A module on port 1 replaces that port in the list. With a medium frame the result is the frame
// itself at port 0, the module at its own port 0, and port 2 of the frame, which is still free.
TEST_F(ConsoleUnitTest, ListsTheConsoleUnitItsModulesAndItsFreeMountPorts)
{
    Qvd_ns::TIOUnit& module = Mount(1);
    auto console = MakeConsole();
    ASSERT_NE(console->GetConsole(), nullptr);
    EXPECT_EQ(console->GetConsole()->GetIOUnit(), &Frame);
    const std::uint16_t frame = NumberOf(Frame);
    const std::uint16_t mod = NumberOf(module);
    using T = std::tuple<std::uint16_t, std::uint16_t, std::uint16_t>;
    EXPECT_EQ(Idents(*console), (std::vector<T>{{frame, 0, TBUnitItemIdent::KindUnit},
                                                {mod, 0, TBUnitItemIdent::KindUnit},
                                                {frame, 2, TBUnitItemIdent::KindUnit}}));
    // The frame is listed as an element too but does not count as mounted.
    EXPECT_EQ(console->CountMountedUnits(), 1u);
    EXPECT_EQ(console->GetControllerTypeID(), 0x0112004Fu);
}

// The owner decides what resetting the view does; without owner or painter nothing moves.
TEST_F(ConsoleUnitTest, ResettingTheViewAsksTheOwnerWhenItSetAReset)
{
    auto console = MakeConsole();
    EXPECT_EQ(console->ResetView(), 0);
    int calls = 0;
    // The handler's return value is handed through unchanged; 4 is merely a value that differs
    // from the 0 returned without a handler.
    console->SetOnViewReset([&calls](TEditControllerConsoleUnit*) {
        ++calls;
        return 4;
    });
    EXPECT_EQ(console->ResetView(), 4);
    EXPECT_EQ(calls, 1);
}

TEST_F(ConsoleUnitTest, AUnitThatCarriesConsolesListsThemAll)
{
    Qvd_ns::TIOUnit& bay = AddUnit(PartConsoleBay);
    Qvd_ns::TIOUnit& left = AddUnit(PartBayFrame);
    Qvd_ns::TIOUnit& right = AddUnit(PartBayFrame);
    ASSERT_TRUE(bay.ConnectPart(1, left, 2, 0));
    ASSERT_TRUE(bay.ConnectPart(2, right, 2, 0));
    Qvd_ns::TIOUnit& module = AddUnit(PartModule);
    ASSERT_TRUE(left.ConnectPart(1, module, 1, 0));
    // The listing of several consoles hangs on this unit kind, so the test makes sure of it before
    // it looks at the lists.
    ASSERT_EQ(bay.GetUnitKind(), TEditControllerConsoleUnit::ConsoleCarrierKind);
    Bo_ns::TObjectsList consoles(u"TEST_CONSOLES", nullptr);
    EXPECT_EQ(Qvlogic_ns::ListConsolesOfUnit(bay, consoles), 2u);

    using T = std::tuple<std::uint16_t, std::uint16_t, std::uint16_t>;
    constexpr std::uint16_t Unit = TBUnitItemIdent::KindUnit;
    // The bay itself is not listed. Its consoles follow one another, each with its modules and
    // free ports: left with the module on port 1, then right with port 1 still free.
    auto carrier = Make<TEditControllerConsoleUnit>(BlockOf(bay), &Owner, &Plain);
    EXPECT_EQ(Idents(*carrier), (std::vector<T>{{NumberOf(left), 0, Unit},
                                                {NumberOf(module), 0, Unit},
                                                {NumberOf(right), 0, Unit},
                                                {NumberOf(right), 1, Unit}}));
    // A console unit of the bay lists its own console alone.
    auto own = Make<TEditControllerConsoleUnit>(BlockOf(left), &Owner, &Plain);
    // The same left frame as above, opened through its own block: the right console and its free
    // port are gone from the list.
    EXPECT_EQ(Idents(*own),
              (std::vector<T>{{NumberOf(left), 0, Unit}, {NumberOf(module), 0, Unit}}));
}

TEST_F(ConsoleUnitTest, AnEmptyConsoleSelectsItsConsoleUnitAndAFilledOneItsFirstModule)
{
    {
        auto console = MakeConsole();
        EXPECT_EQ(console->GetElementTypeName(), Frame.AsQVO()->AsEditObject()->GetLabel());
        auto* ident = dynamic_cast<TBUnitItemIdent*>(console->GetFirstSelected());
        ASSERT_NE(ident, nullptr);
        // With nothing mounted the selection falls on the frame at port 0, not on one of its free
        // ports.
        EXPECT_EQ(ident->GetUnit(), NumberOf(Frame));
        EXPECT_EQ(ident->GetPort(), 0);
    }
    // Mounted on the higher port but created first, so it has the lower unit number. Port order
    // and number order now disagree, and the checks can tell which one counts.
    Qvd_ns::TIOUnit& second = Mount(2);
    Qvd_ns::TIOUnit& first = Mount(1);
    auto console = MakeConsole();
    std::uint16_t port = 0;
    // By unit number first: the module on port 2 was made first.
    EXPECT_EQ(console->GetFirstMountedUnit(port), &second);
    (void)first;
    // The selection made while the controller was built has to agree with what GetFirstMountedUnit
    // reports.
    auto* ident = dynamic_cast<TBUnitItemIdent*>(console->GetFirstSelected());
    ASSERT_NE(ident, nullptr);
    EXPECT_EQ(ident->GetUnit(), NumberOf(second));
}

TEST_F(ConsoleUnitTest, SelectingNothingSelectsTheFirstMountedModule)
{
    {
        // An empty console has no module to take the place of nothing.
        auto console = MakeConsole();
        (void)console->ClearSelection(false);
        EXPECT_FALSE(console->Select(nullptr, true));
        EXPECT_EQ(console->GetSelectedCount(), 0u);
    }
    Qvd_ns::TIOUnit& second = Mount(2);
    Qvd_ns::TIOUnit& first = Mount(1);
    auto console = MakeConsole();
    // Selecting the other module beforehand and then clearing makes sure that the module found
    // below was picked by Select and is not left over.
    SelectIdents(*console, {{NumberOf(first), 0}});
    (void)console->ClearSelection(false);
    // A null object is not refused when modules are mounted: the call selects the module with the
    // lowest unit number and reports success.
    EXPECT_TRUE(console->Select(nullptr, true));
    ASSERT_EQ(console->GetSelectedCount(), 1u);
    auto* ident = dynamic_cast<TBUnitItemIdent*>(console->GetFirstSelected());
    ASSERT_NE(ident, nullptr);
    EXPECT_EQ(ident->GetUnit(), NumberOf(second));
    EXPECT_EQ(ident->GetKind(), TBUnitItemIdent::KindUnit);
    // An object that is given stays the one selected.
    SelectIdents(*console, {{NumberOf(first), 0}});
    ident = dynamic_cast<TBUnitItemIdent*>(console->GetFirstSelected());
    ASSERT_NE(ident, nullptr);
    EXPECT_EQ(ident->GetUnit(), NumberOf(first));
}

TEST_F(ConsoleUnitTest, TheModuleFilterKeepsTheModesAModuleMayTake)
{
    Qvd_ns::TIOUnit& module = Mount(1);
    auto console = MakeConsole();
    Bo_ns::TObjectsList modes(u"TEST_MODES", nullptr);
    // One mode with id 0, which the module may take. It has to come through the filter unchanged.
    modes.Add(Bo_ns::TListObject(0, u"", 0));
    EXPECT_TRUE(console->FilterModules(&module, modes));
    ASSERT_EQ(modes.Count(), 1u);
    EXPECT_EQ(modes[0].GetID(), 0);
    // Without a module there is nothing to filter for, and the call reports that by returning
    // false.
    EXPECT_FALSE(console->FilterModules(nullptr, modes));
}

TEST_F(ConsoleUnitTest, CopyAndCutNeedAMountedModuleSelected)
{
    Qvd_ns::TIOUnit& module = Mount(1);
    auto console = MakeConsole();
    struct TCase
    {
        const char* Name;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> Selected;
        bool Enabled;
    };
    // The module sits on port 1, so port 2 of the frame is the free one. Of the three kinds of
    // element, the mounted module alone can be copied or cut.
    const TCase cases[] = {
        {"the console unit", {{NumberOf(Frame), 0}}, false},
        {"a free port", {{NumberOf(Frame), 2}}, false},
        {"the module", {{NumberOf(module), 0}}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SelectIdents(*console, c.Selected);
        EXPECT_EQ(Enabled(*console, ecaCopy), c.Enabled);
        EXPECT_EQ(Enabled(*console, ecaCut), c.Enabled);
    }
}

TEST_F(ConsoleUnitTest, PasteNeedsOneFreePortPerModule)
{
    Qvd_ns::TIOUnit& module = Mount(1);
    auto console = MakeConsole();
    SelectIdents(*console, {{NumberOf(module), 0}});
    // Puts one module on the clipboard, so the cases below are judged against a count of one.
    ASSERT_TRUE(console->PerformAction(ecaCopy, nullptr));
    ASSERT_EQ(Clipboard.GetCount(), 1u);
    struct TCase
    {
        const char* Name;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> Selected;
        bool Enabled;
    };
    // The last case selects a free port and an occupied place. That makes two targets for one
    // module, and paste stays disabled although one of them would do.
    const TCase cases[] = {
        {"one free port", {{NumberOf(Frame), 2}}, true},
        {"the console unit", {{NumberOf(Frame), 0}}, false},
        {"two targets", {{NumberOf(Frame), 2}, {NumberOf(module), 0}}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SelectIdents(*console, c.Selected);
        Clipboard.Touch();
        EXPECT_EQ(Enabled(*console, ecaPaste), c.Enabled);
    }
}

TEST_F(ConsoleUnitTest, PastingTwoModulesMountsTwoNewUnitsInOneStep)
{
    // The copied modules come from a frame of their own, so both ports of the fixture's console
    // are still free as targets.
    Qvd_ns::TIOUnit& frame = AddUnit(PartFrameL);
    Qvd_ns::TIOUnit& a = AddUnit(PartModule);
    Qvd_ns::TIOUnit& b = AddUnit(PartModule);
    ASSERT_TRUE(frame.ConnectPart(1, a, 1, 0));
    ASSERT_TRUE(frame.ConnectPart(2, b, 1, 0));
    auto source = Make<TEditControllerConsoleUnit>(BlockOf(frame), &Owner, &Plain);
    SelectIdents(*source, {{NumberOf(a), 0}, {NumberOf(b), 0}});
    ASSERT_EQ(source->GetSelectedCount(), 2u);
    ASSERT_TRUE(source->PerformAction(ecaCopy, nullptr));
    ASSERT_EQ(Clipboard.GetCount(), 2u);

    // Two free ports of another console.
    auto console = MakeConsole();
    // Two modules on the clipboard and two free ports selected: the counts match, which is what
    // enables the paste.
    SelectIdents(*console, {{NumberOf(Frame), 1}, {NumberOf(Frame), 2}});
    Clipboard.Touch();
    ASSERT_TRUE(Enabled(*console, ecaPaste));
    // Both counters are read after the copy and just before the paste, so the differences below
    // come from the paste alone.
    const std::uint32_t units = UnitCount();
    const std::uint32_t steps = UndoStepCount();
    ASSERT_TRUE(console->PerformAction(ecaPaste, nullptr));
    EXPECT_EQ(UnitCount(), units + 2);
    EXPECT_EQ(console->CountMountedUnits(), 2u);
    // Two units are created and mounted, yet one undo has to take the whole paste back, hence a
    // single step.
    EXPECT_EQ(UndoStepCount(), steps + 1);
    // The spelling is the controller's own text for the paste action and has to match letter by
    // letter. The search from position 0 tests the beginning of the undo text.
    EXPECT_EQ(LastUndoText().rfind("Past Module", 0), 0u) << LastUndoText();
    // The new units are of the copied modules' part, each on its port.
    Bo_ns::TObjectsList mounted(u"TEST_MOUNTED", nullptr);
    (void)console->GetConsole()->CollectSubParts(&Frame, mounted, true);
    ASSERT_EQ(mounted.Count(), 2u);
    for (const Bo_ns::TListObject& entry : mounted) {
        // The entries hold block objects, so the unit interface is reached by a cast that yields
        // null for anything that is not a unit.
        auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(entry.GetObject<Bo_ns::IBlockObject>());
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetTypeID(), PartModule);
    }
}

TEST_F(ConsoleUnitTest, ACutClipboardIsEmptiedByThePaste)
{
    Qvd_ns::TIOUnit& module = Mount(1);
    auto console = MakeConsole();
    SelectIdents(*console, {{NumberOf(module), 0}});
    ASSERT_TRUE(console->PerformAction(ecaCut, nullptr));
    ASSERT_EQ(Clipboard.GetMode(), ecaCut);
    ASSERT_EQ(Clipboard.GetCount(), 1u);
    // Port 2 was not used by the cut module, so it is a valid target whatever state the cut leaves
    // port 1 in.
    SelectIdents(*console, {{NumberOf(Frame), 2}});
    Clipboard.Touch();
    ASSERT_TRUE(console->PerformAction(ecaPaste, nullptr));
    // After a cut the clipboard has served its purpose once pasted; its emptiness keeps the same
    // modules from being pasted again.
    EXPECT_EQ(Clipboard.GetCount(), 0u);
}

TEST_F(ConsoleUnitTest, TheActionsAreRegisteredInTheirOrderWithTheirTexts)
{
    auto console = MakeConsole();
    Platform::Ui::TActionList* actions = console->GetActionList();
    ASSERT_NE(actions, nullptr);
    const std::pair<TQXMEditControllerAction, const char16_t*> rows[] = {
        {150, u"ECA_CHK_CONTRLR_ASSIGNESTATE"},
        {ecaCopy, u"ECA_COPY_MODULES"},
        {ecaCut, u"ECA_CUT_MODULES"},
        {ecaPaste, u"ECA_PAST_MODULES"},
    };
    // Further actions may follow, so this is a lower bound. It also guards the four indexed reads
    // in the loop.
    ASSERT_GE(actions->Count(), 4);
    // The position matters here: action i must have the tag and the name of row i.
    for (std::int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(actions->GetAction(i)->GetTag(), rows[i].first);
        EXPECT_EQ(actions->GetAction(i)->GetName(), rows[i].second);
    }
    EXPECT_EQ(actions->GetAction(0)->GetCaption(), u"Show Controller assignement");
    // These texts are asked for by action number, not by position. Numbers 113 and 152 share one
    // text on purpose of the table, and the text of number 4 is the one that begins the undo step
    // of a paste.
    const std::pair<TQXMEditControllerAction, const char16_t*> texts[] = {
        {3, u"Copy Module"},
        {4, u"Past Module"},
        {5, u"Cut Module"},
        {7, u"Delete Module"},
        {106, u"Add + Connect Module"},
        {107, u"Reconnect Module"},
        {108, u"Disconnect Module"},
        {113, u"Change Type"},
        {152, u"Change Type"},
        {117, u"Set Controller Module"},
        {151, u"Change group of console types"},
    };
    for (const auto& [action, text] : texts)
        EXPECT_EQ(console->GetActionTypeText(action), text) << action;
}

TEST_F(ConsoleUnitTest, HidingTheControllerAssignmentEmptiesTheMarks)
{
    Mount(1);
    auto console = MakeConsole();
    std::int32_t told = 0;
    // Counts the notifications: one for switching the marks on, one for switching them off, and
    // none for switching off what is off already.
    console->SetOnModuleMarksChanged([&](TEditControllerConsoleUnit*) { ++told; });
    console->SetShowControllerAssignment(true);
    EXPECT_EQ(told, 1);
    console->SetShowControllerAssignment(false);
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(console->GetInvalidModules().Empty());
    EXPECT_TRUE(console->GetOtherControllerModules().Empty());
    // No change, no call.
    console->SetShowControllerAssignment(false);
    EXPECT_EQ(told, 2);
}

TEST_F(ConsoleUnitTest, TheKeyCarrierQueryAnswersForAKeyModuleOnly)
{
    Qvd_ns::TIOUnit& module = Mount(1);
    auto console = MakeConsole();
    struct TCase
    {
        const char* Name;
        std::uint16_t Unit;
    };
    for (const TCase& c :
         {TCase{"the module", NumberOf(module)}, TCase{"the console", NumberOf(Frame)}}) {
        SCOPED_TRACE(c.Name);
        SelectIdents(*console, {{c.Unit, 0}});
        Qvlogic_ns::TECKeyCarrierQuery query;
        // The query travels as an address in the message and is filled in during the call, so a
        // local variable is enough. A non-zero result says that a carrier was found.
        Platform::TMessage message{Qxm_ctrls::QXM_WM_EC_GET_KEY_CARRIER, 0,
                                   reinterpret_cast<Platform::LPARAM>(&query), 0};
        console->DoHandleECMsg(message);
        Qvd_ns::IIOUnit* unit =
            c.Unit == NumberOf(Frame) ? static_cast<Qvd_ns::IIOUnit*>(&Frame) : &module;
        // The expected answer is taken from the unit's own key logic mode. A mode of 0 means no
        // keys, and then both the result and the carrier must stay empty.
        const bool keys = unit->AsKeyCarrier()->GetKeyLogicMode() != 0;
        EXPECT_EQ(message.Result != 0, keys);
        EXPECT_EQ(query.Carrier, keys ? unit->AsKeyCarrier() : nullptr);
    }
}

TEST_F(ConsoleUnitTest, GroupsAreListedByIdAndTheCurrentOneIsChosen)
{
    TRecordingCombo groups;
    TRecordingCombo types;
    Qvlogic_ns::TQXMEditCtrlInitConsUnit init(Platform::Ui::TControlHandle(), nullptr, 1, &groups,
                                              &types);
    auto console = MakeConsole(&init);
    // Building the controller with combo boxes has already installed the handler, before any group
    // is filled in.
    ASSERT_TRUE(groups.OnChange);
    // Read from the unit because a group entry consists of a type and a mode; the entry for the
    // console's own type has to carry the mode it really has.
    const auto mode = Frame.GetModeID();
    TConsoleGroups found;
    // The groups go in as 3 and 1 and must come out as 1 and 3. Both contain the console's type,
    // so the current one is the lower id, at index 0.
    found.push_back(Group(3, {{static_cast<std::int32_t>(PartFrameM), mode}}));
    found.push_back(Group(1, {{static_cast<std::int32_t>(PartFrameS), 0},
                              {static_cast<std::int32_t>(PartFrameM), mode}}));
    console->FillConsoleTypeCombos(found);
    ASSERT_EQ(groups.Items.size(), 2u);
    EXPECT_EQ(groups.Items[0].second, 1);
    EXPECT_EQ(groups.Items[1].second, 3);
    EXPECT_EQ(groups.Index, 0);
    EXPECT_TRUE(groups.Enabled);
    EXPECT_TRUE(types.Enabled);
    ASSERT_EQ(types.Items.size(), 2u);
    // Ten characters cover exactly "TestFrameS", so whatever the controller appends to the part
    // name does not matter.
    EXPECT_EQ(types.Items[0].first.substr(0, 10), u"TestFrameS");
    EXPECT_EQ(types.Items[1].first.substr(0, 10), u"TestFrameM");
    // Group 1 holds the small frame at 0 and the medium one at 1. The console is a medium frame,
    // so index 1 is chosen.
    EXPECT_EQ(types.Index, 1);
    EXPECT_EQ(console->GetGroupTypes().Count(), 2u);

    // Without the console's type no group is current.
    TConsoleGroups other;
    // This group holds the small frame alone, so the medium console belongs to none of the groups.
    // Both boxes are then disabled and the type box shows its hint text instead of entries.
    other.push_back(Group(3, {{static_cast<std::int32_t>(PartFrameS), 0}}));
    console->FillConsoleTypeCombos(other);
    EXPECT_EQ(groups.Index, -1);
    EXPECT_FALSE(groups.Enabled);
    EXPECT_FALSE(types.Enabled);
    EXPECT_TRUE(types.Items.empty());
    EXPECT_EQ(types.Text, u"filter consoles ...");
}

TEST_F(ConsoleUnitTest, ChoosingAGroupSwitchesTheGroupFilter)
{
    TRecordingCombo groups;
    TRecordingCombo types;
    Qvlogic_ns::TQXMEditCtrlInitConsUnit init(Platform::Ui::TControlHandle(), nullptr, 1, &groups,
                                              &types);
    auto console = MakeConsole(&init);
    Qvlogic_ns::TQXMConsoleEditCtrlr* editor = console->GetConsoleEditController();
    ASSERT_NE(editor, nullptr);
    // ChangeConsoleGroup is called with ids from the database below, so groups must have been
    // loaded.
    ASSERT_FALSE(console->GetDatabaseGroups().Empty());
    struct TCase
    {
        std::uint32_t Group;
        bool Done;
        bool Filter;
    };
    // The rounds share one controller, so the filter carries over: 1 turns it on, 3 turns it off,
    // 1 turns it on again. The unknown id 99 is refused and leaves it on, as the round before had
    // set it.
    for (const TCase& c : {TCase{1, true, true}, TCase{3, true, false}, TCase{1, true, true},
                           TCase{99, false, true}}) {
        SCOPED_TRACE(c.Group);
        TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), console.get());
        ASSERT_TRUE(params.SetParam<std::uint32_t>(u"GroupID", c.Group));
        EXPECT_EQ(console->ChangeConsoleGroup(&params), c.Done);
        EXPECT_EQ(editor->IsACTSEnabled(), c.Filter);
    }
}

TEST_F(ConsoleUnitTest, ATypeChangeSwitchesTheGroupFilterOff)
{
    auto console = MakeConsole();
    Qvlogic_ns::TQXMConsoleEditCtrlr* editor = console->GetConsoleEditController();
    ASSERT_NE(editor, nullptr);
    // Switched on beforehand so that the false found at the end can only come from the type
    // change.
    console->SetConsoleGroupFilter(true);
    TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), console.get());
    // 72 is the large frame, while the console starts as the medium one, 71, so the action has a
    // real change to make.
    ASSERT_TRUE(params.SetParam<std::uint32_t>(u"TypeID", 72));
    (void)params.SetParam<std::uint32_t>(u"ModeID", 0);
    EXPECT_TRUE(console->PerformAction(TEditControllerConsoleUnit::ChangeTypeAction, &params));
    EXPECT_EQ(Frame.GetTypeID(), 72u);
    EXPECT_FALSE(editor->IsACTSEnabled());
    EXPECT_EQ(LastUndoText(), "Change console type.");
}

TEST_F(ConsoleUnitTest, AChosenSizeEndsTheAutomaticSwitchingSoADraggedModuleKeepsIt)
{
    auto console = MakeConsole();
    Qvlogic_ns::TQXMConsoleEditCtrlr* editor = console->GetConsoleEditController();
    ASSERT_NE(editor, nullptr);
    // As for a console that was still the placeholder when the person chose its size.
    editor->SetACTSEnabled(true);
    TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), console.get());
    ASSERT_TRUE(params.SetParam<std::uint32_t>(u"TypeID", PartFrameL));
    (void)params.SetParam<std::uint32_t>(u"ModeID", 0);
    ASSERT_TRUE(console->PerformAction(TEditControllerConsoleUnit::ChangeTypeAction, &params));
    EXPECT_FALSE(editor->IsACTSEnabled());
    // The small frame takes the module too and comes first: only the switching would pick it.
    TConsoleGroups found;
    // Two candidates that both take the module, the small frame ahead of the large one. With
    // switching still on, starting the drag could turn the console from 72 into 70.
    found.push_back(Group(2, {{static_cast<std::int32_t>(PartFrameS), 0},
                              {static_cast<std::int32_t>(PartFrameL), 0}}));
    editor->UpdateAvailableConsolesEnd(u"", found);
    editor->SetItemStatusMask(0xF);
    editor->PartDragBegin(Hwinfo_ns::GlobalHWInfoDB()->GetPart(PartModule));
    // The size chosen by the action has survived the start of the drag.
    EXPECT_EQ(Frame.GetTypeID(), PartFrameL);
}

TEST_F(ConsoleUnitTest, PickingATypeInTheComboBoxChangesTheConsolesType)
{
    TRecordingCombo groups;
    TRecordingCombo types;
    Qvlogic_ns::TQXMEditCtrlInitConsUnit init(Platform::Ui::TControlHandle(), nullptr, 1, &groups,
                                              &types);
    auto console = MakeConsole(&init);
    const auto mode = Frame.GetModeID();
    TConsoleGroups found;
    found.push_back(Group(2, {{static_cast<std::int32_t>(PartFrameS), 0},
                              {static_cast<std::int32_t>(PartFrameM), mode}}));
    console->FillConsoleTypeCombos(found);
    ASSERT_EQ(types.Items.size(), 2u);
    ASSERT_TRUE(types.OnChange);
    // Plays the user's pick: the index is set first because the handler reads it from the box.
    // Entry 0 is the small frame, so the console goes from type 71 to 70.
    types.Index = 0;
    types.OnChange();
    EXPECT_EQ(Frame.GetTypeID(), PartFrameS);
    // A pick in the box leaves the same undo text as the change type action called directly.
    EXPECT_EQ(LastUndoText(), "Change console type.");
}

TEST_F(ConsoleUnitTest, ASuccessfulModuleEditRebuildsTheMarks)
{
    Mount(1);
    auto console = MakeConsole();
    // Done before the handler is installed, so this first notification is not counted.
    console->SetShowControllerAssignment(true);
    std::int32_t told = 0;
    console->SetOnModuleMarksChanged([&](TEditControllerConsoleUnit*) { ++told; });
    struct TCase
    {
        std::int32_t Type;
        std::int32_t Result;
        bool Rebuilt;
    };
    // Edit types 4, 18 and 24 rebuild the marks when they succeed. Type 5 does not, even on
    // success, and type 4 does not when the result is merely accepted: both the type and the
    // result have to fit.
    const TCase cases[] = {
        {4, Qvlogic_ns::uer_Success, true},   {18, Qvlogic_ns::uer_Success, true},
        {24, Qvlogic_ns::uer_Success, true},  {5, Qvlogic_ns::uer_Success, false},
        {4, Qvlogic_ns::uer_Accepted, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Type);
        Qvlogic_ns::TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), console.get());
        drag.SetEditType(c.Type);
        drag.SetEditResult(c.Result);
        // The counter runs on through the rounds, so each round compares against its own starting
        // value.
        const std::int32_t before = told;
        Qvlogic_ns::TUECEditStopSource source;
        source.DragObject = &drag;
        console->UpdateInvalidCtrlrConsMods(source);
        EXPECT_EQ(told - before, c.Rebuilt ? 1 : 0);
    }
}

TEST_F(ConsoleUnitTest, SetControllerModuleWithoutControllerOrPortChangesNothing)
{
    Mount(1);
    auto console = MakeConsole();
    TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), console.get());
    const std::uint32_t steps = UndoStepCount();
    // These parameters are valid but carry neither a controller nor a port, and the next call has
    // no parameters at all. Both are refused in the same way, without an undo step.
    EXPECT_FALSE(console->SetControllerModule(&params));
    EXPECT_FALSE(console->SetControllerModule(nullptr));
    EXPECT_EQ(UndoStepCount(), steps);
    // The list is rebuilt all the same.
    EXPECT_FALSE(Elements(*console).empty());
}

TEST_F(ConsoleUnitTest, AnOptionChangedOnASelectedModuleIsOneUndoStep)
{
    Qvd_ns::TIOUnit& module = Mount(1);
    (void)module.SetMixerID(0);
    auto* mixer = dynamic_cast<Bo_ns::IQXMPropertyManager*>(Mixer->AsQVO());
    ASSERT_NE(mixer, nullptr);
    struct TCase
    {
        const char16_t* Name;
        Bo_ns::IQXMPropertyManager* Holder;
        std::uint32_t Value;
    };
    // The unit's own option, and one the unit stands for on its mixer.
    const TCase cases[] = {
        {u"MaxLevelOut", &module, 3},
        {u"FaderSpeed", mixer, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Name));
        auto console = MakeConsole();
        SelectIdents(*console, {{NumberOf(module), 0}});
        const std::uint32_t before = c.Holder->GetPropValue<std::uint32_t>(c.Name, false);
        // A value that is already set would prove nothing, so the old and the new one have to
        // differ.
        ASSERT_NE(before, c.Value);
        const std::uint32_t steps = UndoStepCount();
        // The change is requested through the controller and its selection, not on the holder. The
        // narrowing to eight bits loses nothing for the values 3 and 0.
        ASSERT_TRUE(Qxm_ctrls::ECChangeProperty<std::uint8_t>(
            console.get(), static_cast<std::uint8_t>(c.Value), c.Name));
        EXPECT_EQ(c.Holder->GetPropValue<std::uint32_t>(c.Name, false), c.Value);
        ASSERT_EQ(UndoStepCount(), steps + 1);
        // One undo has to bring the old value back, also when the option was written to the mixer
        // and not to the selected module.
        Undo();
        EXPECT_EQ(c.Holder->GetPropValue<std::uint32_t>(c.Name, false), before);
    }
}

}  // namespace Testing
