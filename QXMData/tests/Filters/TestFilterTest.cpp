// The test filter's own byte layout, written out by hand; the contract it keeps with block
// objects is the shared suite, run here once.

#include <QXMData/Containers/BOVector.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/FilterContract.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Bo_ns;
using Platform::UString;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::TValueNode;
using Testing::TWordNode;
using Testing::WriteBytes;

INSTANTIATE_TEST_SUITE_P(
    TestFilter,
    FilterContractTest,
    testing::Values(Testing::TFilterContractFactory("TestFilter", Testing::TestFilterFactory())));

namespace {

class TestFilterTest : public Testing::TQXMDataTest
{};

}  // namespace

TEST_F(TestFilterTest, WritesBlocksAndValuesBigEndian)
{
    TValueNode node(nullptr, 7);
    node.Fill();
    const TBytes bytes = WriteBytes(node);
    const TBytes expected = {
        0,    0,    0,    7,    0,    0,    0,    0,    0, 0, 0, 53,  // the node's block
        0,    0,    0,    1,    0,    0,    0,    0,    0, 0, 0, 15,  // "Values"
        0x01, 0x02, 0x03, 0x04,                                       // FNumber
        0x01,                                                         // FFlag
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE,               // FBig
        0x00, 0x41,                                                   // FChar
        0,    0,    0,    2,    0,    0,    0,    0,    0, 0, 0, 14,  // "&FSub", block id 2
        0,    0,    0,    1,    0,    0,    0,    0,    0, 0, 0, 2,   // its "Values"
        0xBE, 0xEF,                                                   // FWord
    };
    EXPECT_EQ(bytes, expected);

    // The table read back: every value lands where it was written, so it writes the table.
    TValueNode copy;
    copy.AddSub();
    EXPECT_EQ(ReadBytes(expected, copy), frOk);
    EXPECT_EQ(copy.GetID(), 7u);
    EXPECT_EQ(copy.FSub->GetID(), 2u);
    EXPECT_EQ(WriteBytes(copy), expected);
}

TEST_F(TestFilterTest, NullOptionalMemberLeavesNoBlock)
{
    TValueNode node(nullptr, 1);
    const TBytes bytes = WriteBytes(node);
    EXPECT_EQ(bytes.size(), 12u + 12u + 15u);
}

TEST_F(TestFilterTest, ShortAndLongBlocksWarn)
{
    TWordNode node(nullptr, 4);
    node.FWord = 0x1234;
    const TBytes bytes = WriteBytes(node);

    // A block written by a newer program with an extra trailing value.
    TBytes longer = bytes;
    longer[11] += 1;
    longer[23] += 1;
    longer.push_back(0x99);
    TWordNode fromLonger(nullptr);
    EXPECT_EQ(ReadBytes(longer, fromLonger), frBlockTooLong);
    EXPECT_EQ(fromLonger.FWord, 0x1234);

    // A values block one byte short: the value would pass the block's end.
    TBytes shorter = bytes;
    shorter[11] -= 1;
    shorter[23] -= 1;
    shorter.pop_back();
    TWordNode fromShorter(nullptr);
    EXPECT_EQ(ReadBytes(shorter, fromShorter), frValuePastBlock);

    TBytes truncated(bytes.begin(), bytes.begin() + 8);
    TWordNode fromTruncated(nullptr);
    EXPECT_GE(ReadBytes(truncated, fromTruncated), frError);
}

TEST_F(TestFilterTest, AShortBlockWarnsOnceAndAnErrorIsRecordedWhereItArose)
{
    // A message read from a block that ends before its first value: the values after it are
    // skipped without a warning of their own.
    const TBytes empty = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TBlockMsg message(nullptr);
    Testing::TByteImageFilter emptyReader(Testing::TestFilterMaker(), empty);
    EXPECT_EQ(emptyReader.Filter().Read(u"Node", &message), frBlockTooShort);
    EXPECT_EQ(emptyReader.Filter().GetMessages().Size(), 1u);

    // A value that passes the end of its "Values" block two blocks down: one message, and the
    // error reaches the top.
    TWordNode node(nullptr, 4);
    TBytes bytes = WriteBytes(node);
    bytes[11] -= 1;
    bytes[23] -= 1;
    bytes.pop_back();
    TWordNode copy(nullptr);
    Testing::TByteImageFilter reader(Testing::TestFilterMaker(), bytes);
    EXPECT_EQ(reader.Filter().Read(u"Node", &copy), frValuePastBlock);
    EXPECT_EQ(reader.Filter().GetResult(), frValuePastBlock);
    ASSERT_EQ(reader.Filter().GetMessages().Size(), 1u);
    EXPECT_EQ(reader.Filter().GetMessages()[0]->GetText(),
              u"::Values: 1002 (Element to be read overlaps end of block.)");
}

namespace {

/// Writes blocks with the ids 5, 7 and 9, each holding its id as a word; while reading it
/// runs the check it is given on its filter.
class TSeekNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TSeekNode")

