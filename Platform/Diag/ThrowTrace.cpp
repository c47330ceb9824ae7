#include "ThrowTrace.h"

#include <array>
#include <dlfcn.h>

namespace Platform {

namespace {

constexpr std::size_t ThrowFrameCapacity = 64;

struct TThrowTrace
{
    std::array<std::uintptr_t, ThrowFrameCapacity> Frames{};
    std::size_t Count = 0;
};

thread_local TThrowTrace LastThrow;

using TCxaThrow = void (*)(void*, void*, void (*)(void*));

TCxaThrow RealCxaThrow()
{
    static const auto real = reinterpret_cast<TCxaThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
    return real;
}

}  // namespace

TStackFrames LastThrowStack()
{
    return TStackFrames(LastThrow.Frames.begin(), LastThrow.Frames.begin() + LastThrow.Count);
}

}  // namespace Platform

// Takes the place of the runtime's throw, so that a report made after unwinding still shows
// where the exception came from. The recording allocates nothing: a throw of bad_alloc must
// not need memory.
extern "C" [[noreturn]] void __cxa_throw(void* object, void* type, void (*destroy)(void*))
{
    auto& trace = Platform::LastThrow;
    trace.Count = Platform::CaptureStackSignalSafe(0, trace.Frames.data(), trace.Frames.size());
    // The first frame is this function; the report starts at the thrower.
    if (trace.Count > 0) {
        for (std::size_t i = 1; i < trace.Count; ++i)
            trace.Frames[i - 1] = trace.Frames[i];
        --trace.Count;
    }
    Platform::RealCxaThrow()(object, type, destroy);
    __builtin_unreachable();
}
