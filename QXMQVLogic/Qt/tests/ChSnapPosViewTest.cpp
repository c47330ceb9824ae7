// The storage positions of a device in the toolkit's tree, offscreen: a box per position for
// the chosen snapshot type and the names of the types that use each position; a click on the
// box of a row that is not selected while one other is changes only the clicked position.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <Platform/Loop/EventLoop.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Audio/SnapshotPosition.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/Constants.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Snapshots/Ctrlchsnappos.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace Testing {
namespace {

using Qvlogic_ns::TEditControllerChSnapPos;
using Virtualtrees::PVirtualNode;

// Builds five storage positions and two snapshot types, then lets the test tick boxes through the
// real tree. The controller is made in the test body, so it is gone before the tree and the init
// record it was built with.
class ChSnapPosViewTest : public TControllerFixture
{
protected:
    ChSnapPosViewTest()
    {
        // The limit decides how many rows the tree gets: 5 here, which the test checks as its root
        // node count.
        Qvd_ns::TConstants::Instance().LoadConstantsText(u"[Default]\r\nMAX_CHANNEL_SETUPS=5\r\n");
        Tree.resize(300, 140);
        AddType(2, u"Studio");
        AddType(3, u"News");
    }
    // The constants are one instance for the whole process, so they are loaded afresh; otherwise
    // the limit of 5 would reach the tests that run later.
    ~ChSnapPosViewTest() override { Qvd_ns::TConstants::Instance().LoadConstants(); }

    void AddType(std::uint32_t id, const char16_t* name)
    {
        // The new type is appended, then reached through two casts: one interface takes the id,
        // the other the label. A missing id interface throws, because a fatal gtest assertion
        // cannot be used in a constructor, from which this is called.
        Bo_ns::IBlockObject* type =
            Project->GetGlobalData()->GetSnapshotTypes()->Insert(Bo_ns::END);
        auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(type);
        if (!providing)
            throw std::runtime_error("no type");
        (void)providing->GetItemIDProvider()->SetIDValue(id);
        (void)dynamic_cast<Bo_ns::IQXMEditObject*>(type)->SetLabel(name);
    }
    std::unique_ptr<TEditControllerChSnapPos> MakeView()
    {
        // The visualizer is created first because the columns are set on it. The context comes
        // last, so columns, check support and edit mode are in place when the rows are filled. The
        // widths add up to 290 of the tree's 300 pixels.
        auto controller = std::make_unique<TEditControllerChSnapPos>(nullptr, &Init);
        controller->UpdateVisualizer();
        if (auto* view = dynamic_cast<Qxm_ctrls::IVSTTreeView*>(controller->GetVisualizer())) {
            view->BeginColumnsUpdate();
            view->SetCheckSupport(true);
            view->SetHeaderVisible(true);
            view->SetColumn(0, u"#", 60, 0);
            view->SetColumn(1, u"Allow", 50, 0);
            view->SetColumn(2, u"Allowed Snapshot Types", 180, 0);
            view->EndColumnsUpdate();
        }
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(Device->AsQVO()->AsBO(), true, nullptr);
        return controller;
    }
    // Positions count from 0, so Node(2) is the third row. Walking past the last row gives null.
    PVirtualNode Node(int position)
    {
        PVirtualNode node = Tree.GetFirst();
        for (int i = 0; node && i < position; ++i)
            node = Tree.GetNextSibling(node);
        return node;
    }
    // The argument goes to GetByID as the id of the entry. An id without an entry gives null,
    // because a dynamic_cast of null stays null, so the test asserts the pointer before using it.
    Qvd_ns::ISnapshotPosition* Position(std::uint32_t type)
    {
        return dynamic_cast<Qvd_ns::ISnapshotPosition*>(
            Device->GetSnapshotChannelPositions().GetByID(type));
    }
    /// Ticks the row's box as a click does.
    void Tick(PVirtualNode node)
    {
        // The state is set before the handler is called, so the handler finds the box already
        // ticked. Pending events are then run, so anything it posted is done before the test
        // looks.
        Tree.SetCheckState(node, Virtualtrees::csCheckedNormal);
        Tree.OnChecked(&Tree, node);
        Platform::ProcessMessages();
    }

    // The order of these members matters: Init takes the handle of Tree, so Tree must be declared
    // before it.
    TTestVisualizerFactoryScope Factory;
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Tree)};
};

TEST_F(ChSnapPosViewTest, AClickOnAnUnselectedRowChangesOnlyThatPosition)
{
    auto controller = MakeView();
    controller->SetSnapshotType(2);
    Tree.show();
    WaitForFrame(Tree);
    ASSERT_EQ(Tree.RootNodeCount(), 5u);
    (void)controller->ClearSelection(true);
    // This sets up the case under test: row 0 is the only one selected while row 2 is ticked.
    ASSERT_TRUE(controller->SelectIndex(0));
    Tick(Node(2));
    ASSERT_NE(Position(2), nullptr);
    EXPECT_TRUE(Position(2)->IsAllowed(2));
    EXPECT_FALSE(Position(2)->IsAllowed(0)) << "the row selected before stays as it was";
    EXPECT_NE(controller->GetSelectedIndex(), 0);

    // The second type now uses rows 2 and 4, while the first still uses row 2 alone. Going back to
    // the first type must therefore show row 2 ticked and row 4 clear, which proves that the boxes
    // follow the chosen type.
    controller->SetSnapshotType(3);
    (void)controller->ClearSelection(true);
    Tick(Node(2));
    Tick(Node(4));
    controller->SetSnapshotType(2);
    WaitForFrame(Tree);
    EXPECT_EQ(Tree.CheckState(Node(2)), Virtualtrees::csCheckedNormal);
    EXPECT_EQ(Tree.CheckState(Node(4)), Virtualtrees::csUncheckedNormal);
    ExpectMatchesGolden(Tree, "snapshot_positions_two_types");
}

}  // namespace
}  // namespace Testing
