/*
 * Tests the frame in which a user picks a logic source for a destination, from building its tree
 * to assigning the result. A worker thread collects the sources, and the main thread then maps
 * them into the tree in slices; counters on the builder let the tests tell started, finished and
 * dropped runs apart. A test that expects a new build reads the finish count first, triggers the
 * build, and then waits with that count. Messages reach the frame through its window handle or the
 * application's dispatcher, and assignments arrive at link controls as drops. Fixture values such
 * as Door and Gate are the sources being looked up and assigned.
 */
#include "LogicFrmFixture.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicTreeBuilder.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/QVControls/LogicTreeDestIntf.h>
#include <QXMUtil/App/QXMApp.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace Testing {
namespace {

using Qvd_ns::TLogicID;
using Qxmlogicfrm::TQXMLogicFrame;
using Qxmlogicfrm::TQXMLogicLink;
using Strings = std::vector<std::string>;
using Settings = Qvlogic_ns::TLogicTreeSettings;

// Flank type 2 moved into the flank bits of a logic value. Combined with a source, as in Door |
// PulseOnActivate, it gives the value expected after choosing the radio button whose tag is 2.
constexpr std::uint32_t PulseOnActivate = 2u << TLogicID::FlankShift;

/// A controller whose shown object takes a logic source: it answers its own id.
class TLogicDestController : public Qvlogic_ns::TEditControllerQVBOBase,
                             public Qvlogic_ns::IQXMLogicTreeDest
{
public:
    TLogicDestController()
        : TEditControllerQVBOBase(nullptr, nullptr)
    {}
    // Answers for the extra interface and leaves other IDs to the base class. The cast matters
    // because the result is a void pointer: with two base classes the interface part can have
    // another address than the object, and a caller cannot correct that afterwards.
    void* GetInterface(const Platform::TGUID& interfaceID) override
    {
        if (interfaceID == Qvlogic_ns::IQXMLogicTreeDest::InterfaceID)
            return static_cast<Qvlogic_ns::IQXMLogicTreeDest*>(this);
        return TEditControllerQVBOBase::GetInterface(interfaceID);
    }
    // Hands out the address of a member, so the answer is valid only while this controller lives.
    Qvd_ns::ILogicID* GetLogicTreeDestID() override { return &Answer; }

    TLogicID Answer{LogicFrmFixture::Door, TLogicID::FlagLogicFct};
};

class QXMLogicFrameTest : public LogicFrmFixture
{};

TEST_F(QXMLogicFrameTest, BuildsOnTheWorkerAndShowsProgressThenTheDevice)
{
    ASSERT_TRUE(SetUpAndBuild());
    EXPECT_EQ(Host.windowTitle(), "Logic - Stage");
    // front() and back() below are undefined on an empty list, so this has to stop the test.
    ASSERT_FALSE(Titles.empty());
    EXPECT_EQ(Titles.front(), "Updating ...");
    // Only the presence of the 0% title is required; how many progress titles come between the
    // first and the last is left open.
    EXPECT_NE(std::find(Titles.begin(), Titles.end(), "Updating (0%)"), Titles.end());
    EXPECT_EQ(Titles.back(), "Logic - Stage");
    // The build ran on another thread, and the zero below shows that the builder counted no
    // touches made away from the main thread.
    EXPECT_NE(Frame->Builder().BuildThread(), Platform::MainThreadId());
    EXPECT_EQ(Frame->Builder().OffMainThreadTouches(), 0u);
    EXPECT_FALSE(Frame->Settings().Rebuild);
    const Strings top = VisibleChildren(nullptr);
    // Four entries must exist before the iterator range below is taken. Only those four are
    // compared, so further top-level nodes do not matter.
    ASSERT_GE(top.size(), 4u);
    EXPECT_EQ(Strings(top.begin(), top.begin() + 4),
              (Strings{"(none)", " Desk", "Channel OFF", "Logic Functions"}));
    // Gate comes before Door, so the sources are not sorted by name.
    EXPECT_EQ(VisibleChildren(Node({"Logic Functions"})), (Strings{"Gate.0", "Door.0"}));
    EXPECT_EQ(VisibleChildren(Node({" Desk"})), (Strings{"Key 7: Mic", "Key 3?"}));
}

TEST_F(QXMLogicFrameTest, StartsWithinTheDelayGiveOneBuild)
{
    Frame->SetupFor(1, {}, false, nullptr);
    // The test clock moves on, but not far enough for the first start to run. The second start
    // then replaces it, leaving one build and one finish.
    Clock.Advance(100'000);
    Frame->SetupFor(1, {}, true, nullptr);
    ASSERT_TRUE(WaitForBuild(0));
    EXPECT_EQ(Frame->Builder().BuildCount(), 1u);
    EXPECT_EQ(Frame->Builder().FinishCount(), 1u);
}

TEST_F(QXMLogicFrameTest, AnEditBeginningCancelsTheRunAndTheNextStartRebuilds)
{
    ASSERT_TRUE(SetUpAndBuild());
    // Taken before the new object is added, so it can show later that a cancelled run left the
    // tree as it was.
    const Strings before = VisibleChildren(Node({"Logic Functions"}));
    Catalog->AddObject(Stage->Groups[Qvlogic_ns::TLogicSourceGroup::LogicFunctions], u"Fan",
                       0x01000920, true, 6);
    // Written on the worker and read by the main thread, hence atomic.
    std::atomic<bool> inRun{false};
    // Holds the worker inside its run until the builder reports a cancel, so the edit message is
    // sure to arrive mid-build. On the main thread the hook returns at once, since waiting there
    // would block the thread that has to send the cancel.
    Catalog->OnSources = [this, &inRun] {
        if (Platform::IsMainThread())
            return;
        inRun = true;
        // The time limit lets the test fail instead of hanging if the cancel does not come.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Frame->Builder().IsCanceled() && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
    };
    const std::uint32_t finished = Frame->Builder().FinishCount();
    Frame->Refresh();
    // Waits until the worker is really inside the hook; a message sent earlier could meet a build
    // that has not begun.
    ASSERT_TRUE(Turn([&inRun] { return inRun.load(); }));
    Qxm_ctrls::TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), nullptr);
    // Action 58 with state 1 is the combination that cancels; the next test shows that changing
    // either number does not.
    params.SetActionID(58);
    (void)Platform::SendMessage(Frame->Handle(), Qxm_ctrls::QXM_WM_EC_ACTION_STATE,
                                reinterpret_cast<Platform::WPARAM>(&params), 1);
    // Without the hook the next build can run through instead of waiting for another cancel.
    Catalog->OnSources = nullptr;
    // A cancelled run is not counted as finished, and Rebuild stays set, so the frame still knows
    // that its tree is out of date.
    EXPECT_EQ(Frame->Builder().FinishCount(), finished);
    EXPECT_TRUE(Frame->Settings().Rebuild);
    // Zero means that no update is left open on the tree; otherwise it would stay frozen with its
    // old contents.
    EXPECT_EQ(Frame->VST->UpdateCount(), 0);
    EXPECT_EQ(VisibleChildren(Node({"Logic Functions"})), before);

