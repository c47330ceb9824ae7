/*
 * Checks the records that the visualizer keeps for the tree's nodes: when they appear, what a
 * rebuild puts into them and when they go. The usual path is to fill the controller's element
 * list, call Rebuild, then compare nodes with the records behind them. Nodes are initialised on
 * demand, so tests that need a full count first call TotalCount to make the tree reach the rest.
 * The controller logs what it is asked, in AskedColumns, TextReads and ImageReads, which lets a
 * test tell how much was fetched.
 */
#include "VSTFixture.h"

#include <gmock/gmock.h>

#include <QScrollBar>
#include <QTest>

namespace VSTTests {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class VSTRecords : public VSTFixture
{};

TEST_F(VSTRecords, TheFactoryBindsATreeVisualizerToTheTree)
{
    // An ASSERT, because the lines below dereference the pointer.
    ASSERT_NE(Visualizer(), nullptr);
    EXPECT_EQ(Visualizer()->GetTree(), &Tree);
    EXPECT_EQ(Visualizer()->GetControl(), PlatformQt::ToControlHandle(&Tree));
    EXPECT_EQ(Tree.DefaultNodeHeight(), 18);
    EXPECT_EQ(Tree.StringOptions & Virtualtrees::toAutoAcceptEditChange, 0u);
    EXPECT_NE(Tree.SelectionOptions & Virtualtrees::toDisableDrawSelection, 0u);
    EXPECT_EQ(Tree.DragMode, Virtualtrees::TDragMode::dmManual);
    EXPECT_EQ(Tree.DragType, Virtualtrees::TVTDragType::dtVCL);
    EXPECT_EQ(Tree.NodeDataSize(), sizeof(TVSTVisualizer::TTreeNodeData));
}

TEST_F(VSTRecords, AnEmptyListGivesAnEmptyTreeScrolledNowhere)
{
    Controller->Rebuild();
    EXPECT_EQ(Tree.RootNodeCount(), 0u);
    EXPECT_EQ(Controller->GetVisualizer()->GetViewCount(), 0u);
    EXPECT_EQ(Tree.verticalScrollBar()->value(), 0);
    // Zero shows that each update the rebuild began on the tree was also ended.
    EXPECT_EQ(Tree.UpdateCount(), 0);
}

TEST_F(VSTRecords, WithoutHeaderColumnsCellZeroHoldsWhatColumnMinusOneAnswers)
{
    AddMixers(3);
    Controller->Rebuild();
    ASSERT_EQ(Tree.RootNodeCount(), 3u);
    PVirtualNode second = Node(1);
    TVSTVisualizer::TTreeNodeData* data = Record(second);
    ASSERT_NE(data, nullptr);
    EXPECT_THAT(Controller->AskedColumns, ElementsAre(-1));
    // One cell exists although the tree has no columns, so code reading a record must not size its
    // loop by the tree's column count.
    ASSERT_EQ(data->Columns.size(), 1u);
    EXPECT_EQ(data->Columns[0].Text, u"Mixer 2");
    // Indices count from 0 and labels from 1: node 1 has Index 1 and shows "Mixer 2".
    EXPECT_EQ(data->Index, 1);
    EXPECT_EQ(TViewController::LabelOf(data->EditObject()), u"Mixer 2");
    EXPECT_EQ(Tree.Text(second, Virtualtrees::NoColumn), u"Mixer 2");
    // Without an image list no image is asked for; the cell keeps its initial values.
    EXPECT_TRUE(Controller->ImageReads.empty());
    EXPECT_EQ(data->Columns[0].ImageIndex, -1);
    EXPECT_EQ(data->Columns[0].Highlight, -1);
}

TEST_F(VSTRecords, ALineBreakInOneColumnMakesTheRowMultilineForGood)
{
    const Qxm_ctrls::TVSTHeaderInfo columns[] = {{u"Name", 120, 0}, {u"Type", 100, 0}};
    TVSTVisualizer::SetHeaderColumns(&Tree, columns, 2);
    AddMixers(2);
    Controller->Texts[u"Mixer 1"] = {u"a\nb", u"plain"};
    Controller->Rebuild();
    TVSTVisualizer::TTreeNodeData* data = Record(Node(0));
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Columns.size(), 2u);
    EXPECT_EQ(data->Flags & TVSTVisualizer::TTreeNodeData::MultilineFlag,
              TVSTVisualizer::TTreeNodeData::MultilineFlag);
    EXPECT_TRUE(Virtualtrees::TVirtualStringTree::IsMultiline(Node(0)));
    EXPECT_FALSE(Virtualtrees::TVirtualStringTree::IsMultiline(Node(1)));
    EXPECT_EQ(Tree.Text(Node(0), 1), u"plain");
    // With header columns the questions are for 0 and 1; column -1 is not asked.
    EXPECT_THAT(Controller->AskedColumns, ElementsAre(0, 1));
    // Re-initialised by the next rebuild, the row is multi-line still.
    Controller->Rebuild();
    EXPECT_TRUE(Virtualtrees::TVirtualStringTree::IsMultiline(Node(0)));
    // Until no column breaks its text any more.
    Controller->Texts.clear();
    // Without an entry in Texts the row shows its label again, which has no line break. The node
    // existed before, so the rebuild has to take the multi-line state back and not merely leave it
    // unset.
    Controller->Rebuild();
    EXPECT_FALSE(Virtualtrees::TVirtualStringTree::IsMultiline(Node(0)));
}

