// The restrictable functions of a mixer for the authorisation groups selected beside them:
// the list follows the keyword, the boxes follow the selected group, and one click sets the
// bit for every selected function and group in one step.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controllers/EditControllerBlockObject.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/Administration.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Mixing/Ctrlmixerrestriction.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerMixerRestriction;
using namespace Qxm_ctrls;

/// The authorisation-group list beside the functions, where several groups may be selected.
class TAuthGroupList : public TQXMEditControllerBlockObject
{
public:
    TAuthGroupList(IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
        : TQXMEditControllerBlockObject(owner, init)
    {
        // Lets a test select several group rows at once, such as rows 1 and 3 for the single click
        // that sets four bits.
        FEnabledActions.Include(ecaMultiSelect);
    }
};

// Holds the master list of groups next to the mixer of the base fixture. A test makes its own
// restriction controller with MakeRestrictions, usually clears the bits a new mixer starts with,
// then selects groups in the master and functions in the controller.
class MixerRestrictionTest : public SnapshotsFixture
{
protected:
    // The check state of a set box. The state of a clear box is 0, and passing 0 to
    // DoOnCheckStateChanged takes the bits away.
    static constexpr std::int32_t Ticked = 2;

    MixerRestrictionTest()
    {
        // The mixer's words reach its highest function and the groups have their names, as
        // for a mixer and an administration the editor made.
        if (auto* mixer = dynamic_cast<Qvd_ns::TVirtualMixer*>(Mixer))
            mixer->InitDefaults();
        Administration().UpdateAuthGroupLabels();
        // The frame shows the mixer the project tree selected.
        App.FakeNavigator.Node = Mixer->AsQVO()->AsBO();
        Groups = std::make_unique<TAuthGroupList>(&Owner, &Init);
        Groups->SetEditMode(TQXMControllerMode::cmEdit);
        Groups->SetContext(&Administration().GetAuthGroups(), true, nullptr);
        // Drops the steps the setup may have left, so a test counts only its own.
        if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
            undo->ClearHistory();
    }
    // Runs before the base fixture is torn down, so the navigator does not keep a pointer to this
    // test's mixer.
    ~MixerRestrictionTest() override { App.FakeNavigator.Node = nullptr; }

    Qvd_ns::IAdministration& Administration()
    {
        return *Project->GetGlobalData()->GetAdministration();
    }
    std::unique_ptr<TFillCounting<TEditControllerMixerRestriction>>
    MakeRestrictions(const char16_t* keyword = u"CommonRestrictions")
    {
        // The context is set first, then the master, then the keyword, which decides the rows. The
        // tests therefore get a list that is already filled.
        auto restrictions = Make<TEditControllerMixerRestriction>(Mixer->AsQVO()->AsBO());
        restrictions->SetECSelect(Groups.get());
        restrictions->SetRestrictionKeyword(keyword);
        return restrictions;
    }
    void SelectGroups(std::initializer_list<std::int32_t> rows) { SelectOnly(*Groups, rows); }
    static std::vector<std::string> Functions(TEditControllerMixerRestriction& restrictions)
    {
        std::vector<std::string> captions;
        for (std::int32_t row = 0; row < Rows(restrictions); ++row)
            captions.push_back(Text(restrictions, row, 0));
        return captions;
    }
    // The row is turned into its element first. The answer depends on the group selected in the
    // master at the time of the call.
    static std::int32_t State(TEditControllerMixerRestriction& restrictions, std::int32_t row)
    {
        return restrictions.GetCheckState(restrictions.GetElementObject(nullptr, row));
    }
    std::string GroupName(std::uint32_t position)
    {
        return Platform::UStringToUtf8(Administration().GetAuthGroupName(position));
    }
    /// The group number of the master's row.
    std::uint32_t GroupOfRow(std::int32_t row)
    {
        // A row and its group number are different things, so tests that select rows ask here
        // which group they reached. 99 stands for a row without an id and is none of the numbers
        // used by these tests.
        auto* providing =
            dynamic_cast<Bo_ns::IItemIDProviding*>(Groups->GetElementObject(nullptr, row));
        return providing ? providing->GetItemIDProvider()->GetIDValue() : 99;
    }
    /// Clears every restriction of the three functions.
    void ClearRestrictions()
    {
        // The features are the numbers shown as "2", "0" and "4" in the function list. A new mixer
        // has restrictions set, so without this a test could not tell its own bits from the
        // initial ones.
        for (std::uint32_t feature : {0u, 2u, 4u})
            for (std::uint32_t group : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 15u})
                (void)Mixer->SetUserRestriction(feature, group, false);
        // The clearing must not count as undo steps: one test expects exactly 0 steps after a
        // click without effect.
        if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
            undo->ClearHistory();
    }

    std::unique_ptr<TAuthGroupList> Groups;
};

