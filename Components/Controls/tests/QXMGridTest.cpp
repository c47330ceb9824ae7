/*
 * Exercises the grid, the draw panel and the scroll box as real Qt widgets, comparing scroll bar
 * numbers, pixels and the selected cell. The grid tests start from ShownGrid, which shows the
 * widget and runs the event loop, because the scroll bar depends on the final viewport height.
 * BarOf turns a bar into a TBar so that range, page and position are compared together. Drawing
 * handlers are set after the grid is shown, so their records leave out earlier paints.
 */
#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/Grid/DrawPanel.h>
#include <Components/Controls/Grid/QXMGrid.h>
#include <Components/Controls/Grid/QXMScrollBox.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qxmgrid;
using Controls::TRect;

struct TBar
{
    int Minimum, Maximum, Page, Value;
    bool operator==(const TBar&) const = default;
};

TBar BarOf(const QScrollBar& bar)
{
    return {bar.minimum(), bar.maximum(), bar.pageStep(), bar.value()};
}

// Lets a failed EXPECT_EQ print the four numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const TBar& b)
{
    return out << b.Minimum << ".." << b.Maximum << " page " << b.Page << " at " << b.Value;
}

// A shown grid of the size, so its viewport has its final height.
std::unique_ptr<TQXMGrid> ShownGrid(int cols, int rows, int width, int height)
{
    auto grid = std::make_unique<TQXMGrid>();
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    grid->resize(width, height);
    grid->show();
    QApplication::processEvents();
    return grid;
}

// Five rows of 25 pixels fit into 200, so UpdateScrollBars has to leave the bar as it is, even
// with a range and position set from outside.
TEST(QXMGridScrollTest, AllRowsVisibleLeavesTheBarAlone)
{
    auto grid = ShownGrid(5, 5, 400, 200);
    QScrollBar& bar = *grid->verticalScrollBar();
    bar.setRange(0, 55);
    bar.setValue(7);
    grid->UpdateScrollBars();
    EXPECT_EQ(BarOf(bar), (TBar{0, 55, bar.pageStep(), 7}));
}

TEST(QXMGridScrollTest, HundredRowsInTwoHundredFortyPixels)
{
    auto grid = ShownGrid(2, 100, 200, 240);
    // The figures below hold for exactly 240 pixels; a frame or a horizontal bar would shift them.
    // Qt's maximum is the last position, not the end of the range, so maximum 139 and page 13
    // become 139 - 13 + 1 = 127.
    ASSERT_EQ(grid->viewport()->height(), 240);
    // r = (240 - 26) / 2476; p = (127 + r) / (1 - r) = 139.1: maximum 139, page 13.
    EXPECT_EQ(BarOf(*grid->verticalScrollBar()), (TBar{0, 127, 13, 0}));
    // Above = 1 + 49 * 25 = 1226; s = 1226 / (2476 - 240) * 128 = 70.2.
    grid->SetTopRow(50);
    EXPECT_EQ(BarOf(*grid->verticalScrollBar()), (TBar{0, 127, 13, 70}));

    // With no options set the page is 0 and the maximum 128, while the position 70 is kept.
    grid->SetOptions2(0);
    EXPECT_EQ(BarOf(*grid->verticalScrollBar()), (TBar{0, 128, 0, 70}));
}

TEST(QXMGridScrollTest, DegenerateSizesDivideByNothing)
{
    auto grid = ShownGrid(2, 1, 200, 240);  // only the fixed row: total = line width
    EXPECT_EQ(BarOf(*grid->verticalScrollBar()),
              (TBar{0, 0, grid->verticalScrollBar()->pageStep(), 0}));

    auto small = ShownGrid(2, 100, 200, 10);  // smaller than the fixed row
    // 10 pixels less 26 for the fixed row give -16, a negative visible part; maximum minus page
    // must still come out at 127.
    const TBar bar = BarOf(*small->verticalScrollBar());
    EXPECT_EQ(bar.Maximum - bar.Page, 127);
}

TEST(QXMGridScrollTest, DraggingTheBarMovesTheTopRow)
{
    auto grid = ShownGrid(2, 100, 200, 240);
    // Below the fixed row 240 - 26 = 214 pixels remain, room for 8 whole rows of 25. The last top
    // row is therefore 100 - 8 = 92, with rows 92 to 99 in view.
    grid->verticalScrollBar()->setValue(127);
    EXPECT_EQ(grid->TopRow(), 92);
}

TEST(QXMGridDrawTest, HighlightedFixedRowFollowsTheCurrentCell)
{
    auto grid = ShownGrid(3, 5, 220, 140);
    // SetOptions2 replaces the whole set, so the scrolling option has to be named along with the
    // highlight.
    grid->SetOptions2(dgoHighlightFixedRow | dgoProportionalScroll);
    grid->SetRow(3);
    QApplication::processEvents();
    const QImage image = Testing::GrabImage(*grid);
    const TRect fixed3 = grid->CellRect(0, 3);
    const TRect fixed2 = grid->CellRect(0, 2);
    // Five pixels in from the corner keeps the sample off the grid lines. Row 2 is the control:
    // its fixed cell must keep the plain colour.
    EXPECT_EQ(image.pixelColor(fixed3.Left + 5, fixed3.Top + 5),
              Controls::ToQColor(Platform::Ui::clHighlight));
    EXPECT_EQ(image.pixelColor(fixed2.Left + 5, fixed2.Top + 5),
              Controls::ToQColor(grid->FixedColor));
}

