#include "VirtualClientFixture.h"

#include <QXMCSLib/UDPMsgV6.h>
#include <QXMData/Core/BlockObjectIO.h>

#include <cstring>
#include <string>

namespace Qxmcc_ns {

namespace {

using Platform::Com::S_OK;
using Qxmcslib_ns::QXMCANBlock;

constexpr std::uint32_t OtherIP = 0xC0A8010B;

class TMinimizedState : public IApplicationState
{
public:
    bool IsMinimized() const override { return Minimized; }
    bool Minimized = true;
};

class PollEventsTest : public TVirtualClientTest
{
protected:
    // A V4 message whose CAN part carries the block id, as the server hands it over.
    static TVariant V4Message(std::uint32_t fromIP, std::uint32_t canID)
    {
        std::vector<std::uint8_t> bytes(176, 0);
        std::memcpy(bytes.data(), &fromIP, 4);
        bytes[16] = 8;                              // block length
        std::memcpy(bytes.data() + 18, &canID, 4);  // block id, host order
        bytes[22] = 0x11;                           // data byte 0
        return TVariant(std::move(bytes));
    }

    static TVariant V6Message(std::uint32_t fromIP, std::vector<std::uint8_t> bytes)
    {
        Qxmcslib_ns::TUDPMsgV6 message(nullptr);
        message.SetFromIP(fromIP);
        message.GetData().Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        TVariant image;
        EXPECT_TRUE(Bo_ns::BlockObjectToVariant(&message, image, nullptr));
        return image;
    }

    // The V6 broadcast list with one older-format device announcement per (MAC, TS).
    static TVariant
    BroadcastList(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> devices)
    {
        Qxmcslib_ns::TUDPMsgsV6 list(nullptr, 0, u"Msg", 0);
        for (const auto& [mac, ts] : devices) {
            auto* message = dynamic_cast<Qxmcslib_ns::TUDPMsgV6*>(list.Insert(Bo_ns::END));
            std::vector<std::uint8_t> bytes = {0x06, 0x06, 0x19, 0x99};
            for (const std::uint32_t value : {mac, 7u, 0x54455354u, ts})
                for (int shift = 24; shift >= 0; shift -= 8)
                    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
            bytes.resize(bytes.size() + 12, 0);
            message->GetData().Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        }
        TVariant image;
        EXPECT_TRUE(Bo_ns::BlockObjectToVariant(&list, image, nullptr));
        return image;
    }

    static QXMCANBlock
    NameBlock(std::uint32_t group, std::uint8_t id, std::uint8_t part, const char* six)
    {
        QXMCANBlock block = MakeBlock(group | 0x0001, 8, {id, part});
        std::memcpy(block.Data + 2, six, 6);
        return block;
    }

    static QXMCANBlock
    FaderBlock(std::uint16_t id, std::uint8_t part, const char* four, std::uint8_t len = 8)
    {
        QXMCANBlock block =
            MakeBlock(0x11140001, len,
                      {static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id), part});
        std::memcpy(block.Data + 4, four, 4);
        return block;
    }

    std::vector<std::string> FEventLog;
};

}  // namespace

TEST_F(PollEventsTest, AStepReadsAtMost64Blocks)
{
    auto client = MakeConnected();
    client->SetPeriodicReadTimestamps(false);
    std::vector<std::uint32_t> ids;
    client->OnCANBlockReceived = [&](TQXMCommunicationClient*, QXMCANBlock cb, bool& handled) {
        ids.push_back(std::uint32_t{cb.ID});
        handled = true;
    };
    for (std::uint32_t i = 0; i < 100; ++i)
        FServer->QueueBlock(BlockBytes(0x1000 + i, 2));
    client->DoTimerProc();
    EXPECT_EQ(ids.size(), 64u);
    client->DoTimerProc();
    ASSERT_EQ(ids.size(), 100u);
    for (std::uint32_t i = 0; i < 100; ++i)
        EXPECT_EQ(ids[i], 0x1000 + i);
    EXPECT_EQ(client->GetBlocksProcessed(), 100u);
    EXPECT_EQ(client->GetBlocksHandled(), 100u);
}

