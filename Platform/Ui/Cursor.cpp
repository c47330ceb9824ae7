#include "Cursor.h"

#include <atomic>

namespace Platform::Ui {

namespace {

std::atomic<ICursorHook*> InstalledCursorHook{nullptr};
std::atomic<TCursor> CurrentCursor{crDefault};

}  // namespace

void SetCursorHook(ICursorHook* hook)
{
    InstalledCursorHook.store(hook);
}

void SetOverrideCursor(TCursor cursor)
{
    CurrentCursor.store(cursor);
    if (ICursorHook* hook = InstalledCursorHook.load())
        hook->ShowCursor(cursor);
}

TCursor GetOverrideCursor()
{
    return CurrentCursor.load();
}

}  // namespace Platform::Ui
