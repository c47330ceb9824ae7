// The mixer snapshot list and the channel snapshot type list: their contexts, the groups set
// for every listed snapshot in one step, the type that stays, the ids of new types and the
// type limit.

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/Administration.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Snapshots/Ctrlchsnaps.h>
#include <QXMQVLogic/Snapshots/Ctrlmxsnaps.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerChSnap;
using Qvlogic_ns::TEditControllerMxSnap;
using namespace Qxm_ctrls;

// Covers two lists that both take a device as context: the mixer snapshots, which belong to the
// device, and the channel snapshot types, which belong to the project. The set actions get their
// rows and their provider through parameters, so tests of them need no selection.
class SnapshotListsTest : public SnapshotsFixture
{
protected:
    SnapshotListsTest()
    {
        Qvd_ns::TQVObjectVec& snapshots = Device->GetMixerSnapshots();
        // Three are needed because tests change snapshots 0 and 2 and use 1 to see that an
        // unlisted one stays as it was. A device that has enough keeps its own; otherwise the ids
        // are recalculated after the resize.
        if (snapshots.Size() < 3) {
            snapshots.Resize(3);
            snapshots.RecalcIDs(1);
        }
        // Makes the undo count start from 0, so the tests can compare it with plain numbers such
        // as 1 and 2.
        if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
            undo->ClearHistory();
    }

    Bo_ns::IBOBaseVector& Types() { return *Project->GetGlobalData()->GetSnapshotTypes(); }
    Bo_ns::IBlockObject& AddType(std::uint32_t id, const char16_t* name)
    {
        Bo_ns::IBlockObject* type = Types().Insert(Bo_ns::END);
        // The function returns a reference, so a failed insert has to end in an exception.
        if (!type)
            throw std::runtime_error("no type");
        auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(type);
        // The id goes through the provider where the type has one, and through SetID otherwise.
        if (providing && providing->GetItemIDProvider())
            (void)providing->GetItemIDProvider()->SetIDValue(id);
        else
            (void)type->SetID(id, 0);
        (void)dynamic_cast<Bo_ns::IQXMEditObject*>(type)->SetLabel(name);
        return *type;
    }
    std::vector<std::uint32_t> TypeIDs()
    {
        // Ids in the order of the vector; a test that does not care about the order sorts them
        // itself.
        std::vector<std::uint32_t> ids;
        for (std::uint32_t index = 0; index < Types().Size(); ++index)
            ids.push_back(Types().GetByIndex(index)->GetID());
        return ids;
    }
    auto MakeTypes() { return Make<TEditControllerChSnap>(Device->AsQVO()->AsBO()); }
    auto MakeSnapshots() { return Make<TEditControllerMxSnap>(Device->AsQVO()->AsBO()); }
    static Bo_ns::IItemIDProvider* ProviderOf(Bo_ns::IBlockObject* object)
    {
        auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(object);
        // A null object gives null as well, because dynamic_cast passes null through.
        return providing ? providing->GetItemIDProvider() : nullptr;
    }
    Bo_ns::IItemIDProvider* GroupProvider(std::uint32_t index)
    {
        Qvd_ns::IAdministration* administration = Project->GetGlobalData()->GetAdministration();
        // The index is the group's position in the administration, not its id.
        return ProviderOf(administration->GetAuthGroups().GetByIndex(index));
    }
    /// Runs the set action on the listed objects with the provider.
    static bool RunSet(TQXMEditControllerBase& controller,
                       TQXMEditControllerAction action,
                       std::vector<std::int32_t> rows,
                       Bo_ns::IItemIDProvider* provider,
                       bool add)
    {
        // The parameters live on the stack until PerformAction has returned. They carry the listed
        // rows as source objects, the provider, and a flag that is true to add its id and false to
        // take it out.
        TQXMEditCtrlDragObject params({}, nullptr);
        for (std::int32_t row : rows)
            params.AddSrcObject(controller.GetElementObject(nullptr, row));
        (void)params.SetParam<bool>(ParamValue, add);
        // Parameters carry objects as classes; the action reads the provider back.
        EXPECT_TRUE(params.SetParam<Bo_ns::IQXMClass*>(ParamProvider,
                                                       dynamic_cast<Bo_ns::IQXMClass*>(provider)));
        // The result tells whether anything changed: adding an id that is already set returns
        // false.
        return controller.PerformAction(action, &params);
    }
    /// Whether the snapshot's item-id set holds the id.
    bool HasID(std::uint32_t snapshot, const char16_t* property, std::uint32_t id)
    {
        auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(
            Device->GetMixerSnapshots().GetByIndex(snapshot));
        // A snapshot without the property gives false just as one whose set lacks the id.
        auto* bits = properties ? properties->GetPropValue<Bo_ns::IItemIDBits>(property) : nullptr;
        return bits && bits->HasID(&id);
    }
    static std::uint32_t IDOfRow(TQXMEditControllerBase& controller, std::int32_t row)
    {
        // The row has to exist and be a block object, since the cast is dereferenced at once.
        return dynamic_cast<Bo_ns::IBlockObject*>(controller.GetElementObject(nullptr, row))
            ->GetID();
    }
};

