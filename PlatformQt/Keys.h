#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Ui/VirtualKeys.h>

#include <Qt>

namespace PlatformQt {

/// The virtual key of a Qt key; 0 for a key without one.
Platform::Ui::TVirtualKey QtKeyToVK(int key, Qt::KeyboardModifiers modifiers);

/// The Qt key of a virtual key, the inverse of QtKeyToVK; 0 for a virtual key Qt has no key for.
int VKToQtKey(Platform::Ui::TVirtualKey key);

/// The shift state of Qt's modifiers and mouse buttons.
Platform::Ui::TShiftState QtShiftState(Qt::KeyboardModifiers modifiers,
                                       Qt::MouseButtons buttons = Qt::NoButton);

/// The modifier keys of a shift state as menus write them: "Shift", "Ctrl", "Alt", joined by
/// "+" in that order.
Platform::UString ShiftStateText(Platform::Ui::TShiftState state);

}  // namespace PlatformQt
