#include <QXMUtil/Sync/AutoLock.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Qxmutil_ns::IQXMSyncObject;
using Qxmutil_ns::TBAutoLock;
using Qxmutil_ns::TQXMSyncObject;

namespace {

// Records every call with the location text it was handed.
class TRecordingLock : public IQXMSyncObject
{
public:
    void LockRead(const char* location) override { Record("LockRead", location); }
    void UnlockRead() override { FCalls.push_back("UnlockRead"); }
    void LockWrite(const char* location) override { Record("LockWrite", location); }
    void UnlockWrite() override { FCalls.push_back("UnlockWrite"); }

    std::vector<std::string> FCalls;

private:
    void Record(const char* call, const char* location)
    {
        FCalls.push_back(std::string(call) + "(" + (location ? location : "null") + ")");
    }
};

std::string LineText(int line)
{
    return ") line: " + std::to_string(line);
}

class TLocationProbe
{
public:
    const char* Where() const { return QXM_LOCATION; }
    static int Line() { return __LINE__ - 1; }
    const char* operator()(int) const { return QXM_LOCATION; }
};

template <class T>
struct TTemplateProbe
{
    const char* Where() { return QXM_LOCATION; }
};

const char* FreeFunctionLocation()
{
    return QXM_LOCATION;
}

// Lets a second thread ask for the lock, then gives it every chance to take it wrongly.
void GiveOtherThreadTime(const std::atomic<bool>& asking)
{
    while (!asking.load())
        std::this_thread::yield();
    for (int i = 0; i < 2000; ++i)
        std::this_thread::yield();
}

// While this thread holds the lock (read or write), another thread's take of the same kind
// waits until it is let go.
void ExpectAnotherThreadWaits(TQXMSyncObject& object, bool write)
{
    std::atomic<bool> asking{false};
    std::atomic<bool> taken{false};
    std::thread other;
    {
        const TBAutoLock held(&object, write);
        other = std::thread([&] {
            asking.store(true);
            const TBAutoLock otherTake(&object, write);
            taken.store(true);
        });
        GiveOtherThreadTime(asking);
        EXPECT_FALSE(taken.load());
    }
    other.join();
    EXPECT_TRUE(taken.load());
}

}  // namespace

TEST(AutoLockTest, PicksThePairByTheWriteFlag)
{
    TRecordingLock lock;
    {
        const TBAutoLock write(&lock, true, "here");
        const TBAutoLock read(&lock, false, "there");
    }
    const std::vector<std::string> expected{"LockWrite(here)", "LockRead(there)", "UnlockRead",
                                            "UnlockWrite"};
    EXPECT_EQ(lock.FCalls, expected);
}

TEST(AutoLockTest, DefaultLocationDependsOnTheConstructorSet)
{
    TRecordingLock lock;
    const TRecordingLock& constLock = lock;
    {
        const TBAutoLock plain(&lock, false);
        const TBAutoLock fromConst(&constLock, true);
    }
    const std::vector<std::string> expected{"LockRead(no debug)", "LockWrite(null)", "UnlockWrite",
                                            "UnlockRead"};
    EXPECT_EQ(lock.FCalls, expected);
}

TEST(AutoLockTest, NullLockDoesNothing)
{
    IQXMSyncObject* none = nullptr;
    const IQXMSyncObject* constNone = nullptr;
    const TBAutoLock a(none, true);
    const TBAutoLock b(constNone, false, "x");
    SUCCEED();
}

TEST(AutoLockTest, ExceptionGivesTheLockBack)
{
    TRecordingLock lock;
    try {
        const TBAutoLock guard(&lock, true, "x");
        throw std::runtime_error("fails");
    } catch (const std::runtime_error&) {
    }
    const std::vector<std::string> expected{"LockWrite(x)", "UnlockWrite"};
    EXPECT_EQ(lock.FCalls, expected);
}

TEST(LocationTextTest, NamesFileClassMethodAndLine)
{
    const TLocationProbe probe;
    const std::string prefix = std::string(__FILE__) + "(";
    EXPECT_EQ(probe.Where(), prefix + "TLocationProbe::Where" + LineText(TLocationProbe::Line()));
    EXPECT_EQ(std::string(probe(1)).substr(0, prefix.size() + 26),
              prefix + "TLocationProbe::operator()");
    EXPECT_EQ(std::string(TTemplateProbe<int>().Where()).substr(0, prefix.size() + 29),
              prefix + "TTemplateProbe<T>::Where) lin");
    const std::string free = FreeFunctionLocation();
    const std::string freeName = prefix + "{anonymous}::FreeFunctionLocation) line: ";
    EXPECT_EQ(free.substr(0, freeName.size()), freeName);
}

// Signatures as either compiler spells them: GCC puts a blank after a returned pointer and
// writes "{anonymous}", clang joins the pointer to the name and writes "(anonymous namespace)".
TEST(LocationTextTest, FunctionNameReadsBothCompilersSpellings)
{
    struct TCase
    {
        const char* Pretty;
        const char* Name;
    };
    const TCase cases[] = {
        {"const char* {anonymous}::TProbe::Where() const", "TProbe::Where"},
        {"const char *(anonymous namespace)::TProbe::Where() const", "TProbe::Where"},
        {"const char *(anonymous namespace)::Free()", "(anonymous namespace)::Free"},
        {"const char *Free()", "Free"},
        {"int &Ns::TBox::Get(int)", "TBox::Get"},
        {"const char *TProbe::operator()(int) const", "TProbe::operator()"},
        {"int TProbe::operator*() const", "TProbe::operator*"},
        {"const char *TTemplateProbe<int>::Where() [T = int]", "TTemplateProbe<int>::Where"},
    };
    for (const TCase& c : cases) {
        const Qxmutil_ns::Detail::TNameRange range = Qxmutil_ns::Detail::FunctionName(c.Pretty);
        EXPECT_EQ(std::string(c.Pretty + range.Begin, c.Pretty + range.End), c.Name) << c.Pretty;
    }
}

