#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <exception>

namespace Qxminfo_ns {

/// One task on the progress monitor. Reports unconditionally: once the monitor refuses a
/// call (none installed, not shown), the task stops calling it. A task begun and not ended
/// stays open on the monitor. Belongs to the thread that uses it.
class TOPMRunable
{
public:
    TOPMRunable() = default;

    void Begin(Platform::UStringView text, std::int32_t steps);
    void Step(std::uint32_t steps);
    /// Moves forward only: a position at or below the current one sends nothing and answers
    /// false.
    bool SetPosition(std::uint32_t position);
    void SetText(Platform::UStringView text);
    /// Hands a changed total to the monitor; a monitor that refuses it ends the task's
    /// reporting.
    void SetRange(std::int32_t total);
    void StepWithText(Platform::UStringView text, std::uint32_t steps);
    /// The detail text of the task; nothing while the task is not active.
    void SetDetailText(Platform::UStringView text);
    /// An information line of the task; nothing while the task is not active.
    void AddInfo(Platform::UStringView text);
    void End(bool succeeded);

    bool IsActive() const { return FActive; }
    std::uint32_t Position() const { return FPosition; }

private:
    bool FActive = false;
    std::uint32_t FPosition = 0;
};

/// Ends the task as failed when the scope is left by an exception, so that the monitor is not
/// left inside a task that never ends; an ordinary way out leaves the task to its owner.
class TOPMRunableScope
{
public:
    explicit TOPMRunableScope(TOPMRunable& task)
        : FTask(task)
        , FExceptions(std::uncaught_exceptions())
    {}
    ~TOPMRunableScope()
    {
        if (std::uncaught_exceptions() > FExceptions && FTask.IsActive())
            FTask.End(false);
    }
    TOPMRunableScope(const TOPMRunableScope&) = delete;
    TOPMRunableScope& operator=(const TOPMRunableScope&) = delete;

private:
    TOPMRunable& FTask;
    int FExceptions;
};

}  // namespace Qxminfo_ns
