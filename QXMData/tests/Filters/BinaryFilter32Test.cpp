/*
 * Pins down the bytes TBinaryFilter32 writes and what it makes of whole, cut, damaged and nested
 * ones. A block is a 12-byte big-endian header of ID, option and size, four bytes each, then its
 * body; a block of fixed size leaves the size out. The shared contract suite is run with a factory
 * for this filter, then the tests write nodes through Binary32Maker or a filter on a memory
 * stream, compare with literal bytes and read them back. Nodes that question the filter during
 * their walk keep its answers in members for the test to check afterwards. The last tests deal
 * with the inflate budget, which the compressed bodies of one read use up together and a nested
 * read can draw on.
 */
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/Binary/CompressedBody.h>
#include <QXMData/Filters/Binary/StreamHeader.h>
#include <QXMData/Filters/BlockFilterCache.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/FilterContract.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::BytesOf;
using Testing::Concat;
using Testing::CrcBytes;
using Testing::PutU32;
using Testing::ReadBytes;
using Testing::TByteImageFilter;
using Testing::TBytes;
using Testing::TFilterMaker;
using Testing::TFixedNode;
using Testing::TRawNode;
using Testing::TWordNode;
using Testing::WriteBytes;

// The factory hands the flags and version of each contract test to the filter. The filter type
// argument stays unnamed because just one type is made here.
INSTANTIATE_TEST_SUITE_P(BinaryFilter32,
                         FilterContractTest,
                         testing::Values(Testing::TFilterContractFactory(
                             "BinaryFilter32",
                             [](TFilterType,
                                Platform::TStream& stream,
                                std::uint16_t flags,
                                const TBlockFilterVersion* version) {
                                 return std::make_unique<TBinaryFilter32>(&stream, flags, version);
                             },
                             TFilterType::ftBinary32)));

namespace {

// The maker keeps the flags by value, as it is called after this function has returned. Tests that
// pass flags without bffNoHeader get a 20-byte stream header before the top block.
TFilterMaker Binary32Maker(std::uint16_t flags = bffNoHeader)
{
    return [flags](Platform::TStream& stream) {
        return std::make_unique<TBinaryFilter32>(&stream, flags, nullptr);
    };
}

// A word node of ID 3 with 0x1234, as the 32-bit block table gives it: the top block (ID 3,
// option 0, Size 14), its "Values" block (ID 1, option 0, Size 2) and the word.
const TBytes WordNode32Bytes = {
    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0E,  // top block
    0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02,  // "Values"
    0x12, 0x34,                                                              // FWord
};

// Hands out its own block while it is read, in the ways the test asks for.
class TBlockCopyNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TBlockCopyNode")

    TBlockCopyNode()
        : TBlockObject(nullptr, 0x0A0B0C0D, false, 0)
    {}

    // Writes two words, and on reading also asks the filter for copies of the block it is in. The
    // requests come after the "Values" block has ended, so they are about the top block, and the
    // answers wait in members until the test checks them.
    void DoIOObject(TBlockFilter*& filter) override
    {
        {
            // The scope object ends the "Values" block at the closing brace. The inner braces are
            // needed so that this happens before the filter is asked for its current block.
            const Testing::TValuesBlockScope values(filter);
            for (unsigned short& word : Words)
                (void)filter->DoIO(u"Word", word);
        }
        // When writing, the walk ends here: the bytes hold the two words and nothing of the
        // requests below.
        if (filter->GetIOState() != ioRead)
            return;
        // Remembered before the three requests and compared after them: handing out a block must
        // leave the reader where it was, or the rest of the walk would read from the wrong place.
        const std::int64_t position = filter->GetStream()->GetPosition();
        WithHeaderOk = filter->GetCurrentBOStream(WithHeader, fkBinaryFilter32, true);
        BodyOk = filter->GetCurrentBOStream(Body, fkBinaryFilter32, false);
        // Asks a 32-bit filter for a block of another filter kind. The test expects a refusal and
        // an empty stream.
        OtherKindOk = filter->GetCurrentBOStream(OtherKind, fkBinaryFilter, true);
        PositionKept = filter->GetStream()->GetPosition() == position;
        // One word too many fails the values block's filter.
        TBlockFilter* values = filter;
        std::uint32_t id = 1;
        std::uint32_t option = 0;
        // By now the 12 + 4 bytes of the top block's body are used up, so there is no second
        // "Values" block to find and the reads that follow fail.
        filter->BeginBlock(values, ValuesElemName, id, option, false, -1, false);
        unsigned short extra[3] = {};
        for (unsigned short& word : extra)
            (void)values->DoIO(u"Word", word);
        FailedOk = values->GetCurrentBOStream(Failed, fkBinaryFilter32, true);
        (void)filter->EndBlock(values, 0);
    }

    unsigned short Words[2] = {0x1111, 0x2222};
    Platform::TMemoryStream WithHeader, Body, OtherKind, Failed;
    // Each flag starts with the opposite of what the test expects, so a call that was skipped
    // shows up as a failure.
    bool WithHeaderOk = false, BodyOk = false, OtherKindOk = true, FailedOk = true;
    bool PositionKept = false;
};

class BinaryFilter32Test : public Testing::TQXMDataTest
{};

