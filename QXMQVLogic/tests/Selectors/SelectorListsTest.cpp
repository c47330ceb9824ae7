// The selector logic list (its three add checks in order, renumbering, cut and copy, the
// picker for either source), the rotary selector list (its actions, position and label, ids
// kept, the silent limit, nothing without a context) and the selector source lists (entry
// counts, the limit message).

#include "../Snapshots/SnapshotsFixture.h"
#include "SelectorsFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Factory/QVCtrlFactory.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/Selectors/Ctrllogicselector.h>
#include <QXMQVLogic/Selectors/Ctrlselector.h>
#include <QXMQVLogic/Selectors/Ctrlselsourcelist.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerSelLogic;
using Qxm_ctrls::TQXMEditControllerAction;

namespace {

// Takes the common base class, so it serves the controllers of all three lists. The params matter
// for a view drag, which is judged by the objects being dragged.
bool Enabled(Qxm_ctrls::TQXMEditControllerBase& controller,
             TQXMEditControllerAction action,
             Qxm_ctrls::TQXMEditCtrlDragObject* params = nullptr)
{
    return controller.IsActionEnabled(action, params);
}

// Collects the ids in list order, so one comparison covers both the numbering and the sequence.
std::vector<std::uint32_t> IdsOf(Bo_ns::TBOBaseVector& vector)
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t index = 0; index < vector.Size(); ++index)
        ids.push_back(vector.GetByIndex(index)->GetID());
    return ids;
}

}  // namespace

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class SelectorListsTest : public TSelectorsFixture
{};

TEST_F(SelectorListsTest, TheSelectorLogicListsCaptionAndTexts)
{
    auto controller = MakeSelLogic();
    EXPECT_EQ(controller->GetControllerTypeID(), 0x0112002Bu);
    EXPECT_EQ(controller->GetElementTypeName(), u"Selector Logic");
    EXPECT_EQ(controller->GetLimit(), 200u);
    // The device part comes from the device itself, so the check holds whatever the fixture's
    // device is called.
    EXPECT_EQ(controller->GetCaption(), Device->DeviceTypeName() + u" \""
                                            + Device->AsQVO()->GetInfoText()
                                            + u"\", Selector Logics");
    // The tree showing one selector logic lists the vector that holds it.
    App.FakeNavigator.Node = SelectorLogics().Insert(Bo_ns::END);
    Bo_ns::IBlockObject* context = nullptr;
    EXPECT_TRUE(controller->ResolveContext(context, nullptr));
    EXPECT_EQ(context, &SelectorLogics());
    // Without a context the device part of the caption gives way to a fixed text. Add (1), paste
    // (4) and the two source actions (100 and 101) have nothing to work on and must be off.
    controller->SetContext(nullptr, true, nullptr);
    EXPECT_EQ(controller->GetCaption(), u"(no context) Selector Logics");
    for (const TQXMEditControllerAction action : {1, 4, 100, 101}) {
        SCOPED_TRACE(action);
        EXPECT_FALSE(Enabled(*controller, action));
    }
}

