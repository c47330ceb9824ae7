/*
 * Drives a filterable tree with key events and direct calls, then checks which nodes stay shown,
 * what the search edit and text filter hold, and where focus and selection land. Typed text goes
 * through a start delay that the tests step with the host's Advance, while tests that set the
 * filter directly call ApplyTextFilter and check at once. Hooks on the tree count calls, so a test
 * can prove that a pass ran once or that a step was skipped. Nodes are added before the filter is
 * applied, except where a late addition is the point. The last group reaches into painting and
 * compares pen colours.
 */
#include "FilterTreeTestSupport.h"

#include <Platform/Loop/EventLoop.h>
#include <PlatformQt/QtText.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace {

using namespace Vtfilterablestringtree;
using Node = Virtualtrees::PVirtualNode;

// Reads the edit rather than TextFilter because the two differ: typing leaves "ab" in the edit
// while the filter holds "AB".
QString EditText(const TFilterTreeHost& host)
{
    return host.Tree->InternalSearchEdit()->text();
}

// The second key restarts the delay. A arrives at 0 ms and B at 300 ms, so the pass is due at 300
// + 500 = 800 ms, not at 500 ms.
TEST(VTFilterableStringTreeTest, TypingOpensTheBarAndFiltersOnceAfterTheDelayIgnoringCase)
{
    TFilterTreeHost host;
    const Node upper = host.Add(nullptr, {u"LAB"});
    const Node lower = host.Add(nullptr, {u"lab"});
    const Node other = host.Add(nullptr, {u"none"});
    int runs = 0;
    // Counting a single node makes runs equal the number of passes; counting every node would give
    // three for one pass.
    host.Tree->OnNodeFilter = [&](TVTFilterableStringTree*, Node node, bool&) {
        if (node == upper)
            ++runs;
    };
    EXPECT_FALSE(host.Tree->SearchPanel()->isVisible());
    QTest::keyClick(host.Tree, Qt::Key_A);
    host.Advance(300);
    QTest::keyClick(host.Tree, Qt::Key_B);
    EXPECT_TRUE(host.Tree->IsSearchModeActive());
    EXPECT_TRUE(host.Tree->SearchPanel()->isVisible());
    EXPECT_EQ(host.Tree->SearchLabel()->text(), QStringLiteral("Search: "));
    EXPECT_EQ(EditText(host), QStringLiteral("ab"));
    EXPECT_EQ(host.Tree->TextFilter(), u"AB");
    // This reaches 799 ms, one short of the due time. A delay still counted from the first key
    // would have fired 299 ms earlier.
    host.Advance(499);
    EXPECT_EQ(runs, 0);
    // Until the pass runs the tree keeps its old view, although the filter text is already set.
    EXPECT_TRUE(host.Shown(other));
    host.Advance(1);
    EXPECT_EQ(runs, 1);
    // Two more delay lengths go by without another pass, so the timer fires once and does not
    // repeat.
    host.Advance(1000);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(host.Shown(upper));
    EXPECT_TRUE(host.Shown(lower));
    EXPECT_FALSE(host.Shown(other));
}

// The needle stands in the second column, so a node matches when a column other than the first
// contains the text. The match must also open the path to itself, or it would stay hidden under
// collapsed parents.
TEST(VTFilterableStringTreeTest, AMatchingGrandchildShowsItsAncestorsExpandedAndHidesItsSiblings)
{
    TFilterTreeHost host;
    host.Tree->AddColumn(u"Name", 120);
    host.Tree->AddColumn(u"Value", 120);
    const Node grandparent = host.Add(nullptr, {u"Console", u""});
    const Node parent = host.Add(grandparent, {u"Module", u""});
    const Node match = host.Add(parent, {u"Fader", u"needle here"});
    const Node sibling = host.Add(parent, {u"Knob", u"x"});
    const Node uncle = host.Add(grandparent, {u"Other", u""});
    const Node matchChild = host.Add(match, {u"Inner", u""});
    host.Tree->SetTextFilter(u"Needle");
    // The checks follow without an Advance: a direct call filters before it returns and does not
    // wait for the typing delay.
    host.Tree->ApplyTextFilter(false);
    EXPECT_TRUE(host.Shown(match));
    EXPECT_TRUE(host.Tree->Expanded(parent));
    EXPECT_TRUE(host.Tree->Expanded(grandparent));
    EXPECT_FALSE(host.Shown(sibling));
    EXPECT_FALSE(host.Shown(uncle));
    EXPECT_TRUE(host.Tree->IsFiltered(matchChild));  // children of a match stay hidden
    EXPECT_TRUE(host.Tree->Selected(match));
    EXPECT_EQ(host.Tree->FocusedNode(), match);
}

