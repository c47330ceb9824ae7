/*
 * Works out what a block in a tree of signal-processing blocks costs, and uses that cost to test
 * whether more fits and to split lines off into a sibling. A count runs bottom-up: the sub-blocks
 * are summed first, then the block's own function is added and a formula chosen by process type
 * overwrites some counters. A set of process types travels through the whole count, so that shared
 * plugin memory is charged once. Sub-block sums are kept under the list's change count and the
 * final result under a dirty flag, so code that moves blocks has to keep both up to date.
 */
#include "DSP.h"
#include "DSPBlockLookups.h"
#include "DSPProcessBlock.h"
#include "FittingProcessor.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;
using Dspfunctions_ns::TDSPFunctionsInfo;
using Dspfunctions_ns::TDSPResource;
namespace PT = DSPProcessType;

namespace {

// Line limit that SplitToFit uses for a block that does not sum, or that has no fitter to ask.
constexpr std::int32_t LinesWithoutLimit = 128;
constexpr std::int32_t MultiChannelFormat = 2;
constexpr std::int32_t MultiChannelFactor = 3;

// Counters are 32 bits that wrap around.
std::int32_t Wrap(std::int64_t value)
{
    return static_cast<std::int32_t>(value);
}

// Drops the fraction towards zero, so 26.5 gives 26. The step through 64 bits lets a result beyond
// 32 bits wrap like the other counters.
std::int32_t Trunc(double value)
{
    return static_cast<std::int32_t>(static_cast<std::int64_t>(value));
}

// Goes to the next multiple of 4 above a value that is not negative, also when it is a multiple
// already: 5 gives 8, 8 gives 12 and 0 gives 4.
std::int32_t Round4(std::int32_t value)
{
    return Wrap((static_cast<std::int64_t>(value) / 4 + 1) * 4);
}

// Fill lines sit in the same list as the real lines but are neither counted nor moved as lines.
bool IsLine(const TDSPProcessBlock& block)
{
    return block.GetID() != static_cast<std::uint32_t>(PT::FillLineID);
}

// Sets the counters a row names; the others keep S + B.
struct TFormulaInput
{
    // B is the block's own cost and S the sum of its sub-blocks. Both are references, so the two
    // objects must outlive the input.
    const TDSPResource& B;
    const TDSPResource& S;
    std::int64_t M;
    std::int64_t n;
    std::int64_t h;
    std::int64_t MultiChBuses;
    std::int64_t MultiChFaderChannels;
};

// With M = 8 and 6 output channels below, h is 3: own ticks of 100 and 50 ticks below give 100 +
// 26 * 3 + 50 = 228, and the code memory becomes 6 * 12 = 72. Cache-miss ticks, plugin memory and
// the count are left as summed.
void SumBlockRow(TDSPResource& r, const TFormulaInput& in)
{
    const auto& [B, S, M, n, h, buses, faders] = in;
    r.SetTicks(Wrap(B.GetTicks() + (M + 18) * h + S.GetTicks()));
    r.SetMemData(Wrap(B.GetMemData() + S.GetMemData() + M * n + 5 * M));
    r.SetMemCode(Wrap(S.GetChOut() * (M + 4)));
    r.SetChIn(Wrap(B.GetChIn() * M + 2 * h + 4));
    r.SetChOut(Wrap(B.GetChOut() * h));
}

// Here the M * n term goes to code memory and the output-channel term to data memory, the reverse
// of SumBlockRow.
void SumBlockType2Row(TDSPResource& r, const TFormulaInput& in)
{
    const auto& [B, S, M, n, h, buses, faders] = in;
    r.SetTicks(Wrap(B.GetTicks() + S.GetTicks() + h * (M + 19)));
    r.SetMemCode(Wrap(B.GetMemCode() + S.GetMemCode() + M * n + 5 * M));
    r.SetMemData(Wrap(S.GetChOut() * (M + 8)));
    r.SetChIn(Wrap(B.GetChIn() * M + 2 * h + 4));
    r.SetChOut(Wrap(h * B.GetChOut()));
    // Rounding comes last because it reads back the values set above.
    r.SetMemCode(Round4(r.GetMemCode()));
    r.SetMemData(Round4(r.GetMemData()));
}

// Both channel counters are built from the block's own values alone, so the channels summed from
// the sub-blocks drop out.
void LineRow(TDSPResource& r, const TFormulaInput& in, std::int64_t outFactor)
{
    r.SetChIn(Wrap(in.B.GetChIn() * in.M));
    r.SetChOut(Wrap(in.B.GetChOut() * outFactor));
}

void SOFBlockRow(TDSPResource& r, const TFormulaInput& in)
{
    const auto& [B, S, M, n, h, buses, faders] = in;
    r.SetMemCode(Wrap(n * M * B.GetMemCode()));
    // Calculated in floating point so that the half survives until the end: own ticks of 10, n = 3
    // and M = 4 give 10 + 1.5 * 11 = 26.5, stored as 26.
    r.SetTicks(Trunc(static_cast<double>(B.GetTicks())
                     + static_cast<double>(n) * 0.5 * static_cast<double>(M + 7)));
    r.SetChIn(Wrap(n * M));
}

void SOFLineRow(TDSPResource& r, const TFormulaInput& in)
{
    r.SetTicks(Trunc(static_cast<double>(in.B.GetTicks() + in.M) * 0.5));
    LineRow(r, in, 1);
}

}  // namespace

