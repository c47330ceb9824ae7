// Where a project controller takes its context, undo history and type id from, and what it
// tells the application and the item register.

#include "QVBOBaseFixture.h"

#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/TestSupport/FakeLabelField.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/TestSupport/TestRedirector.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace Qxm_ctrls;
using Platform::UString;
using testing::ElementsAre;
using Testing::TGainItem;

constexpr std::uint32_t NavigateAction = 106;

/// A register that records how its id checks are suspended and resumed.
class TRecordingItemRegister : public Bo_ns::TItemRegister
{
public:
    // Notes the call and then passes it on, so that IsNoIDCheck() still reports the real state.
    // The flag is inverted against the checks: true suspends them.
    void SetNoIDCheck(bool noCheck) override
    {
        Calls.push_back(noCheck ? "suspend" : "resume");
        Bo_ns::TItemRegister::SetNoIDCheck(noCheck);
    }

    std::vector<std::string> Calls;
};

/// A view of the item list that moves in the list it stands for.
class TRedirectorNode : public Bo_ns::TBlockObject, public Testing::TTestRedirector
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TRedirectorNode")

    TRedirectorNode()
        : Bo_ns::TBlockObject(nullptr, 3, false, 0)
    {
        // The object acts as its own node, so the context given to a controller and the redirector
        // that records the moves are the same instance.
        Node = this;
    }
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    // Only records the request and reports success; the target list keeps its order.
    bool Move(std::uint32_t from, std::uint32_t to, std::uint32_t count) override
    {
        Moves.emplace_back(from, to, count);
        return true;
    }

    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> Moves;
};

// Each test starts with two items in the project, and the expectations rely on their order: Mic 1
// is at index 0 and Mic 2 at index 1.
class QVBOBaseContext : public Testing::QVBOBaseFixture
{
protected:
    QVBOBaseContext()
    {
        Mic1 = &AddItem(u"Mic 1", u"0");
        Mic2 = &AddItem(u"Mic 2", u"1");
        // The recording register replaces the project's own only after both items have been added.
        Project.Register = &Register;
    }

    // Gives a controller in edit mode but without a context, for tests that watch where the
    // context comes from or set one of their own.
    std::unique_ptr<Qvlogic_ns::TEditControllerQVBOBase> SwitchedOn()
    {
        auto controller = std::make_unique<Qvlogic_ns::TEditControllerQVBOBase>(nullptr, nullptr);
        controller->SetEditMode(TQXMControllerMode::cmEdit);
        return controller;
    }

    TGainItem* Mic1 = nullptr;
    TGainItem* Mic2 = nullptr;
    TRecordingItemRegister Register;
};

TEST_F(QVBOBaseContext, TheProjectTreeGivesTheContextWhileItNavigatesThenItsSelectionNode)
{
    struct TCase
    {
        const char* Name;
        bool Running;
        bool Node;
        bool Expected;
        // How often the navigator is asked in total. The first question, for the running
        // selection, is put in every case; the second, for the node, only when the first finds
        // nothing. Hence "navigating" has 1 and the other two have 2, and Questions - 1 is the
        // expected number of node questions.
        int Questions;
    };
    const TCase cases[] = {
        {"navigating", true, true, true, 1},
        {"not navigating", false, true, true, 2},
        {"nothing to show", false, false, false, 2},
    };
    for (const TCase& c : cases) {
        App.FakeNavigator.RunningSelected = c.Running ? &Items : nullptr;
        App.FakeNavigator.Node = c.Node ? &Items : nullptr;
        auto controller = SwitchedOn();
        // Cleared after the controller is made, so that the counts below cover ResolveContext
        // alone.
        App.Log.Calls.clear();
        Bo_ns::IBlockObject* context = nullptr;
        EXPECT_EQ(controller->ResolveContext(context, nullptr), c.Expected) << c.Name;
        EXPECT_EQ(context, c.Expected ? &Items : nullptr) << c.Name;
        EXPECT_EQ(App.Log.Count("navigator.GetNavigationObject(106,running,selected)?"), 1)
            << c.Name;
        EXPECT_EQ(App.Log.Count("navigator.GetNavigationObject(106,any,node)?"), c.Questions - 1)
            << c.Name;
    }
}

