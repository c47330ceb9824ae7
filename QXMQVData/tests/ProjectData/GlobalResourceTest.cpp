/*
 * Tests global resources, the subscribers they hold and the two devices that can act as their
 * master. The fixture puts both devices in a project's device list; a resource's Master id then
 * picks one, and the logic addresses of its subscribers are allocated there, moving or vanishing
 * when Master changes. Further tests cover texts for labelled and unlabelled objects, flags packed
 * in one byte, id assignment, undo and deletion. The storage tests look at names on a tape filter,
 * at block ids and at objects read back from written bytes.
 */
#include "../Project/ProjectFixture.h"
#include "ItemIDUser.h"

#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVData/ProjectData/Subscriber.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;

// The names the object writes with the filter flags, in order.
std::vector<std::u16string> Stored(Bo_ns::IBlockObject& object, std::uint16_t flags)
{
    // The write-mode tape notes an entry for each value the object hands to it, so the result
    // shows the stored names without looking at bytes.
    Testing::TTapeFilter tape(Bo_ns::ioWrite);
    tape.SetFlags(flags);
    Bo_ns::TBlockFilter* filter = &tape;
    object.BeforeIO(tape);
    object.DoIOObject(filter);
    std::vector<std::u16string> names;
    for (const Testing::TTapeEntry& entry : tape.Tape)
        names.push_back(entry.Name);
    return names;
}

class GlobalResourceTest : public Testing::ProjectFixture
{
protected:
    // The members are built before this body runs, so the project and both devices exist when they
    // are joined. Each device is set as its own AllocProvider before it enters the list.
    GlobalResourceTest()
    {
        for (Testing::TTestDevice* device : {&First, &Second}) {
            device->AllocProvider = device;
            (void)Project->GetAllDevices()->InsertElem(Bo_ns::END, device, false);
        }
    }
    // Runs before the members are destroyed, so the devices leave the list while they and the
    // project still exist.
    ~GlobalResourceTest() override
    {
        Bo_ns::IBOBaseVector* all = Project->GetAllDevices();
        // The index is looked up afresh for each device, since removing First can shift Second.
        for (Testing::TTestDevice* device : {&First, &Second})
            all->Remove(static_cast<std::uint32_t>(all->GetIndexOf(device)));
    }

    Bo_ns::IBOBaseVector& Resources() { return *Project->GlobalData().GetGlobalResources(); }

    // With the default of 0 the Master property isn't set at all; 66 and 67 name the devices of
    // the fixture.
    TGlobalResource& AddResource(std::uint32_t master = 0)
    {
        auto* resource = dynamic_cast<TGlobalResource*>(Resources().Insert(Bo_ns::END));
        EXPECT_NE(resource, nullptr);
        if (master != 0) {
            EXPECT_GE(resource->SetPropValue(u"Master", master), 0);
        }
        return *resource;
    }

    // An empty label is left unset, so the subscriber falls back to a name made from its id, such
    // as "(Subscriber 3)".
    static TSubscriber& AddSubscriber(TGlobalResource& resource, UString label = {})
    {
        auto* subscriber =
            dynamic_cast<TSubscriber*>(resource.GetSubscribers()->Insert(Bo_ns::END));
        EXPECT_NE(subscriber, nullptr);
        if (!label.empty())
            (void)subscriber->GetLabelValue()->SetText(label);
        return *subscriber;
    }

    // Compares the addresses of the provider objects, so two ranges with equal values aren't
    // mistaken for each other. The const_cast is there to call LogicProvider() on a const
    // subscriber; just the address is taken.
    static bool Listed(Testing::TTestDevice& device, const TSubscriber& subscriber)
    {
        for (const ILogicProviderID* range : device.GetAllocatedLogicProviders())
            if (range == &const_cast<TSubscriber&>(subscriber).LogicProvider())
                return true;
        return false;
    }

    // Runs the operation and returns the labels of the edit steps it left in the project's undo
    // manager, so a test can check number and wording together.
    std::vector<std::string> Recorded(const std::function<void()>& operation)
    {
        return Testing::EditStepLabels(*Project->GetUndoManager(), operation);
    }

    // Declared before the project, which they outlive.
    Testing::TTestDevice First{66};
    Testing::TTestDevice Second{67};
    std::unique_ptr<TQVProject> Project = NewProject();
};

