#pragma once

#include <cstdint>

namespace Platform {

/// The file operations that the test-only fault hook can fail.
enum class TIoFaultOp : std::uint8_t
{
    Open,
    Write,
    Fsync,
    Rename
};

/// Test-only: from now on the n-th (1 = next) call of the operation through Platform/Io fails
/// with the error, once; every other call runs as usual. Arming again restarts the count.
void ArmIoFault(TIoFaultOp op, std::uint32_t n, int error);
/// Disarms the hook.
void DisarmIoFault();
/// Whether the armed fault has struck since it was armed; a sweep stops at the first n whose
/// fault never struck.
bool IoFaultStruck();

/// The error that this call of the operation is to fail with, 0 when it is to run. Called by
/// Platform/Io itself before each open, write, fsync and rename.
int CheckIoFault(TIoFaultOp op);

}  // namespace Platform
