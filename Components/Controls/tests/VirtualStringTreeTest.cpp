/*
 * Checks the basic contract of the tree: nodes are initialised when first reached, walks skip what
 * is not shown, texts come from the owner's handler, updates nest and selection obeys its options.
 * Each test sets handlers that count or record their calls, drives the tree and compares both its
 * answers and the recorded calls. No window is shown, so nothing here depends on painting.
 */
#include <Components/Controls/VirtualTree/VirtualStringTree.h>

#include <gtest/gtest.h>

#include <QTest>

#include <cstring>

namespace {

using namespace Virtualtrees;

TEST(VirtualStringTreeTest, NodesAreInitialisedWhenFirstReachedWithTheirDataArea)
{
    TVirtualStringTree tree;
    tree.SetNodeDataSize(sizeof(int));
    int initialised = 0;
    int childrenAsked = 0;
    tree.OnInitNode = [&](TVirtualStringTree* sender, PVirtualNode parent, PVirtualNode node,
                          std::uint32_t& states) {
        ++initialised;
        // Reads the parent's data area, so a parent must be initialised before its children. Roots
        // get level 0, their children 1 and so on.
        const int level =
            parent == nullptr ? 0 : *static_cast<int*>(sender->GetNodeData(parent)) + 1;
        std::memcpy(sender->GetNodeData(node), &level, sizeof level);
        // Levels 0 and 1 have children and level 2 ends the tree, without which TotalCount would
        // never finish.
        if (level < 2)
            states |= ivsHasChildren;
    };
    tree.OnInitChildren = [&](TVirtualStringTree*, PVirtualNode, std::uint32_t& count) {
        ++childrenAsked;
        count = 3;
    };
    tree.SetRootNodeCount(2);
    EXPECT_EQ(initialised, 0);
    PVirtualNode first = tree.GetFirst();
    EXPECT_EQ(initialised, 1);
    // Counting has to make the whole tree: 2 roots, 6 children and 18 grandchildren, 26 in total.
    EXPECT_EQ(tree.TotalCount(), 2u + 2u * 3u + 2u * 3u * 3u);
    // Asked once for each of the 2 roots and 6 children; the 18 leaves lack ivsHasChildren.
    EXPECT_EQ(childrenAsked, 2 + 6);
    PVirtualNode child = tree.GetFirstChild(first);
    EXPECT_EQ(tree.NodeParent(child), first);
    EXPECT_EQ(*static_cast<int*>(tree.GetNodeData(child)), 1);
    EXPECT_EQ(tree.ChildCount(child), 3u);
}

TEST(VirtualStringTreeTest, VisibleWalksSkipHiddenFilteredAndCollapsedNodes)
{
    TVirtualStringTree tree;
    PVirtualNode a = tree.AddChild(nullptr);
    PVirtualNode a1 = tree.AddChild(a);
    PVirtualNode b = tree.AddChild(nullptr);
    PVirtualNode c = tree.AddChild(nullptr);
    EXPECT_EQ(tree.GetNextVisible(a), b);  // a is collapsed
    tree.SetExpanded(a, true);
    EXPECT_EQ(tree.GetNextVisible(a), a1);
    // The walk back from b enters the expanded a and ends at its last child, not at a itself.
    EXPECT_EQ(tree.GetPreviousVisible(b), a1);
    tree.SetFiltered(b, true);
    EXPECT_EQ(tree.GetNextVisible(a1), c);
    tree.PaintOptions = toShowFilteredNodes;
    // The option brings filtered nodes back into the walk; the hidden c below is skipped by its
    // own flag.
    EXPECT_EQ(tree.GetNextVisible(a1), b);
    tree.PaintOptions = 0;
    tree.SetVisible(c, false);
    EXPECT_EQ(tree.GetLastVisible(), a1);
    EXPECT_EQ(tree.GetFirstVisible(), a);
    EXPECT_FALSE(tree.IsVisible(c));
    // The hidden state must also reach Qt's view, where c is the third top-level row.
    EXPECT_TRUE(tree.isRowHidden(2, {}));
}

TEST(VirtualStringTreeTest, TextsComeFromTheHandlerWithTheNoColumnIndexWithoutColumns)
{
    TVirtualStringTree tree;
    std::vector<TColumnIndex> asked;
    tree.OnGetText = [&](TVirtualStringTree*, PVirtualNode, TColumnIndex column, TVSTTextType,
                         Platform::UString& text) {
        asked.push_back(column);
        text = u"cell";
    };
    PVirtualNode node = tree.AddChild(nullptr);
    EXPECT_EQ(tree.Text(node, NoColumn), u"cell");
    EXPECT_EQ(tree.model()->data(tree.IndexOf(node), Qt::DisplayRole).toString(),
              QStringLiteral("cell"));
    // Without columns the model still has a column 0, but the handler must get NoColumn by both
    // routes.
    EXPECT_EQ(asked, (std::vector<TColumnIndex>{NoColumn, NoColumn}));
    tree.AddColumn(u"Name", 100);
    tree.AddColumn(u"Value", 100);
    EXPECT_EQ(tree.model()->columnCount({}), 2);
    EXPECT_EQ(tree.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Value"));
}

TEST(VirtualStringTreeTest, UpdatesNestAndReportTheirOuterBracket)
{
    TVirtualStringTree tree;
    std::vector<TVTUpdateState> states;
    tree.OnUpdating = [&](TVirtualStringTree*, TVTUpdateState state) { states.push_back(state); };
    tree.BeginUpdate();
    tree.BeginUpdate();
    tree.EndUpdate();
    tree.EndUpdate();
    tree.EndUpdate();  // unbalanced: nothing
    // Only the outer pair is reported. The inner one and the surplus EndUpdate add nothing to the
    // list.
    EXPECT_EQ(states,
              (std::vector<TVTUpdateState>{TVTUpdateState::usBegin, TVTUpdateState::usEnd}));
}

TEST(VirtualStringTreeTest, SelectionFollowsTheMultiSelectOption)
{
    TVirtualStringTree tree;
    PVirtualNode a = tree.AddChild(nullptr);
    PVirtualNode b = tree.AddChild(nullptr);
    int changes = 0;
    tree.OnChange = [&](TVirtualStringTree*, PVirtualNode) { ++changes; };
    tree.SetSelected(a, true);
    tree.SetSelected(b, true);
    // With single selection, selecting b takes the selection from a.
    EXPECT_FALSE(tree.Selected(a));
    EXPECT_TRUE(tree.Selected(b));
    tree.SetSelectionOptions(toMultiSelect);
    tree.SetSelected(a, true);
    EXPECT_TRUE(tree.Selected(a));
    EXPECT_TRUE(tree.Selected(b));
    EXPECT_EQ(tree.SelectedNodes().size(), 2u);
    // A lower limit, as the deselection of a may or may not be reported by itself.
    EXPECT_GE(changes, 3);
}

}  // namespace