// Gives 3 for a bus in the multi-channel format and 1 otherwise, also when there is no device or
// no bus. The answer is remembered together with the block ID and looked up again once the ID
// differs.
std::int32_t TDSPProcessBlock::BusFormatFactor()
{
    if (FBusFactorID == GetID())
        return FBusFactor;
    IBaseDevice* device = GetDevice();
    IQVObject* bus = nullptr;
    if (device) {
        // The cast yields null for a missing fitter or one of another class, and the bus is then
        // searched by index.
        auto* fitter = dynamic_cast<TFittingProcessor*>(device->GetDSPFitter());
        bus = fitter ? fitter->FindBus(*device, GetID())
                     : DSPBlockLookups::FindBusByIndex(*device, GetID());
    }
    FBusFactor = bus && DSPBlockLookups::IntProperty(*bus, u"Format") == MultiChannelFormat
                     ? MultiChannelFactor
                     : 1;
    FBusFactorID = GetID();
    return FBusFactor;
}

// Same rule as BusFormatFactor, but nothing is remembered, so a changed format shows at the next
// call.
std::int32_t TDSPProcessBlock::LevelDetectorFactor()
{
    IBaseDevice* device = GetDevice();
    IQVObject* detector = device ? DSPBlockLookups::FindLevelDetector(*device, GetID()) : nullptr;
    return detector && DSPBlockLookups::IntProperty(*detector, u"Format") == MultiChannelFormat
               ? MultiChannelFactor
               : 1;
}

