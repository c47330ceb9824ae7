/*
 * Checks that key queries go through one process-wide hook and report every tested key as up when
 * none is set.
 */
#include <Platform/Ui/Keyboard.h>

#include <gtest/gtest.h>

namespace {

using namespace Platform::Ui;

TEST(KeyboardTest, WithoutHookEveryKeyIsUp)
{
    SetKeyStateHook(nullptr);
    for (const TVirtualKey key : {VK_CONTROL, VK_SHIFT, VK_MENU, VK_RETURN, TVirtualKey{'A'}})
        EXPECT_EQ(GetKeyState(key), 0) << key;
}

TEST(KeyboardTest, ScriptedKeysAreDownUntilReleased)
{
    TScriptedKeyState keys;
    SetKeyStateHook(&keys);
    keys.SetKeyDown(VK_CONTROL, true);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    // A key that is down reads as negative because the state is signed; the cast compares its
    // bits.
    EXPECT_EQ(static_cast<std::uint16_t>(GetKeyState(VK_CONTROL)), KeyStateDown);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    keys.SetKeyDown(VK_CONTROL, false);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    SetKeyStateHook(nullptr);
    // Pressed after unhooking, so the script's state must no longer show.
    keys.SetKeyDown(VK_SHIFT, true);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyStateHook(), nullptr);
}

}  // namespace
