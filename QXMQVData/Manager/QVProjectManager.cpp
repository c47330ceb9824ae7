#include "QVProjectManager.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StringList.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BaseString.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Manager/AnnounceOnExit.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/ProjectFileReader.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/Project/QVProjectExports.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Files/FileKinds.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Progress/OPMRunable.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>

namespace Qvd_ns {

using Platform::UString;
using Qxmutil_ns::TBAutoLock;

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

}  // namespace

// --- Life ---

TQVProjectManager::TQVProjectManager(bool initialise)
{
    if (Qxminfo_ns::InfoFormatter)
        Qxminfo_ns::InfoFormatter->RegisterMessages(QVProjectMessages,
                                                    static_cast<int>(std::size(QVProjectMessages)));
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
    FTempProject.reset();
    FActiveProject.reset();
    // The manager owns the sub-projects it made: those nobody discarded go with it.
    for (IQVProject* project : FSubProjects)
        delete project;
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
    const TBAutoLock lock(this, false, QXM_LOCATION);
    return FActiveProject.get();
}

void TQVProjectManager::LoadMasterConfigs()
{
    Qxminfo_ns::TFunctionProf profile(u"TQVProjectManager::LoadMasterConfigs");
    if (FMasterConfigsLoaded)
        return;
    Dspfunctions_ns::TDSPFunctionsInfo::ReadIniFile();
    FMasterConfigsLoaded = true;
}

void TQVProjectManager::DestroyActive()
{
    TAnnounceOnExit closed([this](std::int32_t state) { Announce(state); }, psClosed);
    FActiveProject.reset();
    closed.Now();
}

void TQVProjectManager::ActivateProject(std::unique_ptr<IQVProject> project)
{
    FActiveProject = std::move(project);
    SetBlockID(*FActiveProject, BID_Project_Active);
    RegisterRoot(*FActiveProject);
}

bool TQVProjectManager::NewProject(std::int32_t kind)
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    Qxminfo_ns::TFunctionProf profile(u"TQVProjectManager::NewProject");
    ClearUndoHistory(FActiveProject.get());
    // Made before anything is announced: a project that cannot be made leaves the old one
    // active and the client told nothing.
    auto made = std::make_unique<TQVProject>(nullptr, BID_Project_Temp, this);
    TQVProject& project = *made;
    profile.Checkpoint(u"NewProject = new TQVProject(NULL, BID_Project_Temp, this)");
    Announce(psChangeBegins);
    Announce(psClosing);
    DestroyActive();
    Announce(psActivating);
    ActivateProject(std::move(made));
    if (IGlobalData* global = FActiveProject->GetGlobalData())
        global->InitDefaults();
    // The data set a project read before may still be active; parts and lists of the new
    // project must come from the data set it is bound to.
    (void)project.GlobalData().DataHWInfo().SelectBoundDataSet();
    FFileName = TitleOf(*FActiveProject);
    FProjectFileVersion = Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion];
    // A wizard project whose base configuration cannot be read stays empty, of its kind.
    switch (kind) {
    case NewEmpty:
        FProjectFileKind = FileKindQP8A;
        break;
    case NewPV:
        (void)AddDevice(NewPV);
        FProjectFileKind = FileKindPV8;
        break;
    case NewZJ:
        (void)AddDevice(NewZJ);
        FProjectFileKind = FileKindZJ8;
        break;
    case NewYIM:
        (void)AddDevice(NewYIM);
        FProjectFileKind = FileKindYIM;
        break;
    default:
        break;
    }
    FModified = false;
    FAutoSavePending = false;
    Announce(psActive);
    Announce(psChangeEnds);
    CheckUnofficialDatabase();
    return true;
}

void TQVProjectManager::CloseProject()
{
    std::unique_ptr<IQVProject> old = std::move(FActiveProject);
    Announce(psClosing);
    TAnnounceOnExit closed([this](std::int32_t state) { Announce(state); }, psClosed);
    old.reset();
    FTempProject.reset();
    closed.Now();
}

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
            if (FActiveProject)
                SetBlockID(*FActiveProject, BID_Project_Active);
            throw;
        }
    }
    RegisterRoot(*FTempProject);
    return FTempProject.get();
}

