#pragma once

#include <cstdint>

namespace Platform {

/// Whether a limit on the process's data memory means what it says: under a sanitizer the
/// shadow memory counts against it, so a test that measures memory by a limit cannot run.
bool DataMemoryLimitUsable();

/// Limits the heap and the private memory the process may map from now on, so that an
/// allocation beyond it fails as on a machine without more memory. For a test's child
/// process, which ends with it: the limit is never lifted again.
void LimitDataMemory(std::uint64_t bytes);

}  // namespace Platform
