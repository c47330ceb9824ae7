#pragma once

#include <cstdint>

namespace Platform::Ui {

/// Cursor numbers keep the values the program's code was written against.
using TCursor = std::int32_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crAppStart = -19;

/// Shows a cursor over the whole application; the GUI installs one.
class ICursorHook
{
public:
    virtual ~ICursorHook() = default;
    virtual void ShowCursor(TCursor cursor) = 0;
};

/// Installs the GUI's hook; null: no GUI, the cursor is only remembered.
void SetCursorHook(ICursorHook* hook);

/// Sets the application's cursor (the screen cursor) and hands it to the hook.
void SetOverrideCursor(TCursor cursor);
/// The cursor set last; crDefault at start.
TCursor GetOverrideCursor();

}  // namespace Platform::Ui
