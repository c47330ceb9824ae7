#include <Components/QXMQVControls/QXMTFTGui/TFTControlDrawer.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The storing half alone: it draws nothing.
class TStoringDrawer : public Qxmtftgui::TTFTControlDrawerBase
{
public:
    TStoringDrawer()
        : TTFTControlDrawerBase(nullptr, nullptr)
    {}
    bool DrawView(Qvd_ns::ITFTView*) override { return true; }
};

}  // namespace

TEST(TTFTControlDrawerBaseTest, BeforeAnyPaletteSixteenIsGreyAndOthersAreTheMissingColour)
{
    const TStoringDrawer drawer;
    struct TCase
    {
        std::uint32_t Number;
        std::uint32_t ARGB;
    };
    const TCase cases[] = {{16, 0xFF808080}, {0, 0xFFC0C0C0}, {5, 0xFFFFCCCC}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Number);
        EXPECT_EQ(drawer.PaletteColor(c.Number), c.ARGB);
    }
}

TEST(TTFTControlDrawerBaseTest, LoadingNoPaletteKeepsTheDefaults)
{
    TStoringDrawer drawer;
    drawer.LoadPalette(nullptr, 3);
    EXPECT_EQ(drawer.PaletteColor(16), 0xFF808080u);
}

TEST(TTFTControlDrawerBaseTest, TheZoomsSetRenderAndLayoutScales)
{
    TStoringDrawer drawer;
    drawer.SetCanvasZoom(2.5f);
    EXPECT_EQ(drawer.GetRenderScale(), 2.5f);
    EXPECT_EQ(drawer.GetLayoutScale(), 2.5);
    drawer.SetRenderZoom(3.0f);
    EXPECT_EQ(drawer.GetRenderScale(), 3.0f);
    EXPECT_EQ(drawer.GetLayoutScale(), 1.0);
    drawer.SetCanvasMode(7);
    EXPECT_EQ(*drawer.CanvasMode(), 7u);
}

TEST(FillColorTableTest, WithoutAPaletteTheTableIsZeros)
{
    Qxmtftgui::TTFTDrawSettings settings;
    settings.ColorTable.fill(0x123456);
    settings.Selection = 0xFF;
    Qxmtftgui::FillColorTable(settings, nullptr);
    EXPECT_TRUE(std::all_of(settings.ColorTable.begin(), settings.ColorTable.end(),
                            [](std::uint32_t c) { return c == 0; }));
    EXPECT_EQ(settings.Selection, 0xFFu);
}
