/*
 * Builds, changes, names and writes one node of a device's processing tree. A type id selects the
 * DSP function, and from it come the default sub-blocks, the fill lines and the factor. Setting a
 * type runs down the tree, because new sub-blocks set their own types the same way, while
 * MarkDirty runs up and drops the kept sums of the blocks above. One vector owns the sub-blocks;
 * the class sets beside it hold types, not blocks, and filter that vector for counting and
 * indexing. Dividers, minimum counts and most type constants come from the device's fitter, so a
 * block should sit under its device before it gets a type.
 */
#include "DSPProcessBlock.h"

#include "DSPBlockLookups.h"
#include "FittingProcessor.h"

#include <Platform/Text/Format.h>
#include <Platform/Text/StringList.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/TalkbackMatrix.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>

#include <algorithm>

namespace Qvd_ns {

using namespace Bo_ns;
using Dspfunctions_ns::TDSPFunctionsInfo;
using Dspfunctions_ns::TDSPResource;
namespace PT = DSPProcessType;

namespace {

bool IsAnyOf(std::int32_t type, std::initializer_list<std::int32_t> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The type in each of the three DSP families.
bool IsKind(std::int32_t type, std::int32_t kind)
{
    // With SumBlock as the kind, this matches 0x1003, 0x1103 and 0x1203.
    return type == PT::FamilyDSP1 + kind || type == PT::FamilyDSP2 + kind
           || type == PT::FamilyDSP4 + kind;
}

}  // namespace

Platform::UString GetSubProcClassText(TDSPSubProcClass subProcClass)
{
    switch (subProcClass) {
    case TDSPSubProcClass::Any:
        return u"Any";
    case TDSPSubProcClass::Standard:
        return u"Standard";
    case TDSPSubProcClass::Additional:
        return u"Additional";
    }
    return {};
}

// The copy is taken here, so the object must exist before the trial changes the sets. It refers to
// the block, which must outlive it.
TTempSubProcClassMgr::TTempSubProcClassMgr(TDSPProcessBlock& block)
    : FBlock(block)
    , FCopy(block.FSubProcClasses)
{}

// Must be called explicitly, since nothing is restored on destruction. The copy is kept, so a
// second call gives the same sets again.
void TTempSubProcClassMgr::Restore()
{
    FBlock.FSubProcClasses = FCopy;
}

TDSPProcessBlock::TDSPProcessBlock(IBlockObject* owner)
    : TQVObject(owner, 0, false, 0)
    , FSubProcessing(&ClassID_TDSPProcessBlock, this, SubProcessingID, u"SubProcessing", 0)
{
    SetClassID(&ClassID_TDSPProcessBlock, TQXMVarParam());
    ClearOwn();
}

// The delegated constructor has finished before the type is set, so the sub-block vector and the
// parent link are ready. A virtual call made from here runs this class's version, even while a
// derived object is being built.
TDSPProcessBlock::TDSPProcessBlock(IBlockObject* owner, std::int32_t type)
    : TDSPProcessBlock(owner)
{
    SetProcessType(type);
}

TDSPProcessBlock::~TDSPProcessBlock()
{
    ClearOwn();
}

// The created block has no type yet; SetProcessType must follow before it stands for a DSP
// function.
std::unique_ptr<IQXMClass> TDSPProcessBlock::Create(IBlockObject* parent,
                                                    TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TDSPProcessBlock>(parent);
}

// Does not walk up the parents: a sub-block's destructor runs this while its owner may itself be
// going away. The function record, the factor and the class sets stay, so code that reads the
// function record has to test the type for None first, as GetBlockName and Dump do.
void TDSPProcessBlock::ClearOwn()
{
    FSubProcessing.Clear();
    FHasCapacity = false;
    FCapacity.Clear();
    FProcessTypeID = PT::None;
    // Zero means not known, so the next GetDSPType asks the fitter again.
    FDSPType = 0;
    FSubSums.Kept = false;
    FDirty = true;
}

void TDSPProcessBlock::Clear()
{
    ClearOwn();
    MarkDirty();
}

// Only this block's flag is set; the blocks above lose their kept sums but keep their own flags.
void TDSPProcessBlock::MarkDirty()
{
    FDirty = true;
    ForgetSubSums();
}

void TDSPProcessBlock::ForgetSubSums()
{
    // Starts with the block itself, because its sums may be out of date too. For a line in a macro
    // block on a DSP, three blocks forget their sums.
    for (TDSPProcessBlock* block = this; block; block = block->GetOwnerBlock())
        block->FSubSums.Kept = false;
}

void TDSPProcessBlock::DoIOObject(TBlockFilter*& filter)
{
    // Any other state skips the body, so loading changes nothing but the dirty mark below.
    if (filter->GetIOState() == ioWrite) {
        IFittingProcessor* fitter = GetFitter();
        {
            // The inner braces end this scope object before the sub-processes are written, which
            // keeps them out of the values element.
            const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
            int type = FProcessTypeID;
            (void)filter->DoIO(u"ProcessTypeID", type);
            // The test for type 0 keeps a block without a type from matching a fitter constant
            // that is 0.
            const bool sumBlock = fitter && type != 0 && type == fitter->GetSumBlockType();
            if (fitter && type != 0
                && (sumBlock || type == fitter->GetOFBlockType()
                    || type == fitter->GetSOFBlockType()
                    || type == fitter->GetTalkbackBlockType())) {
                unsigned int factor = FMFact;
                // Counts by class, so the number includes fill lines but not a type entered only
                // as Additional.
                int size = CountSubProcs(TDSPSubProcClass::Standard);
                (void)filter->DoIO(u"MFact", factor);
                (void)filter->DoIO(u"Size", size);
            }
            if (sumBlock && FSubProcessing.Size() > 0) {
                // The result can be null although the vector is not empty, when no sub-block has a
                // Standard type; the index is then written as 0.
                IDSPProcessBlock* first = GetSubProc(0, TDSPSubProcClass::Standard);
                auto firstBus =
                    static_cast<unsigned short>(first ? first->GetQVObject()->AsBO()->GetID() : 0);
                IBaseDevice* device = GetDevice();
                auto multiChannel = static_cast<unsigned short>(
                    device ? DSPBlockLookups::CountMultiChannelFaderChs(*device, GetID()) : 0);
                (void)filter->DoIO(u"FirstBusIndex", firstBus);
                (void)filter->DoIO(u"MultiChCount", multiChannel);
            }
        }
        // Only the root writes its sub-blocks, and not when the filter asks for values alone.
        // Blocks of other types write just the values above.
        if (FProcessTypeID == PT::DSPRoot && (filter->GetFlags() & bffValuesOnly) == 0) {
            IBlockObject* subProcs = &FSubProcessing;
            (void)filter->DoIONamedBO(u"&SubProcs", subProcs, SubProcsMode);
        }
    }
    MarkDirty();
}

bool TDSPProcessBlock::GetSearchProperties(TObjectsList& /*list*/)
{
    return false;
}

void TDSPProcessBlock::ResetBlock()
{
    // The qualified name calls that class's version directly, without virtual dispatch.
    TBlockObject::Reset();
}

IFittingProcessor* TDSPProcessBlock::GetFitter() const
{
    IBaseDevice* device = GetDevice();
    return device ? dynamic_cast<IFittingProcessor*>(device->GetDSPFitter()) : nullptr;
}

std::uint32_t TDSPProcessBlock::GetDSPType()
{
    // While the answer is 0 it is not kept, so a block that gets its device later still finds its
    // DSP type.
    if (FDSPType == 0) {
        IFittingProcessor* fitter = GetFitter();
        FDSPType = fitter ? static_cast<std::uint32_t>(fitter->GetPluginMask()) : 0;
        // The type decides whether the block counts a function's plug-in memory once.
        if (FDSPType != 0)
            ForgetSubSums();
    }
    return FDSPType;
}

// The list differs between the families: 0x1103, 0x1114 and 0x1212 are not in it, so a test by
// IsKind would give other answers.
bool TDSPProcessBlock::IsMacroBlock() const
{
    return IsAnyOf(FProcessTypeID, {0x1003, 0x1005, 0x1007, 0x1012, 0x1014, 0x1016, 0x1105, 0x1107,
                                    0x1112, 0x1116, 0x1203, 0x1205, 0x1207, 0x1214, 0x1216});
}

// The types 0x1105 and 0x1107 have no minimum. An empty block of these types therefore stays empty
// in FillLines, while one line is still filled up to the divider.
std::int32_t TDSPProcessBlock::GetMinLines()
{
    IFittingProcessor* fitter = GetFitter();
    if (!fitter)
        return 0;
    if (IsAnyOf(FProcessTypeID, {0x1005, 0x1205}))
        return fitter->GetMinOFCount();
    if (IsAnyOf(FProcessTypeID, {0x1007, 0x1207}))
        return fitter->GetMinSOFCount();
    return 0;
}

std::int32_t TDSPProcessBlock::GetLineDivider()
{
    IFittingProcessor* fitter = GetFitter();
    if (!fitter)
        return 1;
    // The 0x05 types use the SOF divider as well, not one of their own.
    if (IsAnyOf(FProcessTypeID, {0x1005, 0x1007, 0x1105, 0x1107, 0x1205, 0x1207}))
        return fitter->GetSOFInputsDivider();
    if (IsAnyOf(FProcessTypeID, {0x1014, 0x1016, 0x1114, 0x1116, 0x1214, 0x1216}))
        return fitter->GetSumInputsDivider();
    return 1;
}

// The result is also null when the element is not a process block, which is why the loops over the
// sub-blocks test each one.
TDSPProcessBlock* TDSPProcessBlock::GetSubBlock(std::uint32_t index) const
{
    return index < FSubProcessing.Size()
               ? dynamic_cast<TDSPProcessBlock*>(FSubProcessing.GetByIndex(index))
               : nullptr;
}

TQVObjectVec* TDSPProcessBlock::GetHoldingVector() const
{
    return dynamic_cast<TQVObjectVec*>(GetParent());
}

// Goes up two steps, from the block to the vector that holds it and from there to the vector's
// parent. A block held by a vector of some other object has no owner block.
TDSPProcessBlock* TDSPProcessBlock::GetOwnerBlock() const
{
    TQVObjectVec* holder = GetHoldingVector();
    return holder ? dynamic_cast<TDSPProcessBlock*>(holder->GetParent()) : nullptr;
}

// The sets only grow, and entering a type twice changes nothing. A class has no set until its
// first type is entered, so the lookups treat a missing set as no match.
void TDSPProcessBlock::EnterSubProcType(std::int32_t type, TDSPSubProcClass subProcClass)
{
    FSubProcClasses[TDSPSubProcClass::Any].insert(static_cast<std::uint32_t>(type));
    FSubProcClasses[subProcClass].insert(static_cast<std::uint32_t>(type));
}

void TDSPProcessBlock::SetCapacityRecord(const TDSPResource& capacity)
{
    // Earlier sub-blocks are dropped, as they were added without a check against this capacity.
    // From here on AddSubProc asks CanAddSubProc first.
    FSubProcessing.Clear();
    FCapacity = capacity;
    FHasCapacity = true;
    MarkDirty();
}

// The new block has the vector as its parent, the link that GetOwnerBlock follows. It has no type
// yet, and nothing is marked dirty here; both are left to the caller.
TDSPProcessBlock& TDSPProcessBlock::AppendSubBlock(std::uint32_t id)
{
    // Made here rather than by the class broker: the vector owns it from its first moment.
    auto* block = new TDSPProcessBlock(&FSubProcessing);
    (void)FSubProcessing.InsertElem(END, block, false);
    (void)block->SetID(id, 0);
    return *block;
}

void TDSPProcessBlock::SetProcessType(std::int32_t type)
{
    if (type == PT::None) {
        Clear();
        return;
    }
    // Setting the same type again keeps the sub-blocks, the lines and the factor, and only forces
    // a new count.
    if (type == FProcessTypeID) {
        MarkDirty();
        return;
    }
    FSubProcessing.Clear();
    if (!TDSPFunctionsInfo::FindFunction(static_cast<std::uint32_t>(type), GetDSPType(),
                                         FFunction)) {
        MarkDirty();
        return;
    }
    // The count comes from the function record and is held to the size of its array: with 8
    // entries, a count of 12 becomes 8 and a count of -1 becomes 0.
    const std::int32_t defaults = std::clamp<std::int32_t>(
        FFunction.DefaultProcCount, 0, static_cast<std::int32_t>(FFunction.DefaultProcs.size()));
    const auto procs = FFunction.DefaultProcs;
    // Every default process sets its own type and so adds its own defaults. The function table
    // must not lead from a type back to itself, or this would not end.
    for (std::int32_t index = 0; index < defaults; ++index)
        (void)AddSubProc(procs[static_cast<std::size_t>(index)], TDSPSubProcClass::Standard);
    // The type and the factor must be set before the lines are filled. GetMinLines and
    // GetLineDivider choose by the type, and an SOF line raises its owner's factor, which would be
    // lost if the 1 were stored afterwards.
    FProcessTypeID = type;
    FMFact = 1;
    IFittingProcessor* fitter = GetFitter();
    if (IsAnyOf(type, {0x1004, 0x1010, 0x1015, 0x1104, 0x1204, 0x1215})) {
        // A line starts with its block's factor, rounded by SetMFact to its own grid. Without an
        // owner block it keeps 1.
        if (TDSPProcessBlock* owner = GetOwnerBlock())
            SetMFact(owner->FMFact);
    } else if (IsAnyOf(type, {0x1005, 0x1105, 0x1205})) {
        (void)FillLines(fitter ? fitter->GetOFLineType() : 0, 2);
    } else if (IsAnyOf(type, {0x1007, 0x1107, 0x1207})) {
        (void)FillLines(fitter ? fitter->GetSOFLineType() : 0,
                        static_cast<std::uint32_t>(fitter ? fitter->GetSOFInputsDivider() : 0));
    } else if (type == 0x1214) {
        // The block's id is taken as the mixer's id here.
        IBaseDevice* device = GetDevice();
        IQVObject* mixer = device ? DSPBlockLookups::FindMixer(*device, GetID()) : nullptr;
        // Entered as Additional, so the process does not count as one of the block's Standard
        // lines.
        if (mixer && DSPBlockLookups::IntProperty(*mixer, u"AutomixOn") != 0)
            (void)AddSubProc(PT::Automix, TDSPSubProcClass::Additional);
    }
    MarkDirty();
}

void TDSPProcessBlock::SetProcessTypeByName(Platform::UStringView name)
{
    // If the lookup gives 0, the block is emptied, since 0 is the type None.
    SetProcessType(TDSPFunctionsInfo::FindFunctionID(name, GetDSPType()));
}

void TDSPProcessBlock::SetMultiChannelCounts(std::int32_t buses, std::int32_t faderChannels)
{
    FMultiChBuses = buses;
    FMultiChFaderChannels = faderChannels;
    // The cached resources wait for the next change as before; the sums above must not.
    ForgetSubSums();
}

// Rounds up to a multiple of the divider. With divider 4, a factor of 5 becomes (5 + 3) / 4 * 4 =
// 8, 8 stays 8, and 0 counts as one full step and becomes 4. A divider of 0 or less means no
// rounding, though a factor of 0 still becomes 1.
std::uint32_t TDSPProcessBlock::RoundFactor(std::uint32_t factor, std::int32_t divider) const
{
    const std::uint32_t grid = divider <= 0 ? 1u : static_cast<std::uint32_t>(divider);
    const std::uint32_t value = factor == 0 ? grid : factor;
    return (value + grid - 1) / grid * grid;
}

// How the factor is kept depends on the type, compared with the fitter's constants: summing and
// SOF types round it, OF types and Automix take it as it is, and other types keep their old factor
// but are still marked dirty.
void TDSPProcessBlock::SetMFact(std::uint32_t factor)
{
    IFittingProcessor* fitter = GetFitter();
    const std::int32_t sumDivider = fitter ? fitter->GetSumInputsDivider() : 0;
    const std::int32_t sofDivider = fitter ? fitter->GetSOFInputsDivider() : 0;
    const std::int32_t type = FProcessTypeID;
    // Without a fitter there are no constants to compare with, so only Automix, known by its fixed
    // number, can take the factor.
    if (!fitter) {
        if (type == PT::Automix)
            FMFact = factor;
        MarkDirty();
        return;
    }
    const auto matches = [type](std::int32_t constant) { return type != 0 && type == constant; };
    const auto eachSub = [this](auto action) {
        for (std::uint32_t index = 0; index < FSubProcessing.Size(); ++index)
            if (TDSPProcessBlock* sub = GetSubBlock(index))
                action(*sub);
    };
    if (matches(fitter->GetSumBlockType()) || matches(fitter->GetTalkbackBlockType())) {
        // The sub-blocks get the unrounded factor and round it themselves. With 5 and a divider of
        // 4, the lines and the block end at 8, while an Automix sub-block keeps 5.
        eachSub([factor](TDSPProcessBlock& sub) { sub.SetMFact(factor); });
        FMFact = RoundFactor(factor, sumDivider);
    } else if (matches(fitter->GetSumLineType()) || matches(fitter->GetTalkbackLineType())
               || matches(fitter->GetCFLineType())) {
        FMFact = RoundFactor(factor, sumDivider);
    } else if (matches(fitter->GetSOFLineType())) {
        // The line stores its factor before it calls the owner. The owner then passes the new
        // factor down to the lines below it and finds this one already high enough, so the calls
        // between them come to an end.
        FMFact = RoundFactor(factor, sofDivider);
        TDSPProcessBlock* owner = GetOwnerBlock();
        if (owner && owner->FMFact < FMFact)
            owner->SetMFact(FMFact);
    } else if (matches(fitter->GetSOFBlockType())) {
        // Stored before the loop for the same reason: a line raised below looks at this factor and
        // must not find it smaller than its own. Lines with a higher factor are left alone, so a
        // block can be lower than one of its lines.
        FMFact = RoundFactor(factor, sofDivider);
        const std::uint32_t own = FMFact;
        eachSub([own](TDSPProcessBlock& sub) {
            if (sub.FMFact < own)
                sub.SetMFact(own);
        });
    } else if (matches(fitter->GetOFBlockType()) || matches(fitter->GetOFLineType())
               || type == PT::Automix) {
        FMFact = factor;
    }
    MarkDirty();
}

// Without a capacity there is no check and a sub-block is added. With one, a type that does not
// fit gives null.
IDSPProcessBlock* TDSPProcessBlock::AddSubProc(std::int32_t type, TDSPSubProcClass subProcClass)
{
    IDSPProcessBlock* added = nullptr;
    if (!FHasCapacity || CanAddSubProc(type)) {
        TDSPProcessBlock& block = AppendSubBlock(FSubProcessing.GetLowestUniqueID(1));
        block.SetProcessType(type);
        added = &block;
    }
    // The type is entered even when no block was added. The counts go through the existing
    // sub-blocks, so a type without a block adds nothing to them.
    EnterSubProcType(type, subProcClass);
    MarkDirty();
    return added;
}

IDSPProcessBlock* TDSPProcessBlock::AddSubProcByName(Platform::UStringView name,
                                                     TDSPSubProcClass subProcClass)
{
    const std::int32_t type = TDSPFunctionsInfo::FindFunctionID(name, GetDSPType());
    // An unknown name ends here, before the class sets are touched.
    return type == 0 ? nullptr : AddSubProc(type, subProcClass);
}

// A real line first takes the place of a fill line, so a padded block does not grow while it still
// has padding. Only when there is none is a line appended and the block padded again. With a
// divider of 4, the fifth line brings three fill lines, and the next three real lines use them up.
IDSPProcessBlock* TDSPProcessBlock::AddLine(std::uint32_t id,
                                            std::int32_t type,
                                            std::uint32_t factor,
                                            std::uint32_t newID,
                                            TDSPSubProcClass subProcClass)
{
    MarkDirty();
    // A fill line must not replace another one, or FillLines would never reach its count.
    if (id != static_cast<std::uint32_t>(PT::FillLineID)) {
        for (std::uint32_t index = 0; index < FSubProcessing.Size(); ++index) {
            TDSPProcessBlock* fill = GetSubBlock(index);
            if (!fill || fill->GetID() != static_cast<std::uint32_t>(PT::FillLineID))
                continue;
            (void)fill->SetID(id, 0);
            fill->SetProcessType(type);
            fill->SetMFact(factor);
            return fill;
        }
    }
    // The new id is needed only for the insertion; the line's own id, cut to 16 bits, replaces it
    // at once. All fill lines thus share the id 0xFFFF.
    TDSPProcessBlock& line = AppendSubBlock(newID);
    (void)line.SetID(id & 0xFFFFu, 0);
    // The type comes before the factor, because SetMFact chooses its rounding by the type.
    line.SetProcessType(type);
    line.SetMFact(factor);
    EnterSubProcType(type, subProcClass);
    // FillLines calls back into this method with the fill id, and this test keeps it from being
    // entered again for every fill line.
    if (id != static_cast<std::uint32_t>(PT::FillLineID))
        (void)FillLines(type, 2);
    return &line;
}

// Pads the block until it has the minimum number of lines and a multiple of the divider. With 5
// lines, a minimum of 4 and a divider of 4 it adds 3 and returns 8 / 4 = 2, the number of full
// groups.
std::int32_t TDSPProcessBlock::FillLines(std::int32_t type, std::uint32_t factor)
{
    const std::int32_t minimum = GetMinLines();
    // Held to at least 1, because the divider is used for the remainder and the division below.
    const std::int32_t divider = std::max(GetLineDivider(), 1);
    const auto count = [this] { return static_cast<std::int32_t>(FSubProcessing.Size()); };
    while (count() < minimum || count() % divider != 0)
        (void)AddLine(static_cast<std::uint32_t>(PT::FillLineID), type, factor,
                      FSubProcessing.GetLowestUniqueID(1), TDSPSubProcClass::Standard);
    return count() / divider;
}

// The index counts only sub-blocks whose type is in the class, not positions in the vector. If the
// first and third sub-blocks match, index 1 gives the third. A type entered under two classes is
// found under both.
IDSPProcessBlock* TDSPProcessBlock::GetSubProc(std::int32_t index, TDSPSubProcClass subProcClass)
{
    const auto found = FSubProcClasses.find(subProcClass);
    if (found == FSubProcClasses.end() || index < 0)
        return nullptr;
    std::int32_t seen = 0;
    for (std::uint32_t position = 0; position < FSubProcessing.Size(); ++position) {
        TDSPProcessBlock* sub = GetSubBlock(position);
        if (!sub || !found->second.contains(static_cast<std::uint32_t>(sub->FProcessTypeID)))
            continue;
        if (seen++ == index)
            return sub;
    }
    return nullptr;
}

// Both the id and the type must match, and the first match wins. With the fill id it gives the
// first fill line of that type, since those share their id.
IDSPProcessBlock* TDSPProcessBlock::FindSubProc(std::uint32_t id, std::int32_t type)
{
    for (std::uint32_t position = 0; position < FSubProcessing.Size(); ++position) {
        TDSPProcessBlock* sub = GetSubBlock(position);
        if (sub && sub->FProcessTypeID == type && sub->GetID() == id)
            return sub;
    }
    return nullptr;
}

std::int32_t TDSPProcessBlock::CountSubProcs(TDSPSubProcClass subProcClass)
{
    const auto found = FSubProcClasses.find(subProcClass);
    if (found == FSubProcClasses.end())
        return 0;
    std::int32_t count = 0;
    for (std::uint32_t position = 0; position < FSubProcessing.Size(); ++position) {
        TDSPProcessBlock* sub = GetSubBlock(position);
        if (sub && found->second.contains(static_cast<std::uint32_t>(sub->FProcessTypeID)))
            ++count;
    }
    return count;
}

// Goes by the id alone. Fill lines have an ordinary line type entered as Standard, so
// CountSubProcs counts them too.
std::int32_t TDSPProcessBlock::CountFillLines()
{
    std::int32_t count = 0;
    for (std::uint32_t position = 0; position < FSubProcessing.Size(); ++position) {
        TDSPProcessBlock* sub = GetSubBlock(position);
        if (sub && sub->GetID() == static_cast<std::uint32_t>(PT::FillLineID))
            ++count;
    }
    return count;
}

// Compares the type directly, so the class under which it was added plays no part.
std::int32_t TDSPProcessBlock::CountSubProcsOfType(std::int32_t type)
{
    std::int32_t count = 0;
    for (std::uint32_t position = 0; position < FSubProcessing.Size(); ++position) {
        TDSPProcessBlock* sub = GetSubBlock(position);
        if (sub && sub->FProcessTypeID == type)
            ++count;
    }
    return count;
}

// Starts with the function's label and replaces it for kinds whose id points to a project object.
// What the id means depends on the kind: an object's id, a bus index or two numbers packed into
// one. When the object is not found, a text in brackets is shown instead.
Platform::UString TDSPProcessBlock::GetBlockName()
{
    Platform::UString name =
        FProcessTypeID != PT::None ? FFunction.GetLabel() : Platform::UString();
    IBaseDevice* device = GetDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    const std::uint32_t id = GetID();
    const bool fill = id == static_cast<std::uint32_t>(PT::FillLineID);
    const std::int32_t type = FProcessTypeID;
    const auto label = [](IQVObject* object, const char16_t* unknown) {
        return object ? object->AsEditObject()->GetLabel() : Platform::UString(unknown);
    };
    const auto inVector = [&](IQVObjectVec* vector, const char16_t* unknown) {
        Platform::UString text;
        return DSPBlockLookups::LabelInVector(vector, id, text) ? text : Platform::UString(unknown);
    };
    if (IsKind(type, PT::FixedProc)) {
        name = inVector(audio ? audio->GetFixedProcs() : nullptr, u"(unknown FP)");
    } else if (IsKind(type, PT::FaderProc)) {
        // The id holds the fader times 256 plus the layer: 258 gives Fader01 Layer C.
        name = Platform::Format(u"Fader%02d Layer %c", id / 256,
                                static_cast<char16_t>(u'A' + id % 256));
    } else if (IsKind(type, PT::LevelDetect)) {
        name = label(device ? DSPBlockLookups::FindLevelDetector(*device, id) : nullptr,
                     u"(unknown LV)");
    } else if (IsKind(type, PT::SumBlock) || IsKind(type, PT::SumBlockMCh)) {
        // Only the low byte selects the mixer, so the ids 0x0002 and 0x0102 both name mixer 2.
        IQVObject* mixer = device ? DSPBlockLookups::FindMixer(*device, id & 0xFFu) : nullptr;
        name = mixer ? Platform::Format(u"%s SumBlock %d Lines", mixer->AsEditObject()->GetLabel(),
                                        CountSubProcs(TDSPSubProcClass::Standard))
                     : Platform::UString(u"(unknown mixer Sum Block)");
    } else if (IsKind(type, PT::SumLine) || IsKind(type, PT::SumLineMCh)) {
        name = label(device ? DSPBlockLookups::FindBusByIndex(*device, id) : nullptr,
                     u"(unknown Bus)");
    } else if (IsKind(type, PT::OFLine)) {
        name = fill ? Platform::UString(u"(Fill)")
                    : inVector(audio ? audio->GetOutputFcts() : nullptr, u"(unknown OF)");
    } else if (IsKind(type, PT::SOFLine)) {
        name = fill ? Platform::UString(u"(Fill)")
                    : inVector(audio ? audio->GetSuperOutputFcts() : nullptr, u"(unknown SOF)");
    } else if (type == 0x1009) {
        // The port is stored from 0 and shown from 1, the card as stored: id 258 reads Card 1 Port
        // 3.
        name = Platform::Format(u"Card %d Port %d", id / 256, id % 256 + 1);
    } else if (type == 0x1109) {
        name = Platform::Format(u"Card %d Port %d Stagebox", id / 256, id % 256 + 1);
    } else if (IsKind(type, PT::CFLine)) {
        name =
            label(device ? DSPBlockLookups::FindBusByIndex(*device, id) : nullptr, u"(unknown CF)");
    } else if (IsAnyOf(type, {0x1013, 0x1017, 0x1117, 0x1217})) {
        IQVProject* project = GetProject();
        IGlobalData* global = project ? project->GetGlobalData() : nullptr;
        ITalkbackSystem* talkback = global ? global->GetTalkbackSystem() : nullptr;
        ITalkbackMatrix* matrix = talkback ? talkback->GetMatrix() : nullptr;
        name = inVector(matrix ? matrix->GetMembers() : nullptr, u"(unknown talkback member)");
    } else if (type == PT::FamilyDSP4 + PT::FaderProcMCh) {
        name = Platform::Format(u"MultiCh %02d Layer %c", id / 256,
                                static_cast<char16_t>(u'A' + id % 256));
    } else if (type == PT::FamilyDSP4 + PT::Downmix) {
        name = inVector(audio ? audio->GetDownmixes() : nullptr, u"(unknown DMX)");
    }
    return name;
}

// Goes down the tree with four more blanks per level. A block without a type prints no line of its
// own and leaves its sub-blocks at its own indent.
void TDSPProcessBlock::Dump(Platform::TStringList& lines, std::int32_t indent)
{
    std::int32_t inner = indent;
    if (FProcessTypeID != PT::None) {
        // A negative indent would turn into a huge size in the cast, so it is held to 0.
        const Platform::UString blanks(static_cast<std::size_t>(std::max(indent, 0)), u' ');
        lines.Add(blanks
                  + Platform::Format(u"Type: %-10s, ID:%2d, Subs:%2d, Res:%s", FFunction.GetLabel(),
                                     GetID(), FSubProcessing.Size(),
                                     GetResources().GetTraceText()));
        inner = indent + 4;
    }
    for (std::uint32_t position = 0; position < FSubProcessing.Size(); ++position)
        if (TDSPProcessBlock* sub = GetSubBlock(position))
            sub->Dump(lines, inner);
    if (FSubProcessing.Size() > 0)
        lines.Add(u"");
}

// The list works as a set, with each type entered once. The sub-blocks are visited even when this
// type is already listed, since two blocks of one type can hold different ones. A block without a
// type enters 0.
TObjectsList& TDSPProcessBlock::CollectFunctions(TObjectsList& list)
{
    if (!list.ContainsId(FProcessTypeID))
        list.Add(TListObject(FProcessTypeID, u"", 0));
    for (std::uint32_t position = 0; position < FSubProcessing.Size(); ++position)
        if (TDSPProcessBlock* sub = GetSubBlock(position))
            (void)sub->CollectFunctions(list);
    return list;
}

Platform::UString TDSPProcessBlock::GetParentBlockName()
{
    TDSPProcessBlock* owner = GetOwnerBlock();
    return owner ? owner->GetBlockName() : Platform::UString(u"none");
}

}  // namespace Qvd_ns
