#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <functional>

namespace Quorvel_ns {

/// The application's root controller: a project controller without view whose masters are the
/// controllers the application adopts, so it hears their action states and hands them to the
/// application's handler.
class TQV5AppRootController : public Qvlogic_ns::TEditControllerQVBOBase
{
public:
    using TActionStateHandler = std::function<void(Qxm_ctrls::TQXMEditControllerBase* sender,
                                                   Qxm_ctrls::TQXMECActionState state,
                                                   Qxm_ctrls::TQXMEditControllerAction actionID)>;

    explicit TQV5AppRootController(Qxm_ctrls::IQXMEC_Container* owner);

    const char* GetQualifiedClassName() const override
    {
        return "Quorvel_ns::TQV5AppRootController";
    }

    void SetOnActionState(TActionStateHandler handler) { FOnActionState = std::move(handler); }
    /// The base's handling first, then the application's handler.
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;

private:
    TActionStateHandler FOnActionState;
};

}  // namespace Quorvel_ns
