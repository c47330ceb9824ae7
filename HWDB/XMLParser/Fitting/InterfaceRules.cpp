/*
 * Holds the lookup table, empty at first, and the rule list, seeded from PortTypeRules() on first
 * use.
 */
#include "InterfaceRules.h"

#include "PortTypeRules.h"

namespace Hwinfo_ns {

TInterfaceRules& InterfaceRules()
{
    static TInterfaceRules rules;
    return rules;
}

std::vector<THWInterfaceRule*>& ProgramInterfaceRules()
{
    static std::vector<THWInterfaceRule*> rules = PortTypeRules();
    return rules;
}

}  // namespace Hwinfo_ns
