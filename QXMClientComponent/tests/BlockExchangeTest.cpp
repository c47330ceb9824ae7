#include "VirtualClientFixture.h"

#include <Platform/Loop/EventLoop.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMData/Core/BlockObjectIO.h>

#include <map>

namespace Qxmcc_ns {

namespace {

using Platform::Com::E_FAIL;
using Platform::Com::S_OK;
using Qxmcslib_ns::QXMCANBlock;

class BlockExchangeTest : public TVirtualClientTest
{
protected:
    std::size_t CountOfSleeps(std::uint32_t ms) const
    {
        return static_cast<std::size_t>(std::count(FClock.Sleeps.begin(), FClock.Sleeps.end(), ms));
    }
    std::size_t LinesContaining(Platform::UStringView text) const
    {
        const auto lines = FLog.Lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const auto& l) { return l.find(text) != Platform::UString::npos; }));
    }
};

}  // namespace

// Sends

TEST_F(BlockExchangeTest, ASendWithoutConnectionMakesNoCall)
{
    auto client = Make();
    auto block = MakeBlock(0x100, 2, {1, 2});
    EXPECT_FALSE(client->SendBlock(block, 0));
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::SendBlock), 0u);
    EXPECT_TRUE(FLog.HasLineContaining(
        u"::SendBlock - failed last sendstate(dssOK) retries(0) device connection "
        u"state(dcsDisconnected)!"));
}

TEST_F(BlockExchangeTest, EveryFailedAttemptIsFollowedByItsPause)
{
    auto client = MakeConnected();
    client->SetRetries(5);
    FServer->Answer(TCommServerSlot::SendBlock, S_OK, dssGeneralFailure);
    auto block = MakeBlock(0x100, 2);
    EXPECT_FALSE(client->SendBlock(block, 0));
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::SendBlock), 5u);
    EXPECT_EQ(CountOfSleeps(client->GetTicksSendFailed()), 5u);
    EXPECT_TRUE(FLog.HasLineContaining(u"sendstate(dssGeneralFailure) retries(5)"));
}

TEST_F(BlockExchangeTest, AGoneDeviceConnectionEndsTheSend)
{
    for (const std::int32_t state : {dssReconnectionFailed, dssPortNotOpen}) {
        auto client = MakeConnected();
        const std::size_t before = FServer->CountOf(TCommServerSlot::SendBlock);
        FServer->Script(TCommServerSlot::SendBlock, S_OK, state);
        auto block = MakeBlock(0x100, 2);
        EXPECT_FALSE(client->SendBlock(block, 0));
        EXPECT_EQ(FServer->CountOf(TCommServerSlot::SendBlock) - before, 1u);
        EXPECT_EQ(client->GetStatus(), dcsDisconnected);
    }
}

TEST_F(BlockExchangeTest, AReconnectionDuringTheSendLetsItGoOn)
{
    auto client = MakeConnected();
    auto* raw = client.get();
    client->OnStatusChanged = [this, raw](TQXMCommunicationClient* sender) {
        FStatuses.push_back(sender->GetStatus());
        if (sender->GetStatus() == dcsReconnect)
            Platform::MainThread::Queue(this, [raw] {
                Qxmcslib_ns::TDeviceAddr address(nullptr);
                address.SetCK(TQXMConnectionKind::dckFixedIP);
                address.SetIP(DeviceIP);
                raw->OpenConnection(address);
            });
    };
    FServer->Script(TCommServerSlot::SendBlock, S_OK, dssSendFailedTryReconnection);
    auto block = MakeBlock(0x100, 2);
    EXPECT_TRUE(client->SendBlock(block, 0));
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::SendBlock), 2u);
    EXPECT_EQ(FStatuses, (std::vector<TQXMClientStatus>{dcsReconnect, dcsConnected}));
}

TEST_F(BlockExchangeTest, AReconnectionRequestWithoutReconnectionEndsTheSend)
{
    auto client = MakeConnected();
    FServer->Answer(TCommServerSlot::SendBlock, S_OK, dssSendFailedTryReconnection);
    auto block = MakeBlock(0x100, 2);
    EXPECT_FALSE(client->SendBlock(block, 0));
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::SendBlock), 1u);
    EXPECT_EQ(client->GetStatus(), dcsReconnect);
}

