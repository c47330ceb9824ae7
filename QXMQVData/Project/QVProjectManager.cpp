/*
 * Keeps the active project, at most one temporary project and a set of sub-projects, and owns all
 * three. A project opened or made elsewhere becomes active through ActivateProject, after
 * DestroyActive has removed the old one, and Announce tells the client each state on the way.
 * TTempScope brackets a temporary project so that it is either activated or discarded.
 * SetModified, the database check and the settings methods work on flags and version numbers
 * beside the projects. Projects are told apart by block id, so the order in which ids change hands
 * matters throughout.
 */
#include "QVProjectManager.h"

#include <HWDB/XMLParser/GlobalHWInfoDB.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/System/ProcessInfo.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Core/EditClipboard.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Expressions/HWInfoDB.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Project/QV5AppIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/Project/QVProjectMessages.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>

namespace Qvd_ns {

using Platform::UString;
using Qxmutil_ns::TBAutoLock;

const Platform::TGUID ClassID_TQV5App{
    0x1F640D9C, 0xAC8B, 0x4516, {0x9D, 0xDE, 0x16, 0xC4, 0x39, 0x5B, 0x23, 0xC1}};

namespace {

// The buttons of the unofficial-database warnings: OK, enabled after three seconds.
constexpr char16_t GuardButtons[] = u"T3O";

Bo_ns::IBlockObject* BlockOf(IQVProject& project)
{
    return project.AsQVO()->AsBO();
}

void SetBlockID(IQVProject& project, std::uint32_t id)
{
    (void)BlockOf(project)->SetID(id, 0);
}

void RegisterRoot(IQVProject& project)
{
    if (Bo_ns::QXMDataObjects)
        (void)Bo_ns::QXMDataObjects->RegisterRoot(BlockOf(project), true);
}

// Accepts null because NewProject and ActivateTemp also run when there is no active project.
void ClearUndoHistory(IQVProject* project)
{
    if (!project)
        return;
    if (Bo_ns::IUndoManager* undo = project->GetUndoManager())
        undo->ClearHistory();
}

UString TitleOf(IQVProject& project)
{
    Bo_ns::TBBaseStringIntf* title = project.AsQVO()->AsEditObject()->GetLabelValue();
    return title ? title->GetAsText() : UString();
}

// Announces a state when the scope ends, however it ends: the client hears the end of a
// bracket it heard begin, also when an exception passes.
class TAnnounceOnExit
{
public:
    TAnnounceOnExit(std::function<void(std::int32_t)> announce, std::int32_t state)
        : FAnnounce(std::move(announce))
        , FState(state)
        , FExceptions(std::uncaught_exceptions())
    {}
    // A scope left without Now() announces here, so early exits and exceptions need no code of
    // their own.
    ~TAnnounceOnExit()
    {
        if (FDone)
            return;
        // Compares with the count taken at construction instead of with zero. A guard built while
        // one exception is already unwinding stores 1 and still sees 1 on a normal exit; a new
        // exception passing its own scope makes it 2.
        if (std::uncaught_exceptions() == FExceptions) {
            FAnnounce(FState);
            return;
        }
        // A callback's own failure must not end the program while another exception passes.
        try {
            FAnnounce(FState);
        } catch (...) {
        }
    }
    // A copy would announce the same state a second time.
    TAnnounceOnExit(const TAnnounceOnExit&) = delete;
    TAnnounceOnExit& operator=(const TAnnounceOnExit&) = delete;

