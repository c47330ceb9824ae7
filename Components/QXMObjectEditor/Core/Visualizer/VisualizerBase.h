#pragma once

#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ControlHandle.h>
#include <Platform/Ui/VirtualKeys.h>
#include <QXMData/Core/EditObject.h>

#include <cstdint>
#include <functional>

namespace Qxm_ctrls {

/// Shows or hides a control. The toolkit's layer installs it at start; headless there is none.
using TControlVisibleHook = std::function<void(Platform::Ui::TControlHandle control, bool visible)>;

/// Installs the hook visualizers show and hide their controls with; an empty function removes
/// it. Main thread only.
void SetControlVisibleHook(TControlVisibleHook hook);
/// Shows or hides the control through the installed hook; nothing without a hook or a control.
void SetControlVisible(Platform::Ui::TControlHandle control, bool visible);

/// The base of every visualizer. It keeps the counted view update, so a kind only empties its
/// control in DoClearView and fills it in DoUpdateView, both at the outermost level alone, and
/// it passes the keys and the focus every kind shares to the controller. It never touches a
/// widget itself: showing and hiding goes through the installed hook. The controller is not
/// owned; after DetachController the visualizer never reaches it again.
class TVisualizerBase : public Bo_ns::TQXMEditObject, public IVisualizer
{
public:
    explicit TVisualizerBase(TQXMEditControllerBase* controller);
    TVisualizerBase(const TVisualizerBase&) = delete;
    TVisualizerBase& operator=(const TVisualizerBase&) = delete;

    // The edit-object part: the label names the visualizer and its controller.
    Platform::UString GetLabel() const override;
    /// A visualizer cannot be renamed.
    bool SetLabel(Platform::UStringView label) override;
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;

    ~TVisualizerBase() override;

    /// Applies the bits only when they differ from the current ones.
    void SetViewOptions(std::uint32_t options) override;
    std::uint32_t GetViewOptions() const override;
    void DetachController() override;
    void UpdateImages() override;
    /// Nothing while an update is open: its end fills the view.
    void UpdateView(TQXMEditControllerBase* controller) override;
    /// A clearing that raises takes the begin back: the controller does not end a failed
    /// begin, and its next rebuild must not wait for that end.
    void BeginUpdateView(TQXMEditControllerBase* controller) override;
    /// An end without an open update is ignored, so the count never goes below 0.
    void EndUpdateView(TQXMEditControllerBase* controller) override;
    void ShowElement(std::uint32_t index) override;
    void UpdateObjects(const TECIndexSet* indices) override;
    /// Nothing: a kind that shows a selection follows it.
    void UpdateSelection() override;
    /// Flushes the log first while an update is open, so a count asked for in the middle of a
    /// rebuild can be matched with the lines written so far.
    std::uint32_t GetViewCount() override;
    bool ShowsContext() const override;

    // The hooks of the kinds.
    /// Shows the control when the new bits hold ViewOptionVisible, else hides it.
    virtual void ApplyViewOptions(std::uint32_t newOptions, std::uint32_t oldOptions);
    virtual void DoUpdateView(TQXMEditControllerBase* controller);
    virtual void DoClearView(TQXMEditControllerBase* controller);
    /// The number of elements the controller lists in its root list; 0 without a controller.
    virtual std::uint32_t GetViewElementCount();

    /// Tells the application which block object got the focus, when the controller asks for
    /// that and has a selection. Called after a selection change and when the control gets
    /// the focus.
    void NotifyFocusedObject();
    /// Delete runs the controller's remove action and Escape clears its selection, each when
    /// the controller allows it. Answers whether the key was taken: both always are, other
    /// keys never, and without a controller no key is.
    bool HandleKeyDown(Platform::Ui::TVirtualKey key);

    TQXMEditControllerBase* GetController() const { return FEC; }
    std::int32_t GetUpdateCount() const { return FUpdateCount; }

protected:
    TQXMEditControllerBase* FEC;
    std::uint32_t FViewOptions = ViewOptionVisible;
    /// The depth of open view updates; a kind pairs its control's own begin and end of an
    /// update with the outermost level (count 1).
    std::int32_t FUpdateCount = 0;
};

}  // namespace Qxm_ctrls
