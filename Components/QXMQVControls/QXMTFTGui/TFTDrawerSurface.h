#pragma once

// What a TFT control drawer reads of its design surface: the selection and the current drag.
// The design surface implements these faces; tests use recording ones.

#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVLogic/QVControls/TFTCtrlDragIntf.h>

#include <cstdint>
#include <optional>

namespace Qxmtftgui {

using Qvlogic_ns::TFTDragEnter;
using Qvlogic_ns::TFTDragMove;
using Qvlogic_ns::TFTDragResize;

/// The drop rectangle values of a drag ("DROPRECT_X", "DROPRECT_Y", "DROPRECT_W",
/// "DROPRECT_H").
struct TTFTDropRect
{
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t W = 0;
    std::int32_t H = 0;
};

/// The surface's current drag object as the drawer sees it.
class ITFTDrawerDrag
{
public:
    virtual ~ITFTDrawerDrag() = default;
    /// Whether it is a TFT control drag (one started on or entering the design surface).
    virtual bool IsTFTControlDrag() const = 0;
    virtual std::int32_t GetDragState() const = 0;
    virtual std::uint32_t ObjectCount() const = 0;
    virtual bool HoldsControl(const Qvd_ns::ITFTControl* control) const = 0;
    virtual TTFTDropRect GetDropRect() const = 0;
    /// The element type a drag entering from outside carries; none without one.
    virtual std::optional<std::uint32_t> GetElemType() const = 0;
    /// The template control of such a drag; null without one.
    virtual Qvd_ns::ITFTControl* GetDragElem() const = 0;
    /// Whether its one object is an item-id provider of the "Key Function" schema.
    virtual bool IsSingleKeyFunction() const = 0;
    /// The view cell under the drag.
    virtual Qvd_ns::TTFTPoint GetPosition() const = 0;
};

class ITFTDrawerSurface
{
public:
    virtual ~ITFTDrawerSurface() = default;
    virtual bool IsSelected(const Qvd_ns::ITFTControl* control) = 0;
    /// Null while nothing is dragged.
    virtual ITFTDrawerDrag* GetCurrentDragObject() = 0;
    /// Whether the project of the view defines the TFT control type ("QV5_TFT_CONTROLTYPE").
    virtual bool IsControlTypeDefined(Qvd_ns::ITFTView& view, std::uint32_t type);
};

}  // namespace Qxmtftgui
