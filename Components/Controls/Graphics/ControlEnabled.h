#pragma once

class QWidget;

namespace Controls {

/// Sets the enabled state of the control and of every widget it contains, each explicitly, so
/// that a child disabled with its parent comes back when the parent is enabled again.
void SetControlEnabled(QWidget* control, bool enabled);

}  // namespace Controls
