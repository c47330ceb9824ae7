/*
 * Checks the container that keeps a list of edit controllers, and the split between holding a
 * controller and owning it. A controller built with a container as owner adds itself there, while
 * AddController alone only puts it in the list. Removing a controller clears its owner and calls
 * DoOnReleaseOwner only if the container is that owner. The call log and a hook in the watched
 * controller show which releases happen and in what order.
 */
#include <Components/QXMObjectEditor/Core/Container/ECContainerBase.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Qxm_ctrls;
using testing::ElementsAre;
using testing::MatchesRegex;
using Testing::TCallLog;
using Testing::TTestController;

namespace {

/// A test controller that lets a test look at the containers at the moment it loses its
/// owner.
class TWatchedController : public TTestController
{
public:
    using TTestController::TTestController;

    void DoOnReleaseOwner() override
    {
        // An empty std::function throws when called, so the hook is optional. It runs before the
        // inherited method, while the owner is still set.
        if (OnRelease)
            OnRelease();
        TTestController::DoOnReleaseOwner();
    }

    std::function<void()> OnRelease;
};

// The containers outlive the controllers, which are locals of the tests. Each test therefore
// empties the containers that still hold one before it returns, so that no pointer to a destroyed
// controller stays in a list.
class ECContainerBase : public Testing::TQXMDataTest
{
protected:
    TQXMECContainerBase A;
    TQXMECContainerBase B;
    TCallLog Log;
};

TEST_F(ECContainerBase, RemovingAnAbsentControllerFailsAndLeavesItsOwner)
{
    TTestController controller(&A, nullptr, "ctrl", &Log);
    EXPECT_FALSE(B.RemoveController(&controller));
    EXPECT_FALSE(B.RemoveController(nullptr));
    EXPECT_EQ(controller.GetOwner(), &A);
    EXPECT_EQ(A.GetCount(), 1u);
    EXPECT_TRUE(Log.Calls.empty());
    A.RemoveAllControllers();
}

// The constructor has already added the controller to A, so this is the second time. It counts as
// success and leaves one entry, while null is refused.
TEST_F(ECContainerBase, AddingTwiceKeepsOneEntry)
{
    TTestController controller(&A, nullptr);
    EXPECT_TRUE(A.AddController(&controller));
    EXPECT_EQ(A.GetCount(), 1u);
    EXPECT_FALSE(A.AddController(nullptr));
    EXPECT_EQ(A.GetCount(), 1u);
    A.RemoveAllControllers();
}

TEST_F(ECContainerBase, FillControllerListOfAnEmptyContainerAddsNothing)
{
    Bo_ns::TObjectsList list(u"ECC", nullptr);
    EXPECT_EQ(A.FillControllerList(list), 0u);
    EXPECT_TRUE(list.Empty());
}

TEST_F(ECContainerBase, FillControllerListAppendsEachControllerAsEditObjectNotOwned)
{
    TTestController first(&A, nullptr);
    TTestController second(&A, nullptr);
    Bo_ns::TObjectsList list(u"ECC", nullptr);
    list.Add(Bo_ns::TListObject(u"kept"));
    // Returns the number appended, 2, not the new length of 3.
    EXPECT_EQ(A.FillControllerList(list), 2u);
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(list[0].GetCaption(), u"kept");
    for (std::size_t i = 1; i < 3; ++i) {
        // The controllers live on the stack, so the list must not be made their owner and delete
        // them.
        EXPECT_EQ(list[i].GetFlags() & Bo_ns::TListObject::lofOwned, 0);
        Bo_ns::IQXMEditObject* object = list[i].GetEditObject();
        // The order of the controllers is left open. Together with the check after the loop that
        // the two differ, this shows that each one was appended once.
        EXPECT_TRUE(object == &first || object == &second);
    }
    EXPECT_NE(list[1].GetEditObject(), list[2].GetEditObject());
    A.RemoveAllControllers();
}

// Even a controller built with an init ends up without a clipboard when its container offers none.
TEST_F(ECContainerBase, HasNoEditClipboard)
{
    EXPECT_EQ(A.GetEditClipboard(), nullptr);
    const Bo_ns::TQXMEditCtrlBaseInit init;
    TTestController controller(&A, &init);
    EXPECT_EQ(controller.GetClipboard(), nullptr);
    A.RemoveAllControllers();
}

TEST_F(ECContainerBase, MovingAControllerAddsToTheNewOneThenReleasesFromTheOld)
{
    TWatchedController controller(&A, nullptr, "ctrl", &Log);
    std::vector<std::string> seen;
    controller.OnRelease = [&] {
        seen.push_back("B holds " + std::to_string(B.GetCount()));
        seen.push_back("A holds " + std::to_string(A.GetCount()));
        seen.push_back(controller.GetOwner() == &A ? "owner A" : "owner not A");
    };

    // Adding to B before leaving A means that a container holds the controller throughout the
    // move. The hook runs in between, when B has 1 entry, A has 0 and the stored owner is still A.
    controller.SetOwner(&B);

    // B took it first; A found itself still the owner, erased it and released it, and only
    // then was B stored.
    EXPECT_THAT(seen, ElementsAre("B holds 1", "A holds 0", "owner A"));
    EXPECT_THAT(Log.Calls, ElementsAre("ctrl.DoOnReleaseOwner"));
    EXPECT_EQ(controller.GetOwner(), &B);
    EXPECT_EQ(A.GetCount(), 0u);
    EXPECT_EQ(B.GetCount(), 1u);
    // The trace name names the new owner.
    EXPECT_THAT(Platform::UStringToCp1252(controller.GetTraceName()),
                MatchesRegex(".*/ECContainerBase\\(0x[0-9a-f]{8,}\\)$"));
    // Releases the controller again and so runs the hook a second time, while the local vector it
    // writes to still exists. The checks on the vector and the log have to come before this.
    B.RemoveAllControllers();
}

TEST_F(ECContainerBase, RemoveControllerClearsOnlyItsOwnOwnership)
{
    TTestController owned(&A, nullptr, "owned", &Log);
    TTestController elsewhere(&B, nullptr, "elsewhere", &Log);
    // Puts the controller into A's list as well, but its owner remains B.
    EXPECT_TRUE(A.AddController(&elsewhere));

    EXPECT_TRUE(A.RemoveController(&owned));
    // Succeeds because the entry is found and erased. The owner B and the log stay untouched, as A
    // does not own this controller.
    EXPECT_TRUE(A.RemoveController(&elsewhere));

    EXPECT_EQ(owned.GetOwner(), nullptr);
    EXPECT_EQ(elsewhere.GetOwner(), &B);
    EXPECT_THAT(Log.Calls, ElementsAre("owned.DoOnReleaseOwner"));
    EXPECT_EQ(A.GetCount(), 0u);
    B.RemoveAllControllers();
}

// A holds three controllers but owns two. All three entries go, and only the two owned ones are
// released. The log is counted by name because the order of the releases is not part of the rule.
TEST_F(ECContainerBase, RemoveAllControllersClearsTheOwnersItHolds)
{
    TTestController first(&A, nullptr, "first", &Log);
    TTestController second(&A, nullptr, "second", &Log);
    TTestController elsewhere(&B, nullptr, "elsewhere", &Log);
    EXPECT_TRUE(A.AddController(&elsewhere));

    A.RemoveAllControllers();

    EXPECT_EQ(A.GetCount(), 0u);
    EXPECT_EQ(first.GetOwner(), nullptr);
    EXPECT_EQ(second.GetOwner(), nullptr);
    EXPECT_EQ(elsewhere.GetOwner(), &B);
    EXPECT_EQ(Log.Count("first.DoOnReleaseOwner"), 1);
    EXPECT_EQ(Log.Count("second.DoOnReleaseOwner"), 1);
    EXPECT_EQ(Log.Count("elsewhere.DoOnReleaseOwner"), 0);
    B.RemoveAllControllers();
}

TEST_F(ECContainerBase, DestroyingTheContainerLeavesTheControllers)
{
    TTestController controller(&A, nullptr, "ctrl", &Log);
    auto other = std::make_unique<TQXMECContainerBase>();
    EXPECT_TRUE(other->AddController(&controller));
    // The container goes while it still holds the controller. It neither deletes it nor calls its
    // release method, and the owner A stays.
    other.reset();
    EXPECT_EQ(controller.GetOwner(), &A);
    EXPECT_TRUE(Log.Calls.empty());
    A.RemoveAllControllers();
}

TEST_F(ECContainerBase, TextNamesTheAddress)
{
    const std::string text = Platform::UStringToCp1252(A.GetText());
    // At least eight lower-case hex digits, so the pattern fits both 32-bit and 64-bit addresses.
    EXPECT_THAT(text, MatchesRegex("^ECContainerBase\\(0x[0-9a-f]{8,}\\)$"));
    EXPECT_NE(A.GetText(), B.GetText());
}

// Both hooks accept null, and neither changes the owner or the list nor reaches the controller's
// log.
TEST_F(ECContainerBase, ActivationHooksDoNothing)
{
    TTestController controller(&A, nullptr, "ctrl", &Log);
    A.ActivateController(nullptr);
    A.ActivateController(&controller);
    A.DeactivateController(&controller);
    A.DeactivateController(nullptr);
    EXPECT_TRUE(Log.Calls.empty());
    EXPECT_EQ(controller.GetOwner(), &A);
    EXPECT_EQ(A.GetCount(), 1u);
    A.RemoveAllControllers();
}

}  // namespace
