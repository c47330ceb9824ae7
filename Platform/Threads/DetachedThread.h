#pragma once

#include <functional>

namespace Platform {

/// Runs the body on a thread of its own that nobody joins, with the alternate signal stack a
/// crash report of a stack overflow needs (PrepareThreadForFaults) set up before the body.
/// False, with nothing started, when the system gives no thread.
bool StartDetachedThread(std::function<void()> body) noexcept;

}  // namespace Platform
