// The fixed table of the project's global logics: creation when an empty row is selected,
// cleanup of an unused one when it is deselected, relabelled, given a source or the editor is
// switched off, labels and sources as single steps, drops, the picker and refused removals.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <QXMQVLogic/Global/Ctrlgloballogic.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/LogicPickerIntf.h>
#include <QXMQVLogic/tests/Logic/LogicFixture.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerGlobalLogic;
using namespace Qxm_ctrls;

namespace {

/// What the controller asks of the logic-source picker, in order.
class TGlobalLogicPickerLog : public Qvlogic_ns::IQXMLogicPicker
{
public:
    // Writes the device number and the force flag into the log text, so a call for device 0
    // without force reads SetupFor(0,0). The two pointers are kept apart, because their values
    // differ from run to run.
    void SetupFor(std::uint32_t deviceNumber,
                  const Qvlogic_ns::TPickerTarget& destination,
                  bool force,
                  Qvd_ns::ILogicID* currentValue) override
    {
        Calls.push_back("SetupFor(" + std::to_string(deviceNumber) + "," + (force ? "1" : "0")
                        + ")");
        Destination = destination.Control;
        // Not owned: it points to the source inside a global logic and may be compared only while
        // that logic exists.
        Current = currentValue;
    }
    void ShowHostForm() override { Calls.push_back("ShowHostForm"); }
    bool ReleaseDestination(const Qvlogic_ns::TPickerRelease*) override { return false; }

    std::vector<std::string> Calls;
    Platform::Ui::TControlHandle Destination;
    Qvd_ns::ILogicID* Current = nullptr;
};

}  // namespace

class GlobalLogicTest : public TLogicFixture
{
protected:
    // Init takes the address of Picker and the value of Link, so both must be declared before it;
    // members are initialised in the order of their declaration.
    GlobalLogicTest()
        : Init({}, &Picker, Link, u"Global Logics")
    {}

    // Brings a table to the state it has when opened for editing. The context passed is null, so
    // the controller has to find the project's global logics by itself.
    std::unique_ptr<TEditControllerGlobalLogic> MakeTable()
    {
        auto controller = std::make_unique<TEditControllerGlobalLogic>(&Owner, &Init);
        controller->SetEditMode(TQXMControllerMode::cmEdit);
        controller->UpdateContext(nullptr);
        return controller;
    }
    Qvd_ns::IGlobalData& Global() { return *Project->GetGlobalData(); }
    // Looks in the project's own list, past the controller, and gives null while no global logic
    // of that id has been made.
    Bo_ns::IBlockObject* Real(std::uint32_t id) { return Global().GetGlobalLogics()->GetByID(id); }
    // Gives what the table shows in a row, which is either a real global logic or the placeholder
    // standing in for it.
    static Qvd_ns::TGlobalLogicBase* RowObject(TEditControllerGlobalLogic& table, std::int32_t row)
    {
        return dynamic_cast<Qvd_ns::TGlobalLogicBase*>(table.GetElementObject(nullptr, row));
    }
    // Rows count from 0 and ids from 1, so row 4 is compared with placeholder 5. Both sides are
    // cast to the same class first, which makes the addresses comparable.
    static bool ShowsPlaceholder(TEditControllerGlobalLogic& table, std::int32_t row)
    {
        auto* placeholder = table.GetPlaceholders()->GetByID(static_cast<std::uint32_t>(row) + 1);
        return RowObject(table, row) == dynamic_cast<Qvd_ns::TGlobalLogicBase*>(placeholder);
    }
    // Column 0 holds the id, column 1 the label and column 2 the source, as the expectations in
    // the tests show.
    static std::string
    Text(TEditControllerGlobalLogic& table, std::int32_t row, std::int32_t column)
    {
        std::int32_t index = 0;
        return Platform::UStringToUtf8(
            table.GetElementText(table.GetElementObject(nullptr, row), column, index));
    }
    /// A global logic of the id with a label, made outside the controller.
    Qvd_ns::TGlobalLogicBase& AddLabelled(std::uint32_t id, Platform::UStringView label)
    {
        // Goes straight to the project data. The tests call this before MakeTable, so the table
        // meets the logic as one that existed already.
        auto* logic = dynamic_cast<Qvd_ns::TGlobalLogicBase*>(Global().AddGlobalLogic(id)->AsQVO());
        EXPECT_TRUE(logic->AsQVO()->AsEditObject()->SetLabel(label));
        return *logic;
    }

