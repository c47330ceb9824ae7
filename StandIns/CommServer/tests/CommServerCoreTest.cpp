#include <QXMCSLib/BCDevice.h>
#include <QXMCSLib/DeviceAddr.h>
#include <QXMCSLib/UDPMsg.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <StandIns/CommServer/CommServerCore.h>
#include <StandIns/CommServer/StandInServer.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace Csstandin_ns {

namespace {

using Platform::Com::TVariant;
using Qxmcslib_ns::CommWire::TAnswer;
using Qxmcslib_ns::CommWire::TRequest;

class CommServerCoreTest : public testing::Test
{
protected:
    CommServerCoreTest()
    {
        FCore.AddDevice(FDevice);
        FCore.SetProgramPath(u"/opt/qxm/qxmcs-standin");
    }

    TAnswer Call(std::uint16_t slot, std::uint32_t handle, std::vector<TVariant> arguments = {})
    {
        return CallOver(FConnection, slot, handle, std::move(arguments));
    }

    TAnswer CallOver(TCommServerCore::TConnectionId connection,
                     std::uint16_t slot,
                     std::uint32_t handle,
                     std::vector<TVariant> arguments = {})
    {
        TRequest request;
        request.Sequence = ++FSequence;
        request.Slot = slot;
        request.Handle = handle;
        request.Arguments = std::move(arguments);
        const auto answer = FCore.Serve(connection, request);
        EXPECT_TRUE(answer.has_value());
        EXPECT_EQ(answer ? answer->Sequence : 0, request.Sequence);
        return answer.value_or(TAnswer{});
    }

    static TVariant Image(std::uint32_t pid, std::uint32_t did)
    {
        Qxmcslib_ns::TDeviceAddr address(nullptr);
        address.SetPID(pid);
        address.SetDID(did);
        TVariant image;
        EXPECT_TRUE(Bo_ns::BlockObjectToVariant(&address, image, nullptr));
        return image;
    }

    static Devsim_ns::TSimDeviceIdentity Identity()
    {
        Devsim_ns::TSimDeviceIdentity identity;
        identity.PID = 3;
        identity.DID = 4;
        identity.MAC = 0x123456;
        return identity;
    }

    std::shared_ptr<Devsim_ns::TSimDevice> FDevice =
        std::make_shared<Devsim_ns::TSimDevice>(Identity());
    TCommServerCore FCore;
    const TCommServerCore::TConnectionId FConnection = FCore.Connect();
    std::uint32_t FSequence = 0;
};

}  // namespace

TEST_F(CommServerCoreTest, OpensSendsAndClosesPerClient)
{
    EXPECT_EQ(Call(19, 11, {Image(3, 5)}).State, 13);  // unknown device
    EXPECT_EQ(Call(14, 11, {TVariant(std::vector<std::uint8_t>{1})}).State, 3);
    EXPECT_EQ(Call(19, 11, {Image(3, 4)}).State, 0);
    EXPECT_EQ(FCore.ConnectedDevice(11), FDevice);
    EXPECT_EQ(FCore.OpenedImage(11), *Image(3, 4).AsBytes());
    EXPECT_EQ(FCore.ConnectedDevice(12), nullptr);
    EXPECT_EQ(Call(14, 11, {TVariant(std::vector<std::uint8_t>{1, 2})}).State, 0);
    EXPECT_EQ(FDevice->Received(), (std::vector<std::vector<std::uint8_t>>{{1, 2}}));
    EXPECT_EQ(Call(7, 11).State, 0);
    EXPECT_EQ(Call(7, 11).State, 11);
    EXPECT_EQ(Call(25, 11).State, 11);
}

