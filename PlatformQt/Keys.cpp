/*
 * Translates keys and modifier states between Qt and the core. QtKeyToVK and VKToQtKey are two
 * hand-kept tables that must change together, and both use 0 for a key without a counterpart.
 * QtShiftState folds modifiers and mouse buttons into one bit set, whose keyboard part
 * ShiftStateText turns into text.
 */
#include "Keys.h"

namespace PlatformQt {

using namespace Platform::Ui;

TVirtualKey QtKeyToVK(int key, Qt::KeyboardModifiers /*modifiers*/)
{
    // Letters arrive upper case whatever the shift state, as the virtual keys name them.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<TVirtualKey>(key);
    // Both sides number the function keys consecutively, so the offset carries over: F5 is VK_F1 +
    // 4. F13 and above end up as 0.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<TVirtualKey>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Return:
    // Both Enter keys become VK_RETURN, so the way back gives Key_Return for either. Backtab
    // likewise comes back as Key_Tab.
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    // The zoom keys of the drawings arrive as their characters' codes.
    case Qt::Key_Asterisk:
    case Qt::Key_Underscore:
        return static_cast<TVirtualKey>(key);
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    default:
        return 0;
    }
}

int VKToQtKey(TVirtualKey key)
{
    // Only upper case codes are letters here; 0x61, a lower case a in ASCII, is a different
    // virtual key and gives 0.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return key;
    if (key >= VK_F1 && key <= VK_F12)
        return Qt::Key_F1 + (key - VK_F1);
    switch (key) {
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_PRIOR:
        return Qt::Key_PageUp;
    case VK_NEXT:
        return Qt::Key_PageDown;
    case VK_END:
        return Qt::Key_End;
    case VK_HOME:
        return Qt::Key_Home;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_UP:
        return Qt::Key_Up;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_DOWN:
        return Qt::Key_Down;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_INSERT:
        return Qt::Key_Insert;
    case VK_DELETE:
        return Qt::Key_Delete;
    // The character codes of * and _, matching what QtKeyToVK passes through unchanged.
    case 0x2A:
        return Qt::Key_Asterisk;
    case 0x5F:
        return Qt::Key_Underscore;
    case VK_SPACE:
        return Qt::Key_Space;
    case VK_SHIFT:
        return Qt::Key_Shift;
    case VK_CONTROL:
        return Qt::Key_Control;
    case VK_MENU:
        return Qt::Key_Alt;
    default:
        return 0;
    }
}

TShiftState QtShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    // Other modifiers and buttons, such as Meta or the keypad flag, are left out.
    TShiftState state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= ssShift;
    if (modifiers & Qt::AltModifier)
        state |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        state |= ssCtrl;
    if (buttons & Qt::LeftButton)
        state |= ssLeft;
    if (buttons & Qt::RightButton)
        state |= ssRight;
    if (buttons & Qt::MiddleButton)
        state |= ssMiddle;
    return state;
}

Platform::UString ShiftStateText(TShiftState state)
{
    Platform::UString text;
    // The separator goes in only before a second or later name: ssShift with ssAlt gives
    // "Shift+Alt". Mouse bits add nothing, so a state without modifier keys gives an empty text.
    const auto add = [&](const char16_t* name) {
        if (!text.empty())
            text += u'+';
        text += name;
    };
    if (state & ssShift)
        add(u"Shift");
    if (state & ssCtrl)
        add(u"Ctrl");
    if (state & ssAlt)
        add(u"Alt");
    return text;
}

}  // namespace PlatformQt