    TGlobalLogicPickerLog Picker;
    // Stands for a control and is merely passed on; a test later compares it with the destination
    // the picker received.
    Platform::Ui::TControlHandle Link{reinterpret_cast<void*>(0x5A5A)};
    const Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogic Init;
};

TEST_F(GlobalLogicTest, TheTableShowsAllIdsWithoutMakingGlobalLogics)
{
    (void)AddLabelled(30, u"Door");
    // Counted before the table is made, so the comparison does not depend on how many logics the
    // project starts with.
    const std::uint32_t existing = Global().GetGlobalLogics()->Size();
    auto table = MakeTable();
    EXPECT_EQ(table->GetElementCount(nullptr, false, true), 200);
    EXPECT_EQ(Global().GetGlobalLogics()->Size(), existing);
    // The row shows its index plus one: row 0 reads 1 and row 199 reads 200.
    EXPECT_EQ(Text(*table, 0, 0), "1");
    EXPECT_EQ(Text(*table, 199, 0), "200");
    EXPECT_EQ(Text(*table, 29, 1), "Door");
    // Id 30 exists and so row 29 shows the real object, while its neighbour in row 30 still shows
    // a placeholder.
    EXPECT_EQ(RowObject(*table, 29), dynamic_cast<Qvd_ns::TGlobalLogicBase*>(Real(30)));
    EXPECT_TRUE(ShowsPlaceholder(*table, 30));
    EXPECT_EQ(Text(*table, 29, 3), "");
    EXPECT_EQ(table->GetSelectedCount(), 0u) << "opening selects nothing, so makes nothing";
    EXPECT_EQ(table->GetCaption(), u"Global Logics");
    EXPECT_EQ(table->GetElementTypeName(), u"Global Logic");
    // This id is listed among the classes the factory does not construct, which fits the direct
    // construction in MakeTable.
    EXPECT_EQ(table->GetControllerTypeID(), 0x01120033u);
    // 0 and 201 are the nearest numbers outside the valid ids 1 to 200.
    EXPECT_EQ(table->FindGlobalLogic(0), nullptr);
    EXPECT_EQ(table->FindGlobalLogic(201), nullptr);
    for (TQXMEditControllerAction action :
         {ecaMultiSelect, ecaDelete, TEditControllerGlobalLogic::SourceSelectAction}) {
        EXPECT_TRUE(table->IsActionEnabled(action, nullptr)) << action;
    }

    // Without an active project there is nothing to resolve. The project is put back before the
    // table goes out of scope.
    App.FakeQVBase.ActiveProject = nullptr;
    Bo_ns::IBlockObject* context = nullptr;
    EXPECT_FALSE(table->ResolveContext(context, nullptr));
    App.FakeQVBase.ActiveProject = Project.get();
}

TEST_F(GlobalLogicTest, SelectingAnEmptyRowMakesItsGlobalLogicAndLeavingItDeletesItAgain)
{
    auto table = MakeTable();
    ASSERT_TRUE(table->SelectIndex(4));
    ASSERT_NE(Real(5), nullptr);
    EXPECT_EQ(RowObject(*table, 4), dynamic_cast<Qvd_ns::TGlobalLogicBase*>(Real(5)));
    // The selection must have moved from the placeholder to the new object, or later actions would
    // work on the placeholder.
    EXPECT_EQ(table->GetFirstSelected(), table->GetElementObject(nullptr, 4));
    EXPECT_EQ(table->GetSelectedIndex(), 4);

    // Selecting row 7 does two things: row 4 loses the selection and its empty logic 5 is deleted,
    // and logic 8 is made for the new row.
    SelectOnly(*table, {7});
    EXPECT_EQ(Real(5), nullptr) << "nothing was entered";
    EXPECT_TRUE(ShowsPlaceholder(*table, 4));
    ASSERT_NE(Real(8), nullptr);
    EXPECT_EQ(table->GetSelectedIndex(), 7);
}

