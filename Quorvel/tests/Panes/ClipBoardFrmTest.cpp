/*
 * Drives the clipboard pane with and without an application-wide clipboard controller. A pane is
 * made through its registered frame class, and the tests expect it to have picked up the
 * controller by then, so the derived fixture registers one before a test body starts. That
 * controller belongs to the fixture and not to the pane, which lets a test destroy the pane and
 * look at what it left behind. Requests to show an object in the navigator are read back as
 * messages the fake application received.
 */
#include "PaneFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/TestSupport/TestAudioRange.h>
#include <QXMQVLogic/Views/EditControllerClipboardQVData.h>
#include <Quorvel/Panes/ClipBoardFrm.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <memory>

namespace Testing {

namespace {

using Quorvel_ns::TClipBoardFrm;
using Qxm_ctrls::TQXMControllerMode;

class ClipBoardFrmTest : public TPaneTest
{
protected:
    // The unique_ptr is the frame's only owner here, so reset() destroys the pane at the moment a
    // test chooses.
    std::unique_ptr<TClipBoardFrm> MakePane()
    {
        return std::unique_ptr<TClipBoardFrm>(
            dynamic_cast<TClipBoardFrm*>(Quorvel_ns::FrameClass_TClipBoardFrm.Create(nullptr)));
    }
    std::vector<Platform::TMessage> FocusMessages() const
    {
        return AppGot(Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT);
    }
};

/// The application's clipboard controller, installed for the test.
class ClipBoardFrmWithController : public ClipBoardFrmTest
{
protected:
    ClipBoardFrmWithController()
    {
        App.Provider.ApplicationControllers[Qvlogic_ns::ECID_EditControllerClipboardQVData] =
            &Controller;
    }
    // The map holds the address of Controller, which is destroyed right after this body, so the
    // entry has to go first.
    ~ClipBoardFrmWithController() override { App.Provider.ApplicationControllers.clear(); }

    Qvlogic_ns::TEditControllerClipboardQVData Controller{nullptr, nullptr};
};

TEST_F(ClipBoardFrmTest, WithoutTheApplicationsControllerTheListIsEmptyAndInert)
{
    auto pane = MakePane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetController(), nullptr);
    EXPECT_EQ(pane->VSTClipBoard->RootNodeCount(), 0u);
    EXPECT_FALSE(pane->Remove1->isEnabled());
    EXPECT_FALSE(pane->RemoveAll1->isEnabled());
    pane->ShowinNavigator1->trigger();
    pane->ProjectChanged(nullptr);
    EXPECT_TRUE(FocusMessages().empty());
    // Emptied after the earlier steps so that whatever is logged from here on comes from
    // destroying the pane alone.
    App.Log.Calls.clear();
    pane.reset();
    EXPECT_TRUE(App.Log.Calls.empty());
}

TEST_F(ClipBoardFrmWithController, ShowsTheControllersListWithItsActions)
{
    auto pane = MakePane();
    ASSERT_EQ(pane->GetController(), &Controller);
    EXPECT_NE(Controller.GetVisualizer(), nullptr);
    EXPECT_EQ(pane->VSTClipBoard->ColumnText(0), u"Clipboard");
    EXPECT_EQ(pane->VSTClipBoard->ColumnWidth(0), 150);
    Binder.UpdateActionLists();
    EXPECT_EQ(pane->Remove1->text(), QStringLiteral("Remove"));
    EXPECT_EQ(pane->RemoveAll1->text(), QStringLiteral("Remove All"));
    EXPECT_EQ(pane->ShowinNavigator1->text(), QStringLiteral("Show in Navigator"));
}

TEST_F(ClipBoardFrmWithController, TheControllerOutlivesThePaneWithoutItsView)
{
    auto pane = MakePane();
    pane.reset();
    // Controller is still alive here. A visualizer left set would point at the view that was
    // destroyed with the pane.
    EXPECT_EQ(Controller.GetVisualizer(), nullptr);
    // Another pane takes it again.
    auto next = MakePane();
    EXPECT_NE(Controller.GetVisualizer(), nullptr);
}

TEST_F(ClipBoardFrmWithController, TheControllerEditsOnlyWhileAProjectIsOpen)
{
    auto pane = MakePane();
    pane->ProjectChanged(nullptr);
    EXPECT_EQ(Controller.GetControllerMode(), TQXMControllerMode::cmOff);
    pane->ProjectChanged(&Project);
    EXPECT_EQ(Controller.GetControllerMode(), TQXMControllerMode::cmEdit);
    pane->ProjectChanged(nullptr);
    EXPECT_EQ(Controller.GetControllerMode(), TQXMControllerMode::cmOff);
}

TEST_F(ClipBoardFrmWithController, ShowInNavigatorWithoutASelectedIdSendsNothing)
{
    auto pane = MakePane();
    pane->ProjectChanged(&Project);
    pane->ShowinNavigator1->trigger();
    EXPECT_TRUE(FocusMessages().empty());
}

// ShowInNavigator is called directly with the id, so no row has to be selected in the list first.
TEST_F(ClipBoardFrmWithController, AnAudioIdShowsItsProvidingObjectInTheNavigator)
{
    TTreeDevice& device = AddDevice(Qvd_ns::IBaseDevice::KindFamily, u"Stage");
    TTestAudioRange range(&device, TTestAudioRange::Addr(device.GetID(), 5, false, 0),
                          TTestAudioRange::Info(1, 3));
    Qvd_ns::TAudioID audio(&Project, &range, 0);
    ASSERT_EQ(TClipBoardFrm::ObjectBehind(&audio), static_cast<Bo_ns::IBlockObject*>(&device));
    auto pane = MakePane();
    pane->ShowInNavigator(&audio);
    const auto sent = FocusMessages();
    ASSERT_EQ(sent.size(), 1u);
    // FocusMessages filters by the named constant and this line pins its number, so renumbering
    // the message fails here.
    EXPECT_EQ(sent[0].Msg, Platform::WM_USER + 54);
    EXPECT_EQ(sent[0].WParam, 0u);
    // The parameter carries the IBlockObject pointer. The cast to that base comes before the
    // reinterpret_cast because the base part of a device may have another address than the device
    // itself.
    EXPECT_EQ(sent[0].LParam,
              reinterpret_cast<Platform::LPARAM>(static_cast<Bo_ns::IBlockObject*>(&device)));
}

TEST(ClipBoardFrmObjects, OnlyIdsStandForAnObject)
{
    TTestController other(nullptr, nullptr);
    EXPECT_EQ(TClipBoardFrm::ObjectBehind(nullptr), nullptr);
    // A controller is a valid object but no id, so it gives null just as a null argument does.
    EXPECT_EQ(TClipBoardFrm::ObjectBehind(&other), nullptr);
}

}  // namespace

}  // namespace Testing
