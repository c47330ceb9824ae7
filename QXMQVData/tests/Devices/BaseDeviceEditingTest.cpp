/*
 * Checks the editing operations of a device in a project that holds two of them, numbers 66 and
 * 67. The tests put id holders, logic ranges, units, mixers or snapshot positions in place, run an
 * operation, and compare the stored ids, the element lists, the undo labels and the captured log.
 * Where undo records matter, the operation runs between BeginEditOperation and EndEditOperation,
 * and the labels are read after the end. Packed ids carry the device number in the top byte, so
 * 0x42 is device 66 and 0x43 is device 67.
 */
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/InputLogic.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/ProjectData/GlobalChannel.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestAudioRange.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestGlobalData.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVData/TestSupport/TestLogicOwner.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Bo_ns::IBlockObject;
using Platform::UString;
using Testing::TTestAudioRange;
using Testing::TTestUnit;

// An object with one audio, logic and pot id each.
class THolder : public TQVObject
{
public:
    // The three ids take the holder as their parent, and the holder in turn hangs under a device.
    // Each kind has its own list of registered values in the project: 2 for audio, 1 for logic and
    // 3 for pots.
    THolder(IBlockObject* parent, std::uint32_t id, Testing::TTestProject& project)
        : TQVObject(parent, id, false, 0)
        , Audio(this, project.GetRegisteredValues(2), u"Source", 0)
        , Logic(this, project.GetRegisteredValues(1), u"Trigger")
        , Pot(this, project.GetRegisteredValues(3))
    {}

    TAudioID Audio;
    TLogicID Logic;
    TPotID Pot;
};

// A global channel of the project's channel list.
class TChannel : public TQVObject, public IGlobalChannel
{
public:
    TChannel(std::uint32_t channelID, const char16_t* label)
        : TQVObject(nullptr, channelID, false, 0)
        , ChannelID(channelID)
        , Label(label)
    {}
    // Channel and block object are one and the same here, so no second object has to be kept
    // alive.
    IBlockObject* AsBO() override { return this; }
    std::uint32_t GetChannelID() const override { return ChannelID; }
    UString GetLabel() const override { return Label; }

    std::uint32_t ChannelID;
    UString Label;
};

// A console of the unit the test names, which the test may delete meanwhile.
class TConsole : public TQVObject, public IConsoleNet
{
public:
    explicit TConsole(IIOUnit* unit)
        : TQVObject(nullptr, 1, false, 0)
        , Unit(unit)
    {}
    IQVObject* AsQVObject() override { return this; }
    TVirtualMixerVirtualChild* AsMixerChild() override { return nullptr; }
    std::int32_t
    CollectSubParts(IIOUnit* /*unit*/, Bo_ns::TObjectsList& /*list*/, bool /*all*/) override
    {
        return 0;
    }
    IIOUnit* GetIOUnit() const override { return Unit; }

    // Not owned. After the device has deleted the unit, this still holds the old address, which is
    // then good for comparing only.
    IIOUnit* Unit;
};

// A logic input of the range the test gives.
class TInput : public IInputLogic
{
public:
    explicit TInput(ILogicProviderID* range)
        : Range(range)
    {}
    UString GetShortText() const override { return {}; }
    UString GetLongText() const override { return {}; }
    UString GetPortLabel() const override { return {}; }
    ILogicProviderID* GetLogicProviderID() override { return Range; }

    // Not owned. The tests compare this address with the provider the device hands back.
    ILogicProviderID* Range;
};

class BaseDeviceEditingTest : public Testing::TQXMDataTest
{
protected:
    BaseDeviceEditingTest()
    {
        // Both devices are registered, so a test can show that a change to 66 leaves the ids of 67
        // alone.
        Project.Devices[66] = &Device;
        Project.Devices[67] = &Other;
        Project.GlobalData = &Global;
    }

