/*
 * Calls a handler when the left button is released over a control, by watching the control's
 * events from outside, so the control needs no subclass of its own.
 */
#include "ControlClickFilter.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

#include <utility>

namespace Qxm_ctrls {

namespace {

class TControlClickFilter : public QObject
{
public:
    TControlClickFilter(QWidget* control, std::function<void()> handler)
        : QObject(control)
        , FControl(control)
        , FHandler(std::move(handler))
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FControl && event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A release after dragging off the control does not count as a click.
            if (mouse->button() == Qt::LeftButton
                && FControl->rect().contains(mouse->position().toPoint()) && FHandler)
                FHandler();
        }
        // The event goes on to the control, which handles it as usual.
        return false;
    }

private:
    QWidget* FControl;
    std::function<void()> FHandler;
};

}  // namespace

void WatchControlClicks(QWidget* control, std::function<void()> handler)
{
    if (control)
        control->installEventFilter(new TControlClickFilter(control, std::move(handler)));
}

}  // namespace Qxm_ctrls