TEST_F(SelectorListsTest, TheSelectorLogicsAddChecksKeepTheirOrder)
{
    const TConstantsScope constants("[Default]\r\nMAX_SELECTOR_LOGICS=2\r\n");
    struct TCase
    {
        const char* Name;
        bool Addresses;
        bool Selector;
        std::uint32_t Present;
        std::uint32_t Message;
        // Compared as well, because the limit message differs from the other two here: its letters
        // are empty where theirs are "O".
        const char16_t* Letters;
    };
    // The address case last: the fixture gives taken addresses back only at its end.
    const TCase cases[] = {
        {"no rotary selector, below the limit", true, false, 0,
         Qvlogic_ns::QV5_MSG_SELECTOR_LOGIC_WITHOUT_SELECTORS, u"O"},
        {"at the limit", true, true, 2, Qvlogic_ns::QV5_MSG_MAX_SELECTOR_LOGICS, u""},
        {"no address first, even without a selector", false, false, 0,
         Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES, u"O"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both lists are emptied, then filled to exactly the state the case describes. The second
        // case, for instance, needs one rotary selector and two logics to sit at the limit of 2.
        SelectorLogics().Clear();
        Selectors().Clear();
        if (c.Selector)
            (void)AddSelector(1);
        for (std::uint32_t index = 0; index < c.Present; ++index)
            (void)SelectorLogics().Insert(Bo_ns::END);
        auto controller = MakeSelLogic();
        if (!c.Addresses)
            ExhaustLogicAddresses();
        // Requests pile up over the cases, so each one is measured from its own start. Exactly one
        // more means the first failing check ends the add: the last case lacks both addresses and
        // a selector, yet reports only the addresses.
        const std::size_t before = Presenter.Requests().size();
        // Announced before the call, because AddSelectorLogic shows the message while it runs.
        Presenter.Expect(c.Message, 1);
        controller->AddSelectorLogic();
        ASSERT_EQ(Presenter.Requests().size(), before + 1);
        EXPECT_EQ(Presenter.Requests().back().Id, c.Message);
        EXPECT_EQ(Presenter.Requests().back().Letters, c.Letters);
        EXPECT_EQ(SelectorLogics().Size(), c.Present);
    }
    // Index 1 is the request of the second case, the one at the limit.
    EXPECT_EQ(Presenter.Requests()[1].Text, u"Maximum of Selector Logics count reached.");
}

TEST_F(SelectorListsTest, WithoutSelectorsTheMessageNamesThem)
{
    // No rotary selector has been added, and that alone makes the add below refuse.
    auto controller = MakeSelLogic();
    Presenter.Expect(Qvlogic_ns::QV5_MSG_SELECTOR_LOGIC_WITHOUT_SELECTORS, 1);
    controller->AddSelectorLogic();
    ASSERT_EQ(Presenter.Requests().size(), 1u);
    EXPECT_EQ(Presenter.Requests()[0].Text, u"Can not define Selector Logic without Selectors!");
}

TEST_F(SelectorListsTest, RemovingTheFirstOfThreeSelectorLogicsRenumbersFromOne)
{
    (void)AddSelector(1);
    auto controller = MakeSelLogic();
    // One rotary selector is enough for any number of logics, so the three adds must pass without
    // a message.
    for (int index = 0; index < 3; ++index)
        controller->AddSelectorLogic();
    ASSERT_TRUE(Presenter.Requests().empty());
    ASSERT_EQ(IdsOf(SelectorLogics()), (std::vector<std::uint32_t>{1, 2, 3}));
    // Kept to follow the object through the removal: ids 1, 2, 3 lose the first and become 1, 2,
    // so the logic that had id 2 now has id 1.
    Bo_ns::IBlockObject* second = SelectorLogics().GetByIndex(1);
    SelectOnly(*controller, {0});
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    EXPECT_EQ(IdsOf(SelectorLogics()), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(SelectorLogics().GetByIndex(0), second);
}

TEST_F(SelectorListsTest, CutSelectorLogicsDoNotPasteBackCopiedOnesDo)
{
    (void)AddSelector(1);
    auto controller = MakeSelLogic();
    controller->AddSelectorLogic();
    controller->AddSelectorLogic();
    SelectOnly(*controller, {0});
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaCut, nullptr));
    // Unlike rotary selectors and source lists, a cut logic cannot be pasted back into its list.
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaPaste));

    // Selected again, because the copy needs a selected logic and the cut may have changed the
    // selection.
    SelectOnly(*controller, {0});
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaCopy, nullptr));
    ASSERT_TRUE(Enabled(*controller, Qxm_ctrls::ecaPaste));
    // Counted only now, so the check does not depend on whether the cut has already taken its
    // logic out of the list.
    const std::uint32_t before = SelectorLogics().Size();
    EXPECT_TRUE(controller->PerformAction(Qxm_ctrls::ecaPaste, nullptr));
    EXPECT_EQ(SelectorLogics().Size(), before + 1);
}

