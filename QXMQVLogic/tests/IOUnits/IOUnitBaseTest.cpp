// The unit controller base on the controller project: its context, removal, the results of its
// unit edits, levels, mode and type switches, interface labels and its unit edit controller's
// life.

#include "IOUnitFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/QVControls/UnitEditController.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace Testing {

using Qvd_ns::TBUnitItemIdent;
using Qvlogic_ns::TQXMEditCtrlOUnitBase;
using Qvlogic_ns::TQXMUnitDragCtrlObj;
using Qvlogic_ns::TQXMUnitEditController;

namespace {

using TBase = TTestUnitController;

/// Headroom by IO type of the unit's channels.
std::map<std::uint32_t, int> HeadroomByIOType(Qvd_ns::TIOUnit& unit)
{
    std::map<std::uint32_t, int> result;
    Bo_ns::TBOBaseVector& channels = *unit.GetChannels()->AsVector();
    for (std::uint32_t index = 0; index < channels.Size(); ++index) {
        // Entries that are not of this class are skipped, so they add no type to the map.
        auto* channel = dynamic_cast<Qvd_ns::TQVObject*>(channels.GetByIndex(index));
        if (!channel)
            continue;
        const auto type = channel->GetPropValue<std::uint32_t>(u"IOType", false);
        // Channels of one type share an entry and the last one read wins. The char is stored as an
        // int so that a failed comparison prints a number and not a character.
        result[type] = channel->GetPropValue<char>(u"Headroom", false);
    }
    return result;
}

}  // namespace

// Runs a test controller on a project whose device starts with two connected units, Host and
// Display, in that order. Index 0 is therefore Host, index 1 Display, and a unit added by a test
// comes at index 2. The block given to Make decides the context: a device, a single unit or
// nothing. Tests then act through the controller and check the result in the project, in the
// controller's list and in the undo history.
class IOUnitBaseTest : public IOUnitFixture
{
protected:
    /// The element of the index becomes the only selected one.
    static void SelectOnly(Qxm_ctrls::TQXMEditControllerBase& controller, std::int32_t index)
    {
        (void)controller.ClearSelection(false);
        ASSERT_TRUE(controller.SelectIndex(index));
        // The count is checked too, because actions such as Delete behave differently when more
        // than one unit is selected.
        ASSERT_EQ(controller.GetSelectedCount(), 1u);
    }
};

// The unit is added before the controller is made and must come last. A device as context leaves
// the context unit null, even though units are listed.
TEST_F(IOUnitBaseTest, ADeviceContextListsEveryUnitInTheDevicesOrder)
{
    Qvd_ns::TIOUnit& third = AddUnit(IOPart);
    auto controller = Make<TBase>(DeviceBlock());
    EXPECT_EQ(UnitNumbers(*controller),
              (std::vector<std::uint32_t>{NumberOf(*Host), NumberOf(*Display), NumberOf(third)}));
    EXPECT_EQ(controller->GetContextDevice(), Device);
    EXPECT_EQ(controller->GetContextUnit(), nullptr);
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120058u);
}

// The device is still known when only a unit was given: it is found from the unit, and the ident
// carries both numbers.
TEST_F(IOUnitBaseTest, AUnitContextListsTheUnitAlone)
{
    auto controller = Make<TBase>(BlockOf(*Display));
    EXPECT_EQ(UnitNumbers(*controller), (std::vector<std::uint32_t>{NumberOf(*Display)}));
    EXPECT_EQ(controller->GetContextDevice(), Device);
    TBUnitItemIdent ident;
    controller->GetUnitItemIdent(ident);
    EXPECT_EQ(ident.GetUnit(), NumberOf(*Display));
    EXPECT_EQ(ident.GetDevice(), 1);
}

// False means that the context didn't change. The single ident shows that the unit wasn't entered
// a second time.
TEST_F(IOUnitBaseTest, TheSameUnitAgainChangesNothing)
{
    auto controller = Make<TBase>(BlockOf(*Display));
    EXPECT_FALSE(controller->InitContext(nullptr));
    EXPECT_EQ(controller->GetContextIdents().Count(), 1u);
}

