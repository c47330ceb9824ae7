#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ActionSet.h>
#include <Components/QXMObjectEditor/Core/Controller/ECForward.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>
#include <QXMQVData/Manager/QV5AppIntf.h>

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace Bo_ns {
class IBlockObject;
class TQXMStartup;
}  // namespace Bo_ns

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Qxmcslib_ns {
class IUDPMsgV6;
}  // namespace Qxmcslib_ns

namespace Quorvel_ns {

class TQV5App;

/// One page of the tool-window page control: the page, the caption it had before counts were
/// added to it, and the window of the pane on it (0 while the pane takes no part in counting).
struct TToolTabInfo
{
    QPointer<QWidget> Page;
    Platform::UString Caption;
    Platform::HWND Handle = 0;
};

/// The tool-window pages by page index.
using TQVMainFormData = std::map<int, TToolTabInfo>;

/// The program's one main window. It makes the editor's application object, hands it to the
/// start-up object and takes the application's calls; its shut-down announces the project
/// change, frees the windows and closes the project before the application stops. Main
/// thread only.
class TQVMainForm : public QMainWindow, public Qvd_ns::IQVMainForm
{
public:
    /// The start-up object takes the application object once it is made, so the application
    /// ends in the landed order with the framework and the trace log.
    explicit TQVMainForm(Bo_ns::TQXMStartup& startup);
    ~TQVMainForm() override;

    /// Makes the application object when the process has none, connects it to this window,
    /// chooses the hardware database's sources and starts its components. Without an
    /// application object the rest is skipped and the user is told.
    void StartQuorvel();
    /// The window's part of the program's end; runs once, later calls do nothing.
    void ShutdownQuorvel();

    Platform::HWND GetMessageHandle() const override;

    /// Null before StartQuorvel and after the shut-down, or when the object could not be made.
    TQV5App* GetQV5App() const { return FQV5App; }
    /// Null outside the time between StartQuorvel and the shut-down.
    TQVMainFormData* GetToolTabs() const { return FToolTabs.get(); }

    // The application's calls; their work comes with the panes and tool windows.
    void QV5APP_HandleStartup();
    void OnDeviceBroadcast(const void* sender, Qxmcslib_ns::IUDPMsgV6* message);
    void DCCProgress(const void* sender, int bytes, int bytesSum, int bytesTotal);
    void DevicesChange();
    void ShowSelectedObject(Platform::WPARAM value);
    bool OnSelectionChanged(Qxm_ctrls::TQXMEditControllerBase* controller,
                            Bo_ns::IBlockObject* object,
                            std::int32_t flags);
    void OnProgress(bool show, bool withRange, const Platform::UString& text);
    Platform::LRESULT QV5App_OnProjectChangeControl(std::int32_t code);
    void QV5App_OnObjectsModified(Platform::WPARAM wParam, Platform::LPARAM lParam);
    void SelectInLogicSources(Platform::WPARAM wParam, Platform::LPARAM lParam, bool show);
    void SelectInAudioSources(Platform::WPARAM wParam, Platform::LPARAM lParam, bool show);
    void SelectInPotSources(Platform::WPARAM wParam, Platform::LPARAM lParam, bool show);
    void RefreshPicker(Platform::WPARAM object, Platform::LPARAM kind);
    void OnControllerAction(Qxm_ctrls::TQXMEditControllerBase* sender,
                            Qxm_ctrls::TQXMECActionState state,
                            Qxm_ctrls::TQXMEditControllerAction actionID);
    /// Applies the settings to the window (sender null: at start).
    void OnOptionsChanged(QObject* sender);

    /// Called with the application's start call, inside its start; lets a test see what
    /// the user sees while the start runs.
    std::function<void()> OnStartupHook;

private:
    /// Whether this call made the application object.
    bool CreateQV5App();
    void InstallCallbacks();
    /// False while the application keeps the id closed to windows.
    bool ListenToFittingChanges();
    void SelectHardwareSources();
    void LoadSettings();
    void SaveFormPlacement();
    /// Frees the windows this window owns other than itself and the application's main form.
    void FreeOwnedWindows();
    void WndProc(Platform::TMessage& message);

    Bo_ns::TQXMStartup& FStartup;
    TQV5App* FQV5App = nullptr;
    std::unique_ptr<TQVMainFormData> FToolTabs;
    std::unique_ptr<Platform::TMessageWindow> FMessageWindow;
    bool FShutDown = false;
};

/// The program's main window while it exists (set by its constructor, cleared by its
/// destructor).
extern TQVMainForm* QVMainForm;

/// The start wrapper: StartQuorvel of the main window, when there is one.
void StartQuorvel();

/// The program's end after the event loop: the main window's shut-down, then every other
/// window of the application, the main form last kept.
void ShutdownQuorvel();

}  // namespace Quorvel_ns
