/*
 * Checks how nested element lists become branches: how children are counted, when a branch is
 * hidden and which branches are open. A branch is opened either by the view during a rebuild or by
 * SetExpanded, and the controller can refuse both. Open branches are remembered by the index in
 * their node's record, which lets the next rebuild open them again. Tree mode takes two settings,
 * one in the controller's options and one in the visualizer's view options, and both are made
 * before the first Rebuild.
 */
#include "VSTFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace VSTTests {

/// Three branches in tree mode: "A" (A1, A2), "B" (B1), "C".
class VSTTreeMode : public VSTFixture
{
protected:
    VSTTreeMode()
    {
        Testing::TTestElement* a = Controller->Elements.Add(u"A");
        (void)a->AddChild(u"A1");
        (void)a->AddChild(u"A2");
        Testing::TTestElement* b = Controller->Elements.Add(u"B");
        (void)b->AddChild(u"B1");
        (void)Controller->Elements.Add(u"C");
        Controller->GetOptions()->Include(Qxm_ctrls::ecoTreeMode);
        Controller->GetVisualizer()->SetViewOptions(Qxm_ctrls::ViewOptionVisible
                                                    | Qxm_ctrls::ViewOptionTree);
    }

    // The expanded indices hold the record's index, so the tests look it up instead of assuming
    // that it equals the row. The node must already have a record.
    std::uint32_t IndexOf(PVirtualNode node) const
    {
        return static_cast<std::uint32_t>(Record(node)->Index);
    }
};

TEST_F(VSTTreeMode, ChildrenAreListedBelowTheirBranches)
{
    Controller->Rebuild();
    ASSERT_EQ(Tree.RootNodeCount(), 3u);
    EXPECT_EQ(Tree.ChildCount(Node(0)), 2u);
    EXPECT_EQ(Tree.Text(Child(Node(0), 1), Virtualtrees::NoColumn), u"A2");
    EXPECT_EQ(Tree.ChildCount(Node(2)), 0u);
    EXPECT_NE(Record(Node(0))->ChildList, nullptr);
    // An element without children has no child list at all, so code walking down has to expect
    // null here.
    EXPECT_EQ(Record(Node(2))->ChildList, nullptr);
}

TEST_F(VSTTreeMode, ABranchWhoseChildrenAreAllHiddenIsHidden)
{
    Controller->Hidden = {u"B1"};
    Controller->Rebuild();
    EXPECT_TRUE(Tree.IsVisible(Node(0)));
    // B1 is the only child of "B", so hiding it takes the branch along. "C" has no children to
    // begin with and stays visible.
    EXPECT_FALSE(Tree.IsVisible(Node(1)));
    EXPECT_TRUE(Tree.IsVisible(Node(2)));
    // One hidden child of two leaves its branch shown.
    Controller->Hidden = {u"A1"};
    Controller->Rebuild();
    EXPECT_TRUE(Tree.IsVisible(Node(0)));
    EXPECT_FALSE(Tree.IsVisible(Child(Node(0), 0)));
    EXPECT_TRUE(Tree.IsVisible(Child(Node(0), 1)));
    EXPECT_TRUE(Tree.IsVisible(Node(1)));
}

TEST_F(VSTTreeMode, TheViewOpensEveryShownBranchTheControllerAllows)
{
    Controller->Rebuild();
    EXPECT_TRUE(Tree.Expanded(Node(0)));
    EXPECT_TRUE(Tree.Expanded(Node(1)));
    // "C" is missing because it has nothing to open.
    EXPECT_THAT(Visualizer()->GetExpandedIndices(),
                testing::ElementsAre(IndexOf(Node(0)), IndexOf(Node(1))));
}

TEST_F(VSTTreeMode, AnOpenedBranchIsOpenAgainAfterARebuild)
{
    // The controller now refuses what the view wants to open by itself, so an open branch can only
    // come from SetExpanded.
    Controller->OnlyUserOpens = true;
    Controller->Rebuild();
    EXPECT_FALSE(Tree.Expanded(Node(0)));
    EXPECT_FALSE(Tree.Expanded(Node(1)));
    Tree.SetExpanded(Node(1), true);
    ASSERT_TRUE(Tree.Expanded(Node(1)));
    EXPECT_THAT(Visualizer()->GetExpandedIndices(), testing::ElementsAre(IndexOf(Node(1))));
    // Twice, because the first rebuild must also leave the index remembered for the second.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        Controller->Rebuild();
        EXPECT_TRUE(Tree.Expanded(Node(1)));
        EXPECT_FALSE(Tree.Expanded(Node(0)));
        EXPECT_THAT(Visualizer()->GetExpandedIndices(), testing::ElementsAre(IndexOf(Node(1))));
    }
    // Closing it forgets it.
    Tree.SetExpanded(Node(1), false);
    EXPECT_TRUE(Visualizer()->GetExpandedIndices().empty());
}

TEST_F(VSTTreeMode, ABranchTheControllerKeepsClosedStaysClosed)
{
    Controller->Closed = {u"A"};
    Controller->Rebuild();
    EXPECT_FALSE(Tree.Expanded(Node(0)));
    // Even a direct request is refused, and the index must not be remembered either.
    Tree.SetExpanded(Node(0), true);
    EXPECT_FALSE(Tree.Expanded(Node(0)));
    EXPECT_FALSE(Visualizer()->GetExpandedIndices().contains(IndexOf(Node(0))));
}

TEST_F(VSTTreeMode, OptionHundredIsSetOnlyWhileTheViewOpensWholeBranches)
{
    Controller->Rebuild();
    // Without this check an empty log would pass, since all_of is true for an empty range.
    ASSERT_FALSE(Controller->ExpandAsked.empty());
    EXPECT_TRUE(std::all_of(Controller->ExpandAsked.begin(), Controller->ExpandAsked.end(),
                            [](bool set) { return set; }));
    // The option is taken out again after the rebuild.
    EXPECT_FALSE(Controller->GetOptions()->Contains(100));
    Controller->ExpandAsked.clear();
    Tree.SetExpanded(Node(0), false);
    Tree.SetExpanded(Node(0), true);
    // Closing asks nothing and opening asks once, so there is exactly one entry, made with the
    // option not set.
    EXPECT_THAT(Controller->ExpandAsked, testing::ElementsAre(false));
}

TEST_F(VSTTreeMode, OutsideTreeModeEveryRowAsksItsOwnVisibility)
{
    Controller->GetVisualizer()->SetViewOptions(Qxm_ctrls::ViewOptionVisible);
    // The handler is unbound as soon as the view options change, before any rebuild.
    EXPECT_FALSE(Tree.OnExpanding);
    Controller->Hidden = {u"C"};
    Controller->Rebuild();
    EXPECT_TRUE(Tree.IsVisible(Node(0)));
    // "C" has no children, so this comes from the controller's answer for the row itself.
    EXPECT_FALSE(Tree.IsVisible(Node(2)));
}

}  // namespace VSTTests
