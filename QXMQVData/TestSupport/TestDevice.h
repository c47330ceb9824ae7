#pragma once

// A device and a project root for the tests of the project model: each answer is a field
// the test sets.

#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/AudioRangeList.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Project/QVObject.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/Project/UnitItemIdent.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Testing {

/// A device with unit 1, its two audio-id allocators, no mixers, no ranges and no unit
/// collections unless a test says otherwise. Its configuration text is its name when it has
/// one.
class TTestDevice : public Qvd_ns::TBaseDevice
{
public:
    explicit TTestDevice(std::uint32_t number = 1,
                         std::int32_t kind = KindFamily,
                         Bo_ns::IBlockObject* parent = nullptr);

    std::int32_t GetDeviceKind() const override { return Kind; }
    Qvd_ns::IIOUnit* GetUnit(std::uint32_t number) override;
    std::int32_t GetHWFittingState() const override { return State; }
    Hwinfo_ns::IHWFitter* GetCurrentFitter() override { return Fitter; }
    Qvd_ns::IVirtualMixer* GetMixer(std::uint8_t number) override;
    std::uint32_t GetMixerCount() const override
    {
        return static_cast<std::uint32_t>(Mixers.size());
    }
    Bo_ns::IBlockObject* GetUnitCollection(int /*which*/) override { return nullptr; }
    bool TestLink(std::int32_t argument) const override { return argument == 0 ? Link0 : Link1; }
    Qvd_ns::IAllocProvider* AsAllocProvider() override { return AllocProvider; }
    /// The allocator the test gives, else the device's own.
    Qvd_ns::IAudioIDProvider* GetOutputAllocator() override;
    Qvd_ns::IAudioIDProvider* GetInputAllocator() override;
    std::int32_t GetControllerType() const override { return ControllerType; }
    Platform::UString GetConfigPartText() const override;
    Qvd_ns::ILogic* GetLogic() override { return Logic; }
    bool PassesExclusion(std::uint32_t number) const override;
    bool AcceptsKeyListValue(std::uint32_t value) const override;
    std::uint32_t GetGlobalLogicLimit(std::int32_t argument) const override
    {
        return argument == 0 ? GlobalLogicLimit : GlobalLogicSendLimit;
    }
    bool AllowsLogicExchange(std::int32_t argument) const override
    {
        return argument == 0 ? LogicExchange : LogicExchangeSend;
    }
    bool IsWizType1() const override { return WizType1; }

    std::int32_t Kind;
    Platform::UString Name;
    std::vector<Qvd_ns::IVirtualMixer*> Mixers;
    /// The device's list of ranges.
    Qvd_ns::TAudioRangeList& Ranges = GetAudioRanges();
    std::int32_t State = 0;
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
};

/// A project root with its own undo manager, logic address space and registered-value sets;
/// item register, tag manager, id providers and IO word are set by the test. Unit lookups answer
/// Unit and keep the ident they were asked; devices are those the test enters by number.
/// Notifications go to the application's window as message 1076 while an application object exists,
/// and never once the project is being destroyed. Owned objects are destroyed with the project.
class TTestProject : public Qvd_ns::TAllocProvider, public Qvd_ns::IQVProject
{
public:
    explicit TTestProject(std::uint32_t id = 2);
    ~TTestProject() override;

    Bo_ns::IUndoManager* GetUndoManager() override { return &Undo; }
    Bo_ns::IItemRegister* GetItemRegister() override { return Register; }
    Bo_ns::IObjectTagManager* GetTagManager() override { return Tags; }
    Qvd_ns::IIOUnit* FindUnit(const Qvd_ns::TUnitItemIdent& ident) override;
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::IBaseDevice* GetDevice(std::uint32_t number) override;
    Bo_ns::TValueRegister* GetRegisteredValues(std::int32_t kind) override;
    void NotifyApplication(std::int32_t code, const void* data) override;
    Bo_ns::IBlockObject* GetLogicMonitor() override { return LogicMonitor; }
    Bo_ns::IBlockObject* GetExtraData() override { return ExtraData; }
    using Qvd_ns::TQVObject::GetDevice;
    std::uint32_t GetIOWord() const override { return IOWord; }
    Qvd_ns::TGlobalIDProvider* GetIDProviders() override { return IDProviders; }

    Bo_ns::TUndoManager Undo;
    std::map<std::uint32_t, Qvd_ns::IBaseDevice*> Devices;
    std::array<Bo_ns::TValueRegister, 4> RegisteredValues;
    Bo_ns::IItemRegister* Register = nullptr;
    Bo_ns::IObjectTagManager* Tags = nullptr;
    Qvd_ns::IIOUnit* Unit = nullptr;
    Qvd_ns::TUnitItemIdent AskedIdent;
    std::uint32_t IOWord = 0;
    Qvd_ns::TGlobalIDProvider* IDProviders = nullptr;
    Bo_ns::IBlockObject* LogicMonitor = nullptr;
    Bo_ns::IBlockObject* ExtraData = nullptr;
    std::vector<std::unique_ptr<Bo_ns::IBlockObject>> Owned;

private:
    bool FDestroying = false;
};

}  // namespace Testing
