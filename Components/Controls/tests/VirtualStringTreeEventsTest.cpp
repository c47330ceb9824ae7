/*
 * Drives a tree with simulated clicks and keys and with direct calls, and checks which of its
 * callbacks run, how often and with what arguments. The handlers write into counters and lists
 * that the test compares afterwards, so an expected list fixes both the number and the order of
 * the reports. Some handlers also answer back, by taking a selection away, refusing to open a node
 * or clearing a key, and the test then checks the tree's state. Where the tree and its Qt base
 * both hold a state, such as selected or expanded, several tests ask both. TDelayedTree serves the
 * tests in which a change is reported later than the click that caused it.
 */
#include "FilterTreeTestSupport.h"
#include "VirtualTreeTestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <ostream>
#include <vector>

namespace {

using namespace Virtualtrees;
using Node = PVirtualNode;
using Platform::Ui::TShiftState;
using Platform::Ui::TVirtualKey;

// Three selecting steps give two entries: the click adds a, the first SetSelected adds b, and the
// repeat finds b selected already.
TEST(VirtualStringTreeEventsTest, EveryNewSelectionIsReportedByClickAndByProgram)
{
    TVirtualTreeHost host;
    const Node a = host.Tree->AddChild(nullptr);
    const Node b = host.Tree->AddChild(nullptr);
    std::vector<Node> added;
    host.Tree->OnAddToSelection = [&](TVirtualStringTree*, Node node) { added.push_back(node); };
    host.Show();
    host.Click(a);
    host.Tree->SetSelected(b, true);
    host.Tree->SetSelected(b, true);  // already selected: nothing new
    EXPECT_EQ(added, (std::vector<Node>{a, b}));
}

// TakeSelectionAway is silent in both places it is used: inside the handler that reports the new
// selection, and later from outside on a node that has long been selected.
TEST(VirtualStringTreeEventsTest, ASelectionTakenAwayLeavesTheNodeUnselectedWithoutAChange)
{
    TVirtualTreeHost host;
    const Node a = host.Tree->AddChild(nullptr);
    const Node refused = host.Tree->AddChild(nullptr);
    int changes = 0;
    int added = 0;
    host.Tree->OnChange = [&](TVirtualStringTree*, Node) { ++changes; };
    // The node is unselected again while its selection is still being reported, so the tree has to
    // look at its state afresh after this handler returns.
    host.Tree->OnAddToSelection = [&](TVirtualStringTree* tree, Node node) {
        ++added;
        if (node == refused)
            tree->TakeSelectionAway(node);
    };
    host.Show();
    host.Click(refused);
    EXPECT_EQ(added, 1);
    // A count of 0 also fixes the order: had OnChange run before OnAddToSelection, it would have
    // counted the click before the handler could take it back.
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(host.Tree->Selected(refused));
    EXPECT_TRUE(host.Tree->SelectedNodes().empty());
    host.Tree->SetSelected(a, true);
    // An ordinary selection does count, so the unchanged 1 after the next call means silence and
    // not a handler that is never reached.
    ASSERT_EQ(changes, 1);
    host.Tree->TakeSelectionAway(a);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(added, 2);
    EXPECT_FALSE(host.Tree->Selected(a));
    // Qt's selection model is asked too, as a node cleared in the tree alone would still be
    // selected for the view.
    EXPECT_FALSE(host.Tree->selectionModel()->isSelected(host.Tree->IndexOf(a)));
}

// Two shown rows under a change delay of 100 ms, and the changes the tree reported.
struct TDelayedTree
{
    // Stays the first member: the initialisers of A and B below already use its tree, and members
    // are built in the order they are declared.
    TVirtualTreeHost Host;
    Node A = Host.Tree->AddChild(nullptr);
    Node B = Host.Tree->AddChild(nullptr);
    std::vector<Node> Changes;

