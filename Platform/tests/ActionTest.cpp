/*
 * Checks the action classes from outside: what watchers of an action hear, what Execute does in
 * which order, how a list owns, updates and groups its actions, and how image lists and the
 * installed binder answer. Most tests register a counting watcher from TActionHeard, change or
 * destroy the action and compare the counts. Handlers and watchers push into local vectors or
 * counters, which makes the order of calls visible. Setters have side effects beyond their own
 * action, since checking one member of a group also changes and notifies the others.
 */
#include <Platform/Ui/Action.h>
#include <Platform/Ui/ImageFactory.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Platform::Ui;

namespace {

// A stand-alone image without pixels. Its 16 x 16 size equals the size a default TImageList starts
// with, which the size test relies on.
class TFakeActionBitmap : public IBitmap
{
public:
    std::int32_t GetWidth() const override { return 16; }
    std::int32_t GetHeight() const override { return 16; }
    std::uint32_t GetBitsPerPixel() const override { return 32; }
};

// Counts what an action's watchers hear.
struct TActionHeard
{
    int States = 0;
    int Destroyed = 0;

    TAction::TWatcher Watcher()
    {
        // The closure captures this, so it counts into this very object, and several watchers from
        // one object add to the same totals. Whatever is not a State change lands in Destroyed.
        return [this](TAction&, TActionChange change) {
            if (change == TActionChange::State)
                ++States;
            else
                ++Destroyed;
        };
    }
};

// Each setter runs twice with the same value. The first call changes the action and must be heard
// once; the second changes nothing, so the count has to stay at 1.
TEST(ActionTest, SettersTellWatchersOnlyOfAChange)
{
    struct TCase
    {
        const char* Name;
        std::function<void(TAction&)> Set;
    };
    // Every value here must differ from the default of a new action, or the first call would
    // already be silent. Enabled and Visible start true and are therefore set to false, while
    // ImageIndex goes from -1 to 3.
    const TCase cases[] = {
        {"Name", [](TAction& a) { a.SetName(u"acOpen"); }},
        {"Caption", [](TAction& a) { a.SetCaption(u"&Open"); }},
        {"Hint", [](TAction& a) { a.SetHint(u"Opens a file"); }},
        {"Tag", [](TAction& a) { a.SetTag(12); }},
        {"ShortCut", [](TAction& a) { a.SetShortCut(scCtrl | 'O'); }},
        {"ImageIndex", [](TAction& a) { a.SetImageIndex(3); }},
        {"Category", [](TAction& a) { a.SetCategory(u"File"); }},
        {"Enabled", [](TAction& a) { a.SetEnabled(false); }},
        {"Checked", [](TAction& a) { a.SetChecked(true); }},
        {"AutoCheck", [](TAction& a) { a.SetAutoCheck(true); }},
        {"GroupIndex", [](TAction& a) { a.SetGroupIndex(2); }},
        {"Visible", [](TAction& a) { a.SetVisible(false); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new action for each case keeps a value set by one case from influencing the next.
        TAction action;
        TActionHeard heard;
        action.AddWatcher(heard.Watcher());
        c.Set(action);
        EXPECT_EQ(heard.States, 1);
        c.Set(action);
        EXPECT_EQ(heard.States, 1);
    }
}

// An image index of -1 means no picture, because 0 is a valid index. An action made on its own
// belongs to no list.
TEST(ActionTest, DefaultsShowAnEnabledVisibleActionWithoutPicture)
{
    const TAction action;
    EXPECT_TRUE(action.GetEnabled());
    EXPECT_TRUE(action.GetVisible());
    EXPECT_FALSE(action.GetChecked());
    EXPECT_EQ(action.GetImageIndex(), -1);
    EXPECT_EQ(action.GetShortCut(), 0);
    EXPECT_EQ(action.GetActionList(), nullptr);
}

TEST(ActionTest, RemovedWatcherHearsNothing)
{
    TAction action;
    TActionHeard kept;
    TActionHeard removed;
    action.AddWatcher(kept.Watcher());
    const std::uint32_t id = action.AddWatcher(removed.Watcher());
    action.RemoveWatcher(id);
    // Removing the same id again must be harmless: it may neither fail nor take the remaining
    // watcher with it.
    action.RemoveWatcher(id);
    action.SetCaption(u"x");
    EXPECT_EQ(kept.States, 1);
    EXPECT_EQ(removed.States, 0);
}

// The notification is sent while the action is being destroyed. The first watcher drops its own
// registration in the middle of it, and the second, registered later, must still get its turn.
TEST(ActionTest, DestroyedReachesEveryWatcherEvenOneThatRemovesItself)
{
    TActionHeard first;
    TActionHeard second;
    {
        TAction action;
        std::uint32_t selfId = 0;
        selfId = action.AddWatcher([&](TAction& a, TActionChange change) {
            // A temporary watcher is enough here, because it counts into first and not into
            // itself.
            first.Watcher()(a, change);
            a.RemoveWatcher(selfId);
        });
        action.AddWatcher(second.Watcher());
    }
    EXPECT_EQ(first.Destroyed, 1);
    EXPECT_EQ(second.Destroyed, 1);
    EXPECT_EQ(first.States + second.States, 0);
}

// A binding that goes while it hears may release another binding of the same action (one
// widget bound twice); the released one must not be called afterwards.
TEST(ActionTest, WatcherRemovedByAnotherDuringANotificationIsNotCalled)
{
    for (const TActionChange change : {TActionChange::State, TActionChange::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(change));
        TActionHeard victim;
        int firstCalls = 0;
        {
            auto action = std::make_unique<TAction>();
            std::uint32_t victimId = 0;
            // The id is captured by reference, since the victim is registered only afterwards and
            // its id is not known yet.
            action->AddWatcher([&](TAction& a, TActionChange) {
                ++firstCalls;
                a.RemoveWatcher(victimId);
            });
            // Registered second, so the victim's turn would come after the watcher that removes
            // it.
            victimId = action->AddWatcher(victim.Watcher());
            if (change == TActionChange::State)
                action->SetCaption(u"x");
        }
        // In the State round the first watcher hears the caption change and then the destruction
        // at the end of the block, so 2 calls; in the other round only the destruction.
        EXPECT_EQ(firstCalls, change == TActionChange::State ? 2 : 1);
        EXPECT_EQ(victim.States + victim.Destroyed, 0);
    }
}

TEST(ActionTest, WatcherRemovingItselfOnAStateChangeLeavesTheOthers)
{
    TAction action;
    TActionHeard other;
    int selfCalls = 0;
    std::uint32_t selfId = 0;
    selfId = action.AddWatcher([&](TAction& a, TActionChange) {
        ++selfCalls;
        a.RemoveWatcher(selfId);
    });
    // Registered behind the watcher that removes itself, so it would be the one skipped if the
    // removal shifted the entries still to be called.
    action.AddWatcher(other.Watcher());
    action.SetCaption(u"a");
    action.SetCaption(u"b");
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(other.States, 2);
}

// Execute runs OnUpdate before it looks at Enabled. The action starts disabled and only its update
// handler enables it, so a check made too early would return false and never reach OnExecute.
TEST(ActionTest, ExecuteBringsTheStateUpToDateFirst)
{
    TAction action;
    std::vector<std::string> calls;
    action.OnUpdate = [&](TAction* sender) {
        calls.push_back("update");
        sender->SetEnabled(true);
    };
    action.OnExecute = [&](TAction*) { calls.push_back("execute"); };
    action.SetEnabled(false);
    EXPECT_TRUE(action.Execute());
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "execute"}));
}

