/*
 * Checks the splash form's picture and labels and its tie to the progress functions. The form
 * loads its picture through the global image factory while it is built, so the factory and the log
 * capture have to be in place before it. It also registers its progress monitor when built,
 * switches it on in ShowSplash and takes it back when destroyed.
 */
#include <Components/Controls/Dialogs/SplashScreenForm.h>
#include <Components/Controls/Progress/ProgressMonTreeFrm.h>
#include <Platform/Ui/ImageFactory.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMUtil/Progress/ProgressMonitor.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace Splashscreen {

namespace {

// Installs the toolkit's image factory for the test's life.
class TImageFactoryScope
{
public:
    TImageFactoryScope() { Platform::Ui::SetImageFactory(&FFactory); }
    // Runs before FFactory is destroyed, since members go after the destructor's body; the global
    // pointer would otherwise dangle, and the test without a factory depends on it being null.
    ~TImageFactoryScope() { Platform::Ui::SetImageFactory(nullptr); }

private:
    PlatformQt::TQtImageFactory FFactory;
};

constexpr const char16_t* MissingPictureLine =
    u"ERROR: Could not load SplashScreen image from RCDATA resource \"Bitmap_SplashScreen\"!";

}  // namespace

TEST(SplashScreenFormTest, ThePictureComesFromTheProgramsResource)
{
    TCapturedFormatter log{u"-debug:0x2006"};
    TImageFactoryScope factory;
    TSplashScreenForm form;
    EXPECT_TRUE(log.LinesWith(MissingPictureLine).empty());
    ASSERT_FALSE(form.ScreenImageMain()->pixmap().isNull());
    EXPECT_EQ(form.ScreenImageMain()->pixmap().size(), QSize(550, 284));
    EXPECT_EQ(form.size(), QSize(552, 398));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(SplashScreenFormTest, APictureThatCannotBeReadIsLoggedAndLeftOut)
{
    TCapturedFormatter log{u"-debug:0x2006"};
    // Without an image factory no picture is decoded.
    TSplashScreenForm form;
    EXPECT_EQ(log.LinesWith(MissingPictureLine).size(), 1u);
    EXPECT_TRUE(form.ScreenImageMain()->pixmap().isNull());
}

TEST(SplashScreenFormTest, ShowingActivatesTheMonitorAndLosingTheFocusHidesIt)
{
    {
        TSplashScreenForm form;
        EXPECT_EQ(Qxminfo_ns::OPMGetMonitor(), &form.ProgMon()->Monitor());
        EXPECT_FALSE(Qxminfo_ns::OPMIsActive());
        // Stands in for text from an earlier showing, which ShowSplash has to clear.
        form.LblDbgInfo()->setText(QStringLiteral("left over"));
        form.ShowSplash();
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(Qxminfo_ns::OPMIsActive());
        EXPECT_TRUE(form.LblDbgInfo()->text().isEmpty());
        EXPECT_EQ(form.LblAppVariant()->text(), QStringLiteral("Series K7"));
        EXPECT_TRUE(form.LblVersion()->text().startsWith(QStringLiteral("Version: ")));
        EXPECT_EQ(form.LblTitle()->text(), QApplication::applicationDisplayName());

        // Sent by hand, so the test doesn't depend on the window system taking the activation
        // away.
        QEvent deactivated(QEvent::ActivationChange);
        QApplication::sendEvent(&form, &deactivated);
        EXPECT_FALSE(Qxminfo_ns::OPMIsActive());
    }
    // The frame is gone with the form: the progress functions no longer reach it.
    EXPECT_EQ(Qxminfo_ns::OPMGetMonitor(), nullptr);
}

}  // namespace Splashscreen
