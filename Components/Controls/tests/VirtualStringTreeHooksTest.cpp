/*
 * Checks the hooks through which an owner steps into editing, painting, measuring and the tree's
 * messages. An edit first asks OnEditing; if allowed, it ends in OnEdited or OnEditCancelled, and
 * THookHost records these as short strings so that their order can be compared. The paint tests
 * set a hook, grab the viewport and look at pixels, because a hook's effect shows only in what
 * ends up on the screen. The measuring test works through a mark on the node that says whether its
 * height has been asked for.
 */
#include "VirtualTreeTestSupport.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace {

using namespace Virtualtrees;
using Node = PVirtualNode;

// A shown tree of three rows with texts, its edit events recorded, and a second control in
// its window to take the focus.
struct THookHost : TVirtualTreeHost
{
    // The handlers are set before the rows are added and shown, so the texts are there from the
    // first paint on.
    THookHost()
    {
        Tree->setGeometry(10, 10, 200, 180);
        // The window owns the control and deletes it. It starts at y 200, below the tree, which
        // ends at 190.
        Other = new QLineEdit(Window.get());
        Other->setGeometry(10, 200, 200, 24);
        // Texts are found by the row's index among its siblings, which is unique here because all
        // rows are at the top level.
        Tree->OnGetText = [this](TVirtualStringTree*, Node node, TColumnIndex, TVSTTextType,
                                 Platform::UString& text) { text = Texts[Tree->NodeIndex(node)]; };
        Tree->OnNewText = [this](TVirtualStringTree*, Node node, TColumnIndex,
                                 const Platform::UString& text) {
            Texts[Tree->NodeIndex(node)] = text;
        };
        Tree->OnEditing = [this](TVirtualStringTree*, Node, TColumnIndex, bool& allowed) {
            Events.push_back("editing");
            allowed = Allow;
        };
        // Writes row and column, so "edited 1 -1" is the second row of a tree without columns. A
        // cancelled edit names the column alone.
        Tree->OnEdited = [this](TVirtualStringTree*, Node node, TColumnIndex column) {
            Events.push_back("edited " + std::to_string(Tree->NodeIndex(node)) + " "
                             + std::to_string(column));
        };
        Tree->OnEditCancelled = [this](TVirtualStringTree*, TColumnIndex column) {
            Events.push_back("cancelled " + std::to_string(column));
        };
        for (int i = 0; i < 3; ++i)
            Nodes.push_back(Tree->AddChild(nullptr));
        Show();
    }

    // Searches below the tree, so Other, a child of the window, is never found. Gives null while
    // the tree has no editor.
    QLineEdit* OpenEditor() const { return Tree->findChild<QLineEdit*>(); }

    QImage Viewport()
    {
        // Changes to the tree are painted later by the event loop; grabbing without this wait
        // could show the state before them.
        Testing::WaitForFrame(*Window);
        return Testing::GrabImage(*Tree->viewport());
    }

    // One text for each row added in the constructor; a further row would read past the end.
    std::vector<Platform::UString> Texts{u"Alpha", u"Beta", u"Gamma"};
    std::vector<std::string> Events;
    std::vector<Node> Nodes;
    QLineEdit* Other = nullptr;
    // Read at the moment of the question, so a test can change it after the host is built.
    bool Allow = true;
};

