#include "QtKeyStateHook.h"

#include <QGuiApplication>

namespace PlatformQt {

using namespace Platform::Ui;

namespace {

Qt::KeyboardModifiers QueryApplicationModifiers()
{
    // Asks the window system, not the last event, so a key pressed over another window counts.
    return QGuiApplication::queryKeyboardModifiers();
}

}  // namespace

TQtKeyStateHook::TQtKeyStateHook(TModifiersQuery query)
    : FQuery(query != nullptr ? query : &QueryApplicationModifiers)
{}

bool TQtKeyStateHook::IsKeyDown(TVirtualKey key)
{
    switch (key) {
    case VK_CONTROL:
        return FQuery().testFlag(Qt::ControlModifier);
    case VK_SHIFT:
        return FQuery().testFlag(Qt::ShiftModifier);
    case VK_MENU:
        return FQuery().testFlag(Qt::AltModifier);
    case VK_LBUTTON:
        return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    default:
        return false;
    }
}

void InstallQtKeyStateHook()
{
    static TQtKeyStateHook hook;
    SetKeyStateHook(&hook);
}

}  // namespace PlatformQt
