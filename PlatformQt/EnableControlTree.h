#pragma once

class QWidget;

namespace PlatformQt {

/// Switches the widget and every widget below it. Switching on also switches on the widgets
/// above it, since a child of a disabled parent stays disabled whatever its own state.
void EnableControlTree(QWidget* control, bool enabled);

}  // namespace PlatformQt