TEST(QXMGridDrawTest, CellTextComesFromTheOwner)
{
    auto grid = ShownGrid(3, 3, 220, 100);
    Platform::UString text = u"x";
    // Without a handler the caller's string comes back unchanged, not emptied.
    grid->GetCellText(1, 1, text);
    EXPECT_EQ(text, u"x");
    grid->OnGetCellText = [](TQXMGrid*, int col, int row, Platform::UString& t) {
        t = col == 1 && row == 1 ? u"A1" : u"";
    };
    grid->GetCellText(1, 1, text);
    EXPECT_EQ(text, u"A1");
    Testing::ExpectMatchesGolden(*grid, "grid-cells");
}

TEST(QXMGridInputTest, FixedCellPressesSelectRowOrColumn)
{
    auto grid = ShownGrid(4, 5, 300, 160);
    // The clicks below build on each other, from (1, 1) to (1, 3), (2, 3) and (3, 2): a row head
    // changes only the row, a column head only the column, and the corner neither.
    ASSERT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(1, 1));
    const TRect rowHead = grid->CellRect(0, 3);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(rowHead.Left + 3, rowHead.Top + 3));
    EXPECT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(1, 3));
    const TRect colHead = grid->CellRect(2, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(colHead.Left + 3, colHead.Top + 3));
    EXPECT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(2, 3));
    const TRect cell = grid->CellRect(3, 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(cell.Left + 3, cell.Top + 3));
    EXPECT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(3, 2));
}

TEST(QXMGridDrawTest, UpdateBracketPaintsOnceAtTheEnd)
{
    auto grid = ShownGrid(3, 3, 220, 100);
    int corners = 0;
    grid->OnDrawCell = [&](TQXMGrid*, int col, int row, const TRect&, TGridDrawState) {
        // The corner cell is drawn once in a full paint, so it counts paints.
        corners += col == 0 && row == 0;
    };
    grid->BeginUpdate();
    grid->SetRow(2);
    // repaint works synchronously, so a paint let through inside the bracket would be counted at
    // once.
    grid->viewport()->repaint();
    EXPECT_EQ(corners, 0);
    grid->EndUpdate();
    QApplication::processEvents();
    EXPECT_EQ(corners, 1);
}

TEST(QXMGridDrawTest, APaintBeginsOnceAndLendsItsCanvasToTheCellHandler)
{
    auto grid = ShownGrid(3, 2, 220, 100);
    std::vector<std::string> seen;
    grid->OnBeginPaint = [&](TQXMGrid* sender) {
        // The canvas is lent for the drawing of the cells: it is null here and null again after
        // the paint, so a handler must not keep the pointer.
        seen.push_back(sender->PaintCanvas() ? "begin with canvas" : "begin");
    };
    grid->OnDrawCell = [&](TQXMGrid* sender, int col, int row, const TRect&, TGridDrawState) {
        if (col == 0 && row == 0)
            seen.push_back(sender->PaintCanvas() ? "corner with canvas" : "corner");
    };
    (void)Testing::GrabImage(*grid);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "corner with canvas"}));
    EXPECT_EQ(grid->PaintCanvas(), nullptr);
}

TEST(DrawPanelTest, OnDrawGetsTheRectangleInsideTheBorder)
{
    TDrawPanel panel;
    panel.resize(100, 50);
    panel.BorderWidth = 3;
    TRect seen;
    panel.OnDraw = [&](TDrawPanel*, Controls::TCanvas& canvas, const TRect& rect) {
        seen = rect;
        canvas.SetBrush(Platform::Ui::clBlack);
        canvas.FillRect({0, 0, 100, 50});
    };
    (void)Testing::GrabImage(panel);
    // The border takes three pixels on each side: 100 - 3 = 97 and 50 - 3 = 47.
    EXPECT_EQ(seen, (TRect{3, 3, 97, 47}));
}

TEST(DrawPanelTest, WithoutOnDrawItShowsItsColour)
{
    TDrawPanel panel;
    panel.resize(20, 10);
    panel.Color = 0x0000FF;  // red in the display colour's byte order
    const QImage image = Testing::GrabImage(panel);
    EXPECT_EQ(image.pixelColor(10, 5), QColor(255, 0, 0));
}

// A plain QScrollArea brings a child into view when Tab focuses it. Here the edit at y = 800 takes
// the focus in a box 100 pixels high and the bar must stay at 0, while moving the bar itself still
// scrolls the content.
TEST(QXMScrollBoxTest, FocusDoesNotScroll)
{
    auto window = std::make_unique<QWidget>();
    window->resize(120, 120);
    auto* box = new TQXMScrollBox(window.get());
    box->setGeometry(0, 0, 100, 100);
    auto* content = new QWidget;
    content->resize(80, 1000);
    auto* first = new QLineEdit(content);
    first->setGeometry(0, 0, 60, 20);
    auto* far = new QLineEdit(content);
    far->setGeometry(0, 800, 60, 20);
    box->setWidget(content);
    window->show();
    QApplication::setActiveWindow(window.get());
    (void)QTest::qWaitForWindowActive(window.get());
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(far->hasFocus());
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);
    box->verticalScrollBar()->setValue(50);
    EXPECT_EQ(content->y(), -50);
}

}  // namespace
