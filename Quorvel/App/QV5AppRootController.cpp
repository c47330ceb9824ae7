/*
 * Adds a callback to the base's action-state notification, so the application can follow its
 * controllers without deriving from them.
 */
#include "QV5AppRootController.h"

namespace Quorvel_ns {

TQV5AppRootController::TQV5AppRootController(Qxm_ctrls::IQXMEC_Container* owner)
    : Qvlogic_ns::TEditControllerQVBOBase(owner, nullptr)
{}

void TQV5AppRootController::DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                                                  Qxm_ctrls::TQXMEditControllerBase* sender,
                                                  Qxm_ctrls::TQXMEditControllerAction actionID,
                                                  Qxm_ctrls::TQXMECActionState state,
                                                  Qxm_ctrls::TQXMEditCtrlDragObject* params)
{
    Qvlogic_ns::TEditControllerQVBOBase::DoOnNotifyActionState(master, sender, actionID, state,
                                                               params);
    // Calling an empty std::function would throw, so an unset handler is skipped. It receives
    // state before actionID, the reverse of this method's parameters.
    if (FOnActionState)
        FOnActionState(sender, state, actionID);
}

}  // namespace Quorvel_ns
