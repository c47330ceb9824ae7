#include <QXMCSLib/DeviceAddr.h>
#include <StandIns/DeviceSim/SimDevice.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace Devsim_ns {

TEST(SimDeviceTest, AnAddressNamesTheDeviceByIdsThenIPThenMAC)
{
    const TSimDevice device(
        {3, 4, 0xAB123456, 0xC0A8010A, u"Stage-Box-Left", 0x01020304, 8, u"Hardware-Name-Long", 0});
    EXPECT_EQ(device.Identity().Name, u"Stage-Box-");  // cut to the records' 10 characters
    EXPECT_EQ(device.Identity().HardwareName, u"Hardware-N");
    const struct
    {
        std::uint32_t PID, DID, IP, MAC;
        bool Matches;
    } cases[] = {
        {3, 4, 0, 0, true},          {3, 5, 0xC0A8010A, 0, false},  // ids given: they decide
        {0, 4, 0xC0A8010A, 0, true}, {0, 0, 0xC0A8010B, 0x123456, false},
        {0, 0, 0, 0xFF123456, true}, {0, 0, 0, 0x123457, false},
    };
    for (const auto& c : cases) {
        Qxmcslib_ns::TDeviceAddr address(nullptr);
        address.SetPID(c.PID);
        address.SetDID(c.DID);
        address.SetIP(c.IP);
        address.SetMAC(c.MAC);
        EXPECT_EQ(device.Matches(address), c.Matches) << c.PID << " " << c.DID << " " << c.IP;
    }
}

TEST(SimDeviceTest, EachFaultKnobActsOnce)
{
    TSimDevice device({});
    device.FailNextCall(static_cast<Platform::Com::HRESULT>(0x80004005u));
    device.AnswerNextCallWithState(9);
    device.NeverAnswerNextCall();
    EXPECT_EQ(device.TakeFailure(), static_cast<Platform::Com::HRESULT>(0x80004005u));
    EXPECT_EQ(device.TakeOddState(), 9);
    EXPECT_TRUE(device.TakeNeverAnswer());
    EXPECT_EQ(device.TakeFailure(), std::nullopt);
    EXPECT_EQ(device.TakeOddState(), std::nullopt);
    EXPECT_FALSE(device.TakeNeverAnswer());
}

}  // namespace Devsim_ns

