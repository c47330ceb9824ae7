/*
 * Keeps one table from numeric handles to window procedures and runs those procedures on the main
 * thread. Sending runs the procedure at once, or through MainThread::Synchronize from another
 * thread, while posting queues a closure. On both of these cross-thread ways the handle is looked
 * up again at delivery, so a window destroyed in between is skipped. The table's lock covers just
 * a lookup or a change and is released before a procedure runs, so a procedure may itself create,
 * message or destroy windows.
 */
#include "MessageWindow.h"

#include "EventLoop.h"

#include <Platform/Base/LastError.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Threads/ThreadRegistry.h>

#include <map>
#include <memory>
#include <mutex>

namespace Platform {

namespace {

struct TWindow
{
    TWndMethod Method;
};

struct TWindowTable
{
    std::mutex Lock;
    // Incremented before use, so the first handle is 1 and 0 stays free to mean "no window".
    HWND LastHandle = 0;
    // Shared ownership lets a reference from FindWindow outlive the erased entry, which keeps a
    // running procedure's TWindow alive.
    std::map<HWND, std::shared_ptr<TWindow>> Windows;
};

TWindowTable& Windows()
{
    // Never destroyed: a worker still running while the process exits (a watchdog posting its
    // check) looks windows up after the exit handlers have run.
    static TWindowTable* const table = new TWindowTable;
    return *table;
}

std::shared_ptr<TWindow> FindWindow(HWND window)
{
    TWindowTable& table = Windows();
    const std::lock_guard guard(table.Lock);
    const auto found = table.Windows.find(window);
    return found == table.Windows.end() ? nullptr : found->second;
}

}  // namespace

HWND AllocateHWnd(TWndMethod method)
{
    if (!method || !IsMainThread()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    TWindowTable& table = Windows();
    const std::lock_guard guard(table.Lock);
    const HWND handle = ++table.LastHandle;
    table.Windows.emplace(handle, std::make_shared<TWindow>(TWindow{std::move(method)}));
    return handle;
}

void DeallocateHWnd(HWND window)
{
    // Locals die in reverse order, so this must stay declared before the guard. Otherwise an
    // object captured by the method whose destructor calls back into this table would lock the
    // non-recursive mutex a second time.
    std::shared_ptr<TWindow> removed;  // destroyed outside the lock
    TWindowTable& table = Windows();
    const std::lock_guard guard(table.Lock);
    const auto found = table.Windows.find(window);
    if (found == table.Windows.end())
        return;
    removed = std::move(found->second);
    table.Windows.erase(found);
}

bool IsWindow(HWND window)
{
    if (window != 0 && FindWindow(window) != nullptr)
        return true;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
}

LRESULT SendMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!IsMainThread()) {
        // A window that is gone answers at once, as the system does, instead of waiting
        // for a main thread that may not be pumping.
        if (!FindWindow(window)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        LRESULT result = 0;
        bool gone = false;
        // Capturing by reference relies on Synchronize blocking until the lambda has run.
        MainThread::Synchronize([&] {
            // The window may have gone between the check above and the main thread's turn.
            const std::shared_ptr<TWindow> target = FindWindow(window);
            if (!target) {
                gone = true;
                return;
            }
            TMessage message{msg, wParam, lParam, 0};
            target->Method(message);
            result = message.Result;
        });
        // The flag brings the failure back, so that the error is set on the calling thread and not
        // on the main one.
        if (gone)
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return result;
    }
    // Holding a reference lets the procedure destroy its own window while it runs.
    const std::shared_ptr<TWindow> target = FindWindow(window);
    if (!target) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    TMessage message{msg, wParam, lParam, 0};
    target->Method(message);
    return message.Result;
}

bool PostMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    // The closure carries the handle, not the window, so a queued message does not keep a
    // destroyed window alive. Nobody waits for it, so the procedure's Result is dropped.
    const bool queued = Detail::PostToMainThread(window, msg, [window, msg, wParam, lParam] {
        if (const std::shared_ptr<TWindow> target = FindWindow(window)) {
            TMessage message{msg, wParam, lParam, 0};
            target->Method(message);
        }
    });
    if (!queued)
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return queued;
}

std::uint32_t GetWindowThreadProcessId(HWND window, std::uint32_t* processId)
{
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (processId)
        *processId = GetCurrentProcessId();
    return MainThreadId();
}

void DefWindowProc(TMessage& message)
{
    message.Result = 0;
}

int GetWindowTextW(HWND window, char16_t* buffer, int maxCount)
{
    if (!buffer || maxCount <= 0)
        return 0;
    // A procedure that ignores WM_GETTEXT thus leaves an empty string instead of the buffer's old
    // content.
    buffer[0] = u'\0';
    return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                        reinterpret_cast<LPARAM>(buffer)));
}

// When AllocateHWnd refuses, Handle() is 0 and nothing is thrown; the destructor then finds no
// entry for 0 and does nothing.
TMessageWindow::TMessageWindow(TWndMethod method)
    : FHandle(AllocateHWnd(std::move(method)))
{}

TMessageWindow::~TMessageWindow()
{
    DeallocateHWnd(FHandle);
}

}  // namespace Platform