    void Now()
    {
        // Set before the call: if the callback throws, the exception reaches the caller and the
        // destructor does not announce again.
        FDone = true;
        FAnnounce(FState);
    }

private:
    std::function<void(std::int32_t)> FAnnounce;
    std::int32_t FState;
    int FExceptions;
    bool FDone = false;
};

}  // namespace

// --- Life ---

TQVProjectManager::TQVProjectManager(bool initialise)
{
    // Registered before NewProject runs, since its database check already shows messages by id.
    if (Qxminfo_ns::InfoFormatter)
        Qxminfo_ns::InfoFormatter->RegisterMessages(QVProjectMessages,
                                                    static_cast<int>(std::size(QVProjectMessages)));
    // NewProject reads the project file version back from the shared version record, so this comes
    // first.
    Bo_ns::SetProjectDataVersion(FDataVersion);
    if (initialise) {
        LoadMasterConfigs();
        (void)NewProject(NewEmpty);
    }
}

TQVProjectManager::~TQVProjectManager()
{
    // The recovery file of a saved project is not needed once the program ends regularly.
    if (HasFileName())
        DeleteRecoverFile(FFileName);
    // The projects were given a pointer to this manager, so they are destroyed here in the body,
    // while its members still exist.
    FTempProject.reset();
    FActiveProject.reset();
    // The manager owns the sub-projects it made: those nobody discarded go with it.
    for (IQVProject* project : FSubProjects)
        delete project;
    // Clearing does not compare elements. A find or insert at this point would make TByID read ids
    // from deleted projects.
    FSubProjects.clear();
}

IQVProjectManager* CreateProjectManager(bool initialise)
{
    return new TQVProjectManager(initialise);
}

void DeleteProjectManager(IQVProjectManager* manager)
{
    delete dynamic_cast<TQVProjectManager*>(manager);
}

// --- States ---

void TQVProjectManager::Announce(std::int32_t state)
{
    // The flags change before the callback is called, so a client that queries the manager from
    // the callback sees the new state. psClosed and psActivating change no flag and are just
    // passed on.
    switch (state) {
    case psClosing:
        FProjectOpen = false;
        break;
    case psActive:
        FProjectOpen = true;
        break;
    case psChangeBegins:
        FStable = false;
        break;
    case psChangeEnds:
        FStable = true;
        break;
    default:
        break;
    }
    if (FStateCallback)
        FStateCallback(this, state);
}

// The outgoing callback hears psReplaced while it is still installed, the incoming one psInstalled
// once it is stored. Both calls bypass Announce and leave the open and stable flags alone. Setting
// the same callback again notifies nobody.
void TQVProjectManager::SetStateCallback(TQVStateCallback callback)
{
    if (callback == FStateCallback)
        return;
    if (FStateCallback)
        FStateCallback(this, psReplaced);
    FStateCallback = callback;
    if (FStateCallback)
        FStateCallback(this, psInstalled);
}

// Hands over as SetStateCallback does: the old callback gets a last call, the new one a first
// call, and an unchanged one gets neither.
void TQVProjectManager::SetProgressCallback(THWFittingProgress callback)
{
    if (callback == FFittingProgress)
        return;
    if (FFittingProgress)
        FFittingProgress(nullptr, 2, -1);
    FFittingProgress = callback;
    if (FFittingProgress)
        FFittingProgress(nullptr, 1, -1);
}

// --- Projects ---

IQVProject* TQVProjectManager::GetActiveProject()
{
    // The lock covers reading the pointer, not its later use. The manager keeps ownership, so the
    // result dangles once NewProject, ActivateTemp or CloseProject replaces or closes the project.
    const TBAutoLock lock(this, false, QXM_LOCATION);
    return FActiveProject.get();
}

void TQVProjectManager::LoadMasterConfigs()
{
    Qxminfo_ns::TFunctionProf profile(u"TQVProjectManager::LoadMasterConfigs");
    if (FMasterConfigsLoaded)
        return;
    TDSPFunctionsInfo::ReadIniFile();
    // Set after the read, so that a read that throws is tried again on the next call.
    FMasterConfigsLoaded = true;
}

// With no active project the reset does nothing, and psClosed is still announced.
void TQVProjectManager::DestroyActive()
{
    TAnnounceOnExit closed([this](std::int32_t state) { Announce(state); }, psClosed);
    FActiveProject.reset();
    closed.Now();
}

// Needs a non-null project. DestroyActive must have run before, or the assignment would destroy
// the old project without psClosed. The project takes the active id before it is registered as a
// root.
void TQVProjectManager::ActivateProject(std::unique_ptr<IQVProject> project)
{
    FActiveProject = std::move(project);
    SetBlockID(*FActiveProject, BID_Project_Active);
    RegisterRoot(*FActiveProject);
}

// The client hears psChangeBegins, psClosing, psClosed, psActivating, psActive and psChangeEnds,
// in that order. Failure shows as an exception; the return value is true in every other case.
bool TQVProjectManager::NewProject(std::int32_t kind)
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    Qxminfo_ns::TFunctionProf profile(u"TQVProjectManager::NewProject");
    ClearUndoHistory(FActiveProject.get());
    // Made before anything is announced: a project that cannot be made leaves the old one
    // active and the client told nothing.
    std::unique_ptr<IQVProject> project =
        std::make_unique<TQVProject>(nullptr, BID_Project_Temp, this);
    profile.Checkpoint(u"NewProject = new TQVProject(NULL, BID_Project_Temp, this)");
    Announce(psChangeBegins);
    Announce(psClosing);
    DestroyActive();
    Announce(psActivating);
    ActivateProject(std::move(project));
    if (IGlobalData* global = FActiveProject->GetGlobalData())
        global->InitDefaults();
    // A bare title has no folder, so HasFileName stays false and GetProjectName follows the active
    // project's title until a real path is stored.
    FFileName = TitleOf(*FActiveProject);
    FProjectFileVersion = Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion];
    // Adding the wizard's device comes with the base configurations; until then the kind
    // is set and the project stays empty, as without a base configuration.
    switch (kind) {
    case NewEmpty:
        FProjectFileKind = FileKindQP8A;
        break;
    case NewPV:
        FProjectFileKind = FileKindPV8;
        break;
    case NewZJ:
        FProjectFileKind = FileKindZJ8;
        break;
    case NewYIM:
        FProjectFileKind = FileKindYIM;
        break;
    // An unlisted kind keeps the file kind of the project before.
    default:
        break;
    }
    // Cleared after InitDefaults, so that setting up the defaults cannot leave the new project
    // marked as changed.
    FModified = false;
    FAutoSavePending = false;
    Announce(psActive);
    Announce(psChangeEnds);
    // Comes after psChangeEnds because it may show a message, and by then the new project is
    // complete and the state stable.
    CheckUnofficialDatabase();
    return true;
}

