#pragma once

#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform {

/// Program counters of one thread's stack, innermost first.
using TStackFrames = std::vector<std::uintptr_t>;

/// What the symbol reader knows about one program counter; empty texts where it knows
/// nothing (a stripped module, a frame outside any module).
struct TSymbolInfo
{
    std::string Module;    // file of the module that holds the address
    std::string Function;  // demangled
    std::string File;
    int Line = 0;
    std::uintptr_t Offset = 0;  // from the start of the function
};

/// Creates the symbol reader, installs the signal through which other threads report their
/// stacks and walks one stack. The symbol and line tables are read on the first lookup, also
/// when that comes from a fault handler. Calls after the first answer the first one's
/// result. False when the symbol reader cannot be created; stacks can then still be
/// captured, but not resolved.
bool PrepareStackWalks();

/// The stack of a thread of this process; 0 is the calling thread, whose stack starts in
/// the caller of CaptureStack. Another thread records its own frames when signalled; the
/// answer is empty when the thread is not one of this process (last error
/// ERROR_INVALID_PARAMETER) or does not answer within the time-out (ERROR_TIMEOUT).
std::optional<TStackFrames> CaptureStack(std::uint32_t threadId, std::size_t maxFrames);

/// Resolves the frames; one entry per frame. Return addresses are looked up one byte
/// before, so a call at a function's end is not taken for the next function.
std::vector<TSymbolInfo> Symbolize(std::span<const std::uintptr_t> frames);

/// Thread ids of this process in the kernel's order.
std::vector<std::uint32_t> ProcessThreadIds();

/// One thread's entry of AllThreadStacks.
struct TThreadStack
{
    std::uint32_t ThreadId = 0;
    UString Name;                        // as the thread named itself, may be empty
    std::optional<TStackFrames> Frames;  // empty when the thread did not answer
};

/// The stacks of all threads of the process, the calling one included.
std::vector<TThreadStack> AllThreadStacks(std::size_t maxFrames);

/// Async-signal-safe: frames of the calling thread, starting at the frame whose program
/// counter is startPc when one is (a fault's own instruction), else at the caller.
std::size_t
CaptureStackSignalSafe(std::uintptr_t startPc, std::uintptr_t* frames, std::size_t maxFrames);

/// Async-signal-safe: the raw (mangled) symbol name of the address into the buffer, always
/// terminated; false when none is known or the reader was never prepared.
bool SymbolNameSignalSafe(std::uintptr_t pc, char* buffer, std::size_t size);

}  // namespace Platform
