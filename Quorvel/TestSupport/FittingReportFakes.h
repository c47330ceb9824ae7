/*
 * Lets a test assemble a fitting by hand and hand it to the code that reports on it. Res builds
 * the counters for the nodes, Add nests blocks below a node, and AddDSP and AddUnassigned pass the
 * finished trees to the fitter, which a TFitDevice returns once its Fitter is set. Most answers
 * come straight from public fields, so a test can still change them after building.
 */
#pragma once

// A DSP fitting of the test's own for the fitting report: process blocks and DSPs with fixed
// resources, modules, a fitter whose lists the test fills and a device that hands it out.

#include <QXMData/Values/BString.h>
#include <QXMQVData/Dsp/DSP.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Testing {

using TFitCounters = std::array<std::int32_t, 8>;

// Counter i goes to resource index i. A shorter initialiser leaves the rest at zero: {5, 2} sets
// index 0 to 5, index 1 to 2 and the other six to 0.
inline Dspfunctions_ns::TDSPResource Res(const TFitCounters& counters)
{
    Dspfunctions_ns::TDSPResource resource;
    for (std::int32_t i = 0; i < 8; ++i)
        resource.Set(i, counters[static_cast<std::size_t>(i)]);
    return resource;
}

/// A process block or DSP with fixed resources and sub-blocks of the test.
template <class TBase>
class TFitNode : public TBase
{
public:
    // The node has no parent object; its place in the tree comes only from the Subs list that
    // holds it.
    TFitNode(std::uint32_t id,
             Platform::UString name,
             Dspfunctions_ns::TDSPResource used,
             Dspfunctions_ns::TDSPResource capacity = {})
        : TBase(nullptr)
        , Name(std::move(name))
        , Used(used)
        , Capacity(capacity)
    {
        (void)this->SetID(id, 0);
    }

    // The requested class is ignored here and in GetSubProc, so both see the same list and every
    // index below this count is valid.
    std::int32_t CountSubProcs(Qvd_ns::TDSPSubProcClass) override
    {
        return static_cast<std::int32_t>(Subs.size());
    }
    // The node keeps ownership of the block returned. A negative index or one past the end gives
    // null.
    Qvd_ns::IDSPProcessBlock* GetSubProc(std::int32_t index, Qvd_ns::TDSPSubProcClass) override
    {
        return index >= 0 && index < static_cast<std::int32_t>(Subs.size())
                   ? Subs[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }
    Dspfunctions_ns::TDSPResource GetResources() override { return Used; }
    /// A shared-memory function's plug-in memory and second ticks count once per set.
    Dspfunctions_ns::TDSPResource GetResources(Qvd_ns::TMessageIDSet& functions) override
    {
        // A copy, so zeroing the shared parts leaves Used intact for the next call.
        Dspfunctions_ns::TDSPResource resource = Used;
        // With two Shared nodes of one FunctionID and a plug-in memory of 40 each, the first call
        // on a set reports 40 and the second 0. A new set starts again at 40.
        if (Shared && functions.count(Function.FunctionID) != 0) {
            resource.SetMemPlugin(0);
            resource.SetCacheMissTicks(0);
        }
        // Entered for nodes that are not Shared as well, so such a node makes a later Shared one
        // with the same ID report its reduced figures.
        functions.insert(static_cast<std::uint32_t>(Function.FunctionID));
        return resource;
    }
    Dspfunctions_ns::TDSPResource GetCapacity() const override { return Capacity; }
    // Computed on each call, so a change to Used or Capacity shows at once.
    Dspfunctions_ns::TDSPResource GetFreeResources() override { return Capacity - Used; }
    Platform::UString GetBlockName() override { return Name; }
    const Dspfunctions_ns::TDSPFunction& GetFunction() const override { return Function; }

    // Takes ownership of the block and returns this node, not the new one, so chained calls add
    // siblings.
    TFitNode& Add(std::unique_ptr<TFitNode<Qvd_ns::TDSPProcessBlock>> sub)
    {
        Subs.push_back(std::move(sub));
        return *this;
    }

    Platform::UString Name;
    Dspfunctions_ns::TDSPResource Used;
    Dspfunctions_ns::TDSPResource Capacity;
    Dspfunctions_ns::TDSPFunction Function;
    bool Shared = false;
    std::vector<std::unique_ptr<TFitNode<Qvd_ns::TDSPProcessBlock>>> Subs;
};

using TFitBlock = TFitNode<Qvd_ns::TDSPProcessBlock>;

class TFitDSP : public TFitNode<Qvd_ns::TDSP>
{
public:
    using TFitNode::TFitNode;
    // Channels is independent of the sub-blocks; a test sets it itself.
    Qvd_ns::TDSPModuleChannels GetModuleUsedChannels() override { return Channels; }
    Qvd_ns::TDSPModuleChannels Channels;
};

// Answers with the values given at construction. FillDSPResources leaves the DSP as it is, so a
// node keeps the resources its test gave it.
class TFitModule : public Qvd_ns::TDSPModule
{
public:
    TFitModule(std::uint32_t id, std::int32_t count, std::int32_t in, std::int32_t out)
        : ID(id)
        , Count(count)
        , Limits(in, out)
    {}
    std::uint32_t GetBlockID() const override { return ID; }
    std::int32_t GetDSPCount() const override { return Count; }
    Qvd_ns::TDSPModuleChannels GetDSPChannelLimits() const override { return Limits; }
    void FillDSPResources(Qvd_ns::IDSP&) override {}