void TQVProjectManager::CloseProject()
{
    // Moved out first, so GetActiveProject already returns null when the client hears psClosing.
    // No successor is made: the manager stays without an active project, and a temporary one goes
    // too before psClosed.
    std::unique_ptr<IQVProject> old = std::move(FActiveProject);
    Announce(psClosing);
    TAnnounceOnExit closed([this](std::int32_t state) { Announce(state); }, psClosed);
    old.reset();
    FTempProject.reset();
    closed.Now();
}

// The two kinds tested below put the temporary project beside the active one under the temporary
// id. For other kinds it is built under the active id from the start, and the active project holds
// the temporary id meanwhile, so the two do not share one.
IQVProject* TQVProjectManager::CreateTemp(std::uint32_t fileKind)
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    FTempProject.reset();
    const bool beside = fileKind == FileKindFirstReadAsTemp || fileKind == FileKindQP8A;
    if (beside) {
        FTempProject = std::make_unique<TQVProject>(nullptr, BID_Project_Temp, this);
    } else {
        if (FActiveProject)
            SetBlockID(*FActiveProject, BID_Project_Temp);
        try {
            FTempProject = std::make_unique<TQVProject>(nullptr, BID_Project_Active, this);
        } catch (...) {
            // The swap is undone when construction fails; otherwise the surviving project would
            // keep the temporary id.
            if (FActiveProject)
                SetBlockID(*FActiveProject, BID_Project_Active);
            throw;
        }
    }
    RegisterRoot(*FTempProject);
    return FTempProject.get();
}

// Without a temporary project this returns before anything is announced. It sends neither
// psChangeBegins nor psChangeEnds, so FStable keeps its value.
void TQVProjectManager::ActivateTemp()
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    if (!FTempProject)
        return;
    Announce(psClosing);
    // Built right after psClosing, so the client hears psActive even when a later step throws.
    TAnnounceOnExit active([this](std::int32_t state) { Announce(state); }, psActive);
    ClearUndoHistory(FActiveProject.get());
    DestroyActive();
    Announce(psActivating);
    // The move empties FTempProject, so a later DiscardTemp has no project left to destroy.
    ActivateProject(std::move(FTempProject));
    active.Now();
}

