/*
 * Checks the colour and option conversions of the Qt colour dialog, and the route of a request
 * through the presenter that is currently set. No real dialog opens: a presenter with a fixed
 * answer stands in for it.
 */
#include <Platform/Ui/ColorDialog.h>
#include <PlatformQt/QtColorDialog.h>

#include <gtest/gtest.h>

namespace {

using Platform::Ui::TColor;

/// Answers every request with its colour, and counts the requests.
class TFixedColorPresenter : public Platform::Ui::IColorDialogPresenter
{
public:
    bool Execute(TColor& color, std::uint32_t options) override
    {
        ++Requests;
        Options = options;
        // Saved before the next line overwrites the colour, so the test can see both what came in
        // and what went out.
        Started = color;
        color = Answer;
        return true;
    }

    TColor Answer = 0x00123456;
    TColor Started = 0;
    std::uint32_t Options = 0;
    int Requests = 0;
};

TEST(QtColorDialogTest, ColoursTravelBothWaysWithSystemColoursResolved)
{
    struct TCase
    {
        TColor Color;
        QColor Expected;
    };
    // A TColor holds red in its lowest byte, so 0x00996633 means red 0x33, green 0x66 and blue
    // 0x99.
    const TCase cases[] = {
        {0x000000FF, QColor(255, 0, 0)},
        {0x00996633, QColor(0x33, 0x66, 0x99)},
        {Platform::Ui::clWindow, PlatformQt::ColorToQColor(Platform::Ui::GetSysColor(5))},
    };
    for (const TCase& c : cases) {
        const QColor converted = PlatformQt::ColorToQColor(c.Color);
        EXPECT_EQ(converted, c.Expected) << std::hex << c.Color;
        // A system colour comes back as the plain colour it resolved to, not as its own code.
        EXPECT_EQ(PlatformQt::QColorToColor(converted), Platform::Ui::ColorToRGB(c.Color));
    }
}

TEST(QtColorDialogTest, TheToolkitDialogIsItsOwnWhateverTheRequest)
{
    for (std::uint32_t options :
         {0u, Platform::Ui::cdFullOpen, Platform::Ui::cdFullOpen | Platform::Ui::cdAnyColor})
        EXPECT_EQ(PlatformQt::QtColorDialogOptions(options),
                  QColorDialog::ColorDialogOptions(QColorDialog::DontUseNativeDialog));
}

TEST(QtColorDialogTest, WithoutPresenterARequestIsCancelledAndKeepsTheColour)
{
    // The presenter is shared by the whole process, so the test first makes sure that none is set.
    ASSERT_EQ(Platform::Ui::GetColorDialogPresenter(), nullptr);
    TColor color = 0x00ABCDEF;
    EXPECT_FALSE(Platform::Ui::ExecuteColorDialog(color, Platform::Ui::cdFullOpen));
    EXPECT_EQ(color, 0x00ABCDEFu);

    TFixedColorPresenter presenter;
    Platform::Ui::SetColorDialogPresenter(&presenter);
    EXPECT_TRUE(Platform::Ui::ExecuteColorDialog(color, Platform::Ui::cdAnyColor));
    // Taken back before the local presenter is destroyed, so no pointer to it stays behind.
    Platform::Ui::SetColorDialogPresenter(nullptr);
    EXPECT_EQ(color, 0x00123456u);
    EXPECT_EQ(presenter.Started, 0x00ABCDEFu);
    EXPECT_EQ(presenter.Options, Platform::Ui::cdAnyColor);
    EXPECT_EQ(presenter.Requests, 1);
}

}  // namespace