TEST_F(GlobalResourceTest, TheDescriptionsNameTheLabelOrTheId)
{
    TGlobalResource& named = AddResource();
    (void)named.GetLabelValue()->SetText(u"Studio A");
    TGlobalResource& plain = AddResource();
    (void)plain.SetID(3, 0);
    EXPECT_EQ(named.GetInfoText(), u"Studio A");
    EXPECT_EQ(named.GetLabel(), u"Studio A");
    Bo_ns::TQXMPropertyData label;
    ASSERT_TRUE(named.GetPropertyValue(u"Label", label));
    EXPECT_EQ(label.ToString(), u"Studio A");
    // The two fallbacks differ: the info text spells out "Global Res. 3", while the label is the
    // short "(GR 3)" in parentheses.
    EXPECT_EQ(plain.GetInfoText(), u"Global Res. 3");
    EXPECT_EQ(plain.GetLabel(), u"(GR 3)");
    EXPECT_EQ(plain.GetTypeText(), u"GR");

    TSubscriber& light = AddSubscriber(plain, u"Light");
    EXPECT_EQ(light.GetConfigPartName(false), u"Light");
    // With true the resource's info text and a dot go in front, so the unlabelled resource appears
    // as "Global Res. 3" here too.
    EXPECT_EQ(light.GetConfigPartName(true), u"Global Res. 3.Light");
    TSubscriber& unnamed = AddSubscriber(named);
    EXPECT_EQ(unnamed.GetConfigPartName(true),
              u"Studio A." + Platform::Format(u"(Subscriber %d)", unnamed.GetID()));
    EXPECT_EQ(light.GetGlobalResource(), &plain);
    EXPECT_EQ(plain.GetSubscriber(light.GetID()), &light);
    EXPECT_EQ(plain.GetSubscriber(99), nullptr);
}

TEST_F(GlobalResourceTest, TheFlagsShareOneByte)
{
    struct TCase
    {
        const char16_t* Name;
        unsigned int Value;
        std::uint8_t Byte;
    };
    // TakeOver fills bits 0 and 1 with a value from 0 to 3; NoDefault, UseOffer and DirectAccess
    // take one bit each at 0x04, 0x08 and 0x10.
    const TCase cases[] = {
        {u"TakeOver", 0, 0x00},     {u"TakeOver", 1, 0x01},  {u"TakeOver", 2, 0x02},
        {u"TakeOver", 3, 0x03},     {u"NoDefault", 1, 0x04}, {u"UseOffer", 1, 0x08},
        {u"DirectAccess", 1, 0x10},
    };
    for (const TCase& c : cases) {
        TGlobalResource& resource = AddResource();
        ASSERT_GE(resource.SetPropValue(c.Name, c.Value), 0) << testing::PrintToString(c.Name);
        EXPECT_EQ(resource.GetFlags(), c.Byte) << testing::PrintToString(c.Name) << c.Value;
        EXPECT_EQ(resource.GetPropValue<unsigned int>(c.Name, false), c.Value);
    }
    // Setting one flag keeps the others.
    TGlobalResource& resource = AddResource();
    ASSERT_GE(resource.SetPropValue(u"TakeOver", 2u), 0);
    ASSERT_GE(resource.SetPropValue(u"UseOffer", 1u), 0);
    ASSERT_GE(resource.SetPropValue(u"DirectAccess", 1u), 0);
    // 0x02 + 0x08 + 0x10 = 0x1A; clearing UseOffer then takes away 0x08 and leaves 0x12.
    EXPECT_EQ(resource.GetFlags(), 0x1A);
    ASSERT_GE(resource.SetPropValue(u"UseOffer", 0u), 0);
    EXPECT_EQ(resource.GetFlags(), 0x12);
    EXPECT_EQ(resource.GetPropValue<unsigned int>(u"TakeOver", false), 2u);
}

