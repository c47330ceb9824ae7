#pragma once

#include "PaintCmdStorage.h"
#include "UPCmdFormatters.h"

#include <Components/Controls/Graphics/Geometry.h>
#include <QXMQVData/Io/UnitItemIdent.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Controls {
class GpMatrix;
class TCanvas;
}  // namespace Controls

namespace Hwinfo_ns {
class IHWPartInfo;
class IHWPartView;
}  // namespace Hwinfo_ns

namespace Qvd_ns {

class TQXMUnitPainter;

// What changed since the last pass, in the top byte of ContextFlags.
constexpr std::uint32_t pcxZoomChanged = 0x80000000;
constexpr std::uint32_t pcxViewPosChanged = 0x40000000;
constexpr std::uint32_t pcxClientSizeChanged = 0x20000000;
constexpr std::uint32_t pcxDrawingRectChanged = 0x10000000;
constexpr std::uint32_t pcxListsChanged = 0x08000000;
constexpr std::uint32_t pcxCompatibleChanged = 0x04000000;
constexpr std::uint32_t pcxBlinkChanged = 0x02000000;
/// Every command of the pass makes its pen and brush anew.
constexpr std::uint32_t pcxForceRebuild = 0x01000000;
/// The formatter selectors changed: the pass applies them before it draws.
constexpr std::uint32_t pcxFmtrSelectorsChanged = 0x08;

/// Below this zoom a pass draws without anti-aliasing and gradients: the detail would not
/// show and the frame would cost more.
constexpr float HighQualityMinZoom = 0.4f;

/// The painter's state a pass starts from, taken under the painter's lock; the painter
/// fills it so the context needs nothing of the painter's class.
struct TPaintPassState
{
    float ScreenScale = 1;
    float Zoom = 1;
    Controls::TPoint ViewPos;
    Controls::TRect DrawingRect;
    std::int32_t ClientWidth = 0;
    std::int32_t ClientHeight = 0;
    bool HorzScroll = false;
    bool VertScroll = false;
    bool Panning = false;
    std::uint32_t SelectableTypes = 0;
    bool CacheWMFBitmaps = false;
    std::uint32_t ActiveModes = 0;
    std::uint32_t ConCircleWidth = 0;
    /// Not owned. The three commands are never null: the empty command stands for none.
    const TPaintCmd* SelectedCmd = &EmptyPaintCmd();
    const TPaintCmd* DragDestCmd = &EmptyPaintCmd();
    const TPaintCmd* MovingCmd = &EmptyPaintCmd();
    const TPaintCmdPtrSet* Selection = nullptr;
    const TUPCmdFormatters* Formatters = nullptr;
};

/// Everything a paint pass over one storage needs besides the commands: scale and position,
/// the states to show, the formatter table, canvas and transformation, and the cell actions
/// being collected. Read and changed only under the painter's lock.
class TPaintCmdListContext
{
public:
    TPaintCmdListContext(Hwinfo_ns::IHWPartInfo* part,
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
                         const Controls::TPoint& viewPos);
    ~TPaintCmdListContext();
    TPaintCmdListContext(const TPaintCmdListContext&) = delete;
    TPaintCmdListContext& operator=(const TPaintCmdListContext&) = delete;

    /// A new identity matrix; one made before is freed.
    void CreateTransform();
    void FreeTransform();
    /// The refresh at the start of a pass, in the order the drawers rely on: the change bits
    /// compare with the previous pass before the new values are taken.
    void BeginPass(const TPaintPassState& state, Controls::TCanvas* canvas);

    Hwinfo_ns::IHWPartInfo* Part = nullptr;
    TQXMUnitPainter* Painter = nullptr;
    TPaintCmdStorage* Storage = nullptr;
    TPaintCmdPtrSet SelectedCmds;
    /// Not owned; null when the pass registers none.
    TUPCellActions* CellActions = nullptr;
    TUnitItemIdent SelectedElem;
    TUnitItemIdent DragDestElem;
    TUnitItemIdent MovingUnit;
    std::uint32_t SelectedType = 0;
    std::uint32_t DragDestType = 0;
    /// Pixels per drawing unit.
    float Scale = 0;
    std::int32_t ClientWidth = 0;
    std::int32_t ClientHeight = 0;
    /// In drawing units.
    Controls::TPoint ViewPos;
    Controls::TRect DrawingRect;
    Controls::TRect GroupRect;
    float LastZoom = 0;
    std::uint32_t ConCircleWidth = 0;
    /// Not owned.
    Controls::TCanvas* Canvas = nullptr;
    std::uint32_t SelectableTypes = 0;
    std::uint32_t ContextFlags = 0;
    std::vector<TUnitItemIdent> CompatibleIdents;
    /// The pass sets it as the world transformation; null outside CreateTransform and
    /// FreeTransform.
    std::unique_ptr<Controls::GpMatrix> Transform;
    bool HighQuality = false;
    bool HorzScroll = false;
    bool VertScroll = false;
    bool CacheImages = false;
    /// Not owned.
    Hwinfo_ns::IHWPartView* PartView = nullptr;
    std::unique_ptr<TUPCmdFormatters> Formatters;
    std::uint32_t ActiveModes = 0;

private:
    void SetFlag(std::uint32_t bit, bool on)
    {
        ContextFlags = on ? ContextFlags | bit : ContextFlags & ~bit;
    }
};

}  // namespace Qvd_ns
