/*
 * Checks how a Windows version resource is taken out of an executable, parsed into a tree of
 * blocks and queried by path. Most tests start from one handwritten sample and change a few of its
 * bytes at known offsets, so each refusal has a single cause. Others write small files for the
 * file reader, or read the resource of the running test program itself. Failures of the parser
 * show as an empty result, failures of the file reader also as a last error code.
 */
#include <Platform/Base/LastError.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/System/VersionResource.h>
#include <Testing/VersionSamples.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Platform::TVersionBlock;
using Platform::UString;
using Offsets = Testing::TSampleVersionOffsets;

namespace {

// Writes a 16-bit field with its low byte first, as the resource stores it: 200 becomes C8 00.
// Both bytes must lie inside the vector, as nothing checks the offset.
void PutLength(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value)
{
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A path that leads nowhere gives a marker text, so the comparison fails with a readable message
// and a null block is never dereferenced.
UString QueryText(const TVersionBlock& root, Platform::UStringView path)
{
    const TVersionBlock* block = Platform::VerQueryValue(root, path);
    return block ? Platform::VersionBlockText(*block) : u"<missing>";
}

}  // namespace

// Covers the lookup rules: names match whatever their case, a lone backslash gives the root
// itself, and an absent name gives null.
TEST(VersionResourceTest, ReadsTheHandWrittenSample)
{
    const auto root = Platform::ParseVersionResource(Testing::SampleVersionResource());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Key, u"VS_VERSION_INFO");
    ASSERT_EQ(root->Children.size(), 2u);
    EXPECT_EQ(QueryText(*root, u"\\StringFileInfo\\040904b0\\FileVersion"), u"1.2.3.4");
    EXPECT_EQ(QueryText(*root, u"\\stringfileinfo\\040904B0\\productname"), u"Test");
    EXPECT_EQ(Platform::VerQueryValue(*root, u"\\StringFileInfo\\040904b0\\Comments"), nullptr);
    EXPECT_EQ(Platform::VerQueryValue(*root, u"\\"), &*root);

    const TVersionBlock* translation =
        Platform::VerQueryValue(*root, u"\\VarFileInfo\\Translation");
    ASSERT_TRUE(translation);
    // Two 16-bit words, low byte first: 0x0409 and 0x04B0, the same numbers that form the table
    // name 040904b0.
    EXPECT_EQ(translation->Value, (std::vector<std::uint8_t>{0x09, 0x04, 0xB0, 0x04}));

    const auto fixed = Platform::FixedFileInfo(*root);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->FileVersionMS, 0x00010002u);
    EXPECT_EQ(fixed->FileVersionLS, 0x00030004u);
    EXPECT_EQ(fixed->FileType, 1u);
}

TEST(VersionResourceTest, RefusesMalformedLengths)
{
    struct TCase
    {
        const char* Name;
        std::size_t Offset;
        std::uint16_t Value;
    };
    // An offset alone addresses a block's total length, its first word; two bytes further lies the
    // length of its value. A zero length must be refused too, as it would not move a reader to the
    // next block.
    const TCase cases[] = {
        {"root length zero", Offsets::Root, 0},
        {"root length below the header", Offsets::Root, 5},
        {"root length past the buffer", Offsets::Root, Offsets::End + 4},
        {"table longer than its parent", Offsets::StringTable, 200},
        {"string past its table", Offsets::ProductNameString, 60},
        {"child length zero", Offsets::FileVersionString, 0},
        {"text value longer than its block", Offsets::FileVersionString + 2, 40},
        {"binary value longer than its block", Offsets::Translation + 2, 8},
        {"key without its terminator", Offsets::Translation, 20},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh copy for each row, so one damaged length never carries over into the next.
        std::vector<std::uint8_t> bytes = Testing::SampleVersionResource();
        PutLength(bytes, c.Offset, c.Value);
        EXPECT_FALSE(Platform::ParseVersionResource(bytes));
    }
}

// The lengths inside the sample stay intact while the buffer ends early, down to a single missing
// byte. The parser has to hold them against the size it is given.
TEST(VersionResourceTest, RefusesTruncatedBuffers)
{
    const std::vector<std::uint8_t> bytes = Testing::SampleVersionResource();
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{4}, std::size_t{100}, Offsets::End - 1}) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(Platform::ParseVersionResource(std::span(bytes.data(), size)));
    }
}

TEST(VersionResourceTest, FixedInfoNeedsItsSignature)
{
    std::vector<std::uint8_t> bytes = Testing::SampleVersionResource();
    // Offset 40 is the first byte of the fixed information: a header of 6 bytes and a key of 16
    // units with its terminator end at 38, and the value starts at the next multiple of 4. The
    // tree still parses, because only FixedFileInfo looks at the signature.
    bytes[40] = 0;
    const auto root = Platform::ParseVersionResource(bytes);
    ASSERT_TRUE(root);
    EXPECT_FALSE(Platform::FixedFileInfo(*root));
}

TEST(VersionResourceTest, ReadsTheResourceOfAPeFile)
{
    const std::vector<std::uint8_t> resource = Testing::SampleVersionResource();
    Testing::WriteBytes("support.exe", Testing::SamplePeFile(resource));
    EXPECT_EQ(Platform::GetFileVersionInfo(u"support.exe"), resource);
}

// The expected version comes from the build's macros, so the program's resource and the build have
// to agree.
TEST(VersionResourceTest, ReadsOurOwnSection)
{
    const auto data = Platform::GetFileVersionInfo(Platform::GetModuleFileName());
    ASSERT_TRUE(data);
    const auto root = Platform::ParseVersionResource(*data);
    ASSERT_TRUE(root);
    EXPECT_EQ(QueryText(*root, u"\\StringFileInfo\\040904b0\\InternalName"), u"qxm_platform_tests");
    EXPECT_EQ(QueryText(*root, u"\\StringFileInfo\\040904b0\\FileVersion"),
              Platform::Utf8ToUString(QXM_TEST_PROJECT_VERSION));
    const auto fixed = Platform::FixedFileInfo(*root);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->FileVersionMS >> 16, static_cast<std::uint32_t>(QXM_TEST_VERSION_MAJOR));
}

TEST(VersionResourceTest, ReportsFilesWithoutAResource)
{
    struct TCase
    {
        const char* Name;
        std::string Content;
        std::uint32_t Error;
    };
    // Text and a bare "MZ" are no executable at all, while "MZ" with 100 more bytes passes as one
    // that has no resource. The two outcomes have different codes.
    const TCase cases[] = {
        {"text file", "just some text", Platform::ERROR_BAD_EXE_FORMAT},
        {"short file", "MZ", Platform::ERROR_BAD_EXE_FORMAT},
        {"DOS stub without PE header", std::string("MZ") + std::string(100, '\0'),
         Platform::ERROR_RESOURCE_TYPE_NOT_FOUND},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::uint8_t> bytes(c.Content.begin(), c.Content.end());
        Testing::WriteBytes("plain.bin", bytes);
        EXPECT_FALSE(Platform::GetFileVersionInfo(u"plain.bin"));
        EXPECT_EQ(Platform::GetLastError(), c.Error);
    }
    EXPECT_FALSE(Platform::GetFileVersionInfo(u"missing.exe"));
    EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_FILE_NOT_FOUND);
}
