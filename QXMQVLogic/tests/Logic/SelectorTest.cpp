// The rotary selector list of the audio system: its names and captions, the limit of Add
// without a message, the actions that are always on, and the position and label columns.

#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Logic/Ctrlselector.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerSelector;
using Qxm_ctrls::TQXMEditControllerAction;

// Puts selector controllers on the selector vector of the fixture's device. Tests change it
// through the controller's actions and read the outcome back through Selectors(), which gives the
// same live vector.
class SelectorTest : public TControllerFixture
{
protected:
    SelectorTest() { Owner.Clipboard = &Clipboard; }
    // Empties the clipboard while the members and the base fixture still exist.
    ~SelectorTest() override { Clipboard.Clear(); }

    Bo_ns::IBOBaseVector* Selectors() { return Device->GetAudio()->GetSelectors()->AsVector(); }
    // Without a context the controller is still switched to edit mode, so whatever is then off is
    // off for lack of the context and not for the mode.
    std::unique_ptr<TEditControllerSelector> Make(bool withContext = true)
    {
        const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
        auto controller = std::make_unique<TEditControllerSelector>(&Owner, &init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        // Selectors() gives the vector interface, so it is cast across to the block object
        // interface for the context.
        if (withContext)
            controller->SetContext(dynamic_cast<Bo_ns::IBlockObject*>(Selectors()), true, nullptr);
        return controller;
    }
    static bool Enabled(TEditControllerSelector& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }

    // Has to stay declared before Owner, which points to it: members are destroyed in reverse
    // order, so Owner goes first.
    Qxm_ctrls::TQXMEditClipboard Clipboard{nullptr, nullptr};
    TRecordingECContainer Owner{"ECC-Selectors"};
};

TEST_F(SelectorTest, TheListsNamesCaptionsAndAlwaysOnActions)
{
    auto controller = Make();
    // Pinned as a number, so a changed type ID is noticed here.
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120031u);
    EXPECT_EQ(controller->GetElementTypeName(), u"Selector");
    std::vector<std::string> names;
    Platform::Ui::TActionList* actions = controller->GetActionList();
    // The null check turns a missing action list into a failed comparison below rather than a
    // crash.
    for (std::int32_t index = 0; actions && index < actions->Count(); ++index) {
        const Platform::Ui::TAction* action = actions->GetAction(index);
        names.push_back(std::to_string(action->GetTag()) + " "
                        + Platform::UStringToUtf8(action->GetName()) + " "
                        + Platform::UStringToUtf8(action->GetCaption()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"1 ECA_SRCADD Add...", "7 ECA_SRCDEL Remove",
                                               "5 ECA_SRCCUT Cut", "3 ECA_SRCCOPY Copy",
                                               "4 ECA_SRCPASTE Paste"}));
    // These are on although the test has neither selected nor copied anything.
    for (const TQXMEditControllerAction always : {50, 52, 53, 54})
        EXPECT_TRUE(Enabled(*controller, always)) << always;
    // Shows that being on is not simply the answer for every number.
    EXPECT_FALSE(Enabled(*controller, 100));
}

TEST_F(SelectorTest, AtTheLimitAddIsOffWithoutAMessage)
{
    auto controller = Make();
    const std::uint32_t limit = controller->GetLimit();
    // With a limit of 0 the loop below would not run, and Add would be off without a single
    // selector having been added.
    ASSERT_GT(limit, 0u) << "the audio system's rotary selector limit";
    // A refused add ends the test through the assertion, so the loop cannot run on without
    // reaching the limit.
    while (Selectors()->Size() < limit)
        ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    // Performing the action must fail too, not just its enabled state, and the size checked next
    // must not pass the limit.
    EXPECT_FALSE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    EXPECT_EQ(Selectors()->Size(), limit);
    // Covers the successful adds as well as the refused one. The output function list differs
    // here: it shows a message at its limit.
    EXPECT_TRUE(Presenter.Requests().empty());
}

TEST_F(SelectorTest, WithoutAContextNothingIsAdded)
{
    auto controller = Make(false);
    // No context means a limit of 0, so there is no room for even a first selector.
    EXPECT_EQ(controller->GetLimit(), 0u);
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaPaste));
}

TEST_F(SelectorTest, ThePositionAndLabelColumns)
{
    auto controller = Make();
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    // The vector hands out elements under another interface than the one used for the text lookup
    // and the label, hence the cast and its check.
    auto* second = dynamic_cast<Bo_ns::IQXMEditObject*>(Selectors()->GetByIndex(1));
    ASSERT_NE(second, nullptr);
    std::int32_t index = 0;
    // The position counts from 1, so the element at index 1 shows "2".
    EXPECT_EQ(controller->GetElementText(second, 0, index), u"2");
    EXPECT_EQ(controller->GetElementText(second, 1, index), second->GetLabel());
    // Column 2 lies behind the two existing columns and gives an empty text, not an error.
    EXPECT_TRUE(controller->GetElementText(second, 2, index).empty());
}

}  // namespace Testing
