/*
 * Joins two fit parts at one interface each and decides what can pass between them in a fit round.
 * Init finds the ends and copies the shared resources into FResources. Evaluate turns those that
 * become known into limits in FCapacities, and Propagate places a value per resource id into
 * FCarried, where the other end reads it through GetCarriedValue. Capacities have to be evaluated
 * before a push, because Propagate refuses an id that has none. Check compares FCarried with the
 * limits, and Reset empties both for the next round while the ends and FResources stay.
 */
#include "HWFitConnect.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Fitting/FitConstants.h>
#include <HWDB/XMLParser/Fitting/HWConfigConnect.h>
#include <HWDB/XMLParser/Fitting/HWFitCondition.h>
#include <HWDB/XMLParser/Fitting/HWFitPart.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/HWInfo/HWConfigPartIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <cstdlib>

namespace Hwinfo_ns {

namespace {

using Bo_ns::TResourceKind;
using Bo_ns::TResourceValue;

constexpr char16_t ConnectionNameFormat[] = u"%d -> %d";
// The last number is 1 when the connection is switched off and 0 when it is switched on.
constexpr char16_t RedundancyFormat[] = u"Connection %d %s <-> %s Redundancy: %d";
// The name of the resources a connection always carries.
constexpr char16_t AlwaysCarriedName[] = u"RESOURCE.*";

// Answers 0 for a null part as well as for one without info, so names and references can be built
// before both ends are known.
std::uint32_t PartID(IHWFitPart* part)
{
    Bo_ns::IHWInfo* info = part ? part->AsHWInfo() : nullptr;
    return info ? info->AsBlockObject()->GetID() : 0;
}

// Owners of carried values are compared by this pointer, so a null part is treated as "no owner".
Bo_ns::IHWInfo* InfoOf(IHWFitPart* part)
{
    return part ? part->AsHWInfo() : nullptr;
}

// Widened to 64 bits before the sign is dropped: the magnitude of -2147483648 is 2147483648, which
// a signed 32-bit integer can't hold.
std::int64_t Magnitude(std::int32_t value)
{
    return std::llabs(static_cast<std::int64_t>(value));
}

// The interface definition of the number in the part's definition for the part's mode; null.
THWInterface* InterfaceOf(IHWFitPart& part, std::uint32_t number)
{
    // The mode goes into the lookup together with the number. A part without a definition and an
    // interface of another class both end in null, on which Init gives up.
    IHWPartInfo* definition = part.GetPartInfo();
    return definition
               ? dynamic_cast<THWInterface*>(definition->GetInterface(number, part.GetMode()))
               : nullptr;
}

}  // namespace

THWFitConnect::THWFitConnect(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FResources(&ClassID_THWFitCondition, this, 1, u"Vector", 0)
    , FCarried(&ClassID_THWFitCondition, this, 2, u"Vector", 0)
{}

THWFitConnect::~THWFitConnect() = default;

Platform::UString THWFitConnect::GetName() const
{
    return Platform::Format(ConnectionNameFormat, PartID(FEndA), PartID(FEndB));
}

// Needs two passes, because a shared resource is known only after the interfaces of both ends have
// been counted. If end A declares X and Y and end B declares X and Z, the first pass counts X 2, Y
// 1 and Z 1, and the second adds X from each side and leaves out Y and Z.
bool THWFitConnect::Init(const THWConfigConnect& connect)
{
    FInterfaceA = connect.GetInterface(0);
    FInterfaceB = connect.GetInterface(1);
    IHWFitter* fitter = GetActiveFitter();
    std::map<Platform::UString, std::int32_t> declared;
    for (int pass = 0; pass < 2; ++pass) {
        for (const bool second : {false, true}) {
            // A reference to the member, so the assignment below sets FEndA or FEndB itself.
            IHWFitPart*& end = second ? FEndB : FEndA;
            if (pass == 0) {
                Bo_ns::IHWConfigPart* part = connect.GetConfigPart(second ? 1 : 0);
                IHWFitPart* fitPart = part && fitter ? fitter->FindFitPart(part) : nullptr;
                if (!part || !fitPart)
                    return false;
                end = fitPart;
            }
            // The second pass offers the connection to the part once more; by then both ends are
            // set, so the part recognises it through IsSameConnection and refuses the duplicate.
            THWInterface* definition = InterfaceOf(*end, second ? FInterfaceB : FInterfaceA);
            if (!definition)
                return false;
            (void)end->AddConnection(this);
            THWDBObjectVector& resources = definition->GetResourceVector();
            for (std::uint32_t i = 0; i < resources.Size(); ++i) {
                auto* resource = Bo_ns::CachedCast<THWResource>(resources.GetByIndex(i));
                if (!resource)
                    continue;
                const Platform::UString name = resource->GetName();
                if (pass == 0) {
                    // An ignored resource isn't counted and so stays below two, which keeps it out
                    // of the second pass unless it has the name that is carried anyway.
                    if (!fitter || !fitter->IsResourceIgnored(resource->GetHash()))
                        ++declared[name];
                } else if (name == AlwaysCarriedName || declared[name] >= 2) {
                    AddResource(*resource);
                }
            }
        }
    }
    return true;
}

// The entry becomes a limit only after Evaluate has succeeded for it. The null at the end names no
// owner, whereas Propagate passes the info of the pushing part there.
void THWFitConnect::AddResource(THWResource& resource)
{
    (void)THWFitCondition::Append(
        FResources, resource.GetHash(),
        TResourceValue{resource.GetPropValue<int>(u"Value", false), TResourceKind::rkCapacity},
        resource.GetPropertyText(u"Condition", nullptr, u""), nullptr);
}

// FCapacities has to go too, because UpdateCapacity lowers or keeps an entry but doesn't raise it:
// a limit left over from one round would still restrict the next.
void THWFitConnect::Reset()
{
    for (std::uint32_t i = 0; i < FResources.Size(); ++i) {
        if (auto* resource = Bo_ns::CachedCast<THWFitCondition>(FResources.GetByIndex(i)))
            resource->Reset();
    }
    FCarried.Clear();
    FCapacities.clear();
}

// Stricter than IsSameConnection: the ends are compared as pointers without a crossed case, and
// the resources pairwise by position, so the same resources in another order count as different.
bool THWFitConnect::ActsAsSame(const THWFitConnect& other) const
{
    if (FEndA != other.FEndA || FEndB != other.FEndB
        || FResources.Size() != other.FResources.Size())
        return false;
    for (std::uint32_t i = 0; i < FResources.Size(); ++i) {
        auto* mine = Bo_ns::CachedCast<THWFitCondition>(FResources.GetByIndex(i));
        auto* theirs = Bo_ns::CachedCast<THWFitCondition>(other.FResources.GetByIndex(i));
        if (!mine || !theirs || mine->GetID() != theirs->GetID()
            || mine->GetConditionValue() != theirs->GetConditionValue()
            || mine->GetCondition() != theirs->GetCondition())
            return false;
    }
    return true;
}

// Membership has its own flag, so a key of 0 can name a group as well.
void THWFitConnect::SetRedundancyGroup(std::int32_t key)
{
    FRedundancyGroup = key;
    FGroupMember = true;
}

// FSwitchedOff is cleared along with the membership, otherwise a connection that joins a group
// later would start out switched off.
void THWFitConnect::LeaveRedundancyGroup()
{
    FRedundancyGroup = 0;
    FGroupMember = false;
    FSwitchedOff = false;
}

void THWFitConnect::MarkEndsPending()
{
    // An end that is null or of another class fails the cast and is passed over.
    for (IHWFitPart* end : {FEndA, FEndB}) {
        if (auto* part = dynamic_cast<THWFitPart*>(end))
            part->MarkPending();
    }
}

void THWFitConnect::SetRedundancyOff(bool off)
{
    if (!FGroupMember)
        return;
    // The end texts look the interfaces up: built only for a line that can be written.
    if (Qxminfo_ns::LogLevelAtLeast(FIT_TRACE & Qxminfo_ns::LogLevelMask))
        Qxminfo_ns::LogMessage(FIT_TRACE, RedundancyFormat, GetID(), GetEndText(false, false),
                               GetEndText(true, false), off ? 1 : 0);
    FSwitchedOff = off;
}

// Either end may call this. A resource is skipped once it is evaluated, so the first part on which
// it succeeds settles it for the round and it is counted once; one that is still open is tried
// again at the next call.
std::int32_t THWFitConnect::Evaluate(THWFitPart* part)
{
    std::int32_t count = 0;
    for (std::uint32_t i = 0; i < FResources.Size(); ++i) {
        auto* resource = Bo_ns::CachedCast<THWFitCondition>(FResources.GetByIndex(i));
        if (!resource || resource->IsEvaluated())
            continue;
        if (resource->Evaluate(part)) {
            UpdateCapacity(*resource);
            ++count;
        }
    }
    if (count > 0)
        MarkEndsPending();
    return count;
}

// Keeps the smallest value per id, since the weaker end sets the limit: 500 and 300 leave 300 in
// either order. The comparison is signed, so -1 wins over 300.
void THWFitConnect::UpdateCapacity(const THWFitCondition& resource)
{
    const TResourceValue& value = resource.GetConditionValue();
    const auto found = FCapacities.find(resource.GetID());
    if (found == FCapacities.end()) {
        FCapacities[resource.GetID()].Assign(value);
        return;
    }
    // An empty or not-applicable first entry stays.
    TResourceValue& entry = found->second;
    if (entry.Value == Bo_ns::VALUE_EMPTY || entry.Value == Bo_ns::VALUE_NOT_APPLICABLE)
        return;
    if (value.Value < entry.Value)
        entry.Assign(value);
}

TResourceValue THWFitConnect::Capacity(std::uint32_t id) const
{
    const auto found = FCapacities.find(id);
    // The kind rkNone of the default value tells a missing capacity from a capacity of 0.
    return found == FCapacities.end() ? TResourceValue{} : found->second;
}

THWFitCondition* THWFitConnect::FindCarried(std::uint32_t id) const
{
    return Bo_ns::CachedCast<THWFitCondition>(FCarried.GetByID(id));
}

// Hiding the asking part's own value keeps THWFitPart::GetValue from counting a push of that part
// a second time. A null part turns the filter off.
TResourceValue THWFitConnect::GetCarriedValue(std::uint32_t id, IHWFitPart* part) const
{
    const THWFitCondition* carried = FindCarried(id);
    if (!carried || (part && carried->GetOwner() == InfoOf(part)) || !carried->IsEvaluated())
        return TResourceValue{};
    const TResourceValue& value = carried->GetConditionValue();
    if (value.Kind == TResourceKind::rkDefine || value.Kind == TResourceKind::rkSum)
        return value;
    return TResourceValue{};
}

// With a capacity of 500, a supply of 800 is carried as 500, while a demand of -800 is carried
// unchanged and is then reported by Check as exceeding the capacity.
bool THWFitConnect::Propagate(std::uint32_t id, const TResourceValue& value, IHWFitPart* from)
{
    const TResourceValue capacity = Capacity(id);
    if (!Bo_ns::IsCapacityValue(capacity))
        return false;
    // A negative capacity lets no positive sum through; zero and negative amounts pass this test.
    if (value.Kind == TResourceKind::rkSum && value.Value >= 1 && capacity.Value < 0)
        return false;
    // A value from another part already occupies the id. An own earlier value is hidden from this
    // call and is caught by FindCarried below.
    if (GetCarriedValue(id, from).Kind != TResourceKind::rkNone)
        return false;
    if (value.Kind == TResourceKind::rkNone)
        return false;
    TResourceValue carried = value;
    // A positive amount is limited to the capacity; an empty capacity carries any amount.
    if (value.Kind != TResourceKind::rkDefine && Magnitude(capacity.Value) < carried.Value
        && capacity.Value != Bo_ns::VALUE_NOT_APPLICABLE && capacity.Value != Bo_ns::VALUE_EMPTY)
        carried.Value = capacity.Value;
    if (FindCarried(id))
        return false;
    THWFitCondition* added = THWFitCondition::Append(FCarried, id, carried, u"", InfoOf(from));
    if (!added)
        return false;
    Bo_ns::IHWInfo* owner = InfoOf(from);
    // The other end can't read the entry through GetCarriedValue until it is evaluated, so this is
    // done at once and on the pushing part.
    if (added->Evaluate(owner ? owner->GetHWInfoObject() : nullptr)) {
        MarkEndsPending();
        return true;
    }
    // Left in the list, the unevaluated entry would make FindCarried block further pushes for this
    // id until the next Reset.
    FCarried.DeleteElem(added);
    return false;
}

// Looks at the value and the owner but not at whether the entry was evaluated, unlike
// GetCarriedValue.
bool THWFitConnect::HasKnownCarried(std::uint32_t id, IHWFitPart* part, bool owned) const
{
    const THWFitCondition* carried = FindCarried(id);
    if (!carried || !Bo_ns::IsDefinedResourceValue(carried->GetConditionValue()))
        return false;
    return (carried->GetOwner() == InfoOf(part)) == owned;
}

bool THWFitConnect::HasOwnValue(std::uint32_t id, IHWFitPart* part) const
{
    return HasKnownCarried(id, part, true);
}

bool THWFitConnect::HasForeignValue(std::uint32_t id, IHWFitPart* part) const
{
    return HasKnownCarried(id, part, false);
}

void THWFitConnect::CollectIds(std::map<std::uint32_t, TResourceValue>& ids) const
{
    for (std::uint32_t i = 0; i < FCarried.Size(); ++i) {
        auto* carried = Bo_ns::CachedCast<THWFitCondition>(FCarried.GetByIndex(i));
        if (!carried || !Bo_ns::IsDefinedResourceValue(carried->GetConditionValue()))
            continue;
        // The kind is passed on but the amount is replaced by a placeholder; the part looks the
        // amount up itself with GetValue.
        ids[carried->GetID()].Assign(
            TResourceValue{Bo_ns::VALUE_NOT_APPLICABLE, carried->GetConditionValue().Kind});
    }
}

namespace {

void AddUp(std::map<std::uint32_t, TResourceValue>& values,
           std::uint32_t id,
           const TResourceValue& value)
{
    // The first value of an id is assigned, so that it isn't combined with a default-constructed
    // entry.
    const auto found = values.find(id);
    if (found == values.end())
        values[id].Assign(value);
    else
        found->second.Accumulate(value);
}

}  // namespace

void THWFitConnect::CollectCarried(std::map<std::uint32_t, TResourceValue>& values,
                                   IHWFitPart* part) const
{
    Bo_ns::IHWInfo* asking = InfoOf(part);
    for (std::uint32_t i = 0; i < FCarried.Size(); ++i) {
        auto* carried = Bo_ns::CachedCast<THWFitCondition>(FCarried.GetByIndex(i));
        if (!carried || !Bo_ns::IsDefinedResourceValue(carried->GetConditionValue())
            || (asking && carried->GetOwner() == asking))
            continue;
        AddUp(values, carried->GetID(), carried->GetConditionValue());
    }
}

// Reads the single entries and not FCapacities: where both ends declare an id, their values are
// accumulated here, while Capacity answers the smallest.
void THWFitConnect::CollectCapacities(std::map<std::uint32_t, TResourceValue>& values) const
{
    for (std::uint32_t i = 0; i < FResources.Size(); ++i) {
        auto* resource = Bo_ns::CachedCast<THWFitCondition>(FResources.GetByIndex(i));
        if (resource && Bo_ns::IsCapacityValue(resource->GetConditionValue()))
            AddUp(values, resource->GetID(), resource->GetConditionValue());
    }
}

// Starts from the carried ids, so a capacity that isn't used gives no result. An id yields at most
// one result.
std::int32_t THWFitConnect::Check(std::deque<TIOUnitFitResult>& results)
{
    std::map<std::uint32_t, TResourceValue> totals;
    CollectCarried(totals, nullptr);
    std::int32_t count = 0;
    for (const auto& [id, total] : totals) {
        const TResourceValue capacity = Capacity(id);
        TIOUnitFitResult result;
        result.Resource = id;
        result.Ranking = GetRanking();
        if (!Bo_ns::IsCapacityValue(capacity)) {
            result.Kind = TIOUnitFitResult::NoCapacityKind;
            result.FirstReference = GetID();
        } else if (capacity.Value != Bo_ns::VALUE_EMPTY
                   && GetCarriedValue(id, nullptr).Kind == TResourceKind::rkSum
                   && Magnitude(capacity.Value) < Magnitude(total.Value)) {
            // Magnitudes are compared, so a demand of -800 exceeds a capacity of 500 just as a
            // supply of 800 would. An empty capacity sets no limit, and defines aren't measured.
            result.Kind = TIOUnitFitResult::TooSmallKind;
            // Part and interface share one number, with the part in the upper 16 bits: part 3 at
            // interface 2 gives 3 * 65536 + 2 = 196610. The two stay separable as long as both are
            // below 65536.
            result.FirstReference = PartID(FEndA) * 65536u + FInterfaceA;
            result.SecondReference = PartID(FEndB) * 65536u + FInterfaceB;
            result.Value = total.Value;
        } else {
            continue;
        }
        results.push_back(result);
        ++count;
    }
    return count;
}

bool THWFitConnect::Connects(const IHWFitPart* part, std::uint32_t interfaceNumber) const
{
    if (!part)
        return false;
    return (part == FEndA && interfaceNumber == FInterfaceA)
           || (part == FEndB && interfaceNumber == FInterfaceB);
}

// Compares ids because the record holds configuration parts and this connection fit parts, which
// take over the id in THWFitPart::Assign. Ends 3 at interface 1 and 7 at interface 2 also match a
// record listing 7 at 2 first and 3 at 1 second, but not one with 3 at 2 and 7 at 1.
bool THWFitConnect::Matches(const THWConfigConnect* connect) const
{
    if (!FEndA || !FEndB || !connect)
        return false;
    Bo_ns::IHWConfigPart* sideA = connect->GetConfigPart(0);
    Bo_ns::IHWConfigPart* sideB = connect->GetConfigPart(1);
    if (!sideA || !sideB)
        return false;
    const std::uint32_t idA = PartID(FEndA);
    const std::uint32_t idB = PartID(FEndB);
    const bool straight = idA == sideA->GetID() && idB == sideB->GetID()
                          && FInterfaceA == connect->GetInterface(0)
                          && FInterfaceB == connect->GetInterface(1);
    const bool crossed = idA == sideB->GetID() && FInterfaceA == connect->GetInterface(1)
                         && idB == sideA->GetID() && FInterfaceB == connect->GetInterface(0);
    return straight || crossed;
}

// An unset end on either side gives false, so while Init has set only end A the connection matches
// no other.
bool THWFitConnect::IsSameConnection(IHWFitConnect* other)
{
    auto* connect = dynamic_cast<THWFitConnect*>(other);
    if (!connect || !FEndA || !FEndB || !connect->FEndA || !connect->FEndB)
        return false;
    const std::uint32_t idA = PartID(FEndA);
    const std::uint32_t idB = PartID(FEndB);
    const std::uint32_t otherA = PartID(connect->FEndA);
    const std::uint32_t otherB = PartID(connect->FEndB);
    const bool straight = idA == otherA && idB == otherB && FInterfaceA == connect->FInterfaceA
                          && FInterfaceB == connect->FInterfaceB;
    const bool crossed = idA == otherB && idB == otherA && FInterfaceA == connect->FInterfaceB
                         && FInterfaceB == connect->FInterfaceA;
    return straight || crossed;
}

// Without a configuration part at end A the answer is null even if end B has one; without one at
// end B, end A is taken.
IHWFitPart* THWFitConnect::GetUpstreamEnd()
{
    Bo_ns::IHWConfigPart* partA = FEndA ? FEndA->GetConfigPart() : nullptr;
    if (!partA)
        return nullptr;
    Bo_ns::IHWConfigPart* partB = FEndB ? FEndB->GetConfigPart() : nullptr;
    if (partB && partB->GetCoreDistance() < partA->GetCoreDistance())
        return FEndB;
    return FEndA;
}

std::int32_t THWFitConnect::GetRanking()
{
    IHWFitPart* upstream = GetUpstreamEnd();
    Bo_ns::IHWConfigPart* part = upstream ? upstream->GetConfigPart() : nullptr;
    return part ? static_cast<std::int32_t>(part->GetCoreDistance()) : 0;
}

// An unknown interface gives an empty name, so the text with the part then ends in the dot.
Platform::UString THWFitConnect::GetEndText(bool second, bool withPart) const
{
    IHWFitPart* end = second ? FEndB : FEndA;
    if (!end)
        return {};
    THWInterface* definition = InterfaceOf(*end, second ? FInterfaceB : FInterfaceA);
    const Platform::UString name = definition ? definition->GetName() : Platform::UString();
    if (!withPart)
        return name;
    return end->AsHWInfo()->GetName() + u"." + name;
}

}  // namespace Hwinfo_ns
