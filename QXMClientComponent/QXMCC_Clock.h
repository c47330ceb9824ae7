#pragma once

#include <cstdint>

namespace Qxmcc_ns {

/// The clock of the client's waits: every pause, yield and pacing spin goes through it, so
/// tests can run long retry sequences in virtual time.
class IQXMClientClock
{
public:
    virtual ~IQXMClientClock() = default;
    /// Milliseconds of the log's clock.
    virtual std::int64_t NowMs();
    /// The system tick count in milliseconds, without wrap.
    virtual std::int64_t TickMs();
    /// Gives up the processor for the milliseconds; 0 only yields.
    virtual void Sleep(std::uint32_t ms);
};

/// The installed clock; the system's unless a test installed its own.
IQXMClientClock& ClientClock();

/// Installs a clock for the lifetime of the scope and restores the previous one.
class TClientClockScope
{
public:
    explicit TClientClockScope(IQXMClientClock& clock);
    ~TClientClockScope();
    TClientClockScope(const TClientClockScope&) = delete;
    TClientClockScope& operator=(const TClientClockScope&) = delete;

private:
    IQXMClientClock* FPrevious;
};

/// What the poll step needs to know of the application; the shell installs it.
class IApplicationState
{
public:
    virtual ~IApplicationState() = default;
    /// Whether the application has a main window and it is minimised.
    virtual bool IsMinimized() const = 0;
};

/// Installs the application's state; null (the default) stands for a program without
/// windows, which is never minimised.
void SetApplicationState(IApplicationState* state);
bool IsApplicationMinimized();

}  // namespace Qxmcc_ns
