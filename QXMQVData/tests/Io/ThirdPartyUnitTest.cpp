/*
 * Checks units of other makers inside a family device: their ids, the input and output ranges they
 * reserve, the channels placed on those ranges, and their stored form. CreateChannelRanges has to
 * come before AddChannel, which takes a channel's address from the range of its direction.
 * FindChannel and DeleteChannel instead count the channels of a direction by their position in the
 * unit's vector. The two numberings agree only while the channels are added without gaps, and
 * several tests depend on that difference.
 */
#include "../Project/ProjectFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/ThirdPartyUnit.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;

// The two directions that the channel methods accept; the tests pass 2 as a direction that does
// not exist.
constexpr std::uint32_t In = 0;
constexpr std::uint32_t Out = 1;

// Units of other makers in a family device of a project on the compiled-in database, whose
// class "TThirdPartyUnit" adds the property "Maker".
class ThirdPartyUnitTest : public Testing::ProjectFixture
{
protected:
    // Any database left by an earlier test is released before the compiled-in one is created. The
    // project follows last, because its units take the "Maker" property from the database class.
    ThirdPartyUnitTest()
    {
        (void)Hwinfo_ns::ReleaseHWDB();
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
            Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
        // A failed EXPECT only records the failure and goes on; ASSERT cannot be used here, since
        // it returns a value-less return from the enclosing function, which a constructor does not
        // allow.
        EXPECT_NE(Database, nullptr);
        Project = NewProject();
        Device = &AddDevice(*Project);
    }

    // Takes the project as an argument so that the storage test can build a second one with the
    // same device id, 64.
    static IBaseDevice& AddDevice(TQVProject& project)
    {
        auto* device = dynamic_cast<IBaseDevice*>(project.GetNetDevices()->Insert(Bo_ns::END));
        if (!device)
            throw std::runtime_error("no family device");
        (void)device->AsQVO()->AsBO()->SetID(64, 0);
        return *device;
    }

    static TThirdPartyUnit& AddUnit(IBaseDevice& device)
    {
        auto* unit = dynamic_cast<TThirdPartyUnit*>(device.GetThirdPartyUnits().Insert(Bo_ns::END));
        if (!unit)
            throw std::runtime_error("no unit of another maker");
        return *unit;
    }

    // Gives the position among all elements of the vector, not the channel's number within its
    // direction.
    static std::uint32_t IndexOf(TThirdPartyUnit& unit, const TIOChannel* channel)
    {
        return unit.GetChannels().GetIndexOf(channel);
    }

    // Writes the unit to a tape instead of a file and returns the entry names in writing order;
    // the flags decide which sections are written.
    static std::vector<std::u16string> TapeNames(TThirdPartyUnit& unit, std::uint16_t flags)
    {
        Testing::TTapeFilter tape(Bo_ns::ioWrite);
        tape.SetFlags(flags);
        Bo_ns::TBlockFilter* filter = &tape;
        unit.DoIOObject(filter);
        std::vector<std::u16string> names;
        for (const Testing::TTapeEntry& entry : tape.Tape)
            names.push_back(entry.Name);
        return names;
    }

    std::unique_ptr<TQVProject> Project;
    // Refers to an element of Project's device vector, so it must not be used once Project is
    // gone.
    IBaseDevice* Device = nullptr;
};

