// The poll step and the client's events: what a device sends on its own reaches the program
// here, on the main thread.

#include "QXMCommunicationClient.h"

#include <Components/Threads/HighResTimer.h>
#include <Platform/Text/Format.h>
#include <QXMCSLib/BCDevice.h>
#include <QXMClientComponent/QXMCC_Clock.h>
#include <QXMClientComponent/QXMCC_Log.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Text/StringUtils.h>

#include <exception>
#include <string>

namespace Qxmcc_ns {

using Qxmcslib_ns::QXMCANBlock;

namespace {

constexpr const char* EventsModule = "QXMClientComponent/QXMCC_Events";
constexpr std::uint32_t GroupRouteMsg = 0x01F50000;
constexpr std::uint32_t GroupFaderChName = 0x11140000;
constexpr std::uint32_t GroupChSetupName = 0x112A0000;
constexpr std::uint32_t GroupMxSetupName = 0x112F0000;
constexpr std::uint32_t UDPErrorMsgV6 = 0xFE000002;
constexpr std::size_t MaxSetupNameLength = 12;
constexpr std::size_t MaxFaderNameLength = 16;

// Runs the statement in a guarded scope of this module: an exception leaving it is reported
// with the place and the statement's text, then travels on.
template <class TFn>
void Guarded(const char* function, std::int32_t line, const char* text, const TFn& fn)
{
    Qxmutil_ns::TQXMExceptionStruct record(EventsModule, function, line, text);
    try {
        fn();
    } catch (...) {
        Qxmutil_ns::ReportAssertion(std::current_exception(), record);
        throw;
    }
}

// Names come in parts; the assembly is shared by all clients of the process.
struct TSetupNameState
{
    std::uint8_t Id = 0;
    std::uint8_t LastPart = 0;
    std::string Name;
};

struct TFaderNameState
{
    std::uint16_t Id = 0;
    std::uint8_t LastPart = 0;
    std::string Name;
};

struct TPollState
{
    std::int64_t NextTimeStampCheck = 0;
    TSetupNameState ChSetup;
    TSetupNameState MxSetup;
    TFaderNameState FaderCh;
};

TPollState& PollState()
{
    static TPollState state;
    return state;
}

}  // namespace

void TQXMCommunicationClient::ResetProcessWideState()
{
    PollState() = TPollState();
    ResetTransferState();
    ResetLookupState();
}

void TQXMCommunicationClient::OnTimer()
{
    if (!FUseInternalTimer || FRBFDepth > 0 || IsApplicationMinimized())
        return;
    if (FServerIntf)
        Guarded("TQXMCommunicationClient::OnTimer", __LINE__, "DoTimerProc()",
                [&] { DoTimerProc(); });
}

void TQXMCommunicationClient::DoTimerProc()
{
    static constexpr const char* Function = "TQXMCommunicationClient::DoTimerProc";
    IQXMClientClock& clock = ClientClock();
    if (FStatus == dcsConnected) {
        for (int count = 0; count < MaxCANPerTick; ++count) {
            QXMCANBlock cb;
            bool result = false;
            Guarded(Function, __LINE__, "result = ReadBlock(cb)", [&] { result = ReadBlock(cb); });
            if (!result)
                break;
            Guarded(Function, __LINE__, "ProcessBlock(cb)", [&] { ProcessBlock(cb); });
        }
        if (FLastCANReceived > 0 && FLastCANReceived + FTicksNoCANReceived <= clock.NowMs()) {
            Guarded(Function, __LINE__, "DoNoCANBlockReceived()", [&] { DoNoCANBlockReceived(); });
            FLastCANReceived = 0;
        }
        if (FPollTimer)
            FPollTimer->SetEnabled(true);
    }

    // A flood of messages must not hold the GUI: the rest wait for the next tick.
    for (int count = 0; count < MaxUDPPerTick && FPeriodicReadBroadcasts
                        && FDeviceGeneration == TQXMDeviceGeneration::dgQN8600;
         ++count) {
        Qxmcslib_ns::TUDPMsg udp;
        if (!ReadUDPMsg(udp))
            break;
        if ((udp.GetCANID() & 0xFFFF0000u) == Qxmcslib_ns::CANGroupDeviceError) {
            // The connected device's error messages arrive as CAN blocks.
            if (FStatus == dcsConnected && FHostIP == udp.FromIP)
                continue;
            const QXMCANBlock cb = UDPToCANBlock(udp);
            Guarded(Function, __LINE__, "DoErrorMsgReceived(CB, dctUDP, UDP.FromIP)",
                    [&] { DoErrorMsgReceived(cb, TConnectionType::dctUDP, udp.FromIP); });
        } else if (OnBroadcastReceived) {
            Guarded(Function, __LINE__, "FOnBroadcastReceived(this, UDP)",
                    [&] { OnBroadcastReceived(this, udp); });
        }
    }

    for (int count = 0; count < MaxUDPPerTick && FPeriodicReadBroadcasts
                        && FDeviceGeneration == TQXMDeviceGeneration::dgQN8700;
         ++count) {
        Qxmcslib_ns::TUDPMsgV6 udpV6(nullptr);
        if (!ReadUDPMsgV6(udpV6))
            break;
        if (udpV6.GetUDPID() != UDPErrorMsgV6) {
            if (OnUDPV6Received)
                Guarded(Function, __LINE__, "FOnUDPV6Received(this, &UDPV6)",
                        [&] { OnUDPV6Received(this, &udpV6); });
            continue;
        }
        if (FStatus == dcsConnected && FHostIP == udpV6.GetFromIP())
            continue;
        QXMCANBlock* cb = nullptr;
        Guarded(Function, __LINE__, "CB = UDPV6.GetCB()", [&] { cb = udpV6.GetCB(); });
        if (cb)
            DoErrorMsgReceivedV6(*cb, TConnectionType::dctUDP, udpV6.GetFromIP());
    }

    if (FPeriodicReadTimestamps && clock.TickMs() > PollState().NextTimeStampCheck) {
        PollState().NextTimeStampCheck = clock.TickMs() + 1000;
        Qxmcslib_ns::TUDPMsgsV6 list(nullptr, 0, u"Msg", 0);
        if (ReadUDPBroadCastsV6(list)) {
            for (std::size_t i = 0; i < list.Size(); ++i) {
                auto* device = Qxmcslib_ns::DeviceRecordOf(list[static_cast<std::uint32_t>(i)]);
                if (!device)
                    continue;
                const std::uint32_t mac = device->GetSerial();
                const auto known = FDeviceTimeStamps.find(mac);
                if (known != FDeviceTimeStamps.end() && known->second != device->GetTS())
                    DoTimeStampChanged(mac & 0xFFFFFF);
                FDeviceTimeStamps[mac] = device->GetTS();
            }
        }
    }
}

void TQXMCommunicationClient::ProcessBlock(const QXMCANBlock& block)
{
    FLastCANReceived = ClientClock().NowMs();
    bool handled = false;
    ++FBlocksProcessed;
    switch (Qxmcslib_ns::CANBlockGroup(block)) {
    case GroupRouteMsg:
        if (OnRouteMsgReceived) {
            OnRouteMsgReceived(this, block);
            handled = true;
        }
        break;
    case GroupFaderChName:
        handled = ProcessFaderChName(block);
        break;
    case GroupChSetupName:
        handled = ProcessChSetupName(block);
        break;
    case GroupMxSetupName:
        handled = ProcessMxSetupName(block);
        break;
    default:
        break;
    }
    if (!handled)
        DoCANBlockReceived(block, handled);
    if (handled)
        ++FBlocksHandled;
    else
        ++FBlocksUnhandled;
}

void TQXMCommunicationClient::DoCANBlockReceived(const QXMCANBlock& block, bool& handled)
{
    handled = false;
    if (OnCANBlockReceived)
        Guarded("TQXMCommunicationClient::DoCANBlockReceived", __LINE__,
                "FOnCANBlockReceived(this, CB, Handled)",
                [&] { OnCANBlockReceived(this, block, handled); });
}

namespace {

// Data byte 0 is the setup's id, byte 1 the part, bytes 2 to 7 six characters; part 0
// starts a name, part 1 completes it.
template <class TFire>
bool AssembleSetupName(TSetupNameState& state, const QXMCANBlock& block, const TFire& fire)
{
    const std::uint8_t part = block.Data[1];
    if (part == 0) {
        state.Id = block.Data[0];
        state.Name.clear();
    } else if (block.Data[0] != state.Id) {
        return true;
    }
    state.LastPart = part;
    state.Name.append(reinterpret_cast<const char*>(block.Data + 2), 6);
    if (state.Name.size() > MaxSetupNameLength)
        state.Name.resize(MaxSetupNameLength);
    if (part != 1)
        return true;
    Platform::UString name = Platform::Trim(Platform::Cp1252ToUString(state.Name));
    fire(state.Id, name);
    return true;
}

}  // namespace

bool TQXMCommunicationClient::ProcessChSetupName(const QXMCANBlock& block)
{
    if (!OnChSetupNameReceived)
        return false;
    return AssembleSetupName(PollState().ChSetup, block, [&](int id, Platform::UString& name) {
        Guarded("TQXMCommunicationClient::ProcessChSetupName", __LINE__,
                "FOnChSetupNameReceived(this, ID, name)",
                [&] { OnChSetupNameReceived(this, id, name); });
    });
}

bool TQXMCommunicationClient::ProcessMxSetupName(const QXMCANBlock& block)
{
    if (!OnMxSetupNameReceived)
        return false;
    return AssembleSetupName(PollState().MxSetup, block, [&](int id, Platform::UString& name) {
        Guarded("TQXMCommunicationClient::ProcessMxSetupName", __LINE__,
                "FOnMxSetupNameReceived(this, ID, name)",
                [&] { OnMxSetupNameReceived(this, id, name); });
    });
}

bool TQXMCommunicationClient::ProcessFaderChName(const QXMCANBlock& block)
{
    if (!OnFaderChNameReceived)
        return false;
    if (block.Len < 8)
        return true;
    TFaderNameState& state = PollState().FaderCh;
    const auto id = static_cast<std::uint16_t>((block.Data[0] << 8) | block.Data[1]);
    const std::uint8_t part = block.Data[2];
    if (part == 0) {
        state.Id = id;
        state.Name.clear();
    } else if (part != state.LastPart + 1 || id != state.Id) {
        return true;
    }
    state.LastPart = part;
    state.Name.append(reinterpret_cast<const char*>(block.Data + 4), 4);
    if (state.Name.size() > MaxFaderNameLength)
        state.Name.resize(MaxFaderNameLength);
    if (part != 3)
        return true;
    Platform::UString name = Platform::Trim(Platform::Cp1252ToUString(state.Name));
    const int channel = state.Id;
    Guarded("TQXMCommunicationClient::ProcessFaderChName", __LINE__,
            "FOnFaderChNameReceived(this, ID, name)",
            [&] { OnFaderChNameReceived(this, channel, name); });
    return true;
}

TMessageSource TQXMCommunicationClient::MakeMessageSource(TConnectionType type, std::uint32_t ip)
{
    TMessageSource source;
    source.Type = type == TConnectionType::dctUnknown ? GetConnectionType() : type;
    switch (source.Type) {
    case TConnectionType::dctCOM:
        source.Name = Platform::Format(u"COM%d", FCOMPort);
        break;
    case TConnectionType::dctTCP:
        source.Name = GetNameFromIP(FHostIP);
        break;
    case TConnectionType::dctUDP:
        source.Name = GetNameFromIP(ip);
        break;
    default:
        break;
    }
    return source;
}

void TQXMCommunicationClient::DoErrorMsgReceived(const QXMCANBlock& block,
                                                 TConnectionType type,
                                                 std::uint32_t ip)
{
    if (OnErrorMsgReceived)
        OnErrorMsgReceived(this, block, MakeMessageSource(type, ip), ip);
}

void TQXMCommunicationClient::DoErrorMsgReceivedV6(const QXMCANBlock& block,
                                                   TConnectionType type,
                                                   std::uint32_t ip)
{
    if (OnErrorMsgReceivedV6)
        OnErrorMsgReceivedV6(this, block, MakeMessageSource(type, ip), ip);
}

void TQXMCommunicationClient::DoNoCANBlockReceived()
{
    if (OnNoCANBlockReceived)
        OnNoCANBlockReceived(this);
}

void TQXMCommunicationClient::DoTimeStampChanged(std::uint32_t serNo)
{
    if (OnTimeStampChanged)
        OnTimeStampChanged(this, serNo);
}

QXMCANBlock TQXMCommunicationClient::UDPToCANBlock(const Qxmcslib_ns::TUDPMsg& message)
{
    QXMCANBlock block;
    block.Len = message.GetCANLen();
    block.ID = message.GetCANID();
    for (std::size_t k = 0; k < 8; ++k)
        block.Data[k] = message.GetCANData(k);
    return block;
}

}  // namespace Qxmcc_ns
