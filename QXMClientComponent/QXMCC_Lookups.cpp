#include <Platform/Io/MemoryStream.h>
#include <QXMCSLib/BCDevice.h>
#include <QXMClientComponent/ConnectionDialogPresenter.h>
#include <QXMClientComponent/QXMCC_Clock.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Text/StringUtils.h>

namespace Qxmcc_ns {

using Qxmcslib_ns::QXMCANBlock;
using Qxmcslib_ns::TBCDevice;

namespace {

constexpr std::int64_t NameRefreshMs = 1000;
constexpr std::int64_t ListRefreshMs = 5000;
constexpr std::uint32_t DeviceInfoID = 0x9A000004;

// Shared by all clients of the process: a refresh by one delays the others' as well.
struct TLookupState
{
    std::int64_t LastNameRefresh = 0;
    std::int64_t NextListRefresh = 0;
};

TLookupState& LookupState()
{
    static TLookupState state;
    return state;
}

Platform::UString TrimmedName(Platform::UString name)
{
    while (!name.empty() && (name.back() == u' ' || name.back() == u'\0'))
        name.pop_back();
    return name;
}

}  // namespace

void TQXMCommunicationClient::ResetLookupState()
{
    LookupState() = TLookupState();
}

Platform::UString TQXMCommunicationClient::GetNameFromIP(std::uint32_t ip)
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::GetNameFromIP");
    TLookupState& state = LookupState();
    const std::int64_t now = ClientClock().TickMs();
    if (now > state.LastNameRefresh + NameRefreshMs || now < state.LastNameRefresh) {
        // A device without a name keeps its dotted text: an empty name would leave the
        // messages about it without any source.
        const auto store = [this](std::uint32_t from, Platform::UString name) {
            if (!name.empty())
                FIPNames[from] = std::move(name);
        };
        std::vector<Qxmcslib_ns::TUDPMsg> v4;
        if (ReadUDPBroadcasts(v4))
            for (const auto& record : v4)
                store(record.FromIP, TrimmedName(record.GetDeviceName()));
        Qxmcslib_ns::TUDPMsgsV6 v6(nullptr, 0, u"Msg", 0);
        if (ReadUDPBroadCastsV6(v6))
            for (std::uint32_t i = 0; i < v6.Size(); ++i)
                if (auto* device = Qxmcslib_ns::DeviceRecordOf(v6[i]))
                    store(v6[i]->GetFromIP(), device->GetHardwareName());
        state.LastNameRefresh = now;
    }
    const auto found = FIPNames.find(ip);
    return found != FIPNames.end() ? found->second : Qxmutil_ns::FormatDotted(ip);
}

std::uint32_t TQXMCommunicationClient::GetDeviceTimeStamp(std::uint32_t pid, std::uint32_t did)
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::GetDeviceTimeStamp");
    TLookupState& state = LookupState();
    const std::int64_t now = ClientClock().TickMs();
    if (now > state.NextListRefresh) {
        state.NextListRefresh = now + ListRefreshMs;
        // A list that cannot be read leaves the cached one as it was.
        Qxmcslib_ns::TUDPMsgsV6 v6(nullptr, 0, u"Msg", 0);
        if (ReadUDPBroadCastsV6(v6))
            FBroadcastsV6.CopyFrom(&v6, nullptr);
        std::vector<Qxmcslib_ns::TUDPMsg> v4;
        if (ReadUDPBroadcasts(v4))
            FBroadcastsV4 = std::move(v4);
    }
    for (std::uint32_t i = 0; i < FBroadcastsV6.Size(); ++i) {
        const TBCDevice* device = Qxmcslib_ns::DeviceRecordOf(FBroadcastsV6[i]);
        if (device && device->GetPID() == pid && device->GetDID() == static_cast<std::uint8_t>(did))
            return device->GetTS();
    }
    for (const auto& record : FBroadcastsV4)
        if (record.GetDID() == did && record.GetPID() == pid)
            return record.GetTS();
    return 0;
}

bool TQXMCommunicationClient::FindDeviceV6(std::uint32_t pid,
                                           std::uint8_t did,
                                           Qxmcslib_ns::TDeviceAddr& address)
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::FindDeviceV6");
    Qxmcslib_ns::TUDPMsgsV6 list(nullptr, 0, u"Msg", 0);
    if (!ReadUDPBroadCastsV6(list))
        return false;
    for (std::uint32_t i = 0; i < list.Size(); ++i) {
        const TBCDevice* device = Qxmcslib_ns::DeviceRecordOf(list[i]);
        if (!device || device->GetPID() != pid || device->GetDID() != did)
            continue;
        address.SetIP(list[i]->GetFromIP());
        address.SetMAC(device->GetSerial() & 0xFFFFFF);
        address.SetPID(pid);
        address.SetDID(did);
        address.SetCK(TQXMConnectionKind::dckBroadcast);
        address.SetFirmwareVersion(device->GetFirmwareVersion());
        (void)address.GetName().SetText(device->GetDeviceName());
        return true;
    }
    return false;
}

bool TQXMCommunicationClient::ReadDeviceInfo(Qxmcslib_ns::TUDPMsgV6& message)
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::ReadDeviceInfo");
    QXMCANBlock request;
    request.ID = DeviceInfoID;
    QXMCANBlock templ;
    templ.ID = DeviceInfoID;
    if (!RequestBlockFiltered(request, templ, 0xFFFFFFFF, 0, 0,
                              static_cast<std::int32_t>(FTicksRead), 0x30000))
        return false;
    Platform::TMemoryStream& data = message.GetData();
    data.SetSize(templ.Len);
    data.SetPosition(0);
    return data.Write(templ.Data, templ.Len) == templ.Len;
}

int TQXMCommunicationClient::ShowConnectionDialog(Qxmcslib_ns::TDeviceAddr& address, bool preset)
{
    Qxminfo_ns::TQXMFI trace(u"TQXMCommunicationClient::ShowConnectionDialog");
    if (FStatus == dcsCOMInitializationFailed)
        return 7;
    auto dialog = ConnectionDialogPresenter().CreateDialog(
        *this, FDeviceGeneration == TQXMDeviceGeneration::dgQN8700
                   ? IConnectionDialogPresenter::TKind::V6
                   : IConnectionDialogPresenter::TKind::Older);
    if (!dialog)
        return 2;
    if (!FConnectionDialogCaption.empty())
        dialog->SetCaption(FConnectionDialogCaption);
    if (!dialog->SetDeviceAddr(address) && preset)
        dialog->SetDeviceAddr(FDeviceAddr);
    const int result = dialog->ShowModal();
    if (result == 1) {
        dialog->GetDeviceAddr(address);
        FDeviceAddr.CopyFrom(&address, nullptr);
    }
    return result;
}

}  // namespace Qxmcc_ns