TEST_F(ThirdPartyUnitTest, ANewUnitTakesAFreeIDBelowItsDevice)
{
    TThirdPartyUnit& first = AddUnit(*Device);
    TThirdPartyUnit& second = AddUnit(*Device);
    for (TThirdPartyUnit* unit : {&first, &second}) {
        EXPECT_GE(unit->GetID(), 1u);
        EXPECT_LE(unit->GetID(), 65520u);
        Bo_ns::IItemIDProvider* provider = unit->GetItemIDProvider();
        ASSERT_NE(provider, nullptr);
        EXPECT_EQ(provider->GetIDValue(), unit->GetID());
        // The unit's id is provided below the device's provider, which ties the unit's number to
        // its device.
        EXPECT_EQ(provider->GetParent(), Device->AsItemIDProviding()->GetItemIDProvider());
        EXPECT_TRUE(provider->GetStateBits().test(Bo_ns::ipsActive));
    }
    EXPECT_NE(first.GetID(), second.GetID());
    EXPECT_EQ(first.GetTypeText(), u"Sel");
    EXPECT_EQ(first.GetEditFlags(), 1u) << "auto-labelled";
    // A new unit has no channel ranges yet, so adding a channel before CreateChannelRanges cannot
    // work.
    EXPECT_EQ(first.GetProviderCount(), 0u) << "no ranges before CreateChannelRanges";
}

TEST_F(ThirdPartyUnitTest, FindAndCountSkipWhatIsNoChannelOfTheDirection)
{
    TThirdPartyUnit& unit = AddUnit(*Device);
    unit.CreateChannelRanges(4, 4);
    // In vector order: input, output, input.
    TIOChannel* in0 = unit.AddChannel(0, In, u"In 0");
    TIOChannel* in1 = unit.AddChannel(1, In, u"In 1");
    TIOChannel* out0 = unit.AddChannel(0, Out, u"Out 0");
    ASSERT_TRUE(in0 && in1 && out0);
    ASSERT_TRUE(unit.GetChannels().Move(0, 1, 1));
    // The numbers checked below come from positions, so the order is pinned before the two extra
    // elements go in.
    ASSERT_EQ(IndexOf(unit, in0), 0u);
    ASSERT_EQ(IndexOf(unit, out0), 1u);
    ASSERT_EQ(IndexOf(unit, in1), 2u);
    // A foreign element and a channel without a range, as a file may bring them.
    auto foreign = std::make_unique<TQVObject>(nullptr, 0, false, 0);
    (void)unit.GetChannels().InsertElem(0, foreign.release(), true);
    // The vector now holds five elements: the foreign object, in0, out0, in1 and the channel
    // without a range.
    ASSERT_NE(unit.GetChannels().Insert(Bo_ns::END), nullptr);

    // Counting inputs from the front skips the foreign object, takes in0 as 0, skips out0 and
    // reaches in1 as 1.
    EXPECT_EQ(unit.FindChannel(1, In), in1);
    EXPECT_EQ(unit.FindChannel(0, Out), out0);
    EXPECT_EQ(unit.FindChannel(0, In), in0);
    EXPECT_EQ(unit.FindChannel(1, Out), nullptr);
    EXPECT_EQ(unit.FindChannel(0, 2), nullptr);
    EXPECT_EQ(unit.CountChannels(In), 2u);
    EXPECT_EQ(unit.CountChannels(Out), 1u);
    EXPECT_EQ(unit.CountChannels(2), 0u);

    // The only output is number 0, so output 1 does not exist and the size must stay 5.
    unit.DeleteChannel(1, Out);
    EXPECT_EQ(unit.GetChannels().Size(), 5u) << "nothing for a channel that is not there";
    unit.DeleteChannel(0, In);
    EXPECT_EQ(unit.GetChannels().Size(), 4u);
    // With in0 gone, in1 moves up from input 1 to input 0: a channel's number is its current rank
    // and not a lasting name.
    EXPECT_EQ(unit.FindChannel(0, In), in1);
}

