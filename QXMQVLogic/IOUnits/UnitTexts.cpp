/*
 * Reads a unit's display texts from its unit object, its properties and the project's location
 * names. Nothing is cached, so each call gives the current state. A missing link along the way
 * yields an empty text or null.
 */
#include "UnitTexts.h"

#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvlogic_ns {

Platform::UString UnitCaption(Qvd_ns::IIOUnit& unit)
{
    if (Qvd_ns::TIOUnit* object = unit.AsIOUnitObject())
        return object->GetNameText();
    // A unit without a TIOUnit object behind it still gets a caption, from its configuration part.
    return unit.GetConfigPartText(0);
}

Bo_ns::IItemIDRefBase* UnitLocationOf(Qvd_ns::IIOUnit& unit)
{
    Qvd_ns::IQVObject* object = unit.AsQVO();
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    return properties ? properties->GetPropValue<Bo_ns::IItemIDRefBase>(u"LocationID") : nullptr;
}

Platform::UString UnitLocationText(Qvd_ns::IIOUnit& unit)
{
    Bo_ns::IItemIDRefBase* reference = UnitLocationOf(unit);
    Qvd_ns::IQVProject* project = unit.AsQVO() ? unit.AsQVO()->GetProject() : nullptr;
    Bo_ns::IBOBaseVector* locations = project ? project->GetLocationNames() : nullptr;
    // The reference's ID is read only once it is known to be assigned.
    if (!reference || !reference->IsAssigned() || !locations)
        return {};
    // An ID that matches no location leaves the cast null and the text empty.
    auto* location = dynamic_cast<Bo_ns::IQXMEditObject*>(locations->GetByID(reference->GetID()));
    return location ? location->GetLabel() : Platform::UString();
}

Platform::UString UnitPortName(Qvd_ns::IIOUnit& unit, std::uint32_t port)
{
    Qvd_ns::TIOUnit* object = unit.AsIOUnitObject();
    return object ? object->GetPortLabel(port) : Platform::UString();
}

}  // namespace Qvlogic_ns