TEST_F(PollEventsTest, WithoutConnectionOnlyMessagesAndTimeStampsAreRead)
{
    auto client = Make();
    FServer->ClearCalls();  // the connection's own reads
    client->DoTimerProc();
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::ReadBlock2), 0u);
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::ReadUDPMsg), 1u);
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::ReadUDPBroadcastsV6), 1u);
}

TEST_F(PollEventsTest, SilenceAfterABurstIsReportedOnce)
{
    auto client = MakeConnected();
    int silences = 0;
    client->OnNoCANBlockReceived = [&](TQXMCommunicationClient*) { ++silences; };
    for (int i = 0; i < 3; ++i)
        FServer->QueueBlock(BlockBytes(0x100, 2));
    client->DoTimerProc();
    FLog.AdvanceMs(client->GetTicksNoCANReceived() - 1);
    client->DoTimerProc();
    EXPECT_EQ(silences, 0);
    FLog.AdvanceMs(1);
    client->DoTimerProc();
    EXPECT_EQ(silences, 1);
    FLog.AdvanceMs(5000);
    client->DoTimerProc();
    EXPECT_EQ(silences, 1);
    EXPECT_EQ(client->GetLastCANReceived(), 0);
}

TEST_F(PollEventsTest, ErrorBroadcastsOfTheConnectedDeviceAreLeftToItsBlocks)
{
    auto client = MakeConnected();
    std::vector<TMessageSource> sources;
    std::vector<std::uint32_t> broadcasts;
    client->OnErrorMsgReceived = [&](TQXMCommunicationClient*, QXMCANBlock cb, TMessageSource ms,
                                     std::uint32_t ip) {
        sources.push_back(ms);
        EXPECT_EQ(ip, OtherIP);
        EXPECT_EQ(std::uint32_t{cb.ID}, 0x0F100005u);
        EXPECT_EQ(cb.Len, 8);
        EXPECT_EQ(cb.Data[0], 0x11);
    };
    client->OnBroadcastReceived = [&](TQXMCommunicationClient*, Qxmcslib_ns::TUDPMsg msg) {
        broadcasts.push_back(msg.FromIP);
    };
    FServer->Script(TCommServerSlot::ReadUDPMsg, S_OK, 0, V4Message(DeviceIP, 0x0F100005));
    FServer->Script(TCommServerSlot::ReadUDPMsg, S_OK, 0, V4Message(OtherIP, 0x0F100005));
    FServer->Script(TCommServerSlot::ReadUDPMsg, S_OK, 0, V4Message(OtherIP, 0x01020304));
    client->DoTimerProc();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].Type, TConnectionType::dctUDP);
    EXPECT_EQ(sources[0].Name, u"192.168.1.11");
    EXPECT_EQ(broadcasts, std::vector<std::uint32_t>{OtherIP});
}

TEST_F(PollEventsTest, RoutingMessagesGoToTheirEventWhenItIsAssigned)
{
    auto client = MakeConnected();
    int routes = 0;
    int blocks = 0;
    client->OnCANBlockReceived = [&](TQXMCommunicationClient*, QXMCANBlock, bool&) { ++blocks; };
    FServer->QueueBlock(BlockBytes(0x01F50001, 2));
    client->DoTimerProc();
    EXPECT_EQ(blocks, 1);
    EXPECT_EQ(client->GetBlocksUnhandled(), 1u);
    client->OnRouteMsgReceived = [&](TQXMCommunicationClient*, QXMCANBlock) { ++routes; };
    FServer->QueueBlock(BlockBytes(0x01F50001, 2));
    client->DoTimerProc();
    EXPECT_EQ(routes, 1);
    EXPECT_EQ(blocks, 1);
    EXPECT_EQ(client->GetBlocksHandled(), 1u);
}