    TDelayedTree()
    {
        // The handler keeps this, so the object must stay where it was built and not be copied or
        // moved.
        Host.Tree->OnChange = [this](TVirtualStringTree*, Node node) { Changes.push_back(node); };
        Host.Tree->ChangeDelay = 100;
        Host.Show();
    }
};

// The click on B replaces the waiting change of A, so two clicks within 100 ms end in one entry,
// B. With the delay at 0 the next click adds A straight away, giving {B, A}.
TEST(VirtualStringTreeEventsTest, AChangeDelayReportsTheClicksOfItsTimeOnceForTheLastNode)
{
    TDelayedTree tree;
    tree.Host.Click(tree.A);
    tree.Host.Click(tree.B);
    EXPECT_TRUE(tree.Changes.empty());
    EXPECT_TRUE(tree.Host.Tree->IsChangePending());
    // QTRY_VERIFY keeps the event loop running until the condition holds, for 5 seconds by
    // default, so the delay can run out here.
    QTRY_VERIFY(!tree.Host.Tree->IsChangePending());
    EXPECT_EQ(tree.Changes, (std::vector<Node>{tree.B}));
    // Without a delay a click is reported at once.
    tree.Host.Tree->ChangeDelay = 0;
    tree.Host.Click(tree.A);
    EXPECT_EQ(tree.Changes, (std::vector<Node>{tree.B, tree.A}));
}

// SetSelected does not wait for the delay, and it uses up the change the click left pending. The
// list therefore holds B alone, with no entry for A before or after it.
TEST(VirtualStringTreeEventsTest, ASelectionByProgramIsReportedAtOnceAndAClickWaitingWithIt)
{
    TDelayedTree tree;
    tree.Host.Click(tree.A);
    tree.Host.Tree->SetSelected(tree.B, true);
    EXPECT_EQ(tree.Changes, (std::vector<Node>{tree.B}));
    EXPECT_FALSE(tree.Host.Tree->IsChangePending());
    // Nothing is left to come after the delay.
    QTest::qWait(150);
    // The wait of 150 ms is longer than the delay of 100 ms, so a report still under way would
    // have added a second entry by now.
    EXPECT_EQ(tree.Changes, (std::vector<Node>{tree.B}));
}

TEST(VirtualStringTreeEventsTest, AWaitingChangeOfANodeThatWentNamesNoNode)
{
    TDelayedTree tree;
    tree.Host.Click(tree.B);
    // Without a waiting change the removal below would have nothing to affect, so the test stops
    // here.
    ASSERT_TRUE(tree.Host.Tree->IsChangePending());
    // Cutting the top level from two nodes to one removes B, the last of them, while its change
    // waits. The report still comes, but with null instead of a pointer to a node that is gone, so
    // an OnChange handler has to expect null.
    tree.Host.Tree->SetChildCount(nullptr, 1);
    QTRY_VERIFY(!tree.Host.Tree->IsChangePending());
    ASSERT_EQ(tree.Changes.size(), 1u);
    EXPECT_EQ(tree.Changes[0], nullptr);
}

struct TOpenCase
{
    // Forms the end of the test's name, so it may hold letters, digits and underscores and must
    // differ from the other cases' names.
    const char* Name;
    std::function<void(TVirtualTreeHost&, Node)> Open;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of TOpenCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const TOpenCase& row, std::ostream* out)
{
    *out << row.Name;
}

class TExpandingTest : public testing::TestWithParam<TOpenCase>
{};

// Both nodes have a child and so could open; the handler refuses the first and allows the second.
// For the refused node only the first question is fixed, while the allowed one must be asked about
// exactly once.
TEST_P(TExpandingTest, ARefusedNodeStaysClosedInStateAndView)
{
    TVirtualTreeHost host;
    const Node parent = host.Tree->AddChild(nullptr);
    host.Tree->AddChild(parent);
    const Node other = host.Tree->AddChild(nullptr);
    host.Tree->AddChild(other);
    std::vector<Node> asked;
    int collapsed = 0;
    host.Tree->OnExpanding = [&](TVirtualStringTree*, Node node, bool& allowed) {
        asked.push_back(node);
        allowed = node != parent;
    };
    host.Tree->OnCollapsed = [&](TVirtualStringTree*, Node) { ++collapsed; };
    host.Show();
    GetParam().Open(host, parent);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), parent);
    EXPECT_FALSE(host.Tree->Expanded(parent));
    EXPECT_FALSE(host.Tree->isExpanded(host.Tree->IndexOf(parent)));
    // A refusal must come before the node opens: opening it and closing it again would end in the
    // same state but report a collapse.
    EXPECT_EQ(collapsed, 0);
    // Emptied so that the comparison below counts the questions of the second opening alone.
    asked.clear();
    GetParam().Open(host, other);
    EXPECT_EQ(asked, std::vector<Node>{other});
    EXPECT_TRUE(host.Tree->Expanded(other));
    EXPECT_TRUE(host.Tree->isExpanded(host.Tree->IndexOf(other)));
}

INSTANTIATE_TEST_SUITE_P(
    Ways,
    TExpandingTest,
    testing::Values(TOpenCase{"Program", [](TVirtualTreeHost& host,
                                            Node node) { host.Tree->SetExpanded(node, true); }},
                    TOpenCase{"FullExpand", [](TVirtualTreeHost& host,
                                               Node node) { host.Tree->FullExpand(node); }},
                    TOpenCase{"BranchClick",
                              [](TVirtualTreeHost& host, Node node) {
                                  // Mouse events go to the viewport, the child widget that shows
                                  // the rows, while the key click below goes to the tree itself.
                                  QTest::mouseClick(host.Tree->viewport(), Qt::LeftButton, {},
                                                    host.BranchCentre(node));
                              }},
                    TOpenCase{"PlusKey",
                              [](TVirtualTreeHost& host, Node node) {
                                  // The key carries no node of its own and acts on the focused
                                  // one, so the focus has to be set first.
                                  host.Tree->SetFocusedNode(node);
                                  QTest::keyClick(host.Tree, Qt::Key_Plus);
                              }}),
    [](const testing::TestParamInfo<TOpenCase>& row) { return row.param.Name; });

