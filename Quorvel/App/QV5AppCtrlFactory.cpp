#include "QV5AppCtrlFactory.h"

#include "QV5ECContainer.h"

namespace Quorvel_ns {

Qxm_ctrls::IQXMEC_Container*
TQV5AppCtrlFactory::CreateContainer(Platform::Ui::TControlHandle /*control*/)
{
    return new TQXMECContainerQV5();
}

void TQV5AppCtrlFactory::DestroyContainer(Qxm_ctrls::IQXMEC_Container* container)
{
    if (auto* own = dynamic_cast<TQXMECContainerQV5*>(container)) {
        own->WithdrawAndReleaseAll();
        delete own;
        return;
    }
    TQVCtrlFactory::DestroyContainer(container);
}

}  // namespace Quorvel_ns
