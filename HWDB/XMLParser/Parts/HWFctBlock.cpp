/*
 * Holds the elements of one function block in a vector per element kind, fills them from XML, and
 * stores, finds and hands them out again. An import method appends an empty element to its vector
 * first, then copies the XML attributes into properties by name; where the id comes from the XML,
 * CheckID at the end reports one that was not given. Resources, rules and constants share one
 * class and get generated ids from AppendResource instead. The kind constants tie everything
 * together: the constructor, DoIOObject and GetElements must pair the same kind with the same
 * vector.
 */
#include "HWFctBlock.h"

#include <HWDB/XMLParser/Core/HWChangeMessage.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Fitting/HWInterfaceRule.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <HWDB/XMLParser/Parts/HWDisplay.h>
#include <HWDB/XMLParser/Parts/HWEncoder.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <HWDB/XMLParser/Parts/HWLogic.h>
#include <HWDB/XMLParser/Parts/HWPartCombi.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <HWDB/XMLParser/Parts/HWRouting.h>
#include <HWDB/XMLParser/Parts/HWSignal.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Xml/XmlNode.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <vector>

namespace Hwinfo_ns {

namespace {

// The marker for a missing attribute in the unsigned type of an id, so that results of GetID()
// compare with it directly.
constexpr auto NotGiven = static_cast<std::uint32_t>(NotGivenAttributeValue);
// Resource numbers run up to here before free numbers are looked for.
constexpr std::uint32_t HighestResourceNumber = 0xFF0000FF;
// Signals and logics are numbered from the lowest free id in this range.
constexpr std::uint32_t HighestNumberedID = 255;

Bo_ns::TQXMPropertyInfoTypesEx* FctBlockProperties()
{
    // One table serves all blocks, since the static is built on the first call. The constructor
    // passes its entry count as a literal 1, so a second entry here needs that number raised too.
    static Bo_ns::TQXMPropertyInfoTypesEx table[] = {
        FixedProperty(u"altdescription", Bo_ns::ttypString4096()),
    };
    return table;
}

// The first element of the id: where ids repeat, the first one written counts.
Bo_ns::IBlockObject* FirstWithID(const THWDBObjectVector& vector, std::uint32_t id)
{
    // The null test comes first so that GetID() is not called on an empty slot. Without a match
    // the callers' casts turn the null result into a null answer.
    return vector.FindIf(
        [id](Bo_ns::IBlockObject* element) { return element && element->GetID() == id; });
}

// X and Y from the "Pos" list when it has both.
void ReadPosition(THWInfo& object, const Platform::Xml::TXmlNode& element)
{
    std::vector<std::int32_t> position;
    // "12,40" gives X 12 and Y 40. With fewer than two numbers neither property is touched, so a
    // half-given position is not stored; numbers after the second are ignored.
    if (GetXMLValueListAttribute(&object, element, u"Pos", position, u',') >= 2) {
        (void)object.SetPropValue(u"X", position[0]);
        (void)object.SetPropValue(u"Y", position[1]);
    }
}

// Sets the object's id even when the attribute is missing. The object then carries NotGiven, which
// the caller can replace with a number of its own and which CheckID looks for afterwards. The
// return value lets the caller see the missing case without asking the object again.
std::uint32_t
ReadID(THWInfo& object, const Platform::Xml::TXmlNode& element, Platform::UStringView name)
{
    const auto id = static_cast<std::uint32_t>(
        GetXMLIntAttribute(&object, element, name, NotGivenAttributeValue));
    (void)object.SetID(id, 0);
    return id;
}

// Inserts a new element at the end and casts it to the expected class. The element is in the
// vector from here on, before any attribute is read, so counts taken later in the same import
// include it.
template <class T>
T* Append(THWDBObjectVector& vector)
{
    return Bo_ns::CachedCast<T>(vector.Insert(Bo_ns::END));
}

// The vector's first resource whose Name is the text exactly, or null.
THWResource* FindNamed(const THWDBObjectVector& resources, Platform::UStringView name)
{
    // The comparison respects letter case, while the import and set methods store names
    // upper-cased. A caller with a name in free spelling has to upper-case it before the search.
    // The outer cast only converts the type, as the lambda has already accepted nothing but a
    // THWResource.
    return dynamic_cast<THWResource*>(resources.FindIf([name](Bo_ns::IBlockObject* element) {
        auto* resource = dynamic_cast<THWResource*>(element);
        return resource && resource->GetName() == name;
    }));
}

}  // namespace

// The number given to each vector is its block id in the stored form, so changing one changes
// where its elements are written and looked for. FResources, FRules and FConsts hold the same
// class and differ only in kind and name.
THWFctBlock::THWFctBlock(Bo_ns::IBlockObject* parent)
    : THWInfo(parent)
    , FResources(&ClassID_THWResource, this, ResourceKind, u"Resource", 0)
    , FRules(&ClassID_THWResource, this, RuleKind, u"Rules", 0)
    , FConsts(&ClassID_THWResource, this, ConstKind, u"Consts", 0)
    , FInterfaces(&ClassID_THWInterface, this, InterfaceKind, u"Interface", 0)
    , FSubParts(&ClassID_THWPartCombi, this, SubPartKind, u"SubPart", 0)
    , FComponents(&ClassID_THWPartCombi, this, ComponentKind, u"Component", 0)
    , FRelatedParts(&ClassID_THWPartCombi, this, RelatedPartKind, u"RelatedPart", 0)
    , FSignals(&ClassID_THWSignal, this, SignalKind, u"Signal", 0)
    , FLogics(&ClassID_THWLogic, this, LogicKind, u"Logic", 0)
    , FEncoders(&ClassID_THWEncoder, this, EncoderKind, u"EncoderInfo", 0)
    , FDisplays(&ClassID_THWDisplay, this, DisplayKind, u"DisplayInfo", 0)
    , FKeys(&ClassID_THWKeyInfo, this, KeyKind, u"KeyInfo", 0)
    , FAutoConnects(this, AutoConnectKind, u"AutoConnect")
    , FKeyValues(this, KeyValueKind, u"KeyValue")
    , FRoutings(&ClassID_THWRouting, this, RoutingKind, u"RoutingTable", 0)
    , FMessages(&ClassID_THWChangeMessage, this, MessageKind, u"Message", 0)
    , FName(this)
{
    // The 1 is the number of entries in the table above.
    AddProperties(FctBlockProperties(), 1, FixedGroupName);
}

THWFctBlock::~THWFctBlock() = default;

Platform::UString THWFctBlock::GetName() const
{
    return FName.GetText();
}

Bo_ns::TResourceValue THWFctBlock::GetConstByName(Platform::UStringView name)
{
    THWResource* constant = FindConst(name);
    if (!constant)
        return Bo_ns::TResourceValue{};
    // Value is handed on as it stands. For a constant imported without a Value attribute that is
    // the not-given marker, still labelled rkDefine, so a caller can tell it from the empty record
    // of an unknown name.
    return Bo_ns::TResourceValue{constant->GetPropValue<int>(u"Value", false),
                                 Bo_ns::TResourceKind::rkDefine};
}

void THWFctBlock::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    {
        // The inner braces end this scope object before the vectors are handled, which keeps the
        // plain values in their own block ahead of the element blocks.
        const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
        (void)filter->DoIO(u"Name", static_cast<Bo_ns::IBlockValue&>(FName), nullptr);
        (void)filter->DoIO(u"Excludes", FExcludes);
        (void)filter->DoIO(u"Options", FOptions);
        // The lookup may answer null, in which case the property takes no part in this pass; the
        // three values above are passed to the filter each time.
        if (Bo_ns::IQXMProperty* altDescription = FindProperty(u"altdescription", false))
            (void)filter->DoIOProperty(*altDescription);
    }
    // Each row repeats the kind its vector was constructed with. The rows run in ascending kind
    // order, from 4 to 23, which differs from the order of the members in the class.
    DoIONamedMembers(filter, {
                                 {u"&SubParts", &FSubParts, SubPartKind},
                                 {u"&KeyInfos", &FKeys, KeyKind},
                                 {u"&DisplayInfos", &FDisplays, DisplayKind},
                                 {u"&EncoderInfos", &FEncoders, EncoderKind},
                                 {u"&AutoConnects", &FAutoConnects, AutoConnectKind},
                                 {u"&Components", &FComponents, ComponentKind},
                                 {u"&Interfaces", &FInterfaces, InterfaceKind},
                                 {u"&Resources", &FResources, ResourceKind},
                                 {u"&Rules", &FRules, RuleKind},
                                 {u"&Consts", &FConsts, ConstKind},
                                 {u"&Signals", &FSignals, SignalKind},
                                 {u"&Logics", &FLogics, LogicKind},
                                 {u"&KeyValues", &FKeyValues, KeyValueKind},
                                 {u"&RelatedParts", &FRelatedParts, RelatedPartKind},
                                 {u"&Routings", &FRoutings, RoutingKind},
                                 {u"&Messages", &FMessages, MessageKind},
                             });
}

