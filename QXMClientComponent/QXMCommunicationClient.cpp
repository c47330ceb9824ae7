#include "QXMCommunicationClient.h"

#include <Components/Threads/HighResTimer.h>
#include <Platform/Base/Random.h>
#include <Platform/Base/TimeSource.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMClientComponent/QXMCC_Log.h>
#include <QXMClientComponent/ServerLink/CommServerActivator.h>
#include <QXMClientComponent/ServerLink/QxmcsTlb.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMUtil/App/InstallerIntf.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Text/StringUtils.h>

#include <random>

namespace Qxmcc_ns {

namespace {

// Shared by all clients of the process: the last time the server-not-responding message was
// due, and whether it is on screen right now (a waiting call pumps, so SetStatus may re-enter).
std::uint32_t& LastPopupTick()
{
    static std::uint32_t tick = 0xFFFFFFFFu;
    return tick;
}

bool& PopupShowing()
{
    static bool showing = false;
    return showing;
}

}  // namespace

TQXMCommunicationClient::TQXMCommunicationClient(void* owner)
    : FOwner(owner)
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::TQXMCommunicationClient");
    if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
        Qxminfo_ns::InfoFormatter->RegisterMessages(ClientMessages,
                                                    static_cast<int>(std::size(ClientMessages)));
    for (const auto& [status, text] : StatusTextTable)
        FStatusTexts[status] = text;
    // Every broadcast list of the newer devices is made through the class broker: without the
    // message class the lists read empty and no such device is ever found. The program and
    // qxmcli make their client as they start, so the first client of a broker's life registers
    // it, whichever start path made it.
    if (Bo_ns::TQXMClassBroker::InstanceExists()
        && !Bo_ns::TQXMClassBroker::GetInstance().IsClassRegistered(
            &Qxmcslib_ns::ClassID_TUDPMsgV6))
        Qxmcslib_ns::RegisterUDPMsgV6Class();
    // The handle comes from the program's one engine, seeded once at start: a clock seed per
    // client would give two clients made in the same tick the same handle.
    std::uniform_int_distribution<std::uint32_t> handles(1, 0x7FFFFFFF);
    FClientHandle = handles(Platform::RandomEngine());

    LoadPackedServerVersion();
    FPollTimer = std::make_unique<Qxmthreads_ns::THighResTimer>(
        this, [this](Platform::UString& name) { GetTimerName(name); }, true);
    FPollTimer->SetName(u"QXM_CCPoll_TIMER");
    Log(0x8005, u"QXMCC(0x%08x)::Construct - connect server.", LogAddress());
    ConnectServer();
    FPollTimer->SetEnabled(true);
    FPollTimer->SetInterval(FTimerInterval);
    FPollTimer->OnTimer = [this](Qxmthreads_ns::THighResTimer&) { OnTimer(); };

    FCategoryDeviceTypes[TQXMConnectionCategory::ccMaintainance] = {};
    FCategoryDeviceTypes[TQXMConnectionCategory::ccConfig] = {0, 1, 2, 8, 9, 10, 13, 14, 15, 17};
    FCategoryDeviceTypes[TQXMConnectionCategory::ccConfig86] = {1};
    FCategoryDeviceTypes[TQXMConnectionCategory::ccConfigYK] = {2};
    FCategoryDeviceTypes[TQXMConnectionCategory::ccConfigK7] = {8, 9, 10, 13, 14, 15};
    FCategoryDeviceTypes[TQXMConnectionCategory::ccQXMOSDevice] = {4, 5};
}

TQXMCommunicationClient::~TQXMCommunicationClient()
{
    Qxminfo_ns::TQXMFI trace(u"~TQXMCommunicationClient::TQXMCommunicationClient");
    if (FPollTimer) {
        FPollTimer->SetEnabled(false);
        FPollTimer.reset();
    }
    DisconnectServer();
}

void TQXMCommunicationClient::LoadPackedServerVersion()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    Qxmutil_ns::IQXMInstaller* installer = app ? app->GetInstaller() : nullptr;
    if (!installer)
        return;
    if (!installer->GetItemVersion(PackedServerItem, FPackedServerVersion))
        Log(0x2002, u"QXMCC(0x%08x)::Construct - Got no version for packed QXMCS.", LogAddress());
}

