#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <span>

namespace Platform {

/// Replaces the file by the bytes so that a reader sees either the former file or the new
/// one, even after a crash: the bytes go to a temporary file in the same folder, are synced,
/// get the former file's mode (a new file 0666 less the umask) and are renamed over the
/// target; then the folder is synced. On failure the temporary is removed, the target stays
/// as it was and EStreamError names the file and the system's reason. Temporaries of the
/// same target left by a process that no longer runs (a save killed before its rename) are
/// removed first.
void WriteFileAtomic(const UString& fileName, std::span<const std::uint8_t> bytes);

}  // namespace Platform