TEST_F(MixerRestrictionTest, TheFunctionsAreTheTermsOfTheKeyword)
{
    auto restrictions = MakeRestrictions();
    EXPECT_EQ(restrictions->GetMixer(), Mixer);
    // The keyword sets the order, not the number. Row 0 is function 2, row 1 is function 0 and row
    // 2 is function 4; the row numbers in the other tests rest on this.
    EXPECT_EQ(Functions(*restrictions), (std::vector<std::string>{"2", "0", "4"}));
    EXPECT_EQ(restrictions->GetCheckType(restrictions->GetElementObject(nullptr, 0)), 2);
    EXPECT_EQ(Text(*restrictions, 0, 2), "");
    EXPECT_EQ(restrictions->GetControllerTypeID(), 0x01120046u);
    EXPECT_TRUE(Enabled(*restrictions, ecaMultiSelect));

    restrictions->SetRestrictionKeyword(u"PVRestrictions");
    EXPECT_EQ(Rows(*restrictions), 0) << "a keyword the database does not know";
    restrictions->SetRestrictionKeyword(u"");
    EXPECT_EQ(Rows(*restrictions), 0);
    // With the list empty, multiple selection is switched off too.
    EXPECT_FALSE(Enabled(*restrictions, ecaMultiSelect));
}

TEST_F(MixerRestrictionTest, AKeywordSetWhileOffIsStoredWithoutARebuild)
{
    // Starting from a keyword without rows means that the three rows at the end can only come from
    // the one set while off.
    auto restrictions = MakeRestrictions(u"PVRestrictions");
    restrictions->SetEditMode(TQXMControllerMode::cmOff);
    const std::int32_t fills = restrictions->Fills;
    restrictions->SetRestrictionKeyword(u"CommonRestrictions");
    EXPECT_EQ(restrictions->GetRestrictionKeyword(), u"CommonRestrictions");
    // The keyword is already readable at this point, yet the fill counter has not moved.
    EXPECT_EQ(restrictions->Fills, fills);
    restrictions->SetEditMode(TQXMControllerMode::cmEdit);
    // Setting the context again after the return to edit mode brings the list up to the stored
    // keyword.
    restrictions->SetContext(Mixer->AsQVO()->AsBO(), true, nullptr);
    EXPECT_EQ(Rows(*restrictions), 3);
}

TEST_F(MixerRestrictionTest, TheGroupsColumnNamesEveryRestrictedGroupTheAllGroupAtEight)
{
    auto restrictions = MakeRestrictions();
    // A new mixer restricts every function for all groups.
    ASSERT_FALSE(GroupName(8).empty());
    // An empty name would let the comparisons below pass without showing anything.
    ASSERT_FALSE(GroupName(1).empty());
    // A function restricted for all groups shows the one name at position 8 instead of a list of
    // each group.
    EXPECT_EQ(Text(*restrictions, 0, 1), GroupName(8));
    ClearRestrictions();
    EXPECT_EQ(Text(*restrictions, 0, 1), "");
    (void)Mixer->SetUserRestriction(2, 1, true);
    (void)Mixer->SetUserRestriction(2, 5, true);
    // Row 0 is function 2, which now has groups 1 and 5; their names are joined by a comma and a
    // space. Row 1 is function 0, was given no bit and stays blank.
    EXPECT_EQ(Text(*restrictions, 0, 1), GroupName(1) + ", " + GroupName(5));
    EXPECT_EQ(Text(*restrictions, 1, 1), "");
}

TEST_F(MixerRestrictionTest, OneClickSetsTheBitForEverySelectedFunctionAndGroup)
{
    auto restrictions = MakeRestrictions();
    ClearRestrictions();
    SelectGroups({1, 3});
    // Rows 0 and 2 are functions 2 and 4. With two groups selected, the click has 2 x 2 = 4 bits
    // to set.
    SelectOnly(*restrictions, {0, 2});
    const std::uint32_t steps = UndoStepCount();
    restrictions->DoOnCheckStateChanged(Ticked);
    // Four bits, but one step, so that a single undo takes back the whole click.
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(LastUndoText(), "Update Mixer Restriction");
    const std::uint32_t first = GroupOfRow(1);
    const std::uint32_t second = GroupOfRow(3);
    // If both rows gave the same group, the loop would check one group twice.
    ASSERT_NE(first, second);
    for (std::uint32_t group : {first, second}) {
        EXPECT_TRUE(Mixer->GetUserRestriction(2, group)) << group;
        EXPECT_TRUE(Mixer->GetUserRestriction(4, group)) << group;
        // Function 0 sits in row 1, between the selected rows, and must stay untouched.
        EXPECT_FALSE(Mixer->GetUserRestriction(0, group)) << group;
    }
    // Group row 2 lies between the selected rows 1 and 3, so this catches a selection treated as a
    // range.
    EXPECT_FALSE(Mixer->GetUserRestriction(2, GroupOfRow(2)));

    restrictions->DoOnCheckStateChanged(0);
    EXPECT_FALSE(Mixer->GetUserRestriction(2, first));
    EXPECT_FALSE(Mixer->GetUserRestriction(4, second));
    // Undoes the clearing click only, which brings back the bit set by the first one.
    Undo();
    EXPECT_TRUE(Mixer->GetUserRestriction(2, first));
}

