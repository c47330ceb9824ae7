// The storage positions of a device for the chosen channel snapshot type: the check boxes,
// the position objects made and removed as positions are used and released, the names of the
// types per position and the list that follows the device's number of positions.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Audio/SnapshotPosition.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Snapshots/Ctrlchsnappos.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerChSnapPos;
using namespace Qxm_ctrls;

// Works with two snapshot types, ids 2 and 3, which belong to the project, while the position
// objects belong to a device and are found there by the type's id. Rows and IsAllowed count
// positions from 0, and the first column shows them from 1.
class ChSnapPosTest : public SnapshotsFixture
{
protected:
    // The check state of a ticked box, both as Click sends it and as State reads it back; a clear
    // box is 0.
    static constexpr std::int32_t Ticked = 2;

    ChSnapPosTest()
    {
        AddType(2, u"TypeA");
        AddType(3, u"TypeB");
        // Adding the types must not count as undo steps, since one test expects a count of exactly
        // 0.
        if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
            undo->ClearHistory();
    }

    void AddType(std::uint32_t id, const char16_t* name)
    {
        Bo_ns::IBlockObject* type =
            Project->GetGlobalData()->GetSnapshotTypes()->Insert(Bo_ns::END);
        auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(type);
        // A fatal assertion leaves just this function, so the constructor would go on with the
        // next type.
        ASSERT_NE(providing, nullptr);
        (void)providing->GetItemIDProvider()->SetIDValue(id);
        (void)dynamic_cast<Bo_ns::IQXMEditObject*>(type)->SetLabel(name);
    }
    auto MakePositions(std::uint32_t type)
    {
        auto positions = Make<TEditControllerChSnapPos>(Device->AsQVO()->AsBO());
        // The type is chosen after the context is set, so the controller already has its device
        // when the boxes are worked out.
        positions->SetSnapshotType(type);
        return positions;
    }
    Bo_ns::IBlockObject* PositionObject(std::uint32_t type, Qvd_ns::IBaseDevice* device = nullptr)
    {
        // Null tells that the type has no position object on the device. Without a device argument
        // the fixture's own is searched.
        return (device ? device : Device)->GetSnapshotChannelPositions().GetByID(type);
    }
    /// Selects exactly the rows and applies the state as the view does.
    static void
    Click(TEditControllerChSnapPos& positions, std::vector<std::int32_t> rows, std::int32_t state)
    {
        (void)positions.ClearSelection(true);
        // The earlier selection was cleared, so no row left over from a previous click is changed
        // too. A row that can't be selected ends the function before the state is applied.
        for (std::int32_t row : rows)
            ASSERT_TRUE(positions.SelectIndex(row));
        // One call covers the whole selection, so several rows make a single undo step.
        positions.DoOnCheckStateChanged(static_cast<Platform::WPARAM>(state));
    }
    static std::int32_t State(TEditControllerChSnapPos& positions, std::int32_t row)
    {
        return positions.GetCheckState(positions.GetElementObject(nullptr, row));
    }
};

TEST_F(ChSnapPosTest, OneRowPerStoragePositionOfTheDevice)
{
    // Set before the controller is made, so that it finds six positions for the device; the scope
    // lasts to the end of the test.
    const TConstantsScope constants("[Default]\r\nMAX_CHANNEL_SETUPS=6\r\n");
    auto positions = MakePositions(2);
    EXPECT_EQ(positions->GetDevice(), Device);
    ASSERT_EQ(positions->GetPositionCount(), 6u);
    ASSERT_EQ(Rows(*positions), 6);
    for (std::int32_t row = 0; row < 6; ++row) {
        EXPECT_EQ(Text(*positions, row, 0), std::to_string(row + 1));
        EXPECT_EQ(Text(*positions, row, 1), "");
        EXPECT_EQ(positions->GetCheckType(positions->GetElementObject(nullptr, row)), 2);
        EXPECT_EQ(State(*positions, row), 0) << row;
    }
    EXPECT_EQ(positions->GetElementTypeName(), u"Ch Snapshot Type");
    EXPECT_EQ(positions->GetControllerTypeID(), 0x0112003Du);
    EXPECT_TRUE(Enabled(*positions, ecaMultiSelect));

    Bo_ns::IBlockObject* context = Mixer->AsQVO()->AsBO();
    // ResolveContext is given its node by the fake navigator, so the mixer is set there as well as
    // in the argument. The node goes back to null afterwards so that it does not affect later
    // calls.
    App.FakeNavigator.Node = context;
    EXPECT_FALSE(positions->ResolveContext(context, nullptr)) << "a mixer is no device";
    App.FakeNavigator.Node = nullptr;
}

