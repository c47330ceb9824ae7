#pragma once

#include <Platform/Ui/ControlHandle.h>

#include <cstdint>

namespace Bo_ns {
struct TQXMEditCtrlBaseInit;
}

namespace Qxm_ctrls {

class IQXMEC_Container;
class IQXMEditController;

/// How the framework reaches the program's controller factory, which knows every controller
/// class by its type id.
class IQXMEditControllerFactory
{
public:
    virtual ~IQXMEditControllerFactory() = default;

    /// Creates the controller of the type id in the container, with construction parameters or
    /// none; null for an id the factory does not know.
    virtual IQXMEditController* CreateController(IQXMEC_Container* container,
                                                 std::uint32_t typeID,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init) = 0;
    /// Removes the controller from its container, hibernates and destroys it; true when it did.
    virtual bool DestroyController(IQXMEC_Container* owner, IQXMEditController* controller) = 0;
    /// Creates a controller container on a control.
    virtual IQXMEC_Container* CreateContainer(Platform::Ui::TControlHandle control) = 0;
    virtual void DestroyContainer(IQXMEC_Container* container) = 0;
};

}  // namespace Qxm_ctrls
