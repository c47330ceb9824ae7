#pragma once

#include <Components/Controls/Graphics/Geometry.h>

#include <cstdint>
#include <functional>

namespace Qvd_ns {

class TPaintCmd;

/// A hit area a paint pass registered for a command: where the mouse may act on it, with
/// what kind of action, and what runs when it does.
struct TUPCellAction
{
    /// Pixels of the control's client area.
    Controls::TRect Rect;
    std::int32_t Param1 = 0;
    std::int32_t Kind = 0;
    std::int16_t Cursor = 0;
    /// The number of actions in the list with this one.
    std::int32_t Index = 0;
    std::function<bool(TPaintCmd* cmd, std::int32_t param, bool run)> UPAction;
    /// Into the storage; not owned.
    TPaintCmd* Cmd = nullptr;
    Controls::PointF Point;
    bool Enabled = true;
};

}  // namespace Qvd_ns
