#pragma once

#include <Platform/Text/UString.h>

namespace Qxminfo_ns {

/// The characters a log base name may keep.
inline constexpr Platform::UStringView LogFileNameAlphabet =
    u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-#~$!";

/// Replaces every character outside LogFileNameAlphabet by "_". Every source of a log base
/// name passes it, so no setting can make the log writer reach outside the log folder.
Platform::UString FilterLogFileName(Platform::UStringView name);

}  // namespace Qxminfo_ns
