// The contract between block objects and filters, run here with the test filter; the real
// filters keep the same contract.

#include "TestFilter.h"

#include <QXMData/BlockObject.h>
#include <QXMData/ClassName.h>
#include <QXMData/InitFilter.h>
#include <QXMData/QXMDataInit.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Bo_ns;
using Testing::TTestFilter;
using TBytes = std::vector<std::uint8_t>;

namespace {

// Opens the sub-block "Values" with ID 1, runs the callback and closes the block. The filter comes
// in by reference and the lambdas capture it by reference too, so the values go through whatever
// filter BeginBlock leaves there, and EndBlock gets that same one.
void ValuesBlock(TBlockFilter*& filter, const std::function<void()>& values)
{
    std::uint32_t id = 1;
    std::uint32_t option = 0;
    filter->BeginBlock(filter, u"Values", id, option, false, -1, false);
    values();
    filter->EndBlock(filter, option);
}

class TWordNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TWordNode")

    explicit TWordNode(IBlockObject* parent, std::uint32_t id = 0)
        : TBlockObject(parent, id, false, 0)
    {
    }

    void DoIOObject(TBlockFilter*& filter) override
    {
        ValuesBlock(filter, [&] { filter->DoIO(u"FWord", FWord); });
    }
    // Counts the calls and leaves FWord alone, so a test can tell a reset from a cleared value.
    void Reset() override { ++ResetCount; }

    unsigned short FWord = 0;
    int ResetCount = 0;
};

// Values, and an optional sub-object with block id 2.
class TValueNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TValueNode")

    explicit TValueNode(IBlockObject* parent = nullptr, std::uint32_t id = 0)
        : TBlockObject(parent, id, false, 0)
    {
    }

    // Writing, reading and clearing run this same walk, so its order is the byte layout: 4 + 1 + 8
    // + 2 = 15 bytes of values, then the sub-object's block. Moving or inserting a call changes
    // the bytes the tests compare.
    void DoIOObject(TBlockFilter*& filter) override
    {
        ValuesBlock(filter, [&] {
            filter->DoIO(u"FNumber", FNumber);
            filter->DoIO(u"FFlag", FFlag);
            filter->DoIO(u"FBig", FBig);
            filter->DoIO(u"FChar", FChar);
        });
        // A null FSub writes no block. Reading fills the object FSub points to, which is why the
        // readers below call AddSub first.
        filter->DoIONamedBO(u"&FSub", FSub, 2);
    }

    // FSubOwner owns the node and FSub is just the pointer the walk sees. ClearValues can
    // therefore null FSub while the node lives on for the test to look at.
    void AddSub()
    {
        FSubOwner = std::make_unique<TWordNode>(this);
        FSub = FSubOwner.get();
    }

    unsigned int FNumber = 0;
    bool FFlag = false;
    std::int64_t FBig = 0;
    char16_t FChar = 0;
    std::unique_ptr<TWordNode> FSubOwner;
    IBlockObject* FSub = nullptr;
};

// A list without count: elements are read until the block ends.
class TListNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TListNode")

    TListNode()
        : TBlockObject(nullptr, 0, false, 0)
    {
    }

    // Reading adds an element before each try, because the end of the list shows only in the
    // result. Below frEndOfBlock the loop goes on; at frEndOfBlock the new element stays and the
    // loop stops; above it the element is taken out again. For an empty list the first try ends
    // above frEndOfBlock, so the one element added is popped and the size is 0.
    void DoIOObject(TBlockFilter*& filter) override
    {
        filter->BeginList();
        if (filter->GetIOState() == ioWrite) {
            for (auto& item : FItems) {
                IBlockObject* element = item.get();
                // The ID 0 leaves an element the ID it has: elements made with 1, 2 and 3 come
                // back with these, whereas "&FSub", passed with 2, is written as block 2.
                filter->DoIONamedBO(u"Item", element, 0);
            }
            return;
        }
        FItems.clear();
        while (true) {
            FItems.push_back(std::make_unique<TWordNode>(this));
            IBlockObject* element = FItems.back().get();
            const TFilterResult result = filter->DoIONamedBO(u"Item", element, 0);
            if (result < frEndOfBlock)
                continue;
            if (result > frEndOfBlock)
                FItems.pop_back();
            return;
        }
    }

    std::vector<std::unique_ptr<TWordNode>> FItems;
};

class FilterContractTest : public testing::Test
{
protected:
    // gtest builds a new fixture for each test, so each one starts the library and shuts it down
    // again.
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
    static_cast<TWordNode*>(node.FSub)->FWord = 0xBEEF;

