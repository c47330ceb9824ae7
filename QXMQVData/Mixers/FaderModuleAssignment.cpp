/*
 * Lays fader modules end to end over a mixer's faders and reports the position at which each one
 * starts.
 */
#include "FaderModuleAssignment.h"

namespace Qvd_ns {

// Entries of 8 strips, no module and 4 strips with 10 faders give 0, -1 and 8: position 8 is still
// below 10, so the last module is assigned although it ends at 12.
std::vector<std::int32_t> AssignFaderModules(const std::vector<TFaderModuleEntry>& entries,
                                             std::uint32_t faderCount)
{
    std::vector<std::int32_t> starts(entries.size(), NoFaderPosition);
    std::uint32_t position = 0;
    for (std::uint32_t step = 0; step < MaxFaderModuleSteps && position < faderCount; ++step) {
        std::uint32_t start = 0;
        bool assigned = false;
        for (std::size_t index = 0; index < entries.size(); ++index) {
            const TFaderModuleEntry& entry = entries[index];
            if (!entry.IsModule)
                continue;
            if (start == position && entry.Strips > 0) {
                starts[index] = static_cast<std::int32_t>(position);
                position += entry.Strips;
                assigned = true;
                break;
            }
            start += entry.Strips;
        }
        // No module starts at the position: later steps would find none either.
        if (!assigned)
            break;
    }
    return starts;
}

}  // namespace Qvd_ns
