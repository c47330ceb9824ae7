#include "QtEventLoopDriver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace PlatformQt {

namespace {

const QEvent::Type WakeEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

TQtEventLoopDriver::TQtEventLoopDriver() = default;

TQtEventLoopDriver::~TQtEventLoopDriver()
{
    for (auto& [id, timer] : FTimers)
        delete timer;
}

void TQtEventLoopDriver::Wake()
{
    // Only the thread that turns the flag on posts: a thousand wakes leave one event.
    if (!FWakePending.exchange(true))
        QCoreApplication::postEvent(this, new QEvent(WakeEventType));
}

bool TQtEventLoopDriver::event(QEvent* event)
{
    if (event->type() != WakeEventType)
        return QObject::event(event);
    // Cleared before the drain: work queued while it runs posts a new event.
    FWakePending.store(false);
    Platform::Detail::RunMainQueue();
    return true;
}

void TQtEventLoopDriver::ProcessPendingEvents()
{
    QCoreApplication::processEvents();
    Platform::Detail::RunMainQueue();
}

int TQtEventLoopDriver::Run()
{
    return QCoreApplication::exec();
}

void TQtEventLoopDriver::Terminate(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

std::uint32_t TQtEventLoopDriver::StartTimer(std::uint32_t ms, std::function<void()> tick)
{
    // Ids count up and are never handed out twice, so a stale id stops nothing.
    const std::uint32_t id = ++FLastTimer;
    auto* timer = new QTimer(this);
    timer->setInterval(static_cast<int>(ms));
    QObject::connect(timer, &QTimer::timeout, this, [tick = std::move(tick)] { tick(); });
    FTimers[id] = timer;
    timer->start();
    return id;
}

void TQtEventLoopDriver::StopTimer(std::uint32_t id)
{
    const auto found = FTimers.find(id);
    if (found == FTimers.end())
        return;
    found->second->stop();
    found->second->deleteLater();
    FTimers.erase(found);
}

}  // namespace PlatformQt
