#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <initializer_list>

namespace Qvd_ns {

class IQVObject;

// What the audio id's source files share; no header outside them includes this one.
namespace AudioIDDetail {

constexpr std::uint32_t FirstIDMask = 0x0000FFFF;
constexpr char16_t UnknownText[] = u"(unknown)";

/// Whether the value is one of the values.
bool IsOneOf(std::uint32_t value, std::initializer_list<std::uint32_t> values);

/// The format field of a range's data address.
std::uint32_t FormatOf(std::uint32_t dataAddr);

/// An integer property of the object; the default when it has none or it holds nothing.
std::int32_t IntProperty(IQVObject& object, Platform::UStringView name, std::int32_t defaultValue);

}  // namespace AudioIDDetail

}  // namespace Qvd_ns