// Opens two blocks below its own filter at once and ends them in the order asked for; can
// leave them open by throwing.
class TTwoOpenNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TTwoOpenNode")

    TTwoOpenNode(bool innerFirst, bool throwOpen)
        : TBlockObject(nullptr, 7, false, 0)
        , FInnerFirst(innerFirst)
        , FThrowOpen(throwOpen)
    {}

    // Both blocks are begun on the node's own filter, each with a pointer of its own, and not one
    // on the other. The word goes through the inner one, yet in the bytes "Inner" lies inside
    // "Outer", because everything written after a header counts as its body until the block ends.
    void DoIOObject(TBlockFilter*& filter) override
    {
        TBlockFilter* outer = filter;
        std::uint32_t outerID = 1;
        std::uint32_t option = 0;
        filter->BeginBlock(outer, u"Outer", outerID, option, false, -1, false);
        TBlockFilter* inner = filter;
        std::uint32_t innerID = 2;
        filter->BeginBlock(inner, u"Inner", innerID, option, false, -1, false);
        unsigned short word = 0xABCD;
        (void)inner->DoIO(u"Word", word);
        // Thrown after both BeginBlock calls and before either EndBlock, so both blocks are still
        // open when the writer is destroyed.
        if (FThrowOpen)
            throw std::runtime_error("left open");
        if (FInnerFirst) {
            (void)filter->EndBlock(inner, 0);
            (void)filter->EndBlock(outer, 0);
        } else {
            (void)filter->EndBlock(outer, 0);
            (void)filter->EndBlock(inner, 0);
        }
    }

private:
    bool FInnerFirst;
    bool FThrowOpen;
};

// One value of every width and a counted text in a "Values" block.
class TWidthsNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TWidthsNode")

    TWidthsNode()
        : TBlockObject(nullptr, 5, false, 0)
        , Text(this, 16, u"", 0, nullptr)
    {}

    // The values take 1 + 2 + 4 + 8 + 8 + 1 + 3 = 27 bytes. The single byte in front puts the
    // wider values at odd offsets in the stream (25, 27, 31 and 39), so they are moved without
    // alignment.
    void DoIOObject(TBlockFilter*& filter) override
    {
        const Testing::TValuesBlockScope values(filter);
        (void)filter->DoIO(u"Byte", Byte);
        (void)filter->DoIO(u"Word", Word);
        (void)filter->DoIO(u"Long", Long);
        (void)filter->DoIO(u"Wide", Wide);
        (void)filter->DoIO(u"Real", Real);
        (void)filter->DoIO(u"Flag", Flag);
        (void)filter->DoIO(u"Text", static_cast<IBlockValue&>(Text), nullptr);
    }

    unsigned char Byte = 0;
    unsigned short Word = 0;
    unsigned int Long = 0;
    std::int64_t Wide = 0;
    double Real = 0;
    bool Flag = false;
    TBVarString2 Text;
};

// A memory stream of a class of its own: the filters move its bytes through its calls.
class TOwnMemoryStream : public Platform::TMemoryStream
{};

// The text is a count byte and one byte per character here, three bytes for "Ab". The sizes
// follow: 0x1B = 27 for the values and 0x27 = 12 + 27 for the top block, 51 bytes in all with its
// header.
const TBytes WidthsNode32Bytes = {
    0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x27,  // top block
    0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1B,  // "Values"
    0x12,                                                                    // Byte
    0x34, 0x56,                                                              // Word
    0x78, 0x9A, 0xBC, 0xDE,                                                  // Long
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,                          // Wide
    0x3F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                          // Real 1.5
    0x01,                                                                    // Flag
    0x02, 'A',  'b',                                                         // Text
};

// The bytes of the integers differ from each other, so a swapped or dropped one shows in the
// comparison. 1.5 has an exact binary form and prints the same after a round trip.
void FillWidths(TWidthsNode& node)
{
    node.Byte = 0x12;
    node.Word = 0x3456;
    node.Long = 0x789ABCDE;
    node.Wide = 0x0102030405060708;
    node.Real = 1.5;
    node.Flag = true;
    (void)node.Text.SetText(u"Ab");
}

// What a read of the bytes through the stream gives: the result, the values and the
// messages.
std::string ReadWidths(const TBytes& bytes, Platform::TMemoryStream& stream)
{
    // The callers use one stream for many reads. Emptying it first keeps the tail of a longer
    // image from standing behind a shorter one.
    stream.SetSize(0);
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Writing has left the position at the end; the reader starts where the stream stands.
    stream.SetPosition(0);
    // A new node for each call, so values a cut read does not reach appear with their defaults and
    // not with those of the read before.
    TWidthsNode node;
    TBinaryFilter32 reader(&stream, bffNoHeader, nullptr);
    const TFilterResult result = reader.Read(u"Node", &node);
    Platform::UString messages;
    reader.GetMessagesText(messages);
    // Everything a read gives goes into one string, so a single comparison covers result, values
    // and messages, after failed reads too.
    return std::to_string(ResultCode(result)) + " " + std::to_string(node.Byte) + " "
           + std::to_string(node.Word) + " " + std::to_string(node.Long) + " "
           + std::to_string(node.Wide) + " " + std::to_string(node.Real) + " "
           + std::to_string(node.Flag) + " " + Platform::UStringToUtf8(node.Text.GetText()) + " "
           + Platform::UStringToUtf8(messages);
}

}  // namespace

