/*
 * Lays out and paints a paged text table, measured in units that FScale turns into pixels. The
 * constructor works out column offsets and header lines; DrawTable then runs title, header and
 * rows, and each step's result code decides between the next row, a new page and the end.
 * FPosition is the shared vertical cursor: drawing moves it down and a page break sets it back to
 * 0. A layout that fails its checks leaves FCount at 0, which DrawTable reports as InvalidLayout.
 */
#include "TableDrawer.h"

#include <Components/Controls/Graphics/Canvas.h>

#include <algorithm>
#include <utility>

namespace Controls {

namespace {

constexpr char16_t ContinuedText[] = u"Continued on next page...";
constexpr std::int32_t FirstTitle = -1;
// Title requests reach OnCellText through its column argument, so these kinds are negative to stay
// apart from real column indexes.
constexpr std::int32_t ContinuedTitle = -2;

void SetBold(TCanvas& canvas, bool bold)
{
    QFont font = canvas.Painter().font();
    font.setBold(bold);
    canvas.SetFont(font);
}

}  // namespace

// The canvas and the column array are kept as bare pointers, so both must outlive the drawer.
TTableDrawer::TTableDrawer(TCanvas* canvas,
                           double scale,
                           int width,
                           int height,
                           const TTableColumn* columns,
                           int count,
                           Platform::UString name)
    : FName(std::move(name))
    , FCount(count)
    , FColumns(columns)
    , FScale(scale)
    , FCanvas(canvas)
    , FWidth(width)
    , FHeight(height)
{
    (void)LayoutColumns();
    FFontSize = FRowHeight;
    FInsetX = 0;
    // Text fills its row: the font is as high as the row, so there is no vertical inset.
    FInsetY = static_cast<int>(FScale * (FRowHeight / 2 - FFontSize / 2));
    SetFontHeight();
}

int TTableDrawer::GetHeaderLineCount(int column) const
{
    return column >= 0 && column < MaxColumns ? FLayout[static_cast<std::size_t>(column)].Lines : 0;
}

std::int32_t TTableDrawer::LayoutColumns()
{
    FLayout = {};
    FTableWidth = 0;
    FHeaderDepth = 0;
    // Written as !(FScale > 0) so that a NaN scale is refused along with zero and negative ones.
    if (!FCanvas || !(FScale > 0) || FWidth <= 0 || FHeight <= 0 || !FColumns || FCount < 1
        || FCount > MaxColumns) {
        // This also makes a failed layout final: a later call finds FCount below 1 and fails
        // again.
        FCount = 0;
        return InvalidLayout;
    }
    for (int c = 0; c < FCount; ++c) {
        TColumnLayout& layout = FLayout[static_cast<std::size_t>(c)];
        layout.Left = FTableWidth;
        FTableWidth += FColumns[c].Width;
        const Platform::UStringView title = FColumns[c].Title;
        std::size_t start = 0;
        // A title with more "_" than the header has lines keeps its first lines.
        while (layout.Lines < MaxHeaderLines) {
            // "Net__kg" gives the three lines "Net", "" and "kg"; an empty title still gives one
            // empty line.
            const std::size_t mark = title.find(u'_', start);
            const std::size_t end = mark == Platform::UStringView::npos ? title.size() : mark;
            layout.Texts[static_cast<std::size_t>(layout.Lines++)] =
                Platform::UString(title.substr(start, end - start));
            if (mark == Platform::UStringView::npos)
                break;
            start = mark + 1;
        }
        FHeaderDepth = std::max(FHeaderDepth, layout.Lines);
    }
    FPosition = 0;
    SetFontHeight();
    return GoOn;
}

int TTableDrawer::ToX(double units) const
{
    // The fraction is cut off: 15 units at scale 0.5 land 7 pixels from the origin. A cell's right
    // edge and its neighbour's left edge come from the same unit value, so they meet without a
    // gap.
    return FOriginX + static_cast<int>(units * FScale);
}

int TTableDrawer::ToY(double units) const
{
    return FOriginY + static_cast<int>(units * FScale);
}

void TTableDrawer::SetFontHeight()
{
    if (!FCanvas)
        return;
    QFont font = FCanvas->Painter().font();
    // Qt needs a pixel size above 0, and a small scale would cut to that: 30 units at 0.02 give
    // 0.6, hence the floor of 1.
    font.setPixelSize(std::max(1, static_cast<int>(FFontSize * FScale)));
    FCanvas->SetFont(font);
}

bool TTableDrawer::Exceeds(int units) const
{
    return units * FScale > FHeight;
}

std::int32_t TTableDrawer::DrawTable(void* object, int x, int y)
{
    if (FCount == 0)
        return InvalidLayout;
    FOriginX = x;
    FOriginY = y;
    std::int32_t result = DrawTitle(object, FirstTitle);
    if (result == DoesNotFit)
        return result;
    result = result == PageFull ? NewPage(object) : DrawHeader();
    // The loop is entered only on GoOn, whose value is 0, so the first row asked for is row 0.
    std::int32_t row = result;
    while (result == GoOn) {
        // The row number grows only after GoOn, so a row that met a full page is asked for again
        // on the next one. If the new page has no room for the header either, PageFull ends the
        // loop instead of turning pages forever.
        result = DrawRow(object, row);
        if (result == PageFull)
            result = NewPage(object);
        else if (result == GoOn)
            ++row;
    }
    if (result == NoMoreRows)
        DrawClosingLine();
    return result;
}

std::int32_t TTableDrawer::DrawTitle(void* object, std::int32_t kind)
{
    // Width comes first because a page break cannot cure a table that is too wide.
    if (FTableWidth * FScale > FWidth)
        return DoesNotFit;
    // Room is needed for the header plus four rows: a header two lines deep asks for (2 + 4) * 30
    // = 180 units, or 90 pixels at scale 0.5.
    if (Exceeds(FPosition + (FHeaderDepth + 4) * FRowHeight))
        return PageFull;
    if (!OnCellText)
        return GoOn;
    Platform::UString text;
    // Here NoMoreRows means there is no title; the position stays put and the header takes its
    // place.
    if (OnCellText(object, 0, FColumns, text, kind) == NoMoreRows)
        return GoOn;
    const int before = FPosition;
    FCanvas->TextOut(ToX(0), ToY(FPosition), text);
    FPosition += FRowHeight;
    return Exceeds(before) ? PageFull : GoOn;
}

std::int32_t TTableDrawer::DrawHeader()
{
    // The title may have used up a row since its own check, so the room is measured again.
    if (Exceeds(FPosition + (FHeaderDepth + 4) * FRowHeight))
        return PageFull;
    SetBold(*FCanvas, true);
    for (int c = 0; c < FCount; ++c) {
        const TColumnLayout& layout = FLayout[static_cast<std::size_t>(c)];
        for (int j = 0; j < layout.Lines; ++j)
            FCanvas->TextOut(ToX(layout.Left), ToY(FPosition + j * FRowHeight),
                             layout.Texts[static_cast<std::size_t>(j)]);
    }
    SetBold(*FCanvas, false);
    // All columns move down by the deepest header, so the rows start level even under shorter
    // titles.
    FPosition += FHeaderDepth * FRowHeight;
    return GoOn;
}

std::int32_t TTableDrawer::DrawRow(void* object, std::int32_t row)
{
    // Without the texts there are no rows: the table ends rather than asking forever.
    if (!OnCellText)
        return NoMoreRows;
    Platform::UString text;
    // Column 0 is asked first as a probe, ahead of the page check, so a table that ends exactly at
    // the page's foot opens no further page. The callback therefore gets column 0 twice for a
    // drawn row and must answer both times alike.
    const std::int32_t first = OnCellText(object, row, FColumns, text, 0);
    if (first != GoOn)
        return first;
    if (FPosition * FScale > FHeight)
        return PageFull;
    for (int c = 0; c < FCount; ++c) {
        if (OnCellText(object, row, FColumns, text, c) == NoMoreRows)
            return NoMoreRows;
        const TColumnLayout& layout = FLayout[static_cast<std::size_t>(c)];
        // The cell colour replaces the painter's brush, so the old one is put back after each
        // cell.
        const QBrush saved = FCanvas->Painter().brush();
        if (OnCellColor) {
            // A callback that leaves the colour alone gets a white cell.
            Platform::Ui::TColor color = Platform::Ui::clWhite;
            OnCellColor(object, row, FColumns, color, c);
            FCanvas->SetBrush(color);
            FCanvas->FillRect({ToX(layout.Left), ToY(FPosition),
                               ToX(layout.Left + FColumns[c].Width), ToY(FPosition + FRowHeight)});
        }
        FCanvas->TextOut(ToX(layout.Left) + FInsetX, ToY(FPosition) + FInsetY, text);
        FCanvas->Painter().setBrush(saved);
    }
    FPosition += FRowHeight;
    return GoOn;
}

std::int32_t TTableDrawer::NewPage(void* object)
{
    // Without a page callback there is nowhere to go on, so the table ends before the continuation
    // note is written.
    if (!OnNewPage)
        return DoesNotFit;
    FCanvas->TextOut(FOriginX, ToY(FPosition), ContinuedText);
    OnNewPage(FName);
    FPosition = 0;
    // The callback may have changed the painter's font, so the size is set again before the title
    // is drawn.
    SetFontHeight();
    (void)DrawTitle(object, ContinuedTitle);
    return DrawHeader();
}

void TTableDrawer::DrawClosingLine()
{
    // The line lies one row below the last one and the cursor ends a further row down: rows ending
    // at 300 give a line at 330 and a final position of 360. Without that room the line is left
    // out and the result stays NoMoreRows.
    if (Exceeds(FPosition + 2 * FRowHeight))
        return;
    FPosition += FRowHeight;
    FCanvas->Line(ToX(0), ToY(FPosition), ToX(FTableWidth), ToY(FPosition));
    FPosition += FRowHeight;
}

}  // namespace Controls
