#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <string_view>

namespace Hwinfo_ns {
class THWInfoRoot;
}

namespace Testing {

/// Appends a define of the name ("LIST.ENTRY") and value to the data set, which learns its
/// value as after a read.
void AddDefine(Hwinfo_ns::THWInfoRoot& dataSet, Platform::UStringView name, std::uint32_t value);
/// Adds the relation of the key and its terms (as the attribute "terms" of a RELATION element
/// gives them) to the data set.
void AddRelation(Hwinfo_ns::THWInfoRoot& dataSet, std::string_view key, std::string_view terms);

}  // namespace Testing