TEST_F(GlobalResourceTest, StateTextsAreSetAsUndoSteps)
{
    TGlobalResource& resource = AddResource();
    (void)resource.GetLabelValue()->SetText(u"Desk");
    for (std::uint32_t index = 0; index < TGlobalResource::StateTextCount; ++index) {
        const UString text = Platform::Format(u"State %u", index);
        bool set = false;
        // Each text makes exactly one step, and the step's label quotes the resource's own label,
        // which is why "Desk" is set first.
        EXPECT_EQ(Recorded([&] { set = resource.SetStateText(index, text); }),
                  (std::vector<std::string>{"Set Resource Text 'Desk'"}))
            << index;
        EXPECT_TRUE(set);
        EXPECT_EQ(resource.GetStateText(index), text);
    }
    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    const Bo_ns::IUndoStep* last = undo.GetLastStep();
    bool set = true;
    undo.BeginEditOperation();
    set = resource.SetStateText(6, u"Beyond");
    undo.EndEditOperation(u"Edit");
    // An out-of-range index changes nothing, so the empty edit operation leaves the same step on
    // top; comparing the pointers shows it.
    EXPECT_EQ(undo.GetLastStep(), last) << "no step for index 6";
    EXPECT_FALSE(set);
    EXPECT_EQ(resource.GetStateText(6), u"");

    // Since the refused call added no step, this takes back the loop's last one: index 5 is
    // emptied and index 4 keeps its text.
    undo.Undo();
    EXPECT_EQ(resource.GetStateText(5), u"") << "the last step set index 5";
    EXPECT_EQ(resource.GetStateText(4), u"State 4");
}

TEST_F(GlobalResourceTest, OutsideAProjectNothingIsRecordedAndNoMasterFound)
{
    // The vector is built without a project, so there is no undo manager to record in and no
    // device list to search for a master.
    TQVObjectVec vector(&ClassID_TGlobalResource, nullptr, 6, u"GlobalResource", 0x80);
    auto* resource = dynamic_cast<TGlobalResource*>(vector.Insert(Bo_ns::END));
    ASSERT_NE(resource, nullptr);
    EXPECT_TRUE(resource->SetStateText(1, u"Owned"));
    EXPECT_EQ(resource->GetStateText(1), u"Owned");
    EXPECT_EQ(resource->GetMasterDevice(), nullptr);
    TSubscriber& subscriber = AddSubscriber(*resource);
    EXPECT_EQ(subscriber.GetDevice(), nullptr);
}

TEST_F(GlobalResourceTest, TheStoredFormNamesTheTextsAndTheSubscribers)
{
    TGlobalResource& resource = AddResource(66);
    (void)resource.GetLabelValue()->SetText(u"Studio");
    for (std::uint32_t index = 0; index < TGlobalResource::StateTextCount; ++index)
        (void)resource.SetStateText(index, Platform::Format(u"Text %u", index));
    ASSERT_GE(resource.SetPropValue(u"TakeOver", 3u), 0);
    ASSERT_GE(resource.SetPropValue(u"DirectAccess", 1u), 0);
    (void)AddSubscriber(resource, u"Light");

    // The property list, where the four flags share the one byte they are stored in, then
    // the texts by name and the subscribers.
    const std::vector<std::u16string> all = Stored(resource, 0);
    EXPECT_EQ(all, (std::vector<std::u16string>{
                       u"LABEL", u"DEFAULTOWNER", u"MASTER", u"TAKEOVER", u"StateTextAvailable",
                       u"StateTextOwned", u"StateTextBusy", u"StateTextRequested",
                       u"StateTextOffered", u"StateTextRequestOff", u"&Subscribers"}));
    const std::vector<std::u16string> values = Stored(resource, Bo_ns::bffValuesOnly);
    EXPECT_EQ(values, std::vector<std::u16string>(all.begin(), all.end() - 1));

    // The block ids show the same split: block 1 is written in both modes, while the subscribers'
    // block is left out with the values-only flag.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(resource, Bo_ns::bffNoHeader)),
              (std::vector<std::uint32_t>{1, TGlobalResource::SubscribersID}));
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(resource, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              std::vector<std::uint32_t>{1});

    TGlobalResource& copy = AddResource();
    ASSERT_EQ(Read(Write(resource, Bo_ns::bffNoHeader), copy, Bo_ns::bffNoHeader), Bo_ns::frOk);
    EXPECT_EQ(copy.GetLabel(), u"Studio");
    EXPECT_EQ(copy.GetStateText(5), u"Text 5");
    // TakeOver 3 and DirectAccess give 0x03 + 0x10 = 0x13.
    EXPECT_EQ(copy.GetFlags(), 0x13);
    EXPECT_EQ(copy.GetItemIDValue(u"Master"), 66u);
    ASSERT_EQ(copy.GetSubscribers()->Size(), 1u);
}