TEST_F(BlockExchangeTest, SendsArePaced)
{
    auto client = MakeConnected();
    client->SetTicksSend(10);
    std::vector<std::int64_t> starts;
    FServer->OnCall = [&](const TFakeCommServer::TCall& call) {
        if (call.Slot == TCommServerSlot::SendBlock)
            starts.push_back(NowMs());
    };
    auto block = MakeBlock(0x100, 2);
    ASSERT_TRUE(client->SendBlock(block, 0));
    const std::int64_t firstEnded = client->GetLastSendTime();
    ASSERT_TRUE(client->SendBlock(block, 0));
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_GE(starts[1] - firstEnded, 10);
}

TEST_F(BlockExchangeTest, APacedSendRunsThePostedMessagesWhileItWaits)
{
    // The pace wait pumps unless the flags forbid it, so a caller sending many blocks never
    // holds the main thread for longer than one send.
    for (const std::uint32_t flags : {0x30000u, 0x30000u | TQXMCommunicationClient::NoPumping}) {
        SCOPED_TRACE(flags);
        auto client = MakeConnected();
        client->SetTicksSend(10);
        std::size_t sendsWhenHandled = 0;
        bool handled = false;
        Platform::TMessageWindow window([&](Platform::TMessage& message) {
            if (message.Msg != Platform::WM_USER)
                return;
            handled = true;
            sendsWhenHandled = FServer->CountOf(TCommServerSlot::SendBlock);
        });
        auto block = MakeBlock(0x100, 2);
        ASSERT_TRUE(client->SendBlock(block, flags));
        ASSERT_TRUE(Platform::PostMessage(window.Handle(), Platform::WM_USER, 0, 0));
        ASSERT_TRUE(client->SendBlock(block, flags));
        const bool pumps = (flags & TQXMCommunicationClient::NoPumping) == 0;
        EXPECT_EQ(handled, pumps);
        if (pumps) {
            EXPECT_EQ(sendsWhenHandled, 1u) << "handled in the wait, before the second send";
        }
        Platform::ProcessMessages();
        EXPECT_TRUE(handled);
    }
}

TEST_F(BlockExchangeTest, ASendInsideThePaceWaitMovesThePaceOn)
{
    auto client = MakeConnected();
    client->SetTicksSend(10);
    std::vector<std::int64_t> starts;
    FServer->OnCall = [&](const TFakeCommServer::TCall& call) {
        if (call.Slot == TCommServerSlot::SendBlock)
            starts.push_back(NowMs());
    };
    auto block = MakeBlock(0x100, 2);
    ASSERT_TRUE(client->SendBlock(block, 0x30000));
    bool nestedSent = false;
    Platform::MainThread::Queue(this, [&] {
        auto nested = MakeBlock(0x200, 2);
        nestedSent = client->SendBlock(nested, 0x30000);
    });
    ASSERT_TRUE(client->SendBlock(block, 0x30000));
    ASSERT_TRUE(nestedSent);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_GE(starts[1] - starts[0], 10) << "the nested send keeps the pace";
    EXPECT_GE(starts[2] - starts[1], 10) << "the outer send waits again after it";
    Platform::MainThread::RemoveQueued(this);
}

TEST_F(BlockExchangeTest, TheNoPumpingFlagKeepsTheQueueWaiting)
{
    for (const std::uint32_t flags : {0u, TQXMCommunicationClient::NoPumping}) {
        auto client = MakeConnected();
        client->SetRetries(2);
        FServer->Answer(TCommServerSlot::SendBlock, S_OK, dssGeneralFailure);
        bool ran = false;
        Platform::MainThread::Queue(this, [&ran] { ran = true; });
        auto block = MakeBlock(0x100, 2);
        EXPECT_FALSE(client->SendBlock(block, flags));
        EXPECT_EQ(ran, flags == 0) << flags;
        Platform::MainThread::RemoveQueued(this);
    }
}

