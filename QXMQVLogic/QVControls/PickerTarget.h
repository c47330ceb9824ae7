#pragma once

#include <Platform/Ui/ControlHandle.h>

namespace Qxm_ctrls {
class IQXMEditController;
class TQXMEditCtrlDragObject;
}  // namespace Qxm_ctrls

namespace Qvlogic_ns {

/// What a source picker hands its source to: a control (a link edit, a tree, any control that
/// takes a drop) or the drag object of a controller, whose controller then becomes the
/// destination with the drag object's "DropProperty". Neither part means no destination.
struct TPickerTarget
{
    Platform::Ui::TControlHandle Control;
    Qxm_ctrls::TQXMEditCtrlDragObject* DragObject = nullptr;
};

/// A controller and a control that go away; either may be missing.
struct TPickerRelease
{
    Qxm_ctrls::IQXMEditController* Controller = nullptr;
    Platform::Ui::TControlHandle Object;
};

}  // namespace Qvlogic_ns