void THWFctBlock::UpgradeData(Bo_ns::TBlockFilter& /*filter*/)
{
    // GetChangeMessages walks the vector by index, so after this sort it visits the messages in id
    // order.
    FMessages.Sort(1);
}

IHWPartCombi* THWFctBlock::GetSubPart(std::uint32_t id)
{
    // The vector yields a general block object; the dynamic cast moves across to the combination
    // interface and passes a null through unchanged.
    return dynamic_cast<IHWPartCombi*>(FirstWithID(FSubParts, id));
}

IHWPartCombi* THWFctBlock::GetComponent(std::uint32_t id)
{
    return dynamic_cast<IHWPartCombi*>(FirstWithID(FComponents, id));
}

// Returns the number of matching messages whether or not a list is given, so a call with a null
// list only counts them.
std::uint32_t THWFctBlock::GetChangeMessages(std::uint32_t upper,
                                             std::uint32_t lower,
                                             std::int32_t action,
                                             Bo_ns::TObjectsList* list)
{
    std::uint32_t taken = 0;
    for (std::uint32_t i = 0; i < FMessages.Size(); ++i) {
        auto* message = dynamic_cast<THWChangeMessage*>(FMessages.GetByIndex(i));
        if (!message)
            continue;
        const std::uint32_t id = message->GetID();
        // The lower bound is excluded and the upper one included: with lower 10 and upper 20, id
        // 10 is skipped while 11 and 20 are taken. If upper is not above lower, nothing matches.
        if (id <= lower || id > upper || message->GetPropValue<int>(u"Action", false) != action)
            continue;
        ++taken;
        if (list)
            list->Add(Bo_ns::TListObject(static_cast<std::int32_t>(id),
                                         message->GetPropertyText(u"Message", nullptr, u""),
                                         message->GetPropValue<int>(u"Severity", false)));
    }
    return taken;
}

