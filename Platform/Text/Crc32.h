#pragma once

#include "UString.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Platform {

/// The CRC-32 of ISO 3309 / IEEE 802.3: reflected polynomial 0xEDB88320, initial value
/// 0xFFFFFFFF, result complemented; "123456789" gives 0xCBF43926. Incremental: the CRC of
/// the bytes that follow a part whose CRC is previous, so Crc32(b, Crc32(a)) is the CRC of a
/// then b; 0 starts afresh.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous = 0);

/// The CRC-32 of the text's UTF-16 code units, each as two bytes, low byte first.
std::uint32_t Crc32Utf16Le(UStringView text);
/// The CRC-32 of the text in code page 1252 (what it cannot hold as "?").
std::uint32_t Crc32Cp1252(UStringView text);

}  // namespace Platform