TEST_F(SelectorListsTest, EachSourceActionPointsThePickerAtItsSideAndLink)
{
    (void)AddSelector(1);
    auto controller = MakeSelLogic();
    controller->AddSelectorLogic();
    (void)controller->ClearSelection(false);
    // With no logic selected there is no source to pick for, so the action is off; selecting the
    // row turns it on.
    EXPECT_FALSE(Enabled(*controller, TEditControllerSelLogic::LeftSourceAction));
    SelectOnly(*controller, {0});
    auto* logic = dynamic_cast<Qvd_ns::IQVObject*>(SelectorLogics().GetByIndex(0));
    ASSERT_NE(logic, nullptr);
    struct TCase
    {
        TQXMEditControllerAction Action;
        const char16_t* Property;
        // Only the address is used: it becomes the control handle by which the picker knows where
        // the chosen source goes.
        int* Link;
    };
    for (const TCase c :
         {TCase{100, u"Left", &LeftLinkControl}, TCase{101, u"Right", &RightLinkControl}}) {
        SCOPED_TRACE(c.Action);
        // Cleared for each case, so the list below holds just this call's two steps, which must
        // come in that order: the setup, then showing the form.
        Picker.Calls.clear();
        EXPECT_TRUE(Enabled(*controller, c.Action));
        controller->SelectSource(c.Action);
        // The picker is set up for the device by its id, which is read here instead of being
        // written as a fixed number.
        const std::string setup =
            "SetupFor(" + std::to_string(Device->AsQVO()->AsBO()->GetID()) + ",0)";
        EXPECT_EQ(Picker.Calls, (std::vector<std::string>{setup, "ShowHostForm"}));
        EXPECT_EQ(Picker.Destination.Control, Platform::Ui::TControlHandle(c.Link));
        auto* source = logic->AsPropertyManager()->GetPropValue<Qvd_ns::TAudioID>(c.Property);
        ASSERT_NE(source, nullptr);
        // Compared by address: the picker has to start from the id object the logic holds on that
        // side, not from another one of equal value.
        EXPECT_EQ(Picker.CurrentValue, static_cast<Qvd_ns::IAudioID*>(source));
    }
}

TEST_F(SelectorListsTest, ALinkChangeIsOneChangePropertyStepOnTheLogicsSource)
{
    (void)AddSelector(1);
    auto controller = MakeSelLogic();
    controller->AddSelectorLogic();
    SelectOnly(*controller, {0});
    auto* logic = dynamic_cast<Qvd_ns::IQVObject*>(SelectorLogics().GetByIndex(0));
    ASSERT_NE(logic, nullptr);
    // What the frame does when its left link control takes a source from the picker.
    Qvd_ns::TAudioID linked = AudioIDOf(12);
    const std::uint32_t steps = UndoStepCount();
    // The property is an object, so the change is made for the interface type IQXMClass*, which
    // has to be named explicitly. The control handle passed along is that of the left link.
    ASSERT_TRUE(Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(
        controller.get(), &linked, u"Left", Platform::Ui::TControlHandle(&LeftLinkControl)));
    EXPECT_EQ(logic->AsPropertyManager()->GetPropValue<Qvd_ns::TAudioID>(u"Left")->GetValue(),
              linked.GetValue());
    // The test opens no undo step of its own, so the one counted here comes from the property
    // change.
    EXPECT_EQ(UndoStepCount(), steps + 1);
}

TEST_F(SelectorListsTest, RemovingASelectorKeepsTheOthersIds)
{
    for (const std::uint32_t id : {1u, 2u, 3u})
        (void)AddSelector(id);
    auto controller = MakeSelector();
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120031u);
    EXPECT_EQ(controller->GetElementTypeName(), u"Selector");
    SelectOnly(*controller, {0});
    ASSERT_TRUE(controller->PerformAction(Qxm_ctrls::ecaDelete, nullptr));
    // The remaining selectors keep 2 and 3. The selector logics differ: there, removing the first
    // one renumbers the rest from one.
    EXPECT_EQ(IdsOf(Selectors()), (std::vector<std::uint32_t>{2, 3}));
}

