#pragma once

// A device and a project root for the tests of the project model: each answer is a field
// the test sets.

#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/AudioRangeList.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/AfterLoadProc.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

/// The labels of the records of the undo manager's last step; empty without one.
std::vector<std::string> LastUndoLabels(Bo_ns::IUndoManager& undo);
/// Runs the edit as one undo step ("Edit") and answers the step's labels.
std::vector<std::string> EditStepLabels(Bo_ns::IUndoManager& undo,
                                        const std::function<void()>& edit);

/// A unit without part, container or texts that keeps the values set on it and counts how
/// often its part text was cleared.
class TRecordingUnit : public TNeutralIOUnit
{
public:
    void SetUnitValue(std::uint32_t number, std::int32_t value) override
    {
        Values.emplace_back(number, value);
    }
    void ClearPartText() override { ++Cleared; }

    std::vector<std::pair<std::uint32_t, std::int32_t>> Values;
    int Cleared = 0;
};

/// A device of the kind the test sets, with the device constants it sets; a name it does
/// not set reads 0. Everything else is the device's own.
class TConstantsDevice : public Qvd_ns::TBaseDevice
{
public:
    TConstantsDevice(Bo_ns::IBlockObject* parent, std::uint32_t number)
        : TBaseDevice(parent, number, 0)
    {}
    std::int32_t DeviceKind() const override { return Kind; }
    std::int32_t GetConst(Platform::UStringView name,
                          Bo_ns::IQXMClass* /*object*/,
                          std::uint32_t /*def*/) override
    {
        const auto found = Consts.find(Platform::UString(name));
        return found == Consts.end() ? 0 : found->second;
    }
    using TBaseDevice::CreateFamilyObjects;

    std::int32_t Kind = KindFamily;
    std::map<Platform::UString, std::int32_t> Consts;
};

/// A device with unit 1, its two audio-id allocators, no mixers, no ranges and no unit
/// collections unless a test says otherwise. Its configuration text is its name when it has
/// one.
class TTestDevice : public Qvd_ns::TBaseDevice
{
public:
    explicit TTestDevice(std::uint32_t number = 1,
                         std::int32_t kind = KindFamily,
                         Bo_ns::IBlockObject* parent = nullptr);

    std::int32_t DeviceKind() const override { return Kind; }
    using TBaseDevice::GetIOUnit;
    Qvd_ns::IIOUnit* GetIOUnit(std::uint32_t number) override;
    std::int32_t GetHWFittingState() const override { return State; }
    void ResetHWFittingState() override
    {
        if (State == 3 || State == FittingDone)
            State = 0;
    }
    bool SetHWFittingCallback(Qvd_ns::THWFittingProgress callback) override
    {
        FittingProgress = callback;
        return true;
    }
    /// Fitted answers the run when the state is 0.
    std::int32_t DoUpdateHWFitting(std::uint8_t /*option*/) override
    {
        if (State == 0)
            State = Fitted;
        return State;
    }
    Hwinfo_ns::IHWFitter* GetCurrentFitter() override { return Fitter; }
    Qvd_ns::IVirtualMixer* GetVirtualMixer(std::uint8_t number) override;
    Bo_ns::IBlockObject* GetUnitCollection(int /*which*/) override { return nullptr; }
    bool TestLink(std::int32_t argument) const override { return argument == 0 ? Link0 : Link1; }
    Qvd_ns::IAllocProvider* AsAllocProvider() override { return AllocProvider; }
    /// The allocator the test gives, else the device's own.
    Qvd_ns::IAudioIDProvider* GetOutputIDProvider() override;
    Qvd_ns::IAudioIDProvider* GetInputIDProvider() override;
    std::int32_t GetControllerPartNumber() const override { return ControllerType; }
    Platform::UString GetConfigPartName(bool qualified = false) const override;
    Qvd_ns::ILogic* GetLogic() override { return Logic; }
    bool IsWizardLogicVisible(std::uint32_t number) const override;
    bool IsAllowedTFTKeyLogic(std::uint32_t value) const override;
    std::uint32_t GetMaxGlobalLogics(bool send) const override
    {
        return send ? GlobalLogicSendLimit : GlobalLogicLimit;
    }
    bool IsLogicExchangeAllowed(bool checkSend) const override
    {
        return checkSend ? LogicExchangeSend : LogicExchange;
    }
    bool IsWizTypeOneProperty() const override { return WizType1; }
    /// PortSignals, whatever the ident and filter; each filter asked is kept.
    std::int32_t ListPortSignals(const Qvd_ns::TUnitItemIdent& ident,
                                 std::uint32_t filter,
                                 Bo_ns::TObjectsList* list,
                                 bool flag) override;
    Qvd_ns::IUnitResourceService* GetResourceService() override { return ResourceService; }
    /// ResourceUnits, whatever the unit; each resource asked is kept.
    std::uint32_t ListResourceUnits(Qvd_ns::IIOUnit& unit,
                                    Platform::UStringView resource,
                                    Bo_ns::TObjectsList& list) override;
    /// IDNames and IDLists, appended.
    void ExportIDNames(Platform::TStringList& lines) override;
    void ExportIDLists(Platform::TStringList& lines) override;
    Qvd_ns::IEncoderList* GetEncoderList() override { return Encoders; }
    /// Widescreen when the test says so, else as the device's units make it.
    bool IsWidescreen() override { return Widescreen || TBaseDevice::IsWidescreen(); }

