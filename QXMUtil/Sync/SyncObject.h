#pragma once

#include <Platform/Threads/CriticalSection.h>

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

private:
    Platform::TCriticalSection FSection;
};

}  // namespace Qxmutil_ns