// The count rises by one for each real closing: 1 by program, 2 by the click on the branch button,
// 3 by the minus key. The node is opened again before each of them.
TEST(VirtualStringTreeEventsTest, ClosingANodeIsReportedOnceByProgramClickAndKey)
{
    TVirtualTreeHost host;
    const Node parent = host.Tree->AddChild(nullptr);
    host.Tree->AddChild(parent);
    std::vector<Node> collapsed;
    host.Tree->OnCollapsed = [&](TVirtualStringTree* tree, Node node) {
        // When the report arrives the node is already closed, so a handler may rely on its new
        // state.
        EXPECT_FALSE(tree->Expanded(node));
        collapsed.push_back(node);
    };
    host.Show();
    host.Tree->SetExpanded(parent, true);
    host.Tree->SetExpanded(parent, false);
    // The node is closed already, so this call must add nothing to the count of 1.
    host.Tree->SetExpanded(parent, false);
    EXPECT_EQ(collapsed.size(), 1u);
    host.Tree->SetExpanded(parent, true);
    QTest::mouseClick(host.Tree->viewport(), Qt::LeftButton, {}, host.BranchCentre(parent));
    EXPECT_EQ(collapsed.size(), 2u);
    EXPECT_FALSE(host.Tree->isExpanded(host.Tree->IndexOf(parent)));
    host.Tree->SetExpanded(parent, true);
    host.Tree->SetFocusedNode(parent);
    QTest::keyClick(host.Tree, Qt::Key_Minus);
    EXPECT_EQ(collapsed, (std::vector<Node>{parent, parent, parent}));
}

