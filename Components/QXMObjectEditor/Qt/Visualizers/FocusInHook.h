#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace Qxm_ctrls {

/// Calls a function each time a control receives the focus, as long as the hook lives: the
/// visualizers' stand-in for a control's enter event. Removes itself from the control when it
/// goes; a control that goes first takes nothing with it.
class TFocusInHook : public QObject
{
public:
    TFocusInHook(QWidget* control, std::function<void()> onFocusIn);
    ~TFocusInHook() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> FControl;
    std::function<void()> FOnFocusIn;
};

}  // namespace Qxm_ctrls
