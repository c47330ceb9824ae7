#include <QXMCSLib/ByteSwap.h>

#include <gtest/gtest.h>

namespace Qxmcslib_ns {

TEST(ByteSwapTest, SwapsReverseTheBytes)
{
    EXPECT_EQ(SwapBytes16(0x1234), 0x3412);
    EXPECT_EQ(SwapBytes32(0x12345678), 0x78563412u);
    EXPECT_EQ(SwapBytes64(0x0102030405060708ull), 0x0807060504030201ull);
}

TEST(ByteSwapTest, FourCCTextReadsFromTheHighByteAndTrims)
{
    EXPECT_EQ(FourCCText(0x54455354), u"TEST");
    EXPECT_EQ(FourCCText(0x00414200), u"AB");
    EXPECT_EQ(FourCCText(0x41004200), u"A B");
    EXPECT_EQ(FourCCText(0), u"");
}

}  // namespace Qxmcslib_ns
