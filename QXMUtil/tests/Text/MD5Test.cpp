/*
 * Compares the digests that MD5String returns with known ones, written as lower-case hex so that a
 * failed check prints readable text. The tests feed it reference texts, lengths at the block
 * edges, a view whose data pointer is null and bytes outside plain text. They share no state and
 * can run in any order.
 */
#include <QXMUtil/Text/MD5.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using Qxmutil_ns::MD5String;

namespace {

// Writes the high half of each byte first, so 0xD4 becomes "d4" and a digest of 16 bytes gives 32
// digits.
std::string Md5TestHex(const Qxmutil_ns::TMD5Digest& digest)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : digest) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0xF];
    }
    return text;
}

}  // namespace

// The test suite of RFC 1321, appendix A.5.
TEST(MD5Test, DigestsOfTheReferenceTexts)
{
    struct TCase
    {
        std::string text;
        std::string digest;
    };
    const TCase cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Md5TestHex(MD5String(c.text)), c.digest);
    }
}

TEST(MD5Test, TextsAtTheBlockEdgesNeedTheRightPadding)
{
    // 56 bytes leave no room for the length, so padding takes a second block; the digests
    // were computed with the system's md5sum.
    const std::string text56 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    ASSERT_EQ(text56.size(), 56u);
    EXPECT_EQ(Md5TestHex(MD5String(text56)), "8215ef0796a20bcaaae116d3876c664a");
    // 64 bytes fill one block exactly, so the padding and the length make up a whole second block.
    EXPECT_EQ(Md5TestHex(MD5String(std::string(64, 'a'))), "014842d480b571495a4a0363793f7367");
}

TEST(MD5Test, AnEmptyViewWithoutAnAddressIsTheEmptyMessage)
{
    EXPECT_EQ(Md5TestHex(MD5String(std::string_view())), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(MD5Test, BytesAboveSevenBitsAndZerosCount)
{
    // The explicit length keeps the zero: without it the string would end after 0xE9 and one byte
    // would be hashed.
    const std::string bytes("\xE9\x00\xFF", 3);
    EXPECT_EQ(Md5TestHex(MD5String(bytes)), "b50f47464d700373b71c1c38b947531c");
}
