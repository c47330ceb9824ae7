#pragma once

#include <cstdint>
#include <vector>

namespace Qvd_ns {

/// What a listed unit of a mixer's consoles is to the fader assignment: a fader module of so
/// many strips, or no module, which takes no fader and counts no strips.
struct TFaderModuleEntry
{
    bool IsModule = false;
    std::uint32_t Strips = 0;
};

/// The fader position each entry starts at, in the entries' order, for a mixer of so many
/// faders: the module whose running start (the strips of the modules before it) is the next
/// unassigned position takes it, and the position moves on by its strips. At most
/// MaxFaderModuleSteps modules are assigned; a module of no strips takes no fader, so the
/// walk always moves on. Entries that take none hold NoFaderPosition.
inline constexpr std::int32_t NoFaderPosition = -1;
inline constexpr std::uint32_t MaxFaderModuleSteps = 128;
std::vector<std::int32_t> AssignFaderModules(const std::vector<TFaderModuleEntry>& entries,
                                             std::uint32_t faderCount);

}  // namespace Qvd_ns
