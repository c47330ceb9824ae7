#include <QXMCSLib/DeviceAddr.h>
#include <QXMData/Core/BlockObjectIO.h>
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
        TRequest request;
        request.Sequence = ++FSequence;
        request.Slot = slot;
        request.Handle = handle;
        request.Arguments = std::move(arguments);
        const auto answer = FCore.Serve(request);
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
    EXPECT_FALSE(FCore.Serve(request).has_value());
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
    const auto open = [&core](std::uint32_t pid) {
        Qxmcslib_ns::TDeviceAddr address(nullptr);
        address.SetPID(pid);
        address.SetDID(1);
        TVariant image;
        EXPECT_TRUE(Bo_ns::BlockObjectToVariant(&address, image, nullptr));
        TRequest request;
        request.Slot = 19;
        request.Handle = pid;
        request.Arguments = {image};
        return core.Serve(request).value().State;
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
    EXPECT_FALSE(ParseStandInArguments({"--remote", "127.0.0.1"}, options, error));
}

}  // namespace Csstandin_ns
