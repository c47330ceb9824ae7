#include "HWInterfaceInfo.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Fitting/HWInterfaceRule.h>
#include <HWDB/XMLParser/Fitting/InterfaceRules.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWFixedProperty.h>
#include <HWDB/XMLParser/Parts/HWPartCombi.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWRelation.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

namespace Hwinfo_ns {

namespace {

// Built on the first call and shared by the interfaces; C++ guards the first run of a local static
// against other threads. Two texts and three values need 5 storages, 3 words and 2 text slots.
// FStorages, FValues and FTexts must follow a change here, or AddTo throws in the constructor.
const TFixedPropertyShapes& InterfaceShapes()
{
    static const TFixedPropertyShapes shapes = [] {
        TFixedPropertyShapes made;
        // With Indexed the order of the lines sets the indexes: "Name" has 0 and "Group" has 4, so
        // a new property in the middle would renumber those after it.
        made.Indexed()
            .Text(u"Name", Bo_ns::ttypString127())
            .Text(u"IFType", Bo_ns::ttypString127())
            .Value(u"MapUnit", Bo_ns::ttypUInt16())
            .Value(u"MapPort", Bo_ns::ttypUInt16())
            .Value(u"Group", Bo_ns::ttypUInt32());
        return made;
    }();
    return shapes;
}

// Rules ask the types of the ports connected around theirs, whose rules may ask back: two
// ruled ports connected to each other would recurse without end. Deeper than this, a port
// answers its own type.
constexpr int RuleNestingLimit = 8;
// Counted per thread because nesting belongs to one chain of calls; a shared count would let
// threads use up each other's levels.
thread_local int RuleNesting = 0;
thread_local bool RuleNestingReported = false;

// One rule call in the nesting count; the outermost one's end allows the next report.
class TRuleNestingScope
{
public:
    // Counting in constructor and destructor keeps the number right on each way out of a rule, an
    // exception included.
    TRuleNestingScope() { ++RuleNesting; }
    ~TRuleNestingScope()
    {
        if (--RuleNesting == 0)
            RuleNestingReported = false;
    }
    // A copy would count down twice for one count up.
    TRuleNestingScope(const TRuleNestingScope&) = delete;
    TRuleNestingScope& operator=(const TRuleNestingScope&) = delete;
};

THWInterfaceRule* FindRule(Platform::UStringView typeName)
{
    // The lookup uses the upper-case name, so the case of the type as given does not matter. Null
    // means the type has no rule.
    const TInterfaceRules& rules = InterfaceRules();
    const auto found = rules.find(Platform::UpperCase(typeName));
    return found == rules.end() ? nullptr : found->second;
}

// The relation table of the data set the object belongs to; null outside a data set.
THWRelations* RelationsOf(THWInfo& object)
{
    auto* root = dynamic_cast<THWInfoRoot*>(object.GetDSRoot());
    return root ? &root->GetRelations() : nullptr;
}

// The sub-part of the id, else the component of the id, as a database object.
THWInfo* FindCombination(THWFctBlock* block, std::uint32_t id)
{
    if (!block)
        return nullptr;
    // Sub-parts are asked first: if a sub-part and a component share the id, the sub-part wins.
    IHWPartCombi* combination = block->GetSubPart(id);
    if (!combination)
        combination = block->GetComponent(id);
    return combination ? combination->AsHWInfo()->GetHWInfoObject() : nullptr;
}

}  // namespace

// The block ids 2, 3 and 4 of the members are the ones DoIOObject names; change them together.
THWInterface::THWInterface(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FResources(&ClassID_THWResource, this, 2, u"Resource", 0)
    , FParams(this, 3, u"InterfaceParam", 0)
    , FKeyValues(this, 4, u"KeyValue")
{
    InterfaceShapes().AddTo(*this, FStorages, FValues, FTexts);
}

THWInterface::~THWInterface() = default;

Platform::UString THWInterface::GetName() const
{
    return GetPropertyTextOf(u"Name");
}

void THWInterface::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    DoIOPropertyValues(filter);
    DoIONamedMembers(filter, {
                                 {u"&Resources", &FResources, 2},
                                 {u"&Params", &FParams, 3},
                                 {u"&KeyValues", &FKeyValues, 4},
                             });
}

void THWInterface::UpgradeData(Bo_ns::TBlockFilter& /*filter*/)
{
    // The rule is not among the stored members, so it is looked up again from the type that was
    // read.
    FRule = FindRule(GetIFType());
}

void THWInterface::SetType(Platform::UStringView typeName)
{
    (void)SetPropValue(u"IFType", Platform::UString(typeName));
    // Set the type through this method: writing "IFType" alone would leave FRule at the rule of
    // the former type.
    FRule = FindRule(typeName);
}

Platform::UString THWInterface::GetIFType() const
{
    return GetPropertyTextOf(u"IFType");
}

std::uint16_t THWInterface::GetMapUnit() const
{
    return const_cast<THWInterface*>(this)->GetPropValue<unsigned short>(u"MapUnit", false);
}

std::uint16_t THWInterface::GetMapPort() const
{
    return const_cast<THWInterface*>(this)->GetPropValue<unsigned short>(u"MapPort", false);
}

Platform::UString THWInterface::GetTypeName(IUnitPortManager* unit, IUnitPortManager* other)
{
    if (unit) {
        IHWInterface* standIn = unit->SubstituteInterface(this);
        if (standIn && standIn != this)
            return standIn->GetTypeName(unit, other);
        // Calls that find a count of 0 to 7 may apply a rule; one that finds 8 falls through to
        // the stored type, which ends a circle of ports asking each other.
        if (FRule && RuleNesting < RuleNestingLimit) {
            const TRuleNestingScope nesting;
            return FRule->Apply(GetID(), this, unit, other);
        }
        // With a rule present, this point is reached only at the limit. The flag stays set until
        // the outermost rule call ends, so one deep chain logs one warning.
        if (FRule && !RuleNestingReported) {
            RuleNestingReported = true;
            Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning,
                                   u"Port type rules nest deeper than %d levels at port %u",
                                   RuleNestingLimit, GetID());
        }
    }
    return GetIFType();
}

