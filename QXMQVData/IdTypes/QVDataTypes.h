#pragma once

#include <Platform/Text/UString.h>

#include <vector>

namespace Bo_ns {
class TBaseQXMDataTypeDef;
}

namespace Qvd_ns {

/// A value type that a registration entered: its name and the definition it stored.
struct TDataTypeEntry
{
    Platform::UString Name;
    const Bo_ns::TBaseQXMDataTypeDef* Definition;
};

/// Registers the 196 value types of the project data with the class broker, each under its
/// name; a name already taken keeps its first definition. Runs at the start of the class
/// registration, after the id schemes, the converters and the object filters exist. Answers
/// the types it entered.
std::vector<TDataTypeEntry> RegisterDataTypeDefinitions();
/// Takes the entered types out of the class broker again, for a registration that failed
/// before anyone could look them up; a name that meanwhile holds another definition keeps it.
void UnregisterDataTypeDefinitions(const std::vector<TDataTypeEntry>& entered);

}  // namespace Qvd_ns