    /// Answers the mixer by its position and lists it among the device's virtual mixers,
    /// which only refer to it; the test keeps it alive while the device lives.
    void AddMixer(Qvd_ns::IVirtualMixer& mixer);
    /// Forgets every mixer AddMixer gave.
    void ClearMixers();

    std::int32_t Kind;
    Platform::UString Name;
    bool Widescreen = false;
    std::vector<Qvd_ns::IVirtualMixer*> Mixers;
    /// The device's list of ranges.
    Qvd_ns::TAudioRangeList& Ranges = GetAudioIDProviders();
    std::int32_t State = 0;
    std::int32_t Fitted = FittingDone;
    Qvd_ns::THWFittingProgress FittingProgress;
    Hwinfo_ns::IHWFitter* Fitter = nullptr;
    Qvd_ns::IIOUnit* FirstUnit = nullptr;
    bool Link0 = false;
    bool Link1 = false;
    Qvd_ns::IAllocProvider* AllocProvider = nullptr;
    Qvd_ns::IAudioIDProvider* OutputAllocator = nullptr;
    Qvd_ns::IAudioIDProvider* InputAllocator = nullptr;
    std::int32_t ControllerType = 0;
    Qvd_ns::ILogic* Logic = nullptr;
    std::set<std::uint32_t> Excluded;
    std::set<std::uint32_t> KeyList;
    std::uint32_t GlobalLogicLimit = 0;
    std::uint32_t GlobalLogicSendLimit = 0;
    bool LogicExchange = false;
    bool LogicExchangeSend = false;
    bool WizType1 = false;
    std::int32_t PortSignals = 0;
    std::vector<std::uint32_t> AskedSignalFilters;
    std::vector<Platform::UString> IDNames;
    std::vector<Platform::UString> IDLists;
    Qvd_ns::IEncoderList* Encoders = nullptr;
    Qvd_ns::IUnitResourceService* ResourceService = nullptr;
    std::vector<Bo_ns::IBlockObject*> ResourceUnits;
    std::vector<Platform::UString> AskedResources;
};

/// A project root with its own undo manager, logic address space and registered-value sets;
/// item register and tag manager are set by the test. Unit lookups answer Unit and keep the
/// ident they were asked; devices are those the test enters by number. Notifications go to
/// the application's window as message 1076 while an application object exists, and never
/// once the project is being destroyed. Owned objects are destroyed with the project.
class TTestProject : public Qvd_ns::TAllocProvider, public Qvd_ns::IQVProject
{
public:
    explicit TTestProject(std::uint32_t id = 2);
    ~TTestProject() override;

