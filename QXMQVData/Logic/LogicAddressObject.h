#pragma once

// What the logic objects of a device that provide one logic address of their own (logic
// functions, delays, clock logics) share: their value types, label copies and the stream of
// their property lists, in which the address range is written as its first address.

#include <Platform/Text/UString.h>
#include <QXMData/Ids/RegisteredValue.h>

#include <cstdint>
#include <initializer_list>

namespace Bo_ns {
class TBlockFilter;
}

namespace Qvd_ns {

class TLogicProviderID;
class TQVObject;

/// The project's register of live logic ids; null outside a project.
Bo_ns::TValueRegister* LogicIDRegisterOf(const TQVObject& object);

/// Adds the object's label as the property "Label" to its fixed properties.
void AddLabelProperty(TQVObject& object);

/// Adds the range as the read-only object property of the name to the fixed properties.
void AddProviderProperty(TQVObject& object, const char16_t* name, TLogicProviderID& provider);

/// Takes the other object's label with its settings.
void CopyLabel(TQVObject& object, const TQVObject& other);

/// Copies the property value of the name from the other object, when both have it.
void CopyPropertyValue(TQVObject& object, TQVObject& other, const char16_t* name);

/// Streams the object's properties of the names in that order; the property named as the
/// provider is streamed as the range's first address, which the property IO leaves out.
void StreamLogicProperties(TQVObject& object,
                           Bo_ns::TBlockFilter& filter,
                           std::initializer_list<const char16_t*> names,
                           const char16_t* providerName,
                           TLogicProviderID& provider);

}  // namespace Qvd_ns