// Starts from the plain sum and lets the row of the process type overwrite single counters. A type
// without a row keeps the sum. Cache-miss ticks are not worked into the ticks here;
// WithOwnResources adds them afterwards.
TDSPResource TDSPProcessBlock::ApplyKindFormulas(const TDSPResource& own,
                                                 const TDSPResource& subs,
                                                 const TDSPResource& sum)
{
    TDSPResource r = sum;
    const TFormulaInput in{own,
                           subs,
                           FMFact,
                           FSubProcessing.Size(),
                           subs.GetChOut() / 2,
                           FMultiChBuses,
                           FMultiChFaderChannels};
    const std::int32_t type = FProcessTypeID;
    // These three types have no case in the switch below, so no second row is applied to them.
    if (type == 0x1014 || type == 0x1016)
        SumBlockRow(r, in);
    else if (type == 0x1015)
        LineRow(r, in, BusFormatFactor());

    const std::int64_t M = in.M;
    const std::int64_t n = in.n;
    switch (type) {
    case 0x1214:
    case 0x1216:
        // The cast makes the addition run in 64 bits before Wrap cuts it down. Unlike in
        // SumBlockRow, the ticks do not depend on M or h.
        r.SetTicks(Wrap(static_cast<std::int64_t>(own.GetTicks()) + subs.GetTicks()));
        r.SetMemData(Wrap(own.GetMemData() + subs.GetMemData() + M * n + 6 * M));
        r.SetMemCode(Wrap(subs.GetChOut() * (M + 4) + in.MultiChFaderChannels * in.MultiChBuses));
        r.SetChIn(Wrap(own.GetChIn() * M + 2 * in.h + 4));
        r.SetChOut(Wrap(own.GetChOut() * in.h));
        break;
    case 0x1215:
    case 0x1210: {
        // With own ticks of 10 and M = 8, a factor of 3 gives 10 + 3 * 29 = 97 without
        // multi-channel faders and 10 + 3 * 31 = 103 with two fader channels. At factor 1 the
        // number of fader channels does not matter: having some costs one tick more, 40 instead of
        // 39.
        const std::int64_t f = BusFormatFactor();
        if (in.MultiChFaderChannels == 0)
            r.SetTicks(Wrap(own.GetTicks() + f * (M + 21)));
        else if (f == 1)
            r.SetTicks(Wrap(own.GetTicks() + M + 22));
        else
            r.SetTicks(Wrap(own.GetTicks() + f * (M + in.MultiChFaderChannels + 21)));
        LineRow(r, in, f);
        break;
    }
    case 0x1010:
    case 0x1115:
        LineRow(r, in, BusFormatFactor());
        break;
    case 0x1017:
    case 0x1117:
    case 0x1013:
    case 0x1113:
        LineRow(r, in, 1);
        break;
    case 0x1217:
        r.SetTicks(Wrap(own.GetTicks() + M + 22));
        LineRow(r, in, 1);
        break;
    case 0x1114:
    case 0x1116:
    case 0x1112:
        SumBlockType2Row(r, in);
        break;
    case 0x1012:
        SumBlockRow(r, in);
        break;
    case 0x1007:
    case 0x1207:
        SOFBlockRow(r, in);
        break;
    case 0x1008:
    case 0x1208:
    case 0x1108:
        SOFLineRow(r, in);
        break;
    case 0x1107:
        // For M = 4 and n = 3 the data memory is 32, which Round4 lifts to 36, and the ticks are
        // 13 * 1.5 + 15 = 34.5, stored as 34. Code memory is the plain sum, rounded.
        r.SetMemData(Wrap(2 * M * n + 8));
        r.SetTicks(Trunc(static_cast<double>(M + 9) * static_cast<double>(n) * 0.5 + 15));
        r.SetChIn(Wrap(n * M));
        r.SetMemCode(Round4(r.GetMemCode()));
        r.SetMemData(Round4(r.GetMemData()));
        break;
    case 0x1105:
        r.SetMemData(Trunc(static_cast<double>(own.GetMemData()) + 2.0 * static_cast<double>(n)));
        // Five sub-blocks add (2.5 - 1) * 4 = 6 ticks. Below two sub-blocks the term turns
        // negative, so an empty block costs 4 ticks less than its own value.
        r.SetTicks(Trunc(static_cast<double>(own.GetTicks())
                         + (static_cast<double>(n) * 0.5 - 1.0) * 4.0));
        r.SetMemCode(Round4(r.GetMemCode()));
        r.SetMemData(Round4(r.GetMemData()));
        break;
    case 0x1218:
        r.SetChIn(Wrap(static_cast<std::int64_t>(own.GetChIn()) * LevelDetectorFactor()));
        break;
    case PT::Automix:
        // Replaces the summed values, so ticks and memory of sub-blocks do not count for this
        // type. M = 8 adds 32 ticks and 24 of data memory, and sets code memory to 16.
        r.SetTicks(Wrap(own.GetTicks() + 4 * M));
        r.SetMemData(Wrap(own.GetMemData() + 3 * M));
        r.SetMemCode(Wrap(2 * M));
        break;
    default:
        break;
    }
    return r;
}

