#include "TestVisualizerFactory.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VisualizerBase.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VSTVisualizer.h>
#include <PlatformQt/QtControlHandle.h>

#include <QWidget>

#include <memory>

namespace Testing {

void InstallTestVisualizerFactory()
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
    Qxm_ctrls::SetControlVisibleHook([](Platform::Ui::TControlHandle control, bool visible) {
        if (auto* widget = dynamic_cast<QWidget*>(PlatformQt::FromControlHandle(control)))
            widget->setVisible(visible);
    });
}

void UninstallTestVisualizerFactory()
{
    Qxm_ctrls::SetVisualizerFactory({});
    Qxm_ctrls::SetControlVisibleHook({});
}

}  // namespace Testing
