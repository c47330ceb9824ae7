#include "ProgressMonitor.h"

#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/App/QXMApp.h>

#include <atomic>

namespace Qxminfo_ns {

namespace {

// Atomic because worker threads read what the main thread installs.
std::atomic<IOPMProgressMonitor*> CurrentMonitor{nullptr};
std::atomic<bool> MonitorActive{false};
std::atomic<TOPMRefusal> Refusal{TOPMRefusal::orNone};

// The monitor when it may be called, else null with the reason recorded.
IOPMProgressMonitor* AcceptingMonitor()
{
    IOPMProgressMonitor* monitor = CurrentMonitor.load();
    if (!monitor) {
        Refusal.store(TOPMRefusal::orNoMonitor);
        return nullptr;
    }
    if (!MonitorActive.load()) {
        Refusal.store(TOPMRefusal::orNotActive);
        return nullptr;
    }
    return monitor;
}

}  // namespace

bool OPMSetMonitor(IOPMProgressMonitor* monitor)
{
    IOPMProgressMonitor* old = CurrentMonitor.exchange(monitor);
    if (old != monitor) {
        Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
        if (app && app->GetHandle() != 0)
            Platform::SendMessage(app->GetHandle(), Qxmutil_ns::QXM_WM_APP_PROGRESS_MONITOR_CHANGED,
                                  reinterpret_cast<Platform::WPARAM>(monitor),
                                  reinterpret_cast<Platform::LPARAM>(old));
    }
    MonitorActive.store(false);
    return true;
}

bool OPMShow()
{
    IOPMProgressMonitor* monitor = CurrentMonitor.load();
    if (!monitor) {
        MonitorActive.store(false);
        return false;
    }
    MonitorActive.store(true);
    monitor->Show();
    return true;
}

bool OPMHide()
{
    MonitorActive.store(false);
    IOPMProgressMonitor* monitor = CurrentMonitor.load();
    if (!monitor)
        return false;
    monitor->Hide();
    return true;
}

bool OPMBeginTask(Platform::UStringView text, std::int32_t steps)
{
    IOPMProgressMonitor* monitor = AcceptingMonitor();
    if (!monitor)
        return false;
    monitor->BeginTask(text, steps);
    return true;
}

bool OPMSetTaskSize(std::int32_t steps)
{
    IOPMProgressMonitor* monitor = AcceptingMonitor();
    if (!monitor)
        return false;
    monitor->SetTaskSize(steps);
    return true;
}

bool OPMSetPosition(std::uint32_t position)
{
    IOPMProgressMonitor* monitor = AcceptingMonitor();
    if (!monitor)
        return false;
    monitor->SetPosition(position);
    return true;
}

bool OPMSetTaskText(Platform::UStringView text)
{
    IOPMProgressMonitor* monitor = AcceptingMonitor();
    if (!monitor)
        return false;
    monitor->SetTaskText(text);
    return true;
}

bool OPMSetDetailText(Platform::UStringView text)
{
    IOPMProgressMonitor* monitor = AcceptingMonitor();
    if (!monitor)
        return false;
    monitor->SetDetailText(text);
    return true;
}

bool OPMEndTask(bool succeeded)
{
    IOPMProgressMonitor* monitor = AcceptingMonitor();
    if (!monitor)
        return false;
    monitor->EndTask(succeeded);
    return true;
}

bool OPMStepWithText(Platform::UStringView text, std::int32_t steps)
{
    IOPMProgressMonitor* monitor = AcceptingMonitor();
    if (!monitor)
        return false;
    monitor->StepWithText(text, steps);
    return true;
}

bool OPMAddInfo(Platform::UStringView text)
{
    IOPMProgressMonitor* monitor = AcceptingMonitor();
    if (!monitor)
        return false;
    monitor->AddInfo(text);
    return true;
}

bool OPMAddError(Platform::UStringView text)
{
    IOPMProgressMonitor* monitor = AcceptingMonitor();
    if (!monitor)
        return false;
    monitor->AddError(text);
    return true;
}

bool OPMIsActive()
{
    if (!Platform::IsMainThread())
        return false;
    return AcceptingMonitor() != nullptr;
}

bool OPMSuspend()
{
    if (!OPMIsActive())
        return false;
    CurrentMonitor.load()->Suspend();
    return true;
}

bool OPMResume()
{
    if (!OPMIsActive())
        return false;
    CurrentMonitor.load()->Resume();
    return true;
}

TOPMRefusal OPMGetRefusal()
{
    return Refusal.load();
}

IOPMProgressMonitor* OPMGetMonitor()
{
    return CurrentMonitor.load();
}

}  // namespace Qxminfo_ns
