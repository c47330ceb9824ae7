#pragma once

namespace PlatformQt {

/// Makes the program's notification sound the application's beep. Needs the application
/// object to exist while it is used.
void InstallQtBeep();

}  // namespace PlatformQt