// The set is handed from one sub-block to the next, so a type met in an earlier one is already
// known to the later ones. Empty positions are skipped.
TDSPResource TDSPProcessBlock::SumSubBlocks(TMessageIDSet& functions)
{
    TDSPResource subs;
    for (std::uint32_t position = 0; position < FSubProcessing.Size(); ++position)
        if (TDSPProcessBlock* sub = GetSubBlock(position))
            subs += sub->GetResources(functions);
    return subs;
}

// Must run after the sub-blocks were counted into the same set, because a type found there makes
// this block's plugin part free.
TDSPResource TDSPProcessBlock::WithOwnResources(const TDSPResource& subs, TMessageIDSet& functions)
{
    if (FFunction.FunctionID == 0)
        return subs;
    TDSPResource own = FFunction.Resource;
    // With this bit set, the first block of a type pays for plugin memory and cache misses. Later
    // blocks of that type in the same count get both as zero.
    if ((FDSPType & 1u) != 0) {
        const auto type = static_cast<std::uint32_t>(FProcessTypeID);
        if (functions.contains(type)) {
            own.SetMemPlugin(0);
            own.SetCacheMissTicks(0);
        } else {
            functions.insert(type);
        }
    }
    TDSPResource result = ApplyKindFormulas(own, subs, subs + own);
    // Comparisons of resources ignore the cache-miss counter, so its value has to be part of the
    // ticks to weigh in a capacity test. Adding it after the formulas keeps a row from overwriting
    // it.
    result.SetTicks(Wrap(static_cast<std::int64_t>(result.GetTicks()) + own.GetCacheMissTicks()));
    return result;
}

// Counts afresh for a caller that adds up several blocks. The result depends on what the set
// already holds, so it is neither taken from FResources nor stored there.
TDSPResource TDSPProcessBlock::GetResources(TMessageIDSet& functions)
{
    const TDSPResource subs = SumSubBlocks(functions);
    return WithOwnResources(subs, functions);
}

// Counts the sub-blocks again only when the sums are marked invalid or the list's change count has
// moved on.
const TDSPProcessBlock::TSubBlockSums& TDSPProcessBlock::KeptSubSums()
{
    if (!FSubSums.Kept || FSubSums.ChangeCount != FSubProcessing.GetChangeCount()) {
        // Cleared first, so that an exception in the count below does not leave half a sum marked
        // as usable.
        FSubSums.Kept = false;
        FSubSums.Functions.clear();
        FSubSums.Sum = SumSubBlocks(FSubSums.Functions);
        FSubSums.ChangeCount = FSubProcessing.GetChangeCount();
        FSubSums.Kept = true;
    }
    return FSubSums;
}

TDSPResource TDSPProcessBlock::GetResources()
{
    if (FDirty) {
        const TSubBlockSums& kept = KeptSubSums();
        // Works on a copy because WithOwnResources inserts this block's own type, while the kept
        // set may hold only the types found below.
        TMessageIDSet functions = kept.Functions;
        FResources = WithOwnResources(kept.Sum, functions);
        FDirty = false;
    }
    return FResources;
}

// Adds one block without counting the others again. The sums are brought up to date before the
// insertion, since only the new block's cost is added to them afterwards.
void TDSPProcessBlock::AppendCounted(TDSPProcessBlock& block)
{
    (void)KeptSubSums();
    (void)FSubProcessing.InsertElem(END, &block, true);
    // A count that throws half-way leaves the sums to be counted again.
    FSubSums.Kept = false;
    FSubSums.Sum += block.GetResources(FSubSums.Functions);
    // Records the count after the insertion; with the older one the next KeptSubSums would start
    // over.
    FSubSums.ChangeCount = FSubProcessing.GetChangeCount();
    FSubSums.Kept = true;
    FDirty = true;
}