    THolder& AddHolder(IBlockObject* parent)
    {
        // The id is the size before the insertion plus 1, so the first holder gets 1. The object
        // lives on the heap, so the reference returned stays valid when the vector grows.
        Holders.push_back(std::make_unique<THolder>(
            parent, static_cast<std::uint32_t>(Holders.size() + 1), Project));
        return *Holders.back();
    }

    Testing::TTestLogicOwner& AddOwner(IBlockObject* parent)
    {
        // Owners are numbered and kept in the same way as holders.
        Owners.push_back(std::make_unique<Testing::TTestLogicOwner>(
            parent, static_cast<std::uint32_t>(Owners.size() + 1)));
        return *Owners.back();
    }

    TTestUnit& UnitOf(std::uint32_t id)
    {
        auto* unit = dynamic_cast<TTestUnit*>(Device.GetIOUnit(id));
        EXPECT_NE(unit, nullptr) << id;
        return *unit;
    }

    std::vector<std::string> UndoLabels() { return Testing::LastUndoLabels(Project.Undo); }
    std::ptrdiff_t LabelsStartingWith(const std::string& text)
    {
        const std::vector<std::string> labels = UndoLabels();
        return std::count_if(labels.begin(), labels.end(), [&text](const std::string& label) {
            // Searching backwards from position 0 can only match at the very start, which makes
            // this a test for a prefix.
            return label.rfind(text, 0) == 0;
        });
    }

    Testing::TTestDeviceClasses Classes;
    // Declared ahead of the project and the devices, so it is there before they are built and
    // until after they are destroyed.
    TCapturedFormatter Log{u"-debug:0x3004"};
    Testing::TTestProject Project;
    Testing::TTestGlobalData Global;
    Testing::TConstantsDevice Device{&Project, 66};
    Testing::TConstantsDevice Other{&Project, 67};
    // Owners and holders come last and are therefore destroyed first, while the devices they hang
    // under and the project's value lists still exist.
    std::vector<std::unique_ptr<Testing::TTestLogicOwner>> Owners;
    std::vector<std::unique_ptr<THolder>> Holders;
};

// The device number.

TEST_F(BaseDeviceEditingTest, ANumberChangeTakesTheIDsOfTheOldNumberAlong)
{
    // A logic of 66 at address 5 has a range; the one at 9 has none.
    TLogicProviderID& range = AddOwner(&Device).AddRange(6, 1, true);
    range.SetBaseAddr(5, false, false);
    THolder& here = AddHolder(&Device);
    (void)here.Audio.SetValue(0x42000010);
    // 0x42000005 is device 66, address 5, which is where the range was just placed.
    here.Logic.ReInit(0x42000005);
    (void)here.Pot.SetValue(0x42000003);
    THolder& orphan = AddHolder(&Device);
    orphan.Logic.ReInit(0x42000009);
    THolder& elsewhere = AddHolder(&Other);
    (void)elsewhere.Audio.SetValue(0x43000010);
    // The same addresses under device 67. Only the device number tells these ids from the ones
    // above.
    elsewhere.Logic.ReInit(0x43000005);
    (void)elsewhere.Pot.SetValue(0x43000003);
    // If address 9 had a range after all, the check on this id below would test nothing, so the
    // test stops here.
    ASSERT_EQ(orphan.Logic.GetSourceType(), TLogicID::SourceTypeNoRange);

    // The change takes two calls: the preparation gets the old number, and the change itself then
    // gets the old and the new one.
    Device.PrepareDeviceIDChange(66);
    Device.ChangeDeviceID(66, 70);

    // 70 is 0x46, so 0x42000010 becomes 0x46000010. Only the top byte changes and the address
    // stays.
    EXPECT_EQ(here.Audio.GetValue(), 0x46000010u);
    EXPECT_EQ(here.Logic.GetValue(), 0x46000005u);
    EXPECT_EQ(here.Pot.GetDeviceID(), 70u);
    // A logic id without a range doesn't follow: it keeps number 66 although the device is now 70.
    EXPECT_EQ(orphan.Logic.GetValue(), 0x42000009u);
    EXPECT_EQ(elsewhere.Audio.GetValue(), 0x43000010u);
    EXPECT_EQ(elsewhere.Logic.GetValue(), 0x43000005u);
    EXPECT_EQ(elsewhere.Pot.GetDeviceID(), 67u);
}