TEST_F(CommServerCoreTest, AHandleBelongsToTheConnectionThatNamedItFirst)
{
    TCapturedFormatter log{u"-debug:0x8006"};
    ASSERT_EQ(Call(19, 11, {Image(3, 4)}).State, 0);
    const auto other = FCore.Connect();
    const TVariant block(std::vector<std::uint8_t>{1, 2});
    // Nothing the other connection sends under the handle reaches the client's entry.
    const struct
    {
        std::uint16_t Slot;
        std::vector<TVariant> Arguments;
    } calls[] = {
        {7, {}},
        {25, {}},
        {14, {block}},
        {17, {TVariant(1u), TVariant(1u)}},
        {19, {Image(3, 4)}},
        {33, {TVariant(TCommServerCore::TestControlNeverAnswer), TVariant()}},
    };
    for (const auto& c : calls) {
        const TAnswer refused = CallOver(other, c.Slot, 11, c.Arguments);
        EXPECT_EQ(refused.Result, Platform::Com::E_ACCESSDENIED) << c.Slot;
    }
    EXPECT_EQ(log.LinesWith(u"refused client handle 11: another connection holds it").size(),
              std::size(calls));
    EXPECT_TRUE(FDevice->Received().empty());
    EXPECT_EQ(FCore.ConnectedDevice(11), FDevice);
    EXPECT_EQ(Call(14, 11, {block}).State, 0);
    EXPECT_EQ(Call(25, 11).State, 7);
    EXPECT_EQ(Call(7, 11).State, 0);
    // What concerns no client is served to everyone.
    EXPECT_EQ(CallOver(other, 9, 11).Value.AsUInt32(), TCommServerCore::DefaultVersion);
    EXPECT_EQ(CallOver(other, 33, 11, {TVariant(0x80000001u), TVariant()}).State, 0);
    EXPECT_EQ(FCore.Handles(), std::vector<std::uint32_t>{11});
}

TEST_F(CommServerCoreTest, AConnectionHoldsAtMost64HandlesAndFreesThemWhenItEnds)
{
    TCapturedFormatter log{u"-debug:0x8006"};
    std::size_t refused = 0;
    for (std::uint32_t handle = 1; handle <= 10000; ++handle) {
        const TAnswer answer = Call(13, handle);
        if (answer.Result == Platform::Com::E_ACCESSDENIED)
            ++refused;
        else
            EXPECT_LE(handle, TCommServerCore::MaxHandlesPerConnection) << handle;
    }
    EXPECT_EQ(refused, 10000 - TCommServerCore::MaxHandlesPerConnection);
    EXPECT_EQ(FCore.Handles().size(), TCommServerCore::MaxHandlesPerConnection);
    EXPECT_EQ(log.LinesWith(u"refused client handle 65: the connection holds 64 handles").size(),
              1u);
    EXPECT_EQ(Call(13, 64).Result, 0);  // the ones it holds still serve
    // What concerns no client makes no entry, whatever handle it names.
    for (std::uint32_t handle = 20001; handle <= 21000; ++handle)
        EXPECT_EQ(Call(9, handle).Value.AsUInt32(), TCommServerCore::DefaultVersion);
    EXPECT_EQ(FCore.Handles().size(), TCommServerCore::MaxHandlesPerConnection);

    // Once it ended its handles are free for another, and it is served no more.
    ASSERT_EQ(Call(19, 1, {Image(3, 4)}).State, 0);
    FCore.Deliver(1, {0xEE});
    FCore.Disconnect(FConnection);
    EXPECT_TRUE(FCore.Handles().empty());
    EXPECT_EQ(FCore.ConnectedDevice(1), nullptr);
    EXPECT_EQ(Call(9, 0).Result, Platform::Com::E_ACCESSDENIED);
    const auto next = FCore.Connect();
    EXPECT_EQ(CallOver(next, 25, 1).State, 11);  // a fresh entry: no device, no old block
    EXPECT_EQ(FCore.Handles(), std::vector<std::uint32_t>{1});
    FCore.Deliver(2, {0xEE});  // nobody holds it: lost, no entry made
    EXPECT_EQ(FCore.Handles(), std::vector<std::uint32_t>{1});
}