// The return value says whether the context was written, not whether there is one. No selection
// writes null and returns true, one unit writes that unit, and two units return false and leave
// the variable as it was.
TEST_F(IOUnitBaseTest, AMasterGivesNoContextOneUnitOrLeavesTheContextAlone)
{
    auto master = Make<TBase>(DeviceBlock());
    auto follower = Make<TBase>(DeviceBlock());
    follower->SetECSelect(master.get());
    // Starts as the device, so that the null written in the first case can be told from a variable
    // nobody touched.
    Bo_ns::IBlockObject* context = DeviceBlock();

    (void)master->ClearSelection(false);
    ASSERT_TRUE(follower->GetContextFromECSelect(master.get(), context));
    EXPECT_EQ(context, nullptr);

    SelectOnly(*master, 1);
    ASSERT_TRUE(follower->GetContextFromECSelect(master.get(), context));
    EXPECT_EQ(context, BlockOf(*Display));

    master->SelectAll();
    ASSERT_EQ(master->GetSelectedCount(), 2u);
    EXPECT_FALSE(follower->GetContextFromECSelect(master.get(), context));
    // A controller that is handed itself as its master gets no context either.
    EXPECT_FALSE(follower->GetContextFromECSelect(follower.get(), context));
}

TEST_F(IOUnitBaseTest, RemovingARemovableUnitIsOneUndoStep)
{
    auto controller = Make<TBase>(DeviceBlock());
    SelectOnly(*controller, 1);
    Qxm_ctrls::TQXMEditControllerAction remove = Qxm_ctrls::ecaDelete;
    ASSERT_TRUE(controller->IsActionEnabled(remove, nullptr));
    // The steps made while the project was set up are still in the history, so the test compares
    // with this count and not with a fixed number.
    const std::uint32_t steps = UndoStepCount();
    EXPECT_TRUE(controller->PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    EXPECT_EQ(UnitCount(), 1u);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(UnitNumbers(*controller), (std::vector<std::uint32_t>{NumberOf(*Host)}));
    EXPECT_EQ(LastUndoText().rfind("Delete selected IOUnit", 0), 0u) << LastUndoText();
    // The controller is gone before the undo, so the undo works on the project alone.
    controller.reset();
    Undo();
    EXPECT_EQ(UnitCount(), 2u);
}

// Calls DoOnAction directly to see both results: handled is true because the action is known,
// while the return value is false because nothing was removed.
TEST_F(IOUnitBaseTest, TwoSelectedUnitsWithoutADragObjectAreNotRemoved)
{
    auto controller = Make<TBase>(DeviceBlock());
    controller->SelectAll();
    ASSERT_EQ(controller->GetSelectedCount(), 2u);
    Qxm_ctrls::TQXMEditCtrlDragObject* params = controller->CreateActionParams(
        Qxm_ctrls::ecaDelete, Platform::Ui::TControlHandle(), true, false);
    // Both units are in the parameters, so the refusal doesn't come from a missing source.
    ASSERT_EQ(params->GetSrcObjects().Count(), 2u);
    bool handled = false;
    bool updateView = false;
    EXPECT_FALSE(controller->DoOnAction(Qxm_ctrls::ecaDelete, params, handled, updateView));
    EXPECT_TRUE(handled);
    EXPECT_EQ(UnitCount(), 2u);
}

// The assembly as a whole can be deleted, but not a unit inside it. The id 0 stands for no unit
// and is refused as well.
TEST_F(IOUnitBaseTest, ASubUnitCannotBeRemovedOnItsOwn)
{
    Qvd_ns::TIOUnit& assembly = AddUnit(AssemblyPart);
    ASSERT_NE(assembly.GetSubunits()->Size(), 0u);
    auto controller = Make<TBase>(DeviceBlock());
    // True has the edit controller made if there is none yet, so the test needn't cause that
    // first.
    TQXMUnitEditController* editor = controller->GetUnitEditController(true);
    EXPECT_TRUE(editor->CanDeleteUnit(assembly.GetID()));
    EXPECT_FALSE(editor->CanDeleteUnit((*assembly.GetSubunits())[0]));
    EXPECT_FALSE(editor->CanDeleteUnit(0));
}

TEST_F(IOUnitBaseTest, TheTestEditAlwaysSucceedsAndAnAddThatCannotConnectFails)
{
    auto controller = Make<TBase>(DeviceBlock());
    TQXMUnitDragCtrlObj probe(Platform::Ui::TControlHandle(), controller.get());
    // Edit type 99 has no implementation. The test action still returns true, and only the edit
    // result on the drag object tells the difference.
    probe.SetEditType(99);
    EXPECT_TRUE(controller->PerformAction(TQXMEditCtrlOUnitBase::TestEditAction, &probe));
    EXPECT_EQ(probe.GetEditResult(), Qvlogic_ns::uer_NoImpl);

    // The display does not fit the extension slot: state 2 leaves the device as it was.
    std::unique_ptr<TBUnitItemIdent> slot(PortIdent(*Host, ExtensionPort));
    TBUnitItemIdent added;
    EXPECT_FALSE(controller->AddPart(DisplayPart, nullptr, slot.get(), &added));
    EXPECT_EQ(UnitCount(), 2u);
    // A part the database lacks is refused before anything runs.
    EXPECT_FALSE(controller->AddPart(MissingPart, nullptr, slot.get(), &added));

    // The same slot takes a part that fits, which also shows that the refused attempts before left
    // it free.
    EXPECT_TRUE(controller->AddPart(PanelSlotPart, nullptr, slot.get(), &added));
    EXPECT_EQ(UnitCount(), 3u);
    ASSERT_NE(added.GetUnit(), 0);
    EXPECT_EQ(added.GetKind(), TBUnitItemIdent::KindUnit);
    // The upper 16 bits of a connected item are the unit number: for unit 3 the value lies from
    // 0x00030000 to 0x0003FFFF, and the shift gives 3.
    EXPECT_EQ(Host->GetConnectedItem(ExtensionPort) >> 16, added.GetUnit());
    // The new unit is listed and selected.
    auto* selected = dynamic_cast<Qvd_ns::IIOUnit*>(controller->GetFirstSelected());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(NumberOf(*selected), added.GetUnit());
}

// DoDragOver rewrites the drag object it is given. It arrives as a removal test and leaves
// accepted, with the real delete action and the matching edit type.
TEST_F(IOUnitBaseTest, ARemovalDraggedOverARemovableUnitBecomesARemoval)
{
    auto controller = Make<TBase>(DeviceBlock());
    TQXMUnitDragCtrlObj drag(Platform::Ui::TControlHandle(), controller.get());
    drag.SetActionID(TQXMEditCtrlOUnitBase::TestRemoveAction);
    drag.AddSrcObject(Display->AsEditObject(), false);
    // The target is the dragged unit itself, on device 1.
    drag.SetTargetIdent(
        Qvd_ns::TUnitItemIdent(1, static_cast<std::uint16_t>(NumberOf(*Display)), 0));
    EXPECT_TRUE(controller->DoDragOver(&drag));
    EXPECT_EQ(drag.GetEditResult(), Qvlogic_ns::uer_Accepted);
    EXPECT_TRUE(drag.GetAccept());
    EXPECT_EQ(drag.GetActionID(), Qxm_ctrls::ecaDelete);
    EXPECT_EQ(drag.GetEditType(), Qvlogic_ns::uet_DeleteUnit);
}

// Compares the headroom before and after by channel type. The types 17 and 25 take the level,
// while 5 and 2 must keep their old values.
TEST_F(IOUnitBaseTest, TheDigitalLevelReachesOnlyTheDigitalChannels)
{
    Qvd_ns::TIOUnit& levels = AddUnit(LevelsPart);
    auto controller = Make<TBase>(BlockOf(levels));
    SelectOnly(*controller, 0);
    const std::map<std::uint32_t, int> before = HeadroomByIOType(levels);
    // The lookups with at() below throw when a type is missing, so its presence is asserted first.
    ASSERT_EQ(before.count(17), 1u);
    ASSERT_EQ(before.count(25), 1u);
    ASSERT_EQ(before.count(5), 1u);
    EXPECT_TRUE(controller->SetDigitalLevel(12));
    const std::map<std::uint32_t, int> after = HeadroomByIOType(levels);
    EXPECT_EQ(after.at(17), 12);
    EXPECT_EQ(after.at(25), 12);
    EXPECT_EQ(after.at(5), before.at(5));
    EXPECT_EQ(after.at(2), before.at(2));
    EXPECT_EQ(controller->GetDigitalSignals()->Count(), 2u);
    // The same level again changes nothing.
    EXPECT_FALSE(controller->SetDigitalLevel(12));
}

// The unit is selected but has no channel that either level applies to, so both calls return false
// instead of reporting an empty change.
TEST_F(IOUnitBaseTest, AUnitWithoutChannelsOfTheTypesReportsNoChange)
{
    auto controller = Make<TBase>(BlockOf(*Host));
    SelectOnly(*controller, 0);
    EXPECT_FALSE(controller->SetDigitalLevel(12));
    EXPECT_FALSE(controller->SetAnalogLevel(3));
}

TEST_F(IOUnitBaseTest, AModeSwitchIsDoneAndFitsTheDevice)
{
    Qvd_ns::TIOUnit& card = AddUnit(IOPart);
    auto controller = Make<TBase>(DeviceBlock());
    // The state is brought to 0 first, so a value other than 0 afterwards must come from the mode
    // switch.
    Device->ResetHWFittingState();
    ASSERT_EQ(Device->GetHWFittingState(), 0);
    const std::uint32_t before = card.GetModeBits();
    EXPECT_TRUE(controller->SetUnitMode(&card, 1, nullptr));
    EXPECT_NE(card.GetModeBits(), before);
    EXPECT_NE(Device->GetHWFittingState(), 0);
    // The same mode again is not a switch.
    EXPECT_FALSE(controller->SetUnitMode(&card, 1, nullptr));
}

// The refused part leaves the card's type alone. The list is built anew all the same, and the card
// at index 2 must be the selected element afterwards, or the user would lose the selection through
// a failed change.
TEST_F(IOUnitBaseTest, ARefusedTypeChangeRebuildsTheListAndSelectsTheUnitAgain)
{
    Qvd_ns::TIOUnit& card = AddUnit(IOPart);
    auto controller = Make<TBase>(DeviceBlock());
    SelectOnly(*controller, 2);
    EXPECT_FALSE(controller->ChangeUnitType(MissingPart));
    EXPECT_EQ(card.GetTypeID(), IOPart);
    EXPECT_EQ(UnitNumbers(*controller).size(), 3u);
    auto* selected = dynamic_cast<Qvd_ns::IIOUnit*>(controller->GetFirstSelected());
    EXPECT_EQ(selected, static_cast<Qvd_ns::IIOUnit*>(&card));
}

TEST_F(IOUnitBaseTest, AnInterfaceLabelGoesToEverySelectedPort)
{
    auto controller = Make<TBase>(DeviceBlock());
    controller->Ports = {{Host, MountPort}, {Host, ExtensionPort}};
    // Setting Ports alone doesn't change the list. It has to be rebuilt before SelectAll can find
    // the two ports.
    controller->UpdateObjectsList();
    controller->SelectAll();
    ASSERT_EQ(controller->GetSelectedCount(), 2u);
    Qxm_ctrls::TQXMEditCtrlDragObject* params = controller->CreateActionParams(
        TQXMEditCtrlOUnitBase::InterfaceLabelAction, Platform::Ui::TControlHandle(), true, true);
    // A user's text is data: a format sign in it is kept as it is.
    ASSERT_TRUE(params->SetParam<Platform::UString>(u"NewLabel", u"Mic In %s"));
    EXPECT_TRUE(controller->PerformAction(TQXMEditCtrlOUnitBase::InterfaceLabelAction, params));
    // One entry with both indexes means that the change was reported once for the whole selection,
    // not once for each port.
    ASSERT_EQ(controller->Changed.size(), 1u);
    EXPECT_EQ(controller->Changed[0].first, TQXMEditCtrlOUnitBase::InterfaceLabelAction);
    EXPECT_EQ(controller->Changed[0].second, (Qxm_ctrls::TECIndexSet{0, 1}));
    // Both ports hold the text now: setting it again changes neither.
    EXPECT_FALSE(Host->SetInterfaceLabel(MountPort, u"Mic In %s"));
    EXPECT_FALSE(Host->SetInterfaceLabel(ExtensionPort, u"Mic In %s"));
}

// The name depends on the listed port: with no ports it is the text for an empty ident, and with
// one it carries the label of the unit that owns the port, here Mic 1 from Host.
TEST_F(IOUnitBaseTest, ThePortIdentsTypeNameCarriesItsObjectsLabel)
{
    ASSERT_EQ(Host->AsEditObject()->SetLabel(u"Mic 1"), true);
    auto controller = Make<TBase>(DeviceBlock());
    EXPECT_EQ(controller->GetElementTypeName(), u"Empty IOUnitIdent");
    controller->Ports = {{Host, MountPort}};
    controller->UpdateObjectsList();
    SelectOnly(*controller, 0);
    EXPECT_EQ(controller->GetElementTypeName(), u"IOUnit Port(Mic 1)");
}

TEST_F(IOUnitBaseTest, SleepDestroysTheUnitEditControllerAndTheNextNeedMakesOne)
{
    auto controller = Make<TBase>(BlockOf(*Display));
    // False only asks for an existing edit controller and makes none, so the null after sleep
    // proves that the old one was destroyed.
    ASSERT_NE(controller->GetUnitEditController(false), nullptr);
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmSleep);
    EXPECT_EQ(controller->GetUnitEditController(false), nullptr);
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    SelectOnly(*controller, 0);
    Qxm_ctrls::TQXMEditControllerAction remove = Qxm_ctrls::ecaDelete;
    // Whether a unit can be deleted is a question for the edit controller, so one exists again
    // after this call. It must know the device and the selected unit, as nothing is left of the
    // first one.
    EXPECT_TRUE(controller->IsActionEnabled(remove, nullptr));
    TQXMUnitEditController* editor = controller->GetUnitEditController(false);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetDevice(), Device);
    EXPECT_EQ(editor->GetSelectedIdent().GetUnit(), NumberOf(*Display));
}

