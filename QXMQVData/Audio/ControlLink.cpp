/*
 * Describes links from a local module to remote modules as a link object that owns a vector of
 * conditions. Except for the label, the values have no fields of their own: the constructors
 * register them as properties, and streaming, copying and the info text reach them by name.
 * Streaming a link writes or reads its values first and then its conditions, and copying a link
 * copies each condition through the condition's own Assign. The trigger property may be absent, so
 * code that uses it has to test for it.
 */
#include "ControlLink.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t LocalModuleIDName[] = u"LocalModuleID";
constexpr char16_t TriggerName[] = u"Trigger";
constexpr char16_t RemoteAddressName[] = u"RemoteAddress";
constexpr char16_t RemoteModuleIDName[] = u"RemoteModuleID";
constexpr std::int32_t LogicValues = 1;
constexpr unsigned int TriggerOptions = 2;

TBVarString2* LinkLabelOf(const TQVObject& object)
{
    return dynamic_cast<TBVarString2*>(object.GetLabelValue());
}

// The property holds the value itself, so the only way to it is by name through the property
// manager.
void AddLinkProperty(TQVObject& object,
                     const char16_t* name,
                     const ttyp& type,
                     const tpres& presentation)
{
    TQXMPropertyInfoTypesEx info(name, type, tstorProperty(), taccReadWrite(), presentation);
    (void)object.TQXMPropertyManager::AddProperty(info, TQXMPropertyManager::FixedGroupName);
}

// Meant for the 16-bit module ids, because the value is narrowed to unsigned short: 0x12345678
// would arrive as 0x5678. If the source property cannot be read, the target keeps its value.
void CopyInteger(TQVObject& to, TQVObject& from, const char16_t* name)
{
    TQXMPropertyData value;
    if (from.GetPropertyValue(name, value))
        (void)to.SetPropertyValue(name,
                                  TQXMPropertyData(static_cast<unsigned short>(value.AsUInt())));
}

// Gives null when the condition was built without a trigger type, when the value cannot be read or
// when it holds no logic id.
TLogicID* TriggerOf(TQVObject& condition)
{
    IQXMProperty* property = condition.FindProperty(TriggerName, false);
    TQXMPropertyData value;
    return property && property->GetValue(value) ? dynamic_cast<TLogicID*>(value.AsObject())
                                                 : nullptr;
}

}  // namespace

// --- TControlLink ---

TControlLink::TControlLink(IBlockObject* owner, std::uint32_t id)
    : TQVXMLObject(owner, id, false, OptionClassElemName, u"TControlLink")
    , FConditions(&ClassID_TControlLinkCondition, this, ConditionsID, u"ControlLinkCondition", 0)
{
    SetClassID(&ClassID_TControlLink, TQXMVarParam());
    SetElemName(u"CTL");
    // The label property points at the label value the object already has, so a change through
    // either is seen by both.
    TQXMPropertyInfoTypesEx label(u"Label", GetObjectLabelTypeOrPlain(),
                                  tstor(static_cast<IQXMClass*>(LinkLabelOf(*this))),
                                  taccReadWrite(), tpresDefault());
    (void)TQXMPropertyManager::AddProperty(label, FixedGroupName);
    AddLinkProperty(*this, LocalModuleIDName, ttypUInt16(), tpresDefault());
}

TControlLink::~TControlLink() = default;

std::unique_ptr<IQXMClass> TControlLink::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TControlLink>(parent, 0);
}

