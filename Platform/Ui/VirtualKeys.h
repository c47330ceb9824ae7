#pragma once

#include <cstdint>

namespace Platform::Ui {

/// Key codes keep the values the program's key handling was written against; letters and
/// digits are their upper-case ASCII codes.
using TVirtualKey = std::uint16_t;
constexpr TVirtualKey VK_LBUTTON = 0x01;
constexpr TVirtualKey VK_TAB = 0x09;
constexpr TVirtualKey VK_RETURN = 0x0D;
constexpr TVirtualKey VK_SHIFT = 0x10;
constexpr TVirtualKey VK_CONTROL = 0x11;
constexpr TVirtualKey VK_MENU = 0x12;
constexpr TVirtualKey VK_ESCAPE = 0x1B;
constexpr TVirtualKey VK_SPACE = 0x20;
constexpr TVirtualKey VK_PRIOR = 0x21;
constexpr TVirtualKey VK_NEXT = 0x22;
constexpr TVirtualKey VK_END = 0x23;
constexpr TVirtualKey VK_HOME = 0x24;
constexpr TVirtualKey VK_LEFT = 0x25;
constexpr TVirtualKey VK_UP = 0x26;
constexpr TVirtualKey VK_RIGHT = 0x27;
constexpr TVirtualKey VK_DOWN = 0x28;
constexpr TVirtualKey VK_INSERT = 0x2D;
constexpr TVirtualKey VK_DELETE = 0x2E;
constexpr TVirtualKey VK_F1 = 0x70;
constexpr TVirtualKey VK_F12 = 0x7B;

/// The shift state that comes with a key or mouse event.
enum TShiftStateFlag : std::uint16_t
{
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
    ssTouch = 128,
    ssPen = 256,
};
using TShiftState = std::uint16_t;

/// The key flags of a mouse message's wparam.
constexpr std::uintptr_t MK_SHIFT = 0x0004;
constexpr std::uintptr_t MK_CONTROL = 0x0008;

}  // namespace Platform::Ui