TEST_F(IOUnitBaseTest, TheLogicTreeDestinationIsAnIDOfTheDevice)
{
    auto controller = Make<TBase>(DeviceBlock());
    // The interface comes back as an untyped pointer, so the cast has to name exactly the
    // interface whose id was asked for.
    void* face = controller->GetInterface(Qvlogic_ns::IQXMLogicTreeDest::InterfaceID);
    ASSERT_NE(face, nullptr);
    auto* destination = static_cast<Qvlogic_ns::IQXMLogicTreeDest*>(face);
    Qvd_ns::ILogicID* id = destination->GetLogicTreeDestID();
    ASSERT_NE(id, nullptr);
    // A second call gives the same object, so a caller can compare destinations by pointer.
    EXPECT_EQ(destination->GetLogicTreeDestID(), id);
    auto none = Make<TBase>(nullptr);
    EXPECT_EQ(none->GetLogicTreeDestID(), nullptr);
}

// The table uses the plain numbers of the actions, so a changed number fails here as well as a
// changed caption. Undo texts begin with these captions: the delete and add tests in this class
// look for the texts of 7 and 106.
TEST_F(IOUnitBaseTest, TheActionsCaptions)
{
    auto controller = Make<TBase>(DeviceBlock());
    const std::pair<Qxm_ctrls::TQXMEditControllerAction, const char16_t*> rows[] = {
        {7, u"Delete selected IOUnit"},
        {100, u"Begin Part Drag"},
        {106, u"Add + Connect IOUnit"},
        {107, u"Reconnect IOUnit"},
        {108, u"Disconnect IOUnit"},
        {109, u"Set Unit Mode"},
        {110, u"Connect IOUnit"},
        {111, u"Set AudioGroupID on a IOChannel Group"},
        {112, u"Set as Source on a IOChannel Group"},
        {113, u"Set IOUnit Type"},
        {114, u"Add Location for IOUnit"},
        {115, u"Set DigitalLevel to IOUnit Channels"},
        {116, u"Set AnalogLevel to IOUnit Channels"},
        {118, u"Set Encoder Bus Name"},
        {119, u"Set Mute Logic"},
        {121, u"Set Interface Label"},
    };
    for (const auto& [id, caption] : rows) {
        // Adds the action's number to a failure, which would otherwise show only the two texts.
        SCOPED_TRACE(id);
        EXPECT_EQ(controller->GetActionTypeText(id), caption);
    }
}

