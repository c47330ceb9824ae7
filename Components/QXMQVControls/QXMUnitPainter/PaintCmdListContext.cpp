/*
 * Holds the settings of a paint pass and refreshes them from a snapshot of the painter's state.
 * The constructor takes the starting values and makes a formatter table of its own; BeginPass then
 * notes in ContextFlags what differs from the values held so far and overwrites them. The world
 * matrix lives apart from this, between CreateTransform and FreeTransform.
 */
#include "PaintCmdListContext.h"

#include <Components/Controls/Graphics/GpMatrix.h>

namespace Qvd_ns {

TPaintCmdListContext::TPaintCmdListContext(Hwinfo_ns::IHWPartInfo* part,
                                           TQXMUnitPainter* painter,
                                           TPaintCmdStorage* storage,
                                           TUPCellActions* cellActions,
                                           const TUnitItemIdent& selectedElem,
                                           const TUnitItemIdent& dragDestElem,
                                           std::uint32_t selectedType,
                                           std::uint32_t dragDestType,
                                           float scale,
                                           std::int32_t clientWidth,
                                           std::int32_t clientHeight,
                                           const Controls::TPoint& viewPos)
    : Part(part)
    , Painter(painter)
    , Storage(storage)
    , CellActions(cellActions)
    , SelectedElem(selectedElem)
    , DragDestElem(dragDestElem)
    , SelectedType(selectedType)
    , DragDestType(dragDestType)
    , Scale(scale)
    , ClientWidth(clientWidth)
    , ClientHeight(clientHeight)
    , ViewPos(viewPos)
    , Formatters(std::make_unique<TUPCmdFormatters>())
{}

// Defined here because the header only forward-declares GpMatrix, and the unique_ptr needs the
// complete type to delete it.
TPaintCmdListContext::~TPaintCmdListContext() = default;

void TPaintCmdListContext::CreateTransform()
{
    Transform = std::make_unique<Controls::GpMatrix>();
}

void TPaintCmdListContext::FreeTransform()
{
    Transform.reset();
}

// Renews just the four change bits it compares; other bits of ContextFlags stay as they were. The
// state's three command pointers are read unchecked, so none may be null.
void TPaintCmdListContext::BeginPass(const TPaintPassState& state, Controls::TCanvas* canvas)
{
    Scale = state.ScreenScale;
    DragDestElem = state.DragDestCmd->ElemID;
    DragDestType = state.DragDestCmd->IAType;
    HorzScroll = state.HorzScroll;
    VertScroll = state.VertScroll;
    Canvas = canvas;
    // LastZoom starts at 0, so a first pass at a nonzero zoom counts as a change.
    SetFlag(pcxZoomChanged, LastZoom != state.Zoom);
    SetFlag(pcxViewPosChanged, !(ViewPos == state.ViewPos));
    SetFlag(pcxDrawingRectChanged, !(DrawingRect == state.DrawingRect));
    ViewPos = state.ViewPos;
    DrawingRect = state.DrawingRect;
    // Screen scale 4 at zoom 0.5 gives 2 pixels per drawing unit.
    Scale *= state.Zoom;
    LastZoom = state.Zoom;
    SelectableTypes = state.Panning ? 0 : state.SelectableTypes;
    MovingUnit = state.MovingCmd->StartIdent;
    SelectedElem = state.SelectedCmd->ElemID;
    SelectedType = state.SelectedCmd->IAType;
    HighQuality = state.Zoom >= HighQualityMinZoom;
    CacheImages = state.CacheWMFBitmaps;
    // Without a table in the state the previous one stays in force, whereas a missing selection
    // empties the set.
    if (state.Formatters != nullptr)
        Formatters->Assign(*state.Formatters);
    ActiveModes = state.ActiveModes;
    if (state.Selection != nullptr)
        SelectedCmds = *state.Selection;
    else
        SelectedCmds.clear();
    ConCircleWidth = state.ConCircleWidth;
    SetFlag(pcxClientSizeChanged,
            ClientWidth != state.ClientWidth || ClientHeight != state.ClientHeight);
    ClientWidth = state.ClientWidth;
    ClientHeight = state.ClientHeight;
}

}  // namespace Qvd_ns
