#pragma once

#include <Platform/Loop/MessageWindow.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qxm_ctrls {

// Private messages of the edit-controller framework. The values are contracts with the
// application window and the views, so they never change. The dispatch request (WM_USER+2)
// is the application's own QXM_WM_DISPATCH_REQUEST.

// The next two carry the application's names: the application answers and forwards them, and
// this framework is the lowest library that sends or receives them, so they live here once.
/// The parameter object of an element action tells the application that its running mark
/// changed (wparam = the parameter object).
constexpr Platform::UINT QXM_WM_APP_DRAG_OBJECT_STATE = Platform::WM_USER + 3;
/// The application passes a change of the item-ID register on (lparam points to a record whose
/// third field is the code: 2 changed, 3 suspend, 4 resume).
constexpr Platform::UINT QXM_WM_QV5APP_ITEM_REGISTER_CHANGED = Platform::WM_USER + 50;
/// A view got the focus or its selection changed (wparam = controller, lparam = block object of
/// the first selected element).
constexpr Platform::UINT QXM_WM_EC_FOCUSED_OBJECT = Platform::WM_USER + 54;
/// A controller was announced to, or withdrawn from, the application (wparam = controller).
constexpr Platform::UINT QXM_WM_EC_CREATED = Platform::WM_USER + 202;
constexpr Platform::UINT QXM_WM_EC_DESTROYED = Platform::WM_USER + 203;
/// To the project tree's window: select the object in wparam.
constexpr Platform::UINT QXM_WM_EC_NAVIGATE = Platform::WM_USER + 204;
/// From the project tree to the application: the tree shows the object a navigation asked
/// for (wparam = the tree's controller, lparam = the object), so its editor can be shown.
constexpr Platform::UINT QXM_WM_EC_SELECTION_CHANGED = Platform::WM_USER + 205;
/// To the project tree's window: wparam and lparam point to words that receive the object
/// last handed to the selection and the tree node that shows it.
constexpr Platform::UINT QXM_WM_EC_GET_NAVIGATION = Platform::WM_USER + 206;
/// A project notification of the application; the low word of lparam is its code.
constexpr Platform::UINT QXM_WM_EC_APP_NOTIFY = Platform::WM_USER + 207;
/// A check box of an element changed in the view (wparam = value).
constexpr Platform::UINT QXM_WM_EC_CHECK_CHANGED = Platform::WM_USER + 208;
/// A controller rebuilt its object lists (wparam = controller).
constexpr Platform::UINT QXM_WM_EC_DATA_CHANGED = Platform::WM_USER + 209;
/// Switches the data-changed notice of a controller (wparam not 0: on).
constexpr Platform::UINT QXM_WM_EC_SET_DATA_NOTIFY = Platform::WM_USER + 210;
/// Runs the element action whose id is wparam.
constexpr Platform::UINT QXM_WM_EC_PERFORM_ACTION = Platform::WM_USER + 211;
/// An element-action state a controller announces (wparam = parameter object, lparam = state).
constexpr Platform::UINT QXM_WM_EC_ACTION_STATE = Platform::WM_USER + 212;
/// To a keys controller's window: it announces the start of a key edit.
constexpr Platform::UINT QXM_WM_EC_KEY_EDIT_START = Platform::WM_USER + 306;
/// To the window of the controller whose selection carries keys: lparam points to the asking
/// controller's query record, which it fills; answered non-zero when it found a carrier.
constexpr Platform::UINT QXM_WM_EC_GET_KEY_CARRIER = Platform::WM_USER + 308;
/// To the TFT view-elements controller's window: wparam "Mode", lparam "Index".
constexpr Platform::UINT QXM_WM_EC_TFT_ZORDER = Platform::WM_USER + 311;
/// Posted to a controller's own window: edit the first selected row's cell in the column
/// lparam.
constexpr Platform::UINT QXM_WM_EC_EDIT_CELL = Platform::WM_USER + 312;

}  // namespace Qxm_ctrls