// Values of a plain memory stream take their bytes in place; any other stream is asked for
// them. Both ways give the same bytes, values, results and messages, whole and cut anywhere.
TEST_F(BinaryFilter32Test, ValuesInPlaceAndThroughTheStreamAreTheSame)
{
    TWidthsNode node;
    FillWidths(node);
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "a stream of its own class" : "a plain memory stream");
        // The derived class adds nothing; the two streams differ in their dynamic type alone,
        // which decides the path the bytes take.
        std::unique_ptr<Platform::TMemoryStream> stream =
            own ? std::make_unique<TOwnMemoryStream>()
                : std::make_unique<Platform::TMemoryStream>();
        TBinaryFilter32 writer(stream.get(), bffNoHeader, nullptr);
        EXPECT_EQ(writer.Write(u"Node", &node), frOk);
        EXPECT_EQ(BytesOf(*stream), WidthsNode32Bytes);
    }
    Platform::TMemoryStream plain;
    TOwnMemoryStream own;
    const std::string whole = ReadWidths(WidthsNode32Bytes, plain);
    // Pins the full result once: code 0, 0x12 = 18, 0x3456 = 13398 and so on. The comparisons
    // after it only say that two reads agree, which two equally wrong reads would do as well.
    EXPECT_EQ(whole, "0 18 13398 2023406814 72623859790382856 1.500000 1 Ab \nNO messages "
                     "from blockfilter.");
    EXPECT_EQ(ReadWidths(WidthsNode32Bytes, own), whole);
    // Cuts after 0 to 50 of the 51 bytes, so the data ends once at each place within the headers,
    // the values and the text. The uncut image has been compared just above.
    for (std::size_t cut = 0; cut < WidthsNode32Bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        const TBytes bytes(WidthsNode32Bytes.begin(),
                           WidthsNode32Bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(ReadWidths(bytes, plain), ReadWidths(bytes, own));
    }
    // A "Values" block that states fewer bytes than its values take.
    for (std::uint8_t stated = 0; stated < 0x1B; ++stated) {
        // The cast makes the trace show a number; a std::uint8_t would be printed as a character.
        SCOPED_TRACE(static_cast<int>(stated));
        TBytes bytes = WidthsNode32Bytes;
        // Byte 23 is the low byte of the "Values" size. The top block keeps its 39 bytes, so the
        // data is all there and just the inner limit comes too early.
        bytes[23] = stated;
        EXPECT_EQ(ReadWidths(bytes, plain), ReadWidths(bytes, own));
    }
}

// Headers and values written in place where the buffer has the room, and through the stream
// from where it ends: wherever the room ends, the bytes are the same.
TEST_F(BinaryFilter32Test, WritesReachingTheEndOfTheBuffersRoomGiveTheSameBytes)
{
    TWidthsNode node;
    FillWidths(node);
    // Runs from no free byte to one more than the 51 the node takes. With a room of 13, for
    // example, the top header fits and the "Values" header has a single byte left in the buffer.
    for (std::size_t room = 0; room <= WidthsNode32Bytes.size() + 1; ++room) {
        SCOPED_TRACE(room);
        Platform::TMemoryStream stream;
        // Asking for one byte makes the stream allocate, and this shows how much it takes at the
        // least. The fill below is measured from that capacity.
        stream.SetSize(1);
        const auto capacity = static_cast<std::size_t>(stream.Capacity());
        ASSERT_GT(capacity, room);
        // The parentheses matter: this is a count and a fill value, where braces would make a list
        // of elements.
        const TBytes before(capacity - room, 0xEE);
        stream.SetSize(0);
        stream.WriteBuffer(before.data(), static_cast<std::int64_t>(before.size()));
        // If the buffer had been reallocated, the free space would no longer be exactly the room
        // under test and the loop would miss its edge cases.
        ASSERT_EQ(static_cast<std::size_t>(stream.Capacity()), capacity);
        // With bffContinue the node goes behind the fill bytes already in the stream, which the
        // expected bytes keep in front.
        TBinaryFilter32 writer(&stream, bffNoHeader | bffContinue, nullptr);
        EXPECT_EQ(writer.Write(u"Node", &node), frOk);
        TBytes expected = before;
        expected.insert(expected.end(), WidthsNode32Bytes.begin(), WidthsNode32Bytes.end());
        EXPECT_EQ(BytesOf(stream), expected);
    }
}

TEST_F(BinaryFilter32Test, NameKindAndHeaderSizes)
{
    Platform::TMemoryStream stream;
    TBinaryFilter32 filter(&stream, 0, nullptr);
    EXPECT_EQ(filter.GetFilterName(), u"TBinaryFilter32");
    EXPECT_EQ(filter.GetFilterKind(), fkBinaryFilter32);
    // The -1 stands for a block whose size is stored in its header. For a block of two known bytes
    // the four size bytes fall away, which leaves 8.
    EXPECT_EQ(filter.GetBlockHeaderSize(-1), 12);
    EXPECT_EQ(filter.GetBlockHeaderSize(2), 8);
}

TEST_F(BinaryFilter32Test, TwelveByteHeadersAsTheTableGivesThem)
{
    TWordNode node(nullptr, 3);
    node.FWord = 0x1234;
    // Writing and reading are each checked against the literal bytes, so a mistake made alike in
    // both directions cannot cancel itself out.
    EXPECT_EQ(WriteBytes(node, Binary32Maker()), WordNode32Bytes);
    TWordNode copy(nullptr);
    ASSERT_EQ(ReadBytes(WordNode32Bytes, copy, Binary32Maker()), frOk);
    EXPECT_EQ(copy.GetID(), 3u);
    EXPECT_EQ(copy.FWord, 0x1234);
}

// The blocks' headers follow each other, so the first holds the second's whole: the bytes
// are the same whichever of them ends first. Blocks an exception leaves open go with the
// filter, and the next write finds the filters it needs.
TEST_F(BinaryFilter32Test, TwoBlocksOpenBelowOneFilterEndInEitherOrder)
{
    const TBytes expected = {
        0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1A,  // top block
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0E,  // "Outer"
        0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02,  // "Inner"
        0xAB, 0xCD,                                                              // word
    };
    // Outer first means that "Outer" is ended while "Inner" is still open. Its size must then
    // already be 12 + 2 = 14, the same as when "Inner" ends before it.
    for (const bool innerFirst : {true, false}) {
        SCOPED_TRACE(innerFirst ? "inner first" : "outer first");
        TTwoOpenNode node(innerFirst, false);
        EXPECT_EQ(WriteBytes(node, Binary32Maker()), expected);
    }
    // Repeated so that filters left over from abandoned writes would add up. The plain write after
    // the loop must still give the expected bytes.
    for (int i = 0; i < 100; ++i) {
        TTwoOpenNode node(true, true);
        Platform::TMemoryStream stream;
        // Declared after the node and the stream, so it is destroyed before both, while what it
        // points to still exists.
        TBinaryFilter32 writer(&stream, bffNoHeader, nullptr);
        EXPECT_THROW((void)writer.Write(u"Node", &node), std::runtime_error);
    }
    TTwoOpenNode node(false, false);
    EXPECT_EQ(WriteBytes(node, Binary32Maker()), expected);
}

