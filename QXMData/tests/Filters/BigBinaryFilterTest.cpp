/*
 * Pins down the bytes TBigBinaryFilter writes and reads: a six-byte block header of a 16-bit ID,
 * an option byte and a 24-bit size, all big-endian, then the body. The shared contract suite is
 * run with a factory for this filter, and the tests after it cover what is particular to the
 * format. Most of them turn a node into bytes with WriteBytes, compare these with literal ones and
 * read them into a second node with ReadBytes, both through a maker from BigMaker. Where a test
 * asks the filter itself, a node does so during its walk and keeps the answers in members, which
 * the test checks once the walk is over.
 */
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/FilterContract.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Bo_ns;
using Testing::BytesOf;
using Testing::ReadBytes;
using Testing::TByteImageFilter;
using Testing::TBytes;
using Testing::TFilterMaker;
using Testing::TFixedNode;
using Testing::TRawNode;
using Testing::TWordNode;
using Testing::WriteBytes;

// The factory passes flags and version on to the filter, so the contract tests choose them. The
// filter type argument is left unnamed because the lambda makes this one type.
INSTANTIATE_TEST_SUITE_P(BigBinaryFilter,
                         FilterContractTest,
                         testing::Values(Testing::TFilterContractFactory(
                             "BigBinaryFilter",
                             [](TFilterType,
                                Platform::TStream& stream,
                                std::uint16_t flags,
                                const TBlockFilterVersion* version) {
                                 return std::make_unique<TBigBinaryFilter>(&stream, flags, version);
                             },
                             TFilterType::ftBigBinary)));

namespace {

// The flags are captured by value because the returned maker is used after this call has ended.
// With the default bffNoHeader the bytes start directly with the top block.
TFilterMaker BigMaker(std::uint16_t flags = bffNoHeader)
{
    return [flags](Platform::TStream& stream) {
        return std::make_unique<TBigBinaryFilter>(&stream, flags, nullptr);
    };
}

// A word node of ID 0x1234 with 0xBEEF: the top block (ID 0x1234, option 0, size 8), its
// "Values" block (ID 1, option 0, size 2) and the word.
const TBytes WordNodeBigBytes = {
    0x12, 0x34, 0x00, 0x00, 0x00, 0x08,  // top block
    0x00, 0x01, 0x00, 0x00, 0x00, 0x02,  // "Values"
    0xBE, 0xEF,                          // FWord
};

// Counts what the walk processed in the parent of its "Values" block, and in a block
// named the same with another text.
class TCountingNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TCountingNode")

    TCountingNode()
        : TBlockObject(nullptr, 4, false, 0)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        // An array of its own has an address of its own. A plain literal could share storage with
        // ValuesElemName, and then the two names could not be told apart by pointer.
        static const char16_t otherValues[] = u"Values";
        for (const char16_t* name : {static_cast<const char16_t*>(ValuesElemName), otherValues}) {
            TBlockFilter* child = filter;
            std::uint32_t id = 1;
            std::uint32_t option = 0;
            filter->BeginBlock(child, name, id, option, false, -1, false);
            // Read right after BeginBlock and before the first value, so it shows the count the
            // child starts with.
            Counts.push_back(child->GetProcessedCount());
            (void)child->DoIO(u"Word", Word);
            (void)filter->EndBlock(child, 0);
        }
    }

    unsigned short Word = 0;
    std::vector<std::uint32_t> Counts;
};

class BigBinaryFilterTest : public Testing::TQXMDataTest
{};

}  // namespace

TEST_F(BigBinaryFilterTest, NameKindAndHeaderSizes)
{
    Platform::TMemoryStream stream;
    TBigBinaryFilter filter(&stream, 0, nullptr);
    EXPECT_EQ(filter.GetFilterName(), u"TBigBinaryFilter");
    EXPECT_EQ(filter.GetFilterKind(), fkBigBinaryFilter);
    EXPECT_EQ(filter.GetBlockHeaderSize(-1), 6);
    // A block of known size needs no size field, so the three size bytes drop out: 6 - 3 = 3.
    EXPECT_EQ(filter.GetBlockHeaderSize(1), 3);
}

TEST_F(BigBinaryFilterTest, SixteenBitIDsAndTheSharedSizeField)
{
    TWordNode node(nullptr, 0x1234);
    node.FWord = 0xBEEF;
    EXPECT_EQ(WriteBytes(node, BigMaker()), WordNodeBigBytes);
    TWordNode copy(nullptr);
    ASSERT_EQ(ReadBytes(WordNodeBigBytes, copy, BigMaker()), frOk);
    EXPECT_EQ(copy.GetID(), 0x1234u);
    EXPECT_EQ(copy.FWord, 0xBEEF);

    // An ID above 65,535 keeps its low 16 bits.
    TWordNode wide(nullptr, 0x00051234);
    // 0x00051234 loses its upper half and becomes 0x1234, so the bytes equal those of the first
    // node and a reader cannot tell the two IDs apart.
    wide.FWord = 0xBEEF;
    EXPECT_EQ(WriteBytes(wide, BigMaker()), WordNodeBigBytes);
}

TEST_F(BigBinaryFilterTest, AFixedSizeBlockHasAThreeByteHeader)
{
    TFixedNode node;
    node.Word = 0xABCD;
    // ID 0x0009, option 0, then the word at once: the reader has to know the two bytes from the
    // node, as no size is stored.
    const TBytes expected = {0x00, 0x09, 0x00, 0xAB, 0xCD};
    EXPECT_EQ(WriteBytes(node, BigMaker()), expected);
    TFixedNode copy;
    ASSERT_EQ(ReadBytes(expected, copy, BigMaker()), frOk);
    EXPECT_EQ(copy.Word, 0xABCD);
}

