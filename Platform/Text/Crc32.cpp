#include "Crc32.h"

#include <array>
#include <string>
#include <vector>

namespace Platform {

namespace {

constexpr std::uint32_t Polynomial = 0xEDB88320u;

// Slicing by eight: table k gives the CRC of a byte followed by k zero bytes, so eight bytes
// cost eight look-ups and no loop-carried dependency between them.
using TTables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr TTables MakeTables()
{
    TTables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) != 0 ? Polynomial ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (std::uint32_t n = 0; n < 256; ++n) {
        for (std::size_t k = 1; k < 8; ++k)
            tables[k][n] = tables[0][tables[k - 1][n] & 0xFF] ^ (tables[k - 1][n] >> 8);
    }
    return tables;
}

constexpr TTables Tables = MakeTables();

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous)
{
    std::uint32_t crc = ~previous;
    const std::uint8_t* at = bytes.data();
    std::size_t left = bytes.size();
    while (left >= 8) {
        const std::uint32_t low = crc
                                  ^ (static_cast<std::uint32_t>(at[0]) | at[1] << 8 | at[2] << 16
                                     | static_cast<std::uint32_t>(at[3]) << 24);
        crc = Tables[7][low & 0xFF] ^ Tables[6][(low >> 8) & 0xFF] ^ Tables[5][(low >> 16) & 0xFF]
              ^ Tables[4][low >> 24] ^ Tables[3][at[4]] ^ Tables[2][at[5]] ^ Tables[1][at[6]]
              ^ Tables[0][at[7]];
        at += 8;
        left -= 8;
    }
    for (; left > 0; --left, ++at)
        crc = Tables[0][(crc ^ *at) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t Crc32Utf16Le(UStringView text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 * text.size());
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return Crc32(bytes);
}

std::uint32_t Crc32Cp1252(UStringView text)
{
    const std::string bytes = UStringToCp1252(text);
    return Crc32(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace Platform
