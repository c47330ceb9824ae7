#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace Hwinfo_ns {

/// A set of IO-type numbers 0 to 99: member n is bit n mod 8 of byte n div 8.
class TIOTypeSet
{
public:
    constexpr TIOTypeSet(std::initializer_list<std::uint8_t> members)
    {
        for (const std::uint8_t member : members)
            if (member <= MaxMember)
                FBytes[member / 8] =
                    static_cast<std::uint8_t>(FBytes[member / 8] | (1u << (member % 8)));
    }

    /// Whether the number is a member; numbers outside 0 to 99 never are.
    constexpr bool Contains(std::int32_t type) const
    {
        return type >= 0 && type <= MaxMember && (FBytes[type / 8] & (1u << (type % 8))) != 0;
    }
    constexpr const std::array<std::uint8_t, 13>& Bytes() const { return FBytes; }

    static constexpr std::int32_t MaxMember = 99;

private:
    std::array<std::uint8_t, 13> FBytes{};
};

/// Channels with digital levels: their level property is "LevelDigt".
inline constexpr TIOTypeSet DigitalIOTypes{1,  2,  12, 13, 14, 15, 16, 18,
                                           19, 20, 21, 22, 23, 26, 36, 37};
/// Channels with analogue levels ("LevelAnlg"): the headroom follows from "MaxLevel".
inline constexpr TIOTypeSet AnalogIOTypes{3, 4, 5, 6, 7, 24, 25, 27, 28};
/// Analogue channels whose headroom is also bounded by the input level "MaxLevelIn".
inline constexpr TIOTypeSet AnalogGainIOTypes{17};

/// The namespace a define name without one falls into.
inline constexpr char16_t ResourcePrefix[] = u"RESOURCE";

}  // namespace Hwinfo_ns
