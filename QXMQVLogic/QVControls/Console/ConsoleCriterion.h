#pragma once

#include <cstdint>
#include <vector>

namespace Hwinfo_ns {
class IHWInterface;
}  // namespace Hwinfo_ns

namespace Qvlogic_ns {

/// One thing a console part type must keep offering. The kinds are bits so that a count can
/// ask for several at once; the filter compares them for equality.
struct TConsoleCriterion
{
    /// Some free mount interface takes a port of the dragged part.
    static constexpr std::uint32_t cctHasPortType = 1;
    /// The mount interface numbered PortID takes the module mounted there now.
    static constexpr std::uint32_t cctHasPortIDType = 2;
    /// The item status is one the filter or the console itself has.
    static constexpr std::uint32_t cctItemStatus = 8;

    std::uint32_t Kind = 0;
    Hwinfo_ns::IHWInterface* Interface = nullptr;
    std::uint32_t PortID = 0;
};

/// Evaluated in insertion order.
using TConsoleCriterionList = std::vector<TConsoleCriterion>;

}  // namespace Qvlogic_ns
