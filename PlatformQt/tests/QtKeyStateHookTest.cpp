#include <PlatformQt/QtKeyStateHook.h>

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

namespace {

using namespace Platform::Ui;

Qt::KeyboardModifiers ScriptedModifiers;

Qt::KeyboardModifiers QueryScriptedModifiers()
{
    return ScriptedModifiers;
}

struct TModifierCase
{
    Qt::KeyboardModifiers Modifiers;
    bool Control;
    bool Shift;
    bool Alt;
};

TEST(QtKeyStateHookTest, MapsModifiersToTheirKeys)
{
    const TModifierCase cases[] = {
        {Qt::NoModifier, false, false, false},
        {Qt::ControlModifier, true, false, false},
        {Qt::ShiftModifier, false, true, false},
        {Qt::AltModifier, false, false, true},
        {Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, true, true, true},
        {Qt::MetaModifier | Qt::KeypadModifier, false, false, false},
    };
    PlatformQt::TQtKeyStateHook hook(&QueryScriptedModifiers);
    for (const TModifierCase& c : cases) {
        ScriptedModifiers = c.Modifiers;
        EXPECT_EQ(hook.IsKeyDown(VK_CONTROL), c.Control) << c.Modifiers.toInt();
        EXPECT_EQ(hook.IsKeyDown(VK_SHIFT), c.Shift) << c.Modifiers.toInt();
        EXPECT_EQ(hook.IsKeyDown(VK_MENU), c.Alt) << c.Modifiers.toInt();
        EXPECT_FALSE(hook.IsKeyDown(VK_RETURN));
    }
}

TEST(QtKeyStateHookTest, InstalledHookFollowsTheApplicationsKeys)
{
    QWidget window;
    window.show();
    PlatformQt::InstallQtKeyStateHook();

    QTest::keyPress(window.windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    QTest::keyRelease(window.windowHandle(), Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    SetKeyStateHook(nullptr);
}

}  // namespace
