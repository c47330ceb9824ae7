/*
 * Checks the DSP capacity pane and the gauge inside it. Some tests read the state after
 * construction and the limits of the progress; the picture tests set size, colours and progress,
 * show the widget, wait for a frame and compare it with a golden image.
 */
#include <Components/Controls/Gauge/CGauge.h>
#include <Quorvel/Panes/ProcessingFrm.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>

#include <string>

namespace Testing {

namespace {

// The colours the main window gives the gauge: the load of a device that fits, and the
// background of the bar.
constexpr Platform::Ui::TColor LoadColor = 0x7171FF;
constexpr Platform::Ui::TColor BarBackground = 0xFFBE9B;

TEST(ProcessingFrmTest, IsBuiltAsTheMainWindowFillsIt)
{
    Quorvel_ns::TProcessingFrm pane(nullptr);
    EXPECT_EQ(pane.minimumWidth(), 150);
    EXPECT_EQ(pane.GroupBox1->title(), QStringLiteral("DSP capacity"));
    EXPECT_EQ(pane.Panel2->height(), 26);
    EXPECT_TRUE(pane.lblFittingErr->wordWrap());
    EXPECT_EQ(pane.DSPBar->ForeColor(), Platform::Ui::clHighlight);
    EXPECT_EQ(pane.DSPBar->Progress(), 0);
}

TEST(CGaugeTest, KeepsItsProgressWithinAPercent)
{
    Cgauge::TCGauge gauge;
    // Values outside 0 to 100 are pulled to the nearer end: -5 gives 0 and 140 gives 100. The
    // first pair names its type because the compiler can't deduce one from the bare braces that
    // follow.
    for (const auto& [given, kept] : {std::pair{-5, 0}, {0, 0}, {37, 37}, {100, 100}, {140, 100}}) {
        gauge.SetProgress(given);
        EXPECT_EQ(gauge.Progress(), kept) << given;
    }
}

TEST(ProcessingFrmTest, LooksAsTheMainWindowFillsIt)
{
    Quorvel_ns::TProcessingFrm pane(nullptr);
    pane.resize(180, 120);
    pane.DSPBar->SetForeColor(LoadColor);
    pane.DSPBar->SetBackColor(BarBackground);
    pane.DSPBar->SetProgress(37);
    pane.lblFittingErr->setText(QStringLiteral("All units fit the device."));
    pane.show();
    WaitForFrame(pane);
    ExpectMatchesGolden(pane, "processing_frm");
}

class CGaugeLooks : public testing::TestWithParam<int>
{};

TEST_P(CGaugeLooks, FillsToTheProgressWithItsTextInTheMiddle)
{
    Cgauge::TCGauge gauge;
    gauge.resize(150, 26);
    gauge.SetForeColor(LoadColor);
    gauge.SetBackColor(BarBackground);
    gauge.SetProgress(GetParam());
    gauge.show();
    WaitForFrame(gauge);
    // Each value has a golden image of its own, such as cgauge_37.
    const std::string name = "cgauge_" + std::to_string(GetParam());
    ExpectMatchesGolden(gauge, name.c_str());
}

INSTANTIATE_TEST_SUITE_P(Progress, CGaugeLooks, testing::Values(0, 37, 100));

}  // namespace

}  // namespace Testing