TEST_F(PollEventsTest, AnErrorBlockRaisesTheErrorEventAndThenTheBlockEvent)
{
    auto client = MakeConnected();
    client->OnErrorMsgReceived = [&](TQXMCommunicationClient*, QXMCANBlock, TMessageSource ms,
                                     std::uint32_t) {
        FEventLog.push_back("error " + Platform::UStringToCp1252(ms.Name));
        EXPECT_EQ(ms.Type, TConnectionType::dctTCP);
    };
    client->OnCANBlockReceived = [&](TQXMCommunicationClient*, QXMCANBlock, bool&) {
        FEventLog.push_back("block");
    };
    FServer->QueueBlock(BlockBytes(0x0F100001, 8));
    client->DoTimerProc();
    EXPECT_EQ(FEventLog, (std::vector<std::string>{"error 192.168.1.10", "block"}));
}

TEST_F(PollEventsTest, AStepReadsAtMost256V6Messages)
{
    auto client = Make();
    client->SetDeviceGeneration(TQXMDeviceGeneration::dgQN8700);
    client->SetPeriodicReadTimestamps(false);
    int messages = 0;
    client->OnUDPV6Received = [&](TQXMCommunicationClient*, Qxmcslib_ns::IUDPMsgV6* msg) {
        ++messages;
        EXPECT_EQ(msg->GetUDPID(), 0xFE100000u);
    };
    std::vector<TMessageSource> errors;
    client->OnErrorMsgReceivedV6 = [&](TQXMCommunicationClient*, QXMCANBlock, TMessageSource ms,
                                       std::uint32_t) { errors.push_back(ms); };
    for (int i = 0; i < 300; ++i)
        FServer->Script(TCommServerSlot::ReadUDPMsgV6, S_OK, 0,
                        V6Message(OtherIP, {0xFE, 0x10, 0x00, 0x00, 1, 2}));
    FServer->Script(TCommServerSlot::ReadUDPMsgV6, S_OK, 0,
                    V6Message(OtherIP, {0xFE, 0x00, 0x00, 0x02, 0x41, 0x1F, 0x80, 0x7E}));
    client->DoTimerProc();
    EXPECT_EQ(messages, 256);
    client->DoTimerProc();
    EXPECT_EQ(messages, 300);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Type, TConnectionType::dctUDP);
    EXPECT_EQ(errors[0].Name, u"192.168.1.11");
}

TEST_F(PollEventsTest, AMinimisedApplicationPollsNothing)
{
    auto client = MakeConnected();
    TMinimizedState state;
    SetApplicationState(&state);
    client->OnTimer();
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::ReadBlock2), 0u);
    state.Minimized = false;
    client->OnTimer();
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::ReadBlock2), 1u);
    SetApplicationState(nullptr);
    client->SetUseInternalTimer(false);
    client->OnTimer();
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::ReadBlock2), 1u);
}

TEST_F(PollEventsTest, ChannelSetupNamesComeInTwoParts)
{
    auto client = Make();
    std::vector<std::pair<int, Platform::UString>> names;
    client->OnChSetupNameReceived = [&](TQXMCommunicationClient*, int id, Platform::UString& name) {
        names.emplace_back(id, name);
    };
    client->ProcessBlock(NameBlock(0x112A0000, 5, 0, "ABCDEF"));
    EXPECT_TRUE(names.empty());                                   // part 0 alone
    client->ProcessBlock(NameBlock(0x112A0000, 6, 1, "xxxxxx"));  // another id
    EXPECT_TRUE(names.empty());
    client->ProcessBlock(NameBlock(0x112A0000, 5, 1, "GHIJKL"));
    client->ProcessBlock(NameBlock(0x112A0000, 7, 0, "Mic   "));
    client->ProcessBlock(NameBlock(0x112A0000, 7, 1, "      "));
    EXPECT_EQ(names,
              (std::vector<std::pair<int, Platform::UString>>{{5, u"ABCDEFGHIJKL"}, {7, u"Mic"}}));
    EXPECT_EQ(client->GetBlocksHandled(), 5u);
}

TEST_F(PollEventsTest, MixerAndChannelNamesAreAssembledApart)
{
    auto client = Make();
    std::vector<Platform::UString> names;
    client->OnChSetupNameReceived = [&](TQXMCommunicationClient*, int, Platform::UString& name) {
        names.push_back(u"ch " + name);
    };
    client->OnMxSetupNameReceived = [&](TQXMCommunicationClient*, int, Platform::UString& name) {
        names.push_back(u"mx " + name);
    };
    client->ProcessBlock(NameBlock(0x112A0000, 1, 0, "Channe"));
    client->ProcessBlock(NameBlock(0x112F0000, 1, 0, "Mixer "));
    client->ProcessBlock(NameBlock(0x112A0000, 1, 1, "l     "));
    client->ProcessBlock(NameBlock(0x112F0000, 1, 1, "One   "));
    EXPECT_EQ(names, (std::vector<Platform::UString>{u"ch Channel", u"mx Mixer One"}));
}

