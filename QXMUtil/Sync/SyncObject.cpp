#include "SyncObject.h"

namespace Qxmutil_ns {

void TQXMSyncObject::LockRead(const char* /*location*/)
{
    FSection.Enter();
}

void TQXMSyncObject::UnlockRead()
{
    FSection.Leave();
}

void TQXMSyncObject::LockWrite(const char* /*location*/)
{
    FSection.Enter();
}

void TQXMSyncObject::UnlockWrite()
{
    FSection.Leave();
}

}  // namespace Qxmutil_ns
