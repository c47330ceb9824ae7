#pragma once

#include <Components/QXMObjectEditor/Core/Visualizer/VisualizerBase.h>

#include <QMetaObject>
#include <QPointer>
#include <QTabBar>

#include <memory>

namespace Qxm_ctrls {

class TFocusInHook;

/// Shows a controller's top-level elements as the tabs of a tab bar: each tab shows the
/// controller's column-0 text of its element and keeps the element's edit object as the tab's
/// data, and changing the tab selects the element of that index. With nothing selected the
/// first tab shows, without the controller being told. The tab bar is not owned.
class TTABVisualizer : public TVisualizerBase
{
public:
    TTABVisualizer(TQXMEditControllerBase* controller, QTabBar* tabControl);
    ~TTABVisualizer() override;

    /// Also removes the handlers from the tab bar, which stays as it is.
    void DetachController() override;
    void DoUpdateView(TQXMEditControllerBase* controller) override;
    void DoClearView(TQXMEditControllerBase* controller) override;
    /// A selection made in code moves the bar to the selected element's tab, so the bar never
    /// marks another element than the one shown; with nothing selected the bar stays.
    void UpdateSelection() override;
    /// The tabs; 0 without a tab bar.
    std::uint32_t GetViewElementCount() override;
    Platform::Ui::TControlHandle GetControl() const override;

    /// The current tab changed: a tab inside the bar selects the element of its index. The
    /// changes the view makes itself while it fills the bar are not passed on.
    void OnTabChange();

    QTabBar* GetTabControl() const { return FTabControl; }

private:
    void Unhook();
    /// Closes the tabs' update at the outermost level.
    void FinishUpdate();

    QPointer<QTabBar> FTabControl;
    QMetaObject::Connection FChangeConnection;
    std::unique_ptr<TFocusInHook> FFocusHook;
    bool FUpdatesWereEnabled = true;
    /// The view changes the tabs itself.
    bool FFilling = false;
};

}  // namespace Qxm_ctrls