TEST_F(SelectorListsTest, TheSelectorListsActionsAndTheOnesAlwaysOn)
{
    auto controller = MakeSelector();
    // Each entry joins tag, name and caption, and the tag is the action id. The order counts too:
    // it runs 1, 7, 5, 3, 4 and not by number.
    std::vector<std::string> names;
    Platform::Ui::TActionList* actions = controller->GetActionList();
    ASSERT_NE(actions, nullptr);
    for (std::int32_t index = 0; index < actions->Count(); ++index) {
        const Platform::Ui::TAction* action = actions->GetAction(index);
        names.push_back(std::to_string(action->GetTag()) + " "
                        + Platform::UStringToUtf8(action->GetName()) + " "
                        + Platform::UStringToUtf8(action->GetCaption()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"1 ECA_SRCADD Add...", "7 ECA_SRCDEL Remove",
                                               "5 ECA_SRCCUT Cut", "3 ECA_SRCCOPY Copy",
                                               "4 ECA_SRCPASTE Paste"}));
    // A view drag (54) needs dragged selectors; the limit test covers it.
    for (const TQXMEditControllerAction always : {50, 52, 53})
        EXPECT_TRUE(Enabled(*controller, always)) << always;
    // Action 100 picks the left source in the selector logic list; the rotary list does not offer
    // it.
    EXPECT_FALSE(Enabled(*controller, 100));
}

TEST_F(SelectorListsTest, TheSelectorListShowsPositionAndLabel)
{
    (void)AddSelector(7);
    // Ids 7 and 9 were chosen apart from the positions 1 and 2, so a mix-up would show: the second
    // selector has id 9 but must read "2".
    auto* second = dynamic_cast<Bo_ns::IQXMEditObject*>(&AddSelector(9));
    ASSERT_NE(second, nullptr);
    auto controller = MakeSelector();
    std::int32_t index = 0;
    EXPECT_EQ(controller->GetElementText(second, 0, index), u"2") << "the position, not the id";
    EXPECT_EQ(controller->GetElementText(second, 1, index), second->GetLabel());
    // The list fills two columns; one further gives an empty text.
    EXPECT_TRUE(controller->GetElementText(second, 2, index).empty());
}

TEST_F(SelectorListsTest, WithoutAContextTheSelectorListAddsAndPastesNothing)
{
    // Made directly and never given a context, where the other tests get their controller from
    // MakeSelector().
    const Bo_ns::TQXMEditCtrlBaseInit init{Platform::Ui::TControlHandle()};
    Qvlogic_ns::TEditControllerSelector controller(&Owner, &init);
    // Edit mode is switched on, so a read-only mode cannot be the reason why add and paste are
    // off.
    controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    // The limit is zero without a context, which leaves no room for any selector.
    EXPECT_EQ(controller.GetLimit(), 0u);
    EXPECT_FALSE(Enabled(controller, Qxm_ctrls::ecaAdd));
    EXPECT_FALSE(Enabled(controller, Qxm_ctrls::ecaPaste));
}

TEST_F(SelectorListsTest, AtTheSelectorLimitAddIsOffWithoutAMessage)
{
    // One selector under a limit of 2 leaves room for a single add: the action is on, runs once
    // and is then off.
    const TConstantsScope constants("[Default]\r\nMAX_ROTARY_SELECTORS=2\r\n");
    (void)AddSelector(1);
    auto controller = MakeSelector();
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    EXPECT_TRUE(controller->PerformAction(Qxm_ctrls::ecaAdd, nullptr));
    EXPECT_EQ(Selectors().Size(), 2u);
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    // Reaching the limit only turns the action off; no message appears.
    EXPECT_TRUE(Presenter.Requests().empty());

    Qxm_ctrls::TQXMEditCtrlDragObject drag({}, nullptr);
    // A drag without objects is refused. Once it holds a selector it is allowed even at the limit
    // of 2, so this action does not depend on free room as add does.
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaViewDrag, &drag));
    drag.AddSrcObject(dynamic_cast<Bo_ns::IQXMEditObject*>(Selectors().GetByIndex(0)));
    EXPECT_TRUE(Enabled(*controller, Qxm_ctrls::ecaViewDrag, &drag));
}

