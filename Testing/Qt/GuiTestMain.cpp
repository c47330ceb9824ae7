// The main of every GUI test executable: the core tests' set-up around a QApplication that
// draws offscreen with the pinned font at 96 DPI, so widget pictures are the same on every
// machine. A missing font fails the run: a test that skipped would hide a wrong picture.

#include <Platform/Threads/ThreadRegistry.h>
#include <PlatformQt/Fonts.h>
#include <PlatformQt/QtEventLoopDriver.h>
#include <Testing/TestRun.h>

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformQt::PrepareQtEnvironment();
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    Platform::InitMainThread();
    QApplication application(argc, argv);
    if (!PlatformQt::RegisterPinnedFont()) {
        std::fprintf(stderr, "pinned font missing: %s\n", PlatformQt::PinnedFontFolder().c_str());
        return 2;
    }
    PlatformQt::TQtEventLoopDriver driver;
    Platform::InstallEventLoopDriver(&driver);
    const int result = Testing::RunAllTestsWithFolders();
    Platform::InstallEventLoopDriver(nullptr);
    return result;
}