// Plain reads

TEST_F(BlockExchangeTest, ErrorMessagesAreReportedAndStillReturned)
{
    auto client = MakeConnected();
    std::vector<std::pair<std::uint32_t, TMessageSource>> v4;
    std::vector<std::uint32_t> v6;
    client->OnErrorMsgReceived = [&](TQXMCommunicationClient*, QXMCANBlock cb, TMessageSource ms,
                                     std::uint32_t) { v4.emplace_back(std::uint32_t{cb.ID}, ms); };
    client->OnErrorMsgReceivedV6 = [&](TQXMCommunicationClient*, QXMCANBlock cb, TMessageSource,
                                       std::uint32_t) { v6.push_back(std::uint32_t{cb.ID}); };
    FServer->QueueBlock(BlockBytes(0x0F100007, 8, {1, 2, 3}));
    FServer->QueueBlock(BlockBytes(0x9A000002, 4));
    QXMCANBlock block;
    ASSERT_TRUE(client->ReadBlock(block));
    EXPECT_EQ(std::uint32_t{block.ID}, 0x0F100007u);
    EXPECT_EQ(block.Data[2], 3);
    ASSERT_EQ(v4.size(), 1u);
    EXPECT_EQ(v4[0].second.Type, TConnectionType::dctTCP);
    EXPECT_EQ(v4[0].second.Name, u"192.168.1.10");
    ASSERT_TRUE(client->ReadBlock(block));
    EXPECT_EQ(std::uint32_t{block.ID}, 0x9A000002u);
    EXPECT_EQ(v6, std::vector<std::uint32_t>{0x9A000002u});
    EXPECT_FALSE(client->ReadBlock(block));
}

TEST_F(BlockExchangeTest, AnAnswerThatIsNoBlockIsRefused)
{
    auto client = MakeConnected();
    FServer->Script(TCommServerSlot::ReadBlock2, S_OK, 0, TVariant(std::uint32_t{7}));
    QXMCANBlock block = MakeBlock(0x55, 1);
    EXPECT_FALSE(client->ReadBlock(block));
    EXPECT_EQ(std::uint32_t{block.ID}, 0x55u);
    EXPECT_EQ(client->GetStatus(), dcsConnected);
    FServer->Script(TCommServerSlot::ReadUDPMsgV6, S_OK, 0,
                    TVariant(std::vector<std::uint8_t>{1, 2}));
    Qxmcslib_ns::TUDPMsgV6 message(nullptr);
    EXPECT_FALSE(client->ReadUDPMsgV6(message));
}

TEST_F(BlockExchangeTest, ARecipientNotConnectedClosesTheConnection)
{
    auto client = MakeConnected();
    FServer->Script(TCommServerSlot::ReadBlock2, S_OK, dssRecipientNotConnected);
    QXMCANBlock block;
    EXPECT_FALSE(client->ReadBlock(block));
    EXPECT_TRUE(FLog.HasLineContaining(
        u"::ReadBlock - got error state(dssRecipientNotConnected) from ReadBlock2-call!"));
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::CloseConnection), 1u);
    EXPECT_EQ(client->GetStatus(), dcsDisconnected);
}

TEST_F(BlockExchangeTest, ANegativeResultOfAReadBreaksTheInterface)
{
    auto client = MakeConnected();
    QXMCANBlock block;
    FServer->Script(TCommServerSlot::ReadBlock2, E_FAIL, 0);
    EXPECT_FALSE(client->ReadBlock(block));
    // The one reconnection to the server leaves the device disconnected.
    EXPECT_TRUE(FLog.HasLineContaining(u"::SetStatus - retry to connect server."));
    EXPECT_EQ(FStatuses, std::vector<TQXMClientStatus>{dcsDisconnected});

    // Every other reading call takes the same path.
    auto other = MakeConnected();
    FLog.Clear();
    Qxmcslib_ns::TUDPMsg message;
    FServer->Script(TCommServerSlot::ReadUDPMsg, E_FAIL, 0);
    EXPECT_FALSE(other->ReadUDPMsg(message));
    EXPECT_TRUE(FLog.HasLineContaining(u"::SetStatus - retry to connect server."));
    EXPECT_EQ(other->GetStatus(), dcsDisconnected);
}