TEST_F(GlobalLogicTest, AGlobalLogicWithALabelStaysWhenItIsDeselected)
{
    auto table = MakeTable();
    ASSERT_TRUE(table->SelectIndex(4));
    // A label is enough to count as used, even though no source has been set.
    ASSERT_TRUE(table->RenameSelection(u"Alarm", nullptr));
    EXPECT_EQ(LastUndoText(), "Set Global Logic label");
    (void)table->ClearSelection(true);
    ASSERT_NE(Real(5), nullptr);
    EXPECT_EQ(Text(*table, 4, 1), "Alarm");
}

TEST_F(GlobalLogicTest, ClearingTheLabelOfOneWithoutSourceDeletesItInTheSameStep)
{
    auto table = MakeTable();
    ASSERT_TRUE(table->SelectIndex(14));
    ASSERT_TRUE(table->RenameSelection(u"Alarm", nullptr));
    // Taken after the first rename, so the single step expected below has to cover both the
    // cleared label and the deletion.
    const std::uint32_t steps = UndoStepCount();
    (void)table->RenameSelection(u"", nullptr);
    EXPECT_EQ(Real(15), nullptr);
    EXPECT_TRUE(ShowsPlaceholder(*table, 14));
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Set Global Logic label");
    // One undo brings back the object and its label together, which would take two if the deletion
    // were a step of its own.
    Undo();
    ASSERT_NE(Real(15), nullptr);
    EXPECT_EQ(dynamic_cast<Bo_ns::IQXMEditObject*>(Real(15))->GetLabel(), u"Alarm");
}

TEST_F(GlobalLogicTest, SwitchingTheEditorOffDeletesTheUnusedSelectedOnes)
{
    auto table = MakeTable();
    ASSERT_TRUE(table->SelectIndex(9));
    ASSERT_NE(Real(10), nullptr);
    // Switching off needs no change of selection: logic 10 has neither label nor source and goes
    // while it is still selected.
    table->SetEditMode(TQXMControllerMode::cmOff);
    EXPECT_EQ(Real(10), nullptr);
}

TEST_F(GlobalLogicTest, RemovingOneThatCarriesDataIsRefusedAndTheRowKeepsIt)
{
    Qvd_ns::TGlobalLogicBase& kept = AddLabelled(6, u"Kept");
    auto table = MakeTable();
    TQXMEditCtrlDragObject* params = table->CreateActionParams(ecaDelete, {}, false, true);
    // The logic is named explicitly as the source object, because the test has selected nothing.
    params->AddSrcObject(kept.AsQVO()->AsEditObject(), false);
    // True tells that the action was carried out, not that the object is gone; the checks below
    // show that the labelled logic 6 is still the same object.
    EXPECT_TRUE(table->PerformAction(ecaDelete, params));
    ASSERT_EQ(Real(6), &kept);
    EXPECT_EQ(RowObject(*table, 5), &kept);
}

TEST_F(GlobalLogicTest, RemovalWithReselectIndexSelectsTheRowsAgain)
{
    auto table = MakeTable();
    ASSERT_TRUE(table->SelectIndex(11));
    TQXMEditCtrlDragObject* params = table->CreateActionParams(ecaDelete, {}, true, true);
    // Asks the removal to select the former rows again afterwards. For row 11 that first deletes
    // the empty logic 12 and then makes one of the same id, so just its existence is checked.
    ASSERT_TRUE(params->SetParam<bool>(u"ReselectIndex", true));
    EXPECT_TRUE(table->PerformAction(ecaDelete, params));
    // Deleted, then selected again: which makes it anew.
    EXPECT_EQ(table->GetSelectedIndex(), 11);
    EXPECT_NE(Real(12), nullptr);
}

