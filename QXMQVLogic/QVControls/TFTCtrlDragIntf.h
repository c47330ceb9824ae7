#pragma once

// What the TFT view-elements controller reads of the design surface's drag object, without
// the toolkit: the surface's drag object implements it.

#include <QXMQVData/Tft/TFTControl.h>

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qxm_ctrls {
class TQXMEditCtrlDragObject;
}  // namespace Qxm_ctrls

namespace Qvlogic_ns {

/// Drag modes of a TFT control drag: a new element from the element list, a move, a resize.
constexpr std::int32_t TFTDragEnter = 1;
constexpr std::int32_t TFTDragMove = 4;
constexpr std::int32_t TFTDragResize = 5;

/// The id schema number of the key functions, whose providers the key-function lists drag.
constexpr std::uint32_t KeyFunctionSchema = 72;

class ITFTCtrlDrag
{
public:
    virtual ~ITFTCtrlDrag() = default;

    virtual std::int32_t GetMode() const = 0;
    virtual void SetMode(std::int32_t mode) = 0;
    /// The cell inside the grabbed control where the drag started.
    virtual Qvd_ns::TTFTPoint GetOffset() const = 0;
    virtual Qvd_ns::ITFTControl* GetGrabbed() const = 0;
    /// The element type item of a new element; null for other drags.
    virtual Bo_ns::IBlockObject* GetDefinition() const = 0;
    /// Shift held during the drag turns on fitting against neighbours.
    virtual bool IsShiftHeld() const = 0;
};

/// Whether the drag carries exactly one object, an item-id provider of the key functions.
bool IsSingleKeyFunctionOf(Qxm_ctrls::TQXMEditCtrlDragObject& object);

}  // namespace Qvlogic_ns
