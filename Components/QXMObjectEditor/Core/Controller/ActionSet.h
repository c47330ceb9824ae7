#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace Qxm_ctrls {

/// The id of an element action. Ids below 100 are the framework's, ids from 100 on belong to
/// single controllers; only 0 to 255 fit an action set.
using TQXMEditControllerAction = std::uint32_t;

/// A set of the numbers 0 to 255 (bit n in byte n / 8): a controller's options, the actions it
/// records as undo steps or allows, and what a master link asks for. Numbers beyond 255 are
/// never members.
class TQXMECActionSet
{
public:
    static constexpr std::uint32_t Size = 256;

    constexpr TQXMECActionSet() = default;
    constexpr TQXMECActionSet(std::initializer_list<std::uint32_t> members)
    {
        for (const std::uint32_t member : members)
            Include(member);
    }

    constexpr bool Contains(std::uint32_t member) const
    {
        return member < Size && (FBytes[member / 8] & (1u << (member % 8))) != 0;
    }
    /// A number beyond the set's range changes nothing.
    constexpr void Include(std::uint32_t member)
    {
        if (member < Size)
            FBytes[member / 8] =
                static_cast<std::uint8_t>(FBytes[member / 8] | (1u << (member % 8)));
    }
    constexpr void Exclude(std::uint32_t member)
    {
        if (member < Size)
            FBytes[member / 8] =
                static_cast<std::uint8_t>(FBytes[member / 8] & ~(1u << (member % 8)));
    }
    constexpr bool Empty() const
    {
        for (const std::uint8_t byte : FBytes) {
            if (byte != 0)
                return false;
        }
        return true;
    }
    constexpr const std::array<std::uint8_t, Size / 8>& Bytes() const { return FBytes; }

    friend constexpr bool operator==(const TQXMECActionSet&, const TQXMECActionSet&) = default;

private:
    std::array<std::uint8_t, Size / 8> FBytes{};
};

}  // namespace Qxm_ctrls
