#include <Platform/Loop/EventLoop.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <PlatformQt/QtEventLoopDriver.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <thread>

namespace {

using PlatformQt::TQtEventLoopDriver;

// The GUI test main installs a Qt driver; these tests drive the installed one.
TQtEventLoopDriver& Driver()
{
    auto* driver = dynamic_cast<TQtEventLoopDriver*>(&Platform::EventLoopDriver());
    EXPECT_NE(driver, nullptr);
    return *driver;
}

class TEventCounter : public QObject
{
public:
    int Own = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() >= QEvent::User)
            ++Own;
        return false;
    }
};

// A run that a broken driver would never end stops after a while with a code of its own; the
// guard ends with its test, so it never stops a later test's run.
class TRunGuard
{
public:
    TRunGuard()
    {
        FTimer.setSingleShot(true);
        QObject::connect(&FTimer, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        FTimer.start(5000);
    }

private:
    QTimer FTimer;
};

TEST(QtEventLoopDriverTest, WorkerQueueItemRunsInsideExec)
{
    TQtEventLoopDriver& driver = Driver();
    bool ranOnMain = false;
    int owner = 0;
    std::thread worker([&] {
        Platform::MainThread::Queue(&owner, [&] {
            ranOnMain = Platform::IsMainThread();
            driver.Terminate(0);
        });
    });
    const TRunGuard guard;
    const int code = driver.Run();
    worker.join();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ranOnMain);
}

TEST(QtEventLoopDriverTest, ThousandWakesLeaveOneEvent)
{
    TQtEventLoopDriver& driver = Driver();
    QCoreApplication::processEvents();
    TEventCounter counter;
    driver.installEventFilter(&counter);
    for (int i = 0; i < 1000; ++i)
        driver.Wake();
    EXPECT_EQ(driver.PendingWakeEvents(), 1);
    QCoreApplication::processEvents();
    driver.removeEventFilter(&counter);
    EXPECT_EQ(counter.Own, 1);
    EXPECT_EQ(driver.PendingWakeEvents(), 0);
}

TEST(QtEventLoopDriverTest, TerminateEndsRunWithItsCode)
{
    TQtEventLoopDriver& driver = Driver();
    QTimer::singleShot(0, [&] { driver.Terminate(3); });
    const TRunGuard guard;
    EXPECT_EQ(driver.Run(), 3);
}

TEST(QtEventLoopDriverTest, TimersTickAndIdsAreNeverReused)
{
    TQtEventLoopDriver& driver = Driver();
    int ticks = 0;
    const std::uint32_t first = driver.StartTimer(1, [&] {
        if (++ticks == 3)
            driver.Terminate(0);
    });
    const TRunGuard guard;
    EXPECT_EQ(driver.Run(), 0);
    driver.StopTimer(first);
    EXPECT_EQ(ticks, 3);
    const std::uint32_t second = driver.StartTimer(1000, [] {});
    EXPECT_NE(second, first);
    driver.StopTimer(second);
    driver.StopTimer(second);  // a stale id stops nothing
}

TEST(QtEventLoopDriverTest, ProcessPendingEventsDrainsTheQueue)
{
    int owner = 0;
    int runs = 0;
    Platform::MainThread::Queue(&owner, [&] { ++runs; });
    Platform::ProcessMessages();
    EXPECT_EQ(runs, 1);
}

}  // namespace
