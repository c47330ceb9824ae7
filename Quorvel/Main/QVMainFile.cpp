/*
 * Creates, opens, saves and archives projects, and keeps the recent-files menu and the autosave
 * timer going. The menu handlers mostly lead to DoFileOpen or DoFileSave, often through
 * RunFileGuarded, which reports an exception and throws it on in one form. Long work calls
 * LoadProgress, which pumps window messages, so a user's click can arrive in the middle of it;
 * FFileWorkRunning makes a second open or save return at once. FSaveAfterOpen lifts that block for
 * the save that ends the opening of a recovery file. Progress window, enabled state and
 * project-change messages are restored by TFileScopeEnd objects, also when an exception passes.
 */
#include "QVMain.h"

#include <Components/Controls/Progress/ProgressDlg.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/MessagePresenter.h>
#include <PlatformQt/QtText.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Filters/Binary/StreamHeader.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/App/ProgramInfo.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Files/FileKinds.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Process/ProcessTools.h>
#include <QXMUtil/Progress/Cursors.h>
#include <QXMUtil/Progress/OPMRunable.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Panes/ProjectFrm.h>

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QTimer>

#include <ctime>
#include <thread>
#include <utility>

namespace Quorvel_ns {

using Platform::UString;
using Qvd_ns::TQVProjectManager;

namespace {

constexpr char FileSourceName[] = "Quorvel/QVMain";
// Sent by SendProjectChange. Each begin needs its end, which is why DoFileOpen sends the end from
// its cleanup object.
constexpr std::int32_t FileChangeBegin = 1;
constexpr std::int32_t FileChangeEnd = 3;
constexpr std::uint32_t KindProjectXML = 7;
constexpr std::uint32_t KindProject5 = 2;
// In pixels, the unit in which elidedText measures the caption.
constexpr int RecentEntryWidth = 200;
constexpr int AnalysingFilterState = 2;

/// Runs the statement in a guarded scope of the window's source; what leaves it is reported
/// and travels on as a framework exception with the report's text.
template <class F>
void RunFileGuarded(const char* function, int line, const char* statement, F&& run)
{
    // Built outside the try block so that the handler can still reach it.
    Qxmutil_ns::TQXMExceptionStruct record(FileSourceName, function, line, statement);
    try {
        run();
    } catch (...) {
        (void)Qxmutil_ns::ReportAssertion(std::current_exception(), record);
        // Callers see this type whatever was thrown originally. The text is read only after
        // ReportAssertion has worked on the record.
        throw Platform::Exception(record.ReportText);
    }
}

/// Runs the cleanup when the scope ends, also when an exception leaves it.
template <class F>
class TFileScopeEnd
{
public:
    explicit TFileScopeEnd(F cleanup)
        : FCleanup(std::move(cleanup))
    {}
    // Destructors are noexcept by default, so an exception leaving the cleanup would end the
    // program. What the cleanup captures by reference must be declared before this object in order
    // to outlive it.
    ~TFileScopeEnd() { FCleanup(); }
    // A copy would run the cleanup twice.
    TFileScopeEnd(const TFileScopeEnd&) = delete;
    TFileScopeEnd& operator=(const TFileScopeEnd&) = delete;

private:
    F FCleanup;
};

// Returns 0 if there is no formatter and so nothing was asked; callers compare the result with the
// answer they act on.
std::int32_t AskFile(std::uint32_t id, Platform::UStringView letters)
{
    return Qxminfo_ns::InfoFormatter ? Qxminfo_ns::InfoFormatter->ShowMessageByID(id, letters) : 0;
}

// Passes further arguments on for the message text. A call without any picks the plain overload,
// which is preferred over a template.
template <class... TArgs>
std::int32_t AskFile(std::uint32_t id, Platform::UStringView letters, const TArgs&... args)
{
    return Qxminfo_ns::InfoFormatter
               ? Qxminfo_ns::InfoFormatter->ShowMessageByID(id, letters, args...)
               : 0;
}

// Reads a configuration property as an integer. The fallback covers a missing configuration, a
// missing configuration object and a property that is not set, so a caller chooses what absence
// means: 0 for "AutoSave", 1 for "LRUFileList".
std::int32_t
FileSetting(Qvd_ns::IQVConfig* config, Platform::UStringView name, std::int32_t fallback)
{
    Bo_ns::TQXMPropertyManager* properties = config ? config->GetConfigObject() : nullptr;
    Bo_ns::TQXMPropertyData value;
    if (!properties || !properties->GetPropertyValue(name, value))
        return fallback;
    return value.AsInt();
}

/// The path with its last extension (the part after the last dot of the file name) replaced.
UString ChangeFileExt(const UString& path, Platform::UStringView extension)
{
    const UString name = Platform::ExtractFileName(path);
    const std::size_t dot = name.rfind(u'.');
    // Counts from the start of the file name so that a dot in a folder is not taken for the
    // extension. For a.b\demo.old the path has 12 characters, the name 8 and its dot is at 4, so
    // 12 - 8 + 4 = 8 are kept: a.b\demo. Without a dot the whole path is kept and the extension is
    // appended.
    const std::size_t keep = dot == UString::npos ? path.size() : path.size() - name.size() + dot;
    return path.substr(0, keep) + UString(extension);
}

bool HasExtension(const UString& path)
{
    // Only the file name counts, not the folders, and a dot anywhere in it is enough: "pump 1.2"
    // is taken as having an extension.
    return Platform::ExtractFileName(path).find(u'.') != UString::npos;
}

/// The C library's time text of the save time, its line end removed.
UString SaveTimeText(std::uint32_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    // Gives local time in a buffer owned by the C library, hence the copy into a string; a null
    // result becomes an empty text.
    const char* text = std::ctime(&time);
    std::string line = text ? text : "";
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return Platform::Utf8ToUString(line);
}

int VersionByte(std::uint32_t version, int shift)
{
    // For 0x05020100 a shift of 24 gives 5, 16 gives 2 and 8 gives 1.
    return static_cast<int>((version >> shift) & 0xFFu);
}

UString Quoted(Platform::UStringView prefix, const UString& path)
{
    // Drops the folders: the prefix "Save project " and the path d\demo.x give Save project
    // "demo.x".
    return UString(prefix) + u"\"" + Platform::ExtractFileName(path) + u"\"";
}

// The kinds after whose save DoFileSave refreshes the window title, the status and the project
// frame. The set is narrower than what IsOpenable accepts.
bool IsProjectKind(std::uint32_t kind)
{
    return kind == TQVProjectManager::FileKindQP8A || kind == TQVProjectManager::FileKindPV8
           || kind == TQVProjectManager::FileKindZJ8 || kind == TQVProjectManager::FileKindYIM;
}

bool IsOpenable(int kind, std::int32_t mode)
{
    switch (kind) {
    case KindProject5:
    case TQVProjectManager::FileKindFirstReadAsTemp:
    case TQVProjectManager::FileKindQP8A:
    case TQVProjectManager::FileKindPV8:
    case TQVProjectManager::FileKindZJ8:
        return true;
    case TQVProjectManager::FileKindYIM:
        // This kind opens only when the mode is above 0; the other accepted kinds ignore the mode.
        return mode > 0;
    default:
        return false;
    }
}

}  // namespace

// Null when there is no application object or its manager has another type; callers test for that
// before they use it. The pointer is borrowed.
TQVProjectManager* TQVMainForm::ProjectManager() const
{
    return FQV5App ? dynamic_cast<TQVProjectManager*>(FQV5App->GetProjManager()) : nullptr;
}

void TQVMainForm::BindFileActions()
{
    // Takes any callable rather than a member function pointer, because the open handler needs the
    // sender and the others do not.
    const auto bind = [this](const char16_t* name, auto handler) {
        Platform::Ui::TAction* action = FindAction(name);
        action->SetEnabled(true);
        action->OnExecute = std::move(handler);
    };
    bind(u"FileNew", [this](Platform::Ui::TAction*) { FileNewExecute(); });
    // Both open actions share one handler, which tells them apart by the sender.
    bind(u"FileOpen", [this](Platform::Ui::TAction* sender) { FileOpenExecute(sender); });
    bind(u"FileOpenXML", [this](Platform::Ui::TAction* sender) { FileOpenExecute(sender); });
    bind(u"FileSave", [this](Platform::Ui::TAction*) { FileSaveExecute(); });
    bind(u"FileSaveAs", [this](Platform::Ui::TAction*) { FileSaveAsExecute(); });
    bind(u"FileSaveCopyAs", [this](Platform::Ui::TAction*) { FileSaveCopyAsExecute(); });
    bind(u"FileSaveXMLAs", [this](Platform::Ui::TAction*) { FileSaveXMLAsExecute(); });
    // The archive had no control of its own; its action is the one place it can be reached.
    bind(u"BackupWithRes", [this](Platform::Ui::TAction*) { ExportwithResources1Click(); });
    bind(u"TransferLoadToDevice",
         [this](Platform::Ui::TAction*) { TransferLoadToDeviceExecute(); });
    bind(u"TransferLoadFromDevice",
         [this](Platform::Ui::TAction*) { TransferLoadFromDeviceExecute(); });
    // FActionContext ties the connection to its own lifetime: once it is destroyed, Qt no longer
    // calls the lambda that holds this window.
    QObject::connect(AutoSave, &QTimer::timeout, &FActionContext, [this] { AutoSaveTimer(); });
}

// Lets the active frame react before the project is read or replaced. Its answer is dropped, so it
// cannot stop the file work.
void TQVMainForm::LeaveQuery()
{
    if (ActiveFrame)
        (void)ActiveFrame->CanLeave();
}

// Sets up a dialog that is shared between handlers, overwriting the filter, extension, index and
// name left by the previous use. It therefore has to run before each Execute.
void TQVMainForm::PrepareFileDialog(Platform::Ui::TOpenDialog& dialog,
                                    std::uint32_t kind,
                                    const UString& fileName)
{
    Qxmutil_ns::TWaitCursor wait(false);
    const auto index = static_cast<int>(kind);
    const UString extension(Qxmutil_ns::GetFileKindExtension(index));
    dialog.Filter = UString(Qxmutil_ns::GetFileKindFilter(index));
    dialog.DefaultExt = extension;
    // Filters count from 1. ExportIDsActnExecute reads this field back to see which format was
    // chosen.
    dialog.FilterIndex = 1;
    // With the extension .abc, "demo" becomes "demo.abc", while "demo.x" and an empty name stay as
    // they are.
    dialog.FileName = fileName.empty() || HasExtension(fileName) ? fileName : fileName + extension;
}

// True means the caller may go on and give up the current project: there is none, it is restricted
// or unmodified, the user answered No, or the save went through. False means the caller should
// stop.
bool TQVMainForm::CheckModified()
{
    TQVProjectManager* manager = ProjectManager();
    if (!manager || manager->IsRestricted() || !manager->IsModified())
        return true;
    const std::int32_t answer = AskFile(Qvlogic_ns::QV5_MSG_SAVE_MODIFIED_PROJECT, u"YNC");
    if (answer == Platform::Ui::MessageAnswerNo)
        return true;
    // Cancel ends here, as does a result that is neither Yes nor No.
    if (answer != Platform::Ui::MessageAnswerYes)
        return false;
    if (!manager->ConfirmSaveFileType())
        return false;
    RunFileGuarded("TQVMainForm::CheckModified", 2160,
                   "DoFileSave(FQV5App->GetProjManager().GetProjectFileType(), false)",
                   [&] { (void)DoFileSave(manager->GetProjectFileType(), false); });
    // The result of DoFileSave is dropped; a project that is still modified, for instance after a
    // cancelled file dialog, stops the caller.
    return !manager->IsModified();
}

bool TQVMainForm::FormCloseQuery()
{
    return CheckModified();
}

void TQVMainForm::FileNewExecute()
{
    Qxminfo_ns::TFunctionProf profile(u"TQVMainForm::FileNewExecute");
    LeaveQuery();
    TQVProjectManager* manager = ProjectManager();
    // Asked before the progress and the tree setting change, so a cancel leaves nothing to undo.
    if (!manager || !CheckModified())
        return;
    FQV5App->SetRestoreTreeSelection(true);
    ShowProgress(u"Load new Project ...", false);
    // Uses profile by reference, so profile has to be declared first. It runs after the last line
    // of the function, which puts the status update at the end of the profile.
    TFileScopeEnd done([this, &profile] {
        FQV5App->SetRestoreTreeSelection(false);
        HideProgress();
        UpdateStatus();
        profile.Checkpoint(u"UpdateStatus()");
    });
    (void)manager->NewProject(TQVProjectManager::NewEmpty);
    profile.Checkpoint(u"FQV5App->GetProjManager().NewProject(DT)");
}

void TQVMainForm::FileOpenExecute(Platform::Ui::TAction* sender)
{
    // Compares action pointers. A missing sender, or one other than the XML action, selects the
    // normal project kind.
    const std::uint32_t kind = sender && sender == FindAction(u"FileOpenXML")
                                   ? KindProjectXML
                                   : TQVProjectManager::FileKindQP8A;
    // The empty name makes DoFileOpen ask the user for a file.
    RunFileGuarded("TQVMainForm::FileOpenExecute", 710, "DoFileOpen(FT, L\"\")",
                   [&] { DoFileOpen(kind, UString()); });
}

// Compares the write times in the two file headers and asks only when the recovery file is newer.
// True means the user chose to open the recovery file.
bool TQVMainForm::AskForRecoveryFile(const UString& fileName, const UString& recoveryName)
{
    Bo_ns::TBigBinStreamHeader32 project;
    Bo_ns::TBigBinStreamHeader32 recovery;
    // A header that cannot be read makes no question: the project opens as chosen.
    if (!Bo_ns::ReadStreamHeaderFromFile(project, fileName)
        || !Bo_ns::ReadStreamHeaderFromFile(recovery, recoveryName))
        return false;
    // Equal times count as not newer, so no question is asked.
    if (project.Header.WriteTime >= recovery.Header.WriteTime)
        return false;
    // The message shows the upper three bytes of each version as separate numbers; the lowest byte
    // is left out.
    const std::uint32_t projectVersion = project.Header.FileVersion;
    const std::uint32_t recoveryVersion = recovery.Header.FileVersion;
    return AskFile(Qvd_ns::QV_MSG_RECOVERY_FILE_NEWER, u"YN", fileName,
                   SaveTimeText(project.Header.WriteTime), VersionByte(projectVersion, 24),
                   VersionByte(projectVersion, 16), VersionByte(projectVersion, 8), recoveryName,
                   SaveTimeText(recovery.Header.WriteTime), VersionByte(recoveryVersion, 24),
                   VersionByte(recoveryVersion, 16), VersionByte(recoveryVersion, 8))
           == Platform::Ui::MessageAnswerYes;
}

// Does nothing without an application object, as there is no window to send to.
void TQVMainForm::SendProjectChange(std::int32_t code)
{
    if (FQV5App)
        (void)Platform::SendMessage(FQV5App->GetHandle(), Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL,
                                    static_cast<Platform::WPARAM>(code), 0);
}

// DoFileOpen switches the periodic reads off while the project is exchanged and on again in its
// cleanup. Without a communication client this has no effect.
void TQVMainForm::SetClientPolling(bool on)
{
    auto* client =
        FQV5App
            ? dynamic_cast<Qxmcc_ns::TQXMCommunicationClient*>(FQV5App->GetCommunicationClient())
            : nullptr;
    if (client)
        client->SetPeriodicReadBroadcasts(on);
}

Bo_ns::TFilterProgress TQVMainForm::LoadProgressCallback()
{
    Bo_ns::TFilterProgress progress;
    // The filter reports the total before the position, while LoadProgress takes the position
    // first, so the two change places here.
    progress.Callback = [this](void*, Bo_ns::TBlockFilter& filter, std::int64_t total,
                               std::int64_t position) { LoadProgress(&filter, position, total); };
    return progress;
}

// Opens a project in two phases: BeginOpenProject loads the file, FinishOpenProject puts the
// result in place, and DiscardOpenProject drops a failed load. An empty name asks the user; a
// given name skips the dialog. The kind only sets up that dialog, since the check further down
// goes by the file itself.
void TQVMainForm::DoFileOpen(std::uint32_t kind, const UString& name)
{
    // A message pumped by a running open or save can lead here again, and that call ends without
    // effect.
    if (FFileWorkRunning)
        return;
    LeaveQuery();
    TQVProjectManager* manager = ProjectManager();
    if (!manager || !CheckModified())
        return;
    // From here on the open's progress pumps; the question's save before is a work of its own.
    const TFileWorkScope work(FFileWorkRunning);
    UString fileName = name;
    PrepareFileDialog(*OpenDialog1, kind, fileName);
    if (fileName.empty()) {
        if (!OpenDialog1->Execute())
            return;
        fileName = OpenDialog1->FileName;
    }
    // Remembers the user's choice, because fileName may be switched to the recovery file, while
    // DeleteRecoverFile later needs the original name.
    const UString selected = fileName;
    bool openingRecovery = false;
    const UString recoveryName = manager->GetRecoverFileName(fileName);
    if (!recoveryName.empty() && Platform::PathExists(recoveryName)
        && AskForRecoveryFile(fileName, recoveryName)) {
        fileName = recoveryName;
        openingRecovery = true;
    }
    const std::int32_t mode = FQV5App->GetQXMMode();
    // Tests the file that will really be opened, which may be the recovery file, before any
    // message is sent or project touched.
    if (!IsOpenable(Qxmutil_ns::GetFileKind(fileName), mode)) {
        (void)AskFile(Qvd_ns::QV_MSG_WRONG_FILE_TYPE, u"");
        return;
    }
    {
        // The inner block ends before the options update and the recovery save, so the progress is
        // hidden and the project change closed by then. DoFileSave shows a progress of its own.
        Qxminfo_ns::TFunctionProf profile(u"TQVMainForm::DoFileOpen");
        ShowProgress(Quoted(u"Open project ", fileName), false);
        // Declared before the cleanup object, which still uses it when the block ends.
        Qxminfo_ns::TOPMRunable task;
        FQV5App->SetRestoreTreeSelection(true);
        SendProjectChange(FileChangeBegin);
        SetClientPolling(false);
        // Undoes the steps above in reverse: polling was stopped after the change began, so it
        // resumes before the change ends.
        TFileScopeEnd done([&] {
            // The task is not begun when the load fails, so there is nothing to end in that case.
            if (task.IsActive())
                task.End(true);
            HideProgress();
            SetClientPolling(true);
            SendProjectChange(FileChangeEnd);
            FQV5App->SetRestoreTreeSelection(false);
        });
        const bool success = manager->BeginOpenProject(fileName, LoadProgressCallback());
        profile.Checkpoint(u"Success = FQV5App->AsQVBase().GetProjManager().BeginOpenProject("
                           u"FileName, LoadProgress)");
        if (!success) {
            manager->DiscardOpenProject();
        } else {
            // The 2 matches the two steps reported below, each of which advances by 1.
            task.Begin(u"Load and init project data", 2);
            task.StepWithText(u"Update project step 1", 1);
            RunFileGuarded("TQVMainForm::DoFileOpen", 1788, "ShowFrame((TClass)NULL, NULL)", [&] {
                // The cast gives the null a type, so that the overload taking a frame class is
                // chosen. The call comes before FinishOpenProject, so the frame is changed while
                // the project is not yet finished.
                ShowFrame(static_cast<const Qvd_ns::TQVFrameClass*>(nullptr), nullptr);
            });
            (void)manager->FinishOpenProject(mode);
            profile.Checkpoint(u"FQV5App->AsQVBase().GetProjManager().FinishOpenProject("
                               u"QXMApp->GetQXMMode())");
            task.StepWithText(u"Update project step 2", 1);
            // Records the name the manager reports after the open rather than the local fileName.
            if (Qvd_ns::IQVConfig* config = FQV5App->GetConfig())
                config->AddLRUFile(manager->GetFileName());
            UpdateRecentFilesMenu();
        }
    }
    // Runs after a failed load too; null stands for a change that did not come from the
    // configuration dialog.
    OnOptionsChanged(nullptr);
    if (openingRecovery) {
        // The open still holds FFileWorkRunning here, so without this flag DoFileSave would refuse
        // the save as nested.
        FSaveAfterOpen = true;
        const bool saved = DoFileSaveAs();
        FSaveAfterOpen = false;
        // The recovery file goes only after a successful save; if the user cancels, it remains on
        // disk.
        if (saved)
            manager->DeleteRecoverFile(selected);
    }
}

bool TQVMainForm::IsUnofficialDatabase() const
{
    Bo_ns::IHWInfoDB* database = FQV5App ? FQV5App->GetHWInfoDB() : nullptr;
    // All bits of the mask have to be set, not just one. If the mask were 0x30, an ID of 0x70
    // would match and 0x10 would not.
    return database
           && (database->GetActiveDataSetID() & TQVProjectManager::UnofficialDataSetMask)
                  == TQVProjectManager::UnofficialDataSetMask;
}

// Runs the project through FAf before the real save, so that FResultAf holds the object count
// LoadProgress uses as its maximum. The closing call with zeros resets the bar and pumps messages
// once.
void TQVMainForm::AnalyseBeforeSave()
{
    Qvd_ns::IQVProject* project = ActiveProject();
    if (FAf && project) {
        Qxminfo_ns::TFunctionProf profile(u"TQVMainForm::AnalyseBeforeSave");
        (void)FAf->Write(u"Save project, analyze", project->AsQVO()->AsBO());
        profile.Checkpoint(u"FAf->Write(\"Save project, analyze\", root)");
        // Reads the counts gathered by the Write above, so it has to follow it.
        FAf->GetAnalysis(FResultAf);
    }
    LoadProgress(nullptr, 0, 0);
}

void TQVMainForm::RefreshProjectFrame()
{
    if (auto* frame = dynamic_cast<TProjectFrm*>(ActiveFrame))
        frame->EnableFrame();
}

// Saves under the current name, or asks for one when saveAs is set or the project has no file name
// yet. With copy set, the recent-files list is left alone. Returns true only if the manager wrote
// the file; a refusal, a missing manager and a cancelled dialog give false.
bool TQVMainForm::DoFileSave(std::uint32_t kind, bool saveAs, bool copy)
{
    Qxminfo_ns::TFunctionProf profile(u"TQVMainForm::DoFileSave");
    // A save inside an open (its recovery save-as) is the open's own; a click is refused.
    const bool nested = FFileWorkRunning && !FSaveAfterOpen;
    if (nested)
        return false;
    const TFileWorkScope work(FFileWorkRunning);
    Qxmutil_ns::TWaitCursor wait(false);
    LeaveQuery();
    TQVProjectManager* manager = ProjectManager();
    if (!manager)
        return false;
    // Only a notice: the answer is ignored and the save continues.
    if (FQV5App->GetQXMMode() > 0 && IsUnofficialDatabase())
        (void)AskFile(Qvd_ns::QV_MSG_UNOFFICIAL_HWDB, u"");
    const UString name = ChangeFileExt(manager->GetProjectName(),
                                       Qxmutil_ns::GetFileKindExtension(static_cast<int>(kind)));
    PrepareFileDialog(*SaveDialog1, kind, name);
    // The dialog appears only for a fresh name. Otherwise SaveDialog1 is not shown and simply
    // carries the name prepared above to the save.
    const bool fresh = saveAs || !manager->HasFileName();
    if (fresh && !SaveDialog1->Execute())
        return false;
    const UString fileName = SaveDialog1->FileName;
    ShowProgress(Quoted(u"Save project ", fileName), false);
    // The progress pumps messages, so the window is disabled to keep input from changing the
    // project while it is written. The cleanup enables it again on each way out.
    setEnabled(false);
    TFileScopeEnd done([this] {
        HideProgress();
        setEnabled(true);
    });
    AnalyseBeforeSave();
    const bool saved = manager->SaveProject(fileName, copy, fresh, true);
    if (!saved) {
        (void)AskFile(Qvd_ns::QV_MSG_WRITE_FAILED, u"");
    } else if (IsProjectKind(kind)) {
        // Other kinds skip this whole branch, so their save leaves the title, the status and the
        // list unchanged.
        if (!copy) {
            if (Qvd_ns::IQVConfig* config = FQV5App->GetConfig())
                config->AddLRUFile(manager->GetFileName());
            UpdateRecentFilesMenu();
        }
        setWindowTitle(PlatformQt::ToQString(Platform::Format(
            u"%s - %s", UString(Qxmutil_ns::ProgramTitle), manager->GetProjectName())));
        UpdateStatus();
        RefreshProjectFrame();
    }
    return saved;
}

// Keeps the project's file type and asks for a name. It does not call ConfirmSaveFileType, which
// FileSaveAsExecute does beforehand and the recovery save leaves out.
bool TQVMainForm::DoFileSaveAs()
{
    TQVProjectManager* manager = ProjectManager();
    if (!manager)
        return false;
    bool result = false;
    RunFileGuarded("TQVMainForm::DoFileSaveAs", 753,
                   "Result = DoFileSave(FQV5App->GetProjManager().GetProjectFileType(), true)",
                   [&] { result = DoFileSave(manager->GetProjectFileType(), true); });
    return result;
}

void TQVMainForm::FileSaveExecute()
{
    TQVProjectManager* manager = ProjectManager();
    // Comes first because the file type for the save is read only after the confirmation.
    if (!manager || !manager->ConfirmSaveFileType())
        return;
    RunFileGuarded("TQVMainForm::FileSaveExecute", 723,
                   "DoFileSave(FQV5App->GetProjManager().GetProjectFileType(), false)",
                   [&] { (void)DoFileSave(manager->GetProjectFileType(), false); });
}

void TQVMainForm::FileSaveAsExecute()
{
    TQVProjectManager* manager = ProjectManager();
    if (!manager || !manager->ConfirmSaveFileType())
        return;
    (void)DoFileSaveAs();
}

void TQVMainForm::FileSaveCopyAsExecute()
{
    TQVProjectManager* manager = ProjectManager();
    if (!manager || !manager->ConfirmSaveFileType())
        return;
    RunFileGuarded("TQVMainForm::FileSaveCopyAsExecute", 779,
                   "DoFileSave(FQV5App->GetProjManager().GetProjectFileType(), true, true)",
                   [&] { (void)DoFileSave(manager->GetProjectFileType(), true, true); });
}

// Goes straight to the manager instead of through DoFileSave, so there is no analysis, no new
// recent entry and no change of title.
void TQVMainForm::FileSaveXMLAsExecute()
{
    TQVProjectManager* manager = ProjectManager();
    if (!manager)
        return;
    PrepareFileDialog(*SaveDialog1, KindProjectXML, manager->GetProjectName());
    if (!SaveDialog1->Execute())
        return;
    RunFileGuarded("TQVMainForm::FileSaveXMLAsExecute", 798,
                   "FQV5App->GetProjManager().SaveProjectXML(SaveDialog1->FileName)",
                   [&] { (void)manager->SaveProjectXML(SaveDialog1->FileName); });
}

// Rebuilds the recent entries, which sit between the LRUList action and FRecentSeparator. The old
// block is removed first, then a new one is inserted at the same place. Without the menu or the
// LRUList action nothing happens.
void TQVMainForm::UpdateRecentFilesMenu()
{
    QMenu* menu = FindMenu(u"&Project");
    if (!menu || !LRUList)
        return;
    // The separator marks the end of the old block; it is null before the first build and while
    // the list is switched off.
    if (FRecentSeparator) {
        const QList<QAction*> items = menu->actions();
        const qsizetype from = items.indexOf(LRUList);
        // Walks a copy of the action list, so removing actions does not shift the indexes. If
        // LRUList is not in the menu, from is -1 and the loop does not run.
        for (qsizetype index = from + 1; from >= 0 && index < items.size(); ++index) {
            QAction* item = items[index];
            menu->removeAction(item);
            // Compared before the delete, since item must not be used afterwards.
            const bool last = item == FRecentSeparator;
            delete item;
            if (last)
                break;
        }
        FRecentSeparator = nullptr;
    }
    Qvd_ns::IQVConfig* config = FQV5App ? FQV5App->GetConfig() : nullptr;
    // Tested after the removal, so switching the setting to 0 also clears the entries shown so
    // far. A missing setting counts as on.
    if (!config || FileSetting(config, u"LRUFileList", 1) == 0)
        return;
    const QList<QAction*> items = menu->actions();
    const qsizetype at = items.indexOf(LRUList);
    // The action that follows LRUList, or null if it is the last one; insertAction appends when
    // given null.
    QAction* before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
    const QFontMetrics metrics(menu->font());
    int number = 1;
    // Inserting each entry before the same action keeps the order of the list, with number 1 on
    // top.
    for (const UString& path : config->GetLRUList()) {
        const QString caption = PlatformQt::ToQString(Platform::Format(u"&%d %s", number++, path));
        auto* item =
            new QAction(metrics.elidedText(caption, Qt::ElideMiddle, RecentEntryWidth), menu);
        const QString hint = PlatformQt::ToQString(path);
        // LRUListClick reads the path back from the status tip, because the caption is shortened
        // and numbered. The tip must therefore hold the full path and nothing else.
        item->setStatusTip(hint);
        item->setToolTip(hint);
        QObject::connect(item, &QAction::triggered, &FActionContext,
                         [this, item] { LRUListClick(item); });
        menu->insertAction(before, item);
    }
    // Added even when the list is empty, so the next rebuild has an end mark to look for.
    FRecentSeparator = new QAction(menu);
    FRecentSeparator->setSeparator(true);
    menu->insertAction(before, FRecentSeparator);
}

void TQVMainForm::LRUListClick(QAction* item)
{
    // Taken as a copy, because a successful open rebuilds the menu and deletes this item.
    const UString path = item ? PlatformQt::FromQString(item->statusTip()) : UString();
    if (path.empty())
        return;
    // A file that no longer exists gives a message; its entry stays in the list.
    if (!Platform::PathExists(path)) {
        (void)AskFile(Qvlogic_ns::QV5_MSG_FILE_NOT_FOUND, u"", path);
        return;
    }
    RunFileGuarded("TQVMainForm::LRUListClick", 877, "DoFileOpen(ftProject8A, str)",
                   [&] { DoFileOpen(TQVProjectManager::FileKindQP8A, path); });
}

void TQVMainForm::AutoSaveTimer()
{
    // Stopped while saving and started at the end, so the interval counts from the finished save
    // and no tick arrives in between.
    AutoSave->stop();
    TQVProjectManager* manager = ProjectManager();
    Qvd_ns::IQVConfig* config = FQV5App ? FQV5App->GetConfig() : nullptr;
    const std::int32_t mode = FileSetting(config, u"AutoSave", 0);
    if (manager && manager->GetProjectFileType() == TQVProjectManager::FileKindQP8A
        && !manager->IsRestricted())
        (void)manager->AutoSave(static_cast<std::uint8_t>(mode));
    // With mode 0 the timer stays stopped, and this handler will not start it again.
    if (mode != 0)
        AutoSave->start();
}

// Follows the pattern of DoFileSave with a disabled window, progress and analysis, but writes
// through Archive. It asks for a name each time and leaves the title and recent list alone.
void TQVMainForm::ExportwithResources1Click()
{
    Qxminfo_ns::TFunctionProf profile(u"TQVMainForm::ExportwithResources1Click");
    Qxmutil_ns::TWaitCursor wait(false);
    LeaveQuery();
    TQVProjectManager* manager = ProjectManager();
    if (!manager)
        return;
    PrepareFileDialog(*SaveDialog1, TQVProjectManager::FileKindQP8A, manager->GetProjectName());
    if (!SaveDialog1->Execute())
        return;
    const UString fileName = SaveDialog1->FileName;
    ShowProgress(Quoted(u"Creating project archive ", fileName), false);
    setEnabled(false);
    TFileScopeEnd done([this] {
        HideProgress();
        setEnabled(true);
    });
    AnalyseBeforeSave();
    if (!manager->Archive(fileName))
        (void)AskFile(Qvd_ns::QV_MSG_WRITE_FAILED, u"");
    else
        RefreshProjectFrame();
}

void TQVMainForm::PumpOnce()
{
    // An exception from some window's message handler is logged and ends here; passed on, it would
    // break off the load or save that is reporting progress.
    try {
        const Qxmutil_ns::TMessagePumpScope pumping;
        Platform::ProcessMessages();
        std::this_thread::yield();
    } catch (...) {
        Qxminfo_ns::LogMessage(0x4002, u"Exception caught while Application->ProcessMessages()!");
    }
}

void TQVMainForm::LoadProgress(Bo_ns::TBlockFilter* sender,
                               std::int64_t position,
                               std::int64_t maximum)
{
    // A write reports no total of its own: the analysis before the save counted the objects.
    if (sender && sender->GetIOState() == AnalysingFilterState && maximum == 0)
        maximum = FResultAf.GetObjectTotal();
    // Set before the pump, which then lets the dialog repaint. Messages are pumped even when there
    // is no dialog.
    if (ProgressDlg)
        ProgressDlg->Progress(static_cast<std::int32_t>(maximum),
                              static_cast<std::int32_t>(position));
    PumpOnce();
}

}  // namespace Quorvel_ns
