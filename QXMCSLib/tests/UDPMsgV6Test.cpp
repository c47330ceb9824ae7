/*
 * Checks how TUDPMsgV6 keeps the raw bytes of a message and decodes them on demand into one view:
 * a CAN block, a device, a routing or a logic object. The first four bytes are the id that selects
 * the view; the accessors decode when first asked and then reuse the result, which is why SetBytes
 * clears the views after changing the bytes. Further tests cover the block image of a message, the
 * byte swapping of the older format, and the creation of messages by a list through the class
 * broker.
 */
#include "RecordImages.h"

#include <Platform/Base/Variant.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMCSLib/BCDevice.h>
#include <QXMCSLib/BCLogic.h>
#include <QXMCSLib/BCRouting.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Qxmcslib_ns {

namespace {

using Testing::BigEndian;
using Testing::Join;
using Testing::TBytes;

// Lowest byte first, the counterpart of BigEndian: 0x01020304 becomes 04 03 02 01. This is the
// memory order of a little-endian host.
TBytes HostOrder(std::uint32_t value)
{
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// The block image of a device record as the compact binary form lays it out: the object's
// block (id 0, option 0, size 42), its "Values" block (id 1, option 0, size 38), then the
// values big-endian, the names as fixed 10-byte fields.
TBytes DeviceImage(std::uint32_t mac,
                   std::uint8_t did,
                   std::uint32_t pid,
                   std::uint32_t ts,
                   const char* hardwareName,
                   const char* deviceName,
                   std::uint32_t firmware,
                   std::uint8_t type)
{
    return Join({{0x00, 0x00, 0x00, 0x2A},
                 {0x01, 0x00, 0x00, 0x26},
                 BigEndian(mac),
                 {did},
                 BigEndian(pid),
                 BigEndian(ts),
                 Testing::Fixed(hardwareName, 10),
                 Testing::Fixed(deviceName, 10),
                 BigEndian(firmware),
                 {type}});
}

// Works on top of the data test base, whose setup provides the class broker that the registration
// needs. The message has no parent, and each test gets a new one.
class UDPMsgV6Test : public ::Testing::TQXMDataTest
{
protected:
    // Replaces the whole content and leaves the message undecoded. Without ClearViews a second
    // call in the same test would still get the view of the earlier bytes.
    void SetBytes(TUDPMsgV6& message, const TBytes& bytes)
    {
        Platform::TMemoryStream& data = message.GetData();
        data.Clear();
        if (!bytes.empty())
            data.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        message.ClearViews();
    }

    TUDPMsgV6 FMessage{nullptr};
};

}  // namespace

TEST_F(UDPMsgV6Test, NewMessageIsEmptyAndUndecoded)
{
    EXPECT_EQ(FMessage.GetFromIP(), 0u);
    EXPECT_EQ(FMessage.GetFromPort(), 0u);
    EXPECT_EQ(FMessage.GetData().GetSize(), 0);
    // NotDecoded differs from TooShort: the former means that no accessor has decoded yet, the
    // latter that decoding found fewer than four bytes.
    EXPECT_EQ(FMessage.GetCachedID(), TUDPMsgV6::NotDecoded);
    EXPECT_EQ(FMessage.GetClassInfo()->GetClassID(), &ClassID_TUDPMsgV6);
}

TEST_F(UDPMsgV6Test, IdIsReadBigEndianFromTheBytes)
{
    struct TCase
    {
        TBytes Bytes;
        std::uint32_t Expected;
    };
    // 12 34 56 78 reads as 0x12345678, and bytes after the fourth do not matter. FE FF FF FF is
    // the exception: it gives 0xFFFFFFFE, the reverse byte order.
    const TCase cases[] = {
        {{0xFE, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFE},
        {{0x12, 0x34, 0x56, 0x78}, 0x12345678},
        {{0xFE, 0x06, 0x20, 0x05, 0x01}, 0xFE062005},
    };
    for (const TCase& c : cases) {
        SetBytes(FMessage, c.Bytes);
        EXPECT_EQ(FMessage.GetUDPID(), c.Expected);
    }
}

TEST_F(UDPMsgV6Test, FewerThanFourBytesGiveNoIdAndNoView)
{
    TCapturedFormatter log{u"-debug:0x8003"};
    SetBytes(FMessage, {0xFE, 0x00});
    EXPECT_EQ(FMessage.GetUDPID(), 0u);
    // Counted before the view accessors run, so the one line belongs to GetUDPID alone.
    EXPECT_EQ(log.LinesWith(u"TUDPMsgV6::GetUDPID: data stream not valid").size(), 1u);
    EXPECT_EQ(FMessage.GetCB(), nullptr);
    EXPECT_EQ(FMessage.GetDevice(), nullptr);
    EXPECT_EQ(FMessage.GetCachedID(), TUDPMsgV6::TooShort);
}

TEST_F(UDPMsgV6Test, OtherV6IdsDecodeToACANBlockOfThePayload)
{
    SetBytes(FMessage, {0xFE, 0x00, 0x00, 0x02});
    QXMCANBlock* block = FMessage.GetCB();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->ID, 0xFE000002u);
    // The length counts the bytes after the id, so a message of just the id still gives a block,
    // with length 0.
    EXPECT_EQ(block->Len, 0);
    // The cached id is signed, so an id with the top bit set has to be cast for the comparison.
    EXPECT_EQ(FMessage.GetCachedID(), static_cast<std::int32_t>(0xFE000002));

    SetBytes(FMessage, {0xFE, 0x00, 0x00, 0x02, 0x41, 0x42, 0x43});
    block = FMessage.GetCB();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Len, 3);
    EXPECT_EQ(block->Data[0], 0x41);
    EXPECT_EQ(block->Data[2], 0x43);
    // Data behind the payload is zero, so nothing is left over from an earlier message.
    EXPECT_EQ(block->Data[3], 0);
}