void TQVProjectManager::DiscardTemp()
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    // Destroyed before the active project gets its id back, since after a swap the temporary one
    // holds that id. For a project made beside the active one, setting the id just repeats it.
    FTempProject.reset();
    if (FActiveProject)
        SetBlockID(*FActiveProject, BID_Project_Active);
}

// The set is sorted and searched by block id, not by address. A sub-project's id must therefore
// not change while it is in the set, and two with equal ids cannot both be in it.
bool TQVProjectManager::TByID::operator()(const IQVProject* a, const IQVProject* b) const
{
    return a->AsQVO()->AsBO()->GetID() < b->AsQVO()->AsBO()->GetID();
}

IQVProject* TQVProjectManager::CreateSubProject()
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    std::uint32_t id = BID_SubProject_First;
    // Finds the lowest free id, relying on the set's ascending order. With First, First+1 and
    // First+3 in use, id moves to First+2, the loop stops at First+3 and First+2 is taken.
    for (const IQVProject* project : FSubProjects) {
        const std::uint32_t used = project->AsQVO()->AsBO()->GetID();
        if (used > id)
            break;
        id = used + 1;
    }
    auto project = std::make_unique<TQVProject>(nullptr, id, this);
    IQVProject* made = project.get();
    // Inserted before release(), so that the unique_ptr still deletes the project if the insert
    // throws.
    FSubProjects.insert(made);
    (void)project.release();
    RegisterRoot(*made);
    return made;
}

void TQVProjectManager::DiscardOpenSubProject(IQVProject*& project)
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    if (!project)
        return;
    // The search reads the project's id, so the pointer must refer to a living object. A match
    // means equal ids; comparing the pointers then keeps a foreign project with the same id from
    // being deleted.
    const auto entry = FSubProjects.find(project);
    if (entry == FSubProjects.end() || *entry != project)
        return;
    // Taken out before the delete, because later searches read the id of the elements they pass.
    // The caller's pointer is nulled; other copies of it dangle.
    FSubProjects.erase(entry);
    delete project;
    project = nullptr;
}

// --- Temporary scope ---

TQVProjectManager::TTempScope::TTempScope(TQVProjectManager& manager, std::uint32_t fileKind)
    : FManager(manager)
    , FProject(manager.CreateTemp(fileKind))
{}

TQVProjectManager::TTempScope::~TTempScope()
{
    if (!FDone)
        FManager.DiscardTemp();
}

void TQVProjectManager::TTempScope::Activate()
{
    // Set before the call, so the destructor does not discard as well, even if ActivateTemp
    // throws.
    FDone = true;
    FManager.ActivateTemp();
}

void TQVProjectManager::TTempScope::Discard()
{
    FDone = true;
    FManager.DiscardTemp();
}

// --- Changes ---

void TQVProjectManager::SetModified()
{
    FModified = true;
    FAutoSavePending = true;
    if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp()) {
        // A service obtained here is released below whether or not it turns out to be the editor,
        // hence the release outside the inner checks.
        if (Qxmutil_ns::IQXMAppService* service = app->GetService(ClassID_TQV5App, true)) {
            if (auto* editor = dynamic_cast<IQxmQV5App*>(service)) {
                if (Bo_ns::IQXMEditClipboard* clipboard = editor->GetEditClipboard())
                    clipboard->Touch();
            }
            (void)app->ReleaseService(service, ClassID_TQV5App);
        }
    }
    StampChangedDevices();
}

