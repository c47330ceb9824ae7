// The global resource list and the subscriber list that follows it: their contexts, the ids
// of new resources and subscribers, the limits, the state texts set for every selected
// resource in one step, and the warning when the master has no logic address left.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVLogic/Global/Ctrlglobalres.h>
#include <QXMQVLogic/Global/Ctrlglobalressub.h>
#include <QXMQVLogic/tests/Logic/LogicFixture.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

using Qvlogic_ns::TEditControllerGlobalRes;
using Qvlogic_ns::TEditControllerGlobalResSub;
using namespace Qxm_ctrls;

// Tests the two list controllers for global resources against a fake application, with the lists
// filled straight through the project's data. The resource controller takes its list from the
// active project. The subscriber controller follows it as its master and shows the subscribers of
// the selected resource, so a test selects a row in the first and then calls UpdateContext on the
// second before it reads anything there. Both controllers use the fixture's Owner and Init, and
// both read their limits from constants that a TConstantsScope sets for the length of a block.
// Undo step counts show whether a call changed the project once or not at all.
class GlobalResTest : public TLogicFixture
{
protected:
    // Reads the fixture's own project, so it still gives that list while a test has made another
    // project, or none, the active one.
    Bo_ns::IBOBaseVector& Resources() { return *Project->GetGlobalData()->GetGlobalResources(); }

    // Puts a resource at the end of the list without a controller, so neither the limit nor the
    // enabled state of Add is asked. Without a master the resource can't take subscribers through
    // the controller.
    Qvd_ns::TGlobalResource& AddResource(std::uint32_t id, bool withMaster = true)
    {
        auto* resource = dynamic_cast<Qvd_ns::TGlobalResource*>(Resources().Insert(Bo_ns::END));
        // A function that returns a reference can't use the ASSERT macros, which return nothing,
        // so a failed insert ends the test with an exception.
        if (!resource)
            throw std::runtime_error("no resource");
        // The provider is called only when the insert gave the resource a different id from the
        // one wanted.
        if (resource->GetID() != id)
            (void)resource->GetItemIDProvider()->SetIDValue(id);
        if (withMaster) {
            EXPECT_GE(resource->SetPropValue(u"Master", DeviceItemID()), 0);
        }
        return *resource;
    }
    // The id as the block object holds it, which is the value the Master property takes.
    std::uint32_t DeviceItemID() { return Device->AsQVO()->AsBO()->GetID(); }
    // Fills the list directly, which lets a test reach the project limit behind the controller's
    // back. The new subscribers keep the ids that the insert gives them.
    static void AddSubscribers(Qvd_ns::TGlobalResource& resource, std::uint32_t count)
    {
        for (std::uint32_t i = 0; i < count; ++i)
            if (!resource.GetSubscribers()->Insert(Bo_ns::END))
                throw std::runtime_error("no subscriber");
    }
    // Ids in list order, so back() is the resource added last, whatever its number.
    std::vector<std::uint32_t> ResourceIDs()
    {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t index = 0; index < Resources().Size(); ++index)
            ids.push_back(Resources().GetByIndex(index)->GetID());
        return ids;
    }
    std::unique_ptr<TEditControllerGlobalRes> MakeResources()
    {
        auto controller = std::make_unique<TEditControllerGlobalRes>(&Owner, &Init);
        // The mode is set before the context, so the controller is already in edit mode when it
        // resolves its list. The null argument means that it follows no other controller.
        controller->SetEditMode(TQXMControllerMode::cmEdit);
        controller->UpdateContext(nullptr);
        return controller;
    }
    /// The subscriber list following the resource list, on the resource of the row.
    std::unique_ptr<TEditControllerGlobalResSub> MakeSubscribers(TEditControllerGlobalRes& master,
                                                                 std::int32_t row)
    {
        // The order matters: the follower gets its master, the master gets its selection, and only
        // then does UpdateContext read the selected row. Tests declare the master first, so the
        // follower is destroyed before it.
        auto controller = std::make_unique<TEditControllerGlobalResSub>(&Owner, &Init);
        controller->SetEditMode(TQXMControllerMode::cmEdit);
        controller->SetECSelect(&master);
        SelectRows(master, {row});
        controller->UpdateContext(&master);
        return controller;
    }
    // The old selection is cleared first, so exactly the given rows are selected afterwards, and
    // an empty list would select none. A follower doesn't see the change until its UpdateContext
    // is called.
    static void SelectRows(TQXMEditControllerBase& controller,
                           std::initializer_list<std::int32_t> rows)
    {
        (void)controller.ClearSelection(true);
        // A failed ASSERT leaves only this helper, and the calling test goes on. The row is
        // printed to tell which selection failed.
        for (std::int32_t row : rows)
            ASSERT_TRUE(controller.SelectIndex(row)) << row;
    }
    // Taking the action by value gives the controller a variable of its own to work on, so callers
    // can pass plain constants.
    static bool Enabled(TQXMEditControllerBase& controller, TQXMEditControllerAction action)
    {
        return controller.IsActionEnabled(action, nullptr);
    }
    // Asks the controller for its element and not the project for its entry, so a test can compare
    // what is listed with what is stored.
    static std::uint32_t IDOfRow(TQXMEditControllerBase& controller, std::int32_t row)
    {
        return dynamic_cast<Bo_ns::IBlockObject*>(controller.GetElementObject(nullptr, row))
            ->GetID();
    }
    // Finds the element of the row and then its text in the column. UTF-8 lets the tests compare
    // with ordinary literals and makes failures readable.
    static std::string
    Text(TQXMEditControllerBase& controller, std::int32_t row, std::int32_t column)
    {
        std::int32_t index = 0;
        return Platform::UStringToUtf8(
            controller.GetElementText(controller.GetElementObject(nullptr, row), column, index));
    }

    // The controllers get its address, so it is a member of the fixture and outlives the
    // controllers, which are locals of the tests.
    const Bo_ns::TQXMEditCtrlBaseInit Init;
};

