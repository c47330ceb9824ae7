// The clock logic and logic delay lists of the logic container: the add handlers' address
// and limit checks, the paste rule after a cut, the context from the project tree and the
// delay's source in the logic-source picker.

#include "LogicFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Logic/Ctrlclocklogic.h>
#include <QXMQVLogic/Logic/Ctrllogicdelay.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/TestSupport/RecordingLogicPicker.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerClockLogic;
using Qvlogic_ns::TEditControllerElementList;
using Qvlogic_ns::TEditControllerLogicDelay;
using Qxm_ctrls::TQXMEditControllerAction;

namespace {

// Picks one of the two lists for the helpers below, so that a single test body can run over both
// controllers.
enum class TLogicList
{
    ClockLogics,
    LogicDelays
};

// Flattens the action list into one string per action, in list order, so that a single vector
// comparison covers tags, names, captions and their order. Tag 1 with the name ECA_ADD and the
// caption Add becomes "1 ECA_ADD Add". A controller without an action list gives an empty vector.
std::vector<std::string> LogicListActionNames(Qxm_ctrls::TQXMEditControllerBase& controller)
{
    std::vector<std::string> names;
    Platform::Ui::TActionList* actions = controller.GetActionList();
    for (std::int32_t index = 0; actions && index < actions->Count(); ++index) {
        const Platform::Ui::TAction* action = actions->GetAction(index);
        names.push_back(std::to_string(action->GetTag()) + " "
                        + Platform::UStringToUtf8(action->GetName()) + " "
                        + Platform::UStringToUtf8(action->GetCaption()));
    }
    return names;
}

}  // namespace

// Handles both controllers through their common element list base. The tests create controllers as
// locals, so the picker and link members here outlive them.
class ClockLogicDelayTest : public TLogicFixture
{
protected:
    // Asks the container again on each call, so size checks read the model and not something the
    // controller remembers. The device is handed on to Logic() as it comes, null included.
    Bo_ns::IBOBaseVector* VectorOf(TLogicList list, Qvd_ns::IBaseDevice* device = nullptr)
    {
        return list == TLogicList::ClockLogics ? Logic(device).GetClockLogics()
                                               : Logic(device).GetLogicDelays();
    }
    // Builds the controller for the list, puts it into edit mode and ties it to the list's vector.
    // The init record is a local of this function and ends with it, so nothing may hold on to its
    // address after construction.
    std::unique_ptr<TEditControllerElementList> Make(TLogicList list,
                                                     Qvd_ns::IBaseDevice* device = nullptr)
    {
        const Qvlogic_ns::TQXMEditCtrlInitTypeSingleLogic init(Platform::Ui::TControlHandle(),
                                                               &Picker, Link);
        std::unique_ptr<TEditControllerElementList> controller;
        if (list == TLogicList::ClockLogics)
            controller = std::make_unique<TEditControllerClockLogic>(&Owner, &init);
        else
            controller = std::make_unique<TEditControllerLogicDelay>(&Owner, &init);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        // The vector is reached through another interface than the one SetContext takes, hence the
        // cross cast. It gives null if the vector is no block object.
        controller->SetContext(dynamic_cast<Bo_ns::IBlockObject*>(VectorOf(list, device)), true,
                               nullptr);
        return controller;
    }
    // Calls the add handler directly and not through its action, so a test can also reach the
    // handler's own checks while the action is disabled. The handlers have different names, so the
    // concrete type is looked up first; another type of controller is left alone.
    static void Add(TEditControllerElementList& controller)
    {
        if (auto* clocks = dynamic_cast<TEditControllerClockLogic*>(&controller))
            clocks->AddClockLogic();
        else if (auto* delays = dynamic_cast<TEditControllerLogicDelay*>(&controller))
            delays->AddLogicDelay();
    }
    static bool Enabled(TEditControllerElementList& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }

    TRecordingLogicPicker Picker;
    // Only the address counts: it gives Link a non-null value that the picker test can recognise.
    int LinkControl = 0;
    Platform::Ui::TControlHandle Link{&LinkControl};
};

