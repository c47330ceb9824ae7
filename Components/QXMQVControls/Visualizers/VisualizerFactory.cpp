/*
 * Chooses the visualizer for a control by testing the runtime type of the object behind its
 * handle, one kind after another, and makes this choice available to the controllers.
 * InstallVisualizerFactory registers CreateVisualizer together with a hook that shows and hides
 * widgets, and UninstallVisualizerFactory replaces both with empty ones. The order of the tests
 * decides which visualizer a control gets when it fits several kinds.
 */
#include "VisualizerFactory.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VisualizerBase.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/CBVisualizer.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/TABVisualizer.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VSTVisualizer.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VisualizerText.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <Components/QXMQVControls/Visualizers/TFTViewVisualizer.h>
#include <Components/QXMQVControls/Visualizers/UPVisualizer.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMQVLogic/Qt/GridVisualizer.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

namespace Qxm_ctrls {

std::unique_ptr<IVisualizer> CreateVisualizer(TQXMEditControllerBase& controller,
                                              Platform::Ui::TControlHandle control)
{
    QObject* object = PlatformQt::FromControlHandle(control);
    if (object == nullptr)
        return nullptr;
    // The tree comes first: a filterable tree is also a plain tree view, and only the tree
    // visualizer knows its node records.
    if (auto* tree = dynamic_cast<Vtfilterablestringtree::TVTFilterableStringTree*>(object))
        return std::make_unique<TVSTVisualizer>(&controller, tree);
    if (auto* designer = dynamic_cast<Qxmtftgui::TTFTConfigCtrl*>(object))
        return std::make_unique<TTFTViewVisualizer>(&controller, designer);
    if (auto* painter = dynamic_cast<Qvd_ns::TQXMUnitPainter*>(object))
        return std::make_unique<TUPVisualizer>(&controller, painter);
    // The tests with qobject_cast are for Qt's own classes, which carry meta-object data;
    // dynamic_cast above needs only a polymorphic type.
    if (auto* combo = qobject_cast<QComboBox*>(object))
        return std::make_unique<TCBVisualizer>(&controller, combo);
    if (auto* tabs = qobject_cast<QTabBar*>(object))
        return std::make_unique<TTABVisualizer>(&controller, tabs);
    if (auto* grid = dynamic_cast<Qxmgrid::TQXMGrid*>(object))
        return std::make_unique<TGridVisualizer>(&controller, grid);
    // QTextEdit and QPlainTextEdit do not derive from each other, so each needs its own test
    // although both get a TVisualizerText.
    if (auto* richEdit = qobject_cast<QTextEdit*>(object))
        return std::make_unique<TVisualizerText>(&controller, richEdit);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(object))
        return std::make_unique<TVisualizerText>(&controller, memo);
    return nullptr;
}

void InstallVisualizerFactory()
{
    SetVisualizerFactory(&CreateVisualizer);
    // The hook captures nothing and so depends on no object's lifetime. A null object or one that
    // is not a widget is passed over.
    SetControlVisibleHook([](Platform::Ui::TControlHandle control, bool visible) {
        if (auto* widget = qobject_cast<QWidget*>(PlatformQt::FromControlHandle(control)))
            widget->setVisible(visible);
    });
}

void UninstallVisualizerFactory()
{
    SetVisualizerFactory({});
    SetControlVisibleHook({});
}

}  // namespace Qxm_ctrls