TEST_F(MixerRestrictionTest, TheBoxesFollowTheGroupSelectedInTheMaster)
{
    auto restrictions = MakeRestrictions();
    ClearRestrictions();
    (void)Mixer->SetUserRestriction(0, GroupOfRow(2), true);
    // The bit is set in the mixer, but without a selected group there is nothing to look it up
    // for, so the box stays clear.
    EXPECT_EQ(State(*restrictions, 1), 0) << "no group selected";
    SelectGroups({2});
    EXPECT_EQ(restrictions->GetMixer(), Mixer);
    EXPECT_EQ(State(*restrictions, 1), Ticked);
    // Row 0 is function 2, which has no bit for this group: the box belongs to the pair of
    // function and group.
    EXPECT_EQ(State(*restrictions, 0), 0);
    SelectGroups({4});
    EXPECT_EQ(State(*restrictions, 1), 0);
}

TEST_F(MixerRestrictionTest, WithoutAMasterOrAMixerAClickChangesNothing)
{
    auto restrictions = MakeRestrictions();
    ClearRestrictions();
    SelectGroups({1});
    SelectOnly(*restrictions, {0});
    // The master goes after both selections were made, so the missing master alone keeps the click
    // from working.
    restrictions->SetECSelect(nullptr);
    restrictions->DoOnCheckStateChanged(Ticked);
    EXPECT_FALSE(Mixer->GetUserRestriction(2, 1));
    EXPECT_EQ(UndoStepCount(), 0u);
}

}  // namespace Testing

namespace Testing {

TEST_F(MixerRestrictionTest, TheMixerIsTheTreesObjectWhileTheMasterSelectsGroups)
{
    auto restrictions = MakeRestrictions();
    SelectGroups({1});
    Bo_ns::IBlockObject* context = nullptr;
    // The result tells whether the context changes, while the mixer is handed out in either case.
    // The context comes from the navigator's node, not from the group list passed in.
    EXPECT_FALSE(restrictions->GetContextFromECSelect(Groups.get(), context)) << "the same mixer";
    EXPECT_EQ(context, Mixer->AsQVO()->AsBO());
    Qvd_ns::IVirtualMixer& other = AddMixer();
    App.FakeNavigator.Node = other.AsQVO()->AsBO();
    EXPECT_TRUE(restrictions->GetContextFromECSelect(Groups.get(), context));
    EXPECT_EQ(context, other.AsQVO()->AsBO());
}

TEST_F(MixerRestrictionTest, ASelectionOutlivesTheFunctionObjectsOfARebuild)
{
    auto restrictions = MakeRestrictions();
    SelectOnly(*restrictions, {1});
    // The same keyword again replaces the function objects, so the selection cannot hold on to the
    // old pointers.
    restrictions->SetRestrictionKeyword(u"CommonRestrictions");
    ASSERT_NE(restrictions->GetFirstSelected(), nullptr);
    // Row 1 of the list is function 0, hence this label.
    EXPECT_EQ(restrictions->GetFirstSelected()->GetLabel(), u"0");
}

}  // namespace Testing

namespace Testing {

TEST_F(MixerRestrictionTest, AGroupNumberThatNamesNoGroupSetsNoBit)
{
    Qvd_ns::TQVObjectVec& groups = Administration().GetAuthGroups();
    // Adds a group at the end of the vector and numbers it 9, beyond the group numbers used
    // elsewhere in these tests.
    auto* extra = dynamic_cast<Bo_ns::IItemIDProviding*>(groups.Insert(Bo_ns::END));
    ASSERT_NE(extra, nullptr);
    (void)extra->GetItemIDProvider()->SetIDValue(9);
    auto restrictions = MakeRestrictions();
    // The master was filled before the extra group existed and needs its context again to show the
    // new row.
    Groups->SetContext(&groups, true, nullptr);
    ClearRestrictions();
    // The new group was inserted last, so its row is the size less one. The next check confirms
    // this before the row is used.
    const auto row = static_cast<std::int32_t>(groups.Size()) - 1;
    ASSERT_EQ(GroupOfRow(row), 9u);
    SelectGroups({row});
    SelectOnly(*restrictions, {0});
    EXPECT_EQ(State(*restrictions, 0), 0);
    restrictions->DoOnCheckStateChanged(Ticked);
    EXPECT_FALSE(Mixer->GetUserRestriction(2, 9));
    auto* mixer = dynamic_cast<Qvd_ns::TVirtualMixer*>(Mixer);
    ASSERT_NE(mixer, nullptr);
    // A false answer for group 9 could also come from the reading side refusing the number.
    // Looking at the stored words shows that the click did not set a bit of another function or
    // group instead.
    for (std::uint32_t word = 0; word < mixer->GetUserRestrictions().Size(); ++word)
        EXPECT_EQ(mixer->GetUserRestrictions()[word], 0u) << word;
}

}  // namespace Testing