TEST_F(QVBOBaseContext, UpdateContextListsWhatTheTreeShowsAndSelectsItsObjectFirst)
{
    App.FakeNavigator.Node = &Items;
    // Mic2 and not Mic1, because a controller that simply selected the first row would otherwise
    // pass as well.
    App.FakeNavigator.Selected = Mic2;
    auto controller = SwitchedOn();
    controller->UpdateContext(nullptr);
    EXPECT_EQ(controller->GetContext(), &Items);
    EXPECT_EQ(controller->GetElementCount(nullptr, false, false), 2);
    EXPECT_EQ(controller->GetFirstSelected(), static_cast<Bo_ns::IQXMEditObject*>(Mic2));
}

TEST_F(QVBOBaseContext, AStoppedApplicationOrOneWithoutTreeGivesNothing)
{
    // The navigator is given an answer to everything, so the empty results below can come only
    // from the missing tree or the stopped application.
    App.FakeNavigator.RunningSelected = &Items;
    App.FakeNavigator.Node = &Items;
    App.FakeNavigator.Selected = Mic1;
    auto controller = SwitchedOn();

    App.Navigator = nullptr;
    // Starts out set, to show that a failed call resets the argument to null and does not leave
    // the old context in it.
    Bo_ns::IBlockObject* context = &Items;
    EXPECT_FALSE(controller->ResolveContext(context, nullptr));
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(controller->GetDefaultSelectObject(), nullptr);

    // The tree is put back before the shutdown, so that the stop alone explains the second round.
    App.Navigator = &App.FakeNavigator;
    App.Shutdown();
    ASSERT_TRUE(App.IsStopped());
    // Cleared after Shutdown(), so that anything it logged itself does not count as a question.
    App.Log.Calls.clear();
    context = &Items;
    EXPECT_FALSE(controller->ResolveContext(context, nullptr));
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(controller->GetDefaultSelectObject(), nullptr);
    EXPECT_TRUE(App.Log.Calls.empty()) << "a stopped application is not asked";
}

TEST_F(QVBOBaseContext, TheUndoHistoryIsTheOneOfTheContextsProject)
{
    auto controller = MakeController();
    EXPECT_EQ(controller->GetUndoManager(), &Project.Undo);
    // A null context and an object outside any project differ: null leaves the history found
    // before in place, while the stray object below replaces it with none.
    controller->SetContext(nullptr, true, nullptr);
    EXPECT_EQ(controller->GetUndoManager(), &Project.Undo) << "no context keeps it";

    // An object in no project has no history, and the controller then records nothing.
    TGainItem stray(nullptr);
    controller->SetContext(&stray, true, nullptr);
    EXPECT_EQ(controller->GetUndoManager(), nullptr);

    // The lookup is static and starts from the object, so it needs no controller; a null object
    // gives null.
    EXPECT_EQ(Qvlogic_ns::TEditControllerQVBOBase::FindUndoManagerOfObject(Mic1), &Project.Undo);
    EXPECT_EQ(Qvlogic_ns::TEditControllerQVBOBase::FindUndoManagerOfObject(nullptr), nullptr);
}

TEST_F(QVBOBaseContext, ARedirectorContextStandsForItsTargetAndMovesInIt)
{
    TRedirectorNode view;
    view.Target = &Items;
    auto controller = SwitchedOn();
    controller->SetContext(&view, true, nullptr);
    // GetContext() returns the view as it was set, while GetContextObject() follows it to its
    // target. The two elements counted are therefore those of Items.
    EXPECT_EQ(controller->GetContext(), &view);
    EXPECT_EQ(controller->GetContextObject(), &Items);
    EXPECT_EQ(controller->GetElementCount(nullptr, false, false), 2);

    // The move goes to the view and not straight to its target: it arrives there as from 1, to 0,
    // count 1.
    controller->MoveElement(1, 0, 0);
    EXPECT_THAT(view.Moves, ElementsAre(std::make_tuple(1u, 0u, 1u)));
}

