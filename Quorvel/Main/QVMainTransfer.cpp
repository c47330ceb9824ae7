/*
 * Sends the selected device's configuration to a connected device and reads one back into the
 * project. Both directions follow the same path: ConnectToDevice opens the connection,
 * CheckTransferConditions judges what ReadDeviceIdentity learned, the client moves the files, and
 * ShowTransferResult reports a failure. TransferClient fetches the client from the application
 * object; its category is switched to ccConfig for the transfer, and TConnectionScope puts it
 * back. FTransferPosition is shared with DCCProgress and has to be zeroed before a transfer
 * starts.
 */
#include "DeviceTransfer.h"
#include "QVMain.h"

#include <Components/Controls/Progress/ProgressDlg.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMCSLib/BCDevice.h>
#include <QXMCSLib/DeviceAddr.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Progress/Cursors.h>
#include <Quorvel/App/QV5App.h>

#include <ctime>

namespace Quorvel_ns {

using Platform::UString;
using Qxmcc_ns::TQXMCommunicationClient;
using Qxmcc_ns::TQXMConnectionCategory;

namespace {

constexpr std::uint32_t IdentityRequestID = 0x40100106;
constexpr std::uint32_t DateRequestID = 0x40100103;
constexpr std::uint32_t DateAnswerID = 0x40100104;
constexpr std::uint16_t DatedControllerFirst = 742;
constexpr std::uint16_t DatedControllerSecond = 743;
constexpr std::uint8_t DateRequestMode = 2;
constexpr std::int32_t SecondsPerDay = 86400;
constexpr int DialogCancelled = 2;
constexpr std::uint32_t QuestionDeviceIDs = 0x60020000;
constexpr std::int32_t ReadBackHistory = 1;
constexpr char ConfigFileName[] = "#Config";
constexpr char ContainerFileName[] = "/config/data";
// Keeps the low 24 bits, as many as the six hex digits of the read-back label can hold: 0x12ABCDEF
// becomes abcdef.
constexpr std::uint32_t SerialLabelMask = 0xFFFFFF;
constexpr std::int32_t TransferChangeBegin = 1;
constexpr std::int32_t TransferChangeEnd = 3;

std::int32_t AskTransfer(std::uint32_t id, Platform::UStringView letters)
{
    return Qxminfo_ns::InfoFormatter ? Qxminfo_ns::InfoFormatter->ShowMessageByID(id, letters) : 0;
}

template <class... TArgs>
std::int32_t AskTransfer(std::uint32_t id, Platform::UStringView letters, const TArgs&... args)
{
    return Qxminfo_ns::InfoFormatter
               ? Qxminfo_ns::InfoFormatter->ShowMessageByID(id, letters, args...)
               : 0;
}

/// The hardware database's text of the message name; the name itself without one.
UString DatabaseText(Bo_ns::IHWInfoDB* database, Platform::UStringView name)
{
    if (!database)
        return UString(name);
    const std::uint32_t hash = database->GetStringHash(name);
    return database->HasString(hash) ? database->GetStringByID(hash) : UString(name);
}

std::uint32_t DeviceNumberOf(Qvd_ns::IBaseDevice& device)
{
    return device.AsQVO()->AsBO()->GetID();
}

// Puts the project's side on the scale that ProjectDeviceTypeOf gives for a device record, so the
// two compare with a plain !=. The low byte of the kind decides: KindFamily is kept, any other
// kind becomes the answer for 0. A null device counts as kind 0.
std::int32_t DeviceTypeOf(Qvd_ns::IBaseDevice* device)
{
    const std::int32_t kind = device ? device->DeviceKind() & 0xFF : 0;
    return kind == Qvd_ns::IBaseDevice::KindFamily ? kind : ProjectDeviceTypeOf(0);
}

UString ProjectIDText(Qvd_ns::IQVProject& project)
{
    Bo_ns::TQXMPropertyManager* properties = project.AsQVO()->AsPropertyManager();
    return properties ? properties->GetPropertyText(u"ProjectID", nullptr, u"") : UString();
}

/// Closes the connection and gives the client its usual category back, however the
/// transfer ends.
class TConnectionScope
{
public:
    explicit TConnectionScope(TQXMCommunicationClient* client)
        : FClient(client)
    {}
    ~TConnectionScope()
    {
        if (!FClient)
            return;
        // An exception leaving a destructor would end the program, so it is logged and dropped
        // here. That also lets the category be reset after a failed close.
        try {
            (void)FClient->CloseConnection();
        } catch (...) {
            Qxminfo_ns::LogMessage(0x8003, u"TQVMainForm: closing the device connection failed");
        }
        FClient->SetConnectionCategory(TQXMConnectionCategory::ccMaintainance);
    }
    TConnectionScope(const TConnectionScope&) = delete;
    TConnectionScope& operator=(const TConnectionScope&) = delete;

private:
    TQXMCommunicationClient* FClient;
};

}  // namespace

// Null when the application is missing, has no client or has one of another class. A non-null
// result therefore proves that FQV5App is set, and later code relies on that.
TQXMCommunicationClient* TQVMainForm::TransferClient() const
{
    return FQV5App ? dynamic_cast<TQXMCommunicationClient*>(FQV5App->GetCommunicationClient())
                   : nullptr;
}

// On true the connection is left open, and closing it falls to the caller's TConnectionScope.
// False covers a missing device or client, a cancelled dialog and a failed open; the missing
// client and the cancel pass without a message.
bool TQVMainForm::ConnectToDevice(const UString& caption)
{
    Qvd_ns::IBaseDevice* device = FQV5App ? FQV5App->GetSelectedObjectDevice() : nullptr;
    if (!device) {
        (void)AskTransfer(Qvlogic_ns::QV5_MSG_NO_DEVICE_SELECTED, u"");
        return false;
    }
    TQXMCommunicationClient* client = TransferClient();
    if (!client)
        return false;
    Qxmcslib_ns::TDeviceAddr address(nullptr);
    if (Qvd_ns::IQVProject* project = ActiveProject())
        address.SetPID(project->GetProjectIDBigEndian());
    address.SetDID(DeviceNumberOf(*device));
    client->SetConnectionDialogCaption(caption);
    if (client->ShowConnectionDialog(address, true) == DialogCancelled)
        return false;
    if (!client->OpenConnection(address)) {
        (void)AskTransfer(Qvlogic_ns::QV5_MSG_CONNECT_FAILED, u"");
        return false;
    }
    return true;
}

// Returns false when there is no client or the identity block stays unanswered. A date request
// that fails leaves the parsed values in place and still counts as success.
bool TQVMainForm::ReadDeviceIdentity(Qvd_ns::IBaseDevice* device, TDeviceIdentity& identity)
{
    TQXMCommunicationClient* client = TransferClient();
    if (!client)
        return false;
    const auto timeout = static_cast<std::int32_t>(client->GetTicksRead());
    Qxmcslib_ns::QXMCANBlock request;
    request.ID = IdentityRequestID;
    Qxmcslib_ns::QXMCANBlock answer;
    answer.ID = IdentityRequestID;
    if (!client->RequestBlockFiltered(request, answer, 0xFFFFFFFF, 0, 0, timeout, 0))
        return false;
    identity = ParseDeviceIdentity(answer.Data, answer.Len);
    const std::int32_t controller = device ? device->GetControllerPartNumber() : 0;
    if (controller != DatedControllerFirst && controller != DatedControllerSecond)
        return true;
    // Whole days since the epoch, sent high byte first: day 20000 is 0x4E20 and goes out as 0x4E,
    // 0x20. The two bytes carry day numbers up to 65535.
    const auto day = static_cast<std::uint32_t>(std::time(nullptr) / SecondsPerDay);
    Qxmcslib_ns::QXMCANBlock dated;
    dated.ID = DateRequestID;
    dated.Len = 3;
    dated.Data[0] = static_cast<std::uint8_t>(day >> 8);
    dated.Data[1] = static_cast<std::uint8_t>(day);
    dated.Data[2] = DateRequestMode;
    Qxmcslib_ns::QXMCANBlock datedAnswer;
    datedAnswer.ID = DateAnswerID;
    // An answered date request replaces two parsed fields by the project's part number and the
    // program's own version, and CheckTransferConditions then compares with those. FQV5App needs
    // no test here, because the client came from it.
    if (client->RequestBlockFiltered(dated, datedAnswer, 0xFFFFFFFF, 0, 0, timeout, 0)) {
        identity.ControllerType = static_cast<std::uint16_t>(controller);
        identity.Firmware = FQV5App->GetVersion();
    }
    return true;
}

// Mode 1, used for reading back, asks for no more than a readable identity; mode 0 also judges
// firmware, controller and modules. A firmware difference is told and then passed over, while a
// controller that is not ready or does not fit, or unsupported modules, end the transfer.
bool TQVMainForm::CheckTransferConditions(Qvd_ns::IBaseDevice* device,
                                          std::int32_t mode,
                                          TDeviceIdentity& identity)
{
    Qvd_ns::IBaseDevice* checked = device ? device->GetTransferDevice() : nullptr;
    Bo_ns::IHWInfoDB* database = FQV5App ? FQV5App->GetHWInfoDB() : nullptr;
    const auto tell = [&](const UString& text, Platform::UStringView letters) {
        (void)AskTransfer(Qvlogic_ns::QV5_MSG_ERROR_TEXT, letters, text);
    };
    if (!ReadDeviceIdentity(checked, identity)) {
        tell(DatabaseText(database, u"MSGID_DEVICEINFO_READ_FAILED"), u"A");
        return false;
    }
    if (mode == 1)
        return true;
    const std::uint32_t program = FQV5App->GetVersion();
    // Version 0 stands for none given, so it is sorted out before releases are compared. The
    // mismatch text shows the top two bytes: 0x05020000 appears as 5 and 2.
    if (identity.Firmware == 0)
        tell(DatabaseText(database, u"MSGID_FW_VERSION_NOTGIVEN"), u"");
    else if (IsOtherFirmwareRelease(identity.Firmware, program))
        tell(Platform::Format(DatabaseText(database, u"MSGID_FW_VERSION_MISMATCH"),
                              static_cast<std::int32_t>(identity.Firmware >> 24),
                              static_cast<std::int32_t>((identity.Firmware >> 16) & 0xFFu)),
             u"");
    // Tested ahead of ControllerFits, so a device that reports no controller gets its own message
    // instead of a mismatch with type 0.
    if (identity.ControllerType == 0) {
        tell(DatabaseText(database, u"MSGID_LOGIC_CTRL_NOTREADY"), u"");
        return false;
    }
    const std::int32_t projectType = checked ? checked->GetControllerPartNumber() : 0;
    const std::int32_t reported = identity.ControllerType;
    if (!ControllerFits(projectType, reported,
                        checked ? checked->GetLoadableTo() : std::vector<std::int32_t>{})) {
        tell(Platform::Format(DatabaseText(database, u"MSGID_LOGIC_CTRL_MISMATCH"), projectType,
                              reported),
             u"");
        return false;
    }
    std::vector<Qvd_ns::TUnsupportedModule> modules;
    if (checked && checked->ListUnsptdMods(identity.Firmware, modules) > 0) {
        tell(UnsupportedModulesText(modules), u"");
        return false;
    }
    return true;
}

void TQVMainForm::ShowTransferResult(std::uint32_t result)
{
    TQXMCommunicationClient* client = TransferClient();
    if (result != 0 && Qxminfo_ns::InfoFormatter)
        (void)Qxminfo_ns::InfoFormatter->ShowMessageText(
            result, client ? client->GetErrorMsg() : UString(), u"");
}

// Builds both streams before connecting, so a configuration that cannot be generated costs no
// connection. The checks, the comparison of type and IDs and the size tests follow, and the first
// file goes out after the last of them.
void TQVMainForm::TransferLoadToDeviceExecute()
{
    const TFileWorkScope work(FFileWorkRunning);
    if (work.Refused())
        return;
    Platform::TMemoryStream config;
    Platform::TMemoryStream container;
    TDeviceIdentity identity;
    Qvd_ns::IBaseDevice* device = FQV5App ? FQV5App->GetSelectedObjectDevice() : nullptr;
    if (!device) {
        (void)AskTransfer(Qvlogic_ns::QV5_MSG_NO_DEVICE_SELECTED, u"");
        return;
    }
    TQXMCommunicationClient* client = TransferClient();
    if (!client)
        return;
    auto busy = std::make_unique<Qxmutil_ns::TBusyCursor>(false);
    ShowProgress(u"Prepare device config", false);
    const Bo_ns::TFilterProgress progress = LoadProgressCallback();
    if (!device->GenerateConfig(config, progress.Callback, progress.UserData)) {
        HideProgress();
        return;
    }
    if (!device->GenerateResourceContainer(container)) {
        HideProgress();
        return;
    }
    HideProgress();
    client->SetConnectionCategory(TQXMConnectionCategory::ccConfig);
    if (!ConnectToDevice(u"Select destination device")) {
        // No scope guards the client yet, so the category is put back by hand.
        client->SetConnectionCategory(TQXMConnectionCategory::ccMaintainance);
        return;
    }
    // The busy cursor goes before the connection closes: the scopes end in reverse order.
    TConnectionScope connection(client);
    // The cursor object is older than the connection scope and would by itself end after it. Each
    // return below therefore goes through this reset, which lets the cursor go while the
    // connection is still open.
    const auto endBusy = [&busy] { busy.reset(); };
    if (!CheckTransferConditions(device, 0, identity))
        return endBusy();
    PumpOnce();

    Qvd_ns::IBaseDevice* typed = device->GetTransferDevice();
    const std::int32_t expected = DeviceTypeOf(typed);
    // This and the two IDs below start with the project's own values. If the device gives no
    // record, the comparisons find no difference and the transfer goes on without a question.
    std::int32_t connected = expected;
    Qvd_ns::IQVProject* project = ActiveProject();
    UString projectID = project ? ProjectIDText(*project) : UString();
    UString deviceProjectID = projectID;
    std::uint32_t deviceID = DeviceNumberOf(*device);
    Qxmcslib_ns::TUDPMsgV6 info(nullptr);
    if (client->ReadDeviceInfo(info)) {
        if (Qxmcslib_ns::IBCDevice* record = info.GetDevice()) {
            connected = ProjectDeviceTypeOf(record->GetDeviceType());
            deviceProjectID = record->GetPIDText();
            deviceID = record->GetDID();
        }
    }
    if (expected != connected) {
        (void)AskTransfer(0xA102000C, u"");
        return endBusy();
    }
    UString differences;
    if (projectID != deviceProjectID)
        differences +=
            Platform::Format(u"Project ID in Quorvel is %s, project ID in device is %s.\n",
                             projectID, deviceProjectID);
    if (DeviceNumberOf(*device) != deviceID)
        differences += Platform::Format(u"Device ID in Quorvel is %d, device ID in device is %d.\n",
                                        static_cast<std::int32_t>(DeviceNumberOf(*device)),
                                        static_cast<std::int32_t>(deviceID));
    // Both differences share one question. With device ID 5 in the project, 7 in the device and
    // equal project IDs, just the device line precedes it. An answer other than yes stops before a
    // file is sent.
    if (!differences.empty()) {
        differences += u"\nSave data to device?";
        if (AskTransfer(QuestionDeviceIDs, u"YN", differences) != Platform::Ui::MessageAnswerYes)
            return endBusy();
    }
    client->SetBytesSum(0);
    // DCCProgress drops reports below this position, so a value left by an earlier transfer would
    // hold the bar still until the new one had passed it.
    FTransferPosition = 0;
    ShowProgress(u"Sending Data to Device", true);
    const std::int64_t size = config.GetSize();
    if (size == 0) {
        HideProgress();
        (void)AskTransfer(Qvlogic_ns::QV5_MSG_CONFIG_DATA_FAILED, u"");
        return endBusy();
    }
    const std::int64_t excess = ConfigSizeExcess(
        size, device->AsQVO()->GetConst(u"RESOURCE.MAX_DEVICE_CONFIG_SIZE", nullptr, 0));
    if (excess > 0) {
        HideProgress();
        (void)AskTransfer(Qvlogic_ns::QV5_MSG_CONFIG_TOO_LARGE, u"",
                          static_cast<std::int32_t>(excess));
        return endBusy();
    }
    std::uint32_t result = 0;
    // The container goes first, and just when the device holds another version of it. If sending
    // it fails, the code in result skips the configuration, so none goes out without the container
    // it needs.
    if (identity.ContainerVersion != static_cast<std::int64_t>(device->GetContainerVersion())) {
        container.SetPosition(0);
        result = client->SendFile(container, ContainerFileName);
    }
    if (result == 0) {
        config.SetPosition(0);
        result = client->SendFile(config, ConfigFileName);
    }
    HideProgress();
    ShowTransferResult(result);
    endBusy();
}

// The user agrees before a connection is made, and the file is read completely before the project
// is touched, so a failed read leaves the project as it was.
void TQVMainForm::TransferLoadFromDeviceExecute()
{
    const TFileWorkScope work(FFileWorkRunning);
    if (work.Refused())
        return;
    TDeviceIdentity identity;
    Qvd_ns::IBaseDevice* device = FQV5App ? FQV5App->GetSelectedObjectDevice() : nullptr;
    if (!device) {
        (void)AskTransfer(Qvlogic_ns::QV5_MSG_NO_DEVICE_SELECTED, u"");
        return;
    }
    if (AskTransfer(Qvlogic_ns::QV5_MSG_READ_CONFIG_FROM_DEVICE, u"YNT9")
        != Platform::Ui::MessageAnswerYes)
        return;
    TQXMCommunicationClient* client = TransferClient();
    Qvd_ns::TQVProjectManager* manager = ProjectManager();
    if (!client || !manager)
        return;
    client->SetConnectionCategory(TQXMConnectionCategory::ccConfig);
    // Here the scope begins before connecting, so a cancelled dialog or a failed check also ends
    // with CloseConnection and the category reset.
    TConnectionScope connection(client);
    if (!ConnectToDevice(u"Select source device") || !CheckTransferConditions(device, 1, identity))
        return;
    PumpOnce();
    // Younger than the connection scope, so it is destroyed first and needs no reset by hand as in
    // the sending method.
    Qxmutil_ns::TBusyCursor busy(false);
    client->SetBytesSum(0);
    FTransferPosition = 0;
    ShowProgress(u"Reading Data from Device", true);
    Platform::TMemoryStream stream;
    const std::uint32_t result = client->ReadFile(stream, ConfigFileName);
    HideProgress();
    if (result != 0) {
        ShowTransferResult(result);
        return;
    }
    // The serial of the device the client reached stands for the part of its address.
    std::uint32_t serial = 0;
    Qxmcslib_ns::TUDPMsgV6 info(nullptr);
    if (client->ReadDeviceInfo(info)) {
        if (Qxmcslib_ns::IBCDevice* record = info.GetDevice())
            serial = record->GetSerial() & SerialLabelMask;
    }
    // Short serials are padded: 0xA12 gives 000a12, and a device without a readable record gives
    // 000000.
    const UString label = Platform::Format(u"net: MAC: %06x", serial);
    stream.SetPosition(0);
    // Begin needs its matching end. An exception from ReplaceDevice therefore sends the end first
    // and then travels on.
    SendProjectChange(TransferChangeBegin);
    try {
        (void)manager->ReplaceDevice(stream, device, true, label, 0, ReadBackHistory != 0);
    } catch (...) {
        SendProjectChange(TransferChangeEnd);
        throw;
    }
    SendProjectChange(TransferChangeEnd);
}

// Reports that go back are dropped, so the bar does not run backwards: at position 400 a report of
// 350 is ignored, while 400 is drawn again. PumpOnce runs for each report, drawn or not.
void TQVMainForm::DCCProgress(const void*, int bytes, int bytesSum, int)
{
    if (ProgressDlg && bytes >= FTransferPosition) {
        FTransferPosition = bytes;
        ProgressDlg->Progress(bytesSum, bytes);
    }
    PumpOnce();
}

}  // namespace Quorvel_ns
