#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <HWDB/XMLParser/Fitting/HWFittingProvider.h>
#include <HWDB/XMLParser/Fitting/IOUnitFitResult.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Values/VarString2.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Bo_ns {
class IHWConfigPart;
class IItemIDProvider;
class TItemIDProvider;
}  // namespace Bo_ns

namespace Hwinfo_ns {

class IHWFitPart;
class IHWInfoRoot;
class THWConfigConnect;
class THWFitConnect;
class THWFitPart;

/// The fitter as the device that fills and runs it, its fit parts and connections and the
/// editors see it.
class IHWFitter
{
public:
    virtual ~IHWFitter() = default;

    /// The two reserved amounts: where a path starts (no limit yet), and a path that cannot
    /// carry the resource.
    static constexpr Bo_ns::TResourceValue NoLimitYet{Bo_ns::VALUE_EMPTY,
                                                      Bo_ns::TResourceKind::rkCapacity};
    static constexpr Bo_ns::TResourceValue CannotCarry{Bo_ns::VALUE_NOT_APPLICABLE,
                                                       Bo_ns::TResourceKind::rkCapacity};
    /// Whether an amount is defined and not the mark of a path that cannot carry.
    static bool CanCarry(const Bo_ns::TResourceValue& amount)
    {
        return amount.Kind != Bo_ns::TResourceKind::rkNone && amount != CannotCarry;
    }

    /// The answers of `DoFit`.
    static constexpr std::int32_t Failed = 3;
    static constexpr std::int32_t Fitted = 4;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    virtual Bo_ns::IQXMEditObject* AsEditObject() = 0;
    /// Appends a fit part of the configuration part; nothing for null.
    virtual void AddPart(Bo_ns::IHWConfigPart* part) = 0;
    /// Appends a fit connection of the record; nothing for null or a record that a
    /// connection already matches.
    virtual void AddConnection(const THWConfigConnect* connect) = 0;
    /// The capacity for the resource of the connection at the part's interface; undefined
    /// without such a part or connection.
    virtual Bo_ns::TResourceValue GetInterfaceCapacity(std::int32_t partID,
                                                       std::int32_t interfaceNumber,
                                                       Platform::UStringView name) = 0;
    /// The part's value of the resource with the request flags; undefined without the part.
    virtual Bo_ns::TResourceValue
    GetPartValue(std::int32_t partID, Platform::UStringView name, std::int32_t flags) = 0;
    /// Fits what was added, every redundancy scenario when asked; `Fitted` without findings,
    /// else `Failed`.
    virtual std::int32_t DoFit(bool scenarios) = 0;
    /// Appends one element per fit part with its first result: the part, the kind as id, the
    /// coded text as caption and the value as data word. The list is not emptied first.
    virtual void GetResultList(Bo_ns::TObjectsList& list) = 0;
    /// The text of the first result, without code; empty without results.
    virtual Platform::UString GetFirstMessage() = 0;
    /// Writes the traced parts and connections, with their resource values when asked, as a
    /// graph description, has it rendered into the picture of the index and opens picture 0.
    virtual void WriteDeviceTreeGraph(bool withResources, std::int32_t index) = 0;
    /// The resources the fit leaves out, by the hashes of their captions taken as they are;
    /// null leaves none out.
    virtual void SetIgnoredResources(const Bo_ns::TObjectsList* resources) = 0;
    /// The resources (by the hashes of their captions) and parts (by id) whose trace lines are
    /// written; an empty filter traces all. A null part list keeps the parts traced so far.
    virtual void SetTraceFilters(const Bo_ns::TObjectsList* resources,
                                 const Bo_ns::TObjectsList* parts) = 0;
    /// The text the user reads of a result, with or without its code.
    virtual Platform::UString CreateMessages(const TIOUnitFitResult& result, bool withCode) = 0;
    virtual bool HasUnconnectedResource(std::int32_t partID, Platform::UStringView name) = 0;
    virtual bool ProvidesResource(std::int32_t partID, Platform::UStringView name) = 0;
    virtual bool IsResourceIgnored(std::uint32_t resourceID) = 0;
    virtual void SetDataSet(IHWInfoRoot* dataSet) = 0;
    virtual void SetName(Platform::UStringView name) = 0;
    /// The fitter's name (the const `GetName` of a database object is its text, "Fitter").
    virtual Platform::UString GetName() = 0;
    /// The define of the resource id in the fitter's data set; {VALUE_UNDEFINED, rkNone}
    /// without one.
    virtual Bo_ns::TResourceValue GetDefine(std::uint32_t resourceID) = 0;
    /// The rank of the part category in the database's "FIT_ERROR_RANK"; -1 when it has none.
    virtual std::int32_t GetCategoryRank(std::int32_t category) = 0;
    virtual bool IsPartTraced(std::uint32_t partID) = 0;
    virtual bool IsResourceTraced(std::uint32_t resourceID) = 0;
    /// The fit part of the configuration part; null when there is none.
    virtual IHWFitPart* FindFitPart(Bo_ns::IHWConfigPart* part) = 0;
    /// The fitter's handle, by which the database and the device know it.
    virtual Bo_ns::IItemIDProvider* AsItemIDProvider() = 0;
    /// Stores the callback; false when it is the one stored.
    virtual bool SetCallback(const THWFittingCallback& callback) = 0;
};

/// The fitter of one device's hardware: the device's units become fit parts and its port
/// connections fit connections; resource values travel between them in rounds until nothing
/// changes, once per redundancy scenario, and the parts and connections are then checked
/// into a bounded list of results. Never stored.
class THWFitter : public THWInfo, public Bo_ns::TQXMEditObject, public IHWFitter
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWFitter")

