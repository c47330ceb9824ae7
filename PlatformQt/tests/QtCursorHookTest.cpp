#include <PlatformQt/QtCursorHook.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>

namespace {

using namespace Platform::Ui;

Qt::CursorShape OverrideShape()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BlankCursor;  // blank stands for "none"
}

TEST(QtCursorHookTest, ShowsOneOverrideAndDefaultRemovesIt)
{
    {
        PlatformQt::TQtCursorHook hook;
        SetCursorHook(&hook);
        SetOverrideCursor(crHourGlass);
        EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
        SetOverrideCursor(crAppStart);
        EXPECT_EQ(OverrideShape(), Qt::BusyCursor);
        SetOverrideCursor(crDefault);
        EXPECT_EQ(OverrideShape(), Qt::BlankCursor);
        SetOverrideCursor(crArrow);
        EXPECT_EQ(OverrideShape(), Qt::ArrowCursor);
        SetCursorHook(nullptr);
    }
    // The hook's end takes its override away.
    EXPECT_EQ(OverrideShape(), Qt::BlankCursor);
}

}  // namespace
