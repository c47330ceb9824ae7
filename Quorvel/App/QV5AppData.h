#pragma once

#include <QXMData/Ids/UID.h>

#include <cstdint>
#include <deque>
#include <map>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qxm_ctrls {
class TQXMEditCtrlDragObject;
}  // namespace Qxm_ctrls

namespace Quorvel_ns {

/// What the application's messages keep between calls. Answered to WM_USER+4, so its layout is
/// what the askers read.
struct TQV5AppData
{
    /// The parameter objects whose actions run, the latest last.
    std::deque<Qxm_ctrls::TQXMEditCtrlDragObject*> DragObjects;
    /// How many running actions each drag source (the controller of a parameter object) has.
    std::map<const void*, std::int32_t> DragSources;
    /// The object of the last focus request.
    Bo_ns::IBlockObject* LastFocusedObject = nullptr;
    /// The project object last selected in the project tree.
    Bo_ns::IBlockObject* LastTreeObject = nullptr;
    /// Open project changes; 0 when none is open.
    std::int32_t ProjectChangeNesting = 0;
    /// The project tree's selection kept over a project change.
    Bo_ns::TUID KeptUID;
};

}  // namespace Quorvel_ns
