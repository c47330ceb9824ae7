#pragma once

#include <cstdint>

namespace Qvd_ns {

/// Names a place in a device's hardware: a unit, one of its ports or an item it carries.
/// Units are numbered by their block id, ports and items within their unit, devices by their
/// number in the project; 0 names none in every field.
struct TUnitItemIdent
{
    std::int16_t Item = 0;
    std::uint16_t Unit = 0;
    std::uint8_t Device = 0;

    TUnitItemIdent() = default;
    TUnitItemIdent(std::uint8_t device, std::uint16_t unit, std::int16_t item = 0)
        : Item(item)
        , Unit(unit)
        , Device(device)
    {}
    /// From the word that packs the unit (high half) and the item (low half); device 0.
    explicit TUnitItemIdent(std::uint32_t word)
        : Item(static_cast<std::int16_t>(word & 0xFFFF))
        , Unit(static_cast<std::uint16_t>(word >> 16))
    {}

    std::uint32_t Word() const
    {
        return (std::uint32_t{Unit} << 16) | static_cast<std::uint16_t>(Item);
    }
    friend bool operator==(const TUnitItemIdent& a, const TUnitItemIdent& b)
    {
        return a.Word() == b.Word() && a.Device == b.Device;
    }
};

}  // namespace Qvd_ns
