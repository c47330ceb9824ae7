// The unit's encoder pots: one per encoder definition of its part while it is in master mode,
// each a view of one address of the unit's pot range, and the "ACI" view of its ACI pots.

#include "IOUnit.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWEncoder.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>

namespace Qvd_ns {

using namespace Bo_ns;
using Hwinfo_ns::IHWPartInfo;

namespace {

constexpr std::uint32_t PotLogFlags = 0x2005;
constexpr std::uint32_t ACIPotKind = 2;

// The value part of a range names a kind and count of its own: the range's are asked for.
std::uint32_t KindOf(const IPotProviderID& pot)
{
    return pot.GetKind();
}

std::uint32_t CountOf(const IPotProviderID& range)
{
    return range.GetCount();
}

// Null at any step, from a missing pot to an encoder without object, gives null, so callers can
// pass on a failed lookup unchecked.
IBlockObject* ObjectOf(TPotProviderID* pot)
{
    IEncoder* encoder = pot ? pot->FindEncoder() : nullptr;
    IQVObject* object = encoder ? encoder->AsQVO() : nullptr;
    return object ? object->AsBO() : nullptr;
}

}  // namespace

// ---- The ACI view ------------------------------------------------------------------------

std::uint32_t TIOUnit::TBOVecWrapACIPots::Size() const
{
    return FUnit.CountPotsOfKind(ACIPotKind);
}

// The index counts ACI pots alone, while GetByID takes the offset among all encoder pots. With
// kinds 1, 2, 2 at offsets 0 to 2, index 0 and id 1 name the same pot.
IBlockObject* TIOUnit::TBOVecWrapACIPots::GetByIndex(std::uint32_t index) const
{
    return ObjectOf(FUnit.GetPotOfKind(index, ACIPotKind));
}

IBlockObject* TIOUnit::TBOVecWrapACIPots::GetByID(std::uint32_t id) const
{
    return FUnit.GetEncoderPotObject(id);
}

// ---- Encoder pots ------------------------------------------------------------------------

void TIOUnit::UpdateEncoders(IHWPartInfo* part, bool keepLabels)
{
    if (GetUnitKind() == ModuleClass)
        return;
    // The wanted number depends on the fader mode: master mode takes it from the part, NoOwnFader
    // keeps the present one, and other modes end with 0, which removes the pots. The part's count
    // is capped at 0xFFFF because the range is set as a 16-bit number.
    const std::uint32_t current = CountOf(FEncodersProviderID);
    std::uint32_t wanted = 0;
    if (FPFader == MasterMode)
        wanted = part ? std::min<std::uint32_t>(part->GetEncoderCount(), 0xFFFF) : 0;
    else if (FPFader == NoOwnFader)
        wanted = current;
    // When growing, the range is set first, since new pots take their base address from it. When
    // shrinking from 8 to 4, pots 0 to 3 are refreshed and 4 to 7 deleted before the range is cut,
    // so no pot outlives its address. An equal count leaves the pots as they are.
    if (current < wanted) {
        (void)FEncodersProviderID.SetAddrRange(static_cast<std::uint16_t>(wanted));
        for (std::uint32_t index = 0; index < wanted; ++index)
            UpdateEncoder(part, index, keepLabels);
    } else if (wanted < current) {
        for (std::uint32_t index = 0; index < wanted; ++index)
            UpdateEncoder(part, index, keepLabels);
        for (std::uint32_t index = wanted; index < current; ++index)
            DeleteEncoderPot(index);
        (void)FEncodersProviderID.SetAddrRange(static_cast<std::uint16_t>(wanted));
    } else {
        (void)FEncodersProviderID.SetAddrRange(static_cast<std::uint16_t>(wanted));
    }
}

// Brings one pot in line with its definition. A pot of another kind is deleted and made anew, one
// of the same kind is kept, and an index without a definition is left alone.
void TIOUnit::UpdateEncoder(IHWPartInfo* part, std::uint32_t index, bool keepLabels)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWEncoder* definition =
        database && part ? database->GetEncoder(part, index, FModeBits) : nullptr;
    if (!definition)
        return;
    TQXMPropertyManager* values = definition->AsHWInfo()->AsPropertyManager();
    const auto kind = values->GetPropValue<std::uint32_t>(u"Type", false);
    if (TPotProviderID* pot = GetEncoderPot(index); pot && KindOf(*pot) != kind)
        DeleteEncoderPot(index);
    // Looked up again because the pot may just have been deleted; the earlier pointer must not be
    // used after that.
    TPotProviderID* pot = GetEncoderPot(index);
    if (!pot) {
        FEncoderPots.push_back(std::make_unique<TPotProviderID>(
            this, kind, FEncodersProviderID.GetAddrRef(), static_cast<std::uint16_t>(index)));
        pot = FEncoderPots.back().get();
    } else {
        Qxminfo_ns::LogMessage(
            PotLogFlags,
            u"IOUnit::UpdateEncoder  - unit-id(%u) unit-type(%u), encoderproviderid(%u) still in "
            u"list",
            GetID(), FTypeID, static_cast<std::uint32_t>(pot->GetEncoderAddr()));
    }
    // The changeable label is preferred; the fixed one fills in when it is empty. Whether an
    // encoder's present label survives is decided by keepLabels.
    Platform::UString label = values->GetPropertyText(u"Label", nullptr, u"");
    if (label.empty())
        label = values->GetPropertyText(u"FixLabel", nullptr, u"");
    (void)pot->GetOrCreateEncoder(label, keepLabels);
}

