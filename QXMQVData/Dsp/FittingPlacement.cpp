/*
 * Moves the blocks from FUnassignedProc onto the DSPs. Each placement step picks its next block,
 * finds a DSP for it and hands it over, which takes the block off the list and so brings the step
 * to its end. A step returns false as soon as a block fits nowhere, and the blocks placed until
 * then stay where they are. The DSPs' scores are shared scratch values: FindFreestDSP and FindDSP
 * both overwrite them, so they hold only until the next search.
 */
#include "DSP.h"
#include "FittingProcessor.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <limits>

namespace Qvd_ns {

using namespace Bo_ns;
using Dspfunctions_ns::TDSPResource;

namespace {

// The DSPs that devices other than family devices fill first, by DSP id.
constexpr std::uint32_t SumDSPs[TFittingProcessor::PreferredCount] = {
    0x900, 0xA02, 0x1402, 0x1E02, 0xA00, 0xA01, 0x1400, 0x1401, 0x1E00, 0x1E01};
// The same ten DSPs in another order. The order matters only between equal ratings, where FindDSP
// keeps the earlier one.
constexpr std::uint32_t RemainingDSPs[TFittingProcessor::PreferredCount] = {
    0x900, 0xA00, 0xA01, 0x1400, 0x1401, 0x1E00, 0x1E01, 0xA02, 0x1402, 0x1E02};

// Stagebox cards below this number are served by the modules up to it, those above by the
// modules above it.
constexpr std::uint32_t StageboxBoundary = 21;
constexpr std::uint32_t AnyType = 0xFFFF;

// Counts the standard sub processes without the fill lines, which stand for no bus or talkback
// member.
std::int32_t RealLines(TDSPProcessBlock& block)
{
    return block.CountSubProcs(TDSPSubProcClass::Standard) - block.CountFillLines();
}

}  // namespace

// The block leaves the unassigned list here if AddBlock has not moved it already. If it stayed,
// the searches would return it again and the placement loops would not end.
void TFittingProcessor::HandOver(TDSPProcessBlock& block, TDSP& dsp)
{
    dsp.AddBlock(&block);
    if (block.GetHoldingVector() == &FUnassignedProc)
        (void)FUnassignedProc.Remove(static_cast<const IBlockObject&>(block));
}

// Finds the block of the given kind with the highest value of one counter; among equals the first
// in the list wins. AnyType admits every kind. Null means that no such block is left, which the
// steps take as being done.
TDSPProcessBlock* TFittingProcessor::FindLargestBlock(std::int32_t type, std::int32_t counter)
{
    // A kind whose constant the hardware leaves out names no blocks.
    if (type == 0)
        return nullptr;
    TDSPProcessBlock* largest = nullptr;
    std::int32_t size = 0;
    for (std::uint32_t index = 0; index < FUnassignedProc.Size(); ++index) {
        TDSPProcessBlock* block = UnassignedAt(index);
        if (!block
            || (static_cast<std::uint32_t>(type) != AnyType && block->GetProcessType() != type))
            continue;
        const std::int32_t value = block->GetResources().Get(counter);
        // Testing for a first find lets a block through even if its counter is 0; otherwise it
        // would stay in the list unnoticed.
        if (!largest || value > size) {
            largest = block;
            size = value;
        }
    }
    return largest;
}

// Scores every DSP by what it has free and returns the best, the first one among equals. Null
// comes back only if there is no DSP.
TDSP* TFittingProcessor::FindFreestDSP()
{
    TDSP* freest = nullptr;
    for (std::uint32_t index = 0; index < FDSP.Size(); ++index) {
        TDSP* dsp = DSPAt(index);
        if (!dsp)
            continue;
        dsp->SetScore(dsp->GetFreeScore());
        if (!freest || dsp->GetScore() > freest->GetScore())
            freest = dsp;
    }
    return freest;
}

// Picks the block with the highest load measured against the reference, so that the bulky blocks
// are placed while there is still room. Only the kinds in FRemainingKinds are considered; the
// others have steps of their own.
TDSPProcessBlock* TFittingProcessor::NextRemainingBlock(const TDSPResource& reference)
{
    TDSPProcessBlock* next = nullptr;
    double load = 0.0;
    for (std::uint32_t index = 0; index < FUnassignedProc.Size(); ++index) {
        TDSPProcessBlock* block = UnassignedAt(index);
        if (!block
            || !FRemainingKinds.contains(static_cast<std::uint32_t>(block->GetProcessType())))
            continue;
        const double value = block->GetResources().GetLoad(reference);
        if (!next || value > load) {
            next = block;
            load = value;
        }
    }
    return next;
}

// Rates how well a block goes onto a DSP: 0.0 means that it cannot go there, and a higher value is
// better. The hard limits are tested first, then the rating is computed according to the attempt.
double TFittingProcessor::RateDSP(TDSP& dsp, TDSPProcessBlock& block)
{
    const std::int32_t type = block.GetProcessType();
    const std::int32_t perDSP = block.GetFunction().MaxPerDSP;
    // A limit of 0 means that there is none. With a limit of 2, a DSP that holds two of this type
    // already is refused.
    if (perDSP > 0 && dsp.CountSubProcsOfType(type) >= perDSP)
        return 0.0;
    if (IsSumKind(type)) {
        // This count includes the fill lines, unlike the one in RealLines.
        if (block.CountSubProcs(TDSPSubProcClass::Standard) > Const(ConstMaxSumLines))
            return 0.0;
        // A DSP takes a sum or talkback block only if it does not hold one with the same ID and
        // type yet.
        if (dsp.FindSubProc(block.GetID(), type))
            return 0.0;
    }
    TDSPResource after = dsp.GetFreeResourcesWith(&block);
    // A negative rest means that the block would overrun the DSP. The cache miss ticks are left
    // out as they are no limit, and the channels follow below.
    for (const std::int32_t counter :
         {TDSPResource::IndexMemCode, TDSPResource::IndexMemData, TDSPResource::IndexMemPlugin,
          TDSPResource::IndexTicks, TDSPResource::IndexCount})
        if (after.Get(counter) < 0)
            return 0.0;

    const TDSPResource need = block.GetResources();
    TDSPResource before = dsp.GetFreeResources();
    TDSPResource capacity = dsp.GetCapacity();
    const TDSPModuleChannels limits = dsp.GetModuleChannels();
    const TDSPModuleChannels freeChannels = dsp.GetFreeChannels();
    // Channels are limited per module, not per DSP, so the module's numbers replace the DSP's own
    // in both records before they are compared.
    capacity.SetChIn(limits.GetIn());
    capacity.SetChOut(limits.GetOut());
    before.SetChIn(freeChannels.GetIn());
    before.SetChOut(freeChannels.GetOut());
    // Widened to 64 bits so that the subtraction cannot overflow. With 10 inputs free and 12
    // needed the rest is -2, and the DSP is refused.
    const std::int64_t freeIn = static_cast<std::int64_t>(before.GetChIn()) - need.GetChIn();
    const std::int64_t freeOut = static_cast<std::int64_t>(before.GetChOut()) - need.GetChOut();
    if (freeIn < 0 || freeOut < 0)
        return 0.0;
    after.SetChIn(static_cast<std::int32_t>(freeIn));
    after.SetChOut(static_cast<std::int32_t>(freeOut));

    double rating = 0.0;
    if (FAttempt == 0) {
        // The difference between before and after is what the block takes, and each counter is
        // weighted by the share that is still free. Where 80 of 100 ticks are free the weight is
        // 0.8, where 30 are free 0.3, so the emptier DSP rates higher.
        rating = before.GetWeightedRest(after, capacity, true);
        // Counts the blocks of two kinds on the DSP. A constant of 0 is skipped, and if both
        // constants are equal the blocks are not counted twice.
        const auto held = [&dsp, this](TConstant first, TConstant second) {
            std::int32_t count = Const(first) != 0 ? dsp.CountSubProcsOfType(Const(first)) : 0;
            if (Const(second) != 0 && Const(second) != Const(first))
                count += dsp.CountSubProcsOfType(Const(second));
            return count;
        };
        // Spreads blocks of the same sort over the DSPs: a rating of 12 drops to 4 where two of
        // them are held already.
        if (IsSumKind(type))
            rating /= held(ConstSumBlock, ConstTalkbackBlock) + 1;
        else if (IsOutputKind(type))
            rating /= held(ConstOFBlock, ConstSOFBlock) + 1;
    } else {
        // The second attempt favours DSPs that hold similar processing. The 1.0 keeps a similarity
        // of 0 apart from 0.0, which would mean a refusal.
        rating = dsp.GetSimilarity(&block) + 1.0;
    }
    // A block that costs nothing the DSP counts still fits; 0.0 would say it cannot go there.
    return rating > 0.0 ? rating : std::numeric_limits<double>::min();
}

// Rates all DSPs and returns the best, or null if the block fits nowhere. If a preferred list is
// given, the best usable DSP on it wins even over a higher rating outside the list.
TDSP* TFittingProcessor::FindDSP(TDSPProcessBlock& block,
                                 const std::uint32_t* preferred,
                                 std::int32_t count)
{
    TDSP* best = nullptr;
    for (std::uint32_t index = 0; index < FDSP.Size(); ++index) {
        TDSP* dsp = DSPAt(index);
        if (!dsp)
            continue;
        dsp->SetScore(RateDSP(*dsp, block));
        if (dsp->GetScore() != 0.0 && (!best || dsp->GetScore() > best->GetScore()))
            best = dsp;
    }
    if (!best || !preferred || count <= 0)
        return best;
    TDSP* chosen = nullptr;
    for (std::int32_t index = 0; index < count; ++index) {
        // The first loop has just scored every DSP, so the scores are only read here. An ID that
        // the device does not have gives null and is passed over.
        auto* dsp = dynamic_cast<TDSP*>(FDSP.GetByID(preferred[index]));
        if (dsp && dsp->GetScore() != 0.0 && (!chosen || dsp->GetScore() > chosen->GetScore()))
            chosen = dsp;
    }
    return chosen ? chosen : best;
}

// Places the plain output blocks from the most ticks down, then the super output blocks.
bool TFittingProcessor::PlaceOutputBlocks()
{
    for (;;) {
        TDSPProcessBlock* block = FindLargestBlock(Const(ConstOFBlock), TDSPResource::IndexTicks);
        if (!block)
            block = FindLargestBlock(Const(ConstSOFBlock), TDSPResource::IndexTicks);
        if (!block)
            return true;
        TDSP* dsp = FindDSP(*block, nullptr, 0);
        if (!dsp)
            return false;
        HandOver(*block, *dsp);
    }
}

// Places the sum blocks before the talkback blocks and cuts a block that fits nowhere. Family
// devices have no preferred DSPs.
bool TFittingProcessor::PlaceSumBlocks()
{
    const bool family = Device() && Device()->DeviceKind() == IBaseDevice::KindFamily;
    const auto nextBlock = [this] {
        TDSPProcessBlock* block = FindLargestBlock(Const(ConstSumBlock), TDSPResource::IndexTicks);
        return block ? block
                     : FindLargestBlock(Const(ConstTalkbackBlock), TDSPResource::IndexTicks);
    };
    TDSPProcessBlock* block = nextBlock();
    while (block) {
        if (TDSP* dsp = FindDSP(*block, family ? nullptr : SumDSPs, family ? 0 : PreferredCount)) {
            HandOver(*block, *dsp);
            block = nextBlock();
            continue;
        }
        const std::int32_t lines = block->CountSubProcs(TDSPSubProcClass::Standard);
        if (Qxminfo_ns::LogLevelAtLeast(Qxminfo_ns::LogLevelDebug))
            Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                                   u"VM %d mixing block splitting from %d lines",
                                   static_cast<std::int32_t>(block->GetID() & 0xFF), lines);
        const std::int32_t before = RealLines(*block);
        // Cuts the block to what the freest DSP can take and tries the returned part next. If a
        // part with 10 of 24 lines is placed, the search goes on with the unassigned list; if it
        // fits nowhere either, it is cut again from 10.
        IDSPProcessBlock* part = block->SplitToFit(FindFreestDSP());
        block = part ? dynamic_cast<TDSPProcessBlock*>(part->GetQVObject()) : nullptr;
        // A cut that took every line would fit nowhere again, and the step would not end.
        if (!block || RealLines(*block) >= before)
            return false;
    }
    return true;
}

