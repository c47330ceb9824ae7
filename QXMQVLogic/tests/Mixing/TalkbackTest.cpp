// The talkback grid: its caption row, the cells and their clicks, the member actions and the
// destination list of a source set in one step.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Mixers/TalkbackMatrix.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Mixing/Ctrltalkback.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <string>

namespace Testing {

using Qvlogic_ns::TEditControllerTalkback;
using namespace Qxm_ctrls;

namespace {

constexpr TQXMEditControllerAction SourceActions[] = {ecaDelete, 104, 105, 106};
constexpr TQXMEditControllerAction AllActions[] = {ecaAdd, ecaDelete, 104, 105, 106};

}  // namespace

class TalkbackTest : public SnapshotsFixture
{
protected:
    TalkbackTest()
    {
        System = Project->GetGlobalData()->GetTalkbackSystem();
        Bo_ns::TQXMPropertyData device(static_cast<std::int32_t>(Device->AsQVO()->AsBO()->GetID()));
        (void)System->AsQVO()->AsPropertyManager()->SetPropertyValue(u"MatrixDeviceID", device);
        for (const char16_t* name : {u"Studio", u"Control", u"Booth"}) {
            Bo_ns::IBlockObject* member = Members().Insert(Bo_ns::END);
            (void)dynamic_cast<Bo_ns::IQXMEditObject*>(member)->SetLabel(name);
        }
        if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
            undo->ClearHistory();
    }

    Bo_ns::TBOBaseVector& Members() { return *System->GetMatrix()->GetMembers()->AsVector(); }
    std::unique_ptr<TFillCounting<TEditControllerTalkback>> MakeGrid()
    {
        return Make<TEditControllerTalkback>(System->AsQVO()->AsBO());
    }
    static std::uint32_t Area(std::uint32_t source, std::uint32_t destination)
    {
        return destination * 65536u + source;
    }

