/*
 * Holds one process-wide visualizer factory in a function-local static, which starts empty on
 * first use; installing another replaces it, and the getter returns a reference, not a copy.
 */
#include "Visualizer.h"

#include <Platform/Threads/ThreadRegistry.h>

#include <cassert>
#include <utility>

namespace Qxm_ctrls {

namespace {

TVisualizerFactory& InstalledFactory()
{
    static TVisualizerFactory factory;
    return factory;
}

}  // namespace

void SetVisualizerFactory(TVisualizerFactory factory)
{
    assert(Platform::IsMainThread() && "the visualizer factory is installed on the main thread");
    InstalledFactory() = std::move(factory);
}

const TVisualizerFactory& GetVisualizerFactory()
{
    return InstalledFactory();
}

}  // namespace Qxm_ctrls
