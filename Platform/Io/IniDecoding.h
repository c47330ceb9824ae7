#pragma once

// The byte-level reading of INI lines that both the decoding of whole files and the INI file's
// own lazy reading of its sections need at every line.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace Platform::IniDetail {

// The bytes as UTF-8 into out a byte per unit (out has room for one per byte), when they are
// valid UTF-8 of units up to U+00FF only; false for any other line, which the full decoding
// then reads. Only C2 and C3 lead such units: C0 and C1 would be overlong.
inline bool DecodeIniLatin1(std::span<const std::uint8_t> bytes, std::uint8_t*& out)
{
    constexpr std::uint64_t Highs = 0x8080808080808080;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (std::uint64_t word = 0; i + sizeof(word) <= bytes.size()) {
            std::memcpy(&word, bytes.data() + i, sizeof(word));
            if ((word & Highs) == 0) {
                std::memcpy(out, &word, sizeof(word));
                out += sizeof(word);
                i += sizeof(word);
                continue;
            }
        }
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            *out++ = lead;
            ++i;
            continue;
        }
        if ((lead != 0xC2 && lead != 0xC3) || i + 1 == bytes.size()
            || (bytes[i + 1] & 0xC0) != 0x80)
            return false;
        *out++ = static_cast<std::uint8_t>((lead & 0x03) << 6 | (bytes[i + 1] & 0x3F));
        i += 2;
    }
    return true;
}

// Where the line that starts at from ends, as FindIniLineEnd finds it, and whether its bytes
// are all ASCII, in the same pass of eight bytes at a time: loading a file is mostly this
// search. (A memchr for LF would search to the end of a file of CR line ends at every line.)
inline std::size_t
FindAsciiLineEnd(std::span<const std::uint8_t> bytes, std::size_t from, bool& ascii)
{
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Highs = 0x8080808080808080;
    std::uint64_t seen = 0;
    std::size_t end = from;
    for (; end + sizeof(std::uint64_t) <= bytes.size(); end += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + end, sizeof(word));
        const std::uint64_t lf = word ^ (Ones * '\n');
        const std::uint64_t cr = word ^ (Ones * '\r');
        // The lowest marked byte is the first line break (the marks above it may be false).
        const std::uint64_t breaks = (((lf - Ones) & ~lf) | ((cr - Ones) & ~cr)) & Highs;
        if (breaks != 0) {
            const int bits = std::countr_zero(breaks) - 7;
            seen |= word & ((std::uint64_t{1} << bits) - 1);
            ascii = (seen & Highs) == 0;
            return end + static_cast<std::size_t>(bits / 8);
        }
        seen |= word;
    }
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        seen |= bytes[end++];
    ascii = (seen & Highs) == 0;
    return end;
}

}  // namespace Platform::IniDetail
