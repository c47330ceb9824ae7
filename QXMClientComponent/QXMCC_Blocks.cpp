// The block exchange with the communication server: sends with pacing and retries, plain
// and filtered reads, requests, UDP messages and the broadcast lists.

#include "QXMCommunicationClient.h"

#include <Platform/Loop/EventLoop.h>
#include <QXMClientComponent/QXMCC_Clock.h>
#include <QXMClientComponent/QXMCC_Log.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMUtil/Diag/DbgHelp.h>

#include <algorithm>

namespace Qxmcc_ns {

using Qxmcslib_ns::QXMCANBlock;

namespace {

constexpr std::uint32_t ErrorMsgV6ID = 0x9A000002;
constexpr std::uint32_t BroadcastPort = 2009;

// The first eight data bytes as one number, data byte 0 the most significant.
std::uint64_t First8(const QXMCANBlock& block)
{
    std::uint64_t value = 0;
    for (int k = 0; k < 8; ++k)
        value = (value << 8) | block.Data[k];
    return value;
}

const char16_t* YesNo(bool value)
{
    return value ? u"YES" : u"NO";
}

// A candidate block answers this client's waits only when it belongs to no transfer or to
// the client's own.
bool PassesTransferRule(const QXMCANBlock& block, std::uint8_t fileTransferID)
{
    return block.TransferID == 0 || block.TransferID == fileTransferID;
}

}  // namespace

void TQXMCommunicationClient::PumpMessages()
{
    try {
        Platform::ProcessMessages();
    } catch (...) {
        Log(0x4002, u"Exception caught while Application->ProcessMessages()!");
    }
    ClientClock().Sleep(0);
}

bool TQXMCommunicationClient::MatchDataMask(const QXMCANBlock& block,
                                            const QXMCANBlock& templ,
                                            std::uint64_t dataMask)
{
    for (int k = 0; k < 8; ++k) {
        if (templ.Len < 9 && k >= templ.Len)
            break;
        const auto mask = static_cast<std::uint8_t>(dataMask >> (56 - 8 * k));
        if ((block.Data[k] & mask) != (templ.Data[k] & mask))
            return false;
    }
    return true;
}

bool TQXMCommunicationClient::MatchMaskBlock(const QXMCANBlock& block,
                                             const QXMCANBlock& templ,
                                             const QXMCANBlock& mask)
{
    if ((block.ID & mask.ID) != (templ.ID & mask.ID))
        return false;
    if ((block.Len & mask.Len) != (templ.Len & mask.Len))
        return false;
    if (mask.Len == 0)
        return true;
    if (block.Len != templ.Len)
        return false;
    for (int i = 0; i < mask.Len; ++i)
        if ((mask.Data[i] & block.Data[i]) != (mask.Data[i] & templ.Data[i]))
            return false;
    return true;
}

void TQXMCommunicationClient::WaitForSendPacing(bool pump)
{
    IQXMClientClock& clock = ClientClock();
    std::int64_t due = FLastSendTime + FTicksSend;
    std::int64_t start = due - clock.NowMs();
    // A clock found further away than at the start has jumped: the spin ends there too.
    for (std::int64_t left = start; left > 0 && left <= start;) {
        // Pumping keeps the main thread answering while a caller sends many blocks; the
        // messages it runs may send on this client too, and such a send moves the pace on.
        if (pump)
            PumpMessages();
        else
            clock.Sleep(0);
        if (FLastSendTime + FTicksSend != due) {
            due = FLastSendTime + FTicksSend;
            start = due - clock.NowMs();
            left = start;
        } else {
            left = due - clock.NowMs();
        }
    }
}

bool TQXMCommunicationClient::SendBlock(QXMCANBlock& block, std::uint32_t flags)
{
    if (FStatus == dcsCOMInitializationFailed)
        return false;
    TVariant data;
    if (!Qxmcslib_ns::CANBlockToVariant(block, data)) {
        Log(0x8002, u"QXMCC(0x%08x)::SendBlock - CANBlock2Variant failed!", LogAddress());
        return false;
    }
    IQXMClientClock& clock = ClientClock();
    if (FTicksSend != 0)
        WaitForSendPacing((flags & NoPumping) == 0);
    bool sent = false;
    std::uint32_t tries = 0;
    std::int32_t state = dssOK;
    while (tries < FRetries && !sent && FStatus == dcsConnected && FServerIntf) {
        state = dssOK;
        const HRESULT result = FServerIntf->SendBlock(FClientHandle, data, state);
        sent = Succeeded(result, state);
        if (!sent) {
            if (state == dssReconnectionFailed || state == dssPortNotOpen) {
                SetStatus(dcsDisconnected);
                ++tries;
                break;
            }
            if (state == dssSendFailedTryReconnection) {
                SetStatus(dcsReconnect);
                --tries;  // the server asked for the reconnection: this attempt does not count
            }
            if ((flags & NoPumping) == 0)
                PumpMessages();
            clock.Sleep(FTicksSendFailed);
        }
        ++tries;
    }
    if (!sent)
        Log(0x8002,
            u"QXMCC(0x%08x)::SendBlock - failed last sendstate(%s) retries(%u) device connection "
            u"state(%s)!",
            LogAddress(), GetServerStateName(state), tries, GetStatusName(FStatus));
    FLastSendTime = clock.NowMs();
    data.Clear();
    return sent;
}

void TQXMCommunicationClient::CheckErrorMessage(const QXMCANBlock& block)
{
    if (Qxmcslib_ns::CANBlockGroup(block) == Qxmcslib_ns::CANGroupDeviceError)
        DoErrorMsgReceived(block, TConnectionType::dctTCP, 0);
    else if (block.ID == ErrorMsgV6ID)
        DoErrorMsgReceivedV6(block, TConnectionType::dctTCP, 0);
}

bool TQXMCommunicationClient::ReadBlock(QXMCANBlock& block)
{
    if (!CanReadServer())
        return false;
    TVariant data;
    std::int32_t state = dssOK;
    const HRESULT result = ServerReadBlock2(data, state);
    if (state == dssRecipientNotConnected) {
        Log(0x8003,
            u"QXMCC(0x%08x)::ReadBlock - got error state(dssRecipientNotConnected) from "
            u"ReadBlock2-call!",
            LogAddress());
        CloseConnection();
    }
    if (!Succeeded(result, state))
        return false;
    if (!Qxmcslib_ns::VariantToCANBlock(data, block))
        return false;
    CheckErrorMessage(block);
    return true;
}

bool TQXMCommunicationClient::ReadBlockEx(std::uint32_t timeoutMs, QXMCANBlock& block)
{
    if (!CanReadServer())
        return false;
    IQXMClientClock& clock = ClientClock();
    const std::int64_t start = clock.TickMs();
    std::int64_t remaining = timeoutMs;
    TVariant data;
    std::int32_t state = dssOK;
    HRESULT result = Platform::Com::S_OK;
    do {
        data.Clear();
        state = dssOK;
        result = ServerReadBlockWait(static_cast<std::uint32_t>(remaining), data, state);
        remaining = start + timeoutMs - clock.TickMs();
    } while (remaining > 0 && state == dssNoNewMessages && result >= 0 && FServerIntf);
    const bool success = Succeeded(result, state);
    if (remaining < -50)
        Log(0x8002,
            u"QXMCC(0x%08x)::ReadBlockEx - timeout(%u) %lli ms exceeded for CAN-block %08X %3d "
            u"%016I64X, success(%s)",
            LogAddress(), timeoutMs, -remaining, std::uint32_t{block.ID}, int{block.Len},
            First8(block), YesNo(success));
    if (success) {
        if (!Qxmcslib_ns::VariantToCANBlock(data, block))
            return false;
        CheckErrorMessage(block);
        return true;
    }
    if (state != dssNoNewMessages)
        Log(0x8002,
            u"QXMCC(0x%08x)::ReadBlockEx - Failed with status(%s),  timeout(%u) %lli ms exceeded.",
            LogAddress(), GetServerStateName(state), timeoutMs,
            std::max<std::int64_t>(-remaining, 0));
    return false;
}

bool TQXMCommunicationClient::ClearRBFBuffer()
{
    if (FRBFDepth != 0)
        return false;
    FRBFBuffer.clear();
    return true;
}

void TQXMCommunicationClient::QueueForWaits(const QXMCANBlock& block, bool& dropLogged)
{
    if (FRBFBuffer.size() >= MaxRBFBuffer) {
        FRBFBuffer.pop_front();
        if (!dropLogged) {
            dropLogged = true;
            Log(0x8003,
                u"QXMCC(0x%08x)::ReadBlockFiltered - wait queue full (%u blocks), oldest "
                u"dropped!",
                LogAddress(), static_cast<std::uint32_t>(MaxRBFBuffer));
        }
    }
    FRBFBuffer.push_back({FRBFNextSeq++, block});
}

template <class TMatch>
std::deque<TQXMCommunicationClient::TRBFEntry>::iterator
TQXMCommunicationClient::FindQueued(std::uint64_t scanFrom, const TMatch& match)
{
    auto entry =
        std::lower_bound(FRBFBuffer.begin(), FRBFBuffer.end(), scanFrom,
                         [](const TRBFEntry& e, std::uint64_t seq) { return e.Seq < seq; });
    while (entry != FRBFBuffer.end() && !match(entry->Block))
        ++entry;
    return entry;
}

template <class TMatch, class TOverrunLine>
bool TQXMCommunicationClient::ReadBlockFilteredWith(QXMCANBlock& templ,
                                                    std::int32_t timeoutMs,
                                                    std::uint32_t flags,
                                                    bool queueFirst,
                                                    const TMatch& match,
                                                    const TOverrunLine& overrunLine)
{
    if (FStatus == dcsCOMInitializationFailed)
        return false;
    if (timeoutMs < 0)
        timeoutMs = static_cast<std::int32_t>(FTicksRead);
    // Handlers run while a wait pumps may start waits of their own; a chain without end would
    // only eat the stack.
    if (FRBFDepth >= MaxRBFDepth) {
        Log(0x8002, u"QXMCC(0x%08x)::ReadBlockFiltered - refused, %u waits running already!",
            LogAddress(), FRBFDepth);
        return false;
    }
    if (FRBFDepth == 0 && (flags & WaitOwnsBuffer) != 0)
        ClearRBFBuffer();
    ++FRBFDepth;
    IQXMClientClock& clock = ClientClock();
    const std::int64_t deadline = clock.NowMs() + timeoutMs;
    std::int64_t remaining = deadline - clock.NowMs();
    std::uint64_t scanFrom = 0;
    std::int64_t cycles = 0;
    bool found = false;
    bool dropLogged = false;
    for (;;) {
        ++cycles;
        QXMCANBlock fresh;
        const bool came =
            ReadBlockEx(static_cast<std::uint32_t>(std::max<std::int64_t>(remaining, 0)), fresh);
        if (!came) {
            // Nested waits may have queued the answer while this one pumped: without a fresh
            // block it would otherwise never be looked at.
            const auto entry = FindQueued(scanFrom, match);
            if (entry != FRBFBuffer.end()) {
                templ = entry->Block;
                found = true;
                FRBFBuffer.erase(entry);
            }
        } else {
            if (!queueFirst && match(fresh)) {
                templ = fresh;
                found = true;
            } else {
                QueueForWaits(fresh, dropLogged);
                const std::uint64_t freshSeq = FRBFNextSeq - 1;
                const auto entry = FindQueued(scanFrom, match);
                if (entry == FRBFBuffer.end()) {
                    scanFrom = FRBFNextSeq;
                    ProcessBlock(fresh);
                } else {
                    templ = entry->Block;
                    found = true;
                    const std::uint64_t answerSeq = entry->Seq;
                    FRBFBuffer.erase(entry);
                    // The answer lay queued: the fresh block goes its ordinary way only when
                    // other queued blocks lay between them.
                    if (answerSeq != freshSeq
                        && std::any_of(FRBFBuffer.begin(), FRBFBuffer.end(),
                                       [&](const TRBFEntry& e) {
                                           return e.Seq > answerSeq && e.Seq < freshSeq;
                                       })) {
                        scanFrom = FRBFNextSeq;
                        ProcessBlock(fresh);
                    }
                }
            }
        }
        if (found)
            break;
        remaining = deadline - clock.NowMs();
        if (remaining > 0 && (flags & NoPumping) == 0) {
            PumpMessages();
            remaining = deadline - clock.NowMs();
        }
        if (remaining <= 0 || !came)
            break;
    }
    remaining = deadline - clock.NowMs();
    if (remaining < -50)
        overrunLine(timeoutMs, -remaining, cycles);
    --FRBFDepth;
    if (FRBFDepth == 0 && (flags & WaitOwnsBuffer) != 0)
        ClearRBFBuffer();
    return found;
}

bool TQXMCommunicationClient::ReadBlockFiltered(QXMCANBlock& templ,
                                                std::uint32_t idMask,
                                                std::uint8_t lenMask,
                                                std::uint64_t dataMask,
                                                std::int32_t timeoutMs,
                                                std::uint32_t flags)
{
    const QXMCANBlock reference = templ;
    const auto match = [&](const QXMCANBlock& block) {
        return (block.ID & idMask) == (reference.ID & idMask)
               && (block.Len & lenMask) == (reference.Len & lenMask)
               && MatchDataMask(block, reference, dataMask)
               && PassesTransferRule(block, FFileTransferID);
    };
    const auto overrunLine = [&](std::int32_t timeout, std::int64_t overrun, std::int64_t cycles) {
        Log(0x8002,
            u"QXMCC(0x%08x)::%s - timeout(%i) %lli ms exceeded for CAN-block %08X %hhu %016I64X, "
            u"readrounds(%lli), RBF-deep(%u), state(%s)",
            LogAddress(), u"TQXMCommunicationClient::ReadBlockFiltered", timeout, overrun, idMask,
            lenMask, dataMask, cycles, FRBFDepth, GetStatusName(FStatus));
    };
    return ReadBlockFilteredWith(templ, timeoutMs, flags, false, match, overrunLine);
}

bool TQXMCommunicationClient::ReadBlockFiltered2(QXMCANBlock& templ,
                                                 const QXMCANBlock& mask,
                                                 std::int32_t timeoutMs,
                                                 std::uint32_t flags)
{
    const QXMCANBlock reference = templ;
    const auto match = [&](const QXMCANBlock& block) {
        return MatchMaskBlock(block, reference, mask) && PassesTransferRule(block, FFileTransferID);
    };
    const auto overrunLine = [&](std::int32_t timeout, std::int64_t overrun, std::int64_t cycles) {
        Log(0x8002,
            u"QXMCC(0x%08x)::ReadBlockFiltered2 - timeout(%i) %lli ms exceeded for CAN-block %08X "
            u"%3d %016I64X, readrounds(%lli), RBF-deep(%u), state(%s)",
            LogAddress(), timeout, overrun, std::uint32_t{mask.ID}, int{mask.Len}, First8(mask),
            cycles, FRBFDepth, GetStatusName(FStatus));
    };
    return ReadBlockFilteredWith(templ, timeoutMs, flags, true, match, overrunLine);
}

bool TQXMCommunicationClient::RequestBlockFiltered(QXMCANBlock& request,
                                                   QXMCANBlock& templ,
                                                   std::uint32_t idMask,
                                                   std::uint8_t lenMask,
                                                   std::uint64_t dataMask,
                                                   std::int32_t timeoutMs,
                                                   std::uint32_t flags)
{
    if (FStatus == dcsCOMInitializationFailed)
        return false;
    bool answer = false;
    for (std::uint32_t tries = 0; tries < FRetries && !answer; ++tries) {
        request.TransferID = FFileTransferID;
        if (!SendBlock(request, flags))
            return false;
        answer = ReadBlockFiltered(templ, idMask, lenMask, dataMask, timeoutMs, flags);
    }
    return answer;
}

bool TQXMCommunicationClient::RequestBlockFiltered2(QXMCANBlock& request,
                                                    QXMCANBlock& templ,
                                                    const QXMCANBlock& mask,
                                                    std::int32_t timeoutMs,
                                                    std::uint32_t flags)
{
    if (FStatus == dcsCOMInitializationFailed) {
        Log(0x8002, u"QXMCC(0x%08x)::RequestBlockFiltered2 - COM not initialized!", LogAddress());
        return false;
    }
    const std::uint64_t processedAtStart = FBlocksProcessed;
    bool answer = false;
    for (std::uint32_t tries = 0; tries < FRetries && !answer; ++tries) {
        request.TransferID = FFileTransferID;
        if (!SendBlock(request, flags)) {
            Log(0x8002, u"QXMCC(0x%08x)::RequestBlockFiltered2 - SendBlock failed!", LogAddress());
            return false;
        }
        answer = ReadBlockFiltered2(templ, mask, timeoutMs, flags);
        if (!answer) {
            Platform::UString stack;
            Qxmutil_ns::QXMDebug_GetStackDump(stack, 0, false);
            Log(0x8002,
                u"QXMCC(0x%08x)::RequestBlockFiltered2 - ReadBlockFiltered2 failed!\n\ttries(%u) "
                u"processed CANBlock-during/all(%lli/%lli)\n\tCANRcvMask(%s)\n\tCANSndMask(%s)\n\t"
                u"TO(%i ms) RBFCtrlMask(0x%08x), RBF-deep(%u), RBF-Buffer-size(%u), "
                u"state(%s)\n\tStack:\n%s",
                LogAddress(), tries + 1,
                static_cast<std::int64_t>(FBlocksProcessed - processedAtStart),
                static_cast<std::int64_t>(FBlocksProcessed), Qxmcslib_ns::CANBlockToText(mask),
                Qxmcslib_ns::CANBlockToText(request), timeoutMs, flags, FRBFDepth,
                static_cast<std::uint32_t>(FRBFBuffer.size()), GetStatusName(FStatus), stack);
        }
    }
    return answer;
}

bool TQXMCommunicationClient::ReadUDPMsg(Qxmcslib_ns::TUDPMsg& message)
{
    if (FStatus == dcsCOMInitializationFailed || !FServerIntf)
        return false;
    TVariant data;
    std::int32_t state = dssOK;
    const HRESULT result = FServerIntf->ReadUDPMsg(FClientHandle, data, state);
    if (result < 0)
        SetStatus(dcsCOMInterfaceBroken);
    if (!Succeeded(result, state))
        return false;
    return Qxmcslib_ns::VariantToUDPMsg(data, message);
}

bool TQXMCommunicationClient::ReadUDPMsgV6(Qxmcslib_ns::TUDPMsgV6& message)
{
    if (FStatus == dcsCOMInitializationFailed || !FServerIntf)
        return false;
    TVariant data;
    std::int32_t state = dssOK;
    const HRESULT result = FServerIntf->ReadUDPMsgV6(FClientHandle, data, state);
    if (result < 0) {
        if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
            Qxminfo_ns::InfoFormatter->PrintLastError(0x102, static_cast<std::uint32_t>(result));
        SetStatus(dcsCOMInterfaceBroken);
    }
    if (!Succeeded(result, state))
        return false;
    return Bo_ns::BlockObjectFromVariant(&message, data, nullptr);
}

bool TQXMCommunicationClient::ReadUDPBroadcasts(std::vector<Qxmcslib_ns::TUDPMsg>& list)
{
    if (FStatus == dcsCOMInitializationFailed || !FServerIntf)
        return false;
    TVariant data;
    std::int32_t state = dssOK;
    const HRESULT result = FServerIntf->ReadUDPBroadcasts(0, data, state);
    if (result < 0)
        SetStatus(dcsCOMInterfaceBroken);
    if (!Succeeded(result, state))
        return false;
    const bool read = Qxmcslib_ns::VariantToUDPMsgList(data, list);
    data.Clear();
    return read;
}

bool TQXMCommunicationClient::ReadUDPBroadCastsV6(Qxmcslib_ns::TUDPMsgsV6& list)
{
    if (FStatus == dcsCOMInitializationFailed || !FServerIntf)
        return false;
    TVariant data;
    std::int32_t state = dssOK;
    const HRESULT result = FServerIntf->ReadUDPBroadcastsV6(0, data, state);
    if (result < 0)
        SetStatus(dcsCOMInterfaceBroken);
    if (Succeeded(result, state))
        return Bo_ns::BlockObjectFromVariant(&list, data, nullptr);
    Log(0x8002,
        u"QXMCC(0x%08x)::ReadUDPBroadCastsV6 - failed, state-result(%s), result(%s), device "
        u"connection state(%s)!",
        LogAddress(), GetServerStateName(state), result < 0 ? u"ERR" : u"OK",
        GetStatusName(FStatus));
    return false;
}

template <class TSend>
bool TQXMCommunicationClient::SendPacedUDP(TVariant& data, const TSend& send)
{
    IQXMClientClock& clock = ClientClock();
    const std::int64_t left = FLastSendTime + FTicksSend - clock.NowMs();
    if (left > 0) {
        PumpMessages();
        const std::int64_t rest = FLastSendTime + FTicksSend - clock.NowMs();
        if (rest > 0)
            clock.Sleep(static_cast<std::uint32_t>(rest));
    }
    std::int32_t state = dssOK;
    const bool sent = FServerIntf && Succeeded(send(data, state), state);
    if (!sent) {
        PumpMessages();
        clock.Sleep(FTicksSendFailed);
    }
    FLastSendTime = clock.NowMs();
    data.Clear();
    return sent;
}

bool TQXMCommunicationClient::SendUDPMsg(const Qxmcslib_ns::TUDPMsg& message)
{
    if (FStatus == dcsCOMInitializationFailed)
        return false;
    TVariant data;
    if (!Qxmcslib_ns::UDPMsgToVariant(message, data))
        return false;
    return SendPacedUDP(data, [this](const TVariant& v, std::int32_t& state) {
        return FServerIntf->SendUDPMsg(FClientHandle, v, state);
    });
}

bool TQXMCommunicationClient::SendUDPMsgV6(Qxmcslib_ns::TUDPMsgV6& message)
{
    if (FStatus == dcsCOMInitializationFailed)
        return false;
    TVariant data;
    if (!Bo_ns::BlockObjectToVariant(&message, data, nullptr))
        return false;
    return SendPacedUDP(data, [this](const TVariant& v, std::int32_t& state) {
        return FServerIntf->SendUDPMsgV6(FClientHandle, v, state);
    });
}

void TQXMCommunicationClient::SendBroadcastCmd(std::uint32_t command,
                                               std::uint32_t pid,
                                               std::uint8_t did,
                                               std::uint16_t value)
{
    Qxmcslib_ns::TUDPMsgV6 message(nullptr);
    message.SetFromIP(0xFFFFFFFFu);
    message.SetFromPort(BroadcastPort);
    const std::uint8_t bytes[11] = {static_cast<std::uint8_t>(command >> 24),
                                    static_cast<std::uint8_t>(command >> 16),
                                    static_cast<std::uint8_t>(command >> 8),
                                    static_cast<std::uint8_t>(command),
                                    static_cast<std::uint8_t>(pid >> 24),
                                    static_cast<std::uint8_t>(pid >> 16),
                                    static_cast<std::uint8_t>(pid >> 8),
                                    static_cast<std::uint8_t>(pid),
                                    did,
                                    static_cast<std::uint8_t>(value >> 8),
                                    static_cast<std::uint8_t>(value)};
    Platform::TMemoryStream& stream = message.GetData();
    stream.SetSize(0);
    stream.Write(bytes, sizeof(bytes));
    SendUDPMsgV6(message);
}

bool TQXMCommunicationClient::SendBroadcastCmd08(std::uint32_t pid,
                                                 std::uint8_t did,
                                                 std::uint16_t value)
{
    SendBroadcastCmd(0xFE000008u, pid, did, value);
    return true;
}

bool TQXMCommunicationClient::SendBroadcastCmd07(std::uint32_t pid,
                                                 std::uint8_t did,
                                                 std::uint16_t value)
{
    SendBroadcastCmd(0xFE000007u, pid, did, value);
    return true;
}

}  // namespace Qxmcc_ns