std::uint32_t TQXMCommunicationClient::LogAddress() const
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this));
}

void TQXMCommunicationClient::FollowComResult(HRESULT result)
{
    if (FPollTimer)
        FPollTimer->SetEnabled(result >= 0);
}

bool TQXMCommunicationClient::OpenConnection(Qxmcslib_ns::TDeviceAddr& address)
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::OpenConnection");
    if (FStatus == dcsCOMInitializationFailed || !FServerIntf)
        return false;
    address.GetClient().SetFromWide(FShortClient.data(), FShortClient.size());
    TVariant image;
    if (!Bo_ns::BlockObjectToVariant(&address, image, nullptr))
        return false;
    std::int32_t state = 0;
    const HRESULT result = FServerIntf->OpenConnection(FClientHandle, image, state);
    const bool success = Succeeded(result, state);
    if (success) {
        SetHostIP(address.GetIP());
        FHostname = Qxmutil_ns::FormatDotted(address.GetIP());
        FCOMPort = address.GetCOMPort();
        FConnectionKind = address.GetCK();
        FSerialNr = address.GetMAC() & 0xFFFFFF;
    }
    SetStatus(success ? dcsConnected : dcsDisconnected);
    FollowComResult(result);
    return success;
}

bool TQXMCommunicationClient::CloseConnection()
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::CloseConnection");
    if (FStatus == dcsCOMInitializationFailed || !FServerIntf)
        return false;
    std::int32_t state = 0;
    const HRESULT result = FServerIntf->CloseConnection(FClientHandle, state);
    const bool success = Succeeded(result, state);
    if (!success)
        Log(0x8003, u"QXMCC(0x%08x)::CloseConnection - failed, set client disconnected!",
            LogAddress());
    SetStatus(dcsDisconnected);
    FollowComResult(result);
    return success;
}

void TQXMCommunicationClient::SetStatus(TQXMClientStatus value)
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::SetStatus");
    if (value != dcsCOMInterfaceBroken) {
        if (value != FStatus) {
            FStatus = value;
            DoStatusChanged();
        }
        return;
    }
    if (FServerReconnectTried <= 0) {
        FServerReconnectTried = 1;
        DisconnectServer();
        Log(0x8005, u"QXMCC(0x%08x)::SetStatus - retry to connect server.", LogAddress());
        ConnectServer();
        return;
    }
    FStatus = dcsCOMInterfaceBroken;
    DoStatusChanged();
    if (FTicksPopupMessage == 0)
        return;
    const std::uint32_t now = Platform::GetTickCount();
    if (now - LastPopupTick() > FTicksPopupMessage) {
        if (!PopupShowing() && Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire)) {
            PopupShowing() = true;
            Qxminfo_ns::InfoFormatter->ShowMessageByID(ClientMsg::ServerNotResponding, u"");
            PopupShowing() = false;
        }
        LastPopupTick() = now;
    }
}

Platform::UString TQXMCommunicationClient::GetStatusName(int value)
{
    return Qxmcc_ns::GetStatusName(value);
}

Platform::UString TQXMCommunicationClient::GetStatusText() const
{
    const auto found = FStatusTexts.find(FStatus);
    return found == FStatusTexts.end() ? Platform::UString() : found->second;
}

TConnectionType TQXMCommunicationClient::GetConnectionType() const
{
    switch (FConnectionKind) {
    case TQXMConnectionKind::dckBroadcast:
        return FSerialNr < 256 ? TConnectionType::dctCOM : TConnectionType::dctTCP;
    case TQXMConnectionKind::dckFixedIP:
        return TConnectionType::dctTCP;
    case TQXMConnectionKind::dckCOMPort:
        return TConnectionType::dctCOM;
    default:
        return TConnectionType::dctUnknown;
    }
}

bool TQXMCommunicationClient::IsDeviceTypeExcluded(TBCDeviceType type) const
{
    const auto found = FCategoryDeviceTypes.find(FConnectionCategory);
    if (found == FCategoryDeviceTypes.end() || found->second.empty())
        return false;
    return found->second.count(type) == 0;
}

void TQXMCommunicationClient::SetOptions(const TQXMClientOptions& options)
{
    if (options != FOptions)
        FOptions = options;
}

