/*
 * Represents one configured unit during a fit, with its resources, rules and constants as
 * conditions and with connections over which amounts are exchanged with other parts. Assign reads
 * the unit and its definition, and Reset builds fresh conditions from that for a round. Each
 * Evaluate step settles what it can and then pushes values onto the connections through
 * UpdateResources and PushValue, answering how much changed. GetValue is the common reading point
 * that combines fitter defines, own conditions and carried values, and Check uses it to report
 * unmet demands beside broken rules. Loops over the connections go through ActiveConnectionAt,
 * which leaves out switched-off redundant ones.
 */
#include "HWFitPart.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Fitting/FitConstants.h>
#include <HWDB/XMLParser/Fitting/HWFitCondition.h>
#include <HWDB/XMLParser/Fitting/HWFitConnect.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <HWDB/XMLParser/Parts/UnitPortManager.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/HWInfo/HWConfigPartIntf.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Sync/LocationText.h>

namespace Hwinfo_ns {

namespace {

using Bo_ns::TResourceKind;
using Bo_ns::TResourceValue;

constexpr char16_t CoreDistanceName[] = u"CORE_DISTANCE";
constexpr char16_t ComplexityFormat[] = u"%s PartComplexity Part %s = %08x";
constexpr char16_t ResetScope[] = u"THWFitPart::Reset";
constexpr char16_t EvaluatingFormat[] = u"Evaluating Part: %s (ID=%d)";
// The local number includes KnownIDsChanged in a step where the number of known ids differs from
// the step before.
constexpr char16_t DoneFormat[] = u"Done Part: %s (%d Local, %d Conn %d Resources Known)";
constexpr char16_t LongTextFormat[] = u"%d %s (D=%d)";
// Joined with the rule's condition to form one format string, so a percent sign in this text would
// be read as a placeholder.
constexpr char16_t UnevaluableRuleText[] = u"Bedingung konnte nicht ausgewertet werden: ";

// The level from which the trace lines are built.
constexpr std::uint32_t TraceLevel = 5;

// The element kinds of a part definition's resources, rules and constants.
constexpr std::uint32_t ResourceElements = 13;
constexpr std::uint32_t RuleElements = 14;
constexpr std::uint32_t ConstElements = 15;

// A step reports this much more while the set of known resource ids still changes.
constexpr std::int32_t KnownIDsChanged = 10000000;

// The table is static because the caller gets a pointer into it. The constructor passes the number
// of entries separately, so a new entry needs that number raised as well.
Bo_ns::TQXMPropertyInfoTypesEx* FitPartProperties()
{
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        FixedProperty(CoreDistanceName, Bo_ns::ttypInt32()),
    };
    return table;
}

// Without a sign flag any value but VALUE_UNDEFINED passes. With one, the sign decides: -300
// passes for FIT_DEMANDS_ONLY and fails for FIT_SUPPLIES_ONLY, and 0 fails for both.
bool PassesSignFilter(const TResourceValue& value, std::uint32_t flags)
{
    const bool demands = (flags & FIT_DEMANDS_ONLY) != 0;
    const bool supplies = (flags & FIT_SUPPLIES_ONLY) != 0;
    return (value.Value != Bo_ns::VALUE_UNDEFINED && !demands && !supplies)
           || (value.Value > 0 && supplies) || (value.Value < 0 && demands);
}

}  // namespace