TEST_F(BlockExchangeTest, AReadThatOverranItsTimeOutIsLogged)
{
    auto client = MakeConnected();
    FServer->OnEmptyWait = [this](std::uint32_t ms) { FLog.AdvanceMs(ms + 60); };
    QXMCANBlock block;
    EXPECT_FALSE(client->ReadBlockEx(100, block));
    EXPECT_TRUE(FLog.HasLineContaining(u"::ReadBlockEx - timeout(100) 60 ms exceeded for CAN-block "
                                       u"00000000   0 0000000000000000, success(NO)"));
    FServer->Script(TCommServerSlot::ReadBlockWait, S_OK, dssGeneralFailure);
    EXPECT_FALSE(client->ReadBlockEx(100, block));
    EXPECT_TRUE(FLog.HasLineContaining(
        u"::ReadBlockEx - Failed with status(dssGeneralFailure),  timeout(100) 0 ms exceeded."));
}

// Filters

TEST_F(BlockExchangeTest, TheDataMaskComparesTheBytesItCovers)
{
    struct TCase
    {
        std::uint8_t TemplateLen;
        std::uint64_t Mask;
        int ChangedByte;
        bool Passes;
    };
    const TCase cases[] = {
        {8, 0x0000000000FF0000, 5, false}, {8, 0x0000000000FF0000, 4, true},
        {8, 0x0000000000FF0000, 6, true},  {2, ~std::uint64_t{0}, 0, false},
        {2, ~std::uint64_t{0}, 1, false},  {2, ~std::uint64_t{0}, 2, true},
        {9, ~std::uint64_t{0}, 7, false},  {8, 0x0F00000000000000, 0, true},
    };
    for (const TCase& c : cases) {
        const auto templ = MakeBlock(0x100, c.TemplateLen, {1, 2, 3, 4, 5, 6, 7, 8});
        auto block = templ;
        block.Data[c.ChangedByte] ^= 0xF0;
        EXPECT_EQ(TQXMCommunicationClient::MatchDataMask(block, templ, c.Mask), c.Passes)
            << c.Mask << " byte " << c.ChangedByte;
    }
}

TEST_F(BlockExchangeTest, TheMaskBlockAsksForTheExactLengthAndTheMaskedBytes)
{
    const auto templ = MakeBlock(0x12345678, 3, {0xA1, 0xB2, 0xC3, 0xD4});
    const auto mask = MakeBlock(0xFFFF0000, 3, {0xFF, 0x0F, 0x00});
    struct TCase
    {
        QXMCANBlock Block;
        bool Passes;
    };
    const TCase cases[] = {
        {MakeBlock(0x1234FFFF, 3, {0xA1, 0x02, 0x77, 0x00}), true},
        {MakeBlock(0x1234FFFF, 4, {0xA1, 0x02, 0x77, 0x00}), false},  // length
        {MakeBlock(0x1235FFFF, 3, {0xA1, 0x02, 0x77}), false},        // id
        {MakeBlock(0x12340000, 3, {0xA0, 0x02}), false},              // byte 0
        {MakeBlock(0x12340000, 3, {0xA1, 0x03}), false},              // low half of byte 1
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TQXMCommunicationClient::MatchMaskBlock(c.Block, templ, mask), c.Passes)
            << std::hex << c.Block.ID;
    const auto lengthFree = MakeBlock(0xFFFF0000, 0);
    EXPECT_TRUE(
        TQXMCommunicationClient::MatchMaskBlock(MakeBlock(0x12340000, 7), templ, lengthFree));
}

