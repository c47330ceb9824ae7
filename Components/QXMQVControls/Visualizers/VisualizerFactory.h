#pragma once

#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Platform/Ui/ControlHandle.h>

#include <memory>

namespace Qxm_ctrls {

class TQXMEditControllerBase;

/// The visualizer that adapts a control to the controller, or none for a control no visualizer
/// knows (or no control); the controller then has no view. The first kind that matches wins,
/// so a filterable string tree is a tree and a control derived from a combo box is a combo box.
std::unique_ptr<IVisualizer> CreateVisualizer(TQXMEditControllerBase& controller,
                                              Platform::Ui::TControlHandle control);

/// Makes CreateVisualizer the factory every controller asks when it is bound to a control, and
/// lets visualizers show and hide their widgets. The program calls it once at start, before the
/// first controller is bound; GUI tests call it in their set-up. Main thread only.
void InstallVisualizerFactory();
/// Takes both away again: controllers bound afterwards get no view.
void UninstallVisualizerFactory();

}  // namespace Qxm_ctrls
