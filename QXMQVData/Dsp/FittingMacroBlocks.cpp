/*
 * Turns the device's audio setup into process blocks and collects them in FUnassignedProc, from
 * where the placement steps later hand them to the DSPs. BuildMacroBlocks drives it: it clears the
 * list, lets one method after the other add its blocks, and cuts the large sum, talkback and
 * output blocks so that they can be spread. The DSPs must exist before that, because the limits
 * for cutting come from the freest of them. The counts returned by the adding methods feed the
 * splitting methods, which go on counting from there. At the end the collected functions are
 * checked against their limits per device.
 */
#include "DSP.h"
#include "DSPBlockLookups.h"
#include "FittingProcessor.h"
#include "FittingSources.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/Downmix.h>
#include <QXMQVData/Audio/FixedProc.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVData/Logic/SuperOutputFct.h>
#include <QXMQVData/Mixers/VirtualMixer.h>

#include <algorithm>

namespace Qvd_ns {

using namespace Bo_ns;
using Dspfunctions_ns::TDSPFunctionsInfo;
using Dspfunctions_ns::TDSPResource;

namespace {

constexpr std::int32_t ReadNet = 0x2201;
constexpr std::int32_t EBUMeter51Net = 0x36;
constexpr std::uint32_t TalkbackBlockID = 1;
// Lower bound for the M factor of a super output block, which holds even if its functions have
// fewer inputs.
constexpr std::uint32_t MinSOFFactor = 2;
constexpr std::uint32_t LineFactor = 2;

// Gives 0 both for a null vector and for one without elements behind it, so a loop up to this size
// needs no null check of its own.
std::uint32_t VectorSize(IQVObjectVec* vector)
{
    TBOBaseVector* elements = vector ? vector->AsVector() : nullptr;
    return elements ? elements->Size() : 0;
}

// Gives null for a null vector and for an index past the end; the callers pass over such an
// element.
IBlockObject* ElementAt(IQVObjectVec* vector, std::uint32_t index)
{
    TBOBaseVector* elements = vector ? vector->AsVector() : nullptr;
    return elements && index < elements->Size() ? elements->GetByIndex(index) : nullptr;
}

// Accepts null, so the result of AddSubProc can be passed in unchecked.
void SetBlockID(IDSPProcessBlock* block, std::uint32_t id)
{
    if (block)
        (void)block->GetQVObject()->AsBO()->SetID(id, 0);
}

std::uint32_t NextSubID(TDSPProcessBlock& block)
{
    return block.GetSubProcessing().GetLowestUniqueID(1);
}

}  // namespace

// The block is put into FUnassignedProc before it gets its ID and type, and callers add the sub
// processes afterwards through the returned reference. A type of 0, from a constant the hardware
// leaves out, is stored as it is.
TDSPProcessBlock& TFittingProcessor::NewBlock(std::uint32_t id, std::int32_t type)
{
    auto* block = new TDSPProcessBlock(&FUnassignedProc);
    (void)FUnassignedProc.InsertElem(END, block, false);
    (void)block->SetID(id, 0);
    block->SetProcessType(type);
    return *block;
}

// Asked by BuildMacroBlocks when there is no DSP: true means that the setup holds processing that
// needs one, so the fitting has to fail. Without a device or without audio there is nothing more
// to look for.
bool TFittingProcessor::HasUnplaceableProcessing()
{
    IBaseDevice* device = Device();
    if (!device)
        return false;
    bool detectors = false;
    FittingSources::ForEachLevelDetector(*device, [&](IQVObject&) { detectors = true; });
    if (detectors || FittingSources::OwnsTalkback(*device))
        return true;
    IAudio* audio = device->GetAudio();
    if (!audio)
        return false;
    // Buses count only together with faders, hence the product: 3 buses and 0 faders give 0. It is
    // computed in 64 bits, since 65536 buses times 65536 faders would wrap to 0 in 32 bits and
    // look like an empty setup.
    const std::uint64_t buses =
        VectorSize(audio->GetPgmBuses()) + std::uint64_t{VectorSize(audio->GetCleanFeeds())};
    return VectorSize(audio->GetFixedProcs()) != 0 || buses * VectorSize(audio->GetFaders()) != 0
           || VectorSize(audio->GetOutputFcts()) != 0
           || VectorSize(audio->GetSuperOutputFcts()) != 0;
}

// The detector's mode selects the kind of block, and a mode that is neither loudness nor true peak
// gets the plain level detector. Device() is used unchecked here and in the other adding methods;
// BuildMacroBlocks has tested it before.
void TFittingProcessor::AddLevelDetectorBlocks()
{
    FittingSources::ForEachLevelDetector(*Device(), [this](IQVObject& detector) {
        const std::uint32_t id = detector.AsBO()->GetID();
        const std::int32_t mode = DSPBlockLookups::IntProperty(detector, u"Mode");
        if (mode == FittingSources::LoudnessMode) {
            TDSPProcessBlock& block = NewBlock(id, Const(ConstLoudness));
            // A loudness block gets these four sub processes in the 5.1 format only; in another
            // format it stays without any.
            if (DSPBlockLookups::IntProperty(detector, u"Format") == FittingSources::FiveOneFormat)
                for (const std::int32_t type : {ReadNet, ReadNet, EBUMeter51Net, EBUMeter51Net})
                    (void)block.AddSubProc(type, TDSPSubProcClass::Standard);
        } else {
            (void)NewBlock(id, Const(mode == FittingSources::TruePeakMode ? ConstLevelDetectTP
                                                                          : ConstLevelDetect));
        }
    });
}

// Each fixed processing becomes one block, and each of its functions a sub process whose type is
// the function's Type property. Elements of another class are passed over. The audio object must
// exist, which BuildMacroBlocks checks.
void TFittingProcessor::AddFixedProcBlocks()
{
    IQVObjectVec* procs = Device()->GetAudio()->GetFixedProcs();
    for (std::uint32_t index = 0; index < VectorSize(procs); ++index) {
        IBlockObject* node = ElementAt(procs, index);
        auto* proc = dynamic_cast<IFixedProc*>(node);
        if (!proc)
            continue;
        TDSPProcessBlock& block = NewBlock(node->GetID(), Const(ConstFixedProc));
        IQVObjectVec* functions = proc->GetFcts();
        for (std::uint32_t position = 0; position < VectorSize(functions); ++position)
            if (auto* function = dynamic_cast<IQVObject*>(ElementAt(functions, position)))
                (void)block.AddSubProc(DSPBlockLookups::IntProperty(*function, u"Type"),
                                       TDSPSubProcClass::Standard);
    }
}

// Works like the fixed processings, except that the sub processes come from the downmix's plugins
// and take the plugin ID as their type. A downmix without a plugin vector still gets its block.
void TFittingProcessor::AddDownmixBlocks()
{
    IQVObjectVec* downmixes = Device()->GetAudio()->GetDownmixes();
    for (std::uint32_t index = 0; index < VectorSize(downmixes); ++index) {
        IBlockObject* node = ElementAt(downmixes, index);
        auto* downmix = dynamic_cast<IDownmix*>(node);
        if (!downmix)
            continue;
        TDSPProcessBlock& block = NewBlock(node->GetID(), Const(ConstDownmix));
        TDSPPluginVec* plugins = downmix->GetPlugins();
        const std::uint32_t count = plugins ? plugins->Size() : 0;
        for (std::uint32_t position = 0; position < count; ++position)
            if (auto* plugin = dynamic_cast<IDSPPlugin*>(plugins->GetByIndex(position)))
                (void)block.AddSubProc(static_cast<std::int32_t>(plugin->GetPluginID()),
                                       TDSPSubProcClass::Standard);
    }
}

// Makes one block for each layer that is found, with the layer's plugins as sub processes. The
// block ID packs both numbers, the layer in the low byte and the fader above it: layer 2 of fader
// 5 gives 2 + 0x500 = 0x502.
void TFittingProcessor::AddFaderBlocks()
{
    IAudio& audio = *Device()->GetAudio();
    for (std::uint32_t layer = 0; layer < FittingSources::LayerCount; ++layer) {
        FittingSources::ForEachLayer(audio, layer, [&](std::uint32_t fader, TLayer& found) {
            TDSPProcessBlock& block = NewBlock(layer + (fader << 8), Const(ConstFaderProc));
            FittingSources::ForEachPlugin(found, [&block](std::int32_t id) {
                (void)block.AddSubProc(id, TDSPSubProcClass::Standard);
            });
        });
    }
}

// Only fader channels whose MultiChannel property is not 0 get a block of this kind, in addition
// to the layer blocks.
void TFittingProcessor::AddMCFaderBlocks()
{
    IQVObjectVec* channels = Device()->GetAudio()->GetFaderChs();
    for (std::uint32_t index = 0; index < VectorSize(channels); ++index) {
        auto* channel = dynamic_cast<IQVObject*>(ElementAt(channels, index));
        if (channel && DSPBlockLookups::IntProperty(*channel, u"MultiChannel") != 0)
            (void)NewBlock(channel->AsBO()->GetID(), Const(ConstMCFaderProc));
    }
}

// Makes one block per virtual mixer that has faders, with a line for each of its program buses and
// clean feeds. The return value is the number of blocks made, from which SplitBlocks goes on
// counting.
std::int32_t TFittingProcessor::AddSumBlocks()
{
    IBaseDevice& device = *Device();
    IAudio* audio = device.GetAudio();
    TQVObjectVec& mixers = device.GetVirtualMixers();
    std::int32_t sumCount = 0;
    // The running bus index counts the buses of every mixer, with faders or not.
    std::uint32_t busIndex = 0;
    for (std::uint32_t position = 0; position < mixers.Size(); ++position) {
        auto* mixer = dynamic_cast<IVirtualMixer*>(mixers.GetByIndex(position));
        if (!mixer)
            continue;
        // Only the low 8 bits of the ID serve as mixer number, so 0x103 becomes 3.
        const std::uint8_t number = static_cast<std::uint8_t>(mixer->AsBO()->GetID());
        const bool withFaders = audio && FittingSources::MixerHasFaders(*audio, number);
        if (!withFaders || !audio) {
            if (audio) {
                // The buses of a mixer without faders get no lines but still use up their indexes.
                // If the first mixer has 3 buses and no faders, the first line of the second mixer
                // gets ID 3, not 0.
                const auto skip = [&busIndex](IQVObject&) { ++busIndex; };
                FittingSources::ForEachBusOf(audio->GetPgmBuses(), number, skip);
                FittingSources::ForEachBusOf(audio->GetCleanFeeds(), number, skip);
            }
            continue;
        }
        // Counts the program buses in 5.1 format; clean feeds are not part of this number. It has
        // to be known before the lines are made, because each line is given it.
        std::int32_t multiBuses = 0;
        FittingSources::ForEachBusOf(audio->GetPgmBuses(), number, [&multiBuses](IQVObject& bus) {
            if (DSPBlockLookups::IntProperty(bus, u"Format") == FittingSources::FiveOneFormat)
                ++multiBuses;
        });
        const std::int32_t multiChannels =
            DSPBlockLookups::CountMultiChannelFaderChs(device, number);
        TDSPProcessBlock& block = NewBlock(number, Const(ConstSumBlock));
        // The index is advanced in the argument, so it moves on even if AddSubProc returns no
        // line, and later lines keep the right IDs.
        const auto addLines = [&](IQVObjectVec* buses, std::int32_t type) {
            FittingSources::ForEachBusOf(buses, number, [&](IQVObject&) {
                IDSPProcessBlock* line = block.AddSubProc(type, TDSPSubProcClass::Standard);
                SetBlockID(line, busIndex++);
                if (line)
                    line->SetMultiChannelCounts(multiBuses, multiChannels);
            });
        };
        // Program buses come before clean feeds, in the same order as for the skipped mixers
        // above; the line IDs depend on it.
        addLines(audio->GetPgmBuses(), Const(ConstSumLine));
        addLines(audio->GetCleanFeeds(), Const(ConstCFLine));
        // The number of the mixer's layers is the block's M factor, set after the lines are in.
        block.SetMFact(
            static_cast<std::uint32_t>(FittingSources::CountMixerLayers(*audio, number)));
        block.SetMultiChannelCounts(multiBuses, multiChannels);
        (void)block.FillLines(Const(ConstSumLine), LineFactor);
        ++sumCount;
    }
    return sumCount;
}

// Makes a single block for all talkback members, or none. The return value, 0 or 1, is the
// starting count for splitting.
std::int32_t TFittingProcessor::AddTalkbackBlock()
{
    // The IDs are collected first because a device without members must not leave an empty block
    // in the list.
    std::vector<std::uint32_t> members;
    FittingSources::ForEachTalkbackMember(*Device(),
                                          [&members](std::uint32_t id) { members.push_back(id); });
    if (members.empty())
        return 0;
    TDSPProcessBlock& block = NewBlock(TalkbackBlockID, Const(ConstTalkbackBlock));
    for (const std::uint32_t id : members)
        SetBlockID(block.AddSubProc(Const(ConstTalkbackLine), TDSPSubProcClass::Standard), id);
    // The M factor is the number of members, which is also the number of member lines: 5 members
    // give 5 lines and a factor of 5.
    block.SetMFact(static_cast<std::uint32_t>(members.size()));
    (void)block.FillLines(Const(ConstTalkbackLine), LineFactor);
    return 1;
}

// Cuts the block with the most ticks again and again until there are enough blocks or the largest
// one is within the limit. With a target of 4, a count of 2 and a limit of 850, a block of 1200
// ticks is cut and the count becomes 3; if the largest then has 700, the loop ends. The count is
// updated for the caller.
void TFittingProcessor::SplitBlocks(std::int32_t type,
                                    std::int32_t target,
                                    std::int32_t limit,
                                    std::int32_t& count)
{
    while (count < target) {
        TDSPProcessBlock* block = FindLargestBlock(type, TDSPResource::IndexTicks);
        // As this is the largest block of its kind, the others are within the limit too once it
        // is.
        if (!block || limit >= block->GetResources().GetTicks())
            return;
        // A block that cannot be cut would be found again as the largest, so the loop has to end
        // here.
        if (!block->Split(TDSPResource::IndexTicks, target, count))
            return;
        ++count;
    }
}

// Spreads the output functions over blocks of limited size and returns the number of blocks. With
// a size of 8, 20 functions give blocks of 8, 8 and 4 lines.
std::int32_t TFittingProcessor::AddOutputBlocks()
{
    IQVObjectVec* functions = Device()->GetAudio()->GetOutputFcts();
    const std::int32_t blockSize = DeviceConst(u"RESOURCE.MAX_OUTPUT_FCT_BLOCKSIZE");
    std::int32_t count = 0;
    TDSPProcessBlock* current = nullptr;
    for (std::uint32_t index = 0; index < VectorSize(functions); ++index) {
        IBlockObject* function = ElementAt(functions, index);
        if (!function)
            continue;
        // A block is opened only when a function needs it, so no empty block is left behind when
        // the last one is exactly full.
        if (!current) {
            current = &NewBlock(0, Const(ConstOFBlock));
            ++count;
        }
        (void)current->AddLine(function->GetID(), Const(ConstOFLine), LineFactor,
                               NextSubID(*current), TDSPSubProcClass::Standard);
        // Fill lines are taken off, so only the lines of real functions use up the block size.
        if (current->CountSubProcs(TDSPSubProcClass::Standard) - current->CountFillLines()
            == blockSize)
            current = nullptr;
    }
    return count;
}

// Puts all super output functions into one block, which is cut later if need be. Returns 0 or 1,
// to be added to the count of output blocks.
std::int32_t TFittingProcessor::AddSuperOutputBlock()
{
    IQVObjectVec* functions = Device()->GetAudio()->GetSuperOutputFcts();
    if (VectorSize(functions) == 0)
        return 0;
    TDSPProcessBlock& block = NewBlock(0, Const(ConstSOFBlock));
    std::uint32_t widest = MinSOFFactor;
    for (std::uint32_t index = 0; index < VectorSize(functions); ++index) {
        IBlockObject* function = ElementAt(functions, index);
        if (!function)
            continue;
        (void)block.AddLine(function->GetID(), Const(ConstSOFLine), LineFactor, NextSubID(block),
                            TDSPSubProcClass::Standard);
        auto* super = dynamic_cast<ISuperOutputFct*>(function);
        IBOBaseVector* inputs = super ? super->GetInputs() : nullptr;
        // The factor follows the function with the most inputs: 1, 6 and 4 inputs give 6, while 1
        // alone gives the minimum of 2. A function without an input vector counts as 0.
        widest = std::max(widest, inputs ? inputs->Size() : 0u);
    }
    block.SetMFact(widest);
    return 1;
}

// Does for both output kinds together what SplitBlocks does for one kind, with input channels
// instead of ticks as the measure for choosing a block and for the limit. The count and the target
// cover both kinds.
void TFittingProcessor::SplitOutputBlocks(std::int32_t target,
                                          std::int32_t limit,
                                          std::int32_t& count)
{
    constexpr std::int32_t ChIn = TDSPResource::IndexChIn;
    while (count < target) {
        TDSPProcessBlock* output = FindLargestBlock(Const(ConstOFBlock), ChIn);
        TDSPProcessBlock* super = FindLargestBlock(Const(ConstSOFBlock), ChIn);
        TDSPProcessBlock* block = output;
        // The super output block is taken if it has more inputs or if there is no plain one; on a
        // tie the plain output block goes first.
        if (!output
            || (super && output->GetResources().GetChIn() < super->GetResources().GetChIn()))
            block = super;
        if (!block || limit >= block->GetResources().GetChIn())
            return;
        if (!block->Split(TDSPResource::IndexTicks, target, count))
            return;
        ++count;
    }
}

// Collects the functions that the unassigned blocks use and compares the use of each on the whole
// device with its limit. It has to run before the placement, which empties the list.
bool TFittingProcessor::CheckFunctionLimits()
{
    TObjectsList used;
    for (std::uint32_t index = 0; index < FUnassignedProc.Size(); ++index)
        if (TDSPProcessBlock* block = UnassignedAt(index))
            (void)block->CollectFunctions(used);
    for (const TListObject& entry : used) {
        const auto* function = TDSPFunctionsInfo::GetFunctionPtr(
            static_cast<std::uint32_t>(entry.GetID()), static_cast<std::uint32_t>(FPluginMask));
        // A limit of 0 means that there is none, and a function missing from the table passes.
        // With a limit of 4, 4 uses pass and 5 fail.
        if (function && function->MaxPerDevice != 0
            && CountFunctionUse(entry.GetID()) > function->MaxPerDevice)
            return false;
    }
    return true;
}

// Builds all blocks for one run and returns false if the setup cannot be fitted at all. InitDSPs
// must have run before, since the DSPs, the module count and the block types come from it.
bool TFittingProcessor::BuildMacroBlocks()
{
    IBaseDevice* device = Device();
    if (!device)
        return false;
    std::int32_t target = static_cast<std::int32_t>(device->GetVirtualMixers().Size());
    const auto dspCount = static_cast<std::int32_t>(FDSP.Size());
    // With a single DSP the talkback may still be cut into 2 blocks; otherwise the target is one
    // per DSP.
    const std::int32_t splitTarget = dspCount == 1 ? 2 : dspCount;
    TDSP* best = FindFreestDSP();
    FUnassignedProc.Clear();

    std::int32_t limit70 = 0;
    std::int32_t limit85 = 0;
    if (best) {
        // The limits leave a reserve below the freest DSP, and the fraction is cut off: 64 input
        // channels give 0.7 * 64 = 44.8, so 44.
        limit70 = static_cast<std::int32_t>(0.7 * best->GetModuleChannels().GetIn());
        limit85 = static_cast<std::int32_t>(0.85 * best->GetCapacity().GetTicks());
    } else if (HasUnplaceableProcessing()) {
        // Without a DSP both limits stay 0, and the build goes on only if nothing was found that
        // needs one.
        return false;
    }
    // Aims at one block per mixer or per module, whichever is more: 3 mixers on 5 modules give a
    // target of 5.
    target = std::max(target, FModuleCount);

    AddLevelDetectorBlocks();
    IAudio* audio = device->GetAudio();
    if (audio) {
        AddFixedProcBlocks();
        AddDownmixBlocks();
        AddFaderBlocks();
        AddMCFaderBlocks();
    }
    std::int32_t sumCount = AddSumBlocks();
    std::int32_t talkbackCount = AddTalkbackBlock();
    // The second attempt leaves the sum and output blocks whole here; PlaceSumBlocks cuts a sum
    // block later if it fits nowhere. Talkback blocks are cut in both attempts.
    if (FAttempt == 0)
        SplitBlocks(Const(ConstSumBlock), target, limit85, sumCount);
    SplitBlocks(Const(ConstTalkbackBlock), splitTarget, limit85, talkbackCount);
    if (audio) {
        // The super output block joins the same count because SplitOutputBlocks works on both
        // kinds.
        std::int32_t ofCount = AddOutputBlocks();
        ofCount += AddSuperOutputBlock();
        if (FAttempt == 0)
            SplitOutputBlocks(target, limit70, ofCount);
    }
    return CheckFunctionLimits();
}

}  // namespace Qvd_ns