TEST_F(UDPMsgV6Test, PayloadBeyondTheBlockGivesAnEmptyBlock)
{
    // The 300 bytes do not fit the block. They are dropped as a whole instead of being cut, and
    // just the id survives.
    SetBytes(FMessage, Join({{0xFE, 0x00, 0x12, 0x34}, TBytes(300, 0x55)}));
    QXMCANBlock* block = FMessage.GetCB();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->ID, 0xFE001234u);
    EXPECT_EQ(block->Len, 0);
    EXPECT_EQ(block->Data[0], 0);
}

TEST_F(UDPMsgV6Test, DeviceAnnouncementReadsTheDeviceImage)
{
    SetBytes(FMessage, Join({{0xFE, 0x06, 0x20, 0x05},
                             DeviceImage(0x00123456, 7, 0x54455354, 0xCAFE, "HW-1", "Studio A",
                                         0x01020304, 9)}));
    IBCDevice* device = FMessage.GetDevice();
    ASSERT_NE(device, nullptr);
    // Read results below 999 mean success; the truncated announcement further down gives 999 or
    // more.
    EXPECT_LT(FMessage.GetReadResult(), 999);
    EXPECT_EQ(device->GetSerial(), 0x00123456u);
    EXPECT_EQ(device->GetDID(), 7);
    EXPECT_EQ(device->GetPID(), 0x54455354u);
    // The PID is shown as its four ASCII characters, highest byte first: 54 45 53 54 is TEST.
    EXPECT_EQ(device->GetPIDText(), u"TEST");
    EXPECT_EQ(device->GetHardwareName(), u"HW-1");
    EXPECT_EQ(device->GetDeviceName(), u"Studio A");
    EXPECT_EQ(device->GetDeviceType(), 9);
    EXPECT_EQ(device->GetDeviceTypeName(), u"SeriesK7/JF");
    // The time stamp and the firmware version are read from the record class behind the interface.
    auto* record = dynamic_cast<TBCDevice*>(device);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetTS(), 0xCAFEu);
    EXPECT_EQ(record->GetFirmwareVersion(), 0x01020304u);
    // One message has one kind of view, so a device announcement gives no CAN block.
    EXPECT_EQ(FMessage.GetCB(), nullptr);
}

