#pragma once

namespace PlatformQt {

/// Gives the core the real monitors (the primary first) in place of its headless one, and
/// keeps the list in step when screens come, go or change their geometry. Call once the
/// QApplication exists; the list goes back to the headless default when the application ends.
void InstallScreenMonitors();

/// Feeds the current screens once.
void FeedScreenMonitors();

}  // namespace PlatformQt
