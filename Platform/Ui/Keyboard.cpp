/*
 * Answers key state queries through the installed hook, and includes a map-backed hook for
 * scripted keys.
 */
#include "Keyboard.h"

#include <atomic>

namespace Platform::Ui {

namespace {

std::atomic<IKeyStateHook*> InstalledKeyStateHook{nullptr};

}  // namespace

void SetKeyStateHook(IKeyStateHook* hook)
{
    InstalledKeyStateHook.store(hook);
}

IKeyStateHook* GetKeyStateHook()
{
    return InstalledKeyStateHook.load();
}

std::int16_t GetKeyState(TVirtualKey key)
{
    IKeyStateHook* hook = InstalledKeyStateHook.load();
    if (hook == nullptr || !hook->IsKeyDown(key))
        return 0;
    // 0x8000 as a signed 16-bit value is -32768, which makes the callers' test for a negative
    // state work.
    return static_cast<std::int16_t>(KeyStateDown);
}

void TScriptedKeyState::SetKeyDown(TVirtualKey key, bool down)
{
    FDown[key] = down;
}

bool TScriptedKeyState::IsKeyDown(TVirtualKey key)
{
    const auto found = FDown.find(key);
    // A key never set counts as up; find, unlike operator[], adds no entry for it.
    return found != FDown.end() && found->second;
}

}  // namespace Platform::Ui
