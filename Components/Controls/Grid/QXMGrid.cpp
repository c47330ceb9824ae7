#include <Components/Controls/Graphics/Canvas.h>
#include <Components/Controls/Grid/QXMGrid.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace Qxmgrid {

using Controls::TCanvas;
using Controls::TRect;

namespace {

// The pixel sum g + Σ (size + g) over sizes[from, to).
int SpanOf(const std::vector<int>& sizes, int from, int to, int g)
{
    int sum = g;
    for (int i = std::max(from, 0); i < to && i < static_cast<int>(sizes.size()); ++i)
        sum += sizes[static_cast<std::size_t>(i)] + g;
    return sum;
}

}  // namespace

TQXMGrid::TQXMGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
    , FColWidths(5, 64)
    , FRowHeights(5, 24)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TQXMGrid::SetColCount(int value)
{
    FColWidths.resize(static_cast<std::size_t>(std::max(value, 0)), FDefaultColWidth);
    FFixedCols = std::min(FFixedCols, ColCount());
    MoveCurrent(std::min(FCol, std::max(ColCount() - 1, 0)), FRow);
    Changed();
}

void TQXMGrid::SetRowCount(int value)
{
    FRowHeights.resize(static_cast<std::size_t>(std::max(value, 0)), FDefaultRowHeight);
    FFixedRows = std::min(FFixedRows, RowCount());
    MoveCurrent(FCol, std::min(FRow, std::max(RowCount() - 1, 0)));
    Changed();
}

void TQXMGrid::SetFixedCols(int value)
{
    FFixedCols = std::clamp(value, 0, ColCount());
    FLeftCol = std::max(FLeftCol, FFixedCols);
    FCol = std::max(FCol, FFixedCols);
    Changed();
}

void TQXMGrid::SetFixedRows(int value)
{
    FFixedRows = std::clamp(value, 0, RowCount());
    FTopRow = std::max(FTopRow, FFixedRows);
    FRow = std::max(FRow, FFixedRows);
    Changed();
}

void TQXMGrid::SetDefaultColWidth(int value)
{
    FDefaultColWidth = value;
    std::fill(FColWidths.begin(), FColWidths.end(), value);
    Changed();
}

void TQXMGrid::SetDefaultRowHeight(int value)
{
    FDefaultRowHeight = value;
    std::fill(FRowHeights.begin(), FRowHeights.end(), value);
    Changed();
}

void TQXMGrid::SetColWidth(int col, int value)
{
    FColWidths.at(static_cast<std::size_t>(col)) = value;
    Changed();
}

void TQXMGrid::SetRowHeight(int row, int value)
{
    FRowHeights.at(static_cast<std::size_t>(row)) = value;
    Changed();
}

void TQXMGrid::SetGridLineWidth(int value)
{
    FGridLineWidth = std::max(value, 0);
    Changed();
}

void TQXMGrid::SetOptions2(TQXMGridOptions value)
{
    FOptions2 = value;
    Changed();
}

int TQXMGrid::LastFirstVisible(const std::vector<int>& sizes, int fixedCount, int extent) const
{
    const int g = FGridLineWidth;
    const int count = static_cast<int>(sizes.size());
    const int room = extent - SpanOf(sizes, 0, fixedCount, g) + g;
    int first = count;
    int used = 0;
    while (first > fixedCount && used + sizes[static_cast<std::size_t>(first - 1)] + g <= room) {
        used += sizes[static_cast<std::size_t>(first - 1)] + g;
        --first;
    }
    return std::max(std::min(first, count - 1), fixedCount);
}

int TQXMGrid::MaxTopRow() const
{
    return LastFirstVisible(FRowHeights, FFixedRows, viewport()->height());
}

int TQXMGrid::MaxLeftCol() const
{
    return LastFirstVisible(FColWidths, FFixedCols, viewport()->width());
}

void TQXMGrid::SetTopRow(int value)
{
    const int top = std::clamp(value, FFixedRows, std::max(MaxTopRow(), FFixedRows));
    if (top == FTopRow)
        return;
    FTopRow = top;
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
    Changed();
}

void TQXMGrid::SetLeftCol(int value)
{
    const int left = std::clamp(value, FFixedCols, std::max(MaxLeftCol(), FFixedCols));
    if (left == FLeftCol)
        return;
    FLeftCol = left;
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
    Changed();
}

