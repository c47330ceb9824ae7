#pragma once

// The list benchmarks paint their filterable string trees through the program's tree
// visualizer, as the editors do; a control of another kind gets none.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VSTVisualizer.h>
#include <PlatformQt/QtControlHandle.h>

#include <memory>

namespace Bench {

/// Lets every controller show itself in its filterable string tree; the benchmark resets the
/// factory with `Qxm_ctrls::SetVisualizerFactory({})` when it is done.
inline void UseTreeVisualizers()
{
    Qxm_ctrls::SetVisualizerFactory(
        [](Qxm_ctrls::TQXMEditControllerBase& controller,
           Platform::Ui::TControlHandle control) -> std::unique_ptr<Qxm_ctrls::IVisualizer> {
            auto* tree = dynamic_cast<Vtfilterablestringtree::TVTFilterableStringTree*>(
                PlatformQt::FromControlHandle(control));
            if (!tree)
                return nullptr;
            return std::make_unique<Qxm_ctrls::TVSTVisualizer>(&controller, tree);
        });
}

}  // namespace Bench
