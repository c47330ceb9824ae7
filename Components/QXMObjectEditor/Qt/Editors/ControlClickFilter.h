#pragma once

#include <functional>

class QWidget;

namespace Qxm_ctrls {

/// Calls the handler when the left button is released over the control, for controls that
/// have no click of their own (labels). The watch lives as long as the control.
void WatchControlClicks(QWidget* control, std::function<void()> handler);

}  // namespace Qxm_ctrls