// With no columns defined there is no index to loop over, so the node's one text has to be asked
// for under NoColumn. A loop over columns alone would match nothing here.
TEST(VTFilterableStringTreeTest, ATreeWithoutColumnsMatchesItsSingleText)
{
    TFilterTreeHost host;
    std::vector<Virtualtrees::TColumnIndex> asked;
    const Node node = host.Add(nullptr, {u"Single"});
    const Node other = host.Add(nullptr, {u"Else"});
    host.Tree->OnTextFilter = [&](TVTFilterableStringTree*, Node, Virtualtrees::TColumnIndex column,
                                  bool&) { asked.push_back(column); };
    host.Tree->SetTextFilter(u"ngl");
    host.Tree->ApplyTextFilter(false);
    EXPECT_TRUE(host.Shown(node));
    EXPECT_FALSE(host.Shown(other));
    // Two nodes yield one entry, so the text hook is not called for each node the filter looks at.
    EXPECT_EQ(asked, std::vector<Virtualtrees::TColumnIndex>{Virtualtrees::NoColumn});
}

// The emoji is a surrogate pair, two UTF-16 units. Upper-casing has to leave both units alone and
// still turn b into B, so that the filter is found in the node's text. The second node has both
// letters but lacks the pair, so it must go.
TEST(VTFilterableStringTreeTest, TextsOutsideTheBasicPlaneMatchAsUnits)
{
    TFilterTreeHost host;
    const Node node = host.Add(nullptr, {u"a\U0001F600b"});
    const Node other = host.Add(nullptr, {u"ab"});
    host.Tree->SetTextFilter(u"\U0001F600B");
    host.Tree->ApplyTextFilter(false);
    EXPECT_TRUE(host.Shown(node));
    EXPECT_FALSE(host.Shown(other));
}

// Emptying the edit takes a path of its own: the nodes return after 1 ms instead of the 500 ms
// that typed text waits.
TEST(VTFilterableStringTreeTest, ClearingTheTextShowsAllNodesAMillisecondLater)
{
    TFilterTreeHost host;
    const Node match = host.Add(nullptr, {u"match"});
    const Node other = host.Add(nullptr, {u"other"});
    host.TypeAndWait("mat");
    ASSERT_FALSE(host.Shown(other));
    host.Tree->InternalSearchEdit()->clear();
    // The clear itself does not refilter; the work is left to the timer, so the node is still
    // hidden at this point.
    EXPECT_FALSE(host.Shown(other));
    host.Advance(1);
    EXPECT_TRUE(host.Shown(other));
    EXPECT_TRUE(host.Shown(match));
}