TEST_F(BinaryFilter32Test, AnIDAbove255IsKeptWhole)
{
    TWordNode node(nullptr, 0x12345678);
    node.FWord = 0x0102;
    const TBytes bytes = WriteBytes(node, Binary32Maker());
    // All four ID bytes are stored, high byte first, where the 16-bit format would keep 0x5678
    // alone.
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 4), (TBytes{0x12, 0x34, 0x56, 0x78}));
    TWordNode copy(nullptr);
    ASSERT_EQ(ReadBytes(bytes, copy, Binary32Maker()), frOk);
    EXPECT_EQ(copy.GetID(), 0x12345678u);
}

TEST_F(BinaryFilter32Test, AFixedSizeBlockHasAnEightByteHeader)
{
    TFixedNode node;
    node.Word = 0xABCD;
    // Four bytes of ID and four of option, then the word. The length is nowhere in the bytes, so
    // the reading node has to know it.
    const TBytes expected = {0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00, 0xAB, 0xCD};
    EXPECT_EQ(WriteBytes(node, Binary32Maker()), expected);
    TFixedNode copy;
    ASSERT_EQ(ReadBytes(expected, copy, Binary32Maker()), frOk);
    EXPECT_EQ(copy.Word, 0xABCD);
}

TEST_F(BinaryFilter32Test, BodiesAbove65535BytesPlainAndCompressed)
{
    for (const std::uint8_t option : {0x00, 0x02}) {
        SCOPED_TRACE(static_cast<int>(option));
        TRawNode node(2, option);
        const TBytes data(70000, 0x5A);
        node.Data.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
        const TBytes bytes = WriteBytes(node, Binary32Maker());
        // The option is widened to four bytes, so its value stands in the last of them, byte 7.
        EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 8), (TBytes{0, 0, 0, 2, 0, 0, 0, option}));
        // For a plain body the size field holds the 70,000 itself. For a compressed one it holds
        // the compressed size, which depends on zlib and is not compared; the 70,000 then stand in
        // the first four bytes of the body.
        if (option == 0) {
            EXPECT_EQ(TBytes(bytes.begin() + 8, bytes.begin() + 12),
                      (TBytes{0x00, 0x01, 0x11, 0x70}));  // 70,000
        } else {
            // The body: the uncompressed length, then the zlib data.
            EXPECT_EQ(TBytes(bytes.begin() + 12, bytes.begin() + 16),
                      (TBytes{0x00, 0x01, 0x11, 0x70}));
        }
        TRawNode copy(0, option);
        ASSERT_EQ(ReadBytes(bytes, copy, Binary32Maker()), frOk);
        EXPECT_EQ(BytesOf(copy.Data), data);
    }
}

TEST_F(BinaryFilter32Test, GetCurrentBOStreamHandsOutTheBlockBeingRead)
{
    TCapturedFormatter log{u"-debug:0x2002"};
    TBlockCopyNode node;
    const TBytes bytes = WriteBytes(node, Binary32Maker());
    TBlockCopyNode copy;
    // The extra words find the block ended: 100.
    (void)ReadBytes(bytes, copy, Binary32Maker());
    // The top block: 12 header bytes, its "Values" block (12 + 4).
    EXPECT_TRUE(copy.WithHeaderOk);
    // 12 + 12 + 4 = 28 bytes, which is the whole image. Without the header the copy starts at byte
    // 12 and has 16.
    EXPECT_EQ(BytesOf(copy.WithHeader), TBytes(bytes.begin(), bytes.begin() + 28));
    EXPECT_TRUE(copy.BodyOk);
    EXPECT_EQ(BytesOf(copy.Body), TBytes(bytes.begin() + 12, bytes.begin() + 28));
    EXPECT_FALSE(copy.OtherKindOk);
    EXPECT_EQ(copy.OtherKind.GetSize(), 0);
    EXPECT_TRUE(copy.PositionKept);
    EXPECT_FALSE(copy.FailedOk);
    EXPECT_EQ(copy.Failed.GetSize(), 0);
    // Two requests are refused during the walk, yet one line is expected: the one about the
    // invalid state.
    const auto lines = log.TailsFrom("BBF32::GetCurrentBOStream");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("BBF32::GetCurrentBOStream - FAILED, invalid IOState(", 0), 0u);
    EXPECT_NE(lines[0].find(") conext("), std::string::npos);
    EXPECT_NE(lines[0].find("stream-size/pos("), std::string::npos);
}

