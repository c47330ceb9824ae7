#pragma once

namespace Qvd_ns {
class IKeyCarrier;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Qvlogic_ns {

// What the console and panel controllers pass each other with their private messages. The
// ids are the framework's (QXM_WM_EC_*) and the application's, one constant per value, so a
// sender and its receiver cannot drift apart: the pickers' messages are the application's
// QXM_WM_QV5APP_LOGIC_SOURCES_SHOW, QXM_WM_QV5APP_POT_SOURCES_SHOW and
// QXM_WM_QV5APP_REFRESH_PICKER, and the sleep and wake of the pot source tree around pastes of
// output functions is QXM_WM_QV5APP_OUTPUT_FCT_CHANGED.

/// The record of QXM_WM_EC_GET_KEY_CARRIER.
struct TECKeyCarrierQuery
{
    Qxm_ctrls::TQXMEditControllerBase* Asking = nullptr;
    Qvd_ns::IKeyCarrier* Carrier = nullptr;
};

}  // namespace Qvlogic_ns
