#pragma once

#include <Platform/Ui/VirtualKeys.h>

#include <cstdint>
#include <map>

namespace Platform::Ui {

/// The bit of a key state that says the key is held down; callers test `GetKeyState(vk) < 0`,
/// as the program's key handling was written against.
constexpr std::uint16_t KeyStateDown = 0x8000;

/// Tells whether a key is held down; the GUI installs one that asks the toolkit.
class IKeyStateHook
{
public:
    virtual ~IKeyStateHook() = default;
    virtual bool IsKeyDown(TVirtualKey key) = 0;
};

/// Installs the hook; null: no GUI, every key is up.
void SetKeyStateHook(IKeyStateHook* hook);
IKeyStateHook* GetKeyStateHook();

/// The key's state: KeyStateDown set (a negative value) while the key is held down, else 0.
std::int16_t GetKeyState(TVirtualKey key);

/// A hook whose keys a test presses and releases.
class TScriptedKeyState : public IKeyStateHook
{
public:
    void SetKeyDown(TVirtualKey key, bool down);
    bool IsKeyDown(TVirtualKey key) override;

private:
    std::map<TVirtualKey, bool> FDown;
};

}  // namespace Platform::Ui
