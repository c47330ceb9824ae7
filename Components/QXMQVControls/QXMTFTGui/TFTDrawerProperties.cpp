/*
 * Null-tolerant helpers that read properties and references from project objects and write colours
 * and text to renderer elements. Reads go through HasProp, or test the manager themselves, so a
 * null manager ends in a fallback, a null or an empty string. References are resolved in two
 * steps, from property to reference and from reference to the provider's owner.
 */
#include <Components/QXMQVControls/QXMTFTGui/GLElemManager.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTDrawerProperties.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Tft/TFTControl.h>

namespace Qxmtftgui {

// Gives null for a null control as well as for one without properties.
Bo_ns::IQXMPropertyManager* ControlProperties(Qvd_ns::ITFTControl* control)
{
    return dynamic_cast<Bo_ns::IQXMPropertyManager*>(control);
}

bool HasProp(Bo_ns::IQXMPropertyManager* properties, Platform::UStringView name)
{
    return properties && properties->HasProperty(name, false);
}

// Null covers a missing property, a failed read and a value that is not an item reference.
Bo_ns::IItemIDRefBase* ReferenceOf(Bo_ns::IQXMPropertyManager* properties,
                                   Platform::UStringView name)
{
    if (!HasProp(properties, name))
        return nullptr;
    Bo_ns::TQXMPropertyData value;
    if (!properties->GetPropertyValue(name, value))
        return nullptr;
    return dynamic_cast<Bo_ns::IItemIDRefBase*>(value.AsObject());
}

// An unassigned reference is rejected before its provider is asked for.
Bo_ns::IBlockObject* ReferencedObject(Bo_ns::IItemIDRefBase* reference)
{
    if (!reference || !reference->IsAssigned())
        return nullptr;
    Bo_ns::IItemIDProvider* provider = reference->GetProvider(nullptr);
    return provider ? provider->GetOwner() : nullptr;
}

Bo_ns::IBlockObject* ReferencedObject(Bo_ns::IQXMPropertyManager* properties,
                                      Platform::UStringView name)
{
    return ReferencedObject(ReferenceOf(properties, name));
}

// The fallback replaces only a missing or unreadable property; a stored 0 is returned as 0.
std::int32_t IntProperty(Bo_ns::IQXMPropertyManager* properties,
                         Platform::UStringView name,
                         std::int32_t fallback)
{
    Bo_ns::TQXMPropertyData value;
    if (!HasProp(properties, name) || !properties->GetPropertyValue(name, value))
        return fallback;
    return value.AsInt();
}

bool BoolProperty(Bo_ns::IQXMPropertyManager* properties, Platform::UStringView name, bool fallback)
{
    Bo_ns::TQXMPropertyData value;
    if (!HasProp(properties, name) || !properties->GetPropertyValue(name, value))
        return fallback;
    return value.AsBool();
}

Platform::UString ValueText(Bo_ns::IQXMPropertyManager* properties, Platform::UStringView name)
{
    return properties ? properties->GetPropertyText(name, nullptr, u"") : Platform::UString();
}

// Yields 9 when no font is chosen, when the reference still has its default id, or when the font
// lacks Points. An unresolved font passes null to IntProperty, which also gives 9.
float FontPoints(Bo_ns::IQXMPropertyManager* properties)
{
    Bo_ns::IItemIDRefBase* reference = ReferenceOf(properties, u"FontOptions");
    const auto* concrete = dynamic_cast<const Bo_ns::TItemIDRefBase*>(reference);
    if (!concrete || concrete->GetID() == concrete->GetDefaultID())
        return 9;
    auto* font = dynamic_cast<Bo_ns::IQXMPropertyManager*>(ReferencedObject(reference));
    return static_cast<float>(IntProperty(font, u"Points", 9));
}

// An element without colour support is left unchanged.
void SetColor(QxmTft::ITFTElem& element, std::uint32_t argb, std::int32_t slot)
{
    if (QxmTft::ITFTElemColors* colors = element.ElemColors())
        colors->SetColor(argb, slot);
}

void SetText(QxmTft::ITFTElem& element, const std::string& text)
{
    if (QxmTft::ITFTElemText* setter = element.ElemText())
        setter->SetText(text.c_str());
}

// Accepts a null record, so draw methods need just one check, on the element.
QxmTft::ITFTElem* ElementOf(Qxmqvgl::TGLElemInfo* record)
{
    return record ? record->GetElement() : nullptr;
}

}  // namespace Qxmtftgui
