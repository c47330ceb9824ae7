#pragma once

#include <cstdint>
#include <functional>

namespace Platform::Ui {

/// The system's notification sound. Without an installed hook the calls are only counted,
/// so headless runs stay silent and tests can read how often a sound was asked for.
using TBeepHook = std::function<void(std::uint32_t type)>;

/// Installs the GUI's sound; an empty hook goes back to counting.
void SetBeepHook(TBeepHook hook);

/// Plays the sound of the type (0xFFFFFFFF the simple beep).
void Beep(std::uint32_t type);
/// The calls since the process started, with or without a hook.
std::uint64_t GetBeepCount();

}  // namespace Platform::Ui