    Frame->Rebuild();
    ASSERT_TRUE(WaitForBuild(finished));
    // The object added before the cancelled run shows up only now, after the two older ones.
    EXPECT_EQ(VisibleChildren(Node({"Logic Functions"})), (Strings{"Gate.0", "Door.0", "Fan.0"}));
    EXPECT_FALSE(Frame->Settings().Rebuild);
}

TEST_F(QXMLogicFrameTest, OtherActionsAndStatesLeaveTheBuildAlone)
{
    struct TCase
    {
        std::int32_t Action;
        Platform::LPARAM State;
    };
    // Each case differs from the cancelling pair 58 and 1 in one number: the first in the state,
    // the other two in the action.
    const TCase cases[] = {{58, 2}, {3, 1}, {100, 1}};
    for (const TCase& entry : cases) {
        Frame->SetupFor(1, {}, true, nullptr);
        Qxm_ctrls::TQXMEditCtrlDragObject params(Platform::Ui::TControlHandle(), nullptr);
        params.SetActionID(entry.Action);
        // Read after the start and before the message, so the wait below succeeds only if this
        // build gets to its end despite the message.
        const std::uint32_t finished = Frame->Builder().FinishCount();
        (void)Platform::SendMessage(Frame->Handle(), Qxm_ctrls::QXM_WM_EC_ACTION_STATE,
                                    reinterpret_cast<Platform::WPARAM>(&params), entry.State);
        EXPECT_TRUE(WaitForBuild(finished)) << entry.Action;
    }
}