void TQXMCommunicationClient::SetHostIP(std::uint32_t value)
{
    FHostIP = value;
    FHostname = Qxmutil_ns::FormatDotted(value);
}

void TQXMCommunicationClient::SetHostname(Platform::UStringView text)
{
    FHostname = Platform::UString(text);
    std::uint32_t value = 0;
    if (Qxmutil_ns::ParseDotted(text, value))
        FHostIP = value;
}

void TQXMCommunicationClient::SetFilter(std::uint32_t value)
{
    FFilter = value;
    if (FStatus != dcsCOMInitializationFailed && FServerIntf) {
        std::int32_t state = 0;
        FServerIntf->SetFilter(FClientHandle, FFilter, FFilterMask, state);
    }
}

void TQXMCommunicationClient::SetFilterMask(std::uint32_t value)
{
    FFilterMask = value;
    if (FStatus != dcsCOMInitializationFailed && FServerIntf) {
        std::int32_t state = 0;
        FServerIntf->SetFilter(FClientHandle, FFilter, FFilterMask, state);
    }
}

void TQXMCommunicationClient::SetRetries(std::uint32_t value)
{
    if (value == FRetries)
        return;
    Log(0x8005, u"QXMCC(0x%08x)::SetRetries - value changed old(%u) new(%u)", LogAddress(),
        FRetries, value);
    FRetries = value;
}

void TQXMCommunicationClient::SetTimerInterval(std::uint32_t value)
{
    if (!FPollTimer)
        return;
    FTimerInterval = value;
    FPollTimer->SetInterval(value);
}

void TQXMCommunicationClient::SetPeriodicEventSynced(bool value)
{
    if (!FPollTimer)
        return;
    FPeriodicEventSynced = value;
    FPollTimer->SetSynced(value);
}

void TQXMCommunicationClient::SetServerMachine(Platform::UStringView value)
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::SetServerMachine");
    if (value == FServerMachine)
        return;
    FServerMachine = Platform::UString(value);
    const bool local =
        FServerMachine.empty() || FOptions.count(TQXMClientOption::dcoRemoteServerAllowed) == 0;
    DisconnectServer();
    std::shared_ptr<ICommServer> server;
    if (local) {
        HRESULT result =
            TCommServerActivator::Create(Qxmcs_tlb::CLSID_QXMCSIntfV5, CLSCTX_SERVER, u"", server);
        if (result == Platform::Com::E_INVALIDARG)
            result = TCommServerActivator::Create(Qxmcs_tlb::CLSID_QXMCSIntfV5,
                                                  CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, u"",
                                                  server);
        if (Platform::Com::FAILED(result)) {
            FServerIntf.reset();
            SetStatus(dcsCOMInitializationFailed);
            return;
        }
        FServerIntf = std::move(server);
        return;
    }
    const HRESULT result = TCommServerActivator::Create(
        Qxmcs_tlb::CLSID_QXMCSIntfV5, CLSCTX_REMOTE_SERVER, FServerMachine, server);
    if (Platform::Com::FAILED(result)) {
        DisconnectServer();
        SetStatus(dcsCOMInitializationFailed);
        SetServerMachine(u"");
        return;
    }
    FServerIntf = std::move(server);
}

bool TQXMCommunicationClient::GetServerLocation(Platform::UString& path)
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::GetServerLocation");
    if (FStatus == dcsCOMInitializationFailed || !FServerIntf)
        return false;
    TVariant data;
    std::int32_t state = 0;
    const HRESULT result = FServerIntf->CSCommand(CSCommandGetLocation, FClientHandle, data, state);
    bool found = false;
    if (Succeeded(result, state) && data.AsString()) {
        path = *data.AsString();
        found = true;
    }
    data.Clear();
    return found;
}

void TQXMCommunicationClient::GetTimerName(Platform::UString& name) const
{
    name = u"QXM_CCPoll_TIMER";
}

void TQXMCommunicationClient::GetLocalComputerName(Platform::UString& name) const
{
    // The empty name stands for this computer.
    name.clear();
}

void TQXMCommunicationClient::DoStatusChanged()
{
    if (OnStatusChanged)
        OnStatusChanged(this);
}

}  // namespace Qxmcc_ns