// The number of pixels inside the rectangle that pass the test.
template <class TTest>
int CountHookPixels(const QImage& image, const QRect& rect, TTest&& test)
{
    // QRect's right() and bottom() are the last pixels inside, so both loops include them. The
    // rectangle must lie within the image.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// Text is smoothed, so its pixels are mostly mixed with the background.
bool IsReddish(const QColor& colour)
{
    // A pixel such as (200, 55, 0), mostly red over green, passes; an even mix of (128, 128, 0),
    // plain green and white do not.
    return colour.red() > 150 && colour.green() < 120 && colour.blue() < 120;
}

// The refusal comes before anything has begun, so no "cancelled" follows the question.
TEST(VirtualStringTreeHooksTest, ARefusedEditOpensNoEditorAndEndsNothing)
{
    THookHost host;
    host.Allow = false;
    EXPECT_FALSE(host.Tree->EditNode(host.Nodes[1], NoColumn));
    EXPECT_FALSE(host.Tree->IsEditing());
    EXPECT_EQ(host.Events, std::vector<std::string>{"editing"});
}

TEST(VirtualStringTreeHooksTest, TheOwnEditorTakesTheTextOnEnterAndCancelsOnEscape)
{
    THookHost host;
    ASSERT_TRUE(host.Tree->EditNode(host.Nodes[1], NoColumn));
    QLineEdit* editor = host.OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Beta"));
    EXPECT_TRUE(editor->isVisible());
    editor->setText(QStringLiteral("Delta"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(host.Tree->IsEditing());
    // The new text arrives through OnNewText, which writes it into Texts; the tree itself keeps
    // none here.
    EXPECT_EQ(host.Texts[1], u"Delta");

    ASSERT_TRUE(host.Tree->EditNode(host.Nodes[2], NoColumn));
    // The first editor may still be among the tree's children, so the newest is taken from the end
    // of the list, where OpenEditor would return the oldest.
    editor = host.Tree->findChildren<QLineEdit*>().back();
    editor->setText(QStringLiteral("Omega"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(host.Tree->IsEditing());
    // Escape drops "Omega" without calling OnNewText, so the old text stands.
    EXPECT_EQ(host.Texts[2], u"Gamma");
    EXPECT_EQ(host.Events,
              (std::vector<std::string>{"editing", "edited 1 -1", "editing", "cancelled -1"}));
}

// Unlike a refused edit, this one was allowed and had begun, so it must be closed with "cancelled"
// although no editor was ever seen.
TEST(VirtualStringTreeHooksTest, AnEditorThatDoesNotOpenCountsAsCancelled)
{
    THookHost host;
    // Leaves the link as it came, so the tree gets no editor from its owner.
    host.Tree->OnCreateEditor = [](TVirtualStringTree*, Node, TColumnIndex,
                                   std::shared_ptr<IVTEditLink>&) {};
    EXPECT_FALSE(host.Tree->EditNode(host.Nodes[0], NoColumn));
    EXPECT_FALSE(host.Tree->IsEditing());
    EXPECT_EQ(host.Events, (std::vector<std::string>{"editing", "cancelled -1"}));
}

TEST(VirtualStringTreeHooksTest, LeavingForAnotherControlOfTheWindowSendsExit)
{
    THookHost host;
    std::vector<Platform::UINT> messages;
    host.Tree->WindowProc = [&messages](Platform::TMessage& message) {
        messages.push_back(message.Msg);
    };
    // Into its own editor and back is no leaving.
    ASSERT_TRUE(host.Tree->EditNode(host.Nodes[0], NoColumn));
    // If the editor did not have the focus, the empty list below would prove nothing.
    ASSERT_TRUE(host.OpenEditor()->hasFocus());
    EXPECT_TRUE(messages.empty());
    // The focus goes from the editor straight to the other control, without passing through the
    // tree, and still counts as leaving the tree once.
    host.Other->setFocus();
    EXPECT_EQ(messages, std::vector<Platform::UINT>{CM_EXIT});
    // From the tree itself too.
    host.Tree->CancelEditNode();
    host.Tree->setFocus();
    host.Other->setFocus();
    // One more entry, not two: coming back to the tree sent nothing, and leaving it sent the
    // second CM_EXIT.
    EXPECT_EQ(messages, (std::vector<Platform::UINT>{CM_EXIT, CM_EXIT}));
}

TEST(VirtualStringTreeHooksTest, ACellPaintLiesUnderTheTextInTheFontColourLeft)
{
    THookHost host;
    std::vector<QRect> cells;
    host.Tree->OnBeforeCellPaint = [&](TVirtualStringTree*, Controls::TCanvas& canvas, Node node,
                                       TColumnIndex column, TVTCellPaintMode mode,
                                       const QRect& cellRect, const QRect& contentRect) {
        EXPECT_EQ(column, NoColumn);
        EXPECT_EQ(mode, TVTCellPaintMode::cpmPaint);
        EXPECT_TRUE(cellRect.contains(contentRect));
        if (node != host.Nodes[1])
            return;
        // A row may be painted more than once, so the rectangles are collected and the last one is
        // compared.
        cells.push_back(cellRect);
        canvas.SetBrush(0x00FF00);
        // FillRect leaves out its right and bottom edges while QRect's are inside: a cell 200 wide
        // from 0 has right() 199 and needs 200 here.
        canvas.FillRect(
            {cellRect.left(), cellRect.top(), cellRect.right() + 1, cellRect.bottom() + 1});
        // Nothing is drawn in this colour by the hook; the tree must pick it up from the canvas
        // for the text that follows.
        canvas.SetFontColor(0x0000FF);
    };
    const QImage image = host.Viewport();
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.back(), host.RowRect(host.Nodes[1]));
    const QRect row = host.RowRect(host.Nodes[1]);
    // Near the right end, clear of the text, the green must survive, so the tree may not paint its
    // own background over it.
    EXPECT_EQ(image.pixelColor(row.right() - 2, row.center().y()), QColor(0, 255, 0));
    // The text is drawn in red over the green.
    EXPECT_GT(CountHookPixels(image, row, IsReddish), 5);
    // The font colour set for one row must not carry over to the next.
    EXPECT_EQ(CountHookPixels(image, host.RowRect(host.Nodes[2]), IsReddish), 0);
}

TEST(VirtualStringTreeHooksTest, RowHooksPaintInTheRowsOwnCoordinates)
{
    THookHost host;
    std::vector<QRect> rects;
    host.Tree->OnAfterItemPaint = [&](TVirtualStringTree*, Controls::TCanvas& canvas, Node node,
                                      const QRect& itemRect) {
        rects.push_back(itemRect);
        if (node != host.Nodes[2])
            return;
        canvas.SetBrush(0xFF0000);
        // The canvas starts at the row's own corner, so 0, 0 is right for any row; with viewport
        // coordinates this would colour the first row instead.
        canvas.FillRect({0, 0, 6, itemRect.height()});
    };
    const QImage image = host.Viewport();
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.back().topLeft(), QPoint(0, 0));
    EXPECT_EQ(rects.back().height(), host.RowRect(host.Nodes[2]).height());
    const QRect row = host.RowRect(host.Nodes[2]);
    EXPECT_EQ(image.pixelColor(2, row.top()), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(2, row.bottom()), QColor(0, 0, 255));
    // The pixel just above belongs to the row before, so the fill has to begin exactly at the
    // row's top.
    EXPECT_NE(image.pixelColor(2, row.top() - 1), QColor(0, 0, 255));
}

// Both ways must leave the row blank: customDraw stops the tree's drawing of the row, and
// defaultDraw set to false stops its text alone.
TEST(VirtualStringTreeHooksTest, ACustomDrawnRowAndATextLeftToTheOwnerPaintNoText)
{
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole);
        THookHost host;
        std::vector<Platform::UString> texts;
        if (whole)
            host.Tree->OnBeforeItemPaint = [](TVirtualStringTree*, Controls::TCanvas&, Node,
                                              const QRect&,
                                              bool& customDraw) { customDraw = true; };
        else
            host.Tree->OnDrawText = [&texts](TVirtualStringTree*, Controls::TCanvas&, Node,
                                             TColumnIndex, const Platform::UString& text,
                                             const QRect&, bool& defaultDraw) {
                texts.push_back(text);
                defaultDraw = false;
            };
        const QImage image = host.Viewport();
        const QColor base = host.Tree->palette().color(QPalette::Base);
        // Row 0 is the current one and selected; row 1 shows as plain base.
        const QRect row = host.RowRect(host.Nodes[1]);
        // Every pixel has to be plain base, so a single dot of text would make the count fall
        // short of width times height.
        EXPECT_EQ(CountHookPixels(image, row, [&base](const QColor& c) { return c == base; }),
                  row.width() * row.height());
        if (!whole) {
            // The blank row must come from the handler's answer, so the text has to have been
            // offered to it.
            EXPECT_NE(std::find(texts.begin(), texts.end(), u"Beta"), texts.end());
        }
    }
}

TEST(VirtualStringTreeHooksTest, MeasuredRowsTakeTheirHeightUntilMeasuredAgain)
{
    THookHost host;
    int asked = 0;
    int height = 30;
    host.Tree->OnMeasureItem = [&](TVirtualStringTree*, Controls::TCanvas& canvas, Node node,
                                   int& nodeHeight) {
        ++asked;
        EXPECT_EQ(nodeHeight, host.Tree->NodeHeight(node));
        EXPECT_GT(canvas.TextHeight(u"A"), 0);
        // The height comes in with its present value; the other rows hand it back and so keep the
        // default.
        nodeHeight = node == host.Nodes[1] ? height : nodeHeight;
    };
    // The host showed its rows before this handler was set, so the mark is cleared by hand to have
    // the row measured by it.
    host.Tree->SetHeightMeasured(host.Nodes[1], false);
    host.Tree->doItemsLayout();
    (void)host.Viewport();
    EXPECT_EQ(host.RowRect(host.Nodes[1]).height(), 30);
    EXPECT_EQ(host.RowRect(host.Nodes[0]).height(), host.Tree->DefaultNodeHeight());
    const int afterFirst = asked;
    host.Tree->doItemsLayout();
    // A row once measured keeps its mark, so a new layout alone asks nothing. For the same reason
    // the 40 set next takes effect only after the mark is cleared again.
    EXPECT_EQ(asked, afterFirst);
    height = 40;
    host.Tree->SetHeightMeasured(host.Nodes[1], false);
    host.Tree->doItemsLayout();
    (void)host.Viewport();
    EXPECT_EQ(host.RowRect(host.Nodes[1]).height(), 40);
}

}  // namespace
