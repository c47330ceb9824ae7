// The contract between block objects and filters, run here with the test filter; the real
// filters keep the same contract.

#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/TestNodes.h>

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Filters/InitFilter.h>
#include <QXMData/Class/QXMDataInit.h>

#include <Platform/Io/MemoryStream.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Bo_ns;
using Testing::TListNode;
using Testing::TTestFilter;
using Testing::TValueNode;
using Testing::TWordNode;
using TBytes = std::vector<std::uint8_t>;

namespace {

// Writes the object with a new test filter and returns everything the stream then holds. A caller
// that expects a finding passes it as the result to compare with.
TBytes WriteBytes(IBlockObject& object, TFilterResult expected = frOk)
{
    Platform::TMemoryStream stream;
    TTestFilter writer(stream, bffNoHeader);
    EXPECT_EQ(writer.Write(u"Node", &object), expected);
    const auto bytes = stream.Bytes();
    return TBytes(bytes.begin(), bytes.end());
}

// Returns the result instead of checking it, since several tests read damaged bytes and expect a
// warning or an error.
TFilterResult ReadBytes(const TBytes& bytes, IBlockObject& object)
{
    Platform::TMemoryStream stream;
    if (!bytes.empty())
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    TTestFilter reader(stream, bffNoHeader);
    return reader.Read(u"Node", &object);
}

// Pairs the library's setup and teardown around each test, so none depends on what another left
// behind.
class FilterContractTest : public testing::Test
{
protected:
    FilterContractTest() { InitQXMData(); }
    ~FilterContractTest() override { DeinitQXMData(); }
};

}  // namespace

TEST_F(FilterContractTest, WritesBlocksAndValuesBigEndian)
{
    TValueNode node(nullptr, 7);
    node.FNumber = 0x01020304;
    node.FFlag = true;
    node.FBig = -2;
    node.FChar = u'A';
    node.AddSub();
    // FSub is held as a more general type, so the cast is needed to reach the word.
    static_cast<TWordNode*>(node.FSub)->FWord = 0xBEEF;

    const TBytes bytes = WriteBytes(node);
    // Each block header takes 12 bytes and ends with the size of its body, which counts nested
    // headers. "Values" has 4 + 1 + 8 + 2 = 15 bytes, the sub block 12 + 2 = 14, and the node 12 +
    // 15 + 12 + 14 = 53.
    const TBytes expected = {
        0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 53,                          // the node's block
        0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 15,                          // "Values"
        0x01, 0x02, 0x03, 0x04,                                       // FNumber
        0x01,                                                         // FFlag
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE,               // FBig
        0x00, 0x41,                                                   // FChar
        0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 14,                          // "&FSub", block id 2
        0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2,                           // its "Values"
        0xBE, 0xEF,                                                   // FWord
    };
    EXPECT_EQ(bytes, expected);

    TValueNode copy;
    // The sub object is created beforehand so that the "&FSub" block has a target to be read into.
    copy.AddSub();
    EXPECT_EQ(ReadBytes(bytes, copy), frOk);
    EXPECT_EQ(copy.GetID(), 7u);
    EXPECT_EQ(copy.FNumber, 0x01020304u);
    EXPECT_TRUE(copy.FFlag);
    EXPECT_EQ(copy.FBig, -2);
    EXPECT_EQ(copy.FChar, u'A');
    EXPECT_EQ(static_cast<TWordNode*>(copy.FSub)->FWord, 0xBEEF);
    EXPECT_EQ(copy.FSub->GetID(), 2u);
}

TEST_F(FilterContractTest, NullOptionalMemberLeavesNoBlock)
{
    TValueNode node(nullptr, 1);
    const TBytes bytes = WriteBytes(node);
    // The node's header, the header of "Values" and its 15 bytes of values; a null member adds not
    // even an empty block.
    EXPECT_EQ(bytes.size(), 12u + 12u + 15u);

    TValueNode copy;
    copy.AddSub();
    EXPECT_EQ(ReadBytes(bytes, copy), frOk);  // missing optional member: no message
    // The existing sub object stays in place and keeps its initial word.
    EXPECT_EQ(static_cast<TWordNode*>(copy.FSub)->FWord, 0);
}

