#pragma once

#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Qvd_ns {

// Private messages to the editor's application and main window, and the project's own. The
// values are contracts between the application, its windows and the controllers, so they
// never change. All are sent, not posted, unless a line says otherwise.

/// wparam: the application data record is answered (its address).
constexpr Platform::UINT QXM_WM_APP_GET_APP_DATA = Platform::WM_USER + 4;
/// Answered 1 while the controller in wparam is the source of a running action.
constexpr Platform::UINT QXM_WM_APP_IS_DRAG_SOURCE = Platform::WM_USER + 5;
/// A progress report, forwarded to the registered windows (lparam points to {position, text
/// id, maximum}).
constexpr Platform::UINT QXM_WM_APP_PROGRESS = Platform::WM_USER + 10;
/// The project's result list changed (sent by its data fix); the messages view rebuilds.
constexpr Platform::UINT QXM_WM_RESULTINFOS_CHANGED = Platform::WM_USER + 53;
/// Set the "Logic Sources" picker up for a destination (wparam), showing the logic id in
/// lparam; the second form also shows the picker.
constexpr Platform::UINT QXM_WM_QV5APP_LOGIC_SOURCES_SELECT = Platform::WM_USER + 103;
constexpr Platform::UINT QXM_WM_QV5APP_LOGIC_SOURCES_SHOW = Platform::WM_USER + 104;
/// The same for the "Audio Sources" picker (lparam an audio id).
constexpr Platform::UINT QXM_WM_QV5APP_AUDIO_SOURCES_SELECT = Platform::WM_USER + 113;
constexpr Platform::UINT QXM_WM_QV5APP_AUDIO_SOURCES_SHOW = Platform::WM_USER + 114;
/// The same for the "Potentiometers/Encoders" picker (lparam a pot id).
constexpr Platform::UINT QXM_WM_QV5APP_POT_SOURCES_SELECT = Platform::WM_USER + 115;
constexpr Platform::UINT QXM_WM_QV5APP_POT_SOURCES_SHOW = Platform::WM_USER + 116;
/// The picker of the kind in lparam (1 audio, 2 logic, 3 pot) forgets a destination that is
/// either of the pair wparam points to (controller, control).
constexpr Platform::UINT QXM_WM_QV5APP_REFRESH_PICKER = Platform::WM_USER + 117;
/// To the main window from the shown frame, 100 ms after the last change of a burst: wparam
/// the object changed last, lparam 1.
constexpr Platform::UINT QXM_WM_QVMAIN_UPDATE_STATUS = Platform::WM_USER + 105;
/// To the main window: the caption of the frame in wparam changed (lparam 0).
constexpr Platform::UINT QXM_WM_QVMAIN_FRAME_CAPTION = Platform::WM_USER + 119;
/// To the main window from the project frame's "More ..." button: open the project history
/// for editing (wparam 0, lparam 0).
constexpr Platform::UINT QXM_WM_QVMAIN_EDIT_DIARY = Platform::WM_USER + 107;
/// To the main window from the project tree pane: the tree's selection changed, show the
/// current object's editor (wparam 0, lparam 0).
constexpr Platform::UINT QXM_WM_QVMAIN_SHOW_NAVIGATED = Platform::WM_USER + 110;
/// Posted to the main window by its own link message: wparam the link id, lparam the option.
constexpr Platform::UINT QXM_WM_QVMAIN_LINK_COMMAND = Platform::WM_USER + 102;
/// To the main window from the logic monitor: connect a device, wparam the dialog's caption
/// (a null-terminated UTF-16 text); answered 1 when connected, else 0.
constexpr Platform::UINT QXM_WM_QVMAIN_CONNECT_DEVICE = Platform::WM_USER + 106;
/// To the main window from a message's "learn more" link: wparam the link text ("id, option",
/// a null-terminated UTF-16 text).
constexpr Platform::UINT QXM_WM_QVMAIN_MSG_LINK = Platform::WM_USER + 109;
/// To the main window: wparam 1 begins a project change, 2 clears the hardware database's
/// image cache, 3 ends the change; answered 100 when done, else 101.
constexpr Platform::UINT QXM_WM_QVMAIN_PROJECT_CHANGE = Platform::WM_USER + 111;
// The requests of QXM_WM_QVMAIN_PROJECT_CHANGE and its answers.
constexpr Platform::WPARAM ProjectChangeRequestBegin = 1;
constexpr Platform::WPARAM ProjectChangeRequestClearImages = 2;
constexpr Platform::WPARAM ProjectChangeRequestEnd = 3;
constexpr Platform::LRESULT ProjectChangeRequestDone = 100;
constexpr Platform::LRESULT ProjectChangeRequestRefused = 101;
/// To the main window: the hardware database is read again (sent, not posted).
constexpr Platform::UINT QXM_WM_QVMAIN_REIMPORT_HWDB = Platform::WM_USER + 112;
/// The output function controller's action 4 entered or ended (wparam the state); dropped
/// while a project change is open.
constexpr Platform::UINT QXM_WM_QV5APP_OUTPUT_FCT_CHANGED = Platform::WM_USER + 118;
/// The main window shows or hides its progress: high word of wparam show, low word with a
/// range, lparam the text (a null-terminated UTF-16 text or 0).
constexpr Platform::UINT QXM_WM_QV5APP_SHOW_PROGRESS = Platform::WM_USER + 301;
/// An edit event of the key-function controllers, forwarded to the registered windows.
constexpr Platform::UINT QXM_WM_QV5APP_KEY_EC_EDIT_EVENT = Platform::WM_USER + 305;
/// An element action's undo step was recorded (wparam the controller, lparam the action's
/// parameter object).
constexpr Platform::UINT QXM_WM_QV5APP_OBJECTS_MODIFIED = Platform::WM_USER + 302;
/// The key-function catalogue told its listener something (wparam the code, lparam 0); sent
/// by the application on every listener call.
constexpr Platform::UINT QXM_WM_QV5APP_KEYFUNCTIONS_CHANGED = Platform::WM_USER + 304;
/// The project files changed; the files view rebuilds.
constexpr Platform::UINT QXM_WM_QV5APP_FILES_CHANGED = Platform::WM_USER + 309;
/// To the wizard controller's window: find the unit with the code in wparam.
constexpr Platform::UINT QXM_WM_WIZARD_UNIT_QUERY = Platform::WM_USER + 310;
/// The logic-source tree's build progress in percent (wparam).
constexpr Platform::UINT QXM_WM_LOGICTREE_PROGRESS = Platform::WM_USER + 333;
/// A project change, told to the controllers that follow the project: wparam 1 at its begin,
/// 3 at its end, 4 when the views may switch on (answered with 50).
constexpr Platform::UINT QXM_WM_QV5APP_PROJECT_CHANGE_CTRL = Platform::WM_USER + 303;
/// A hardware fitting's state changed: wparam points to the fitting's notification record,
/// whose second 32-bit field is its kind (4: the fitting finished).
constexpr Platform::UINT QXM_WM_QV5APP_FITTING_CHANGED = Platform::WM_USER + 400;

// What the main window tells the panes on its tool-window pages. A pane that takes part in
// the tab's element count answers QXM_WM_EC_SET_DATA_NOTIFY; the others get the page changes.
/// The pane's page became the active page.
constexpr Platform::UINT QXM_WM_QVMAIN_PANE_ACTIVATED = Platform::WM_USER + 6;
/// The pane's page is being left.
constexpr Platform::UINT QXM_WM_QVMAIN_PANE_DEACTIVATED = Platform::WM_USER + 7;
/// wparam points to a TQVPaneQuery the pane fills; it answers non-zero.
constexpr Platform::UINT QXM_WM_QVMAIN_PANE_QUERY = Platform::WM_USER + 8;
/// Posted once the application's controllers exist: a pane links to its application
/// controller, then treats the message as QXM_WM_EC_SET_DATA_NOTIFY.
constexpr Platform::UINT QXM_WM_QVMAIN_PANE_LINK = 0xB010;

/// The record of QXM_WM_QVMAIN_PANE_QUERY: the controller whose element count the tab shows,
/// and the tab's hint.
struct TQVPaneQuery
{
    Qxm_ctrls::TQXMEditControllerBase* Controller = nullptr;
    Platform::UString Text;
};

}  // namespace Qvd_ns