// ---- Mixer snapshots -----------------------------------------------------------------------

TEST_F(SnapshotListsTest, ADeviceOrOneOfItsSnapshotsStandsForTheSnapshotVector)
{
    auto snapshots = MakeSnapshots();
    EXPECT_EQ(snapshots->GetSnapshots(), Device->GetMixerSnapshots().AsVector());
    EXPECT_EQ(static_cast<std::uint32_t>(Rows(*snapshots)), Device->GetMixerSnapshots().Size());
    EXPECT_EQ(Text(*snapshots, 0, 0), "1");
    EXPECT_EQ(Text(*snapshots, 1, 0), "2");
    EXPECT_EQ(Text(*snapshots, 0, 4), "");
    EXPECT_EQ(snapshots->GetElementTypeName(), u"Mx Snapshot");
    EXPECT_EQ(snapshots->GetControllerTypeID(), 0x0112003Fu);

    Bo_ns::IBlockObject* context = Device->GetMixerSnapshots().GetByIndex(1);
    // The argument and the navigator name the same snapshot. ResolveContext takes the context by
    // reference and replaces it with the whole vector, as the comparison below shows.
    App.FakeNavigator.Node = context;
    EXPECT_TRUE(snapshots->ResolveContext(context, nullptr));
    EXPECT_EQ(context, Device->GetMixerSnapshots().AsVector());
    App.FakeNavigator.Node = Mixer->AsQVO()->AsBO();
    // The context still holds the vector from the call before; the mixer as the navigator's node
    // is enough to have it refused.
    EXPECT_FALSE(snapshots->ResolveContext(context, nullptr));
    App.FakeNavigator.Node = nullptr;
}

TEST_F(SnapshotListsTest, LoadableToIsSetForEveryListedSnapshotInOneStep)
{
    auto snapshots = MakeSnapshots();
    Bo_ns::IItemIDProvider* mixer = ProviderOf(Mixer->AsQVO()->AsBO());
    ASSERT_NE(mixer, nullptr);
    const std::uint32_t id = mixer->GetIDValue();
    // The id must be missing at the start, or the first action would have nothing to add.
    ASSERT_FALSE(HasID(0, u"LoadableTo", id));
    // Kept as the reference for an unset cell, so the test needs no fixed text.
    const std::string none = Text(*snapshots, 0, 3);
    // Snapshot 1 is left out on purpose: its id set and its cell must stay the same while 0 and 2
    // change.
    EXPECT_TRUE(
        RunSet(*snapshots, TEditControllerMxSnap::SetLoadableToAction, {0, 2}, mixer, true));
    EXPECT_EQ(UndoStepCount(), 1u);
    EXPECT_EQ(LastUndoText().rfind("Set Loadable to", 0), 0u) << LastUndoText();
    EXPECT_TRUE(HasID(0, u"LoadableTo", id));
    EXPECT_FALSE(HasID(1, u"LoadableTo", id));
    EXPECT_TRUE(HasID(2, u"LoadableTo", id));
    EXPECT_NE(Text(*snapshots, 0, 3), none);
    EXPECT_EQ(Text(*snapshots, 2, 3), Text(*snapshots, 0, 3));
    EXPECT_EQ(Text(*snapshots, 1, 3), none);

    // Nothing to add: the step is dropped.
    EXPECT_FALSE(
        RunSet(*snapshots, TEditControllerMxSnap::SetLoadableToAction, {0, 2}, mixer, true));
    // Still 1 after the repeated call, so the unchanged run has left no empty step to undo.
    EXPECT_EQ(UndoStepCount(), 1u);

    // With the flag false the same action takes the id out, which is the second step.
    EXPECT_TRUE(
        RunSet(*snapshots, TEditControllerMxSnap::SetLoadableToAction, {0, 2}, mixer, false));
    EXPECT_EQ(UndoStepCount(), 2u);
    EXPECT_FALSE(HasID(0, u"LoadableTo", id));
    EXPECT_FALSE(HasID(2, u"LoadableTo", id));
    EXPECT_EQ(Text(*snapshots, 0, 3), none);
    // Takes back the removal and not the adding before it, so both snapshots have the id again.
    Undo();
    EXPECT_TRUE(HasID(0, u"LoadableTo", id));
    EXPECT_TRUE(HasID(2, u"LoadableTo", id));
}

