#include "Crc32.h"

#include <array>
#include <string>
#include <vector>

namespace Platform {

namespace {

constexpr std::uint32_t Polynomial = 0xEDB88320u;

// Slicing by sixteen: table k gives the CRC of a byte followed by k zero bytes, so sixteen
// bytes cost sixteen independent look-ups instead of a chain of sixteen.
constexpr std::size_t Slices = 16;
using TTables = std::array<std::array<std::uint32_t, 256>, Slices>;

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
        for (std::size_t k = 1; k < Slices; ++k)
            tables[k][n] = tables[0][tables[k - 1][n] & 0xFF] ^ (tables[k - 1][n] >> 8);
    }
    return tables;
}

constexpr TTables Tables = MakeTables();

std::uint32_t Word(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8
           | static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

}  // namespace

namespace {

// The register after the bytes, without the final complement.
std::uint32_t Advance(std::uint32_t crc, const std::uint8_t* at, std::size_t left)
{
    while (left >= Slices) {
        const std::uint32_t first = crc ^ Word(at);
        const std::uint32_t second = Word(at + 4);
        const std::uint32_t third = Word(at + 8);
        const std::uint32_t fourth = Word(at + 12);
        crc = Tables[15][first & 0xFF] ^ Tables[14][(first >> 8) & 0xFF]
              ^ Tables[13][(first >> 16) & 0xFF] ^ Tables[12][first >> 24]
              ^ Tables[11][second & 0xFF] ^ Tables[10][(second >> 8) & 0xFF]
              ^ Tables[9][(second >> 16) & 0xFF] ^ Tables[8][second >> 24] ^ Tables[7][third & 0xFF]
              ^ Tables[6][(third >> 8) & 0xFF] ^ Tables[5][(third >> 16) & 0xFF]
              ^ Tables[4][third >> 24] ^ Tables[3][fourth & 0xFF] ^ Tables[2][(fourth >> 8) & 0xFF]
              ^ Tables[1][(fourth >> 16) & 0xFF] ^ Tables[0][fourth >> 24];
        at += Slices;
        left -= Slices;
    }
    for (; left > 0; --left, ++at)
        crc = Tables[0][(crc ^ *at) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Polynomials over GF(2) modulo the CRC polynomial, in the reflected bit order of the
// register (bit 31 is x^0): a times b.
std::uint32_t MultiplyModP(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t product = 0;
    for (std::uint32_t bit = 0x80000000u; bit != 0; bit >>= 1) {
        if ((a & bit) != 0)
            product ^= b;
        b = (b & 1) != 0 ? (b >> 1) ^ Polynomial : b >> 1;
    }
    return product;
}

// x to the power 8 * count modulo the polynomial, by squaring.
std::uint32_t ZeroBytesFactor(std::size_t count)
{
    std::uint32_t factor = 0x80000000u;  // x^0
    std::uint32_t square = 0x00800000u;  // x^8
    for (; count != 0; count >>= 1) {
        if ((count & 1) != 0)
            factor = MultiplyModP(square, factor);
        square = MultiplyModP(square, square);
    }
    return factor;
}

// Long inputs go as four lanes side by side, whose CRCs are joined at the end: one lane's
// look-ups wait on its previous step, four lanes keep the processor busy meanwhile.
constexpr std::size_t Lanes = 4;
constexpr std::size_t LaneStep = 64;
constexpr std::size_t LanedMinimum = 4096;

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t previous)
{
    const std::uint8_t* at = bytes.data();
    std::size_t left = bytes.size();
    std::uint32_t crc = ~previous;
    if (left >= LanedMinimum) {
        const std::size_t lane = left / Lanes / LaneStep * LaneStep;
        std::uint32_t lanes[Lanes] = {crc, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        for (std::size_t done = 0; done < lane; done += LaneStep) {
            for (std::size_t k = 0; k < Lanes; ++k)
                lanes[k] = Advance(lanes[k], at + k * lane + done, LaneStep);
        }
        // CRC(a then b) = CRC(a) shifted over b's length, xor CRC(b), on complemented values.
        const std::uint32_t shift = ZeroBytesFactor(lane);
        std::uint32_t joined = ~lanes[0];
        for (std::size_t k = 1; k < Lanes; ++k)
            joined = MultiplyModP(shift, joined) ^ ~lanes[k];
        crc = ~joined;
        at += Lanes * lane;
        left -= Lanes * lane;
    }
    return ~Advance(crc, at, left);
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
