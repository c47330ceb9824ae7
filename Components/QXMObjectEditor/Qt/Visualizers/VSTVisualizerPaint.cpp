/*
 * Paints the tree in layers around its own drawing. HookPaintEvents and ApplyPaintOptions route
 * the tree's events to the OnTree methods, and DetachPainting takes them off again. Before a
 * cell's text, OnTreeBeforeCellPaint fills the highlight or selection, lays colour stripes over it
 * and leaves the font colour on the canvas; OnTreeDrawText picks that colour up and lets the
 * controller paint the cell. After the row, OnTreeAfterItemPaint calls the controller once more
 * for the row as a whole. The handlers look up the node's data first and do nothing for a node
 * without any.
 */
#include "CellCanvas.h"
#include "VSTVisualizer.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Ui/ColorValues.h>

#include <QPainter>

#include <algorithm>
#include <array>
#include <optional>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::Ui::TColor;
using Platform::Ui::TRect;
using Virtualtrees::PVirtualNode;
using Virtualtrees::TVirtualStringTree;

namespace {

/// The background colours of a cell's highlight, by its index.
constexpr std::array<TColor, 4> HighlightColors = {0xA8D2E6, 0xC3DFE6, 0x8080F0,
                                                   Platform::Ui::clGrayText};

/// Stripes count as light above this brightness, so their text is drawn black.
constexpr std::uint8_t LightStripeThreshold = 136;

/// How far the rounded end of a stripe reaches into the next one, either side of the edge.
constexpr int StripeChordRadius = 5;

// An index outside the table means no highlight rather than an error: -1 and 4 both give nullopt,
// while 0 to 3 pick a colour.
std::optional<TColor> HighlightColorOf(std::int32_t highlight)
{
    if (highlight < 0 || highlight >= static_cast<std::int32_t>(HighlightColors.size()))
        return std::nullopt;
    return HighlightColors[static_cast<std::size_t>(highlight)];
}

// The right and bottom edges are computed from the size because QRect::right() and bottom() name
// the last pixel inside. A QRect at left 10 with width 20 has right() 29, but the TRect must end
// at 30.
TRect ToTRect(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Packs red into the lowest byte and blue into the third, the reverse of the usual RGB order: red
// 0x11, green 0x22, blue 0x33 becomes 0x332211. Alpha is dropped.
TColor ToTColor(const QColor& color)
{
    return static_cast<TColor>(color.red()) | (static_cast<TColor>(color.green()) << 8)
           | (static_cast<TColor>(color.blue()) << 16);
}

// Pen and brush share one colour so that a shape's outline does not stand out from its fill.
void SetPenAndBrush(Controls::TCanvas& canvas, TColor color)
{
    canvas.SetBrush(color);
    canvas.SetPen(color);
}

/// Stripe i of n covers i * w / n up to (i + 1) * w / n of the cell; each stripe but the last
/// ends in a half ellipse reaching into the next one. Then the text takes black when every
/// colour is light, else white.
void PaintStripes(Controls::TCanvas& canvas, const TRect& cell, const std::deque<TColor>& colors)
{
    // The caller must pass at least one colour, since the edges below divide by this count.
    const int count = static_cast<int>(colors.size());
    const int width = cell.Width();
    // The stripes are inset by one at the top and bottom, so a highlight or selection filled
    // beforehand can show there as a thin border.
    const int top = cell.Top + 1;
    const int bottom = cell.Bottom - 1;
    // Multiplying before dividing spreads the rounding and makes the last edge meet the cell's
    // right side: width 100 with 3 stripes gives offsets 0, 33, 66 and 100. Neighbours share an
    // edge, so no gap opens between them.
    const auto edge = [&](int i) { return cell.Left + i * width / count; };
    for (int i = 0; i < count; ++i) {
        SetPenAndBrush(canvas, colors[static_cast<std::size_t>(i)]);
        canvas.Rectangle({edge(i), top, edge(i + 1), bottom});
    }
    // Drawn after every stripe, or the next stripe's fill would cover the rounding again.
    for (int i = 0; i + 1 < count; ++i) {
        const int x = edge(i + 1);
        SetPenAndBrush(canvas, colors[static_cast<std::size_t>(i)]);
        // The ellipse is centred on the edge, and the end points, bottom first and then top,
        // select its right half. With an edge at 33 it spans 28 to 38, and the part from 33 to 38
        // lies over the next stripe.
        canvas.Chord({x - StripeChordRadius, top, x + StripeChordRadius, bottom}, {x, bottom},
                     {x, top});
    }
    const bool allLight = std::all_of(colors.begin(), colors.end(), [](TColor color) {
        return Platform::Ui::IsLightColor(color, LightStripeThreshold);
    });
    // This colour is meant to outlive the call: OnTreeBeforeCellPaint puts back pen and brush but
    // not the font colour, and OnTreeDrawText reads it for the cell's text.
    canvas.SetFontColor(allLight ? Platform::Ui::clBlack : Platform::Ui::clWhite);
}

}  // namespace

// The handlers capture this, so DetachPainting has to run before the visualizer goes if the tree
// lives on. Text drawing and row measuring are not hooked here, because ApplyPaintOptions decides
// on them.
void TVSTVisualizer::HookPaintEvents()
{
    FTree->OnBeforeCellPaint = [this](TVirtualStringTree* sender, Controls::TCanvas& canvas,
                                      PVirtualNode node, TColumnIndex column,
                                      Virtualtrees::TVTCellPaintMode mode, const QRect& cellRect,
                                      const QRect& contentRect) {
        OnTreeBeforeCellPaint(sender, canvas, node, column, mode, cellRect, contentRect);
    };
    FTree->OnBeforeItemPaint = [this](TVirtualStringTree* sender, Controls::TCanvas& canvas,
                                      PVirtualNode node, const QRect& itemRect, bool& customDraw) {
        OnTreeBeforeItemPaint(sender, canvas, node, itemRect, customDraw);
    };
    FTree->OnAfterItemPaint = [this](TVirtualStringTree* sender, Controls::TCanvas& canvas,
                                     PVirtualNode node, const QRect& itemRect) {
        OnTreeAfterItemPaint(sender, canvas, node, itemRect);
    };
}

// Clears the three handlers from HookPaintEvents and also the two that ApplyPaintOptions may have
// set. Without a tree there is nothing to clear, and a second call changes nothing.
void TVSTVisualizer::DetachPainting()
{
    if (!FTree)
        return;
    FTree->OnBeforeCellPaint = nullptr;
    FTree->OnBeforeItemPaint = nullptr;
    FTree->OnAfterItemPaint = nullptr;
    FTree->OnDrawText = nullptr;
    FTree->OnMeasureItem = nullptr;
}

// Both handlers are removed first and then set only for the bits present, so an option that has
// been switched off loses its handler. The two bits are independent of each other. The tree must
// exist when this is called.
void TVSTVisualizer::ApplyPaintOptions(std::uint32_t newOptions)
{
    FTree->OnDrawText = nullptr;
    FTree->OnMeasureItem = nullptr;
    if ((newOptions & ViewOptionPaintCells) != 0)
        FTree->OnDrawText = [this](TVirtualStringTree* sender, Controls::TCanvas& canvas,
                                   PVirtualNode node, TColumnIndex column, const UString& text,
                                   const QRect& cellRect, bool& defaultDraw) {
            OnTreeDrawText(sender, canvas, node, column, text, cellRect, defaultDraw);
        };
    if ((newOptions & ViewOptionRowHeights) != 0)
        FTree->OnMeasureItem = [this](TVirtualStringTree* sender, Controls::TCanvas& canvas,
                                      PVirtualNode node, int& nodeHeight) {
            OnTreeMeasureItem(sender, canvas, node, nodeHeight);
        };
}

void TVSTVisualizer::OnTreeBeforeCellPaint(TVirtualStringTree* sender,
                                           Controls::TCanvas& canvas,
                                           PVirtualNode node,
                                           TColumnIndex column,
                                           Virtualtrees::TVTCellPaintMode /*mode*/,
                                           const QRect& cellRect,
                                           const QRect& contentRect)
{
    // A node without data, or a column for which the data holds no cell, keeps the background the
    // tree gives it.
    TTreeNodeData* data = FNodeData.GetNodeData(node);
    const TTreeNodeData::TColumnData* cell = data ? data->Cell(column) : nullptr;
    if (!sender || !cell)
        return;
    // The painter is shared with the tree's own drawing, so its pen and brush are kept here and
    // put back at the end.
    QPainter& painter = canvas.Painter();
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();

    constexpr std::uint32_t ownSelectionOptions =
        Virtualtrees::toAlwaysHideSelection | Virtualtrees::toHideFocusRect;
    // Both option bits must be set for the selection to be drawn here; comparing with the whole
    // mask rules out a tree that has just one of them. A disabled node does not get this treatment
    // either.
    const bool ownSelection = (sender->PaintOptions & ownSelectionOptions) == ownSelectionOptions
                              && !sender->IsDisabled(node);
    const bool selected = sender->Selected(node);
    const TColor selectionColor = sender->hasFocus() ? sender->Colors.FocusedSelectionColor
                                                     : sender->Colors.UnfocusedSelectionColor;
    const TRect cellArea = ToTRect(cellRect);
    // A highlight goes before the selection, except where the selection is drawn here: then a
    // selected cell takes the selection colour in place of its highlight. Either way the whole
    // cell is filled.
    if (const std::optional<TColor> highlight = HighlightColorOf(cell->Highlight)) {
        SetPenAndBrush(canvas, selected && ownSelection ? selectionColor : *highlight);
        canvas.Rectangle(cellArea);
    } else if (selected) {
        SetPenAndBrush(canvas, selectionColor);
        if (ownSelection) {
            // With full row selection the fill covers the whole cell, so that neighbouring cells
            // join into one bar; otherwise it covers just the content area.
            const bool fullRow = (sender->SelectionOptions & Virtualtrees::toFullRowSelect) != 0;
            canvas.Rectangle(fullRow ? cellArea : ToTRect(contentRect));
        }
    }
    // Stripes come last because they lie on top of the highlight or selection fill.
    if (!cell->Colors.empty())
        PaintStripes(canvas, cellArea, cell->Colors);

    painter.setPen(pen);
    painter.setBrush(brush);
}

void TVSTVisualizer::OnTreeBeforeItemPaint(TVirtualStringTree* /*sender*/,
                                           Controls::TCanvas& /*canvas*/,
                                           PVirtualNode /*node*/,
                                           const QRect& /*itemRect*/,
                                           bool& /*customDraw*/)
{}

// Gives the controller a chance to draw across the whole row once its cells are done. Column -1
// and the empty text stand for the row instead of one cell, and the defaultDraw answer is dropped
// because the row has already been drawn.
void TVSTVisualizer::OnTreeAfterItemPaint(TVirtualStringTree* /*sender*/,
                                          Controls::TCanvas& canvas,
                                          PVirtualNode node,
                                          const QRect& itemRect)
{
    const TTreeNodeData* data = FNodeData.GetNodeData(node);
    if (!data || !FEC)
        return;
    TCellCanvas cellCanvas(canvas);
    bool defaultDraw = false;
    FEC->PaintElementCell(data->EditObject(), data->Index, &cellCanvas, ToTRect(itemRect), -1,
                          UString(), defaultDraw);
}

// Hands the cell to the controller, which gets defaultDraw by reference and so can decide whether
// the tree still draws the text. Without node data or a controller, defaultDraw stays as the tree
// passed it.
void TVSTVisualizer::OnTreeDrawText(TVirtualStringTree* /*sender*/,
                                    Controls::TCanvas& canvas,
                                    PVirtualNode node,
                                    TColumnIndex column,
                                    const UString& text,
                                    const QRect& cellRect,
                                    bool& defaultDraw)
{
    const TTreeNodeData* data = FNodeData.GetNodeData(node);
    if (!data || !FEC)
        return;
    QPainter& painter = canvas.Painter();
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    // The cell canvas starts from its own colours; the text keeps the one the cell chose.
    const QColor fontColor = canvas.FontColor();
    TCellCanvas cellCanvas(canvas);
    cellCanvas.SetFontColor(ToTColor(fontColor));
    FEC->PaintElementCell(data->EditObject(), data->Index, &cellCanvas, ToTRect(cellRect), column,
                          text, defaultDraw);
    // The controller may have changed pen, brush and font colour through the cell canvas, so all
    // three go back to what they were for the drawing that follows.
    painter.setPen(pen);
    painter.setBrush(brush);
    canvas.SetFontQColor(fontColor);
}

// Rows the tree has not initialized yet, and rows without data or controller, keep the height the
// tree passed in.
void TVSTVisualizer::OnTreeMeasureItem(TVirtualStringTree* sender,
                                       Controls::TCanvas& canvas,
                                       PVirtualNode node,
                                       int& nodeHeight)
{
    const TTreeNodeData* data = FNodeData.GetNodeData(node);
    if (!sender || !data || !FEC || !sender->IsInitialized(node))
        return;
    TCellCanvas cellCanvas(canvas);
    // Starting from the default height means a controller that leaves the value alone gets an
    // ordinary row.
    std::int32_t height = sender->DefaultNodeHeight();
    FEC->MeasureViewRow(data->EditObject(), &cellCanvas, -1, data->Index, height);
    nodeHeight = height;
}

}  // namespace Qxm_ctrls