TEST_F(SelectorListsTest, CutSelectorsAndSourceListsPasteBackIntoTheirOwnList)
{
    // A clipboard that finishes a cut as the program's does: through a controller the factory
    // makes for the cut's source.
    Qvlogic_ns::TQVCtrlFactory factory;
    // The clipboard holds a pointer to the factory, so the factory is declared first and outlives
    // it.
    Qxm_ctrls::TQXMEditClipboard clipboard{&factory, &Owner};
    struct TClipboardScope
    {
        Bo_ns::IQXMEditClipboard*& Slot;
        Bo_ns::IQXMEditClipboard* Kept;
        // Slot refers to the owner's own pointer, and Kept was read before the line below replaces
        // it. The destructor puts the old clipboard back even if an ASSERT leaves the test early,
        // and it runs before the local clipboard is destroyed, so the owner never keeps a dangling
        // pointer.
        ~TClipboardScope() { Slot = Kept; }
    } scope{Owner.Clipboard, Owner.Clipboard};
    Owner.Clipboard = &clipboard;
    (void)AddSelector(1);
    (void)AddSelector(2);
    (void)AddList(1);
    (void)AddList(2);
    auto selectors = MakeSelector();
    auto lists = MakeSrcList();
    struct TCase
    {
        const char* Name;
        Qxm_ctrls::TQXMEditControllerBase* Controller;
        Bo_ns::TBOBaseVector* Vector;
    };
    for (const TCase& c : {TCase{"selectors", selectors.get(), &Selectors()},
                           TCase{"source lists", lists.get(), &Lists()}}) {
        SCOPED_TRACE(c.Name);
        // Kept because the size alone proves little: it would be 2 as well if neither cut nor
        // paste had done anything. A different object in first place shows that the list really
        // changed.
        Bo_ns::IBlockObject* cut = c.Vector->GetByIndex(0);
        SelectOnly(*c.Controller, {0});
        ASSERT_TRUE(c.Controller->PerformAction(Qxm_ctrls::ecaCut, nullptr));
        EXPECT_TRUE(Enabled(*c.Controller, Qxm_ctrls::ecaPaste));
        EXPECT_TRUE(c.Controller->PerformAction(Qxm_ctrls::ecaPaste, nullptr));
        EXPECT_EQ(c.Vector->Size(), 2u) << "moved, not copied";
        EXPECT_NE(c.Vector->GetByIndex(0), cut);
    }
}

TEST_F(SelectorListsTest, EachSourceListShowsItsNumberOfEntries)
{
    // The counts cover the singular, the plural and the empty list, and their order matches the
    // rows checked below.
    for (const std::uint32_t items : {1u, 2u, 0u})
        (void)AddList(items);
    auto controller = MakeSrcList();
    EXPECT_EQ(controller->GetControllerTypeID(), 0x0112001Eu);
    EXPECT_EQ(controller->GetElementTypeName(), u"Selector Source List");
    // Only a count of one takes the singular; zero is written with the plural.
    const char16_t* expected[] = {u"1 Entry", u"2 Entries", u"0 Entries"};
    for (std::int32_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        std::int32_t index = 0;
        EXPECT_EQ(controller->GetElementText(controller->GetElementObject(nullptr, row), 2, index),
                  expected[row]);
    }
}

TEST_F(SelectorListsTest, ADirectAddAtTheListLimitShowsTheMessageAndKeepsTheSize)
{
    const TConstantsScope constants("[Default]\r\nMAX_SEL_SOURCE_LISTS=2\r\n");
    auto controller = MakeSrcList();
    // Called directly, not through the action. Both adds fit under the limit of 2 and must stay
    // silent, so the request checked at the end is the first one.
    controller->AddList();
    controller->AddList();
    ASSERT_EQ(Lists().Size(), 2u);
    EXPECT_TRUE(Presenter.Requests().empty());
    EXPECT_FALSE(Enabled(*controller, Qxm_ctrls::ecaAdd));
    Presenter.Expect(Qvlogic_ns::QV5_MSG_MAX_SELECTOR_SOURCES, 1);
    // The action is already off, but a direct call does not pass that check. AddList therefore
    // tests the limit itself, reports it and leaves the lists as they are.
    controller->AddList();
    EXPECT_EQ(ShownIds(), (std::vector<std::uint32_t>{Qvlogic_ns::QV5_MSG_MAX_SELECTOR_SOURCES}));
    EXPECT_EQ(Presenter.Requests()[0].Text,
              u"The maximum number of selector sources has already been reached. Source was not "
              u"added.");
    EXPECT_EQ(Lists().Size(), 2u);
}

}  // namespace Testing