TEST(VirtualStringTreeEventsTest, AKeyTheHandlerClearsGoesNoFurther)
{
    TVirtualTreeHost host;
    const Node a = host.Tree->AddChild(nullptr);
    const Node b = host.Tree->AddChild(nullptr);
    std::vector<std::pair<TVirtualKey, TShiftState>> keys;
    host.Tree->OnKeyDown = [&](TVirtualStringTree*, TVirtualKey& key, TShiftState shift) {
        // Stored before the key is cleared, so the list shows the code that arrived and not 0.
        keys.emplace_back(key, shift);
        if (key == Platform::Ui::VK_DOWN)
            key = 0;
    };
    host.Show();
    host.Tree->SetFocusedNode(a);
    QTest::keyClick(host.Tree, Qt::Key_Down);
    // The handler set the key to 0, so Down did not move the focus; End is left as it was and does
    // reach the last row.
    EXPECT_EQ(host.Tree->FocusedNode(), a);
    QTest::keyClick(host.Tree, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(host.Tree->FocusedNode(), b);
    using Platform::Ui::ssShift;
    // Two key clicks give three entries, because QTest sends a press of Shift itself before End.
    // That press already carries ssShift.
    EXPECT_EQ(keys,
              (std::vector<std::pair<TVirtualKey, TShiftState>>{{Platform::Ui::VK_DOWN, 0},
                                                                {Platform::Ui::VK_SHIFT, ssShift},
                                                                {Platform::Ui::VK_END, ssShift}}));
}

// Two key clicks must leave one entry. A Down reported by both the search and the tree would add a
// second, and so would an X that was reported although the search took it.
TEST(VirtualStringTreeEventsTest, TheFilterableTreeReportsTheKeysItPassesOnOnce)
{
    TFilterTreeHost host;
    const Node a = host.Add(nullptr, {u"a"});
    const Node b = host.Add(nullptr, {u"b"});
    std::vector<TVirtualKey> keys;
    host.Tree->OnKeyDown = [&](TVirtualStringTree*, TVirtualKey& key, TShiftState) {
        keys.push_back(key);
    };
    host.Tree->SetFocusedNode(a);
    QTest::keyClick(host.Tree, Qt::Key_Down);
    EXPECT_EQ(host.Tree->FocusedNode(), b);
    QTest::keyClick(host.Tree, Qt::Key_X);  // typed into the search, not passed on
    EXPECT_EQ(keys, std::vector<TVirtualKey>{Platform::Ui::VK_DOWN});
    // QTest gives a letter key without Shift its lower-case text, hence "x".
    EXPECT_EQ(host.Tree->InternalSearchEdit()->text(), QStringLiteral("x"));
}

TEST(VirtualStringTreeEventsTest, AMouseButtonGoingDownIsReportedWithItsViewportPoint)
{
    TVirtualTreeHost host;
    const Node a = host.Tree->AddChild(nullptr);
    struct TDown
    {
        Qt::MouseButton Button;
        TShiftState Shift;
        int X;
        int Y;
        // Taken during the call, since the selection may have changed by the time the test
        // compares.
        bool Selected;
    };
    std::vector<TDown> downs;
    host.Tree->OnMouseDown = [&](TVirtualStringTree* tree, Qt::MouseButton button,
                                 TShiftState shift, int x, int y) {
        downs.push_back({button, shift, x, y, tree->Selected(a)});
    };
    host.Show();
    QTest::mousePress(host.Tree->viewport(), Qt::LeftButton, Qt::ControlModifier, {30, 5});
    QTest::mouseRelease(host.Tree->viewport(), Qt::LeftButton, Qt::ControlModifier, {30, 5});
    QTest::mouseClick(host.Tree->viewport(), Qt::RightButton, {}, {12, 100});
    // Two presses and two releases were sent, so two entries show that letting a button go is not
    // reported.
    ASSERT_EQ(downs.size(), 2u);
    using Platform::Ui::ssCtrl;
    using Platform::Ui::ssLeft;
    using Platform::Ui::ssRight;
    EXPECT_EQ(downs[0].Button, Qt::LeftButton);
    // The state names the button going down as well as the modifiers: Ctrl with the left button
    // gives both flags, the right button alone gives ssRight.
    EXPECT_EQ(downs[0].Shift, ssCtrl | ssLeft);
    EXPECT_EQ(downs[0].X, 30);
    EXPECT_EQ(downs[0].Y, 5);
    EXPECT_FALSE(downs[0].Selected);  // before the tree's own handling
    EXPECT_EQ(downs[1].Button, Qt::RightButton);
    EXPECT_EQ(downs[1].Shift, ssRight);
    EXPECT_EQ(downs[1].X, 12);
    EXPECT_EQ(downs[1].Y, 100);
}

TEST(VirtualStringTreeEventsTest, DoubleClicksAndEnteringTheTreeAreReported)
{
    TVirtualTreeHost host;
    const Node a = host.Tree->AddChild(nullptr);
    auto* other = new QLineEdit(host.Window.get());
    other->setGeometry(0, 0, 10, 10);
    int doubleClicks = 0;
    int enters = 0;
    host.Tree->OnDblClick = [&](TVirtualStringTree*) { ++doubleClicks; };
    host.Tree->OnEnter = [&](TVirtualStringTree*) { ++enters; };
    host.Show();
    // Showing the window gives the tree the focus, which counts as the first entering because the
    // handler was set before.
    EXPECT_EQ(enters, 1);
    QTest::mouseDClick(host.Tree->viewport(), Qt::LeftButton, {}, host.RowRect(a).center());
    EXPECT_EQ(doubleClicks, 1);
    other->setFocus();
    host.Tree->setFocus();
    EXPECT_EQ(enters, 2);
    // An editor of the tree's own is no other control: coming back from it is no entering.
    auto* editor = new QLineEdit(host.Tree->viewport());
    // A child added to a parent that is already visible stays hidden until shown, and a hidden
    // widget cannot take the focus.
    editor->show();
    editor->setFocus();
    host.Tree->setFocus();
    EXPECT_EQ(enters, 2);
}

// The second round is the counter-proof: it expects all 3 rows, so the 0 of the first is due to
// the option and not to a drag that never worked. The unary plus gives the single option the same
// integer type that | yields, which the list of pairs needs.
TEST(VirtualStringTreeEventsTest, WithoutDrawSelectionADragFromAFreeSpotSelectsNothing)
{
    // Without the option the same drag selects the rows it passes over.
    for (const auto& [options, selected] :
         {std::pair{toMultiSelect | toDisableDrawSelection, 0u}, std::pair{+toMultiSelect, 3u}}) {
        TVirtualTreeHost host;
        std::vector<Node> nodes;
        for (int i = 0; i < 3; ++i)
            nodes.push_back(host.Tree->AddChild(nullptr));
        host.Tree->SetSelectionOptions(options);
        host.Show();
        QWidget* viewport = host.Tree->viewport();
        // Five pixels above the lower edge, below the last row, so the press hits no node and the
        // drag up to the first row crosses all three.
        const QPoint freeSpot(100, viewport->height() - 5);
        const QPointF target(host.RowRect(nodes[0]).center());
        QTest::mousePress(viewport, Qt::LeftButton, {}, freeSpot);
        // Built by hand so that it states the left button as held. Qt gives a move no button of
        // its own, hence NoButton first and LeftButton in the set of held ones.
        QMouseEvent move(QEvent::MouseMove, target, viewport->mapToGlobal(target), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, target.toPoint());
        EXPECT_EQ(host.Tree->SelectedNodes().size(), selected) << options;
    }
}

}  // namespace
