#pragma once

// A family device with a real DSP fitter, DSP modules whose constants and limits the test
// sets, and an audio system, logic and mixers made of small stand-ins.

#include "../Project/ProjectFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Audio/FixedProc.h>
#include <QXMQVData/Dsp/DSP.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/TestSupport/TestAudio.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Testing {

/// A project object with the integer properties the test names.
class TPropsObject : public Qvd_ns::TQVObject
{
public:
    TPropsObject(Bo_ns::IBlockObject* parent, std::uint32_t id)
        : TQVObject(parent, id, false, 0)
    {}
    void SetInt(const char16_t* name, std::int32_t value)
    {
        // The property is added on the first call for a name and only receives a new value on
        // later ones, so a test may call this repeatedly.
        if (!HasProperty(name)) {
            Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypInt32(), Bo_ns::tstorProperty(),
                                                Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
            (void)AddProperty(info, FixedGroupName);
        }
        (void)SetPropValue(name, value);
    }
    using Qvd_ns::TQVObject::HasProperty;
    // Declaring this overload would hide those of the base class, hence the using line above.
    // Presence is found by trying to read the value, which is then dropped.
    bool HasProperty(const char16_t* name)
    {
        Bo_ns::TQXMPropertyData value;
        return AsPropertyManager()->GetPropertyValue(name, value);
    }
};

/// A DSP module with the constants, DSP count, channel limits and DSP capacity the test sets.
class TFitModule : public Qvd_ns::TQVObject, public Qvd_ns::TDSPModule
{
public:
    TFitModule(std::uint32_t id, std::int32_t dsps)
        : TQVObject(nullptr, id, false, 0)
        , DSPs(dsps)
    {}
    std::int32_t GetConst(Platform::UStringView name,
                          Bo_ns::IQXMClass* /*object*/,
                          std::uint32_t /*def*/) override
    {
        // A constant the test did not enter reads as 0, and the default passed by the caller is
        // ignored. A test that counts on such a default has to enter it itself.
        const auto found = Consts.find(Platform::UString(name));
        return found == Consts.end() ? 0 : found->second;
    }
    std::uint32_t GetBlockID() const override { return GetID(); }
    std::int32_t GetDSPCount() const override { return DSPs; }
    Qvd_ns::TDSPModuleChannels GetDSPChannelLimits() const override { return Channels; }
    // Hands over the capacity as it stands at the call, so the test has to set it before the
    // fitter fills its DSPs.
    void FillDSPResources(Qvd_ns::IDSP& dsp) override { dsp.SetCapacity(Capacity); }

    std::int32_t DSPs;
    std::map<Platform::UString, std::int32_t> Consts;
    // Wide enough that channels do not limit a fitting unless the test lowers them.
    Qvd_ns::TDSPModuleChannels Channels{1000, 1000};
    Dspfunctions_ns::TDSPResource Capacity;
};

/// A fixed-processing chain whose functions have the types given.
class TFitFixedProc : public Qvd_ns::TQVObject, public Qvd_ns::IFixedProc
{
public:
    TFitFixedProc(Bo_ns::IBlockObject* parent, std::uint32_t id)
        : TQVObject(parent, id, false, 0)
    {}
    void AddFct(std::int32_t type)
    {
        // The current size serves as the id, so functions are numbered 0, 1, 2 in the order they
        // are added. The type is set as an integer property after the insertion, through the
        // pointer that was just inserted.
        auto* function = new TPropsObject(&Fcts, Fcts.Size());
        (void)Fcts.InsertElem(Bo_ns::END, function, false);
        function->SetInt(u"Type", type);
    }
    Qvd_ns::ISignalProvidingObject* AsSignalProvidingObject() override { return nullptr; }
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::IQVObjectVec* GetFcts() override { return &Fcts; }
    // Stays 0 whatever AddFct has entered; the types can be found only through the functions in
    // GetFcts.
    std::int32_t CountFunctionsOfType(std::uint8_t /*type*/) override { return 0; }
    Platform::UString GetFirstElementName(bool /*shortForm*/, bool /*withDevice*/) override
    {
        return {};
    }
    std::uint32_t GetProcType() const override { return 0; }

    Qvd_ns::TQVObjectVec Fcts{&Qvd_ns::ClassID_TDSPProcessBlock, this, 1, u"Fct", 0};
};

