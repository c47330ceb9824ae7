/*
 * Checks the layout the 32-bit binary filter notes while writing, and the walk that holds written
 * bytes against such a layout. The first tests write real nodes, compare the noted blocks with
 * hand-made ones and expect the walk to find nothing. The table at the end goes the other way: it
 * pairs bytes and blocks that disagree in one point with the exact text of the finding. Check
 * answers an empty text when all holds, and its flags must be those of the writing, as they tell
 * whether a file header and a CRC frame the blocks.
 */
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/Binary/WrittenLayout.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::BytesOf;
using Testing::TBytes;

namespace {

// A list (ID 0) of two word nodes, IDs 5 and 6 with the words 0x1111 and 0x2222, as the
// 32-bit filter writes it without a file header.
const TBytes ListBytes = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x34,  // the list
    0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0E,  // item 5
    0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02,  // its "Values"
    0x11, 0x11,                                                              //
    0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0E,  // item 6
    0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02,  // its "Values"
    0x22, 0x22,                                                              //
};

// Where the blocks of ListBytes are: position, body length, ID, parent; the list's elements
// begin with block 1.
std::vector<TWrittenBlock> ListBlocks()
{
    // A block header here takes 12 bytes and Length counts only what follows it: an item holds 12
    // + 2 = 14 bytes, the list 2 * (12 + 14) = 52. Parent and ListFrom are indexes into this
    // vector, not IDs, so the last block has parent 3, which is item 6.
    return {
        {.Position = 0, .Length = 52, .ID = 0, .Parent = -1, .ListFrom = 1},
        {.Position = 12, .Length = 14, .ID = 5, .Parent = 0},
        {.Position = 24, .Length = 2, .ID = 1, .Parent = 1},
        {.Position = 38, .Length = 14, .ID = 6, .Parent = 0},
        {.Position = 50, .Length = 2, .ID = 1, .Parent = 3},
    };
}

// Adds the blocks in the given order, which must be kept because they refer to each other by
// index.
TWrittenLayout LayoutOf(const std::vector<TWrittenBlock>& blocks)
{
    TWrittenLayout layout;
    for (const TWrittenBlock& block : blocks)
        (void)layout.Begin(block);
    return layout;
}

Platform::UString Check(const TBytes& bytes, const TWrittenLayout& layout, std::uint16_t flags)
{
    Platform::TMemoryStream stream;
    if (!bytes.empty())
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return CheckWrittenLayout32(stream, layout, flags);
}

// The list of ListBytes, with the option.
void Fill(Testing::TListNode& node, std::uint8_t option = 0)
{
    // The option is set on the list alone; the items and their values keep theirs, so with 0x02
    // there is just one compressed body.
    node.SetBlockOption(option);
    for (const std::uint32_t id : {5u, 6u}) {
        node.FItems.push_back(std::make_unique<Testing::TWordNode>(&node, id));
        node.FItems.back()->FWord = static_cast<unsigned short>(id == 5 ? 0x1111 : 0x2222);
    }
}

// The object written by the 32-bit filter with the flags, and the layout it noted.
TBytes WriteNoted(IBlockObject& object, std::uint16_t flags, TWrittenLayout& layout)
{
    Platform::TMemoryStream stream;
    TBinaryFilter32 filter(&stream, flags, nullptr);
    // Must be set before Write, as the blocks are noted while they are written. The filter gets a
    // pointer, so the notes land in the caller's layout.
    filter.SetWrittenLayout(&layout);
    EXPECT_EQ(filter.Write(u"Node", &object), frOk);
    return BytesOf(stream);
}

// Compares field by field and in order. A field added to TWrittenBlock is compared only once it is
// listed here as well.
bool SameBlocks(const std::vector<TWrittenBlock>& a, const std::vector<TWrittenBlock>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Position != b[i].Position || a[i].Length != b[i].Length || a[i].ID != b[i].ID
            || a[i].Option != b[i].Option || a[i].FixedSize != b[i].FixedSize
            || a[i].Parent != b[i].Parent || a[i].Stream != b[i].Stream || a[i].Body != b[i].Body
            || a[i].ListFrom != b[i].ListFrom)
            return false;
    }
    return true;
}

