#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace Platform::Resources {

/// The bytes of the resource of the type and name attached to the running executable;
/// empty when the executable carries none of that type and name. Type and name compare
/// exactly. The bytes live as long as the process.
std::span<const std::byte> Find(std::string_view type, std::string_view name);

}  // namespace Platform::Resources