// The key goes to the edit, which has the focus during a search, and the edit has to pass the end
// of the search on to the tree. Nothing is advanced afterwards, so the nodes must be back when the
// key event returns.
TEST(VTFilterableStringTreeTest, EscapeShowsAllNodesAtOnceAndFocusesTheTree)
{
    TFilterTreeHost host;
    host.Add(nullptr, {u"match"});
    const Node other = host.Add(nullptr, {u"other"});
    host.TypeAndWait("mat");
    ASSERT_FALSE(host.Shown(other));
    EXPECT_TRUE(host.Tree->InternalSearchEdit()->hasFocus());
    QTest::keyClick(host.Tree->InternalSearchEdit(), Qt::Key_Escape);
    EXPECT_FALSE(host.Tree->IsSearchModeActive());
    EXPECT_TRUE(host.Shown(other));
    EXPECT_TRUE(host.Tree->hasFocus());
    EXPECT_FALSE(host.Tree->SearchPanel()->isVisible());
    // The room kept for the bar is given back too; otherwise an empty strip would remain below the
    // rows.
    EXPECT_EQ(host.Tree->BottomSpace(), 0);
    EXPECT_EQ(host.Tree->TextFilter(), u"");
    // With no search left to stop the call reports false, which lets a caller tell whether it
    // ended anything.
    EXPECT_FALSE(host.Tree->StopSearchMode());
}

