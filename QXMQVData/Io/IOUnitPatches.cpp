#include "IOUnit.h"

namespace Qvd_ns {

void TIOUnit::ApplyPatches(Hwinfo_ns::IHWPartInfo* /*part*/,
                           std::uint32_t /*revision*/,
                           std::uint32_t /*upperRevision*/,
                           std::uint16_t /*patchTime*/,
                           Bo_ns::TObjectsList& /*buffers*/)
{}

}  // namespace Qvd_ns