    std::uint32_t ID;
    std::int32_t Count;
    Qvd_ns::TDSPModuleChannels Limits;
};

/// A fitter whose lists the test fills; a run changes nothing.
class TFitProcessor : public Qvd_ns::TQVObject, public Qvd_ns::IFittingProcessor
{
public:
    explicit TFitProcessor(Bo_ns::IBlockObject* device)
        : TQVObject(device, ChildID, false, 0)
    {}
    // Empties both lists while the rest of the fitter still exists, before any member or base
    // class is destroyed.
    ~TFitProcessor() override
    {
        DSPs.Clear();
        Unassigned.Clear();
    }

    Qvd_ns::IQVObject* GetQVObject() override { return this; }
    // Null for every ID, even when Modules has entries; those are reached through GetDSPModules
    // only.
    Qvd_ns::TDSPModule* GetDSPModule(std::uint32_t) override { return nullptr; }
    bool UpdateFitting() override
    {
        // Lets a test see how often a fitting was requested; the lists stay as filled.
        ++Runs;
        return true;
    }
    bool IsFittingValid() override { return true; }
    std::int32_t GetPluginMask() override { return 1; }
    // The figures from here to GetCFLineType are constants: adding DSPs or blocks does not change
    // the totals or the load.
    std::int32_t CountFunctionUse(std::int32_t) override { return 0; }
    std::int32_t GetTotalTicks() override { return 0; }
    std::int32_t GetTotalMemory() override { return 0; }
    double GetLoad() const override { return 0.0; }
    std::int32_t GetSumBlockType() const override { return 0; }
    std::int32_t GetSumLineType() const override { return 0; }
    std::int32_t GetMaxSumLines() const override { return 0; }
    std::int32_t GetOFBlockType() const override { return 0; }
    std::int32_t GetSOFBlockType() const override { return 0; }
    std::int32_t GetTalkbackBlockType() const override { return 0; }
    std::int32_t GetOFLineType() const override { return 0; }
    std::int32_t GetMinOFCount() const override { return 0; }
    std::int32_t GetMinSOFCount() const override { return 0; }
    std::int32_t GetSOFLineType() const override { return 0; }
    std::int32_t GetSOFInputsDivider() const override { return 0; }
    std::int32_t GetSumInputsDivider() const override { return 0; }
    std::int32_t GetTalkbackLineType() const override { return 0; }
    std::int32_t GetCFLineType() const override { return 0; }
    Qvd_ns::TQVObjectVec* GetDSPs() override { return &DSPs; }
    Qvd_ns::TQVObjectVec* GetUnassignedProcs() override { return &Unassigned; }
    const Qvd_ns::TDSPModuleList& GetDSPModules() override { return Modules; }

    TFitDSP& AddDSP(std::unique_ptr<TFitDSP> dsp)
    {
        // Taken before release() empties the pointer. The reference is returned so that the test
        // can go on setting up the DSP inside the list.
        TFitDSP& added = *dsp;
        (void)DSPs.InsertElem(Bo_ns::END, dsp.release(), false);
        return added;
    }
    // Works like AddDSP, but for blocks that no DSP holds.
    TFitBlock& AddUnassigned(std::unique_ptr<TFitBlock> block)
    {
        TFitBlock& added = *block;
        (void)Unassigned.InsertElem(Bo_ns::END, block.release(), false);
        return added;
    }

    Qvd_ns::TQVObjectVec DSPs{&Qvd_ns::ClassID_TDSP, nullptr, 2, u"DSP", 0};
    Qvd_ns::TQVObjectVec Unassigned{&Qvd_ns::ClassID_TDSPProcessBlock, nullptr, 0,
                                    u"UnassignedProc", 0};
    Qvd_ns::TDSPModuleList Modules;
    int Runs = 0;
};

// The fitter's constructor takes a device, so the device can be made first and Fitter set
// afterwards. The pointer is not owned and is null until then.
class TFitDevice : public TTestDevice
{
public:
    explicit TFitDevice(std::int32_t kind)
        : TTestDevice(1, kind)
    {}
    Bo_ns::IBlockObject* GetDSPFitter() override { return Fitter; }
    Bo_ns::IBlockObject* Fitter = nullptr;
};

/// A unit with a label of its own.
class TLabelUnit : public Qvd_ns::TQVObject, public TNeutralIOUnit
{
public:
    // The label is written during construction, so the unit carries it from the start.
    explicit TLabelUnit(Platform::UString label)
        : TQVObject(nullptr, 1, false, 0)
    {
        (void)GetLabelValue()->SetText(label);
    }
    // Leads from the unit interface back to this object, which holds the label.
    Qvd_ns::IQVObject* AsQVO() override { return this; }
};

}  // namespace Testing
