#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <optional>

namespace Platform {

/// When a file was created and last written, in microseconds since 1970-01-01 UTC.
struct TFileTimes
{
    std::int64_t CreationUs = 0;
    std::int64_t LastWriteUs = 0;
};

/// The times of a file; a file system that keeps no birth time answers the last status
/// change for it. Nullopt (last error set) when the file cannot be examined.
std::optional<TFileTimes> GetFileTimes(const UString& path);

}  // namespace Platform