TEST_F(GlobalResourceTest, ASubscriberStoresTwoValuesAndNoValuesBlock)
{
    TGlobalResource& resource = AddResource(66);
    TSubscriber& subscriber = AddSubscriber(resource, u"Light");
    EXPECT_EQ(Stored(subscriber, 0),
              (std::vector<std::u16string>{u"SubscriberProviderID->AsBV()", u"ObjectLabel"}));
    // Both values go straight into the subscriber's own data, so there is no block to list.
    EXPECT_TRUE(Testing::TopLevelBlockIDs(Write(subscriber, Bo_ns::bffNoHeader)).empty());
}

TEST_F(GlobalResourceTest, SubscriberIdsComeFromTheWholeProject)
{
    TGlobalResource& first = AddResource();
    TGlobalResource& second = AddResource();
    EXPECT_EQ(AddSubscriber(first).GetID(), 1u) << "the first of the project";
    // Even ids go to second and odd ones to first, so first holds 1, 3 and 5 and second 2 and 4,
    // all drawn from one number sequence.
    for (std::uint32_t id = 2; id <= 5; ++id)
        EXPECT_EQ(AddSubscriber(id % 2 == 0 ? second : first).GetID(), id);
    EXPECT_EQ(AddSubscriber(second).GetID(), 6u) << "after 1 to 5 in two resources";

    TSubscriber& top = AddSubscriber(first);
    top.GetItemIDProvider()->SetIDEx(250, true);
    (void)top.SetID(250, 0);
    // 3 is odd, so it sits in first. Its number is then free for the whole project, and a
    // subscriber added to second gets it.
    first.GetSubscribers()->DeleteElem(first.GetSubscriber(3)->AsQVO()->AsBO());
    EXPECT_EQ(AddSubscriber(second).GetID(), 3u) << "250 taken: the lowest free";
}

TEST_F(GlobalResourceTest, ResourceIdsComeFromTheirSchema)
{
    EXPECT_EQ(AddResource().GetID(), 1u);
    EXPECT_EQ(AddResource().GetID(), 2u);
    TGlobalResource& resource = AddResource();
    ASSERT_NE(resource.GetItemIDProvider(), nullptr);
    EXPECT_EQ(resource.GetItemIDProvider()->GetIDValue(), resource.GetID());
    EXPECT_EQ(resource.GetItemIDProvider()->GetSchema()->Number, TGlobalResource::SchemeNumber);
}

TEST_F(GlobalResourceTest, TheLogicAddressFollowsTheMaster)
{
    TGlobalResource& resource = AddResource(66);
    TSubscriber& a = AddSubscriber(resource, u"A");
    TSubscriber& b = AddSubscriber(resource, u"B");
    EXPECT_EQ(a.GetDevice(), &First);
    EXPECT_EQ(resource.GetMasterDevice(), &First);
    EXPECT_TRUE(Listed(First, a));
    EXPECT_TRUE(Listed(First, b));
    EXPECT_NE(a.LogicProvider().GetBaseAddr(), b.LogicProvider().GetBaseAddr());
    EXPECT_EQ(a.GetLogicProviderCount(false), 1);
    EXPECT_EQ(a.GetLogicProvider(0, false), &a.LogicProvider());
    EXPECT_EQ(a.LogicProvider().GetKind(), TSubscriber::LogicKind);

    // Just the resource is changed here; its existing subscribers have to leave First's allocation
    // and enter Second's by themselves.
    ASSERT_GE(resource.SetPropValue(u"Master", 67u), 0);
    EXPECT_EQ(resource.GetMasterDevice(), &Second);
    for (TSubscriber* subscriber : {&a, &b}) {
        EXPECT_FALSE(Listed(First, *subscriber));
        EXPECT_TRUE(Listed(Second, *subscriber));
    }

    ASSERT_GE(resource.SetPropValue(u"Master", 0u), 0);
    EXPECT_EQ(resource.GetMasterDevice(), nullptr);
    for (TSubscriber* subscriber : {&a, &b}) {
        EXPECT_FALSE(Listed(First, *subscriber));
        EXPECT_FALSE(Listed(Second, *subscriber));
    }
    TSubscriber& late = AddSubscriber(resource);
    EXPECT_EQ(late.GetDevice(), nullptr);
    EXPECT_FALSE(Listed(First, late));
}