// Audio ids.

TEST_F(BaseDeviceEditingTest, RenumberingClearsTheIDsThatLeftAndMovesThoseAbove)
{
    constexpr std::uint32_t Kind = 7;
    TTestAudioRange range(&Device, TTestAudioRange::Addr(66, 100, false, 0),
                          TTestAudioRange::Info(16, Kind));
    // The range covers the 16 addresses 100 to 115, and 8 of them are taken out. The values sit on
    // the edges: 99 just below the range, 100 and 107 as first and last of those removed, 108 and
    // 115 as first and last of those that move.
    const std::uint32_t addresses[] = {99, 100, 107, 108, 115};
    std::vector<THolder*> holders;
    for (const std::uint32_t address : addresses) {
        THolder& holder = AddHolder(&Device);
        holder.Audio.ReInit(&range, 0x42000000 | address);
        holders.push_back(&holder);
    }
    Project.Undo.BeginEditOperation();
    // The result counts changed ids, both cleared and moved ones. Of the five holders only the one
    // at 99 is left out.
    EXPECT_EQ(Device.RenumberAudioID(range, 8), 4);
    Project.Undo.EndEditOperation(u"renumber");

    // In decimal: 99 stays, 100 and 107 are cleared to 0, 108 moves down by 8 to 100 (0x64), and
    // 115 moves to 107 (0x6B).
    const std::uint32_t expected[] = {0x42000063, 0, 0, 0x42000064, 0x4200006B};
    for (std::size_t i = 0; i < holders.size(); ++i)
        EXPECT_EQ(holders[i]->Audio.GetValue(), expected[i]) << addresses[i];
    EXPECT_EQ(LabelsStartingWith("Renumber AudioID"), 4);
    // One record per changed holder, none from the ids themselves.
    EXPECT_EQ(UndoLabels().size(), 4u);
}

TEST_F(BaseDeviceEditingTest, UpdatingAnAudioIDMovesTheReferencesAtItsAddressOnly)
{
    // Both channels of a stereo range at 100 are referenced; the new range is at 200.
    TTestAudioRange from(&Device, TTestAudioRange::Addr(66, 100, false, 1),
                         TTestAudioRange::Info(2, 7));
    // Both ranges are local variables entered in the device's list of providers, so the test takes
    // them out of it again at its end.
    TTestAudioRange to(&Device, TTestAudioRange::Addr(66, 200, false, 1),
                       TTestAudioRange::Info(2, 7));
    (void)Device.GetAudioIDProviders().Append(&from);
    (void)Device.GetAudioIDProviders().Append(&to);
    THolder& left = AddHolder(&Device);
    THolder& right = AddHolder(&Device);
    // These two only name the old and the new address. They belong to no holder and don't add to
    // the count of changed references.
    TAudioID oldID(0u, 0);
    TAudioID newID(0u, 0);

    oldID.ReInit(&from, 0x42400064);
    Project.Undo.BeginEditOperation();
    // Old and new are equal, so nothing is changed, the count is 0 and no undo record is written.
    EXPECT_EQ(Device.UpdateAudioID(oldID, oldID), 0);
    Project.Undo.EndEditOperation(u"same");
    EXPECT_TRUE(UndoLabels().empty());

    const struct
    {
        // In each case one of the two references matches the old address and the other must stay.
        // For 100 to 200 the left one moves to 200, while the right one is still at 101.
        std::uint32_t OldAddress;
        std::uint32_t NewAddress;
        std::uint32_t Left;
        std::uint32_t Right;
    } cases[] = {
        {100, 200, 200, 101},
        {101, 201, 100, 201},
        // The right channel stays on its sub-channel in the new range.
        {101, 200, 100, 201},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.OldAddress << " -> " << c.NewAddress);
        // Both references go back to 100 and 101 (0x64 and 0x65), so no case builds on the result
        // of the one before.
        left.Audio.ReInit(&from, 0x42400064);
        right.Audio.ReInit(&from, 0x42400065);
        // The third case depends on this: the new address 200 plus sub-channel 1 gives 201.
        ASSERT_EQ(right.Audio.GetSubChannel(), 1u);
        oldID.ReInit(&from, 0x42400000 | c.OldAddress);
        newID.ReInit(&to, 0x42400000 | c.NewAddress);

        Project.Undo.BeginEditOperation();
        EXPECT_EQ(Device.UpdateAudioID(oldID, newID), 1);
        Project.Undo.EndEditOperation(u"update");
        EXPECT_EQ(left.Audio.GetAddress(), c.Left);
        EXPECT_EQ(right.Audio.GetAddress(), c.Right);
        EXPECT_EQ(LabelsStartingWith("Update AudioID"), 1);
        // One record per changed reference, none from the id itself.
        EXPECT_EQ(UndoLabels().size(), 1u);
    }
    (void)Device.GetAudioIDProviders().Erase(&from);
    (void)Device.GetAudioIDProviders().Erase(&to);
}

