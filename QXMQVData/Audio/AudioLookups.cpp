/*
 * Fetches a named property of an element into a local value and reduces it to one number. The
 * three readers share ReadProperty and differ only in what they extract: a plain number, an audio
 * id's value or its provider kind. Because failure also yields 0, callers cannot tell a missing
 * property from a stored 0.
 */
#include "AudioLookups.h"

#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Objects/PropertyNumber.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

namespace Qvd_ns::AudioLookups {

using namespace Bo_ns;

namespace {

bool ReadProperty(IQVObject& object, Platform::UStringView name, TQXMPropertyData& value)
{
    TQXMPropertyManager* properties = object.AsPropertyManager();
    return properties && properties->GetPropertyValue(name, value);
}

}  // namespace

std::uint32_t NumberOf(IQVObject& object, Platform::UStringView name)
{
    TQXMPropertyData value;
    if (!ReadProperty(object, name, value))
        return 0;
    return NumberIn(value).value_or(0);
}

std::uint32_t AudioIDOf(IQVObject& object, Platform::UStringView name)
{
    TQXMPropertyData value;
    if (!ReadProperty(object, name, value))
        return 0;
    const auto* id = dynamic_cast<const TAudioID*>(value.AsObject());
    // The cast gives null both for an empty object and for one of another class, so either reads
    // as 0.
    return id ? id->GetValue() : 0;
}

std::uint32_t AudioKindOf(IQVObject& object, Platform::UStringView name)
{
    TQXMPropertyData value;
    if (!ReadProperty(object, name, value))
        return 0;
    const auto* id = dynamic_cast<const TAudioID*>(value.AsObject());
    return id ? id->GetProviderKind() : 0;
}

}  // namespace Qvd_ns::AudioLookups