void TQXMGrid::MoveCurrent(int col, int row)
{
    if (col == FCol && row == FRow)
        return;
    if (col < FFixedCols || row < FFixedRows || col >= ColCount() || row >= RowCount())
        return;
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, col, row, canSelect);
    if (!canSelect)
        return;
    FCol = col;
    FRow = row;
    viewport()->update();
}

void TQXMGrid::Changed()
{
    UpdateScrollBars();
    viewport()->update();
}

void TQXMGrid::BeginUpdate()
{
    FUpdating = true;
}

void TQXMGrid::EndUpdate()
{
    FUpdating = false;
    viewport()->update();
}

void TQXMGrid::GetCellText(int col, int row, Platform::UString& text)
{
    if (OnGetCellText)
        OnGetCellText(this, col, row, text);
}

int TQXMGrid::PositionOf(int start, const std::vector<int>& sizes, int fixedCount, int index) const
{
    const int g = FGridLineWidth;
    if (index < fixedCount)
        return SpanOf(sizes, 0, index, g) - g;
    return SpanOf(sizes, 0, fixedCount, g) - g + SpanOf(sizes, start, index, g) - g;
}

TRect TQXMGrid::CellRect(int col, int row) const
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return {};
    if ((col >= FFixedCols && col < FLeftCol) || (row >= FFixedRows && row < FTopRow))
        return {};
    const int x = PositionOf(FLeftCol, FColWidths, FFixedCols, col);
    const int y = PositionOf(FTopRow, FRowHeights, FFixedRows, row);
    if (x >= viewport()->width() || y >= viewport()->height())
        return {};
    return {x, y, x + ColWidth(col), y + RowHeight(row)};
}

bool TQXMGrid::MouseToCell(int x, int y, int& col, int& row) const
{
    // A point on a grid line belongs to the cell before it.
    const auto find = [this](int at, const std::vector<int>& sizes, int fixedCount, int start) {
        const int count = static_cast<int>(sizes.size());
        for (int i = 0; i < count; ++i) {
            if (i >= fixedCount && i < start)
                continue;
            const int from = PositionOf(start, sizes, fixedCount, i);
            if (at >= from && at < from + sizes[static_cast<std::size_t>(i)] + FGridLineWidth)
                return i;
        }
        return -1;
    };
    col = find(x, FColWidths, FFixedCols, FLeftCol);
    row = find(y, FRowHeights, FFixedRows, FTopRow);
    return col >= 0 && row >= 0;
}

void TQXMGrid::DrawCell(TCanvas& canvas, int col, int row, const TRect& rect, TGridDrawState state)
{
    using namespace Platform::Ui;
    if (DefaultDrawing) {
        TColor textColor = FontColor;
        TColor pen = FixedColor;
        if (state & gdFixed) {
            const bool highlight = ((FOptions2 & dgoHighlightFixedRow) && row == FRow)
                                   || ((FOptions2 & dgoHighlightFixedCol) && col == FCol);
            if (highlight) {
                canvas.SetBrush(clHighlight);
                textColor = clHighlightText;
            } else {
                canvas.SetBrush(FixedColor);
                pen = Color;
            }
        } else if (state & gdSelected) {
            canvas.SetBrush(clHighlight);
            textColor = clHighlightText;
        } else {
            canvas.SetBrush(Color);
            pen = FixedColor;
        }
        canvas.FillRect(rect);
        Platform::UString text;
        GetCellText(col, row, text);
        if (!text.empty()) {
            canvas.SetClipRect(rect);
            canvas.SetFontColor(textColor);
            canvas.TextOut(rect.Left + 2, rect.Top + 2, text);
            canvas.ClearClip();
        }
        canvas.SetPen(pen);
        canvas.Line(rect.Left, rect.Bottom - 1, rect.Right - 1, rect.Bottom - 1);
        canvas.Line(rect.Right - 1, rect.Bottom - 1, rect.Right - 1, rect.Top - 1);
        if (state & gdFocused) {
            QPen dotted(Controls::ToQColor(clWindowText));
            dotted.setStyle(Qt::DotLine);
            canvas.Painter().setPen(dotted);
            canvas.Painter().setBrush(Qt::NoBrush);
            canvas.Painter().drawRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1);
        }
    }
    if (OnDrawCell)
        OnDrawCell(this, col, row, rect, state);
}