TEST_F(UDPMsgV6Test, TruncatedAnnouncementLeavesNoViewAndRetries)
{
    TBytes bytes = Join({{0xFE, 0x06, 0x20, 0x05}, DeviceImage(1, 2, 3, 4, "", "Name", 0, 1)});
    // Removes the type, the firmware version and the last five bytes of the name field, while the
    // size fields still promise 38 and 42 bytes.
    bytes.resize(bytes.size() - 10);
    SetBytes(FMessage, bytes);
    EXPECT_EQ(FMessage.GetDevice(), nullptr);
    EXPECT_GE(FMessage.GetReadResult(), 999);
    // A failed read is not remembered as decoded. That is what lets the accessor below succeed
    // without a call to ClearViews.
    EXPECT_EQ(FMessage.GetCachedID(), TUDPMsgV6::NotDecoded);
    EXPECT_EQ(FMessage.GetCB(), nullptr);

    // The bytes completed, the next accessor decodes again.
    Platform::TMemoryStream& data = FMessage.GetData();
    const TBytes rest(10, 0);
    // Writing has to continue at the end, whatever position the decoding attempt left; elsewhere
    // it would overwrite earlier bytes.
    data.SetPosition(data.GetSize());
    data.WriteBuffer(rest.data(), 10);
    EXPECT_NE(FMessage.GetDevice(), nullptr);
}

TEST_F(UDPMsgV6Test, ImageHoldsValuesThenTheBytes)
{
    FMessage.SetFromIP(0x0A000001);
    FMessage.SetFromPort(2009);
    SetBytes(FMessage, {0xFE, 0x00, 0x00, 0x02});
    Platform::Com::TVariant image;
    ASSERT_TRUE(Bo_ns::BlockObjectToVariant(&FMessage, image, &Bo_ns::DeviceCommVersion()));
    ASSERT_NE(image.AsBytes(), nullptr);
    // The message's block, "Values" (id 1) with the two numbers, then "&Data" with the bytes.
    const TBytes expected = {0x00, 0x00, 0x00, 0x14, 0x01, 0x00, 0x00, 0x08,
                             0x0A, 0x00, 0x00, 0x01, 0x00, 0x00, 0x07, 0xD9,
                             0x00, 0x00, 0x00, 0x04, 0xFE, 0x00, 0x00, 0x02};
    EXPECT_EQ(*image.AsBytes(), expected);
}

TEST_F(UDPMsgV6Test, NoDataFlagLeavesTheBytesOut)
{
    FMessage.SetFromIP(0x0A000001);
    SetBytes(FMessage, {0xFE, 0x00, 0x00, 0x02});
    Platform::TMemoryStream stream;
    // The flag is passed along with the filter options, so it belongs to this one write and not to
    // the message.
    auto filter = Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary, stream,
                                           Bo_ns::bffNoHeader | TUDPMsgV6::NoDataFlag,
                                           &Bo_ns::DeviceCommVersion());
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(Bo_ns::IsFilterSuccess(filter->Write(u"BO", &FMessage)));
    const auto bytes = stream.Bytes();
    // Without the data block the outer size falls from 20 to 12, the values block with its header.
    // The port was not set and is written as 0.
    const TBytes expected = {0x00, 0x00, 0x00, 0x0C, 0x01, 0x00, 0x00, 0x08,
                             0x0A, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(TBytes(bytes.begin(), bytes.end()), expected);
}

TEST_F(UDPMsgV6Test, AnnouncementTravelsThroughAVariant)
{
    FMessage.SetFromIP(0xC0A80102);
    FMessage.SetFromPort(2009);
    SetBytes(FMessage, Join({{0xFE, 0x06, 0x20, 0x05},
                             DeviceImage(0x42, 3, 0x41424344, 5, "", "Desk", 0x02041B00, 42)}));
    Platform::Com::TVariant image;
    ASSERT_TRUE(Bo_ns::BlockObjectToVariant(&FMessage, image, &Bo_ns::DeviceCommVersion()));

    // The image carries the addresses and raw bytes, so the copy has to decode the device itself.
    TUDPMsgV6 copy(nullptr);
    ASSERT_TRUE(Bo_ns::BlockObjectFromVariant(&copy, image, &Bo_ns::DeviceCommVersion()));
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(copy.GetFromIP(), 0xC0A80102u);
    EXPECT_EQ(copy.GetFromPort(), 2009u);
    IBCDevice* device = copy.GetDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetSerial(), 0x42u);
    EXPECT_EQ(device->GetDisplayName(), u"Desk");
    EXPECT_EQ(device->GetDeviceTypeName(), u"QN 8600E");
    // The version was sent as 0x02041B00 and is reported as 0x05630000, so for this device the
    // getter does not return the plain number. In the earlier announcement 0x01020304 with type 9
    // came back unchanged.
    EXPECT_EQ(dynamic_cast<TBCDevice*>(device)->GetFirmwareVersion(), 0x05630000u);
}

