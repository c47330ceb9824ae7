/*
 * Reads a number from a property value, by its variant type first and otherwise as an item
 * reference.
 */
#include "PropertyNumber.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>

namespace Qvd_ns {

using namespace Bo_ns;

std::optional<std::uint32_t> NumberIn(const TQXMPropertyData& value)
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
        return value.AsUInt();
    default:
        break;
    }
    // A value without an object casts to null and, like an unassigned reference, gives no number.
    const auto* reference = dynamic_cast<const IItemIDRefBase*>(value.AsObject());
    if (reference && reference->IsAssigned())
        return reference->GetID();
    return std::nullopt;
}

}  // namespace Qvd_ns
