#pragma once

namespace Qvd_ns {

/// Registers the value types of the project data with the class broker, each under its
/// name; a name already taken keeps its first definition. Runs at the start of the class
/// registration, after the id schemes exist.
void RegisterDataTypeDefinitions();

}  // namespace Qvd_ns
