#pragma once

#include <string>

namespace PlatformQt {

/// Before the QApplication exists: layouts are made for 96 DPI without scaling, so pixel
/// sizes never depend on the screen.
void PrepareQtEnvironment();

/// The folder the pinned font is read from: QXM_FONT_DIR when set, else the one found when
/// the build was configured.
std::string PinnedFontFolder();

/// Adds the regular and bold Tahoma-metric faces and makes "Tahoma" 8 pt the application's
/// font. False when either file cannot be loaded; the application font is then unchanged.
bool RegisterPinnedFont();

}  // namespace PlatformQt
