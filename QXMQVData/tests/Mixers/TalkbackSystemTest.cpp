/*
 * Drives a project's talkback system by writing its MatrixDeviceID property and reading back what
 * the members then hold on the chosen device. The fixture prepares two devices with different
 * member limits. A scripted presenter answers the messages a choice raises, so an expected answer
 * is queued before the choice that needs it. Signals are compared as value snapshots, which shows
 * whether a refused choice or a Reinit left them alone. The last test needs no device and checks
 * the key colours through both their property objects and their packed bytes.
 */
#include "BusFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/TalkbackMatrix.h>
#include <QXMQVData/Mixers/TalkbackMember.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestLogicOwner.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

// The part type of the fixture's core unit, which takes four talkback members.
constexpr std::uint32_t CorePartType = 10;
// The reduction test adds one member more than this, which is what makes choosing the core device
// raise a question.
constexpr std::uint32_t CoreMemberLimit = 4;
constexpr std::uint32_t SecondDevice = 65;

// The talkback system of a project on the compiled-in database, whose device 64 has a core
// unit, and a second family device without one.
class TalkbackSystemTest : public Testing::BusFixture
{
protected:
    // A failed setup throws, because gtest's fatal assertions cannot be used in a constructor.
    TalkbackSystemTest()
    {
        if (!Device().InsertIOUnit(CorePartType, 1, 0, 0))
            throw std::runtime_error("no core unit");
        // The cast gives null for a failed insertion as well as for an object of another type, so
        // the one check below covers both.
        auto* other = dynamic_cast<IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
        if (!other)
            throw std::runtime_error("no second device");
        (void)other->AsQVO()->AsBO()->SetID(SecondDevice, 0);
        Other = other;
    }

    IBaseDevice& Device() { return *Audio.GetDevice(); }
    TTalkbackSystem& System()
    {
        // A reference cast throws std::bad_cast on another type, so callers get a usable reference
        // or a failed test.
        return dynamic_cast<TTalkbackSystem&>(*Project->GlobalData().GetTalkbackSystem());
    }
    TQVObjectVec& Members() { return System().Matrix().Members(); }
    // The index counts from 0 while member IDs count from 1, so index 3 is the member with ID 4.
    TTalkbackMember& MemberAt(std::uint32_t index)
    {
        return dynamic_cast<TTalkbackMember&>(*Members().GetByIndex(index));
    }
    void AddMembers(std::uint32_t count)
    {
        // The size is read again on each pass, so every member is appended behind the one before
        // it.
        for (std::uint32_t index = 0; index < count; ++index)
            (void)Members().Insert(Members().Size());
    }
    // Hands back the result of the property write. The tests discard it and judge a choice by the
    // system's state and the presenter's requests.
    std::int32_t Choose(std::uint32_t id)
    {
        return System().SetPropValue(u"MatrixDeviceID", static_cast<unsigned int>(id));
    }
    static std::uint32_t IDOf(IBaseDevice& device) { return device.AsQVO()->AsBO()->GetID(); }

    // What a member holds on its device: the device of its audio range and its two
    // logic addresses.
    struct TSignals
    {
        // Null stands for a member without an audio provider.
        IBaseDevice* AudioDevice = nullptr;
        std::uint16_t Destination = 0;
        std::uint16_t Source = 0;
        // Compares all three fields, so two equal snapshots mean the same device and unchanged
        // addresses.
        bool operator==(const TSignals&) const = default;
    };
    // Returns a copy of the values, which stays comparable after the member has been attached
    // elsewhere or released.
    TSignals SignalsOf(TTalkbackMember& member)
    {
        TSignals signals;
        if (IAudioIDProvider* provider = member.GetProvider(0))
            signals.AudioDevice = provider->GetDevice();
        signals.Destination = member.GetDestinationProvider().GetBaseAddr();
        signals.Source = member.GetSourceProvider().GetBaseAddr();
        return signals;
    }

    // Takes the device's logic addresses until fewer than the count are left.
    void Exhaust(IBaseDevice& device, std::uint32_t count)
    {
        IAllocProvider& allocation = *device.AsAllocProvider();
        // The owner of the taken ranges is kept in the fixture, so it outlives this call and the
        // addresses stay occupied during the test.
        Filler = std::make_unique<Testing::TTestLogicOwner>(Project.get(), 99);
        // Starts with a large block and halves it whenever it no longer fits: 0x8000, 0x4000 and
        // so on down to 1, then 0, which ends the loop. A size that fits is taken again before it
        // is halved, so few ranges fill the device.
        std::uint16_t size = 0x8000;
        while (allocation.CanAllocateLogicRanges(1, count) && size != 0) {
            if (allocation.CanAllocateLogicRanges(size, 1))
                (void)Filler->AddRange(1, size, true, &allocation);
            else
                size = static_cast<std::uint16_t>(size / 2);
        }
        // A fatal failure returns from this helper alone, not from the test that called it.
        ASSERT_FALSE(allocation.CanAllocateLogicRanges(1, count));
    }

