#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <HWDB/XMLParser/Fitting/HWInfoFitObj.h>
#include <HWDB/XMLParser/Fitting/IOUnitFitResult.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/ResourceValue.h>

#include <cstdint>
#include <deque>
#include <map>
#include <utility>

namespace Bo_ns {
class IHWConfigPart;
}  // namespace Bo_ns

namespace Hwinfo_ns {

class IHWFitConnect;
class IHWPartInfo;
class THWFitCondition;
class THWFitConnect;
class THWPartInfo;

/// A hardware unit as its fit connections and the fitter see it.
class IHWFitPart
{
public:
    virtual ~IHWFitPart() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    /// The fitter's first sort key, computed by every reset.
    virtual std::uint32_t GetComplexity() const = 0;
    /// The fitter's second sort key: the rank of the part's category; -1 when the category is
    /// not ranked.
    virtual std::int32_t GetCategoryRank() const = 0;
    /// Whether the part was assigned that configuration part.
    virtual bool IsConfigPart(const Bo_ns::IHWConfigPart* part) const = 0;
    /// The configuration part while it lives; null otherwise.
    virtual Bo_ns::IHWConfigPart* GetConfigPart() = 0;
    /// The definition of the unit's part type; null without one.
    virtual IHWPartInfo* GetPartInfo() = 0;
    /// The unit's mode bits.
    virtual std::uint32_t GetMode() const = 0;
    /// Appends the connection; false, and nothing added, when an active connection of the
    /// part is the same connection.
    virtual bool AddConnection(IHWFitConnect* connect) = 0;
};

/// One hardware unit during a fit. It holds the resources, rules and constants that its part
/// definition declares for the unit's mode as conditions, with the unit's audio inputs and
/// outputs; each step evaluates what can be evaluated, answers every resource's value from
/// its own conditions, the values carried to it and the fall-backs, and pushes its net
/// supply or demand onto the one connection still open for it. After the fit it checks its
/// rules and its shortages.
class THWFitPart : public THWInfo, public THWInfoFitObj, public IHWFitPart
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWFitPart")

    explicit THWFitPart(Bo_ns::IBlockObject* parent);
    ~THWFitPart() override;

    /// The configuration part's name text; empty when it is null or no longer lives.
    Platform::UString GetName() const override;
    /// The value of the resource id at the part, as the evaluator and the fitter ask it; the
    /// flags are a fitting request (0x2000000), demands only (0x4000000), supplies only
    /// (0x8000000) and local only (0x10000000).
    Bo_ns::TResourceValue GetValue(std::uint32_t id, std::uint32_t flags) override;
    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    Bo_ns::IHWConfigPart* GetConfigPart() override;
    /// "%d %s (D=%d)" with the id, the configuration part's name text and "CORE_DISTANCE";
    /// empty when the configuration part is null or no longer lives.
    Platform::UString GetLongText() const;
    IHWPartInfo* GetPartInfo() override;
    std::uint32_t GetMode() const override { return FMode; }
    std::uint32_t GetComplexity() const override { return FComplexity; }
    std::int32_t GetCategoryRank() const override { return FCategoryRank; }
    bool IsConfigPart(const Bo_ns::IHWConfigPart* part) const override;
    bool AddConnection(IHWFitConnect* connect) override;