// Lets a caller pick a vector by its kind number at run time. The relation collections are
// returned through the same vector type as the others.
THWDBObjectVector* THWFctBlock::GetElements(std::uint32_t kind)
{
    switch (kind) {
    case SubPartKind:
        return &FSubParts;
    case KeyKind:
        return &FKeys;
    case DisplayKind:
        return &FDisplays;
    case EncoderKind:
        return &FEncoders;
    case AutoConnectKind:
        return &FAutoConnects;
    case ComponentKind:
        return &FComponents;
    case InterfaceKind:
        return &FInterfaces;
    case ResourceKind:
        return &FResources;
    case RuleKind:
        return &FRules;
    case ConstKind:
        return &FConsts;
    case SignalKind:
        return &FSignals;
    case LogicKind:
        return &FLogics;
    case KeyValueKind:
        return &FKeyValues;
    case RelatedPartKind:
        return &FRelatedParts;
    case RoutingKind:
        return &FRoutings;
    case MessageKind:
        return &FMessages;
    // The kind numbers have gaps, 8 and 11 for instance, so a caller has to expect null even for a
    // number between the smallest and the largest kind.
    default:
        return nullptr;
    }
}

// Has to run after any replacement id was set, because it judges the id the element has now and
// not the attribute. It only reports: the element stays in its vector with the marker as its id.
// Without a database there is nowhere to report to and the call does nothing.
void THWFctBlock::CheckID(const Bo_ns::IBlockObject& created,
                          const Platform::Xml::TXmlNode& element,
                          const char16_t* word)
{
    if (created.GetID() != NotGiven)
        return;
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    if (!database)
        return;
    Platform::UString text = u"Element requires \"";
    text += word;
    text += u"\"-attribute: ";
    // The element's own XML goes into the text, so the message shows which element lacks the
    // attribute.
    text += element.Xml();
    database->AddImportMessage(text, element);
}

