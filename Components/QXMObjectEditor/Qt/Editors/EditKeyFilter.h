#pragma once

#include <functional>

class QObject;
class QWidget;

namespace Qxm_ctrls {

/// The typing events of a text field as the editors handle them: a typed character, which the
/// handler may swallow by setting it to 0; a key without character (the Delete key, as its
/// virtual key 46); the focus coming and going.
struct TEditKeyHandlers
{
    std::function<void(char16_t& key)> OnKeyPress;
    std::function<void(int virtualKey)> OnKeyDown;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
};

/// The character a key press types: Enter 13, Backspace 8, Escape 27, Ctrl with a letter its
/// control character (Ctrl+V 22), else the typed text's first character; 0 for a key that
/// types none.
char16_t TypedCharacter(int key, bool ctrlHeld, const char16_t* text);

/// Hands the field's key and focus events to the handlers; the watch is a child of the field
/// and ends with it, or earlier when the caller deletes it (an editor that goes before its
/// field does).
QObject* WatchEditKeys(QWidget* field, TEditKeyHandlers handlers);

}  // namespace Qxm_ctrls