TEST_F(QXMLogicFrameTest, ALargeTreeIsMappedInSlicesThatARestartDrops)
{
    auto& desk = Stage->Carriers.front();
    // Three slices' worth of keys, so mapping cannot be over after the first slice and the restart
    // below is sure to interrupt it.
    const std::uint32_t keys = 3 * Qxmlogicfrm::TQXMLogicTreeBuilder::SliceNodes;
    for (std::uint32_t index = 0; index < keys; ++index)
        desk.Keys.push_back({0, index + 10, index + 2, u"K", {}, false, 0x01100000 + index});
    Frame->SetupFor(1, {}, false, nullptr);
    // Stops as soon as mapping is under way, which means the worker's part is done and the main
    // thread has begun to fill the tree.
    ASSERT_TRUE(Turn([this] { return Frame->Builder().IsMapping(); }));
    // Only the first slice ran: the tree is still under its update.
    EXPECT_GT(Frame->VST->UpdateCount(), 0);
    EXPECT_EQ(Frame->Builder().FinishCount(), 0u);
    Frame->Rebuild();
    // Rebuild drops the remaining slices at once and closes the open tree update, before the new
    // build has run.
    EXPECT_FALSE(Frame->Builder().IsMapping());
    EXPECT_EQ(Frame->VST->UpdateCount(), 0);
    EXPECT_TRUE(Frame->Settings().Rebuild);
    ASSERT_TRUE(WaitForBuild(0));
    // Only the second run counts; the one dropped between slices never reached its finish.
    EXPECT_EQ(Frame->Builder().FinishCount(), 1u);
    // The device's carrier already had two keys, "Key 7: Mic" and "Key 3?", so the added keys plus
    // 2 must be listed.
    EXPECT_EQ(VisibleChildren(Node({" Desk"})).size(), keys + 2);
    EXPECT_EQ(Frame->Builder().OffMainThreadTouches(), 0u);
}

TEST_F(QXMLogicFrameTest, TheFocusValueIgnoresTheFlankAndSetsTheRadioButtons)
{
    // The value has flank bits that the tree's Door node lacks, so the lookup has to leave them
    // out to find it. The bits are not lost: they select the radio button and come back as flank
    // type 2.
    TLogicID current(Door | PulseOnActivate, TLogicID::FlagLogicFct);
    ASSERT_TRUE(SetUpAndBuild({}, &current));
    const Virtualtrees::PVirtualNode door = Node({"Logic Functions", "Door.0"});
    ASSERT_TRUE(door);
    EXPECT_EQ(Frame->FirstSelected(), door);
    // The parent has to be open as well, or the selected source would be out of sight.
    EXPECT_TRUE(Frame->VST->Expanded(Node({"Logic Functions"})));
    EXPECT_TRUE(Frame->PanelFlankType->isVisible());
    EXPECT_TRUE(Frame->FT_Activate->isChecked());
    EXPECT_EQ(Frame->GetFlankType(), 2);
}

TEST_F(QXMLogicFrameTest, AssignDropsTheSourceWithTheChosenFlankOnALink)
{
    TQXMLogicLink link(&Host);
    TLogicID assigned(Gate, TLogicID::FlagLogicFct);
    link.SetLogicID(&assigned);
    // Counts the link's ID events, which tells a single drop from none or a repeated one.
    int changes = 0;
    link.OnIDChange = [&changes](TQXMLogicLink*) { ++changes; };
    // Passing the link's handle makes it the frame's destination; the next check shows that the
    // link in turn knows the frame.
    ASSERT_TRUE(SetUpAndBuild({PlatformQt::ToControlHandle(&link)}, &assigned));
    EXPECT_EQ(link.Frame(), Frame.get());
    Select(Node({"Logic Functions", "Door.0"}));
    Frame->FT_Activate->setChecked(true);
    EXPECT_TRUE(Frame->Assign->isEnabled());
    // Uses the real button, so the connection to the handler is tested along with the drop.
    Frame->Assign->click();
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(link.PendingID());
    // The node supplies Door and the radio button supplies flank 2; the link receives both
    // combined in one value.
    EXPECT_EQ(link.PendingID()->GetValue(), Door | PulseOnActivate);
    EXPECT_EQ(link.PendingID()->GetFlank(), 2u);
}