// Without a capacity there is nothing to subtract from, and FCapacity is returned as it stands.
TDSPResource TDSPProcessBlock::GetFreeResources()
{
    return FHasCapacity ? FCapacity - GetResources() : FCapacity;
}

TDSPResource TDSPProcessBlock::GetFreeResources(TMessageIDSet& functions)
{
    return FHasCapacity ? FCapacity - GetResources(functions) : FCapacity;
}

// Builds a real sub-block of the type, measures the whole block and takes the sub-block out again.
// The inner scope ends before the comparison, so only the copied result is used after the undo.
bool TDSPProcessBlock::CanAddSubProc(std::int32_t type)
{
    TDSPResource tried;
    {
        // Undone on every way out, also when a computation throws.
        struct TTrial
        {
            TDSPProcessBlock& Block;
            TTempSubProcClassMgr Keeper;
            TDSPProcessBlock* Added = nullptr;
            ~TTrial()
            {
                // Still null when creating the block threw; then just the class bookkeeping is
                // restored.
                if (Added)
                    Block.FSubProcessing.DeleteElem(Added);
                Keeper.Restore();
                Block.FDirty = true;
            }
        } trial{*this, TTempSubProcClassMgr(*this)};
        trial.Added = &AppendSubBlock(FSubProcessing.GetLowestUniqueID(1));
        trial.Added->SetProcessType(type);
        FDirty = true;
        tried = GetResources();
    }
    return !FHasCapacity || tried <= FCapacity;
}

// Moves the block into this one, runs the measurement and puts everything back in the destructor,
// so the undo also happens when the measurement throws.
template <class TMeasure>
void TDSPProcessBlock::WithTrialBlock(TDSPProcessBlock& block, TMeasure measure)
{
    struct TTrial
    {
        TDSPProcessBlock& Host;
        TDSPProcessBlock& Block;
        TTempSubProcClassMgr Keeper;
        IBlockObject* Parent = nullptr;
        TQVObjectVec* Holder = nullptr;
        std::int32_t Index = -1;
        bool Inserted = false;
        TSubBlockSums Before{};
        ~TTrial()
        {
            if (Inserted) {
                // The sums before the trial hold again when nothing else changed meanwhile.
                const bool untouched =
                    Host.FSubSums.Kept
                    && Host.FSubSums.ChangeCount == Host.FSubProcessing.GetChangeCount();
                (void)Host.FSubProcessing.Remove(static_cast<const IBlockObject&>(Block));
                if (untouched) {
                    Host.FSubSums = std::move(Before);
                    // Insertion and removal both touched the list, so the earlier sums are stamped
                    // with the present change count to be accepted again.
                    Host.FSubSums.ChangeCount = Host.FSubProcessing.GetChangeCount();
                } else {
                    Host.FSubSums.Kept = false;
                }
            }
            // Comes after the removal from the host, and uses the old index so that the order in
            // the former holder stays the same. A block without a holder only gets its parent
            // back.
            if (Holder)
                (void)Holder->InsertElem(static_cast<std::uint32_t>(Index), &Block, true);
            else
                (void)Block.SetParent(Parent);
            Keeper.Restore();
            Host.FDirty = true;
        }
    } trial{*this, block, TTempSubProcClassMgr(*this)};
    trial.Parent = block.GetParent();
    trial.Holder = block.GetHoldingVector();
    if (trial.Holder) {
        trial.Index = trial.Holder->GetIndexOf(&block);
        // The block names a vector that does not contain it, so it is treated as having no holder.
        if (trial.Index < 0)
            trial.Holder = nullptr;
        else
            (void)trial.Holder->Remove(static_cast<const IBlockObject&>(block));
    }
    // Taken after the block has left its holder, so the sums leave it out even if that holder is
    // this block's own list.
    trial.Before = KeptSubSums();
    // Set before the append, so that an append that throws half-way is undone too.
    trial.Inserted = true;
    AppendCounted(block);
    measure();
}