// Units and mixers.

TEST_F(BaseDeviceEditingTest, AUnitWithoutIDTakesTheLowestFreeOne)
{
    // Leaves a gap at 3.
    for (const std::uint32_t id : {1u, 2u, 4u})
        ASSERT_NE(Device.InsertIOUnit(10, id, 0, 0), nullptr);
    Project.Undo.BeginEditOperation();
    // Id 0 asks the device to choose. It fills the gap at 3 and doesn't go on to 5. The other 3 in
    // the call is the mode.
    IIOUnit* unit = Device.InsertIOUnit(11, 0, 3, 0);
    Project.Undo.EndEditOperation(u"insert");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit, Device.GetIOUnit(3));
    EXPECT_EQ(unit->GetTypeID(), 11u);
    EXPECT_EQ(unit->GetModeID(), 3u);
    EXPECT_EQ(UndoLabels().size(), 1u);
    // The new unit has type 11, so type 10 still counts 3.
    EXPECT_EQ(Device.CountUnitsOfType(10, IBaseDevice::AnyMixer), 3);
}

TEST_F(BaseDeviceEditingTest, AUnitThatRefusesItsTypeIsRemovedAgain)
{
    // The unit is already in the list when it refuses its type. It has to be deleted again, or the
    // list would keep a unit without a usable type.
    EXPECT_EQ(Device.InsertIOUnit(TTestUnit::RefusedPartType, 5, 0, 0), nullptr);
    EXPECT_EQ(Device.GetIOUnits().Size(), 0u);
    EXPECT_EQ(Log.LinesWith(u"Deleting Unit (5) Ptr(").size(), 1u);
    EXPECT_EQ(Log.LinesWith(u"due to failed SetTypeID()").size(), 1u);

    ASSERT_NE(Device.InsertIOUnit(10, 1, 0, 0), nullptr);
    EXPECT_FALSE(Device.DeleteIOUnit(9));
    // The attempt is logged even though there is no unit 9 and the call answers false.
    EXPECT_EQ(Log.LinesWith(u"Delete Unit (9) Ptr(").size(), 1u);
    EXPECT_TRUE(Device.DeleteIOUnit(1));
    EXPECT_EQ(Device.GetIOUnit(1), nullptr);
}

