/*
 * Implements the project manager interface with fixed answers, apart from the device operations
 * and the action flag, which are logged in Calls. A test steers it through public fields: pointers
 * and values are returned as they stand, and the callbacks decide what the device operations
 * produce. Most setters drop their argument, so the matching getters do not reflect it.
 */
#pragma once

#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Testing {

/// A project manager that records the device operations the editors ask of it ("AddDevice(8)",
/// "DuplicateDevice", "AddDraftDevices(3)") and lets the test carry them out; everything else
/// answers as a manager without project.
class TRecordingProjectManager : public Qvd_ns::IQVProjectManager
{
public:
    Qvd_ns::IBaseDevice* AddDevice(std::int32_t kind,
                                   Qvd_ns::IQVProject* project = nullptr,
                                   const Bo_ns::TFilterProgress& progress = {}) override;
    Qvd_ns::IBaseDevice* DuplicateDevice(Qvd_ns::IBaseDevice* device) override;
    bool AddDraftDevices(Qvd_ns::IBaseDevice* draft, std::uint32_t count) override;

    Qvd_ns::IQVProject* GetActiveProject() override { return ActiveProject; }
    // Derived from the pointer, so setting ActiveProject is enough to open a project and resetting
    // it closes it.
    bool IsProjectOpen() const override { return ActiveProject != nullptr; }
    bool IsProjectStable() const override { return true; }
    bool IsOpenInProgress() const override { return false; }
    // Clears the caller's pointer but does not destroy the project, which stays with whoever owns
    // it.
    void DiscardOpenSubProject(Qvd_ns::IQVProject*& project) override { project = nullptr; }
    // Refers to a member, so what a caller changes in it is still there at the next call.
    Bo_ns::TBlockFilterVersion& GetVersionRecord() override { return FVersion; }
    Platform::UString GetProjectName() const override { return Platform::UString(); }
    void LoadMasterConfigs() override {}
    bool NewProject(std::int32_t) override { return false; }
    // Leaves ActiveProject alone, so IsProjectOpen answers the same after the call as before.
    void CloseProject() override {}
    // The version is not kept: GetFileVersion still answers 0 after SetFileVersion(5).
    void SetFileVersion(std::uint32_t) override {}
    std::uint32_t GetFileVersion() const override { return 0; }
    std::uint32_t GetProjectFileType() const override { return 0; }
    // Echoes the wanted count as if it were accepted: 5 gives 5, with nothing stored.
    std::uint32_t SetBackupCount(std::uint32_t count) override { return count; }
    void SetBackupDir(Platform::UStringView) override {}
    bool HasFileName() const override { return false; }
    bool IsModified() const override { return false; }
    // Has no effect on IsModified, which stays false.
    void SetModified() override {}
    bool IsEditingAllowed() const override { return true; }
    std::uint32_t GetLoadedVersion() const override { return LoadedVersion; }
    /// Recorded as "SetActionFlag(1)" or "SetActionFlag(0)" when it changes.
    bool SetActionFlag(bool on) override;
    bool GetActionFlag() const override { return ActionFlag; }
    void SetStateCallback(Qvd_ns::TQVStateCallback) override {}
    Qvd_ns::IHWFittingProvider* AsFittingProvider() override { return nullptr; }
    // Refuses both directions, in line with IsRestricted staying false.
    bool SetRestricted(bool) override { return false; }
    bool IsRestricted() const override { return false; }
    void SetProgressCallback(Qvd_ns::THWFittingProgress) override {}
    // An empty callback, even after SetProgressCallback was given one.
    Qvd_ns::THWFittingProgress GetProgressCallback() const override { return {}; }

    Qvd_ns::IQVProject* ActiveProject = nullptr;
    std::uint32_t LoadedVersion = 0;
    // Writing it directly sets a starting state without an entry in Calls.
    bool ActionFlag = false;
    /// Carry the operations out; unset, nothing is made.
    std::function<Qvd_ns::IBaseDevice*(std::int32_t kind)> OnAddDevice;
    std::function<Qvd_ns::IBaseDevice*(Qvd_ns::IBaseDevice* device)> OnDuplicateDevice;
    std::function<bool(Qvd_ns::IBaseDevice* draft, std::uint32_t count)> OnAddDraftDevices;
    std::vector<std::string> Calls;

private:
    Bo_ns::TBlockFilterVersion FVersion;
};

}  // namespace Testing
