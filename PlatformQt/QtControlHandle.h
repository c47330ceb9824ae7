#pragma once

#include <Platform/Ui/ControlHandle.h>

#include <QObject>

namespace PlatformQt {

// The core keeps controls as opaque handles; only this layer makes them and turns them back.
// Both directions go through QObject*, so a handle made from a widget compares equal to one
// made from the same widget seen as any of its bases.
inline Platform::Ui::TControlHandle ToControlHandle(QObject* control)
{
    return Platform::Ui::TControlHandle(static_cast<void*>(control));
}

inline QObject* FromControlHandle(Platform::Ui::TControlHandle handle)
{
    return static_cast<QObject*>(handle.Get());
}

}  // namespace PlatformQt