TEST_F(CommServerCoreTest, ABlockLongerThanABlockIsRefused)
{
    ASSERT_EQ(Call(19, 1, {Image(3, 4)}).State, 0);
    const struct
    {
        std::size_t Bytes;
        std::int32_t State;
    } cases[] = {{262, 0}, {263, 19}, {16u * 1024 * 1024, 19}};
    for (const auto& c : cases)
        EXPECT_EQ(Call(14, 1, {TVariant(std::vector<std::uint8_t>(c.Bytes))}).State, c.State)
            << c.Bytes;
    ASSERT_EQ(FDevice->Received().size(), 1u);
    EXPECT_EQ(FDevice->Received()[0].size(), 262u);
}

TEST_F(CommServerCoreTest, AnswersVersionLocationAndRefusesUnknownCommands)
{
    const TAnswer version = Call(9, 0);
    EXPECT_EQ(version.Value.AsUInt32(), TCommServerCore::DefaultVersion);
    const TAnswer location = Call(33, 5, {TVariant(0x80000001u), TVariant()});
    ASSERT_NE(location.Value.AsString(), nullptr);
    EXPECT_EQ(*location.Value.AsString(), u"/opt/qxm/qxmcs-standin");
    EXPECT_EQ(Call(33, 5, {TVariant(0x12u), TVariant()}).State, 22);
    // The fault commands exist only with test control on.
    Call(19, 5, {Image(3, 4)});
    EXPECT_EQ(Call(33, 5, {TVariant(TCommServerCore::TestControlNeverAnswer), TVariant()}).State,
              22);
    EXPECT_EQ(Call(7, 5, {TVariant(1u)}).State, 22);  // a variant the slot does not have
}