TEST_F(ThirdPartyUnitTest, AChannelSitsOnTheSignalOfItsNumberInTheDirectionsRange)
{
    TThirdPartyUnit& unit = AddUnit(*Device);
    unit.CreateChannelRanges(4, 2);
    ASSERT_EQ(unit.GetProviderCount(), 2u);
    IAudioIDProvider* inputs = unit.GetProvider(0);
    IAudioIDProvider* outputs = unit.GetProvider(1);
    EXPECT_FALSE(inputs->IsOutput());
    EXPECT_TRUE(outputs->IsOutput());
    EXPECT_EQ(inputs->GetKind(), 63u);
    EXPECT_EQ(inputs->GetFormat(), 3u);
    EXPECT_EQ(inputs->GetCount(), 4u);
    EXPECT_EQ(outputs->GetCount(), 2u);

    struct TCase
    {
        std::uint32_t Number;
        std::uint32_t Direction;
        IAudioIDProvider* Range;
        std::uint32_t OutputBit;
    };
    const TCase cases[] = {{2, In, inputs, 0}, {1, Out, outputs, TAudioID::OutputBit}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Direction);
        TIOChannel* channel = unit.AddChannel(c.Number, c.Direction, u"Mic");
        ASSERT_NE(channel, nullptr);
        // The number is an offset into the range of the direction: input 2 sits two signals after
        // the first input address, output 1 one signal after the first output address.
        const std::uint32_t address = c.Range->GetFirstAddress() + c.Number;
        // The channel's id carries the output bit on top of the address, while the provider
        // checked below reports the bare address and tells its direction separately.
        EXPECT_EQ(channel->GetID(), address | c.OutputBit);
        ASSERT_EQ(channel->GetProviderCount(), 1u);
        IAudioIDProvider* own = channel->GetProvider(0);
        EXPECT_EQ(own->GetFirstAddress(), address);
        EXPECT_EQ(own->GetCount(), 1u);
        EXPECT_EQ(own->GetKind(), 63u);
        EXPECT_EQ(own->IsOutput(), c.Direction == Out);
        EXPECT_EQ(channel->GetLabelValue()->GetText(), u"Mic");
    }
}

TEST_F(ThirdPartyUnitTest, AddingAnExistingChannelSetsItUpAgain)
{
    TThirdPartyUnit& unit = AddUnit(*Device);
    unit.CreateChannelRanges(4, 4);
    TIOChannel* channel = unit.AddChannel(0, Out, u"Left");
    ASSERT_NE(channel, nullptr);
    const std::uint32_t id = channel->GetID();
    // Kept before the channel is disturbed, as the provider list is replaced below and could no
    // longer tell the original address.
    const std::uint32_t first = channel->GetProvider(0)->GetFirstAddress();
    (void)channel->SetID(id + 7, 0);
    (void)channel->GetLabelValue()->SetText(u"Moved");
    const TAudioIDCreationInfo elsewhere(63, 0, 1, true, first + 3, 3, true);
    // The channel now has a wrong id, a wrong label and a range three signals further on, so each
    // of the three must be put right by the next AddChannel.
    channel->GetProviderList().Update(std::span(&elsewhere, 1), nullptr);

    // The same pointer comes back and the vector still has one element, so the existing channel
    // was set up again instead of being replaced or doubled.
    EXPECT_EQ(unit.AddChannel(0, Out, u"Right"), channel);
    EXPECT_EQ(unit.GetChannels().Size(), 1u);
    EXPECT_EQ(channel->GetID(), id);
    ASSERT_EQ(channel->GetProviderCount(), 1u);
    EXPECT_EQ(channel->GetProvider(0)->GetFirstAddress(), first);
    EXPECT_EQ(channel->GetLabelValue()->GetText(), u"Right");
}

