#pragma once

#include <Platform/Diag/StackWalk.h>

namespace Platform {

/// The calling thread's stack at its latest throw of a new exception, innermost first (the
/// throwing function); a rethrow keeps it. Empty before the thread's first throw.
TStackFrames LastThrowStack();

}  // namespace Platform