TEST_F(GlobalResourceTest, DeletingASubscriberClearsItsReferencesUntilUndone)
{
    TGlobalResource& resource = AddResource(66);
    (void)AddSubscriber(resource, u"A");
    TSubscriber& b = AddSubscriber(resource, u"B");
    // Kept by value, since the checks after the deletion need the id and b must not be touched by
    // then.
    const std::uint32_t id = b.GetID();
    Testing::TItemIDUser user(Project.get(), 900, u"GlobalSubscrID", u"QV5_GLOBALRESSUB");
    // A key names the subscriber within the resource its "GlobalResID" names.
    auto* reference = user.GetPropValue<Bo_ns::IItemIDRefBase>(u"GlobalSubscrID");
    ASSERT_NE(reference, nullptr);
    (void)reference->SetContext(resource.GetItemIDProvider());
    // The context set above ties the id to this resource. The provider check that follows proves
    // that the stored value really leads to b.
    ASSERT_GE(user.SetPropValue(u"GlobalSubscrID", id), 0);
    ASSERT_EQ(user.GetItemIDValue(u"GlobalSubscrID"), id);
    ASSERT_EQ(reference->GetProvider(nullptr), b.GetItemIDProvider());

    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    // Leaves the deletion as the one step to undo.
    undo.ClearHistory();
    undo.BeginEditOperation();
    // The list has to be saved before the element is deleted, as undo restores the state recorded
    // here.
    undo.SaveObject(dynamic_cast<Bo_ns::IBlockObject*>(resource.GetSubscribers()), u"Delete", u"",
                    u"");
    resource.GetSubscribers()->DeleteElem(&b);
    undo.EndEditOperation(u"Delete Subscriber");
    // Nothing here touches user; deleting the subscriber resets the reference to 0, and the undo
    // further down has to bring back both.
    EXPECT_EQ(user.GetItemIDValue(u"GlobalSubscrID"), 0u);
    EXPECT_EQ(resource.GetSubscribers()->Size(), 1u);

    undo.Undo();
    EXPECT_EQ(resource.GetSubscribers()->Size(), 2u);
    EXPECT_EQ(user.GetItemIDValue(u"GlobalSubscrID"), id);
}

TEST_F(GlobalResourceTest, AssigningCopiesTheLabelFlagsAndTextsButNotTheReferences)
{
    TGlobalResource& source = AddResource(66);
    (void)source.GetLabelValue()->SetText(u"Studio");
    ASSERT_GE(source.SetPropValue(u"UseOffer", 1u), 0);
    (void)source.SetStateText(2, u"Busy");
    // The different master makes the last check telling: a copied reference would turn 67 into 66.
    TGlobalResource& target = AddResource(67);
    ASSERT_TRUE(target.Assign(source));
    EXPECT_EQ(target.GetLabel(), u"Studio");
    EXPECT_EQ(target.GetFlags(), 0x08);
    EXPECT_EQ(target.GetStateText(2), u"Busy");
    EXPECT_EQ(target.GetItemIDValue(u"Master"), 67u);
}

TEST_F(GlobalResourceTest, AProjectReadBackHasItsResourcesAndAddresses)
{
    TGlobalResource& resource = AddResource(66);
    (void)resource.GetLabelValue()->SetText(u"Studio");
    TSubscriber& light = AddSubscriber(resource, u"Light");
    // Copied by value, because reading replaces the resource and subscriber that exist now.
    const std::uint16_t address = light.LogicProvider().GetBaseAddr();

    TGlobalData& global = Project->GlobalData();
    const Testing::TBytes bytes = Write(global, Bo_ns::bffNoHeader);
    // The project's own global data takes the file back in place of what it had.
    ASSERT_EQ(Read(bytes, global, Bo_ns::bffNoHeader), Bo_ns::frOk);
    ASSERT_EQ(Resources().Size(), 1u);
    auto* read = dynamic_cast<TGlobalResource*>(Resources().GetByIndex(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetLabel(), u"Studio");
    ASSERT_EQ(read->GetSubscribers()->Size(), 1u);
    auto* subscriber = dynamic_cast<TSubscriber*>(read->GetSubscribers()->GetByIndex(0));
    ASSERT_NE(subscriber, nullptr);
    EXPECT_EQ(subscriber->GetLabel(), u"Light");
    EXPECT_EQ(subscriber->LogicProvider().GetBaseAddr(), address);
    // Equal addresses alone wouldn't show that the range is allocated; the new subscriber must
    // also appear in First's list.
    EXPECT_TRUE(Listed(First, *subscriber));
    EXPECT_EQ(Write(global, Bo_ns::bffNoHeader), bytes);
}

}  // namespace
