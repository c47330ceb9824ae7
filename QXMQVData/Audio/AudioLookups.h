#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qvd_ns {

class IQVObject;

/// What the audio system's operations read of the elements of its lists by property name.
/// Each answers 0 when the element has no such property or it holds nothing of the kind.
namespace AudioLookups {

/// The number the property holds: a plain number or the id of an item reference.
std::uint32_t NumberOf(IQVObject& object, Platform::UStringView name);
/// The value of the audio id the property holds.
std::uint32_t AudioIDOf(IQVObject& object, Platform::UStringView name);
/// The object kind of the range that provides the audio id the property holds.
std::uint32_t AudioKindOf(IQVObject& object, Platform::UStringView name);

}  // namespace AudioLookups

}  // namespace Qvd_ns