TEST_F(BinaryFilter32Test, ABlockHandedOutAfterAFileHeaderIsAStreamOfItsOwn)
{
    TBlockCopyNode node;
    node.Words[0] = 0x0A0A;
    const TBytes bytes = WriteBytes(node, Binary32Maker());
    TBlockCopyNode copy;
    (void)ReadBytes(bytes, copy, Binary32Maker());
    ASSERT_TRUE(copy.WithHeaderOk);

    // The way a data set keeps its raw block: a file header "BO", then the block.
    Platform::TMemoryStream kept;
    {
        // A filter of its own writes just the file header. The braces end it before the raw block
        // is added behind the header.
        TBinaryFilter32 header(&kept, 0, nullptr);
        ASSERT_EQ(header.WriteFileHeader(u"BO"), frOk);
    }
    const TBytes block = BytesOf(copy.WithHeader);
    kept.WriteBuffer(block.data(), static_cast<std::int64_t>(block.size()));
    kept.SetPosition(0);
    // The flags are 0 here, without bffNoHeader, so the reader takes the file header "BO" first
    // and then the block.
    TBinaryFilter32 reader(&kept, 0, nullptr);
    TBlockCopyNode again;
    // The constructor sets 0x1111. Zeroing the word makes it plain that the 0x0A0A below comes out
    // of the stream.
    again.Words[0] = 0;
    // The walk again asks for words behind the end of its block, so the result is held below
    // frError and not to frOk.
    EXPECT_LT(reader.Read(u"BO", &again), frError);
    EXPECT_EQ(again.Words[0], 0x0A0A);
    EXPECT_EQ(again.GetID(), 0x0A0B0C0Du);
}

TEST_F(BinaryFilter32Test, AFilterThatFailedHandsOutNoBlock)
{
    // The top block claims 100 more bytes than the stream holds: 1008 at the header.
    TBytes bytes = WriteBytes(*std::make_unique<TWordNode>(nullptr, 3), Binary32Maker());
    // Byte 11 is the low byte of the top block's size; 14 + 100 = 114 still fits in it, so the
    // other size bytes stay as they are.
    bytes[11] += 100;
    // Keeps the filter alive after the read, so that the failed filter itself can be asked for a
    // block.
    TByteImageFilter reader(Binary32Maker(), bytes);
    TWordNode copy(nullptr);
    EXPECT_GE(reader.Filter().Read(u"Node", &copy), frError);
    Platform::TMemoryStream out;
    EXPECT_FALSE(reader.Filter().GetCurrentBOStream(out, fkBinaryFilter32, true));
}

TEST_F(BinaryFilter32Test, WithFlags0x0042OneCrcClosesTheStream)
{
    TWordNode node(nullptr, 3);
    node.FWord = 0x1234;
    const std::uint16_t flags = bffCrcTrailer | bffWideStrings | bffKeepWriteTime;
    const TBytes bytes = WriteBytes(node, Binary32Maker(flags));
    // 20 bytes of stream header, the 26 of the node's blocks and 4 of CRC.
    ASSERT_EQ(bytes.size(), 20u + WordNode32Bytes.size() + 4u);
    const TBytes covered(bytes.begin(), bytes.end() - 4);
    EXPECT_EQ(TBytes(bytes.begin() + 20, bytes.end() - 4), WordNode32Bytes);
    // The CRC covers the stream header as well as the block, so a change in either no longer fits
    // the trailer.
    EXPECT_EQ(TBytes(bytes.end() - 4, bytes.end()), CrcBytes(covered));
    TWordNode copy(nullptr);
    EXPECT_EQ(ReadBytes(bytes, copy, Binary32Maker(flags)), frOk);
    EXPECT_EQ(copy.FWord, 0x1234);
}

TEST_F(BinaryFilter32Test, WithFlags0x0046TwoObjectsShareOneCrcWrittenAtTheEnd)
{
    const std::uint16_t flags = bffCrcTrailer | bffManyObjects | bffWideStrings | bffKeepWriteTime;
    Platform::TMemoryStream stream;
    TWordNode first(nullptr, 3);
    first.FWord = 0x1234;
    TWordNode second(nullptr, 3);
    second.FWord = 0x5678;
    {
        TBinaryFilter32 writer(&stream, flags, nullptr);
        EXPECT_EQ(writer.Write(u"Node", &first), frOk);
        EXPECT_EQ(writer.Write(u"Node", &second), frOk);
        // Still without a CRC, 2 * 46 = 92 bytes, because the writer cannot know whether another
        // object follows. The CRC is added when the writer is destroyed at the closing brace, so
        // the full bytes may only be compared after it.
        EXPECT_EQ(stream.GetSize(), 2 * (20 + 26));
    }
    // Each object gets a stream header of its own: the name, filled up with zeros to 20 bytes.
    const TBytes header = {'N', 'o', 'd', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TBytes secondBlock = WordNode32Bytes;
    // Bytes 24 and 25, behind the two headers of 12, are the word.
    secondBlock[24] = 0x56;
    secondBlock[25] = 0x78;
    TBytes expected = Concat({header, WordNode32Bytes, header, secondBlock});
    // One CRC over both objects with their headers, 92 bytes, and not one for each.
    expected = Concat({expected, CrcBytes(expected)});
    EXPECT_EQ(BytesOf(stream), expected);

    stream.SetPosition(0);
    // One reader for both objects, as with the writer: the second Read goes on where the first has
    // stopped, and the CRC comes after the second.
    TBinaryFilter32 reader(&stream, flags, nullptr);
    TWordNode a(nullptr);
    TWordNode b(nullptr);
    EXPECT_EQ(reader.Read(u"Node", &a), frOk);
    EXPECT_EQ(reader.Read(u"Node", &b), frOk);
    EXPECT_EQ(a.FWord, 0x1234);
    EXPECT_EQ(b.FWord, 0x5678);
}

TEST_F(BinaryFilter32Test, AnIDRewrittenThroughThe32ByteRecordReadsBackWithItsCrc)
{
    TWordNode node(nullptr, 3);
    node.FWord = 0x1234;
    Platform::TMemoryStream stream;
    {
        TBinaryFilter32 writer(&stream, bffCrcTrailer, nullptr);
        ASSERT_EQ(writer.Write(u"Node", &node), frOk);
    }
    TBigBinStreamHeader32 record;
    // The record spans the 20 bytes of the stream header and the 12 of the top block's header,
    // which is how the ID and the size 14 come to be in it.
    ASSERT_TRUE(ReadStreamHeader(record, &stream));
    EXPECT_EQ(record.BlockID, 3u);
    EXPECT_EQ(record.BlockSize, 14u);
    record.BlockID = 0x00ABCDEF;
    // The ID is among the bytes the CRC covers, so the trailer has to fit the new ID for the read
    // below to end with frOk.
    ASSERT_TRUE(WriteStreamHeader(record, &stream));
    stream.SetPosition(0);
    TBinaryFilter32 reader(&stream, bffCrcTrailer, nullptr);
    TWordNode copy(nullptr);
    EXPECT_EQ(reader.Read(u"Node", &copy), frOk);
    EXPECT_EQ(copy.GetID(), 0x00ABCDEFu);
    EXPECT_EQ(copy.FWord, 0x1234);
}

TEST_F(BinaryFilter32Test, AFailedSubBlockIsLoggedWithItsContextAsItEnds)
{
    TCapturedFormatter log{u"-debug:0x2002"};
    TBytes bytes = WordNode32Bytes;
    // Two bytes are left for the values, so a size of 5 reaches three bytes too far.
    bytes[23] = 0x05;  // the "Values" block claims 5 bytes: past the top block's end
    TWordNode copy(nullptr);
    EXPECT_GE(ReadBytes(bytes, copy, Binary32Maker()), frError);
    const auto lines = log.TailsFrom("BBF32::EndSubBlock");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("BBF32::EndSubBlock - FAILED context(", 0), 0u);
    // 26 is the size of the whole stream. The position after the slash is left out of the
    // comparison.
    EXPECT_NE(lines[0].find(") stream-size/pos(26/"), std::string::npos);
}