TEST_F(QXMLogicFrameTest, AssignWithACategorySelectedDropsNothing)
{
    TQXMLogicLink link(&Host);
    TLogicID assigned(Gate, 0);
    link.SetLogicID(&assigned);
    int changes = 0;
    link.OnIDChange = [&changes](TQXMLogicLink*) { ++changes; };
    ASSERT_TRUE(SetUpAndBuild({PlatformQt::ToControlHandle(&link)}, &assigned));
    // "Logic Functions" only groups sources and has no value of its own to assign.
    Select(Node({"Logic Functions"}));
    EXPECT_FALSE(Frame->Assign->isEnabled());
    // Called directly because a disabled button ignores click(). The handler must therefore refuse
    // a category by itself.
    Frame->AssignClick();
    EXPECT_EQ(changes, 0);
}

TEST_F(QXMLogicFrameTest, AutoSelectNextMovesToTheNextSource)
{
    TQXMLogicLink link(&Host);
    TLogicID assigned(Gate, 0);
    link.SetLogicID(&assigned);
    ASSERT_TRUE(SetUpAndBuild({PlatformQt::ToControlHandle(&link)}, &assigned));
    // With this on, an assignment also moves the selection: from Gate.0 to Door.0, the next source
    // in tree order.
    Frame->SetAutoSelectNext(true);
    Select(Node({"Logic Functions", "Gate.0"}));
    Frame->AssignClick();
    EXPECT_EQ(Caption(Frame->FirstSelected()), "Door.0");
}

TEST_F(QXMLogicFrameTest, AGlobalLogicDestinationListsAllDevicesUntilUnchecked)
{
    // No source is set here; the global flag alone makes the frame list the sources of all
    // devices.
    TLogicID current(0, TLogicID::FlagGlobalLogic);
    ASSERT_TRUE(SetUpAndBuild({}, &current));
    EXPECT_TRUE(Frame->ShowAllDevsBox->isChecked());
    EXPECT_TRUE(Frame->ShowAllDevsPanel->isVisible());
    // Compared with the whole mask rather than with zero, so the check still holds if the setting
    // consists of several bits.
    EXPECT_EQ(Frame->SetupFlags() & Settings::AllDevicesListed, Settings::AllDevicesListed);
    EXPECT_EQ(Host.windowTitle(), "Logic - All Devices");
    EXPECT_EQ(Caption(Node({"Stage"})), "Stage");
    EXPECT_TRUE(Node({"Foyer"}));
    // The check box sits directly above the buttons.
    EXPECT_EQ(Frame->ShowAllDevsPanel->geometry().bottom() + 1, Frame->PanelButtons->y());

    // Read before the click, because the click itself starts the new build that is waited for.
    const std::uint32_t finished = Frame->Builder().FinishCount();
    Frame->ShowAllDevsBox->click();
    ASSERT_TRUE(WaitForBuild(finished));
    // Back to one device: the other device's node is gone, and the logic functions stand at the
    // top level again instead of below a device.
    EXPECT_FALSE(Node({"Foyer"}));
    EXPECT_TRUE(Node({"Logic Functions"}));
    EXPECT_EQ(Host.windowTitle(), "Logic - Stage");
    EXPECT_FALSE(Frame->ShowAllDevsBox->isChecked());
}