TEST_F(BlockExchangeTest, AWaitFindsItsAnswerThroughTheFilters)
{
    auto client = MakeConnected();
    FServer->QueueBlock(BlockBytes(0x200, 8, {0, 0, 0, 0, 0, 0x44}));
    FServer->QueueBlock(BlockBytes(0x200, 8, {9, 9, 9, 9, 9, 0x55, 9, 9}));
    auto templ = MakeBlock(0x200, 8, {0, 0, 0, 0, 0, 0x55});
    ASSERT_TRUE(client->ReadBlockFiltered(templ, 0xFFFFFFFF, 0xFF, 0x0000000000FF0000, 1000, 0));
    EXPECT_EQ(templ.Data[0], 9);
    EXPECT_EQ(client->GetRBFBufferSize(), 1u);  // the first block stays queued

    FServer->QueueBlock(BlockBytes(0x300, 3, {1, 2, 3}));
    auto templ2 = MakeBlock(0x300, 3, {1, 2, 0});
    ASSERT_TRUE(client->ReadBlockFiltered2(templ2, MakeBlock(0xFFFFFFFF, 3, {0xFF, 0xFF}), 1000,
                                           TQXMCommunicationClient::WaitOwnsBuffer));
    EXPECT_EQ(templ2.Data[2], 3);
    EXPECT_EQ(client->GetRBFBufferSize(), 0u);  // a wait that owns the queue empties it
}

TEST_F(BlockExchangeTest, AnotherTransfersBlockDoesNotAnswer)
{
    for (const std::uint8_t transferID : {std::uint8_t{7}, std::uint8_t{3}, std::uint8_t{0}}) {
        auto client = MakeConnected();
        client->SetFileTransferID(3);
        FServer->QueueBlock(BlockBytes(0x200, 2, {}, transferID));
        auto templ = MakeBlock(0x200, 2);
        EXPECT_EQ(client->ReadBlockFiltered(templ, 0xFFFFFFFF, 0xFF, 0, 500, 0), transferID != 7)
            << int{transferID};
    }
}

