#pragma once

// UIDs written out as the ids of their path, for building and comparing them in tests.

#include <QXMData/Ids/UID.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Testing {

/// The UID of the ids, outermost first.
Bo_ns::TUID Path(std::initializer_list<std::uint32_t> ids);

/// The ids of the UID, outermost first.
std::vector<std::uint32_t> IDs(const Bo_ns::IUID& uid);

}  // namespace Testing
