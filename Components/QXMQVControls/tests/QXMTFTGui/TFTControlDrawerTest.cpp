/*
 * Checks how palette numbers become colours, first in the base drawer's own storage, then in the
 * flat colour table of the draw settings, and last in what the GL drawer passes to a renderer.
 * TStoringDrawer supplies the one override needed to create a base drawer, so the stored state can
 * be read back without a surface or a window. The palette tests share a fixture that owns a
 * two-palette list and has the object types registered for as long as that list lives.
 */
#include "RecordingTFTRenderer.h"

#include <Components/QXMQVControls/QXMTFTGui/TFTControlDrawer.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTControlGLDrawer.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/ProjectData/ColorCode.h>
#include <QXMQVData/ProjectData/ColorPalette.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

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
    // Number 0 has a value of its own, 0xFFC0C0C0, while 5 stands for a number without an entry
    // and gives 0xFFFFCCCC.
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
    // The order matters: the canvas zoom has just raised both scales to 2.5, so this call shows
    // that a render zoom of 3.0 also puts the layout scale back to 1.0.
    drawer.SetRenderZoom(3.0f);
    EXPECT_EQ(drawer.GetRenderScale(), 3.0f);
    EXPECT_EQ(drawer.GetLayoutScale(), 1.0);
    drawer.SetCanvasMode(7);
    EXPECT_EQ(*drawer.CanvasMode(), 7u);
}

TEST(FillColorTableTest, WithoutAPaletteTheTableIsZeros)
{
    Qxmtftgui::TTFTDrawSettings settings;
    // Filled with a non-zero value first, so that zeros afterwards prove the table was written and
    // not merely left at its initial state. Selection must come through unchanged.
    settings.ColorTable.fill(0x123456);
    settings.Selection = 0xFF;
    Qxmtftgui::FillColorTable(settings, nullptr);
    EXPECT_TRUE(std::all_of(settings.ColorTable.begin(), settings.ColorTable.end(),
                            [](std::uint32_t c) { return c == 0; }));
    EXPECT_EQ(settings.Selection, 0xFFu);
}

namespace {

// The palette list of a project without its project: a default palette and a second one.
class PaletteColorTest : public Testing::TQXMDataTest
{
protected:
    PaletteColorTest()
    {
        // The types are registered before the list exists, because building it and its default
        // palette creates objects of those types.
        Qvd_ns::RegisterQVTypes();
        Palettes = std::make_unique<Qvd_ns::TColorPalettes>(nullptr);
        Palettes->EnsureDefaultPalette();
        Palettes->Insert(Bo_ns::END);
    }
    ~PaletteColorTest() override
    {
        // A member is destroyed only after the destructor body has run, so without this reset the
        // palettes would outlive the registration of their types.
        Palettes.reset();
        Qvd_ns::UnregisterQVTypes();
    }

    Qvd_ns::TColorPalette* Palette(std::uint32_t index) const
    {
        return dynamic_cast<Qvd_ns::TColorPalette*>(Palettes->GetByIndex(index));
    }

    std::unique_ptr<Qvd_ns::TColorPalettes> Palettes;
};

}  // namespace

TEST_F(PaletteColorTest, ALoadedPaletteGivesItsColoursAndKeepsTheDefaultsItLacks)
{
    Qvd_ns::IColorCode* added = Palettes->AddColor();
    ASSERT_NE(added, nullptr);
    const std::uint32_t id = added->AsQVO()->AsBO()->GetID();
    // Colour 16 is deleted below, so the added colour must not have that number or it would vanish
    // too.
    ASSERT_NE(id, 16u);
    Qvd_ns::TColorPalette* second = Palette(1);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->SetColor(id, 0xFF123456));
    // The palettes begin with the built-in colours; this one is to lack 16.
    (void)Palettes->DeleteColor(16);
    ASSERT_EQ(second->GetColors()->GetByID(16), nullptr);
    TStoringDrawer drawer;
    // The palette is chosen by its ID, not by its position in the list.
    drawer.LoadPalette(Palettes.get(), second->GetID());
    EXPECT_EQ(drawer.PaletteColor(id), 0xFF123456u);
    EXPECT_EQ(drawer.PaletteColor(16), 0xFF808080u);
}

TEST_F(PaletteColorTest, TheColourTableTakesEachCodeAtItsItemIdAsAPlatformColour)
{
    Qvd_ns::IColorCode* added = Palettes->AddColor();
    ASSERT_NE(added, nullptr);
    const std::uint32_t id = added->AsQVO()->AsBO()->GetID();
    Qvd_ns::TColorPalette* palette = Palette(0);
    ASSERT_TRUE(palette->SetColor(id, 0xFF102030));
    const std::uint32_t itemId = added->GetItemIDProviding()->GetItemIDProvider()->GetIDValue();
    Qxmtftgui::TTFTDrawSettings settings;
    Qxmtftgui::FillColorTable(settings, palette);
    ASSERT_LT(itemId, 128u);
    // The alpha is dropped and red and blue change places: 0xFF102030 becomes 0x302010.
    EXPECT_EQ(settings.ColorTable[itemId], 0x302010u);
}

TEST_F(PaletteColorTest, TheGLDrawerHandsEachCodeToTheRendererAndCommits)
{
    Testing::TRecordingTFTRenderer renderer;
    Qxmtftgui::TTFTControlGLDrawer drawer(nullptr, nullptr, &renderer);
    drawer.LoadPalette(Palettes.get(), 0);
    const Bo_ns::IBOBaseVector& colors = *Palette(0)->GetColors();
    ASSERT_GT(colors.Size(), 0u);
    EXPECT_EQ(renderer.Palette.size(), colors.Size());
    const std::uint32_t first = colors.GetByIndex(0)->GetID();
    EXPECT_EQ(renderer.Palette[first], Palette(0)->GetColor(first));
    EXPECT_EQ(renderer.Commits, 1);
    // No palette has the ID 77, so nothing is committed and the count stays at 1.
    drawer.LoadPalette(Palettes.get(), 77);
    EXPECT_EQ(renderer.Commits, 1);
}