TEST_F(VSTRecords, RecordsLiveAsLongAsTheirNodesOverThreeRebuilds)
{
    AddMixers(5);
    Controller->Rebuild();
    (void)Tree.TotalCount();
    EXPECT_EQ(Visualizer()->GetRecordCount(), 5u);
    // Fewer elements free the nodes beyond them with their records.
    Controller->Elements.Clear();
    AddMixers(2);
    Controller->Rebuild();
    // No TotalCount is needed here: nodes 0 and 1 had their records from the first rebuild, so 5
    // less the 3 freed leaves 2.
    EXPECT_EQ(Visualizer()->GetRecordCount(), 2u);
    Controller->Elements.Clear();
    AddMixers(7);
    Controller->Rebuild();
    (void)Tree.TotalCount();
    // Nodes 2 to 6 are new and have records only once TotalCount has reached them. A record left
    // over from the earlier rebuilds would push the count above 7.
    EXPECT_EQ(Visualizer()->GetRecordCount(), 7u);
    EXPECT_EQ(Record(Node(6))->Columns[0].Text, u"Mixer 7");
}

TEST_F(VSTRecords, AStartedRebuildLeavesTheRecordsWithoutObjects)
{
    AddMixers(3);
    Controller->Rebuild();
    (void)Tree.TotalCount();
    // Locking keeps nodes and records but drops the element pointers. The list may change while
    // the lock is held, and a kept pointer could then refer to an element already freed.
    Controller->LockGUI();
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Record(Node(i)), nullptr);
        EXPECT_EQ(Record(Node(i))->EditObject(), nullptr);
    }
    Controller->UnlockGUI();
    EXPECT_NE(Record(Node(2))->EditObject(), nullptr);
}

