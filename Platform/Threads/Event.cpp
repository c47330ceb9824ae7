#include "Event.h"

#include <Platform/Base/LastError.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Threads/ThreadFault.h>
#include <Platform/Threads/ThreadRegistry.h>

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

// Waits look at the time source at least this often, so that a test's virtual clock ends
// a long time-out as soon as it moves past it.
constexpr int MaxPollSliceMs = 25;

// Milliseconds left of a wait that began at start; -1 for a wait without limit.
int RemainingWaitMs(std::uint32_t ms, std::uint64_t start)
{
    if (ms == INFINITE)
        return -1;
    const std::uint64_t elapsed = GetTickCount64() - start;
    return elapsed >= ms ? 0 : static_cast<int>(ms - elapsed);
}

int PollSliceMs(int remainingMs)
{
    return remainingMs < 0 || remainingMs > MaxPollSliceMs ? MaxPollSliceMs : remainingMs;
}

// Polls the descriptors once; answers the index of the first readable one, -1 on time-out,
// -2 on failure.
int PollReadable(std::vector<pollfd>& fds, int timeoutMs)
{
    for (auto& fd : fds)
        fd.revents = 0;
    int result = 0;
    do {
        result = ::poll(fds.data(), fds.size(), timeoutMs);
    } while (result < 0 && errno == EINTR);
    if (result < 0)
        return -2;
    for (std::size_t i = 0; i < fds.size(); ++i)
        if (fds[i].revents & POLLIN)
            return static_cast<int>(i);
    return -1;
}

int CreateEventHandle(bool initialState)
{
    if (CheckEventCreateFault()) {
        // The hook's failure looks like a process out of descriptors.
        errno = EMFILE;
        return -1;
    }
    return ::eventfd(initialState ? 1 : 0, EFD_NONBLOCK | EFD_CLOEXEC);
}

}  // namespace

TEvent::TEvent(bool manualReset, bool initialState)
    : FHandle(CreateEventHandle(initialState))
    , FManualReset(manualReset)
{
    if (FHandle < 0)
        throw std::system_error(errno, std::generic_category(),
                                "TEvent: the system refused an event descriptor");
}

TEvent::~TEvent()
{
    ::close(FHandle);
}

void TEvent::SetEvent()
{
    const std::uint64_t one = 1;
    // A full counter means the event is set anyway.
    [[maybe_unused]] const auto written = ::write(FHandle, &one, sizeof(one));
}

void TEvent::ResetEvent()
{
    std::uint64_t value = 0;
    [[maybe_unused]] const auto read = ::read(FHandle, &value, sizeof(value));
}

bool TEvent::TryAcquire()
{
    if (FManualReset) {
        pollfd fd{FHandle, POLLIN, 0};
        return ::poll(&fd, 1, 0) == 1 && (fd.revents & POLLIN);
    }
    std::uint64_t value = 0;
    return ::read(FHandle, &value, sizeof(value)) == sizeof(value);
}

TWaitResult TEvent::WaitFor(std::uint32_t ms)
{
    TEvent* self = this;
    const std::uint32_t result = WaitForMultipleObjects(std::span(&self, 1), false, ms);
    if (result == WAIT_OBJECT_0)
        return TWaitResult::wrSignaled;
    return result == WAIT_TIMEOUT ? TWaitResult::wrTimeout : TWaitResult::wrError;
}

TWaitResult TEvent::WaitForPumping(std::uint32_t ms)
{
    if (!IsMainThread())
        return WaitFor(ms);
    std::vector<pollfd> fds{{FHandle, POLLIN, 0}, {Detail::MainQueueWakeHandle(), POLLIN, 0}};
    const std::uint64_t start = GetTickCount64();
    while (true) {
        ProcessMessages();
        const int ready = PollReadable(fds, PollSliceMs(RemainingWaitMs(ms, start)));
        if (ready == -2)
            return TWaitResult::wrError;
        if (ready == 0 && TryAcquire())
            return TWaitResult::wrSignaled;
        if (ready == -1 && RemainingWaitMs(ms, start) == 0)
            return TWaitResult::wrTimeout;
        if (ready == 1)
            Detail::ConsumeMainQueueWake();
    }
}

TWaitResult TEvent::WaitUntil(std::uint64_t deadlineTick)
{
    std::vector<pollfd> fds{{FHandle, POLLIN, 0}};
    while (true) {
        const std::uint64_t now = GetTickCount64();
        // Past the deadline the event is still looked at once.
        const int sliceMs =
            now >= deadlineTick
                ? 0
                : static_cast<int>(std::min<std::uint64_t>(
                    deadlineTick - now, static_cast<std::uint64_t>(MaxPollSliceMs)));
        const int ready = PollReadable(fds, sliceMs);
        if (ready == -2) {
            SetLastError(ERROR_INVALID_HANDLE);
            return TWaitResult::wrError;
        }
        if (ready == 0 && TryAcquire())
            return TWaitResult::wrSignaled;
        if (ready == -1 && GetTickCount64() >= deadlineTick)
            return TWaitResult::wrTimeout;
    }
}

std::uint32_t
WaitForMultipleObjects(std::span<TEvent* const> events, bool waitAll, std::uint32_t ms)
{
    if (waitAll || events.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<pollfd> fds;
    fds.reserve(events.size());
    for (TEvent* event : events)
        fds.push_back({event->Handle(), POLLIN, 0});
    const std::uint64_t start = GetTickCount64();
    while (true) {
        const int ready = PollReadable(fds, PollSliceMs(RemainingWaitMs(ms, start)));
        if (ready == -2) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        if (ready >= 0) {
            // Another waiter may take an auto-reset signal between poll and read: wait on.
            for (std::size_t i = static_cast<std::size_t>(ready); i < events.size(); ++i)
                if ((fds[i].revents & POLLIN) && events[i]->TryAcquire())
                    return WAIT_OBJECT_0 + static_cast<std::uint32_t>(i);
            continue;
        }
        if (RemainingWaitMs(ms, start) == 0)
            return WAIT_TIMEOUT;
    }
}

}  // namespace Platform
