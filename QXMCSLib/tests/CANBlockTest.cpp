#include <Platform/Base/Variant.h>
#include <QXMCSLib/CANBlock.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Qxmcslib_ns {

namespace {

using TBytes = std::vector<std::uint8_t>;

QXMCANBlock BlockOf(std::uint32_t id, std::uint8_t len, const TBytes& data, std::uint8_t tid = 0)
{
    QXMCANBlock block;
    block.ID = id;
    block.Len = len;
    block.TransferID = tid;
    for (std::size_t i = 0; i < data.size(); ++i)
        block.Data[i] = data[i];
    return block;
}

}  // namespace

TEST(CANBlockTest, NewBlockIsAllZero)
{
    const QXMCANBlock block;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&block);
    for (std::size_t i = 0; i < sizeof block; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
}

TEST(CANBlockTest, GroupMasksTheLowWord)
{
    EXPECT_EQ(CANBlockGroup(BlockOf(0x0F100123, 0, {})), CANGroupDeviceError);
    EXPECT_EQ(CANBlockGroup(BlockOf(0x1234ABCD, 0, {})), 0x12340000u);
}

TEST(CANBlockTest, VariantHoldsHeaderAndAtLeastEightBytesAsInMemory)
{
    struct TCase
    {
        std::uint8_t Len;
        std::size_t Expected;
    };
    for (const TCase c : {TCase{2, 14}, TCase{20, 26}, TCase{0, 14}, TCase{255, 261}}) {
        SCOPED_TRACE(static_cast<int>(c.Len));
        const QXMCANBlock block = BlockOf(0x11223344, c.Len, {0xA0, 0xA1, 0xA2}, 7);
        Platform::Com::TVariant out;
        ASSERT_TRUE(CANBlockToVariant(block, out));
        EXPECT_EQ(out.VarType(), 0x2011);
        const TBytes* bytes = out.AsBytes();
        ASSERT_NE(bytes, nullptr);
        ASSERT_EQ(bytes->size(), c.Expected);
        // Len, TransferID, the id little-endian, then the data bytes.
        const TBytes head = {c.Len, 7, 0x44, 0x33, 0x22, 0x11, 0xA0, 0xA1, 0xA2, 0x00};
        EXPECT_EQ(TBytes(bytes->begin(), bytes->begin() + 10), head);
    }
}

TEST(CANBlockTest, VariantToBlockCopiesAtMostTheBlock)
{
    TBytes big(300);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i + 1);
    Platform::Com::TVariant in(big);
    QXMCANBlock block;
    ASSERT_TRUE(VariantToCANBlock(in, block));
    EXPECT_TRUE(in.IsEmpty());
    EXPECT_EQ(block.Len, 1);
    EXPECT_EQ(block.TransferID, 2);
    EXPECT_EQ(block.ID, 0x06050403u);
    EXPECT_EQ(block.Data[0], 7);
    EXPECT_EQ(block.Data[255], static_cast<std::uint8_t>(262));
}

TEST(CANBlockTest, ShortVariantChangesOnlyItsBytes)
{
    QXMCANBlock block = BlockOf(0xFFFFFFFF, 0xEE, TBytes(256, 0x55), 0xDD);
    Platform::Com::TVariant in(TBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_TRUE(VariantToCANBlock(in, block));
    EXPECT_EQ(block.Len, 1);
    EXPECT_EQ(block.TransferID, 2);
    EXPECT_EQ(block.ID, 0x06050403u);
    EXPECT_EQ(block.Data[0], 7);
    EXPECT_EQ(block.Data[3], 10);
    EXPECT_EQ(block.Data[4], 0x55);
    EXPECT_EQ(block.Data[255], 0x55);
}

TEST(CANBlockTest, VariantWithoutBytesIsRefused)
{
    QXMCANBlock block = BlockOf(0x1234, 1, {9});
    Platform::Com::TVariant in(std::int32_t{5});
    EXPECT_FALSE(VariantToCANBlock(in, block));
    EXPECT_EQ(block.ID, 0x1234u);
    EXPECT_EQ(in.VarType(), Platform::Com::TVariant(std::int32_t{5}).VarType());
}

TEST(CANBlockTest, TextShowsBytesPaddedToEightAndCharacters)
{
    EXPECT_EQ(CANBlockToText(BlockOf(0x0F100123, 3, {0x41, 0x00, 0xC8})),
              u"0x0F100123   3 41 00 C8               {A.*}");
    EXPECT_EQ(CANBlockToText(BlockOf(0x0F100123, 3, {0x41, 0x00, 0xC8}, 2)),
              u"0x0F100123   3 H2 41 00 C8               {A.*}");
    EXPECT_EQ(CANBlockToText(BlockOf(0x00000001, 0, {})),
              u"0x00000001   0                        {}");
}

TEST(CANBlockTest, TextShowsEightBytesInHexAndAllAsCharacters)
{
    const TBytes data = {0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x7F, 0x80, 0x1F};
    EXPECT_EQ(CANBlockToText(BlockOf(0xABCDEF01, 12, data)),
              u"0xABCDEF01  12 30 31 32 33 34 35 36 37{012345678\x7F*.}");
}

}  // namespace Qxmcslib_ns