TDSPResource TDSPProcessBlock::GetResourcesWith(TDSPProcessBlock& block)
{
    // A host without a function of its own, a DSP, costs the plain sum of its blocks, and a
    // block counts the same wherever it stands in one device: the sum it would have is the
    // kept one and the block's own count, with no move of the block.
    if (FFunction.FunctionID == 0 && block.GetDevice() == GetDevice()) {
        const TSubBlockSums& kept = KeptSubSums();
        // The copy keeps the types of the tried block out of the kept set.
        TMessageIDSet functions = kept.Functions;
        // As after a trial with the block taken in: the next count of the host's resources
        // starts from its sums, so that it sees what changed below since its last count.
        FDirty = true;
        return kept.Sum + block.GetResources(functions);
    }
    TDSPResource tried;
    // A host with a function of its own has a cost that can depend on the number and outputs of
    // its sub-blocks, so the block must really be inserted to be measured.
    WithTrialBlock(block, [&] { tried = GetResources(); });
    return tried;
}

// Refuses null, an object of another class and the block itself. A host without a capacity takes
// anything else.
bool TDSPProcessBlock::CanTakeBlock(IDSPProcessBlock* block)
{
    auto* tried = block ? dynamic_cast<TDSPProcessBlock*>(block->GetQVObject()) : nullptr;
    if (!tried || tried == this)
        return false;
    const TDSPResource used = GetResourcesWith(*tried);
    return !FHasCapacity || used <= FCapacity;
}

TDSPResource TDSPProcessBlock::GetFreeResourcesWith(IDSPProcessBlock* block)
{
    auto* tried = block ? dynamic_cast<TDSPProcessBlock*>(block->GetQVObject()) : nullptr;
    if (!tried || tried == this)
        return {};
    return FCapacity - GetResourcesWith(*tried);
}

// Starts at 1 and adds (m + 1) / (n + 1) for each own sub-block of the given block's type, where m
// of the n compared positions match. Two matches in three add 0.75; two empty blocks add a full 1.
double TDSPProcessBlock::GetSimilarity(IDSPProcessBlock* block)
{
    double similarity = 1.0;
    if (!block)
        return similarity;
    const std::uint32_t dspType = GetDSPType();
    for (std::uint32_t position = 0; position < FSubProcessing.Size(); ++position) {
        TDSPProcessBlock* own = GetSubBlock(position);
        if (!own || own->FProcessTypeID != block->GetProcessType())
            continue;
        const std::int32_t n = std::min(block->CountSubProcs(TDSPSubProcClass::Any),
                                        own->CountSubProcs(TDSPSubProcClass::Any));
        std::int32_t m = 0;
        for (std::int32_t i = 0; i < n; ++i) {
            IDSPProcessBlock* a = block->GetSubProc(i, TDSPSubProcClass::Any);
            IDSPProcessBlock* b = own->GetSubProc(i, TDSPSubProcClass::Any);
            if (!a || !b)
                continue;
            const auto* fa = TDSPFunctionsInfo::GetFunctionPtr(
                static_cast<std::uint32_t>(a->GetProcessType()), dspType);
            const auto* fb = TDSPFunctionsInfo::GetFunctionPtr(
                static_cast<std::uint32_t>(b->GetProcessType()), dspType);
            // Different process types count as equal when they share a plugin. If the function
            // table lacks one of them, the types themselves must be equal.
            if (fa && fb ? fa->PluginID == fb->PluginID
                         : a->GetProcessType() == b->GetProcessType())
                ++m;
        }
        similarity += static_cast<double>(m + 1) / static_cast<double>(n + 1);
    }
    return similarity;
}

