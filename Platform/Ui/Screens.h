#pragma once

#include <vector>

namespace Platform::Ui {

/// A monitor's bounds in virtual-screen pixels; Right and Bottom lie just outside.
struct TMonitorRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

/// The monitors; the first is the primary screen. Without a display one of 1920 × 1080.
std::vector<TMonitorRect> Monitors();
/// Replaces the list (the GUI from its screens, tests as they need); empty restores the default.
void SetMonitors(std::vector<TMonitorRect> monitors);

/// The size of the primary screen.
int ScreenWidth();
int ScreenHeight();

}  // namespace Platform::Ui