TEST_F(ThirdPartyUnitTest, AChannelBeyondItsRangeOrWithoutOneIsRefused)
{
    TThirdPartyUnit& bare = AddUnit(*Device);
    EXPECT_EQ(bare.AddChannel(0, In, u"x"), nullptr) << "no range yet";
    EXPECT_EQ(bare.GetChannels().Size(), 0u);

    TThirdPartyUnit& unit = AddUnit(*Device);
    // Two inputs and no outputs: input numbers 0 and 1 are valid, 2 is the first one past the end,
    // and output 0 already has no signal to sit on.
    unit.CreateChannelRanges(2, 0);
    EXPECT_EQ(unit.AddChannel(2, In, u"x"), nullptr) << "past the range's signals";
    EXPECT_EQ(unit.AddChannel(0, Out, u"x"), nullptr) << "an empty range";
    EXPECT_EQ(unit.AddChannel(0, 2, u"x"), nullptr) << "no such direction";
    EXPECT_EQ(unit.GetChannels().Size(), 0u);

    // Channel 1 of the inputs is the second input in the vector, which may sit on another
    // signal: adding the channel of that signal would give two channels one id.
    TThirdPartyUnit& wide = AddUnit(*Device);
    wide.CreateChannelRanges(4, 0);
    ASSERT_NE(wide.AddChannel(0, In, u"a"), nullptr);
    TIOChannel* third = wide.AddChannel(2, In, u"c");
    ASSERT_NE(third, nullptr);
    // The channel was added as number 2 but is the second input in the vector, so it is found as
    // number 1 while its address stays at offset 2.
    ASSERT_EQ(wide.FindChannel(1, In), third);
    // No input has rank 2 yet, so a new channel would be due, but its signal at offset 2 is
    // already taken by the one found as number 1. The call must refuse and leave that channel's
    // label alone.
    EXPECT_EQ(wide.AddChannel(2, In, u"x"), nullptr);
    EXPECT_EQ(wide.GetChannels().Size(), 2u);
    EXPECT_EQ(third->GetLabelValue()->GetText(), u"c");
}

TEST_F(ThirdPartyUnitTest, RangesThatExistStayWhateverTheCounts)
{
    TThirdPartyUnit& unit = AddUnit(*Device);
    unit.CreateChannelRanges(4, 2);
    const std::uint32_t inputs = unit.GetProvider(0)->GetDataAddr();
    const std::uint32_t outputs = unit.GetProvider(1)->GetDataAddr();
    // One count is larger and one smaller than before; both are ignored, since a new range could
    // move the addresses that existing channels use.
    unit.CreateChannelRanges(8, 1);
    ASSERT_EQ(unit.GetProviderCount(), 2u);
    EXPECT_EQ(unit.GetProvider(0)->GetDataAddr(), inputs);
    EXPECT_EQ(unit.GetProvider(0)->GetCount(), 4u);
    EXPECT_EQ(unit.GetProvider(1)->GetDataAddr(), outputs);
    EXPECT_EQ(unit.GetProvider(1)->GetCount(), 2u);
}

TEST_F(ThirdPartyUnitTest, ResetGivesTheRangesAndTheIDBack)
{
    TThirdPartyUnit& unit = AddUnit(*Device);
    unit.CreateChannelRanges(2, 2);
    ASSERT_NE(unit.AddChannel(0, In, u"a"), nullptr);
    unit.Reset();
    EXPECT_EQ(unit.GetProviderCount(), 0u);
    // The provider object still exists after the reset; only its active state is gone, which is
    // how the test sees that the id was given back.
    EXPECT_FALSE(unit.GetItemIDProvider()->GetStateBits().test(Bo_ns::ipsActive));

    TThirdPartyUnit& other = AddUnit(*Device);
    other.CreateChannelRanges(2, 2);
    // This unit is deleted with its ranges still in place, without a reset first. The one left in
    // the vector is the unit that was reset.
    Device->GetThirdPartyUnits().DeleteElem(&other);
    EXPECT_EQ(Device->GetThirdPartyUnits().Size(), 1u);
}

TEST_F(ThirdPartyUnitTest, AChangeOfADatabasePropertyKeepsTheUnitsNumbers)
{
    TThirdPartyUnit& unit = AddUnit(*Device);
    unit.CreateChannelRanges(2, 2);
    // The rest of the test depends on the compiled-in database adding this property to the class.
    ASSERT_TRUE(unit.HasProperty(u"Maker", false));
    ASSERT_GE(unit.SetPropValue(u"Maker", UString(u"Acme")), 0);
    EXPECT_EQ(unit.GetPropertyText(u"Maker", nullptr, u""), u"Acme");
    // Changing the property must not run the unit's full reset, which would drop both ranges and
    // deactivate the id, as the end of the test shows.
    EXPECT_EQ(unit.GetProviderCount(), 2u);
    EXPECT_TRUE(unit.GetItemIDProvider()->GetStateBits().test(Bo_ns::ipsActive));
    // A later reset is the unit's own again.
    unit.Reset();
    EXPECT_EQ(unit.GetProviderCount(), 0u);
}

