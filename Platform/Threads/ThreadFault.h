#pragma once

#include <cstdint>

namespace Platform {

/// Test-only: from now on the n-th (1 = next) TThread::Start fails as the system's thread
/// creation fails (std::system_error with EAGAIN), once; every other start runs as usual.
/// Arming again restarts the count.
void ArmThreadStartFault(std::uint32_t n);
/// Disarms the hook.
void DisarmThreadStartFault();

/// Whether this start is to fail. Called by TThread::Start itself.
bool CheckThreadStartFault();

/// Test-only: from now on the n-th (1 = next) TEvent construction fails as the system's
/// event creation fails (std::system_error with EMFILE), once. Arming again restarts the
/// count.
void ArmEventCreateFault(std::uint32_t n);
/// Disarms the hook.
void DisarmEventCreateFault();

/// Whether this event creation is to fail. Called by the TEvent constructor itself.
bool CheckEventCreateFault();

}  // namespace Platform
