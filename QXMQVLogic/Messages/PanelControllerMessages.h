#pragma once

#include <Platform/Loop/MessageWindow.h>

namespace Qvd_ns {
class IKeyCarrier;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Qvlogic_ns {

// The private messages of the console and panel controllers: among themselves through their
// own windows, and to the application for its pickers. The key edit event stays with the
// application's messages.
/// To the application: shows the logic-source picker bound to a logic-id property.
constexpr Platform::UINT QXM_WM_QV5APP_SELECT_LOGIC_IN_PICKER = Platform::WM_USER + 104;
/// To the application: binds the pot and encoder source picker to a pot-id property.
constexpr Platform::UINT QXM_WM_QV5APP_SELECT_IN_PICKER = Platform::WM_USER + 116;
/// To the application: the pot-source picker forgets the controller that goes away.
constexpr Platform::UINT QXM_WM_QV5APP_RELEASE_PICKER = Platform::WM_USER + 117;
/// To a keys controller's window: it announces the start of a key edit.
constexpr Platform::UINT QXM_WM_EC_KEY_EDIT_START = Platform::WM_USER + 306;
/// To the window of the controller whose selection carries keys: lparam points to a
/// TECKeyCarrierQuery it fills; answered non-zero when it found a carrier.
constexpr Platform::UINT QXM_WM_EC_GET_KEY_CARRIER = Platform::WM_USER + 308;
/// To the TFT view-elements controller's window: wparam "Mode", lparam "Index".
constexpr Platform::UINT QXM_WM_EC_TFT_ZORDER = Platform::WM_USER + 311;

/// The record of QXM_WM_EC_GET_KEY_CARRIER.
struct TECKeyCarrierQuery
{
    Qxm_ctrls::TQXMEditControllerBase* Asking = nullptr;
    Qvd_ns::IKeyCarrier* Carrier = nullptr;
};

}  // namespace Qvlogic_ns
