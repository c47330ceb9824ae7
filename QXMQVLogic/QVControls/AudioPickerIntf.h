#pragma once

#include <Platform/Ui/ControlHandle.h>

#include <cstdint>

namespace Qxm_ctrls {
class IQXMEditController;
class TQXMEditCtrlDragObject;
}  // namespace Qxm_ctrls

namespace Qvd_ns {
class IAudioID;
}

namespace Qvlogic_ns {

/// What a picker hands its source to: a control (a link edit, a tree, any control that takes
/// a drop) or the drag object of a controller, whose controller then becomes the destination
/// with the drag object's "DropProperty". Neither part means no destination.
struct TAudioPickerTarget
{
    Platform::Ui::TControlHandle Control;
    Qxm_ctrls::TQXMEditCtrlDragObject* DragObject = nullptr;
};

/// A controller and a control that go away; either may be missing.
struct TAudioPickerRelease
{
    Qxm_ctrls::IQXMEditController* Controller = nullptr;
    Platform::Ui::TControlHandle Object;
};

/// The "Audio Sources" picker as Qt-free code sees it: controllers reach the frame through
/// the application and never name a widget.
class IQXMAudioPicker
{
public:
    virtual ~IQXMAudioPicker() = default;

    /// Prepares the picker for the destination. A current value of another device than the
    /// given number keeps the picker's device; null stands for the shared unassigned id.
    virtual void SetupFor(std::uint32_t deviceNumber,
                          const TAudioPickerTarget& destination,
                          bool force,
                          Qvd_ns::IAudioID* currentValue) = 0;
    /// Shows the window that hosts the picker once it was set up at least once, else hides it.
    virtual void ShowHostForm() = 0;
    /// Forgets the destination when it is the pair's controller or control; answers whether
    /// it did (false for no pair).
    virtual bool ReleaseDestination(const TAudioPickerRelease* pair) = 0;
};

}  // namespace Qvlogic_ns