TEST_F(ClockLogicDelayTest, EachListHasItsTextsActionsAndLimit)
{
    struct TCase
    {
        TLogicList List;
        std::uint32_t ControllerID;
        const char16_t* TypeName;
        const char16_t* CaptionEnding;
        std::vector<std::string> Actions;
    };
    // The leading number is the action's tag. The entries are compared by position, so a new or
    // moved action has to be entered here at its place.
    const std::vector<std::string> common = {"1 ECA_ADD Add",   "7 ECA_DEL Remove",
                                             "0 ECA_DUMMMY -",  "5 ECA_CUT Cut",
                                             "3 ECA_COPY Copy", "4 ECA_PASTE Paste"};
    // The delays have one action more, at the end. Its tag 100 is the number the picker test
    // passes to Enabled.
    std::vector<std::string> withSource = common;
    withSource.push_back("100 ECA_SOURCE_SEL Source...");
    const TCase cases[] = {
        {TLogicList::ClockLogics, 0x01120029, u"ClockLogic", u", Clock Logics", common},
        {TLogicList::LogicDelays, 0x01120028, u"LogicDelay", u", Logic Delays", withSource},
    };
    const Platform::UString captionStart =
        Device->DeviceTypeName() + u" \"" + Device->AsQVO()->GetInfoText() + u"\"";
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.TypeName));
        auto controller = Make(c.List);
        EXPECT_EQ(controller->GetControllerTypeID(), c.ControllerID);
        EXPECT_EQ(controller->GetElementTypeName(), c.TypeName);
        EXPECT_EQ(controller->GetCaption(), captionStart + c.CaptionEnding);
        EXPECT_EQ(controller->GetLimit(), 20u) << "the built-in limit";
        EXPECT_EQ(LogicListActionNames(*controller), c.Actions);
        EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaReorder));
    }
    // Neither an init record nor a context is given here, and the getters still have to answer.
    // The limit of 20 above therefore depends on the context.
    TEditControllerClockLogic alone(nullptr, nullptr);
    EXPECT_EQ(alone.GetCaption(), u"") << "no container";
    EXPECT_EQ(alone.GetLimit(), 0u);
}

// Two guards work apart from each other: the enabling of Add looks at the count, while a shortage
// of addresses comes up only in the handler, as a message. The list is empty here, so the limit
// cannot be what refuses the element.
TEST_F(ClockLogicDelayTest, WithoutAFreeLogicAddressNothingIsAddedBelowTheLimit)
{
    for (const TLogicList list : {TLogicList::ClockLogics, TLogicList::LogicDelays}) {
        SCOPED_TRACE(static_cast<int>(list));
        auto controller = Make(list);
        ExhaustLogicAddresses();
        EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaAdd)) << "the count allows it";
        // Has to come before Add, since the message is raised while the handler runs.
        Presenter.Expect(Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES, 1);
        // The requests pile up over both passes of the loop, so the check is against the number
        // before this Add and not against a fixed one.
        const std::size_t shown = Presenter.Requests().size();
        Add(*controller);
        ASSERT_EQ(Presenter.Requests().size(), shown + 1);
        EXPECT_EQ(Presenter.Requests().back().Id, Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES);
        EXPECT_EQ(Presenter.Requests().back().Letters, u"O");
        EXPECT_EQ(VectorOf(list)->Size(), 0u);
    }
}

// Checks the limit twice, in the enabling of the actions and in the handler itself, and then that
// removing one element lifts it again.
TEST_F(ClockLogicDelayTest, AtTheLimitAddAndPasteAreOffUntilOneIsRemoved)
{
    struct TCase
    {
        TLogicList List;
        std::uint32_t LimitMessage;
        const char16_t* LimitText;
    };
    const TCase cases[] = {
        {TLogicList::ClockLogics, Qvlogic_ns::QV5_MSG_MAX_CLOCK_LOGICS,
         u"Maximum of Clock logics count reached."},
        {TLogicList::LogicDelays, Qvlogic_ns::QV5_MSG_MAX_LOGIC_DELAYS,
         u"Maximum of Logic Delays count reached."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.List));
        auto controller = Make(c.List);
        const std::uint32_t limit = controller->GetLimit();
        // Stops one short of the limit: with 20 the loop ends at 19 elements. That leaves room for
        // exactly one more Add after the copy.
        while (VectorOf(c.List)->Size() + 1 < limit)
            Add(*controller);
        ASSERT_EQ(VectorOf(c.List)->Size(), limit - 1);
        // Fills the clipboard while there is still room. From here on Paste has something to
        // insert, so it can go off only because of the count.
        SelectOnly(*controller, {0});
        ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
        EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaPaste)) << "a copy below the limit";
        const std::size_t shown = Presenter.Requests().size();
        Add(*controller);
        EXPECT_EQ(Presenter.Requests().size(), shown) << "the last one fits";
        ASSERT_EQ(VectorOf(c.List)->Size(), limit);
        EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd));
        EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaPaste));

        Presenter.Expect(c.LimitMessage, 1);
        // The action is already off, but the handler is called all the same. It has to refuse by
        // itself, with the message of its own list, and leave the count at 20.
        Add(*controller);
        ASSERT_EQ(Presenter.Requests().size(), shown + 1);
        EXPECT_EQ(Presenter.Requests().back().Id, c.LimitMessage);
        EXPECT_EQ(Presenter.Requests().back().Text, c.LimitText);
        EXPECT_EQ(VectorOf(c.List)->Size(), limit);

        // The selection is set again before each action, because the list changes in between.
        SelectOnly(*controller, {0});
        ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaDelete, nullptr));
        EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaAdd));
        SelectOnly(*controller, {0});
        // Copies one of the remaining elements, so that Paste does not depend on what became of
        // the object copied before the deletion.
        ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
        EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaPaste));
    }
}

