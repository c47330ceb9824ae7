#include <Platform/Ui/Screens.h>
#include <PlatformQt/QtScreens.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace {

class QtScreens : public testing::Test
{
protected:
    ~QtScreens() override { Platform::Ui::SetMonitors({}); }
};

TEST_F(QtScreens, TheCoreSeesTheRealScreensPrimaryFirst)
{
    // A list the tests set stands for what the core had before the GUI started.
    Platform::Ui::SetMonitors({{0, 0, 10, 10}, {10, 0, 20, 10}});
    PlatformQt::InstallScreenMonitors();
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_FALSE(screens.empty());
    const std::vector<Platform::Ui::TMonitorRect> monitors = Platform::Ui::Monitors();
    ASSERT_EQ(monitors.size(), static_cast<std::size_t>(screens.size()));
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(monitors.front().Left, primary.left());
    EXPECT_EQ(monitors.front().Top, primary.top());
    // Right and Bottom lie just outside the screen.
    EXPECT_EQ(monitors.front().Right, primary.left() + primary.width());
    EXPECT_EQ(monitors.front().Bottom, primary.top() + primary.height());
    EXPECT_EQ(Platform::Ui::ScreenWidth(), primary.width());
    EXPECT_EQ(Platform::Ui::ScreenHeight(), primary.height());
}

}  // namespace