    Bo_ns::IUndoManager* GetUndoManager() override { return &Undo; }
    Bo_ns::TItemRegister* AsIR() override { return Register; }
    const Bo_ns::TItemRegister* AsIR() const override { return Register; }
    Bo_ns::IObjectTagManager* GetTagManager() override { return Tags; }
    Qvd_ns::IIOUnit* FindUnit(const Qvd_ns::TUnitItemIdent& ident) override;
    Qvd_ns::IIOUnit* FindUnit(const Qvd_ns::TUnitItemIdent& ident) const override;
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    const Qvd_ns::IQVObject* AsQVO() const override { return this; }
    Qvd_ns::IBaseDevice* GetDevice(std::uint32_t number) override;
    Bo_ns::TValueRegister* GetRegisteredValues(std::int32_t kind) override;
    void NotifyApplication(std::int32_t code, const void* data) override;
    Qvd_ns::IQVLogicMonitor* GetLogicMonitor() override { return LogicMonitor; }
    Qvd_ns::IExtraData* GetExtraData() override { return ExtraData; }
    void AddAfterLoadProc(std::uint32_t key, const Qvd_ns::TAfterLoadProc& proc) override;
    void AddAfterLoadProcOnce(std::uint32_t key, const Qvd_ns::TAfterLoadProc& proc) override;
    void RemoveAfterLoadProcs(const void* object) override;
    Qvd_ns::IAllocProvider* AsAllocProvider() override { return this; }
    Bo_ns::TTreeObject* AsTreeObject() override { return nullptr; }
    Qvd_ns::IQVProjectManager* GetProjectManager() override { return nullptr; }
    Qvd_ns::IGlobalData* GetGlobalData() override { return GlobalData; }
    const Qvd_ns::IGlobalData* GetGlobalData() const override { return GlobalData; }
    Bo_ns::IBOBaseVector* GetXMLDataVector() override { return nullptr; }
    Bo_ns::IBOBaseVector* GetAllDevices() override { return AllDevices; }
    Bo_ns::IBOBaseVector* GetBaseDevices() override { return nullptr; }
    Bo_ns::IBOBaseVector* GetNetDevices() override { return nullptr; }
    Bo_ns::IBOBaseVector* GetCloneDevices() override { return nullptr; }
    Bo_ns::IBOBaseVector* GetThirdPartyDevices() override { return nullptr; }
    Bo_ns::IBOBaseVector* GetHistory() override { return nullptr; }
    Bo_ns::IBOBaseVector* GetLocationNames() override { return nullptr; }
    Qvd_ns::IDocuData* GetDocuData() override { return nullptr; }
    std::uint32_t GetLoadedFileVersion() const override { return 0; }
    void AddHistoryMessage(Platform::UStringView text, bool hidden) override
    {
        History.emplace_back(Platform::UString(text), hidden);
    }
    std::uint16_t& GetIOWord() override { return IOWord; }
    void SetLoadedFileVersion(std::uint32_t /*version*/) override {}
    std::uint32_t CollectPotProviders(const Qvd_ns::TPotFilter& /*kinds*/,
                                      std::uint32_t /*device*/) override
    {
        return 0;
    }
    Qvd_ns::IPotProviderID* GetPotProvider(const Qvd_ns::TPotFilter& /*kinds*/,
                                           std::uint32_t /*device*/,
                                           std::uint32_t /*index*/) override
    {
        return nullptr;
    }
    Qvd_ns::IEncoder* GetPotEncoder(const Qvd_ns::TPotFilter& /*kinds*/,
                                    std::uint32_t /*device*/,
                                    std::uint32_t /*index*/) override
    {
        return nullptr;
    }
    Bo_ns::TObjectsList& ListPotEncoders(const Qvd_ns::TPotFilter& /*kinds*/,
                                         std::uint32_t /*device*/,
                                         Bo_ns::TObjectsList& list) override
    {
        return list;
    }
    bool RenameStreamNames(Platform::UStringView /*oldText*/,
                           Platform::UStringView /*newText*/,
                           std::int32_t /*level*/) override
    {
        return false;
    }
    std::uint32_t GetProjectIDBigEndian() const override { return 0; }
    std::uint32_t GetProjectID() const override { return 0; }
    void StampLastEditor() override {}
    Qvd_ns::IIDProviderCollection* GetIDProviders() override { return IDProviders; }
    Qvd_ns::ICloneDeviceFinalizer* GetCloneDeviceFinalizer() override { return nullptr; }
    void RunAfterLoadProcs() override {}
    Platform::UString& GetAfterLoadMessage() override { return AfterLoadMessage; }
    void ReInitAllAudioIDs() override {}
    bool RunConfigVersionUpdates() override { return true; }
    void UpdateHWInfoVersion() override {}
    std::uint32_t GetPreviousHWInfoVersion() const override { return 0; }
    void ClearPreviousHWInfoVersion() override {}
    bool IsHWInfoUpdateRunning() const override { return false; }
    std::int32_t CheckMaxLogicSenders() override { return 0; }
    using Qvd_ns::TQVObject::GetDevice;

    Bo_ns::TUndoManager Undo;
    std::map<std::uint32_t, Qvd_ns::IBaseDevice*> Devices;
    std::array<Bo_ns::TValueRegister, 4> RegisteredValues;
    Bo_ns::TItemRegister* Register = nullptr;
    Bo_ns::IObjectTagManager* Tags = nullptr;
    Qvd_ns::IIOUnit* Unit = nullptr;
    Qvd_ns::TUnitItemIdent AskedIdent;
    Qvd_ns::IQVLogicMonitor* LogicMonitor = nullptr;
    Qvd_ns::IExtraData* ExtraData = nullptr;
    Bo_ns::IBOBaseVector* AllDevices = nullptr;
    Qvd_ns::IGlobalData* GlobalData = nullptr;
    Qvd_ns::IIDProviderCollection* IDProviders = nullptr;
    std::uint16_t IOWord = 0;
    /// The history messages added, each with whether it is hidden.
    std::vector<std::pair<Platform::UString, bool>> History;
    /// The procedures queued by key, in the order they were queued.
    std::map<std::uint32_t, Qvd_ns::TAfterLoadProcList> AfterLoadProcs;
    Platform::UString AfterLoadMessage;
    std::vector<std::unique_ptr<Bo_ns::IBlockObject>> Owned;

private:
    bool FDestroying = false;
};

}  // namespace Testing
