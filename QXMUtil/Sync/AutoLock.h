#pragma once

#include <QXMUtil/Sync/LocationText.h>
#include <QXMUtil/Sync/SyncObject.h>

namespace Qxmutil_ns {

/// Holds a lock for the rest of the enclosing scope, through the write pair when write is set,
/// else the read pair. A null lock does nothing, so the result of a cast or a look-up can be
/// locked without testing it first. Built from a plain pointer without a location, the lock
/// is handed "no debug"; built from a pointer to const without one, it is handed null.
class TBAutoLock
{
public:
    TBAutoLock(IQXMSyncObject* lock, bool write)
        : TBAutoLock(lock, write, "no debug")
    {}
    TBAutoLock(IQXMSyncObject* lock, bool write, const char* location)
        : FLocation(location)
        , FLock(lock)
        , FWrite(write)
    {
        Lock();
    }
    // Locking is no change of the guarded data, so const objects lock too.
    TBAutoLock(const IQXMSyncObject* lock, bool write)
        : TBAutoLock(lock, write, nullptr)
    {}
    TBAutoLock(const IQXMSyncObject* lock, bool write, const char* location)
        : TBAutoLock(const_cast<IQXMSyncObject*>(lock), write, location)
    {}
    ~TBAutoLock()
    {
        if (!FLock)
            return;
        if (FWrite)
            FLock->UnlockWrite();
        else
            FLock->UnlockRead();
    }
    TBAutoLock(const TBAutoLock&) = delete;
    TBAutoLock& operator=(const TBAutoLock&) = delete;

private:
    void Lock()
    {
        if (!FLock)
            return;
        if (FWrite)
            FLock->LockWrite(FLocation);
        else
            FLock->LockRead(FLocation);
    }

    const char* FLocation;
    IQXMSyncObject* FLock;
    bool FWrite;
};

}  // namespace Qxmutil_ns