TEST_F(SnapshotListsTest, AuthGroupOfASnapshotShowsInItsColumnAndIsUndone)
{
    auto snapshots = MakeSnapshots();
    Bo_ns::IItemIDProvider* group = GroupProvider(2);
    ASSERT_NE(group, nullptr);
    const std::uint32_t id = group->GetIDValue();
    // Whether the group is set at the start is not assumed: the action adds it if it is missing
    // and removes it if it is there, so the cell changes in both cases.
    const bool had = HasID(1, u"AuthGroup", id);
    const std::string before = Text(*snapshots, 1, 2);
    EXPECT_TRUE(RunSet(*snapshots, TEditControllerMxSnap::SetAuthGroupAction, {1}, group, !had));
    EXPECT_EQ(HasID(1, u"AuthGroup", id), !had);
    // Snapshot 0 is not listed and is expected to agree with what snapshot 1 had before, so the
    // two have to start out alike.
    EXPECT_EQ(HasID(0, u"AuthGroup", id), had);
    EXPECT_NE(Text(*snapshots, 1, 2), before);
    EXPECT_EQ(LastUndoText().rfind("Set Auth group", 0), 0u) << LastUndoText();
    Undo();
    EXPECT_EQ(Text(*snapshots, 1, 2), before);
}

// ---- Channel snapshot types ----------------------------------------------------------------