    // Not owned here; it points at the device inserted into the project.
    IBaseDevice* Other = nullptr;
    // Being a member of the derived fixture, it is destroyed before the inherited Project it was
    // built on.
    std::unique_ptr<Testing::TTestLogicOwner> Filler;
};

// Five members meet a limit of four twice: the answer 2 must leave everything as it was, the
// answer 1 cuts the members and attaches the rest.
TEST_F(TalkbackSystemTest, TheNewDevicesLimitCutsTheMembersOnlyOnOK)
{
    AddMembers(CoreMemberLimit + 1);
    {
        // The inner scope ends this presenter before the next one is created, so each counts its
        // own requests.
        Testing::TScriptedPresenter presenter;
        presenter.Expect(QV_MSG_TALKBACK_MEMBERS_REDUCED, 2);
        (void)Choose(IDOf(Device()));
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Letters, u"OC");
        // After the refusal no device is set, all five members remain and none has been attached.
        EXPECT_EQ(System().GetMatrixDevice(), nullptr);
        EXPECT_EQ(Members().Size(), CoreMemberLimit + 1);
        EXPECT_EQ(MemberAt(0).GetProviderCount(), 0u);
    }
    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_TALKBACK_MEMBERS_REDUCED, 1);
    (void)Choose(IDOf(Device()));
    ASSERT_EQ(System().GetMatrixDevice(), &Device());
    EXPECT_EQ(System().GetMaxMembers(), CoreMemberLimit);
    ASSERT_EQ(Members().Size(), CoreMemberLimit);
    EXPECT_EQ(System().Matrix().Entries().Size(), CoreMemberLimit);
    for (std::uint32_t index = 0; index < CoreMemberLimit; ++index) {
        SCOPED_TRACE(index);
        TTalkbackMember& member = MemberAt(index);
        EXPECT_EQ(member.GetID(), index + 1);
        ASSERT_EQ(member.GetProviderCount(), 1u);
        EXPECT_EQ(member.GetProvider(0)->GetKind(), TTalkbackMember::AudioKind);
        EXPECT_EQ(SignalsOf(member).AudioDevice, &Device());
        // Each attached member holds one audio provider and two logic providers, with a nonzero
        // source and destination address.
        EXPECT_EQ(member.GetLogicProviderCount(false), 2);
        EXPECT_NE(member.GetSourceProvider().GetBaseAddr(), 0);
        EXPECT_NE(member.GetDestinationProvider().GetBaseAddr(), 0);
    }

    // A device without the core unit takes more, and so all the members without a question.
    AddMembers(1);
    (void)Choose(SecondDevice);
    EXPECT_GT(System().GetMaxMembers(), CoreMemberLimit);
    EXPECT_EQ(Members().Size(), CoreMemberLimit + 1);
    EXPECT_EQ(SignalsOf(MemberAt(CoreMemberLimit)).AudioDevice, Other);
    // This presenter already recorded the confirmed question, so a count still at 1 proves that
    // the second choice asked nothing.
    EXPECT_EQ(presenter.Requests().size(), 1u);
}

TEST_F(TalkbackSystemTest, ADeviceShortOfLogicAddressesIsRefused)
{
    AddMembers(2);
    Testing::TScriptedPresenter presenter;
    (void)Choose(IDOf(Device()));
    ASSERT_EQ(System().GetMatrixDevice(), &Device());
    // Taken before the refused choice, as the state that has to survive it.
    const std::vector<TSignals> before{SignalsOf(MemberAt(0)), SignalsOf(MemberAt(1))};
    ASSERT_EQ(before[0].AudioDevice, &Device());

    // Two members need a destination and a source address each, 2 * 2 = 4, so leaving fewer than 4
    // is just enough to make the device unusable.
    Exhaust(*Other, 4);
    presenter.Expect(QV_MSG_NO_LOGIC_ADDRESSES, 1);
    (void)Choose(SecondDevice);
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_NO_LOGIC_ADDRESSES);
    // The refusal must show nowhere: the device, the stored property and both members' signals are
    // as before.
    EXPECT_EQ(System().GetMatrixDevice(), &Device());
    EXPECT_EQ(System().GetItemIDValue(u"MatrixDeviceID"), IDOf(Device()));
    EXPECT_EQ(SignalsOf(MemberAt(0)), before[0]);
    EXPECT_EQ(SignalsOf(MemberAt(1)), before[1]);
}