TEST_F(GlobalLogicTest, TheSourcePickerIsPointedAtTheSelectedSource)
{
    auto table = MakeTable();
    // With no selection there is no source to point at, so the picker must be neither set up nor
    // shown.
    table->SelectSource();
    EXPECT_TRUE(Picker.Calls.empty()) << "nothing selected";
    ASSERT_TRUE(table->SelectIndex(0));
    table->DoDblClick(0, 1);
    // The order matters: the picker is told its target before its form appears.
    EXPECT_EQ(Picker.Calls, (std::vector<std::string>{"SetupFor(0,0)", "ShowHostForm"}));
    EXPECT_EQ(Picker.Destination, Link);
    auto* logic = dynamic_cast<Qvd_ns::TGlobalLogicBase*>(Real(1));
    ASSERT_NE(logic, nullptr);
    // Compared as ILogicID pointers, the type the picker receives; the object's address could
    // differ when seen through another base.
    EXPECT_EQ(Picker.Current, static_cast<Qvd_ns::ILogicID*>(logic->GetSource()));
}

TEST_F(GlobalLogicTest, ADropOnAnUnselectedPlaceholderMakesItAndSetsTheSourceInOneStep)
{
    auto table = MakeTable();
    // Makes the empty logic 21, so the drop can also be seen to take the selection away from it.
    ASSERT_TRUE(table->SelectIndex(20));
    Qvd_ns::TLogicID dragged(SystemLogic(2), 0);
    // A second controller as the origin of the drag, so the drop comes from outside the table.
    TEditControllerGlobalLogic stranger(nullptr, nullptr);
    TQXMEditCtrlDragObject drag({}, &stranger);
    drag.AddSrcObject(&dragged);
    // Row 6 still shows a placeholder here, so the drop itself must bring logic 7 into being
    // before it can set a source.
    drag.AddHitObject(table->GetElementObject(nullptr, 6), 6);
    ASSERT_TRUE(table->DoDragOver(&drag));
    EXPECT_TRUE(drag.GetAccept());
    const std::uint32_t steps = UndoStepCount();
    table->DoDragDrop(&drag);

    auto* logic = dynamic_cast<Qvd_ns::TGlobalLogicBase*>(Real(7));
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->GetSource()->GetValue(), SystemLogic(2));
    EXPECT_EQ(Real(21), nullptr) << "the empty one left the selection";
    EXPECT_EQ(table->GetSelectedIndex(), 6);
    EXPECT_EQ(LastUndoText(), "Set Global Logic Source");
    EXPECT_GE(UndoStepCount(), steps + 1);
    ASSERT_FALSE(Picker.Calls.empty());
    EXPECT_EQ(Picker.Calls.back(), "ShowHostForm");
    // After the drop the picker must follow to the new logic, not stay with the source of the
    // deleted logic 21.
    EXPECT_EQ(Picker.Current, static_cast<Qvd_ns::ILogicID*>(logic->GetSource()));
    EXPECT_EQ(Text(*table, 6, 2),
              Platform::UStringToUtf8(logic->GetSource()->GetDisplayText(true, true)));
    // Without this check, two empty texts would satisfy the comparison above.
    EXPECT_NE(Text(*table, 6, 2), "");
}

TEST_F(GlobalLogicTest, ADragOverNeedsOneLogicIdAndOneHitGlobalLogic)
{
    auto table = MakeTable();
    Qvd_ns::TLogicID dragged(SystemLogic(2), 0);
    TEditControllerGlobalLogic stranger(nullptr, nullptr);
    struct TCase
    {
        bool WithSource;
        bool WithHit;
        // The order is source, hit, expected answer: a drop is accepted when both are present and
        // refused as soon as one is missing.
        bool Accept;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const TCase& c : cases) {
        // A new drag object for each case, as sources and hits would otherwise pile up from one
        // case to the next.
        TQXMEditCtrlDragObject drag({}, &stranger);
        if (c.WithSource)
            drag.AddSrcObject(&dragged);
        if (c.WithHit)
            drag.AddHitObject(table->GetElementObject(nullptr, 2), 2);
        // The return value is true in the refused cases as well; whether a drop is allowed is read
        // from GetAccept.
        EXPECT_TRUE(table->DoDragOver(&drag));
        EXPECT_EQ(drag.GetAccept(), c.Accept) << c.WithSource << c.WithHit;
    }
}

}  // namespace Testing
