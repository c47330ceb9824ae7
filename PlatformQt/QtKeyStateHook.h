#pragma once

#include <Platform/Ui/Keyboard.h>

#include <Qt>

namespace PlatformQt {

/// Answers the modifier keys from the application's key state; other keys count as up, since
/// the program asks only for Ctrl, Shift and Alt outside key events.
class TQtKeyStateHook : public Platform::Ui::IKeyStateHook
{
public:
    using TModifiersQuery = Qt::KeyboardModifiers (*)();

    /// The query defaults to the toolkit's own; tests hand in a scripted one.
    explicit TQtKeyStateHook(TModifiersQuery query = nullptr);
    bool IsKeyDown(Platform::Ui::TVirtualKey key) override;

private:
    TModifiersQuery FQuery;
};

/// Installs the application-wide hook; the GUI's start calls it once the application exists.
void InstallQtKeyStateHook();

}  // namespace PlatformQt
