/*
 * Runs the fitting of a device and keeps its result. InitDSPs reads the modules, their constants
 * and DSPs; UpdateFitting then builds the blocks, runs the placement steps and stores validity and
 * load. IsFittingValid starts such a run on its own if none has taken place yet. FAttempt survives
 * a run, so that a failed run makes the next one use the other strategy. The load and the totals
 * are read from the DSPs as the last run left them.
 */
#include "FittingProcessor.h"

#include "DSP.h"
#include "DSPBlockLookups.h"
#include "FittingSources.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMUtil/Log/FunctionProf.h>

#include <algorithm>
#include <set>

namespace Qvd_ns {

using namespace Bo_ns;
using Dspfunctions_ns::TDSPFunction;
using Dspfunctions_ns::TDSPFunctionsInfo;
using Dspfunctions_ns::TDSPResource;

namespace {

// Indexed by TConstant, so the entries must stay in the order of that enumeration; InitDSPs reads
// the values into FConstants by the same index.
constexpr const char16_t* ConstantNames[TFittingProcessor::ConstantCount] = {
    u"RESOURCE.FIT_MACRO_PROC_SUMBLOCK",
    u"RESOURCE.FIT_MACRO_PROC_SUMLINE",
    u"RESOURCE.FIT_MACRO_PROC_CFLINE",
    u"RESOURCE.FIT_MACRO_PROC_OFBLOCK",
    u"RESOURCE.FIT_MACRO_PROC_OFLINE",
    u"RESOURCE.FIT_MACRO_PROC_SOFBLOCK",
    u"RESOURCE.FIT_MACRO_PROC_SOFLINE",
    u"RESOURCE.FIT_MACRO_PROC_TALKBACKBLOCK",
    u"RESOURCE.FIT_MACRO_PROC_TALKBACKLINE",
    u"RESOURCE.SUM_INPUTS_DIVIDER",
    u"RESOURCE.MAX_SUM_LINES",
    u"RESOURCE.SOF_INPUTS_DIVIDER",
    u"RESOURCE.MIN_SOF_COUNT",
    u"RESOURCE.MIN_OF_COUNT",
    u"RESOURCE.FIT_MACRO_PROC_LEVELDETECT",
    u"RESOURCE.FIT_MACRO_PROC_LEVELDETECT_TP",
    u"RESOURCE.FIT_MACRO_PROC_LOUDNESS",
    u"RESOURCE.FIT_MACRO_PROC_STAGEBOXCTRL",
    u"RESOURCE.FIT_MACRO_PROC_FIXED_PROC",
    u"RESOURCE.FIT_MACRO_PROC_FADER_PROC",
    u"RESOURCE.FIT_MACRO_PROC_MC_FADER_PROC",
    u"RESOURCE.FIT_MACRO_PROC_DOWNMIX",
};

constexpr const char16_t* PluginMaskName = u"RESOURCE.DSP_PLUGIN_MASK";
constexpr const char16_t* MaxFadersName = u"RESOURCE.MAX_FADERS";

// A fitting of one of these kinds runs when it is asked for its validity.
constexpr std::int32_t FittedKinds[] = {2, 3, IBaseDevice::KindFamily};

// The filter flags under which the DSP tree is not written.
constexpr std::uint16_t NoDSPTreeFlags = 0x0400 | 0x0800 | 0x1000;
constexpr std::uint32_t DSPTreeMode = 2;

// The functions a level detector runs, by what it measures.
constexpr std::int32_t EBUMeterNet = 0x34;
constexpr std::int32_t LVNetTruePeak = 0x3E;
constexpr std::int32_t LVNet = 0x29;

}  // namespace

// The device is both the parent and, through the cast, FDevice. An object of another class leaves
// FDevice null, which is why most methods test Device() first.
TFittingProcessor::TFittingProcessor(IBlockObject* device)
    : TQVObject(device, ChildID, false, 0)
    , FDevice(dynamic_cast<IBaseDevice*>(device))
    , FDSP(&ClassID_TDSP, this, DSPsID, u"DSP", 0)
    , FUnassignedProc(&ClassID_TDSPProcessBlock, this, UnassignedID, u"UnassignedProc", 0)
{}

// Empties both vectors while the other members, such as the constants, still exist.
TFittingProcessor::~TFittingProcessor()
{
    FDSP.Clear();
    FUnassignedProc.Clear();
}

// A value outside the enumeration gives an empty name instead of reading past the table.
const char16_t* TFittingProcessor::ConstName(TConstant constant)
{
    return constant >= 0 && constant < ConstantCount ? ConstantNames[constant] : u"";
}

IBaseDevice* TFittingProcessor::Device() const
{
    return FDevice;
}

// Reads a constant through the device, or through this object if there is no device to ask.
std::int32_t TFittingProcessor::DeviceConst(Platform::UStringView name)
{
    auto* device = dynamic_cast<TQVObject*>(FDevice);
    return (device ? device : this)->GetConst(name, nullptr, 0);
}

std::int32_t TFittingProcessor::ModuleConst(TDSPModule& module, Platform::UStringView name)
{
    // The constants of a module are those of its hardware part, which the unit reads.
    auto* part = dynamic_cast<TQVObject*>(&module);
    return part ? part->GetConst(name, nullptr, 0) : 0;
}

// The DSP tree is written for output only and skipped on reading; the unassigned blocks are not
// written at all. The ID is set back to ChildID afterwards in either case.
void TFittingProcessor::DoIOObject(TBlockFilter*& filter)
{
    if (filter->GetIOState() == ioWrite && (filter->GetFlags() & NoDSPTreeFlags) == 0) {
        IBlockObject* dsps = &FDSP;
        (void)filter->DoIONamedBO(u"&DSPs", dsps, DSPTreeMode);
    } else if (filter->GetIOState() == ioRead) {
        // Fitting results are recomputed, never taken from a file.
        filter->SkipBlock(DSPsID, true);
    }
    (void)SetID(ChildID, 0);
}

// Makes the DSPs anew from the modules because reading skips them. No blocks are placed here; that
// takes a run of UpdateFitting.
void TFittingProcessor::AfterUpgradeData(TBlockFilter& /*filter*/)
{
    (void)InitDSPs();
}

// Looks in the map that InitDSPs fills, so it gives null before the first run of InitDSPs and for
// an unknown ID.
TDSPModule* TFittingProcessor::GetDSPModule(std::uint32_t moduleID)
{
    const auto found = FModulesByID.find(moduleID);
    return found == FModulesByID.end() ? nullptr : found->second;
}

// During a run the buses of the own device are listed once and then read by index, which saves a
// search for each line. Outside a run, or for another device, the search is made afresh, because a
// kept list could be out of date.
IQVObject* TFittingProcessor::FindBus(IBaseDevice& device, std::uint32_t index)
{
    if (!FInRun || &device != Device())
        return DSPBlockLookups::FindBusByIndex(device, index);
    // A flag of its own marks the list as made, so that a device without buses does not have it
    // built again on each call.
    if (!FRunBusesListed) {
        FRunBuses = DSPBlockLookups::ListBusesByIndex(device);
        FRunBusesListed = true;
    }
    return index < FRunBuses.size() ? FRunBuses[index] : nullptr;
}

// Performs one complete attempt. A failure does not lead to a second try within the call; it only
// changes the strategy for the next one.
bool TFittingProcessor::UpdateFitting()
{
    const Qxminfo_ns::TFunctionProf profile(u"TFittingProcessor::UpdateFitting");
    // The run's list of buses holds for this run only, also when a step throws.
    struct TRun
    {
        TFittingProcessor& Fitter;
        explicit TRun(TFittingProcessor& fitter)
            : Fitter(fitter)
        {
            Fitter.FInRun = true;
        }
        TRun(const TRun&) = delete;
        TRun& operator=(const TRun&) = delete;
        ~TRun()
        {
            Fitter.FInRun = false;
            Fitter.FRunBusesListed = false;
            Fitter.FRunBuses.clear();
        }
    } const run(*this);
    bool ok = true;
    IBaseDevice* device = Device();
    // A family device has to complete its hardware fitting first. If that fails, the DSPs are not
    // rebuilt and keep their former state.
    if (device && device->DeviceKind() == IBaseDevice::KindFamily)
        ok = device->DoUpdateHWFitting(0) == IBaseDevice::FittingDone;
    // Set for a failed run too, so that IsFittingValid does not repeat the run at every question.
    FFittingRun = true;
    if (ok) {
        (void)InitDSPs();
        // The result of InitDSPs is not needed, as BuildMacroBlocks decides whether a device
        // without DSPs is acceptable.
        ok = BuildMacroBlocks();
        using TStep = bool (TFittingProcessor::*)();
        static constexpr TStep DefaultOrder[] = {
            &TFittingProcessor::PlaceOutputBlocks, &TFittingProcessor::PlaceSumBlocks,
            &TFittingProcessor::PlaceStageboxBlocks, &TFittingProcessor::PlaceRemainingBlocks};
        // The second attempt places the remaining kinds first, while the DSPs are still empty, and
        // the sum blocks last. Both tables need the same number of steps, because the loop takes
        // its length from the first.
        static constexpr TStep AlternativeOrder[] = {
            &TFittingProcessor::PlaceRemainingBlocks, &TFittingProcessor::PlaceStageboxBlocks,
            &TFittingProcessor::PlaceOutputBlocks, &TFittingProcessor::PlaceSumBlocks};
        const TStep* steps = FAttempt == 0 ? DefaultOrder : AlternativeOrder;
        for (std::size_t index = 0; ok && index < std::size(DefaultOrder); ++index)
            ok = (this->*steps[index])();
        // Toggles between 0 and 1: after a failed attempt 0 the next call runs attempt 1, and
        // after a failed attempt 1 attempt 0 again. A success keeps the attempt that worked.
        if (!ok)
            FAttempt = FAttempt == 0 ? 1 : 0;
    }
    FFittingValid = ok;
    FLoad = ok ? CalcLoad() : FailedLoad;
    return ok;
}

// Devices of other kinds are not fitted and count as valid. For the fitted kinds the first
// question starts the run, and later ones return the stored result.
bool TFittingProcessor::IsFittingValid()
{
    IBaseDevice* device = Device();
    const std::int32_t kind = device ? device->DeviceKind() : 0;
    if (std::find(std::begin(FittedKinds), std::end(FittedKinds), kind) == std::end(FittedKinds)) {
        FFittingValid = true;
        return true;
    }
    if (!FFittingRun)
        FFittingValid = UpdateFitting();
    return FFittingValid;
}

// Before InitDSPs has run, the mask is looked up in the modules on each call and not stored;
// afterwards the stored one is returned. In both cases the first module with a mask other than 0
// decides.
std::int32_t TFittingProcessor::GetPluginMask()
{
    if (FConstantsRead || !Device())
        return FPluginMask;
    TDSPModuleList modules;
    Device()->GetDSPModules(modules);
    for (TDSPModule* module : modules) {
        const std::int32_t mask = module ? ModuleConst(*module, PluginMaskName) : 0;
        if (mask != 0)
            return mask;
    }
    return 0;
}

// Resets everything that comes from the hardware and builds it again, so it can be called
// repeatedly. All DSPs are replaced, and pointers to the former ones become invalid. Returns
// whether there is at least one DSP.
bool TFittingProcessor::InitDSPs()
{
    FConstants.fill(0);
    FModuleCount = 0;
    FPluginMask = 0;
    FRemainingKinds.clear();
    FDSP.Clear();
    FDSPModules.clear();
    FModulesByID.clear();
    // From here on the blocks and DSPs made ask this run's mask.
    FConstantsRead = true;
    if (IBaseDevice* device = Device())
        device->GetDSPModules(FDSPModules);
    FModuleCount = static_cast<std::int32_t>(FDSPModules.size());
    for (TDSPModule* module : FDSPModules) {
        // Null entries are skipped but have been counted in FModuleCount. If two modules share an
        // ID, the map keeps the first.
        if (!module)
            continue;
        (void)FModulesByID.emplace(module->GetModuleID(), module);
        // The constants are read along with the mask until a mask is found, so they come from the
        // first module with one. If no module has a mask, those of the last module remain.
        if (FPluginMask == 0) {
            FPluginMask = ModuleConst(*module, PluginMaskName);
            for (std::int32_t index = 0; index < ConstantCount; ++index)
                FConstants[static_cast<std::size_t>(index)] =
                    ModuleConst(*module, ConstantNames[index]);
        }
        const std::int32_t count = module->GetDSPCount();
        // The DSPs are appended module by module, and CalcLoad relies on this order to tell which
        // belong together. The ID holds the module ID above the index bits, from which the module
        // can be told again.
        for (std::int32_t index = 0; index < count; ++index) {
            auto* dsp = new TDSP(&FDSP);
            (void)FDSP.InsertElem(END, dsp, false);
            (void)dsp->SetID((module->GetModuleID() << TDSP::DSPsPerModuleShift)
                                 + static_cast<std::uint32_t>(index),
                             0);
            module->FillDSPResources(*dsp);
        }
    }
    // These kinds are left to PlaceRemainingBlocks. The set can only be filled now, since the type
    // numbers come from the constants read above.
    for (const TConstant kind : {ConstLevelDetect, ConstLevelDetectTP, ConstLoudness,
                                 ConstFixedProc, ConstFaderProc, ConstMCFaderProc, ConstDownmix})
        FRemainingKinds.insert(static_cast<std::uint32_t>(Const(kind)));
    return FDSP.Size() != 0;
}

// Counts how often the device's audio objects use a function, going by the setup and not by the
// blocks. CheckFunctionLimits compares the number with the limit per device.
std::int32_t TFittingProcessor::CountFunctionUse(std::int32_t functionID)
{
    const TDSPFunction* function = TDSPFunctionsInfo::GetFunctionPtr(
        static_cast<std::uint32_t>(functionID), static_cast<std::uint32_t>(FPluginMask));
    if (!function)
        return 0;
    std::set<std::int32_t> ids;
    // Functions of one plugin group share a limit. If 10 and 11 form a group and are used three
    // times and twice, the count is 5 for either.
    if (!function->PluginGroup.empty()) {
        if (IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB()) {
            TObjectsList terms;
            (void)database->GetKeyTerms(function->PluginGroup, terms, nullptr);
            for (const TListObject& term : terms)
                ids.insert(term.GetID());
        }
    }
    // Without a group, or if the database gives no members, the function is counted alone.
    if (ids.empty())
        ids.insert(functionID);
    const auto counted = [&ids](std::int32_t id) { return ids.contains(id) ? 1 : 0; };

    std::int32_t count = 0;
    IBaseDevice* device = Device();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    if (audio) {
        FittingSources::ForEachFixedProcFunction(
            *audio, [&](std::int32_t type) { count += counted(type); });
        for (std::uint32_t layer = 0; layer < FittingSources::LayerCount; ++layer)
            FittingSources::ForEachLayer(*audio, layer, [&](std::uint32_t, TLayer& fader) {
                FittingSources::ForEachPlugin(fader,
                                              [&](std::int32_t id) { count += counted(id); });
            });
    }
    if (device) {
        FittingSources::ForEachLevelDetector(*device, [&](IQVObject& detector) {
            // Detectors are matched by the function ID itself, not by the group. A true peak
            // detector counts for LVNetTruePeak, any other for LVNet, and a loudness detector for
            // EBUMeterNet as well; as one ID is asked for, a detector adds at most 1.
            const std::int32_t mode = DSPBlockLookups::IntProperty(detector, u"Mode");
            if (mode == FittingSources::LoudnessMode && functionID == EBUMeterNet)
                ++count;
            if ((functionID == LVNetTruePeak && mode == FittingSources::TruePeakMode)
                || (functionID == LVNet && mode != FittingSources::TruePeakMode))
                ++count;
        });
    }
    return count;
}

// Gives the load in percent as that of the scarcest resource: 30 percent of the ticks and 50
// percent of the memory give 50. Rows 0 to 5 are the DSP counters summed over all DSPs, 6 and 7
// the module channels and 8 the faders. The result is not capped at 100.
double TFittingProcessor::CalcLoad()
{
    constexpr std::size_t Rows = 9;
    constexpr std::size_t FaderRow = 8;
    double used[Rows] = {};
    double cap[Rows] = {};
    std::uint32_t next = 0;
    for (TDSPModule* module : FDSPModules) {
        const std::int32_t count = module ? module->GetDSPCount() : 0;
        // A module without DSPs owns none of the vector's DSPs, so it adds no channels.
        if (count <= 0)
            continue;
        TDSP* first = DSPAt(next);
        if (!first)
            break;
        // The channels belong to the module as a whole, so they are taken once from its first DSP;
        // adding them for each DSP would count them several times.
        const TDSPModuleChannels usedChannels = first->GetModuleUsedChannels();
        const TDSPModuleChannels limits = first->GetModuleChannels();
        used[6] += usedChannels.GetIn();
        used[7] += usedChannels.GetOut();
        cap[6] += limits.GetIn();
        cap[7] += limits.GetOut();
        for (std::int32_t index = 0; index < count; ++index) {
            TDSP* dsp = DSPAt(next);
            if (!dsp)
                break;
            // Runs on across the modules, in step with the order in which InitDSPs appended the
            // DSPs.
            ++next;
            const TDSPResource resources = dsp->GetResources();
            const TDSPResource capacity = dsp->GetCapacity();
            for (std::int32_t counter = 0; counter <= TDSPResource::IndexCacheMissTicks;
                 ++counter) {
                used[counter] += resources.Get(counter);
                cap[counter] += capacity.Get(counter);
            }
        }
    }
    cap[FaderRow] = DeviceConst(MaxFadersName);
    IAudio* audio = Device() ? Device()->GetAudio() : nullptr;
    used[FaderRow] = audio ? FittingSources::CountUsedLayers(*audio) : 0;
    // Faders within the maximum weigh only 90 percent, so 40 of 40 show as 90 and not as a full
    // device. Above the maximum nothing is taken off: 42 of 40 give 105.
    if (cap[FaderRow] != 0.0 && used[FaderRow] / cap[FaderRow] <= 1.0)
        used[FaderRow] *= 0.9;
    double load = 0.0;
    // A resource without capacity is left out, which also avoids a division by zero.
    for (std::size_t row = 0; row < Rows; ++row)
        if (used[row] != 0.0 && cap[row] != 0.0)
            load = std::max(load, 100.0 * used[row] / cap[row]);
    return load;
}

// Sums in 64 bits, so that only the final result is narrowed to 32 bits.
std::int32_t TFittingProcessor::GetTotalTicks()
{
    std::int64_t ticks = 0;
    for (std::uint32_t index = 0; index < FDSP.Size(); ++index)
        if (TDSP* dsp = DSPAt(index))
            ticks += dsp->GetResources().GetTicks();
    return static_cast<std::int32_t>(ticks);
}

// Adds code and data memory of all DSPs; the plugin memory is not included.
std::int32_t TFittingProcessor::GetTotalMemory()
{
    std::int64_t memory = 0;
    for (std::uint32_t index = 0; index < FDSP.Size(); ++index) {
        if (TDSP* dsp = DSPAt(index)) {
            const TDSPResource resources = dsp->GetResources();
            memory += static_cast<std::int64_t>(resources.GetMemCode()) + resources.GetMemData();
        }
    }
    return static_cast<std::int32_t>(memory);
}

// Gives null for an index past the end as well as for an element of another class, so callers need
// only one test.
TDSP* TFittingProcessor::DSPAt(std::uint32_t index) const
{
    return index < FDSP.Size() ? dynamic_cast<TDSP*>(FDSP.GetByIndex(index)) : nullptr;
}

TDSPProcessBlock* TFittingProcessor::UnassignedAt(std::uint32_t index) const
{
    return index < FUnassignedProc.Size()
               ? dynamic_cast<TDSPProcessBlock*>(FUnassignedProc.GetByIndex(index))
               : nullptr;
}

// Type 0 is ruled out first, because a constant the hardware leaves out is 0 too and would match a
// block without a type.
bool TFittingProcessor::IsSumKind(std::int32_t type) const
{
    return type != 0 && (type == Const(ConstSumBlock) || type == Const(ConstTalkbackBlock));
}

// Rules out type 0 for the same reason as IsSumKind.
bool TFittingProcessor::IsOutputKind(std::int32_t type) const
{
    return type != 0 && (type == Const(ConstOFBlock) || type == Const(ConstSOFBlock));
}

}  // namespace Qvd_ns
