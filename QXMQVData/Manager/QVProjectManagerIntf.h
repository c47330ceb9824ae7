#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Manager/HWFittingProviderIntf.h>

#include <cstdint>

namespace Bo_ns {
struct TBlockFilterVersion;
}  // namespace Bo_ns

namespace Qvd_ns {

class IBaseDevice;
class IQVProject;
class IQVProjectManager;

// The state codes the project manager reports to its state callback.
constexpr std::int32_t psClosing = 1;       // the active project is about to be closed
constexpr std::int32_t psClosed = 2;        // the active project is closed
constexpr std::int32_t psActivating = 3;    // a project is about to become active
constexpr std::int32_t psActive = 4;        // a project became active
constexpr std::int32_t psChangeBegins = 5;  // outer bracket of a project change
constexpr std::int32_t psChangeEnds = 6;    // the project change ended
constexpr std::int32_t psInstalled = 7;     // the callback was installed
constexpr std::int32_t psReadBegins = 8;    // reading a file begins
constexpr std::int32_t psReadEnds = 9;      // reading a file ended
constexpr std::int32_t psReplaced = 10;     // the callback is about to be replaced

/// The callback that hears the project manager's states, called with (manager, state code).
using TQVStateCallback =
    Bo_ns::TBoundCallback<void(IQVProjectManager* manager, std::int32_t state)>;

/// The one owner of the project being edited, as the editor and the projects see it. The
/// opening, saving and device exchange join with their own operations.
class IQVProjectManager
{
public:
    virtual ~IQVProjectManager() = default;

    /// The active project; null while there is none.
    virtual IQVProject* GetActiveProject() = 0;
    /// True after a project became active, false from the moment it begins to close.
    virtual bool IsProjectOpen() const = 0;
    /// False while a project change is under way.
    virtual bool IsProjectStable() const = 0;
    /// True while a project file is being opened: its project tells the application nothing
    /// until the open is done.
    virtual bool IsOpenInProgress() const = 0;
    /// Destroys the sub-project and clears the pointer; nothing for a project that is no
    /// sub-project of this manager.
    virtual void DiscardOpenSubProject(IQVProject*& project) = 0;
    /// The version record that the filters of project data are given.
    virtual Bo_ns::TBlockFilterVersion& GetVersionRecord() = 0;
    /// The file name when it has a folder, else the active project's title.
    virtual Platform::UString GetProjectName() const = 0;
    /// Has the DSP function table read, once.
    virtual void LoadMasterConfigs() = 0;
    /// Replaces the active project by a new one; kind 0 an empty project, 8, 9 and 13 a
    /// wizard project of that device kind.
    virtual bool NewProject(std::int32_t kind) = 0;
    /// Destroys the active and the temporary project.
    virtual void CloseProject() = 0;
    /// The version of the data this program writes.
    virtual void SetFileVersion(std::uint32_t version) = 0;
    virtual std::uint32_t GetFileVersion() const = 0;
    /// The file kind of the active project's file.
    virtual std::uint32_t GetProjectFileType() const = 0;
    /// Stores the number of rotating backups, at most 20; answers the stored number.
    virtual std::uint32_t SetBackupCount(std::uint32_t count) = 0;
    /// Empty: the sub-folder "Backup" beside the project file.
    virtual void SetBackupDir(Platform::UStringView folder) = 0;
    /// True when the project was saved or opened: its file name has a folder.
    virtual bool HasFileName() const = 0;
    virtual bool IsModified() const = 0;
    /// Marks the project modified and stamps the devices the last change touched.
    virtual void SetModified() = 0;
    /// False once the program is restricted for an unofficial hardware database.
    virtual bool IsEditingAllowed() const = 0;
    /// The data version of the open project: the version of the file it was read from or
    /// written to.
    virtual std::uint32_t GetLoadedVersion() const = 0;
    /// The flag of a long command that runs (set by the pane that starts it); true when it
    /// changed.
    virtual bool SetActionFlag(bool on) = 0;
    virtual bool GetActionFlag() const = 0;
    /// Installs the state callback: a new one first tells the old one 10, then itself 7.
    virtual void SetStateCallback(TQVStateCallback callback) = 0;
    virtual IHWFittingProvider* AsFittingProvider() = 0;
    /// True when the flag changed.
    virtual bool SetRestricted(bool on) = 0;
    virtual bool IsRestricted() const = 0;
    /// See IHWFittingProvider.
    virtual void SetProgressCallback(THWFittingProgress callback) = 0;
    virtual THWFittingProgress GetProgressCallback() const = 0;

    // The device operations of the project tree.
    /// Adds a device of the kind to the project (the active one for null) in its own undo
    /// step; null when the kind cannot be added.
    virtual IBaseDevice* AddDevice(std::int32_t kind,
                                   IQVProject* project = nullptr,
                                   const Bo_ns::TFilterProgress& progress = {}) = 0;
    /// A new device of the active project with the device's data; null when none was made.
    virtual IBaseDevice* DuplicateDevice(IBaseDevice* device) = 0;
    /// Adds that many clones of the draft to the active project; whether it did.
    virtual bool AddDraftDevices(IBaseDevice* draft, std::uint32_t count) = 0;
};

}  // namespace Qvd_ns
