#pragma once

#include <cstdint>
#include <set>

namespace Qxm_ctrls {

/// Element indices of a controller's object lists (selections, rows to refresh, action and info
/// rows), ascending.
using TECIndexSet = std::set<std::uint32_t>;

}  // namespace Qxm_ctrls