TEST(ActionTest, ExecuteRefusesWhenDisabledOrWithoutHandler)
{
    TAction disabled;
    int runs = 0;
    disabled.OnExecute = [&](TAction*) { ++runs; };
    // The action is still enabled when Execute is called; the update handler disables it on the
    // way, and that fresh state decides.
    disabled.OnUpdate = [](TAction* sender) { sender->SetEnabled(false); };
    disabled.SetAutoCheck(true);
    EXPECT_FALSE(disabled.Execute());
    EXPECT_EQ(runs, 0);
    // A refused Execute must not toggle the check mark, although AutoCheck is on.
    EXPECT_FALSE(disabled.GetChecked());

    TAction withoutHandler;
    int updates = 0;
    withoutHandler.OnUpdate = [&](TAction*) { ++updates; };
    withoutHandler.SetAutoCheck(true);
    // Without OnExecute the update still runs once, but nothing is toggled and the result is
    // false.
    EXPECT_FALSE(withoutHandler.Execute());
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(withoutHandler.GetChecked());
}

TEST(ActionTest, AutoCheckTogglesBeforeTheHandlerRuns)
{
    TAction action;
    action.SetAutoCheck(true);
    std::vector<bool> seen;
    // Records the check mark as the handler sees it. Starting unchecked, the first run sees true
    // and the second false, so the toggle happens before the call.
    action.OnExecute = [&](TAction* sender) { seen.push_back(sender->GetChecked()); };
    EXPECT_TRUE(action.Execute());
    EXPECT_TRUE(action.Execute());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    TAction plain;
    plain.OnExecute = [](TAction*) {};
    EXPECT_TRUE(plain.Execute());
    EXPECT_FALSE(plain.GetChecked());
}

