// The run of a fit: the redundancy scenarios, the rounds of each and the checks after them.

#include <HWDB/XMLParser/Fitting/FitConstants.h>
#include <HWDB/XMLParser/Fitting/HWFitCondition.h>
#include <HWDB/XMLParser/Fitting/HWFitConnect.h>
#include <HWDB/XMLParser/Fitting/HWFitPart.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Progress/OPMRunable.h>
#include <QXMUtil/Progress/ProgressMonitor.h>

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Hwinfo_ns {

namespace {

constexpr char16_t DoFitScope[] = u"THWFitter::DoFit";
constexpr char16_t CheckingTaskText[] = u"Checking hardware definition";
constexpr char16_t ScenarioTaskFormat[] = u"Redundancy scenario %u/%u";
constexpr char16_t TooManyPortsText[] = u"Too much redundancy ports";
constexpr char16_t ScenarioNotice[] =
    u"Several Power scenarios will be checked. Use MsgLevel5 for detailed output";
constexpr char16_t SceneFormat[] = u"Scene%03d Part %u Group %u ConID %08X";
constexpr char16_t RoundFormat[] = u"Fitting Round %d got %d Updates";
constexpr char16_t ScenarioHeading[] = u"The redundancy scenario was computed as the following:";
constexpr char16_t UsedInsteadFormat[] = u"Connection %s<->%s used instead %s<->%s";
constexpr char16_t NotSettledFormat[] = u"Fitting did not settle after %d rounds";
constexpr char16_t GroupProperty[] = u"Group";

// The fitter's notices: category 0x8000000 at level 4.
constexpr std::uint32_t FitNotice = 0x8000004;

// The codes the fitting callback hears from a fit.
constexpr std::int32_t FitBegins = 3;
constexpr std::int32_t FitEnded = 4;

std::uint32_t BitOf(std::uint32_t scenario, std::size_t groupIndex)
{
    return (scenario >> (groupIndex % 32)) & 1u;
}

}  // namespace

std::int32_t THWFitter::DoFit(bool scenarios)
{
    const Qxminfo_ns::TQXMFI scope(DoFitScope);
    bool ok = true;
    if (FOnFitting.Function)
        FOnFitting.Function(FOnFitting.Data, this, FitBegins, -1);
    StartAsFirstFit();
    FRecord.reset();
    const std::uint32_t count = BuildScenarios();
    Qxminfo_ns::TOPMRunable checking;
    const Qxminfo_ns::TOPMRunableScope checkingScope(checking);
    checking.Begin(CheckingTaskText, 0);
    if (scenarios && count > 0) {
        for (std::uint32_t scenario = 0; scenario < count; ++scenario) {
            Qxminfo_ns::TOPMRunable task;
            const Qxminfo_ns::TOPMRunableScope taskScope(task);
            task.Begin(Platform::Format(ScenarioTaskFormat, scenario + 1, count), 1);
            FResults.clear();
            const bool settled = FitScenario(scenario, scenario + 1 == count);
            ReportResults(true);
            task.End(settled);
            ok = ok && settled;
        }
    } else {
        // The results of BuildScenarios stay and are reported with the fit's own.
        ok = FitRound(NoScenario) && ok;
        ReportResults(false);
    }
    checking.End(ok);
    FRecord.reset();
    const std::int32_t result = ok ? Fitted : Failed;
    if (FOnFitting.Function)
        FOnFitting.Function(FOnFitting.Data, this, FitEnded, result);
    return result;
}

void THWFitter::ReportResults(bool byKind)
{
    for (const TIOUnitFitResult& result : FResults) {
        if (byKind && result.Kind == 0)
            continue;
        const Platform::UString text = CreateMessages(result, true);
        if (byKind && result.Kind == TIOUnitFitResult::InfoKind)
            (void)Qxminfo_ns::OPMAddInfo(text);
        else
            (void)Qxminfo_ns::OPMAddError(text);
    }
}

void THWFitter::StartAsFirstFit()
{
    // What a fit leaves behind (its results, the parts in the order of their checks, the
    // counts of known resource ids, the switched-off connections) must not steer the next.
    FResults.clear();
    std::vector<Bo_ns::IBlockObject*> present(FParts.Begin(), FParts.End());
    std::vector<Bo_ns::IBlockObject*> added = FAddedParts;
    std::sort(present.begin(), present.end());
    std::sort(added.begin(), added.end());
    if (present == added)
        std::copy(FAddedParts.begin(), FAddedParts.end(), FParts.Begin());
    for (std::uint32_t index = 0; index < FParts.Size(); ++index) {
        if (auto* part = Bo_ns::CachedCast<THWFitPart>(FParts.GetByIndex(index)))
            part->SetKnownIDCount(0);
    }
}

std::uint32_t THWFitter::BuildScenarios()
{
    // Built anew for every fit: the groups of an earlier fit would be counted twice.
    FRedundancyGroups.clear();
    for (std::uint32_t index = 0; index < FConnections.Size(); ++index) {
        if (auto* connect = Bo_ns::CachedCast<THWFitConnect>(FConnections.GetByIndex(index)))
            connect->LeaveRedundancyGroup();
    }
    for (std::uint32_t index = 0; index < FConnections.Size(); ++index) {
        auto* connect = Bo_ns::CachedCast<THWFitConnect>(FConnections.GetByIndex(index));
        if (!connect)
            continue;
        for (const bool second : {false, true}) {
            IHWFitPart* end = connect->GetEnd(second);
            IHWPartInfo* definition = end ? end->GetPartInfo() : nullptr;
            IHWInterface* port =
                definition ? definition->GetInterface(connect->GetInterface(second), end->GetMode())
                           : nullptr;
            Bo_ns::IHWInfo* info = port ? port->AsHWInfo() : nullptr;
            if (!info)
                continue;
            const auto group =
                info->AsPropertyManager()->GetPropValue<unsigned int>(GroupProperty, false);
            if (group == 0)
                continue;
            const std::uint32_t partID = end->AsHWInfo()->AsBlockObject()->GetID();
            const std::uint32_t key = (partID << 16) + group;
            std::vector<std::uint32_t>& members = FRedundancyGroups[key];
            members.push_back(connect->GetID());
            if (members.size() <= 2)
                continue;
            TIOUnitFitResult result;
            result.Kind = TIOUnitFitResult::ErrorKind;
            result.FirstReference = partID;
            result.Text = TooManyPortsText;
            auto* fitPart = dynamic_cast<THWFitPart*>(end);
            result.Ranking = fitPart ? fitPart->GetCoreDistance() : 0;
            FResults.push_back(result);
        }
    }
    std::erase_if(FRedundancyGroups, [](const auto& entry) { return entry.second.size() != 2; });
    // In key order, so that a connection in two groups keeps the later group's key.
    for (const auto& [key, members] : FRedundancyGroups) {
        for (const std::uint32_t id : members) {
            if (THWFitConnect* connect = ConnectionByID(id))
                connect->SetRedundancyGroup(static_cast<std::int32_t>(key));
        }
    }
    if (!FRedundancyGroups.empty()) {
        Qxminfo_ns::LogMessage(FitNotice, ScenarioNotice);
        std::int32_t scene = 0;
        for (const auto& [key, members] : FRedundancyGroups) {
            for (const std::uint32_t id : members)
                Qxminfo_ns::LogMessage(FIT_TRACE, SceneFormat, scene++, key >> 16, key & 0xFFFFu,
                                       id);
        }
    }
    ListGroupMembers();
    return static_cast<std::uint32_t>(FRedundancyGroups.size() * 2);
}

bool THWFitter::IsConnectionActive(std::uint32_t groupKey, std::uint32_t connectionID) const
{
    std::size_t groupIndex = 0;
    for (const auto& [key, members] : FRedundancyGroups) {
        if (key == groupKey) {
            const std::uint32_t bit = BitOf(FScenario, groupIndex);
            return bit < members.size() && members[bit] == connectionID;
        }
        ++groupIndex;
    }
    return false;
}

void THWFitter::SortParts(bool byComplexity)
{
    // Unranked parts (-1) come last: the ranks compare unsigned.
    const auto key = [byComplexity](Bo_ns::IBlockObject* object) {
        auto* part = Bo_ns::CachedCast<THWFitPart>(object);
        if (!part)
            return std::uint32_t{0xFFFFFFFF};
        return byComplexity ? part->GetComplexity()
                            : static_cast<std::uint32_t>(part->GetCategoryRank());
    };
    std::stable_sort(
        FParts.Begin(), FParts.End(),
        [&key](Bo_ns::IBlockObject* a, Bo_ns::IBlockObject* b) { return key(a) < key(b); });
}

std::int32_t THWFitter::RoundLimit() const
{
    // Every round that changes something makes one more value or resource id known, and
    // there are only so many of them: conditions, the connections' own resources and what a
    // connection can carry.
    std::uint64_t conditions = 0;
    std::uint64_t ownResources = 0;
    std::set<std::uint32_t> ids;
    for (std::uint32_t index = 0; index < FParts.Size(); ++index) {
        auto* part = Bo_ns::CachedCast<THWFitPart>(FParts.GetByIndex(index));
        if (!part)
            continue;
        THWDBObjectVector& list = part->GetConditions();
        conditions += list.Size();
        for (std::uint32_t at = 0; at < list.Size(); ++at) {
            if (Bo_ns::IBlockObject* condition = list.GetByIndex(at))
                ids.insert(condition->GetID());
        }
    }
    for (std::uint32_t index = 0; index < FConnections.Size(); ++index) {
        auto* connect = Bo_ns::CachedCast<THWFitConnect>(FConnections.GetByIndex(index));
        if (!connect)
            continue;
        THWDBObjectVector& list = connect->GetOwnResources();
        ownResources += list.Size();
        for (std::uint32_t at = 0; at < list.Size(); ++at) {
            if (Bo_ns::IBlockObject* resource = list.GetByIndex(at))
                ids.insert(resource->GetID());
        }
    }
    const std::uint64_t limit = conditions + ownResources
                                + std::uint64_t{FConnections.Size()} * ids.size() + FParts.Size()
                                + 2;
    return static_cast<std::int32_t>(std::min<std::uint64_t>(limit, 0x7FFFFFFF));
}

bool THWFitter::RunRounds(std::int32_t limit,
                          THWFitPart*& stillChanging,
                          std::vector<std::int32_t>* updatesPerRound)
{
    // Looked up once: a chain takes as many rounds as it has parts.
    std::vector<THWFitPart*> parts;
    parts.reserve(FParts.Size());
    for (std::uint32_t index = 0; index < FParts.Size(); ++index)
        parts.push_back(Bo_ns::CachedCast<THWFitPart>(FParts.GetByIndex(index)));
    std::int32_t round = 0;
    std::int32_t updates = 0;
    do {
        if (round == limit)
            return false;
        updates = 0;
        stillChanging = nullptr;
        if (FAnimateFit)
            WriteDeviceTreeGraph(true, round);
        for (THWFitPart* part : parts) {
            // A part that has read nothing new since a step that changed nothing would report
            // nothing now: leaving it out keeps the rounds and their order as they are.
            if (!part || !(part->TakePending() || FEveryPartEachRound))
                continue;
            const std::int32_t changed = part->Evaluate();
            if (changed != 0)
                part->MarkPending();
            if (changed > 0)
                stillChanging = part;
            updates += changed;
        }
        Qxminfo_ns::LogMessage(FIT_TRACE, RoundFormat, round, updates);
        if (updatesPerRound)
            updatesPerRound->push_back(updates);
        ++round;
    } while (updates > 0);
    if (FAnimateFit)
        WriteDeviceTreeGraph(true, round);
    return true;
}

bool THWFitter::IsSwitchedOff(const TGroupMember& member, std::uint32_t scenario)
{
    return member.Group
           && (*member.Group)[BitOf(scenario, member.GroupIndex)] == member.Connect->GetID();
}

void THWFitter::SwitchConnections()
{
    // Only group members switch, each as IsConnectionActive answers for it.
    for (const TGroupMember& member : FGroupMembers)
        member.Connect->SetRedundancyOff(IsSwitchedOff(member, FScenario));
}

void THWFitter::ListGroupMembers()
{
    FGroupMembers.clear();
    FGroupMemberIndex.clear();
    for (std::uint32_t index = 0; index < FConnections.Size(); ++index) {
        auto* connect = Bo_ns::CachedCast<THWFitConnect>(FConnections.GetByIndex(index));
        if (!connect || !connect->IsGroupMember())
            continue;
        const auto entry =
            FRedundancyGroups.find(static_cast<std::uint32_t>(connect->GetRedundancyGroup()));
        TGroupMember member;
        member.Connect = connect;
        if (entry != FRedundancyGroups.end()) {
            member.Group = &entry->second;
            member.GroupIndex =
                static_cast<std::size_t>(std::distance(FRedundancyGroups.begin(), entry));
        }
        FGroupMemberIndex[connect] = FGroupMembers.size();
        FGroupMembers.push_back(member);
    }
    std::unordered_map<std::uint32_t, const TGroupMember*> byID;
    for (const TGroupMember& member : FGroupMembers)
        byID.emplace(member.Connect->GetID(), &member);
    std::vector<THWFitPart*> ends;
    for (TGroupMember& member : FGroupMembers) {
        if (!member.Group)
            continue;
        const std::vector<std::uint32_t>& ids = *member.Group;
        const std::uint32_t other = ids[0] == member.Connect->GetID() ? ids[1] : ids[0];
        const auto partner = byID.find(other);
        if (partner != byID.end() && partner->second != &member)
            member.Partner = partner->second;
        for (const bool second : {false, true}) {
            if (auto* end = dynamic_cast<THWFitPart*>(member.Connect->GetEnd(second)))
                ends.push_back(end);
        }
    }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    for (THWFitPart* end : ends) {
        THWDBObjectVector& list = end->GetConnections();
        for (std::uint32_t at = 0; at < list.Size(); ++at) {
            auto* connect = Bo_ns::CachedCast<THWFitConnect>(list.GetByIndex(at));
            const auto found = FGroupMemberIndex.find(connect);
            if (found == FGroupMemberIndex.end())
                continue;
            TGroupMember& member = FGroupMembers[found->second];
            member.Places[connect->GetEnd(false) == end ? 0 : 1] = at;
        }
    }
}

bool THWFitter::FitScenario(std::uint32_t scenario, bool last)
{
    // The last scenario's state stays for the queries and the chart: it is always fitted.
    if (!last && !FEveryPartEachRound && RepeatRecorded(scenario))
        return FResults.empty();
    auto record = last ? nullptr : std::make_unique<TScenarioRecord>();
    const bool settled = FitRound(scenario, record.get());
    if (record)
        FRecord = std::move(record);
    return settled;
}

bool THWFitter::RepeatRecorded(std::uint32_t scenario)
{
    const TScenarioRecord* record = FRecord.get();
    if (!record || !record->Settled || FAnimateFit)
        return false;
    // A fit goes on from what the scenario before left: the order of the parts and their
    // counts of known resource ids must be those that the recorded fit started from.
    if (FParts.Size() != record->OrderBefore.size()
        || !std::equal(FParts.Begin(), FParts.End(), record->OrderBefore.begin()))
        return false;
    for (std::size_t index = 0; index < record->Parts.size(); ++index) {
        const THWFitPart* part = record->Parts[index];
        if (part && part->GetKnownIDCount() != record->KnownBefore[index])
            return false;
    }
    // Where a group's switch differs from the record's, the member switched on now stands for
    // the one the record had on. It must join the same ends with the same resources, that
    // one's check must have found nothing (the results name the connection), and each end must
    // see it where it saw that one: no connection between the two in the end's list may be on
    // in either scenario.
    const auto offInBoth = [&](const THWFitConnect* connect) {
        const auto found = FGroupMemberIndex.find(connect);
        if (found == FGroupMemberIndex.end())
            return false;
        const TGroupMember& member = FGroupMembers[found->second];
        return IsSwitchedOff(member, record->Scenario) && IsSwitchedOff(member, scenario);
    };
    for (const TGroupMember& member : FGroupMembers) {
        const bool offThen = IsSwitchedOff(member, record->Scenario);
        if (offThen == IsSwitchedOff(member, scenario))
            continue;
        const TGroupMember* partner = member.Partner;
        if (!partner || partner->Group != member.Group)
            return false;
        if (!offThen)
            continue;
        const THWFitConnect& on = *member.Connect;
        const THWFitConnect& wasOn = *partner->Connect;
        const std::uint32_t index = wasOn.GetID() - 1;
        if (!on.ActsAsSame(wasOn) || on.GetEnd(false) == on.GetEnd(true)
            || index >= record->Checked.size() || FConnections.GetByIndex(index) != &wasOn
            || record->Checked[index] != 0)
            return false;
        for (const bool second : {false, true}) {
            auto* end = dynamic_cast<THWFitPart*>(on.GetEnd(second));
            if (!end)
                continue;
            const std::uint32_t here = member.Places[second ? 1 : 0];
            const std::uint32_t there = partner->Places[second ? 1 : 0];
            if (here == NotListed || there == NotListed)
                return false;
            THWDBObjectVector& list = end->GetConnections();
            for (std::uint32_t at = std::min(here, there) + 1; at < std::max(here, there); ++at) {
                auto* between = Bo_ns::CachedCast<THWFitConnect>(list.GetByIndex(at));
                if (between && !offInBoth(between))
                    return false;
            }
        }
    }
    // The same fit under other names: its rounds, its order, its counts and its results.
    FScenario = scenario;
    SwitchConnections();
    for (std::size_t round = 0; round < record->Updates.size(); ++round)
        Qxminfo_ns::LogMessage(FIT_TRACE, RoundFormat, static_cast<std::int32_t>(round),
                               record->Updates[round]);
    std::copy(record->OrderAfter.begin(), record->OrderAfter.end(), FParts.Begin());
    for (std::size_t index = 0; index < record->Parts.size(); ++index) {
        if (THWFitPart* part = record->Parts[index])
            part->SetKnownIDCount(record->KnownAfter[index]);
    }
    FResults = record->Results;
    AddScenarioLines(!FResults.empty());
    return true;
}

bool THWFitter::FitRound(std::uint32_t scenario, TScenarioRecord* record)
{
    FScenario = scenario;
    if (record) {
        record->Scenario = scenario;
        record->OrderBefore.assign(FParts.Begin(), FParts.End());
        for (Bo_ns::IBlockObject* object : record->OrderBefore) {
            THWFitPart* part = Bo_ns::CachedCast<THWFitPart>(object);
            record->Parts.push_back(part);
            record->KnownBefore.push_back(part ? part->GetKnownIDCount() : 0);
        }
        record->Checked.assign(FConnections.Size(), -1);
    }
    if (FResults.empty())
        SwitchConnections();
    for (std::uint32_t index = 0; index < FConnections.Size(); ++index) {
        if (Bo_ns::IBlockObject* connect = FConnections.GetByIndex(index))
            connect->Reset();
    }
    for (std::uint32_t index = 0; index < FParts.Size(); ++index) {
        if (Bo_ns::IBlockObject* part = FParts.GetByIndex(index))
            part->Reset();
    }
    SortParts(true);
    THWFitPart* stillChanging = nullptr;
    const std::int32_t limit = RoundLimit();
    if (!RunRounds(limit, stillChanging, record ? &record->Updates : nullptr)) {
        // A fault, or a value of the database that keeps a part changing: the scenario ends
        // with what it has instead of holding the program.
        TIOUnitFitResult result;
        result.Kind = TIOUnitFitResult::ErrorKind;
        result.FirstReference = stillChanging ? stillChanging->GetID() : 0;
        result.Text = Platform::Format(NotSettledFormat, limit);
        result.Ranking = stillChanging ? stillChanging->GetCoreDistance() : 0;
        Qxminfo_ns::LogMessage(FitNotice, NotSettledFormat, limit);
        FResults.push_back(result);
    } else {
        SortParts(false);
        for (std::uint32_t index = 0; index < FParts.Size(); ++index) {
            if (FResults.size() > ResultLimit)
                break;
            if (auto* part = Bo_ns::CachedCast<THWFitPart>(FParts.GetByIndex(index)))
                (void)part->Check(false, FResults);
        }
        for (std::uint32_t index = 0; index < FConnections.Size(); ++index) {
            if (FResults.size() > ResultLimit)
                break;
            auto* connect = Bo_ns::CachedCast<THWFitConnect>(FConnections.GetByIndex(index));
            if (connect && !connect->IsRedundant()) {
                const std::int32_t appended = connect->Check(FResults);
                if (record)
                    record->Checked[index] = appended;
            }
        }
        if (record) {
            record->Settled = true;
            record->Results = FResults;
            record->OrderAfter.assign(FParts.Begin(), FParts.End());
            for (THWFitPart* part : record->Parts)
                record->KnownAfter.push_back(part ? part->GetKnownIDCount() : 0);
        }
    }
    const bool found = !FResults.empty();
    if (FScenario != NoScenario)
        AddScenarioLines(found);
    return !found;
}

void THWFitter::AddScenarioLines(bool found)
{
    const auto addInfo = [this](Platform::UString text) {
        TIOUnitFitResult result;
        result.Kind = TIOUnitFitResult::InfoKind;
        result.Text = std::move(text);
        FResults.push_back(std::move(result));
    };
    if (found && !FRedundancyGroups.empty())
        addInfo(ScenarioHeading);
    // The end texts look the interfaces up: built only for a result or a line that can be
    // written.
    if (!found && !Qxminfo_ns::LogLevelAtLeast(FIT_TRACE & Qxminfo_ns::LogLevelMask))
        return;
    std::size_t groupIndex = 0;
    for (const auto& [key, members] : FRedundancyGroups) {
        const std::uint32_t bit = BitOf(FScenario, groupIndex++);
        THWFitConnect* used = ConnectionByID(members[1 - bit]);
        THWFitConnect* off = ConnectionByID(members[bit]);
        const auto end = [](THWFitConnect* connect, bool second) {
            return connect ? connect->GetEndText(second, true) : Platform::UString();
        };
        const Platform::UString line = Platform::Format(
            UsedInsteadFormat, end(used, false), end(used, true), end(off, false), end(off, true));
        Qxminfo_ns::LogMessage(FIT_TRACE, u"%s", line);
        if (found)
            addInfo(line);
    }
}

}  // namespace Hwinfo_ns
