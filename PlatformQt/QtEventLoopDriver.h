#pragma once

#include <Platform/Loop/EventLoop.h>

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>

class QTimer;

namespace PlatformQt {

/// Runs the main-thread queue inside Qt's event loop, so modal loops of Qt keep draining it.
/// Wakes from any number of threads coalesce into one posted event.
class TQtEventLoopDriver : public QObject, public Platform::IEventLoopDriver
{
public:
    TQtEventLoopDriver();
    ~TQtEventLoopDriver() override;

    void Wake() override;
    void ProcessPendingEvents() override;
    int Run() override;
    void Terminate(int exitCode) override;
    std::uint32_t StartTimer(std::uint32_t ms, std::function<void()> tick) override;
    void StopTimer(std::uint32_t id) override;

    /// The wake events posted and not yet delivered: at most one.
    int PendingWakeEvents() const { return FWakePending.load() ? 1 : 0; }

protected:
    bool event(QEvent* event) override;

private:
    std::atomic<bool> FWakePending{false};
    std::uint32_t FLastTimer = 0;
    std::map<std::uint32_t, QTimer*> FTimers;
};

}  // namespace PlatformQt
