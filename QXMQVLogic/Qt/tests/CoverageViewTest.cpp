#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Views/EditControllerValidation.h>
#include <QXMQVLogic/tests/Views/CoverageFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QAbstractItemView>

namespace Testing {
namespace {

using Qvlogic_ns::TEditControllerValidation;

/// The coverage window's tree as the window sets it up: three columns under a header.
class CoverageViewTest : public CoverageFixture
{
protected:
    CoverageViewTest() { Tree.resize(860, 240); }

    std::unique_ptr<TEditControllerValidation> MakeView()
    {
        auto controller = std::make_unique<TEditControllerValidation>(nullptr, &Init);
        controller->UpdateVisualizer();
        if (auto* view = dynamic_cast<Qxm_ctrls::IVSTTreeView*>(controller->GetVisualizer())) {
            view->BeginColumnsUpdate();
            view->SetHeaderVisible(true);
            view->SetColumn(0, u"Key", 500, 0);
            view->SetColumn(1, u"Value", 100, 0);
            view->SetColumn(2, u"Coverage", 250, 0);
            view->EndColumnsUpdate();
        }
        controller->SetShowDetails(true);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(&Project, true, nullptr);
        return controller;
    }

    TTestVisualizerFactoryScope Factory;
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Tree)};
};

TEST_F(CoverageViewTest, TheFixtureProjectsCoverageWithDetails)
{
    // One fader and one bus: with several objects of a class the order of their variants
    // would follow the objects' addresses.
    TCoverageFader& fader = AddFader(7);
    fader.Search = u"LEVEL, MODE, POT";
    (void)AddBus();
    auto controller = MakeView();
    ASSERT_EQ(Tree.ColumnCount(), 3);
    EXPECT_EQ(Tree.ColumnText(0), u"Key");
    EXPECT_EQ(Tree.ColumnWidth(2), 250);
    ASSERT_EQ(Tree.RootNodeCount(), 3u);
    // Only the "Classes" branch of the faders is opened, as a person would look at it.
    Virtualtrees::PVirtualNode classes = Tree.GetNextSibling(Tree.GetNextSibling(Tree.GetFirst()));
    Tree.SetExpanded(classes, true);
    Virtualtrees::PVirtualNode faders = nullptr;
    for (Virtualtrees::PVirtualNode node = Tree.GetFirstChild(classes); node;
         node = Tree.GetNextSibling(node)) {
        if (Tree.Text(node, 0) == u"TFader")
            faders = node;
    }
    ASSERT_NE(faders, nullptr);
    Tree.FullExpand(faders);
    Tree.show();
    WaitForFrame(Tree);
    // The faders' branch at the top, the classes before it scrolled away.
    Tree.scrollTo(Tree.IndexOf(Tree.GetPreviousVisible(faders)), QAbstractItemView::PositionAtTop);
    WaitForFrame(Tree);
    ExpectMatchesGolden(Tree, "coverage_tree_with_details");
}

}  // namespace
}  // namespace Testing