// Escape has two meanings, and the order matters: a running search uses up the first press, and
// only a tree without a search lets the key hide the window. The window is built here because the
// host's own is not created as a tool window.
TEST(VTFilterableStringTreeTest, EscapeOnARestingTreeHidesItsToolWindow)
{
    QDialog window(nullptr, Qt::Tool);
    window.resize(200, 200);
    auto* tree = new TVTFilterableStringTree(&window);
    tree->setGeometry(0, 0, 200, 200);
    tree->AddChild(nullptr);
    window.show();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
    tree->setFocus();
    // Opens the search with an empty text, so the first Escape has a mode to end even though
    // nothing was filtered.
    QTest::keyClick(tree, Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(tree->IsSearchModeActive());
    QTest::keyClick(tree, Qt::Key_Escape);  // ends the search only
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(tree, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// Under multi-select an automatic selection would add to or disturb what the user picked, so there
// the first match is left unselected. The second match stays unselected in both passes.
TEST(VTFilterableStringTreeTest, TheFirstMatchIsSelectedOnlyWithoutMultiSelect)
{
    for (const bool multi : {false, true}) {
        TFilterTreeHost host;
        // A fresh host for each pass and the option set before the filter runs keep one pass from
        // leaving a selection to the other.
        host.Tree->SetSelectionOptions(multi ? std::uint32_t{Virtualtrees::toMultiSelect} : 0u);
        host.Add(nullptr, {u"zero"});
        const Node first = host.Add(nullptr, {u"hit 1"});
        const Node second = host.Add(nullptr, {u"hit 2"});
        host.Tree->SetTextFilter(u"hit");
        host.Tree->ApplyTextFilter(false);
        EXPECT_EQ(host.Tree->Selected(first), !multi) << multi;
        EXPECT_FALSE(host.Tree->Selected(second)) << multi;
    }
}

// The hook answers false for both nodes, yet the outcome still follows the text: "hit" is kept and
// "parent" is filtered. Unlike an ordinary match, the kept node does not bring its ancestor back
// into view.
TEST(VTFilterableStringTreeTest, NodeFilterFalseKeepsAMatchAndCountsItAsFirstMatch)
{
    TFilterTreeHost host;
    const Node parent = host.Add(nullptr, {u"parent"});
    const Node kept = host.Add(parent, {u"hit"});
    int textFilterCalls = 0;
    host.Tree->OnNodeFilter = [](TVTFilterableStringTree*, Node, bool& allowed) {
        allowed = false;
    };
    host.Tree->OnTextFilter = [&](TVTFilterableStringTree*, Node, Virtualtrees::TColumnIndex,
                                  bool&) { ++textFilterCalls; };
    host.Tree->SetTextFilter(u"hit");
    host.Tree->ApplyTextFilter(false);
    EXPECT_FALSE(host.Tree->IsFiltered(kept));
    EXPECT_TRUE(host.Tree->IsFiltered(parent));  // so the kept node cannot be reached
    // A false answer also skips the text hook, so an owner cannot count on OnTextFilter for a node
    // it has refused in OnNodeFilter.
    EXPECT_EQ(textFilterCalls, 0);
    EXPECT_TRUE(host.Tree->Selected(kept));
}

// Each slot holds its own text. Switching stores nothing in the new slot, so slot 1 starts empty
// and shows all nodes; going back to 0 brings the old text and its filter.
TEST(VTFilterableStringTreeTest, SwitchingSlotsRestoresAndReappliesTheFirstSlotsText)
{
    TFilterTreeHost host;
    const Node match = host.Add(nullptr, {u"match"});
    const Node other = host.Add(nullptr, {u"other"});
    host.TypeAndWait("mat");
    ASSERT_FALSE(host.Shown(other));
    host.Tree->SetIdxActiveFT(1);
    EXPECT_EQ(host.Tree->TextFilter(), u"");
    EXPECT_EQ(EditText(host), QString());
    // Neither switch is followed by an Advance, so a change of slot refilters before it returns.
    EXPECT_TRUE(host.Shown(other));
    host.Tree->SetIdxActiveFT(0);
    EXPECT_EQ(host.Tree->TextFilter(), u"MAT");  // the slot keeps the upper-case text
    EXPECT_EQ(EditText(host), QStringLiteral("MAT"));
    EXPECT_TRUE(host.Tree->IsSearchModeActive());
    EXPECT_TRUE(host.Shown(match));
    EXPECT_FALSE(host.Shown(other));
}

// AltGr can reach a program as Ctrl+Alt, as in AltGr+Q for @ on a German keyboard. Such keys must
// not start a search, while the one shortcut Ctrl+Alt+F must, and without putting an f into the
// edit.
TEST(VTFilterableStringTreeTest, CtrlAndAltGrCharactersStartNothingButCtrlAltFDoes)
{
    TFilterTreeHost host;
    host.Add(nullptr, {u"one"});
    QTest::keyClick(host.Tree, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(host.Tree, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(host.Tree, '@', Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(host.Tree->IsSearchModeActive());
    EXPECT_EQ(EditText(host), QString());
    QTest::keyClick(host.Tree, Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(host.Tree->IsSearchModeActive());
    EXPECT_EQ(EditText(host), QString());
}

// Backspace pressed in the tree has to act on the edit's text. Both nodes contain the remaining
// "a", so the hidden one must return.
TEST(VTFilterableStringTreeTest, BackspaceRemovesTheLastCharacterAndRefilters)
{
    TFilterTreeHost host;
    const Node ab = host.Add(nullptr, {u"ab"});
    const Node ac = host.Add(nullptr, {u"ac"});
    host.TypeAndWait("ab");
    ASSERT_FALSE(host.Shown(ac));
    // Typing moved the focus into the edit, so it goes back to the tree before the key is sent
    // there.
    host.Tree->setFocus();
    QTest::keyClick(host.Tree, Qt::Key_Backspace);
    EXPECT_EQ(EditText(host), QStringLiteral("a"));
    // A shortened text waits the full typing delay, unlike an emptied one.
    host.Advance(500);
    EXPECT_TRUE(host.Shown(ab));
    EXPECT_TRUE(host.Shown(ac));
}

// The middle node is filtered by hand, without a search, so moving up from the third node has to
// skip it and land on the first. Ctrl+Space then toggles the selection of the focused node.
TEST(VTFilterableStringTreeTest, CtrlDownAndUpMoveTheFocusWithinTheVisibleNodes)
{
    TFilterTreeHost host;
    const Node first = host.Add(nullptr, {u"1"});
    const Node second = host.Add(nullptr, {u"2"});
    const Node last = host.Add(nullptr, {u"3"});
    host.Tree->SetFiltered(second, true);
    QTest::keyClick(host.Tree, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(host.Tree->FocusedNode(), last);  // no focused node: the last one
    // At the last node a further step down stays put and does not wrap round to the first.
    QTest::keyClick(host.Tree, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(host.Tree->FocusedNode(), last);
    QTest::keyClick(host.Tree, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(host.Tree->FocusedNode(), first);
    QTest::keyClick(host.Tree, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(host.Tree->Selected(first));
    QTest::keyClick(host.Tree, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(host.Tree->Selected(first));
}

// An edit supplied by the owner replaces the bar. While it holds text it takes the highlight
// colours, and its own colour must come back once the text is gone.
TEST(VTFilterableStringTreeTest, AnExternalEditIsColouredWhileItHoldsAFilter)
{
    TFilterTreeHost host;
    const Node other = host.Add(nullptr, {u"other"});
    host.Add(nullptr, {u"match"});
    auto* edit = new QLineEdit(host.Window.get());
    edit->setGeometry(10, 0, 100, 10);
    edit->show();
    QPalette palette = edit->palette();
    // An unusual base colour, so that restoring the edit's own colour can be told from falling
    // back to a default one.
    palette.setColor(QPalette::Base, QColor(0x11, 0x22, 0x33));
    edit->setPalette(palette);
    host.Tree->SetSearchEdit(edit);
    EXPECT_FALSE(host.Tree->IsInternalEditVisible());
    // The Tag property reads clNone while the edit is not highlighted, here before the first key
    // and again after the clear.
    EXPECT_EQ(edit->property("Tag").toLongLong(), TVTAdditionalColors::clNone);
    QTest::keyClicks(host.Tree, "mat");
    EXPECT_EQ(edit->text(), QStringLiteral("mat"));
    // This is the tree's additional colour 0x80FFFF, which keeps red in its low byte: red FF,
    // green FF, blue 80. The black text is its contrast: 61·255 + 174·255 + 21·128 = 62613, above
    // 0x8000.
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x80));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_FALSE(host.Tree->SearchPanel()->isVisible());
    host.Advance(500);
    EXPECT_FALSE(host.Shown(other));
    edit->clear();
    // The colour returns with the clear itself, before the delayed pass has shown the nodes again.
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(edit->property("Tag").toLongLong(), TVTAdditionalColors::clNone);
    host.TypeAndWait("mat");
    ASSERT_FALSE(host.Shown(other));
    host.Tree->CloseButton()->click();  // sends Escape to the tree with an external edit
    EXPECT_FALSE(host.Tree->IsSearchModeActive());
    EXPECT_TRUE(host.Shown(other));
    EXPECT_EQ(edit->text(), QString());
}

// The same button with the tree's own bar: no external edit is set, and the search must still end
// with all nodes back at once.
TEST(VTFilterableStringTreeTest, TheCloseButtonEndsASearchOfTheInternalBar)
{
    TFilterTreeHost host;
    const Node other = host.Add(nullptr, {u"other"});
    host.Add(nullptr, {u"match"});
    host.TypeAndWait("mat");
    ASSERT_FALSE(host.Shown(other));
    host.Tree->CloseButton()->click();
    EXPECT_FALSE(host.Tree->IsSearchModeActive());
    EXPECT_TRUE(host.Shown(other));
}

// The bar is a child of the window, not of the tree, so its geometry is in window coordinates and
// the tree's offset of 10 has to be added. It lies over the client area, and BottomSpace reserves
// the same 22 pixels it covers.
TEST(VTFilterableStringTreeTest, TheBarCoversTheBottomOfTheClientArea)
{
    TFilterTreeHost host;
    host.Add(nullptr, {u"one"});
    QTest::keyClick(host.Tree, Qt::Key_O);
    const QRect client = host.Tree->contentsRect();
    const QRect panel = host.Tree->SearchPanel()->geometry();
    EXPECT_EQ(host.Tree->SearchPanel()->parentWidget(), host.Window.get());
    EXPECT_EQ(panel.left(), 10 + client.left());
    EXPECT_EQ(panel.bottom(), 10 + client.bottom());
    EXPECT_EQ(panel.height(), 22);
    EXPECT_EQ(host.Tree->BottomSpace(), 22);
    EXPECT_EQ(host.Tree->InternalSearchEdit()->objectName(),
              QStringLiteral("VSTInternalSearchEdit"));
    EXPECT_EQ(host.Tree->CloseButton()->width(), host.Tree->CloseButton()->height());
    EXPECT_FALSE(host.Tree->CloseButton()->icon().isNull());  // the program's "Bitmap_1"
    EXPECT_EQ(host.Tree->FilterStartDelay(), 500u);
}

// Colours hold blue in the high byte and red in the low one, so 0x0000FF is pure red.
TEST(VTFilterableStringTreeTest, AdditionalColorsAndTheirContrast)
{
    struct TCase
    {
        Platform::Ui::TColor Color;
        Platform::Ui::TColor Contrast;
    };
    // 61·R + 174·G + 21·B against 0x8000.
    const TCase cases[] = {{0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000}, {0x80FFFF, 0x000000},
                           {0x0000FF, 0xFFFFFF}, {0x00BD00, 0x000000}, {0x00BC00, 0xFFFFFF}};
    for (const TCase& c : cases)
        EXPECT_EQ(TVTAdditionalColors::ContrastColor(c.Color), c.Contrast) << std::hex << c.Color;
    TFilterTreeHost host;
    TVTAdditionalColors& colors = host.Tree->AdditionalColor();
    const Platform::Ui::TColor expected[] = {0xFFFFFF, 0, 0x80FFFF, 0, 0, 0x1FFFFFFF, 0};
    // The loop is bounded by Count, not by the array, so a colour added to the class needs an
    // entry in expected as well.
    for (int i = 0; i < TVTAdditionalColors::Count; ++i)
        EXPECT_EQ(colors.Color(i), expected[i]) << i;
    // A colour set can exist without a tree, and Assign must carry its values over into one that
    // has a tree.
    TVTAdditionalColors other(nullptr);
    other.SetFocusedSelectionTextColor(0x123456);
    colors.Assign(other);
    EXPECT_EQ(colors.FocusedSelectionTextColor(), 0x123456u);
}

// The message carries the widget's pointer, and handling it destroys the widget. QPointer turns
// null on destruction, which makes this visible without touching freed memory.
TEST(VTFilterableStringTreeTest, WmAppFreesTheEditorInItsWParam)
{
    TFilterTreeHost host;
    QPointer<QWidget> editor = new QWidget(host.Tree);
    Platform::PostMessage(host.Tree->Handle(), WM_APP,
                          reinterpret_cast<Platform::WPARAM>(editor.data()), 0);
    // Posting only queues the message, so the editor outlives the call and goes when the queue is
    // processed.
    EXPECT_TRUE(editor);
    Platform::ProcessMessages();
    EXPECT_FALSE(editor);
}

// A filter already in force has to cover nodes that arrive later. Inside the update nothing is
// refiltered for the test to see; EndUpdate does it without waiting for the delay.
TEST(VTFilterableStringTreeTest, NodesAddedInsideAnUpdateAreFilteredAtItsEnd)
{
    TFilterTreeHost host;
    host.Add(nullptr, {u"match"});
    host.TypeAndWait("mat");
    host.Tree->BeginUpdate();
    const Node late = host.Add(nullptr, {u"late"});
    const Node lateMatch = host.Add(nullptr, {u"matching late"});
    host.Tree->EndUpdate();
    EXPECT_TRUE(host.Tree->IsSearchModeActive());
    EXPECT_FALSE(host.Shown(late));
    EXPECT_TRUE(host.Shown(lateMatch));
}

}  // namespace

namespace {

// 20 groups of 15 make leaves numbered 0 to 299 by i * 15 + j. Channel 129, for example, is i = 8
// and j = 9. The groups contain no "nel", so they are visible only through their matching
// children.
TEST(VTFilterableStringTreeTest, AFewHundredNodesFilterByTyping)
{
    TFilterTreeHost host;
    std::vector<Node> leaves;
    for (int i = 0; i < 20; ++i) {
        const Node group =
            host.Add(nullptr, {u"Group " + PlatformQt::FromQString(QString::number(i))});
        for (int j = 0; j < 15; ++j)
            leaves.push_back(host.Add(
                group, {u"Channel " + PlatformQt::FromQString(QString::number(i * 15 + j))}));
    }
    host.TypeAndWait("nel 12");
    std::vector<Node> shown;
    for (Node leaf : leaves)
        if (host.Shown(leaf))
            shown.push_back(leaf);
    // "Channel 12" and "Channel 120" to "Channel 129".
    EXPECT_EQ(shown.size(), 11u);
    // The leaves were collected in tree order, so the front one is the first match, "Channel 12",
    // and that is where the focus must go.
    EXPECT_EQ(host.Tree->FocusedNode(), shown.front());
    Testing::WaitForFrame(*host.Window);
}

}  // namespace

namespace {

// Opens the text-paint hook to the test.
struct TPaintProbe : TVTFilterableStringTree
{
    using TVTFilterableStringTree::TVTFilterableStringTree;
    // Calls the hook directly and reads the pen it leaves behind. The small image only gives the
    // painter something to work on; its pixels are never looked at.
    QColor PenAfterPaint(Node node, Virtualtrees::TColumnIndex column)
    {
        QImage image(4, 4, QImage::Format_ARGB32);
        QPainter painter(&image);
        DoPaintText(node, painter, column, Virtualtrees::TVSTTextType::ttNormal);
        return painter.pen().color();
    }
};

// Both outcomes differ from the red set by the owner, so white and black each prove that the tree
// chose the pen after calling OnPaintText.
TEST(VTFilterableStringTreeTest, SelectedTextTakesTheFocusedColourOnlyWhileTheTreeHasTheFocus)
{
    QWidget window;
    auto* tree = new TPaintProbe(&window);
    tree->AddColumn(u"Name", 50);
    tree->AddColumn(u"Value", 50);
    const Node node = tree->AddChild(nullptr);
    int hooked = 0;
    tree->OnPaintText = [&](Virtualtrees::TVirtualStringTree*, QPainter& painter, Node,
                            Virtualtrees::TColumnIndex, Virtualtrees::TVSTTextType) {
        ++hooked;
        painter.setPen(Qt::red);  // the owner's colour is replaced after it
    };
    window.show();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
    tree->setFocus();
    tree->SelectNode(node);
    EXPECT_EQ(tree->PenAfterPaint(node, 0), QColor(Qt::white));  // the focused column
    EXPECT_EQ(tree->PenAfterPaint(node, 1), QColor(Qt::black));
    // With full-row selection the second column counts as selected too, so the same cell changes
    // from black to white.
    tree->SetSelectionOptions(Virtualtrees::toFullRowSelect);
    EXPECT_EQ(tree->PenAfterPaint(node, 1), QColor(Qt::white));
    tree->clearFocus();
    EXPECT_EQ(tree->PenAfterPaint(node, 0), QColor(Qt::black));
    // The four direct calls set the lower bound; how often the window really paints is not fixed,
    // so an exact count would not hold.
    EXPECT_GE(hooked, 4);  // real paints call it too
}

// OnGetText serves as the probe: rows cannot be drawn without asking for their texts, so no
// request means that no row was painted.
TEST(VTFilterableStringTreeTest, PaintAllowedFalseSuppressesThePaint)
{
    TFilterTreeHost host;
    host.Add(nullptr, {u"row"});
    int asked = 0;
    bool allow = true;
    host.Tree->OnPaintAllowed = [&](TVTFilterableStringTree*, bool& allowed) {
        ++asked;
        allowed = allow;
    };
    int texts = 0;
    host.Tree->OnGetText = [&](Virtualtrees::TVirtualStringTree*, Node, Virtualtrees::TColumnIndex,
                               Virtualtrees::TVSTTextType, Platform::UString& text) {
        ++texts;
        text = u"row";
    };
    allow = false;
    // repaint() paints before it returns, so the counters can be read on the next line.
    host.Tree->viewport()->repaint();
    // Shows that the hook was consulted; without this, zero texts could also mean that no paint
    // took place.
    EXPECT_GT(asked, 0);
    EXPECT_EQ(texts, 0);
    allow = true;
    host.Tree->viewport()->repaint();
    EXPECT_GT(texts, 0);
}

}  // namespace
