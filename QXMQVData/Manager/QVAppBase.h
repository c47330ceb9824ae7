#pragma once

#include <Platform/Base/Guid.h>
#include <QXMUtil/App/AppService.h>
#include <QXMUtil/App/QXMApp.h>

namespace Bo_ns {
class IHWInfoDB;
class IObjectTagManager;
class IUndoManager;
class TItemRegister;
}  // namespace Bo_ns

namespace Qvd_ns {

class IQVProject;
class IQVProjectManager;

/// The class ids of the data module's components.
extern const Platform::TGUID ClassID_TQXMServiceQVData;
extern const Platform::TGUID ClassID_TQVAppBase;

/// The data module's face of the application object: the project manager, the active
/// project with its undo manager and item register, and the hardware database.
class IQXMQVAppBase
{
public:
    virtual ~IQXMQVAppBase() = default;

    virtual Qxmutil_ns::TQXMAppBase* AsAppBase() = 0;
    /// Null before the start of "QXMQVApp" and after its stop.
    virtual IQVProjectManager* GetProjManager() = 0;
    /// Null without project manager or active project.
    virtual IQVProject* GetActiveProject() = 0;
    virtual Bo_ns::IUndoManager* GetUndoManager() = 0;
    virtual Bo_ns::IHWInfoDB* GetHWInfoDB() = 0;
    virtual Bo_ns::TItemRegister* GetItemRegister() = 0;
};

/// The data module's service "QXMQVData": its start registers the project model's classes
/// with the class registry, its stop unregisters them.
class IQXMServiceQVData
{
public:
    virtual ~IQXMServiceQVData() = default;
    virtual Qxmutil_ns::IQXMAppService* AsService() = 0;
};

class TQXMServiceQVData : public Qxmutil_ns::TQXMAppServiceBase, public IQXMServiceQVData
{
public:
    /// Null, with the reason logged, when it cannot be made.
    static TQXMServiceQVData* Create();
    /// Null counts as deleted; false, logged, when deletion failed.
    static bool Delete(Qxmutil_ns::IQXMAppService* service);

    bool StartService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID) override;
    bool StopService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID) override;
    Qxmutil_ns::IQXMAppService* AsService() override { return this; }
};

/// The application object of a program that edits projects: after its own component it
/// registers "QXMQVData", "QXMHWDB" and "QXMQVApp", the last being itself, whose start makes
/// the project manager and whose stop deletes it. The editor's application derives from it
/// and registers its components after these.
class TQVAppBase : public Qxmutil_ns::TQXMAppBase, public IQXMQVAppBase
{
public:
    /// With withServices the installer, "QXMServiceOpenGL" and "QXMServiceDialogs" follow the
    /// three; an application that registers them in its own order and names passes false.
    explicit TQVAppBase(bool withServices = true);
    ~TQVAppBase() override;

    Qxmutil_ns::TQXMAppBase* AsAppBase() override { return this; }
    IQVProjectManager* GetProjManager() override { return FProjectManager; }
    IQVProject* GetActiveProject() override;
    Bo_ns::IUndoManager* GetUndoManager() override;
    Bo_ns::IHWInfoDB* GetHWInfoDB() override;
    Bo_ns::TItemRegister* GetItemRegister() override;
    /// The object-tag manager of the active project's documentation data; null without one.
    Bo_ns::IObjectTagManager* GetTagManager();

    bool StartupService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID) override;
    bool ShutdownService(Qxmutil_ns::IQXMApp* app, const Platform::TGUID& classID) override;
    /// WM_USER+1 while a project is active: the UID is looked up in the active project, and
    /// the message counts as handled only when something was found there.
    bool DoHandleMsg(Platform::TMessage& message) override;

private:
    /// The three services of the program without its own shell.
    void RegisterServices();

    IQVProjectManager* FProjectManager = nullptr;
    Qxmutil_ns::IQXMAppService* FDataService = nullptr;
    Qxmutil_ns::IQXMAppService* FHWDBService = nullptr;
    Qxmutil_ns::IQXMAppService* FInstallerService = nullptr;
    Qxmutil_ns::IQXMAppService* FOpenGLService = nullptr;
    Qxmutil_ns::IQXMAppService* FDialogsService = nullptr;
};

}  // namespace Qvd_ns
