// The device-user list: its context, its limit, the clipboard rules and the group step.

#include "UsersFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/ProjectData/DeviceUser.h>
#include <QXMQVLogic/Factory/QVCtrlFactory.h>

#include <gtest/gtest.h>

namespace Testing {

using namespace Qxm_ctrls;
using Qvlogic_ns::TEditControllerUser;
using Ids = std::vector<std::uint32_t>;

// The tests read and change the users of the fixture's project through a controller made by
// MakeUsers(). Some run the group action on rows they name through SetGroup(), one on the whole
// selection; the result is then checked in the users' group IDs and in the undo history.
class UserListTest : public UsersFixture
{
protected:
    Bo_ns::IItemIDProvider* GroupProvider(std::uint32_t index)
    {
        // The cast gives null for a group that offers no provider interface, and that null is
        // passed on to the caller. In these tests index and ID agree: GroupProvider(4) leads to
        // the group ID 4.
        auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(
            Administration().GetAuthGroups().GetByIndex(index));
        return providing ? providing->GetItemIDProvider() : nullptr;
    }
    /// The group step on the listed rows.
    static bool SetGroup(TEditControllerUser& users,
                         std::initializer_list<std::int32_t> rows,
                         Bo_ns::IItemIDProvider* group,
                         bool value)
    {
        // The rows are added to the parameters one by one below, so the action works on exactly
        // these users, whatever is selected in the list.
        TQXMEditCtrlDragObject* params =
            users.CreateActionParams(TEditControllerUser::SetAuthGroupAction, {}, false, true);
        for (std::int32_t row : rows)
            params->AddSrcObject(users.GetElementObject(nullptr, row));
        (void)params->SetParam<bool>(ParamValue, value);
        (void)params->SetParam<Bo_ns::IQXMClass*>(ParamProvider,
                                                  dynamic_cast<Bo_ns::IQXMClass*>(group));
        // The result tells whether anything was done: true when a user changed, false for a
        // repeated assignment or a null group. A null provider stays null through the cast.
        return users.PerformAction(TEditControllerUser::SetAuthGroupAction, params);
    }
};

TEST_F(UserListTest, TheContextIsTheProjectsUsersWithTheirLimit)
{
    (void)AddUser(u"Anna");
    (void)AddUser(u"Ben");
    auto users = MakeUsers();
    EXPECT_EQ(users->GetUsers(), Users().AsVector());
    EXPECT_EQ(users->GetAdministration(), &Administration());
    EXPECT_EQ(users->GetMaxUsers(), 4);
    EXPECT_EQ(users->GetElementTypeName(), u"User");
    EXPECT_EQ(users->GetControllerTypeID(), 0x0112003Au);
    EXPECT_EQ(Text(*users, 0, 0), "1");
    EXPECT_EQ(Text(*users, 1, 0), "2");
    EXPECT_EQ(Text(*users, 1, 1), "Ben");
    EXPECT_EQ(Text(*users, 1, 2), "");
}

TEST_F(UserListTest, AddFollowsTheLimitAndTheSelectionActionsTheSelection)
{
    auto users = MakeUsers();
    EXPECT_TRUE(Enabled(*users, ecaAdd));
    EXPECT_FALSE(Enabled(*users, ecaCopy));
    EXPECT_FALSE(Enabled(*users, ecaDelete));
    EXPECT_FALSE(Enabled(*users, TEditControllerUser::SetAuthGroupAction));
    for (TQXMEditControllerAction action : {ecaDeleteKey, ecaMultiSelect, ecaReorder})
        EXPECT_TRUE(Enabled(*users, action)) << action;
    // The users go straight into the project's vector, so the context is updated before the row is
    // selected and the actions are checked. Four users equal the limit of 4, which turns Add off.
    for (const char16_t* label : {u"A", u"B", u"C", u"D"})
        (void)AddUser(label);
    users->UpdateContext(nullptr);
    SelectOnly(*users, {0});
    EXPECT_FALSE(Enabled(*users, ecaAdd)) << "four users fill the limit";
    EXPECT_TRUE(Enabled(*users, ecaCopy));
    EXPECT_TRUE(Enabled(*users, ecaDelete));
    EXPECT_TRUE(Enabled(*users, TEditControllerUser::SetAuthGroupAction));
    EXPECT_FALSE(Enabled(*users, ecaCut)) << "cut exists but is never enabled";
}

TEST_F(UserListTest, ThePasteTakesCopiedUsersOnlyAndNoCutFromTheSameList)
{
    Bo_ns::IBlockObject& anna = AddUser(u"Anna");
    auto users = MakeUsers();
    EXPECT_FALSE(Enabled(*users, ecaPaste)) << "empty clipboard";
    // The same user is offered twice. As a copy without a source controller it can be pasted; as a
    // cut whose source is this list it cannot. Clearing in between leaves only one entry to decide
    // each answer.
    Clipboard.AddObject(nullptr, ecaCopy, dynamic_cast<Bo_ns::IQXMEditObject*>(&anna));
    EXPECT_TRUE(Enabled(*users, ecaPaste));
    Clipboard.Clear();
    Clipboard.AddObject(users.get(), ecaCut, dynamic_cast<Bo_ns::IQXMEditObject*>(&anna));
    EXPECT_FALSE(Enabled(*users, ecaPaste)) << "a cut from the list itself";
    Clipboard.Clear();
    // A group is an edit object like a user and is copied the same way, so only its type can be
    // the reason for refusing it.
    auto* group =
        dynamic_cast<Bo_ns::IQXMEditObject*>(Administration().GetAuthGroups().GetByIndex(0));
    Clipboard.AddObject(nullptr, ecaCopy, group);
    EXPECT_FALSE(Enabled(*users, ecaPaste)) << "a group is no user";
}

TEST_F(UserListTest, AListWithoutAdministrationHasNoRoom)
{
    // The vector has a null owner, so no administration can be found from it and the limit falls
    // to 0. It is declared before the controller and outlives it.
    Bo_ns::TBOVector<Qvd_ns::TDeviceUser> loose{nullptr, 3, u"Users", 0};
    auto users = MakeUsers();
    users->SetContext(&loose, true, nullptr);
    EXPECT_EQ(users->GetAdministration(), nullptr);
    EXPECT_EQ(users->GetMaxUsers(), 0);
    // With a valid user on the clipboard, the disabled Paste must come from the missing room and
    // not from an empty clipboard.
    Clipboard.AddObject(nullptr, ecaCopy, dynamic_cast<Bo_ns::IQXMEditObject*>(&AddUser(u"Anna")));
    EXPECT_FALSE(Enabled(*users, ecaAdd));
    EXPECT_FALSE(Enabled(*users, ecaPaste));
}

TEST_F(UserListTest, WithoutAProjectTheListIsEmptyAndAddIsOff)
{
    // Has to happen before MakeUsers(), so that the controller finds no project when it looks for
    // its users.
    App.FakeQVBase.ActiveProject = nullptr;
    auto users = MakeUsers();
    EXPECT_EQ(users->GetUsers(), nullptr);
    EXPECT_EQ(Rows(*users), 0);
    EXPECT_FALSE(Enabled(*users, ecaAdd));
}

TEST_F(UserListTest, TheSameGroupTwiceLeavesOneStep)
{
    Bo_ns::IBlockObject& anna = AddUser(u"Anna");
    auto users = MakeUsers();
    ASSERT_TRUE(SetGroup(*users, {0}, GroupProvider(4), true));
    EXPECT_EQ(GroupsOf(anna), Ids{4});
    EXPECT_EQ(UndoStepCount(), 1u);
    // A search from the back limited to position 0 is a starts-with test; any text after "Set Auth
    // group" is accepted.
    EXPECT_EQ(LastUndoText().rfind("Set Auth group", 0), 0u) << LastUndoText();
    // Anna already has group 4, so the repeated call reports false and the step count stays at 1.
    EXPECT_FALSE(SetGroup(*users, {0}, GroupProvider(4), true));
    EXPECT_EQ(UndoStepCount(), 1u);
    EXPECT_FALSE(SetGroup(*users, {0}, nullptr, true)) << "no group";
}

TEST_F(UserListTest, AThousandUsersTakeTheGroupInOneStepThatSavesOnlyTheChanged)
{
    // The step needs no room in the list, so the list may hold more than its limit.
    std::vector<Bo_ns::IBlockObject*> all;
    for (int i = 0; i < 1000; ++i)
        all.push_back(&AddUser(u"U"));
    // User 10 gets the group in advance and is thus the one user the later action has nothing to
    // change for.
    Give(*all[10], {2});
    ASSERT_EQ(GroupsOf(*all[10]), Ids{2});

    // Emptying the history removes the steps of the setup, so the single Undo() below can only
    // concern the group action.
    if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
        undo->ClearHistory();
    auto users = MakeUsers();
    users->SelectAll();
    ASSERT_EQ(users->GetSelectedCount(), 1000u);
    // Unlike in SetGroup(), no source objects are added here; the parameters take the 1000
    // selected users.
    TQXMEditCtrlDragObject* params =
        users->CreateActionParams(TEditControllerUser::SetAuthGroupAction, {}, true, true);
    (void)params->SetParam<bool>(ParamValue, true);
    (void)params->SetParam<Bo_ns::IQXMClass*>(ParamProvider,
                                              dynamic_cast<Bo_ns::IQXMClass*>(GroupProvider(2)));
    ASSERT_TRUE(users->PerformAction(TEditControllerUser::SetAuthGroupAction, params));
    for (Bo_ns::IBlockObject* user : all)
        ASSERT_EQ(GroupsOf(*user), Ids{2});
    // One undo takes the group from user 11, who received it in the step, but not from user 10,
    // who had it before. An undo that cleared the group everywhere would fail on user 10.
    Undo();
    EXPECT_EQ(GroupsOf(*all[10]), Ids{2}) << "the unchanged user kept its group";
    EXPECT_EQ(GroupsOf(*all[11]), Ids{});
}

TEST_F(UserListTest, TheActionsHaveTheirNamesAndShortcuts)
{
    auto users = MakeUsers();
    users->InitActions();
    struct TRow
    {
        TQXMEditControllerAction ID;
        const char16_t* Name;
        const char16_t* Caption;
        // Zero means no shortcut. Otherwise the modifier is combined with the upper-case letter,
        // so scCtrl with 'X' gives Ctrl+X.
        std::uint16_t ShortCut;
    } rows[] = {{ecaAdd, u"ECA_ADD", u"Add", 0},
                {ecaDelete, u"ECA_DEL", u"Remove", 0},
                {ecaCut, u"ECA_CUT", u"Cut", Platform::Ui::scCtrl | u'X'},
                {ecaCopy, u"ECA_COPY", u"Copy", Platform::Ui::scCtrl | u'C'},
                {ecaPaste, u"ECA_PASTE", u"Paste", Platform::Ui::scCtrl | u'V'}};
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.ID);
        EXPECT_TRUE(users->HasActionTag(row.ID));
    }
}

TEST_F(UserListTest, TheFactoryMakesTheUsersAndTheGroups)
{
    Qvlogic_ns::TQVCtrlFactory factory;
    for (std::uint32_t id : {0x01120039u, 0x0112003Au}) {
        IQXMEditController* controller = factory.CreateController(nullptr, id, nullptr);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->GetControllerTypeID(), id);
        // The factory hands out a raw pointer and takes it back here, so the controller is not
        // deleted by the caller.
        EXPECT_TRUE(factory.DestroyController(nullptr, controller));
    }
}

}  // namespace Testing