    Qvd_ns::ITalkbackSystem* System = nullptr;
};

TEST_F(TalkbackTest, TheSystemStandsForItsMembersBehindACaptionRow)
{
    auto grid = MakeGrid();
    ASSERT_EQ(grid->GetMatrix(), System->GetMatrix());
    EXPECT_EQ(grid->GetSystem(), System);
    EXPECT_EQ(grid->GetMaxMembers(), System->GetMaxMembers());
    EXPECT_GT(grid->GetMaxMembers(), 3u);
    ASSERT_EQ(Rows(*grid), 4);
    struct TCase
    {
        std::int32_t Row;
        std::int32_t Column;
        const char* Expected;
    };
    const TCase cases[] = {
        {0, 0, "Source \\ Destination"},
        {0, 1, "Studio"},
        {0, 3, "Booth"},
        {0, 4, ""},
        {1, 0, "Studio"},
        {3, 0, "Booth"},
        {2, 2, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Text(*grid, c.Row, c.Column), c.Expected) << c.Row << "," << c.Column;
}

TEST_F(TalkbackTest, TheCaptionRowIsNeverSelectedAndActionsNeedOneSource)
{
    auto grid = MakeGrid();
    (void)grid->ClearSelection(true);
    (void)grid->SelectIndex(0);
    EXPECT_EQ(grid->GetSelectedCount(), 0u);
    for (TQXMEditControllerAction action : SourceActions)
        EXPECT_FALSE(Enabled(*grid, action)) << action;
    // One source at a time: selecting another row replaces the selection.
    (void)grid->SelectIndex(1);
    (void)grid->SelectIndex(2);
    EXPECT_EQ(grid->GetSelectedCount(), 1u);
    SelectOnly(*grid, {2});
    for (TQXMEditControllerAction action : SourceActions)
        EXPECT_TRUE(Enabled(*grid, action)) << action;
    EXPECT_TRUE(Enabled(*grid, ecaAdd));
}

TEST_F(TalkbackTest, AClickSwitchesTheConnectionInOneUndoStep)
{
    auto grid = MakeGrid();
    ASSERT_EQ(grid->DescribeCell(1, 2).State, 0);
    EXPECT_FALSE(grid->DescribeCell(1, 2).HasListEntry);
    EXPECT_EQ(grid->DescribeCell(1, 2).AreaID, Area(0, 1));
    const std::uint32_t steps = UndoStepCount();
    grid->CellClicked(Area(0, 1), TEditControllerTalkback::ConnectionPart);
    const Qvlogic_ns::TTalkbackCell cell = grid->DescribeCell(1, 2);
    EXPECT_NE(cell.State, 0);
    EXPECT_EQ(cell.State, System->GetMatrix()->GetCell(0, 1) & 0x3F);
    EXPECT_TRUE(cell.HasListEntry);
    EXPECT_FALSE(cell.HasPriority) << "the destination has no red-light logic";
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Switch Talkback Connection");
}

TEST_F(TalkbackTest, AClickOnACellTheMatrixNoLongerHasIsIgnored)
{
    auto grid = MakeGrid();
    const std::uint32_t steps = UndoStepCount();
    grid->CellClicked(Area(3, 0), TEditControllerTalkback::ConnectionPart);
    grid->CellClicked(Area(0, 7), TEditControllerTalkback::ListEntryPart);
    EXPECT_EQ(UndoStepCount(), steps);
    EXPECT_EQ(grid->DescribeCell(4, 1).State, 0);
    EXPECT_EQ(grid->DescribeCell(1, 4).AreaID, 0u);
}

TEST_F(TalkbackTest, ASourcesDestinationListIsSetInOneStep)
{
    auto grid = MakeGrid();
    grid->CellClicked(Area(0, 1), TEditControllerTalkback::ConnectionPart);
    grid->CellClicked(Area(0, 2), TEditControllerTalkback::ConnectionPart);
    SelectOnly(*grid, {1});
    ASSERT_TRUE(grid->PerformAction(TEditControllerTalkback::ListNoneAction, nullptr));
    EXPECT_FALSE(grid->DescribeCell(1, 2).ListEntryTicked);
    EXPECT_FALSE(grid->DescribeCell(1, 3).ListEntryTicked);
    ASSERT_TRUE(grid->PerformAction(TEditControllerTalkback::ListAllAction, nullptr));
    EXPECT_TRUE(grid->DescribeCell(1, 2).ListEntryTicked);
    EXPECT_TRUE(grid->DescribeCell(1, 3).ListEntryTicked);
    grid->CellClicked(Area(0, 1), TEditControllerTalkback::ListEntryPart);
    EXPECT_FALSE(grid->DescribeCell(1, 2).ListEntryTicked);
    EXPECT_EQ(LastUndoText(), "Switch Talkback List Entry");
}

TEST_F(TalkbackTest, MembersAreAddedAndRemoved)
{
    auto grid = MakeGrid();
    ASSERT_TRUE(grid->PerformAction(ecaAdd, nullptr));
    EXPECT_EQ(Members().Size(), 4u);
    grid->UpdateObjectsList();
    ASSERT_EQ(Rows(*grid), 5);
    SelectOnly(*grid, {1});
    ASSERT_TRUE(grid->PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(Members().Size(), 3u);
}

TEST_F(TalkbackTest, WithoutATalkbackSystemNothingIsOffered)
{
    auto grid = Make<TEditControllerTalkback>(Device->AsQVO()->AsBO());
    EXPECT_EQ(grid->GetMatrix(), nullptr);
    for (TQXMEditControllerAction action : AllActions)
        EXPECT_FALSE(Enabled(*grid, action)) << action;
    grid->CellClicked(Area(0, 1), TEditControllerTalkback::ConnectionPart);
    EXPECT_EQ(grid->DescribeCell(1, 2).State, 0);
}

TEST_F(TalkbackTest, PriorityIsOfferedOnlyToADestinationWithARedLight)
{
    auto grid = MakeGrid();
    grid->CellClicked(Area(0, 1), TEditControllerTalkback::ConnectionPart);
    grid->CellClicked(Area(0, 2), TEditControllerTalkback::ConnectionPart);
    auto* booth = dynamic_cast<Qvd_ns::IQVObject*>(Members().GetByIndex(2));
    Bo_ns::TQXMPropertyManager* properties = booth->AsPropertyManager();
    auto* redLight = properties->GetPropValue<Qvd_ns::TLogicID>(u"RedLightLogic");
    ASSERT_NE(redLight, nullptr);
    ASSERT_TRUE(redLight->SetAddress(12));
    EXPECT_FALSE(grid->DescribeCell(1, 2).HasPriority);
    const Qvlogic_ns::TTalkbackCell cell = grid->DescribeCell(1, 3);
    EXPECT_TRUE(cell.HasPriority);
    EXPECT_FALSE(cell.PriorityTicked);
    grid->CellClicked(Area(0, 2), TEditControllerTalkback::PriorityPart);
    EXPECT_TRUE(grid->DescribeCell(1, 3).PriorityTicked);
    EXPECT_EQ(LastUndoText(), "Switch Talkback Priority");
}

}  // namespace Testing
