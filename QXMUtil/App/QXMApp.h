#pragma once

#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>
#include <QXMUtil/App/AppService.h>

#include <cstdint>
#include <exception>
#include <memory>

namespace Qxm_ctrls {
class IQXMEditorContainerProvider;
}  // namespace Qxm_ctrls

namespace Qxmutil_ns {

class IQXMInstaller;

/// One component of the application object. Name and class id are not copied: the
/// registrant keeps them alive (static texts and ids in practice).
struct TQXMAppServiceInfo
{
    const char16_t* Name = nullptr;
    IQXMAppService* Service = nullptr;
    std::int32_t UseCount = 0;
    bool Started = false;
    const Platform::TGUID* ClassID = nullptr;
};

using TQXMVersionProvider = std::uint32_t (*)();

/// The process's application object as other modules see it.
class IQXMApp
{
public:
    virtual ~IQXMApp() = default;
    /// Starts the components that are not on demand, in registration order; always true.
    virtual bool Startup() = 0;
    /// Starts the first component of that name (any case), on demand or not; its started flag.
    virtual bool StartComponent(Platform::UStringView name) = 0;
    /// Stops the started components that are not on demand, in reverse order.
    virtual void Shutdown() = 0;
    virtual bool IsStopped() const = 0;
    virtual bool RegisterComponent(const TQXMAppServiceInfo& info) = 0;
    /// The first component registered under the class id, or started and supporting it;
    /// counts a use and starts an on-demand component at its first use when asked to.
    virtual IQXMAppService* GetService(const Platform::TGUID& classID, bool startOnDemand) = 0;
    /// Drops a use; the last release stops a started on-demand component. The class id
    /// decides, not the pointer.
    virtual bool ReleaseService(IQXMAppService* service, const Platform::TGUID& classID) = 0;
    /// The hidden message window, 0 while the application's own component is not started.
    virtual Platform::HWND GetHandle() const = 0;
    virtual bool SetMessageDispatching(std::uint32_t msgID,
                                       Platform::HWND window,
                                       bool on,
                                       bool addToHandled) = 0;
    /// The services editors reach their application through; null in the base.
    virtual Qxm_ctrls::IQXMEditorContainerProvider* GetEditorContainerProvider() = 0;
    virtual std::int32_t GetObjectCount() = 0;
    /// The display scale factor controls multiply their pixel sizes by.
    virtual double GetScaleFactor() = 0;
    /// 0xMMmmppbb: major, minor, third and fourth number of the file version.
    virtual std::uint32_t GetVersion() = 0;
    virtual Platform::UString GetLockFileName() = 0;
    virtual bool SetQXMMode(std::int32_t mode) = 0;
    virtual std::int32_t GetQXMMode() const = 0;
    virtual bool SetVersionProvider(TQXMVersionProvider provider) = 0;
    virtual IQXMInstaller* GetInstaller() = 0;
};

/// Private messages of the hidden window. WM_USER+1 and WM_USER+2 carry pointers and so stay
/// inside the process.
constexpr Platform::UINT QXM_WM_APP_GET_OBJECT_BY_UID = Platform::WM_USER + 1;
constexpr Platform::UINT QXM_WM_DISPATCH_REQUEST = Platform::WM_USER + 2;
constexpr Platform::UINT QXM_WM_APP_PROGRESS_MONITOR_CHANGED = Platform::WM_USER + 9;
/// A project notification: WParam the code (0 for a string value and for the project itself),
/// LParam the object's IQXMClass view or 0. Forwarded to the windows registered for it.
constexpr Platform::UINT QXM_WM_QV5APP_OBJECT_CHANGED = Platform::WM_USER + 0x34;

/// What WM_USER+2's WParam points to; the sender zeroes it first.
struct TQXMDispatchRequest
{
    Platform::HWND Window = 0;
    std::uint32_t MsgID = 0;
    std::uint8_t On = 0;
    std::uint8_t AddToHandled = 0;
};

/// Who raised an exception that reached ReportException: its address and text form.
struct TQXMExceptionSender
{
    const void* Address = nullptr;
    Platform::UString Text;
};

/// The class id of the application's own component, "QXMApp".
extern const Platform::TGUID QXMAppClassID;
/// The class id of the support-file installer component.
extern const Platform::TGUID QXMInstallerClassID;

/// The framework's message for an exception nobody caught.
constexpr std::uint32_t QXM_MSG_UNEXPECTED_ERROR = 0xA1140001;

struct TQXMAppBaseData;

/// The one application object of the process: a registry of components, itself the first
/// one, and the owner of the hidden window that private messages reach. Main thread only;
/// other threads reach it through its window.
class TQXMAppBase : public IQXMApp, public TQXMAppServiceBase
{
public:
    TQXMAppBase();
    ~TQXMAppBase() override;

