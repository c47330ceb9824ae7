#include "QV5App.h"
#include "QV5AppCtrlFactory.h"
#include "QV5AppData.h"
#include "QV5AppRootController.h"
#include "QV5ECContainer.h"

#include <Components/Controls/BaseControl/ResourceLoad.h>
#include <Components/QXMObjectEditor/Core/Actions/EcListObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMQVControls/Editors/ProductEditors.h>
#include <Platform/System/ProcessInfo.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMQVData/Keys/KeyFunctions.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/QVLogicTypes.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>
#include <QXMUtil/App/InstallerIntf.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Files/FileKinds.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/Config/QVConfig.h>

#include <filesystem>
#include <system_error>

namespace Quorvel_ns {

namespace {

constexpr char16_t InitScope[] = u"TQV5App::Init";
constexpr char16_t LoadHardwareText[] = u"Load Hardware repository";
constexpr char16_t LoadConfigurationsText[] = u"Load %s configurations";
constexpr char16_t ProgramName[] = u"Quorvel8";
constexpr std::int32_t CommandLineSteps = 10;
constexpr char16_t ClientName[] = u"QV5";
constexpr std::uint32_t ClientTimerInterval = 10;
constexpr std::uint32_t SupportFileOnStart = 2;
constexpr std::uint32_t MsgInstallFailed = 0x20020000;
constexpr std::uint32_t MsgWrongFileType = 0xA102000B;

/// The file kinds a project can be opened from; "YIM" only from QXM mode 1.
constexpr int KindQP6 = 2;
constexpr int KindQP8 = 27;
constexpr int KindQP8A = 30;
constexpr int KindPV8 = 33;
constexpr int KindZJ8 = 34;
constexpr int KindYIM = 36;

bool IsOpenableKind(int kind, std::int32_t qxmMode)
{
    switch (kind) {
    case KindQP6:
    case KindQP8:
    case KindQP8A:
    case KindPV8:
    case KindZJ8:
        return true;
    case KindYIM:
        return qxmMode >= 1;
    default:
        return false;
    }
}

/// Only a regular file that exists is a candidate; nothing of the argument is expanded.
bool NamesExistingFile(const Platform::UString& argument)
{
    std::error_code error;
    return std::filesystem::is_regular_file(
        std::filesystem::path(Platform::UStringToUtf8(argument)), error);
}

}  // namespace

const std::uint32_t TQV5App::HandledMessageIDs[12] = {
    Platform::WM_USER + 304, Platform::WM_USER + 50,  Platform::WM_USER + 305,
    Platform::WM_USER + 400, Platform::WM_USER + 303, Platform::WM_USER + 203,
    Platform::WM_USER + 202, Platform::WM_USER + 209, Platform::WM_USER + 302,
    Platform::WM_USER + 10,  Platform::WM_USER + 118, Platform::WM_USER + 309};

bool TQV5App::StartupService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID)
{
    const bool started = Qvd_ns::TQVAppBase::StartupService(app, classID);
    if (&classID != &Qvd_ns::ClassID_TQV5App)
        return started;
    return Init();
}

bool TQV5App::Init()
{
    // The data module's start switched the dialogs off; the editor shows its messages.
    if (Qxminfo_ns::InfoFormatter)
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(true);
    RegisterClassesAndEditors();
    FCtrlFactory = std::make_unique<TQV5AppCtrlFactory>();
    FAppData = std::make_unique<TQV5AppData>();
    Qxminfo_ns::TFunctionProf profile(InitScope);
    OpenHandledMessages();
    Qxmcslib_ns::RegisterUDPMsgV6Class();
    FContainer = std::make_unique<TQXMQV5App_ECC>([this]() -> Qvd_ns::IQxmQV5App* { return this; },
                                                  static_cast<Bo_ns::IQXMEditObject*>(this));
    CreateRootController();
    FillFittingKeys();
    FClipboard =
        std::make_unique<Qxm_ctrls::TQXMEditClipboard>(FCtrlFactory.get(), FContainer.get());
    (void)Keyfunctions_ns::SetKeyFunctionsConfigListener(&TQV5App::OnKeyFunctionsChanged, this);
    FProgress.SetText(LoadHardwareText);
    LoadBaseControlCursors();
    Qvd_ns::IQVProjectManager* manager = GetProjManager();
    if (manager)
        InstallProjectManagerCallbacks(*manager);
    CreateCommunicationClient();
    LoadSettings();
    InstallSupportFiles();
    if (FGUIClient.OnStartup)
        FGUIClient.OnStartup();
    profile.Checkpoint(u"OnStartup(NULL)");
    if (manager && !OpenCommandLineProject(*manager))
        (void)manager->NewProject(0);
    FProgress.End(true);
    return true;
}

void TQV5App::RegisterClassesAndEditors()
{
    if (!FEcListClassRegistered) {
        Qxm_ctrls::RegisterEcListObjectClass();
        FEcListClassRegistered = true;
    }
    (void)Qxm_ctrls::RegisterGenericEditors();
    RegisterLogicTypes();
    RegisterProductClasses();
    RegisterProductEditors();
    // The second registration of the logic types finds them registered and does nothing.
    RegisterLogicTypes();
}

