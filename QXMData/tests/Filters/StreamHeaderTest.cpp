#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Filters/Binary/StreamHeader.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace Bo_ns;

namespace {

using TBytes = std::vector<std::uint8_t>;

void AppendBytes(TBytes& bytes, std::initializer_list<std::uint8_t> more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

void AppendCrc(TBytes& bytes)
{
    const std::uint32_t crc = Platform::Crc32(bytes);
    AppendBytes(bytes, {static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
                        static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)});
}

// The 20-byte file header: "QP8A", FileVersion 0x08020000, WriteTime 0x5F5E1000,
// LowestSoftwareVersion 0x08000041, LowestFirmwareVersion 0x01020304.
TBytes FileHeader()
{
    TBytes bytes{'Q', 'P', '8', 'A'};
    AppendBytes(bytes, {0x08, 0x02, 0x00, 0x00, 0x5F, 0x5E, 0x10, 0x00, 0x08, 0x00, 0x00, 0x41,
                        0x01, 0x02, 0x03, 0x04});
    return bytes;
}

// A 32-bit-ID stream: block ID 0x00000123, BlockOption 2, Size 4, body DE AD BE EF, trailer.
TBytes Stream32()
{
    TBytes bytes = FileHeader();
    AppendBytes(bytes, {0x00, 0x00, 0x01, 0x23, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x04,
                        0xDE, 0xAD, 0xBE, 0xEF});
    AppendCrc(bytes);
    return bytes;
}

// A 16-bit-ID stream: block ID 0x0102, BlockOption 0x83 with size 0x001234 in bytes 22-25,
// body bytes 0xAB 0xCD, trailer.
TBytes Stream28()
{
    TBytes bytes = FileHeader();
    AppendBytes(bytes, {0x01, 0x02, 0x83, 0x00, 0x12, 0x34, 0xAB, 0xCD, 0x11, 0x22});
    AppendCrc(bytes);
    return bytes;
}

void Refill(Platform::TMemoryStream& stream, const TBytes& bytes)
{
    stream.SetSize(0);
    if (!bytes.empty())
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

TBytes Content(const Platform::TMemoryStream& stream)
{
    const auto bytes = stream.Bytes();
    return TBytes(bytes.begin(), bytes.end());
}

// Delivers at most a few bytes per read, as a pipe or a slow file may.
class TTrickleStream : public Platform::TStream
{
public:
    explicit TTrickleStream(TBytes bytes)
        : FBytes(std::move(bytes))
    {}

    std::int64_t Read(void* buffer, std::int64_t count) override
    {
        const auto left = static_cast<std::int64_t>(FBytes.size()) - FPosition;
        const std::int64_t got = std::max<std::int64_t>(0, std::min({count, left, Trickle}));
        if (got > 0)
            std::memcpy(buffer, FBytes.data() + FPosition, static_cast<std::size_t>(got));
        FPosition += got;
        return got;
    }
    std::int64_t Write(const void*, std::int64_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, Platform::TSeekOrigin origin) override
    {
        const std::int64_t base = origin == Platform::TSeekOrigin::soBeginning ? 0
                                  : origin == Platform::TSeekOrigin::soCurrent
                                      ? FPosition
                                      : static_cast<std::int64_t>(FBytes.size());
        if (base + offset < 0)
            return -1;
        FPosition = base + offset;
        return FPosition;
    }
    void SetSize(std::int64_t) override {}

private:
    static constexpr std::int64_t Trickle = 7;
    TBytes FBytes;
    std::int64_t FPosition = 0;
};

TBytes Pattern(std::size_t size)
{
    TBytes bytes(size);
    std::uint32_t state = 12345;
    for (auto& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
}

}  // namespace

TEST(StreamCRC32Test, StandardCheckValue)
{
    Platform::TMemoryStream stream;
    Refill(stream, TBytes{'1', '2', '3', '4', '5', '6', '7', '8', '9'});
    stream.SetPosition(0);
    EXPECT_EQ(StreamCRC32(stream, 0), 0xCBF43926u);
    EXPECT_EQ(stream.GetPosition(), 9);
}

TEST(StreamCRC32Test, StreamFormMatchesTheBufferForm)
{
    const TBytes bytes = Pattern(5000);  // many pieces of 256 bytes and a short last one
    Platform::TMemoryStream stream;
    Refill(stream, bytes);
    stream.SetPosition(0);
    EXPECT_EQ(StreamCRC32(stream, 0), Platform::Crc32(bytes));
    // A count from a position within the stream covers exactly those bytes.
    stream.SetPosition(100);
    EXPECT_EQ(StreamCRC32(stream, 1000), Platform::Crc32(std::span(bytes).subspan(100, 1000)));
    EXPECT_EQ(stream.GetPosition(), 1100);
}

TEST(StreamCRC32Test, ShortReadsFoldOnlyTheBytesDelivered)
{
    const TBytes bytes = Pattern(300);
    TTrickleStream trickle(bytes);
    // More asked than the stream holds: the sum is that of the bytes there are.
    EXPECT_EQ(StreamCRC32(trickle, 1000), Platform::Crc32(bytes));
    EXPECT_EQ(trickle.GetPosition(), 300);
    TTrickleStream again(bytes);
    EXPECT_EQ(StreamCRC32(again, 0), Platform::Crc32(bytes));
}

TEST(StreamHeaderTest, ReadsTheFileHeaderFieldByField)
{
    Platform::TMemoryStream stream;
    Refill(stream, Stream32());
    stream.SetPosition(7);
    TBinStreamHeader header;
    ASSERT_TRUE(ReadStreamHeader(header, &stream, true));
    EXPECT_EQ(std::string(header.FileID, 4), "QP8A");
    EXPECT_EQ(header.FileVersion, 0x08020000u);
    EXPECT_EQ(header.WriteTime, 0x5F5E1000u);
    EXPECT_EQ(header.LowestSoftwareVersion, 0x08000041u);
    EXPECT_EQ(header.LowestFirmwareVersion, 0x01020304u);
    EXPECT_EQ(stream.GetPosition(), 7);
}

TEST(StreamHeaderTest, ReadsTheThirtyTwoByteRecord)
{
    Platform::TMemoryStream stream;
    Refill(stream, Stream32());
    TBigBinStreamHeader32 header;
    ASSERT_TRUE(ReadStreamHeader(header, &stream));
    EXPECT_EQ(std::string(header.Header.FileID, 4), "QP8A");
    EXPECT_EQ(header.Header.LowestFirmwareVersion, 0x01020304u);
    EXPECT_EQ(header.BlockID, 0x123u);
    EXPECT_EQ(header.BlockOption, 2u);
    EXPECT_EQ(header.BlockSize, 4u);
}

TEST(StreamHeaderTest, ReadsTheTwentyEightByteRecordWithOptionAndSizeJoined)
{
    Platform::TMemoryStream stream;
    Refill(stream, Stream28());
    TBigBinStreamHeader header;
    ASSERT_TRUE(ReadStreamHeader(header, &stream));
    EXPECT_EQ(header.Header.FileVersion, 0x08020000u);
    EXPECT_EQ(header.BlockID, 0x0102u);
    EXPECT_EQ(header.BlockOption, 0x83u);
    EXPECT_EQ(header.BlockSize, 0x001234u);
    EXPECT_EQ(header.Body[0], 0xABu);
    EXPECT_EQ(header.Body[1], 0xCDu);
}

TEST(StreamHeaderTest, StreamsShorterThanEachRecordAreRefusedWithTheirLength)
{
    struct TCase
    {
        std::size_t Length;
        std::function<bool(Platform::TStream*)> Read;
        const char* Line;
    };
    const std::vector<TCase> cases = {
        {19,
         [](Platform::TStream* s) {
             TBinStreamHeader h;
             return ReadStreamHeader(h, s, false);
         },
         "BF-Bin::ReadStreamHeader -> got invalid stream-pointer"},
        {27,
         [](Platform::TStream* s) {
             TBigBinStreamHeader h;
             return ReadStreamHeader(h, s);
         },
         "BF-BigBin::ReadStreamHeader -> got invalid stream-pointer"},
        {31,
         [](Platform::TStream* s) {
             TBigBinStreamHeader32 h;
             return ReadStreamHeader(h, s);
         },
         "BF-BigBin::ReadStreamHeader -> got invalid stream-pointer"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Length);
        TCapturedFormatter log{u"-debug:0x102"};
        Platform::TMemoryStream stream;
        TBytes bytes = Stream32();
        bytes.resize(c.Length);
        Refill(stream, bytes);
        EXPECT_FALSE(c.Read(&stream));
        EXPECT_FALSE(c.Read(nullptr));
        const auto lines = log.TailsFrom(c.Line);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("or stream-len(" + std::to_string(c.Length) + ")!"),
                  std::string::npos)
            << lines[0];
        EXPECT_NE(lines[1].find("stream-pointer(0x00000000) or stream-len(-1)!"), std::string::npos)
            << lines[1];
    }
}

TEST(StreamHeaderTest, AFailedCrcIsReportedAndTheRecordStillFilled)
{
    TCapturedFormatter log{u"-debug:0x102"};
    TBytes bytes = Stream32();
    bytes[33] ^= 0x01;  // a body byte
    Platform::TMemoryStream stream;
    Refill(stream, bytes);
    TBinStreamHeader small;
    EXPECT_TRUE(ReadStreamHeader(small, &stream, false));  // not asked to test
    EXPECT_FALSE(ReadStreamHeader(small, &stream, true));
    TBigBinStreamHeader32 big;
    EXPECT_FALSE(ReadStreamHeader(big, &stream));
    EXPECT_EQ(big.BlockID, 0x123u);
    EXPECT_EQ(log.TailsFrom("BF-Bin::ReadStreamHeader -> CRC failed!").size(), 1u);
    EXPECT_EQ(log.TailsFrom("BF-BigBin::ReadStreamHeader -> CRC failed!").size(), 1u);

    // The form whose answer is ignored fills the record all the same.
    TBinStreamHeader kind;
    ReadStreamHeader(kind, &stream);
    EXPECT_EQ(kind.FileVersion, 0x08020000u);
}

TEST(StreamHeaderTest, RewritingTheBlockIdOfTheThirtyTwoByteRecordChangesOnlyItAndTheTrailer)
{
    const TBytes before = Stream32();
    Platform::TMemoryStream stream;
    Refill(stream, before);
    stream.SetPosition(11);
    TBigBinStreamHeader32 header;
    ASSERT_TRUE(ReadStreamHeader(header, &stream));
    header.BlockID = 0xA1B2C3D4;
    ASSERT_TRUE(WriteStreamHeader(header, &stream));
    EXPECT_EQ(stream.GetPosition(), 11);
    EXPECT_EQ(header.BlockID, 0xA1B2C3D4u);

    TBytes expected(before.begin(), before.end() - 4);
    expected[20] = 0xA1;
    expected[21] = 0xB2;
    expected[22] = 0xC3;
    expected[23] = 0xD4;
    AppendCrc(expected);
    EXPECT_EQ(Content(stream), expected);
}

TEST(StreamHeaderTest, RewritingTheBlockIdOfTheTwentyEightByteRecordChangesOnlyItAndTheTrailer)
{
    const TBytes before = Stream28();
    Platform::TMemoryStream stream;
    Refill(stream, before);
    TBigBinStreamHeader header;
    ASSERT_TRUE(ReadStreamHeader(header, &stream));
    header.BlockID = 0x7F31;
    ASSERT_TRUE(WriteStreamHeader(header, &stream));

    TBytes expected(before.begin(), before.end() - 4);
    expected[20] = 0x7F;
    expected[21] = 0x31;
    AppendCrc(expected);
    EXPECT_EQ(Content(stream), expected);
    EXPECT_EQ(header.BlockOption, 0x83u);
    EXPECT_EQ(header.BlockSize, 0x1234u);
}

TEST(StreamHeaderTest, WritingOverAShortStreamPutsTheRecordAtZeroAndTheTrailerInTheLastFour)
{
    TBigBinStreamHeader32 missing;
    EXPECT_FALSE(WriteStreamHeader(missing, nullptr));

    // The records of Stream32 and Stream28 with block ID 0x0A0B0C0D (0x0A0B).
    TBigBinStreamHeader32 header32;
    std::memcpy(header32.Header.FileID, "QP8A", 4);
    header32.Header.FileVersion = 0x08020000;
    header32.Header.WriteTime = 0x5F5E1000;
    header32.Header.LowestSoftwareVersion = 0x08000041;
    header32.Header.LowestFirmwareVersion = 0x01020304;
    header32.BlockID = 0x0A0B0C0D;
    header32.BlockOption = 2;
    header32.BlockSize = 4;
    TBigBinStreamHeader header28;
    header28.Header = header32.Header;
    header28.BlockID = 0x0A0B;
    header28.BlockOption = 0x83;
    header28.BlockSize = 0x1234;
    header28.Body[0] = 0xAB;
    header28.Body[1] = 0xCD;
    TBytes record32 = FileHeader();
    AppendBytes(record32, {0x0A, 0x0B, 0x0C, 0x0D, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x04});
    TBytes record28 = FileHeader();
    AppendBytes(record28, {0x0A, 0x0B, 0x83, 0x00, 0x12, 0x34, 0xAB, 0xCD});

    struct TCase
    {
        const char* Name;
        bool Wide;  // the 32-byte record, else the 28-byte one
        std::size_t Length;
    };
    const TCase cases[] = {
        {"empty stream, 32 bytes", true, 0},
        {"the record without a trailer, 32 bytes", true, 32},
        {"the record and three bytes, 32 bytes", true, 35},
        {"a few bytes, 28 bytes", false, 10},
        {"the record and one byte, 28 bytes", false, 29},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Platform::TMemoryStream stream;
        Refill(stream, TBytes(c.Length, 0x55));
        stream.SetPosition(static_cast<std::int64_t>(c.Length / 2));
        const TBytes& record = c.Wide ? record32 : record28;
        // The record over the old bytes from 0, then the CRC-32 of all but the last four
        // bytes in them, even where they belong to the record.
        TBytes expected(std::max(c.Length, record.size()), 0x55);
        std::copy(record.begin(), record.end(), expected.begin());
        expected.resize(expected.size() - 4);
        AppendCrc(expected);
        if (c.Wide) {
            TBigBinStreamHeader32 header = header32;
            EXPECT_TRUE(WriteStreamHeader(header, &stream));
            EXPECT_EQ(header.BlockSize, static_cast<std::uint32_t>(expected[28]) << 24
                                            | expected[29] << 16 | expected[30] << 8
                                            | expected[31]);
        } else {
            TBigBinStreamHeader header = header28;
            EXPECT_TRUE(WriteStreamHeader(header, &stream));
            EXPECT_EQ(header.Body[1], expected[27]);
        }
        EXPECT_EQ(Content(stream), expected);
        EXPECT_EQ(stream.GetPosition(), static_cast<std::int64_t>(c.Length / 2));
    }
}

TEST(StreamHeaderTest, SwappingTurnsStreamOrderIntoHostOrderAndBack)
{
    const TBytes bytes = Stream28();
    // The numbers as they stand in the stream, copied without conversion.
    TBigBinStreamHeader raw;
    std::memcpy(raw.Header.FileID, bytes.data(), 4);
    std::memcpy(&raw.Header.FileVersion, bytes.data() + 4, 4);
    std::memcpy(&raw.Header.WriteTime, bytes.data() + 8, 4);
    std::memcpy(&raw.Header.LowestSoftwareVersion, bytes.data() + 12, 4);
    std::memcpy(&raw.Header.LowestFirmwareVersion, bytes.data() + 16, 4);
    std::memcpy(&raw.BlockID, bytes.data() + 20, 2);
    std::uint32_t joined = 0;
    std::memcpy(&joined, bytes.data() + 22, 4);
    raw.BlockOption = static_cast<std::uint8_t>(joined >> 24);
    raw.BlockSize = joined & 0xFFFFFF;

    TBigBinStreamHeader swapped = raw;
    SwapStreamHeader(swapped);
    EXPECT_EQ(swapped.Header.FileVersion, 0x08020000u);
    EXPECT_EQ(swapped.Header.LowestSoftwareVersion, 0x08000041u);
    EXPECT_EQ(swapped.BlockID, 0x0102u);
    EXPECT_EQ(swapped.BlockOption, 0x83u);
    EXPECT_EQ(swapped.BlockSize, 0x1234u);
    SwapStreamHeader(swapped);
    EXPECT_EQ(swapped.Header.FileVersion, raw.Header.FileVersion);
    EXPECT_EQ(swapped.BlockOption, raw.BlockOption);
    EXPECT_EQ(swapped.BlockSize, raw.BlockSize);

    TBigBinStreamHeader32 wide;
    wide.Header.WriteTime = 0x11223344;
    wide.BlockID = 0x01020304;
    wide.BlockOption = 0x000000FF;
    wide.BlockSize = 0x00010000;
    SwapStreamHeader(wide);
    EXPECT_EQ(wide.Header.WriteTime, 0x44332211u);
    EXPECT_EQ(wide.BlockID, 0x04030201u);
    EXPECT_EQ(wide.BlockOption, 0xFF000000u);
    EXPECT_EQ(wide.BlockSize, 0x00000100u);
}

TEST(StreamHeaderTest, ReadsTheHeaderOfAFile)
{
    Platform::TMemoryStream stream;
    Refill(stream, Stream32());
    stream.SaveToFile(u"project.qp8");
    TBigBinStreamHeader32 header;
    ASSERT_TRUE(ReadStreamHeaderFromFile(header, u"project.qp8"));
    EXPECT_EQ(header.BlockID, 0x123u);
    EXPECT_FALSE(ReadStreamHeaderFromFile(header, u"missing.qp8"));
}
