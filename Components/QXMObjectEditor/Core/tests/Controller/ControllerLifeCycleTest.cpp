/*
 * Checks what an edit controller sets up, takes over and lets go of between construction and
 * destruction. The tests build controllers with recording masters, slaves, containers and
 * visualizers that share one call log, destroy or rebind them, and compare the logged order. They
 * also check that the hidden window goes with its controller and that failing partners do not cut
 * the teardown short. The last two tests follow who owns the auto selector, which the controller
 * destroys only if it made it itself.
 */
#include <Components/QXMObjectEditor/Core/Container/AutoSelectFirst.h>
#include <Components/QXMObjectEditor/Core/Controller/AutoSelectIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingSlave.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestApplication.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace Qxm_ctrls;
using testing::ElementsAre;
using Testing::TCallLog;
using Testing::TRecordingSlave;
using Testing::TTestController;

namespace {

// Serves only as an address for the control handles below; its value is never read.
int LifeCycleControl = 0;

/// Counts how often it is destroyed.
class TCountingAutoSelect : public IAutoSelectBase
{
public:
    // The counter belongs to the test and must outlive the selector, which writes to it when
    // destroyed.
    explicit TCountingAutoSelect(int& destroyed)
        : FDestroyed(destroyed)
    {}
    ~TCountingAutoSelect() override { ++FDestroyed; }
    // This and the other overrides do nothing, so the destruction counter is the one thing a test
    // can observe.
    void
    PerformSelect(TQXMEditControllerBase*, const TECIndexSet*, TQXMEditControllerAction&) override
    {}
    std::int32_t FindSelectableIndex(
        TQXMEditControllerBase*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override
    {
        return -1;
    }
    void SaveSelectionInfos(TQXMEditControllerBase*) override {}
    bool GetSelectionInfos(TQXMEditControllerBase*, TECIndexSet&) override { return false; }
    void ClearSelectionInfos() override {}
    bool GetSelectionInfosOfUID(const Bo_ns::TUID&, TECIndexSet&) override { return false; }

private:
    int& FDestroyed;
};

// Supplies just the log, which outlives whatever a test creates; each test builds its own
// controller because destruction is the step under test.
class ControllerLifeCycle : public Testing::TQXMDataTest
{
protected:
    TCallLog Log;
};

TEST_F(ControllerLifeCycle, TheHiddenWindowLivesWithTheController)
{
    auto controller = std::make_unique<TTestController>(nullptr, nullptr, "ctrl", &Log);
    // The handle is copied out beforehand, as the controller can no longer be asked for it once it
    // is destroyed.
    const Platform::HWND window = controller->GetWindowHandle();
    ASSERT_NE(window, 0u);
    // SendMessage returns the handler's own result, here 1. WM_USER is 1024, so the message number
    // is 1024 + 211 = 1235, the number expected in the log below.
    EXPECT_TRUE(Platform::IsWindow(window));
    // Its procedure is the controller's message handler.
    EXPECT_EQ(Platform::SendMessage(window, Platform::WM_USER + 211, 7, 0), 1);
    controller.reset();
    EXPECT_FALSE(Platform::IsWindow(window));
    EXPECT_THAT(Log.Calls, ElementsAre("ctrl.DoHandleECMsg(1235)"));
}

TEST_F(ControllerLifeCycle, DestructionReleasesMastersSlavesViewAndWindowInOrder)
{
    Testing::TRecordingVisualizerFactory factory(&Log);
    TTestController master(nullptr, nullptr, "master", &Log);
    TTestController linked(nullptr, nullptr, "linked", &Log);
    TRecordingSlave first("slave1", Log);
    TRecordingSlave second("slave2", Log);
    const Platform::Ui::TControlHandle tree{&LifeCycleControl};
    const Bo_ns::TQXMEditCtrlBaseInit init(tree);
    auto controller = std::make_unique<TTestController>(nullptr, &init);
    // Master, linked master and slaves are entered directly into the controller's data, so the
    // other side is not told of the link and the teardown calls are what gets logged.
    controller->SetMasterDirectly(&master);
    controller->TestData().Masters[&linked].Reasons = surContext;
    // The slaves are told in the order of their addresses.
    TRecordingSlave* low = &first < &second ? &first : &second;
    TRecordingSlave* high = low == &first ? &second : &first;
    controller->TestData().Slaves = {&first, &second};
    const Platform::HWND window = controller->GetWindowHandle();
    Log.Calls.clear();

    controller.reset();

    // Turns the address order back into log names: if second has the lower address, slave2 is
    // expected before slave1.
    const std::string lowName = low == &first ? "slave1" : "slave2";
    const std::string highName = high == &first ? "slave1" : "slave2";
    // The visualizer goes while the window still exists; both are gone afterwards.
    EXPECT_THAT(Log.Actions(),
                ElementsAre("master.RemoveSlave", "linked.RemoveSlave",
                            lowName + ".DetachFromMaster", highName + ".DetachFromMaster",
                            "vis1.DetachController", "vis1.Destroy"));
    EXPECT_FALSE(Platform::IsWindow(window));
}

/// A master whose RemoveSlave throws.
class TFailingMaster : public TTestController
{
public:
    using TTestController::TTestController;
    // The base call comes first so that the attempt is logged before the exception leaves; the
    // tests can then count refused calls too.
    bool RemoveSlave(IQXMEditControllerSlave* slave) override
    {
        (void)TTestController::RemoveSlave(slave);
        throw std::runtime_error("master refuses");
    }
};

TEST_F(ControllerLifeCycle, FailingMastersAndSlavesDoNotStopTheOthersBeingTold)
{
    Testing::TRecordingVisualizerFactory factory(&Log);
    TFailingMaster failing(nullptr, nullptr, "failing", &Log);
    TTestController other(nullptr, nullptr, "other", &Log);
    TRecordingSlave first("slaveA", Log);
    TRecordingSlave second("slaveB", Log);
    // The one visited first fails, whichever address comes first.
    TRecordingSlave* low = &first < &second ? &first : &second;
    // The failure has to hit the first slave visited. If the last one failed, the test would not
    // show that the loop carries on after an exception.
    low->FailOnDetach = true;
    const Bo_ns::TQXMEditCtrlBaseInit init(Platform::Ui::TControlHandle{&LifeCycleControl});
    auto controller = std::make_unique<TTestController>(nullptr, &init);
    controller->SetMasterDirectly(&failing);
    // The failing master is entered a second time, now as a linked one, so that both release paths
    // meet an exception.
    controller->TestData().Masters[&failing].Reasons = surContext;
    controller->TestData().Masters[&other].Reasons = surContext;
    controller->TestData().Slaves = {&first, &second};
    const Platform::HWND window = controller->GetWindowHandle();
    Log.Calls.clear();

    // A destructor is noexcept by default, so an exception escaping from it would end the program;
    // the controller has to catch each failure itself.
    EXPECT_NO_THROW(controller.reset());

    // Once as its master, once as one of the masters it links to.
    EXPECT_EQ(Log.Count("failing.RemoveSlave"), 2);
    // Counts are compared here rather than the order, since what matters is that each partner is
    // still reached.
    EXPECT_EQ(Log.Count("other.RemoveSlave"), 1);
    EXPECT_EQ(Log.Count("slaveA.DetachFromMaster"), 1);
    EXPECT_EQ(Log.Count("slaveB.DetachFromMaster"), 1);
    EXPECT_EQ(Log.Count("vis1.Destroy"), 1);
    EXPECT_FALSE(Platform::IsWindow(window));
}

TEST_F(ControllerLifeCycle, BoundMovedAndDestroyed)
{
    Testing::TRecordingVisualizerFactory factory(&Log);
    Testing::TRecordingECContainer a("ECC-A", &Log);
    Testing::TRecordingECContainer b("ECC-B", &Log);
    const Bo_ns::TQXMEditCtrlBaseInit init(Platform::Ui::TControlHandle{&LifeCycleControl});
    auto controller = std::make_unique<TTestController>(&a, &init, "ctrl", &Log);
    controller->UpdateVisualizer();
    // The new container adds the controller before the old one removes it, as the log below shows,
    // so it is never without an owner during the move.
    controller->SetOwner(&b);
    // The test removes the controller from its second owner before destroying it, so the
    // destruction itself has just the visualizer and the window left to release.
    const Platform::HWND window = controller->GetWindowHandle();
    (void)b.RemoveController(controller.get());
    controller.reset();
    EXPECT_THAT(Log.Actions(),
                ElementsAre("ECC-A.AddController", "vis1.Create", "vis1.UpdateView(own)",
                            "ECC-B.AddController", "ECC-A.RemoveController",
                            "ctrl.DoOnReleaseOwner", "ECC-B.RemoveController",
                            "ctrl.DoOnReleaseOwner", "vis1.DetachController", "vis1.Destroy"));
    EXPECT_FALSE(Platform::IsWindow(window));
}

TEST_F(ControllerLifeCycle, TheApplicationHearsNothingOfAControllersLife)
{
    // Announcing controllers is the product container's business, not the base's.
    Testing::TTestApplication app;
    Testing::TRecordingECContainer owner("ECC-A");
    {
        // The inner scope ends the controller's life before the check, so construction, release
        // from the owner and destruction are all covered.
        TTestController controller(&owner, nullptr);
        controller.SetOwner(nullptr);
    }
    EXPECT_TRUE(app.Received.empty());
}

TEST_F(ControllerLifeCycle, SetAutoSelectOwnsOnlyWhatTheControllerMade)
{
    int destroyed = 0;
    TTestController controller(nullptr, nullptr);
    // The test is the giver here and keeps the duty to delete this selector.
    auto* given = new TCountingAutoSelect(destroyed);
    EXPECT_TRUE(controller.SetAutoSelect(given));
    // The result tells whether anything changed: setting the same selector again returns false.
    EXPECT_FALSE(controller.SetAutoSelect(given));
    EXPECT_EQ(controller.GetAutoSelect(), given);
    // Replacing a given one leaves it to its giver.
    TCountingAutoSelect other(destroyed);
    EXPECT_TRUE(controller.SetAutoSelect(&other));
    // Still 0, since replacing a given selector must not destroy it; the delete that follows would
    // otherwise free it twice.
    EXPECT_EQ(destroyed, 0);
    delete given;
    EXPECT_EQ(destroyed, 1);
    // One the controller made is its own, marked in the state word, and goes when replaced.
    EXPECT_TRUE(controller.SetAutoSelect(nullptr));
    IAutoSelectBase* made = controller.GetAutoSelect();
    EXPECT_NE(dynamic_cast<TAutoSelectFirst*>(made), nullptr);
    EXPECT_NE(controller.GetState() & ecsOwnAutoSelect, 0u);
    auto* replacement = new TCountingAutoSelect(destroyed);
    EXPECT_TRUE(controller.SetAutoSelect(replacement));
    // The bit must go along with the controller's own selector, or the given replacement would
    // count as owned.
    EXPECT_EQ(controller.GetState() & ecsOwnAutoSelect, 0u);
    EXPECT_EQ(destroyed, 1);
    // Null is set before the delete so that the controller has let go of the replacement by the
    // time it is freed. The count then goes from 1 to 2 through the test's delete alone.
    EXPECT_TRUE(controller.SetAutoSelect(nullptr));
    delete replacement;
    EXPECT_EQ(destroyed, 2);
}

TEST_F(ControllerLifeCycle, OverwritingTheStateWordDoesNotLoseTheOwnAutoSelector)
{
    // What the controller made it destroys itself, whatever became of the state word's bit.
    TTestController controller(nullptr, nullptr);
    // A new controller already has a selector, although none was ever set.
    ASSERT_NE(controller.GetAutoSelect(), nullptr);
    // Wipes the ownership bit, so the replacement below has to work without relying on it.
    controller.SetStateWord(0);
    EXPECT_TRUE(controller.SetAutoSelect(nullptr));
    EXPECT_NE(controller.GetAutoSelect(), nullptr);
    // Wiped once more, so that the destructor also meets a self-made selector whose bit is
    // missing.
    controller.SetStateWord(0);
}

}  // namespace