// Gives resources, rules and constants an id that does not come from the XML, which is why their
// import methods make no CheckID call.
THWResource* THWFctBlock::AppendResource(THWDBObjectVector& target)
{
    auto* resource = Append<THWResource>(target);
    if (!resource)
        return nullptr;
    // The block's id plus one is put into the top byte, so equal numbers in different blocks still
    // give different ids. Number 5 becomes 0x01000005 in block 0 and 0x03000005 in block 2. Adding
    // one keeps the top byte from being zero for block 0.
    const std::uint32_t number = target.GetHighestUniqueID(1, HighestResourceNumber);
    (void)resource->SetID(((GetID() + 1) << 24) | number, 0);
    return resource;
}

// Serves several vectors, so the caller chooses the target. There is no replacement id here: a
// missing ID is reported for block 0 as well.
THWPartCombi* THWFctBlock::AddPartCombi(const Platform::Xml::TXmlNode& element,
                                        THWDBObjectVector& target)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWFctBlock::AddPartCombi");
    auto* combination = Append<THWPartCombi>(target);
    if (!combination)
        return nullptr;
    THWPartCombi& c = *combination;
    (void)c.SetPropValue(u"TypeID", GetXMLIntAttribute(&c, element, u"type", 0, u"PartType"));
    (void)ReadID(c, element, u"ID");
    (void)c.SetPropValue(u"ModeID", GetXMLIntAttribute(&c, element, u"mode", 0));
    // A link holds only when both its ends are given.
    struct TLink
    {
        const char16_t* Port;
        const char16_t* Unit2;
        const char16_t* Port2;
        const char16_t* PortAttribute;
        const char16_t* Unit2Attribute;
        const char16_t* Port2Attribute;
    };
    // The two rows map the XML names to the property names, which differ: OtherID is stored as
    // Unit2ID and OtherPortID as Port2ID. The second row does the same for the names ending in B.
    const TLink links[] = {
        {u"PortID", u"Unit2ID", u"Port2ID", u"PortID", u"OtherID", u"OtherPortID"},
        {u"PortIDB", u"Unit2IDB", u"Port2IDB", u"PortIDB", u"OtherIDB", u"OtherPortIDB"},
    };
    for (const TLink& link : links) {
        const std::int32_t port = GetXMLIntAttribute(&c, element, link.PortAttribute, 0);
        const std::int32_t unit2 =
            GetXMLIntAttribute(&c, element, link.Unit2Attribute, NotGivenAttributeValue);
        const std::int32_t port2 =
            GetXMLIntAttribute(&c, element, link.Port2Attribute, NotGivenAttributeValue);
        // PortID 3, OtherID 2 and OtherPortID 1 are stored as 3, 2 and 1. If OtherID is missing,
        // all three properties are written as 0, so a port number does not remain without its
        // partner unit.
        const bool complete = port != NotGivenAttributeValue && unit2 != NotGivenAttributeValue;
        (void)c.SetPropValue(link.Port, complete ? port : 0);
        (void)c.SetPropValue(link.Unit2, complete ? unit2 : 0);
        (void)c.SetPropValue(link.Port2, complete ? port2 : 0);
    }
    (void)c.SetPropValue(u"Label", GetXMLTextAttribute(&c, element, u"Label"));
    CheckID(c, element, u"ID");
    return combination;
}

THWKeyInfo* THWFctBlock::AddKey(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWFctBlock::AddKey");
    auto* key = Append<THWKeyInfo>(FKeys);
    if (!key)
        return nullptr;
    // Only block 0 numbers its keys itself; in other blocks the marker stays and CheckID reports
    // it. The new key is already counted by Size(), so the first key of the block gets id 1 and
    // the third gets 3.
    if (ReadID(*key, element, u"ID") == NotGiven && GetID() == 0)
        (void)key->SetID(FKeys.Size(), 0);
    (void)key->SetPropValue(u"Type", GetXMLIntAttribute(key, element, u"type", 0, u"PanelKeyType"));
    (void)key->SetPropValue(u"DefaultText", GetXMLTextAttribute(key, element, u"text"));
    (void)key->SetPropValue(u"Name", GetXMLTextAttribute(key, element, u"name"));
    (void)key->SetPropValue(
        u"KeyFctListLink",
        Platform::UString(WithoutDollars(GetXMLTextAttribute(key, element, u"FctListLink"))));
    // Relies on "Pos" alone; a key without a usable position keeps whatever X and Y it was created
    // with.
    ReadPosition(*key, element);
    CheckID(*key, element, u"ID");
    return key;
}

