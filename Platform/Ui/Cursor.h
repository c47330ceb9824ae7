#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Platform::Ui {

/// Cursor numbers keep the values the program's code was written against.
using TCursor = std::int32_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crHourGlass = -11;
/// Over a drop destination that accepts, and over one that refuses.
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHandPoint = -21;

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

/// A cursor picture of the program's own in a cursor slot: PNG bytes that live as long as
/// the process (a resource) and the hot spot.
struct TCursorImage
{
    std::span<const std::byte> Png;
    int HotX = 0;
    int HotY = 0;
};

/// Fills the slot; an empty picture empties it.
void SetCursorImage(TCursor slot, const TCursorImage& image);
/// The slot's picture; an empty one when the slot holds none.
TCursorImage GetCursorImage(TCursor slot);

}  // namespace Platform::Ui
