#pragma once

// A project of two devices with mixers, fader channels, buses, keys and wizard data, the
// project classes registered and the compiled-in database, for the object filters.

#include <Platform/Text/UString.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/NullQV5App.h>
#include <QXMQVData/TestSupport/TestAudio.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/Wizard/WizardData.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Hwinfo_ns {
class THWInfoDBImpl;
}

namespace Testing {

/// A project object with the unsigned properties and constants the test gives it.
class TFilterObject : public Qvd_ns::TQVObject
{
public:
    explicit TFilterObject(Bo_ns::IBlockObject* parent, std::uint32_t id = 1);

    /// Adds the property with the value.
    void SetProperty(const char16_t* name, std::uint32_t value);
    void SetTextProperty(const char16_t* name, Platform::UStringView text);
    std::int32_t GetConst(Platform::UStringView name,
                          Bo_ns::IQXMClass* object,
                          std::uint32_t defaultValue) override;

    std::map<Platform::UString, std::int32_t> Constants;
};

/// A mixer whose number is its block id.
class TFilterMixer : public TFilterObject, public Qvd_ns::IVirtualMixer
{
public:
    TFilterMixer(Bo_ns::IBlockObject* parent, std::uint8_t number)
        : TFilterObject(parent, number)
    {}
    Bo_ns::IBlockObject* AsBO() override { return this; }
};

/// An object that belongs to the mixer of its number.
class TMixerChild : public TFilterObject, public Qvd_ns::IVirtualMixerVirtualChild
{
public:
    TMixerChild(Bo_ns::IBlockObject* parent, std::uint8_t mixer, std::uint32_t id = 1)
        : TFilterObject(parent, id)
        , Mixer(mixer)
    {}
    std::uint8_t GetMixerID() const override { return Mixer; }
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    Qvd_ns::IVirtualMixer* GetVirtualMixer() override { return nullptr; }

    std::uint8_t Mixer;
};

class TFilterFaderCh : public TFilterObject, public Qvd_ns::IFaderCh
{
public:
    TFilterFaderCh(Bo_ns::IBlockObject* parent, std::uint32_t number, std::uint8_t mixer)
        : TFilterObject(parent, number)
        , Mixer(mixer)
    {}
    std::uint32_t GetNumber() const override { return GetID(); }
    std::uint8_t GetMixerNumber() const override { return Mixer; }
    Platform::UString GetLabel() const override { return {}; }
    Qvd_ns::TLogicID* GetReadySignal() override { return nullptr; }
    Qvd_ns::TAudioID* GetSource() override { return nullptr; }
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::ILogicProviderID* GetLogicProvider(std::uint32_t /*index*/, bool /*base*/) override
    {
        return nullptr;
    }

    std::uint8_t Mixer;
};

/// A sum bus of a type; a clean-feed bus names its source fader channel.
class TFilterBus : public TFilterObject,
                   public Qvd_ns::ISumBus,
                   public Qvd_ns::ICleanFeedBus,
                   public Qvd_ns::IVirtualMixerVirtualChild
{
public:
    TFilterBus(Bo_ns::IBlockObject* parent, std::uint8_t type, std::uint8_t mixer)
        : TFilterObject(parent)
        , Type(type)
        , Mixer(mixer)
    {}
    std::uint8_t GetBusType() const override { return Type; }
    std::uint8_t GetMixerID() const override { return Mixer; }
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    Qvd_ns::IVirtualMixer* GetVirtualMixer() override { return nullptr; }
    Qvd_ns::IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return this; }
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::IFaderCh* GetCFSource() override { return Source; }

    std::uint8_t Type;
    std::uint8_t Mixer;
    Qvd_ns::IFaderCh* Source = nullptr;
};

class TFilterKey : public TFilterObject, public Qvd_ns::IKey
{
public:
    TFilterKey(Bo_ns::IBlockObject* parent, std::uint32_t type, Platform::UStringView xmlClass = {})
        : TFilterObject(parent)
        , Type(type)
        , XMLClass(xmlClass)
    {}
    bool IsFunctionClass(Platform::UStringView /*function*/) const override { return false; }
    std::uint32_t GetNumber() const override { return GetID(); }
    std::uint32_t GetKeyType() const override { return Type; }
    Platform::UString GetKeyLabelText() const override { return {}; }
    Platform::UString GetXMLClassName() const override { return XMLClass; }
    Qvd_ns::IKeyCarrier* GetKeyCarrier() override { return nullptr; }
    bool AssignFrom(const Bo_ns::IQXMEditObject& /*source*/) override { return false; }
    bool CanAssignFunction(std::uint16_t /*functionID*/) override { return false; }

