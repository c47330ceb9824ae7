#pragma once

namespace Platform::Ui {

// The metrics the program's layouts ask for, by their system names.
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXMENUCHECK = 71;
constexpr int SM_CYMENUCHECK = 72;

/// The size of a system element at 96 DPI: the menu check mark 13 × 13, the vertical scroll
/// bar 17 wide with arrows 17 high, the horizontal one 17 high; 0 for a metric the program never
/// asks for.
int GetSystemMetrics(int index);

}  // namespace Platform::Ui