/// A fader channel that only stands on a layer.
class TFitFaderCh : public Qvd_ns::IFaderCh
{
public:
    std::uint32_t GetNumber() const override { return 0; }
    std::uint8_t GetMixerNumber() const override { return 0; }
    Platform::UString GetLabel() const override { return {}; }
    Qvd_ns::TLogicID* GetReadySignal() override { return nullptr; }
    Qvd_ns::TAudioID* GetSource() override { return nullptr; }
    Qvd_ns::IQVObject* AsQVO() override { return nullptr; }
    Qvd_ns::ILogicProviderID* GetLogicProvider(std::uint32_t /*index*/, bool /*base*/) override
    {
        return nullptr;
    }
};

/// A fader of a mixer with a channel on each of the layers given.
class TFitFader : public Qvd_ns::TQVObject,
                  public Qvd_ns::IFader,
                  public Qvd_ns::IVirtualMixerVirtualChild
{
public:
    TFitFader(Bo_ns::IBlockObject* parent, std::uint32_t id, std::uint8_t mixer)
        : TQVObject(parent, id, false, 0)
        , Mixer(mixer)
    {}
    Qvd_ns::IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return this; }
    Qvd_ns::IFaderCh* GetLayerFaderCh(std::uint32_t layer) override
    {
        // One channel object serves all layers of the fader, so the result tells whether a layer
        // is occupied, not which one. With Layers empty the fader stands on none.
        return Layers.contains(layer) ? &Channel : nullptr;
    }
    Bo_ns::IBlockObject* AsBO() override { return this; }
    std::uint8_t GetMixerID() const override { return Mixer; }
    // Refuses the change, so the mixer number stays as constructed unless a test writes the field.
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    Qvd_ns::IVirtualMixer* GetVirtualMixer() override { return nullptr; }

    std::uint8_t Mixer;
    std::set<std::uint32_t> Layers;
    TFitFaderCh Channel;
};

/// A bus of a mixer.
class TFitBus : public TPropsObject,
                public Qvd_ns::ISumBus,
                public Qvd_ns::IVirtualMixerVirtualChild
{
public:
    // Building on TPropsObject lets a test give the bus integer properties with SetInt, which the
    // fader above does not offer.
    TFitBus(Bo_ns::IBlockObject* parent, std::uint32_t id, std::uint8_t mixer)
        : TPropsObject(parent, id)
        , Mixer(mixer)
    {}
    std::uint8_t GetBusType() const override { return 0; }
    std::uint8_t GetMixerID() const override { return Mixer; }
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    Qvd_ns::IVirtualMixer* GetVirtualMixer() override { return nullptr; }
    Qvd_ns::IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return this; }
    Qvd_ns::IQVObject* AsQVO() override { return this; }

    std::uint8_t Mixer;
};

// Audio system whose five lists start empty and are filled by the test. The Add methods append, so
// list order is call order, and they take the id as given without looking for duplicates. All but
// AddOutputFct return the new object for further settings.
class TFitAudio : public TAudioStub
{
public:
    Qvd_ns::IQVObjectVec* GetFixedProcs() override { return &FixedProcs; }
    Qvd_ns::IQVObjectVec* GetFaders() override { return &Faders; }
    Qvd_ns::IQVObjectVec* GetPgmBuses() override { return &PgmBuses; }
    Qvd_ns::IQVObjectVec* GetCleanFeeds() override { return &CleanFeeds; }
    Qvd_ns::IQVObjectVec* GetOutputFcts() override { return &OutputFcts; }

    TFitFixedProc& AddFixedProc(std::uint32_t id)
    {
        auto* proc = new TFitFixedProc(&FixedProcs, id);
        (void)FixedProcs.InsertElem(Bo_ns::END, proc, false);
        return *proc;
    }
    TFitFader& AddFader(std::uint32_t id, std::uint8_t mixer)
    {
        auto* fader = new TFitFader(&Faders, id, mixer);
        (void)Faders.InsertElem(Bo_ns::END, fader, false);
        return *fader;
    }
    TFitBus& AddBus(std::uint32_t id, std::uint8_t mixer)
    {
        auto* bus = new TFitBus(&PgmBuses, id, mixer);
        (void)PgmBuses.InsertElem(Bo_ns::END, bus, false);
        return *bus;
    }
    void AddOutputFct(std::uint32_t id)
    {
        (void)OutputFcts.InsertElem(Bo_ns::END, new TPropsObject(&OutputFcts, id), false);
    }

