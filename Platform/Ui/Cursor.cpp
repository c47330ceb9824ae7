/*
 * Remembers the application's cursor and the program's own cursor pictures, and passes each cursor
 * change to the installed hook. Hook and cursor are separate atomics, while the picture map is
 * reached under its lock.
 */
#include "Cursor.h"

#include <atomic>
#include <map>
#include <mutex>

namespace Platform::Ui {

namespace {

std::atomic<ICursorHook*> InstalledCursorHook{nullptr};
std::atomic<TCursor> CurrentCursor{crDefault};

struct TCursorSlots
{
    std::mutex Lock;
    std::map<TCursor, TCursorImage> Images;
};

TCursorSlots& CursorSlots()
{
    static TCursorSlots slots;
    return slots;
}

}  // namespace

void SetCursorHook(ICursorHook* hook)
{
    // The new hook is not told the cursor already set; it hears of the next change.
    InstalledCursorHook.store(hook);
}

void SetOverrideCursor(TCursor cursor)
{
    // Stored before the hook runs, so a hook that calls GetOverrideCursor sees the new value.
    CurrentCursor.store(cursor);
    if (ICursorHook* hook = InstalledCursorHook.load())
        hook->ShowCursor(cursor);
}

TCursor GetOverrideCursor()
{
    return CurrentCursor.load();
}

void SetCursorImage(TCursor slot, const TCursorImage& image)
{
    TCursorSlots& slots = CursorSlots();
    const std::lock_guard guard(slots.Lock);
    if (image.Png.empty())
        slots.Images.erase(slot);
    else
        slots.Images[slot] = image;
}

TCursorImage GetCursorImage(TCursor slot)
{
    TCursorSlots& slots = CursorSlots();
    const std::lock_guard guard(slots.Lock);
    const auto found = slots.Images.find(slot);
    return found == slots.Images.end() ? TCursorImage{} : found->second;
}

}  // namespace Platform::Ui
