// The authorisation-group list in its three uses: check boxes under a master whose objects
// carry "AuthGroup" sets, the plain list with the any-user row, and the list of all groups.

#include "UsersFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Mixing/Ctrlmixerrestriction.h>
#include <QXMQVLogic/Snapshots/Ctrlchsnaps.h>
#include <QXMQVLogic/Snapshots/Ctrlmxsnaps.h>

#include <gtest/gtest.h>

#include <string>

namespace Testing {

using namespace Qxm_ctrls;
using Qvlogic_ns::TEditControllerAuthGroup;
using Ids = std::vector<std::uint32_t>;

// Adds nothing to the fixture; it gives these tests a suite name and the check-box tests a base
// class.
class AuthGroupListTest : public UsersFixture
{};

TEST_F(AuthGroupListTest, TheListIsTheProjectsGroupsNumberedFromOne)
{
    auto groups = MakeGroups(nullptr, false);
    EXPECT_EQ(groups->GetGroups(), Administration().GetAuthGroups().AsVector());
    EXPECT_EQ(Rows(*groups), 8);
    EXPECT_EQ(groups->GetElementTypeName(), u"Authorisation Group");
    EXPECT_EQ(groups->GetControllerTypeID(), 0x01120039u);
    EXPECT_EQ(Text(*groups, 0, 0), "1");
    // Column 0 counts rows from one, so row 7 shows 8. The label comes for column 1 and equally
    // for column -1, and a column past these is empty.
    EXPECT_EQ(Text(*groups, 7, 0), "8");
    const std::string label = Platform::UStringToUtf8(Administration().GetAuthGroupName(2));
    EXPECT_FALSE(label.empty());
    EXPECT_EQ(Text(*groups, 2, 1), label);
    EXPECT_EQ(Text(*groups, 2, -1), label);
    EXPECT_EQ(Text(*groups, 2, 2), "");
    // The any-user entry is available even though this list does not show its row.
    ASSERT_NE(groups->GetAnyUserProvider(), nullptr);
    EXPECT_EQ(groups->GetAnyUserProvider()->AsQVO()->AsEditObject()->GetLabel(), u"Any User");
}

TEST_F(AuthGroupListTest, WithoutAProjectTheListShowsNothing)
{
    // Has to be cleared before the list is made, since the list takes its groups from the active
    // project.
    App.FakeQVBase.ActiveProject = nullptr;
    auto groups = MakeGroups(nullptr, false);
    EXPECT_EQ(groups->GetGroups(), nullptr);
    EXPECT_EQ(Rows(*groups), 0);
}

/// The three masters of the check-box list: each lists objects with an "AuthGroup" set and
/// assigns groups by its action 201.
enum class TGroupMaster
{
    // The order of the enumerators matters: MasterName uses the value as an index into its table
    // of names.
    Users,
    ChannelSnapshotTypes,
    MixerSnapshots,
};

class AuthGroupBoxesTest : public AuthGroupListTest,
                           public testing::WithParamInterface<TGroupMaster>
{
protected:
    // Gives each kind of master at least two objects, because the tests address rows 0 and 1. The
    // data is filled before the master is made, so that the master already lists it.
    void SetUp() override
    {
        for (const char16_t* label : {u"Anna", u"Ben"})
            (void)AddUser(label);
        if (Device->GetMixerSnapshots().Size() < 2) {
            Device->GetMixerSnapshots().Resize(2);
            // The ids are numbered anew from 1 after the resize, which gives the added snapshots
            // ids of their own.
            Device->GetMixerSnapshots().RecalcIDs(1);
        }
        Bo_ns::IBOBaseVector& types = *Project->GetGlobalData()->GetSnapshotTypes();
        while (types.Size() < 2)
            (void)types.Insert(Bo_ns::END);
        Master = MakeMaster(GetParam());
        ASSERT_NE(Master, nullptr);
        ASSERT_GE(Rows(*Master), 2);
        // Filling the data may have recorded undo steps; the tests compare the step count with
        // exact numbers and need to start from zero.
        if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
            undo->ClearHistory();
    }
    std::unique_ptr<TQXMEditControllerBase> MakeMaster(TGroupMaster master)
    {
        switch (master) {
        case TGroupMaster::Users:
            return MakeUsers();
        case TGroupMaster::ChannelSnapshotTypes:
            return Make<Qvlogic_ns::TEditControllerChSnap>(Device->AsQVO()->AsBO());
        case TGroupMaster::MixerSnapshots:
            return Make<Qvlogic_ns::TEditControllerMxSnap>(Device->AsQVO()->AsBO());
        }
        // Reached for a value without a case; SetUp then fails on the null master.
        return nullptr;
    }
    // The row has to exist, because the result of the cast is dereferenced unchecked. SetUp
    // guarantees rows 0 and 1.
    Bo_ns::IBlockObject& Row(std::int32_t row)
    {
        return *dynamic_cast<Bo_ns::IBlockObject*>(Master->GetElementObject(nullptr, row));
    }

    // A fixture member, so it outlives the group list, which is a local of each test and is linked
    // to it.
    std::unique_ptr<TQXMEditControllerBase> Master;
};

TEST_P(AuthGroupBoxesTest, TheBoxesShowTheGroupsOfTheMastersFirstSelectedObject)
{
    // Just the second object gets groups. The boxes must therefore go from none to 2 and 5 and
    // back to none as the selection moves from row 1 to row 0.
    Give(Row(1), {2, 5});
    auto groups = MakeGroups(Master.get(), true);
    EXPECT_EQ(groups->GetCheckType(groups->GetElementObject(nullptr, 0)), 2);
    EXPECT_EQ(Ticked(*groups), Ids{}) << "nothing selected";
    SelectOnly(*Master, {1});
    EXPECT_EQ(Ticked(*groups), (Ids{2, 5}));
    SelectOnly(*Master, {0});
    EXPECT_EQ(Ticked(*groups), Ids{});
    // The master's selection leaves the list as it is.
    EXPECT_EQ(Rows(*groups), 8);
}

TEST_P(AuthGroupBoxesTest, TickingRunsTheMastersStepAndUndoTakesItBack)
{
    auto groups = MakeGroups(Master.get(), true);
    SelectOnly(*Master, {0, 1});
    // State 2 ticks and state 0 clears. One tick writes group 3 to both selected objects but
    // counts as a single undo step.
    ASSERT_TRUE(Tick(*groups, 3, 2));
    EXPECT_EQ(GroupsOf(Row(0)), Ids{3});
    EXPECT_EQ(GroupsOf(Row(1)), Ids{3});
    // Finding the text at position 0 makes this a prefix test, so whatever follows those words is
    // left open.
    EXPECT_EQ(LastUndoText().rfind("Set Auth group", 0), 0u) << LastUndoText();
    EXPECT_EQ(UndoStepCount(), 1u);
    EXPECT_EQ(Ticked(*groups), Ids{3});

    ASSERT_TRUE(Tick(*groups, 3, 0));
    EXPECT_EQ(GroupsOf(Row(0)), Ids{});
    EXPECT_EQ(UndoStepCount(), 2u);
    // The first undo takes back the clearing, so group 3 returns; the second takes back the
    // ticking, and the sets are empty again.
    Undo();
    EXPECT_EQ(GroupsOf(Row(0)), Ids{3});
    Undo();
    EXPECT_EQ(GroupsOf(Row(1)), Ids{});
}

TEST_P(AuthGroupBoxesTest, TickingWhileTheViewRefreshesDoesNothing)
{
    auto groups = MakeGroups(Master.get(), true);
    SelectOnly(*Master, {0});
    SelectOnly(*groups, {4});
    groups->SetRefreshing(true);
    // The call reports success but writes nothing: while the view refreshes, a changed box is not
    // the user's tick and must reach neither the object nor the undo history.
    EXPECT_TRUE(groups->SetElementCheckState(2));
    groups->SetRefreshing(false);
    EXPECT_EQ(GroupsOf(Row(0)), Ids{});
    EXPECT_EQ(UndoStepCount(), 0u);
}

std::string MasterName(const testing::TestParamInfo<TGroupMaster>& info)
{
    static const char* const Names[] = {"Users", "ChannelSnapshotTypes", "MixerSnapshots"};
    return Names[static_cast<int>(info.param)];
}

// The three parameterised tests run once for each master, which makes nine cases, named after the
// master.
INSTANTIATE_TEST_SUITE_P(Masters,
                         AuthGroupBoxesTest,
                         testing::Values(TGroupMaster::Users,
                                         TGroupMaster::ChannelSnapshotTypes,
                                         TGroupMaster::MixerSnapshots),
                         MasterName);

TEST_F(AuthGroupListTest, WithoutMasterEveryBoxIsClearAndTickingFails)
{
    // A user with a group exists, so clear boxes show that the list does not look for a set by
    // itself when no master is given.
    Give(AddUser(u"Anna"), {1});
    auto groups = MakeGroups(nullptr, true);
    EXPECT_EQ(Ticked(*groups), Ids{});
    EXPECT_FALSE(Tick(*groups, 1, 2));
    EXPECT_EQ(UndoStepCount(), 0u);
}

TEST_F(AuthGroupListTest, TheAnyUserRowComesFirstAndTurnsTheBoxesOff)
{
    auto groups = MakeGroups(nullptr, false);
    groups->SetAnyUserRow(true);
    Qxm_ctrls::TQXMECActionSet options = *groups->GetOptions();
    // The boxes are asked for explicitly, yet the check type stays 0 for the any-user row and for
    // group rows alike, so the any-user row outweighs the option.
    options.Include(TEditControllerAuthGroup::CheckBoxOption);
    groups->SetOptions(options);
    // The rows are read again here; the any-user row then precedes the eight groups, which makes
    // nine.
    groups->UpdateContext(nullptr);
    ASSERT_EQ(Rows(*groups), 9);
    Bo_ns::IQXMEditObject* first = groups->GetElementObject(nullptr, 0);
    EXPECT_EQ(first->GetLabel(), u"Any User");
    EXPECT_EQ(Text(*groups, 0, 1), "Any User");
    EXPECT_EQ(dynamic_cast<Bo_ns::IBlockObject*>(first)->GetID(), 15u);
    EXPECT_TRUE(groups->IsElementVisible(first));
    for (std::int32_t row : {0, 1, 8})
        EXPECT_EQ(groups->GetCheckType(groups->GetElementObject(nullptr, row)), 0) << row;
}

TEST_F(AuthGroupListTest, AGroupWithoutNameShowsOnlyWhenUnnamedGroupsAreShown)
{
    auto* unnamed =
        dynamic_cast<Bo_ns::IQXMEditObject*>(Administration().GetAuthGroups().GetByIndex(6));
    ASSERT_NE(unnamed, nullptr);
    (void)unnamed->SetLabel(u"");
    for (const bool anyUser : {false, true}) {
        SCOPED_TRACE(anyUser);
        // A new list for each pass, because showing unnamed groups is switched on at the end of
        // the previous one.
        auto groups = MakeGroups(nullptr, false);
        groups->SetAnyUserRow(anyUser);
        groups->UpdateContext(nullptr);
        // The any-user row shifts the groups down by one, so the first group is at row 1 with it
        // and at row 0 without it.
        Bo_ns::IQXMEditObject* named = groups->GetElementObject(nullptr, anyUser ? 1 : 0);
        EXPECT_TRUE(groups->IsElementVisible(named));
        EXPECT_FALSE(groups->IsElementVisible(unnamed));
        groups->SetShowUnnamedGroups(true);
        EXPECT_TRUE(groups->IsElementVisible(unnamed));
    }
}

TEST_F(AuthGroupListTest, TheAnyUserRowSelectsTheGroupOfTheMixerRestrictions)
{
    // The mixer restrictions frame: the list with the any-user row is the restrictions' master.
    if (auto* mixer = dynamic_cast<Qvd_ns::TVirtualMixer*>(Mixer))
        mixer->InitDefaults();
    auto groups = MakeGroups(nullptr, false);
    groups->SetAnyUserRow(true);
    groups->UpdateContext(nullptr);
    // The frame shows the mixer the project tree selected.
    App.FakeNavigator.Node = Mixer->AsQVO()->AsBO();
    auto restrictions = Make<Qvlogic_ns::TEditControllerMixerRestriction>(Mixer->AsQVO()->AsBO());
    // The group list becomes the master, so its selected row names the user whose restrictions are
    // shown. It must be linked before row 0 is selected below.
    restrictions->SetECSelect(groups.get());
    restrictions->SetRestrictionKeyword(u"CommonRestrictions");
    // Starts from known values, so that the tick further down is what turns feature 2 on.
    for (std::uint32_t feature : {0u, 2u, 4u})
        (void)Mixer->SetUserRestriction(feature, Qvd_ns::TAdministration::AnyUserID, false);
    SelectOnly(*groups, {0});
    ASSERT_EQ(Rows(*restrictions), 3);
    SelectOnly(*restrictions, {0});
    // Row 0 under this keyword stands for feature 2, not 0. Feature 4 is checked as well to show
    // that the other rows are untouched.
    restrictions->DoOnCheckStateChanged(2);
    EXPECT_TRUE(Mixer->GetUserRestriction(2, Qvd_ns::TAdministration::AnyUserID));
    EXPECT_FALSE(Mixer->GetUserRestriction(4, Qvd_ns::TAdministration::AnyUserID));
    // Takes the mixer out of the fake navigator again, so that no pointer to it is left when the
    // test ends.
    App.FakeNavigator.Node = nullptr;
}

}  // namespace Testing
