#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <HWDB/XMLParser/Fitting/HWInfoFitObj.h>
#include <HWDB/XMLParser/Fitting/IOUnitFitResult.h>
#include <Platform/Text/UString.h>
#include <QXMData/HWInfo/ResourceValue.h>

#include <cstdint>
#include <deque>
#include <map>

namespace Hwinfo_ns {

class IHWFitPart;
class THWConfigConnect;
class THWFitCondition;
class THWFitPart;
class THWResource;

/// A port connection as the fit parts and the fitter see it.
class IHWFitConnect
{
public:
    virtual ~IHWFitConnect() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    /// A member of a redundancy group that is switched off in the current scenario.
    virtual bool IsRedundant() const = 0;
    /// Whether the connection ends at that part's interface of that number.
    virtual bool Connects(const IHWFitPart* part, std::uint32_t interfaceNumber) const = 0;
    /// Whether the record describes this connection, its sides straight or crossed.
    virtual bool Matches(const THWConfigConnect* connect) const = 0;
    /// Whether the other connection joins the same parts at the same interfaces, straight or
    /// crossed.
    virtual bool IsSameConnection(IHWFitConnect* other) = 0;
    /// The end nearer the core (end A when the distances are equal); null without end A.
    virtual IHWFitPart* GetUpstreamEnd() = 0;
};

/// One port connection during a fit. It joins two fit parts at their interfaces, takes the
/// resources both interfaces declare as its transport capacities, carries the values the
/// parts put onto it within those capacities, and reports what it carries without capacity
/// or beyond it.
class THWFitConnect : public THWInfo, public THWInfoFitObj, public IHWFitConnect
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWFitConnect")

    explicit THWFitConnect(Bo_ns::IBlockObject* parent);
    ~THWFitConnect() override;

    /// "%d -> %d" with the ids of end A and end B.
    Platform::UString GetName() const override;
    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    IHWFitPart* GetUpstreamEnd() override;
    bool Connects(const IHWFitPart* part, std::uint32_t interfaceNumber) const override;
    bool Matches(const THWConfigConnect* connect) const override;
    bool IsSameConnection(IHWFitConnect* other) override;
    bool IsRedundant() const override { return FGroupMember && FSwitchedOff; }

    /// Finds the two ends through the fitter, joins them at their interfaces and takes over
    /// the resources that both interfaces declare (or one twice) and those named
    /// "RESOURCE.*". False when a side has no configuration part, no fit part or no
    /// interface definition; what was done until then stays.
    bool Init(const THWConfigConnect& connect);
    /// The start of a fit round: the own resources unevaluated and without owner, the
    /// carried values and the capacities gone.
    void Reset() override;
    /// End A, or with second end B.
    IHWFitPart* GetEnd(bool second) const { return second ? FEndB : FEndA; }
    std::uint32_t GetInterface(bool second) const { return second ? FInterfaceB : FInterfaceA; }
    void SetRedundancyGroup(std::int32_t key);
    /// No group member any more, and switched on, as the connection was added.
    void LeaveRedundancyGroup();
    std::int32_t GetRedundancyGroup() const { return FRedundancyGroup; }
    bool IsGroupMember() const { return FGroupMember; }
    /// Whether the other connection joins the same ends, as end A and end B, with the same own
    /// resources: a fit reads and writes both alike.
    bool ActsAsSame(const THWFitConnect& other) const;
    /// Switches a group member off or on for the scenario; nothing for other connections.
    void SetRedundancyOff(bool off);
    /// Evaluates the own resources still unevaluated on the part; answers how many became
    /// known, each one updating the capacity.
    std::int32_t Evaluate(THWFitPart* part);
    /// The capacity for the resource id; {VALUE_UNDEFINED, rkNone} without one.
    Bo_ns::TResourceValue Capacity(std::uint32_t id) const;
    /// The value carried for the id, unless the asking part put it there; a sum or a define,
    /// else {VALUE_UNDEFINED, rkNone}.
    Bo_ns::TResourceValue GetCarriedValue(std::uint32_t id, IHWFitPart* part) const;
    /// Puts the part's value for the id onto the connection within its capacity; whether a
    /// value was added. The first push fixes the carried value for the round.
    bool Propagate(std::uint32_t id, const Bo_ns::TResourceValue& value, IHWFitPart* from);
    /// Whether a known value for the id is carried that the part put there.
    bool HasOwnValue(std::uint32_t id, IHWFitPart* part) const;
    /// Whether a known value for the id is carried that another part put there.
    bool HasForeignValue(std::uint32_t id, IHWFitPart* part) const;
    /// Every known carried value's id with {VALUE_NOT_APPLICABLE, its kind}.
    void CollectIds(std::map<std::uint32_t, Bo_ns::TResourceValue>& ids) const;
    /// The known carried values not put there by the part (every one for null), added up per
    /// id into the map.
    void CollectCarried(std::map<std::uint32_t, Bo_ns::TResourceValue>& values,
                        IHWFitPart* part) const;
    /// The given capacities of the own resources, per id into the map.
    void CollectCapacities(std::map<std::uint32_t, Bo_ns::TResourceValue>& values) const;
    /// Appends a result for every carried resource without capacity (14) and every sum beyond
    /// its capacity (15); answers how many.
    std::int32_t Check(std::deque<TIOUnitFitResult>& results);
    /// The name of the end's interface definition, with the part the end part's name text,
    /// "." and that name.
    Platform::UString GetEndText(bool second, bool withPart) const;
    /// The core distance of the upstream end's unit; 0 without one.
    std::int32_t GetRanking();

    THWDBObjectVector& GetOwnResources() { return FResources; }
    THWDBObjectVector& GetCarriedValues() { return FCarried; }
    const std::map<std::uint32_t, Bo_ns::TResourceValue>& GetCapacities() const
    {
        return FCapacities;
    }

private:
    void AddResource(THWResource& resource);
    /// The connection changed: both end parts have something new to read in their next step.
    void MarkEndsPending();
    void UpdateCapacity(const THWFitCondition& resource);
    THWFitCondition* FindCarried(std::uint32_t id) const;
    /// The carried value of the id when it is known and its owner is (or is not) the part.
    bool HasKnownCarried(std::uint32_t id, IHWFitPart* part, bool owned) const;

    IHWFitPart* FEndA = nullptr;
    IHWFitPart* FEndB = nullptr;
    std::uint32_t FInterfaceA = 0;
    std::uint32_t FInterfaceB = 0;
    THWDBObjectVector FResources;
    THWDBObjectVector FCarried;
    std::map<std::uint32_t, Bo_ns::TResourceValue> FCapacities;
    std::int32_t FRedundancyGroup = 0;
    bool FGroupMember = false;
    bool FSwitchedOff = false;
};

}  // namespace Hwinfo_ns
