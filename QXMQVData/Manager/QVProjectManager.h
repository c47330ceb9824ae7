#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMUtil/Sync/SyncObject.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Platform {
class TFolderHandle;
class TStream;
}  // namespace Platform

namespace Qvd_ns {

class IBaseConfigSource;
class IBaseDevice;
class TBackupRotation;

/// An import that the project manager runs over the active project (ImportIntoProject).
class IProjectImporter
{
public:
    virtual ~IProjectImporter() = default;
    /// Imports what the argument names; 0 on success, otherwise a code of why it did not.
    virtual std::int32_t Import(void* argument) = 0;
};

/// The one owner of the project being edited: the active project, the temporary project a
/// file is read into before it replaces the active one, and the sub-projects read from data
/// streams. It reports every change of state to its callback, keeps the file name, kind and
/// versions of the project file, the modified flags and the backup settings, and registers
/// the messages of the project-data layer. Main thread only; the lock guards the project
/// pointers and the sub-project set and is held while the state callback runs, so the
/// callback may call back into the manager.
class TQVProjectManager : public IQVProjectManager,
                          public Qxmutil_ns::TQXMSyncObject,
                          public IHWFittingProvider
{
public:
    // Block ids of the projects.
    static constexpr std::uint32_t BID_Project_Active = 2;
    static constexpr std::uint32_t BID_Project_Temp = 3;
    static constexpr std::uint32_t BID_SubProject_First = 255;
    // File kinds the manager sets by itself.
    static constexpr std::uint32_t FileKindFirstReadAsTemp = 27;
    static constexpr std::uint32_t FileKindQP8A = 30;
    static constexpr std::uint32_t FileKindPV8 = 33;
    static constexpr std::uint32_t FileKindZJ8 = 34;
    static constexpr std::uint32_t FileKindYIM = 36;
    // Device kinds of NewProject.
    static constexpr std::int32_t NewEmpty = 0;
    static constexpr std::int32_t NewPV = 8;
    static constexpr std::int32_t NewZJ = 9;
    static constexpr std::int32_t NewYIM = 13;
    static constexpr std::uint32_t MaxBackupCount = 20;
    /// The low bits of a data-set id that mark an unofficial hardware database.
    static constexpr std::uint32_t UnofficialDataSetMask = 0xFFFF;

    /// With initialise the master configurations are read and an empty project made.
    explicit TQVProjectManager(bool initialise);
    ~TQVProjectManager() override;
    TQVProjectManager(const TQVProjectManager&) = delete;
    TQVProjectManager& operator=(const TQVProjectManager&) = delete;

    IQVProject* GetActiveProject() override;
    bool IsProjectOpen() const override { return FProjectOpen; }
    bool IsProjectStable() const override { return FStable; }
    bool IsOpenInProgress() const override { return FOpenInProgress; }
    void DiscardOpenSubProject(IQVProject*& project) override;
    Bo_ns::TBlockFilterVersion& GetVersionRecord() override;
    Platform::UString GetProjectName() const override;
    void LoadMasterConfigs() override;
    bool NewProject(std::int32_t kind) override;
    /// The open-in-progress flag and the file name stay as they are.
    void CloseProject() override;
    void SetFileVersion(std::uint32_t version) override;
    std::uint32_t GetFileVersion() const override { return FDataVersion; }
    std::uint32_t GetProjectFileType() const override { return FProjectFileKind; }
    std::uint32_t SetBackupCount(std::uint32_t count) override;
    void SetBackupDir(Platform::UStringView folder) override;
    bool HasFileName() const override;
    bool IsModified() const override { return FModified; }
    void SetModified() override;
    bool IsEditingAllowed() const override { return !FRestricted; }
    std::uint32_t GetLoadedVersion() const override { return FProjectFileVersion; }
    bool SetActionFlag(bool on) override;
    bool GetActionFlag() const override { return FActionFlag; }
    void SetStateCallback(TQVStateCallback callback) override;
    IHWFittingProvider* AsFittingProvider() override { return this; }
    bool SetRestricted(bool on) override;
    bool IsRestricted() const override { return FRestricted; }
    void SetProgressCallback(THWFittingProgress callback) override;
    THWFittingProgress GetProgressCallback() const override { return FFittingProgress; }

    // Saving. The progress callbacks of the saves have no effect and are left out.
    /// Writes the active project by its file kind: 30 a project, 33, 34 and 36 a wizard
    /// configuration (modes 4, 6, 7); false for any other kind. The fourth flag has no
    /// effect. An exception is logged "Could not save project: %s" and answers false.
    bool SaveProject(const Platform::UString& fileName,
                     bool asCopy,
                     bool noRotation,
                     bool fourth = false);
    /// The project as "QP8A". A failure leaves the file, its backups, the recovery file, the
    /// file name and the modified flag as they were.
    bool DoSaveProject(const Platform::UString& fileName, bool asCopy, bool& noRotation);
    /// Modes 4 and 5 "PV8", 6 "ZJ8", 7 "YIM"; false for other modes.
    bool DoSaveWizardModeProject(const Platform::UString& fileName,
                                 bool asCopy,
                                 bool& noRotation,
                                 std::int32_t mode);
    /// Makes the target name absolute (a never-saved project's title in the working folder),
    /// makes the version-crossing copy and prepares the rotation that the commit runs;
    /// false abandons the save. A recovery save answers the recovery file's name and the
    /// folder it is written into, held open.
    bool CreateBackup(Platform::UString& fileName,
                      bool asCopy,
                      bool& noRotation,
                      std::unique_ptr<TBackupRotation>& rotation,
                      Platform::TFolderHandle& recoveryFolder);
    Platform::UString GetRecoverFileName(Platform::UStringView fileName) const;
    void DeleteRecoverFile(Platform::UStringView fileName);
    /// Mode 1 saves into the project file, mode 2 writes its recovery file; nothing without
    /// pending changes.
    bool AutoSave(std::uint8_t mode);
    /// SaveProject with the files' contents ("WithContent" for the time of the save) in a
    /// guarded scope; answers the save's result.
    bool Archive(const Platform::UString& fileName);
    /// The project as "XP5"; true when written (warnings are logged). Name, kind and
    /// modified state stay.
    bool SaveProjectXML(const Platform::UString& fileName);
    /// The whole project with the flags 0x242 (the device is not used), between states 5
    /// and 6.
    bool ExportPVConfig(Bo_ns::IBlockObject* device, const Platform::UString& fileName);
    /// The device's "WizMode" := 6, then ExportPVConfig.
    bool ExportZJConfig(Bo_ns::IBlockObject* device, const Platform::UString& fileName);
    /// Before a wizard configuration (kinds 33, 34, 36) is saved, asks whether it becomes an
    /// ordinary project (kind 30 on Yes). True when the save may go on: an expert (user
    /// level 1 or more) who answers No keeps the wizard kind, an ordinary user's No cancels.
    /// Other kinds go on without a question.
    bool ConfirmSaveFileType();
    // Opening a project: begin, then finish or discard.
    /// Reads the whole file into the temporary project with the reader of its kind; true when
    /// it was read without a filter error. A missing or unreadable path, or an open already
    /// in progress, is refused with nothing changed. Otherwise the open stays in progress, also
    /// after a failure, until FinishOpenProject or DiscardOpenProject; the file's name, kind
    /// and version are kept aside until the finish takes them over. An exception passes with
    /// the open discarded: no open in progress, no temporary project, the active project at
    /// its id.
    bool BeginOpenProject(const Platform::UString& fileName,
                          const Bo_ns::TFilterProgress& progress);
    /// Drops the temporary project and what the begin kept aside; the active project stays as
    /// it was, name, kind and version included.
    void DiscardOpenProject();
    /// Makes the temporary project the active one, re-links, validates and repairs it, and
    /// reconciles its hardware-database data set: below interaction level 1 without asking,
    /// from 1 asking, from 2 also showing the outcome. True when the data set or the declined
    /// version changed.
    bool FinishOpenProject(std::int32_t interactionLevel);
    /// Reads a stream of a whole kind-30 file into a new sub-project; null when it cannot.
    IQVProject* OpenSubProjectFromStream(Platform::TStream* stream,
                                         const Bo_ns::TFilterProgress& progress);
    /// The standard message for a read that failed with the result code.
    void ShowFilterError(std::uint16_t result,
                         std::uint32_t fileVersion,
                         std::uint32_t lowestSoftwareVersion,
                         Platform::UStringView text);

    /// Replaces the temporary project by a new one and answers it. For kinds 27 and 30 it
    /// gets id 3 beside the active project; for any other kind the active project moves to
    /// id 3 and the new one takes 2.
    IQVProject* CreateTemp(std::uint32_t fileKind);
    /// Makes the temporary project the active one, destroying the old active project.
    /// Nothing without a temporary project.
    void ActivateTemp();
    /// Destroys the temporary project; the active project gets id 2 again.
    void DiscardTemp();
    /// A new sub-project with the lowest id from 255 up that no sub-project uses.
    IQVProject* CreateSubProject();
    IQVProject* GetTempProject() const { return FTempProject.get(); }
    Platform::UStringView GetFileName() const { return FFileName; }
    /// The result of the last open's read or of the last project file's write; frOk when the
    /// open or the save ended before it read or wrote.
    Bo_ns::TFilterResult GetLastFilterResult() const { return FLastFilterResult; }
    std::uint32_t GetBackupCount() const { return FBackupCount; }
    Platform::UStringView GetBackupDir() const { return FBackupDir; }
    bool IsAutoSavePending() const { return FAutoSavePending; }
    bool AreMasterConfigsLoaded() const { return FMasterConfigsLoaded; }

    /// The file kind a device is exported as: 4 ("QD6"), 6 ("QR6") or 23 ("QX6") by the low
    /// byte of its device kind; 0 for a device that cannot be exported, or none.
    static std::uint32_t GetDeviceExportFileType(const IBaseDevice* device);
    /// Adds a device of the kind to the project (the active one for null), recorded in the
    /// open edit operation: 6 another maker's device, 7 and 10 family devices, 12 a clone,
    /// and the wizard kinds 8 (PV), 9 (ZJ) and 13 (Vazeravire), which are filled from the
    /// base configuration of their wizard mode and read it with the progress callback. Null,
    /// with the project and its open edit operation as before, for any other kind and for a
    /// wizard device whose base configuration cannot be read.
    IBaseDevice* AddDevice(std::int32_t kind,
                           IQVProject* project = nullptr,
                           const Bo_ns::TFilterProgress& progress = {}) override;
    /// Whether AddDevice takes the kind.
    static bool TakesDeviceKind(std::int32_t kind);
    /// Fills the device from the device of that number in the base configuration of the
    /// wizard mode, read into the temporary project, keeping its own "ProjectID". False when
    /// the mode has no base configuration, it cannot be read or holds no such device, or a
    /// temporary project is in use: the device is as it was, except after a copy that failed
    /// part way, which leaves it half filled (AddDevice then removes it). A project of the
    /// device without colour palettes takes those of the base configuration; an exception
    /// leaves it without them again.
    bool LoadWizardsBaseConfig(std::uint32_t deviceNumber,
                               IBaseDevice* device,
                               const Bo_ns::TFilterProgress& progress,
                               std::int32_t wizardMode);
    /// Adds that many clones of the draft to the active project, each naming the draft's id
    /// in its "Draft"; nothing without a draft. Always true.
    bool AddDraftDevices(IBaseDevice* draft, std::uint32_t count) override;
    /// The settings a newly added HN device starts with.
    static void SetHNSettings(IBaseDevice& device);
    /// Where the base configurations come from: the program's resources while none is set.
    /// The source is not owned and must outlive its use.
    void SetBaseConfigSource(const IBaseConfigSource* source) { FBaseConfigSource = source; }
    /// The source set, else the program's resources.
    const IBaseConfigSource& GetBaseConfigSource() const;
    /// Whether any device of the active project answers its query with true.
    bool QueryAllDevices();
    /// The id names of the active project's devices as a text file, replaced whole: false,
    /// with the former file as it was, when it cannot be written.
    bool ExportIDNames(const Platform::UString& fileName);
    /// The active project's id and registered global logics, then its devices' id lists, as
    /// an INI text file, replaced whole as ExportIDNames replaces its file.
    bool ExportGlobalLogicsINI(const Platform::UString& fileName);

    // Device exchange.
    /// The device file goes to the file only when both its parts were written, replacing it
    /// whole: a failure leaves the former file as it was and logs "Export Device failed to".
    bool ExportDevice(IBaseDevice* device, const Platform::UString& fileName);
    /// Writes a device file into the stream at its position: the global data of the device's
    /// project (the active one for a device outside any) as "QG6", then the device under the
    /// magic of its export kind. True when both were written; false without an export kind.
    bool ExportDevice(IBaseDevice* device, Platform::TStream& stream);
    /// Replaces the device by the one in the device file, between states 5 and 6, asking
    /// before a device of another project or number is taken over.
    bool ImportDevice(IBaseDevice* device, const Platform::UString& fileName);
    /// Replaces the device of the active project by the device of the device file in the
    /// stream; the device keeps its number and its "ProjectID". A stream of another kind is
    /// refused without a message; a read that fails shows the standard message. Interactive,
    /// a device of another project or number is taken over only when the user says Yes. The
    /// history gets the text, when there is one. Whatever happens, the active project keeps
    /// its id and its id checks. The reserved argument has no effect. While a temporary
    /// project is in use (an open in progress), false with nothing changed.
    bool ReplaceDevice(Platform::TStream& stream,
                       IBaseDevice* device,
                       bool interactive,
                       Platform::UStringView historyText,
                       std::int32_t reserved,
                       bool noEncodingSwitch);
    /// A new device of the active project with the device's data and a number of its own;
    /// null without a device, when none of its kind can be added or while a temporary project
    /// is in use. An exception takes the new device out again, with its undo records.
    IBaseDevice* DuplicateDevice(IBaseDevice* device) override;
    /// Runs the import between states 5 and 6 with the active project's id checks off, shows
    /// the message of a code that has one and re-links the project however the import ends.
    /// True for code 0. A re-link that throws after the import passes its exception on; after
    /// an import that threw, the import's exception is the one that passes.
    bool ImportIntoProject(void* argument, IProjectImporter& importer);
    /// Runs the change with its data between states 5 and 6 and re-resolves the active
    /// project's references after it, also when it throws (its exception passes on). False,
    /// with nothing run, without an active project.
    bool RunReferencedChange(const std::function<void(void*)>& change, void* data);

    /// Gives the active project id 2 back, through DiscardTemp, when the scope ends before
    /// the temporary project it made was activated: a failure between the two leaves the ids
    /// as they were.
    class TTempScope
    {
    public:
        TTempScope(TQVProjectManager& manager, std::uint32_t fileKind);
        ~TTempScope();
        TTempScope(const TTempScope&) = delete;
        TTempScope& operator=(const TTempScope&) = delete;

        IQVProject* Project() const { return FProject; }
        void Activate();

    private:
        TQVProjectManager& FManager;
        IQVProject* FProject;
        bool FDone = false;
    };

private:
    struct TByID
    {
        bool operator()(const IQVProject* a, const IQVProject* b) const;
    };

    void Announce(std::int32_t state);
    /// Destroys the active project, whatever its destructor does, and announces 2.
    void DestroyActive();
    void ActivateProject(std::unique_ptr<IQVProject> project);
    /// Warns of an unofficial hardware database, or restricts the program for ordinary users.
    void CheckUnofficialDatabase();
    /// The devices the last change of the active project touched.
    void StampChangedDevices();
    /// Gives the project's net devices the fitting progress callback, when one is set.
    void SetNetDevicesProgress(IQVProject& project);
    /// The application's user level, 0 (an ordinary user) without an application.
    static std::int32_t UserLevel();
    /// The active project's "Title"; empty without one.
    Platform::UString ActiveTitle() const;
    /// Writes the active project through the 32-bit filter into memory and, below 999,
    /// commits it to the file with the rotation, in the folder when it is open; the file
    /// versions follow a success.
    bool WriteProjectFile(const Platform::UString& fileName,
                          Platform::UStringView magic,
                          std::uint16_t flags,
                          TBackupRotation* rotation,
                          const Platform::TFolderHandle& folder);

    /// What a begun open takes over when it finishes.
    struct TPendingFile
    {
        Platform::UString FileName;
        std::uint32_t FileKind = 0;
        std::uint32_t FileVersion = 0;
    };

    std::unique_ptr<IQVProject> FActiveProject;
    std::unique_ptr<IQVProject> FTempProject;
    Platform::UString FFileName;
    std::uint32_t FProjectFileVersion = 0;
    Bo_ns::TFilterResult FLastFilterResult = Bo_ns::frOk;
    std::uint32_t FDataVersion = 0;
    std::uint32_t FBackupCount = 0;
    bool FModified = false;
    bool FAutoSavePending = false;
    bool FOpenInProgress = false;
    std::set<IQVProject*, TByID> FSubProjects;
    // A project made before any names its kind is a project file: a kind without a writer
    // would leave it unsaveable.
    std::uint32_t FProjectFileKind = FileKindQP8A;
    bool FMasterConfigsLoaded = false;
    bool FActionFlag = false;
    TQVStateCallback FStateCallback;
    THWFittingProgress FFittingProgress;
    bool FProjectOpen = false;
    bool FStable = false;
    bool FRestricted = false;
    Platform::UString FBackupDir;
    std::uint8_t FSaveMode = 0;
    Bo_ns::TFilterProgress FOpenProgress;
    TPendingFile FPending;
    const IBaseConfigSource* FBaseConfigSource = nullptr;
};

/// Makes the program's one project manager.
IQVProjectManager* CreateProjectManager(bool initialise);
/// Destroys a manager made by CreateProjectManager; null is ignored.
void DeleteProjectManager(IQVProjectManager* manager);

}  // namespace Qvd_ns
