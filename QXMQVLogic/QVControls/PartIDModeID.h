#pragma once

#include <cstdint>
#include <vector>

namespace Hwinfo_ns {
class IHWPartInfo;
}  // namespace Hwinfo_ns

namespace Qvlogic_ns {

/// A hardware part in one of its modes, as the parts browser offers it. The definition belongs
/// to the hardware database; two entries are the same part when type and mode agree.
struct TPartIDModeID
{
    std::uint32_t TypeID = 0;
    std::uint32_t ModeID = 0;
    Hwinfo_ns::IHWPartInfo* Part = nullptr;

    friend bool operator==(const TPartIDModeID& a, const TPartIDModeID& b)
    {
        return a.TypeID == b.TypeID && a.ModeID == b.ModeID;
    }
};

using TPartIDModeIDList = std::vector<TPartIDModeID>;

}  // namespace Qvlogic_ns
