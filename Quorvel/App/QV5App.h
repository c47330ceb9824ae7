#pragma once

#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionSet.h>
#include <Components/QXMObjectEditor/Core/Controller/ECForward.h>
#include <Platform/Base/Guid.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMUtil/App/Singleton.h>
#include <QXMUtil/Progress/OPMRunable.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace Bo_ns {
class IItemIDProvider;
class IItemRegister;
}  // namespace Bo_ns

namespace Qxm_ctrls {
class TQXMEditClipboard;
class TQXMEditControllerBase;
class TQXMEditCtrlDragObject;
}  // namespace Qxm_ctrls

namespace Qxmcc_ns {
class TQXMCommunicationClient;
}  // namespace Qxmcc_ns

namespace Qxmcslib_ns {
class IUDPMsgV6;
}  // namespace Qxmcslib_ns

namespace Qvd_ns {
class IQVProjectManager;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TEditControllerQVBOBase;
}  // namespace Qvlogic_ns

namespace Quorvel_ns {

class TQVConfig;

class TQV5AppCtrlFactory;
class TQV5AppRootController;
class TQXMQV5App_ECC;
struct TQV5AppData;

/// The main window's side of the application: each is called only when set.
struct TQV5AppGUIClient
{
    std::function<void()> OnStartup;
    std::function<void(const void* sender, Qxmcslib_ns::IUDPMsgV6* message)> OnDeviceBroadcast;
    std::function<void(const void* sender, int bytes, int bytesSum, int bytesTotal)>
        OnTransferProgress;
    std::function<void()> OnDevicesChange;
    std::function<void(Platform::WPARAM value)> OnShowSelection;
    /// Answers whether it handled the object.
    std::function<bool(Qxm_ctrls::TQXMEditControllerBase* controller,
                       Bo_ns::IBlockObject* object,
                       std::int32_t flags)>
        OnControllerSelection;
    std::function<void(bool show, bool withRange, const Platform::UString& text)> OnProgressDisplay;
    /// Its answer is the project-change message's answer.
    std::function<Platform::LRESULT(std::int32_t code)> OnProjectChangeControl;
    std::function<void(Platform::WPARAM wParam, Platform::LPARAM lParam)> OnObjectsModified;
    std::function<void(Platform::WPARAM wParam, Platform::LPARAM lParam, bool show)>
        OnLogicSourcesPicker;
    std::function<void(Platform::WPARAM wParam, Platform::LPARAM lParam, bool show)>
        OnAudioSourcesPicker;
    std::function<void(Platform::WPARAM wParam, Platform::LPARAM lParam, bool show)>
        OnPotSourcesPicker;
    std::function<void(Platform::WPARAM object, Platform::LPARAM kind)> OnPickerRefresh;
    std::function<void(Qxm_ctrls::TQXMEditControllerBase* sender,
                       Qxm_ctrls::TQXMECActionState state,
                       Qxm_ctrls::TQXMEditControllerAction actionID)>
        OnControllerAction;
};

/// The one application object of the editor. After the data module's components it registers
/// the installer, itself as "QXMQVGUIApp", the TFT render service (on demand) and the dialogs
/// service; its own start makes the editor-wide objects no window owns (controller factory,
/// container and root controller, edit clipboard, communication client, frame registry) and
/// opens the project of the command line. It turns the private messages of its window into
/// calls of the main window and forwards them to the windows registered for them. Main thread
/// only.
class TQV5App : public Qvd_ns::TQVAppBase,
                public Bo_ns::TQXMEditObject,
                public Qvd_ns::IQxmQV5App,
                public Qxm_ctrls::IQXMEditorContainerProvider,
                public Qxmutil_ns::CSingletonT<TQV5App>
{
public:
    /// The type ids the application makes on demand.
    static constexpr std::uint32_t MessagesControllerID = 0x01120072;
    static constexpr std::uint32_t ClipboardControllerID = 0x01120079;

    TQV5App();
    ~TQV5App() override;
    TQV5App(const TQV5App&) = delete;
    TQV5App& operator=(const TQV5App&) = delete;

    // The edit-object view, which the application's container is owned by.
    Platform::UString GetLabel() const override;
    bool SetLabel(Platform::UStringView label) override;
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;

    // IQxmQV5App.
    Qxmutil_ns::IQXMAppService* AsAppService() override;
    Qvd_ns::IQXMQVAppBase* AsQVBase() override { return this; }
    Bo_ns::IQXMEditClipboard* GetEditClipboard() override;
    Qvd_ns::IQVConfig* GetConfig() override;
    Qxmcc_ns::IQXMCommunicationClient* GetCommunicationClient() override;
    Bo_ns::IBlockObject* GetTreeSelection(bool nodeOfSelection) override;
    bool SelectInTree(Bo_ns::IBlockObject* object) override;
    Qvd_ns::IQXMAppNavigate* GetNavigator() override;
    /// Logs the class id and answers the shared empty entry for a class without frame.
    const Qvd_ns::TQVFrameInfo& GetGUIEditorInfo(const Platform::TGUID& classID) override;
    void RegisterFrameInfo(const Platform::TGUID* classID,
                           const Qvd_ns::TQVFrameInfo& info) override;
    Qvd_ns::IBaseDevice* GetSelectedObjectDevice() override;
    bool IsDSPUpdateFittingAction(std::uint32_t key, Platform::UStringView propertyName) override;
    Qvd_ns::IQVMainForm* GetMainForm() override { return FMainForm; }
    void SetRestoreTreeSelection(bool on) override { FRestoreTreeSelection = on; }

    // IQXMEditorContainerProvider.
    Qxm_ctrls::IQXMEditControllerFactory* GetControllerFactory() override;
    Bo_ns::IQXMClass* CreateInfoObject(Platform::UStringView xmlClassName) override;
    void DestroyInfoObject(Bo_ns::IQXMClass* object) override;
    Bo_ns::IQXMXMLDefinitionProvider* GetXMLDefinitionProvider() override;
    Bo_ns::TItemRegister* GetItemRegister() override;
    Bo_ns::IQXMLanguageProvider* GetLanguageProvider() override;
    std::int32_t EvaluateCondition(Platform::UStringView expression,
                                   Bo_ns::IQXMClass* object) override;
    /// The container's controller of the type; the messages and clipboard controllers are made
    /// once on first request.
    Qxm_ctrls::IQXMEditController* GetApplicationController(std::uint32_t typeID) override;
    /// The first adopted controller of the type.
    Qxm_ctrls::IQXMEditController* FindApplicationController(std::uint32_t typeID) override;
    Platform::UString GetPropertyCaption(Platform::UStringView key,
                                         Platform::UStringView defaultText) override;

    // The application object.
    Qxm_ctrls::IQXMEditorContainerProvider* GetEditorContainerProvider() override { return this; }
    /// The main window's pixels per inch over 96; 1 until the main window tells its own.
    double GetScaleFactor() override;
    bool StartupService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID) override;
    bool ShutdownService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID) override;
    bool DoHandleMsg(Platform::TMessage& message) override;
    /// With a main window, that window's report of an internal error; before it, and after
    /// it has gone, the application's own report.
    void ReportException(const Qxmutil_ns::TQXMExceptionSender* sender,
                         std::exception_ptr exception) override;

    /// Stores the main window; true when it changed.
    bool SetMainForm(Qvd_ns::IQVMainForm* form);
    TQV5AppGUIClient& GetGUIClient() { return FGUIClient; }
    TQV5AppCtrlFactory* GetCtrlFactory() const { return FCtrlFactory.get(); }
    TQXMQV5App_ECC* GetContainer() const { return FContainer.get(); }
    Qvlogic_ns::TEditControllerQVBOBase* GetRootController() const;
    Qxm_ctrls::TQXMEditControllerBase* GetTreeController() const { return FTreeController; }
    TQV5AppData* GetAppData() const { return FAppData.get(); }
    bool IsAdopted(Qxm_ctrls::TQXMEditControllerBase* controller) const;
    std::size_t GetFittingKeyCount() const { return FFittingKeys.size(); }
    Platform::UString GetAppName() const;
    /// For WM_USER+50 sets or clears bit 0 of the message-enable mask; other ids do nothing.
    void SetMessageEnabled(std::uint32_t msgID, bool on);
    /// Tells the project tree and the adopted controllers that want project notifications;
    /// code 2 tells nobody, code 5 lets the selected device validate its data.
    void NotifyControllers(Platform::WPARAM argument, std::uint16_t code);

    /// The twelve ids windows may register for, in the order they are opened.
    static const std::uint32_t HandledMessageIDs[12];