// ---- Resources -----------------------------------------------------------------------------

TEST_F(GlobalResTest, WhateverIsShownTheListIsTheActiveProjectsResources)
{
    (void)AddResource(1);
    (void)AddResource(2);
    // A mixer is the navigator's current node, yet the list must still come from the active
    // project and not from that node.
    App.FakeNavigator.Node = Mixer->AsQVO()->AsBO();
    auto resources = MakeResources();
    EXPECT_EQ(resources->GetResources(), &Resources());
    EXPECT_EQ(resources->GetProject(), Project.get());
    EXPECT_EQ(resources->GetElementCount(nullptr, false, true), 2);
    // Column 0 shows the id: row 1 is the second resource, so the text is 2.
    EXPECT_EQ(Text(*resources, 1, 0), "2");
    EXPECT_EQ(Text(*resources, 0, 2), "");
    EXPECT_EQ(resources->GetElementTypeName(), u"Global Resource");
    EXPECT_EQ(resources->GetControllerTypeID(), 0x01120037u);
    App.FakeNavigator.Node = nullptr;

    // Without an active project there is no list to resolve, so ResolveContext reports failure.
    // The fixture's project is put back afterwards.
    App.FakeQVBase.ActiveProject = nullptr;
    Bo_ns::IBlockObject* context = nullptr;
    EXPECT_FALSE(resources->ResolveContext(context, nullptr));
    App.FakeQVBase.ActiveProject = Project.get();
}

// With ids 1, 2 and 20 and a limit of 20, the highest plus one would be 21, which is over the
// limit. The search falls back to the lowest gap, 3. Once 3 is used, 20 is still the highest and
// the next gap is 4.
TEST_F(GlobalResTest, ANewResourceTakesTheLowestFreeIdWhenTheHighestIsTaken)
{
    const TConstantsScope constants("[Default]\r\nMAX_GLOBAL_RESOURCES=20\r\n");
    for (std::uint32_t id : {1u, 2u, 20u})
        (void)AddResource(id);
    auto resources = MakeResources();
    EXPECT_EQ(resources->GetNewElementID(), 3u);
    ASSERT_TRUE(Enabled(*resources, ecaAdd));
    ASSERT_TRUE(resources->PerformAction(ecaAdd, nullptr));
    EXPECT_EQ(ResourceIDs().back(), 3u);
    EXPECT_EQ(resources->GetNewElementID(), 4u);
}