bool THWInterface::IsCompatible(IHWInterface* partner,
                                IUnitPortManager* unit,
                                IUnitPortManager* other)
{
    if (!partner)
        return false;
    if (!unit && other) {
        THWPartInfo* part = GetPartInfo();
        unit = part ? part->AsUnitPortManager() : nullptr;
    }
    const Platform::UString ownType = GetTypeName(unit, other);
    // The units change places, because from the partner's side its own unit comes first.
    const Platform::UString otherType = partner->GetTypeName(other, unit);
    THWRelations* relations = RelationsOf(*this);
    if (!relations)
        return false;
    // Relations have a direction; a pair listed as A to B must also match when this port is the B.
    return relations->HasTerm(ownType, otherType) || relations->HasTerm(otherType, ownType);
}

bool THWInterface::IsTypeCompatible(Platform::UStringView typeName, IUnitPortManager* unit)
{
    THWRelations* relations = RelationsOf(*this);
    return relations && relations->HasTerm(GetTypeName(unit, nullptr), typeName);
}

IHWInterface* THWInterface::GetMappedInterface()
{
    if (FMappedKnown)
        return FMapped;
    // Set before the search, so a mapping that leads nowhere is remembered as null and not
    // searched again. Later changes of "MapUnit" or "MapPort" do not alter the answer.
    FMappedKnown = true;
    const std::uint16_t mapUnit = GetMapUnit();
    const std::uint16_t mapPort = GetMapPort();
    // Zero in either number means no mapping, and the port stands for itself.
    if (mapUnit == 0 || mapPort == 0) {
        FMapped = this;
        return FMapped;
    }
    FMapped = nullptr;
    // The interface vector's parent is the function block.
    auto* block = VectorOwner<THWFctBlock>();
    // With "MapUnit" 2 and "MapPort" 5, entry 2 of the block gives a "TypeID", the part of that id
    // is taken from the root, and its port 5 is the result.
    THWInfo* combination = FindCombination(block, mapUnit);
    THWPartInfo* part = GetPartInfo();
    // The port's own block may not hold the entry; the part's function block 0 is then tried.
    if (!combination && part)
        combination = FindCombination(part->GetFctBlock(0), mapUnit);
    if (!combination)
        return FMapped;
    const auto typeID = combination->GetPropValue<unsigned int>(u"TypeID", false);
    auto* root = dynamic_cast<THWInfoRoot*>(GetDSRoot());
    auto* subPart = root ? dynamic_cast<THWPartInfo*>(root->GetParts().GetByID(typeID)) : nullptr;
    if (subPart)
        FMapped = subPart->GetInterface(mapPort, 0xFFFFFFFFu);
    return FMapped;
}

