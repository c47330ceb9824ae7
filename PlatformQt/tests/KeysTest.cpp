/*
 * Checks the key tables in both directions, from Qt keys to virtual keys and back, and the
 * conversion of Qt's modifiers and buttons to a shift state and its text. In both key directions 0
 * means that there is no counterpart.
 */
#include <PlatformQt/Keys.h>

#include <gtest/gtest.h>

namespace {

using namespace Platform::Ui;
using PlatformQt::QtKeyToVK;
using PlatformQt::ShiftStateText;

TEST(KeysTest, QtKeysMapToVirtualKeys)
{
    struct TCase
    {
        int Key;
        TVirtualKey Expected;
    };
    // Return and Enter share 0x0D, so this direction loses which of them was pressed. F12 is the
    // last function key mapped here; F13 gives 0.
    const TCase cases[] = {
        {Qt::Key_Return, 0x0D},     {Qt::Key_Enter, 0x0D},  {Qt::Key_PageUp, 0x21},
        {Qt::Key_PageDown, 0x22},   {Qt::Key_End, 0x23},    {Qt::Key_Home, 0x24},
        {Qt::Key_Left, 0x25},       {Qt::Key_Up, 0x26},     {Qt::Key_Right, 0x27},
        {Qt::Key_Down, 0x28},       {Qt::Key_0, 0x30},      {Qt::Key_9, 0x39},
        {Qt::Key_A, 0x41},          {Qt::Key_Z, 0x5A},      {Qt::Key_F1, 0x70},
        {Qt::Key_F12, 0x7B},        {Qt::Key_Escape, 0x1B}, {Qt::Key_Tab, 0x09},
        {Qt::Key_Delete, 0x2E},     {Qt::Key_Insert, 0x2D}, {Qt::Key_Asterisk, 0x2A},
        {Qt::Key_Underscore, 0x5F}, {Qt::Key_F13, 0},       {Qt::Key_Launch0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key);
        EXPECT_EQ(QtKeyToVK(c.Key, Qt::NoModifier), c.Expected);
        // Shift must not change the result, since the virtual key names the key and not the
        // character typed.
        EXPECT_EQ(QtKeyToVK(c.Key, Qt::ShiftModifier), c.Expected);
    }
}

// Qt's second keys of one virtual key (Enter, Backtab) come back as the first.
TEST(KeysTest, VirtualKeysMapBackToQtKeys)
{
    // Only keys that survive the round trip are listed; Enter is missing because 0x0D comes back
    // as Return.
    const int keys[] = {
        Qt::Key_Return,  Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End,      Qt::Key_Home,
        Qt::Key_Left,    Qt::Key_Up,     Qt::Key_Right,    Qt::Key_Down,     Qt::Key_0,
        Qt::Key_9,       Qt::Key_A,      Qt::Key_Z,        Qt::Key_F1,       Qt::Key_F12,
        Qt::Key_Escape,  Qt::Key_Tab,    Qt::Key_Delete,   Qt::Key_Space,    Qt::Key_Shift,
        Qt::Key_Control, Qt::Key_Alt,    Qt::Key_Insert,   Qt::Key_Asterisk, Qt::Key_Underscore};
    for (const int key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(PlatformQt::VKToQtKey(QtKeyToVK(key, Qt::NoModifier)), key);
    }
    EXPECT_EQ(PlatformQt::VKToQtKey(0), 0);
    EXPECT_EQ(PlatformQt::VKToQtKey(0x7C), 0);
    EXPECT_EQ(PlatformQt::VKToQtKey(0x61), 0);
}

TEST(KeysTest, ShiftStateTexts)
{
    EXPECT_EQ(ShiftStateText(0), u"");
    EXPECT_EQ(ShiftStateText(ssShift), u"Shift");
    EXPECT_EQ(ShiftStateText(ssCtrl), u"Ctrl");
    // Mouse buttons are part of the state but not of the text.
    EXPECT_EQ(ShiftStateText(ssAlt | ssLeft), u"Alt");
    // The names come in a fixed order, joined by plus signs.
    EXPECT_EQ(ShiftStateText(ssShift | ssCtrl | ssAlt), u"Shift+Ctrl+Alt");
    // Modifiers and buttons come from two Qt arguments and end in one set.
    EXPECT_EQ(PlatformQt::QtShiftState(Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton),
              ssShift | ssCtrl | ssLeft);
}

}  // namespace