TEST_F(ThirdPartyUnitTest, TheStoredFormHoldsThePropertiesThenRangesAndChannels)
{
    TThirdPartyUnit& unit = AddUnit(*Device);
    unit.CreateChannelRanges(2, 1);
    (void)unit.GetLabelValue()->SetText(u"Rack");
    unit.SetAssignedUnit(u"Stage left");
    (void)unit.SetPropValue(u"Maker", UString(u"Acme"));
    // The only channel is added as number 1, so it lies on the second input signal but has rank 0;
    // the copy is therefore asked for input 0 below.
    ASSERT_NE(unit.AddChannel(1, In, u"Vox"), nullptr);

    // The property list goes by its sorted, upper-cased names; the label has no value of
    // its own besides "Label".
    EXPECT_EQ(TapeNames(unit, 0), (std::vector<std::u16string>{u"MAKER", u"LABEL", u"ASSIGNEDUNIT",
                                                               u"&APIDs", u"&Channels"}));
    // With values only, the two entries for ranges and channels disappear and the three properties
    // keep their order.
    EXPECT_EQ(TapeNames(unit, Bo_ns::bffValuesOnly),
              (std::vector<std::u16string>{u"MAKER", u"LABEL", u"ASSIGNEDUNIT"}));

    std::unique_ptr<TQVProject> copyProject = NewProject(2);
    TThirdPartyUnit& copy = AddUnit(AddDevice(*copyProject));
    // The copy is read into a new unit of a second project that never called CreateChannelRanges,
    // so its ranges can only come from the stored form.
    ASSERT_EQ(Read(Write(unit), copy), Bo_ns::frOk);
    EXPECT_EQ(copy.GetLabelValue()->GetText(), u"Rack");
    EXPECT_EQ(copy.GetAssignedUnit(), u"Stage left");
    EXPECT_EQ(copy.GetPropertyText(u"Maker", nullptr, u""), u"Acme");
    ASSERT_EQ(copy.GetProviderCount(), 2u);
    // The address itself must survive, not just the number of ranges, because the channel ids are
    // built from it.
    EXPECT_EQ(copy.GetProvider(0)->GetDataAddr(), unit.GetProvider(0)->GetDataAddr());
    ASSERT_EQ(copy.CountChannels(In), 1u);
    EXPECT_EQ(copy.FindChannel(0, In)->GetLabelValue()->GetText(), u"Vox");
    EXPECT_EQ(copy.FindChannel(0, In)->GetID(), unit.FindChannel(0, In)->GetID());
}

TEST_F(ThirdPartyUnitTest, TheQualifiedTextStartsWithTheDevice)
{
    TThirdPartyUnit& unit = AddUnit(*Device);
    (void)unit.GetLabelValue()->SetText(u"Rack");
    (void)Device->AsQVO()->AsEditObject()->SetLabel(u"Desk");
    EXPECT_EQ(unit.GetText(false), unit.GetInfoText());
    // The qualified form puts the device's label and a dot in front of the plain text, here
    // "Desk.".
    EXPECT_EQ(unit.GetText(true), u"Desk." + unit.GetInfoText());
    // A unit made without a device has no label to put in front, so both forms of the text must be
    // the same.
    TThirdPartyUnit alone(nullptr);
    (void)alone.GetLabelValue()->SetText(u"Rack");
    EXPECT_EQ(alone.GetText(true), alone.GetInfoText()) << "no device";
}

}  // namespace
