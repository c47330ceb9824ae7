#pragma once

#include <cstdint>

namespace Bo_ns {
class TListObject;
}  // namespace Bo_ns

namespace Hwinfo_ns {

class THWInfo;

// What the part's source files share; no header outside them includes this one.
namespace HWPartInfoDetail {

/// Whether the mask sets the bit (id mod 32) of the function block.
bool Selects(std::uint32_t mask, std::uint32_t blockID);

/// The element the entry lists, or null.
THWInfo* ElementOf(const Bo_ns::TListObject& entry);

}  // namespace HWPartInfoDetail

}  // namespace Hwinfo_ns