TEST_F(BaseDeviceEditingTest, AConsoleIsDeletedWithItsUnit)
{
    ASSERT_NE(Device.InsertIOUnit(10, 1, 0, 0), nullptr);
    ASSERT_NE(Device.InsertIOUnit(10, 2, 0, 0), nullptr);
    TConsole console(Device.GetIOUnit(2));
    // Has the same id as the console, 1. It is refused because it isn't a console, so the id alone
    // doesn't decide.
    TQVObject notConsole(nullptr, 1, false, 0);
    EXPECT_FALSE(Device.DeleteConsoleNet(&notConsole));
    EXPECT_FALSE(Device.DeleteConsoleNet(nullptr));
    Project.Undo.BeginEditOperation();
    // The console finds its unit through GetIOUnit, and that unit is deleted. The console itself
    // is a local variable of the test and lives on.
    EXPECT_TRUE(Device.DeleteConsoleNet(&console));
    Project.Undo.EndEditOperation(u"console");
    EXPECT_EQ(Device.GetIOUnit(2), nullptr);
    EXPECT_EQ(LabelsStartingWith("Delete ConsoleNet"), 1);
    // Its unit is gone now.
    EXPECT_FALSE(Device.DeleteConsoleNet(&console));
    EXPECT_EQ(Device.GetIOUnits().Size(), 1u);
}

TEST_F(BaseDeviceEditingTest, InputLogicProvidersInUnitOrder)
{
    Testing::TTestLogicOwner& owner = AddOwner(&Device);
    TLogicProviderID& a = owner.AddRange(2, 1);
    TLogicProviderID& b = owner.AddRange(2, 1);
    TLogicProviderID& c = owner.AddRange(2, 1);
    TInput first(&a);
    TInput second(&b);
    TInput third(&c);
    // Unit 2 goes in before unit 1, so the order of insertion differs from the order of the ids.
    ASSERT_NE(Device.InsertIOUnit(11, 2, 0, 0), nullptr);
    ASSERT_NE(Device.InsertIOUnit(11, 1, 0, 0), nullptr);
    UnitOf(2).InputLogics = {&first, &second};
    UnitOf(1).InputLogics = {&third};
    EXPECT_EQ(Device.CollectInputLogicProviders(), 3);
    // The ranges of unit 2 come first, so the providers follow the order in which the units were
    // inserted. An index past the last provider gives null.
    EXPECT_EQ(Device.GetInputLogicProvider(0), &a);
    EXPECT_EQ(Device.GetInputLogicProvider(1), &b);
    EXPECT_EQ(Device.GetInputLogicProvider(2), &c);
    EXPECT_EQ(Device.GetInputLogicProvider(3), nullptr);
    UnitOf(2).InputLogics.clear();
    // Collecting starts afresh each time: c moves from index 2 to index 0, and nothing of a and b
    // is left.
    EXPECT_EQ(Device.CollectInputLogicProviders(), 1);
    EXPECT_EQ(Device.GetInputLogicProvider(0), &c);
}

TEST_F(BaseDeviceEditingTest, MixersAreNumberedInTheOrderOfCreation)
{
    Testing::TTestSnapshotChannel* channel = nullptr;
    // One snapshot channel is made first, so the test can see that adding a mixer passes on the
    // new number of mixers.
    Device.GetSnapshotChannels().Resize(1);
    channel =
        dynamic_cast<Testing::TTestSnapshotChannel*>(Device.GetSnapshotChannels().GetByIndex(0));
    ASSERT_NE(channel, nullptr);
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(Device.AddVirtualMixer(), nullptr);
    Project.Undo.BeginEditOperation();
    IVirtualMixer* third = Device.AddVirtualMixer();
    Project.Undo.EndEditOperation(u"mixer");
    ASSERT_NE(third, nullptr);
    // Ids start at 0, so the third mixer has id 2.
    EXPECT_EQ(third->AsBO()->GetID(), 2u);
    EXPECT_EQ(Device.GetVirtualMixer(2), third);
    EXPECT_EQ(channel->MixerCount, 3u);
    EXPECT_EQ(UndoLabels().size(), 1u);

    // An id freed in the middle is not handed out again.
    Device.GetVirtualMixers().DeleteElem(Device.GetVirtualMixers().GetByID(1));
    // Ids 0 and 2 remain, which is two mixers. The next id is the highest plus 1. Taking the size
    // instead would give 2, which is in use.
    IVirtualMixer* fourth = Device.AddVirtualMixer();
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->AsBO()->GetID(), 3u);
    std::vector<std::uint32_t> numbers;
    for (std::uint32_t index = 0; index < Device.GetVirtualMixers().Size(); ++index)
        numbers.push_back(Device.GetVirtualMixers().GetByIndex(index)->GetID());
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{0, 2, 3}));
}