THWFitPart::THWFitPart(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FConnections(&ClassID_THWFitConnect, this, 1, u"HWFitPartConnect", 0)
    , FConditions(&ClassID_THWFitCondition, this, 2, u"HWFitCondition", 0)
{
    AddProperties(FitPartProperties(), 1, FixedGroupName);
}

THWFitPart::~THWFitPart() = default;

// The unit can disappear while this part still holds its pointer, so the stored object is tested
// before the pointer is handed out. Callers have to expect null at any time.
Bo_ns::IHWConfigPart* THWFitPart::LiveConfigPart() const
{
    if (!FConfigPart || !Bo_ns::IBlockObject::IsBlockObject(FConfigObject, QXM_LOCATION))
        return nullptr;
    return FConfigPart;
}

Platform::UString THWFitPart::GetName() const
{
    Bo_ns::IHWConfigPart* part = LiveConfigPart();
    return part ? part->GetUnitName(true) : Platform::UString();
}

Platform::UString THWFitPart::GetLongText() const
{
    Bo_ns::IHWConfigPart* part = LiveConfigPart();
    if (!part)
        return {};
    return Platform::Format(LongTextFormat, GetID(), part->GetUnitName(true), GetCoreDistance());
}

Bo_ns::IHWConfigPart* THWFitPart::GetConfigPart()
{
    return LiveConfigPart();
}

IHWPartInfo* THWFitPart::GetPartInfo()
{
    return FPartInfo;
}

// Compares addresses without touching the unit, so the answer doesn't depend on the unit still
// being there; null matches nothing.
bool THWFitPart::IsConfigPart(const Bo_ns::IHWConfigPart* part) const
{
    return part && part == FConfigPart;
}

// Reads the copy that Assign stored as a property, which stays available after the unit is gone.
std::int32_t THWFitPart::GetCoreDistance() const
{
    return const_cast<THWFitPart*>(this)->GetPropValue<int>(CoreDistanceName, false);
}

THWFitCondition* THWFitPart::FindCondition(std::uint32_t id) const
{
    return Bo_ns::CachedCast<THWFitCondition>(FConditions.GetByID(id));
}

// Null stands for a switched-off connection too, so callers loop up to the full size and skip the
// gaps instead of stopping at the first null.
THWFitConnect* THWFitPart::ActiveConnectionAt(std::uint32_t index) const
{
    auto* connect = Bo_ns::CachedCast<THWFitConnect>(FConnections.GetByIndex(index));
    return connect && !connect->IsRedundant() ? connect : nullptr;
}

// The level is tested first, which spares the fitter lookup in normal operation. Without an active
// fitter there is no selection of parts, and each part is traced.
bool THWFitPart::IsTraced()
{
    if (!Qxminfo_ns::LogLevelAtLeast(TraceLevel))
        return false;
    IHWFitter* fitter = GetActiveFitter();
    return !fitter || fitter->IsPartTraced(GetID());
}

// Only active connections are compared, so a switched-off one at the same interfaces doesn't keep
// a new one out. False is a normal answer: Init offers each connection twice.
bool THWFitPart::AddConnection(IHWFitConnect* connect)
{
    if (!connect)
        return false;
    for (std::uint32_t i = 0; i < FConnections.Size(); ++i) {
        THWFitConnect* existing = ActiveConnectionAt(i);
        if (existing && existing->IsSameConnection(connect))
            return false;
    }
    (void)FConnections.InsertElem(Bo_ns::END, connect->AsHWInfo()->AsBlockObject(), false);
    return true;
}

void THWFitPart::Assign(Bo_ns::IHWConfigPart* part)
{
    FConfigPart = part;
    // Set again only after the new object has passed the test, so an early return doesn't leave
    // the previous unit's object behind.
    FConfigObject = nullptr;
    auto* object = dynamic_cast<const Bo_ns::IBlockObject*>(part);
    if (!object || !Bo_ns::IBlockObject::IsBlockObject(object, QXM_LOCATION))
        return;
    FConfigObject = object;
    // Mode and type id come from this interface, and without them no definition can be looked up.
    auto* unit = dynamic_cast<IUnitPortManager*>(part);
    if (!unit)
        return;
    (void)SetID(part->GetID(), 0);
    FHostUnitID = part->GetHostUnitID();
    FMode = unit->GetModeBits();
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    FPartInfo =
        database ? dynamic_cast<THWPartInfo*>(database->GetPart(unit->GetTypeID())) : nullptr;
    (void)SetPropValue(CoreDistanceName, static_cast<int>(part->GetCoreDistance()));
    // FMode has to be set by now, because the elements are selected by it. The lists are kept
    // across rounds; Reset reads them anew each time.
    if (FPartInfo) {
        FResources.Clear();
        FRules.Clear();
        FConsts.Clear();
        (void)FPartInfo->GetUniqueElemsList(ResourceElements, FMode, &FResources);
        (void)FPartInfo->GetUniqueElemsList(RuleElements, FMode, &FRules);
        (void)FPartInfo->GetUniqueElemsList(ConstElements, FMode, &FConsts);
    }
    IHWFitter* fitter = GetActiveFitter();
    // A rank of -1 marks a part that has no definition or no active fitter to rank it.
    FCategoryRank = FPartInfo && fitter
                        ? fitter->GetCategoryRank(static_cast<std::int32_t>(FPartInfo->GetClass()))
                        : -1;
}

// Has to follow Assign, which fills the three lists, and the joining of the connections, whose
// number goes into FComplexity. The conditions are rebuilt from the lists instead of being reset
// one by one, because AddCondition accumulates into an entry that is already there.
void THWFitPart::Reset()
{
    FConditions.Clear();
    FPending = true;
    IHWFitter* fitter = GetActiveFitter();
    // The list an element comes from decides its kind, and with it the later handling: sums are
    // added up and pushed to one connection, rules are tested in Check, and defines are spread
    // over all active connections.
    const std::pair<const Bo_ns::TObjectsList*, TResourceKind> lists[] = {
        {&FResources, TResourceKind::rkSum},
        {&FRules, TResourceKind::rkRule},
        {&FConsts, TResourceKind::rkDefine},
    };
    for (const auto& [list, kind] : lists) {
        for (const Bo_ns::TListObject& entry : *list) {
            Bo_ns::IHWInfo* info = entry.GetObject<Bo_ns::IHWInfo>();
            auto* resource = dynamic_cast<THWResource*>(info ? info->GetHWInfoObject() : nullptr);
            if (!resource)
                continue;
            const std::uint32_t id = resource->GetHash();
            // An ignored id gets no condition, so this part has no own value for it in the round.
            if (fitter && fitter->IsResourceIgnored(id))
                continue;
            AddCondition(id, TResourceValue{resource->GetPropValue<int>(u"Value", false), kind},
                         resource->GetPropertyText(u"Condition", nullptr, u""));
        }
    }
    // The unit's audio channels; a unit that is gone has none to give.
    if (Bo_ns::IHWConfigPart* part = LiveConfigPart()) {
        // The audio channels come from the unit itself and don't pass through the ignore test
        // above.
        AddCondition(RESOURCEID_DAIN,
                     TResourceValue{part->GetAudioChannelCount(false), TResourceKind::rkSum}, u"");
        AddCondition(RESOURCEID_DAOUT,
                     TResourceValue{part->GetAudioChannelCount(true), TResourceKind::rkSum}, u"");
    }
    // In 32-bit arithmetic that wraps: a core distance of 16 or more runs over.
    FComplexity = FConnections.Size() * 0x1000000u
                  + static_cast<std::uint32_t>(GetCoreDistance()) * 0x10000000u
                  + FConditions.Size() * 10000u + (0xFFFFu - GetID());
    // With 2 connections, core distance 1, 5 conditions and id 3 the terms are 0x2000000,
    // 0x10000000, 50000 and 65532, which the line shows as 1201c34c. Where all else is equal, the
    // smaller id has the greater complexity.
    if (IsTraced())
        Qxminfo_ns::LogMessage(FIT_TRACE, ComplexityFormat, ResetScope, GetName(), FComplexity);
}

// Keeps one condition per id, which FindCondition depends on. A repeated id only contributes its
// value: the condition text of the first element stays and that of the later one is dropped.
void THWFitPart::AddCondition(std::uint32_t id,
                              const TResourceValue& value,
                              Platform::UStringView condition)
{
    if (THWFitCondition* existing = FindCondition(id)) {
        existing->AccumulateValue(value);
        return;
    }
    (void)THWFitCondition::Append(FConditions, id, value, condition, nullptr);
}

// The order matters: a push needs evaluated capacities on the connections, and GetValue gives
// nothing for an own condition that is still open. Three settled conditions, two new capacities
// and a changed number of ids without a successful push give 10000005, plus FExtraChanges.
std::int32_t THWFitPart::Evaluate()
{
    const bool traced = IsTraced();
    if (traced)
        Qxminfo_ns::LogMessage(FIT_TRACE, EvaluatingFormat, GetName(), GetID());
    std::int32_t local = 0;
    for (std::uint32_t i = 0; i < FConditions.Size(); ++i) {
        auto* condition = Bo_ns::CachedCast<THWFitCondition>(FConditions.GetByIndex(i));
        if (!condition || !Bo_ns::IsDefinedResourceValue(condition->GetConditionValue())
            || condition->IsEvaluated())
            continue;
        if (condition->Evaluate(this))
            ++local;
    }
    std::int32_t conn = 0;
    for (std::uint32_t i = 0; i < FConnections.Size(); ++i) {
        if (THWFitConnect* connect = ActiveConnectionAt(i))
            conn += connect->Evaluate(this);
    }
    local += UpdateResources();
    if (traced)
        Qxminfo_ns::LogMessage(FIT_TRACE, DoneFormat, GetName(), local, conn, FKnownIDCount);
    return local + conn + FExtraChanges;
}

// The collected map serves only for its ids, as the amounts in it are placeholders. The real
// amount is read by GetValue just before the push, so it reflects pushes made earlier in the same
// loop.
std::int32_t THWFitPart::UpdateResources()
{
    std::map<std::uint32_t, TResourceValue> ids;
    CollectIds(ids);
    std::int32_t count = 0;
    for (const auto& [id, ignored] : ids) {
        if (PushValue(id, GetValue(id, FIT_REQUEST)) == 1)
            ++count;
    }
    const auto known = static_cast<std::int32_t>(ids.size());
    // Only the number of ids is compared. The surcharge makes a step count as a change when ids
    // were added, even if no push succeeded.
    if (known != FKnownIDCount)
        count += KnownIDsChanged;
    FKnownIDCount = known;
    return count;
}

void THWFitPart::CollectIds(std::map<std::uint32_t, TResourceValue>& ids)
{
    for (std::uint32_t i = 0; i < FConditions.Size(); ++i) {
        auto* condition = Bo_ns::CachedCast<THWFitCondition>(FConditions.GetByIndex(i));
        if (!condition || !Bo_ns::IsDefinedResourceValue(condition->GetConditionValue()))
            continue;
        ids[condition->GetID()].Assign(
            TResourceValue{Bo_ns::VALUE_NOT_APPLICABLE, condition->GetConditionValue().Kind});
    }
    for (std::uint32_t i = 0; i < FConnections.Size(); ++i) {
        if (THWFitConnect* connect = ActiveConnectionAt(i))
            connect->CollectIds(ids);
    }
}

// A define goes to every active connection, but a sum only where exactly one can take it, since
// with two there is no telling how to split it; the answer is then 2 and nothing is pushed. If
// another part later puts its value on one of the two, that one drops out and a later step can use
// the other.
std::int32_t THWFitPart::PushValue(std::uint32_t id, const TResourceValue& value)
{
    if (value.Kind == TResourceKind::rkDefine) {
        // A not-applicable define has no value worth passing on.
        if (value.Value == Bo_ns::VALUE_NOT_APPLICABLE)
            return 0;
        for (std::uint32_t i = 0; i < FConnections.Size(); ++i) {
            if (THWFitConnect* connect = ActiveConnectionAt(i))
                (void)connect->Propagate(id, value, this);
        }
        // Pushed defines aren't counted here; Propagate itself marks the ends pending when it adds
        // one.
        return 0;
    }
    if (value.Kind != TResourceKind::rkSum)
        return 0;
    THWFitConnect* candidate = nullptr;
    for (std::uint32_t i = 0; i < FConnections.Size(); ++i) {
        THWFitConnect* connect = ActiveConnectionAt(i);
        if (!connect)
            continue;
        const TResourceValue capacity = connect->Capacity(id);
        // The same sign test as in Propagate. Made here as well, it keeps a connection that would
        // refuse the value from competing as a candidate.
        if (!Bo_ns::IsCapacityValue(capacity) || (value.Value > 0 && capacity.Value < 0)
            || connect->HasForeignValue(id, this))
            continue;
        if (candidate)
            return 2;
        candidate = connect;
    }
    // A connection that already carries this part's own value remains a candidate, but Propagate
    // refuses the second push, so repeating a step gives 0.
    return candidate && candidate->Propagate(id, value, this) ? 1 : 0;
}

// The sources are asked in order of precedence: the fitter's define, the object id, the own
// condition, the connections and last a property of the unit. An own demand of -300 and 200
// carried from another part give -100.
TResourceValue THWFitPart::GetValue(std::uint32_t id, std::uint32_t flags)
{
    const std::int32_t unknown =
        (flags & FIT_REQUEST) != 0 ? Bo_ns::VALUE_UNDEFINED : Bo_ns::VALUE_NOT_APPLICABLE;
    const TResourceValue none{unknown, TResourceKind::rkNone};
    // FIT_LOCAL_ONLY leaves out the fitter's defines here and the unit's property at the end;
    // values carried on connections still count.
    if ((flags & FIT_LOCAL_ONLY) == 0) {
        if (IHWFitter* fitter = GetActiveFitter()) {
            const TResourceValue define = fitter->GetDefine(id);
            if (define.Kind == TResourceKind::rkDefine)
                return define;
        }
    }
    TResourceValue result = none;
    if (id == RESOURCEID_OBJECTID) {
        Bo_ns::IHWConfigPart* part = LiveConfigPart();
        return part ? TResourceValue{static_cast<std::int32_t>(part->GetID()),
                                     TResourceKind::rkDefine}
                    : TResourceValue{};
    }
    if (const THWFitCondition* condition = FindCondition(id)) {
        // Nothing is answered while the own condition is open, even if connections carry
        // something. A partial sum could otherwise be pushed, and the first push stays for the
        // round.
        if (!condition->IsEvaluated())
            return TResourceValue{};
        const TResourceValue& own = condition->GetConditionValue();
        if (own.Kind == TResourceKind::rkDefine) {
            result = own;
            // A not-applicable define doesn't end the search; a value carried on a connection may
            // still replace it below.
            if (own.Value != Bo_ns::VALUE_NOT_APPLICABLE)
                return result;
        } else if (own.Kind == TResourceKind::rkSum && PassesSignFilter(own, flags)) {
            result = own;
        }
    }
    for (std::uint32_t i = 0; i < FConnections.Size(); ++i) {
        THWFitConnect* connect = ActiveConnectionAt(i);
        if (!connect)
            continue;
        const TResourceValue carried = connect->GetCarriedValue(id, this);
        if (carried.Kind == TResourceKind::rkNone)
            continue;
        if (result.Kind == TResourceKind::rkNone
            || (result.Kind == TResourceKind::rkDefine
                && result.Value == Bo_ns::VALUE_NOT_APPLICABLE)) {
            if (PassesSignFilter(carried, flags))
                result.Assign(carried);
        } else if (result.Kind == TResourceKind::rkSum && carried.Kind == TResourceKind::rkSum) {
            if (PassesSignFilter(carried, flags))
                result.Accumulate(carried);
        }
        // Defines aren't added up, so the first one found settles the value.
        if (result.Kind == TResourceKind::rkDefine)
            break;
    }
    // The id is a hash, so the database has to give the name back before the unit can be asked for
    // a property. The sign flags aren't applied to this value.
    if (result.Kind == TResourceKind::rkNone && (flags & FIT_LOCAL_ONLY) == 0) {
        Bo_ns::IHWInfoDB* database = GetHWInfoDB();
        auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(LiveConfigPart());
        if (database && properties) {
            const Platform::UString name = database->GetStringByHash(id);
            if (properties->HasProperty(name, false))
                result = TResourceValue{properties->GetPropValue<int>(name, false),
                                        TResourceKind::rkDefine};
        }
    }
    return result;
}

// Stops at the first rule that is violated or can't be evaluated and at the first shortage, so one
// call appends at most two results.
std::int32_t THWFitPart::Check(bool uncounted, std::deque<TIOUnitFitResult>& results)
{
    std::map<std::uint32_t, TResourceValue> ids;
    CollectIds(ids);
    std::int32_t count = 0;
    for (std::uint32_t i = 0; i < FConditions.Size(); ++i) {
        auto* rule = Bo_ns::CachedCast<THWFitCondition>(FConditions.GetByIndex(i));
        if (!rule || rule->GetConditionValue().Kind != TResourceKind::rkRule)
            continue;
        (void)rule->Evaluate(this);
        // A rule that is still open after this attempt is reported as unevaluable, because its
        // result would say nothing yet.
        if (!rule->IsEvaluated()) {
            TIOUnitFitResult result;
            result.Kind = TIOUnitFitResult::UnevaluableRuleKind;
            result.FirstReference = GetID();
            result.Ranking = GetCoreDistance();
            // The condition comes from the database and is used as a format: what has no
            // argument is written as "<?>".
            result.Text = Platform::Format(UnevaluableRuleText + rule->GetCondition(), GetName(),
                                           Translate(rule->GetResourceName()));
            results.push_back(result);
            ++count;
            break;
        }
        if (rule->GetResult() != 0) {
            TIOUnitFitResult result;
            result.Kind = TIOUnitFitResult::ViolatedRuleKind;
            result.FirstReference = GetID();
            result.Resource = rule->GetID();
            result.Value = rule->GetConditionValue().Value;
            result.Ranking = GetCoreDistance();
            results.push_back(result);
            ++count;
            break;
        }
    }
    for (const auto& [id, ignored] : ids) {
        const TResourceValue value = GetValue(id, FIT_REQUEST);
        // A demand this part has put on a connection is the other end's to meet and is no shortage
        // here. What remains is a negative balance: -300 against 200 received is reported as -100.
        if (HasOwnValueOnConnection(id) || value.Value >= 0)
            continue;
        TIOUnitFitResult result;
        result.Kind = TIOUnitFitResult::ShortageKind;
        // A part with a host unit reports the shortage under the host's id.
        result.FirstReference = FHostUnitID != 0 ? FHostUnitID : GetID();
        result.Resource = id;
        result.Value = value.Value;
        result.Ranking = GetCoreDistance();
        results.push_back(result);
        // With uncounted set, the shortage is still appended to the results but doesn't raise the
        // returned number.
        if (!uncounted)
            ++count;
        break;
    }
    return count;
}

void THWFitPart::CollectValues(std::map<std::uint32_t, TResourceValue>& values)
{
    for (std::uint32_t i = 0; i < FConditions.Size(); ++i) {
        auto* condition = Bo_ns::CachedCast<THWFitCondition>(FConditions.GetByIndex(i));
        if (!condition || !Bo_ns::IsDefinedResourceValue(condition->GetConditionValue()))
            continue;
        const TResourceValue value = GetValue(condition->GetID(), FIT_REQUEST);
        // The map may already hold values, for instance from another part, so an id that is
        // present is accumulated and not replaced.
        const auto found = values.find(condition->GetID());
        if (found == values.end())
            values[condition->GetID()].Assign(value);
        else
            found->second.Accumulate(value);
    }
    for (std::uint32_t i = 0; i < FConnections.Size(); ++i) {
        if (THWFitConnect* connect = ActiveConnectionAt(i))
            connect->CollectCarried(values, this);
    }
}

THWFitConnect* THWFitPart::FindConnection(std::uint32_t interfaceNumber)
{
    for (std::uint32_t i = 0; i < FConnections.Size(); ++i) {
        THWFitConnect* connect = ActiveConnectionAt(i);
        if (connect && connect->Connects(this, interfaceNumber))
            return connect;
    }
    return nullptr;
}

// Tells whether this part has passed its value for the id on to another part, which Check uses to
// leave such demands out.
bool THWFitPart::HasOwnValueOnConnection(std::uint32_t id)
{
    for (std::uint32_t i = 0; i < FConnections.Size(); ++i) {
        THWFitConnect* connect = ActiveConnectionAt(i);
        if (connect && connect->HasOwnValue(id, this))
            return true;
    }
    return false;
}

// Goes by the stored value without asking whether its condition was evaluated. A value of 0 counts
// as providing; a demand, a rule or a define doesn't.
bool THWFitPart::ProvidesResource(Platform::UStringView name)
{
    const THWFitCondition* condition = FindCondition(StringHash(GetHWInfoDB(), name));
    return condition && condition->GetConditionValue().Kind == TResourceKind::rkSum
           && condition->GetConditionValue().Value >= 0;
}

}  // namespace Hwinfo_ns