THWDisplay* THWFctBlock::AddDisplay(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWFctBlock::AddDisplay");
    auto* display = Append<THWDisplay>(FDisplays);
    if (!display)
        return nullptr;
    THWDisplay& d = *display;
    // Displays are numbered from zero, unlike keys: the new display is already in the vector, so
    // the first gets 1 - 1 = 0. As with keys, this replacement is made in block 0 only.
    if (ReadID(d, element, u"DisplayID") == NotGiven && GetID() == 0)
        (void)d.SetID(FDisplays.Size() - 1, 0);
    (void)d.SetPropValue(u"Type", GetXMLIntAttribute(&d, element, u"type", 0, u"PanelDisplayType"));
    (void)d.SetPropValue(u"DefaultMode",
                         GetXMLIntAttribute(&d, element, u"mode", 0, u"PanelDisplayMode"));
    (void)d.SetPropValue(u"DefaultOptions",
                         GetXMLIntAttribute(&d, element, u"options", 0, u"PanelDisplayOption"));
    ReadPosition(d, element);
    (void)d.SetPropValue(u"Width",
                         GetXMLIntAttribute(&d, element, u"Cols", NotGivenAttributeValue));
    (void)d.SetPropValue(u"Height",
                         GetXMLIntAttribute(&d, element, u"Rows", NotGivenAttributeValue));
    CheckID(d, element, u"ID");
    return display;
}

THWEncoder* THWFctBlock::AddEncoder(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWFctBlock::AddEncoder");
    auto* encoder = Append<THWEncoder>(FEncoders);
    if (!encoder)
        return nullptr;
    THWEncoder& e = *encoder;
    // The same zero-based replacement id as for displays, by place among all encoders of the
    // block. IDOfType below counts separately, within one type.
    if (ReadID(e, element, u"EncoderID") == NotGiven && GetID() == 0)
        (void)e.SetID(FEncoders.Size() - 1, 0);
    const std::int32_t type = GetXMLIntAttribute(&e, element, u"type", 0, u"EncoderType");
    (void)e.SetPropValue(u"Type", type);
    (void)e.SetPropValue(u"Assoc", GetXMLIntAttribute(&e, element, u"assoc", 0, u"Assoc"));
    (void)e.SetPropValue(u"Label", GetXMLTextAttribute(&e, element, u"label"));
    (void)e.SetPropValue(u"FixLabel", GetXMLTextAttribute(&e, element, u"text"));
    ReadPosition(e, element);
    (void)e.SetPropValue(u"Style", GetXMLIntAttribute(&e, element, u"Style", 0, u"EncoderStyle"));
    // Type must have been stored by now: the loop compares this property across the vector and has
    // to recognise the new encoder as one of its own type.
    const auto ownType = e.GetPropValue<unsigned int>(u"Type", false);
    // Starting one below zero makes the count a zero-based index, as the first match wraps
    // 0xFFFFFFFF to 0. The new encoder matches itself, so with two earlier encoders of its type
    // the steps are 0, 1, 2 and it gets 2. Encoders of other types do not count.
    std::uint32_t idOfType = 0xFFFFFFFFu;
    for (std::uint32_t i = 0; i < FEncoders.Size(); ++i) {
        auto* other = dynamic_cast<THWEncoder*>(FEncoders.GetByIndex(i));
        if (other && other->GetPropValue<unsigned int>(u"Type", false) == ownType)
            ++idOfType;
    }
    (void)e.SetPropValue(u"IDOfType", idOfType);
    CheckID(e, element, u"ID");
    return encoder;
}

