#pragma once

#include <Platform/Ui/ControlHandle.h>

namespace Bo_ns {

/// What an edit controller is built with besides its container: the control that shows it,
/// or none. Controllers with more to set up derive their records from it.
struct TQXMEditCtrlBaseInit
{
    Platform::Ui::TControlHandle Control;

    TQXMEditCtrlBaseInit() = default;
    explicit TQXMEditCtrlBaseInit(Platform::Ui::TControlHandle control)
        : Control(control)
    {}
    virtual ~TQXMEditCtrlBaseInit() = default;
};

}  // namespace Bo_ns
