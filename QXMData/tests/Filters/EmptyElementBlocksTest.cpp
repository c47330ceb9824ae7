// Element blocks that hold nothing but their header: the objects that write such blocks read
// them back without a finding, while an object that always writes its values finds the block
// too short and ends its list there, in every binary form and in the test filter alike.

#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/Binary/BigBinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter.h>
#include <QXMData/Filters/Binary/BinaryFilter32.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>

using namespace Bo_ns;
using Testing::ReadBytes;
using Testing::TByteImageFilter;
using Testing::TBytes;
using Testing::TFilterMaker;
using Testing::WriteBytes;

namespace {

// An object whose DoIOObject lists nothing, so its block is empty.
class TSilentNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TSilentNode")

    explicit TSilentNode(IBlockObject* parent)
        : TBlockObject(parent, 0, false, 0)
    {}

    void DoIOObject(TBlockFilter*& /*filter*/) override {}
};

// A list of messages as the element of a list: empty, it writes an empty block.
class TMessageList : public TBlockMsgVector
{
public:
    explicit TMessageList(IBlockObject* parent)
        : TBlockMsgVector(parent, 0, u"BlockMsg", 0)
    {}
};

struct TEmptyBlockForm
{
    const char* Name;
    TFilterMaker (*Maker)();
};

void PrintTo(const TEmptyBlockForm& form, std::ostream* out)
{
    *out << form.Name;
}

template <class BFType>
TFilterMaker MakerOf()
{
    return [](Platform::TStream& stream) {
        return std::make_unique<BFType>(&stream, bffNoHeader, nullptr);
    };
}

TFilterMaker TestMaker()
{
    return Testing::TestFilterMaker();
}

class EmptyElementBlocksTest : public Testing::TQXMDataTest,
                               public testing::WithParamInterface<TEmptyBlockForm>
{
protected:
    TFilterMaker Maker() const { return GetParam().Maker(); }
};

constexpr std::uint32_t Elements = 3;

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Forms,
    EmptyElementBlocksTest,
    testing::Values(TEmptyBlockForm{"BinaryFilter", &MakerOf<TBinaryFilter>},
                    TEmptyBlockForm{"BigBinaryFilter", &MakerOf<TBigBinaryFilter>},
                    TEmptyBlockForm{"BinaryFilter32", &MakerOf<TBinaryFilter32>},
                    TEmptyBlockForm{"TestFilter", &TestMaker}),
    [](const auto& form) { return std::string(form.param.Name); });

TEST_P(EmptyElementBlocksTest, ObjectsThatWriteNothingReadTheirEmptyBlocksBack)
{
    TBOVector<TSilentNode> silent(nullptr, 0, u"Silent", 0);
    TBOVector<TMessageList> lists(nullptr, 0, u"List", 0);
    for (std::uint32_t i = 0; i < Elements; ++i) {
        (void)silent.Insert(END);
        (void)lists.Insert(END);
    }

    TBOVector<TSilentNode> silentCopy(nullptr, 0, u"Silent", 0);
    Testing::TByteImageFilter silentReader(Maker(), WriteBytes(silent, Maker()));
    EXPECT_EQ(silentReader.Filter().Read(u"Node", &silentCopy), frOk);
    EXPECT_EQ(silentReader.Filter().GetMessageCount(), 0u);
    EXPECT_EQ(silentCopy.Size(), Elements);

    TBOVector<TMessageList> listsCopy(nullptr, 0, u"List", 0);
    Testing::TByteImageFilter listsReader(Maker(), WriteBytes(lists, Maker()));
    EXPECT_EQ(listsReader.Filter().Read(u"Node", &listsCopy), frOk);
    EXPECT_EQ(listsReader.Filter().GetMessageCount(), 0u);
    ASSERT_EQ(listsCopy.Size(), Elements);
    for (std::uint32_t i = 0; i < Elements; ++i)
        EXPECT_EQ(listsCopy[i]->Size(), 0u);
}

TEST_P(EmptyElementBlocksTest, AnEmptyBlockOfAnObjectThatWritesValuesEndsItsList)
{
    TBOVector<TSilentNode> silent(nullptr, 0, u"Silent", 0);
    for (std::uint32_t i = 0; i < Elements; ++i)
        (void)silent.Insert(END);
    const TBytes bytes = WriteBytes(silent, Maker());

    // A message always writes its code, text and context.
    TBlockMsgVector messages(nullptr, 0, u"BlockMsg", 0);
    TByteImageFilter reader(Maker(), bytes);
    EXPECT_EQ(reader.Filter().Read(u"Node", &messages), frStreamTooShort);
    EXPECT_EQ(messages.Size(), 0u);
    TBlockMsgVector& found = reader.Filter().GetMessages();
    // The first element finds its block too short, and the list ends with it.
    ASSERT_GE(found.Size(), 2u);
    EXPECT_EQ(found[0]->IOState, ResultCode(frBlockTooShort));
    EXPECT_EQ(found[1]->IOState, ResultCode(frStreamTooShort));
}
