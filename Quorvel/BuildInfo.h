#pragma once

#include <cstdint>

namespace Quorvel_ns {

/// The build's data, written by the build system: the version word 0xMMmmpprr, the number
/// of changes in the source history (0 when unknown), the build's date and time and the
/// source branch (empty when unknown).
extern const std::uint32_t BuildVersionWord;
extern const std::uint32_t BuildChangeCount;
extern const char16_t BuildTimeText[];
extern const char16_t BuildScmPath[];

}  // namespace Quorvel_ns