THWInterface* THWFctBlock::AddInterface(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWFctBlock::AddInterface");
    auto* port = Append<THWInterface>(FInterfaces);
    if (!port)
        return nullptr;
    THWInterface& p = *port;
    // Kept beyond the id itself, because the default parameters further down are worked out per
    // port. A missing PortID gets no replacement, not even in block 0.
    const std::uint32_t id = ReadID(p, element, u"PortID");
    (void)p.SetPropValue(u"Name", GetXMLTextAttribute(&p, element, u"Name"));
    p.SetType(Platform::UpperCase(GetXMLTextAttribute(&p, element, u"Type")));
    (void)p.SetPropValue(u"Group", GetXMLIntAttribute(&p, element, u"Group", 0));
    std::vector<std::int32_t> values;
    // Unit and port are separated by a dot: "3.7" gives MapUnit 3 and MapPort 7, each cut to 16
    // bits. A single number cannot name both, so it is logged and the mapping is left unset; a
    // missing attribute passes without a message.
    const std::int32_t mapCount = GetXMLValueListAttribute(&p, element, u"MapPortID", values, u'.');
    if (mapCount >= 2) {
        (void)p.SetPropValue(u"MapUnit", static_cast<unsigned short>(values[0]));
        (void)p.SetPropValue(u"MapPort", static_cast<unsigned short>(values[1]));
    } else if (mapCount == 1) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelWarning,
                               u"Interface %s: PortMapping: too few arguments", p.GetName());
    }
    // Parameters written in the XML replace the rule's defaults as a whole; the two are not
    // merged. Only without any does the rule supply its defaults, and an interface without a rule
    // then gets none. The rule is asked for after Name and Type have been set.
    if (GetXMLValueListAttribute(&p, element, u"params", values, u',') > 0) {
        for (const std::int32_t value : values)
            (void)p.GetParams().Insert(p.GetParams().Size(), static_cast<std::uint32_t>(value));
    } else if (THWInterfaceRule* rule = p.GetRule()) {
        for (std::int32_t i = 0; i < rule->GetDefaultParamCount(); ++i)
            (void)p.GetParams().Insert(
                p.GetParams().Size(), static_cast<std::uint32_t>(
                                          rule->GetDefaultParam(i, static_cast<std::int32_t>(id))));
    }
    CheckID(p, element, u"ID");
    return port;
}

THWResource* THWFctBlock::AddResource(const Platform::Xml::TXmlNode& element)
{
    THWResource* resource = AppendResource(FResources);
    if (!resource)
        return nullptr;
    THWResource& r = *resource;
    (void)r.SetPropValue(
        u"Name", Platform::UpperCase(GetXMLTextAttribute(&r, element, u"Name", u"resource")));
    (void)r.SetPropValue(u"Condition",
                         Platform::UpperCase(GetXMLTextAttribute(&r, element, u"Condition")));
    // The marker stands unless one of the two parents below supplies an amount, so a resource
    // under some other parent has its Value attribute read but not stored as Value.
    std::int32_t value = NotGivenAttributeValue;
    const std::int32_t read = GetXMLIntAttribute(&r, element, u"Value", NotGivenAttributeValue);
    // Upper-casing the parent's tag makes the two comparisons independent of its spelling in the
    // XML.
    const Platform::UString parent = Platform::UpperCase(element.Parent().Name());
    // An amount of 5 is stored as 5 under PROVIDES and as -5 under REQUIRES. The two special
    // markers are kept out of the negation, since a negated marker would look like an ordinary
    // amount. The subtraction is done unsigned because negating the smallest signed value would
    // overflow.
    if (parent == u"PROVIDES")
        value = read;
    else if (parent == u"REQUIRES" && read != NotGivenAttributeValue && read != AnyAttributeValue)
        value = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(read));
    (void)r.SetPropValue(u"Value", value);
    // A resource of settings (a part's font options, say) holds its values as attributes.
    AddXMLNumberAttributes(r, element, {u"Name", u"Condition", u"Value"});
    return resource;
}

// A rule without a Value attribute gets AnyAttributeValue, where a resource or constant gets the
// not-given marker.
THWResource* THWFctBlock::AddRule(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWFctBlock::AddRule");
    THWResource* rule = AppendResource(FRules);
    if (!rule)
        return nullptr;
    THWResource& r = *rule;
    (void)r.SetPropValue(u"Name", Platform::UpperCase(GetXMLTextAttribute(&r, element, u"Name")));
    (void)r.SetPropValue(u"Condition",
                         Platform::UpperCase(GetXMLTextAttribute(&r, element, u"Condition")));
    (void)r.SetPropValue(u"Value", GetXMLIntAttribute(&r, element, u"Value", AnyAttributeValue));
    (void)r.SetPropValue(u"Description", GetXMLTextAttribute(&r, element, u"Description"));
    return rule;
}

