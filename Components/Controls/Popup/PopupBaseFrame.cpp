/*
 * Supplies the behaviour an editor frame inherits when it overrides nothing: no enabled results,
 * an empty caption and no context menu. A caption change travels from the frame up to the popup
 * form, which then asks the frame for its text again. A separate helper moves a stray window.
 */
#include <Components/Controls/Popup/PopupBaseFrame.h>
#include <Components/Controls/Popup/PopupFrm.h>
#include <Platform/Ui/Screens.h>

#include <QContextMenuEvent>

namespace Popupbase {

TPopupBaseFrame::TPopupBaseFrame(QWidget* parent)
    : QWidget(parent)
{}

void TPopupBaseFrame::GetEnabledModalResults(std::set<int>&)
{}

Platform::UString TPopupBaseFrame::GetPopupCaption()
{
    return {};
}

void TPopupBaseFrame::UpdatePopupCaption()
{
    // The popup puts its control inside an inner frame, so the form is the grandparent. Anywhere
    // else the cast fails and the call does nothing.
    QWidget* parent = parentWidget();
    if (parent == nullptr)
        return;
    if (auto* form = dynamic_cast<Popupform::TPopupFrm*>(parent->parentWidget()))
        form->UpdateCaption();
}

void TPopupBaseFrame::contextMenuEvent(QContextMenuEvent* event)
{
    // The frame's own surface has no menu; its children keep theirs.
    event->accept();
}

void EnsureFormOnScreen(QWidget& form)
{
    if (form.isMaximized())
        return;
    // The 50 pixel inset demands more than a visible sliver: a 400 by 300 form is tested by its
    // inner 300 by 200.
    const QRect inner = form.rect().adjusted(50, 50, -50, -50);
    const QRect onScreen(form.mapToGlobal(inner.topLeft()), inner.size());
    for (const Platform::Ui::TMonitorRect& monitor : Platform::Ui::Monitors()) {
        const QRect bounds(monitor.Left, monitor.Top, monitor.Right - monitor.Left,
                           monitor.Bottom - monitor.Top);
        if (bounds.intersects(onScreen))
            return;
    }
    form.move(Platform::Ui::ScreenWidth() - form.width() / 2,
              Platform::Ui::ScreenHeight() - form.height() / 2);
}

}  // namespace Popupbase