// The steps run in order on the same unit and build on each other. Setting group 0 to 5 is a
// change, the same value again is not, and 77 is a group the unit doesn't have.
TEST_F(IOUnitBaseTest, AChannelGroupsSettingsReachItsChannels)
{
    Qvd_ns::TIOUnit& levels = AddUnit(LevelsPart);
    auto controller = Make<TBase>(BlockOf(levels));
    SelectOnly(*controller, 0);
    const struct
    {
        const char* Name;
        // The call is stored and made only in the loop, so each step meets the state that the one
        // before it left.
        std::function<bool()> Set;
        bool Changed;
    } steps[] = {
        {"audio group", [&] { return controller->SetAudioGroup(0, 5); }, true},
        {"the same audio group", [&] { return controller->SetAudioGroup(0, 5); }, false},
        {"another group's audio group", [&] { return controller->SetAudioGroup(77, 6); }, false},
        {"source", [&] { return controller->SetAsSource(0, true); }, true},
        {"the same source", [&] { return controller->SetAsSource(0, true); }, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        EXPECT_EQ(step.Set(), step.Changed);
    }
    Bo_ns::TBOBaseVector& channels = *levels.GetChannels()->AsVector();
    ASSERT_NE(channels.Size(), 0u);
    auto* first = dynamic_cast<Qvd_ns::TQVObject*>(channels.GetByIndex(0));
    ASSERT_NE(first, nullptr);
    // The value is 5 and not 6, so the call for group 77 didn't reach this channel.
    EXPECT_EQ(first->GetPropValue<std::uint32_t>(u"AudioGroup", false), 5u);
    EXPECT_EQ(first->GetPropValue<std::uint32_t>(u"SRC", false), 1u);
}

TEST_F(IOUnitBaseTest, AnEncoderBusNameNeedsADevice)
{
    // The settings actions count as done either way; only a device takes the name.
    const Platform::UString before = Device->GetEncoderBusName(1);
    // If the name were already the new text, the pass without a device couldn't show that nothing
    // was set.
    ASSERT_NE(before, u"Bus %d");
    // The pass without a device has to come first. After the other one the name is changed, and
    // the comparison with the old name would fail.
    for (const bool withDevice : {false, true}) {
        SCOPED_TRACE(withDevice);
        auto controller = Make<TBase>(withDevice ? DeviceBlock() : nullptr);
        Qxm_ctrls::TQXMEditCtrlDragObject* params =
            controller->CreateActionParams(TQXMEditCtrlOUnitBase::EncoderBusNameAction,
                                           Platform::Ui::TControlHandle(), false, true);
        ASSERT_TRUE(params->SetParam<std::uint8_t>(u"EncBusID", 1));
        ASSERT_TRUE(params->SetParam<Platform::UString>(u"EncBusName", u"Bus %d"));
        EXPECT_TRUE(controller->PerformAction(TQXMEditCtrlOUnitBase::EncoderBusNameAction, params));
        EXPECT_EQ(Device->GetEncoderBusName(1), withDevice ? u"Bus %d" : before);
    }
}

// Adding a unit and connecting it are two changes to the project, yet the history grows by one.
// The last argument shows that a caller who doesn't need the new ident can pass null.
TEST_F(IOUnitBaseTest, AnAddedUnitIsOneUndoStep)
{
    auto controller = Make<TBase>(DeviceBlock());
    std::unique_ptr<TBUnitItemIdent> slot(PortIdent(*Host, ExtensionPort));
    const std::uint32_t steps = UndoStepCount();
    ASSERT_TRUE(controller->AddPart(PanelSlotPart, nullptr, slot.get(), nullptr));
    EXPECT_EQ(UnitCount(), 3u);
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText().rfind("Add + Connect IOUnit", 0), 0u) << LastUndoText();
    // The new unit's own records lie inside the saved unit list: the list's restore takes it.
    controller.reset();
    Undo();
    EXPECT_EQ(UnitCount(), 2u);
    // The undo must also end without an error, since the right number of units alone wouldn't show
    // one.
    EXPECT_EQ(Project->GetUndoManager()->GetLastError(), u"no undo error");
}

