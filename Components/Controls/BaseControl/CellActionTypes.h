#pragma once

#include <array>
#include <cstdint>

namespace Basecontrol {

// The mouse actions an owner-drawn control's hit areas answer to.
constexpr std::int32_t caUndefined = 0;
constexpr std::int32_t caClick = 1;
constexpr std::int32_t caDblClick = 2;
constexpr std::int32_t caDragOver = 3;
constexpr std::int32_t caRClick = 4;
constexpr std::int32_t caMove = 5;
constexpr std::int32_t caUp = 6;
constexpr std::int32_t caDown = 7;

/// The kinds' names, by value, for the logs.
constexpr std::array<const char16_t*, 8> CellActionTypeNames = {
    u"caUndefined", u"caClick", u"caDblClick", u"caDragOver",
    u"caRClick",    u"caMove",  u"caUp",       u"caDown"};

/// The kind's name; "UNKNOWN" for a value without one.
constexpr const char16_t* CellActionTypeName(std::int32_t kind)
{
    if (kind < 0 || kind >= static_cast<std::int32_t>(CellActionTypeNames.size()))
        return u"UNKNOWN";
    return CellActionTypeNames[static_cast<std::size_t>(kind)];
}

}  // namespace Basecontrol
