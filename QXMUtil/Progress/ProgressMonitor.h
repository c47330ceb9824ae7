#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qxminfo_ns {

/// A handler the monitor notifies of what its view does; what it reports is the monitor's
/// matter. Two handlers are the same when object and function are.
struct TOPMNotifyHandler
{
    void* Object = nullptr;
    void (*Function)(void* object, int event) = nullptr;

    friend bool operator==(const TOPMNotifyHandler&, const TOPMNotifyHandler&) = default;
};

/// Whoever shows the progress of long operations: the GUI's task view, or a recording
/// monitor in tests.
class IOPMProgressMonitor
{
public:
    virtual ~IOPMProgressMonitor() = default;

    virtual void BeginTask(Platform::UStringView text, std::int32_t steps) = 0;
    virtual void SetTaskSize(std::int32_t steps) = 0;
    virtual void SetPosition(std::uint32_t position) = 0;
    virtual void SetTaskText(Platform::UStringView text) = 0;
    virtual void SetDetailText(Platform::UStringView text) = 0;
    virtual void EndTask(bool succeeded) = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    /// False when the same handler is installed already.
    virtual bool SetNotifyHandler(const TOPMNotifyHandler& handler) = 0;
    virtual void StepWithText(Platform::UStringView text, std::int32_t steps) = 0;
    virtual void AddInfo(Platform::UStringView text) = 0;
    virtual void AddWarning(Platform::UStringView text) = 0;
    virtual void AddError(Platform::UStringView text) = 0;
    /// Takes the view out of the way while a dialog is open.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
};

/// Why the last refused progress call was refused.
enum class TOPMRefusal : std::int32_t
{
    orNone = 0,
    orNotActive = 1,
    orNoMonitor = 2,
};

// The progress functions pass a call on only while a monitor is installed and shown, and
// answer whether they did. Installing, showing and hiding happen on the main thread; the
// task and message calls may come from any thread and reach the monitor in that thread.

/// Installs a monitor (null removes it); the new one stays inactive until OPMShow.
bool OPMSetMonitor(IOPMProgressMonitor* monitor);
bool OPMShow();
bool OPMHide();
bool OPMBeginTask(Platform::UStringView text, std::int32_t steps);
bool OPMSetTaskSize(std::int32_t steps);
bool OPMSetPosition(std::uint32_t position);
bool OPMSetTaskText(Platform::UStringView text);
bool OPMSetDetailText(Platform::UStringView text);
bool OPMEndTask(bool succeeded);
bool OPMStepWithText(Platform::UStringView text, std::int32_t steps);
bool OPMAddInfo(Platform::UStringView text);
bool OPMAddError(Platform::UStringView text);
/// False off the main thread, without recording a reason.
bool OPMIsActive();
bool OPMSuspend();
bool OPMResume();

/// The reason of the last refusal; it is only ever overwritten, never cleared.
TOPMRefusal OPMGetRefusal();
/// The installed monitor, or null.
IOPMProgressMonitor* OPMGetMonitor();

}  // namespace Qxminfo_ns
