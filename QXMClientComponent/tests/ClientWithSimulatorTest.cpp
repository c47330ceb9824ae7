#include "SimulatorClientFixture.h"

namespace Qxmcc_ns {

using Qxmcslib_ns::QXMCANBlock;
using ClientWithSimulatorTest = TSimulatorClientTest;

TEST_F(ClientWithSimulatorTest, WhatTheDeviceSendsOnConnectingReachesTheEvents)
{
    FDevice->OnConnect([](Devsim_ns::TSimDevice& d) {
        d.SendSetupName(0x112A, 5, "Microphone 1");
        d.SendFaderName(0x0102, "Lead Vocal");
        d.SendErrorMessage(0x0203, 1);
    });
    auto client = Make();
    client->SetPeriodicReadTimestamps(false);
    std::vector<Platform::UString> events;
    client->OnChSetupNameReceived = [&](TQXMCommunicationClient*, int id, Platform::UString& n) {
        events.push_back(u"ch " + Platform::Utf8ToUString(std::to_string(id)) + u" " + n);
    };
    client->OnFaderChNameReceived = [&](TQXMCommunicationClient*, int id, Platform::UString& n) {
        events.push_back(u"fader " + Platform::Utf8ToUString(std::to_string(id)) + u" " + n);
    };
    client->OnErrorMsgReceived = [&](TQXMCommunicationClient*, QXMCANBlock cb, TMessageSource ms,
                                     std::uint32_t) {
        events.push_back(u"error " + ms.Name + u" "
                         + Platform::Utf8ToUString(std::to_string(cb.Data[2])));
    };
    Qxmcslib_ns::TDeviceAddr address(nullptr);
    address.SetCK(TQXMConnectionKind::dckFixedIP);
    address.SetIP(DeviceIP);
    ASSERT_TRUE(client->OpenConnection(address));
    client->OnTimer();
    EXPECT_EQ(events, (std::vector<Platform::UString>{u"ch 5 Microphone 1", u"fader 258 Lead Vocal",
                                                      u"error 192.168.1.10 3"}));
}

TEST_F(ClientWithSimulatorTest, ARequestIsAnsweredByTheDevice)
{
    FDevice->SetAnswer(0x9A000004, 0x9A000005);
    auto client = MakeConnected();
    client->SetFileTransferID(2);
    auto request = MakeBlock(0x9A000004, 2, {0x12, 0x34});
    auto templ = MakeBlock(0x9A000005, 2, {0x12});
    ASSERT_TRUE(client->RequestBlockFiltered(request, templ, 0xFFFFFFFF, 0xFF, 0xFF00000000000000,
                                             300, 0x30000));
    EXPECT_EQ(templ.Data[1], 0x34);
    EXPECT_EQ(templ.TransferID, 2);

    // A device that never answers makes every try wait its time out, in virtual time.
    FDevice->NeverAnswerRequests(true);
    const std::int64_t start = NowMs();
    EXPECT_FALSE(client->RequestBlockFiltered(request, templ, 0xFFFFFFFF, 0xFF, 0, 300, 0));
    EXPECT_GE(NowMs() - start, 5 * 300);
    EXPECT_EQ(FDevice->Received().size(), 6u);
}

TEST_F(ClientWithSimulatorTest, HundredQueuedBlocksTakeTwoTicks)
{
    FDevice->OnConnect([](Devsim_ns::TSimDevice& d) {
        for (std::uint32_t i = 0; i < 100; ++i)
            d.SendBlock(0x7E000000 + i, {});
    });
    auto client = MakeConnected();
    client->SetPeriodicReadTimestamps(false);
    std::vector<std::uint32_t> ids;
    client->OnCANBlockReceived = [&](TQXMCommunicationClient*, QXMCANBlock cb, bool&) {
        ids.push_back(std::uint32_t{cb.ID});
    };
    client->DoTimerProc();
    EXPECT_EQ(ids.size(), 64u);
    client->DoTimerProc();
    ASSERT_EQ(ids.size(), 100u);
    EXPECT_EQ(ids.back(), 0x7E000063u);
}

}  // namespace Qxmcc_ns

namespace Qxmcc_ns {

TEST_F(ClientWithSimulatorTest, ErrorBroadcastsReachClientsNotConnectedToTheDevice)
{
    std::vector<std::pair<TMessageSource, std::uint32_t>> v4;
    std::vector<std::pair<TMessageSource, QXMCANBlock>> v6;
    const auto watch = [&](TQXMCommunicationClient& client) {
        client.SetPeriodicReadTimestamps(false);
        client.OnErrorMsgReceived = [&](TQXMCommunicationClient*, QXMCANBlock cb, TMessageSource ms,
                                        std::uint32_t) {
            v4.emplace_back(ms, std::uint32_t{cb.ID});
        };
        client.OnErrorMsgReceivedV6 = [&](TQXMCommunicationClient*, QXMCANBlock cb,
                                          TMessageSource ms,
                                          std::uint32_t) { v6.emplace_back(ms, cb); };
    };
    // Both connect first: a connection drops the one message of each kind pending then.
    auto connected = MakeConnected();
    watch(*connected);
    auto other = Make();
    watch(*other);
    FDevice->BroadcastErrorMessageV4(0x0203, 1);
    FDevice->BroadcastErrorMessageV6(0x0204, 1);
    connected->DoTimerProc();
    EXPECT_TRUE(v4.empty());  // its error messages come as blocks

    other->DoTimerProc();
    ASSERT_EQ(v4.size(), 1u);
    EXPECT_EQ(v4[0].first.Type, TConnectionType::dctUDP);
    EXPECT_EQ(v4[0].first.Name, u"192.168.1.10");
    EXPECT_EQ(v4[0].second, 0x0F100203u);

    other->SetDeviceGeneration(TQXMDeviceGeneration::dgQN8700);
    other->DoTimerProc();
    ASSERT_EQ(v6.size(), 1u);
    EXPECT_EQ(v6[0].first.Type, TConnectionType::dctUDP);
    EXPECT_EQ(std::uint32_t{v6[0].second.ID}, 0xFE000002u);
    EXPECT_EQ(v6[0].second.Len, 8);
    EXPECT_EQ(v6[0].second.Data[2], 0x04);
}

}  // namespace Qxmcc_ns
