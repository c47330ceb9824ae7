#pragma once

#include <QXMData/Properties/PropertyInfo.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVData/Wizard/WizardConfigHelperIntf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Testing {

using Calls = std::vector<std::string>;
using Qvd_ns::IIOUnit;

/// Records every configuration change asked of it and answers as told.
class TRecordingHelper : public Qvd_ns::IWizardConfigHelper
{
public:
    // The void calls leave a line like the others but drop the answer, so setting Answer to false
    // has no effect on them.
    void ApplyFaderAndDSPSettings(std::uint32_t partType, std::uint32_t count) override
    {
        (void)Record("ApplyFaderAndDSPSettings " + std::to_string(partType) + " "
                     + std::to_string(count));
    }
    void LeaveWizardMode() override { (void)Record("LeaveWizardMode"); }
    bool CheckWizardMode(std::uint32_t version, std::uint8_t mode) override
    {
        // std::to_string promotes the 8-bit mode to int, so it is written as a number and not as a
        // character: version 12898 with mode 4 gives "CheckWizardMode 12898 4".
        return Record("CheckWizardMode " + std::to_string(version) + " " + std::to_string(mode));
    }
    bool UpdatePVPreConfig(std::uint32_t version) override
    {
        return Record("UpdatePVPreConfig " + std::to_string(version));
    }
    bool RemoveTFTMountKit(std::uint32_t version, std::uint8_t mode) override
    {
        return Record("RemoveTFTMountKit " + std::to_string(version) + " " + std::to_string(mode));
    }
    void RedirectKeys() override { (void)Record("RedirectKeys"); }
    bool InitWizardGlobalConfig(std::uint32_t version) override
    {
        return Record("InitWizardGlobalConfig " + std::to_string(version));
    }
    bool ValidateWizardConfig(Qvd_ns::TWizardData& /*data*/, std::uint32_t version) override
    {
        // The wizard data is neither read nor changed, so only the version tells two of these
        // lines apart.
        return Record("ValidateWizardConfig " + std::to_string(version));
    }
    // This query and the four after it leave no line in Recorded and ignore Answer: they report no
    // unit and no submodule, so callers have to cope with null.
    IIOUnit* GetFirstFaderModule() override { return nullptr; }
    IIOUnit* GetFirstConsoleUnit() override { return nullptr; }
    IIOUnit* GetDeskUnit() override { return nullptr; }
    bool HasMADISubmodule() override { return false; }
    bool HasGigabitAudioModule() override { return false; }
    bool ChangeFaderCount(std::uint32_t count, std::int32_t answerMode) override
    {
        // The count stands before the answer mode: ChangeFaderCount(12, 2) is recorded as
        // "ChangeFaderCount 12 2".
        return Record("ChangeFaderCount " + std::to_string(count) + " "
                      + std::to_string(answerMode));
    }
    bool ChangeFaderModuleType(std::uint32_t partType) override
    {
        return Record("ChangeFaderModuleType " + std::to_string(partType));
    }
    bool ChangeCoreType(std::uint32_t partType) override
    {
        return Record("ChangeCoreType " + std::to_string(partType));
    }
    bool ChangeZJConsoleType(std::uint32_t partType) override
    {
        return Record("ChangeZJConsoleType " + std::to_string(partType));
    }
    bool SetSplitMode(std::uint32_t splitMode) override
    {
        return Record("SetSplitMode " + std::to_string(splitMode));
    }
    bool
    UpdateMultiIOBox(std::uint32_t number, std::uint32_t partType, std::int32_t answerMode) override
    {
        return Record("UpdateMultiIOBox " + std::to_string(number) + " " + std::to_string(partType)
                      + " " + std::to_string(answerMode));
    }
    bool SetMADIOption(bool use) override { return Record("SetMADIOption " + Flag(use)); }
    bool SetGigabitAudioOption(bool use) override
    {
        return Record("SetGigabitAudioOption " + Flag(use));
    }
    bool SetDanteAudioOption(bool use) override
    {
        return Record("SetDanteAudioOption " + Flag(use));
    }
    bool SetUSB16AudioOption(bool use) override
    {
        return Record("SetUSB16AudioOption " + Flag(use));
    }
    bool SetAES67AudioOption(bool use) override
    {
        return Record("SetAES67AudioOption " + Flag(use));
    }
    bool SetPCTFTViewOption(bool use) override { return Record("SetPCTFTViewOption " + Flag(use)); }
    bool SetEmberOption(bool use) override { return Record("SetEmberOption " + Flag(use)); }

