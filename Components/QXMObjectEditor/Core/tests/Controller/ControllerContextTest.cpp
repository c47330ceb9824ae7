/*
 * Checks how a controller sets, gives up and finds again its context object. SetContext does its
 * work under the GUI lock, and UpdateContext first resolves the object and then sets it with
 * force. Resolving asks, in this order, the event, the selecting controller or the master, and the
 * saved address; a second event may still change the result. Many tests use the setters ending in
 * Directly to bring a controller into a state without running the code under test, and undo such
 * links by hand.
 */
#include <Components/QXMObjectEditor/Core/Controller/AutoSelectIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingAutoSelect.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestApplication.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qxm_ctrls;
using testing::ElementsAre;
using Testing::TCallLog;
using Testing::TRecordingAutoSelect;
using Testing::TResolvingApplication;
using Testing::TTestController;
using Testing::TTestElement;
using Testing::TTestElements;

namespace {

// Only its address is used, as a handle that is not null; the number itself is not read.
int ContextControl = 0;
const Platform::Ui::TControlHandle ContextView{&ContextControl};

/// Counts its GUI locks and can fail in the middle of a context change.
class TLockingController : public TTestController
{
public:
    using TTestController::TTestController;
    // The base method is not called, here or in UnlockGUI. The final unlock therefore does not
    // refresh the view, and the pending bits stay visible to the tests.
    void LockGUI() override
    {
        ++Locks;
        ++Depth;
    }
    void UnlockGUI() override
    {
        ++Unlocks;
        --Depth;
        // Keeps the state word as it is at the moment of the unlock, so a test can tell what had
        // already ended by then.
        StateAtUnlock = GetState();
    }
    bool InitContext(TQXMEditControllerBase* remote) override
    {
        // Counted before the possible throw, so failed attempts are included.
        ++InitCount;
        if (FailInit)
            throw std::runtime_error("context refused");
        return TTestController::InitContext(remote);
    }
    int Locks = 0;
    int Unlocks = 0;
    int Depth = 0;
    int InitCount = 0;
    std::uint32_t StateAtUnlock = 0;
    bool FailInit = false;
};

Bo_ns::TUID UIDOf(const Bo_ns::IBlockObject& object)
{
    Bo_ns::TUID uid;
    (void)object.GetUID(uid);
    return uid;
}

// Supplies a small tree: "first" with one child, and "second". Elements and Inner serve as two
// different contexts whose addresses can be told apart.
class ControllerContext : public Testing::TQXMDataTest
{
protected:
    ControllerContext()
    {
        TTestElement* first = Elements.Add(u"first");
        (void)Elements.Add(u"second");
        (void)first->AddChild(u"child");
        // A context of its own address deeper than the vector's.
        Inner = first->Children();
    }

