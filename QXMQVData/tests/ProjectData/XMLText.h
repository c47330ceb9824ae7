#pragma once

// The XML form of a block object, for the tests that look for the elements it writes.

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
}

namespace Testing {

/// The document the XML filter writes of the object under "Node" with the flags.
Platform::UString XMLText(Bo_ns::IBlockObject& object, std::uint16_t flags);

}  // namespace Testing
