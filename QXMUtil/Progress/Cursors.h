#pragma once

#include <Platform/Ui/Cursor.h>

namespace Qxmutil_ns {

/// Serves the main thread's pending messages once; a failure there is logged, never passed
/// on, so a long operation that pumps between its steps carries on. Main thread only.
void ProcessMessagesGuarded();

/// Shows the hour glass for the life of the outermost of nested scopes, unless someone else
/// chose a cursor other than the default or the application-start one. With pump set, the
/// pending main-thread messages are processed once after each change, so the cursor shows.
/// Main thread only.
class TWaitCursor
{
public:
    explicit TWaitCursor(bool pump);
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    bool FPump;
};

/// Shows the application-start cursor like TWaitCursor shows the hour glass, but only over
/// the default cursor; it has its own nesting count.
class TBusyCursor
{
public:
    explicit TBusyCursor(bool pump);
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
    bool FPump;
};

}  // namespace Qxmutil_ns
