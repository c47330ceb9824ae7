#include "StackWalk.h"

#include <Platform/Base/LastError.h>
#include <Platform/Threads/ThreadRegistry.h>

#include <atomic>
#include <backtrace.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <filesystem>
#include <mutex>
#include <semaphore.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

namespace Platform {

namespace {

constexpr std::size_t PeerFrameCapacity = 256;
// Long enough for a busy thread to be scheduled, short enough that a dump of a thread that
// blocks the signal still finishes.
constexpr long PeerAnswerTimeoutMs = 2000;

// Request states in the low two bits of the token, a generation above them: a late answer
// to an abandoned request can never be taken for the answer to a newer one.
constexpr std::uint64_t TokenIdle = 0;
constexpr std::uint64_t TokenPending = 1;
constexpr std::uint64_t TokenBusy = 2;
constexpr std::uint64_t TokenDone = 3;

struct TPeerRequest
{
    std::atomic<std::uint64_t> Token{0};
    std::uintptr_t Frames[PeerFrameCapacity];
    std::size_t Count = 0;
    std::size_t Max = 0;
    sem_t Done;
};

TPeerRequest PeerRequest;
std::mutex PeerRequestLock;
std::uint64_t PeerGeneration = 0;

backtrace_state* SymbolState = nullptr;
std::once_flag PrepareOnce;
bool PreparedOk = false;

int PeerStackSignal()
{
    return SIGRTMIN + 4;
}

struct TUnwindWalk
{
    std::uintptr_t StartPc;
    int Skip;
    bool Started;
    std::uintptr_t* Frames;
    std::size_t Max;
    std::size_t Count;
};

_Unwind_Reason_Code StackWalkStep(_Unwind_Context* context, void* argument)
{
    auto* walk = static_cast<TUnwindWalk*>(argument);
    int beforeInstruction = 0;
    const std::uintptr_t pc = _Unwind_GetIPInfo(context, &beforeInstruction);
    if (!walk->Started) {
        if (walk->StartPc != 0 ? pc != walk->StartPc : walk->Skip-- > 0)
            return _URC_NO_REASON;
        walk->Started = true;
    }
    if (pc == 0)
        return _URC_END_OF_STACK;
    walk->Frames[walk->Count++] = pc;
    return walk->Count >= walk->Max ? _URC_END_OF_STACK : _URC_NO_REASON;
}

[[gnu::noinline]] std::size_t
UnwindFrames(std::uintptr_t startPc, int skip, std::uintptr_t* frames, std::size_t maxFrames)
{
    if (maxFrames == 0)
        return 0;
    TUnwindWalk walk{startPc, skip, false, frames, maxFrames, 0};
    _Unwind_Backtrace(StackWalkStep, &walk);
    if (walk.Count == 0 && startPc != 0) {
        // The faulting frame has no unwind data: the whole walk is better than none.
        walk = TUnwindWalk{0, skip, false, frames, maxFrames, 0};
        _Unwind_Backtrace(StackWalkStep, &walk);
    }
    return walk.Count;
}

void PeerStackHandler(int, siginfo_t*, void* context)
{
    const int savedErrno = errno;
    std::uint64_t token = PeerRequest.Token.load();
    if ((token & 3) == TokenPending
        && PeerRequest.Token.compare_exchange_strong(token, (token & ~3ull) | TokenBusy)) {
        const auto* machine = static_cast<const ucontext_t*>(context);
        const auto pc = static_cast<std::uintptr_t>(machine->uc_mcontext.gregs[REG_RIP]);
        PeerRequest.Count = UnwindFrames(pc, 0, PeerRequest.Frames, PeerRequest.Max);
        PeerRequest.Token.store((token & ~3ull) | TokenDone);
        sem_post(&PeerRequest.Done);
    }
    errno = savedErrno;
}

void SymbolStateError(void*, const char*, int)
{}

struct TPcLookup
{
    TSymbolInfo* Info;
    bool Found;
};

std::string DemangledName(const char* name)
{
    if (!name)
        return {};
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status != 0 || !demangled)
        return name;
    std::string result(demangled);
    std::free(demangled);
    return result;
}

int TakeFirstPcInfo(void* data, std::uintptr_t, const char* file, int line, const char* function)
{
    auto* lookup = static_cast<TPcLookup*>(data);
    if (lookup->Found)
        return 0;
    lookup->Found = true;
    if (function)
        lookup->Info->Function = DemangledName(function);
    if (file)
        lookup->Info->File = file;
    lookup->Info->Line = line;
    return 0;
}

void TakeSymInfo(
    void* data, std::uintptr_t pc, const char* name, std::uintptr_t value, std::uintptr_t)
{
    auto* info = static_cast<TSymbolInfo*>(data);
    if (name && info->Function.empty())
        info->Function = DemangledName(name);
    if (value != 0 && pc >= value)
        info->Offset = pc - value;
}

struct TNameBuffer
{
    char* Buffer;
    std::size_t Size;
    bool Found;
};

void CopySymbolName(void* data, std::uintptr_t, const char* name, std::uintptr_t, std::uintptr_t)
{
    auto* target = static_cast<TNameBuffer*>(data);
    if (!name || target->Size == 0)
        return;
    std::size_t i = 0;
    for (; name[i] != '\0' && i + 1 < target->Size; ++i)
        target->Buffer[i] = name[i];
    target->Buffer[i] = '\0';
    target->Found = true;
}

void PrepareOnceBody()
{
    sem_init(&PeerRequest.Done, 0, 0);
    struct sigaction action
    {};
    action.sa_sigaction = PeerStackHandler;
    action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(PeerStackSignal(), &action, nullptr);

    // The reader's state is cheap; the symbol and line tables behind it are read on the first
    // lookup, so a start that never formats a stack reads no debug file at all. That lookup
    // may come from a fault handler: GCC's reader is built with mmap, so it allocates with
    // mmap and reads files through open, mmap and close, never through the heap. Its one step
    // beyond that is the walk of the loaded modules (dl_iterate_phdr) under the loader's
    // recursive lock; only a fault inside the loader while it changes that list could trip
    // the walk, and the blocked signal then ends the process without its report.
    SymbolState = backtrace_create_state(nullptr, 1, SymbolStateError, nullptr);
    // One walk sets up the unwinder's own lookups now rather than in a fault handler.
    std::uintptr_t frames[4];
    (void)UnwindFrames(0, 0, frames, 4);
    PreparedOk = SymbolState != nullptr;
}

}  // namespace

