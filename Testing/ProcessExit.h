#pragma once

#include <Platform/System/Shell.h>

#include <cstdint>

namespace Testing {

/// The exit code of the process once it ended within waitMs; a process still running then is
/// ended and the answer is 0xFFFFFFFF.
std::uint32_t ExitCodeWithin(Platform::TProcessHandle& process, std::uint32_t waitMs);

}  // namespace Testing