    bool Startup() override;
    bool StartComponent(Platform::UStringView name) override;
    void Shutdown() override;
    bool IsStopped() const override;
    bool RegisterComponent(const TQXMAppServiceInfo& info) override;
    IQXMAppService* GetService(const Platform::TGUID& classID, bool startOnDemand) override;
    bool ReleaseService(IQXMAppService* service, const Platform::TGUID& classID) override;
    Platform::HWND GetHandle() const override;
    bool SetMessageDispatching(std::uint32_t msgID,
                               Platform::HWND window,
                               bool on,
                               bool addToHandled) override;
    Qxm_ctrls::IQXMEditorContainerProvider* GetEditorContainerProvider() override;
    std::int32_t GetObjectCount() override;
    double GetScaleFactor() override;
    std::uint32_t GetVersion() override;
    Platform::UString GetLockFileName() override;
    bool SetQXMMode(std::int32_t mode) override;
    std::int32_t GetQXMMode() const override;
    bool SetVersionProvider(TQXMVersionProvider provider) override;
    IQXMInstaller* GetInstaller() override;
    /// The user's level; actions for every user need 0 or more. 0 in the base.
    virtual std::int32_t GetUserLevel() const { return 0; }

    bool StartService(IQXMApp* app, const Platform::TGUID& classID) override;
    bool StopService(IQXMApp* app, const Platform::TGUID& classID) override;

    /// The start of the application's own component; overrides call it first.
    virtual bool StartupService(IQXMApp* app, const Platform::TGUID& classID);
    virtual bool ShutdownService(IQXMApp* app, const Platform::TGUID& classID);
    /// Reads the program file's version data into the version word.
    virtual void ReadVersion();
    /// Messages of the hidden window the application answers itself.
    virtual bool DoHandleMsg(Platform::TMessage& message);
    /// Shows an exception nobody caught; sender may be null.
    virtual void ReportException(const TQXMExceptionSender* sender, std::exception_ptr exception);

    bool SetHandledMessage(std::uint32_t msgID, bool on);
    /// Whether windows may register for the id without force.
    bool IsHandledMessage(std::uint32_t msgID) const;
    bool HasMessageDispatching(std::uint32_t msgID) const;
    /// Sends the message to every window registered for it; true when one answered non-zero.
    bool DispatchMsg(std::uint32_t msgID, Platform::WPARAM wParam, Platform::LPARAM lParam);
    void WndProc(Platform::TMessage& message);
    void ReadQXMMode();

private:
    bool DoStartComponent(TQXMAppServiceInfo& entry);
    void DoShutdownComponent(TQXMAppServiceInfo& entry);
    TQXMAppServiceInfo* FindComponent(const Platform::TGUID& classID);

    std::unique_ptr<TQXMAppBaseData> FData;
    Platform::HWND FWindow = 0;
    bool FStopped = true;
    std::int32_t FMode = 0;
    TQXMVersionProvider FVersionProvider = nullptr;
};

}  // namespace Qxmutil_ns

/// The process's application object, for every module of the process; null before the first
/// one is constructed and after it is destroyed.
extern "C" __attribute__((visibility("default"))) Qxmutil_ns::IQXMApp* GetProcessQXMApp();