TEST_F(ChSnapPosTest, TickingMakesTheTypesObjectAndClearingTheLastRemovesIt)
{
    const TConstantsScope constants("[Default]\r\nMAX_CHANNEL_SETUPS=6\r\n");
    auto positions = MakePositions(2);
    ASSERT_EQ(PositionObject(2), nullptr);
    const std::uint32_t steps = UndoStepCount();
    // Rows 1 and 3 are the positions shown as 2 and 4. Making the object and allowing both
    // positions add up to one undo step.
    Click(*positions, {1, 3}, Ticked);
    auto* used = dynamic_cast<Qvd_ns::ISnapshotPosition*>(PositionObject(2));
    ASSERT_NE(used, nullptr);
    EXPECT_TRUE(used->IsAllowed(1));
    EXPECT_TRUE(used->IsAllowed(3));
    EXPECT_FALSE(used->IsAllowed(2));
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Modify Ch Snapshot Storage Position");
    EXPECT_EQ(State(*positions, 1), Ticked);
    EXPECT_EQ(State(*positions, 2), 0);

    // Position 3 is still allowed after this, so the object has to stay; the next click clears the
    // last one and the object goes with it.
    Click(*positions, {1}, 0);
    ASSERT_NE(PositionObject(2), nullptr) << "position 4 is still used";
    Click(*positions, {3}, 0);
    EXPECT_EQ(PositionObject(2), nullptr);
    EXPECT_EQ(State(*positions, 3), 0);

    Click(*positions, {4}, Ticked);
    Bo_ns::IBlockObject* again = PositionObject(2);
    ASSERT_NE(again, nullptr);
    // The object made after the removal has the type's id again, so the lookup by type keeps
    // working.
    EXPECT_EQ(again->GetID(), 2u);
    EXPECT_TRUE(dynamic_cast<Qvd_ns::ISnapshotPosition*>(again)->IsAllowed(4));
}

TEST_F(ChSnapPosTest, AClickThatChangesNothingLeavesNoStepAndNoRebuild)
{
    const TConstantsScope constants("[Default]\r\nMAX_CHANNEL_SETUPS=6\r\n");
    auto positions = MakePositions(2);
    Click(*positions, {2}, Ticked);
    const std::uint32_t steps = UndoStepCount();
    // Counted after the first click, so the numbers below measure the repeated one alone.
    const std::int32_t fills = positions->Fills;
    Click(*positions, {2}, Ticked);
    EXPECT_EQ(UndoStepCount(), steps);
    EXPECT_EQ(positions->Fills, fills);
}

TEST_F(ChSnapPosTest, APositionUsedByTwoTypesNamesBoth)
{
    const TConstantsScope constants("[Default]\r\nMAX_CHANNEL_SETUPS=6\r\n");
    auto positions = MakePositions(2);
    Click(*positions, {0, 5}, Ticked);
    // Type 2 now uses positions 0 and 5. Type 3 adds itself to 5, and the names column lists the
    // users of a position whichever type is chosen, so row 0 still reads "TypeA".
    positions->SetSnapshotType(3);
    Click(*positions, {5}, Ticked);
    EXPECT_EQ(Text(*positions, 5, 2), "TypeA, TypeB");
    EXPECT_EQ(Text(*positions, 0, 2), "TypeA");
    EXPECT_EQ(Text(*positions, 3, 2), "");
}

