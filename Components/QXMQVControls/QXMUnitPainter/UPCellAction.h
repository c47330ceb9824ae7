#pragma once

#include <Components/Controls/Graphics/Geometry.h>

#include <cstdint>

namespace Qvd_ns {

class TPaintCmd;
class TQXMUnitPainter;

/// What a hit area runs: a method of the painter, called as UPAction(Cmd, Param1, true).
using TUPActionMethod = bool (TQXMUnitPainter::*)(TPaintCmd* cmd, std::int32_t param, bool run);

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
    TUPActionMethod UPAction = nullptr;
    /// Into the storage; not owned.
    TPaintCmd* Cmd = nullptr;
    /// Where the last hit test succeeded.
    Controls::PointF Point;
    bool Enabled = true;
};

}  // namespace Qvd_ns
