#pragma once

#include <cstdint>
#include <functional>

namespace Platform {

/// Window handles are 32-bit, handed out in ascending order and never reused in a run.
using HWND = std::uint32_t;
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Message numbers keep their values: they are contracts between libraries.
/// A control's window exists and the control has its parent; a control's window goes.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_TIMECHANGE = 0x001E;
constexpr UINT WM_SETCURSOR = 0x0020;
/// The mouse moved; wparam holds the key flags (MK_SHIFT, MK_CONTROL).
constexpr UINT WM_MOUSEMOVE = 0x0200;
/// The left button went up; lparam holds the client position (x low, y high).
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_USER = 0x0400;

/// One message as a window procedure sees it; the procedure stores its answer in Result.
struct TMessage
{
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

using TWndMethod = std::function<void(TMessage&)>;

/// Creates a hidden window whose procedure is method. Main thread only; answers 0 elsewhere
/// or for an empty method.
HWND AllocateHWnd(TWndMethod method);
/// Destroys the window; later messages to it find no window. A procedure may destroy its own
/// window while it runs.
void DeallocateHWnd(HWND window);
/// False (with ERROR_INVALID_WINDOW_HANDLE) for a window that is gone or never was.
bool IsWindow(HWND window);

/// Runs the window's procedure with the message and answers its result: directly on the main
/// thread, from another thread through the main thread, blocking until it ran. To a window
/// that is gone: 0, last error ERROR_INVALID_WINDOW_HANDLE.
LRESULT SendMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

/// Queues the message for the window's procedure on the main thread. False for a window that
/// is gone (ERROR_INVALID_WINDOW_HANDLE) and when the posting thread has 10 000 messages
/// waiting (ERROR_NOT_ENOUGH_QUOTA); a window destroyed before delivery never sees it.
bool PostMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

/// The thread that owns the window, which is always the main thread, and the process in
/// processId when given; 0 for a window that is gone.
std::uint32_t GetWindowThreadProcessId(HWND window, std::uint32_t* processId);

/// The answer for messages a procedure does not handle.
void DefWindowProc(TMessage& message);

/// Asks the window for its text (WM_GETTEXT) into a buffer of maxCount characters, terminated
/// inside it; answers the number of characters copied.
int GetWindowTextW(HWND window, char16_t* buffer, int maxCount);

/// A hidden window owned by a scope.
class TMessageWindow
{
public:
    explicit TMessageWindow(TWndMethod method);
    ~TMessageWindow();
    TMessageWindow(const TMessageWindow&) = delete;
    TMessageWindow& operator=(const TMessageWindow&) = delete;

    HWND Handle() const { return FHandle; }

private:
    HWND FHandle;
};

}  // namespace Platform