// Gaps count only when the top is taken: with 4 as the single id the next one is 5, although 1 to
// 3 are free.
TEST_F(GlobalResTest, ANewResourceTakesTheIdAboveTheHighest)
{
    const TConstantsScope constants("[Default]\r\nMAX_GLOBAL_RESOURCES=20\r\n");
    (void)AddResource(4);
    auto resources = MakeResources();
    EXPECT_EQ(resources->GetNewElementID(), 5u);
}

TEST_F(GlobalResTest, AddNeedsRoomAndADevice)
{
    {
        // The limit of 1 holds only inside this block. Add is enabled on the empty list and
        // disabled as soon as one resource exists, with no new UpdateContext in between.
        const TConstantsScope constants("[Default]\r\nMAX_GLOBAL_RESOURCES=1\r\n");
        auto resources = MakeResources();
        EXPECT_TRUE(Enabled(*resources, ecaAdd));
        (void)AddResource(1);
        EXPECT_FALSE(Enabled(*resources, ecaAdd)) << "at the limit";
        for (const TQXMEditControllerAction always : {50, 52, 53})
            EXPECT_TRUE(Enabled(*resources, always)) << always;
        // These three work on a selection, and this test selects no row.
        for (const TQXMEditControllerAction selection : {ecaDelete, ecaCut, ecaCopy})
            EXPECT_FALSE(Enabled(*resources, selection)) << selection;
    }
    // A project without devices has no master for a resource.
    std::mt19937 random(2);
    Qvd_ns::TQVProject empty(nullptr, 2, nullptr, random);
    ASSERT_EQ(empty.GetAllDevices()->Size(), 0u);
    App.FakeQVBase.ActiveProject = &empty;
    // The limit is raised to 20 so that the missing device is the only thing that can disable Add.
    const TConstantsScope constants("[Default]\r\nMAX_GLOBAL_RESOURCES=20\r\n");
    auto resources = MakeResources();
    EXPECT_EQ(resources->GetProject(), &empty);
    EXPECT_FALSE(Enabled(*resources, ecaAdd));
    // The controller goes before the active project is switched back, and both happen while the
    // empty project still exists.
    resources.reset();
    App.FakeQVBase.ActiveProject = Project.get();
}

TEST_F(GlobalResTest, AStateTextIsSetForEverySelectedResourceInOneStep)
{
    (void)AddResource(1);
    (void)AddResource(2);
    (void)AddResource(3);
    auto resources = MakeResources();
    // Adding the resources may have left undo steps of its own. Clearing them makes the counts
    // below absolute.
    Project->GetUndoManager()->ClearHistory();
    // Rows 0 and 2 leave a gap, so the untouched row 1 shows that the selection is used and not
    // the range between its ends.
    SelectRows(*resources, {0, 2});
    EXPECT_TRUE(resources->SetResourceText(2, u"Busy line"));
    EXPECT_EQ(UndoStepCount(), 1u);
    // A search that may match only at position 0 is a test for a prefix, so text after the caption
    // doesn't matter.
    EXPECT_EQ(LastUndoText().rfind("Set Global Resource Text", 0), 0u) << LastUndoText();
    auto* first = dynamic_cast<Qvd_ns::IGlobalResource*>(Resources().GetByIndex(0));
    auto* second = dynamic_cast<Qvd_ns::IGlobalResource*>(Resources().GetByIndex(1));
    auto* third = dynamic_cast<Qvd_ns::IGlobalResource*>(Resources().GetByIndex(2));
    EXPECT_EQ(first->GetStateText(2), u"Busy line");
    EXPECT_EQ(third->GetStateText(2), u"Busy line");
    EXPECT_NE(second->GetStateText(2), u"Busy line");

    // States are counted from 0, so 5 is the last and 6 the first one refused. The refusal must
    // not leave an empty undo step.
    EXPECT_FALSE(resources->SetResourceText(6, u"Nothing")) << "there are six states";
    EXPECT_EQ(UndoStepCount(), 1u);

    // One undo takes the text back from both resources, as they were changed in one step.
    Undo();
    EXPECT_NE(first->GetStateText(2), u"Busy line");
    EXPECT_NE(third->GetStateText(2), u"Busy line");
}

