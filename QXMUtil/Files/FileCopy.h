#pragma once

#include <Platform/Text/UString.h>

namespace Qxmutil_ns {

/// Copies the bytes of the source file to the destination, replacing a file there. Never
/// throws: each failure (no source, a destination that cannot be removed or created, an error
/// while copying) is logged under LogMessageGenerator at level error and answers false. A copy
/// that fails half-way removes what it wrote, so no truncated file passes for a copy.
bool FileCopy(const Platform::UString& source, const Platform::UString& destination);

}  // namespace Qxmutil_ns
