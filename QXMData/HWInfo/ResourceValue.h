#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {

/// How a resource value counts. Sums add up (a supply positive, a demand negative), rules are
/// checked once the fitting is done, capacities limit what a connection carries, defines are
/// constants.
enum class TResourceKind : std::int32_t
{
    rkNone = 0,
    rkSum = 1,
    rkRule = 2,
    rkCapacity = 3,
    rkDefine = 4,
};

/// Not computable yet; the expression evaluator's own undefined value.
constexpr std::int32_t VALUE_UNDEFINED = 0x7FFFFFFF;
/// Not given; shown as "/".
constexpr std::int32_t VALUE_NOT_APPLICABLE = 0x7FFFFFFA;
/// Empty; shown as nothing.
constexpr std::int32_t VALUE_EMPTY = 0x7FFFFFFE;

/// The value and kind of one resource, or of a define of the database. Copied by value.
struct TResourceValue
{
    /// Takes the other's value and kind, unless both have a kind and the kinds differ.
    void Assign(const TResourceValue& other);
    /// Unless this one has a kind other than the other's: a sum adds the other's value
    /// (wrapping in 32 bits), any other value is replaced by it; the kind becomes the other's.
    void Accumulate(const TResourceValue& other);

    friend bool operator==(const TResourceValue&, const TResourceValue&) = default;

    std::int32_t Value = VALUE_UNDEFINED;
    TResourceKind Kind = TResourceKind::rkNone;
};

/// A sum or a define whose value is known.
constexpr bool IsDefinedResourceValue(const TResourceValue& value)
{
    return (value.Kind == TResourceKind::rkSum || value.Kind == TResourceKind::rkDefine)
           && value.Value != VALUE_UNDEFINED;
}

/// A capacity that is given.
constexpr bool IsCapacityValue(const TResourceValue& value)
{
    return value.Kind == TResourceKind::rkCapacity && value.Value != VALUE_NOT_APPLICABLE;
}

/// "?" for a value of no kind, "/" for VALUE_NOT_APPLICABLE, nothing for VALUE_EMPTY, else
/// the decimal number.
Platform::UString ResourceValueToText(const TResourceValue& value);

}  // namespace Bo_ns