    /// More results than these stop the checks.
    static constexpr std::size_t ResultLimit = 100;
    /// The scenario of a fit without scenarios.
    static constexpr std::uint32_t NoScenario = 0xFFFFFFFF;

    /// Reads the error ranking from the database and the trace filters from the command line.
    explicit THWFitter(Bo_ns::IBlockObject* parent);
    ~THWFitter() override;

    /// "Fitter".
    Platform::UString GetName() const override;
    Bo_ns::TResourceValue GetDefine(std::uint32_t resourceID) override;
    /// A fitter has nothing to store.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    Bo_ns::IQXMEditObject* AsEditObject() override { return this; }
    bool SetCallback(const THWFittingCallback& callback) override;

    // The edit object: the name is the caption, and it cannot be renamed.
    Platform::UString GetLabel() const override;
    bool SetLabel(Platform::UStringView label) override;
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;
    Bo_ns::TBBaseStringIntf* GetLabelValue() const override;

    void AddPart(Bo_ns::IHWConfigPart* part) override;
    void AddConnection(const THWConfigConnect* connect) override;
    IHWFitPart* FindFitPart(Bo_ns::IHWConfigPart* part) override;
    std::int32_t DoFit(bool scenarios) override;
    Bo_ns::TResourceValue GetInterfaceCapacity(std::int32_t partID,
                                               std::int32_t interfaceNumber,
                                               Platform::UStringView name) override;
    Bo_ns::TResourceValue
    GetPartValue(std::int32_t partID, Platform::UStringView name, std::int32_t flags) override;
    void WriteDeviceTreeGraph(bool withResources, std::int32_t index) override;
    void GetResultList(Bo_ns::TObjectsList& list) override;
    Platform::UString GetFirstMessage() override;
    void SetIgnoredResources(const Bo_ns::TObjectsList* resources) override;
    void SetTraceFilters(const Bo_ns::TObjectsList* resources,
                         const Bo_ns::TObjectsList* parts) override;
    /// Without database "Error in database. Please restart application!".
    Platform::UString CreateMessages(const TIOUnitFitResult& result, bool withCode) override;
    bool IsResourceIgnored(std::uint32_t resourceID) override;
    bool IsPartTraced(std::uint32_t partID) override;
    bool IsResourceTraced(std::uint32_t resourceID) override;
    bool HasUnconnectedResource(std::int32_t partID, Platform::UStringView name) override;
    bool ProvidesResource(std::int32_t partID, Platform::UStringView name) override;
    void SetDataSet(IHWInfoRoot* dataSet) override;
    void SetName(Platform::UStringView name) override;
    Platform::UString GetName() override;
    std::int32_t GetCategoryRank(std::int32_t category) override;
    void SetDefaults() override;
    void Reset() override;
    Bo_ns::IItemIDProvider* AsItemIDProvider() override;

    const THWFittingCallback& GetCallback() const { return FOnFitting; }
    THWDBObjectVector& GetParts() { return FParts; }
    THWDBObjectVector& GetConnections() { return FConnections; }
    const Bo_ns::TObjectsList& GetIgnoredResources() const { return FIgnoredResources; }
    const Bo_ns::TObjectsList& GetTracedResources() const { return FTracedResources; }
    const Bo_ns::TObjectsList& GetTracedParts() const { return FTracedParts; }
    const std::map<std::uint32_t, std::vector<std::uint32_t>>& GetRedundancyGroups() const
    {
        return FRedundancyGroups;
    }
    std::uint32_t GetScenario() const { return FScenario; }
    const std::deque<TIOUnitFitResult>& GetResults() const { return FResults; }
    bool GetAnimateFit() const { return FAnimateFit; }
    /// For tests: every part steps in every round, also one that has nothing new to read, and
    /// every scenario is fitted, also one that repeats an earlier one.
    void SetEveryPartEachRound(bool every) { FEveryPartEachRound = every; }