TEST_F(QVBOBaseContext, EntriesResolveToTheirProjectObjects)
{
    auto controller = MakeController();
    // Both start at -1, a value no match can give, so the checks below prove that they were
    // written.
    std::int32_t index = -1;
    std::int32_t count = -1;
    EXPECT_EQ(controller->FindListObjectByQVObject(Mic2, &index, &count),
              static_cast<Bo_ns::IQXMEditObject*>(Mic2));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(count, 1);
    index = -1;
    // The count may be left out by passing null; the index is still written.
    EXPECT_EQ(controller->FindListObjectByQVObject(Mic1, &index, nullptr),
              static_cast<Bo_ns::IQXMEditObject*>(Mic1));
    EXPECT_EQ(index, 0);

    TGainItem stranger(nullptr);
    // A marker that is no valid row of a two-item list, so that a write on the failing path would
    // show.
    index = 7;
    EXPECT_EQ(controller->FindListObjectByQVObject(&stranger, &index, nullptr), nullptr);
    EXPECT_EQ(index, 7) << "nothing is written without a match";
    EXPECT_EQ(controller->FindListObjectByQVObject(nullptr, &index, nullptr), nullptr);

    EXPECT_EQ(controller->GetActionObject(Mic1, ecaDelete), Mic1) << "every action, not only 8";
    // An object that is not in the list has no action object, whatever the action; the search does
    // not fall back to the object passed in.
    EXPECT_EQ(controller->GetActionObject(&stranger, ecaSetProperty), nullptr);
    EXPECT_EQ(controller->GetQVObjectOfListObject(nullptr), nullptr);
}

TEST_F(QVBOBaseContext, OnlyItsOwnPasteSuspendsTheIdChecksOnceForItsRun)
{
    auto controller = MakeController();
    // A second controller whose paste is reported to the first one. The sender has to be compared
    // and not just the action, or two controllers would both switch the same register.
    auto other = MakeController();
    Register.Calls.clear();
    // Runs through all states from eatActionBegin to eatActionStopped, so no state of a foreign
    // paste, nor of an own delete in the next loop, may touch the register.
    for (TQXMECActionState state = eatActionBegin; state <= eatActionStopped; ++state)
        controller->DoOnNotifyActionState(other.get(), other.get(), ecaPaste, state, nullptr);
    for (TQXMECActionState state = eatActionBegin; state <= eatActionStopped; ++state)
        controller->DoOnNotifyActionState(controller.get(), controller.get(), ecaDelete, state,
                                          nullptr);
    EXPECT_TRUE(Register.Calls.empty());

    // Kept from before the paste, so that the last check compares with the state found and not
    // with an assumed one.
    const bool restingCheck = Register.IsNoIDCheck();
    controller->DoOnNotifyActionState(controller.get(), controller.get(), ecaPaste, eatActionBegin,
                                      nullptr);
    EXPECT_TRUE(Register.IsNoIDCheck());
    // The states in between neither suspend a second time nor resume early, and eatActionStopped
    // is among them: only eatActionDone ends the suspension. A double call would show up as a
    // third entry in Calls.
    for (TQXMECActionState state : {eatActionEnter, eatActionSucceded, eatActionStopped})
        controller->DoOnNotifyActionState(controller.get(), controller.get(), ecaPaste, state,
                                          nullptr);
    controller->DoOnNotifyActionState(controller.get(), controller.get(), ecaPaste, eatActionDone,
                                      nullptr);
    EXPECT_THAT(Register.Calls, ElementsAre("suspend", "resume"));
    EXPECT_EQ(Register.IsNoIDCheck(), restingCheck);

    // Without an active project there is no register to tell.
    App.FakeQVBase.ActiveProject = nullptr;
    controller->DoOnNotifyActionState(controller.get(), controller.get(), ecaPaste, eatActionBegin,
                                      nullptr);
    // Still the two calls of the paste above, so this begin added none.
    EXPECT_EQ(Register.Calls.size(), 2u);
}