TEST_F(VSTRecords, ANodeWithoutRecordIsSkippedByEveryHandler)
{
    AddMixers(2);
    Controller->AllowMultiSelect();
    Controller->Rebuild();
    (void)Tree.TotalCount();
    Virtualtrees::TVirtualStringTree other;
    // A node of another tree stands in for one the visualizer has no record for.
    PVirtualNode stranger = other.AddChild(nullptr);
    UString text = u"untouched";
    Tree.OnGetText(&Tree, stranger, 0, Virtualtrees::TVSTTextType::ttNormal, text);
    EXPECT_EQ(text, u"untouched");
    // The 9 is an arbitrary start value, like "untouched" above: the handler writes to its
    // reference parameter only for a node it knows.
    std::uint32_t children = 9;
    Tree.OnInitChildren(&Tree, stranger, children);
    EXPECT_EQ(children, 9u);
    Tree.OnAddToSelection(&Tree, stranger);
    Tree.OnFreeNode(&Tree, stranger);
    EXPECT_TRUE(Controller->Selection().empty());
    // Freeing the unknown node must not take a record away from the two real ones.
    EXPECT_EQ(Visualizer()->GetRecordCount(), 2u);
}

TEST_F(VSTRecords, AfterTheControllerIsGoneNoTreeEventReachesTheVisualizer)
{
    AddMixers(3);
    Controller->Rebuild();
    ShowTree();
    // The tree outlives the controller here, so a handler still bound would be called with nothing
    // behind it. Each handler below must therefore be empty.
    Controller.reset();
    EXPECT_EQ(Tree.RootNodeCount(), 0u);
    EXPECT_FALSE(Tree.OnInitNode);
    EXPECT_FALSE(Tree.OnGetText);
    EXPECT_FALSE(Tree.OnChange);
    EXPECT_FALSE(Tree.OnChecked);
    EXPECT_FALSE(Tree.OnAddToSelection);
    EXPECT_FALSE(Tree.OnEnter);
    EXPECT_FALSE(Tree.OnDblClick);
    EXPECT_FALSE(Tree.OnKeyDown);
    EXPECT_FALSE(Tree.OnFreeNode);
    EXPECT_FALSE(Tree.OnInitChildren);
    EXPECT_FALSE(Tree.OnGetImageIndex);
    EXPECT_FALSE(Tree.OnExpanding);
    // The tree goes on working on its own.
    Tree.SetRootNodeCount(2);
    // Nothing is compared from here on: clicking, typing, initialising and clearing only have to
    // run through without a handler.
    QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QTest::keyClick(&Tree, Qt::Key_Delete);
    Tree.ReinitNode(nullptr, true);
    Tree.Clear();
}

TEST_F(VSTRecords, ARebuildThatFailsStillEndsTheTreesUpdateAndForgetsTheSavedBranches)
{
    AddMixers(3);
    Controller->Rebuild();
    Controller->FailRebuild = true;
    TVSTVisualizer& visualizer = *Visualizer();
    visualizer.BeginUpdateView(Controller.get());
    // The rebuild runs inside EndUpdateView, so that is where the exception comes out. Both
    // counters must be back at 0 all the same, or later updates would stay nested and never reach
    // their end.
    EXPECT_THROW(visualizer.EndUpdateView(Controller.get()), std::runtime_error);
    EXPECT_EQ(Tree.UpdateCount(), 0);
    EXPECT_EQ(visualizer.GetUpdateCount(), 0);
    EXPECT_TRUE(visualizer.GetSavedExpandedIndices().empty());
    Controller->FailRebuild = false;
    Controller->Rebuild();
    EXPECT_EQ(Tree.RootNodeCount(), 3u);
}

TEST_F(VSTRecords, TenThousandElementsMakeNoRecordsBeforeTheyAreShown)
{
    AddMixers(10000);
    Controller->Rebuild();
    EXPECT_EQ(Tree.RootNodeCount(), 10000u);
    // The limit of 100 is deliberately loose. What matters is that the count follows the rows
    // reached, not the 10000 elements.
    EXPECT_LT(Visualizer()->GetRecordCount(), 100u);
    EXPECT_LT(Controller->TextReads.size(), 100u);
    // A second rebuild re-initialises only what exists.
    Controller->Rebuild();
    // The test does not empty the log in between, so the limit holds for the reads of both
    // rebuilds together.
    EXPECT_LT(Controller->TextReads.size(), 100u);
}

}  // namespace VSTTests
