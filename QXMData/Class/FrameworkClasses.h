#pragma once

namespace Bo_ns {

/// Registers the framework's own persistent classes with the class broker, in their fixed
/// order. Classes whose modules do not exist yet are registered with placeholder objects
/// that carry the class id and hold no data; files written with them are test data only.
void RegisterFrameworkClasses();

}  // namespace Bo_ns