TEST_F(CommServerCoreTest, EachClientHasItsOwnQueueThatDropsTheOldest)
{
    Call(19, 1, {Image(3, 4)});
    Call(19, 2, {Image(3, 4)});
    EXPECT_EQ(Call(25, 1).State, 7);
    for (std::size_t i = 0; i <= TCommServerCore::MaxQueuedBlocks; ++i)
        FCore.Deliver(1, {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8)});
    FCore.Deliver(2, {0xEE});
    // Block 0 was dropped: the first read says so and gives block 1.
    const TAnswer first = Call(25, 1);
    EXPECT_EQ(first.State, 1);
    EXPECT_EQ(*first.Value.AsBytes(), (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(Call(26, 1, {TVariant(300u)}).State, 0);
    const TAnswer other = Call(25, 2);
    EXPECT_EQ(other.State, 0);
    EXPECT_EQ(*other.Value.AsBytes(), std::vector<std::uint8_t>{0xEE});
    EXPECT_EQ(Call(25, 2).State, 7);
}

TEST_F(CommServerCoreTest, ADevicesBlocksWaitForRoomInTheQueueInsteadOfPushingOut)
{
    Call(19, 1, {Image(3, 4)});
    const std::size_t count = TCommServerCore::MaxQueuedBlocks + 10;
    for (std::size_t i = 0; i < count; ++i)
        FDevice->SendBlock(0x7E000000u + static_cast<std::uint32_t>(i), {});
    for (std::size_t i = 0; i < count; ++i) {
        const TAnswer answer = Call(25, 1);
        ASSERT_EQ(answer.State, 0) << i;
        const auto& bytes = *answer.Value.AsBytes();
        ASSERT_GE(bytes.size(), 6u);
        EXPECT_EQ(bytes[2] | (bytes[3] << 8), static_cast<int>(i & 0xFFFF)) << i;
    }
    EXPECT_EQ(Call(25, 1).State, 7);
}

TEST_F(CommServerCoreTest, TestControlSetsTheDevicesFaults)
{
    FCore.EnableTestControl(true);
    Call(19, 1, {Image(3, 4)});
    using Core = TCommServerCore;
    EXPECT_EQ(Call(33, 1, {TVariant(Core::TestControlOddState), TVariant(std::int32_t{9})}).State,
              0);
    EXPECT_EQ(Call(25, 1).State, 9);
    EXPECT_EQ(Call(25, 1).State, 7);
    const auto failure = static_cast<std::int32_t>(0x80004005u);
    Call(33, 1, {TVariant(Core::TestControlFailNext), TVariant(failure)});
    EXPECT_EQ(Call(25, 1).Result, failure);
    Call(33, 1, {TVariant(Core::TestControlNeverAnswer), TVariant()});
    TRequest request;
    request.Slot = 25;
    request.Handle = 1;
    EXPECT_FALSE(FCore.Serve(FConnection, request).has_value());
    EXPECT_EQ(Call(25, 1).State, 7);
}

TEST_F(CommServerCoreTest, TestControlSetsTheDevicesBlockKnobs)
{
    FCore.EnableTestControl(true);
    Call(19, 1, {Image(3, 4)});
    using Core = TCommServerCore;
    const auto command = [&](std::uint32_t which, std::int32_t value) {
        return Call(33, 1, {TVariant(which), TVariant(value)}).State;
    };
    FDevice->SetAnswer(0x500, 0x501);
    const std::vector<std::uint8_t> request = {2,    0, 0x00, 0x05, 0, 0, 0xAA,
                                               0xBB, 0, 0,    0,    0, 0, 0};

    ASSERT_EQ(command(Core::TestControlWrongByte, 0), 0);
    Call(14, 1, {TVariant(request)});
    EXPECT_EQ((*Call(25, 1).Value.AsBytes())[6], 0x55);
    ASSERT_EQ(command(Core::TestControlWrongByte, -1), 0);

    ASSERT_EQ(command(Core::TestControlNoAnswers, 1), 0);
    Call(14, 1, {TVariant(request)});
    EXPECT_EQ(Call(25, 1).State, 7);
    ASSERT_EQ(command(Core::TestControlNoAnswers, 0), 0);

    ASSERT_EQ(command(Core::TestControlDropBlock, 2), 0);
    ASSERT_EQ(command(Core::TestControlQueueBlocks, 3), 0);
    EXPECT_EQ(Call(25, 1).Value.AsBytes()->at(2), 0x00);  // 0x7E000000
    EXPECT_EQ(Call(25, 1).Value.AsBytes()->at(2), 0x02);  // the second was lost
    EXPECT_EQ(Call(25, 1).State, 7);

    // A wait that finds nothing tells the clock how long it took, overrun included.
    std::vector<std::uint32_t> waits;
    FCore.SetEmptyWait([&waits](std::uint32_t ms) { waits.push_back(ms); });
    ASSERT_EQ(command(Core::TestControlWaitOverrun, 60), 0);
    EXPECT_EQ(Call(26, 1, {TVariant(std::uint32_t{100})}).State, 7);
    EXPECT_EQ(Call(26, 1, {TVariant(std::uint32_t{100})}).State, 7);
    EXPECT_EQ(waits, (std::vector<std::uint32_t>{160, 100}));
    EXPECT_EQ(command(Core::TestControlQueueBlocks, 0), 0);
    EXPECT_EQ(Call(33, 1, {TVariant(Core::TestControlDropBlock), TVariant()}).State, 23);
}

}  // namespace Csstandin_ns

