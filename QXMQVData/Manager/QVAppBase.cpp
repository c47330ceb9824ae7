/*
 * Assembles the application object from components and ties the project manager's life to one of
 * them. The constructor registers the data service, the hardware database and the application
 * itself, then optionally three more services. Starting the data service registers the project
 * model's classes, while starting the application's own component creates the project manager,
 * from which the active project and its undo manager, item register and tag manager are reached.
 * Stopping the own component deletes the manager, and the destructor then disposes of the
 * services.
 */
#include "QVAppBase.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/QXMServiceHWDB.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <LuaEnv/LuaExecEnv.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Ids/UID.h>
#include <QXMInstaller/Installer.h>
#include <QXMInstaller/Services/QXMServiceDialogs.h>
#include <QXMInstaller/Services/QXMServiceOpenGL.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/FileDBManager.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <utility>

namespace Qvd_ns {

using Platform::TGUID;
using Qxmutil_ns::IQXMApp;
using Qxmutil_ns::IQXMAppService;

const TGUID ClassID_TQXMServiceQVData{
    0x98898395, 0x0A39, 0x4358, {0xB3, 0x34, 0x89, 0x37, 0x48, 0xDA, 0x7A, 0x36}};
const TGUID ClassID_TQVAppBase{
    0x2E34488A, 0x9B18, 0x437B, {0xA1, 0xF4, 0x88, 0xAC, 0x90, 0x01, 0xC8, 0x08}};

namespace {

constexpr std::uint32_t LogServiceError = Qxminfo_ns::LogCallStack | Qxminfo_ns::LogLevelError;

// Works only inside a catch handler, where current_exception is set. The fallback text serves
// exceptions from which no message can be taken.
Platform::UString CurrentErrorText()
{
    return Qxmutil_ns::ExceptionMessage(std::current_exception()).value_or(u"Unknown exception");
}

}  // namespace

// --- The data service ---

TQXMServiceQVData* TQXMServiceQVData::Create()
{
    try {
        return new TQXMServiceQVData;
    } catch (...) {
        Qxminfo_ns::LogMessage(LogServiceError, u"Could not create TQXMServiceQVData: %s",
                               CurrentErrorText());
    }
    return nullptr;
}

bool TQXMServiceQVData::Delete(IQXMAppService* service)
{
    if (!service)
        return true;
    try {
        // A service of another class casts to null, so nothing is deleted and the call still
        // returns true.
        delete dynamic_cast<TQXMServiceQVData*>(service);
    } catch (...) {
        Qxminfo_ns::LogMessage(LogServiceError, u"Could not delete IQXMAppService(%p): %s",
                               static_cast<const void*>(service), CurrentErrorText());
        return false;
    }
    return true;
}

// The file-database class is registered ahead of the project types, and StopService takes both
// away in reverse order.
bool TQXMServiceQVData::StartService(IQXMApp* /*app*/, const TGUID& /*classID*/)
{
    Filedb::RegisterFileDBManagerClass();
    RegisterQVTypes();
    (void)AddClassID(ClassID_TQXMServiceQVData);
    return true;
}

// The file-database class leaves with the others, so that a later start registers it anew.
bool TQXMServiceQVData::StopService(IQXMApp* /*app*/, const TGUID& /*classID*/)
{
    // Script runs left to end on their own that have ended are reaped; one still running is
    // not waited for.
    (void)Luaenv_ns::ReapLeftoverRuns();
    UnregisterQVTypes();
    Filedb::UnregisterFileDBManagerClass();
    return true;
}

// --- The application base ---

TQVAppBase::TQVAppBase(bool withServices)
{
    // The base part is destroyed by the language when a step throws: the failure passes on.
    TQXMServiceQVData* data = TQXMServiceQVData::Create();
    // The entry carries the address of the static class id. StartupService and ShutdownService
    // rely on that address for the own component, so a copy of the id must not be registered in
    // its place.
    RegisterComponent({u"QXMQVData", data, 0, false, &ClassID_TQXMServiceQVData});
    Hwinfo_ns::TQXMServiceHWDB* hwdb = Hwinfo_ns::TQXMServiceHWDB::Create();
    RegisterComponent({u"QXMHWDB", hwdb, 0, false, &Hwinfo_ns::ClassID_TQXMServiceHWDB});
    RegisterComponent({u"QXMQVApp", AsAppService(), 0, false, &ClassID_TQVAppBase});
    if (withServices)
        RegisterServices();
    // Both pointers are fetched back through the registry by class id and kept for the destructor,
    // which hands them to the matching Delete functions.
    FDataService = GetService(ClassID_TQXMServiceQVData, true);
    FHWDBService = GetService(Hwinfo_ns::ClassID_TQXMServiceHWDB, true);
}

// Each service is optional: when its creator returns null, the member stays null and no component
// is registered, while the others still follow.
void TQVAppBase::RegisterServices()
{
    // Without a service the program runs on; every request for a support file then fails.
    if (Inst_ns::TQXMInstaller* installer = Inst_ns::CreateInstallerService()) {
        FInstallerService = installer;
        RegisterComponent({u"QXMInstaller", installer, 0, false, &Qxmutil_ns::QXMInstallerClassID});
    }
    if (Qxmsvc_ogl::TQXMServiceOpenGL* openGL = Qxmsvc_ogl::CreateServiceOpenGL()) {
        FOpenGLService = openGL;
        RegisterComponent(
            {u"QXMServiceOpenGL", openGL, 0, false, &Qxmsvc_ogl::ClassID_TQXMServiceOpenGL});
    }
    if (Qxmsvc_dialogs::TQXMServiceDialogs* dialogs = Qxmsvc_dialogs::CreateServiceDialogs()) {
        FDialogsService = dialogs;
        RegisterComponent(
            {u"QXMServiceDialogs", dialogs, 0, false, &Qxmsvc_dialogs::ClassID_TQXMServiceDialogs});
    }
}

TQVAppBase::~TQVAppBase()
{
    // Only a start without its stop leaves a manager here; it must not outlive the services.
    if (FProjectManager)
        DeleteProjectManager(std::exchange(FProjectManager, nullptr));
    (void)Qxmsvc_dialogs::DestroyServiceDialogs(FDialogsService);
    (void)Qxmsvc_ogl::DestroyServiceOpenGL(FOpenGLService);
    (void)Inst_ns::DestroyInstallerService(FInstallerService);
    (void)TQXMServiceQVData::Delete(FDataService);
    (void)Hwinfo_ns::TQXMServiceHWDB::Delete(
        dynamic_cast<Hwinfo_ns::TQXMServiceHWDB*>(FHWDBService));
}

// The project is looked up on each call and not cached, so the getters built on this one follow a
// change of project and answer null without a manager.
IQVProject* TQVAppBase::GetActiveProject()
{
    return FProjectManager ? FProjectManager->GetActiveProject() : nullptr;
}

Bo_ns::IUndoManager* TQVAppBase::GetUndoManager()
{
    IQVProject* project = GetActiveProject();
    return project ? project->GetUndoManager() : nullptr;
}

// Unlike its neighbours this getter reads a global, so it depends on neither a project manager nor
// an active project.
Bo_ns::IHWInfoDB* TQVAppBase::GetHWInfoDB()
{
    return Hwinfo_ns::GlobalHWInfoDB();
}

Bo_ns::TItemRegister* TQVAppBase::GetItemRegister()
{
    IQVProject* project = GetActiveProject();
    return project ? project->AsIR() : nullptr;
}

Bo_ns::IObjectTagManager* TQVAppBase::GetTagManager()
{
    IQVProject* project = GetActiveProject();
    return project ? project->GetTagManager() : nullptr;
}

// Runs for every component that starts. The base class does the general work first, and only the
// own entry goes on to create the manager; for "QXMHWDB", say, the addresses differ and the base
// result is returned unchanged.
bool TQVAppBase::StartupService(IQXMApp* app, const TGUID& classID)
{
    const bool started = TQXMAppBase::StartupService(app, classID);
    // The own entry was registered with the own static id; an equal id elsewhere is another
    // component.
    if (&classID != &ClassID_TQVAppBase)
        return started;
    // The formatter is a global that may be absent, hence the test before its message dialogs are
    // switched off.
    if (Qxminfo_ns::InfoFormatter)
        Qxminfo_ns::InfoFormatter->EnableMessageDialogs(false);
    FProjectManager = CreateProjectManager(false);
    FProjectManager->LoadMasterConfigs();
    FProjectManager->SetFileVersion(GetVersion());
    return true;
}

bool TQVAppBase::ShutdownService(IQXMApp* app, const TGUID& classID)
{
    const bool stopped = TQXMAppBase::ShutdownService(app, classID);
    if (&classID != &ClassID_TQVAppBase)
        return stopped;
    // The member is cleared before the deletion, so code that asks for the manager or the active
    // project while the manager is being destroyed gets null and not a half-destroyed object.
    IQVProjectManager* manager = FProjectManager;
    FProjectManager = nullptr;
    DeleteProjectManager(manager);
    // The operator map and the data objects are released only after the manager has gone.
    Hwinfo_ns::ReleaseOperatorMap();
    (void)Bo_ns::DeinitQXMDataObjects();
    return true;
}

// Handles the lookup by UID here and passes other messages to the base class. WParam carries the
// address of the caller's request record, which receives the found object. A hit sets the message
// result to 1 and returns true; a miss writes null and 0 and returns false. Without a project or a
// record, it returns false and leaves both untouched.
bool TQVAppBase::DoHandleMsg(Platform::TMessage& message)
{
    if (message.Msg != Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID)
        return TQXMAppBase::DoHandleMsg(message);
    IQVProject* project = GetActiveProject();
    auto* request = reinterpret_cast<Bo_ns::TUIDRequest*>(message.WParam);
    if (!project || !request)
        return false;
    request->Result = project->AsQVO()->AsBO()->GetByUID(request->UID);
    message.Result = request->Result ? 1 : 0;
    return request->Result != nullptr;
}

}  // namespace Qvd_ns