TEST_F(QVBOBaseContext, ARecordedStepIsAnnouncedOnceWithTheControllerAndItsParameters)
{
    auto controller = MakeController();
    TQXMEditCtrlDragObject* params = Params(*controller, ecaSetProperty, {Mic1});
    (void)params->SetParam<UString>(ParamPropertyName, u"Gain");
    (void)params->SetParam<UString>(ParamPropertyValue, u"4");
    ASSERT_TRUE(controller->PerformAction(ecaSetProperty, params));
    // The message is looked up only after the action has returned, and exactly one must have
    // arrived for the one recorded step.
    const auto recorded = App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_OBJECTS_MODIFIED);
    ASSERT_EQ(recorded.size(), 1u);
    // The address sent is that of the IQXMEditController part of the controller. The static_cast
    // has to come before the reinterpret_cast, because with several base classes the part's
    // address can differ from the object's own.
    EXPECT_EQ(recorded[0].WParam, reinterpret_cast<Platform::WPARAM>(
                                      static_cast<IQXMEditController*>(controller.get())));
    EXPECT_EQ(recorded[0].LParam, reinterpret_cast<Platform::LPARAM>(params));

    // A change that saves nothing is no step.
    TQXMEditCtrlDragObject* missing = Params(*controller, ecaSetProperty, {Mic1});
    (void)missing->SetParam<UString>(ParamPropertyName, u"Trim");
    (void)missing->SetParam<UString>(ParamPropertyValue, u"4");
    (void)controller->PerformAction(ecaSetProperty, missing);
    // The messages add up over the test, so 1 here means that the second action announced nothing.
    EXPECT_EQ(App.ReceivedOf(Qvd_ns::QXM_WM_QV5APP_OBJECTS_MODIFIED).size(), 1u);
}

TEST_F(QVBOBaseContext, TheTypeIdIsTheClassesUnlessTheEventAnswersAnother)
{
    auto controller = SwitchedOn();
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120066u);

    const IQXMEditController* asked = nullptr;
    // The handler writes another id and still returns false, which shows that the return value
    // decides and not the changed argument.
    controller->SetOnGetControllerTypeID(
        [&asked](const IQXMEditController* sender, std::uint32_t& typeID) {
            asked = sender;
            typeID = 0x01120069;
            return false;
        });
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120066u) << "false keeps the class's id";
    EXPECT_EQ(asked, static_cast<const IQXMEditController*>(controller.get()));

    // Setting a handler again replaces the first one; with true, the id it wrote is taken over.
    controller->SetOnGetControllerTypeID([](const IQXMEditController*, std::uint32_t& typeID) {
        typeID = 0x01120069;
        return true;
    });
    EXPECT_EQ(controller->GetControllerTypeID(), 0x01120069u);
}

TEST_F(QVBOBaseContext, LabelEditsUseTheFirmwareCharacterSet)
{
    // Has to exist before the controller is made, since the line about the installed filter is
    // written while MakeController() runs.
    TCapturedFormatter trace{u"-debug:0x20005"};
    auto controller = MakeController();
    const Bo_ns::ICharFilter* filter = controller->GetLabelEditProvider()->GetCharFilter();
    // Compares addresses: the provider must use the one shared filter, not a copy with the same
    // characters.
    EXPECT_EQ(filter, &Bo_ns::CharFilterFWCompliant());
    const std::string installed = "Installed Char Input Filter 'CharsFWCompliant' for EC("
                                  + Platform::UStringToUtf8(controller->GetLabel()) + ")";
    EXPECT_EQ(trace.LinesWith(Platform::Utf8ToUString(installed)).size(), 1u);

    // The set limits what is written out to a device, not what may be typed: a typed grave
    // accent stays in the label and becomes "_" only in the device's copy.
    int control = 0;
    // The fake field works on this state, through which the test plays the user's typing.
    Testing::TLabelFieldState field;
    controller->GetLabelEditProvider()->SetControl(
        std::make_unique<Testing::TFakeLabelField>(field, Platform::Ui::TControlHandle{&control}));
    (void)controller->SelectIndex(0);
    // The row selected above is Mic 1. The old text is emptied after Enter(), so the label read
    // after Exit() holds the two typed characters and nothing else.
    field.Enter();
    field.Text.clear();
    EXPECT_EQ(field.KeyPress(u'\u00E9'), u'\u00E9');
    EXPECT_EQ(field.KeyPress(u'`'), u'`');
    field.Exit();
    EXPECT_EQ(Mic1->GetLabel(), u"\u00E9`");
    // A copy, so the replacement below leaves the item's own label untouched.
    UString written = Mic1->GetLabel();
    EXPECT_FALSE(filter->IsTextAllowed(written.c_str(), Bo_ns::cfkOutput));
    // Returns true because something was replaced. Only the grave accent is exchanged; the
    // accented letter is in the set and stays, so two characters go in and two come out.
    EXPECT_TRUE(filter->ReplaceInvalid(written, u'_'));
    EXPECT_EQ(written, u"\u00E9_");
}

}  // namespace