// The cut leaves the resource in the list for now, so both rows remain. Pasting the copy of row 1
// makes three resources, the new one gets id 3 as the highest plus one, and at the limit of 3
// Paste is disabled again.
TEST_F(GlobalResTest, CutResourcesAreNotPastedBackCopiedOnesWithinTheLimit)
{
    const TConstantsScope constants("[Default]\r\nMAX_GLOBAL_RESOURCES=3\r\n");
    (void)AddResource(1);
    (void)AddResource(2);
    auto resources = MakeResources();
    SelectRows(*resources, {0});
    ASSERT_TRUE(resources->PerformAction(ecaCut, nullptr));
    EXPECT_FALSE(Enabled(*resources, ecaPaste)) << "a cut of this list";
    SelectRows(*resources, {1});
    ASSERT_TRUE(resources->PerformAction(ecaCopy, nullptr));
    ASSERT_TRUE(Enabled(*resources, ecaPaste));
    ASSERT_TRUE(resources->PerformAction(ecaPaste, nullptr));
    EXPECT_EQ(Resources().Size(), 3u);
    EXPECT_EQ(ResourceIDs().back(), 3u);
    EXPECT_FALSE(Enabled(*resources, ecaPaste)) << "at the limit";
}

// ---- Subscribers ---------------------------------------------------------------------------

TEST_F(GlobalResTest, TheSelectedResourceStandsForItsSubscribers)
{
    Qvd_ns::TGlobalResource& first = AddResource(1);
    Qvd_ns::TGlobalResource& second = AddResource(2);
    AddSubscribers(second, 2);
    auto resources = MakeResources();
    auto subscribers = MakeSubscribers(*resources, 1);
    EXPECT_EQ(subscribers->GetResource(), &second);
    EXPECT_EQ(subscribers->GetProject(), Project.get());
    EXPECT_EQ(subscribers->GetElementCount(nullptr, false, true), 2);
    EXPECT_EQ(Text(*subscribers, 1, 0), "2");
    EXPECT_EQ(subscribers->GetElementTypeName(), u"Resource Subscriber");
    EXPECT_EQ(subscribers->GetControllerTypeID(), 0x01120038u);
    EXPECT_EQ(subscribers->GetProjectSubscribers(), 2u);

    SelectRows(*resources, {0});
    subscribers->UpdateContext(resources.get());
    EXPECT_EQ(subscribers->GetResource(), &first);
    EXPECT_EQ(subscribers->GetElementCount(nullptr, false, true), 0);
    // The count doesn't depend on the selected resource: the first has no subscribers, but the two
    // of the second still count.
    EXPECT_EQ(subscribers->GetProjectSubscribers(), 2u) << "counted over the project";

    (void)resources->ClearSelection(true);
    subscribers->UpdateContext(resources.get());
    EXPECT_EQ(subscribers->GetResource(), nullptr);
    EXPECT_EQ(subscribers->GetElementCount(nullptr, false, true), 0);
    EXPECT_FALSE(Enabled(*subscribers, ecaAdd));
}

// With a limit of 4, subscribers 2 + 1 leave room for one more. After another is added to the
// second resource, the total of 4 disables Add on both resources, though each holds only 2.
TEST_F(GlobalResTest, TheSubscriberLimitHoldsForTheWholeProject)
{
    const TConstantsScope constants("[Default]\r\nMAX_GLOBAL_RESOURCE_SubscriberS=4\r\n");
    Qvd_ns::TGlobalResource& first = AddResource(1);
    Qvd_ns::TGlobalResource& second = AddResource(2);
    AddSubscribers(first, 2);
    AddSubscribers(second, 1);
    auto resources = MakeResources();
    auto subscribers = MakeSubscribers(*resources, 0);
    EXPECT_TRUE(Enabled(*subscribers, ecaAdd));
    AddSubscribers(second, 1);
    for (std::int32_t row : {0, 1}) {
        SelectRows(*resources, {row});
        // The follower is led to the newly selected resource before it is asked, so each pass
        // really tests another resource.
        subscribers->UpdateContext(resources.get());
        EXPECT_EQ(subscribers->GetProjectSubscribers(), 4u);
        EXPECT_FALSE(Enabled(*subscribers, ecaAdd)) << row;
    }
    for (const TQXMEditControllerAction never : {ecaCut, ecaCopy, ecaPaste})
        EXPECT_FALSE(Enabled(*subscribers, never)) << never;
    for (const TQXMEditControllerAction always : {50, 52, 53})
        EXPECT_TRUE(Enabled(*subscribers, always)) << always;
}

