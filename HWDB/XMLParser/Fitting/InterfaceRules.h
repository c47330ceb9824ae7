#pragma once

#include <Platform/Text/UString.h>

#include <map>
#include <vector>

namespace Hwinfo_ns {

class THWInterfaceRule;

/// The port-type rules by upper-case port-type name; the rules are not owned.
using TInterfaceRules = std::map<Platform::UString, THWInterfaceRule*>;

/// The table the interfaces look their rule up in: filled when the database is built,
/// emptied when it goes.
TInterfaceRules& InterfaceRules();

/// The rules the program carries, at first its port-type rules; each lives for the whole run.
/// The database enters these.
std::vector<THWInterfaceRule*>& ProgramInterfaceRules();

}  // namespace Hwinfo_ns
