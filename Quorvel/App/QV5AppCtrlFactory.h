#pragma once

#include <QXMQVLogic/Factory/QVCtrlFactory.h>

namespace Quorvel_ns {

/// The application's controller factory: the project's controllers, in containers that tell
/// the application about them.
class TQV5AppCtrlFactory : public Qvlogic_ns::TQVCtrlFactory
{
public:
    /// A TQXMECContainerQV5 without owner component; the control is not used.
    Qxm_ctrls::IQXMEC_Container* CreateContainer(Platform::Ui::TControlHandle control) override;
    /// Frees the containers this factory and its base make; others stay as they are.
    void DestroyContainer(Qxm_ctrls::IQXMEC_Container* container) override;
};

}  // namespace Quorvel_ns