// Creates an equal line in the target from ID, type and M, then deletes the old one, so a pointer
// to the moved line is no longer valid.
void TDSPProcessBlock::MoveOneLine(TDSPProcessBlock& target,
                                   TQVObjectVec& from,
                                   std::uint32_t index)
{
    auto* line = dynamic_cast<TDSPProcessBlock*>(from.GetByIndex(index));
    if (!line)
        return;
    auto* owner = dynamic_cast<TDSPProcessBlock*>(from.GetParent());
    (void)target.AddLine(line->GetID(), line->FProcessTypeID, line->FMFact,
                         target.FSubProcessing.GetLowestUniqueID(1), TDSPSubProcClass::Standard);
    if (Qxminfo_ns::LogLevelAtLeast(Qxminfo_ns::LogLevelDebug))
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                               u"Moved Block Line %s from %s to %s", line->GetBlockName(),
                               owner ? owner->GetBlockName() : Platform::UString(),
                               target.GetBlockName());
    // Deleted after the log text is made, which still reads the line. The index must not have
    // shifted since the lookup.
    from.Delete(index);
    if (owner)
        owner->MarkDirty();
}

// Moves a full group of GetLineDivider() lines or none. With a divider of 2, five lines become
// three; the next call refuses, because at least 4 sub-blocks are needed.
bool TDSPProcessBlock::MoveBlockLine(TDSPProcessBlock& target, bool fromEnd)
{
    // A divider of 0 would move nothing and still report success, and the loops in Split and
    // SplitToFit would not end.
    const auto divider = static_cast<std::uint32_t>(std::max(GetLineDivider(), 1));
    const auto standard = FSubProcClasses.find(TDSPSubProcClass::Standard);
    const auto movable = [&](std::uint32_t position) {
        TDSPProcessBlock* sub = GetSubBlock(position);
        return sub && IsLine(*sub) && standard != FSubProcClasses.end()
               && standard->second.contains(static_cast<std::uint32_t>(sub->FProcessTypeID));
    };
    std::uint32_t lines = 0;
    for (std::uint32_t position = 0; position < FSubProcessing.Size(); ++position)
        if (movable(position))
            ++lines;
    // Counted as lines only: a block whose other sub-blocks fill the count would move some
    // lines and then fail half-way.
    if (FSubProcessing.Size() < 2 * divider || lines < divider)
        return false;
    for (std::uint32_t moved = 0; moved < divider; ++moved) {
        // Each deletion shifts the positions, so size and search start afresh for every line
        // moved.
        const std::uint32_t count = FSubProcessing.Size();
        for (std::uint32_t step = 0; step < count; ++step) {
            const std::uint32_t position = fromEnd ? count - 1 - step : step;
            if (movable(position)) {
                MoveOneLine(target, FSubProcessing, position);
                break;
            }
        }
    }
    MarkDirty();
    return true;
}

// Type 0 is ruled out first, so an untyped block does not match a fitter that reports 0.
bool TDSPProcessBlock::IsSummingBlock() const
{
    IFittingProcessor* fitter = GetFitter();
    return fitter && FProcessTypeID != 0
           && (FProcessTypeID == fitter->GetSumBlockType()
               || FProcessTypeID == fitter->GetTalkbackBlockType());
}

// The sibling gets the same ID, type and M but no lines. Null means that this block is not held in
// a vector.
TDSPProcessBlock* TDSPProcessBlock::AppendSibling()
{
    TQVObjectVec* holder = GetHoldingVector();
    if (!holder)
        return nullptr;
    auto* created = new TDSPProcessBlock(holder);
    (void)holder->InsertElem(END, created, false);
    (void)created->SetID(GetID(), 0);
    created->SetProcessType(FProcessTypeID);
    created->SetMFact(FMFact);
    return created;
}

// Undoes a failed split. The sibling is removed from its holder at the end, so callers must not
// use it afterwards.
void TDSPProcessBlock::TakeBackLines(TDSPProcessBlock& created)
{
    for (;;) {
        std::uint32_t position = 0;
        while (position < created.FSubProcessing.Size() && !IsLine(*created.GetSubBlock(position)))
            ++position;
        if (position >= created.FSubProcessing.Size())
            break;
        created.MoveOneLine(*this, created.FSubProcessing, position);
    }
    if (TQVObjectVec* holder = created.GetHoldingVector())
        holder->DeleteElem(&created);
}