namespace Csstandin_ns {

TEST(StandInScenarioTest, ScenarioDevicesAreCutTo64)
{
    std::string text = "[Devices]\nCount=70\n";
    for (int n = 1; n <= 70; ++n)
        text += "[Device" + std::to_string(n) + "]\nPID=" + std::to_string(n) + "\nDID=1\n";
    std::ofstream("scenario.ini") << text;
    TCommServerCore core;
    ASSERT_TRUE(LoadScenario(u"scenario.ini", core));
    EXPECT_FALSE(LoadScenario(u"missing.ini", core));
    const auto connection = core.Connect();
    const auto open = [&core, connection](std::uint32_t pid) {
        Qxmcslib_ns::TDeviceAddr address(nullptr);
        address.SetPID(pid);
        address.SetDID(1);
        TVariant image;
        EXPECT_TRUE(Bo_ns::BlockObjectToVariant(&address, image, nullptr));
        TRequest request;
        request.Slot = 19;
        request.Handle = pid;
        request.Arguments = {image};
        return core.Serve(connection, request).value().State;
    };
    EXPECT_EQ(open(64), 0);
    EXPECT_EQ(open(65), 13);
}

TEST(StandInScenarioTest, ArgumentsAreRead)
{
    TStandInOptions options;
    std::string error;
    ASSERT_TRUE(ParseStandInArguments(
        {"-Embedding", "--version", "0x02030000", "--test-control", "--scenario", "s.ini"}, options,
        error));
    EXPECT_EQ(options.Version, 0x02030000u);
    EXPECT_TRUE(options.TestControl);
    EXPECT_EQ(options.Scenario, u"s.ini");
    EXPECT_FALSE(options.RegisterServer);
    EXPECT_FALSE(ParseStandInArguments({"--version", "12"}, options, error));
    EXPECT_FALSE(ParseStandInArguments({"--remote"}, options, error));
    ASSERT_TRUE(ParseStandInArguments({"--remote", "127.0.0.1"}, options, error));
    EXPECT_EQ(options.Remote, u"127.0.0.1");
}

namespace {

std::shared_ptr<Devsim_ns::TSimDevice> AnnouncingDevice(std::uint32_t mac, std::uint32_t ip)
{
    Devsim_ns::TSimDeviceIdentity identity;
    identity.PID = 0x54455354;
    identity.DID = 7;
    identity.MAC = mac;
    identity.IP = ip;
    identity.Name = u"Studio A";
    identity.HardwareName = u"HW-1";
    identity.FirmwareVersion = 0x01020304;
    identity.DeviceType = 9;
    identity.TimeStamp = 0xCAFE;
    auto device = std::make_shared<Devsim_ns::TSimDevice>(identity);
    device->SetModules({{0x1234, 5}});
    return device;
}

}  // namespace

TEST(CommServerBroadcastTest, TheV4ListHoldsOneRecordPerDevice)
{
    TCommServerCore core;
    core.AddDevice(AnnouncingDevice(0x123456, 0xC0A8010A));
    core.AddDevice(AnnouncingDevice(0x654321, 0xC0A8010B));
    TRequest request;
    request.Slot = 18;
    request.Arguments = {};
    TAnswer answer = core.Serve(core.Connect(), request).value();
    ASSERT_EQ(answer.State, 0);
    const auto* bytes = answer.Value.AsBytes();
    ASSERT_NE(bytes, nullptr);
    ASSERT_EQ(bytes->size(), 4u + 2 * 176);
    EXPECT_EQ((std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + 4)),
              (std::vector<std::uint8_t>{0x00, 0xB0, 0x00, 0x00}));

    std::vector<Qxmcslib_ns::TUDPMsg> list;
    ASSERT_TRUE(Qxmcslib_ns::VariantToUDPMsgList(answer.Value, list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].FromIP, 0xC0A8010Au);
    EXPECT_EQ(list[0].GetMAC(), 0x123456u);
    EXPECT_EQ(list[0].GetDID(), 7u);
    EXPECT_EQ(list[0].GetPID(), 0x54455354u);
    EXPECT_EQ(list[0].GetTS(), 0xCAFEu);
    EXPECT_EQ(list[0].GetDeviceName(), u"Studio A");
    EXPECT_EQ(list[0].GetModuleCount(), 1);
    EXPECT_EQ(list[1].GetMAC(), 0x654321u);
}

class CommServerBroadcastV6Test : public ::Testing::TQXMDataTest
{};