    std::uint32_t Type;
    Platform::UString XMLClass;
};

/// Wizard data with "WizMode", the part types it uses and the parts of its MultiIO modules.
class TFilterWizardData : public TFilterObject, public Qvd_ns::IWizardData
{
public:
    TFilterWizardData(Bo_ns::IBlockObject* parent, std::uint32_t mode);
    Qvd_ns::ITFTView* GetMainTFTView() override { return nullptr; }
    bool GetMultiIOModulePart(std::uint32_t module, std::uint32_t& part) override;
    bool IsWizardPartType(std::uint32_t partType) override;

    /// The part of each module, from module 1.
    std::vector<std::uint32_t> Modules;
    std::vector<std::uint32_t> UsedParts;
};

class TFilterAudio : public Testing::TAudioStub
{
public:
    /// Whether one of CleanFeeds names the channel as its source.
    bool IsCleanFeedSource(Qvd_ns::IFaderCh* channel) override
    {
        for (Qvd_ns::ICleanFeedBus* bus : CleanFeeds) {
            if (bus && channel && bus->GetCFSource() == channel)
                return true;
        }
        return false;
    }

    std::vector<Qvd_ns::ICleanFeedBus*> CleanFeeds;
};

class TFilterDevice : public TTestDevice
{
public:
    using TTestDevice::TTestDevice;
    Qvd_ns::IAudio* GetAudio() override { return &Audio; }

    TFilterAudio Audio;
};

/// The project's global data as far as the filters read it: its talkback system.
class TFilterGlobalData : public Qvd_ns::IGlobalData
{
public:
    Qvd_ns::IQVObject* AsQVO() override { return nullptr; }
    Qvd_ns::ITalkbackSystem* GetTalkbackSystem() override { return Talkback; }
    Qvd_ns::IQVDataHWInfo* GetDataHWInfo() override { return nullptr; }
    void InitDefaults() override {}
    Qvd_ns::IColorPalettes* GetColorPalettes() override { return nullptr; }
    Qvd_ns::IPotProviderID* GetPotProviderID() override { return nullptr; }
    Qvd_ns::ILogicProviderID* GetLogicProviderID() override { return nullptr; }

    Qvd_ns::ITalkbackSystem* Talkback = nullptr;
};

class TFilterTalkback : public TFilterObject, public Qvd_ns::ITalkbackSystem
{
public:
    using TFilterObject::TFilterObject;
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::IBaseDevice* GetMatrixDevice() override { return nullptr; }
    void Reinit() override {}
};

class ObjectFiltersFixture : public TQXMDataTest
{
protected:
    ObjectFiltersFixture();
    ~ObjectFiltersFixture() override;

    /// The filter and scheme of the item-id value type; fails the test without them.
    const Bo_ns::TObjectIDFilter& FilterOf(const char16_t* valueType);
    const Bo_ns::TObjectIDSchema& SchemeOf(const char16_t* valueType);
    /// A provider of the value type's scheme with the id that stands alone, as the default
    /// entry and the static items do.
    Bo_ns::TItemIDProvider& Candidate(const char16_t* valueType, std::uint32_t id);
    /// The provider of the object, whose id is the object's block id.
    Bo_ns::TItemIDProvider& ProviderOf(const char16_t* valueType, Bo_ns::IBlockObject& owner);
    /// The ids of the candidates that the value type's filter accepts for the context.
    std::vector<std::uint32_t> Offered(const char16_t* valueType,
                                       const Bo_ns::IQXMClass* context,
                                       const std::vector<Bo_ns::TItemIDProvider*>& candidates);
    /// The ids among the given ones, each a provider without owner, that the filter accepts.
    std::vector<std::uint32_t> OfferedIDs(const char16_t* valueType,
                                          const Bo_ns::IQXMClass* context,
                                          const std::vector<std::uint32_t>& ids);
    /// Unregisters the project classes and registers them again; the candidates made so far
    /// go first, as their schemes do.
    void RegisterAgain();

    std::unique_ptr<Hwinfo_ns::THWInfoDBImpl> Database;
    TTestProject Project;
    TFilterGlobalData GlobalData;
    Testing::TNullQVConfig Settings;
    Testing::TNullQV5App App;
    TFilterDevice First{64, Qvd_ns::IBaseDevice::KindFamily, &Project};
    TFilterDevice Second{65, Qvd_ns::IBaseDevice::KindFamily, &Project};
    TFilterMixer FirstMixer0{&First, 0};
    TFilterMixer FirstMixer1{&First, 1};
    TFilterMixer SecondMixer0{&Second, 0};

private:
    std::vector<std::unique_ptr<Bo_ns::TItemIDProvider>> FCandidates;
};

}  // namespace Testing