// A stagebox block is tied to one side of the module range, so no ratings are used here. If the
// device has no constant for this kind, the type is 0, no block is found and the step succeeds.
bool TFittingProcessor::PlaceStageboxBlocks()
{
    const std::int32_t type = DeviceConst(ConstName(ConstStageboxCtrl));
    for (;;) {
        TDSPProcessBlock* block = FindLargestBlock(type, TDSPResource::IndexTicks);
        if (!block)
            return true;
        // The card number is the part of the block ID above the DSP index bits.
        const std::uint32_t card = block->GetID() >> TDSP::DSPsPerModuleShift;
        TDSP* match = nullptr;
        for (std::uint32_t index = 0; !match && index < FDSP.Size(); ++index) {
            TDSP* dsp = DSPAt(index);
            const std::uint32_t module = dsp ? dsp->GetModuleID() : 0;
            if (dsp
                && ((module <= StageboxBoundary && card < StageboxBoundary)
                    || (module > StageboxBoundary && card > StageboxBoundary)))
                match = dsp;
        }
        // Only the first DSP on the right side is asked; if it cannot take the block, the step
        // fails without trying another one.
        if (!match || !match->CanTakeBlock(block))
            return false;
        HandOver(*block, *match);
    }
}

// Places all kinds that have no step of their own, the heaviest block first.
bool TFittingProcessor::PlaceRemainingBlocks()
{
    const bool family = Device() && Device()->DeviceKind() == IBaseDevice::KindFamily;
    TDSP* freest = FindFreestDSP();
    // The capacity is taken once before the loop, so all blocks are measured against the same
    // reference however the DSPs fill up.
    const TDSPResource reference = freest ? freest->GetCapacity() : TDSPResource();
    std::int32_t order = 0;
    for (TDSPProcessBlock* block = NextRemainingBlock(reference); block;
         block = NextRemainingBlock(reference)) {
        // Numbers the blocks 1, 2, 3 in the order in which they are tried; a block that then fits
        // nowhere has its number too.
        block->SetFitOrder(++order);
        TDSP* dsp = FindDSP(*block, family ? nullptr : RemainingDSPs, family ? 0 : PreferredCount);
        if (!dsp)
            return false;
        HandOver(*block, *dsp);
    }
    return true;
}

}  // namespace Qvd_ns