void TControlLink::DoIOObject(TBlockFilter*& filter)
{
    {
        // The scope object must be gone before the conditions are streamed, or they would land
        // inside the values block.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIOPropertyList(*this);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* conditions = &FConditions;
    (void)filter->DoIONamedBO(u"&Conditions", conditions, ConditionsID);
}

bool TControlLink::Assign(const IQXMClass& source)
{
    // The const is cast away because the property and vector calls below take a non-const object;
    // the source is only read.
    auto* other = const_cast<TControlLink*>(dynamic_cast<const TControlLink*>(&source));
    if (!other)
        return false;
    TBVarString2* label = LinkLabelOf(*this);
    const TBVarString2* otherLabel = LinkLabelOf(*other);
    if (label && otherLabel) {
        *label = *otherLabel;
        // After the copy the label has to belong to this link, not to the one it came from.
        label->SetOwner(this);
    }
    CopyInteger(*this, *other, LocalModuleIDName);
    // The list held is not cleared first. A link with 2 conditions that takes over 3 ends with 5,
    // and taking them over again makes 8.
    for (std::uint32_t index = 0; index < other->FConditions.Size(); ++index) {
        IBlockObject* from = other->FConditions.GetByIndex(index);
        auto* fromCondition = dynamic_cast<TControlLinkCondition*>(from);
        // Insertion happens only for an entry that really is a condition, so no blank one is left
        // behind for another kind of entry.
        auto* copy =
            fromCondition ? dynamic_cast<TControlLinkCondition*>(FConditions.Insert(END)) : nullptr;
        if (copy)
            (void)copy->Assign(*fromCondition);
    }
    return true;
}

// --- TControlLinkCondition ---

TControlLinkCondition::TControlLinkCondition(IBlockObject* owner, std::uint32_t id)
    : TQVXMLObject(owner, id, false, OptionClassElemName, u"TControlLinkCondition")
{
    SetClassID(&ClassID_TControlLinkCondition, TQXMVarParam());
    SetElemName(u"CTLC");
    // The project may be null. The register argument is then null as well, and the type code
    // tested below decides whether a trigger property is added.
    IQVProject* project = GetProject();
    // The logic-id type takes its register first, then the role and the option word.
    const ttyp triggerType(
        u"QV5_LOGICID", static_cast<TQVObject*>(this),
        TQXMVarParam(TQXMPropertyData(static_cast<const void*>(
                         project ? project->GetRegisteredValues(LogicValues) : nullptr)),
                     TQXMPropertyData(TriggerName), TQXMPropertyData(TriggerOptions)));
    // Without the project's value types (a class used alone) the trigger is left out.
    if (triggerType.GetTypeCode() != Platform::VT_EMPTY)
        AddLinkProperty(*this, TriggerName, triggerType,
                        QVPresentationOrDefault(TQVPresentation::PresLogicID));
    // The address is a plain 32-bit number; only its presentation makes it read and edit as an IP
    // address.
    AddLinkProperty(*this, RemoteAddressName, ttypUInt32(),
                    QVPresentationOrDefault(TQVPresentation::PresIPAddressEdit));
    AddLinkProperty(*this, RemoteModuleIDName, ttypUInt16(), tpresDefault());
}

TControlLinkCondition::~TControlLinkCondition() = default;

std::unique_ptr<IQXMClass> TControlLinkCondition::Create(IBlockObject* parent,
                                                         TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TControlLinkCondition>(parent, 0);
}

void TControlLinkCondition::DoIOObject(TBlockFilter*& filter)
{
    // A condition has no child objects, so the scope can span the whole method and the values-only
    // flag needs no test.
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    (void)filter->DoIOPropertyList(*this);
}

Platform::UString TControlLinkCondition::GetInfoText() const
{
    // The condition's vector, then the link.
    const IBlockObject* vector = GetParent();
    // The link is two levels up, as the direct parent is the vector. Without a link the prefix is
    // empty and the text starts with the dot.
    const auto* link = dynamic_cast<const IQVObject*>(vector ? vector->GetParent() : nullptr);
    auto& self = const_cast<TControlLinkCondition&>(*this);
    return (link ? link->GetInfoText() : Platform::UString()) + u"."
           + self.GetPropertyText(RemoteAddressName, nullptr, u"");
}

bool TControlLinkCondition::Assign(const IQXMClass& source)
{
    // GetPropertyText and GetPropertyValue are called on a non-const object, hence the cast; the
    // source stays as it is.
    auto* other =
        const_cast<TControlLinkCondition*>(dynamic_cast<const TControlLinkCondition*>(&source));
    if (!other)
        return false;
    (void)SetPropertyValue(RemoteAddressName, TQXMPropertyData(other->GetPropertyText(
                                                  RemoteAddressName, nullptr, u"")));
    // The trigger object is changed in place, not replaced. If either side has none, this step is
    // skipped and the rest is still copied.
    TLogicID* trigger = TriggerOf(*this);
    const TLogicID* otherTrigger = TriggerOf(*other);
    if (trigger && otherTrigger)
        (void)trigger->Assign(*otherTrigger);
    CopyInteger(*this, *other, RemoteModuleIDName);
    // True means that the source was a condition, not that each value was taken over.
    return true;
}

}  // namespace Qvd_ns