TEST(LocationTextTest, IsOneConstantPerCallSite)
{
    const TLocationProbe probe;
    EXPECT_EQ(probe.Where(), probe.Where());
}

TEST(SyncObjectTest, OwnerTakesItAgainOthersWaitForTheOutermostScope)
{
    TQXMSyncObject object;
    std::mutex logLock;
    std::vector<std::string> log;
    auto note = [&](const char* what) {
        const std::lock_guard guard(logLock);
        log.emplace_back(what);
    };
    std::atomic<bool> asking{false};
    std::thread other;
    {
        const TBAutoLock outer(&object, true);
        {
            const TBAutoLock read(&object, false);
            const TBAutoLock write(&object, true);
            note("nested");
        }
        other = std::thread([&] {
            asking.store(true);
            const TBAutoLock read(&object, false);
            note("other");
        });
        GiveOtherThreadTime(asking);
        note("outer ends");
    }
    other.join();
    const std::vector<std::string> expected{"nested", "outer ends", "other"};
    EXPECT_EQ(log, expected);
}

TEST(SyncObjectTest, ReadLockExcludesOtherReaders)
{
    TQXMSyncObject object;
    ExpectAnotherThreadWaits(object, false);
}

TEST(SyncObjectTest, CopyStartsUnlocked)
{
    TQXMSyncObject original;
    const TBAutoLock held(&original, true);
    TQXMSyncObject copy(original);
    auto locked = std::async(std::launch::async, [&] {
        const TBAutoLock guard(&copy, true);
        return true;
    });
    // A safety net against a hang, not a measurement: the copy must not wait at all.
    ASSERT_EQ(locked.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(locked.get());
}

// Inside its private build the making thread passes a lock that joined the build while
// another thread holds it: nothing else can reach what the build makes. Outside the scope,
// for a lock made before it and for one made inside that did not join (a process-wide cache
// first made during a build), the lock is a real one.
TEST(SyncObjectTest, APrivateBuildTakesItsOwnLocksWithoutTheSection)
{
    TQXMSyncObject before;
    std::unique_ptr<TQXMSyncObject> made;
    std::promise<void> held;
    std::promise<void> release;
    std::thread other;
    {
        const Qxmutil_ns::TPrivateBuildScope build;
        made = std::make_unique<TQXMSyncObject>();
        made->JoinPrivateBuild();
        TQXMSyncObject copy(*made);
        copy.JoinPrivateBuild();
        other = std::thread([&] {
            const TBAutoLock guard(made.get(), true);
            held.set_value();
            release.get_future().wait();
        });
        held.get_future().wait();
        {
            // Real locks would wait here for ever.
            const TBAutoLock own(made.get(), true);
            const TBAutoLock ownCopy(&copy, false);
        }
        release.set_value();
        other.join();
        // A lock made before the scope stays real: another thread waits for it.
        ExpectAnotherThreadWaits(before, true);
    }
    EXPECT_EQ(Qxmutil_ns::TQXMSyncObject::CurrentPrivateBuild(), 0u);
    // After the scope the made lock excludes other threads again.
    ExpectAnotherThreadWaits(*made, true);
}

// A pause hands the thread back to code that is not the build's: what it makes locks for
// real, and the build's own objects take their sections until the pause ends.
TEST(SyncObjectTest, APauseLeavesThePrivateBuildForItsDuration)
{
    const Qxmutil_ns::TPrivateBuildScope build;
    const std::uint32_t number = Qxmutil_ns::TQXMSyncObject::CurrentPrivateBuild();
    TQXMSyncObject own;
    own.JoinPrivateBuild();
    std::unique_ptr<TQXMSyncObject> madeInPause;
    {
        const TBAutoLock heldAcross(&own, true);
        const Qxmutil_ns::TPrivateBuildPause pause;
        EXPECT_EQ(Qxmutil_ns::TQXMSyncObject::CurrentPrivateBuild(), 0u);
        madeInPause = std::make_unique<TQXMSyncObject>();
        madeInPause->JoinPrivateBuild();  // there is no build to join
        ExpectAnotherThreadWaits(own, true);
    }
    EXPECT_EQ(Qxmutil_ns::TQXMSyncObject::CurrentPrivateBuild(), number);
    ExpectAnotherThreadWaits(*madeInPause, true);
}

// A registry's lock made on first use inside a build does not join it: every thread shares
// it all the same.
TEST(SyncObjectTest, ALockMadeInsideABuildWithoutJoiningExcludesOtherThreads)
{
    const Qxmutil_ns::TPrivateBuildScope build;
    TQXMSyncObject shared;
    ExpectAnotherThreadWaits(shared, false);
    ExpectAnotherThreadWaits(shared, true);
}
