#pragma once

// A device and a project root for the tests of the project model: each answer is a field
// the test sets.

#include <QXMData/Ids/RegisteredValue.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/AudioRangeList.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Project/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Project/UnitItemIdent.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace Testing {

/// A device with unit 1, no mixers, no ranges and no unit collections unless a test says
/// otherwise. Its configuration text is its name when it has one.
class TTestDevice : public Qvd_ns::TQVObject, public Qvd_ns::IBaseDevice
{
public:
    explicit TTestDevice(std::uint32_t number = 1, std::int32_t kind = KindFamily);

    std::int32_t GetDeviceKind() const override { return Kind; }
    Qvd_ns::IQVObject* AsQVO() override { return this; }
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
    Qvd_ns::IAudioIDProvider* GetOutputAllocator() override { return OutputAllocator; }
    Qvd_ns::IAudioIDProvider* GetInputAllocator() override { return InputAllocator; }
    Qvd_ns::TAudioRangeList& GetAudioRanges() override { return Ranges; }
    Platform::UString GetConfigPartText() const override;
    std::int32_t GetControllerType() const override { return ControllerType; }

    std::int32_t Kind;
    Platform::UString Name;
    std::vector<Qvd_ns::IVirtualMixer*> Mixers;
    Qvd_ns::TAudioRangeList Ranges;
    std::int32_t State = 0;
    Hwinfo_ns::IHWFitter* Fitter = nullptr;
    Qvd_ns::IIOUnit* FirstUnit = nullptr;
    bool Link0 = false;
    bool Link1 = false;
    Qvd_ns::IAllocProvider* AllocProvider = nullptr;
    Qvd_ns::IAudioIDProvider* OutputAllocator = nullptr;
    Qvd_ns::IAudioIDProvider* InputAllocator = nullptr;
    std::int32_t ControllerType = 0;
};

/// A project root with its own undo manager and registered-value sets; item register and tag
/// manager are set by the test. Unit lookups answer Unit and keep the ident they were asked;
/// devices are those the test enters by number. Notifications go to the application's window
/// as message 1076 while an application object exists.
class TTestProject : public Qvd_ns::TQVObject, public Qvd_ns::IQVProject
{
public:
    explicit TTestProject(std::uint32_t id = 2);

    Bo_ns::IUndoManager* GetUndoManager() override { return &Undo; }
    Bo_ns::IItemRegister* GetItemRegister() override { return Register; }
    Bo_ns::IObjectTagManager* GetTagManager() override { return Tags; }
    Qvd_ns::IIOUnit* FindUnit(const Qvd_ns::TUnitItemIdent& ident) override;
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::IBaseDevice* GetDevice(std::uint32_t number) override;
    Bo_ns::TValueRegister* GetRegisteredValues(std::int32_t kind) override;
    void NotifyApplication(std::int32_t code, const void* data) override;
    using Qvd_ns::TQVObject::GetDevice;

    Bo_ns::TUndoManager Undo;
    std::map<std::uint32_t, Qvd_ns::IBaseDevice*> Devices;
    std::array<Bo_ns::TValueRegister, 4> RegisteredValues;
    Bo_ns::IItemRegister* Register = nullptr;
    Bo_ns::IObjectTagManager* Tags = nullptr;
    Qvd_ns::IIOUnit* Unit = nullptr;
    Qvd_ns::TUnitItemIdent AskedIdent;
};

}  // namespace Testing