TEST_F(UDPMsgV6Test, ReadingTheMessageDecodesAfresh)
{
    SetBytes(FMessage, {0xFE, 0x00, 0x00, 0x02, 0x01});
    // Decodes once so that there is an old view which the read has to discard.
    ASSERT_NE(FMessage.GetCB(), nullptr);

    TUDPMsgV6 other(nullptr);
    SetBytes(other, {0xFE, 0x00, 0x00, 0x03, 0x01, 0x02});
    Platform::Com::TVariant image;
    ASSERT_TRUE(Bo_ns::BlockObjectToVariant(&other, image, &Bo_ns::DeviceCommVersion()));
    ASSERT_TRUE(Bo_ns::BlockObjectFromVariant(&FMessage, image, &Bo_ns::DeviceCommVersion()));
    // Reading drops the cached id but does not decode yet; that happens in GetCB below.
    EXPECT_EQ(FMessage.GetCachedID(), TUDPMsgV6::NotDecoded);
    QXMCANBlock* block = FMessage.GetCB();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->ID, 0xFE000003u);
    EXPECT_EQ(block->Len, 2);
}

TEST_F(UDPMsgV6Test, RoutingAndLogicIdsGiveTheirViews)
{
    SetBytes(FMessage, {0xFE, 0x10, 0x01, 0x02, 0x00, 0x00, 0x00, 0x01, 0x07, 0x00});
    ASSERT_NE(FMessage.GetRouting(), nullptr);
    // The DID is the byte at offset 8, behind the id and a four-byte number.
    EXPECT_EQ(FMessage.GetRouting()->GetDID(), 7);
    EXPECT_EQ(FMessage.GetCB(), nullptr);

    SetBytes(FMessage, {0xFE, 0x06, 0x20, 0x24, 0x00, 0x00, 0x00, 0x01, 0x05, 0x01});
    ASSERT_NE(FMessage.GetLogic(), nullptr);
    auto* logic = dynamic_cast<TBCLogic*>(FMessage.GetLogic());
    ASSERT_NE(logic, nullptr);
    // The id decides the base: 0xFE062024 gives 2000, 0xFE062023 below gives 0.
    EXPECT_EQ(logic->GetAddressBase(), 2000u);
    bool state = false;
    // The address joins the DID 5 in its top byte with the number 0x07D0, which is 2000, the first
    // address from this base. The last message byte 01 makes its state true.
    EXPECT_TRUE(logic->GetLogicState(0x050007D0, state));
    EXPECT_TRUE(state);

    SetBytes(FMessage, {0xFE, 0x06, 0x20, 0x23, 0x00, 0x00, 0x00, 0x01, 0x05});
    logic = dynamic_cast<TBCLogic*>(FMessage.GetLogic());
    // The pointer is fetched again because SetBytes dropped the view it came from.
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->GetAddressBase(), 0u);
}

TEST_F(UDPMsgV6Test, TextShowsIdLengthAndPayload)
{
    SetBytes(FMessage, {0xFE, 0x00, 0x00, 0x02, 0x41, 0x1F, 0x80, 0x7E});
    EXPECT_EQ(FMessage.ToText(false), u"0xFE000002   4 ");
    // The 4 is the payload length without the id. In the braces 41 and 7E appear as characters, 1F
    // becomes a dot and 80 a star.
    EXPECT_EQ(FMessage.ToText(true), u"0xFE000002   4 41 1F 80 7E {A.*~}");
}