TEST_F(QXMLogicFrameTest, ShowingAnObjectFollowsItsDeviceWithTheControllerAsDestination)
{
    // Starts on device 2, so that the change to device 1 can only come from the message.
    ASSERT_TRUE(SetUpAndBuild({}, nullptr, 2));
    TLogicDestController controller;
    // The visualizers send the framework's base class of their controller.
    Qxm_ctrls::TQXMEditControllerBase* sender = &controller;
    const std::uint32_t finished = Frame->Builder().FinishCount();
    (void)Platform::SendMessage(
        Frame->Handle(), Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT,
        reinterpret_cast<Platform::WPARAM>(sender),
        reinterpret_cast<Platform::LPARAM>(TFakeLogicSourceCatalog::DeviceHandle(1)));
    // The device, the destination and the current value are already in place when the message
    // returns; only the selection has to wait for the build.
    EXPECT_EQ(Frame->DeviceNumber(), 1u);
    EXPECT_EQ(Frame->DestinationController(),
              static_cast<Qxm_ctrls::IQXMEditController*>(&controller));
    ASSERT_TRUE(Frame->CurrentValue());
    // Door is the answer the controller gives through its extra interface, so the frame did ask it
    // for that interface.
    EXPECT_EQ(Frame->CurrentValue()->GetValue(), Door);
    ASSERT_TRUE(WaitForBuild(finished));
    EXPECT_EQ(Caption(Frame->FirstSelected()), "Door.0");
}

TEST_F(QXMLogicFrameTest, TheApplicationPassesItsMessagesOnWithoutTheirIdsOpenedAtItsStart)
{
    // Each message must have a receiver at the application as soon as the frame exists, without
    // the test registering anything.
    for (std::uint32_t message :
         {static_cast<std::uint32_t>(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED),
          static_cast<std::uint32_t>(Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT),
          static_cast<std::uint32_t>(Qxm_ctrls::QXM_WM_EC_ACTION_STATE),
          static_cast<std::uint32_t>(Qvd_ns::QXM_WM_LOGICTREE_PROGRESS)})
        EXPECT_TRUE(App.HasMessageDispatching(message)) << message;
    (void)App.DispatchMsg(Qvd_ns::QXM_WM_LOGICTREE_PROGRESS, 42, 0);
    EXPECT_EQ(Host.windowTitle(), "Updating (42%)");
    TLogicDestController controller;
    // Converted to the base class before the cast to an integer. The receiver turns the number
    // straight back into a pointer, so an address of another part of the object would be misread
    // there.
    Qxm_ctrls::TQXMEditControllerBase* sender = &controller;
    (void)App.DispatchMsg(
        Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT, reinterpret_cast<Platform::WPARAM>(sender),
        reinterpret_cast<Platform::LPARAM>(TFakeLogicSourceCatalog::DeviceHandle(2)));
    EXPECT_EQ(Frame->DeviceNumber(), 2u);
    // Gone, the frame hears nothing more.
    Frame.reset();
    // Destroying the frame must also remove its registration, or the application would go on
    // calling a frame that no longer exists.
    EXPECT_FALSE(App.HasMessageDispatching(Qvd_ns::QXM_WM_LOGICTREE_PROGRESS));
}

TEST_F(QXMLogicFrameTest, ProjectNotificationsAndProgressMessages)
{
    ASSERT_TRUE(SetUpAndBuild());
    (void)Platform::SendMessage(Frame->Handle(), Qvd_ns::QXM_WM_LOGICTREE_PROGRESS, 42, 0);
    EXPECT_EQ(Host.windowTitle(), "Updating (42%)");
    (void)Platform::SendMessage(Frame->Handle(), Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, 3, 0);
    // Code 3 only marks the tree as out of date, whereas code 0 at the end of this test leads to a
    // finished build.
    EXPECT_TRUE(Frame->Settings().Rebuild);
    TLogicID current(Gate, 0);
    Frame->SetupFor(1, {}, false, &current);
    (void)Platform::SendMessage(
        Frame->Handle(), Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, 1,
        reinterpret_cast<Platform::LPARAM>(static_cast<Bo_ns::IQXMClass*>(&current)));
    ASSERT_TRUE(Frame->CurrentValue());
    // The frame keeps an ID object of its own instead of the caller's. After code 1 names the
    // caller's object, that own value is unset, so the frame matched the two although they are
    // different objects.
    EXPECT_NE(Frame->CurrentValue(), &current);
    EXPECT_FALSE(Frame->CurrentValue()->IsSet());
    const std::uint32_t finished = Frame->Builder().FinishCount();
    (void)Platform::SendMessage(Frame->Handle(), Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, 0, 0);
    EXPECT_TRUE(WaitForBuild(finished));
}