namespace Devsim_ns {

namespace {

using TBytes = std::vector<std::uint8_t>;

TSimDevice MakeDevice()
{
    return TSimDevice(TSimDeviceIdentity{});
}

TSimDevice BroadcastingDevice()
{
    TSimDeviceIdentity identity;
    identity.PID = 0x54455354;  // "TEST"
    identity.DID = 7;
    identity.MAC = 0x00123456;
    identity.IP = 0xC0A8010A;
    identity.Name = u"Studio A";
    identity.FirmwareVersion = 0x01020304;
    identity.DeviceType = 9;
    identity.HardwareName = u"HW-1";
    identity.TimeStamp = 0xCAFE;
    TSimDevice device(identity);
    device.SetModules({{0x1234, 5}, {0xBEEF, 0x80}});
    return device;
}

}  // namespace

TEST(SimDeviceBlocksTest, NamesGoOutInTheirParts)
{
    auto device = MakeDevice();
    device.SendSetupName(0x112A, 5, "Microphone 1");
    device.SendFaderName(0x0102, "Lead");
    const std::vector<TBytes> expected = {
        {8, 0, 0x01, 0x00, 0x2A, 0x11, 5, 0, 'M', 'i', 'c', 'r', 'o', 'p'},
        {8, 0, 0x01, 0x00, 0x2A, 0x11, 5, 1, 'h', 'o', 'n', 'e', ' ', '1'},
        {8, 0, 0x01, 0x00, 0x14, 0x11, 0x01, 0x02, 0, 0, 'L', 'e', 'a', 'd'},
        {8, 0, 0x01, 0x00, 0x14, 0x11, 0x01, 0x02, 1, 0, ' ', ' ', ' ', ' '},
        {8, 0, 0x01, 0x00, 0x14, 0x11, 0x01, 0x02, 2, 0, ' ', ' ', ' ', ' '},
        {8, 0, 0x01, 0x00, 0x14, 0x11, 0x01, 0x02, 3, 0, ' ', ' ', ' ', ' '},
    };
    EXPECT_EQ(device.TakeSent(), expected);
    EXPECT_TRUE(device.TakeSent().empty());
}

TEST(SimDeviceBlocksTest, RequestsAreAnsweredWithTheirDataAndTransferId)
{
    auto device = MakeDevice();
    device.SetAnswer(0x500, 0x501);
    device.Receive({2, 3, 0x00, 0x05, 0x00, 0x00, 0xAA, 0xBB, 0, 0, 0, 0, 0, 0});
    device.Receive({2, 0, 0x99, 0x05, 0x00, 0x00, 0xAA, 0xBB, 0, 0, 0, 0, 0, 0});  // no answer set
    EXPECT_EQ(device.TakeSent(),
              (std::vector<TBytes>{{2, 3, 0x01, 0x05, 0x00, 0x00, 0xAA, 0xBB, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(device.Received().size(), 2u);

    device.CorruptAnswerByte(1);
    device.Receive({2, 0, 0x00, 0x05, 0x00, 0x00, 0xAA, 0xBB, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(device.TakeSent()[0][7], 0x44);

    device.DropSentBlock(1);
    device.Receive({2, 0, 0x00, 0x05, 0x00, 0x00, 0xAA, 0xBB, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(device.TakeSent().empty());

    device.NeverAnswerRequests(true);
    device.Receive({2, 0, 0x00, 0x05, 0x00, 0x00, 0xAA, 0xBB, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(device.TakeSent().empty());
}

TEST(SimDeviceBlocksTest, ErrorMessagesAndConnectActions)
{
    auto device = MakeDevice();
    device.OnConnect([](TSimDevice& d) { d.SendErrorMessage(0x0203, 1); });
    device.Connected();
    EXPECT_EQ(device.TakeSent(),
              (std::vector<TBytes>{{8, 0, 0x03, 0x02, 0x10, 0x0F, 1, 0x02, 0x03, 0, 0, 0, 0, 0}}));
}

}  // namespace Devsim_ns

namespace Devsim_ns {

TEST(SimDeviceBlocksTest, ErrorBroadcastsInBothGenerations)
{
    TSimDeviceIdentity identity;
    identity.IP = 0xC0A8010A;
    TSimDevice device(identity);
    device.BroadcastErrorMessageV4(0x0203, 1);
    device.BroadcastErrorMessageV6(0x0203, 1);
    std::vector<std::uint8_t> v4(176, 0);
    const std::vector<std::uint8_t> head = {0x0A, 0x01, 0xA8, 0xC0, 0, 0,    0,   0, 0,
                                            0,    0,    0,    0,    0, 0,    0,   8, 0,
                                            0x03, 0x02, 0x10, 0x0F, 1, 0x02, 0x03};
    std::copy(head.begin(), head.end(), v4.begin());
    v4[172] = 30;
    EXPECT_EQ(device.TakeBroadcastsV4(), std::vector<std::vector<std::uint8_t>>{v4});
    EXPECT_EQ(device.TakeBroadcastsV6(),
              (std::vector<std::vector<std::uint8_t>>{
                  {0xFE, 0x00, 0x00, 0x02, 1, 0x02, 0x03, 0, 0, 0, 0, 0}}));
    EXPECT_TRUE(device.TakeBroadcastsV4().empty());
}

TEST(SimDeviceTest, ModulesBeyond32AreLeftOut)
{
    TSimDevice device({});
    device.SetModules(std::vector<TSimModule>(33, TSimModule{1, 2}));
    EXPECT_EQ(device.Modules().size(), 32u);
}

TEST(SimDeviceTest, TheV4BroadcastRecordLaysOutTheDeviceInHostOrder)
{
    const std::vector<std::uint8_t> record = BroadcastingDevice().V4BroadcastRecord();
    std::vector<std::uint8_t> expected(176, 0);
    const std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> fields = {
        {0, {0x0A, 0x01, 0xA8, 0xC0}},   // FromIP
        {8, {0x99, 0x19, 0x06, 0x06}},   // the broadcast's id
        {12, {0x56, 0x34, 0x12, 0x00}},  // MAC
        {16, {0x07, 0x00, 0x00, 0x00}},  // DID
        {20, {0x54, 0x53, 0x45, 0x54}},  // PID
        {24, {0xFE, 0xCA, 0x00, 0x00}},  // TS
        {28, {'S', 't', 'u', 'd', 'i', 'o', ' ', 'A', 0, 0}},
        {38, {0x02, 0x00}},               // module count
        {40, {0x34, 0x12, 0x05, 0x00}},   // module 1: part number, type
        {44, {0xEF, 0xBE, 0x80, 0x00}},   // module 2
        {172, {0xA0, 0x00, 0x00, 0x00}},  // Len: the 160 payload bytes
    };
    for (const auto& [offset, bytes] : fields)
        std::copy(bytes.begin(), bytes.end(),
                  expected.begin() + static_cast<std::ptrdiff_t>(offset));
    EXPECT_EQ(record, expected);
}

TEST(SimDeviceTest, TheV6AnnouncementIsTheIdThenTheDeviceRecordsImage)
{
    const std::vector<std::uint8_t> expected = {
        0xFE, 0x06, 0x20, 0x05,                            // the announcement's id
        0x00, 0x00, 0x00, 0x2A,                            // the object's block, 42 bytes
        0x01, 0x00, 0x00, 0x26,                            // "Values", 38 bytes
        0x00, 0x12, 0x34, 0x56,                            // MAC
        0x07,                                              // DID
        0x54, 0x45, 0x53, 0x54,                            // PID
        0x00, 0x00, 0xCA, 0xFE,                            // TS
        'H',  'W',  '-',  '1',  0,   0,   0,   0,   0, 0,  // HardwareName
        'S',  't',  'u',  'd',  'i', 'o', ' ', 'A', 0, 0,  // DeviceName
        0x01, 0x02, 0x03, 0x04,                            // FirmwareVersion
        0x09,                                              // DeviceType
    };
    EXPECT_EQ(BroadcastingDevice().V6Announcement(), expected);
}

}  // namespace Devsim_ns

namespace Devsim_ns {

TEST(SimDeviceGlobalLogicTest, AnAcceptedSwitchSetsTheLogicAndIsAnsweredWithItsStateReport)
{
    TSimDevice device({1, 2, 0, 0xC0A8010A, u"Studio A", 0, 0, u"", 0});
    // The switch as the program sends it: all devices, guard, project "QV01", kind, index 6.
    std::vector<std::uint8_t> command(176, 0);
    const std::uint8_t head[] = {0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0,    0x53,
                                 0x57, 0x47, 0x4C, 0x51, 0x56, 0x30, 0x31, 0x03, 0x00,
                                 0x11, 0x50, 0x00, 0x00, 0x00, 0x06, 0x01};
    std::copy(std::begin(head), std::end(head), command.begin());
    command[172] = 17;
    device.ReceiveUDP(command);
    EXPECT_EQ(device.GlobalLogicState(6), 1);
    const auto reports = device.TakeBroadcastsV4();
    ASSERT_EQ(reports.size(), 1u);
    const std::vector<std::uint8_t>& report = reports[0];
    ASSERT_EQ(report.size(), 176u);
    // The sender in host order, the project id big-endian, the kind, index and state.
    const std::uint8_t expected[] = {0x0A, 0x01, 0xA8, 0xC0, 0,    0,    0,    0, 0,
                                     0,    0,    0,    0x31, 0x30, 0x56, 0x51, 0, 0,
                                     0x00, 0x00, 0x50, 0x11, 0x00, 0x06, 0x01};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), report.begin()));
    EXPECT_EQ(device.ReceivedUDP().size(), 1u);
}

TEST(SimDeviceGlobalLogicTest, RecordsWithoutTheGuardOrKindOrBeyondTheLogicsAreOnlyKept)
{
    TSimDevice device({});
    std::vector<std::uint8_t> base(176, 0);
    const std::uint8_t head[] = {0x53, 0x57, 0x47, 0x4C, 0, 0, 0, 0, 0x03, 0x00, 0x11, 0x50};
    std::copy(std::begin(head), std::end(head), base.begin() + 8);
    base[24] = 1;
    std::vector<std::vector<std::uint8_t>> records(4, base);
    records[0][8] = 0x54;    // another guard
    records[1][18] = 0x12;   // another kind
    records[2][22] = 0x01;   // index 256
    records[3].resize(100);  // cut short
    for (const auto& record : records)
        device.ReceiveUDP(record);
    EXPECT_TRUE(device.TakeBroadcastsV4().empty());
    EXPECT_EQ(device.ReceivedUDP().size(), 4u);
    EXPECT_EQ(device.GlobalLogicState(0), 0);
}

}  // namespace Devsim_ns

namespace Devsim_ns {

TEST(SimDeviceModuleAssignTest, AnAssignmentForTheDeviceIsAnsweredWithTheUnitItNames)
{
    TSimDevice device({0x51584D37, 0x12, 0, 0xC0A8010A, u"Studio A", 0, 0, u"", 0});
    const std::vector<std::uint8_t> assign = {0xFE, 0x00, 0x00, 0x08, 0x51, 0x58,
                                              0x4D, 0x37, 0x12, 0x00, 0x2A};
    device.ReceiveUDPV6(assign);
    std::vector<std::vector<std::uint8_t>> answers = device.TakeBroadcastsV6();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (std::vector<std::uint8_t>{0xFE, 0x00, 0x00, 0x08, 0x51, 0x58, 0x4D, 0x37,
                                                     0x12, 0x00, 0x00}));
    device.SetAssignReplyUnit(5);
    device.ReceiveUDPV6(assign);
    answers = device.TakeBroadcastsV6();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0][9], 0x00);
    EXPECT_EQ(answers[0][10], 0x05);
    EXPECT_EQ(device.ReceivedUDPV6().size(), 2u);
}

TEST(SimDeviceModuleAssignTest, OtherDevicesCalibrationsAndShortMessagesAreOnlyKept)
{
    TSimDevice device({0x51584D37, 0x12, 0, 0xC0A8010A, u"Studio A", 0, 0, u"", 0});
    const std::vector<std::vector<std::uint8_t>> cases = {
        {0xFE, 0x00, 0x00, 0x08, 0x51, 0x58, 0x4D, 0x38, 0x12, 0x00, 0x2A},  // other PID
        {0xFE, 0x00, 0x00, 0x08, 0x51, 0x58, 0x4D, 0x37, 0x13, 0x00, 0x2A},  // other DID
        {0xFE, 0x00, 0x00, 0x07, 0x51, 0x58, 0x4D, 0x37, 0x12, 0x00, 0x2A},  // calibrate
        {0xFE, 0x00, 0x00, 0x08, 0x51, 0x58, 0x4D, 0x37, 0x12, 0x00},        // too short
    };
    for (const auto& bytes : cases)
        device.ReceiveUDPV6(bytes);
    EXPECT_TRUE(device.TakeBroadcastsV6().empty());
    EXPECT_EQ(device.ReceivedUDPV6().size(), cases.size());
}

}  // namespace Devsim_ns
