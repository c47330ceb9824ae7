#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace Qvd_ns {

/// Which of a unit's channels a channel question is about: a set of small members 1 to 53,
/// seven bytes handed around by value. Members beyond 53 are not kept.
class TChannelFilter
{
public:
    static constexpr std::uint32_t HighestMember = 53;

    constexpr TChannelFilter() = default;
    constexpr TChannelFilter(std::initializer_list<std::uint32_t> members)
    {
        for (const std::uint32_t member : members)
            Add(member);
    }

    constexpr void Add(std::uint32_t member)
    {
        if (member <= HighestMember)
            FBits[member / 8] |= static_cast<std::uint8_t>(1u << member % 8);
    }
    constexpr bool Has(std::uint32_t member) const
    {
        return member <= HighestMember && (FBits[member / 8] >> member % 8 & 1u) != 0;
    }

    friend constexpr bool operator==(const TChannelFilter&, const TChannelFilter&) = default;

private:
    std::array<std::uint8_t, 7> FBits{};
};

}  // namespace Qvd_ns