// A sub-unit refuses, so its pots stay. Otherwise the pot is first taken out of the pot ids and
// then erased, which destroys it.
void TIOUnit::DeleteEncoderPot(std::uint32_t index)
{
    if (FChildId != 0)
        return;
    const auto found = std::find_if(FEncoderPots.begin(), FEncoderPots.end(),
                                    [index](const auto& pot) { return pot->GetOffset() == index; });
    if (found == FEncoderPots.end())
        return;
    (void)(*found)->RemoveFromPotIDs();
    FEncoderPots.erase(found);
}

TPotProviderID* TIOUnit::GetEncoderPot(std::uint32_t index) const
{
    for (const std::unique_ptr<TPotProviderID>& pot : FEncoderPots) {
        if (pot->GetOffset() == index && pot->GetOwner() == this)
            return pot.get();
    }
    return nullptr;
}

IBlockObject* TIOUnit::GetEncoderPotObject(std::uint32_t index) const
{
    return ObjectOf(GetEncoderPot(index));
}

// The place among pots of the same kind, in list order: with kinds 1, 2, 2 at offsets 0 to 2,
// offset 2 of kind 2 has position 1. A pot that is not found also gives 0.
std::uint32_t TIOUnit::GetEncoderPotPosition(std::uint32_t index, std::uint32_t kind) const
{
    std::uint32_t position = 0;
    for (const std::unique_ptr<TPotProviderID>& pot : FEncoderPots) {
        if (KindOf(*pot) != kind)
            continue;
        if (pot->GetOffset() == index)
            return position;
        ++position;
    }
    return 0;
}

// With a base address of 100, encoder 103 has index 3. An id below the base wraps round to a very
// large number.
std::uint32_t TIOUnit::GetPotIndex(std::uint32_t encoderID) const
{
    return encoderID - FEncodersProviderID.GetAddrRef();
}

std::uint32_t TIOUnit::CountPotsOfKind(std::uint32_t kind) const
{
    return static_cast<std::uint32_t>(
        std::count_if(FEncoderPots.begin(), FEncoderPots.end(),
                      [kind](const auto& pot) { return KindOf(*pot) == kind; }));
}

TPotProviderID* TIOUnit::GetPotOfKind(std::uint32_t index, std::uint32_t kind) const
{
    for (const std::unique_ptr<TPotProviderID>& pot : FEncoderPots) {
        // The index is counted down only on a pot of the right kind, because the second half of
        // the condition is not evaluated otherwise.
        if (KindOf(*pot) == kind && index-- == 0)
            return pot.get();
    }
    return nullptr;
}

// Deletes from the front, by offset, until the list is empty or the step limit is reached, and
// then gives up the whole address range.
void TIOUnit::ReleaseEncoderPots()
{
    // Bounded, so that a pot that refuses to go (a sub-unit's) cannot hold the loop.
    const std::size_t steps = CountOf(FEncodersProviderID) + 1u;
    for (std::size_t step = 0; step < steps && !FEncoderPots.empty(); ++step)
        DeleteEncoderPot(FEncoderPots.front()->GetOffset());
    (void)FEncodersProviderID.SetAddrRange(0);
}

// Works from the current part and passes keepLabels as false. As the work is left to
// UpdateEncoders, an unchanged pot count does not renew the pots.
void TIOUnit::RebuildEncoderPots()
{
    UpdateEncoders(GetPartInfo(), false);
}

}  // namespace Qvd_ns