TEST_F(CommServerBroadcastV6Test, TheV6ListAnnouncesEachDevice)
{
    Qxmcslib_ns::RegisterUDPMsgV6Class();
    TCommServerCore core;
    core.AddDevice(AnnouncingDevice(0x123456, 0xC0A8010A));
    TRequest request;
    request.Slot = 30;
    TAnswer answer = core.Serve(core.Connect(), request).value();
    ASSERT_EQ(answer.State, 0);

    Qxmcslib_ns::TUDPMsgsV6 list(nullptr, 0, u"Msg", 0);
    ASSERT_TRUE(Bo_ns::BlockObjectFromVariant(&list, answer.Value, nullptr));
    ASSERT_EQ(list.Size(), 1u);
    Qxmcslib_ns::TUDPMsgV6* message = list[0];
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetFromIP(), 0xC0A8010Au);
    EXPECT_EQ(message->GetUDPID(), 0xFE062005u);
    auto* device = dynamic_cast<Qxmcslib_ns::TBCDevice*>(message->GetDevice());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetSerial(), 0x123456u);
    EXPECT_EQ(device->GetDID(), 7);
    EXPECT_EQ(device->GetPIDText(), u"TEST");
    EXPECT_EQ(device->GetHardwareName(), u"HW-1");
    EXPECT_EQ(device->GetDeviceName(), u"Studio A");
    EXPECT_EQ(device->GetFirmwareVersion(), 0x01020304u);
    EXPECT_EQ(device->GetDeviceType(), 9);
    EXPECT_EQ(device->GetTS(), 0xCAFEu);
}

TEST(StandInScenarioTest, ScenarioModulesAreReadAndCutTo32)
{
    std::string text = "[Devices]\nCount=1\n[Device1]\nPID=3\nDID=4\nHardwareName=HW-1\n"
                       "TimeStamp=51966\nModuleCount=40\n";
    for (int m = 1; m <= 40; ++m)
        text += "Module" + std::to_string(m) + "PN=" + std::to_string(0x100 + m) + "\nModule"
                + std::to_string(m) + "Type=" + std::to_string(m) + "\n";
    std::ofstream("modules.ini") << text;
    TCommServerCore core;
    ASSERT_TRUE(LoadScenario(u"modules.ini", core));
    Qxmcslib_ns::TDeviceAddr address(nullptr);
    address.SetPID(3);
    address.SetDID(4);
    TVariant image;
    ASSERT_TRUE(Bo_ns::BlockObjectToVariant(&address, image, nullptr));
    TRequest request;
    request.Slot = 19;
    request.Handle = 1;
    request.Arguments = {image};
    ASSERT_EQ(core.Serve(core.Connect(), request).value().State, 0);
    const auto device = core.ConnectedDevice(1);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Identity().HardwareName, u"HW-1");
    EXPECT_EQ(device->Identity().TimeStamp, 0xCAFEu);
    ASSERT_EQ(device->Modules().size(), 32u);
    EXPECT_EQ(device->Modules()[0], (Devsim_ns::TSimModule{0x101, 1}));
    EXPECT_EQ(device->Modules()[31], (Devsim_ns::TSimModule{0x120, 32}));
}

TEST(StandInScenarioTest, AControllerTypeMakesTheDeviceAnswerTheIdentityRequest)
{
    std::ofstream("identity.ini")
        << "[Devices]\nCount=2\n[Device1]\nPID=3\nDID=4\nFirmwareVersion=0x08020001\n"
           "ControllerType=742\nContainerVersion=0x0102\n[Device2]\nPID=3\nDID=5\n";
    TCommServerCore core;
    ASSERT_TRUE(LoadScenario(u"identity.ini", core));
    const auto connection = core.Connect();
    const auto open = [&core, connection](std::uint32_t did, std::uint32_t handle) {
        Qxmcslib_ns::TDeviceAddr address(nullptr);
        address.SetPID(3);
        address.SetDID(did);
        TVariant image;
        EXPECT_TRUE(Bo_ns::BlockObjectToVariant(&address, image, nullptr));
        TRequest request;
        request.Slot = 19;
        request.Handle = handle;
        request.Arguments = {image};
        EXPECT_EQ(core.Serve(connection, request).value().State, 0);
        return core.ConnectedDevice(handle);
    };
    // Length 0, transfer 9, id 0x40100106 in the block's byte order, no data.
    const std::vector<std::uint8_t> request = {0x00, 0x09, 0x06, 0x01, 0x10, 0x40};
    const auto identified = open(4, 1);
    ASSERT_NE(identified, nullptr);
    identified->Receive(request);
    const std::vector<std::vector<std::uint8_t>> answer = {
        {14,   0x09, 0x06, 0x01, 0x10, 0x40, 0x02, 0xE6, 0x08, 0x02,
         0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02}};
    EXPECT_EQ(identified->TakeSent(), answer);
    // Without a controller type the device keeps quiet, as before.
    const auto silent = open(5, 2);
    ASSERT_NE(silent, nullptr);
    silent->Receive(request);
    EXPECT_TRUE(silent->TakeSent().empty());
}

}  // namespace Csstandin_ns

