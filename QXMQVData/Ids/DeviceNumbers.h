#pragma once

#include <cstdint>

namespace Qvd_ns {

/// The device number that names no device: the id a device's provider falls back to when its
/// number is released.
constexpr std::uint32_t NoDeviceNumber = 127;

}  // namespace Qvd_ns