private:
    // Start (QV5AppInit.cpp).
    bool Init();
    void RegisterClassesAndEditors();
    void OpenHandledMessages();
    void CreateRootController();
    void FillFittingKeys();
    void InstallProjectManagerCallbacks(Qvd_ns::IQVProjectManager& manager);
    void CreateCommunicationClient();
    void InstallSupportFiles();
    /// Whether the command line named a project that was opened.
    bool OpenCommandLineProject(Qvd_ns::IQVProjectManager& manager);
    // Hooks for the pieces that come with later windows; each does nothing yet.
    void RegisterProductClasses();
    void RegisterProductEditors();
    void RegisterLogicTypes();
    void LoadBaseControlCursors();
    void LoadSettings();
    void SaveSettings();
    void UnregisterProductEditors();
    // Stop (QV5AppStop.cpp).
    void Stop();

    // Messages (QV5AppMessages.cpp).
    Platform::LRESULT HandleProjectChange(std::int32_t code);
    void BeginProjectChange();
    void EndProjectChange();
    void HandleDragObjectState(Qxm_ctrls::TQXMEditCtrlDragObject* params);
    void HandleFocusObject(Platform::TMessage& message);
    void AdoptController(Qxm_ctrls::TQXMEditControllerBase* controller);
    void ForgetController(Qxm_ctrls::TQXMEditControllerBase* controller);
    void LinkRootToController(Qxm_ctrls::TQXMEditControllerBase* controller);
    void OnRootActionState(Qxm_ctrls::TQXMEditControllerBase* sender,
                           Qxm_ctrls::TQXMECActionState state,
                           Qxm_ctrls::TQXMEditControllerAction actionID);
    void OnProjectManagerState(Qvd_ns::IQVProjectManager* manager, std::int32_t state);
    void OnFittingProgress(const void* sender, std::int32_t code, std::int32_t value);
    void OnItemRegisterChange(Bo_ns::IItemRegister* itemRegister,
                              Bo_ns::IItemIDProvider* provider,
                              std::int32_t event);
    void InstallItemRegisterCallback();
    static void OnKeyFunctionsChanged(void* app, std::int32_t code);
    Platform::HWND TreeWindow() const;
    Platform::LRESULT
    SendToWindow(Platform::UINT msgID, Platform::WPARAM wParam, Platform::LPARAM lParam);

    std::unique_ptr<TQV5AppData> FAppData;
    std::unique_ptr<TQV5AppCtrlFactory> FCtrlFactory;
    std::unique_ptr<TQXMQV5App_ECC> FContainer;
    /// The program settings, read at the start and written at the stop.
    std::unique_ptr<TQVConfig> FConfig;
    TQV5AppGUIClient FGUIClient;
    /// The start's steps on the progress monitor.
    Qxminfo_ns::TOPMRunable FProgress;
    std::unique_ptr<Qxmcc_ns::TQXMCommunicationClient> FClient;
    std::unique_ptr<Qxm_ctrls::TQXMEditClipboard> FClipboard;
    /// The project tree once a container announced it; not owned.
    Qxm_ctrls::TQXMEditControllerBase* FTreeController = nullptr;
    /// Announced and not withdrawn; not owned.
    std::set<Qxm_ctrls::TQXMEditControllerBase*> FAdopted;
    /// Made on demand by GetApplicationController; owned.
    std::set<Qxm_ctrls::TQXMEditControllerBase*> FOwned;
    /// Ordered by the GUID the key points to.
    struct TGUIDPointerLess
    {
        bool operator()(const Platform::TGUID* left, const Platform::TGUID* right) const;
    };
    std::map<const Platform::TGUID*, Qvd_ns::TQVFrameInfo, TGUIDPointerLess> FFrameInfos;
    Qxm_ctrls::TQXMECActionSet FTreeRefreshActions;
    std::unique_ptr<TQV5AppRootController> FRootController;
    Qxm_ctrls::TQXMEditControllerBase* FLastFocusController = nullptr;
    std::set<std::uint32_t> FFittingKeys;
    Qvd_ns::IQVMainForm* FMainForm = nullptr;
    std::uint32_t FMessageEnabled[2] = {0, 0};
    double FScaleFactor = 0;
    bool FRestoreTreeSelection = false;

    Qxmutil_ns::IQXMAppService* FInstallerService = nullptr;
    Qxmutil_ns::IQXMAppService* FOpenGLService = nullptr;
    Qxmutil_ns::IQXMAppService* FDialogsService = nullptr;
    bool FEcListClassRegistered = false;
};

}  // namespace Quorvel_ns