// Two controllers show the delay lists of two devices. After the cut, the same clipboard content
// is refused by the list it came from and accepted by the other one.
TEST_F(ClockLogicDelayTest, ACutDelayIsNotPastedBackButIntoAnotherDevicesList)
{
    Qvd_ns::IBaseDevice& other = AddDevice();
    auto here = Make(TLogicList::LogicDelays);
    auto there = Make(TLogicList::LogicDelays, &other);
    Add(*here);
    ASSERT_EQ(VectorOf(TLogicList::LogicDelays)->Size(), 1u);
    SelectOnly(*here, {0});
    ASSERT_TRUE(here->PerformAction(Qxm_ctrls::ecaCut, nullptr));
    EXPECT_FALSE(Enabled(*here, Qxm_ctrls::ecaPaste)) << "the cut's own list";
    EXPECT_TRUE(Enabled(*there, Qxm_ctrls::ecaPaste));
    // Carries the paste out as well, since an enabled action alone would not show that the element
    // arrives in the other device's list.
    ASSERT_TRUE(there->PerformAction(Qxm_ctrls::ecaPaste, nullptr));
    EXPECT_EQ(VectorOf(TLogicList::LogicDelays, &other)->Size(), 1u);
}

// The tree's selection is a single element, while the controller's context is a whole list.
// ResolveContext has to get from the one to the other.
TEST_F(ClockLogicDelayTest, AnElementSelectedInTheProjectTreeMakesItsVectorTheContext)
{
    for (const TLogicList list : {TLogicList::ClockLogics, TLogicList::LogicDelays}) {
        SCOPED_TRACE(static_cast<int>(list));
        auto controller = Make(list);
        Add(*controller);
        Bo_ns::IBlockObject* element = VectorOf(list)->GetByIndex(0);
        // The selection is changed in each pass, so the second controller resolves a delay and not
        // the clock logic left from the first.
        App.FakeNavigator.RunningSelected = element;
        Bo_ns::IBlockObject* context = nullptr;
        EXPECT_TRUE(controller->ResolveContext(context, nullptr));
        EXPECT_EQ(context, dynamic_cast<Bo_ns::IBlockObject*>(VectorOf(list)));
    }
    // Uses the elements the loop has added, one in each list. A delay belongs to this controller,
    // a clock logic of the same container does not.
    auto delays = Make(TLogicList::LogicDelays);
    EXPECT_TRUE(delays->IsObjectListed(VectorOf(TLogicList::LogicDelays)->GetByIndex(0)));
    EXPECT_FALSE(delays->IsObjectListed(VectorOf(TLogicList::ClockLogics)->GetByIndex(0)));
}

TEST_F(ClockLogicDelayTest, ADelaysSourceGoesToTheLogicSourcePicker)
{
    auto controller = Make(TLogicList::LogicDelays);
    // A cast to a reference throws on a wrong type, so no null check follows.
    auto& delays = dynamic_cast<TEditControllerLogicDelay&>(*controller);
    delays.AddLogicDelay();
    (void)delays.ClearSelection(true);
    EXPECT_FALSE(Enabled(delays, 100));
    // Called although the action is off: the handler itself has to return without a selection and
    // must not touch the picker.
    delays.SelectSource();
    EXPECT_TRUE(Picker.Calls.empty()) << "nothing without a selection";

    SelectOnly(delays, {0});
    EXPECT_TRUE(Enabled(delays, 100));
    auto* element = dynamic_cast<Qvd_ns::IQVObject*>(delays.GetElementObject(nullptr, 0));
    ASSERT_NE(element, nullptr);
    auto* source = element->AsPropertyManager()->GetPropValue<Qvd_ns::TLogicID>(u"Source");
    ASSERT_NE(source, nullptr);
    delays.SelectSource();
    // The picker records its calls as text. Comparing the whole vector also fixes the order, setup
    // before show, and rules out further calls.
    const std::string setup =
        "SetupFor(" + std::to_string(Device->AsQVO()->AsBO()->GetID()) + ",0)";
    EXPECT_EQ(Picker.Calls, (std::vector<std::string>{setup, "ShowHostForm"}));
    // The handle given to the init record in Make has to reach the picker unchanged.
    EXPECT_EQ(Picker.Destination.Control, Link);
    // The picker gets the property's own object and no copy. The cast brings both sides to the
    // same interface pointer before the addresses are compared.
    EXPECT_EQ(Picker.CurrentValue, static_cast<Qvd_ns::ILogicID*>(source));
}

}  // namespace Testing
