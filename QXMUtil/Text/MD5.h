#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Qxmutil_ns {

/// The 16 digest bytes in the order the algorithm writes them (no hexadecimal form).
using TMD5Digest = std::array<std::uint8_t, 16>;

/// The MD5 digest of the bytes of an 8-bit text (RFC 1321). Wide texts are converted to code
/// page 1252 by the caller first. An empty text gives the digest of the empty message. The
/// working state lives on the caller's stack and is wiped before returning, so any thread may
/// call it.
TMD5Digest MD5String(std::string_view text);

}  // namespace Qxmutil_ns
