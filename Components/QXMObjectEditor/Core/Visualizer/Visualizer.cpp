#include "Visualizer.h"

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
    InstalledFactory() = std::move(factory);
}

const TVisualizerFactory& GetVisualizerFactory()
{
    return InstalledFactory();
}

}  // namespace Qxm_ctrls