// An older-format device broadcast in the sender's byte order (big-endian): id, MAC, DID,
// PID, TS as 32-bit numbers, the name, the module count and two module entries.
TBytes V4BroadcastBigEndian()
{
    return Join({BigEndian(0x06061999),
                 BigEndian(0x00ABCDEF),
                 BigEndian(7),
                 BigEndian(0x54455354),
                 BigEndian(0x01020304),
                 Testing::Fixed("Studio", 10),
                 {0x00, 0x02},
                 {0x12, 0x34, 0xAA, 0xBB},
                 {0x56, 0x78, 0xCC, 0xDD}});
}

TBytes V4BroadcastHostOrder()
{
    // The same broadcast as a little-endian host stores it. The name is text and keeps its order;
    // of each module entry just the first two bytes are a number, so 12 34 AA BB becomes 34 12 AA
    // BB.
    return Join({HostOrder(0x06061999),
                 HostOrder(0x00ABCDEF),
                 HostOrder(7),
                 HostOrder(0x54455354),
                 HostOrder(0x01020304),
                 Testing::Fixed("Studio", 10),
                 {0x02, 0x00},
                 {0x34, 0x12, 0xAA, 0xBB},
                 {0x78, 0x56, 0xCC, 0xDD}});
}

TEST_F(UDPMsgV6Test, OlderBroadcastReadsTheSameInBothByteOrders)
{
    for (const bool hostOrder : {false, true}) {
        SCOPED_TRACE(hostOrder);
        TUDPMsgV6 message(nullptr);
        // Set before the bytes are decoded, because it says that they are in host order already.
        // Swapping them again would spoil the numbers.
        message.SetNoSwap(hostOrder);
        SetBytes(message, hostOrder ? V4BroadcastHostOrder() : V4BroadcastBigEndian());
        auto* device = dynamic_cast<TBCDevice*>(message.GetDevice());
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->GetSerial(), 0x00ABCDEFu);
        EXPECT_EQ(device->GetDID(), 7);
        EXPECT_EQ(device->GetPID(), 0x54455354u);
        EXPECT_EQ(device->GetTS(), 0x01020304u);
        EXPECT_EQ(device->GetDeviceName(), u"Studio");
        // The older format carries neither a hardware name nor a firmware version, so these stay
        // empty and 0. The type 42 is not in the bytes either but supplied when decoding.
        EXPECT_EQ(device->GetHardwareName(), u"");
        EXPECT_EQ(device->GetFirmwareVersion(), 0u);
        EXPECT_EQ(device->GetDeviceType(), 42);
    }
}

TEST(SwapV4RecordTest, BroadcastFieldsAndModuleEntriesTurnToHostOrder)
{
    TBytes bytes = V4BroadcastBigEndian();
    TUDPMsgV6::SwapV4Record(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, V4BroadcastHostOrder());
}

TEST(SwapV4RecordTest, ShortBroadcastLeavesTheFieldsItCannotHold)
{
    // Cut after offset 14: the number at 12 is not whole and stays as it came.
    TBytes bytes = V4BroadcastBigEndian();
    // 14 bytes hold the numbers at 0, 4 and 8 plus half of the one at 12, which needs 16 bytes.
    // The swap must stay within the given size.
    bytes.resize(14);
    TUDPMsgV6::SwapV4Record(bytes.data(), bytes.size());
    const TBytes expected =
        Join({HostOrder(0x06061999), HostOrder(0x00ABCDEF), HostOrder(7), {0x54, 0x45}});
    EXPECT_EQ(bytes, expected);
}

