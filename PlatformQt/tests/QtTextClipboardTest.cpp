#include <PlatformQt/QtTextClipboard.h>

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

namespace {

TEST(QtTextClipboardTest, TextsReachTheApplicationsClipboardAndComeBack)
{
    PlatformQt::InstallQtTextClipboard();
    Platform::Ui::SetClipboardText(u"line 1\r\nline 2");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("line 1\r\nline 2"));
    QGuiApplication::clipboard()->setText(QString("from elsewhere"));
    EXPECT_EQ(Platform::Ui::GetClipboardText(), u"from elsewhere");
    Platform::Ui::SetTextClipboardHook(nullptr);
}

}  // namespace
