#include "MD5.h"

#include <cstddef>
#include <cstring>

namespace Qxmutil_ns {

namespace {

struct TMD5Context
{
    std::uint32_t State[4];
    std::uint32_t Count[2];  // bits processed, low word first
    std::uint8_t Buffer[64];
};

constexpr std::uint32_t Md5Shifts[64] = {
    7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
    14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
    4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21,
};

// floor(abs(sin(i + 1)) * 2^32), as tabulated in RFC 1321.
constexpr std::uint32_t Md5Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

std::uint32_t Md5RotateLeft(std::uint32_t value, std::uint32_t bits)
{
    return (value << bits) | (value >> (32 - bits));
}

void Md5Transform(std::uint32_t state[4], const std::uint8_t block[64])
{
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
        words[i] = static_cast<std::uint32_t>(block[i * 4])
                   | static_cast<std::uint32_t>(block[i * 4 + 1]) << 8
                   | static_cast<std::uint32_t>(block[i * 4 + 2]) << 16
                   | static_cast<std::uint32_t>(block[i * 4 + 3]) << 24;
    }
    std::uint32_t a = state[0];
    std::uint32_t b = state[1];
    std::uint32_t c = state[2];
    std::uint32_t d = state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f = 0;
        int g = 0;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const std::uint32_t next = d;
        d = c;
        c = b;
        b = b + Md5RotateLeft(a + f + Md5Sines[i] + words[g], Md5Shifts[i]);
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void Md5Update(TMD5Context& context, const std::uint8_t* input, std::size_t length)
{
    // An empty view may carry no address at all, and memcpy must not see a null one.
    if (length == 0)
        return;
    std::size_t index = (context.Count[0] >> 3) & 0x3F;
    const std::uint64_t bits =
        (static_cast<std::uint64_t>(context.Count[1]) << 32 | context.Count[0])
        + (static_cast<std::uint64_t>(length) << 3);
    context.Count[0] = static_cast<std::uint32_t>(bits);
    context.Count[1] = static_cast<std::uint32_t>(bits >> 32);
    std::size_t done = 0;
    const std::size_t room = 64 - index;
    if (length >= room) {
        std::memcpy(context.Buffer + index, input, room);
        Md5Transform(context.State, context.Buffer);
        for (done = room; done + 63 < length; done += 64)
            Md5Transform(context.State, input + done);
        index = 0;
    }
    std::memcpy(context.Buffer + index, input + done, length - done);
}

// The digest is secret-derived for the password hash, so the state must not linger on the
// stack; volatile keeps the compiler from dropping the stores as dead.
void Md5Wipe(TMD5Context& context)
{
    volatile std::uint8_t* bytes = reinterpret_cast<volatile std::uint8_t*>(&context);
    for (std::size_t i = 0; i < sizeof(context); ++i)
        bytes[i] = 0;
}

}  // namespace

TMD5Digest MD5String(std::string_view text)
{
    TMD5Context context{{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, {0, 0}, {}};
    Md5Update(context, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());

    std::uint8_t lengthBytes[8];
    for (int i = 0; i < 8; ++i)
        lengthBytes[i] = static_cast<std::uint8_t>(context.Count[i / 4] >> ((i % 4) * 8));
    // Pad with 0x80 and zeros to 56 bytes modulo 64; a tail of 56 bytes or more needs a
    // second block.
    static constexpr std::uint8_t Padding[64] = {0x80};
    const std::size_t index = (context.Count[0] >> 3) & 0x3F;
    const std::size_t padLength = index < 56 ? 56 - index : 120 - index;
    Md5Update(context, Padding, padLength);
    Md5Update(context, lengthBytes, 8);

    TMD5Digest digest{};
    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<std::uint8_t>(context.State[i / 4] >> ((i % 4) * 8));
    Md5Wipe(context);
    return digest;
}

}  // namespace Qxmutil_ns
