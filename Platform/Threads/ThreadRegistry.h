#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Platform {

/// The kernel's id of the calling thread.
std::uint32_t GetCurrentThreadId();

/// Marks the calling thread as the main thread; the program main calls it first.
void InitMainThread();
/// Whether the caller is the thread that called InitMainThread(); false before it ran.
bool IsMainThread();
/// The main thread's id, 0 before InitMainThread().
std::uint32_t MainThreadId();

/// Names the calling thread. The system sees at most 15 characters; the registry keeps the
/// whole name for diagnostics.
void NameThreadForDebugging(UStringView name);

/// The full name a thread gave itself, empty when it gave none.
UString GetThreadName(std::uint32_t threadId);

}  // namespace Platform
