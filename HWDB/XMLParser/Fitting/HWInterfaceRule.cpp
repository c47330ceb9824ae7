/*
 * Keeps a rule's upper-cased name and answers a port's default neighbours: port 5 gives 4 for
 * index 0 and 6 for index 1.
 */
#include "HWInterfaceRule.h"

#include <Platform/Text/CaseMapping.h>

namespace Hwinfo_ns {

THWInterfaceRule::THWInterfaceRule(Platform::UStringView name)
    : FName(Platform::UpperCase(name))
{}

THWInterfaceRule::~THWInterfaceRule() = default;

std::int32_t THWInterfaceRule::GetDefaultParam(std::int32_t index, std::int32_t portNumber) const
{
    switch (index) {
    case 0:
        return portNumber - 1;
    case 1:
        return portNumber + 1;
    default:
        return 0;
    }
}

}  // namespace Hwinfo_ns
