#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Hwinfo_ns {
class THWInfoRoot;
}

namespace Testing {

/// Appends a define of the name ("LIST.ENTRY") and value to the data set, which learns its
/// value as after a read.
void AddDefine(Hwinfo_ns::THWInfoRoot& dataSet, Platform::UStringView name, std::uint32_t value);

}  // namespace Testing
