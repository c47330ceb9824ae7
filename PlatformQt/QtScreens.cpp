/*
 * Mirrors Qt's screens into the core's monitor list. Every change rebuilds the whole list instead
 * of patching it, so one feeding function serves both the start and the later signals.
 */
#include "QtScreens.h"

#include <Platform/Ui/Screens.h>

#include <QGuiApplication>
#include <QObject>
#include <QRect>
#include <QScreen>

#include <vector>

namespace PlatformQt {

namespace {

// A screen 1920 wide at left 0 ends at 1920 here, where QRect's right() gives 1919.
Platform::Ui::TMonitorRect ToMonitor(const QRect& geometry)
{
    // The core's rectangles end just outside, as QRect's right() and bottom() do not.
    return {geometry.left(), geometry.top(), geometry.left() + geometry.width(),
            geometry.top() + geometry.height()};
}

void Watch(QScreen* screen)
{
    // The application is the context object, so the connection ends with it or with the screen,
    // whichever goes first.
    QObject::connect(screen, &QScreen::geometryChanged, qApp, [] { FeedScreenMonitors(); });
}

}  // namespace

void FeedScreenMonitors()
{
    std::vector<Platform::Ui::TMonitorRect> monitors;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        monitors.push_back(ToMonitor(primary->geometry()));
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            monitors.push_back(ToMonitor(screen->geometry()));
    }
    // No screen at all leaves the headless default in place.
    Platform::Ui::SetMonitors(std::move(monitors));
}

void InstallScreenMonitors()
{
    // Without a GUI application there are no screens to follow, and the monitor list is left
    // alone.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    for (QScreen* screen : QGuiApplication::screens())
        Watch(screen);
    // A screen added later needs its own geometry connection, as the loop above reached only those
    // present at the start.
    QObject::connect(app, &QGuiApplication::screenAdded, app, [](QScreen* screen) {
        Watch(screen);
        FeedScreenMonitors();
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, app, [] { FeedScreenMonitors(); });
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, app,
                     [] { FeedScreenMonitors(); });
    QObject::connect(app, &QObject::destroyed, [] { Platform::Ui::SetMonitors({}); });
    FeedScreenMonitors();
}

}  // namespace PlatformQt
