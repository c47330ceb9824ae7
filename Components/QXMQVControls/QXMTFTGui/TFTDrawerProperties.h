#pragma once

// How the drawer and its layouts read a TFT control's properties and write an element's
// colours and text; each answers the stated fallback when the object lacks the property.

#include <Platform/Text/UString.h>
#include <StandIns/TFTRender/QxmTftApi.h>

#include <cstdint>
#include <string>

namespace Bo_ns {
class IBlockObject;
class IItemIDRefBase;
class IQXMPropertyManager;
}  // namespace Bo_ns
namespace Qvd_ns {
class ITFTControl;
}  // namespace Qvd_ns
namespace Qxmqvgl {
class TGLElemInfo;
}  // namespace Qxmqvgl

namespace Qxmtftgui {

Bo_ns::IQXMPropertyManager* ControlProperties(Qvd_ns::ITFTControl* control);
bool HasProp(Bo_ns::IQXMPropertyManager* properties, Platform::UStringView name);
/// The item-id reference the property of the object holds; null without the property.
Bo_ns::IItemIDRefBase* ReferenceOf(Bo_ns::IQXMPropertyManager* properties,
                                   Platform::UStringView name);
Bo_ns::IBlockObject* ReferencedObject(Bo_ns::IItemIDRefBase* reference);
/// The object an item-id property of the object refers to; null without the property or when
/// it refers to nothing.
Bo_ns::IBlockObject* ReferencedObject(Bo_ns::IQXMPropertyManager* properties,
                                      Platform::UStringView name);
std::int32_t IntProperty(Bo_ns::IQXMPropertyManager* properties,
                         Platform::UStringView name,
                         std::int32_t fallback);
bool BoolProperty(Bo_ns::IQXMPropertyManager* properties,
                  Platform::UStringView name,
                  bool fallback);
/// The presentation text of the property's value; empty without the property.
Platform::UString ValueText(Bo_ns::IQXMPropertyManager* properties, Platform::UStringView name);
/// The "Points" of the font "FontOptions" names when that is not the schema's default font,
/// else 9.
float FontPoints(Bo_ns::IQXMPropertyManager* properties);

void SetColor(QxmTft::ITFTElem& element, std::uint32_t argb, std::int32_t slot);
void SetText(QxmTft::ITFTElem& element, const std::string& text);
QxmTft::ITFTElem* ElementOf(Qxmqvgl::TGLElemInfo* record);

}  // namespace Qxmtftgui
