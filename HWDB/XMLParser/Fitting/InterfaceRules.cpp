#include "InterfaceRules.h"

namespace Hwinfo_ns {

TInterfaceRules& InterfaceRules()
{
    static TInterfaceRules rules;
    return rules;
}

std::vector<THWInterfaceRule*>& ProgramInterfaceRules()
{
    static std::vector<THWInterfaceRule*> rules;
    return rules;
}

}  // namespace Hwinfo_ns