void TQV5App::OpenHandledMessages()
{
    for (const std::uint32_t msgID : HandledMessageIDs)
        (void)SetHandledMessage(msgID, true);
}

void TQV5App::CreateRootController()
{
    FRootController = std::make_unique<TQV5AppRootController>(FContainer.get());
    FRootController->SetOnActionState([this](Qxm_ctrls::TQXMEditControllerBase* sender,
                                             Qxm_ctrls::TQXMECActionState state,
                                             Qxm_ctrls::TQXMEditControllerAction actionID) {
        OnRootActionState(sender, state, actionID);
    });
    FRootController->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
}

void TQV5App::InstallProjectManagerCallbacks(Qvd_ns::IQVProjectManager& manager)
{
    manager.AsFittingProvider()->SetProgressCallback(
        Qvd_ns::THWFittingProgress::Bind<TQV5App, &TQV5App::OnFittingProgress>(this));
    manager.SetStateCallback(
        Qvd_ns::TQVStateCallback::Bind<TQV5App, &TQV5App::OnProjectManagerState>(this));
    manager.SetFileVersion(GetVersion());
}

void TQV5App::CreateCommunicationClient()
{
    FClient = std::make_unique<Qxmcc_ns::TQXMCommunicationClient>(nullptr);
    FClient->SetDeviceGeneration(Qxmcc_ns::TQXMDeviceGeneration::dgQN8700);
    FClient->SetPeriodicReadBroadcasts(true);
    FClient->SetTimerInterval(ClientTimerInterval);
    FClient->OnUDPV6Received = [this](Qxmcc_ns::TQXMCommunicationClient* sender,
                                      Qxmcslib_ns::IUDPMsgV6* message) {
        if (FGUIClient.OnDeviceBroadcast)
            FGUIClient.OnDeviceBroadcast(sender, message);
    };
    FClient->OnProgress = [this](Qxmcc_ns::TQXMCommunicationClient* sender, int bytes, int bytesSum,
                                 int bytesTotal) {
        if (FGUIClient.OnTransferProgress)
            FGUIClient.OnTransferProgress(sender, bytes, bytesSum, bytesTotal);
    };
    FClient->SetShortClient(ClientName);
}

void TQV5App::InstallSupportFiles()
{
    Qxmutil_ns::IQXMInstaller* installer = GetInstaller();
    if (!installer)
        return;
    try {
        (void)installer->Install(SupportFileOnStart);
    } catch (...) {
        if (Qxminfo_ns::InfoFormatter)
            (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(
                MsgInstallFailed, u"O",
                Qxmutil_ns::ExceptionMessage(std::current_exception()).value_or(u""));
    }
}

bool TQV5App::OpenCommandLineProject(Qvd_ns::IQVProjectManager& manager)
{
    const int count = Platform::ParamCount();
    if (count < 1)
        return false;
    auto* projects = dynamic_cast<Qvd_ns::TQVProjectManager*>(&manager);
    FProgress.Begin(Platform::Format(LoadConfigurationsText, ProgramName), CommandLineSteps);
    bool opened = false;
    for (int index = 1; index <= count; ++index) {
        const Platform::UString argument = Platform::ParamStr(index);
        if (argument.empty() || argument.front() == u'-' || !NamesExistingFile(argument))
            continue;
        // The first file decides; later arguments are not read.
        if (!IsOpenableKind(Qxmutil_ns::GetFileKind(argument), GetQXMMode())) {
            if (Qxminfo_ns::InfoFormatter)
                (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(MsgWrongFileType, u"O");
            break;
        }
        if (!projects)
            break;
        Qxminfo_ns::TFunctionProf profile(InitScope);
        if (projects->BeginOpenProject(argument, {})) {
            profile.Checkpoint(
                u"CmdLineFileLoaded = GetProjManager().BeginOpenProject(ParamStr(i), NULL)");
            (void)projects->FinishOpenProject(GetQXMMode());
            profile.Checkpoint(u"GetProjManager().FinishOpenProject(QXMApp->GetQXMMode())");
            opened = true;
        } else {
            projects->DiscardOpenProject();
        }
        break;
    }
    FProgress.End(true);
    return opened;
}

void TQV5App::RegisterLogicTypes()
{
    Qvlogic_ns::RegisterQVLogicTypes();
}

// The node classes of the product controls, after the generic editors and before the
// product editors.
void TQV5App::RegisterProductClasses()
{
    Qvlogic_ns::RegisterProductControlClasses();
}

void TQV5App::RegisterProductEditors()
{
    // After the generic editors: the product editors' aliases must not shadow theirs.
    Qxm_ctrls::RegisterProductEditors();
}

void TQV5App::UnregisterProductEditors()
{}

void TQV5App::LoadBaseControlCursors()
{
    (void)Basecontrol::QXMResourceLoad();
}

void TQV5App::LoadSettings()
{
    if (!FConfig)
        FConfig = std::make_unique<TQVConfig>();
    FConfig->Load();
}

void TQV5App::SaveSettings()
{
    if (FConfig)
        FConfig->Save();
}

}  // namespace Quorvel_ns
