#pragma once

#include <cstdint>

namespace Qvd_ns {

class IKey;
class IKeyCarrier;

/// Whether the key function may run on the carrier's key. The catalogue of key functions is
/// not here yet, so the key's own answer decides.
bool CanKeyRunFunction(std::uint16_t functionID, IKeyCarrier& carrier, IKey& key);

}  // namespace Qvd_ns
