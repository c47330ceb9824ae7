#pragma once

#include <Platform/Text/UString.h>

namespace Qxmutil_ns {

/// The program's title: shown in the trace log's header and the start-up texts, and the name
/// of the registry key that holds the trace settings.
inline constexpr Platform::UStringView ProgramTitle = u"QXM Quorvel 8";

/// The version text of the program file, "major.minor.patch.release", from the build.
extern const Platform::UStringView ProgramVersionText;

}  // namespace Qxmutil_ns
