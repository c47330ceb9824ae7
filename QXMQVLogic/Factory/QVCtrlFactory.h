#pragma once

#include <Components/QXMObjectEditor/Core/Container/EditControllerFactoryIntf.h>

#include <cstdint>

namespace Qvlogic_ns {

/// Makes the project's edit controllers from their type ids (ControllerIds.h) and announces
/// the ones made without a container to the application, which keeps track of them. It has no
/// state; the application's own factory derives from it and only makes other containers. Main
/// thread only.
class TQVCtrlFactory : public Qxm_ctrls::IQXMEditControllerFactory
{
public:
    /// Null, with no message, for an id outside the factory's range or without a class it
    /// constructs. The application's window knows a controller made without a container
    /// before this returns.
    Qxm_ctrls::IQXMEditController*
    CreateController(Qxm_ctrls::IQXMEC_Container* container,
                     std::uint32_t typeID,
                     const Bo_ns::TQXMEditCtrlBaseInit* init) override;
    /// False, doing nothing, for null or an interface that is no controller. The controller
    /// is switched off before it goes.
    bool DestroyController(Qxm_ctrls::IQXMEC_Container* container,
                           Qxm_ctrls::IQXMEditController* controller) override;
    /// An empty plain container; the control is not used.
    Qxm_ctrls::IQXMEC_Container* CreateContainer(Platform::Ui::TControlHandle control) override;
    /// Frees only the plain containers this factory makes; anything else stays as it is.
    void DestroyContainer(Qxm_ctrls::IQXMEC_Container* container) override;

    /// The controller of the id, constructed with the container and the init record, without
    /// any announcement; null for an id without a class to construct.
    Qxm_ctrls::IQXMEditController* ConstructController(Qxm_ctrls::IQXMEC_Container* container,
                                                       std::uint32_t typeID,
                                                       const Bo_ns::TQXMEditCtrlBaseInit* init);
};

}  // namespace Qvlogic_ns