    using THWInfo::Assign;
    /// Binds the part to the unit: its id, host, mode, part definition, core distance, the
    /// definition's resources, rules and constants for the mode, and the category rank.
    void Assign(Bo_ns::IHWConfigPart* part);
    /// The start of a fit round: the conditions built anew and the complexity computed.
    void Reset() override;
    /// Accumulates the value into the condition of that id, or appends a new condition.
    void AddCondition(std::uint32_t id,
                      const Bo_ns::TResourceValue& value,
                      Platform::UStringView condition);
    /// One step: the number of values that became known (10000000 more while the set of known
    /// resource ids still changes).
    std::int32_t Evaluate();
    /// Something the part's step reads changed: its own values or one of its connections.
    void MarkPending() { FPending = true; }
    /// Whether the part's step may find something new, and clears the mark. A step that reads
    /// nothing changed since the part's last step that changed nothing finds nothing either.
    bool TakePending() { return std::exchange(FPending, false); }
    /// Sets the number of known resource ids that the next step compares with: 0 starts a new
    /// fit as the first did; a scenario that repeats an earlier one leaves what that one left.
    void SetKnownIDCount(std::int32_t count) { FKnownIDCount = count; }
    /// Appends the violated rule or unevaluable rule and the shortage found; answers how many
    /// were appended and counted (a shortage is not counted when uncounted is set).
    std::int32_t Check(bool uncounted, std::deque<TIOUnitFitResult>& results);
    /// The ids of the defined own values and of the values carried on the active
    /// connections, each with {VALUE_NOT_APPLICABLE, its kind}.
    void CollectIds(std::map<std::uint32_t, Bo_ns::TResourceValue>& ids);
    /// The part's values, and what other parts carry on its connections.
    void CollectValues(std::map<std::uint32_t, Bo_ns::TResourceValue>& values);
    /// The first active connection that ends at the part's interface of that number; null.
    THWFitConnect* FindConnection(std::uint32_t interfaceNumber);
    /// Whether an active connection holds a known value for the id that this part put there.
    bool HasOwnValueOnConnection(std::uint32_t id);
    /// Whether the part has a sum of the resource's id with a value of 0 or more.
    bool ProvidesResource(Platform::UStringView name);

    /// The unit's distance from the core.
    std::int32_t GetCoreDistance() const;
    std::uint32_t GetHostUnitID() const { return FHostUnitID; }
    std::int32_t GetKnownIDCount() const { return FKnownIDCount; }
    /// The condition of the resource id; null without one.
    THWFitCondition* FindCondition(std::uint32_t id) const;
    THWDBObjectVector& GetConditions() { return FConditions; }
    THWDBObjectVector& GetConnections() { return FConnections; }
    const Bo_ns::TObjectsList& GetResourceList() const { return FResources; }
    /// For tests: changes reported on top of the part's own in every step, such as a part that
    /// never settles.
    void SetExtraChanges(std::int32_t changes) { FExtraChanges = changes; }
    const Bo_ns::TObjectsList& GetRuleList() const { return FRules; }
    const Bo_ns::TObjectsList& GetConstList() const { return FConsts; }

private:
    /// The configuration part while it lives; null otherwise.
    Bo_ns::IHWConfigPart* LiveConfigPart() const;
    /// The connection at the index when it is active; null otherwise.
    THWFitConnect* ActiveConnectionAt(std::uint32_t index) const;
    /// Whether the trace lines of the part are written: level 5 and the fitter traces it.
    bool IsTraced();
    std::int32_t UpdateResources();
    /// 1 when the value was pushed onto the one open connection, 2 when two are open, else 0.
    std::int32_t PushValue(std::uint32_t id, const Bo_ns::TResourceValue& value);

    Bo_ns::IHWConfigPart* FConfigPart = nullptr;
    // The configuration part as block object, taken while it was alive: the liveness test
    // must never look into an object that may be gone.
    const Bo_ns::IBlockObject* FConfigObject = nullptr;
    THWPartInfo* FPartInfo = nullptr;
    std::uint32_t FMode = 0;
    std::uint32_t FHostUnitID = 0;
    std::int32_t FKnownIDCount = 0;
    std::int32_t FExtraChanges = 0;
    bool FPending = true;
    std::uint32_t FComplexity = 0;
    std::int32_t FCategoryRank = -1;
    Bo_ns::TObjectsList FResources;
    Bo_ns::TObjectsList FRules;
    Bo_ns::TObjectsList FConsts;
    THWDBObjectVector FConnections;
    THWDBObjectVector FConditions;
};

}  // namespace Hwinfo_ns
