#include "Cursors.h"

#include <Platform/Loop/EventLoop.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <cstdint>
#include <thread>

namespace Qxmutil_ns {

namespace {

using Platform::Ui::TCursor;

// Main thread only, so plain counters do.
std::int32_t WaitCursorCount = 0;
std::int32_t BusyCursorCount = 0;

void ShowScopeCursor(TCursor cursor, bool pump)
{
    Platform::Ui::SetOverrideCursor(cursor);
    if (pump)
        ProcessMessagesGuarded();
}

// The outermost scope puts the default back, and only over its own cursor: a cursor that
// code inside the scope chose stays.
void EndCursorScope(std::int32_t& count, TCursor own, bool pump)
{
    if (--count == 0 && Platform::Ui::GetOverrideCursor() == own)
        ShowScopeCursor(Platform::Ui::crDefault, pump);
}

}  // namespace

TWaitCursor::TWaitCursor(bool pump)
    : FPump(pump)
{
    ++WaitCursorCount;
    const TCursor current = Platform::Ui::GetOverrideCursor();
    if (current == Platform::Ui::crDefault || current == Platform::Ui::crAppStart)
        ShowScopeCursor(Platform::Ui::crHourGlass, FPump);
}

TWaitCursor::~TWaitCursor()
{
    EndCursorScope(WaitCursorCount, Platform::Ui::crHourGlass, FPump);
}

TBusyCursor::TBusyCursor(bool pump)
    : FPump(pump)
{
    ++BusyCursorCount;
    if (Platform::Ui::GetOverrideCursor() == Platform::Ui::crDefault)
        ShowScopeCursor(Platform::Ui::crAppStart, FPump);
}

TBusyCursor::~TBusyCursor()
{
    EndCursorScope(BusyCursorCount, Platform::Ui::crAppStart, FPump);
}

void ProcessMessagesGuarded()
{
    try {
        Platform::ProcessMessages();
        std::this_thread::yield();
    } catch (...) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogDeviceTranslator | Qxminfo_ns::LogLevelError,
                               u"Exception caught while Application->ProcessMessages()!");
    }
}

}  // namespace Qxmutil_ns
