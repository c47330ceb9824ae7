/*
 * Checks how a controller obtains, draws and gives up the visualizer for a GUI control. A
 * controller is never handed the recording factory; creating the factory is enough for later
 * bindings to use it. SetGUIControl asks it for a view, and UpdateVisualizer draws that view. The
 * first UpdateVisualizer call also marks the point from which new bindings are drawn at once. The
 * factory and its views write to a shared log, whose order of entries the tests compare.
 */
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qxm_ctrls;
using Platform::Ui::TControlHandle;
using testing::ElementsAre;
using Testing::TCallLog;
using Testing::TRecordingVisualizerFactory;
using Testing::TTestController;

namespace {

// Only the addresses of these two variables are used, as two distinct handles that are not null.
int TreeControl = 0;
int ComboControl = 0;

const TControlHandle Tree{&TreeControl};
const TControlHandle Combo{&ComboControl};

/// Records what the controller tells it after the factory was asked.
class TReportingController : public TTestController
{
public:
    using TTestController::TTestController;
    // Keeps each call with its flag, including those with a null visualizer, so refusals can be
    // checked as well.
    void DoOnSetVisualizer(IVisualizer* visualizer, bool flag) override
    {
        Reports.push_back({visualizer, flag});
    }
    struct TReport
    {
        IVisualizer* Visualizer;
        bool Flag;
    };
    std::vector<TReport> Reports;
};

class ControllerView : public Testing::TQXMDataTest
{
protected:
    TCallLog Log;
};

TEST_F(ControllerView, NoFactoryOrNoControlMeansNoVisualizer)
{
    // Built while no factory exists, so even a valid control cannot be bound.
    TTestController controller(nullptr, nullptr);
    EXPECT_FALSE(controller.SetGUIControl(Tree, false));
    EXPECT_EQ(controller.GetVisualizer(), nullptr);
    TRecordingVisualizerFactory factory(&Log);
    // An empty handle counts as a successful unbinding and returns true, while a control refused
    // by the factory returns false. Both end with no visualizer.
    EXPECT_TRUE(controller.SetGUIControl(TControlHandle{}, false));
    EXPECT_EQ(controller.GetVisualizer(), nullptr);
    // A control the factory does not know gets none either.
    factory.Refuse(Combo);
    EXPECT_FALSE(controller.SetGUIControl(Combo, false));
    EXPECT_EQ(factory.MadeCount(), 0);
}

TEST_F(ControllerView, TheInitialisationRecordBindsItsControl)
{
    TRecordingVisualizerFactory factory(&Log);
    const Bo_ns::TQXMEditCtrlBaseInit init(Tree);
    TReportingController controller(nullptr, &init);
    ASSERT_NE(controller.GetVisualizer(), nullptr);
    EXPECT_EQ(controller.GetVisualizer()->GetControl(), Tree);
    EXPECT_EQ(factory.Last()->Controller(), &controller);
    // A view not yet shown is not drawn on binding.
    EXPECT_THAT(Log.Actions(), ElementsAre("vis1.Create"));
    // The binding during construction runs before the subclass exists, so only later
    // bindings reach its hook.
    EXPECT_TRUE(controller.Reports.empty());
}

TEST_F(ControllerView, TheHookHearsEveryAnswerOfTheFactory)
{
    TRecordingVisualizerFactory factory(&Log);
    factory.Refuse(Combo);
    TReportingController controller(nullptr, nullptr);
    ASSERT_TRUE(controller.SetGUIControl(Tree, true));
    EXPECT_FALSE(controller.SetGUIControl(Combo, false));
    ASSERT_EQ(controller.Reports.size(), 2u);
    EXPECT_NE(controller.Reports[0].Visualizer, nullptr);
    EXPECT_TRUE(controller.Reports[0].Flag);
    // A refusal is reported too, as a null visualizer, so a subclass learns that its former view
    // is gone.
    EXPECT_EQ(controller.Reports[1].Visualizer, nullptr);
    EXPECT_FALSE(controller.Reports[1].Flag);
}

TEST_F(ControllerView, SameControlKeepsItsVisualizer)
{
    TRecordingVisualizerFactory factory(&Log);
    TTestController controller(nullptr, nullptr);
    EXPECT_TRUE(controller.SetGUIControl(Tree, false));
    IVisualizer* first = controller.GetVisualizer();
    // The second call differs only in its flag, which is not enough to replace the view.
    EXPECT_TRUE(controller.SetGUIControl(Tree, true));
    EXPECT_EQ(controller.GetVisualizer(), first);
    EXPECT_EQ(factory.MadeCount(), 1);
}

TEST_F(ControllerView, AnotherControlDetachesAndDestroysTheOldOneFirst)
{
    TRecordingVisualizerFactory factory(&Log);
    TTestController controller(nullptr, nullptr);
    ASSERT_TRUE(controller.SetGUIControl(Tree, false));
    Log.Calls.clear();
    EXPECT_TRUE(controller.SetGUIControl(Combo, false));
    // The old view is detached and destroyed before the new one is created, so the controller
    // never has two at a time.
    EXPECT_THAT(Log.Actions(), ElementsAre("vis1.DetachController", "vis1.Destroy", "vis2.Create"));
    EXPECT_EQ(controller.GetVisualizer()->GetControl(), Combo);
}

TEST_F(ControllerView, AShownViewIsDrawnAtOnceWithTheUpdateBitSet)
{
    TRecordingVisualizerFactory factory(&Log);
    TTestController controller(nullptr, nullptr);
    // With no view bound this draws nothing, but it starts the controller. Without this call the
    // binding below would log only "vis1.Create".
    controller.UpdateVisualizer();
    EXPECT_TRUE(Log.Actions().empty());
    ASSERT_TRUE(controller.SetGUIControl(Tree, false));
    EXPECT_THAT(Log.Actions(), ElementsAre("vis1.Create", "vis1.UpdateView(own)"));
    // The state is captured while the view draws. The bit must be set then and gone again once the
    // call returns.
    EXPECT_NE(factory.Last()->StateDuringUpdate & ecsVisualizerUpdate, 0u);
    EXPECT_EQ(controller.GetState() & ecsVisualizerUpdate, 0u);
    // UpdateVisualizer draws through the bound one the same way.
    Log.Calls.clear();
    // Reset so that the check below cannot pass on the value left from the first drawing.
    factory.Last()->StateDuringUpdate = 0;
    controller.UpdateVisualizer();
    EXPECT_THAT(Log.Actions(), ElementsAre("vis1.UpdateView(own)"));
    EXPECT_NE(factory.Last()->StateDuringUpdate & ecsVisualizerUpdate, 0u);
    EXPECT_EQ(controller.GetState() & ecsVisualizerUpdate, 0u);
}

TEST_F(ControllerView, AnUpdateInsideAnUpdateKeepsTheOuterBit)
{
    TRecordingVisualizerFactory factory(&Log);
    TTestController controller(nullptr, nullptr);
    ASSERT_TRUE(controller.SetGUIControl(Tree, false));
    // Stands for an update already in progress. The inner update must put the former state back;
    // clearing the bit outright would end the outer one's mark too early.
    controller.SetStateWord(ecsVisualizerUpdate);
    controller.UpdateVisualizer();
    EXPECT_EQ(controller.GetState(), ecsVisualizerUpdate);
}

TEST_F(ControllerView, NullUnbindsEvenAViewWhoseControlWentAway)
{
    TRecordingVisualizerFactory factory(&Log);
    TTestController controller(nullptr, nullptr);
    ASSERT_TRUE(controller.SetGUIControl(Tree, false));
    // The view's own control is gone, so a request for no control must not be taken as "nothing
    // changed" and leave the view bound.
    factory.Last()->LoseControl();
    EXPECT_TRUE(controller.SetGUIControl(TControlHandle{}, false));
    EXPECT_EQ(controller.GetVisualizer(), nullptr);
}

TEST_F(ControllerView, NullUnbindsTheView)
{
    TRecordingVisualizerFactory factory(&Log);
    TTestController controller(nullptr, nullptr);
    ASSERT_TRUE(controller.SetGUIControl(Tree, false));
    Log.Calls.clear();
    EXPECT_TRUE(controller.SetGUIControl(TControlHandle{}, false));
    EXPECT_EQ(controller.GetVisualizer(), nullptr);
    EXPECT_THAT(Log.Actions(), ElementsAre("vis1.DetachController", "vis1.Destroy"));
}

TEST_F(ControllerView, AControlGivenAtConstructionGetsTheViewHookWhenTheControllerStarts)
{
    TRecordingVisualizerFactory factory(&Log);
    const Bo_ns::TQXMEditCtrlBaseInit init(Tree);
    TReportingController controller(nullptr, &init);
    ASSERT_NE(controller.GetVisualizer(), nullptr);
    // While the base was being built the subclass's hook could not be reached.
    EXPECT_TRUE(controller.Reports.empty());
    // A virtual call made while the base class is being constructed does not reach the subclass,
    // so the hook is made up for on the first update.
    controller.UpdateVisualizer();
    ASSERT_EQ(controller.Reports.size(), 1u);
    EXPECT_EQ(controller.Reports[0].Visualizer, controller.GetVisualizer());
    controller.UpdateVisualizer();
    EXPECT_EQ(controller.Reports.size(), 1u) << "once";

    // A view bound later gets the hook at once.
    TReportingController later(nullptr, &init);
    EXPECT_TRUE(later.SetGUIControl(Combo, false));
    ASSERT_EQ(later.Reports.size(), 1u);
    EXPECT_EQ(later.Reports[0].Visualizer, later.GetVisualizer());
    later.UpdateVisualizer();
    // Binding Combo already called the hook, so the first update must not deliver the call still
    // owed for Tree.
    EXPECT_EQ(later.Reports.size(), 1u);
}

}  // namespace
