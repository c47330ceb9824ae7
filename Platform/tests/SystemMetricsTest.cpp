/*
 * Checks the fixed pixel sizes of menu check marks and scroll bars, and that the index -1 answers
 * 0.
 */
#include <Platform/Ui/SystemMetrics.h>

#include <gtest/gtest.h>

namespace {

TEST(SystemMetricsTest, AnswersTheNinetySixDpiSizes)
{
    using namespace Platform::Ui;
    EXPECT_EQ(GetSystemMetrics(SM_CXMENUCHECK), 13);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENUCHECK), 13);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
    EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
    EXPECT_EQ(GetSystemMetrics(SM_CYVSCROLL), 17);
    EXPECT_EQ(GetSystemMetrics(-1), 0);
}

}  // namespace