// Goes by the last undo step: a device is stamped if that step saved something at or below it as
// CountSavedBelow counts it. Without a step or a device list nothing is stamped.
void TQVProjectManager::StampChangedDevices()
{
    IQVProject* project = FActiveProject.get();
    if (!project)
        return;
    Bo_ns::IUndoManager* undo = project->GetUndoManager();
    Bo_ns::IUndoStep* step = undo ? undo->GetLastStep() : nullptr;
    Bo_ns::IBOBaseVector* devices = project->GetAllDevices();
    if (!step || !devices)
        return;
    IGlobalData* global = project->GetGlobalData();
    // A change of what all devices share touches every device.
    const bool all = global && step->CountSavedBelow(global->AsQVO()->AsBO()) > 0;
    // Taken once, so all devices of one change carry the same time. Microseconds become whole
    // seconds: 5,900,000 gives 5.
    const auto now = static_cast<unsigned int>(Platform::WallClockUs() / 1000000);
    for (std::uint32_t i = 0; i < devices->Size(); ++i) {
        auto* device = dynamic_cast<IBaseDevice*>(devices->GetByIndex(i));
        if (!device)
            continue;
        IQVObject* object = device->AsQVO();
        if (!all && step->CountSavedBelow(object->AsBO()) == 0)
            continue;
        // A negative result means the property was not set, so no update is logged.
        if (object->AsPropertyManager()->SetPropValue(u"LastChange", now) < 0)
            continue;
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                               u"Timestamp updated for Device %s",
                               object->AsEditObject()->GetLabel());
    }
}

void TQVProjectManager::CheckUnofficialDatabase()
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database || !Qxminfo_ns::InfoFormatter)
        return;
    // All bits of the mask must be set. With a mask of two bits, a data set that has one of them
    // passes as official.
    if ((database->GetNewestDataSet() & UnofficialDataSetMask) != UnofficialDataSetMask)
        return;
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    // Without an application object the level counts as 0, which leads to the restricted mode.
    const std::int32_t userLevel = app ? app->GetQXMMode() : 0;
    if (userLevel >= 1) {
        (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(QV_MSG_UNOFFICIAL_HWDB, GuardButtons);
        return;
    }
    // Set before the message, so the restriction already holds while it is shown.
    FRestricted = true;
    (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(QV_MSG_UNOFFICIAL_HWDB_RESTRICTED,
                                                     GuardButtons);
}

// --- Settings ---

Bo_ns::TBlockFilterVersion& TQVProjectManager::GetVersionRecord()
{
    // Hands out the shared record itself, the one SetFileVersion writes and NewProject reads, so a
    // caller's changes take effect there.
    return Bo_ns::ProjectDataVersion();
}

UString TQVProjectManager::GetProjectName() const
{
    // With no active project this returns FFileName as it stands, which may be the title
    // NewProject stored.
    if (HasFileName() || !FActiveProject)
        return FFileName;
    return TitleOf(*FActiveProject);
}

UString TQVProjectManager::ActiveTitle() const
{
    return FActiveProject ? TitleOf(*FActiveProject) : UString();
}

bool TQVProjectManager::HasFileName() const
{
    // The folder decides: a name such as "Plan" counts as no file name, while one with a path
    // before it does. The destructor relies on this to delete the recovery file for stored
    // projects only.
    return !Platform::ExtractFilePath(FFileName).empty();
}

void TQVProjectManager::SetFileVersion(std::uint32_t version)
{
    // The three copies must stay equal: the file's version, the manager's own and the shared
    // record from which NewProject takes its version.
    FProjectFileVersion = version;
    FDataVersion = version;
    Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion] = version;
}

std::uint32_t TQVProjectManager::SetBackupCount(std::uint32_t count)
{
    // Larger counts are cut to MaxBackupCount and 0 is accepted; the return value tells the caller
    // what was stored.
    FBackupCount = std::min(count, MaxBackupCount);
    return FBackupCount;
}

void TQVProjectManager::SetBackupDir(Platform::UStringView folder)
{
    FBackupDir = UString(folder);
}

bool TQVProjectManager::SetProgressSwitch(bool on)
{
    if (on == FProgressSwitch)
        return false;
    FProgressSwitch = on;
    return true;
}

// The restricted mode lasts until the program ends: the files edited after an unofficial
// database came in must not be trusted, so nothing lifts it.
bool TQVProjectManager::SetRestricted(bool on)
{
    // True comes back just for the call that switches the mode on. Repeating it, or asking to
    // switch it off, returns false and changes nothing.
    if (on == FRestricted || !on)
        return false;
    FRestricted = on;
    return true;
}

}  // namespace Qvd_ns
