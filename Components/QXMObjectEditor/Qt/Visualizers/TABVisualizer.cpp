/*
 * Shows a controller's elements as tabs and passes the selection between the two as an index. In a
 * refresh DoClearView empties the bar and stops its painting, then DoUpdateView adds the tabs,
 * sets the current one and lets painting resume. QTabBar reports current-tab changes made in code
 * just like the user's, so FFilling marks the view's own changes and OnTabChange ignores them.
 */
#include "TABVisualizer.h"

#include "FocusInHook.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>

#include <QScopedValueRollback>
#include <QVariant>

#include <utility>

namespace Qxm_ctrls {

TTABVisualizer::TTABVisualizer(TQXMEditControllerBase* controller, QTabBar* tabControl)
    : TVisualizerBase(controller)
    , FTabControl(tabControl)
{
    if (!FTabControl)
        return;
    FChangeConnection = QObject::connect(FTabControl, &QTabBar::currentChanged, FTabControl,
                                         [this](int /*index*/) { OnTabChange(); });
    FFocusHook = std::make_unique<TFocusInHook>(FTabControl, [this] { NotifyFocusedObject(); });
}

TTABVisualizer::~TTABVisualizer()
{
    // The handlers capture this, and the tab bar may outlive the visualizer.
    Unhook();
}

void TTABVisualizer::DetachController()
{
    Unhook();
    TVisualizerBase::DetachController();
}

void TTABVisualizer::Unhook()
{
    QObject::disconnect(FChangeConnection);
    FFocusHook.reset();
}

void TTABVisualizer::DoClearView(TQXMEditControllerBase* /*controller*/)
{
    if (!FTabControl)
        return;
    // Removing tabs moves the current one and emits currentChanged. The rollback restores the
    // flag's earlier value on every way out, exceptions included.
    const QScopedValueRollback<bool> filling(FFilling, true);
    // Saved at the outermost level only, as a nested one would take the disabled state for the
    // original.
    if (FUpdateCount == 1) {
        FUpdatesWereEnabled = FTabControl->updatesEnabled();
        FTabControl->setUpdatesEnabled(false);
    }
    // Going from the end means the remaining tabs keep their indexes.
    while (FTabControl->count() > 0)
        FTabControl->removeTab(FTabControl->count() - 1);
}

void TTABVisualizer::DoUpdateView(TQXMEditControllerBase* controller)
{
    if (!FTabControl || !controller)
        return;
    // The first tab added to an empty bar becomes current at once, which would otherwise select an
    // element before the list is complete.
    const QScopedValueRollback<bool> filling(FFilling, true);
    try {
        // The count is asked again before each tab: reading a text may change the list.
        for (std::int32_t i = 0;
             i < controller->GetElementCount(controller->GetRootListObject(), false, false); ++i) {
            Bo_ns::IQXMEditObject* object = controller->GetElementObject(nullptr, i);
            if (!object)
                continue;
            // addTab returns the new tab's index, which places the edit object on the right tab
            // even after elements without an object were skipped.
            const int tab = FTabControl->addTab(
                PlatformQt::ToQString(controller->GetElementTextAt(object, 0, i)));
            FTabControl->setTabData(tab, QVariant::fromValue(static_cast<void*>(object)));
        }
        const std::int32_t selected = controller->GetSelectedIndex();
        if (selected >= 0)
            FTabControl->setCurrentIndex(selected);
        else
            FTabControl->setCurrentIndex(FTabControl->count() > 0 ? 0 : -1);
    } catch (...) {
        // Painting must be switched on again before the exception leaves, or the bar would stay
        // frozen.
        FinishUpdate();
        throw;
    }
    FinishUpdate();
}

void TTABVisualizer::UpdateSelection()
{
    // During an update the tabs may be incomplete, and DoUpdateView sets the current tab itself at
    // its end.
    if (!FTabControl || !FEC || FUpdateCount != 0)
        return;
    const std::int32_t selected = FEC->GetSelectedIndex();
    // With three tabs, -1 and 3 both leave the bar as it is, and so does the index already shown.
    if (selected < 0 || selected >= FTabControl->count() || selected == FTabControl->currentIndex())
        return;
    // Without the flag the change would come back through OnTabChange and select in the controller
    // a second time.
    const QScopedValueRollback<bool> filling(FFilling, true);
    FTabControl->setCurrentIndex(selected);
}

void TTABVisualizer::FinishUpdate()
{
    // Inner levels leave painting off until the outermost one ends, which then restores the state
    // saved in DoClearView.
    if (FUpdateCount == 1)
        FTabControl->setUpdatesEnabled(FUpdatesWereEnabled);
}

std::uint32_t TTABVisualizer::GetViewElementCount()
{
    return FTabControl ? static_cast<std::uint32_t>(FTabControl->count()) : 0;
}

Platform::Ui::TControlHandle TTABVisualizer::GetControl() const
{
    return PlatformQt::ToControlHandle(FTabControl.data());
}

void TTABVisualizer::OnTabChange()
{
    if (FFilling || !FTabControl || !FEC)
        return;
    const int index = FTabControl->currentIndex();
    // The index is -1 once the bar has no tabs: nothing is selected then, but the focus
    // notification still goes out.
    if (index >= 0 && index < FTabControl->count())
        (void)FEC->SelectIndex(index);
    NotifyFocusedObject();
}

}  // namespace Qxm_ctrls