    TBytes bytes;
    TTestFilter writer(bytes);
    EXPECT_EQ(writer.Write(u"Node", &node), frOk);
    // A header is ID, option and size of four bytes each, and a size counts what follows its
    // header, nested headers included: 12 + 15 for "Values" and 12 + 14 for the sub-object make
    // 53.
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

    // Both objects of the copy start with ID 0, so the 7 and the 2 checked below must come from
    // the headers.
    TValueNode copy;
    copy.AddSub();
    TTestFilter reader(bytes);
    EXPECT_EQ(reader.Read(u"Node", &copy), frOk);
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
    TBytes bytes;
    TTestFilter writer(bytes);
    writer.Write(u"Node", &node);
    EXPECT_EQ(bytes.size(), 12u + 12u + 15u);

    // The reader has a sub-object for which the stream holds no block; its FWord stays 0 as
    // constructed.
    TValueNode copy;
    copy.AddSub();
    TTestFilter reader(bytes);
    EXPECT_EQ(reader.Read(u"Node", &copy), frOk);  // missing optional member: no message
    EXPECT_EQ(static_cast<TWordNode*>(copy.FSub)->FWord, 0);
}

TEST_F(FilterContractTest, ListsEndWithTheirBlock)
{
    for (std::size_t count : {0u, 1u, 3u}) {
        SCOPED_TRACE(count);
        TListNode list;
        for (std::size_t i = 0; i < count; ++i) {
            list.FItems.push_back(std::make_unique<TWordNode>(&list, static_cast<std::uint32_t>(i + 1)));
            list.FItems.back()->FWord = static_cast<unsigned short>(0x100 + i);
        }
        TBytes bytes;
        TTestFilter writer(bytes);
        writer.Write(u"List", &list);

        TListNode copy;
        TTestFilter reader(bytes);
        EXPECT_EQ(reader.Read(u"List", &copy), frOk);  // the end of a list adds no message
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
    TBytes bytes;
    TTestFilter writer(bytes);
    writer.Write(u"Word", &node);

    // A block written by a newer program with an extra trailing value.
    TBytes longer = bytes;
    // Bytes 11 and 23 are the low bytes of the two sizes, 14 and 2. Both must grow with the added
    // byte, since the "Values" block lies inside the top block.
    longer[11] += 1;
    longer[23] += 1;
    longer.push_back(0x99);
    TWordNode fromLonger(nullptr);
    EXPECT_EQ(TTestFilter(longer).Read(u"Word", &fromLonger), frBlockTooLong);
    EXPECT_EQ(fromLonger.FWord, 0x1234);

    // A values block one byte short: the value would pass the block's end.
    TBytes shorter = bytes;
    shorter[11] -= 1;
    shorter[23] -= 1;
    shorter.pop_back();
    TWordNode fromShorter(nullptr);
    EXPECT_EQ(TTestFilter(shorter).Read(u"Word", &fromShorter), frValuePastBlock);

    // Eight bytes hold the ID and the option but not the size, so the header itself is cut. Just
    // the severity is checked, not the exact result.
    TBytes truncated(bytes.begin(), bytes.begin() + 8);
    TWordNode fromTruncated(nullptr);
    EXPECT_GE(TTestFilter(truncated).Read(u"Word", &fromTruncated), frError);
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
    // Clearing reaches what DoIOObject passes to the filter. The ID is not among that, so it is
    // still 3 afterwards.
    node.ClearValues();
    EXPECT_EQ(node.FNumber, 0u);
    EXPECT_FALSE(node.FFlag);
    EXPECT_EQ(node.FBig, 0);
    EXPECT_EQ(node.FChar, 0);
    EXPECT_EQ(node.FSub, nullptr);                // dropped from the walk ...
    EXPECT_EQ(node.FSubOwner->FWord, 7);          // ... not destroyed, not visited
    EXPECT_EQ(node.GetID(), 3u);
}

TEST_F(FilterContractTest, ResetChildrenResetsSubObjectsOnly)
{
    TValueNode node;
    node.FNumber = 9;
    node.AddSub();
    // TValueNode has no Reset of its own, so the inherited one runs and passes the call on to the
    // sub-object, once. FNumber keeps its 9.
    node.Reset();
    EXPECT_EQ(node.FSubOwner->ResetCount, 1);
    EXPECT_EQ(node.FNumber, 9u);
    TInitFilter filter(ioResetChildren);
    EXPECT_EQ(filter.GetFilterKind(), fkInitFilter);
    EXPECT_EQ(filter.GetFilterName(), u"InitFilter");
}
