/*
 * Writes key files of chosen length and mode into the current directory, loads them through
 * TSharedKey::Load and compares the reported check with whether a key came back. A key loaded this
 * way then signs a published HMAC vector. The last test needs no files and covers span comparison
 * together with the random byte source.
 */
#include <Platform/System/SharedKey.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

Platform::UString WriteKey(const char* name, const std::string& bytes, fs::perms mode)
{
    // The temporary stream is destroyed at the end of this statement, so the bytes are on file
    // before the mode changes or a load begins.
    std::ofstream(name, std::ios::binary) << bytes;
    // This replaces the whole mode, so the umask has no influence on what the cases see.
    fs::permissions(name, mode);
    return Platform::Utf8ToUString((fs::current_path() / name).string());
}

constexpr fs::perms OwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

}  // namespace

TEST(SharedKeyTest, OnlyAPrivateFileOfTheRightSizeIsUsed)
{
    fs::create_directory("key-folder");
    // A pipe nobody writes to: opening it to read must not wait for a writer.
    fs::remove("key-pipe");
    // mkfifo fails on an existing name, hence the removal first. Mode 0600 leaves the file type as
    // the only ground for refusal.
    ASSERT_EQ(::mkfifo("key-pipe", 0600), 0);
    // The lengths sit on both sides of each limit: 32 and 4096 are accepted, 31 and 4097 are not.
    // The mode cases use a valid 32 bytes, so only the mode can decide them.
    const struct
    {
        const char* What;
        Platform::UString Path;
        Platform::TKeyFileCheck Check;
    } cases[] = {
        {"32 bytes, 0600", WriteKey("k32", std::string(32, 'k'), OwnerOnly),
         Platform::TKeyFileCheck::Usable},
        {"4096 bytes, 0400", WriteKey("k4096", std::string(4096, 'k'), fs::perms::owner_read),
         Platform::TKeyFileCheck::Usable},
        {"31 bytes", WriteKey("k31", std::string(31, 'k'), OwnerOnly),
         Platform::TKeyFileCheck::TooShort},
        {"4097 bytes", WriteKey("k4097", std::string(4097, 'k'), OwnerOnly),
         Platform::TKeyFileCheck::TooLong},
        {"mode 0644",
         WriteKey("k644", std::string(32, 'k'),
                  OwnerOnly | fs::perms::group_read | fs::perms::others_read),
         Platform::TKeyFileCheck::ReadableByOthers},
        {"mode 0640", WriteKey("k640", std::string(32, 'k'), OwnerOnly | fs::perms::group_read),
         Platform::TKeyFileCheck::ReadableByOthers},
        {"missing", u"no-such-key", Platform::TKeyFileCheck::Missing},
        {"a folder", Platform::Utf8ToUString((fs::current_path() / "key-folder").string()),
         Platform::TKeyFileCheck::NotRegularFile},
        {"a named pipe", Platform::Utf8ToUString((fs::current_path() / "key-pipe").string()),
         Platform::TKeyFileCheck::NotRegularFile},
    };
    for (const auto& c : cases) {
        // No case expects Unreadable, so a Load that left the check unset would fail the
        // comparison.
        Platform::TKeyFileCheck check = Platform::TKeyFileCheck::Unreadable;
        const auto key = Platform::TSharedKey::Load(c.Path, check);
        EXPECT_EQ(check, c.Check) << c.What;
        EXPECT_EQ(key != nullptr, c.Check == Platform::TKeyFileCheck::Usable) << c.What;
    }
}

TEST(SharedKeyTest, ALinkToAKeyIsNotFollowed)
{
    const Platform::UString target = WriteKey("target.key", std::string(32, 'k'), OwnerOnly);
    // Removes the link itself, not its target; create_symlink throws if the name is taken.
    fs::remove("link.key");
    fs::create_symlink("target.key", "link.key");
    // Starts as Usable so that the last expectation holds only if Load overwrites it. The target
    // alone would be a valid key, which leaves the link as the reason for refusal.
    Platform::TKeyFileCheck check = Platform::TKeyFileCheck::Usable;
    EXPECT_EQ(Platform::TSharedKey::Load(
                  Platform::Utf8ToUString((fs::current_path() / "link.key").string()), check),
              nullptr);
    EXPECT_NE(check, Platform::TKeyFileCheck::Usable);
}

TEST(SharedKeyTest, SignsWithHmacSha256)
{
    // RFC 4231, test case 6: a key of 131 bytes 0xAA.
    const Platform::UString path = WriteKey("rfc.key", std::string(131, '\xAA'), OwnerOnly);
    Platform::TKeyFileCheck check = Platform::TKeyFileCheck::Missing;
    const auto key = Platform::TSharedKey::Load(path, check);
    ASSERT_NE(key, nullptr);
    const std::string text = "Test Using Larger Than Block-Size Key - Hash Key First";
    const std::vector<std::uint8_t> data(text.begin(), text.end());
    // The 131-byte key is longer than the 64-byte block of SHA-256, so this digest comes out only
    // if the key is hashed first.
    const Platform::TSharedKey::TDigest expected = {0x60, 0xe4, 0x31, 0x59, 0x1e, 0xe0, 0xb6, 0x7f,
                                                    0x0d, 0x8a, 0x26, 0xaa, 0xcb, 0xf5, 0xb7, 0x7f,
                                                    0x8e, 0x0b, 0xc6, 0x21, 0x37, 0x28, 0xc5, 0x14,
                                                    0x05, 0x46, 0x04, 0x0f, 0x0e, 0xe3, 0x7f, 0x54};
    EXPECT_EQ(key->Sign(data), expected);
}

TEST(SharedKeyTest, ComparesWholeSpans)
{
    const std::uint8_t a[] = {1, 2, 3};
    const std::uint8_t b[] = {1, 2, 4};
    // A prefix of the first array: the bytes both have are equal, so only the length can make the
    // comparison false.
    const std::uint8_t c[] = {1, 2};
    EXPECT_TRUE(Platform::ConstantTimeEqual(a, a));
    EXPECT_FALSE(Platform::ConstantTimeEqual(a, b));
    EXPECT_FALSE(Platform::ConstantTimeEqual(a, c));
    // Both buffers start as zeros, so a generator that reported success without writing would
    // leave them equal and fail the test.
    std::uint8_t first[32] = {};
    std::uint8_t second[32] = {};
    ASSERT_TRUE(Platform::CryptoRandomBytes(first));
    ASSERT_TRUE(Platform::CryptoRandomBytes(second));
    EXPECT_FALSE(Platform::ConstantTimeEqual(first, second));
}
