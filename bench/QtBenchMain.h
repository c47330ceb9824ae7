#pragma once

// The main of the GUI benchmarks: an offscreen QApplication at 96 DPI with the pinned font, so
// widgets lay out and paint as in the program.

#include <Platform/Threads/ThreadRegistry.h>
#include <PlatformQt/Fonts.h>
#include <PlatformQt/QtEventLoopDriver.h>

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

inline int RunQtBenchmarks(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    PlatformQt::PrepareQtEnvironment();
    Platform::InitMainThread();
    QApplication application(argc, argv);
    if (!PlatformQt::RegisterPinnedFont()) {
        std::fprintf(stderr, "pinned font missing: %s\n", PlatformQt::PinnedFontFolder().c_str());
        return 2;
    }
    // The platform's message pump serves Qt's events, as in the program.
    PlatformQt::TQtEventLoopDriver driver;
    Platform::InstallEventLoopDriver(&driver);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Platform::InstallEventLoopDriver(nullptr);
    return 0;
}
