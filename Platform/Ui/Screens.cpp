/*
 * Holds the process's monitor list behind a mutex and derives the primary screen's size from its
 * first entry. Monitors never returns an empty list, so front() needs no check.
 */
#include <Platform/Ui/Screens.h>

#include <mutex>

namespace Platform::Ui {

namespace {

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::vector<TMonitorRect>& List()
{
    static std::vector<TMonitorRect> list;
    return list;
}

const TMonitorRect HeadlessMonitor{0, 0, 1920, 1080};

}  // namespace

std::vector<TMonitorRect> Monitors()
{
    const std::lock_guard guard(Lock());
    return List().empty() ? std::vector<TMonitorRect>{HeadlessMonitor} : List();
}

void SetMonitors(std::vector<TMonitorRect> monitors)
{
    const std::lock_guard guard(Lock());
    List() = std::move(monitors);
}

int ScreenWidth()
{
    // Copied by value because the returned vector is a temporary, gone after this statement.
    const TMonitorRect primary = Monitors().front();
    return primary.Right - primary.Left;
}

int ScreenHeight()
{
    const TMonitorRect primary = Monitors().front();
    return primary.Bottom - primary.Top;
}

}  // namespace Platform::Ui