// The first resource holds three subscribers and the selected second one holds none. The new id is
// still 4 and not 1, because ids are handed out over all resources of the project.
TEST_F(GlobalResTest, SubscriberIdsAreUniqueOverTheProject)
{
    const TConstantsScope constants("[Default]\r\nMAX_GLOBAL_RESOURCE_SubscriberS=150\r\n");
    Qvd_ns::TGlobalResource& first = AddResource(1);
    Qvd_ns::TGlobalResource& second = AddResource(2);
    AddSubscribers(first, 3);
    auto resources = MakeResources();
    auto subscribers = MakeSubscribers(*resources, 1);
    EXPECT_EQ(subscribers->GetNewElementID(), 4u);
    ASSERT_TRUE(Enabled(*subscribers, ecaAdd));
    subscribers->AddSubscriber();
    ASSERT_EQ(second.GetSubscribers()->Size(), 1u);
    EXPECT_EQ(second.GetSubscribers()->GetByIndex(0)->GetID(), 4u);
    EXPECT_EQ(IDOfRow(*subscribers, 0), 4u);
}

TEST_F(GlobalResTest, ASelectedSubscriberIsRemoved)
{
    Qvd_ns::TGlobalResource& resource = AddResource(1);
    AddSubscribers(resource, 2);
    auto resources = MakeResources();
    auto subscribers = MakeSubscribers(*resources, 0);
    (void)subscribers->ClearSelection(true);
    EXPECT_FALSE(Enabled(*subscribers, ecaDelete));
    SelectRows(*subscribers, {1});
    ASSERT_TRUE(Enabled(*subscribers, ecaDelete));
    ASSERT_TRUE(subscribers->PerformAction(ecaDelete, nullptr));
    EXPECT_EQ(resource.GetSubscribers()->Size(), 1u);
    // The context is resolved again after the removal, before the project's count is read.
    subscribers->UpdateContext(resources.get());
    EXPECT_EQ(subscribers->GetProjectSubscribers(), 1u);
}

TEST_F(GlobalResTest, AResourceWithoutMasterGetsNoSubscriber)
{
    const TConstantsScope constants("[Default]\r\nMAX_GLOBAL_RESOURCE_SubscriberS=150\r\n");
    (void)AddResource(1, false);
    auto resources = MakeResources();
    auto subscribers = MakeSubscribers(*resources, 0);
    Project->GetUndoManager()->ClearHistory();
    EXPECT_FALSE(Enabled(*subscribers, ecaAdd));
    // Called although Add is disabled: the method has to refuse by itself, with no subscriber and
    // no undo step.
    subscribers->AddSubscriber();
    EXPECT_EQ(subscribers->GetElementCount(nullptr, false, true), 0);
    EXPECT_EQ(UndoStepCount(), 0u);
}

TEST_F(GlobalResTest, WithoutALogicAddressOnTheMasterAddWarnsAndAddsNothing)
{
    const TConstantsScope constants("[Default]\r\nMAX_GLOBAL_RESOURCE_SubscriberS=150\r\n");
    Qvd_ns::TGlobalResource& resource = AddResource(1);
    auto resources = MakeResources();
    auto subscribers = MakeSubscribers(*resources, 0);
    // Uses up the addresses before the history is cleared, so any steps this takes don't count
    // below.
    ExhaustLogicAddresses();
    Project->GetUndoManager()->ClearHistory();
    // The presenter is told of the message before the call that shows it.
    Presenter.Expect(Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES, 1);
    ASSERT_TRUE(Enabled(*subscribers, ecaAdd)) << "the addresses are asked for on Add";
    subscribers->AddSubscriber();
    // Comparing the whole list proves that the warning came exactly once and that no other message
    // came with it.
    EXPECT_EQ(ShownIds(), (std::vector<std::uint32_t>{Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES}));
    ASSERT_EQ(Presenter.Requests().size(), 1u);
    EXPECT_EQ(Presenter.Requests()[0].Letters, u"O");
    EXPECT_EQ(resource.GetSubscribers()->Size(), 0u);
    EXPECT_EQ(UndoStepCount(), 0u);
}

}  // namespace Testing