void TQVProjectManager::ActivateTemp()
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    if (!FTempProject)
        return;
    Announce(psClosing);
    TAnnounceOnExit active([this](std::int32_t state) { Announce(state); }, psActive);
    ClearUndoHistory(FActiveProject.get());
    DestroyActive();
    Announce(psActivating);
    ActivateProject(std::move(FTempProject));
    active.Now();
}

void TQVProjectManager::DiscardTemp()
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    FTempProject.reset();
    if (FActiveProject)
        SetBlockID(*FActiveProject, BID_Project_Active);
}

bool TQVProjectManager::TByID::operator()(const IQVProject* a, const IQVProject* b) const
{
    return a->AsQVO()->AsBO()->GetID() < b->AsQVO()->AsBO()->GetID();
}

IQVProject* TQVProjectManager::CreateSubProject()
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    std::uint32_t id = BID_SubProject_First;
    for (const IQVProject* project : FSubProjects) {
        const std::uint32_t used = project->AsQVO()->AsBO()->GetID();
        if (used > id)
            break;
        id = used + 1;
    }
    auto project = std::make_unique<TQVProject>(nullptr, id, this);
    IQVProject* made = project.get();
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
    const auto entry = FSubProjects.find(project);
    if (entry == FSubProjects.end() || *entry != project)
        return;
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
    FDone = true;
    FManager.ActivateTemp();
}

// --- Changes ---

void TQVProjectManager::SetModified()
{
    FModified = true;
    FAutoSavePending = true;
    if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp()) {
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
    const auto now = static_cast<unsigned int>(Platform::WallClockUs() / 1000000);
    for (std::uint32_t i = 0; i < devices->Size(); ++i) {
        auto* device = dynamic_cast<IBaseDevice*>(devices->GetByIndex(i));
        if (!device)
            continue;
        IQVObject* object = device->AsQVO();
        if (!all && step->CountSavedBelow(object->AsBO()) == 0)
            continue;
        if (object->AsPropertyManager()->SetPropValue(u"LastChange", now) < 0)
            continue;
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                               u"Timestamp updated for Device %s",
                               object->AsEditObject()->GetLabel());
    }
}

std::int32_t TQVProjectManager::UserLevel()
{
    const Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app ? app->GetQXMMode() : 0;
}

