#pragma once

#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ControlHandle.h>

#include <cstdint>

namespace Platform::Ui {

/// Where a drag is over a control, as the control's drag-over handling is told.
enum TDragState : std::uint8_t
{
    dsDragEnter = 0,
    dsDragLeave = 1,
    dsDragMove = 2,
};

/// The drag object of a drag that starts in a control of this process. The toolkit's layer
/// carries the object's address with the process id in its drag data and, before it uses a
/// dropped address, asks IsLive: an address of another process, or of an object that is gone,
/// is never touched. Main thread only.
class TDragControlObject
{
public:
    explicit TDragControlObject(TControlHandle control);
    virtual ~TDragControlObject();
    TDragControlObject(const TDragControlObject&) = delete;
    TDragControlObject& operator=(const TDragControlObject&) = delete;

    /// The control the drag started from; none for an object made without one.
    TControlHandle Control() const { return FControl; }

    /// The drag ended over the target at (x, y) of it, dropped or given up. Nothing to do
    /// here: the toolkit's layer ends the drag itself.
    virtual void Finished(TControlHandle target, std::int32_t x, std::int32_t y, bool accepted);
    /// The messages of the drag while it runs (mouse moves with their key flags in wparam);
    /// the default answer.
    virtual void WndProc(TMessage& message);

    /// Whether the address is that of a drag object of this process that still exists.
    static bool IsLive(const void* address);

private:
    TControlHandle FControl;
};

/// The text a control shows in reports: the toolkit's layer installs the function that
/// answers a control's class name; without one every control is a "TControlHandle".
using TControlTextFunction = UString (*)(TControlHandle control);
/// Installs the function (null: the default again); answers the one installed before.
TControlTextFunction SetControlTextFunction(TControlTextFunction function);
UString ControlText(TControlHandle control);

}  // namespace Platform::Ui
