#pragma once

#include <random>

namespace Platform {

/// The process's one random engine, seeded once from the system at its first use. Main
/// thread only.
std::mt19937& RandomEngine();

/// Replaces the engine's state, so that a test draws a known sequence; the engine stays the
/// same object.
void SetRandomEngine(const std::mt19937& engine);

}  // namespace Platform