// Moves lines into a new sibling until its share of one counter is exceeded. For a value of 900
// and 3 parts the target is 300. With current = 2 the value is first scaled to 900 / 2 * 3 = 1350,
// which makes the target 450.
IDSPProcessBlock*
TDSPProcessBlock::Split(std::int32_t counter, std::int32_t parts, std::int32_t current)
{
    if (!IsMacroBlock() || parts <= 0)
        return nullptr;
    const bool summing = IsSummingBlock();
    IFittingProcessor* fitter = GetFitter();
    TDSPProcessBlock* created = AppendSibling();
    if (!created)
        return nullptr;
    std::int32_t value = GetResources().Get(counter);
    if (current > 1)
        value = Wrap(static_cast<std::int64_t>(value / current) * parts);
    const std::int32_t target = value / parts;
    bool succeeded = false;
    while (MoveBlockLine(*created, false)) {
        if (created->GetResources().Get(counter) <= target)
            continue;
        // A summing block must also get down to the number of lines its fitter allows, so lines
        // keep moving although the target is passed.
        if (summing && fitter
            && CountSubProcs(TDSPSubProcClass::Standard) > fitter->GetMaxSumLines())
            continue;
        succeeded = true;
        break;
    }
    if (!succeeded || created->CountSubProcs(TDSPSubProcClass::Standard) == 0) {
        TakeBackLines(*created);
        MarkDirty();
        return nullptr;
    }
    MarkDirty();
    return created;
}

// Fills a new sibling with as many lines as the DSP still has room for. The remaining lines stay
// here.
IDSPProcessBlock* TDSPProcessBlock::SplitToFit(IDSP* dsp)
{
    IDSPProcessBlock* dspBlock = dsp ? dsp->GetProcessBlock() : nullptr;
    if (!IsMacroBlock() || !dspBlock)
        return nullptr;
    IFittingProcessor* fitter = GetFitter();
    const std::int32_t limit =
        IsSummingBlock() && fitter ? fitter->GetMaxSumLines() : LinesWithoutLimit;
    TDSPProcessBlock* created = AppendSibling();
    if (!created)
        return nullptr;
    TMessageIDSet functions;
    // Counting the DSP's blocks can enter their types in the set, and those types then cost the
    // new block no further plugin memory.
    const TDSPResource free = dspBlock->GetFreeResources(functions);
    const TDSPModuleChannels freeChannels = dsp->GetFreeChannels();
    std::int32_t kept = 0;
    bool fit = false;
    while (MoveBlockLine(*created, false)) {
        const TDSPResource r = created->GetResources(functions);
        const std::int32_t lines = created->CountSubProcs(TDSPSubProcClass::Standard);
        // The comparisons are strict: a block with 8 inputs needs at least 9 free ones.
        fit = r < free && r.GetChIn() < freeChannels.GetIn() && r.GetChOut() < freeChannels.GetOut()
              && lines <= limit;
        if (fit) {
            kept = lines;
            continue;
        }
        // The last group was too much after an earlier one had fitted. Lines go back from the end
        // until the last fitting number is reached, for example from 6 to 4.
        if (kept > 0) {
            while (created->CountSubProcs(TDSPSubProcClass::Standard) > kept)
                if (!created->MoveBlockLine(*this, true))
                    break;
            // The last test left this false, but the block has been cut back to a size that
            // passed.
            fit = true;
            break;
        }
    }
    created->MarkDirty();
    if (!fit || created->CountSubProcs(TDSPSubProcClass::Standard) == 0) {
        TakeBackLines(*created);
        MarkDirty();
        return nullptr;
    }
    MarkDirty();
    return created;
}

}  // namespace Qvd_ns
