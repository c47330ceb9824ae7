#include <Platform/Text/Crc32.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

std::span<const std::uint8_t> TextBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The definition, bit by bit, for inputs too long to write their CRC down.
std::uint32_t BitwiseCrc32(std::span<const std::uint8_t> bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

}  // namespace

TEST(Crc32Test, FixedValues)
{
    EXPECT_EQ(Platform::Crc32(TextBytes("123456789")), 0xCBF43926u);  // the check value
    EXPECT_EQ(Platform::Crc32(TextBytes("")), 0u);
    // Worked out apart from this code over the UTF-16LE bytes of the text.
    EXPECT_EQ(Platform::Crc32Utf16Le(u"UID_1_5_3"), 0xCAB523D7u);
    // "abc" is the six bytes 61 00 62 00 63 00.
    const std::uint8_t abc[] = {0x61, 0x00, 0x62, 0x00, 0x63, 0x00};
    EXPECT_EQ(Platform::Crc32Utf16Le(u"abc"), 0xAD957AB0u);
    EXPECT_EQ(Platform::Crc32(abc), 0xAD957AB0u);
    // "€" is the one byte 0x80 in code page 1252.
    EXPECT_EQ(Platform::Crc32Cp1252(u"\u20AC 5"), 0xDD432213u);
    EXPECT_EQ(Platform::Crc32Cp1252(u"\u20AC 5"), Platform::Crc32(TextBytes("\x80 5")));
}

TEST(Crc32Test, PiecesGiveTheCrcOfTheWhole)
{
    // Long enough that the long inputs' lanes and their joining are used, and of a length
    // that leaves a rest after the lanes.
    std::vector<std::uint8_t> bytes(20011);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    const std::uint32_t whole = Platform::Crc32(bytes);
    EXPECT_EQ(whole, BitwiseCrc32(bytes));
    // Cuts that leave pieces shorter than a step, shorter than the lanes, and long ones.
    for (const std::size_t cut :
         {0u, 1u, 3u, 7u, 8u, 9u, 17u, 500u, 4095u, 4096u, 10000u, 16000u, 20010u, 20011u}) {
        SCOPED_TRACE(cut);
        const std::span<const std::uint8_t> all(bytes);
        const std::uint32_t first = Platform::Crc32(all.first(cut));
        EXPECT_EQ(Platform::Crc32(all.subspan(cut), first), whole);
    }
}