class WrittenLayoutTest : public Testing::TQXMDataTest
{};

}  // namespace

TEST_F(WrittenLayoutTest, TheWriterNotesEveryBlockWhereItWroteIt)
{
    Testing::TListNode node;
    Fill(node);
    TWrittenLayout layout;
    EXPECT_EQ(WriteNoted(node, bffNoHeader, layout), ListBytes);
    EXPECT_TRUE(SameBlocks(layout.Blocks(), ListBlocks()));
    EXPECT_EQ(layout.Bodies(), 0);
    EXPECT_EQ(Check(ListBytes, layout, bffNoHeader), u"");

    // A reading filter notes nothing.
    TWrittenLayout read;
    Platform::TMemoryStream stream;
    stream.WriteBuffer(ListBytes.data(), static_cast<std::int64_t>(ListBytes.size()));
    // Writing left the position at the end; without going back the reader would find no data.
    stream.SetPosition(0);
    TBinaryFilter32 reader(&stream, bffNoHeader, nullptr);
    reader.SetWrittenLayout(&read);
    Testing::TListNode copy;
    EXPECT_EQ(reader.Read(u"Node", &copy), frOk);
    EXPECT_TRUE(read.Blocks().empty());
}

TEST_F(WrittenLayoutTest, ACompressedBodyIsWalkedInflated)
{
    Testing::TListNode node;
    Fill(node, 0x02);
    TWrittenLayout layout;
    const TBytes bytes = WriteNoted(node, bffNoHeader | bffCrcTrailer, layout);
    ASSERT_EQ(layout.Bodies(), 1);
    std::vector<TWrittenBlock> expected = ListBlocks();
    expected[0].Option = 0x02;
    expected[0].Body = 1;
    // The length of the compressed body depends on zlib, so it is taken from the result: all bytes
    // less the 12 of the list's header and the 4 of the CRC.
    expected[0].Length = static_cast<std::int64_t>(bytes.size()) - 12 - 4;
    for (std::size_t i = 1; i < expected.size(); ++i) {
        // The inner blocks lie in the inflated body, stream 1, and count from its start. The
        // list's header is not part of it, so item 5 moves from 12 to 0 and item 6 from 38 to 26.
        expected[i].Position -= 12;
        expected[i].Stream = 1;
    }
    EXPECT_TRUE(SameBlocks(layout.Blocks(), expected));
    EXPECT_EQ(Check(bytes, layout, bffNoHeader | bffCrcTrailer), u"");

    // The zlib data changed, with a CRC that fits them.
    TBytes changed(bytes.begin(), bytes.end() - 4);
    // Byte 18 lies behind the 12-byte header, in the compressed body. The CRC is made anew from
    // the changed bytes, otherwise the walk would report the CRC and not the inflating.
    changed[18] ^= 0x55;
    changed = Testing::Concat({changed, Testing::CrcBytes(changed)});
    EXPECT_EQ(Check(changed, layout, bffNoHeader | bffCrcTrailer),
              Platform::UString(u"the compressed body of block 0 at 0 does not inflate to its 52 "
                                u"bytes"));
}