THWResource* THWFctBlock::AddConst(const Platform::Xml::TXmlNode& element)
{
    // The name is read with the block itself as the context object, since the constant must not be
    // appended before the duplicate check. It is upper-cased first because FindConst compares
    // exactly and stored names are upper-case.
    const Platform::UString name =
        Platform::UpperCase(GetXMLTextAttribute(this, element, u"Name", u"resource"));
    if (THWResource* existing = FindConst(name)) {
        if (Bo_ns::IHWInfoDB* database = GetHWInfoDB()) {
            Platform::UString text = u"PartFctBlock \"";
            text += GetName();
            text += u"\" const \"";
            text += name;
            text += u"\" does already exist!";
            database->AddImportMessage(text, element);
        }
        // The values of the repeated element are dropped. This answer comes with or without a
        // database; only the report depends on one.
        return existing;
    }
    THWResource* constant = AppendResource(FConsts);
    if (!constant)
        return nullptr;
    THWResource& c = *constant;
    (void)c.SetPropValue(u"Name", name);
    (void)c.SetPropValue(u"Condition",
                         Platform::UpperCase(GetXMLTextAttribute(&c, element, u"Condition")));
    (void)c.SetPropValue(u"Value",
                         GetXMLIntAttribute(&c, element, u"Value", NotGivenAttributeValue));
    (void)c.SetPropValue(u"Description", GetXMLTextAttribute(&c, element, u"Description"));
    return constant;
}

THWSignal* THWFctBlock::AddSignal(const Platform::Xml::TXmlNode& element)
{
    const Qxminfo_ns::TFunctionProf profile(u"THWFctBlock::AddSignal");
    auto* signal = Append<THWSignal>(FSignals);
    if (!signal)
        return nullptr;
    THWSignal& s = *signal;
    // In block 0 a signal without an id takes a number from the range 1 to 255, taken from the ids
    // in use and not from the element count as for keys and displays.
    if (ReadID(s, element, u"SignalID") == NotGiven && GetID() == 0)
        (void)s.SetID(FSignals.GetHighestUniqueID(1, HighestNumberedID), 0);
    // Type and IOFlag are stored as single bytes, so only the low eight bits survive: 0x102 would
    // be kept as 0x02. The marker for a missing attribute is cut in the same way.
    const std::int32_t type =
        GetXMLIntAttribute(&s, element, u"Type", NotGivenAttributeValue, u"AudioType");
    (void)s.SetPropValue(u"Type", static_cast<unsigned char>(type & 0xFF));
    const std::int32_t output =
        GetXMLIntAttribute(&s, element, u"Output", NotGivenAttributeValue, u"IOFlag");
    (void)s.SetPropValue(u"IOFlag", static_cast<unsigned char>(output & 0xFF));
    const std::int32_t staticRange =
        GetXMLIntAttribute(&s, element, u"StaticRange", NotGivenAttributeValue);
    // Range and the StaticRange flag are set together or not at all. An explicit 0 counts as given
    // and sets the flag; values above 65535 keep only their low 16 bits.
    if (staticRange != NotGivenAttributeValue) {
        (void)s.SetPropValue(u"Range", static_cast<unsigned short>(staticRange & 0xFFFF));
        (void)s.SetPropValue(u"StaticRange", static_cast<unsigned char>(1));
    }
    CheckID(s, element, u"SignalID");
    return signal;
}

THWLogic* THWFctBlock::AddLogic(const Platform::Xml::TXmlNode& element)
{
    auto* logic = Append<THWLogic>(FLogics);
    if (!logic)
        return nullptr;
    THWLogic& l = *logic;
    // Logics are numbered like signals but in their own vector, so a logic and a signal of the
    // same block can have the same id.
    if (ReadID(l, element, u"LogicID") == NotGiven && GetID() == 0)
        (void)l.SetID(FLogics.GetHighestUniqueID(1, HighestNumberedID), 0);
    (void)l.SetPropValue(u"Type", GetXMLIntAttribute(&l, element, u"Type", 0, u"LogicType"));
    (void)l.SetPropValue(u"Assoc", GetXMLIntAttribute(&l, element, u"Assoc", 0));
    (void)l.SetPropValue(u"Label", GetXMLTextAttribute(&l, element, u"name"));
    CheckID(l, element, u"ID");
    return logic;
}

