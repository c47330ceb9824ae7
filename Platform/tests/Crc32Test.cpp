#include <Platform/Text/Crc32.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

TEST(Crc32Test, FixedValues)
{
    EXPECT_EQ(Platform::Crc32(Bytes("123456789")), 0xCBF43926u);  // the check value
    EXPECT_EQ(Platform::Crc32(Bytes("")), 0u);
    // Worked out apart from this code over the UTF-16LE bytes of the text.
    EXPECT_EQ(Platform::Crc32Utf16Le(u"UID_1_5_3"), 0xCAB523D7u);
    // "€" is the one byte 0x80 in code page 1252.
    EXPECT_EQ(Platform::Crc32Cp1252(u"\u20AC 5"), 0xDD432213u);
    EXPECT_EQ(Platform::Crc32Cp1252(u"\u20AC 5"), Platform::Crc32(Bytes("\x80 5")));
}

TEST(Crc32Test, PiecesGiveTheCrcOfTheWhole)
{
    std::vector<std::uint8_t> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    const std::uint32_t whole = Platform::Crc32(bytes);
    // Cuts at every offset of the eight-byte steps, and pieces shorter than a step.
    for (const std::size_t cut : {0u, 1u, 3u, 7u, 8u, 9u, 500u, 999u, 1000u}) {
        SCOPED_TRACE(cut);
        const std::span<const std::uint8_t> all(bytes);
        const std::uint32_t first = Platform::Crc32(all.first(cut));
        EXPECT_EQ(Platform::Crc32(all.subspan(cut), first), whole);
    }
}