bool PrepareStackWalks()
{
    std::call_once(PrepareOnce, PrepareOnceBody);
    return PreparedOk;
}

std::size_t
CaptureStackSignalSafe(std::uintptr_t startPc, std::uintptr_t* frames, std::size_t maxFrames)
{
    return UnwindFrames(startPc, 2, frames, maxFrames);
}

std::optional<TStackFrames> CaptureStack(std::uint32_t threadId, std::size_t maxFrames)
{
    if (threadId == 0 || threadId == GetCurrentThreadId()) {
        TStackFrames frames(maxFrames);
        frames.resize(UnwindFrames(0, 2, frames.data(), maxFrames));
        return frames;
    }
    PrepareStackWalks();
    const std::lock_guard guard(PeerRequestLock);
    while (sem_trywait(&PeerRequest.Done) == 0) {
    }
    const std::uint64_t generation = ++PeerGeneration << 2;
    PeerRequest.Max = std::min(maxFrames, PeerFrameCapacity);
    PeerRequest.Count = 0;
    PeerRequest.Token.store(generation | TokenPending);
    if (syscall(SYS_tgkill, getpid(), static_cast<pid_t>(threadId), PeerStackSignal()) != 0) {
        PeerRequest.Token.store(generation | TokenIdle);
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += PeerAnswerTimeoutMs / 1000;
    deadline.tv_nsec += (PeerAnswerTimeoutMs % 1000) * 1'000'000;
    if (deadline.tv_nsec >= 1'000'000'000) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1'000'000'000;
    }
    while (sem_timedwait(&PeerRequest.Done, &deadline) != 0) {
        if (errno == EINTR)
            continue;
        std::uint64_t expected = generation | TokenPending;
        if (PeerRequest.Token.compare_exchange_strong(expected, generation | TokenIdle)) {
            SetLastError(ERROR_TIMEOUT);
            return std::nullopt;
        }
        // The thread is recording right now: its answer is moments away.
        while (sem_wait(&PeerRequest.Done) != 0 && errno == EINTR) {
        }
        break;
    }
    return TStackFrames(PeerRequest.Frames, PeerRequest.Frames + PeerRequest.Count);
}

std::vector<TSymbolInfo> Symbolize(std::span<const std::uintptr_t> frames)
{
    std::vector<TSymbolInfo> result(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        TSymbolInfo& info = result[i];
        const std::uintptr_t lookupPc = frames[i] > 0 ? frames[i] - 1 : 0;
        Dl_info module{};
        if (dladdr(reinterpret_cast<void*>(lookupPc), &module) != 0 && module.dli_fname)
            info.Module = module.dli_fname;
        if (!SymbolState)
            continue;
        TPcLookup lookup{&info, false};
        backtrace_pcinfo(SymbolState, lookupPc, TakeFirstPcInfo, SymbolStateError, &lookup);
        backtrace_syminfo(SymbolState, lookupPc, TakeSymInfo, SymbolStateError, &info);
        if (info.Offset != 0)
            info.Offset += 1;
    }
    return result;
}

bool SymbolNameSignalSafe(std::uintptr_t pc, char* buffer, std::size_t size)
{
    if (size > 0)
        buffer[0] = '\0';
    if (!SymbolState || size == 0)
        return false;
    TNameBuffer target{buffer, size, false};
    backtrace_syminfo(SymbolState, pc > 0 ? pc - 1 : 0, CopySymbolName, SymbolStateError, &target);
    return target.Found;
}

std::vector<std::uint32_t> ProcessThreadIds()
{
    std::vector<std::uint32_t> ids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
        const std::string name = entry.path().filename().string();
        char* end = nullptr;
        const unsigned long id = std::strtoul(name.c_str(), &end, 10);
        if (end && *end == '\0' && id != 0)
            ids.push_back(static_cast<std::uint32_t>(id));
    }
    return ids;
}

std::vector<TThreadStack> AllThreadStacks(std::size_t maxFrames)
{
    std::vector<TThreadStack> stacks;
    for (const std::uint32_t id : ProcessThreadIds())
        stacks.push_back({id, GetThreadName(id), CaptureStack(id, maxFrames)});
    return stacks;
}

}  // namespace Platform
