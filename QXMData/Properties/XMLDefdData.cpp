/*
 * Keeps and streams the class names that accompany an XML-defined object. For writing, BeforeIO
 * recomputes the property class name from the owner's current values, so it has to run before
 * DoIOObject passes both names through the filter. DoIOObject also serves reading, after which it
 * empties the id sets.
 */
#include "XMLDefdData.h"

#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/QXMXMLDefined.h>
#include <QXMData/Values/BaseTypes.h>

namespace Bo_ns {

const TQXMClassID ClassID_TQXMXMLDefdData{
    0x87111385, 0x3019, 0x4573, {0x93, 0x5D, 0x58, 0x37, 0x07, 0x60, 0x6B, 0x50}};

namespace {

constexpr std::uint16_t NameLength = 255;

}  // namespace

TQXMXMLDefdData::TQXMXMLDefdData(IQXMXMLDefined* owner)
    : IQXMClass(&ClassID_TQXMXMLDefdData)
    , TBlockObject(nullptr, 0xFFFF, false, 0)
    , FOwner(owner)
    , FClassDefName(this, NameLength, u"", vsoUTF8, nullptr)
    , FPropertyXMLClassType(this, NameLength, u"", vsoUTF8, nullptr)
    , FIncluded(this, 2, u"PropertyID", 0)
    , FExcluded(this, 3, u"PropertyID", 0)
{}

TQXMXMLDefdData::~TQXMXMLDefdData() = default;

void TQXMXMLDefdData::ClearIDs()
{
    if (!FIncluded.Members().empty())
        FIncluded.ClearWithoutNotify();
    if (!FExcluded.Members().empty())
        FExcluded.ClearWithoutNotify();
}

void TQXMXMLDefdData::BeforeIO(TBlockFilter& filter)
{
    const std::int32_t kind = filter.GetFilterKind();
    if (filter.GetIOState() != ioWrite || (kind != fkBinaryFilter32 && kind != fkXMLFilter)
        || !FOwner)
        return;
    (void)FPropertyXMLClassType.SetText(u"");
    // The name was emptied just above, so a missing manager or the lack of an XML-defined value
    // leaves it empty instead of keeping the result of an earlier write.
    IQXMPropertyManager* manager = FOwner->GetPropertyManager();
    if (!manager)
        return;
    TObjectsList list(u"XMLDefdProps", nullptr);
    manager->ListProperties(list, false, u"");
    for (const TListObject& element : list) {
        IQXMProperty* property = element.GetObject<IQXMProperty>();
        if (!property)
            continue;
        TQXMPropertyData value;
        if (property->ReadValue(value, false) != 1)
            continue;
        // The name is read through IBlockObject, while the second cast only tests for
        // IQXMXMLDefined. A null object fails the first cast and is passed over.
        auto* object = dynamic_cast<IBlockObject*>(value.AsObject());
        if (object && dynamic_cast<IQXMXMLDefined*>(object))
            (void)FPropertyXMLClassType.SetText(object->GetClassName());  // the last one wins
    }
}

void TQXMXMLDefdData::DoIOObject(TBlockFilter*& filter)
{
    BeginIO(filter, GetValuesElemName(), 1, 0, -1, false);
    (void)filter->DoIO(u"ClassDefName", static_cast<IBlockValue&>(FClassDefName), nullptr);
    (void)filter->DoIO(u"PropertyXMLClassType", static_cast<IBlockValue&>(FPropertyXMLClassType),
                       nullptr);
    EndIO(filter);
    // Ids gathered before the read belong to the previous contents, so they are dropped once the
    // new names have arrived.
    if (filter->GetIOState() == ioRead)
        ClearIDs();
}

}  // namespace Bo_ns