TEST_F(BinaryFilter32Test, PeekAndSkipUseTheWholeID)
{
    // A parent with the sub-blocks 0x0101 and 0x0202 after each other.
    const TBytes bytes = {0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 25,        // parent
                          0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1,  0xAA,  // 0x0101
                          0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0};        // 0x0202
    // The parent's 25 bytes are 13 for 0x0101 with its one byte and 12 for the empty 0x0202. The
    // walk reads no values and just moves over these two.
    class TPeekingNode : public TBlockObject
    {
    public:
        TPeekingNode()
            : TBlockObject(nullptr, 8, false, 0)
        {}
        void DoIOObject(TBlockFilter*& filter) override
        {
            // Peeking does not move the reader, so the SkipBlock after it still meets the header
            // of 0x0101.
            First = filter->PeekBlockID();
            filter->SkipBlock(0x0202, false);  // another ID: stays, whatever the flag
            Stayed = filter->PeekBlockID();
            filter->SkipBlock(0x0101, true);
            Second = filter->PeekBlockID();
            filter->SkipBlock(0x0202, true);
            AtEnd = filter->PeekBlockID();
        }
        // The 99 makes sure that the 0 expected at the parent's end is the answer of PeekBlockID
        // and not a member left untouched.
        std::uint32_t First = 0, Stayed = 0, Second = 0, AtEnd = 99;
    };
    TPeekingNode node;
    (void)ReadBytes(bytes, node, Binary32Maker());
    EXPECT_EQ(node.First, 0x0101u);
    EXPECT_EQ(node.Stayed, 0x0101u);
    EXPECT_EQ(node.Second, 0x0202u);
    EXPECT_EQ(node.AtEnd, 0u);
}

// An object that looks for an optional block of its own at its end never takes its next
// sibling's block for it, whatever that block's ID: a list element of ID 0xFFFF after one
// that looks for a 0xFFFF block of its own is read as the element it is. Inside the object's
// own block such a block is still found and passed over.
TEST_F(BinaryFilter32Test, PeekAndSkipStayInsideTheCurrentBlock)
{
    // Reads its byte, then looks for an optional 0xFFFF block. The peeked ID is stored before
    // SkipBlock, which may move past that block.
    class TOptionalTailNode : public TBlockObject
    {
    public:
        TOptionalTailNode()
            : TBlockObject(nullptr, 0, false, 0)
        {}
        void DoIOObject(TBlockFilter*& filter) override
        {
            (void)filter->DoIO(u"Byte", Byte);
            Peeked = filter->PeekBlockID();
            filter->SkipBlock(0xFFFF, true);
        }
        std::uint8_t Byte = 0;
        std::uint32_t Peeked = 99;
    };
    // Reads the two siblings one after the other, so a first element that took too much would
    // leave the second with wrong bytes. Second starts with ID 0 and gets 0xFFFF from its header.
    class TPairNode : public TBlockObject
    {
    public:
        TPairNode()
            : TBlockObject(nullptr, 8, false, 0)
        {}
        void DoIOObject(TBlockFilter*& filter) override
        {
            IBlockObject* first = &First;
            IBlockObject* second = &Second;
            (void)filter->DoIONamedBO(u"First", first, 0);
            (void)filter->DoIONamedBO(u"Second", second, 0);
        }
        TOptionalTailNode First;
        TWordNode Second{nullptr};
    };
    // 26 bytes: a word node whose ID is the very one the element before it looks for. The 14 is
    // the "Values" header and the word.
    const TBytes sibling = {0,    0,   0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 14,  // the sibling 0xFFFF
                            0,    0,   0,    1,    0, 0, 0, 0, 0, 0, 0, 2,   // its "Values"
                            0x12, 0x34};
    struct TCase
    {
        // Peeked is the ID the first element must see after its byte: 0 if its own block ends
        // there, even though the sibling's 0xFFFF comes next in the stream.
        const char* Name;
        TBytes First;
        std::uint32_t Peeked;
    };
    const TCase cases[] = {
        {"nothing of its own after its byte", {0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1, 0xAA}, 0},
        {"a 0xFFFF block of its own",
         {0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 13, 0xAA, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0},
         0xFFFF},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The parent's size is worked out per case: 13 + 26 = 39 for the first and 25 + 26 = 51
        // for the second. Both fit in the one byte used for it.
        const auto size = static_cast<std::uint8_t>(c.First.size() + sibling.size());
        const TBytes bytes = Concat({{0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, size}, c.First, sibling});
        TPairNode node;
        EXPECT_EQ(ReadBytes(bytes, node, Binary32Maker()), frOk);
        EXPECT_EQ(node.First.Byte, 0xAA);
        EXPECT_EQ(node.First.Peeked, c.Peeked);
        EXPECT_EQ(node.Second.GetID(), 0xFFFFu);
        EXPECT_EQ(node.Second.FWord, 0x1234);
    }
}

