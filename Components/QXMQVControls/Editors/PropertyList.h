#pragma once

#include <Platform/Text/UString.h>

#include <vector>

namespace Qxm_ctrls {

/// The property names of a comma-separated data text, trimmed, empty names left out.
std::vector<Platform::UString> SplitPropertyList(Platform::UStringView text);

}  // namespace Qxm_ctrls