// With no context at all, each call returns false instead of failing on the missing device or
// unit. An action without parameters counts as handled, but asks for no update of the view.
TEST_F(IOUnitBaseTest, ActionsWithoutWhatTheyNeedChangeNothing)
{
    auto controller = Make<TBase>(nullptr);
    EXPECT_FALSE(controller->AddPart(PanelSlotPart));
    EXPECT_FALSE(controller->SetUnitMode(nullptr, 1, nullptr));
    EXPECT_FALSE(controller->SetDigitalLevel(3));
    EXPECT_FALSE(controller->ChangeUnitType(IOPart));
    bool handled = false;
    bool updateView = false;
    // No parameter object at all.
    EXPECT_TRUE(controller->DoOnAction(TQXMEditCtrlOUnitBase::InterfaceLabelAction, nullptr,
                                       handled, updateView));
    EXPECT_TRUE(handled);
    EXPECT_FALSE(updateView);
    EXPECT_EQ(UnitCount(), 2u);
}

// Two controllers share the project. The follower was made on Display, which the remover then
// deletes, so it has to drop that unit when its list is rebuilt.
TEST_F(IOUnitBaseTest, AUnitAnotherControllerDeletedIsNoLongerTheContext)
{
    auto remover = Make<TBase>(DeviceBlock());
    auto follower = Make<TBase>(BlockOf(*Display));
    SelectOnly(*remover, 1);
    ASSERT_TRUE(remover->PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    // The unit no longer exists, so the fixture's pointer to it is cleared and can't be used by
    // mistake.
    Display = nullptr;
    follower->UpdateObjectsList();
    EXPECT_EQ(follower->GetElementCount(nullptr, false, true), 0);
    EXPECT_EQ(follower->GetContextUnit(), nullptr);
    Bo_ns::TObjectsList parts(u"Parts", nullptr);
    // Without a context unit there is no type to switch from, so the list stays empty.
    follower->ListSwitchableParts(parts);
    EXPECT_EQ(parts.Count(), 0u);
}

// The shared project: what the later controllers' tests rely on.
TEST_F(IOUnitBaseTest, TheControllerProjectHasItsDeviceMixersAndConnectedUnits)
{
    EXPECT_EQ(Device->AsQVO()->AsEditObject()->GetLabel(), u"TestCore");
    EXPECT_EQ(Device->DeviceKind(), Qvd_ns::IBaseDevice::KindFamily);
    EXPECT_NE(Device->GetAudio(), nullptr);
    EXPECT_NE(Mixer, nullptr);
    // Display sits on the mount port, and the shift takes the unit number from the upper half of
    // the item.
    EXPECT_EQ(Host->GetConnectedItem(MountPort) >> 16, NumberOf(*Display));
    // The extension port starts free. The tests that add a part need this, because they connect it
    // there.
    EXPECT_EQ(Host->GetConnectedItem(ExtensionPort), 0u);
    EXPECT_NE(&AddMixer(), Mixer);
    // A further device gets id 2 and starts without units, so the units of the first one are not
    // shared.
    Qvd_ns::IBaseDevice& second = AddDevice();
    EXPECT_EQ(second.AsQVO()->AsBO()->GetID(), 2u);
    EXPECT_EQ(UnitCount(&second), 0u);
}

}  // namespace Testing