// An object that stores groups of values as sub-blocks finds each of them, not only the
// first.
TEST_F(BinaryFilter32Test, SeekFindsASubBlockBehindOthers)
{
    // A parent with the sub-blocks 1, 2 and 3 after each other.
    const TBytes bytes = {0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 38,         // parent
                          0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1,  0xAA,   // 1
                          0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0,          // 2
                          0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1,  0xBB};  // 3
    // The parent's 38 bytes are 13 + 12 + 13 for its three sub-blocks. A peek after each seek
    // shows where the reader has been left, after a hit and after a miss.
    class TSeeking32Node : public TBlockObject
    {
    public:
        TSeeking32Node()
            : TBlockObject(nullptr, 8, false, 0)
        {}
        void DoIOObject(TBlockFilter*& filter) override
        {
            Found3 = filter->SeekToBlock(3);
            AfterSeek = filter->PeekBlockID();
            // Block 2 lies before block 3, where the reader now stands, so the search must also
            // cover the part already passed.
            Found2 = filter->SeekToBlock(2);
            AfterSecond = filter->PeekBlockID();
            // No block has the ID 9. The reader is then expected at sub-block 1, the first of the
            // parent, and not at 2 where it stood before the call.
            Found9 = filter->SeekToBlock(9);
            AfterMiss = filter->PeekBlockID();
        }
        std::uint32_t AfterSeek = 0, AfterSecond = 0, AfterMiss = 0;
        bool Found3 = false, Found2 = false, Found9 = true;
    };
    TSeeking32Node node;
    (void)ReadBytes(bytes, node, Binary32Maker());
    EXPECT_TRUE(node.Found3);
    EXPECT_EQ(node.AfterSeek, 3u);
    EXPECT_TRUE(node.Found2);
    EXPECT_EQ(node.AfterSecond, 2u);
    EXPECT_FALSE(node.Found9);
    EXPECT_EQ(node.AfterMiss, 1u);
}

namespace {

// Reads four bytes, high byte first; at + 3 must lie within the bytes. The widening to
// std::uint32_t comes before the shift, because a byte of 0x80 or more shifted by 24 as an int
// would run into the sign bit.
std::uint32_t U32At(const TBytes& bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16
           | std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// Two compressed raw bodies side by side under one parent, each of the given zero bytes.
class TTwoBodiesNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TTwoBodiesNode")

    explicit TTwoBodiesNode(std::int64_t zeros = 0)
        : TBlockObject(nullptr, 4, false, 0)
    {
        const std::vector<std::uint8_t> bytes(static_cast<std::size_t>(zeros), 0);
        for (TRawNode* body : {&First, &Second})
            body->Data.WriteBuffer(bytes.data(), zeros);
    }

    void DoIOObject(TBlockFilter*& filter) override
    {
        IBlockObject* first = &First;
        IBlockObject* second = &Second;
        // The results are kept apart so that the test can tell which of the two bodies failed.
        FirstResult = filter->DoIONamedBO(u"First", first, 5);
        SecondResult = filter->DoIONamedBO(u"Second", second, 6);
    }

    TRawNode First{5, 0x02};
    TRawNode Second{6, 0x02};
    TFilterResult FirstResult = frOk, SecondResult = frOk;
};

}  // namespace

TEST_F(BinaryFilter32Test, ABodyStatingMoreThanTheStreamMayInflateFailsBeforeItIsInflated)
{
    // 110,000 bytes may inflate to 113 MB by the ratio of deflate, but a stream of their size
    // to 64 MiB and 64 bytes per byte (74 MB): a stated 100 MiB is refused unread, so bytes
    // that are no zlib data at all give the budget's reason and not a corrupt body.
    constexpr std::uint32_t DataCount = 110000;
    constexpr std::uint32_t Stated = 100u << 20;
    TBytes bytes;
    // A compressed block put together by hand: ID, option, a size of 4 + 110,000, the stated
    // length, then the filler. Header and length are 16 bytes, so the stream has 110,016.
    PutU32(bytes, 3);
    PutU32(bytes, 0x02);
    PutU32(bytes, 4 + DataCount);
    PutU32(bytes, Stated);
    bytes.resize(bytes.size() + DataCount, 0xA5);
    // These two conditions frame the case: the stated length passes the bound set by deflate's
    // ratio and exceeds the budget, so the budget alone can be the reason for the refusal.
    ASSERT_LE(Stated, InflateBound(DataCount));
    ASSERT_GT(static_cast<std::int64_t>(Stated),
              ReadInflateBudget(static_cast<std::int64_t>(bytes.size())));

    TCapturedFormatter log{u"-debug:0x2002"};
    TRawNode copy(3, 0x02);
    EXPECT_EQ(ReadBytes(bytes, copy, Binary32Maker()), frError);
    EXPECT_EQ(copy.Data.GetSize(), 0);
    const auto failed = log.TailsFrom("TBinaryFilter::ReadCompressedBlock - FAILED");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("(length beyond what the file may inflate, 104857600 bytes stated)"),
              std::string::npos)
        << failed[0];
}