TEST_F(FilterContractTest, ListsEndWithTheirBlock)
{
    // A count of 0 covers the list whose block ends at once. The reader gets no count and must
    // stop at the end of the block.
    for (std::size_t count : {0u, 1u, 3u}) {
        SCOPED_TRACE(count);
        TListNode list;
        for (std::size_t i = 0; i < count; ++i) {
            list.FItems.push_back(std::make_unique<TWordNode>(&list, static_cast<std::uint32_t>(i + 1)));
            list.FItems.back()->FWord = static_cast<unsigned short>(0x100 + i);
        }
        const TBytes bytes = WriteBytes(list);

        TListNode copy;
        EXPECT_EQ(ReadBytes(bytes, copy), frOk);  // the end of a list adds no message
        // An assertion that stops the test, because the loop below indexes the items up to count.
        ASSERT_EQ(copy.FItems.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(copy.FItems[i]->FWord, 0x100 + i);
            EXPECT_EQ(copy.FItems[i]->GetID(), i + 1);
        }
    }
}

TEST_F(FilterContractTest, ShortAndLongBlocksWarn)
{
    TWordNode node(nullptr, 4);
    node.FWord = 0x1234;
    const TBytes bytes = WriteBytes(node);

    // A block written by a newer program with an extra trailing value.
    TBytes longer = bytes;
    // Byte 11 is the low byte of the node's block size and byte 23 that of "Values": 14 becomes 15
    // and 2 becomes 3. Both must grow, or the inner block would reach past the outer one.
    longer[11] += 1;
    longer[23] += 1;
    longer.push_back(0x99);
    TWordNode fromLonger(nullptr);
    EXPECT_EQ(ReadBytes(longer, fromLonger), frBlockTooLong);
    // The known value is still read; the extra byte only leads to the warning.
    EXPECT_EQ(fromLonger.FWord, 0x1234);

    // A values block one byte short: the value would pass the block's end.
    TBytes shorter = bytes;
    // Now 14 becomes 13 and 2 becomes 1, so the two-byte word no longer fits although both sizes
    // agree with the stream.
    shorter[11] -= 1;
    shorter[23] -= 1;
    shorter.pop_back();
    TWordNode fromShorter(nullptr);
    EXPECT_EQ(ReadBytes(shorter, fromShorter), frValuePastBlock);

    // Eight bytes end inside the first 12-byte header, which is an error and not just a warning.
    TBytes truncated(bytes.begin(), bytes.begin() + 8);
    TWordNode fromTruncated(nullptr);
    EXPECT_GE(ReadBytes(truncated, fromTruncated), frError);
}

TEST_F(FilterContractTest, ClearValuesZeroesValuesAndDropsOptionalMembers)
{
    TValueNode node(nullptr, 3);
    node.FNumber = 9;
    node.FFlag = true;
    node.FBig = 5;
    node.FChar = u'x';
    node.AddSub();
    static_cast<TWordNode*>(node.FSub)->FWord = 7;
    // Works through the same DoIO walk as reading and writing, which is why dropping the optional
    // member means setting its pointer to null.
    node.ClearValues();
    EXPECT_EQ(node.FNumber, 0u);
    EXPECT_FALSE(node.FFlag);
    EXPECT_EQ(node.FBig, 0);
    EXPECT_EQ(node.FChar, 0);
    EXPECT_EQ(node.FSub, nullptr);                // dropped from the walk ...
    EXPECT_EQ(node.FSubOwner->FWord, 7);          // ... not destroyed, not visited
    // The ID belongs to the block and not to its values, so clearing leaves it alone.
    EXPECT_EQ(node.GetID(), 3u);
}

TEST_F(FilterContractTest, ResetChildrenResetsSubObjectsOnly)
{
    TValueNode node;
    node.FNumber = 9;
    node.AddSub();
    node.Reset();
    // Exactly one reset arrives at the sub object, while the node's own number stays as it was.
    EXPECT_EQ(node.FSubOwner->ResetCount, 1);
    EXPECT_EQ(node.FNumber, 9u);
    TInitFilter filter(ioResetChildren);
    EXPECT_EQ(filter.GetFilterKind(), fkInitFilter);
    EXPECT_EQ(filter.GetFilterName(), u"InitFilter");
}
