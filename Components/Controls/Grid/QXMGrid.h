#pragma once

#include <Components/Controls/Graphics/Geometry.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>

#include <QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <vector>

class QScrollBar;

namespace Controls {
class TCanvas;
}  // namespace Controls

namespace Qxmgrid {

enum TQXMGridOption : std::uint8_t
{
    dgoHighlightFixedRow = 1 << 0,
    dgoHighlightFixedCol = 1 << 1,
    /// Kept for the editor frames that read it; the grid itself ignores it.
    dgoCenterCellEdit = 1 << 2,
    dgoProportionalScroll = 1 << 3,
};
using TQXMGridOptions = std::uint8_t;

enum TGridDrawStateFlag : std::uint8_t
{
    gdSelected = 1,
    gdFocused = 2,
    gdFixed = 4,
};
using TGridDrawState = std::uint8_t;

/// A drawn grid that asks its owner for each cell's text, highlights the current row and
/// column in its fixed cells on request, selects a whole row or column from a press on a
/// fixed cell, can suspend painting, and keeps its scroll-bar thumbs proportional to the
/// visible part while the bars keep 127 positions. Cells are drawn by hand, not by an item
/// view, because their rules are exact to the pixel.
class TQXMGrid : public QAbstractScrollArea
{
public:
    using TColor = Platform::Ui::TColor;
    using TDrawCellEvent = std::function<void(
        TQXMGrid* sender, int col, int row, const Controls::TRect& rect, TGridDrawState state)>;
    using TSelectCellEvent =
        std::function<void(TQXMGrid* sender, int col, int row, bool& canSelect)>;
    using TGetCellTextEvent =
        std::function<void(TQXMGrid* sender, int col, int row, Platform::UString& text)>;

    explicit TQXMGrid(QWidget* parent = nullptr);

    int ColCount() const { return static_cast<int>(FColWidths.size()); }
    void SetColCount(int value);
    int RowCount() const { return static_cast<int>(FRowHeights.size()); }
    void SetRowCount(int value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int value);
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int value);
    int ColWidth(int col) const { return FColWidths.at(static_cast<std::size_t>(col)); }
    void SetColWidth(int col, int value);
    int RowHeight(int row) const { return FRowHeights.at(static_cast<std::size_t>(row)); }
    void SetRowHeight(int row, int value);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int value);

    int Col() const { return FCol; }
    void SetCol(int value) { MoveCurrent(value, FRow); }
    int Row() const { return FRow; }
    void SetRow(int value) { MoveCurrent(FCol, value); }
    int TopRow() const { return FTopRow; }
    void SetTopRow(int value);
    int LeftCol() const { return FLeftCol; }
    void SetLeftCol(int value);

    TQXMGridOptions Options2() const { return FOptions2; }
    void SetOptions2(TQXMGridOptions value);

    TColor Color = Platform::Ui::clWindow;
    TColor FixedColor = Platform::Ui::clBtnFace;
    TColor FontColor = Platform::Ui::clWindowText;
    bool DefaultDrawing = true;

    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return FUpdating; }
    /// Whether the grid's window exists.
    bool HandleAllocated() const { return testAttribute(Qt::WA_WState_Created); }

    /// The owner's text of the cell; empty without a handler.
    void GetCellText(int col, int row, Platform::UString& text);
    /// The cell's rectangle in the viewport; empty when it is not visible.
    Controls::TRect CellRect(int col, int row) const;
    /// The cell under the point; false outside every cell.
    bool MouseToCell(int x, int y, int& col, int& row) const;
    /// Recomputes both scroll bars from the row and column sizes.
    void UpdateScrollBars();

    /// The canvas the cells are being painted on; null outside a paint, so that a cell
    /// handler can draw on the cell it is told about.
    Controls::TCanvas* PaintCanvas() const { return FPaintCanvas; }

    /// Before the cells of a paint, which draws every visible cell.
    std::function<void(TQXMGrid* sender)> OnBeginPaint;
    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    std::function<void(TQXMGrid* sender)> OnTopLeftChanged;
    TGetCellTextEvent OnGetCellText;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    virtual void DrawCell(Controls::TCanvas& canvas,
                          int col,
                          int row,
                          const Controls::TRect& rect,
                          TGridDrawState state);

private:
    void MoveCurrent(int col, int row);
    void Changed();
    void UpdateBar(QScrollBar& bar,
                   const std::vector<int>& sizes,
                   int fixedCount,
                   int firstVisible,
                   int controlSize);
    /// The first visible row or column that shows the last one at the far edge.
    int LastFirstVisible(const std::vector<int>& sizes, int fixedCount, int extent) const;
    int MaxTopRow() const;
    int MaxLeftCol() const;
    int PositionOf(int start, const std::vector<int>& sizes, int fixedCount, int index) const;

    std::vector<int> FColWidths;
    std::vector<int> FRowHeights;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    int FGridLineWidth = 1;
    int FCol = 1;
    int FRow = 1;
    int FTopRow = 1;
    int FLeftCol = 1;
    bool FUpdating = false;
    Controls::TCanvas* FPaintCanvas = nullptr;
    bool FSettingBars = false;
    TQXMGridOptions FOptions2 = dgoProportionalScroll;
};

}  // namespace Qxmgrid
