/*
 * Keeps the tree in step with the other controllers and answers navigation messages. When a
 * controller is announced, FollowController links the tree to it for the actions FollowedActions
 * picks by type id. What the linked controller then does arrives in DoOnNotifyActionState, which
 * rebuilds the rows, repaints one of them, or puts the selection aside for the length of a delete.
 * Navigation messages go straight to Navigate and GetNavigationObject.
 */
#include "CtrlQVProjectTree.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;

namespace {

// The controllers whose element actions the tree follows, by type id.

bool IsMixersController(const TQXMEditControllerBase* controller)
{
    // A null sender or master is allowed and counts as no mixers controller.
    return controller && controller->GetControllerTypeID() == ECID_EditControllerVMixers;
}

/// The actions of the new controller the tree follows; empty when it does not follow it.
TQXMECActionSet FollowedActions(TQXMEditControllerBase& controller)
{
    switch (controller.GetControllerTypeID()) {
    case ECID_EditControllerDevice:
        return TQXMECActionSet{ecaDelete, ecaRename, ecaSetProperty};
    case ECID_ProjectFramePropertyView:
    case ECID_EditControllerWizard:
        return TQXMECActionSet{ecaDelete, ecaRename};
    case ECID_EditControllerVMixers:
        return TQXMECActionSet{ecaAdd, ecaDelete, ecaRename};
    default:
        // Other types are followed for delete alone, and just if they have it enabled when they
        // are announced; the set is read once, at linking.
        if (controller.GetEnabledActions().Contains(ecaDelete))
            return TQXMECActionSet{ecaDelete};
        return TQXMECActionSet{};
    }
}

/// Whether the address is the project under any of the views senders pass it as.
bool IsProjectAddress(Qvd_ns::IQVProject& project, Platform::LPARAM address)
{
    // The views of one object can have different addresses, so each is compared, and the address
    // is not dereferenced. Zero is refused first, because it would otherwise equal object when the
    // project has no such view.
    Qvd_ns::IQVObject* object = project.AsQVO();
    const void* pointer = reinterpret_cast<const void*>(address);
    return pointer
           && (pointer == &project || pointer == object
               || (object && pointer == static_cast<const void*>(object->AsBO())));
}

}  // namespace

void TCtrlQVProjectTree::FollowController(TQXMEditControllerBase* controller)
{
    // Linked to itself, the tree would be notified of its own actions.
    if (!controller || controller == this)
        return;
    const TQXMECActionSet actions = FollowedActions(*controller);
    if (actions.Empty())
        return;
    // Both ends of an action are needed: a delete puts the selection away at its begin and brings
    // it back when done.
    LinkToMaster(controller, true, surBeginAction | surDoneAction, actions);
}

void TCtrlQVProjectTree::DoHandleECMsg(Platform::TMessage& message)
{
    switch (message.Msg) {
    case Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED: {
        // Handled here whatever the code: the application forwarded it to this window, and
        // the base would hand it back to the application.
        Qvd_ns::IQVProject* project = GetProject();
        // Other codes and other objects end here without effect.
        if (message.WParam == 0 && project && IsProjectAddress(*project, message.LParam))
            InvalidateObjectRow(project->AsQVO());
        return;
    }
    case QXM_WM_EC_CREATED:
        // The announcement carries the controller's interface, as the factory sends it.
        if (auto* announced = reinterpret_cast<IQXMEditController*>(message.WParam))
            FollowController(announced->AsEditControllerBase());
        return;
    case QXM_WM_EC_NAVIGATE:
        message.Result = Navigate(reinterpret_cast<Bo_ns::IBlockObject*>(message.WParam)) ? 1 : 0;
        return;
    case QXM_WM_EC_GET_NAVIGATION:
        // Either address may be zero when the sender wants one answer. Result is 1 even if the
        // object written is null, so the sender must test the object.
        if (auto* selected = reinterpret_cast<Bo_ns::IBlockObject**>(message.WParam))
            *selected = GetNavigationObject(ActionNavigate, false, false);
        if (auto* node = reinterpret_cast<Bo_ns::IBlockObject**>(message.LParam))
            *node = GetNavigationObject(ActionNavigate, false, true);
        message.Result = 1;
        return;
    default:
        TCtrlQVProjectBase::DoHandleECMsg(message);
        return;
    }
}

void TCtrlQVProjectTree::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                               TQXMEditControllerBase* sender,
                                               TQXMEditControllerAction actionID,
                                               TQXMECActionState state,
                                               TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        // An add can bring new rows, so a repaint would not do; adds from other senders go to the
        // base.
        if (state == eatActionSucceded && IsMixersController(sender)) {
            RebuildKeepSelection();
            return;
        }
        break;
    case ecaDelete: {
        // A delete through the mixers rebuilds whole subtrees: the tree sleeps through it.
        const bool sleeping = GetControllerMode() == TQXMControllerMode::cmSleep;
        // The mode is read before it is changed below. A mixers delete that finds the tree awake
        // calls Hibernate at its begin, finds it asleep when done and calls WakeUp. With another
        // master the pair is ClearSelectedBO and RestoreSelectedBO. Other states of a delete do
        // nothing here, and the base is not told.
        if (state == eatActionBegin) {
            if (IsMixersController(master) && !sleeping)
                Hibernate();
            else
                ClearSelectedBO();
        } else if (state == eatActionDone) {
            if (IsMixersController(master) && sleeping)
                WakeUp(master);
            else
                RestoreSelectedBO();
        }
        return;
    }
    case ecaRename:
        if (state == eatActionSucceded) {
            if (params && params->GetSrcObjects().Count() == 1) {
                Bo_ns::IQXMEditObject* object = params->GetSrcObjects().Front().GetEditObject();
                auto* origin = dynamic_cast<TEditControllerQVBOBase*>(sender);
                // A sender that is a project controller translates its own element, which may
                // stand for another object; otherwise the tree's translation is used. If this
                // gives null, RowOf answers -1 and nothing is repainted.
                Qvd_ns::IQVObject* projectObject =
                    object ? (origin ? origin->AsQVObject(object) : AsQVObject(object)) : nullptr;
                InvalidateObjectRow(projectObject);
            }
            return;
        }
        return;
    case ecaSetProperty:
        // A successful property change stops here without a repaint; the refresh timer repaints
        // the device rows at its next tick.
        if (state == eatActionSucceded)
            return;
        break;
    default:
        break;
    }
    TCtrlQVProjectBase::DoOnNotifyActionState(master, sender, actionID, state, params);
}

}  // namespace Qvlogic_ns
