#include "AudioLookups.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

namespace Qvd_ns::AudioLookups {

using namespace Bo_ns;

namespace {

bool ReadProperty(IQVObject& object, Platform::UStringView name, TQXMPropertyData& value)
{
    TQXMPropertyManager* properties = object.AsPropertyManager();
    return properties && properties->GetPropertyValue(name, value);
}

bool HoldsNumber(const TQXMPropertyData& value)
{
    switch (value.GetVarType()) {
    case Platform::VT_I1:
    case Platform::VT_UI1:
    case Platform::VT_I2:
    case Platform::VT_UI2:
    case Platform::VT_I4:
    case Platform::VT_UI4:
    case Platform::VT_I8:
    case Platform::VT_UI8:
    case Platform::VT_INT:
    case Platform::VT_UINT:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::uint32_t NumberOf(IQVObject& object, Platform::UStringView name)
{
    TQXMPropertyData value;
    if (!ReadProperty(object, name, value))
        return 0;
    if (HoldsNumber(value))
        return value.AsUInt();
    const auto* reference = dynamic_cast<const IItemIDRefBase*>(value.AsObject());
    return reference && reference->IsAssigned() ? reference->GetID() : 0;
}

std::uint32_t AudioIDOf(IQVObject& object, Platform::UStringView name)
{
    TQXMPropertyData value;
    if (!ReadProperty(object, name, value))
        return 0;
    const auto* id = dynamic_cast<const TAudioID*>(value.AsObject());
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
