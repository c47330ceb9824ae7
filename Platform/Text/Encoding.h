#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

/// A text encoding of files: UTF-8, UTF-16 little- or big-endian, each with its byte-order
/// mark, or the 8-bit code page 1252, which has none. The four instances live for the whole
/// run; callers keep pointers to them.
class TEncoding
{
public:
    enum class TKind
    {
        ekUtf8,
        ekUtf16LE,
        ekUtf16BE,
        ekCp1252,
    };

    static const TEncoding& UTF8();
    /// UTF-16 little-endian.
    static const TEncoding& Unicode();
    static const TEncoding& BigEndianUnicode();
    /// The fixed 8-bit code page of the program (1252).
    static const TEncoding& Default();

    TEncoding(const TEncoding&) = delete;
    TEncoding& operator=(const TEncoding&) = delete;

    TKind Kind() const { return FKind; }
    /// The byte-order mark written at the start of a file; empty for the 8-bit code page.
    std::span<const std::uint8_t> GetPreamble() const;
    /// The text in this encoding, without a byte-order mark.
    std::string GetBytes(UStringView text) const;
    /// Decodes bytes without a byte-order mark; an odd last byte of UTF-16 becomes U+FFFD.
    UString GetString(std::string_view bytes) const;

private:
    explicit TEncoding(TKind kind)
        : FKind(kind)
    {}

    TKind FKind;
};

}  // namespace Platform