TEST_F(BigBinaryFilterTest, ACompressedBodyAbove65535BytesKeepsItsOptionInTheSizeField)
{
    TRawNode node(2, 0x02);
    TBytes data(70000);
    // A fixed seed and xorshift steps give the same hardly compressible bytes in each run, which
    // keeps the compressed body above 65,535 bytes so that the third size byte is needed. The seed
    // must not be zero, since a zero state stays zero.
    std::uint32_t state = 0x9E3779B9;
    for (std::uint8_t& byte : data) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state);
    }
    node.Data.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    const TBytes bytes = WriteBytes(node, BigMaker());
    ASSERT_GT(bytes.size(), 6u + 65535u);  // such data hardly compress
    const std::size_t size = bytes.size() - 6;
    // The size counts everything after the header, the four bytes of the uncompressed length
    // included. The option keeps a byte of its own beside it.
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 6),
              (TBytes{0x00, 0x02, 0x02, static_cast<std::uint8_t>(size >> 16),
                      static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)}));
    // The uncompressed length, 70,000, starts the body.
    EXPECT_EQ(TBytes(bytes.begin() + 6, bytes.begin() + 10), (TBytes{0x00, 0x01, 0x11, 0x70}));
    TRawNode copy(0, 0x02);
    ASSERT_EQ(ReadBytes(bytes, copy, BigMaker()), frOk);
    EXPECT_EQ(BytesOf(copy.Data), data);
}

TEST_F(BigBinaryFilterTest, ABodyAbove16MBIsTooLongForTheSizeField)
{
    TRawNode node(2);
    // 0x1000000 bytes are one more than 0xFFFFFF, the largest number three bytes hold. The second
    // node below takes one byte less from the same buffer and fits exactly.
    const TBytes data(0x1000000, 0x11);
    node.Data.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    (void)WriteBytes(node, BigMaker(), TFilterResult{1003});

    TRawNode largest(2);
    largest.Data.WriteBuffer(data.data(), 0xFFFFFF);
    const TBytes bytes = WriteBytes(largest, BigMaker());
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 6), (TBytes{0, 2, 0, 0xFF, 0xFF, 0xFF}));
}

TEST_F(BigBinaryFilterTest, ASizePastTheDataEndIsLoggedWithTheBlockName)
{
    TCapturedFormatter log{u"-debug:0x102"};
    TBytes bytes = WordNodeBigBytes;
    // Raises the top block's size from 8 to 9 while 8 bytes follow its header, so the block ends
    // one byte behind the data.
    bytes[5] = 0x09;
    TWordNode copy(nullptr);
    EXPECT_EQ(ReadBytes(bytes, copy, BigMaker()), frStreamTooShort);
    const auto lines = log.TailsFrom("TBigBinaryFilter::DoBlockHeader");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "TBigBinaryFilter::DoBlockHeader Error: File Too Short - Size beyond "
                        "StreamSize (Near Object \"Node\")");
}

TEST_F(BigBinaryFilterTest, PeekAndSkipUseTheSixByteHeader)
{
    const TBytes bytes = {0x00, 0x08, 0x00, 0x00, 0x00, 0x0D,        // parent
                          0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0xAA,  // 0x0101
                          0x02, 0x02, 0x00, 0x00, 0x00, 0x00};       // 0x0202
    // Makes no value calls and just moves over the sub-blocks. The parent's size 0x0D is 7 bytes
    // for 0x0101 and 6 for the empty 0x0202.
    class TPeekingNode : public TBlockObject
    {
    public:
        TPeekingNode()
            : TBlockObject(nullptr, 8, false, 0)
        {}
        void DoIOObject(TBlockFilter*& filter) override
        {
            First = filter->PeekBlockID();
            // With true a block is passed over only if its ID matches; with false the ID does not
            // matter, so the later call with 0x0202 passes over 0x0101.
            filter->SkipBlock(0x0202, true);  // another ID: stays
            Stayed = filter->PeekBlockID();
            filter->SkipBlock(0x0202, false);  // whatever the ID
            Second = filter->PeekBlockID();
            filter->SkipBlock(0x0202, true);
            AtEnd = filter->PeekBlockID();
        }
        // AtEnd starts at 99 so that the 0 expected at the end of the parent must come from
        // PeekBlockID.
        std::uint32_t First = 0, Stayed = 0, Second = 0, AtEnd = 99;
    };
    TPeekingNode node;
    (void)ReadBytes(bytes, node, BigMaker());
    EXPECT_EQ(node.First, 0x0101u);
    EXPECT_EQ(node.Stayed, 0x0101u);
    EXPECT_EQ(node.Second, 0x0202u);
    EXPECT_EQ(node.AtEnd, 0u);
}

TEST_F(BigBinaryFilterTest, TheValuesBlockIsKnownByItsText)
{
    TCountingNode node;
    TByteImageFilter writer(BigMaker());
    // Gives the writer a count above zero beforehand. Without it a child's count of 0 could also
    // mean that nothing had been processed yet.
    writer.Filter().AddProcessedCount(5);
    ASSERT_EQ(writer.Filter().Write(u"Node", &node), frOk);
    // The shared text resets the child's count; the same characters elsewhere do not.
    ASSERT_EQ(node.Counts.size(), 2u);
    EXPECT_EQ(node.Counts[0], 0u);
    EXPECT_GT(node.Counts[1], 0u);
}