    // Declared before AutoSelect, which takes a reference to it; members are built in the order of
    // their declaration.
    TCallLog Log;
    TRecordingAutoSelect AutoSelect{Log};
    TTestElements Elements;
    // Not owned: this is the child list of "first" and lives as long as Elements does.
    Bo_ns::IBlockObject* Inner = nullptr;
};

// Setting the context it already has is a no-op, unless it is forced. The first call shows what a
// full setup costs; the second must add nothing to it, and the forced third must repeat it
// completely.
TEST_F(ControllerContext, TheSameContextWithoutForceOrRemoteTouchesNothing)
{
    Testing::TRecordingVisualizerFactory factory(&Log);
    const Bo_ns::TQXMEditCtrlBaseInit init(ContextView);
    TLockingController controller(nullptr, &init);
    controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    (void)controller.SetAutoSelect(&AutoSelect);
    int changes = 0;
    controller.FOnContextChanged = [&changes](TQXMEditControllerBase*) { ++changes; };
    controller.SetContext(&Elements, false, nullptr);
    ASSERT_EQ(controller.GetContext(), &Elements);
    EXPECT_EQ(changes, 1);
    // The number of locks for one setup is measured and not assumed, so the forced call can be
    // checked against twice this value.
    const int locks = controller.Locks;
    EXPECT_GT(locks, 0);
    Log.Calls.clear();

    controller.SetContext(&Elements, false, nullptr);
    EXPECT_TRUE(Log.Calls.empty());  // neither the view nor the auto-selector heard anything
    EXPECT_EQ(controller.Locks, locks);
    EXPECT_EQ(controller.InitCount, 1);
    EXPECT_EQ(changes, 1);
    // Forced, the same context is set up again.
    controller.SetContext(&Elements, true, nullptr);
    EXPECT_EQ(controller.Locks, 2 * locks);
    EXPECT_EQ(controller.InitCount, 2);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(controller.Depth, 0);
}

// The state word is looked at twice: at the unlock, where the bit for the running change must be
// gone already, and afterwards, where the two pending bits must still be there for the refresh.
TEST_F(ControllerContext, AContextChangeRunsUnderOneLockAndLeavesItsPendingBits)
{
    TLockingController controller(nullptr, nullptr);
    controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    controller.SetContext(&Elements, false, nullptr);
    EXPECT_EQ(controller.Depth, 0);
    // The context change itself has ended by the unlock; the view's refresh is pending.
    EXPECT_EQ(controller.StateAtUnlock & ecsSetContext, 0u);
    EXPECT_EQ(controller.GetState() & (ecsGUIChangePending | ecsSelectionChangePending),
              ecsGUIChangePending | ecsSelectionChangePending);
}

// In cmOff any context given is treated as none. Without force that is no change and no lock is
// taken; with force the setup runs, yet it also ends without a context.
TEST_F(ControllerContext, SwitchedOffAContextIsNone)
{
    for (Bo_ns::IBlockObject* context : {static_cast<Bo_ns::IBlockObject*>(&Elements),
                                         static_cast<Bo_ns::IBlockObject*>(nullptr)}) {
        TLockingController controller(nullptr, nullptr);
        ASSERT_EQ(controller.GetControllerMode(), TQXMControllerMode::cmOff);
        // No change from none to none: nothing happens at all.
        controller.SetContext(context, false, nullptr);
        EXPECT_EQ(controller.GetContext(), nullptr);
        EXPECT_EQ(controller.Locks, 0);
        controller.SetContext(context, true, nullptr);
        EXPECT_EQ(controller.GetContext(), nullptr);
        EXPECT_GT(controller.Locks, 0);
        EXPECT_EQ(controller.Depth, 0);
        EXPECT_EQ(controller.GetContextList()->GetName(), u"ECBaseDummy");
        EXPECT_EQ(controller.TestData().Infos.size(), 0u);
    }
}

// A slave that gets its context from its master does not choose a selection of its own. Only the
// remote passed to SetContext decides this: with another controller or with none, the same slave
// does auto-select.
TEST_F(ControllerContext, ASlaveOfTheMasterDoesNotAutoSelect)
{
    TTestController master(nullptr, nullptr, "master");
    TTestController other(nullptr, nullptr, "other");
    master.SetContextDirectly(&Elements);
    const struct
    {
        TQXMEditControllerBase* Remote;
        bool AutoSelects;
    } cases[] = {{&master, false}, {&other, true}, {nullptr, true}};
    for (const auto& c : cases) {
        TTestController slave(nullptr, nullptr, "slave");
        slave.SetMasterDirectly(&master);
        slave.SetModeDirectly(TQXMControllerMode::cmEdit);
        (void)slave.SetAutoSelect(&AutoSelect);
        Log.Calls.clear();
        // Held open, the lock shows what the last unlock will announce.
        slave.LockGUI();
        slave.SetContext(&Elements, false, c.Remote);
        EXPECT_EQ(Log.Count("auto.PerformSelect"), c.AutoSelects ? 1 : 0);
        // The master's selection is taken without notification: the selection stays unannounced.
        EXPECT_EQ(slave.GetState() & ecsSelectionChangePending, ecsSelectionChangePending);
        slave.UnlockGUI();
        (void)slave.SetAutoSelect(nullptr);
    }
}

// Turning the option off stops the selecting, not the saving. Comparing the whole log shows that
// PerformSelect was not called.
TEST_F(ControllerContext, WithoutOptionThreeNobodyAutoSelects)
{
    TTestController controller(nullptr, nullptr);
    controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    controller.GetOptions()->Exclude(ecoAutoSelectFirst);
    (void)controller.SetAutoSelect(&AutoSelect);
    controller.SetContext(&Elements, false, nullptr);
    // The selection of the old context is saved all the same.
    EXPECT_THAT(Log.Calls, ElementsAre("auto.SaveSelectionInfos"));
}

// The address of the new context is saved in edit and restore mode. While the controller
// hibernates or wakes up the saved address is left as it was, here equal to a fresh, empty one,
// although the context itself is set in all four modes.
TEST_F(ControllerContext, TheSavedAddressIsTheContextsInEditAndRestore)
{
    const struct
    {
        TQXMControllerMode Mode;
        bool Written;
    } cases[] = {
        {TQXMControllerMode::cmEdit, true},
        {TQXMControllerMode::cmRestore, true},
        {TQXMControllerMode::cmHibernate, false},
        {TQXMControllerMode::cmWakeUp, false},
    };
    const Bo_ns::TUID expected = UIDOf(*Inner);
    // Makes sure that the address really has three parts before it is used for comparison.
    ASSERT_EQ(expected.Size(), 3u);
    for (const auto& c : cases) {
        TTestController controller(nullptr, nullptr);
        controller.SetModeDirectly(c.Mode);
        controller.SetContext(Inner, false, nullptr);
        EXPECT_EQ(controller.GetContext(), Inner);
        const Bo_ns::TUID& saved = *controller.GetSavedContextUID();
        EXPECT_EQ(saved.ToText(), c.Written ? expected.ToText() : Bo_ns::TUID().ToText())
            << static_cast<int>(c.Mode);
    }
}

// Giving up the context on behalf of a remote saves the address of the old context, even in
// hibernate mode, where setting a context saves none. With that address the context can be looked
// up again later.
TEST_F(ControllerContext, AContextGivenUpForARemoteLeavesItsAddress)
{
    TTestController remote(nullptr, nullptr, "remote");
    TTestController controller(nullptr, nullptr);
    controller.SetModeDirectly(TQXMControllerMode::cmHibernate);
    // Set past SetContext, so the address found at the end can only come from the call that gives
    // the context up.
    controller.SetContextDirectly(Inner);
    controller.SetContext(nullptr, false, &remote);
    EXPECT_EQ(controller.GetContext(), nullptr);
    EXPECT_EQ(controller.GetSavedContextUID()->ToText(), UIDOf(*Inner).ToText());
}

// An exception during setup reaches the caller, but the lock is released and the bit for the
// running change is cleared on the way out. Otherwise the view would stay locked for good.
TEST_F(ControllerContext, AFailedSetUpStillUnlocksAndEndsTheChange)
{
    TLockingController controller(nullptr, nullptr);
    controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    controller.FailInit = true;
    EXPECT_THROW(controller.SetContext(&Elements, false, nullptr), std::runtime_error);
    EXPECT_EQ(controller.Locks, 1);
    EXPECT_EQ(controller.Depth, 0);
    EXPECT_EQ(controller.GetState() & ecsSetContext, 0u);
}

// The second UpdateContext resolves the same object as the first. Without force SetContext would
// stop at once and the count would stay at 1.
TEST_F(ControllerContext, UpdateContextSetsWhatItResolvesForced)
{
    TLockingController controller(nullptr, nullptr);
    TTestController master(nullptr, nullptr, "master");
    controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    controller.SetMasterDirectly(&master);
    master.SetContextDirectly(&Elements);
    controller.UpdateContext(nullptr);
    EXPECT_EQ(controller.GetContext(), &Elements);
    controller.UpdateContext(nullptr);
    EXPECT_EQ(controller.InitCount, 2);  // forced: the same context again
    // The master was declared after the controller and is destroyed first, so the pointer to it is
    // taken out here.
    controller.SetMasterDirectly(nullptr);
}

// The view gets its options from the controller's, as one number for the whole set. They are sent
// once by _InitOptions and once more with each new context, which the second half of the loop
// checks.
TEST_F(ControllerContext, TheViewTakesTheOptionsOfTheControllersOptions)
{
    const Bo_ns::TQXMEditCtrlBaseInit init(ContextView);
    const struct
    {
        std::uint32_t Option;
        const char* Call;
    } cases[] = {
        {ecoTreeMode, "vis1.SetViewOptions(3)"},
        {ecoOwnerDrawElements, "vis1.SetViewOptions(13)"},
        {ecoActionRows, "vis1.SetViewOptions(9)"},
        {ecoAutoSelectFirst, "vis1.SetViewOptions(1)"},
    };
    for (const auto& c : cases) {
        Testing::TRecordingVisualizerFactory factory(&Log);
        TTestController controller(nullptr, &init);
        controller.SetModeDirectly(TQXMControllerMode::cmEdit);
        controller.GetOptions()->Include(c.Option);
        // The factory and the controller may have logged calls while they were set up; the exact
        // comparison below wants the one call of _InitOptions.
        Log.Calls.clear();
        controller._InitOptions();
        EXPECT_THAT(Log.Actions(), ElementsAre(c.Call));
        Log.Calls.clear();
        controller.SetContext(&Elements, false, nullptr);
        EXPECT_EQ(Log.Count(c.Call), 1);
    }
}

/// Answers the element index and the saved selection the auto-selection asks for.
class TSelectingController : public TTestController
{
public:
    using TTestController::FOnGetDefaultSelection;
    using TTestController::TTestController;
    // Answers 4 for the known element and -1 for others, while the restored selection is 9. The
    // index in the result thus tells which source it came from.
    std::int32_t IndexOfElement(Bo_ns::IQXMEditObject* object) override
    {
        return object == Known ? 4 : -1;
    }
    // Adds its index even when it answers false, so a test has to look at the return value to know
    // whether the restore decided.
    bool RestoreAutoSelection(TECIndexSet& indices) override
    {
        ++Restores;
        indices.insert(9);
        return RestoreDecides;
    }
    Bo_ns::IQXMEditObject* Known = nullptr;
    int Restores = 0;
    bool RestoreDecides = true;
};

// The default named by the event wins, and then the saved selection is not even asked. If the
// event declines, or the caller does not want the default, RestoreAutoSelection decides, and its
// answer becomes the result.
TEST_F(ControllerContext, TheAutoSelectionTakesTheDefaultOrTheSavedSelection)
{
    TSelectingController controller(nullptr, nullptr);
    TTestElement known;
    controller.Known = &known;
    TECIndexSet indices;
    // The event decides on the object it names.
    controller.FOnGetDefaultSelection = [&known](TQXMEditControllerBase*,
                                                 Bo_ns::IQXMEditObject*& object) {
        EXPECT_EQ(object, nullptr);  // the base offers none
        object = &known;
        return true;
    };
    EXPECT_TRUE(controller.GetAutoSelectIndex(indices, true));
    // The event names an object, and IndexOfElement turns it into the index that goes into the
    // set.
    EXPECT_EQ(indices, TECIndexSet{4});
    EXPECT_EQ(controller.Restores, 0);
    // Undecided, or without the default, the saved selection decides.
    controller.FOnGetDefaultSelection = [](TQXMEditControllerBase*, Bo_ns::IQXMEditObject*&) {
        return false;
    };
    indices.clear();
    EXPECT_TRUE(controller.GetAutoSelectIndex(indices, true));
    EXPECT_EQ(indices, TECIndexSet{9});
    controller.RestoreDecides = false;
    indices.clear();
    EXPECT_FALSE(controller.GetAutoSelectIndex(indices, false));
    // Two restores for three calls: the first was settled by the event.
    EXPECT_EQ(controller.Restores, 2);
}

// The same fixture under a second name, so that the tests of finding a context form a suite of
// their own.
class ContextResolution : public ControllerContext
{};

// The first event comes before all other sources: its Inner beats the master's Elements. The
// second event hears the result last and gets it by reference, so it can still replace it, here
// with none.
TEST_F(ContextResolution, TheEventIsAskedFirstAndToldLast)
{
    TTestController master(nullptr, nullptr, "master");
    TTestController controller(nullptr, nullptr);
    master.SetContextDirectly(&Elements);
    controller.SetMasterDirectly(&master);
    controller.FOnResolveContext = [this](IQXMEditController*, IQXMEditController* remote,
                                          Bo_ns::IBlockObject*& context) {
        EXPECT_EQ(remote, nullptr);
        context = Inner;
        return true;
    };
    EXPECT_EQ(controller.ResolveContextObject(nullptr), Inner);
    std::vector<Bo_ns::IBlockObject*> told;
    controller.FOnContextResolved = [&told](IQXMEditController*, IQXMEditController*,
                                            Bo_ns::IBlockObject*& context) {
        told.push_back(context);
        context = nullptr;
    };
    EXPECT_EQ(controller.ResolveContextObject(nullptr), nullptr);
    EXPECT_THAT(told, ElementsAre(Inner));
    // An event that does not decide leaves it to the master.
    controller.FOnResolveContext = [](IQXMEditController*, IQXMEditController*,
                                      Bo_ns::IBlockObject*&) { return false; };
    controller.FOnContextResolved = nullptr;
    EXPECT_EQ(controller.ResolveContextObject(nullptr), &Elements);
    // The link was set by hand and is removed by hand while both controllers still exist.
    controller.SetMasterDirectly(nullptr);
}

// Each source would give a different result, so the result names its source: the selecting
// controller gives none, the master Inner and the saved address Elements. With both reasons set
// and another remote, the saved address is used and the master's context is not.
TEST_F(ContextResolution, ALinkAskingForTheContextTakesItFromTheSelectingController)
{
    // Resolves saved addresses starting from Elements; without it, a failed lookup would look the
    // same as one that was never tried.
    TResolvingApplication app(Elements);
    TTestController master(nullptr, nullptr, "master");
    TTestController selecting(nullptr, nullptr, "select");
    TTestController controller(nullptr, nullptr);
    master.SetContextDirectly(Inner);
    selecting.SetContextDirectly(&Elements);
    controller.SetMasterDirectly(&master);
    controller.SetECSelectDirectly(&selecting);
    *controller.GetSavedContextUID() = UIDOf(Elements);
    controller.SetDefaultUpdateReasons(surContext | surContextFMS);
    // Nothing is selected there, so the context is none; it counts as resolved, so the saved
    // address is not looked up either.
    EXPECT_EQ(controller.ResolveContextObject(&selecting), nullptr);
    // A remote that is not the selecting controller decides nothing.
    EXPECT_EQ(controller.ResolveContextObject(&master), &Elements);
    // Without the link's wish the master's context is the one.
    controller.SetDefaultUpdateReasons(surContext);
    EXPECT_EQ(controller.ResolveContextObject(&selecting), Inner);
    controller.SetMasterDirectly(nullptr);
}

// With a master linked its context is final, and that includes null. The saved address stays
// unused, although the application set up for the second half could resolve it.
TEST_F(ContextResolution, TheMastersContextIsTaken)
{
    TTestController master(nullptr, nullptr, "master");
    TTestController controller(nullptr, nullptr);
    master.SetContextDirectly(Inner);
    controller.SetMasterDirectly(&master);
    EXPECT_EQ(controller.ResolveContextObject(nullptr), Inner);
    // The master decides even when it has none.
    master.SetContextDirectly(nullptr);
    *controller.GetSavedContextUID() = UIDOf(*Inner);
    TResolvingApplication app(Elements);
    EXPECT_EQ(controller.ResolveContextObject(nullptr), nullptr);
    controller.SetMasterDirectly(nullptr);
}

// Without a master the saved address is looked up from the application's root. A remote serves
// only as a sign here: if it has no context, the result is none; if it has one, the saved address
// is still what counts, and not the remote's own context.
TEST_F(ContextResolution, TheSavedAddressResolvesUntilItsObjectIsGone)
{
    TResolvingApplication app(Elements);
    TTestController controller(nullptr, nullptr);
    TTestElement* second = dynamic_cast<TTestElement*>(Elements.GetByIndex(1));
    ASSERT_NE(second, nullptr);
    *controller.GetSavedContextUID() = UIDOf(*second);
    EXPECT_EQ(controller.ResolveContextObject(nullptr), second);
    // A remote without context means the context is gone.
    TTestController remote(nullptr, nullptr, "remote");
    EXPECT_EQ(controller.ResolveContextObject(&remote), nullptr);
    remote.SetContextDirectly(&Elements);
    EXPECT_EQ(controller.ResolveContextObject(&remote), second);

    // Destroys the object behind the address, so from here on "second" must not be used. The
    // lookup now finds nothing, and UpdateContext leaves the controller without a context and with
    // an empty list.
    Elements.Delete(1);
    EXPECT_EQ(controller.ResolveContextObject(nullptr), nullptr);
    controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    controller.UpdateContext(nullptr);
    EXPECT_EQ(controller.GetContext(), nullptr);
    EXPECT_EQ(controller.GetContextList()->Count(), 0u);
}

// The controller keeps the address of its context besides the pointer. After the tree was
// destroyed and built again in the same shape, that address leads to the new object, and the rows
// come out as before.
TEST_F(ContextResolution, ATreeContextIsFoundAgainAfterItsOwnerWasRebuilt)
{
    TTestElements desk;
    // Builds the same tree on each call and returns the child list of the holder, which is the
    // context.
    const auto build = [&desk] {
        TTestElement* holder = desk.Add(u"holder");
        for (const char16_t* label : {u"a", u"b", u"c"}) {
            TTestElement* child = holder->AddChild(label);
            (void)child->AddChild(Platform::UString(label) + u"1");
            (void)child->AddChild(Platform::UString(label) + u"2");
        }
        return holder->Children();
    };
    Bo_ns::IBlockObject* context = build();
    TResolvingApplication app(desk);
    TTestController controller(nullptr, nullptr);
    controller.SetModeDirectly(TQXMControllerMode::cmEdit);
    controller.GetOptions()->Include(ecoTreeMode);
    // Turns each row into text made of index, label, level and list name. "3 b 0 OL-L00", for
    // example, is the fourth row, with label b at the top level.
    const auto layout = [&controller] {
        std::vector<std::string> rows;
        for (const EC_ns::TListObjectInfo& info : controller.TestData().Infos) {
            auto* element =
                dynamic_cast<TTestElement*>(info.ListObject->GetObject<Bo_ns::IBlockObject>());
            rows.push_back(std::to_string(info.ElementIndex) + " "
                           + Platform::UStringToUtf8(element ? element->Label : u"?") + " "
                           + std::to_string(info.Level) + " "
                           + Platform::UStringToUtf8(info.List->GetName()));
        }
        return rows;
    };
    // Each parent is followed directly by its children, and the index runs on over both levels: a
    // at 0, its children at 1 and 2, then b at 3. With three parents and two children each, that
    // makes nine rows.
    const auto expected = ElementsAre("0 a 0 OL-L00", "1 a1 1 OL-L01", "2 a2 1 OL-L01",
                                      "3 b 0 OL-L00", "4 b1 1 OL-L01", "5 b2 1 OL-L01",
                                      "6 c 0 OL-L00", "7 c1 1 OL-L01", "8 c2 1 OL-L01");
    controller.SetContext(context, false, nullptr);
    EXPECT_THAT(layout(), expected);

    // The owner is replaced by one of the same address; the old context is gone.
    desk.Delete(0);
    // The list is empty again, so the new holder takes the first place and its children get the
    // address that was saved.
    Bo_ns::IBlockObject* rebuilt = build();
    controller.UpdateContext(nullptr);
    EXPECT_EQ(controller.GetContext(), rebuilt);
    EXPECT_THAT(layout(), expected);
}

}  // namespace
