#pragma once

#include <cstdint>

namespace Bo_ns {

class IBlockObject;

// The registry of all live block objects. It exists while the framework runs; objects made
// before it exists are never registered and so never count as live.

void CreateAllInstances();
/// Forms the report of the objects still registered (empty when none), then frees the
/// registry; the objects themselves are not touched. False when there was no registry.
[[nodiscard]] bool DestroyAllInstances();
bool AllInstancesExist();

enum class TInstanceRemoval
{
    irRemoved,
    irNotFound,  // the registry exists but does not hold the object
    irNoRegistry,
};

/// Enters the object; false when the registry does not exist.
bool RegisterInstance(IBlockObject* object);
TInstanceRemoval UnregisterInstance(IBlockObject* object);

}  // namespace Bo_ns