TEST_F(BlockExchangeTest, ABlockThatIsNoAnswerIsDispatchedAtOnceAndStaysQueued)
{
    auto client = MakeConnected();
    std::vector<std::uint32_t> events;
    std::vector<std::int64_t> eventTimes;
    client->OnCANBlockReceived = [&](TQXMCommunicationClient*, QXMCANBlock cb, bool&) {
        events.push_back(std::uint32_t{cb.ID});
        eventTimes.push_back(NowMs());
    };
    FServer->QueueBlock(BlockBytes(0x100, 2));
    FServer->QueueBlock(BlockBytes(0x200, 2));
    auto templ = MakeBlock(0x200, 2);
    const std::int64_t start = NowMs();
    ASSERT_TRUE(client->ReadBlockFiltered(templ, 0xFFFFFFFF, 0, 0, 1000, 0));
    EXPECT_EQ(events, std::vector<std::uint32_t>{0x100});
    EXPECT_LT(eventTimes[0] - start, 5);
    EXPECT_EQ(client->GetRBFBufferSize(), 1u);

    // A later wait takes it from the queue even when nothing new comes.
    auto later = MakeBlock(0x100, 2);
    EXPECT_TRUE(client->ReadBlockFiltered(later, 0xFFFFFFFF, 0, 0, 100, 0));
    EXPECT_EQ(client->GetRBFBufferSize(), 0u);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(BlockExchangeTest, AnOuterWaitFindsWhatANestedWaitQueued)
{
    auto client = MakeConnected();
    auto* raw = client.get();
    bool nested = false;
    client->OnCANBlockReceived = [&](TQXMCommunicationClient*, QXMCANBlock cb, bool&) {
        if (cb.ID != 0x100 || nested)
            return;
        nested = true;
        FServer->QueueBlock(BlockBytes(0x200, 2));
        FServer->QueueBlock(BlockBytes(0x300, 2));
        auto inner = MakeBlock(0x300, 2);
        EXPECT_TRUE(raw->ReadBlockFiltered(inner, 0xFFFFFFFF, 0, 0, 500, 0));
        EXPECT_EQ(raw->GetRBFDepth(), 1u);
    };
    FServer->QueueBlock(BlockBytes(0x100, 2));
    auto outer = MakeBlock(0x200, 2);
    EXPECT_TRUE(client->ReadBlockFiltered(outer, 0xFFFFFFFF, 0, 0, 1000, 0));
    EXPECT_EQ(client->GetRBFDepth(), 0u);
    EXPECT_EQ(client->GetRBFBufferSize(), 1u);  // the 0x100 block
}

TEST_F(BlockExchangeTest, AnAnswerFromTheQueueDispatchesTheFreshBlockOnlyPastOthers)
{
    for (const bool between : {true, false}) {
        auto client = MakeConnected();
        std::vector<std::uint32_t> events;
        client->OnCANBlockReceived = [&](TQXMCommunicationClient*, QXMCANBlock cb, bool&) {
            events.push_back(std::uint32_t{cb.ID});
        };
        FServer->QueueBlock(BlockBytes(0x300, 2));
        if (between)
            FServer->QueueBlock(BlockBytes(0x301, 2));
        auto none = MakeBlock(0x999, 2);
        EXPECT_FALSE(client->ReadBlockFiltered(none, 0xFFFFFFFF, 0, 0, 50, 0));
        events.clear();

        FServer->QueueBlock(BlockBytes(0x302, 2));
        auto templ = MakeBlock(0x300, 2);
        ASSERT_TRUE(client->ReadBlockFiltered(templ, 0xFFFFFFFF, 0, 0, 500, 0));
        EXPECT_EQ(events,
                  between ? std::vector<std::uint32_t>{0x302} : std::vector<std::uint32_t>{})
            << between;
        EXPECT_EQ(client->GetRBFBufferSize(), between ? 2u : 1u);
    }
}

TEST_F(BlockExchangeTest, TheQueueCannotBeClearedDuringAWait)
{
    auto client = MakeConnected();
    auto* raw = client.get();
    std::vector<bool> cleared;
    client->OnCANBlockReceived = [&](TQXMCommunicationClient*, QXMCANBlock, bool&) {
        cleared.push_back(raw->ClearRBFBuffer());
    };
    FServer->QueueBlock(BlockBytes(0x100, 2));
    auto templ = MakeBlock(0x200, 2);
    EXPECT_FALSE(client->ReadBlockFiltered(templ, 0xFFFFFFFF, 0, 0, 100, 0));
    EXPECT_EQ(cleared, std::vector<bool>{false});
    EXPECT_EQ(client->GetRBFBufferSize(), 1u);
    EXPECT_TRUE(client->ClearRBFBuffer());
    EXPECT_EQ(client->GetRBFBufferSize(), 0u);
}

// Requests

TEST_F(BlockExchangeTest, ARequestWithoutAnswerTriesRetriesTimes)
{
    auto client = MakeConnected();
    client->SetRetries(3);
    client->SetFileTransferID(5);
    auto request = MakeBlock(0x500, 1);
    auto templ = MakeBlock(0x501, 1);
    EXPECT_FALSE(client->RequestBlockFiltered(request, templ, 0xFFFFFFFF, 0, 0, 100, 0));
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::SendBlock), 3u);
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::ReadBlockWait), 3u);
    EXPECT_EQ(request.TransferID, 5);
}

TEST_F(BlockExchangeTest, ARequestWhoseSendFailsEndsAtOnce)
{
    auto client = MakeConnected();
    client->SetRetries(3);
    FServer->Answer(TCommServerSlot::SendBlock, S_OK, dssGeneralFailure);
    auto request = MakeBlock(0x500, 1);
    auto templ = MakeBlock(0x501, 1);
    EXPECT_FALSE(client->RequestBlockFiltered(request, templ, 0xFFFFFFFF, 0, 0, 100, 0));
    EXPECT_EQ(FServer->CountOf(TCommServerSlot::ReadBlockWait), 0u);
    EXPECT_FALSE(client->RequestBlockFiltered2(request, templ, MakeBlock(0xFFFFFFFF, 0), 100, 0));
    EXPECT_TRUE(FLog.HasLineContaining(u"::RequestBlockFiltered2 - SendBlock failed!"));
}