TEST_F(WrittenLayoutTest, TheFileHeaderAndTheCrcFrameTheTopBlock)
{
    Testing::TListNode node;
    Fill(node);
    TWrittenLayout layout;
    const TBytes bytes = WriteNoted(node, bffCrcTrailer, layout);
    // 20 bytes of file header, the 64 of the list and 4 of CRC; the top block therefore begins at
    // 20 instead of 0.
    ASSERT_EQ(bytes.size(), 20u + ListBytes.size() + 4u);
    ASSERT_FALSE(layout.Blocks().empty());
    EXPECT_EQ(layout.Blocks()[0].Position, 20);
    EXPECT_EQ(Check(bytes, layout, bffCrcTrailer), u"");

    TBytes changed = bytes;
    // Byte 37 is 17 within the list, in the header of item 5, yet the finding expected is the one
    // about the CRC.
    changed[37] ^= 0x01;
    EXPECT_EQ(Check(changed, layout, bffCrcTrailer), u"its CRC-32 is not the one of its bytes");
    // Read as if written without a header, the top block is not where it should be.
    EXPECT_EQ(Check(bytes, layout, bffCrcTrailer | bffNoHeader),
              u"block 0 at 20 does not fill the data as the top block");
}

// Inline and fixed-size blocks, a stream value and an object without any value are no
// findings: only blocks the writer opened are walked.
TEST_F(WrittenLayoutTest, EveryShapeTheWriterWritesIsWalkedWithoutAFinding)
{
    Testing::TValueNode inlined(nullptr, 7);
    inlined.Fill();
    inlined.FSub->SetBlockOption(0x01);
    Testing::TValueNode compressed(nullptr, 8);
    compressed.Fill();
    compressed.FSub->SetBlockOption(0x02);
    Testing::TFixedNode fixed;
    fixed.Word = 0xCAFE;
    Testing::TRawNode raw;
    raw.Data.WriteBuffer("raw", 3);
    Testing::TWordNode empty(nullptr, 4);
    Testing::TListNode none;
    for (IBlockObject* object :
         std::initializer_list<IBlockObject*>{&inlined, &compressed, &fixed, &raw, &empty, &none}) {
        // Each object is written once with header and CRC and once with neither, since both change
        // where the top block begins and ends.
        for (const std::uint16_t flags :
             {std::uint16_t{bffCrcTrailer}, std::uint16_t{bffNoHeader}}) {
            TWrittenLayout layout;
            const TBytes bytes = WriteNoted(*object, flags, layout);
            EXPECT_EQ(Check(bytes, layout, flags), u"") << object->GetID() << " " << flags;
        }
    }
}

namespace {

struct TLayoutCase
{
    const char* Name;
    TBytes Bytes;
    // What the writer is taken to have noted; in the failing cases it disagrees with Bytes or
    // breaks a rule of its own.
    std::vector<TWrittenBlock> Blocks;
    const char16_t* Finding;  // empty: the walk finds nothing
};

// Takes the bytes by value, so the shared ListBytes stays as it is for the other cases.
TBytes Changed(TBytes bytes, std::size_t at, std::uint8_t value)
{
    bytes[at] = value;
    return bytes;
}

// ListBytes with two raw bytes at the position, and the list's Size two more.
TBytes WithTwoBytesAt(std::size_t at)
{
    TBytes bytes = ListBytes;
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), {0xAB, 0xCD});
    // The low byte of the list's Size, 52 + 2 = 54. It stays at index 11 because the bytes are
    // inserted at 12 or later.
    bytes[11] = 0x36;
    return bytes;
}

std::vector<TWrittenBlock> ListBlocksWithTwoBytesAt(std::int64_t at)
{
    std::vector<TWrittenBlock> blocks = ListBlocks();
    blocks[0].Length = 54;
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        // Blocks from the position on move by two and the earlier ones stay. At 38 item 5 still
        // ends at 38 but item 6 begins at 40, which is the gap; at 64 no block moves and the two
        // bytes trail the last element.
        if (blocks[i].Position >= at)
            blocks[i].Position += 2;
    }
    return blocks;
}

// Lets a case change the noted length along with the Size in the bytes, so the two agree and a
// later rule is the one that fails: block 1 at 24 with 16 bytes ends at 52, past the end of item 5
// at 38.
std::vector<TWrittenBlock> ListBlocksWith(std::size_t index, std::int64_t length)
{
    std::vector<TWrittenBlock> blocks = ListBlocks();
    blocks[index].Length = length;
    return blocks;
}