// Without the test classes the mixer vector makes the registry's placeholder, which is no mixer.
class BaseDevicePlaceholderMixerTest : public Testing::TQXMDataTest
{
protected:
    // This fixture leaves out the member that registers the test classes, and that absence is the
    // condition under test.
    Testing::TTestProject Project;
    Testing::TConstantsDevice Device{&Project, 66};
};

TEST_F(BaseDevicePlaceholderMixerTest, AnElementThatIsNoMixerIsRemovedAgain)
{
    // The element made for the mixer is taken out again, so a failed call leaves no entry behind
    // that later code would take for a mixer.
    EXPECT_EQ(Device.AddVirtualMixer(), nullptr);
    EXPECT_EQ(Device.GetVirtualMixers().Size(), 0u);
}

TEST_F(BaseDeviceEditingTest, MixerItemsComeFromUnitsThenTheMixer)
{
    // Only carriers built with 1 and true count as items here. The second and third each differ in
    // one of the two values and must be passed over.
    Testing::TTestKeyCarrier panelWithKeys(1, true);
    Testing::TTestKeyCarrier panelWithout(1, false);
    Testing::TTestKeyCarrier fader(2, true);
    Testing::TTestKeyCarrier mixerKeys(1, true);
    const struct
    {
        std::uint32_t ID;
        std::uint8_t Mixer;
        Testing::TTestKeyCarrier* Carrier;
    } units[] = {
        {1, 0, &panelWithKeys}, {2, 0, &panelWithout}, {3, 0, &fader}, {4, 1, &panelWithKeys}};
    for (const auto& u : units) {
        ASSERT_NE(Device.InsertIOUnit(13, u.ID, 0, 0), nullptr);
        UnitOf(u.ID).MixerID = u.Mixer;
        UnitOf(u.ID).Carrier = u.Carrier;
    }
    ASSERT_NE(Device.AddVirtualMixer(), nullptr);
    ASSERT_NE(Device.AddVirtualMixer(), nullptr);
    dynamic_cast<Testing::TTestMixer*>(Device.GetVirtualMixer(0))->Carrier = &mixerKeys;

    // Every mixer: units 1 and 4, then mixer 0's carrier; mixer 1: unit 4 only.
    EXPECT_EQ(Device.CountMixerItems(IBaseDevice::AllMixers), 3);
    // Units 1 and 4 share one carrier, so two different indexes answer the same address. Items are
    // counted per unit and not per carrier.
    EXPECT_EQ(Device.GetMixerItem(0, IBaseDevice::AllMixers), &panelWithKeys);
    EXPECT_EQ(Device.GetMixerItem(1, IBaseDevice::AllMixers), &panelWithKeys);
    EXPECT_EQ(Device.GetMixerItem(2, IBaseDevice::AllMixers), &mixerKeys);
    EXPECT_EQ(Device.GetMixerItem(3, IBaseDevice::AllMixers), nullptr);
    EXPECT_EQ(Device.CountMixerItems(1), 1);
    EXPECT_EQ(Device.GetMixerItem(0, 1), &panelWithKeys);
    // Units 1, 2 and 3 all belong to mixer 0, but only unit 1 has a carrier that counts. The
    // mixer's own carrier follows it at index 1.
    EXPECT_EQ(Device.CountMixerItems(0), 2);
    EXPECT_EQ(Device.GetMixerItem(1, 0), &mixerKeys);
}