TEST_F(BinaryFilter32Test, AllBodiesOfOneReadShareItsInflateBudget)
{
    // Each body alone is within what the small stream may inflate, both together are not.
    constexpr std::int64_t Zeros = std::int64_t{60} << 20;
    TBytes bytes;
    {
        // The braces free the two bodies of 60 MiB before the read allocates its own.
        TTwoBodiesNode node(Zeros);
        bytes = WriteBytes(node, Binary32Maker());
    }
    // 60 MiB stay below the fixed 64 MiB of the budget, while 120 MiB would need far more stream
    // bytes than two bodies of zeros compress to.
    ASSERT_LT(Zeros, ReadInflateBudget(static_cast<std::int64_t>(bytes.size())));
    ASSERT_GT(2 * Zeros, ReadInflateBudget(static_cast<std::int64_t>(bytes.size())));

    TCapturedFormatter log{u"-debug:0x2002"};
    TTwoBodiesNode copy;
    EXPECT_EQ(ReadBytes(bytes, copy, Binary32Maker()), frError);
    EXPECT_EQ(copy.FirstResult, frOk);
    EXPECT_EQ(copy.First.Data.GetSize(), Zeros);
    // The first body has used up most of the budget, so the second one fails although it would
    // pass alone, and nothing of it is kept.
    EXPECT_GE(copy.SecondResult, frError);
    EXPECT_EQ(copy.Second.Data.GetSize(), 0);
    const auto failed = log.TailsFrom("TBinaryFilter::ReadCompressedBlock - FAILED");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("length beyond what the file may inflate"), std::string::npos);

    // A new read of the stream has the whole budget again.
    TRawNode one(5, 0x02);
    // Cuts out the first body's block: the parent's header ends at byte 12, and the size of this
    // block stands 8 bytes further on, at 20. It is its header of 12 bytes plus that size.
    const TBytes first(bytes.begin() + 12, bytes.begin() + 12 + 12 + U32At(bytes, 20));
    EXPECT_EQ(ReadBytes(first, one, Binary32Maker()), frOk);
    EXPECT_EQ(one.Data.GetSize(), Zeros);
}

namespace {

// A compressed body, then a plain stream value holding a stream of its own that is read
// with a filter of its own while the outer read runs, as a copy carried in a file is.
class TNestedReadNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TNestedReadNode")

    explicit TNestedReadNode(bool drawBudget)
        : TBlockObject(nullptr, 4, false, 0)
        , DrawBudget(drawBudget)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        IBlockObject* first = &First;
        IBlockObject* carried = &Carried;
        (void)filter->DoIONamedBO(u"First", first, 5);
        (void)filter->DoIONamedBO(u"Carried", carried, 6);
        if (filter->GetIOState() != ioRead)
            return;
        // The inner reader starts where the stream stands, so the carried bytes are set back to
        // their beginning.
        Carried.Data.SetPosition(0);
        TBinaryFilter32 inner(&Carried.Data, bffNoHeader, nullptr);
        // Must come before the inner Read, as the budget has to be in place when the body is
        // inflated.
        if (DrawBudget)
            inner.DrawInflateBudgetFrom(*filter);
        InnerResult = inner.Read(u"Node", &Inner);
    }

    bool DrawBudget;
    TRawNode First{5, 0x02};
    // Option 0 stores the carried bytes as they are, so First and Inner are the two bodies that
    // inflate.
    TRawNode Carried{6, 0x00};
    TRawNode Inner{7, 0x02};
    TFilterResult InnerResult = frOk;
};

}  // namespace

TEST_F(BinaryFilter32Test, AReadNestedInAnotherInflatesFromTheOtherReadsBudget)
{
    constexpr std::int64_t Zeros = std::int64_t{60} << 20;
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(Zeros), 0);
    // The flag plays a part in reading only, so its value does not matter to this node, which is
    // just written.
    TNestedReadNode node(false);
    node.First.Data.WriteBuffer(zeros.data(), Zeros);
    node.Inner.Data.WriteBuffer(zeros.data(), Zeros);
    node.Carried.Data.SetSize(0);
    {
        TBinaryFilter32 writer(&node.Carried.Data, bffNoHeader, nullptr);
        // Fills Carried with the finished bytes of Inner before the outer write, which then takes
        // them along as plain data.
        ASSERT_EQ(writer.Write(u"Node", &node.Inner), frOk);
    }
    const TBytes bytes = WriteBytes(node, Binary32Maker());
    ASSERT_GT(2 * Zeros, ReadInflateBudget(static_cast<std::int64_t>(bytes.size())));

    for (const bool draw : {false, true}) {
        SCOPED_TRACE(draw ? "drawn from the outer read" : "a budget of its own");
        TNestedReadNode copy(draw);
        (void)ReadBytes(bytes, copy, Binary32Maker());
        EXPECT_EQ(copy.First.Data.GetSize(), Zeros);
        // With a budget of its own the inner read has room for its 60 MiB. Drawn from the outer
        // read, it gets what First has left, which is less than 60 MiB, so it fails and Inner
        // stays empty.
        EXPECT_EQ(copy.InnerResult, draw ? frError : frOk);
        EXPECT_EQ(copy.Inner.Data.GetSize(), draw ? 0 : Zeros);
    }
}
