#pragma once

#include <Platform/Ui/ControlHandle.h>

#include <QObject>

namespace PlatformQt {

// Every handle is made from a QObject*, whatever the control (widgets and the QActions of menu
// items alike), so turning it back is a cast through QObject* and never needs to know the kind.

/// The handle the core keeps for a widget or a menu item's QAction; none for null.
inline Platform::Ui::TControlHandle ToControlHandle(QObject* object)
{
    return Platform::Ui::TControlHandle(static_cast<void*>(object));
}

/// The object a handle was made from; null for none.
inline QObject* FromControlHandle(Platform::Ui::TControlHandle handle)
{
    return static_cast<QObject*>(handle.Get());
}

}  // namespace PlatformQt
