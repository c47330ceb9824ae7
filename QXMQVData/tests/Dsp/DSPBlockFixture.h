/*
 * Supplies the device, mixers, DSPs and modules that DSP tests run against, with answers the test
 * can set. The fixture links its fitter to the device, and tests then enter functions into the
 * table and create blocks or DSPs in the two vectors. The function table is static and shared by
 * the whole process, so it is emptied both before and after a test. Helpers convert between plain
 * arrays of eight counters and the resource type, so that expectations can be written as lists.
 */
#pragma once

// A device without family objects whose DSP fitter is a fitter of the test, with a vector of
// unassigned blocks and one of DSPs, and DSP functions the test enters into the table.

#include "../Project/ProjectFixture.h"
#include "DSPTestFitter.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Dsp/DSP.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/DSPModule.h>
#include <QXMQVData/Dsp/DSPProcessBlock.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Testing {

/// A mixer with a label and the property "AutomixOn".
class TAutomixMixer : public Qvd_ns::TQVObject, public Qvd_ns::IVirtualMixer
{
public:
    // The property has to be added before its value can be set. The number becomes the object ID,
    // by which TDSPBlockDevice finds the mixer.
    TAutomixMixer(std::uint32_t number, Platform::UStringView label, bool automix)
        : TQVObject(nullptr, number, false, 0)
    {
        (void)GetLabelValue()->SetText(label);
        Bo_ns::TQXMPropertyInfoTypesEx info(u"AutomixOn", Bo_ns::ttypInt8(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(info, FixedGroupName);
        (void)SetPropValue(u"AutomixOn", static_cast<char>(automix ? 1 : 0));
    }

    Bo_ns::IBlockObject* AsBO() override { return this; }
};

class TDSPBlockDevice : public TConstantsDevice
{
public:
    TDSPBlockDevice()
        : TConstantsDevice(nullptr, 1)
    {
        Kind = 0;
    }
    Bo_ns::IBlockObject* GetDSPFitter() override { return Fitter; }
    // Returns the first entry of Mixers with that ID, or null. The number has 8 bits, so a mixer
    // created with number 300 could not be found here.
    Qvd_ns::IVirtualMixer* GetVirtualMixer(std::uint8_t number) override
    {
        for (Qvd_ns::IVirtualMixer* mixer : Mixers)
            if (mixer->AsBO()->GetID() == number)
                return mixer;
        return nullptr;
    }

    // Without an audio object from the test, the base class answers.
    Qvd_ns::IAudio* GetAudio() override { return Audio ? Audio : TConstantsDevice::GetAudio(); }

    // These pointers are borrowed: the device does not delete what they refer to, so the test must
    // keep the objects alive while the device uses them.
    Bo_ns::IBlockObject* Fitter = nullptr;
    Qvd_ns::IAudio* Audio = nullptr;
    std::vector<Qvd_ns::IVirtualMixer*> Mixers;
};

/// A DSP whose own "RESOURCE.DSP_PLUGIN_MASK" the test sets.
class TMaskDSP : public Qvd_ns::TDSP
{
public:
    TMaskDSP(Bo_ns::IBlockObject* owner, std::int32_t mask)
        : TDSP(owner)
        , Mask(mask)
    {}
    std::int32_t GetConst(Platform::UStringView name,
                          Bo_ns::IQXMClass* /*object*/,
                          std::uint32_t defaultValue) override
    {
        // Any other name yields the caller's default, converted to signed: 0xFFFFFFFF comes back
        // as -1.
        return name == u"RESOURCE.DSP_PLUGIN_MASK" ? Mask : static_cast<std::int32_t>(defaultValue);
    }

    std::int32_t Mask;
};

/// A module with fixed channel limits.
class TChannelsModule : public Qvd_ns::TDSPModule
{
public:
    TChannelsModule(std::int32_t channelsIn, std::int32_t channelsOut)
        : Limits(channelsIn, channelsOut)
    {}
    std::uint32_t GetBlockID() const override { return 0; }
    std::int32_t GetDSPCount() const override { return 2; }
    Qvd_ns::TDSPModuleChannels GetDSPChannelLimits() const override { return Limits; }
    // Leaves the DSP untouched, so a module of this class adds no resources of its own through
    // this call.
    void FillDSPResources(Qvd_ns::IDSP& /*dsp*/) override {}

    Qvd_ns::TDSPModuleChannels Limits;
};

class DSPBlockFixture : public ProjectFixture
{
protected:
    using TCounters = std::array<std::int32_t, 8>;

    DSPBlockFixture()
    {
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
        // Assigned in the body because the fitter takes the device's address and is therefore
        // constructed after it.
        Device.Fitter = &Fitter;
    }
    ~DSPBlockFixture() override
    {
        // Blocks and DSPs are emptied while the device and the fitter still exist; the function
        // table goes last, after the blocks that refer to its functions by type.
        Blocks.Clear();
        DSPs.Clear();
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    }

    static Dspfunctions_ns::TDSPResource Resource(const TCounters& counters)
    {
        // Counters left out of a braced list are zero, so {} describes a function that needs no
        // resources. CountersOf is the reverse of this.
        Dspfunctions_ns::TDSPResource resource;
        for (std::int32_t index = 0; index < 8; ++index)
            resource.Set(index, counters[static_cast<std::size_t>(index)]);
        return resource;
    }
    static TCounters CountersOf(const Dspfunctions_ns::TDSPResource& resource)
    {
        TCounters counters{};
        for (std::int32_t index = 0; index < 8; ++index)
            counters[static_cast<std::size_t>(index)] = resource.Get(index);
        return counters;
    }

    /// Enters a function of the id for the DSP type with the counters and its label.
    static void AddFunction(std::int32_t id,
                            std::int32_t dspType,
                            const TCounters& counters,
                            const char16_t* label = u"",
                            std::int32_t pluginID = 0)
    {
        Dspfunctions_ns::TDSPFunction function;
        function.FunctionID = id;
        function.DSPMask = dspType;
        function.PluginID = pluginID;
        function.Resource = Resource(counters);
        function.Label.SetText(label);
        Dspfunctions_ns::TDSPFunctionsInfo::AddFunction(function);
    }

    /// A new block of the type at the end of the unassigned blocks.
    Qvd_ns::TDSPProcessBlock& NewBlock(std::int32_t type, std::uint32_t id = 1)
    {
        // The block is handed to the vector and not deleted here. The ID and the type are set
        // after the insertion, and calls that omit the ID all ask for 1.
        auto* block = new Qvd_ns::TDSPProcessBlock(&Blocks);
        (void)Blocks.InsertElem(Bo_ns::END, block, false);
        (void)block->SetID(id, 0);
        block->SetProcessType(type);
        return *block;
    }

    /// A new DSP of the mask with the id at the end of the DSPs.
    TMaskDSP& NewDSP(std::uint32_t id, std::int32_t mask)
    {
        auto* dsp = new TMaskDSP(&DSPs, mask);
        (void)DSPs.InsertElem(Bo_ns::END, dsp, false);
        (void)dsp->SetID(id, 0);
        return *dsp;
    }

    static Qvd_ns::TDSPProcessBlock& Sub(Qvd_ns::TDSPProcessBlock& block, std::uint32_t index)
    {
        Qvd_ns::TDSPProcessBlock* sub = block.GetSubBlock(index);
        // Throwing makes a missing sub-block fail the test instead of dereferencing null.
        if (!sub)
            throw std::out_of_range("no such sub-block");
        return *sub;
    }

    // The order of these members matters: the fitter and both vectors take the device's address,
    // so it is constructed first and destroyed last.
    TDSPBlockDevice Device;
    TTestDSPFitter Fitter{&Device, 1};
    Qvd_ns::TQVObjectVec Blocks{&Qvd_ns::ClassID_TDSPProcessBlock, &Device, 0, u"UnassignedProc",
                                0};
    Qvd_ns::TQVObjectVec DSPs{&Qvd_ns::ClassID_TDSP, &Device, 2, u"DSP", 0};
};

}  // namespace Testing