TEST_F(QXMLogicFrameTest, ResetAndShowHostForm)
{
    Host.hide();
    // Without a device set up there is nothing to show, so the call leaves the host hidden. After
    // SetupFor with device 1 the same call shows it.
    Frame->ShowHostForm();
    EXPECT_FALSE(Host.isVisible());
    Frame->SetupFor(1, {}, false, nullptr);
    Frame->ShowHostForm();
    EXPECT_TRUE(Host.isVisible());
    Frame->Reset();
    EXPECT_EQ(Frame->SetupFlags(), 0u);
    EXPECT_EQ(Frame->DeviceNumber(), 0u);
    // The host was visible just before the reset, so this also proves that a reset frame does not
    // leave its window open.
    Frame->ShowHostForm();
    EXPECT_FALSE(Host.isVisible());
}

TEST_F(QXMLogicFrameTest, ReleaseDestination)
{
    TQXMLogicLink link(&Host);
    Frame->SetupFor(1, {PlatformQt::ToControlHandle(&link)}, false, nullptr);
    TQXMLogicLink other(&Host);
    // Names a control that is not the frame's destination. Neither this request nor a null one may
    // release it; only the handle given to SetupFor does.
    const Qvlogic_ns::TPickerRelease foreign{nullptr, PlatformQt::ToControlHandle(&other)};
    EXPECT_FALSE(Frame->ReleaseDestination(nullptr));
    EXPECT_FALSE(Frame->ReleaseDestination(&foreign));
    const Qvlogic_ns::TPickerRelease own{nullptr, PlatformQt::ToControlHandle(&link)};
    EXPECT_TRUE(Frame->ReleaseDestination(&own));
    EXPECT_EQ(Frame->DestinationObject(), nullptr);
}

TEST_F(QXMLogicFrameTest, FormLayout)
{
    EXPECT_EQ(Frame->minimumSize(), QSize(240, 200));
    EXPECT_EQ(Frame->PanelButtons->height(), 40);
    EXPECT_EQ(Frame->PanelFlankType->height(), 61);
    EXPECT_EQ(Frame->ShowAllDevsPanel->height(), 22);
    EXPECT_FALSE(Frame->PanelFlankType->isVisible());
    EXPECT_EQ(Frame->GroupBoxFlank->title(), "is");
    // The order is the flank type: ON is 0, OFF is 1, and the two pulses are 2 and 3. The loop
    // compares each position with the button's Tag, so the list must stay in this order.
    const std::vector<std::pair<QRadioButton*, const char*>> radios{
        {Frame->FT_On, "ON"},
        {Frame->FT_Off, "OFF"},
        {Frame->FT_Activate, "Pulse on activate"},
        {Frame->FT_Deactivate, "Pulse on deactivate"}};
    for (std::size_t tag = 0; tag < radios.size(); ++tag) {
        EXPECT_EQ(radios[tag].first->text(), radios[tag].second);
        EXPECT_EQ(radios[tag].first->property("Tag").toInt(), static_cast<int>(tag));
    }
    EXPECT_TRUE(Frame->FT_On->isChecked());
    EXPECT_EQ(Frame->Assign->text(), "Assign");
    // Nothing is selected yet, so there is nothing to assign.
    EXPECT_FALSE(Frame->Assign->isEnabled());
    EXPECT_EQ(Frame->Close->text(), "Close");
    EXPECT_EQ(Frame->ShowAllDevsBox->text(), "Show All Devices");
    EXPECT_EQ(Frame->mnuFollowDestination->text(), "Auto Select");
    EXPECT_TRUE(Frame->mnuFollowDestination->isChecked());
    // Type 3 differs from the starting choice ON, which is 0, so reading it back proves that the
    // setter took effect.
    Frame->SetFlankType(3);
    EXPECT_EQ(Frame->GetFlankType(), 3);
}

TEST_F(QXMLogicFrameTest, GoldenFrameWithTheFlankPanel)
{
    // A logic function as the current value selects Gate and brings up the flank panel, which is
    // hidden in a frame that has not been set up.
    TLogicID current(Gate, TLogicID::FlagLogicFct);
    ASSERT_TRUE(SetUpAndBuild({}, &current));
    ExpectMatchesGolden(*Frame, "logic_frame");
}

}  // namespace
}  // namespace Testing
