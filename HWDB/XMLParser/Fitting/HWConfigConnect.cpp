#include "HWConfigConnect.h"

namespace Hwinfo_ns {

THWConfigConnect::THWConfigConnect(Bo_ns::IHWConfigPart* partA,
                                   Bo_ns::IHWConfigPart* partB,
                                   std::uint32_t interfaceA,
                                   std::uint32_t interfaceB)
    : FPartA(partA)
    , FPartB(partB)
    , FInterfaceA(interfaceA)
    , FInterfaceB(interfaceB)
{}

std::uint32_t THWConfigConnect::GetInterface(std::int32_t side) const
{
    if (side == 0)
        return FInterfaceA;
    return side == 1 ? FInterfaceB : 0;
}

Bo_ns::IHWConfigPart* THWConfigConnect::GetConfigPart(std::int32_t side) const
{
    if (side == 0)
        return FPartA;
    return side == 1 ? FPartB : nullptr;
}

}  // namespace Hwinfo_ns