    /// The pairs of connections that reach one part through interfaces of one "Group"; answers
    /// the number of scenarios, twice the pairs.
    std::uint32_t BuildScenarios();
    /// Whether the connection is the one of its group switched off in the scenario.
    bool IsConnectionActive(std::uint32_t groupKey, std::uint32_t connectionID) const;
    /// What a fitted scenario did, as far as a later scenario that is the same fit with the
    /// members of some pairs exchanged can take it over without fitting.
    struct TScenarioRecord
    {
        std::uint32_t Scenario = NoScenario;
        bool Settled = false;
        // The parts in their order before the fit and after it, and each part's number of
        // known resource ids before and after, in the order before.
        std::vector<Bo_ns::IBlockObject*> OrderBefore;
        std::vector<Bo_ns::IBlockObject*> OrderAfter;
        std::vector<THWFitPart*> Parts;
        std::vector<std::int32_t> KnownBefore;
        std::vector<std::int32_t> KnownAfter;
        // Each round's updates.
        std::vector<std::int32_t> Updates;
        // The results of the checks, before the scenario's own lines.
        std::deque<TIOUnitFitResult> Results;
        // Per connection, in vector order: the results its check appended; -1 unchecked.
        std::vector<std::int32_t> Checked;
    };
    /// One scenario's fit: rounds until nothing changes, then the checks; true without
    /// results. What later scenarios need to repeat it goes into the record when one is given.
    bool FitRound(std::uint32_t scenario, TScenarioRecord* record = nullptr);

private:
    /// Fits the scenario, or takes it over from the recorded one when it is sure to give the
    /// same; true without results.
    bool FitScenario(std::uint32_t scenario, bool last);
    /// Whether the scenario is the recorded fit with the members of some pairs exchanged; if
    /// so, it takes the record's rounds, order, counts and results over.
    bool RepeatRecorded(std::uint32_t scenario);
    /// Switches every group member on or off for the scenario being fitted.
    void SwitchConnections();
    /// Brings the fitter to the state of its first fit.
    void StartAsFirstFit();
    THWFitPart* PartByID(std::int32_t partID) const;
    THWFitConnect* ConnectionByID(std::uint32_t id) const;
    void SortResults();
    void SortParts(bool byComplexity);
    /// Whether the rounds settled within the limit; the part that changed last otherwise.
    bool RunRounds(std::int32_t limit,
                   THWFitPart*& stillChanging,
                   std::vector<std::int32_t>* updatesPerRound);
    std::int32_t RoundLimit() const;
    void AddScenarioLines(bool found);
    /// The part's text by its id, "(unknown)" without it.
    Platform::UString PartText(std::uint32_t partID) const;
    Platform::UString InterfaceText(std::uint32_t reference) const;
    void ReportResults(bool byKind);

    mutable Bo_ns::TBVarString2 FName;
    THWDBObjectVector FParts;
    // The parts in the order in which they were added; the fit sorts FParts.
    std::vector<Bo_ns::IBlockObject*> FAddedParts;
    THWDBObjectVector FConnections;
    Bo_ns::TObjectsList FIgnoredResources;
    Bo_ns::TObjectsList FErrorRanking;
    Bo_ns::TObjectsList FTracedResources;
    Bo_ns::TObjectsList FTracedParts;
    std::map<std::uint32_t, std::vector<std::uint32_t>> FRedundancyGroups;
    std::uint32_t FScenario = NoScenario;
    std::deque<TIOUnitFitResult> FResults;
    bool FAnimateFit = false;
    bool FEveryPartEachRound = false;
    std::unique_ptr<TScenarioRecord> FRecord;
    /// A connection that a group switches: the ids of that group (null without one, so never
    /// off), its index in key order, the group's other member (null when another group
    /// switches that one) and the member's places in the connection lists of end A and end B
    /// (NotListed when absent).
    struct TGroupMember
    {
        THWFitConnect* Connect = nullptr;
        const std::vector<std::uint32_t>* Group = nullptr;
        std::size_t GroupIndex = 0;
        const TGroupMember* Partner = nullptr;
        std::uint32_t Places[2] = {NotListed, NotListed};
    };
    static constexpr std::uint32_t NotListed = 0xFFFFFFFF;
    /// Whether the member is switched off in the scenario.
    static bool IsSwitchedOff(const TGroupMember& member, std::uint32_t scenario);
    void ListGroupMembers();
    // In vector order; FGroupMemberIndex finds a connection's entry.
    std::vector<TGroupMember> FGroupMembers;
    std::unordered_map<const THWFitConnect*, std::size_t> FGroupMemberIndex;
    std::unique_ptr<Bo_ns::TItemIDProvider> FIDProvider;
    THWFittingCallback FOnFitting;
};

}  // namespace Hwinfo_ns
