// The fader channel list in the toolkit's tree, offscreen: four channels, the third a page
// break whose double-height row carries its texts in the lower half.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVLogic/Audio/Ctrlfaderchs.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace Testing {
namespace {

using Qvlogic_ns::TEditControllerFaderChs;

// Fills a mixer with four named channels and shows them in a tree without a header. The labels and
// the page break are set before the view is built, so the first fill already sees them.
class FaderChsViewTest : public TControllerFixture
{
protected:
    FaderChsViewTest()
    {
        Tree.resize(320, 140);
        for (const char16_t* name : {u"Mic 1", u"Mic 2", u"Playout", u"Phone"}) {
            // Passing -1 appends, so the channels keep the order of the names and "Playout"
            // becomes the third row. A refused insert throws, as the later steps need all four.
            Qvd_ns::IFaderCh* channel = Mixer->InsertFaderCh(-1);
            if (!channel)
                throw std::runtime_error("no channel");
            (void)channel->AsQVO()->AsEditObject()->SetLabel(name);
            // The view makes this a comparison of the text; comparing the bare pointers would
            // compare addresses.
            if (Platform::UStringView(name) == u"Playout")
                (void)channel->AsQVO()->AsPropertyManager()->SetPropValue(u"Pagebreak", true);
        }
    }

    std::unique_ptr<TEditControllerFaderChs> MakeView()
    {
        // The columns are set between creating the visualizer and giving the context, so the rows
        // fill a finished layout. They take 40 + 120 + 140 = 300 of the tree's 320 pixels.
        auto controller = std::make_unique<TEditControllerFaderChs>(nullptr, &Init);
        controller->UpdateVisualizer();
        if (auto* view = dynamic_cast<Qxm_ctrls::IVSTTreeView*>(controller->GetVisualizer())) {
            view->BeginColumnsUpdate();
            view->SetHeaderVisible(false);
            view->SetColumn(0, u"", 40, 0);
            view->SetColumn(1, u"", 120, 0);
            view->SetColumn(2, u"", 140, 0);
            view->EndColumnsUpdate();
        }
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(Mixer->GetFaderChannels()->AsBO(), true, nullptr);
        return controller;
    }

    TTestVisualizerFactoryScope Factory;
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Tree)};
};

TEST_F(FaderChsViewTest, APageBreakRowIsDoubleHeightWithItsTextsBelow)
{
    auto controller = MakeView();
    ASSERT_NE(controller->GetVisualizer(), nullptr);
    // The page break needs both options: one lets the controller paint the cells, which moves the
    // texts down, the other lets rows differ in height.
    const std::uint32_t options = controller->GetVisualizer()->GetViewOptions();
    EXPECT_NE(options & Qxm_ctrls::ViewOptionPaintCells, 0u);
    EXPECT_NE(options & Qxm_ctrls::ViewOptionRowHeights, 0u);
    // The tree is shown and a frame awaited before measuring, because row rectangles depend on a
    // finished layout.
    Tree.show();
    WaitForFrame(Tree);
    // The steps below go to the third row, so fewer rows must stop the test here.
    ASSERT_GE(Tree.RootNodeCount(), 4u);
    Virtualtrees::PVirtualNode node = Tree.GetFirst();
    EXPECT_EQ(Tree.visualRect(Tree.IndexOf(node)).height(), 18);
    // Two steps from the first row lead to the third, "Playout". Its height must be twice that of
    // a plain row: 2 * 18 = 36.
    node = Tree.GetNextSibling(Tree.GetNextSibling(node));
    EXPECT_EQ(Tree.visualRect(Tree.IndexOf(node)).height(), 36);
    ExpectMatchesGolden(Tree, "fader_channels_page_break");
}

}  // namespace
}  // namespace Testing