// A routing has no id attribute of its own; the id is built from its two ports and CheckID is not
// called.
THWRouting* THWFctBlock::AddRouting(const Platform::Xml::TXmlNode& element)
{
    auto* routing = Append<THWRouting>(FRoutings);
    if (!routing)
        return nullptr;
    THWRouting& r = *routing;
    // PortIn fills the upper 16 bits of the id and PortOut the lower: PortIn 2 and PortOut 5 give
    // 0x00020005. The halves stay separate only while PortOut fits into 16 bits, as the two are
    // added.
    const auto portIn = static_cast<std::uint32_t>(
        GetXMLIntAttribute(&r, element, u"PortIn", NotGivenAttributeValue));
    const auto portOut = static_cast<std::uint32_t>(
        GetXMLIntAttribute(&r, element, u"PortOut", NotGivenAttributeValue));
    (void)r.SetID(portOut + (portIn << 16), 0);
    (void)r.SetPropValue(u"Offset",
                         GetXMLIntAttribute(&r, element, u"Offset", NotGivenAttributeValue));
    (void)r.SetPropValue(u"Count",
                         GetXMLIntAttribute(&r, element, u"Count", NotGivenAttributeValue));
    return routing;
}

void THWFctBlock::AddAutoConnect(const Platform::Xml::TXmlNode& element)
{
    // The collection reads the element itself, so this method neither sets an id nor hands an
    // element back.
    FAutoConnects.ImportRelation(element);
}

void THWFctBlock::AddKeyValue(const Platform::Xml::TXmlNode& element)
{
    FKeyValues.ImportRelation(element);
}

THWChangeMessage* THWFctBlock::AddMessage(const Platform::Xml::TXmlNode& element)
{
    auto* message = Append<THWChangeMessage>(FMessages);
    // The message reads its own attributes. The result of that reading is not looked at, so the
    // message stays in the vector and is returned either way.
    if (message)
        (void)message->ReadXML(element);
    return message;
}

// Appends without looking for the name, so two calls with one name leave two resources, and
// FindResource answers the earlier. SetResourceValue is the call that keeps to one.
THWResource* THWFctBlock::AddResourceValue(Platform::UStringView name, std::int32_t value)
{
    THWResource* resource = AppendResource(FResources);
    if (!resource)
        return nullptr;
    (void)resource->SetPropValue(u"Name", Platform::UpperCase(name));
    (void)resource->SetPropValue(u"Value", value);
    return resource;
}

THWResource* THWFctBlock::SetNamedValue(THWDBObjectVector& target,
                                        Platform::UStringView name,
                                        std::int32_t value)
{
    // The search is exact and a new entry is stored under this same spelling, so "abc" set to 5
    // and later "Abc" set to 7 leave a single ABC with 7.
    const Platform::UString upper = Platform::UpperCase(name);
    THWResource* resource = FindNamed(target, upper);
    if (!resource) {
        // Name is written only for a new entry; one that was found keeps its id, its condition and
        // its other properties, and just its value changes.
        resource = AppendResource(target);
        if (!resource)
            return nullptr;
        (void)resource->SetPropValue(u"Name", upper);
    }
    (void)resource->SetPropValue(u"Value", value);
    return resource;
}

THWResource* THWFctBlock::SetResourceValue(Platform::UStringView name, std::int32_t value)
{
    return SetNamedValue(FResources, name, value);
}

THWResource* THWFctBlock::SetConstValue(Platform::UStringView name, std::int32_t value)
{
    return SetNamedValue(FConsts, name, value);
}

THWResource* THWFctBlock::FindConst(Platform::UStringView name) const
{
    // The name is passed on unchanged, so "size" does not find a constant stored as SIZE. AddConst
    // upper-cases the name before it asks.
    return FindNamed(FConsts, name);
}

THWResource* THWFctBlock::FindResource(Platform::UStringView name) const
{
    return FindNamed(FResources, name);
}

}  // namespace Hwinfo_ns