TEST_F(TalkbackSystemTest, ReinitKeepsOrReleasesTheSignals)
{
    AddMembers(1);
    TTalkbackMember& member = MemberAt(0);
    // Signals on a device that is not the matrix device are given back.
    member.AttachToDevice(true, &Device());
    ASSERT_EQ(member.GetProviderCount(), 1u);
    // No matrix device has been chosen yet, so the signals attached by hand belong to no valid
    // choice.
    System().Reinit();
    EXPECT_EQ(member.GetProviderCount(), 0u);
    EXPECT_EQ(member.GetLogicProviderCount(false), 0);
    EXPECT_EQ(Log.TailsFrom("TTalkbackSystem::Reinit : TBD = "),
              std::vector<std::string>{"TTalkbackSystem::Reinit : TBD = (NONE)"});

    Testing::TScriptedPresenter presenter;
    (void)Choose(IDOf(Device()));
    const TSignals attached = SignalsOf(member);
    System().Reinit();
    // With the member on the matrix device, Reinit must keep the very same addresses and not
    // allocate new ones.
    EXPECT_EQ(SignalsOf(member), attached);
    const auto lines = Log.TailsFrom("TTalkbackSystem::Reinit : TBD = ");
    // The log still holds the (NONE) line of the first Reinit, so the second one is at index 1.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1],
              "TTalkbackSystem::Reinit : TBD = "
                  + Platform::UStringToUtf8(Device().AsQVO()->AsEditObject()->GetLabel()));
}

TEST_F(TalkbackSystemTest, TheKeyColoursAreTheFiveEntriesOfTheClass)
{
    TTalkbackSystem& system = System();
    auto& colors = dynamic_cast<TQVObject&>(*system.GetKeyColors());
    Bo_ns::TObjectsList list;
    colors.ListProperties(list, false, u"");
    // Sorting comes before the numbers are collected, so that one position means the same entry in
    // both list and numbers.
    list.Sort();
    std::vector<std::uint32_t> numbers;
    for (const Bo_ns::TListObject& entry : list)
        numbers.push_back(static_cast<std::uint32_t>(entry.GetID()));
    ASSERT_EQ(numbers.size(), system.GetKeyColorCount());
    EXPECT_EQ(system.GetKeyColorCount(), 5u);

    // Fetches an entry's object by its caption; the result is null when the value holds no
    // property manager.
    const auto entry = [&](std::uint32_t position) {
        Bo_ns::TQXMPropertyData value;
        EXPECT_TRUE(colors.GetPropertyValue(list[position].GetCaption(), value));
        return dynamic_cast<Bo_ns::IQXMPropertyManager*>(value.AsObject());
    };
    // 999 marks a missing object or property and differs from the values 5 and 0 expected below.
    const auto number = [](Bo_ns::IQXMPropertyManager* reference, const char16_t* name) {
        Bo_ns::TQXMPropertyData value;
        return reference && reference->GetPropertyValue(name, value) ? value.AsUInt() : 999u;
    };
    Bo_ns::IQXMPropertyManager* third = entry(3);
    ASSERT_NE(third, nullptr);
    ASSERT_GE(third->SetPropValue(u"__color_idx", 3u), 0);
    ASSERT_GE(third->SetPropValue(u"flash", 1u), 0);
    // The byte packs the colour index with the flash flag in bit 7: 3 | 0x80 = 0x83.
    EXPECT_EQ(system.GetKeyColor(numbers[3]), 0x83);

    // The other direction: 0x05 has bit 7 clear, so it unpacks to colour 5 without flash.
    system.SetKeyColor(numbers[2], 0x05);
    EXPECT_EQ(number(entry(2), u"__color_idx"), 5u);
    EXPECT_EQ(number(entry(2), u"flash"), 0u);
    EXPECT_EQ(system.GetKeyColor(numbers[2]), 0x05);

    // No entry has the number: nothing is read, nothing changes.
    std::uint32_t none = 0;
    // Finds the smallest number that no entry uses.
    while (std::find(numbers.begin(), numbers.end(), none) != numbers.end())
        ++none;
    EXPECT_EQ(system.GetKeyColor(none), 0);
    // 0x87 carries colour 7, which the test has written nowhere else, so finding it in an entry
    // would reveal a stray write.
    system.SetKeyColor(none, 0x87);
    for (std::uint32_t position = 0; position < numbers.size(); ++position)
        EXPECT_NE(number(entry(position), u"__color_idx"), 7u) << position;
}

}  // namespace
