/*
 * Watches a control through a Qt event filter and calls the given function when the control gains
 * the focus.
 */
#include "FocusInHook.h"

#include <QEvent>

namespace Qxm_ctrls {

TFocusInHook::TFocusInHook(QWidget* control, std::function<void()> onFocusIn)
    : FControl(control)
    , FOnFocusIn(std::move(onFocusIn))
{
    if (FControl)
        FControl->installEventFilter(this);
}

TFocusInHook::~TFocusInHook()
{
    if (FControl)
        FControl->removeEventFilter(this);
}

bool TFocusInHook::eventFilter(QObject* watched, QEvent* event)
{
    // The function runs before the control handles the event. The base's answer is false, so the
    // event still reaches the control.
    if (watched == FControl && event->type() == QEvent::FocusIn && FOnFocusIn)
        FOnFocusIn();
    return QObject::eventFilter(watched, event);
}

}  // namespace Qxm_ctrls
