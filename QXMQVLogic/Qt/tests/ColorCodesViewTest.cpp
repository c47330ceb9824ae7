// The colour-code table in the toolkit's tree, offscreen: three palettes, each a column of
// swatches beside the codes' ids and names.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/ColorPalette.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/ProjectData/CtrlColorCodes.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QHeaderView>

#include <memory>

namespace Testing {
namespace {

using Qvlogic_ns::TEditControllerColorCodes;

// Fills the project with the default palette and two named ones before a controller exists, so the
// table finds all three when its context is set.
class ColorCodesViewTest : public TControllerFixture
{
protected:
    ColorCodesViewTest()
    {
        Tree.resize(360, 150);
        auto& palettes =
            *dynamic_cast<Qvd_ns::TColorPalettes*>(Project->GetGlobalData()->GetColorPalettes());
        // The default palette is ensured first, so it precedes the two inserted below. The test
        // relies on this order when it looks for "Studio" in column 3.
        palettes.EnsureDefaultPalette();
        // Each palette turns the first codes into its own shades.
        const std::uint32_t shades[][3] = {{0xFFC00000, 0xFF00A000, 0xFF0000C0},
                                           {0xFFFFC000, 0xFF00C0C0, 0xFFC000C0}};
        // Picks the row of shades for the current name, so the table needs one row for each name
        // in the loop.
        std::uint32_t shade = 0;
        for (const char16_t* name : {u"Studio", u"Stage"}) {
            // The cast to a reference throws std::bad_cast if the new element is no palette, which
            // stops the test before it starts.
            auto& palette = dynamic_cast<Qvd_ns::TColorPalette&>(*palettes.Insert(Bo_ns::END));
            (void)palette.SetLabel(name);
            for (std::uint32_t row = 0; row < 3; ++row) {
                // The id is read from the palette itself by index, so no code ids are fixed here;
                // a new palette must already hold at least three codes.
                const std::uint32_t id = palette.GetColors()->GetByIndex(row)->GetID();
                (void)palette.SetColor(id, shades[shade][row]);
            }
            ++shade;
        }
    }

    TTestVisualizerFactoryScope Factory;
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Tree)};
};

TEST_F(ColorCodesViewTest, ThreePalettesShowTheirSwatchesSideBySide)
{
    TEditControllerColorCodes codes(nullptr, &Init);
    codes.UpdateVisualizer();
    codes.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    codes.UpdateContext(nullptr);
    ASSERT_NE(codes.GetVisualizer(), nullptr);
    EXPECT_NE(codes.GetVisualizer()->GetViewOptions() & Qxm_ctrls::ViewOptionPaintCells, 0u);
    // Five columns are two for id and name plus one for each of three palettes: the default at 2,
    // "Studio" at 3 and "Stage" at 4.
    ASSERT_EQ(Tree.ColumnCount(), 5);
    EXPECT_EQ(Tree.header()->model()->headerData(3, Qt::Horizontal).toString(), "Studio");
    Tree.show();
    WaitForFrame(Tree);
    // One row per code: the other palettes' codes stay hidden.
    const Bo_ns::IBOBaseVector* defaults = codes.GetDefaultPalette()->GetColors();
    std::uint32_t shown = 0;
    // The walk also meets hidden rows, so visible ones are counted and the tree's node count is
    // not used.
    for (Virtualtrees::PVirtualNode node = Tree.GetFirst(); node; node = Tree.GetNextSibling(node))
        shown += Tree.IsVisible(node) ? 1u : 0u;
    EXPECT_EQ(shown, defaults->Size());
    ExpectMatchesGolden(Tree, "color_codes_three_palettes");
}

}  // namespace
}  // namespace Testing