// Four actions in one list, which owns them; the raw pointers stay valid as long as List does.
// After construction B, C and Other are checked and A is not, because checking B in group 1
// unchecked A.
struct TGroupedActions
{
    TActionList List;
    TAction* A;
    TAction* B;
    TAction* C;
    TAction* Other;

    TGroupedActions()
    {
        A = Grouped(1);
        B = Grouped(1);
        C = Grouped(0);
        Other = Grouped(2);
    }

    TAction* Grouped(std::int32_t group)
    {
        TAction* action = List.Add(std::make_unique<TAction>());
        // The group is set before the check mark, so it is SetChecked that clears the other
        // members here. The opposite route, a checked action entering a group, has its own test.
        action->SetGroupIndex(group);
        action->SetChecked(true);
        return action;
    }
};

TEST(ActionTest, CheckingAGroupMemberUnchecksTheOthersOfItsGroupOnly)
{
    TGroupedActions actions;
    // Checking each in turn left only the last of group 1 checked; group 0 is no group.
    EXPECT_FALSE(actions.A->GetChecked());
    EXPECT_TRUE(actions.B->GetChecked());
    EXPECT_TRUE(actions.C->GetChecked());
    EXPECT_TRUE(actions.Other->GetChecked());

    // The watcher joins after the set-up, so it counts just the one change that checking A causes
    // in B.
    TActionHeard heardB;
    actions.B->AddWatcher(heardB.Watcher());
    actions.A->SetChecked(true);
    EXPECT_TRUE(actions.A->GetChecked());
    EXPECT_FALSE(actions.B->GetChecked());
    EXPECT_EQ(heardB.States, 1);
    EXPECT_TRUE(actions.C->GetChecked());
    EXPECT_TRUE(actions.Other->GetChecked());

    // Unchecking does not pass the mark on to another member: a group may end up with none
    // checked.
    actions.A->SetChecked(false);
    EXPECT_FALSE(actions.B->GetChecked());
}

TEST(ActionTest, JoiningAGroupCheckedUnchecksItsCheckedMember)
{
    TGroupedActions actions;
    // C is checked in group 0 and moves into group 1, where B is checked. The newcomer keeps its
    // mark and B loses it.
    actions.C->SetGroupIndex(1);
    EXPECT_TRUE(actions.C->GetChecked());
    EXPECT_FALSE(actions.B->GetChecked());
}

// A checked member of a group is a choice among several; running it again keeps the choice
// rather than leaving the group with none.
TEST(ActionTest, AutoCheckKeepsACheckedGroupMemberChecked)
{
    TGroupedActions actions;
    for (TAction* action : {actions.A, actions.B}) {
        action->SetAutoCheck(true);
        action->OnExecute = [](TAction*) {};
    }
    EXPECT_TRUE(actions.A->Execute());
    EXPECT_TRUE(actions.A->GetChecked());
    EXPECT_FALSE(actions.B->GetChecked());
    EXPECT_TRUE(actions.A->Execute());
    EXPECT_TRUE(actions.A->GetChecked());
}

