/*
 * Checks that the clipboard reports a running paste while PerformAction carries out the paste
 * action, and not during a copy or afterwards. The test's controller overrides both operations and
 * notes in each what the clipboard answers at that moment.
 */
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <vector>

using namespace Qxm_ctrls;

namespace {

/// Notes, whenever it pastes, whether the clipboard knew a paste was running.
class TPastingController : public Testing::TTestController
{
public:
    TPastingController(IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
        : TTestController(owner, init)
    {
        // Edit mode and the two enabled actions are set up here so that PerformAction gets through
        // to the overrides.
        SetModeDirectly(TQXMControllerMode::cmEdit);
        EnabledActions().Include(ecaPaste);
        EnabledActions().Include(ecaCopy);
    }
    bool CutCopyPaste(TQXMEditCtrlDragObject* /*params*/) override
    {
        // The clipboard is used without a null check, so the controller needs an owner that has
        // one and an initialisation record. The test asserts this before it runs an action.
        SeenWhilePasting.push_back(GetClipboard()->IsPasteRunning());
        return true;
    }
    bool CopyToClipboard() override
    {
        SeenWhileCopying.push_back(GetClipboard()->IsPasteRunning());
        return true;
    }
    std::vector<bool> SeenWhilePasting;
    std::vector<bool> SeenWhileCopying;
};

class ControllerPaste : public Testing::TQXMDataTest
{
protected:
    ControllerPaste() { Owner.Clipboard = &Clipboard; }

    // Declared before the owner, which keeps its address, and therefore destroyed after it.
    TQXMEditClipboard Clipboard{nullptr, nullptr};
    Testing::TRecordingECContainer Owner{"ECC-A"};
    const Bo_ns::TQXMEditCtrlBaseInit Init;
};

TEST_F(ControllerPaste, TheClipboardKnowsAPasteRunsFromItsEntryUntilItIsDone)
{
    TPastingController controller(&Owner, &Init);
    ASSERT_EQ(controller.GetClipboard(), &Clipboard);
    EXPECT_TRUE(controller.PerformAction(ecaPaste, nullptr));
    EXPECT_EQ(controller.SeenWhilePasting, std::vector<bool>{true});
    EXPECT_FALSE(Clipboard.IsPasteRunning());
    // Another action of the clipboard does not mark a paste.
    EXPECT_TRUE(controller.PerformAction(ecaCopy, nullptr));
    EXPECT_EQ(controller.SeenWhileCopying, std::vector<bool>{false});
    EXPECT_FALSE(Clipboard.IsPasteRunning());
    // The controller is a local and goes before the owner, so it is taken out first.
    EXPECT_TRUE(Owner.RemoveController(&controller));
}

}  // namespace