    Qvd_ns::TQVObjectVec FixedProcs{&Qvd_ns::ClassID_TDSPProcessBlock, nullptr, 1, u"FP", 0};
    Qvd_ns::TQVObjectVec Faders{&Qvd_ns::ClassID_TDSPProcessBlock, nullptr, 2, u"Fader", 0};
    Qvd_ns::TQVObjectVec PgmBuses{&Qvd_ns::ClassID_TDSPProcessBlock, nullptr, 3, u"Bus", 0};
    // Has no Add method here, so a test that needs clean feeds inserts them into this list itself.
    Qvd_ns::TQVObjectVec CleanFeeds{&Qvd_ns::ClassID_TDSPProcessBlock, nullptr, 4, u"CF", 0};
    Qvd_ns::TQVObjectVec OutputFcts{&Qvd_ns::ClassID_TDSPProcessBlock, nullptr, 5, u"OF", 0};
};

/// A logic container that lists the detectors the test adds.
class TFitLogic : public Qvd_ns::ILogic
{
public:
    std::int32_t ListLevelDetectors(Bo_ns::TObjectsList& list) override
    {
        // Appends to the caller's list without clearing it. The result counts the detectors held
        // here, which is less than the list's size if the caller had entries before.
        for (auto& detector : Detectors)
            list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMClass*>(detector.get()), 0, u"", 0));
        return static_cast<std::int32_t>(Detectors.size());
    }
    TPropsObject& Add(std::uint32_t id, std::int32_t mode, std::int32_t format = 0)
    {
        // Held by unique_ptr, so the returned reference stays valid when the vector grows with
        // later detectors.
        Detectors.push_back(std::make_unique<TPropsObject>(nullptr, id));
        Detectors.back()->SetInt(u"Mode", mode);
        Detectors.back()->SetInt(u"Format", format);
        return *Detectors.back();
    }

    std::vector<std::unique_ptr<TPropsObject>> Detectors;
};

/// A device of the kind the test sets whose hardware fitting answers HWAnswer.
class TFitDevice : public TConstantsDevice
{
public:
    TFitDevice()
        : TConstantsDevice(nullptr, 1)
    {}
    std::int32_t DoUpdateHWFitting(std::uint8_t /*option*/) override
    {
        // Counts the calls, so a test can tell whether the hardware fitting was run and not merely
        // asked for its state. Both methods give the same HWAnswer.
        ++HWRuns;
        return HWAnswer;
    }
    std::int32_t GetHWFittingState() const override { return HWAnswer; }
    Bo_ns::IBlockObject* GetDSPFitter() override { return Fitter; }
    void GetDSPModules(std::vector<Qvd_ns::TDSPModule*>& list) override
    {
        // Adds behind whatever the list already holds, in the order in which the modules were
        // entered.
        list.insert(list.end(), Modules.begin(), Modules.end());
    }
    Qvd_ns::IAudio* GetAudio() override { return Audio; }
    Qvd_ns::ILogic* GetLogic() override { return Logic; }
    Qvd_ns::IVirtualMixer* GetVirtualMixer(std::uint8_t number) override
    {
        // Searches by id and not by position, so mixer 3 is found even if it is the only one.
        // Elements that are no virtual mixers are passed over, and an unknown number gives null.
        for (std::uint32_t index = 0; index < GetVirtualMixers().Size(); ++index) {
            auto* mixer =
                dynamic_cast<Qvd_ns::IVirtualMixer*>(GetVirtualMixers().GetByIndex(index));
            if (mixer && mixer->AsBO()->GetID() == number)
                return mixer;
        }
        return nullptr;
    }

    std::int32_t HWAnswer = FittingDone;
    int HWRuns = 0;
    Bo_ns::IBlockObject* Fitter = nullptr;
    std::vector<Qvd_ns::TDSPModule*> Modules;
    Qvd_ns::IAudio* Audio = nullptr;
    Qvd_ns::ILogic* Logic = nullptr;
};

