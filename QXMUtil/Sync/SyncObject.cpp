#include "SyncObject.h"

#include <atomic>

namespace Qxmutil_ns {

namespace {

thread_local std::uint32_t PrivateBuild = 0;
std::atomic<std::uint32_t> LastPrivateBuild{0};

}  // namespace

std::uint32_t TQXMSyncObject::CurrentPrivateBuild()
{
    return PrivateBuild;
}

bool TQXMSyncObject::IsInOwnBuild() const
{
    return FBuild != 0 && FBuild == PrivateBuild;
}

void TQXMSyncObject::LockRead(const char* /*location*/)
{
    if (!IsInOwnBuild())
        FSection.Enter();
}

void TQXMSyncObject::UnlockRead()
{
    if (!IsInOwnBuild())
        FSection.Leave();
}

void TQXMSyncObject::LockWrite(const char* /*location*/)
{
    if (!IsInOwnBuild())
        FSection.Enter();
}

void TQXMSyncObject::UnlockWrite()
{
    if (!IsInOwnBuild())
        FSection.Leave();
}

TPrivateBuildScope::TPrivateBuildScope()
    : FPrevious(PrivateBuild)
{
    // Every scope on every thread has a number of its own, so no lock of an ended scope
    // passes for one of a later one; 0 means none.
    std::uint32_t build = LastPrivateBuild.fetch_add(1, std::memory_order_relaxed) + 1;
    if (build == 0)
        build = LastPrivateBuild.fetch_add(1, std::memory_order_relaxed) + 1;
    PrivateBuild = build;
}

TPrivateBuildScope::~TPrivateBuildScope()
{
    PrivateBuild = FPrevious;
}

TPrivateBuildPause::TPrivateBuildPause()
    : FPaused(PrivateBuild)
{
    PrivateBuild = 0;
}

TPrivateBuildPause::~TPrivateBuildPause()
{
    PrivateBuild = FPaused;
}

}  // namespace Qxmutil_ns