#include <Platform/Base/TimeSource.h>
#include <Platform/Io/SocketStream.h>
#include <Platform/System/Folders.h>
#include <Platform/Threads/DetachedThread.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

namespace Csstandin_ns {

namespace {

// Real time for the threads to act on what just happened; the stand-in's own clock is the
// test's.
void LetThreadsRun()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

}  // namespace

TEST(StandInServeTest, EndsTwoSecondsAfterItsLastClientInVirtualTime)
{
    Platform::TManualTimeSource clock(5'000'000'000, 0);
    Platform::TTimeSourceScope scope(clock);
    TCommServerCore core;
    std::atomic<bool> ended{false};
    std::promise<int> code;
    Platform::StartDetachedThread([&core, &ended, &code] {
        code.set_value(ServeStandIn(core));
        ended = true;
    });
    const Platform::UString socket = Platform::RuntimeDir() + u"qxmcs.sock";
    std::unique_ptr<Platform::TSocketStream> client;
    for (int i = 0; i < 500 && !client; ++i) {
        client = Platform::TSocketStream::ConnectUnix(socket);
        if (!client)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(client, nullptr);
    LetThreadsRun();
    clock.Advance(10'000'000);  // a client is there: time does not end the stand-in
    LetThreadsRun();
    EXPECT_FALSE(ended);

    client.reset();
    LetThreadsRun();
    clock.Advance(1'999'000);
    LetThreadsRun();
    EXPECT_FALSE(ended);
    clock.Advance(1'000);
    auto result = code.get_future();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(result.get(), 0);
}

}  // namespace Csstandin_ns

namespace Csstandin_ns {

TEST_F(CommServerBroadcastV6Test, AModuleAssignmentSentToAllDevicesIsAnsweredByTheDeviceItNames)
{
    Qxmcslib_ns::RegisterUDPMsgV6Class();
    TCommServerCore core;
    auto device = AnnouncingDevice(0x123456, 0xC0A8010A);
    core.AddDevice(device);
    Qxmcslib_ns::TUDPMsgV6 assign(nullptr);
    assign.SetFromIP(0xFFFFFFFFu);
    assign.SetFromPort(2009);
    const std::uint8_t bytes[] = {0xFE, 0x00, 0x00, 0x08, 0x54, 0x45, 0x53, 0x54, 7, 0x00, 0x03};
    assign.GetData().Write(bytes, sizeof bytes);
    TRequest request;
    request.Slot = 29;
    request.Arguments.resize(1);
    ASSERT_TRUE(Bo_ns::BlockObjectToVariant(&assign, request.Arguments[0], nullptr));
    const auto client = core.Connect();
    ASSERT_EQ(core.Serve(client, request).value().State, 0);
    ASSERT_EQ(device->ReceivedUDPV6().size(), 1u);

    TRequest read;
    read.Slot = 28;
    TAnswer answer = core.Serve(client, read).value();
    ASSERT_EQ(answer.State, 0);
    Qxmcslib_ns::TUDPMsgV6 reply(nullptr);
    ASSERT_TRUE(Bo_ns::BlockObjectFromVariant(&reply, answer.Value, nullptr));
    EXPECT_EQ(reply.GetUDPID(), 0xFE000008u);
    EXPECT_EQ(reply.GetData().GetSize(), 11);
}

}  // namespace Csstandin_ns
