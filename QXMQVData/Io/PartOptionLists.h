#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <set>
#include <vector>

namespace Bo_ns {
class IHWInfoDB;
}

namespace Hwinfo_ns {
class IHWPartInfo;
}

namespace Qvd_ns {

/// The numbers a text list of the part names for the mode bits (its numeric terms).
std::set<std::uint32_t> PartOptionNumbers(Bo_ns::IHWInfoDB& database,
                                          Hwinfo_ns::IHWPartInfo* part,
                                          std::uint32_t mask,
                                          Platform::UStringView key,
                                          Platform::UStringView listName = {});
/// The names a text list of the part gives for the mode bits, in list order.
std::vector<Platform::UString> PartOptionNames(Bo_ns::IHWInfoDB& database,
                                               Hwinfo_ns::IHWPartInfo* part,
                                               std::uint32_t mask,
                                               Platform::UStringView key,
                                               Platform::UStringView listName = {});

}  // namespace Qvd_ns
