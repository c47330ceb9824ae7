/*
 * Models one signal processor during fitting: it takes process blocks, knows its capacity and
 * rates how much room it has left. Blocks are moved in through AddBlock, which takes them out of
 * their former vector. Channels are limited per module and not per DSP, so the channel methods add
 * up all DSPs of the same module in the holding vector, and the free score combines that with the
 * DSP's own free resources.
 */
#include "DSP.h"

#include "FittingProcessor.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;
using Dspfunctions_ns::TDSPResource;

namespace {}  // namespace

TDSP::TDSP(IBlockObject* owner)
    : TDSPProcessBlock(owner, DSPProcessType::DSPRoot)
{
    SetClassID(&ClassID_TDSP, TQXMVarParam());
}

TDSP::~TDSP() = default;

std::unique_ptr<IQXMClass> TDSP::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TDSP>(parent);
}

void TDSP::DoIOObject(TBlockFilter*& filter)
{
    if (filter->GetIOState() != ioWrite)
        return;
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        // The channel counts are worked out from the resources in use at the moment of writing and
        // narrowed to 16 bits.
        const TDSPResource used = GetResources();
        auto channelsIn = static_cast<unsigned short>(used.GetChIn());
        auto channelsOut = static_cast<unsigned short>(used.GetChOut());
        (void)filter->DoIO(u"ChannelsIn", channelsIn);
        (void)filter->DoIO(u"ChannelsOut", channelsOut);
    }
    if ((filter->GetFlags() & bffValuesOnly) == 0) {
        IBlockObject* subProcs = &GetSubProcessing();
        (void)filter->DoIONamedBO(u"&SubProcs", subProcs, SubProcsMode);
    }
}

void TDSP::SetCapacity(const TDSPResource& capacity)
{
    // The plugin mask comes from the DSP's own constants, with 0 when none is defined.
    SetDSPType(static_cast<std::uint32_t>(GetConst(u"RESOURCE.DSP_PLUGIN_MASK", nullptr, 0)));
    SetCapacityRecord(capacity);
}

void TDSP::AddBlock(IDSPProcessBlock* block)
{
    // Null, a block of another implementation and the DSP itself are ignored without any message.
    auto* taken = block ? dynamic_cast<TDSPProcessBlock*>(block->GetQVObject()) : nullptr;
    if (!taken || taken == this)
        return;
    TQVObjectVec& subs = GetSubProcessing();
    for (std::uint32_t position = 0; position < subs.Size(); ++position) {
        TDSPProcessBlock* sub = GetSubBlock(position);
        // Each added block uses up at most one reserved channel: with two reserved blocks present,
        // one remains. Leaving the loop at once also matters because the deletion shifts the later
        // positions.
        if (sub && sub->GetProcessType() == DSPProcessType::ReservedChannel) {
            subs.Delete(position);
            break;
        }
    }
    // Out of its vector first, so that one vector owns it at any time; the caller's removal
    // from the unassigned blocks then finds nothing left to do.
    if (TQVObjectVec* holder = taken->GetHoldingVector())
        (void)holder->Remove(static_cast<const IBlockObject&>(*taken));
    AppendCounted(*taken);
    EnterSubProcType(taken->GetProcessType(), TDSPSubProcClass::Standard);
}

TDSPModuleChannels TDSP::GetModuleChannels()
{
    IFittingProcessor* fitter = GetFitter();
    // Without a fitter or a matching module the limits are those of a default-made
    // TDSPModuleChannels.
    TDSPModule* module = fitter ? fitter->GetDSPModule(GetModuleID()) : nullptr;
    return module ? module->GetDSPChannelLimits() : TDSPModuleChannels();
}

TDSPModuleChannels TDSP::GetModuleUsedChannels()
{
    std::int64_t channelsIn = 0;
    std::int64_t channelsOut = 0;
    const auto add = [&](TDSP& dsp) {
        const TDSPResource used = dsp.GetResources();
        channelsIn += used.GetChIn();
        channelsOut += used.GetChOut();
    };
    // A DSP outside any vector has no siblings to find, so it counts only itself.
    TQVObjectVec* holder = GetHoldingVector();
    if (!holder) {
        add(*this);
        return {static_cast<std::int32_t>(channelsIn), static_cast<std::int32_t>(channelsOut)};
    }
    // The count moves with every element and every id change of the holder.
    if (FModuleDSPsHolder != holder || FModuleDSPsChange != holder->GetChangeCount()
        || FModuleDSPs.empty()) {
        FModuleDSPs.clear();
        for (std::uint32_t position = 0; position < holder->Size(); ++position) {
            auto* dsp = dynamic_cast<TDSP*>(holder->GetByIndex(position));
            // The module id is the id without its low eight bits: ids 0x0300 and 0x0302 both
            // belong to module 3 and are summed together.
            if (dsp && dsp->GetModuleID() == GetModuleID())
                FModuleDSPs.push_back(dsp);
        }
        FModuleDSPsHolder = holder;
        FModuleDSPsChange = holder->GetChangeCount();
    }
    // Only the list of DSPs is cached. Their resources are read anew on each call, as blocks may
    // be placed without the holder changing.
    for (TDSP* dsp : FModuleDSPs)
        add(*dsp);
    return {static_cast<std::int32_t>(channelsIn), static_cast<std::int32_t>(channelsOut)};
}

TDSPModuleChannels TDSP::GetFreeChannels()
{
    const TDSPModuleChannels limits = GetModuleChannels();
    const TDSPModuleChannels used = GetModuleUsedChannels();
    // Can go below zero: a limit of 32 with 40 in use gives -8.
    return {static_cast<std::int32_t>(static_cast<std::int64_t>(limits.GetIn()) - used.GetIn()),
            static_cast<std::int32_t>(static_cast<std::int64_t>(limits.GetOut()) - used.GetOut())};
}

double TDSP::GetFreeScore()
{
    const TDSPResource free = GetFreeResources();
    const TDSPModuleChannels freeChannels = GetFreeChannels();
    // Free resources are rated against this DSP's capacity, free channels against the whole
    // module's limits, so DSPs of one module share the second part.
    return free.GetLoad(GetCapacity()) + freeChannels.GetLoad(GetModuleChannels());
}

}  // namespace Qvd_ns