std::uint32_t THWInterface::GetParamCount()
{
    return FParams.Size();
}

std::uint32_t THWInterface::GetParam(std::uint32_t index)
{
    return index < FParams.Size() ? FParams.GetUInt(index) : 0;
}

Platform::UString THWInterface::GetFullName()
{
    THWPartInfo* part = GetPartInfo();
    if (!part)
        return {};
    return Platform::Format(u"%s.%s", part->GetName(), GetName());
}

bool THWInterface::HasResource(Platform::UStringView name)
{
    // Resources are found by the hash of their upper-case name, the same id that AddResource gives
    // them.
    return HasResourceID(HashText(Platform::UpperCase(name)));
}

bool THWInterface::HasResourceID(std::uint32_t id)
{
    return FResources.GetByID(id) != nullptr;
}

Bo_ns::IBOBaseVector* THWInterface::GetResources()
{
    return &FResources;
}

THWPartInfo* THWInterface::GetPartInfo()
{
    // Held over both test and search, since the first successful call writes FPart.
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    if (FPart)
        return FPart;
    // Interface vector, function block, function-block vector, part.
    Bo_ns::IBlockObject* ancestor = this;
    for (int step = 0; step < 4 && ancestor; ++step)
        ancestor = ancestor->GetParent();
    // Null if the chain ends early or the fourth ancestor is no part. Only a found part is kept,
    // so a port asked before it hangs in a part searches again next time.
    FPart = dynamic_cast<THWPartInfo*>(ancestor);
    return FPart;
}

THWResource* THWInterface::AddResource(const Platform::Xml::TXmlNode& element)
{
    // Upper case is applied before hashing, so names that differ only in case are one resource and
    // HasResource finds them.
    const Platform::UString name =
        Platform::UpperCase(GetXMLTextAttribute(this, element, u"Name", u"resource"));
    const std::uint32_t id = HashText(name);
    const Platform::UString condition =
        Platform::UpperCase(GetXMLTextAttribute(this, element, u"Condition"));
    const std::int32_t value = GetXMLIntAttribute(this, element, u"Value", NotGivenAttributeValue);
    // The id comes from the name alone: a second element with the same name but another condition
    // or value is logged and dropped.
    if (auto* existing = dynamic_cast<THWResource*>(FResources.GetByID(id))) {
        Qxminfo_ns::LogMessage(
            Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning,
            u"THWInterface::AddResource - found an other interface-resource(%s) condition(%s), "
            u"value(%i), with the same id(%u)\nDo not add new interface-resource(%s) "
            u"condition(%s), value(%i)",
            existing->GetName(), existing->GetPropertyText(u"Condition", nullptr, u""),
            existing->GetPropValue<int>(u"Value", false), id, name, condition, value);
        return existing;
    }
    // Inserted only after the check for an existing id, so a refused element leaves no empty entry
    // behind.
    auto* resource = Bo_ns::CachedCast<THWResource>(FResources.Insert(Bo_ns::END));
    if (!resource)
        return nullptr;
    (void)resource->SetPropValue(u"Name", name);
    (void)resource->SetPropValue(u"Condition", condition);
    (void)resource->SetPropValue(u"Value", value);
    (void)resource->SetPropValue(u"Units", GetXMLTextAttribute(this, element, u"Units"));
    (void)resource->SetID(id, 0);
    return resource;
}

void THWInterface::AddKeyValue(const Platform::Xml::TXmlNode& element)
{
    FKeyValues.ImportRelation(element);
}

}  // namespace Hwinfo_ns
