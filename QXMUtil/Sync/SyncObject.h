#pragma once

#include <Platform/Threads/CriticalSection.h>

#include <cstdint>

namespace Qxmutil_ns {

/// The lock of every structure that several threads may touch. The read and write pairs say
/// what the caller means to do; the one implementation serves both alike.
class IQXMSyncObject
{
public:
    virtual ~IQXMSyncObject() = default;

    /// location: a constant text naming the call site, or null; never kept.
    virtual void LockRead(const char* location) = 0;
    virtual void UnlockRead() = 0;
    virtual void LockWrite(const char* location) = 0;
    virtual void UnlockWrite() = 0;
};

/// The lock on one recursive critical section. A read lock excludes every other thread,
/// readers included: there is no shared reading, no time-out and no try-lock. The section
/// belongs to the object: a copy gets a fresh, unlocked one, and assignment keeps the own.
///
/// A lock that joins the TPrivateBuildScope it is made in (JoinPrivateBuild) belongs to that
/// build: while the scope lasts, the thread that made it takes it without touching the
/// section, since no other thread can reach what the build makes before it is handed out.
/// Locks do not join by themselves: a process-wide lock first made inside a build (a cache,
/// a registry) must stay real for the other threads that share it.
class TQXMSyncObject : public IQXMSyncObject
{
public:
    TQXMSyncObject() = default;
    TQXMSyncObject(const TQXMSyncObject&)
        : IQXMSyncObject()
    {}
    TQXMSyncObject& operator=(const TQXMSyncObject&) { return *this; }
    /// The object must not be locked by any thread when it is destroyed.
    ~TQXMSyncObject() override = default;

    void LockRead(const char* location) override;
    void UnlockRead() override;
    void LockWrite(const char* location) override;
    void UnlockWrite() override;

    /// The private build running on this thread; 0 outside every TPrivateBuildScope.
    static std::uint32_t CurrentPrivateBuild();
    /// For the lock of an object that a private build makes and hands out only when it is
    /// done: the lock belongs to the build running on this thread, if any. Called by the
    /// object's constructor only: a lock that joined while held would never be let go.
    void JoinPrivateBuild() { FBuild = CurrentPrivateBuild(); }

private:
    bool IsInOwnBuild() const;

    Platform::TCriticalSection FSection;
    std::uint32_t FBuild = 0;  // the private build the lock joined, or 0
};

/// Marks a stretch on one thread that builds objects nobody else can see yet (a data set
/// read into a private image before it replaces the published one): their locks cost
/// nothing until the scope ends, and are real locks from then on. Every lock taken inside
/// must be let go inside: the scope ends before what it built is handed out. Scopes nest;
/// the objects of an inner one lock normally again in the outer one.
class TPrivateBuildScope
{
public:
    TPrivateBuildScope();
    ~TPrivateBuildScope();
    TPrivateBuildScope(const TPrivateBuildScope&) = delete;
    TPrivateBuildScope& operator=(const TPrivateBuildScope&) = delete;

private:
    std::uint32_t FPrevious;
};

/// Leaves the private build of this thread while it lives, for calls into code that is not
/// the build's own (a progress monitor that pumps the event loop runs whatever is queued):
/// what they make locks normally, and the build's objects they lock take their sections.
/// Every lock taken inside must be let go inside.
class TPrivateBuildPause
{
public:
    TPrivateBuildPause();
    ~TPrivateBuildPause();
    TPrivateBuildPause(const TPrivateBuildPause&) = delete;
    TPrivateBuildPause& operator=(const TPrivateBuildPause&) = delete;

private:
    std::uint32_t FPaused;
};

}  // namespace Qxmutil_ns
