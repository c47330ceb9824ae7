#include <QXMData/Class/ClassName.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Bo_ns;
using Testing::TBytes;

namespace {

enum class TLeave : std::uint8_t
{
    lvEnd,
    lvReturn,
    lvThrow
};

// Opens its values block through the scope, leaves it in one of three ways, then lists a
// tail value: the tail must land outside the block, in the node's own block.
class TScopedNode : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TScopedNode")

    explicit TScopedNode(TLeave leave)
        : TBlockObject(nullptr, 7, false, 0)
        , FLeave(leave)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        TBlockFilter* const outer = filter;
        try {
            ListValues(filter);
        } catch (const std::runtime_error&) {
        }
        FilterRestored = filter == outer;
        OpenAfterwards = GetFilter() != nullptr;
        (void)filter->DoIO(u"FTail", FTail);
    }

    bool FilterRestored = false;
    bool OpenAfterwards = true;

private:
    void ListValues(TBlockFilter*& filter)
    {
        const TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIO(u"FWord", FWord);
        if (FLeave == TLeave::lvReturn)
            return;
        if (FLeave == TLeave::lvThrow)
            throw std::runtime_error("leaves the block early");
        (void)filter->DoIO(u"FMore", FMore);
    }

    TLeave FLeave;
    unsigned int FWord = 0x11223344;
    unsigned int FMore = 0x55667788;
    unsigned int FTail = 0xA1B2C3D4;
};

class BlockIOScopeTest : public Testing::TQXMDataTest
{};

TEST_F(BlockIOScopeTest, EveryWayOutClosesTheBlock)
{
    // Test filter blocks: {u32 id, u32 option, u32 body size} big-endian, then the body.
    const TBytes full = {
        0,    0,    0,    7,    0,    0,    0,    0,    0, 0, 0, 24,  // the node, 24 bytes
        0,    0,    0,    1,    0,    0,    0,    0,    0, 0, 0, 8,   // "Values", 8 bytes
        0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,               // FWord, FMore
        0xA1, 0xB2, 0xC3, 0xD4,                                       // FTail after the block
    };
    const TBytes cut = {
        0,    0,    0,    7,    0, 0, 0, 0, 0, 0, 0, 20,  // the node, 20 bytes
        0,    0,    0,    1,    0, 0, 0, 0, 0, 0, 0, 4,   // "Values", 4 bytes
        0x11, 0x22, 0x33, 0x44,                           // FWord
        0xA1, 0xB2, 0xC3, 0xD4,                           // FTail after the block
    };
    const struct
    {
        TLeave Leave;
        const TBytes& Expected;
    } cases[] = {{TLeave::lvEnd, full}, {TLeave::lvReturn, cut}, {TLeave::lvThrow, cut}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Leave));
        TScopedNode node(c.Leave);
        EXPECT_EQ(Testing::WriteBytes(node), c.Expected);
        EXPECT_TRUE(node.FilterRestored);
        EXPECT_FALSE(node.OpenAfterwards);
    }
}

}  // namespace
