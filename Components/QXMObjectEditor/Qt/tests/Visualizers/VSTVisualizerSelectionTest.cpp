/*
 * Follows the selection in both directions: clicks, keys and check boxes go from the tree to the
 * controller, while selections made in code go from the controller to the tree. The tests compare
 * the controller's set of element indices with the selected state of the nodes. A recording slave
 * counts the announcements, which shows whether a change comes back as an echo. Tree events during
 * an open view update are ignored, and a check box change is posted, so the message loop has to
 * run before it can be seen.
 */
#include "VSTFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingSlave.h>
#include <Platform/Loop/EventLoop.h>

#include <gmock/gmock.h>

#include <QTest>

#include <algorithm>

namespace VSTTests {

using testing::ElementsAre;

// Starts each test with five elements, "Mixer 1" to "Mixer 5" at indices 0 to 4, and nothing
// selected.
class VSTSelection : public VSTFixture
{
protected:
    // The order matters: the rows must exist and the tree must be on screen before a click can be
    // aimed at a row.
    VSTSelection()
    {
        AddMixers(5);
        Controller->Rebuild();
        ShowTree();
    }

    // Sends a mouse event to the viewport, so the tree's own selection code runs as it does for a
    // user. The row has to be scrolled into view first.
    void Click(PVirtualNode node, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(Tree.viewport(), Qt::LeftButton, modifiers, RowCentre(node));
    }
    // Adds the indices one by one through the controller, without touching the tree. The tests
    // call AllowMultiSelect before they pass more than one index.
    void SelectInController(std::initializer_list<std::int32_t> indices)
    {
        for (const std::int32_t index : indices)
            (void)Controller->SelectIndex(index);
    }
};

TEST_F(VSTSelection, ClickingARowSelectsItsElementAndTellsTheSlavesOnce)
{
    Testing::TCallLog log;
    // The slave is a local object, so the test removes it from the controller before it goes out
    // of scope.
    Testing::TRecordingSlave slave("slave", log);
    slave.Reasons = Qxm_ctrls::surSelection;
    ASSERT_TRUE(Controller->AddSlave(&slave));
    // Drops whatever was heard while joining, so that the count below covers the click alone.
    slave.Heard.clear();
    Click(Node(2));
    EXPECT_THAT(Controller->Selection(), ElementsAre(2u));
    EXPECT_EQ(std::count(slave.Heard.begin(), slave.Heard.end(), Qxm_ctrls::surSelection), 1);
    // A click without a modifier replaces the selection, so 2 gives way to 4.
    Click(Node(4));
    EXPECT_THAT(Controller->Selection(), ElementsAre(4u));
    EXPECT_TRUE(Tree.Selected(Node(4)));
    EXPECT_FALSE(Tree.Selected(Node(2)));
    (void)Controller->RemoveSlave(&slave);
}

TEST_F(VSTSelection, AClickTellsTheControllerTheFirstSelectedElementsObject)
{
    Controller->AllowMultiSelect();
    Controller->Rebuild();
    Click(Node(2));
    Click(Node(4), Qt::ControlModifier);
    // Both entries are element 2. After the first click the selection is {2}, after the second {2,
    // 4}, and its first element is reported, not the row clicked last.
    EXPECT_THAT(Controller->SelectionClicks, ElementsAre(Controller->GetElementObject(nullptr, 2),
                                                         Controller->GetElementObject(nullptr, 2)));
}

TEST_F(VSTSelection, TheControllersSelectionReachesTheTreeWithTheNextRebuild)
{
    SelectInController({3});
    RefreshView();
    EXPECT_TRUE(Tree.Selected(Node(3)));
    EXPECT_FALSE(Tree.Selected(Node(0)));
    EXPECT_THAT(Controller->Selection(), ElementsAre(3u));
}

TEST_F(VSTSelection, ASelectionMadeInCodeShowsAtOnceWithoutComingBack)
{
    Testing::TCallLog log;
    Testing::TRecordingSlave slave("slave", log);
    slave.Reasons = Qxm_ctrls::surSelection;
    ASSERT_TRUE(Controller->AddSlave(&slave));
    SelectInController({3});
    EXPECT_TRUE(Tree.Selected(Node(3)));
    slave.Heard.clear();
    (void)Controller->ClearSelection(false);
    // Clearing with false adds no announcement of its own, so clearing and selecting 1 together
    // count as one.
    SelectInController({1});
    EXPECT_TRUE(Tree.Selected(Node(1)));
    EXPECT_FALSE(Tree.Selected(Node(3)));
    EXPECT_THAT(Controller->Selection(), ElementsAre(1u));
    // The tree's change went to nobody: the slaves heard the one selection.
    EXPECT_EQ(std::count(slave.Heard.begin(), slave.Heard.end(), Qxm_ctrls::surSelection), 1);

    Controller->AllowMultiSelect();
    Controller->Rebuild();
    SelectInController({1, 4});
    EXPECT_TRUE(Tree.Selected(Node(1)));
    EXPECT_TRUE(Tree.Selected(Node(4)));
    EXPECT_THAT(Controller->Selection(), ElementsAre(1u, 4u));
    (void)Controller->ClearSelection(true);
    // Clearing with true empties the tree at once, with no rebuild in between.
    EXPECT_TRUE(Tree.SelectedNodes().empty());
    (void)Controller->RemoveSlave(&slave);
}

TEST_F(VSTSelection, ASelectedElementNotShownYetStaysSelectedWhenTheUserAddsOne)
{
    // These come on top of the fixture's five, which makes 305 elements, so index 250 exists.
    AddMixers(300);
    Controller->AllowMultiSelect();
    Controller->Rebuild();
    Testing::WaitForFrame(Tree);
    SelectInController({250});
    // A rebuild of the view alone: row 250 is far below the first screen.
    Controller->RebuildView();
    PVirtualNode far = Tree.GetChildAt(nullptr, 250);
    ASSERT_NE(far, nullptr);
    // The node must carry the selection although its row has not been on screen. If only the
    // controller knew of it, a later click taking over the tree's selected nodes could lose it.
    EXPECT_TRUE(Tree.Selected(far));
    // The rebuild scrolled to the selected row; the user scrolls back up.
    Tree.scrollToTop();
    Testing::WaitForFrame(Tree);
    // Control adds row 1 to the selection, and 250 has to survive although it is out of sight
    // again.
    Click(Node(1), Qt::ControlModifier);
    EXPECT_THAT(Controller->Selection(), ElementsAre(1u, 250u));
}

TEST_F(VSTSelection, SelectingWhileAViewUpdateIsOpenChangesNothing)
{
    TVSTVisualizer& visualizer = *Visualizer();
    visualizer.BeginUpdateView(Controller.get());
    Tree.SetSelected(Node(1), true);
    // Calling the handler directly makes sure it runs while the update is open.
    Tree.OnChange(&Tree, Node(1));
    EXPECT_TRUE(Controller->Selection().empty());
    // Ending the update rebuilds the view, and the controller's selection overrides what was set
    // in the tree meanwhile.
    visualizer.EndUpdateView(Controller.get());
    // The rebuild took the controller's selection, which had none.
    EXPECT_FALSE(Tree.Selected(Node(1)));
    // Outside an update the same change reaches the controller.
    Tree.SetSelected(Node(1), true);
    Tree.OnChange(&Tree, Node(1));
    EXPECT_THAT(Controller->Selection(), ElementsAre(1u));
}

TEST_F(VSTSelection, ANodeTheControllerRefusesIsDeselectedAtOnce)
{
    // Refusal goes by label: "Mixer 3" is the element at index 2.
    Controller->Refused.insert(u"Mixer 3");
    Click(Node(2));
    EXPECT_FALSE(Tree.Selected(Node(2)));
    EXPECT_TRUE(Controller->Selection().empty());
    // A refused node must not block the next one.
    Click(Node(1));
    EXPECT_TRUE(Tree.Selected(Node(1)));
    EXPECT_THAT(Controller->Selection(), ElementsAre(1u));
}

TEST_F(VSTSelection, DoubleClickingAnUnselectedNodeSelectsOnlyItThenTellsTheController)
{
    Controller->AllowMultiSelect();
    SelectInController({0, 1});
    RefreshView();
    ASSERT_TRUE(Tree.Selected(Node(1)));
    // OnDblClick carries no position, so the node is found from the mouse cursor, which has to be
    // placed first.
    PointAt(Node(3));
    Tree.OnDblClick(&Tree);
    EXPECT_THAT(Controller->Selection(), ElementsAre(3u));
    // The pair is element index and column; without header columns the column is NoColumn.
    EXPECT_THAT(Controller->DblClicks, ElementsAre(std::make_pair(3, Virtualtrees::NoColumn)));
    // The GUI must not be left locked once the selection has been replaced.
    EXPECT_FALSE(Controller->IsGUILocked());
}

TEST_F(VSTSelection, DoubleClickingASelectedNodeKeepsTheSelection)
{
    Controller->AllowMultiSelect();
    SelectInController({1, 3});
    RefreshView();
    PointAt(Node(3));
    Tree.OnDblClick(&Tree);
    // Node 3 was already part of the selection, so {1, 3} stays whole where an unselected node
    // would have replaced it.
    EXPECT_THAT(Controller->Selection(), ElementsAre(1u, 3u));
    EXPECT_THAT(Controller->DblClicks, ElementsAre(std::make_pair(3, Virtualtrees::NoColumn)));
}

TEST_F(VSTSelection, DoubleClickingBelowTheRowsTellsIndexMinusOne)
{
    // Five rows of 18 pixels end at 90, so a point at height 100 lies below the last one.
    QCursor::setPos(Tree.viewport()->mapToGlobal(QPoint(20, 100)));
    Tree.OnDblClick(&Tree);
    EXPECT_THAT(Controller->DblClicks, ElementsAre(std::make_pair(-1, Virtualtrees::NoColumn)));
    EXPECT_TRUE(Controller->Selection().empty());
}

// One starting selection and the selection expected after the box of element 3 is checked.
struct TCheckCase
{
    const char* Name;
    std::vector<std::int32_t> Selected;
    std::set<std::uint32_t> Afterwards;
};

class VSTCheckBoxes : public VSTSelection, public testing::WithParamInterface<TCheckCase>
{};

TEST_P(VSTCheckBoxes, ACheckBoxSelectsItsElementOnlyWithAtMostOneSelectedThenPostsTheState)
{
    Controller->AllowMultiSelect();
    // Set before the rebuild, which hands the check type to the nodes.
    Controller->CheckType = Virtualtrees::ctCheckBox;
    Controller->Rebuild();
    for (const std::int32_t index : GetParam().Selected)
        (void)Controller->SelectIndex(index);
    RefreshView();
    PVirtualNode node = Node(3);
    EXPECT_EQ(Tree.CheckType(node), Virtualtrees::ctCheckBox);
    // The state is set before the event is raised, because the message posted by the handler
    // carries that state.
    Tree.SetCheckState(node, Virtualtrees::csCheckedNormal);
    Tree.OnChecked(&Tree, node);
    // With none or one selected, element 3 becomes the whole selection: {} and {1} both end as
    // {3}. With {0, 1} the selection is left alone, so checking a box does not destroy a multiple
    // selection.
    EXPECT_EQ(Controller->Selection(), GetParam().Afterwards);
    // Posted: the controller hears it once the loop runs.
    EXPECT_TRUE(Controller->Messages.empty());
    Platform::ProcessMessages();
    // The message arrives in all three cases, also where the selection did not change.
    EXPECT_THAT(Controller->Messages,
                ElementsAre(std::make_pair(Qxm_ctrls::QXM_WM_EC_CHECK_CHANGED,
                                           Platform::WPARAM{Virtualtrees::csCheckedNormal})));
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         VSTCheckBoxes,
                         testing::Values(TCheckCase{"NoneSelected", {}, {3}},
                                         TCheckCase{"OneOtherSelected", {1}, {3}},
                                         TCheckCase{"TwoOthersSelected", {0, 1}, {0, 1}}),
                         [](const testing::TestParamInfo<TCheckCase>& param) {
                             // The name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores.
                             return std::string(param.param.Name);
                         });

TEST_F(VSTSelection, ACheckBoxChangedDuringAViewUpdateIsIgnored)
{
    TVSTVisualizer& visualizer = *Visualizer();
    visualizer.BeginUpdateView(Controller.get());
    Tree.OnChecked(&Tree, Node(2));
    visualizer.EndUpdateView(Controller.get());
    // Runs the loop so that a message wrongly posted during the update would show up here.
    Platform::ProcessMessages();
    EXPECT_TRUE(Controller->Messages.empty());
    EXPECT_TRUE(Controller->Selection().empty());
}

TEST_F(VSTSelection, EnteringTheTreeTellsTheControllerTheFirstSelectedElement)
{
    Tree.OnEnter(&Tree);
    ASSERT_EQ(Controller->Focused.size(), 1u);
    // With nothing selected the controller is still told, with a null object.
    EXPECT_EQ(Controller->Focused[0], nullptr);
    SelectInController({2});
    RefreshView();
    Tree.OnEnter(&Tree);
    ASSERT_EQ(Controller->Focused.size(), 2u);
    EXPECT_EQ(TViewController::LabelOf(Controller->Focused[1]), u"Mixer 3");
}

TEST_F(VSTSelection, TheFirstSelectedElementIsTheOneEarliestInTheTree)
{
    Controller->AllowMultiSelect();
    RefreshView();
    // Selected in reverse on purpose: 3 comes first in time, 1 comes first in the tree, and the
    // tree's order decides.
    Tree.SetSelected(Node(3), true);
    Tree.SetSelected(Node(1), true);
    EXPECT_THAT(Controller->Selection(), ElementsAre(1u, 3u));
    Tree.OnEnter(&Tree);
    ASSERT_FALSE(Controller->Focused.empty());
    EXPECT_EQ(TViewController::LabelOf(Controller->Focused.back()), u"Mixer 2");
}

TEST_F(VSTSelection, EscapeClearsTheSelectionThroughTheController)
{
    SelectInController({2});
    RefreshView();
    Platform::Ui::TVirtualKey key = Platform::Ui::VK_ESCAPE;
    Tree.OnKeyDown(&Tree, key, {});
    // The key is passed by reference and comes back unchanged, so the handler does not mark it as
    // used up.
    EXPECT_EQ(key, Platform::Ui::VK_ESCAPE);
    EXPECT_TRUE(Controller->Selection().empty());
}

}  // namespace VSTTests