// A fixed-size block of two bytes (ID 9) holding three, in a block of ID 3.
const TBytes FixedBytes = {
    0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0B,  // ID 3
    0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00,                          // ID 9
    0xCA, 0xFE, 0x00,                                                        //
};

// Each failing row breaks one rule and expects the whole text, with the ID and position of the
// block concerned. The second row shows what is allowed: bytes before the first element are the
// list's own values, while the same two bytes between or after the elements are findings.
const TLayoutCase LayoutCases[] = {
    {"AsWritten", ListBytes, ListBlocks(), u""},
    {"ValuesBeforeTheElements", WithTwoBytesAt(12), ListBlocksWithTwoBytesAt(12), u""},
    {"ASizeThatIsNotTheBodys", Changed(ListBytes, 23, 0x0F), ListBlocks(),
     u"the Size of block 5 at 12 states 15 bytes, its body holds 14"},
    {"AnIDThatIsNotTheOneWritten", Changed(ListBytes, 15, 0x07), ListBlocks(),
     u"the header of block 5 at 12 is not the one written"},
    {"AnOptionThatIsNotTheOneWritten", Changed(ListBytes, 45, 0x01), ListBlocks(),
     u"the header of block 6 at 38 is not the one written"},
    {"CutData", TBytes(ListBytes.begin(), ListBytes.end() - 1), ListBlocks(),
     u"block 0 at 0 passes the end of the data"},
    {"BytesAfterTheTopBlock", Testing::Concat({ListBytes, {0x00}}), ListBlocks(),
     u"block 0 at 0 does not fill the data as the top block"},
    {"ABlockLongerThanTheOneItIsIn", Changed(ListBytes, 35, 0x10), ListBlocksWith(2, 16),
     u"block 1 at 24 lies outside its enclosing block 5"},
    {"AGapBetweenElements", WithTwoBytesAt(38), ListBlocksWithTwoBytesAt(38),
     u"element 6 at 40 of the list in block 0 does not follow the one before"},
    {"BytesAfterTheLastElement", WithTwoBytesAt(64), ListBlocksWithTwoBytesAt(64),
     u"the list in block 0 at 0 does not end with its block"},
    {"AFixedSizeBlockWithMoreBytes",
     FixedBytes,
     {{.Position = 0, .Length = 11, .ID = 3, .Parent = -1},
      {.Position = 12, .Length = 3, .ID = 9, .FixedSize = 2, .Parent = 0}},
     u"block 9 at 12 has a fixed size of 2 and a body of 3 bytes"},
    {"ABlockInABodyNeverWritten",
     ListBytes,
     {{.Position = 0, .Length = 52, .ID = 0, .Parent = -1},
      {.Position = 12, .Length = 14, .ID = 5, .Parent = 0, .Stream = 1}},
     u"block 5 at 12 is in a body that was not written"},
    {"NoBlock", ListBytes, {}, u"no block was written"},
};

class WrittenLayoutCaseTest : public WrittenLayoutTest,
                              public testing::WithParamInterface<TLayoutCase>
{};

}  // namespace

TEST_P(WrittenLayoutCaseTest, TheWalkFindsWhatDoesNotHold)
{
    const TLayoutCase& c = GetParam();
    // The bytes of the table have neither file header nor CRC, so the walk is told bffNoHeader and
    // expects the top block to fill all the data.
    EXPECT_EQ(Check(c.Bytes, LayoutOf(c.Blocks), bffNoHeader), Platform::UString(c.Finding));
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         WrittenLayoutCaseTest,
                         testing::ValuesIn(LayoutCases),
                         [](const testing::TestParamInfo<TLayoutCase>& row) {
                             // Googletest takes only letters, digits and underscores in such a
                             // name and wants each to be unique, so the Name of a new row has to
                             // keep to that.
                             return std::string(row.param.Name);
                         });