TEST_F(BlockExchangeTest, ARequestAnsweredReturnsTheAnswer)
{
    auto client = MakeConnected();
    FServer->OnCall = [this](const TFakeCommServer::TCall& call) {
        if (call.Slot == TCommServerSlot::SendBlock)
            FServer->QueueBlock(BlockBytes(0x501, 2, {0x42}));
    };
    auto request = MakeBlock(0x500, 1);
    auto templ = MakeBlock(0x501, 2);
    EXPECT_TRUE(client->RequestBlockFiltered2(request, templ, MakeBlock(0xFFFFFFFF, 0), 100, 0));
    EXPECT_EQ(templ.Data[0], 0x42);
}

TEST_F(BlockExchangeTest, AMissingAnswerOfTheSecondRequestIsLoggedWithTheStack)
{
    auto client = MakeConnected();
    client->SetRetries(1);
    auto request = MakeBlock(0x500, 1);
    auto templ = MakeBlock(0x501, 1);
    EXPECT_FALSE(
        client->RequestBlockFiltered2(request, templ, MakeBlock(0xFFFFFFFF, 0), 100, 0x30000));
    EXPECT_TRUE(FLog.HasLineContaining(
        u"::RequestBlockFiltered2 - ReadBlockFiltered2 failed!\n\ttries(1) processed "
        u"CANBlock-during/all(0/0)\n\tCANRcvMask("));
    EXPECT_TRUE(FLog.HasLineContaining(u"\tTO(100 ms) RBFCtrlMask(0x00030000), RBF-deep(0), "
                                       u"RBF-Buffer-size(0), state(dcsConnected)\n\tStack:\n"));
}

TEST_F(BlockExchangeTest, WithoutServerEveryOperationFails)
{
    FServer = nullptr;
    TCommServerFactoryScope v4{Qxmcs_tlb::CLSID_QXMCSIntfV4, [] { return nullptr; }};
    TCommServerFactoryScope v5{Qxmcs_tlb::CLSID_QXMCSIntfV5, [] { return nullptr; }};
    auto client = Make();
    ASSERT_EQ(client->GetStatus(), dcsCOMInitializationFailed);
    auto block = MakeBlock(0x500, 1);
    auto templ = MakeBlock(0x501, 1);
    EXPECT_FALSE(client->SendBlock(block, 0));
    EXPECT_FALSE(client->ReadBlock(block));
    EXPECT_FALSE(client->ReadBlockFiltered(templ, 0, 0, 0, 10, 0));
    EXPECT_FALSE(client->RequestBlockFiltered(block, templ, 0, 0, 0, 10, 0));
    EXPECT_FALSE(client->RequestBlockFiltered2(block, templ, block, 10, 0));
    EXPECT_TRUE(FLog.HasLineContaining(u"::RequestBlockFiltered2 - COM not initialized!"));
    Qxmcslib_ns::TUDPMsg message;
    EXPECT_FALSE(client->SendUDPMsg(message));
    EXPECT_FALSE(client->ReadUDPMsg(message));
    // The broadcast commands always answer true.
    EXPECT_TRUE(client->SendBroadcastCmd08(1, 2, 3));
}

// UDP

TEST_F(BlockExchangeTest, TheBroadcastCommandGoesOutAsElevenBytes)
{
    auto client = Make();
    EXPECT_TRUE(client->SendBroadcastCmd07(0x51584D37, 0x12, 0xABCD));
    ASSERT_EQ(FServer->CountOf(TCommServerSlot::SendUDPMsgV6), 1u);
    TVariant image = FServer->Calls().back().Data;
    Qxmcslib_ns::TUDPMsgV6 sent(nullptr);
    ASSERT_TRUE(Bo_ns::BlockObjectFromVariant(&sent, image, nullptr));
    EXPECT_EQ(sent.GetFromIP(), 0xFFFFFFFFu);
    EXPECT_EQ(sent.GetFromPort(), 2009u);
    const std::vector<std::uint8_t> expected = {0xFE, 0x00, 0x00, 0x07, 0x51, 0x58,
                                                0x4D, 0x37, 0x12, 0xAB, 0xCD};
    auto& data = sent.GetData();
    ASSERT_EQ(data.GetSize(), 11);
    const auto* bytes = static_cast<const std::uint8_t*>(data.Memory());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 11), expected);
}

