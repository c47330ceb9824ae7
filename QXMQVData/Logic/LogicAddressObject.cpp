/*
 * Registers, copies and streams the properties that the delay and the logic function have in
 * common. The two Add functions run in their constructors and store pointers to the object's label
 * and address range, so both must outlive any use of the properties. CopyLabel and
 * CopyPropertyValue serve Assign. StreamLogicProperties serves DoIOObject and finds each property
 * by name, so the order of the name list is the order in the stream.
 */
#include "LogicAddressObject.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The logic ids of a project are its registered values of this kind.
constexpr std::int32_t LogicIDValueKind = 1;

TBVarString2* LabelOf(const TQVObject& object)
{
    return dynamic_cast<TBVarString2*>(object.GetLabelValue());
}

}  // namespace

TValueRegister* LogicIDRegisterOf(const TQVObject& object)
{
    IQVProject* project = object.GetProject();
    return project ? project->GetRegisteredValues(LogicIDValueKind) : nullptr;
}

void AddLabelProperty(TQVObject& object)
{
    TQXMPropertyInfoTypesEx info(u"Label", GetObjectLabelTypeOrPlain(),
                                 tstor(static_cast<IQXMClass*>(LabelOf(object))), taccReadWrite(),
                                 tpresDefault());
    (void)object.TQXMPropertyManager::AddProperty(info, TQXMPropertyManager::FixedGroupName);
}

void AddProviderProperty(TQVObject& object, const char16_t* name, TLogicProviderID& provider)
{
    const ttyp_u type(&ClassID_TLogicProviderID, TQXMVarParam());
    // Reading goes directly to the range and writing has no access kind, so the range can't be
    // replaced through the property.
    const tacc readOnly(takDirect, takNone);
    TQXMPropertyInfoTypesEx info(name, type, tstor(static_cast<IQXMClass*>(&provider)), readOnly,
                                 tpresDefault());
    (void)object.TQXMPropertyManager::AddProperty(info, TQXMPropertyManager::FixedGroupName);
}

void CopyLabel(TQVObject& object, const TQVObject& other)
{
    TBVarString2* label = LabelOf(object);
    const TBVarString2* otherLabel = LabelOf(other);
    // LabelOf answers null for a missing label and for one of another class alike; either case
    // leaves the label here unchanged.
    if (!label || !otherLabel)
        return;
    *label = *otherLabel;
    // The label is assigned as a whole, so its owner is set again afterwards: the copy must name
    // this object, not the other one.
    label->SetOwner(&object);
}

void CopyPropertyValue(TQVObject& object, TQVObject& other, const char16_t* name)
{
    TQXMPropertyData value;
    if (other.GetPropertyValue(name, value))
        (void)object.SetPropertyValue(name, value);
}

void StreamLogicProperties(TQVObject& object,
                           TBlockFilter& filter,
                           std::initializer_list<const char16_t*> names,
                           const char16_t* providerName,
                           TLogicProviderID& provider)
{
    for (const char16_t* name : names) {
        // A delay built without its source value type has no "Source" property; the name is
        // skipped and the rest still streams.
        IQXMProperty* property = object.FindProperty(name, false);
        if (!property)
            continue;
        // Under the property's own name, as the property IO writes the others.
        if (Platform::UStringView(name) == providerName)
            (void)filter.DoIO(property->GetInfo().GetName().c_str(), provider.AsHexNum(), nullptr);
        else
            (void)filter.DoIOProperty(*property);
    }
}

}  // namespace Qvd_ns