void TQVProjectManager::CheckUnofficialDatabase()
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database || !Qxminfo_ns::InfoFormatter)
        return;
    if ((database->GetNewestDataSet() & UnofficialDataSetMask) != UnofficialDataSetMask)
        return;
    if (UserLevel() >= 1) {
        (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(QV_MSG_UNOFFICIAL_HWDB, GuardButtons);
        return;
    }
    FRestricted = true;
    (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(QV_MSG_UNOFFICIAL_HWDB_RESTRICTED,
                                                     GuardButtons);
}

// --- Settings ---

Bo_ns::TBlockFilterVersion& TQVProjectManager::GetVersionRecord()
{
    return Bo_ns::ProjectDataVersion();
}

UString TQVProjectManager::GetProjectName() const
{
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
    return !Platform::ExtractFilePath(FFileName).empty();
}

void TQVProjectManager::SetFileVersion(std::uint32_t version)
{
    FProjectFileVersion = version;
    FDataVersion = version;
    Bo_ns::ProjectDataVersion().Values[Bo_ns::bfvDataVersion] = version;
}

std::uint32_t TQVProjectManager::SetBackupCount(std::uint32_t count)
{
    FBackupCount = std::min(count, MaxBackupCount);
    return FBackupCount;
}

void TQVProjectManager::SetBackupDir(Platform::UStringView folder)
{
    FBackupDir = UString(folder);
}

bool TQVProjectManager::SetActionFlag(bool on)
{
    if (on == FActionFlag)
        return false;
    FActionFlag = on;
    return true;
}

// The restricted mode lasts until the program ends: the files edited after an unofficial
// database came in must not be trusted, so nothing lifts it.
bool TQVProjectManager::SetRestricted(bool on)
{
    if (on == FRestricted || !on)
        return false;
    FRestricted = on;
    return true;
}

// --- Opening ---

namespace {

constexpr std::uint32_t LogOpenError = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;
constexpr std::uint32_t LogOpenWarning =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning;
constexpr std::uint32_t LogOpenInfo = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelInfo;

// The key of the database update among the after-load procedures: after every data version.
constexpr std::uint32_t HWInfoUpdateKey = 0x80000000;
constexpr std::uint16_t FilterWrongFileID = 1006;
constexpr std::uint16_t FilterFileTooOld = 1001;
constexpr std::uint16_t FilterProgramTooOld = 1000;
constexpr std::uint16_t FilterBlockTooShort = 100;
constexpr char16_t DeclinedName[] = u"DeclinedHWInfoVersion";

// A version word byte by byte from the top, as the messages show it.
UString VersionText(std::uint32_t version)
{
    return Platform::Format(u"%d.%d.%d.%d", version >> 24, (version >> 16) & 0xFF,
                            (version >> 8) & 0xFF, version & 0xFF);
}

// The path with the extension (dot included) in place of its own, if it has one.
UString WithExtension(const UString& path, Platform::UStringView extension)
{
    const std::size_t slash = path.find_last_of(u"/\\");
    const std::size_t dot = path.rfind(u'.');
    const bool hasExtension = dot != UString::npos && (slash == UString::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + UString(extension);
}

Bo_ns::IQXMPropertyManager* BindingOf(IQVProject& project)
{
    IGlobalData* global = project.GetGlobalData();
    IQVDataHWInfo* binding = global ? global->GetDataHWInfo() : nullptr;
    return binding ? binding->AsQVO()->AsPropertyManager() : nullptr;
}

std::uint32_t ResultCount(Bo_ns::IQXMResultInfos* results)
{
    Bo_ns::IBaseObjectVector* vector = results ? results->GetObjectVector() : nullptr;
    return vector ? vector->GetBaseVector()->Size() : 0;
}

}  // namespace

bool TQVProjectManager::BeginOpenProject(const UString& fileName,
                                         const Bo_ns::TFilterProgress& progress)
{
    Qxminfo_ns::TFunctionProf profile(u"TQVProjectManager::BeginOpenProject");
    const TBAutoLock lock(this, true, QXM_LOCATION);
    FLastFilterResult = Bo_ns::frOk;
    if (CheckProjectFile(fileName) != TProjectFileCheck::pfcReadable)
        return false;
    if (FOpenInProgress) {
        Qxminfo_ns::LogMessage(
            LogOpenWarning, u"Failed to open file: %s - File open already in progress!", fileName);
        return false;
    }
    // A save of this file killed before its rename left its temporary; nobody else removes it.
    Platform::RemoveStaleTemporaries(fileName);
    Announce(psReadBegins);
    TAnnounceOnExit readEnds([this](std::int32_t state) { Announce(state); }, psReadEnds);
    Qxminfo_ns::LogMessage(LogOpenInfo, u"Start open file file: %s", fileName);
    FOpenInProgress = true;
    FOpenProgress = progress;
    FPending = {};
    // An exception on the way, from the load or from the read, leaves no open behind: the
    // temporary project goes, the active one gets its id back and a later open may begin.
    struct TOpenGuard
    {
        TQVProjectManager& Manager;
        int Exceptions = std::uncaught_exceptions();
        ~TOpenGuard()
        {
            if (std::uncaught_exceptions() == Exceptions)
                return;
            try {
                Manager.DiscardOpenProject();
            } catch (...) {
                // The exception that passes is the one to report.
                Manager.FOpenInProgress = false;
            }
        }
    } openGuard{*this};

    Platform::TMemoryStream stream;
    LoadProjectFile(fileName, stream);
    profile.Checkpoint(u"stream.get()->LoadFromFile(FileName)");
    const int kind = GetProjectStreamKind(stream);
    IQVProject* temp = CreateTemp(static_cast<std::uint32_t>(kind));
    temp->AsIR()->SetNoIDCheck(true);
    // The active project keeps its own name, kind and version until the finish: a save after
    // a failed open must not write it over the file that failed, perhaps in another form.
    FPending.FileKind = static_cast<std::uint32_t>(kind);
    FPending.FileVersion = FProjectFileVersion;
    const TProjectRead read =
        ReadProjectStream(stream, kind, *BlockOf(*temp), GetVersionRecord(), FOpenProgress);
    FLastFilterResult = read.Result;
    FPending.FileKind = read.FileKind;
    FPending.FileName =
        WithExtension(fileName, Qxmutil_ns::GetFileKindExtension(static_cast<int>(read.FileKind)));
    if (read.FilterRan)
        FPending.FileVersion = read.FileVersion;
    if (Bo_ns::IsFilterSuccess(read.Result))
        return true;
    Qxminfo_ns::LogMessage(LogOpenError, u"%s", read.MessagesText);
    ShowFilterError(Bo_ns::ResultCode(read.Result), read.FileVersion, read.LowestSoftwareVersion,
                    read.Text);
    Qxminfo_ns::LogMessage(LogOpenWarning, u"Failed to open file: %s IOError: %s", fileName,
                           read.Text);
    return false;
}

void TQVProjectManager::ShowFilterError(std::uint16_t result,
                                        std::uint32_t fileVersion,
                                        std::uint32_t lowestSoftwareVersion,
                                        Platform::UStringView text)
{
    switch (result) {
    case FilterWrongFileID:
        (void)ShowMessage(QV_MSG_DEVICE_TYPES_DIFFER, u"");
        break;
    case FilterFileTooOld:
        (void)ShowMessage(QV_MSG_FILE_FORMAT_TOO_OLD, u"", VersionText(fileVersion));
        break;
    case FilterProgramTooOld:
        (void)ShowMessage(QV_MSG_SOFTWARE_TOO_OLD, u"", VersionText(lowestSoftwareVersion));
        break;
    default:
        (void)ShowMessage(QV_MSG_DATA_FORMAT_ERROR, u"", UString(text));
        break;
    }
}

void TQVProjectManager::DiscardOpenProject()
{
    const TBAutoLock lock(this, true, QXM_LOCATION);
    DiscardTemp();
    FOpenInProgress = false;
    FOpenProgress = {};
    FPending = {};
}

bool TQVProjectManager::FinishOpenProject(std::int32_t interactionLevel)
{
    Qxminfo_ns::TFunctionProf profile(u"TQVProjectManager::FinishOpenProject");
    const TBAutoLock lock(this, true, QXM_LOCATION);
    // Without a begun open there is nothing to finish: the active project keeps its file.
    if (!FTempProject)
        return false;
    Announce(psChangeBegins);
    TAnnounceOnExit changeEnds([this](std::int32_t state) { Announce(state); }, psChangeEnds);
    // However the finish is left, a later open must not find it still in progress, the IO
    // word set or the id checks off.
    IQVProject* project = nullptr;
    struct TFinishScope
    {
        TQVProjectManager& Manager;
        IQVProject*& Project;
        // The register counts: the checks the begin switched off are switched on once.
        bool ChecksOff = true;
        void ResumeChecks()
        {
            if (!ChecksOff || !Project)
                return;
            ChecksOff = false;
            if (Bo_ns::TItemRegister* items = Project->AsIR())
                items->SetNoIDCheck(false);
        }
        ~TFinishScope()
        {
            Manager.FOpenInProgress = false;
            Manager.FOpenProgress = {};
            Manager.FPending = {};
            if (Project)
                Project->GetIOWord() = 0;
            ResumeChecks();
        }
    } finishScope{*this, project};

    ActivateTemp();
    profile.Checkpoint(u"ActivateTemp()");
    project = FActiveProject.get();
    if (!project)
        return false;
    FFileName = FPending.FileName;
    FProjectFileKind = FPending.FileKind;
    FProjectFileVersion = FPending.FileVersion;
    project->SetLoadedFileVersion(FProjectFileVersion);
    const std::uint32_t dataVersion = GetVersionRecord().Values[Bo_ns::bfvDataVersion];
    if (dataVersion < FProjectFileVersion)
        (void)ShowMessage(QV_MSG_FILE_NEWER_DATA_SPEC, u"", VersionText(FProjectFileVersion),
                          VersionText(dataVersion));
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    const std::uint32_t active = database ? database->GetActiveDataSetID() : 0;
    const std::uint32_t newest = database ? database->GetNewestDataSet() : 0;
    if (auto* root = dynamic_cast<TQVProject*>(project))
        project->AddAfterLoadProc(
            HWInfoUpdateKey,
            TAfterLoadProc::Bind<TQVProject, &TQVProject::UpdateHWInfoVersion>(root));

    Qxminfo_ns::TOPMRunable task;
    const Qxminfo_ns::TOPMRunableScope taskScope(task);
    task.Begin(u"Performing data validation and correction", 4);
    project->GetIOWord() = 1;
    EnableReferences(*project, u"Project");
    profile.Checkpoint(u"TBlockFilterRefSystem(16, 1).Write(\"Project\", Project)");
    project->ReInitAllAudioIDs();
    profile.Checkpoint(u"Project->ReInitAllAudioIDs()");
    task.StepWithText(u"Enabled object referencing system", 1);
    project->RunAfterLoadProcs();
    profile.Checkpoint(u"Project->RunAfterLoadProcs()");
    task.StepWithText(u"Config version dependent updates", 1);
    (void)project->RunConfigVersionUpdates();
    const bool valid = project->AsQVO()->ValidData();
    profile.Checkpoint(u"CheckSuccess = Project->AsQVO().ValidData()");
    task.StepWithText(u"Run referencing system check", 1);
    finishScope.ResumeChecks();
    bool fixed = false;
    if (!valid) {
        IExtraData* extra = project->GetExtraData();
        Bo_ns::IQXMResultInfos* results = extra ? extra->GetResultInfos() : nullptr;
        const std::uint32_t before = ResultCount(results);
        if (auto* object = dynamic_cast<TQVObject*>(project->AsQVO()))
            (void)object->FixData(results);
        profile.Checkpoint(u"Project->AsQVO().FixData(&Project->GetExtraData().GetResultInfos())");
        task.StepWithText(u"Run referencing system fixes", 1);
        fixed = ResultCount(results) != before;
    }
    project->GetIOWord() = 0;
    task.End(true);

    bool changed = false;
    Bo_ns::IQXMPropertyManager* binding = BindingOf(*project);
    if (database && binding && active < newest
        && binding->GetPropValue<std::uint32_t>(DeclinedName, false) < newest) {
        const bool declined =
            interactionLevel >= 1
            && ShowMessage(QV_MSG_HWINFO_UPDATE_AVAILABLE, u"YN") != Platform::Ui::MessageAnswerYes;
        if (declined) {
            changed = binding->SetPropValue(DeclinedName, newest) == 1;
        } else {
            changed = database->SelectDataSet(newest);
            if (database->GetActiveDataSetID() == newest) {
                if (interactionLevel >= 2)
                    (void)ShowMessage(QV_MSG_HWINFO_UPDATED, u"");
                changed = binding->SetPropValue(DeclinedName, 0u) == 1 || changed;
            } else {
                (void)database->SelectDataSet(active);
                if (interactionLevel >= 2)
                    (void)ShowMessage(QV_MSG_HWINFO_NOT_CHANGED, u"");
            }
        }
    }
    SetNetDevicesProgress(*project);
    Qxminfo_ns::LogMessage(LogOpenInfo, u"Finished open file file: %s", FFileName);
    CheckUnofficialDatabase();
    FOpenInProgress = false;
    FOpenProgress = {};
    changeEnds.Now();
    if (fixed)
        (void)ShowMessage(QV_MSG_LOAD_CORRECTIONS, u"");
    return changed;
}

void TQVProjectManager::SetNetDevicesProgress(IQVProject& project)
{
    if (!FFittingProgress)
        return;
    if (Bo_ns::IBOBaseVector* devices = project.GetNetDevices())
        for (std::uint32_t index = 0; index < devices->Size(); ++index)
            if (auto* device = dynamic_cast<IBaseDevice*>(devices->GetByIndex(index)))
                device->SetHWFittingCallback(FFittingProgress);
}

IQVProject* TQVProjectManager::OpenSubProjectFromStream(Platform::TStream* stream,
                                                        const Bo_ns::TFilterProgress& progress)
{
    if (!stream)
        return nullptr;
    const int kind = GetProjectStreamKind(*stream);
    if (static_cast<std::uint32_t>(kind) != FileKindQP8A) {
        Qxminfo_ns::LogMessage(
            LogOpenWarning,
            u"Failed to open project from a given datastream. The TYPE(%s) is not supported!",
            ProjectElementName(kind));
        return nullptr;
    }
    IQVProject* sub = CreateSubProject();
    if (!sub)
        return nullptr;
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    const std::uint32_t selected = database ? database->GetActiveDataSetID() : 0;
    // The read may select other data sets; the one in use comes back on every way out.
    struct TReselect
    {
        Bo_ns::IHWInfoDB* Database;
        std::uint32_t DataSet;
        ~TReselect()
        {
            if (Database)
                (void)Database->SelectDataSet(DataSet);
        }
    } reselect{database, selected};
    try {
        Bo_ns::TFilterProgress chosen;
        if (progress.Callback || FOpenProgress.Callback)
            chosen = FOpenInProgress ? FOpenProgress : progress;
        sub->AsIR()->SetNoIDCheck(true);
        const TProjectRead read =
            ReadSubProjectStream(*stream, *BlockOf(*sub), GetVersionRecord(), chosen);
        if (!read.FilterRan) {
            DiscardOpenSubProject(sub);
            return nullptr;
        }
        if (!Bo_ns::IsFilterSuccess(read.Result)) {
            (void)ShowMessage(QV_MSG_TEXT, u"", read.MessagesText);
            ShowFilterError(Bo_ns::ResultCode(read.Result), read.FileVersion,
                            read.LowestSoftwareVersion, read.Text);
            Qxminfo_ns::LogMessage(LogOpenWarning,
                                   u"Failed to load project from stream, type(%s) IOError: %s",
                                   ProjectElementName(kind), read.Text);
            DiscardOpenSubProject(sub);
            return nullptr;
        }
        if (Bo_ns::ResultCode(read.Result) == FilterBlockTooShort)
            (void)ShowMessage(QV_MSG_FILE_OLDER_VERSION, u"");
        // Linked as an opened project is, so that the sub-project can be checked and its ids
        // found; its paths lead into itself even where another project has the id it was
        // saved under.
        EnableReferences(*sub, u"Project", read.SavedRootID);
        return sub;
    } catch (...) {
        Qxminfo_ns::LogMessage(LogOpenError, u"Any exception occured on subproject read!");
        DiscardOpenSubProject(sub);
        return nullptr;
    }
}

// --- Device exchange ---

std::uint32_t TQVProjectManager::GetDeviceExportFileType(const IBaseDevice* device)
{
    if (!device)
        return 0;
    switch (device->DeviceKind() & 0xFF) {
    case 2:
        return 4;
    case 3:
        return 6;
    case 7:
        return 23;
    default:
        return 0;
    }
}

bool TQVProjectManager::QueryAllDevices()
{
    Bo_ns::IBOBaseVector* devices = FActiveProject ? FActiveProject->GetAllDevices() : nullptr;
    for (std::uint32_t index = 0; devices && index < devices->Size(); ++index) {
        auto* device = dynamic_cast<IBaseDevice*>(devices->GetByIndex(index));
        if (device && device->DeviceQuery())
            return true;
    }
    return false;
}

bool TQVProjectManager::ExportIDNames(const UString& fileName)
{
    if (!FActiveProject)
        return false;
    Platform::TStringList lines;
    BuildIDNamesText(*FActiveProject, lines);
    return SaveTextExport(lines, fileName);
}

bool TQVProjectManager::ExportGlobalLogicsINI(const UString& fileName)
{
    if (!FActiveProject)
        return false;
    Platform::TStringList lines;
    BuildGlobalLogicsINIText(*FActiveProject, lines);
    return SaveTextExport(lines, fileName);
}

}  // namespace Qvd_ns
