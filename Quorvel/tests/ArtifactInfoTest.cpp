/*
 * Checks the raw byte interface of QXMGetArtifactInfo and the reader built on it. A call without
 * buffer answers 2 and reports a size, a call with enough room answers 3 and fills the record, a
 * short buffer gives 0 and a bad request 1. Record makes the first two calls in that order, and
 * WordAt and TextAt pick the result apart.
 */
#include <QXMUtil/Diag/ConsoleInfo.h>
#include <Quorvel/ArtifactInfo.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The index counts 32-bit words, lowest byte first. Starting at the highest byte, 07 04 00 00
// becomes 0x407 on a host of either byte order.
std::uint32_t WordAt(const std::vector<std::uint8_t>& record, std::size_t index)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | record[index * 4 + static_cast<std::size_t>(i)];
    return value;
}

// Offset and length are in bytes: 38 bytes give 19 characters. An odd last byte is dropped.
std::u16string
TextAt(const std::vector<std::uint8_t>& record, std::size_t offset, std::size_t bytes)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes; i += 2)
        text.push_back(static_cast<char16_t>(record[offset + i] | (record[offset + i + 1] << 8)));
    return text;
}

std::vector<std::uint8_t> Record(std::uint32_t index)
{
    std::uint32_t size = 0;
    EXPECT_EQ(QXMGetArtifactInfo(index, &size, nullptr), 2);
    // The non-zero filling makes a skipped field visible, since several words are expected to be
    // 0.
    std::vector<std::uint8_t> record(size, 0xCC);
    EXPECT_EQ(QXMGetArtifactInfo(index, &size, record.data()), 3);
    // The second call reports the bytes really used, which are fewer than the query asked for.
    record.resize(size);
    return record;
}

TEST(ArtifactInfoTest, UnknownRecordsAndMissingSizesAnswerOne)
{
    std::uint32_t size = 0;
    EXPECT_EQ(QXMGetArtifactInfo(4, &size, nullptr), 1);
    EXPECT_EQ(QXMGetArtifactInfo(0, nullptr, nullptr), 1);
}

TEST(ArtifactInfoTest, TheSizeQueryLeavesTwoBytesAndAShortBufferIsRefused)
{
    std::uint32_t size = 0;
    ASSERT_EQ(QXMGetArtifactInfo(0, &size, nullptr), 2);
    // "QXM Quorvel 8" and "yyyy/mm/dd hh:nn:ss", no payload.
    EXPECT_EQ(size, 26u + 38u + 42u);
    std::vector<std::uint8_t> buffer(size, 0);
    // The filled record takes 40 + 26 + 38 = 104 bytes, two fewer than the query reports; 103 is
    // the largest size that cannot hold it.
    std::uint32_t shortSize = 26 + 38 + 40 - 1;
    EXPECT_EQ(QXMGetArtifactInfo(0, &shortSize, buffer.data()), 0);
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(size, 0));
}

TEST(ArtifactInfoTest, TheRecordsCarryTheirKindsNamesAndTheBuildTime)
{
    struct TCase
    {
        std::uint32_t Index;
        std::uint32_t Kind;
        const char16_t* Name;
    };
    const TCase cases[] = {{0, 1, u"QXM Quorvel 8"},
                           {1, 0x407, u"QXM CS Library"},
                           {2, 0x413, u"QXM QVData 1 Library"},
                           {3, 0x413, u"QXM QVData 2 Library"}};
    for (const TCase& c : cases) {
        const std::vector<std::uint8_t> record = Record(c.Index);
        // WordAt does no range check, and words 0 to 9 need these 40 bytes.
        ASSERT_GE(record.size(), 40u);
        const std::u16string name(c.Name);
        EXPECT_EQ(WordAt(record, 0), c.Kind);
        EXPECT_EQ(WordAt(record, 1), 0u);
        EXPECT_EQ(WordAt(record, 2), 0x20u);
        EXPECT_EQ(WordAt(record, 4), 0x631u);
        EXPECT_EQ(WordAt(record, 5), 0u);
        EXPECT_EQ(WordAt(record, 6), name.size() * 2);
        EXPECT_EQ(WordAt(record, 7), 38u);
        EXPECT_EQ(WordAt(record, 8), 0u);
        const std::uint32_t texts = WordAt(record, 9);
        ASSERT_EQ(texts, 40u);
        EXPECT_EQ(TextAt(record, texts, name.size() * 2), name);
        // The time follows the name directly, with no terminator between them.
        const std::u16string time = TextAt(record, texts + name.size() * 2, 38);
        ASSERT_EQ(time.size(), 19u);
        EXPECT_EQ(time[4], u'/');
        EXPECT_EQ(time[7], u'/');
        EXPECT_EQ(time[10], u' ');
        EXPECT_EQ(time[13], u':');
        EXPECT_EQ(record.size(), 40u + name.size() * 2 + 38u);
    }
}

TEST(ArtifactInfoTest, TheVersionTableReadsEveryRecord)
{
    const std::vector<Qxminfo_ns::TQXMArtifactInfo> records =
        Qxminfo_ns::ReadArtifactInfos(&QXMGetArtifactInfo);
    // Stops the test before a short list is indexed.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].ModuleName, Platform::UString(u"QXM Quorvel 8"));
    EXPECT_EQ(records[3].ModuleName, Platform::UString(u"QXM QVData 2 Library"));
}

}  // namespace
