/*
 * Checks the fixed memory layout of TUDPMsg and its conversion from and to variants, singly and as
 * a list. The tests place bytes at known offsets, or compare the raw record through BytesOf, so
 * they depend on the record having no padding and on a little-endian host. For lists, ListOf makes
 * a header and a numbered body, and VariantToUDPMsgList cuts that into records by the size in the
 * header.
 */
#include <Platform/Base/Variant.h>
#include <QXMCSLib/UDPMsg.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Qxmcslib_ns {

namespace {

using TBytes = std::vector<std::uint8_t>;

// The pointer refers to the message itself and is valid just as long as that lives.
const std::uint8_t* BytesOf(const TUDPMsg& message)
{
    return reinterpret_cast<const std::uint8_t*>(&message);
}

// A broadcast list: the record size big-endian, two bytes nobody reads, then the records.
TBytes ListOf(std::uint16_t recordSize, std::size_t bodyBytes)
{
    TBytes list = {static_cast<std::uint8_t>(recordSize >> 8),
                   static_cast<std::uint8_t>(recordSize & 0xFF), 0xEE, 0xEE};
    // The filler runs from 1 to 251 and is never 0, so zeros in a record mean bytes that were not
    // copied. As 251 is no multiple of the record sizes, records differ: with size 160 the second
    // one starts with 161.
    for (std::size_t i = 0; i < bodyBytes; ++i)
        list.push_back(static_cast<std::uint8_t>(i % 251 + 1));
    return list;
}

}  // namespace

TEST(UDPMsgTest, NewRecordIsAllZero)
{
    const TUDPMsg message;
    for (std::size_t i = 0; i < sizeof message; ++i)
        ASSERT_EQ(BytesOf(message)[i], 0) << i;
}

TEST(UDPMsgTest, VariantHoldsTheFirst176BytesAsInMemory)
{
    // Data starts at offset 8 and Len at 172. Reserved3 is the byte at 176, just past the 176
    // bytes of the variant, so its 0x77 must not appear.
    TUDPMsg message;
    message.FromIP = 0xC0A80001;
    message.Data[0] = 0x5A;
    message.Len = 0x0102;
    message.Reserved3 = 0x77;
    Platform::Com::TVariant out;
    ASSERT_TRUE(UDPMsgToVariant(message, out));
    EXPECT_EQ(out.VarType(), 0x2011);
    const TBytes* bytes = out.AsBytes();
    ASSERT_NE(bytes, nullptr);
    ASSERT_EQ(bytes->size(), 176u);
    // The variant keeps host order: 0xC0A80001 lies in memory as 01 00 A8 C0.
    EXPECT_EQ(TBytes(bytes->begin(), bytes->begin() + 4), (TBytes{0x01, 0x00, 0xA8, 0xC0}));
    EXPECT_EQ((*bytes)[8], 0x5A);
    EXPECT_EQ(TBytes(bytes->begin() + 172, bytes->end()), (TBytes{0x02, 0x01, 0x00, 0x00}));
}

TEST(UDPMsgTest, VariantOf176BytesLeavesTheLastByteZero)
{
    TUDPMsg message;
    // Set beforehand to show that the byte is cleared and not merely left alone.
    message.Reserved3 = 0x99;
    Platform::Com::TVariant in(TBytes(176, 0xAB));
    ASSERT_TRUE(VariantToUDPMsg(in, message));
    // A successful conversion empties the source variant.
    EXPECT_TRUE(in.IsEmpty());
    EXPECT_EQ(message.FromIP, 0xABABABABu);
    EXPECT_EQ(message.Reserved3, 0);
}

TEST(UDPMsgTest, VariantWithoutBytesLeavesAZeroRecord)
{
    TUDPMsg message;
    message.FromIP = 7;
    Platform::Com::TVariant in(u"text");
    EXPECT_FALSE(VariantToUDPMsg(in, message));
    // The record is cleared even though the conversion fails, so the old 7 is lost.
    EXPECT_EQ(message.FromIP, 0u);
}

TEST(UDPMsgTest, BroadcastAccessorsReadTheirFixedPlaces)
{
    TUDPMsg message;
    // Writes in host order at an offset from the start of the record; memcpy needs no alignment.
    auto put32 = [&](std::size_t offset, std::uint32_t value) {
        std::memcpy(reinterpret_cast<std::uint8_t*>(&message) + offset, &value, 4);
    };
    put32(8, 0x06061999);
    put32(12, 0x00012345);
    put32(16, 7);
    put32(20, 0x54455354);
    put32(24, 0xCAFE);
    const char name[10] = {'S', 't', 'u', 'd', 'i', 'o', 0, 0, 0, 0};
    std::memcpy(reinterpret_cast<std::uint8_t*>(&message) + 28, name, 10);
    const std::uint16_t count = 2;
    std::memcpy(reinterpret_cast<std::uint8_t*>(&message) + 38, &count, 2);
    put32(40, 0x11);
    put32(164, 0x99);
    EXPECT_EQ(message.GetBroadcastID(), 0x06061999u);
    EXPECT_EQ(message.GetMAC(), 0x00012345u);
    EXPECT_EQ(message.GetDID(), 7u);
    EXPECT_EQ(message.GetPID(), 0x54455354u);
    EXPECT_EQ(message.GetTS(), 0xCAFEu);
    EXPECT_EQ(message.GetDeviceName(), u"Studio");
    EXPECT_EQ(message.GetModuleCount(), 2);
    EXPECT_EQ(message.GetModuleEntry(0), 0x11u);
    // Entry i lies at 40 + 4 * i, so entry 31 is at 164. The module count of 2 does not limit the
    // index, but the table ends after 32 entries and index 32 gives 0.
    EXPECT_EQ(message.GetModuleEntry(31), 0x99u);
    EXPECT_EQ(message.GetModuleEntry(32), 0u);
}