TEST_F(ChSnapPosTest, AnotherTypeRefreshesTheBoxesWithoutARebuild)
{
    const TConstantsScope constants("[Default]\r\nMAX_CHANNEL_SETUPS=6\r\n");
    auto positions = MakePositions(2);
    Click(*positions, {0}, Ticked);
    positions->SetSnapshotType(3);
    Click(*positions, {4}, Ticked);
    // Both types have their position by now, type 2 at 0 and type 3 at 4, so the changes of type
    // that follow are the sole possible cause of a refill.
    const std::int32_t fills = positions->Fills;
    positions->SetSnapshotType(2);
    EXPECT_EQ(positions->Fills, fills);
    EXPECT_EQ(positions->GetSnapshotType(), 2u);
    EXPECT_EQ(State(*positions, 0), Ticked);
    EXPECT_EQ(State(*positions, 4), 0);
    positions->SetSnapshotType(3);
    EXPECT_EQ(State(*positions, 0), 0);
    EXPECT_EQ(State(*positions, 4), Ticked);
    EXPECT_EQ(positions->Fills, fills);
    positions->SetSnapshotType(0);
    // Type 0 matches no type, so the box is clear although type 3 still uses position 4.
    EXPECT_EQ(State(*positions, 4), 0) << "no type chosen";
}

TEST_F(ChSnapPosTest, ANewDeviceWithAnotherNumberResizesTheListAndClearsTheSelection)
{
    // A device without units reads the section of controller type 0.
    const TConstantsScope constants(
        "[Default]\r\nMAX_CHANNEL_SETUPS=6\r\n[0]\r\nMAX_CHANNEL_SETUPS=3\r\n");
    // The added device has no units and so gets 3 positions from section [0], while the fixture's
    // device gets 6 from the default section.
    Qvd_ns::IBaseDevice& other = AddDevice();
    auto positions = MakePositions(2);
    ASSERT_EQ(Rows(*positions), 6);
    // The last of six rows, which has no counterpart in a list of three.
    SelectOnly(*positions, {5});
    positions->SetContext(other.AsQVO()->AsBO(), true, nullptr);
    EXPECT_EQ(positions->GetDevice(), &other);
    EXPECT_EQ(positions->GetPositionCount(), 3u);
    EXPECT_EQ(Rows(*positions), 3);
    // Row 6 went; what stays selected is at most the first row the list selects by itself.
    EXPECT_LE(positions->GetSelectedIndex(), 0);
    // Row 2 is the last row of the shorter list. The object has to appear on the new device and
    // not on the first one.
    Click(*positions, {2}, Ticked);
    EXPECT_NE(PositionObject(2, &other), nullptr);
    EXPECT_EQ(PositionObject(2), nullptr);
}

TEST_F(ChSnapPosTest, WithoutADeviceAClickChangesNothing)
{
    const TConstantsScope constants("[Default]\r\nMAX_CHANNEL_SETUPS=6\r\n");
    auto positions = MakePositions(2);
    SelectOnly(*positions, {0});
    positions->SetContext(Mixer->AsQVO()->AsBO(), true, nullptr);
    EXPECT_EQ(positions->GetDevice(), nullptr);
    EXPECT_EQ(Rows(*positions), 0);
    // Called directly because Click asserts that its rows can be selected, and the list has no
    // rows here.
    positions->DoOnCheckStateChanged(Ticked);
    EXPECT_EQ(PositionObject(2), nullptr);
    // The count is absolute and relies on the history having been cleared in the constructor.
    EXPECT_EQ(UndoStepCount(), 0u);
}

}  // namespace Testing
