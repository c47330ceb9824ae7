/*
 * Connects the editor core to Qt widgets for tests, by choosing a visualizer from the type of
 * object behind a control handle and by showing or hiding widgets. Both functions are set through
 * free setters of Qxm_ctrls, so they are not tied to one controller and have to be in place before
 * a visualizer is asked for.
 */
#include "TestVisualizerFactory.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VisualizerBase.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/CBVisualizer.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/TABVisualizer.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VSTVisualizer.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VisualizerText.h>
#include <PlatformQt/QtControlHandle.h>

#include <QComboBox>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include <memory>

namespace Testing {

void InstallTestVisualizerFactory()
{
    // The lambda captures nothing, so it depends on no object's lifetime. The first matching type
    // wins, and a class derived from a listed one matches as well.
    Qxm_ctrls::SetVisualizerFactory(
        [](Qxm_ctrls::TQXMEditControllerBase& controller,
           Platform::Ui::TControlHandle control) -> std::unique_ptr<Qxm_ctrls::IVisualizer> {
            QObject* object = PlatformQt::FromControlHandle(control);
            if (auto* tree = dynamic_cast<Vtfilterablestringtree::TVTFilterableStringTree*>(object))
                return std::make_unique<Qxm_ctrls::TVSTVisualizer>(&controller, tree);
            if (auto* combo = qobject_cast<QComboBox*>(object))
                return std::make_unique<Qxm_ctrls::TCBVisualizer>(&controller, combo);
            if (auto* tabs = qobject_cast<QTabBar*>(object))
                return std::make_unique<Qxm_ctrls::TTABVisualizer>(&controller, tabs);
            if (auto* richEdit = qobject_cast<QTextEdit*>(object))
                return std::make_unique<Qxm_ctrls::TVisualizerText>(&controller, richEdit);
            // A null object ends here too, as each cast of null gives null.
            return nullptr;
        });
    Qxm_ctrls::SetControlVisibleHook([](Platform::Ui::TControlHandle control, bool visible) {
        // A handle that leads to no widget is ignored.
        if (auto* widget = dynamic_cast<QWidget*>(PlatformQt::FromControlHandle(control)))
            widget->setVisible(visible);
    });
}

void UninstallTestVisualizerFactory()
{
    // Empty functions replace whatever was set, and no earlier setup is brought back. With two
    // nested scopes, the end of the inner one therefore takes the outer one's setup away too.
    Qxm_ctrls::SetVisualizerFactory({});
    Qxm_ctrls::SetControlVisibleHook({});
}

}  // namespace Testing