TEST(SwapV4RecordTest, OtherMessagesSwapTheNumbersAtFourAndTen)
{
    // An id other than that of the broadcast selects this layout. The id at 0 is swapped as well,
    // while the bytes at 8 and 9 and those from 14 on keep their places.
    TBytes bytes = {0x12, 0x34, 0x56, 0x78, 0xA1, 0xA2, 0xA3, 0xA4,
                    0xB1, 0xB2, 0xC1, 0xC2, 0xC3, 0xC4, 0xD1};
    TUDPMsgV6::SwapV4Record(bytes.data(), bytes.size());
    const TBytes expected = {0x78, 0x56, 0x34, 0x12, 0xA4, 0xA3, 0xA2, 0xA1,
                             0xB1, 0xB2, 0xC4, 0xC3, 0xC2, 0xC1, 0xD1};
    EXPECT_EQ(bytes, expected);

    // The number at 10 needs 14 bytes. With 12 it is incomplete and stays as it came, while the
    // two before it are still swapped.
    TBytes cut = {0x12, 0x34, 0x56, 0x78, 0xA1, 0xA2, 0xA3, 0xA4, 0xB1, 0xB2, 0xC1, 0xC2};
    TUDPMsgV6::SwapV4Record(cut.data(), cut.size());
    EXPECT_EQ(cut,
              (TBytes{0x78, 0x56, 0x34, 0x12, 0xA4, 0xA3, 0xA2, 0xA1, 0xB1, 0xB2, 0xC1, 0xC2}));
}

TEST_F(UDPMsgV6Test, ShortOlderBroadcastGivesTheFieldsItHolds)
{
    TBytes bytes = V4BroadcastBigEndian();
    bytes.resize(14);
    SetBytes(FMessage, bytes);
    auto* device = dynamic_cast<TBCDevice*>(FMessage.GetDevice());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetSerial(), 0x00ABCDEFu);
    EXPECT_EQ(device->GetDID(), 7);
    // Half of the PID has arrived, but a partial number reads as 0 and not as its first bytes. The
    // missing tail does not make the device fail, unlike a truncated announcement of the newer
    // format.
    EXPECT_EQ(device->GetPID(), 0u);
    EXPECT_EQ(device->GetDeviceName(), u"");
}

TEST_F(UDPMsgV6Test, OlderMessageGivesACANBlockOfTheWholeMessage)
{
    SetBytes(FMessage,
             {0x12, 0x34, 0x56, 0x78, 0xA1, 0xA2, 0xA3, 0xA4, 0xB1, 0xB2, 0xC1, 0xC2, 0xC3, 0xC4});
    QXMCANBlock* block = FMessage.GetCB();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->ID, 0x12345678u);
    // For an older message the block holds all 14 bytes including the id, in swapped form; for a
    // newer one it holds just the payload behind the id.
    ASSERT_EQ(block->Len, 14);
    const TBytes expected = {0x78, 0x56, 0x34, 0x12, 0xA4, 0xA3, 0xA2,
                             0xA1, 0xB1, 0xB2, 0xC4, 0xC3, 0xC2, 0xC1};
    EXPECT_EQ(TBytes(block->Data, block->Data + 14), expected);
    EXPECT_EQ(FMessage.GetDevice(), nullptr);
}

TEST(UDPMsgV6RegistrationTest, WithoutABrokerOnlyADebugLine)
{
    // A plain TEST without the data fixture, so no broker has been set up. Registering then has to
    // return normally and leave one debug line.
    Platform::TDebugOutputCapture capture;
    RegisterUDPMsgV6Class();
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], u"Class Broker not initialized!");
}

TEST_F(UDPMsgV6Test, ListsCreateMessagesThroughTheBroker)
{
    // Has to come before the insert: the list asks the broker for its elements, and the broker can
    // make just the classes it knows.
    RegisterUDPMsgV6Class();
    EXPECT_STREQ(Bo_ns::TQXMClassBroker::GetInstance().GetClassName(&ClassID_TUDPMsgV6),
                 "Qxmcslib_ns::TUDPMsgV6");
    TUDPMsgsV6 list(nullptr, 0, u"Msg", 0);
    Bo_ns::IBlockObject* element = list.Insert(Bo_ns::END);
    auto* message = dynamic_cast<TUDPMsgV6*>(element);
    ASSERT_NE(message, nullptr);
    // An inserted message gets the list as its parent, unlike those made directly with a null
    // parent.
    EXPECT_EQ(message->GetParent(), &list);
    EXPECT_EQ(message->GetClassInfo()->GetClassID(), &ClassID_TUDPMsgV6);
}

}  // namespace Qxmcslib_ns
