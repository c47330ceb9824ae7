#include "ThreadRegistry.h"

#include <atomic>
#include <map>
#include <mutex>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace Platform {

namespace {

std::atomic<std::uint32_t> MainThreadTid{0};

struct TThreadNames
{
    std::mutex Lock;
    std::map<std::uint32_t, UString> Names;
};

TThreadNames& ThreadNames()
{
    static TThreadNames names;
    return names;
}

}  // namespace

std::uint32_t GetCurrentThreadId()
{
    thread_local const std::uint32_t id = static_cast<std::uint32_t>(::gettid());
    return id;
}

void InitMainThread()
{
    MainThreadTid.store(GetCurrentThreadId());
}

bool IsMainThread()
{
    return MainThreadTid.load() == GetCurrentThreadId();
}

std::uint32_t MainThreadId()
{
    return MainThreadTid.load();
}

void NameThreadForDebugging(UStringView name)
{
    {
        TThreadNames& names = ThreadNames();
        const std::lock_guard guard(names.Lock);
        names.Names[GetCurrentThreadId()] = UString(name);
    }
    // The kernel keeps 15 bytes and a terminator; cut on a character boundary.
    std::string systemName = UStringToUtf8(name);
    if (systemName.size() > 15) {
        std::size_t cut = 15;
        while (cut > 0 && (static_cast<unsigned char>(systemName[cut]) & 0xC0) == 0x80)
            --cut;
        systemName.resize(cut);
    }
    ::pthread_setname_np(::pthread_self(), systemName.c_str());
}

UString GetThreadName(std::uint32_t threadId)
{
    TThreadNames& names = ThreadNames();
    const std::lock_guard guard(names.Lock);
    const auto found = names.Names.find(threadId);
    return found == names.Names.end() ? UString() : found->second;
}

}  // namespace Platform