TEST_F(PollEventsTest, UnassignedNameEventsLeaveTheBlockToTheBlockEvent)
{
    auto client = Make();
    int blocks = 0;
    client->OnCANBlockReceived = [&](TQXMCommunicationClient*, QXMCANBlock, bool&) { ++blocks; };
    client->ProcessBlock(NameBlock(0x112A0000, 1, 0, "Chan  "));
    client->ProcessBlock(FaderBlock(1, 0, "Fade"));
    EXPECT_EQ(blocks, 2);
}

TEST_F(PollEventsTest, FaderNamesComeInFourPartsInOrder)
{
    auto client = Make();
    std::vector<std::pair<int, Platform::UString>> names;
    client->OnFaderChNameReceived = [&](TQXMCommunicationClient*, int id, Platform::UString& name) {
        names.emplace_back(id, name);
    };
    client->ProcessBlock(FaderBlock(0x0102, 0, "Drum"));
    client->ProcessBlock(FaderBlock(0x0102, 1, "s Ov"));
    client->ProcessBlock(FaderBlock(0x0102, 3, "head"));  // part 2 missing
    EXPECT_TRUE(names.empty());
    client->ProcessBlock(FaderBlock(0x0102, 0, "Lead"));
    client->ProcessBlock(FaderBlock(0x0102, 1, " Voc"));
    client->ProcessBlock(FaderBlock(0x0102, 2, "al  ", 7));  // too short
    client->ProcessBlock(FaderBlock(0x0103, 2, "al  "));     // another channel
    client->ProcessBlock(FaderBlock(0x0102, 2, "al 1"));
    client->ProcessBlock(FaderBlock(0x0102, 3, "2   "));
    EXPECT_EQ(names, (std::vector<std::pair<int, Platform::UString>>{{0x0102, u"Lead Vocal 12"}}));
}

TEST_F(PollEventsTest, AChangedTimeStampIsReported)
{
    auto client = Make();
    std::vector<std::uint32_t> changed;
    client->OnTimeStampChanged = [&](TQXMCommunicationClient*, std::uint32_t serNo) {
        changed.push_back(serNo);
    };
    FServer->Script(TCommServerSlot::ReadUDPBroadcastsV6, S_OK, 0,
                    BroadcastList({{0xAB123456, 1}}));
    client->DoTimerProc();
    EXPECT_TRUE(changed.empty());  // seen for the first time
    FLog.AdvanceMs(500);
    client->DoTimerProc();
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::ReadUDPBroadcastsV6), 1u);
    FLog.AdvanceMs(600);
    FServer->Script(TCommServerSlot::ReadUDPBroadcastsV6, S_OK, 0,
                    BroadcastList({{0xAB123456, 2}, {0x00654321, 9}}));
    client->DoTimerProc();
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::ReadUDPBroadcastsV6), 2u);
    EXPECT_EQ(changed, std::vector<std::uint32_t>{0x123456});
}

TEST_F(PollEventsTest, TheV4CANPartBecomesABlock)
{
    Qxmcslib_ns::TUDPMsg message;
    TVariant bytes = V4Message(OtherIP, 0x0F100009);
    ASSERT_TRUE(Qxmcslib_ns::VariantToUDPMsg(bytes, message));
    message.Data[9] = 5;  // the transfer id is not taken
    const QXMCANBlock block = TQXMCommunicationClient::UDPToCANBlock(message);
    EXPECT_EQ(block.Len, 8);
    EXPECT_EQ(block.TransferID, 0);
    EXPECT_EQ(std::uint32_t{block.ID}, 0x0F100009u);
    EXPECT_EQ(block.Data[0], 0x11);
}

}  // namespace Qxmcc_ns