class FittingFixture : public ProjectFixture
{
protected:
    using TCounters = std::array<std::int32_t, 8>;
    // The DSP type under which AddFunction enters functions by default. A module meant to run them
    // needs the same value as its mask in AddModule.
    static constexpr std::int32_t Mask = 4;

    FittingFixture()
    {
        // Functions left by an earlier test in the same process would otherwise take part in this
        // one.
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
        // The pointers are set here because the device is built before the fitter, audio and logic
        // it points to.
        Device.Fitter = &Fitter;
        Device.Audio = &Audio;
        Device.Logic = &Logic;
    }
    ~FittingFixture() override
    {
        // Has to come before the members are destroyed: the fitter is still whole here, as are the
        // modules, audio and logic.
        Fitter.GetDSPs()->Clear();
        Fitter.GetUnassignedProcs()->Clear();
        Device.GetVirtualMixers().ClearWithoutNotify();
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    }

    static Dspfunctions_ns::TDSPResource Resource(const TCounters& counters)
    {
        Dspfunctions_ns::TDSPResource resource;
        // The loop bound has to match the size of TCounters. The position in the array is the
        // counter's index, so the last two numbers are the channels in and out.
        for (std::int32_t index = 0; index < 8; ++index)
            resource.Set(index, counters[static_cast<std::size_t>(index)]);
        return resource;
    }
    /// Enters a function of the id for the DSP type, the fixture's unless given.
    static void AddFunction(std::int32_t id,
                            const TCounters& counters,
                            std::int32_t maxPerDSP = 0,
                            std::int32_t maxPerDevice = 0,
                            std::int32_t dspType = Mask)
    {
        // The function is entered under its id together with the DSP type, so one id can be given
        // different counters for two types. Limits not passed are stored as 0.
        Dspfunctions_ns::TDSPFunction function;
        function.FunctionID = id;
        function.DSPMask = dspType;
        function.Resource = Resource(counters);
        function.MaxPerDSP = maxPerDSP;
        function.MaxPerDevice = maxPerDevice;
        Dspfunctions_ns::TDSPFunctionsInfo::AddFunction(function);
    }
    /// A module of the id with the DSPs, the mask and the fitting constants given.
    TFitModule& AddModule(std::uint32_t id,
                          std::int32_t dsps,
                          std::int32_t mask,
                          const TCounters& capacity = {1000, 1000, 1000, 1000, 100, 0, 1000, 1000})
    {
        // The fixture owns the module and the device only points to it. As the vector holds
        // unique_ptrs, both that pointer and the returned reference survive further calls.
        Modules.push_back(std::make_unique<TFitModule>(id, dsps));
        TFitModule& module = *Modules.back();
        // The only constant set here; others read as 0 until the test writes them into Consts.
        module.Consts[u"RESOURCE.DSP_PLUGIN_MASK"] = mask;
        module.Capacity = Resource(capacity);
        // The order of the AddModule calls is the order in which the device lists its modules.
        Device.Modules.push_back(&module);
        return module;
    }
    Qvd_ns::TDSP& DSP(std::uint32_t index)
    {
        // The index must be below the number of DSPs, so a test checks the size first. An element
        // of another type throws std::bad_cast instead of giving null.
        return dynamic_cast<Qvd_ns::TDSP&>(*Fitter.GetDSPs()->GetByIndex(index));
    }
    /// A block of the type and id at the end of the unassigned blocks.
    Qvd_ns::TDSPProcessBlock& Unassigned(std::int32_t type, std::uint32_t id)
    {
        // The block is built on the fitter's own list and inserted there before it gets its id and
        // type, so anything that runs on insertion sees it without them. The returned reference
        // stays usable for further settings.
        Qvd_ns::TQVObjectVec& blocks = *Fitter.GetUnassignedProcs();
        auto* block = new Qvd_ns::TDSPProcessBlock(&blocks);
        (void)blocks.InsertElem(Bo_ns::END, block, false);
        (void)block->SetID(id, 0);
        block->SetProcessType(type);
        return *block;
    }

    TFitDevice Device;
    Qvd_ns::TFittingProcessor Fitter{&Device};
    TFitAudio Audio;
    TFitLogic Logic;
    std::vector<std::unique_ptr<TFitModule>> Modules;
};

}  // namespace Testing