TEST(ActionTest, ListUpdateHandledKeepsTheActionsOwnUpdateFromRunning)
{
    TActionList list;
    TAction* handled = list.Add(std::make_unique<TAction>());
    TAction* passed = list.Add(std::make_unique<TAction>());
    std::vector<std::string> calls;
    list.OnUpdate = [&](TAction* action, bool& isHandled) {
        calls.push_back(action == handled ? "list handled" : "list passed");
        // The list's handler is asked first for each action, and its answer decides whether that
        // action's own OnUpdate follows. Hence three calls for two actions.
        isHandled = action == handled;
    };
    handled->OnUpdate = [&](TAction*) { calls.push_back("own handled"); };
    passed->OnUpdate = [&](TAction*) { calls.push_back("own passed"); };
    list.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"list handled", "list passed", "own passed"}));
}

TEST(ActionTest, ListOwnsItsActionsAndTellsTheirWatchersWhenItGoes)
{
    TActionHeard heard;
    TActionList* seenList = nullptr;
    {
        TActionList list;
        TAction* action = list.Add(std::make_unique<TAction>());
        EXPECT_EQ(action->GetActionList(), &list);
        EXPECT_EQ(list.Count(), 1);
        action->AddWatcher(heard.Watcher());
        // The action must still know its list while it reports its end. The pointer is only
        // compared with null later, as the list is gone by then.
        action->AddWatcher([&](TAction& a, TActionChange) { seenList = a.GetActionList(); });
        action = nullptr;
    }
    EXPECT_EQ(heard.Destroyed, 1);
    EXPECT_NE(seenList, nullptr);
}

TEST(ActionTest, OutOfRangeIndicesGiveNull)
{
    TActionList list;
    TAction* first = list.Add(std::make_unique<TAction>());
    TImageList images;
    const auto bitmap = std::make_shared<TFakeActionBitmap>();
    EXPECT_EQ(images.Add(bitmap), 0);
    // A null image is accepted and takes up an index, so Get(1) gives null for a valid index while
    // Get(2) gives null for one past the end. Count tells them apart.
    EXPECT_EQ(images.Add(nullptr), 1);
    for (const std::int32_t index : {-1, 1, 2, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(list.GetAction(index), nullptr);
    }
    for (const std::int32_t index : {-1, 1, 2, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(images.Get(index), nullptr);
    }
    EXPECT_EQ(list.GetAction(0), first);
    EXPECT_EQ(images.Get(0), bitmap);
    EXPECT_EQ(images.Count(), 2);
}

TEST(ActionTest, SetSizeClearsTheImagesOnlyForAnotherSize)
{
    struct TCase
    {
        std::int32_t Width;
        std::int32_t Height;
        std::int32_t ExpectedCount;
    };
    // The list starts at 16 x 16, so the first case is no change and keeps the image. The next two
    // alter only the width or only the height, and either is enough to clear.
    const TCase cases[] = {{16, 16, 1}, {24, 16, 0}, {16, 24, 0}, {32, 32, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height);
        TImageList images;
        images.Add(std::make_shared<TFakeActionBitmap>());
        images.SetSize(c.Width, c.Height);
        EXPECT_EQ(images.Count(), c.ExpectedCount);
        EXPECT_EQ(images.GetWidth(), c.Width);
        EXPECT_EQ(images.GetHeight(), c.Height);
    }
    TImageList images(24, 24);
    images.Add(nullptr);
    // Clear drops the entries but keeps the size.
    images.Clear();
    EXPECT_EQ(images.Count(), 0);
    EXPECT_EQ(images.GetWidth(), 24);
}

// Binds nothing; only its address matters to the test.
class TNullActionBinder : public IActionBinder
{
public:
    bool BindControl(TAction&, TControlHandle, TControlImage&) override { return false; }
    bool BindSpeedButton(TAction&, TControlHandle, bool&) override { return false; }
    bool BindMenuItem(TAction&, TControlHandle, TMenuItemState&) override { return false; }
    void ClearCaption(TControlHandle) override {}
};

TEST(ActionTest, InstalledBinderIsTheOneGivenUntilRemoved)
{
    EXPECT_EQ(GetActionBinder(), nullptr);
    TNullActionBinder binder;
    SetActionBinder(&binder);
    EXPECT_EQ(GetActionBinder(), &binder);
    // The binder is a local object behind a global pointer, so it has to be taken out before the
    // test ends. A later test would otherwise find the pointer to a dead object.
    SetActionBinder(nullptr);
    EXPECT_EQ(GetActionBinder(), nullptr);
}

}  // namespace
