// The I/O unit browser's connections mode in the toolkit's tree, offscreen: a row per port of
// the unit with the port each is connected to.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsbrowser.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

namespace Testing {
namespace {

using Qvlogic_ns::TQXMEditCtrlIOUnitBrowse;

// Both tests take the browser through the same steps: visualizer, edit mode, then the context that
// fills the tree. The mode in the init record decides what is listed: the ports of one unit or the
// units of the device.
class IOUnitBrowseViewTest : public TControllerFixture
{
protected:
    IOUnitBrowseViewTest()
    {
        Qvlogic_ns::RegisterProductControlClasses();
        Tree.resize(320, 90);
    }

    TTestVisualizerFactoryScope Factory;
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
};

TEST_F(IOUnitBrowseViewTest, ThePortsOfAUnitWithTheirPeers)
{
    Qvd_ns::TIOUnit& panel = AddUnit(PanelSlotPart);
    // The picture needs a connected port, so that a peer appears in the second column.
    ASSERT_TRUE(Host->ConnectPart(ExtensionPort, panel, 1, 0));
    const Qvlogic_ns::TQXMEditCtrlInitIOUnitBrowse init(
        PlatformQt::ToControlHandle(&Tree), nullptr, TQXMEditCtrlIOUnitBrowse::ModeConnections, 0);
    auto browser = std::make_unique<TQXMEditCtrlIOUnitBrowse>(nullptr, &init);
    browser->UpdateVisualizer();
    browser->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    // In connections mode the context is the unit whose ports are listed, not the device.
    browser->SetContext(Host->AsQVO()->AsBO(), true, nullptr);
    Tree.show();
    WaitForFrame(Tree);
    ASSERT_EQ(Tree.RootNodeCount(), 3u);
    // The test adds no columns to the tree; both come from the browser.
    ASSERT_EQ(Tree.ColumnCount(), 2);
    ExpectMatchesGolden(Tree, "io_unit_browser_connections");
}

TEST_F(IOUnitBrowseViewTest, AClickOnTheSelectedRowTellsTheOwnerTheSelectionAgain)
{
    const Qvlogic_ns::TQXMEditCtrlInitIOUnitBrowse init(PlatformQt::ToControlHandle(&Tree), nullptr,
                                                        TQXMEditCtrlIOUnitBrowse::ModeAllUnits, 0);
    auto browser = std::make_unique<TQXMEditCtrlIOUnitBrowse>(nullptr, &init);
    browser->UpdateVisualizer();
    browser->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    browser->SetContext(Device->AsQVO()->AsBO(), true, nullptr);
    int heard = 0;
    browser->SetOnMultiSelect(
        [&heard](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) { ++heard; });
    Tree.show();
    WaitForFrame(Tree);
    ASSERT_GE(Tree.RootNodeCount(), 1u);
    // visualRect gives viewport coordinates, which is why the clicks go to the viewport and not to
    // the tree. The null parent stands for the root.
    const QPoint row = Tree.visualRect(Tree.IndexOf(Tree.GetChildAt(nullptr, 0))).center();
    QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, row);
    ASSERT_NE(browser->GetFirstSelected(), nullptr);
    // How often the setup and the first click call the handler is left open; only the one further
    // call is checked.
    const int afterFirst = heard;
    // The second click changes nothing; the owner hears of the selection all the same.
    QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, row);
    // The second click must not toggle the row off.
    EXPECT_EQ(browser->GetSelectedCount(), 1u);
    EXPECT_EQ(heard, afterFirst + 1);
    // The handler refers to heard, which is declared after the browser and so is destroyed before
    // it. Removing the handler keeps a late call from writing to a dead variable.
    browser->SetOnMultiSelect(nullptr);
}

}  // namespace
}  // namespace Testing