TEST(UDPMsgTest, NameOfTenBytesHasNoTerminator)
{
    TUDPMsg message;
    std::memcpy(reinterpret_cast<std::uint8_t*>(&message) + 28, "ABCDEFGHIJ", 10);
    // Data[30] is offset 38, directly behind the name at 28 to 37. A reader that looked for a NUL
    // would take the K along.
    message.Data[30] = 'K';  // the module count right after the name
    EXPECT_EQ(message.GetDeviceName(), u"ABCDEFGHIJ");
}

TEST(UDPMsgTest, CANAccessorsReadTheirFixedPlaces)
{
    TUDPMsg message;
    message.Data[8] = 3;
    message.Data[9] = 2;
    const std::uint32_t id = 0x0F100123;
    std::memcpy(message.Data + 10, &id, 4);
    message.Data[14] = 0x41;
    message.Data[21] = 0x48;
    message.Len = 1000;  // not looked at
    EXPECT_EQ(message.GetCANLen(), 3);
    EXPECT_EQ(message.GetCANTransferID(), 2);
    EXPECT_EQ(message.GetCANID(), 0x0F100123u);
    EXPECT_EQ(message.GetCANData(0), 0x41);
    // Bytes up to index 7 can be read although the CAN length is 3; index 8 is outside the field
    // and gives 0.
    EXPECT_EQ(message.GetCANData(7), 0x48);
    EXPECT_EQ(message.GetCANData(8), 0);
}

TEST(UDPMsgListTest, WholeRecordsOfTheGivenSize)
{
    Platform::Com::TVariant in(ListOf(160, 2 * 160));
    std::vector<TUDPMsg> messages;
    ASSERT_TRUE(VariantToUDPMsgList(in, messages));
    EXPECT_TRUE(in.IsEmpty());
    ASSERT_EQ(messages.size(), 2u);
    // Built again for the comparison because the conversion emptied the variant.
    const TBytes list = ListOf(160, 2 * 160);
    for (std::size_t r = 0; r < 2; ++r) {
        const std::uint8_t* bytes = BytesOf(messages[r]);
        // Record r starts at 4 + 160 * r, behind the four header bytes. The 17 bytes that a
        // 160-byte record does not supply must be zero.
        EXPECT_EQ(std::memcmp(bytes, list.data() + 4 + 160 * r, 160), 0);
        for (std::size_t i = 160; i < 177; ++i)
            EXPECT_EQ(bytes[i], 0) << r << ":" << i;
    }
}

TEST(UDPMsgListTest, CountComesFromTheBytesNotTheHeader)
{
    struct TCase
    {
        const char* Name;
        TBytes List;
        std::size_t Expected;
    };
    // The count is the number of body bytes divided by the record size, rounded down: 400 / 160
    // gives 2. A size of 0 and input shorter than the header give an empty list, yet count as
    // success.
    const TCase cases[] = {
        {"size 0", ListOf(0, 400), 0},
        {"three bytes", TBytes{0x00, 0xA0, 0x00}, 0},
        {"empty", TBytes{}, 0},
        {"header only", ListOf(160, 0), 0},
        {"two and a half records", ListOf(160, 2 * 160 + 80), 2},
        // A header promising five records over the bytes of two.
        {"five promised",
         [] {
             TBytes list = ListOf(177, 2 * 177);
             list[2] = 0;
             list[3] = 5;
             return list;
         }(),
         2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Platform::Com::TVariant in(c.List);
        // Three old records are there beforehand, so the test also shows that the list is replaced
        // and not appended to.
        std::vector<TUDPMsg> messages(3);
        ASSERT_TRUE(VariantToUDPMsgList(in, messages));
        EXPECT_EQ(messages.size(), c.Expected);
    }
}

TEST(UDPMsgListTest, RecordsLargerThanTheRecordGiveTheirFirst177Bytes)
{
    const TBytes list = ListOf(200, 2 * 200);
    Platform::Com::TVariant in(list);
    std::vector<TUDPMsg> messages;
    ASSERT_TRUE(VariantToUDPMsgList(in, messages));
    ASSERT_EQ(messages.size(), 2u);
    // The step between records stays 200 although 177 bytes are kept, so the second record starts
    // at 204.
    EXPECT_EQ(std::memcmp(BytesOf(messages[1]), list.data() + 4 + 200, 177), 0);
}

TEST(UDPMsgListTest, VariantWithoutBytesLeavesTheList)
{
    Platform::Com::TVariant in(std::uint32_t{1});
    std::vector<TUDPMsg> messages(2);
    EXPECT_FALSE(VariantToUDPMsgList(in, messages));
    // On failure the list keeps its content, unlike the single record, which is cleared.
    EXPECT_EQ(messages.size(), 2u);
}

}  // namespace Qxmcslib_ns