    explicit TSeekNode(std::function<void(TBlockFilter*&)> check = {})
        : TBlockObject(nullptr, 0, false, 0)
        , FCheck(std::move(check))
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        if (filter->GetIOState() != ioWrite) {
            if (FCheck)
                FCheck(filter);
            return;
        }
        for (std::uint32_t id : {5u, 7u, 9u})
            Block(filter, id);
    }

    /// Streams one of the blocks; answers the word.
    static unsigned short Block(TBlockFilter*& filter, std::uint32_t id)
    {
        std::uint32_t option = 0;
        auto word = static_cast<unsigned short>(id);
        filter->BeginBlock(filter, u"Block", id, option, true, -1, false);
        (void)filter->DoIO(u"Word", word);
        filter->EndBlock(filter, option);
        return word;
    }

    std::function<void(TBlockFilter*&)> FCheck;
};

}  // namespace

TEST_F(TestFilterTest, PeeksSkipsAndSeeksBlocks)
{
    TSeekNode node;
    const TBytes bytes = WriteBytes(node);

    std::vector<std::uint32_t> seen;
    TSeekNode reader([&](TBlockFilter*& filter) {
        seen.push_back(filter->PeekBlockID());
        filter->SkipBlock(7, true);  // not the next block: stays
        seen.push_back(filter->PeekBlockID());
        filter->SkipBlock(5, true);
        seen.push_back(filter->PeekBlockID());
        filter->SkipBlock(0, false);
        seen.push_back(filter->PeekBlockID());
        // Seeking starts at the block's first value again.
        EXPECT_TRUE(filter->SeekToBlock(5));
        seen.push_back(TSeekNode::Block(filter, 5));
        EXPECT_TRUE(filter->SeekToBlock(9));
        seen.push_back(TSeekNode::Block(filter, 9));
        // After the last block the first is found again.
        EXPECT_TRUE(filter->SeekToBlock(7));
        seen.push_back(TSeekNode::Block(filter, 7));
        EXPECT_FALSE(filter->SeekToBlock(8));
        seen.push_back(filter->PeekBlockID());
        filter->SkipBlock(0, false);
        filter->SkipBlock(0, false);
        filter->SkipBlock(0, false);
        seen.push_back(filter->PeekBlockID());  // none left
    });
    EXPECT_EQ(ReadBytes(bytes, reader), frOk);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{5, 5, 7, 9, 5, 9, 7, 5, 0}));
}

namespace {

/// Properties of several types, streamed one by one in a "Values" block.
class TPropertyNode : public TBlockObject, public TQXMPropertyManager
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TPropertyNode")

    TPropertyNode()
        : TBlockObject(nullptr, 3, false, 0)
        , TQXMPropertyManager(nullptr)
    {
        SetGroupIndex(u"Main", 1);
        Add(u"Short", ttyp(Platform::VT_I2));
        Add(u"Int", ttyp(Platform::VT_I4));
        Add(u"Double", ttyp(Platform::VT_R8));
        Add(u"Flag", ttyp(Platform::VT_BOOL));  // not streamed
        Add(u"Text", ttypString127());
    }

    void DoIOObject(TBlockFilter*& filter) override
    {
        const Testing::TValuesBlockScope values(filter);
        for (std::int32_t position = 0;; ++position) {
            IQXMProperty* property = GetPropertyAt(position, std::uint16_t{1});
            if (!property)
                break;
            (void)filter->DoIOProperty(*property);
        }
    }

private:
    void Add(Platform::UStringView name, const ttyp& type)
    {
        TQXMPropertyInfoTypesEx info(name, type, tstorProperty(), taccReadWrite(), &tpresDefault());
        IQXMProperty* property = AddProperty(info, u"Main");
        property->SetIndex(static_cast<std::uint16_t>(GetProperties().size() - 1));
    }
};

}  // namespace

TEST_F(TestFilterTest, StreamsPropertiesByTheirTypes)
{
    TPropertyNode node;
    EXPECT_EQ(node.SetPropValue(u"Short", static_cast<short>(-2)), prChanged);
    EXPECT_EQ(node.SetPropValue(u"Int", 0x01020304), prChanged);
    EXPECT_EQ(node.SetPropValue(u"Double", 1.5), prChanged);
    EXPECT_EQ(node.SetPropValue(u"Flag", true), prChanged);
    EXPECT_EQ(node.SetPropValue(u"Text", UString(u"Hi")), prChanged);
    const TBytes bytes = WriteBytes(node);
    // The numbers at their widths, the double as 8 bytes, then the text value.
    const TBytes numbers = {0xFF, 0xFE, 0x01, 0x02, 0x03, 0x04};
    ASSERT_GT(bytes.size(), 24u + numbers.size() + 8u);
    EXPECT_EQ(TBytes(bytes.begin() + 24, bytes.begin() + 30), numbers);

    TPropertyNode copy;
    EXPECT_EQ(ReadBytes(bytes, copy), frOk);
    EXPECT_EQ(copy.GetPropValue<short>(u"Short", false), -2);
    EXPECT_EQ(copy.GetPropValue<int>(u"Int", false), 0x01020304);
    EXPECT_EQ(copy.GetPropValue<double>(u"Double", false), 1.5);
    EXPECT_FALSE(copy.GetPropValue<bool>(u"Flag", false));
    EXPECT_EQ(copy.GetPropertyText(u"Text", nullptr, u""), u"Hi");
    EXPECT_EQ(WriteBytes(copy), bytes);
}