void TQXMGrid::paintEvent(QPaintEvent*)
{
    if (FUpdating)
        return;
    QPainter painter(viewport());
    TCanvas canvas(painter);
    canvas.SetBrush(Platform::Ui::clSilver);
    canvas.FillRect({0, 0, viewport()->width(), viewport()->height()});
    if (OnBeginPaint)
        OnBeginPaint(this);
    FPaintCanvas = &canvas;
    // A cell handler that throws must not leave the canvas of a finished paint behind.
    struct TPaintScope
    {
        Controls::TCanvas*& Slot;
        ~TPaintScope() { Slot = nullptr; }
    } scope{FPaintCanvas};
    for (int row = 0; row < RowCount(); ++row) {
        for (int col = 0; col < ColCount(); ++col) {
            const TRect rect = CellRect(col, row);
            if (rect.Right <= rect.Left || rect.Bottom <= rect.Top)
                continue;
            TGridDrawState state = 0;
            if (col < FFixedCols || row < FFixedRows) {
                state |= gdFixed;
            } else if (col == FCol && row == FRow) {
                state |= gdSelected;
                if (hasFocus())
                    state |= gdFocused;
            }
            DrawCell(canvas, col, row, rect, state);
        }
    }
    painter.end();
    UpdateScrollBars();
}

void TQXMGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TQXMGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    int col = 0, row = 0;
    if (event->button() == Qt::LeftButton && MouseToCell(at.x(), at.y(), col, row)) {
        const bool corner = col < FFixedCols && row < FFixedRows;
        if (!corner) {
            if (col < FFixedCols)
                MoveCurrent(FCol, row);
            else if (row < FFixedRows)
                MoveCurrent(col, FRow);
            else
                MoveCurrent(col, row);
            viewport()->update();
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
    UpdateScrollBars();
}

void TQXMGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractScrollArea::mouseReleaseEvent(event);
    UpdateScrollBars();
}

void TQXMGrid::scrollContentsBy(int, int)
{
    if (FSettingBars)
        return;
    // The bars keep 127 positions; a position stands for its share of the scrollable rows.
    const auto follow = [](const QScrollBar& bar, int first, int last) {
        if (bar.maximum() <= 0 || last <= first)
            return first;
        return first
               + static_cast<int>(
                   std::lround(static_cast<double>(bar.value()) * (last - first) / bar.maximum()));
    };
    SetTopRow(follow(*verticalScrollBar(), FFixedRows, MaxTopRow()));
    SetLeftCol(follow(*horizontalScrollBar(), FFixedCols, MaxLeftCol()));
}

void TQXMGrid::UpdateBar(QScrollBar& bar,
                         const std::vector<int>& sizes,
                         int fixedCount,
                         int firstVisible,
                         int controlSize)
{
    const int g = FGridLineWidth;
    const int fixedSize = SpanOf(sizes, 0, fixedCount, g);
    const int totalSize = SpanOf(sizes, fixedCount, static_cast<int>(sizes.size()), g);
    const int aboveSize = SpanOf(sizes, fixedCount, firstVisible, g);
    if (totalSize <= 0)
        return;
    const float r = static_cast<float>(controlSize - fixedSize) / static_cast<float>(totalSize);
    if (!(r < 0.9999f))
        return;
    const float p = (127.0f + r) / (1.0f - r);
    const float s =
        controlSize < totalSize
            ? static_cast<float>(aboveSize) / static_cast<float>(totalSize - controlSize) * 128.0f
            : 0.0f;
    int maximum = 127;
    int page = 0;
    int position = bar.value();
    if (FOptions2 & dgoProportionalScroll) {
        maximum = static_cast<int>(p);
        page = static_cast<int>(static_cast<float>(maximum) - 127.0f + 1.0f);
        position = static_cast<int>(s);
    }
    const QSignalBlocker blocker(bar);
    bar.setRange(0, maximum - page + 1);
    bar.setPageStep(page);
    bar.setValue(position);
}

void TQXMGrid::UpdateScrollBars()
{
    if (FSettingBars)
        return;
    FSettingBars = true;
    UpdateBar(*verticalScrollBar(), FRowHeights, FFixedRows, FTopRow, viewport()->height());
    UpdateBar(*horizontalScrollBar(), FColWidths, FFixedCols, FLeftCol, viewport()->width());
    FSettingBars = false;
}

}  // namespace Qxmgrid