    // Grows with every recorded call until the test clears it.
    Calls Recorded;
    // Shared by all recorded calls that return bool; a test that needs different results has to
    // change it between calls.
    bool Answer = true;
    /// Called inside ChangeFaderCount, for re-entry.
    std::function<void()> DuringCall;

private:
    // Writes a bool as one digit, so SetMADIOption(true) is recorded as "SetMADIOption 1".
    static std::string Flag(bool use) { return use ? "1" : "0"; }
    // The line is stored before the hook runs, so the line of a nested call follows that of its
    // caller. Answer is read last, which lets the hook still change the result of the call it runs
    // in.
    bool Record(std::string call)
    {
        Recorded.push_back(std::move(call));
        if (DuringCall) {
            // The hook runs from a local, so it can set a new DuringCall without destroying the
            // function being executed. Moving it out first is also what keeps a nested recorded
            // call from starting it again.
            auto during = std::move(DuringCall);
            during();
        }
        return Answer;
    }
};

/// A unit of a part type with units connected at its ports.
class TPortUnit : public TNeutralIOUnit
{
public:
    explicit TPortUnit(std::uint32_t type)
        : Type(type)
    {}
    std::uint32_t GetTypeID() const override { return Type; }
    std::uint32_t GetModeID() const override { return Mode; }
    IIOUnit* GetConnectedUnit(std::uint32_t port) override
    {
        // find, unlike operator[], adds no entry for an unknown port; such a port simply has no
        // unit.
        const auto found = Connected.find(port);
        return found == Connected.end() ? nullptr : found->second;
    }
    // Succeeds for whatever type is given, ignores the last two arguments and leaves the
    // connections as they are.
    bool
    SetTypeID(std::uint32_t partType, std::uint32_t mode, std::uint32_t, std::uint32_t) override
    {
        Type = partType;
        Mode = mode;
        return true;
    }

    std::uint32_t Type;
    std::uint32_t Mode = 0;
    // The units are not owned and must outlive their use here. An entry works one way: the other
    // unit learns nothing of it.
    std::map<std::uint32_t, IIOUnit*> Connected;
};

/// A key of the number that holds only the settings the wizard writes, each a property of its
/// own.
class TSettingsKey : public Qvd_ns::TQVObject, public Qvd_ns::IKey
{
public:
    // The number is kept only as the object's ID, which GetNumber hands back.
    explicit TSettingsKey(std::uint32_t number)
        : TQVObject(nullptr, number, false, 0)
    {}
    bool IsFunctionClass(Platform::UStringView /*function*/) const override { return false; }
    std::uint32_t GetNumber() const override { return GetID(); }
    std::uint32_t GetKeyType() const override { return 0; }
    Platform::UString GetKeyLabelText() const override { return {}; }
    Platform::UString GetXMLClassName() const override { return {}; }
    Qvd_ns::IKeyCarrier* GetKeyCarrier() override { return nullptr; }
    bool AssignFrom(const Bo_ns::IQXMEditObject& /*source*/) override { return false; }
    bool CanAssignFunction(std::uint16_t /*functionID*/) override { return true; }

protected:
    // For derived keys to register their settings one by one, each readable and writable. The
    // result of AddProperty is dropped, so a setting that could not be added shows only when it is
    // used.
    void AddSetting(const char16_t* name, const Bo_ns::ttyp& type)
    {
        Bo_ns::TQXMPropertyInfoTypesEx setting(name, type, Bo_ns::tstorProperty(),
                                               Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(setting, FixedGroupName);
    }
};

}  // namespace Testing
