#include "ResourceValue.h"

#include <Platform/Text/Format.h>

namespace Bo_ns {

void TResourceValue::Assign(const TResourceValue& other)
{
    if (Kind != TResourceKind::rkNone && other.Kind != TResourceKind::rkNone && Kind != other.Kind)
        return;
    *this = other;
}

void TResourceValue::Accumulate(const TResourceValue& other)
{
    if (Kind != TResourceKind::rkNone && Kind != other.Kind)
        return;
    // The sentinels are ordinary numbers to a sum; adding one must not be undefined.
    Value = Kind == TResourceKind::rkSum ? static_cast<std::int32_t>(
                static_cast<std::uint32_t>(Value) + static_cast<std::uint32_t>(other.Value))
                                         : other.Value;
    Kind = other.Kind;
}

Platform::UString ResourceValueToText(const TResourceValue& value)
{
    if (value.Kind == TResourceKind::rkNone)
        return u"?";
    if (value.Value == VALUE_NOT_APPLICABLE)
        return u"/";
    if (value.Value == VALUE_EMPTY)
        return {};
    return Platform::Format(u"%d", value.Value);
}

}  // namespace Bo_ns
