// The commands that send a device's configuration to it and read it back, through the
// communication server.

#include "CliRunner.h"

#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/UString.h>
#include <QXMCSLib/DeviceAddr.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMClientComponent/ConnectionDialogPresenter.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Manager/ProjectBackups.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <string>

namespace Qxmcli_ns {

using Platform::UStringToUtf8;
using Qxmcc_ns::TQXMCommunicationClient;

namespace {

constexpr char DeviceConfigFile[] = "#Config";
constexpr std::uint32_t MaxDeviceNumber = 255;

// The first device of the project, whose ids a transfer offers when none is given.
Qvd_ns::IBaseDevice* FirstDevice(Qvd_ns::IQVProject& project)
{
    for (std::uint32_t number = 0; number <= MaxDeviceNumber; ++number)
        if (Qvd_ns::IBaseDevice* device = project.GetDevice(number))
            return device;
    return nullptr;
}

std::uint32_t DeviceNumber(Qvd_ns::IBaseDevice& device)
{
    return device.AsQVO()->AsBO()->GetID();
}

}  // namespace

TQXMCommunicationClient* TCliRunner::ConnectDevice(std::string_view command, std::uint32_t& did)
{
    Qvd_ns::IQVProject* project = FManager.GetActiveProject();
    if (!FClient) {
        FClient = std::make_unique<TQXMCommunicationClient>(nullptr);
        FClient->SetShortClient(u"QV5");
    }
    FClient->SetConnectionCategory(Qxmcc_ns::TQXMConnectionCategory::ccConfig);
    FClient->SetConnectionDialogCaption(u"Select destination device");
    Qxmcslib_ns::TDeviceAddr address(nullptr);
    address.SetCK(Qxmcslib_ns::TQXMConnectionKind::dckBroadcast);
    if (project) {
        address.SetPID(project->GetProjectIDBigEndian());
        if (Qvd_ns::IBaseDevice* device = FirstDevice(*project))
            address.SetDID(DeviceNumber(*device));
    }
    std::optional<Qxmcc_ns::THeadlessConnectionDialogPresenter::TPreset> preset;
    if (FOptions.Device)
        preset = Qxmcc_ns::THeadlessConnectionDialogPresenter::TPreset{FOptions.Device->PID,
                                                                       FOptions.Device->DID};
    Qxmcc_ns::THeadlessConnectionDialogPresenter presenter(preset);
    Qxmcc_ns::SetConnectionDialogPresenter(&presenter);
    const int result = FClient->ShowConnectionDialog(address, true);
    Qxmcc_ns::SetConnectionDialogPresenter(nullptr);
    if (result == 7) {
        (void)Fail(command, "no communication server: " + UStringToUtf8(FClient->GetStatusText()));
        return nullptr;
    }
    if (result == 2) {
        (void)Fail(command, "no device picked (see --device)");
        return nullptr;
    }
    if (!FClient->OpenConnection(address)) {
        (void)Fail(command,
                   "the device cannot be reached: " + UStringToUtf8(FClient->GetStatusText()));
        return nullptr;
    }
    Qxmcslib_ns::TUDPMsgV6 info(nullptr);
    (void)FClient->ReadDeviceInfo(info);
    did = address.GetDID();
    return FClient.get();
}

bool TCliRunner::EndTransfer(std::string_view command, std::uint32_t result)
{
    FClient->CloseConnection();
    FClient->SetConnectionCategory(Qxmcc_ns::TQXMConnectionCategory::ccMaintainance);
    if (result != 0)
        return Fail(command,
                    UStringToUtf8(Platform::Format(u"0x%08X %s", result, FClient->GetErrorMsg())));
    return true;
}

bool TCliRunner::Transfer(const TCliCommand& command)
{
    Qvd_ns::IQVProject* project = Project(command.Name);
    if (!project)
        return false;
    std::uint32_t did = 0;
    TQXMCommunicationClient* client = ConnectDevice(command.Name, did);
    if (!client)
        return false;
    Qvd_ns::IBaseDevice* device = project->GetDevice(did);
    Platform::TMemoryStream stream;
    if (!device || !device->GenerateConfig(stream, {}, nullptr)) {
        (void)EndTransfer(command.Name, 0);
        return Fail(command.Name, device ? "Couldn't generate configuration data."
                                         : "the project has no device " + std::to_string(did));
    }
    const std::uint32_t result = client->SendFile(stream, DeviceConfigFile);
    if (!EndTransfer(command.Name, result))
        return false;
    FOut("transferred " + std::to_string(stream.GetSize()) + " "
         + UStringToUtf8(Platform::Format(u"%08X", Platform::Crc32(stream.Bytes()))));
    return true;
}

bool TCliRunner::ReadConfig(const TCliCommand& command)
{
    std::uint32_t did = 0;
    TQXMCommunicationClient* client = ConnectDevice(command.Name, did);
    if (!client)
        return false;
    Platform::TMemoryStream stream;
    const std::uint32_t result = client->ReadFile(stream, DeviceConfigFile);
    if (!EndTransfer(command.Name, result))
        return false;
    const Platform::UString fileName =
        Qvd_ns::AbsoluteFileName(Platform::Utf8ToUString(command.Args[0]));
    try {
        Platform::WriteFileAtomic(fileName, stream.Bytes());
    } catch (const Platform::EStreamError& error) {
        return Fail(command.Name,
                    "could not write " + command.Args[0] + ": " + UStringToUtf8(error.Message()));
    }
    FOut("read " + std::to_string(stream.GetSize()) + " "
         + UStringToUtf8(Platform::Format(u"%08X", Platform::Crc32(stream.Bytes()))));
    return true;
}

}  // namespace Qxmcli_ns
