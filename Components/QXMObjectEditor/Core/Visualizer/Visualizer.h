#pragma once

#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>
#include <Platform/Ui/ControlHandle.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace Qxm_ctrls {

class TQXMEditControllerBase;

// The option bits of a view; its controller sets them from its own options and its mode.
/// The control is visible; cleared while the controller is switched off.
constexpr std::uint32_t ViewOptionVisible = 0x1;
/// Tree mode: expansion states are remembered and the visibility of branches is computed after
/// each rebuild.
constexpr std::uint32_t ViewOptionTree = 0x2;
/// The controller paints the cell texts itself.
constexpr std::uint32_t ViewOptionPaintCells = 0x4;
/// The tree asks the controller for the height of each row.
constexpr std::uint32_t ViewOptionRowHeights = 0x8;

/// The view side of an edit controller: one per controller, bound to one control. The
/// controller owns it and talks to it only through this face; a controller argument is always
/// the visualizer's own controller.
class IVisualizer
{
public:
    virtual ~IVisualizer() = default;

    /// Rebuilds the whole view now, unless a view update is open.
    virtual void UpdateView(TQXMEditControllerBase* controller) = 0;
    /// Refreshes the rows of the element indices; null repaints the whole control.
    virtual void UpdateObjects(const TECIndexSet* indices) = 0;
    /// Shows the controller's selection, which changed without the view: a rebuild shows it
    /// too, a selection made in code between rebuilds would not show otherwise.
    virtual void UpdateSelection() = 0;
    /// Opens a counted view update; the first one empties the view.
    virtual void BeginUpdateView(TQXMEditControllerBase* controller) = 0;
    /// Closes a counted view update; the last one fills the view again.
    virtual void EndUpdateView(TQXMEditControllerBase* controller) = 0;
    virtual void SetViewOptions(std::uint32_t options) = 0;
    virtual std::uint32_t GetViewOptions() const = 0;
    /// Forgets the controller; afterwards the visualizer never calls it.
    virtual void DetachController() = 0;
    /// Takes the controller's image list into the control.
    virtual void UpdateImages() = 0;
    virtual Platform::Ui::TControlHandle GetControl() const = 0;
    /// Scrolls the entry of an element index into view.
    virtual void ShowElement(std::uint32_t index) = 0;
    /// The number of entries the view shows.
    virtual std::uint32_t GetViewCount() = 0;
    /// Whether the view already shows the controller's current context.
    virtual bool ShowsContext() const = 0;
};

/// Makes the visualizer that fits a control, or none for a control it does not know.
using TVisualizerFactory = std::function<std::unique_ptr<IVisualizer>(
    TQXMEditControllerBase& controller, Platform::Ui::TControlHandle control)>;

/// Installs the factory controllers ask when they are bound to a control. The toolkit's layer
/// installs its own at start; without one no controller gets a visualizer. An empty function
/// removes it. Main thread only.
void SetVisualizerFactory(TVisualizerFactory factory);
/// The installed factory; empty when none is.
const TVisualizerFactory& GetVisualizerFactory();

}  // namespace Qxm_ctrls