TEST_F(BaseDeviceEditingTest, CountsOfUnitsByTypeMixerAndPart)
{
    // A part of type 13, the type of all the units below, with a limit of 3 units.
    struct TPart : IUnitPart
    {
        std::uint32_t GetPartTypeID() const override { return 13; }
        std::uint32_t GetUnitNumberLimit() const override { return 3; }
    } part;
    for (const std::uint32_t id : {1u, 2u, 3u, 4u, 5u})
        ASSERT_NE(Device.InsertIOUnit(13, id, 0, 0), nullptr);
    UnitOf(2).Excluded = {1};
    UnitOf(3).Excluded = {2};
    UnitOf(5).MixerID = 1;
    std::int32_t count = 0;
    // The result and the count are two separate numbers. Over all mixers they are 2 and 4, and for
    // mixer 1, which has only unit 5, they are 0 and 1. The count is overwritten by each call and
    // not added to.
    EXPECT_EQ(Device.CountUnitsOfPart(part, IBaseDevice::AnyMixer, count), 2);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(Device.CountUnitsOfPart(part, 1, count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Device.CountUnitsOfType(13, 1), 1);
    // Counting by type alone takes no notice of the excluded states, so all five units are
    // included.
    EXPECT_EQ(Device.CountUnitsOfType(13, IBaseDevice::AnyMixer), 5);
}

TEST_F(BaseDeviceEditingTest, UnitsSortByLabelAndByAnIDList)
{
    ASSERT_NE(Device.InsertIOUnit(13, 1, 0, 0), nullptr);
    ASSERT_NE(Device.InsertIOUnit(13, 2, 0, 0), nullptr);
    (void)UnitOf(1).SetLabel(u"b");
    (void)UnitOf(2).SetLabel(u"B");
    IBlockObject* one = Device.GetIOUnits().GetByID(1);
    IBlockObject* two = Device.GetIOUnits().GetByID(2);
    // "B" sorts ahead of "b", so unit 2 comes before unit 1 despite its higher id. With the
    // arguments swapped the answer is false, as a sort needs it to be.
    EXPECT_TRUE(TBaseDevice::SortIOUnits(two, one));
    EXPECT_FALSE(TBaseDevice::SortIOUnits(one, two));
    // A null unit never sorts first. The call answers false and writes a line to the log.
    EXPECT_FALSE(TBaseDevice::SortIOUnits(nullptr, one));
    EXPECT_EQ(Log.LinesWith(u"SortIOUnits: Invalid Ptr: BO1(").size(), 1u);

    // Captions are empty and the data is 0, so only the position of an id in the list can decide:
    // 2 stands before 1.
    Bo_ns::TObjectsList order;
    order.Add(Bo_ns::TListObject(2, u"", 0));
    order.Add(Bo_ns::TListObject(1, u"", 0));
    EXPECT_TRUE(TBaseDevice::SortByIDList(order, two, one));
    EXPECT_FALSE(TBaseDevice::SortByIDList(order, one, two));
}

// Snapshot positions and channel setups.

TEST_F(BaseDeviceEditingTest, InitWithoutMixerSnapshotsStillMakesPosition1)
{
    Device.Consts[u"RESOURCE.MAX_MIXER_SNAPSHOTS"] = 0;
    // Three snapshots exist beforehand, which shows that the call also shrinks the vector to the
    // constant, here down to 0.
    Device.GetMixerSnapshots().Resize(3);
    Project.Undo.BeginEditOperation();
    Device.InitSnapshotChannelPositions();
    Project.Undo.EndEditOperation(u"init");
    EXPECT_EQ(Device.GetMixerSnapshots().Size(), 0u);
    ASSERT_EQ(Device.GetSnapshotChannelPositions().Size(), 1u);
    auto* first =
        dynamic_cast<Testing::TTestSnapshotPos*>(Device.GetSnapshotChannelPositions().GetByID(1));
    ASSERT_NE(first, nullptr);
    // Counts how often the position was given its defaults. It is still 1 after the second run, so
    // an existing position isn't reset.
    EXPECT_EQ(first->Defaults, 1);
    EXPECT_EQ(Global.Refreshed, 1);
    EXPECT_EQ(LabelsStartingWith("Init SnapshotChannelPos"), 1);

    // A second run keeps position 1; the snapshots count from 1.
    Device.Consts[u"RESOURCE.MAX_MIXER_SNAPSHOTS"] = 2;
    Device.InitSnapshotChannelPositions();
    EXPECT_EQ(Device.GetSnapshotChannelPositions().Size(), 1u);
    EXPECT_EQ(first->Defaults, 1);
    ASSERT_EQ(Device.GetMixerSnapshots().Size(), 2u);
    // Index 0 holds id 1, so index and id differ by one.
    EXPECT_EQ(Device.GetMixerSnapshots().GetByIndex(0)->GetID(), 1u);
    EXPECT_EQ(Device.GetMixerSnapshots().GetByIndex(1)->GetID(), 2u);

    // The constant still says 2, but a device of this kind gets no mixer snapshots and the two
    // present are removed.
    Device.Kind = IBaseDevice::KindClone;
    Device.InitSnapshotChannelPositions();
    EXPECT_EQ(Device.GetMixerSnapshots().Size(), 0u);
}

TEST_F(BaseDeviceEditingTest, AChannelSetupNamesItsChannelsInListOrder)
{
    TChannel drums(3, u"Drums");
    TChannel bass(5, u"Bass");
    TChannel voice(8, u"Voice");
    Global.Channels = {&drums, &bass, &voice};
    for (const std::uint32_t id : {3u, 5u, 8u}) {
        // Asking for a position that doesn't exist makes it, so no separate insertion is needed.
        auto* position = dynamic_cast<Testing::TTestSnapshotPos*>(Device.GetSnapshotChannelPos(id));
        ASSERT_NE(position, nullptr);
        // Channel 5 belongs to setup 2 only, so setup 1 has to skip the channel in the middle of
        // the list.
        position->Setups = id == 5 ? std::set<std::uint8_t>{2} : std::set<std::uint8_t>{1, 2};
    }
    EXPECT_EQ(Device.BuildChannelSetupList(1), 2);
    EXPECT_EQ(Device.GetChannelSetupText(1), u"Drums, Voice");
    Device.Consts[u"RESOURCE.MAX_CHANNEL_SETUPS"] = 3;
    // No list was built for setup 2 by hand. The initialisation does it, with the constant at 3,
    // and setup 0 stays without a text.
    Device.InitSnapshotChannelPositions();
    EXPECT_EQ(Device.GetChannelSetupText(2), u"Drums, Bass, Voice");
    EXPECT_EQ(Device.GetChannelSetupText(0), u"");
}

TEST_F(BaseDeviceEditingTest, CheckingAPositionDeletesItWhenNotInUse)
{
    auto* used = dynamic_cast<Testing::TTestSnapshotPos*>(Device.GetSnapshotChannelPos(4));
    ASSERT_NE(used, nullptr);
    used->InUse = true;
    ASSERT_NE(Device.GetSnapshotChannelPos(6), nullptr);
    // Position 4 already exists, so the same object is returned and no second one is made.
    EXPECT_EQ(Device.GetSnapshotChannelPos(4), used);
    // True means that the position existed when the check began, not that it is still there.
    // Position 6 isn't in use: its first check answers true and deletes it, the second answers
    // false.
    EXPECT_TRUE(Device.CheckSnapshotChannelPos(4));
    EXPECT_TRUE(Device.CheckSnapshotChannelPos(6));
    EXPECT_EQ(Device.GetSnapshotChannelPositions().GetByID(6), nullptr);
    EXPECT_FALSE(Device.CheckSnapshotChannelPos(6));
    EXPECT_EQ(Device.GetSnapshotChannelPositions().Size(), 1u);
}

}  // namespace
