/*
 * Checks the states a tree node carries (check box, selection, disabled, height, expansion) and
 * the header, hit testing and visibility built on them. Tests that need real clicks or row
 * rectangles use a host window, which has to be shown before positions are read. Tests of
 * initialisation use an owner whose handlers count calls and answer from values changed between
 * steps. Many compare the tree's own answer with what the Qt model, selection model or view
 * reports, as the two must agree.
 */
#include "VirtualTreeTestSupport.h"

#include <gtest/gtest.h>

#include <QHeaderView>

#include <ostream>
#include <vector>

namespace {

using namespace Virtualtrees;
using Node = PVirtualNode;

// One click on a box of the given type takes it from Before to After, and Shown is what the model
// must then report to Qt.
struct TCheckCase
{
    const char* Name;
    TCheckType Type;
    TCheckState Before;
    TCheckState After;
    Qt::CheckState Shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const TCheckCase& row, std::ostream* out)
{
    *out << row.Name;
}

class TCheckClickTest : public testing::TestWithParam<TCheckCase>
{};

TEST_P(TCheckClickTest, AClickTogglesTheBoxAndTellsTheOwnerWhileTheProgramTellsNoOne)
{
    const TCheckCase& param = GetParam();
    TVirtualTreeHost host;
    host.Tree->AddChild(nullptr);
    // The box sits on the second row, so a click or a notification that went to the first row
    // would fail.
    const Node node = host.Tree->AddChild(nullptr);
    std::vector<TCheckState> told;
    host.Tree->OnChecked = [&](TVirtualStringTree* tree, Node checked) {
        EXPECT_EQ(checked, node);
        told.push_back(tree->CheckState(checked));
    };
    host.Tree->SetCheckType(node, param.Type);
    host.Tree->SetCheckState(node, param.Before);
    // Setting the state from the program must not call the owner. This has to be checked before
    // the click, which does call it.
    EXPECT_TRUE(told.empty());
    host.Show();
    QTest::mouseClick(host.Tree->viewport(), Qt::LeftButton, {}, host.CheckBoxCentre(node));
    // Comparing the whole list also proves that one click tells the owner once, not on press and
    // again on release.
    EXPECT_EQ(told, std::vector<TCheckState>{param.After});
    EXPECT_EQ(host.Tree->CheckState(node), param.After);
    EXPECT_EQ(host.Tree->model()->data(host.Tree->IndexOf(node), Qt::CheckStateRole).toInt(),
              static_cast<int>(param.Shown));
}

// A plain box goes from mixed to checked, while a tri-state box goes from unchecked to mixed and
// then to checked. The last row starts from the pressed form of mixed, which must count as mixed.
// The names become parts of test names, so they must be unique and without blanks.
INSTANTIATE_TEST_SUITE_P(
    Boxes,
    TCheckClickTest,
    testing::Values(
        TCheckCase{"CheckBoxOn", ctCheckBox, csUncheckedNormal, csCheckedNormal, Qt::Checked},
        TCheckCase{"CheckBoxOff", ctCheckBox, csCheckedNormal, csUncheckedNormal, Qt::Unchecked},
        TCheckCase{"CheckBoxFromMixed", ctCheckBox, csMixedNormal, csCheckedNormal, Qt::Checked},
        TCheckCase{"TriStateToMixed", ctTriStateCheckBox, csUncheckedNormal, csMixedNormal,
                   Qt::PartiallyChecked},
        TCheckCase{"TriStateFromMixed", ctTriStateCheckBox, csMixedPressed, csCheckedNormal,
                   Qt::Checked}),
    [](const testing::TestParamInfo<TCheckCase>& row) { return row.param.Name; });

TEST(VirtualStringTreeStatesTest, OnlyNodesWithACheckTypeShowABoxAndOnlyInTheMainColumn)
{
    TVirtualStringTree tree;
    tree.AddColumn(u"Name", 80);
    tree.AddColumn(u"Value", 80);
    const Node plain = tree.AddChild(nullptr);
    const Node boxed = tree.AddChild(nullptr);
    tree.SetCheckType(boxed, ctCheckBox);
    // The pressed form has to reach the model as plain Qt::Checked.
    tree.SetCheckState(boxed, csCheckedPressed);
    const QAbstractItemModel& model = *tree.model();
    // An invalid value, not Unchecked, is what keeps Qt from drawing an empty box on this row.
    EXPECT_FALSE(model.data(tree.IndexOf(plain), Qt::CheckStateRole).isValid());
    EXPECT_FALSE(model.flags(tree.IndexOf(plain)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_EQ(model.data(tree.IndexOf(boxed), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(model.flags(tree.IndexOf(boxed)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_FALSE(model.data(tree.IndexOf(boxed, 1), Qt::CheckStateRole).isValid());
    EXPECT_EQ(tree.CheckType(boxed), ctCheckBox);
    // A null node is accepted and has no check type.
    EXPECT_EQ(tree.CheckType(nullptr), ctNone);
}

TEST(VirtualStringTreeStatesTest, ADisabledNodeIsNotSelectedByAClickUntilEnabledAgain)
{
    TVirtualTreeHost host;
    const Node first = host.Tree->AddChild(nullptr);
    const Node disabled = host.Tree->AddChild(nullptr);
    host.Tree->SetDisabled(disabled, true);
    host.Show();
    host.Click(first);
    ASSERT_TRUE(host.Tree->Selected(first));
    host.Click(disabled);
    EXPECT_TRUE(host.Tree->IsDisabled(disabled));
    EXPECT_FALSE(host.Tree->Selected(disabled));
    // A click on a disabled row must not clear the selection made before it either.
    EXPECT_TRUE(host.Tree->Selected(first));
    // Without ItemIsEnabled and ItemIsSelectable, Qt itself refuses to select the row or act on
    // it.
    EXPECT_EQ(host.Tree->model()->flags(host.Tree->IndexOf(disabled)), Qt::NoItemFlags);
    host.Tree->SetDisabled(disabled, false);
    host.Click(disabled);
    EXPECT_TRUE(host.Tree->Selected(disabled));
}

TEST(VirtualStringTreeStatesTest, DisablingASelectedNodeTakesItsSelection)
{
    TVirtualStringTree tree;
    const Node node = tree.AddChild(nullptr);
    tree.SetSelected(node, true);
    tree.SetDisabled(node, true);
    EXPECT_FALSE(tree.Selected(node));
    // The list of selected nodes has to lose the node as well as the node's own flag.
    EXPECT_TRUE(tree.SelectedNodes().empty());
}

TEST(VirtualStringTreeStatesTest, RowsAreAsTallAsTheDefaultNodeHeightOrTheirOwn)
{
    TVirtualTreeHost host;
    const Node a = host.Tree->AddChild(nullptr);
    const Node b = host.Tree->AddChild(nullptr);
    const Node c = host.Tree->AddChild(nullptr);
    host.Show();
    EXPECT_EQ(host.Tree->DefaultNodeHeight(), 18);
    EXPECT_EQ(host.RowRect(a).height(), 18);
    // Two rows of 18 pixels lie above the third, so it starts at 36.
    EXPECT_EQ(host.RowRect(c).top(), 36);
    EXPECT_TRUE(host.Tree->uniformRowHeights());
    host.Tree->SetNodeHeight(b, 30);
    // With uniform heights Qt lays out rows by the height of one of them, so the setting has to go
    // off as soon as a single node has its own height.
    EXPECT_FALSE(host.Tree->uniformRowHeights());
    EXPECT_EQ(host.Tree->NodeHeight(b), 30);
    EXPECT_EQ(host.RowRect(b).height(), 30);
    EXPECT_EQ(host.RowRect(c).height(), 18);
    // The new default reaches the rows without a height of their own; b keeps its 30.
    host.Tree->SetDefaultNodeHeight(24);
    EXPECT_EQ(host.RowRect(a).height(), 24);
    EXPECT_EQ(host.RowRect(b).height(), 30);
    EXPECT_EQ(host.Tree->NodeHeight(c), 24);
}

TEST(VirtualStringTreeStatesTest, TheMeasuredFlagIsKeptPerNodeAndDroppedByAReinit)
{
    TVirtualStringTree tree;
    const Node a = tree.AddChild(nullptr);
    const Node b = tree.AddChild(nullptr);
    // Adding a node does not initialise it. Reaching it here makes the ReinitNode below a repeat
    // and not a first initialisation.
    tree.GetFirst();
    EXPECT_FALSE(tree.IsHeightMeasured(a));
    tree.SetHeightMeasured(a, true);
    tree.SetHeightMeasured(b, true);
    tree.SetHeightMeasured(b, false);
    EXPECT_TRUE(tree.IsHeightMeasured(a));
    EXPECT_FALSE(tree.IsHeightMeasured(b));
    tree.ReinitNode(a, false);
    EXPECT_FALSE(tree.IsHeightMeasured(a));
}

// A tree whose owner answers states and child counts from tables it may change.
struct TReinitTree
{
    TReinitTree()
    {
        // Records the states as the tree passes them in, before the answer replaces them, so a
        // test can see what the handler was told. First initialisations and repeated ones are
        // counted alike.
        Tree.OnInitNode = [this](TVirtualStringTree*, Node, Node node, std::uint32_t& states) {
            ++Inits;
            Seen.push_back(states);
            states = Answer != nullptr ? Answer(node, states) : states;
        };
        // Asked for nodes that have ivsHasChildren. A changed ChildCount takes effect at the next
        // recursive reinit.
        Tree.OnInitChildren = [this](TVirtualStringTree*, Node, std::uint32_t& count) {
            count = ChildCount;
        };
        Tree.OnFreeNode = [this](TVirtualStringTree*, Node) { ++Frees; };
    }

    // Gets the states passed in and returns the wanted ones; while it is empty the states stay as
    // they came. Tests replace it between steps to add or drop a flag.
    std::function<std::uint32_t(Node, std::uint32_t)> Answer;
    std::uint32_t ChildCount = 3;
    std::vector<std::uint32_t> Seen;
    int Inits = 0;
    int Frees = 0;
    // Last, so the handlers it calls while it goes find the rest still there.
    TVirtualStringTree Tree;
};

// Arrange brings a node into a state through the tree's own calls, Holds tells whether it is in
// it, and Dropped is the flag the handler then leaves out.
struct TReinitCase
{
    const char* Name;
    std::uint32_t Dropped;
    std::function<void(TVirtualStringTree&, Node)> Arrange;
    std::function<bool(TVirtualStringTree&, Node)> Holds;
};

void PrintTo(const TReinitCase& row, std::ostream* out)
{
    *out << row.Name;
}

class TReinitStateTest : public testing::TestWithParam<TReinitCase>
{};

TEST_P(TReinitStateTest, TheHandlerSeesTheCurrentStatesAndAStateItDropsIsCleared)
{
    const TReinitCase& param = GetParam();
    TReinitTree owner;
    owner.Tree.SetSelectionOptions(toMultiSelect);
    owner.Tree.SetRootNodeCount(2);
    const Node node = owner.Tree.GetFirst();
    // A node needs ivsHasChildren before it can be shown expanded, and the HasChildren case has no
    // other arrangement than this one.
    owner.Answer = [](Node, std::uint32_t states) { return states | ivsHasChildren; };
    owner.Tree.ReinitNode(node, false);
    param.Arrange(owner.Tree, node);
    // If the state were not reached here, its absence at the end would prove nothing.
    ASSERT_TRUE(param.Holds(owner.Tree, node));
    owner.Seen.clear();
    owner.Answer = [&](Node, std::uint32_t states) { return states & ~param.Dropped; };
    owner.Tree.ReinitNode(node, false);
    ASSERT_EQ(owner.Seen.size(), 1u);
    // The handler must be told both that this is a repeat and that the state is set. For the
    // Expanded case that means ivsReInit and ivsExpanded together in the one recorded value.
    EXPECT_EQ(owner.Seen[0] & (ivsReInit | param.Dropped), ivsReInit | param.Dropped);
    EXPECT_FALSE(param.Holds(owner.Tree, node));
}

INSTANTIATE_TEST_SUITE_P(
    States,
    TReinitStateTest,
    testing::Values(
        TReinitCase{"Expanded", ivsExpanded,
                    [](TVirtualStringTree& tree, Node node) { tree.SetExpanded(node, true); },
                    [](TVirtualStringTree& tree, Node node) {
                        // Qt keeps its own record of expanded rows, so the node's flag and the
                        // view are both asked. If either one still said expanded, Holds would give
                        // false all the same, so the check after the drop is met once one of them
                        // has changed.
                        return tree.Expanded(node) && tree.isExpanded(tree.IndexOf(node));
                    }},
        TReinitCase{"Selected", ivsSelected,
                    [](TVirtualStringTree& tree, Node node) { tree.SetSelected(node, true); },
                    [](TVirtualStringTree& tree, Node node) {
                        // The selection model is asked as well, since the tree's flag and Qt's
                        // selection are kept separately.
                        return tree.Selected(node)
                               && tree.selectionModel()->isSelected(tree.IndexOf(node));
                    }},
        TReinitCase{"Disabled", ivsDisabled,
                    [](TVirtualStringTree& tree, Node node) { tree.SetDisabled(node, true); },
                    [](TVirtualStringTree& tree, Node node) { return tree.IsDisabled(node); }},
        TReinitCase{
            "Multiline", ivsMultiline,
            [](TVirtualStringTree& tree, Node node) { tree.SetMultiline(node, true); },
            [](TVirtualStringTree&, Node node) { return TVirtualStringTree::IsMultiline(node); }},
        TReinitCase{"HasChildren", ivsHasChildren, [](TVirtualStringTree&, Node) {},
                    [](TVirtualStringTree& tree, Node node) {
                        return tree.model()->hasChildren(tree.IndexOf(node));
                    }}),
    [](const testing::TestParamInfo<TReinitCase>& row) { return row.param.Name; });

TEST(VirtualStringTreeStatesTest, AReinitOfEveryNodeLeavesTheUninitialisedOnesAlone)
{
    TReinitTree owner;
    owner.Tree.SetRootNodeCount(10'000);
    // What a first screen shows.
    Node node = owner.Tree.GetFirst();
    // GetFirst initialises one node and the 24 steps one more each, which makes 25.
    for (int i = 1; i < 25; ++i)
        node = owner.Tree.GetNext(node);
    ASSERT_EQ(owner.Inits, 25);
    owner.Tree.ReinitNode(nullptr, true);
    // 25 first calls and 25 repeated ones. The other 9,975 nodes must not be initialised just
    // because the whole tree is reinitialised.
    EXPECT_EQ(owner.Inits, 50);
    EXPECT_EQ(owner.Seen.back() & ivsReInit, ivsReInit);
    EXPECT_TRUE(owner.Tree.IsInitialized(node));
    // The next node is initialised only now, for the first time.
    owner.Tree.GetNextSibling(node);
    EXPECT_EQ(owner.Inits, 51);
    // The 26th node is new to the handler, so it comes without the flag of a repeat.
    EXPECT_EQ(owner.Seen.back() & ivsReInit, 0u);
}

TEST(VirtualStringTreeStatesTest, AShownTreeInitialisesOnlyTheRowsItPaints)
{
    TReinitTree owner;
    owner.Tree.resize(200, 220);
    owner.Tree.SetRootNodeCount(10'000);
    owner.Tree.show();
    (void)owner.Tree.grab();
    // A screen holds about a dozen rows of 18 pixels; the view lays out all 10 000.
    EXPECT_GT(owner.Inits, 0);
    // The limit is loose because the exact number depends on the style, yet far below the 10,000
    // calls of a tree that initialised each row it laid out.
    EXPECT_LT(owner.Inits, 100);
    const int painted = owner.Inits;
    owner.Tree.ReinitNode(nullptr, true);
    (void)owner.Tree.grab();
    // The painted rows may be initialised once more, with some room for the repaint. With 13 rows
    // painted at first, the limit would be 126.
    EXPECT_LT(owner.Inits, 2 * painted + 100);
}

TEST(VirtualStringTreeStatesTest, ANodeComingUpSelectedJoinsTheSelectionQuietly)
{
    TReinitTree owner;
    // Two nodes come up selected below; with single selection the second would take the place of
    // the first.
    owner.Tree.SetSelectionOptions(toMultiSelect);
    owner.Tree.SetRootNodeCount(300);
    int changes = 0;
    owner.Tree.OnChange = [&changes](TVirtualStringTree*, Node) { ++changes; };
    owner.Answer = [&owner](Node node, std::uint32_t states) {
        // Picks the places 7, 107 and 207. The node at 107 is never reached, so it is never
        // initialised and does not count as selected.
        return owner.Tree.NodeIndex(node) % 100 == 7 ? states | ivsSelected : states;
    };
    // Reaching one node initialises it and no other.
    const Node far = owner.Tree.GetChildAt(nullptr, 207);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(owner.Tree.NodeIndex(far), 207u);
    EXPECT_EQ(owner.Inits, 1);
    // Places run from 0 to 299, so 300 is one past the end and gives null.
    EXPECT_EQ(owner.Tree.GetChildAt(nullptr, 300), nullptr);
    EXPECT_TRUE(owner.Tree.Selected(far));
    EXPECT_TRUE(owner.Tree.selectionModel()->isSelected(owner.Tree.IndexOf(far)));
    const Node near = owner.Tree.GetChildAt(nullptr, 7);
    EXPECT_TRUE(owner.Tree.Selected(near));
    EXPECT_EQ(owner.Tree.SelectedNodes().size(), 2u);
    // Selection that comes from the init handler is not a change made by the user or the program,
    // so OnChange stays silent.
    EXPECT_EQ(changes, 0);
}

TEST(VirtualStringTreeStatesTest, ARecursiveReinitAsksTheChildCountAgainAndFreesDroppedNodes)
{
    TReinitTree owner;
    owner.Answer = [](Node, std::uint32_t states) { return states | ivsHasChildren; };
    owner.Tree.SetRootNodeCount(1);
    const Node parent = owner.Tree.GetFirst();
    owner.Tree.SetExpanded(parent, true);
    // The count of 3 comes from the handler, asked because the answer gave the parent
    // ivsHasChildren.
    ASSERT_EQ(owner.Tree.ChildCount(parent), 3u);
    owner.Tree.GetFirstChild(parent);  // one child initialised, two not
    ASSERT_EQ(owner.Inits, 2);
    owner.ChildCount = 1;
    // Reinitialises the parent and its one initialised child, and asks the count again, which
    // drops two of the three children.
    owner.Tree.ReinitNode(parent, true);
    EXPECT_EQ(owner.Tree.ChildCount(parent), 1u);
    EXPECT_EQ(owner.Tree.model()->rowCount(owner.Tree.IndexOf(parent)), 1);
    EXPECT_EQ(owner.Frees, 0);  // the dropped two were never initialised
    owner.ChildCount = 4;
    owner.Tree.ReinitNode(parent, true);
    EXPECT_EQ(owner.Tree.model()->rowCount(owner.Tree.IndexOf(parent)), 4);
    // Two first calls, then two for each recursive reinit, parent and first child, which makes 6.
    // The children added by the count of 4 are not initialised by it.
    EXPECT_EQ(owner.Inits, 2 + 2 + 2);
    owner.Tree.GetFirstChild(parent);
    owner.ChildCount = 0;
    owner.Tree.ReinitNode(parent, true);
    // Four children go, but only the first had been initialised, so the owner hears of one.
    EXPECT_EQ(owner.Frees, 1);
    EXPECT_EQ(owner.Tree.ChildCount(parent), 0u);
    // Without ivsHasChildren no count is asked: the children go.
    owner.ChildCount = 2;
    // The parent still answers ivsHasChildren, so a count of 0 is no final state and children can
    // come back.
    owner.Tree.ReinitNode(parent, true);
    ASSERT_EQ(owner.Tree.ChildCount(parent), 2u);
    owner.Tree.GetFirstChild(parent);
    owner.Answer = [](Node, std::uint32_t states) { return states & ~ivsHasChildren; };
    owner.Tree.ReinitNode(parent, true);
    EXPECT_EQ(owner.Tree.ChildCount(parent), 0u);
    EXPECT_EQ(owner.Frees, 2);
}

// One way for nodes to go. It gets the owning pointer itself, so that a case can also destroy the
// whole tree.
struct TFreeCase
{
    const char* Name;
    std::function<void(std::unique_ptr<TReinitTree>&)> Free;
};

void PrintTo(const TFreeCase& row, std::ostream* out)
{
    *out << row.Name;
}

class TFreeNodeTest : public testing::TestWithParam<TFreeCase>
{};

TEST_P(TFreeNodeTest, EveryInitialisedNodeIsFreedOnceAndNoOtherIs)
{
    auto owner = std::make_unique<TReinitTree>();
    int inits = 0;
    int frees = 0;
    owner->Answer = [](Node, std::uint32_t states) { return states | ivsHasChildren; };
    // Takes the place of the counting handler. When the owner is told, the node must still count
    // as initialised and its data area must still hold the 7 written at initialisation, since this
    // is the owner's chance to release what it keeps there.
    owner->Tree.OnFreeNode = [&](TVirtualStringTree* tree, Node node) {
        ++frees;
        EXPECT_TRUE(tree->IsInitialized(node));
        EXPECT_EQ(*static_cast<int*>(tree->GetNodeData(node)), 7);
    };
    owner->Tree.SetNodeDataSize(sizeof(int));
    // A copy of the first handler is kept and called from the new one, so Answer still decides the
    // states.
    auto init = owner->Tree.OnInitNode;
    owner->Tree.OnInitNode = [&, init](TVirtualStringTree* tree, Node parent, Node node,
                                       std::uint32_t& states) {
        ++inits;
        *static_cast<int*>(tree->GetNodeData(node)) = 7;
        init(tree, parent, node, states);
    };
    owner->Tree.SetRootNodeCount(5);
    const Node first = owner->Tree.GetFirst();
    owner->Tree.GetFirstChild(first);
    owner->Tree.GetNext(owner->Tree.GetFirstChild(first));
    // A root, its first child and the node that GetNext reaches from there. The remaining nodes
    // exist but must never be reported as freed.
    ASSERT_EQ(inits, 3);
    GetParam().Free(owner);
    // The number of initialisations is read after the nodes are gone, so a node initialised anew
    // on the way has to be freed anew as well.
    EXPECT_EQ(frees, inits);
}

INSTANTIATE_TEST_SUITE_P(
    Ways,
    TFreeNodeTest,
    testing::Values(
        TFreeCase{"Clear", [](std::unique_ptr<TReinitTree>& owner) { owner->Tree.Clear(); }},
        TFreeCase{"Destroy", [](std::unique_ptr<TReinitTree>& owner) { owner.reset(); }},
        TFreeCase{"FewerRoots",
                  [](std::unique_ptr<TReinitTree>& owner) { owner->Tree.SetRootNodeCount(0); }},
        TFreeCase{"ResetNodeAndClear",
                  [](std::unique_ptr<TReinitTree>& owner) {
                      owner->Tree.ResetNode(owner->Tree.GetFirst());
                      owner->Tree.Clear();
                  }}),
    [](const testing::TestParamInfo<TFreeCase>& row) { return row.param.Name; });

TEST(VirtualStringTreeStatesTest, TheHeaderKeepsItsColumnsOptionsAndHeight)
{
    TVirtualTreeHost host;
    TVirtualStringTree& tree = *host.Tree;
    EXPECT_EQ(tree.HeaderOptions(), 0u);
    tree.AddColumn(u"Name", 80);
    tree.AddColumn(u"Value", 60);
    tree.AddColumn(u"Unit", 40);
    host.Show();
    // Adding columns is enough to turn the header on; no option was set by hand.
    EXPECT_EQ(tree.HeaderOptions(), static_cast<std::uint32_t>(hoVisible));
    EXPECT_TRUE(tree.header()->isVisible());
    EXPECT_EQ(tree.HeaderHeight(), TVirtualStringTree::DefaultHeaderHeight);
    EXPECT_EQ(tree.header()->height(), 19);
    tree.SetColumn(1, u"Setting", 70, 5);
    EXPECT_EQ(tree.ColumnText(1), u"Setting");
    EXPECT_EQ(tree.ColumnWidth(1), 70);
    EXPECT_EQ(tree.ColumnOptions(1), 5u);
    // The tree's stored width and the width of Qt's header section have to change together.
    EXPECT_EQ(tree.columnWidth(1), 70);
    EXPECT_EQ(tree.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Setting"));
    tree.DeleteColumn(0);
    EXPECT_EQ(tree.ColumnCount(), 2);
    EXPECT_EQ(tree.model()->columnCount({}), 2);
    // Deleting column 0 moves the next one down with its text and its width of 70.
    EXPECT_EQ(tree.ColumnText(0), u"Setting");
    EXPECT_EQ(tree.columnWidth(0), 70);
    // An index past the last column gives an empty text.
    EXPECT_EQ(tree.ColumnText(5), u"");
    tree.SetHeaderHeight(25);
    // The new height reaches the header widget only when pending layout events have run.
    QApplication::processEvents();
    EXPECT_EQ(tree.header()->height(), 25);
    tree.SetHeaderOptions(0);
    EXPECT_FALSE(tree.header()->isVisible());
}

TEST(VirtualStringTreeStatesTest, VisibleCountCountsExistingNodesShownWithTheirAncestors)
{
    TVirtualStringTree tree;
    int inits = 0;
    tree.OnInitNode = [&](TVirtualStringTree*, Node, Node, std::uint32_t&) { ++inits; };
    const Node a = tree.AddChild(nullptr);
    tree.AddChild(a);
    const Node a2 = tree.AddChild(a);
    tree.AddChild(a2);
    const Node b = tree.AddChild(nullptr);
    tree.AddChild(b);
    tree.SetChildCount(nullptr, 4);  // two more, never initialised
    // Four roots, two children of a, one of a2 and one of b make 8. The parents are collapsed,
    // which does not matter here: only hidden nodes and those below them are left out.
    EXPECT_EQ(tree.VisibleCount(), 8u);
    EXPECT_EQ(inits, 0);
    tree.SetVisible(a2, false);
    // Hiding a2 takes it and its child, leaving 6; hiding b below takes another two, leaving 4.
    EXPECT_EQ(tree.VisibleCount(), 6u);
    tree.SetVisible(b, false);
    EXPECT_EQ(tree.VisibleCount(), 4u);
}

TEST(VirtualStringTreeStatesTest, AHitTestNamesTheRowAndColumnUnderAPoint)
{
    TVirtualTreeHost host;
    std::vector<Node> nodes;
    for (int i = 0; i < 3; ++i)
        nodes.push_back(host.Tree->AddChild(nullptr));
    host.Show();
    const QPoint inRow2 = host.RowRect(nodes[2]).center();
    THitInfo hit = host.Tree->GetHitTestInfoAt(inRow2);
    EXPECT_EQ(hit.HitNode, nodes[2]);
    EXPECT_EQ(hit.HitColumn, NoColumn);
    // The three rows end at 54 pixels, so a point just above the bottom edge lies below the last
    // of them.
    hit = host.Tree->GetHitTestInfoAt({inRow2.x(), host.Tree->viewport()->height() - 5});
    EXPECT_EQ(hit.HitNode, nullptr);
    EXPECT_EQ(hit.HitColumn, NoColumn);
    host.Tree->AddColumn(u"Name", 100);
    host.Tree->AddColumn(u"Value", 80);
    QApplication::processEvents();
    // The columns span 0 to 99 and 100 to 179, so 150 falls into the second one.
    hit = host.Tree->GetHitTestInfoAt({150, host.RowRect(nodes[1]).center().y()});
    EXPECT_EQ(hit.HitNode, nodes[1]);
    EXPECT_EQ(hit.HitColumn, 1);
    hit = host.Tree->GetHitTestInfoAt({20, host.Tree->viewport()->height() - 5});
    EXPECT_EQ(hit.HitNode, nullptr);
    // Below the rows there is no node, but the column is still found from the horizontal position
    // alone.
    EXPECT_EQ(hit.HitColumn, 0);
}

TEST(VirtualStringTreeStatesTest, ANodeIsFullyVisibleOnlyWithItsWholeRowInTheViewport)
{
    TVirtualTreeHost host;
    std::vector<Node> nodes;
    for (int i = 0; i < 40; ++i)
        nodes.push_back(host.Tree->AddChild(nullptr));
    host.Show();
    // The division rounds down to the rows that fit whole. A viewport 200 pixels high holds 11:
    // index 10 ends at 198, and index 11 would need 216.
    const int rows = host.Tree->viewport()->height() / host.Tree->DefaultNodeHeight();
    EXPECT_TRUE(host.Tree->IsFullyVisible(nodes[0]));
    EXPECT_TRUE(host.Tree->IsFullyVisible(nodes[static_cast<std::size_t>(rows) - 1]));
    // The next row is cut by the viewport's bottom edge, or lies below it.
    EXPECT_FALSE(host.Tree->IsFullyVisible(nodes[static_cast<std::size_t>(rows)]));
    EXPECT_FALSE(host.Tree->IsFullyVisible(nodes[39]));
    host.Tree->SetVisible(nodes[0], false);
    // A hidden node has no row, even though its place was at the top of the viewport.
    EXPECT_FALSE(host.Tree->IsFullyVisible(nodes[0]));
}

}  // namespace