TEST_F(BlockExchangeTest, TheV4BroadcastListGivesItsRecords)
{
    auto client = Make();
    std::vector<std::uint8_t> bytes = {0x00, 0xB1, 0x00, 0x00};
    for (const std::uint8_t last : {0x0A, 0x0B}) {
        std::vector<std::uint8_t> record(177, 0);
        record[0] = last;  // FromIP, host order
        record[1] = 0x01;
        record[2] = 0xA8;
        record[3] = 0xC0;
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    FServer->Script(TCommServerSlot::ReadUDPBroadcasts, S_OK, 0, TVariant(std::move(bytes)));
    std::vector<Qxmcslib_ns::TUDPMsg> list;
    ASSERT_TRUE(client->ReadUDPBroadcasts(list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(std::uint32_t{list[0].FromIP}, 0xC0A8010Au);
    EXPECT_EQ(std::uint32_t{list[1].FromIP}, 0xC0A8010Bu);
    EXPECT_EQ(FServer->Calls().back().Handle, 0u);
}

TEST_F(BlockExchangeTest, AFailedV6BroadcastListIsLogged)
{
    auto client = Make();
    FServer->Script(TCommServerSlot::ReadUDPBroadcastsV6, S_OK, dssNotSupported);
    Qxmcslib_ns::TUDPMsgsV6 list(nullptr, 0, u"Msg", 0);
    EXPECT_FALSE(client->ReadUDPBroadCastsV6(list));
    EXPECT_TRUE(FLog.HasLineContaining(
        u"::ReadUDPBroadCastsV6 - failed, state-result(dssNotSupported), result(OK), device "
        u"connection state(dcsDisconnected)!"));
}

// Hostile input

TEST_F(BlockExchangeTest, AFloodDuringAWaitKeepsTheQueueBounded)
{
    auto client = MakeConnected();
    for (int i = 0; i < 10000; ++i)
        FServer->QueueBlock(BlockBytes(0x100, 2));
    auto templ = MakeBlock(0x200, 2);
    EXPECT_FALSE(client->ReadBlockFiltered(templ, 0xFFFFFFFF, 0, 0, 1000000, 0));
    EXPECT_EQ(client->GetRBFBufferSize(), TQXMCommunicationClient::MaxRBFBuffer);
    EXPECT_EQ(LinesContaining(u"oldest dropped!"), 1u);
}

TEST_F(BlockExchangeTest, TheSeventeenthNestedWaitIsRefused)
{
    auto client = MakeConnected();
    auto* raw = client.get();
    for (int i = 0; i < 40; ++i)
        FServer->QueueBlock(BlockBytes(0x100, 2));
    std::map<int, std::pair<std::uint32_t, bool>> attempts;  // depth before, result
    int started = 0;
    client->OnCANBlockReceived = [&](TQXMCommunicationClient*, QXMCANBlock, bool&) {
        if (started >= 20)
            return;
        const int attempt = ++started;
        const std::uint32_t depth = raw->GetRBFDepth();
        auto templ = MakeBlock(0x200, 2);
        const bool result = raw->ReadBlockFiltered(templ, 0xFFFFFFFF, 0, 0, 100, 0);
        attempts[attempt] = {depth, result};
    };
    QXMCANBlock block;
    ASSERT_TRUE(client->ReadBlock(block));
    client->ProcessBlock(block);
    ASSERT_EQ(attempts.size(), 20u);
    for (int attempt = 1; attempt <= 16; ++attempt)
        EXPECT_EQ(attempts[attempt].first, static_cast<std::uint32_t>(attempt - 1));
    EXPECT_EQ(attempts[17].first, TQXMCommunicationClient::MaxRBFDepth);
    EXPECT_TRUE(
        FLog.HasLineContaining(u"::ReadBlockFiltered - refused, 16 waits running already!"));
    EXPECT_EQ(client->GetRBFDepth(), 0u);
}

}  // namespace Qxmcc_ns