TEST_F(SnapshotListsTest, ADeviceOrTheGlobalDataStandsForTheProjectsTypes)
{
    auto types = MakeTypes();
    ASSERT_NE(types->GetTypes(), nullptr);
    // The controller was made with the device, yet it shows the project's type vector.
    EXPECT_EQ(types->GetTypes(), &Types());
    EXPECT_EQ(types->GetGlobalData(), Project->GetGlobalData());
    // The limit that holds when no constants are set for the test.
    EXPECT_EQ(types->GetMaxTypes(), 20u);
    // A new project already has one type, with id 1, and tests that add types build on it.
    EXPECT_EQ(TypeIDs(), (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(Text(*types, 0, 0), "1");
    EXPECT_EQ(types->GetElementTypeName(), u"Ch Snapshot Type");
    EXPECT_EQ(types->GetControllerTypeID(), 0x0112003Cu);

    // The tree's answer is looked at even when the base found nothing usable in it.
    Bo_ns::IBlockObject* context = nullptr;
    // The context starts as null, so the navigator's node alone leads to the type vector here.
    App.FakeNavigator.Node = Project->GetGlobalData()->AsQVO()->AsBO();
    EXPECT_TRUE(types->ResolveContext(context, nullptr));
    // The vector and the context have different interface types, so the vector is cast to compare
    // the two as block objects.
    EXPECT_EQ(context, dynamic_cast<Bo_ns::IBlockObject*>(&Types()));
    App.FakeNavigator.Node = Mixer->AsQVO()->AsBO();
    EXPECT_FALSE(types->ResolveContext(context, nullptr));
    App.FakeNavigator.Node = nullptr;
}

TEST_F(SnapshotListsTest, TheFirstTypeIsRenamedAndGroupedButNeverRemoved)
{
    AddType(2, u"Studio");
    auto types = MakeTypes();
    ASSERT_EQ(Rows(*types), 2);
    // The steps below address the first type as row 0, so this has to hold before they mean
    // anything.
    ASSERT_EQ(IDOfRow(*types, 0), 1u);
    SelectOnly(*types, {0});
    EXPECT_FALSE(Enabled(*types, ecaDelete));
    EXPECT_TRUE(Enabled(*types, TEditControllerChSnap::SetAuthGroupAction));
    // SelectIndex adds to the selection, so now both rows are selected. One type that can't be
    // removed is enough to block deleting the pair.
    ASSERT_TRUE(types->SelectIndex(1));
    EXPECT_FALSE(Enabled(*types, ecaDelete)) << "together with another type";
    // The action refuses by itself too, not just through its enabled state, and the ids below show
    // that nothing was removed.
    EXPECT_FALSE(types->PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(TypeIDs(), (std::vector<std::uint32_t>{1, 2}));

    // The row to rename comes from the parameters, so it does not matter that both rows are still
    // selected.
    TQXMEditCtrlDragObject rename({}, nullptr);
    rename.AddSrcObject(types->GetElementObject(nullptr, 0));
    (void)rename.SetParam<Platform::UString>(ParamLabelText, u"Main");
    EXPECT_TRUE(types->PerformAction(ecaRename, &rename));
    EXPECT_EQ(Text(*types, 0, 1), "Main");
    EXPECT_TRUE(
        RunSet(*types, TEditControllerChSnap::SetAuthGroupAction, {0}, GroupProvider(1), true));
    EXPECT_EQ(LastUndoText().rfind("Set Auth group", 0), 0u) << LastUndoText();

    (void)types->ClearSelection(true);
    // The selection was cleared first; with row 0 still in it, deleting would stay disabled.
    ASSERT_TRUE(types->SelectIndex(1));
    EXPECT_TRUE(Enabled(*types, ecaDelete));
    EXPECT_TRUE(types->PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(TypeIDs(), (std::vector<std::uint32_t>{1}));
}

TEST_F(SnapshotListsTest, ANewTypeTakesTheLowestFreeIdAboveTheFirst)
{
    struct TCase
    {
        std::vector<std::uint32_t> Present;
        std::uint32_t Next;
    };
    // The id is the first gap above 1, not the highest plus one: 1, 2, 4 gives 3 and 1, 3 gives 2.
    // Without a gap, 1 to 4 gives 5.
    for (const TCase& c :
         {TCase{{1}, 2}, TCase{{1, 2, 4}, 3}, TCase{{1, 2, 3, 4}, 5}, TCase{{1, 3}, 2}}) {
        SCOPED_TRACE(c.Next);
        // The cases share one project, so the types of the case before are removed from the end
        // until the first one is left.
        while (Types().Size() > 1)
            Types().Delete(Types().Size() - 1);
        for (std::uint32_t id : c.Present)
            if (id != 1)
                AddType(id, u"T");
        auto types = MakeTypes();
        // Asking for the id does not use it up: the add that follows gets the same one.
        EXPECT_EQ(types->GetNewElementID(), c.Next);
        ASSERT_TRUE(types->PerformAction(ecaAdd, nullptr));
        std::vector<std::uint32_t> expected = c.Present;
        expected.push_back(c.Next);
        std::vector<std::uint32_t> ids = TypeIDs();
        // Sorted on both sides, because the test is about which ids exist and not about where the
        // new type is placed.
        std::sort(ids.begin(), ids.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected);
    }
}

TEST_F(SnapshotListsTest, CutTypesAreNotPastedBackCopiedOnesWithinTheLimit)
{
    // Set before the controller is made. With the first type and the added one there is room for
    // just one more.
    const TConstantsScope constants("[Default]\r\nMAX_CHANNEL_SETUP_TYPES=3\r\n");
    AddType(2, u"Studio");
    auto types = MakeTypes();
    ASSERT_EQ(types->GetMaxTypes(), 3u);
    SelectOnly(*types, {1});
    // Cutting leaves the type in the list, since a single paste later brings the total to three.
    // The row therefore stays available for the copy that follows.
    ASSERT_TRUE(types->PerformAction(ecaCut, nullptr));
    EXPECT_FALSE(Enabled(*types, ecaPaste));

    ASSERT_TRUE(types->PerformAction(ecaCopy, nullptr));
    EXPECT_TRUE(Enabled(*types, ecaPaste));
    ASSERT_TRUE(types->PerformAction(ecaPaste, nullptr));
    // The pasted copy can't keep id 2, which is in use, and gets 3 as the next free one.
    EXPECT_EQ(TypeIDs(), (std::vector<std::uint32_t>{1, 2, 3}));
    // Three types meet the limit of 3, so neither pasting nor adding is offered, although the
    // copied type could be pasted a moment ago.
    EXPECT_FALSE(Enabled(*types, ecaPaste)) << "at the limit";
    EXPECT_FALSE(Enabled(*types, ecaAdd));
}

TEST_F(SnapshotListsTest, WithALimitOfZeroNoTypeIsAddedOrPasted)
{
    // Zero counts as a real limit and not as no limit, even though the project already has one
    // type.
    const TConstantsScope constants("[Default]\r\nMAX_CHANNEL_SETUP_TYPES=0\r\n");
    auto types = MakeTypes();
    SelectOnly(*types, {0});
    // Something has to be copied first; otherwise paste could be disabled for want of content and
    // would say nothing about the limit.
    ASSERT_TRUE(types->PerformAction(ecaCopy, nullptr));
    EXPECT_EQ(types->GetMaxTypes(), 0u);
    EXPECT_FALSE(Enabled(*types, ecaAdd));
    EXPECT_FALSE(Enabled(*types, ecaPaste));
    // Reordering does not change the number of types, so the limit leaves it enabled; the change
    // of mode below is what turns it off.
    EXPECT_TRUE(Enabled(*types, ecaReorder));
    types->SetEditMode(TQXMControllerMode::cmRestore);
    EXPECT_FALSE(Enabled(*types, ecaReorder));
}

}  // namespace Testing
