/*
 * Exercises the checks a project's link collection runs on a candidate link, and what it changes
 * on the linked units. A candidate carries two audio ids and a link type: checking it yields a
 * code, preparing it may switch a unit's mode, and adding it either stores an element or refuses
 * with a code kept in the candidate. The tests build units with chosen mode bits and channel
 * counts, then compare codes, mode bits, labels and the last message. One test also needs a device
 * with faked output routing, so the audio class is swapped in the class broker while that device
 * is made.
 */
#include "DeviceLinksFixture.h"

#include <Platform/Base/Exception.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/TestSupport/TestAudio.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TTestChannel;
using Testing::TTestUnit;

// An audio system whose output routings serve the channels the test gives to units.
class TLinkRoutingAudio : public TQVObject, public Testing::TAudioStub
{
public:
    explicit TLinkRoutingAudio(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, 0, false, 0)
    {
        // Carries the class ID of the regular audio system, so the object passes for the one a
        // device expects under that ID.
        SetClassID(&ClassID_TAudio, Bo_ns::TQXMVarParam());
    }
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** /*info*/)
    {
        return std::make_unique<TLinkRoutingAudio>(parent);
    }
    // The lookup uses the unit number alone. A unit the test has not entered gives null, which
    // stands for nothing routed.
    IQVChannel* FindRoutedChannel(const TUnitItemIdent& unit) override
    {
        const auto found = Routed.find(unit.Unit);
        return found == Routed.end() ? nullptr : found->second;
    }

    // Keyed by unit id, with one channel for each unit. The pointers do not own: the channels
    // belong to their units, which must outlive the lookups.
    std::map<std::uint32_t, IQVChannel*> Routed;
};

// While it lives, the devices made get the routing audio system.
class TLinkRoutingAudioClass
{
public:
    // The old registration is removed before the new one is made under the same class ID. From
    // then until the destructor runs, the broker creates the routing stub wherever that ID is
    // asked for.
    TLinkRoutingAudioClass()
    {
        Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
        (void)broker.UnregisterClass(&ClassID_TAudio);
        broker.RegisterClass(&ClassID_TAudio, &TLinkRoutingAudio::Create, "TLinkRoutingAudio");
    }
    ~TLinkRoutingAudioClass()
    {
        Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
        (void)broker.UnregisterClass(&ClassID_TAudio);
        // The regular creator was not saved on construction, so it is taken again from the class
        // table. Without this step, devices made by later tests in the same process would lack
        // their audio class.
        for (const TQVClassRow& row : QVClassTable())
            if (row.ClassID == &ClassID_TAudio)
                broker.RegisterClass(row.ClassID, row.Create, row.Name, row.ClassFunction);
    }
    // A copy would put the regular class back on its own destruction, while the first guard still
    // lives.
    TLinkRoutingAudioClass(const TLinkRoutingAudioClass&) = delete;
    TLinkRoutingAudioClass& operator=(const TLinkRoutingAudioClass&) = delete;
};

class DeviceLinkChecksTest : public Testing::DeviceLinksFixture
{
protected:
    // Eight inputs and eight outputs are made whichever format the bits select. The 64- or
    // 56-channel format is therefore told by the mode bits, not by the number of channels the unit
    // has.
    TTestUnit& Madi(Qvd_ns::TNetDevice& device, std::uint32_t id, std::uint32_t bits)
    {
        return AddUnit(device, id, Testing::MadiPart, Testing::MadiIO, 8, 8, bits);
    }
};

// An end is missing when its audio id has the value 0. Each combination has its own code, and
// "neither" is a third code rather than the first of the other two.
TEST_F(DeviceLinkChecksTest, MissingEnds)
{
    TTestUnit& source = Madi(*First, 1, Testing::Madi64Bits);
    const TAudioID none(0u, TAudioID::DefaultFlags);
    struct TCase
    {
        std::string Name;
        bool Source;
        bool Target;
        std::int32_t Code;
    };
    const TCase cases[] = {
        {"no source", false, true, TDeviceLinks::CheckNoSource},
        {"no target", true, false, TDeviceLinks::CheckNoTarget},
        {"neither", false, false, TDeviceLinks::CheckNoEnds},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both ends may come from the same unit here, because a case never has both present: the
        // check does not get as far as comparing them.
        TDeviceLink link(c.Source ? ID(source, true, 0) : none,
                         c.Target ? ID(source, false, 0) : none, TDeviceLink::TypeMADI, &Links());
        EXPECT_EQ(Links().CheckLink(&link), c.Code);
        // Adding runs the same check, refuses, and leaves the code in the candidate, where a
        // caller can read it after the bare false.
        EXPECT_FALSE(Links().AddLink(&link));
        EXPECT_EQ(link.GetCheckResult(), c.Code);
        EXPECT_EQ(Links().Size(), 0u);
    }
    // A missing end is reported by the code alone. The last message stays as it was, unlike the
    // format and count mismatches in the tests below.
    EXPECT_EQ(Links().GetLastMessageID(), QV_MSG_OPERATION_DONE);
}

TEST_F(DeviceLinkChecksTest, ALinkFoundSoundIsNotCheckedAgain)
{
    TTestUnit& source = Madi(*First, 1, Testing::Madi64Bits);
    TTestUnit& target = Madi(*Second, 2, Testing::Madi64Bits);
    auto link = Candidate(source, target, TDeviceLink::TypeMADI);
    // The sound result is kept in the link. The later change of the target to 56 channels goes
    // unnoticed by this link, while a fresh candidate between the same units reports the mismatch.
    EXPECT_EQ(link->RunCheck(Links()), TDeviceLinks::CheckSound);
    target.ModeBits = Testing::Madi56Bits;
    EXPECT_EQ(Links().CheckLink(link.get()), TDeviceLinks::CheckSound);
    EXPECT_EQ(Links().CheckLink(Candidate(source, target, TDeviceLink::TypeMADI).get()),
              TDeviceLinks::CheckMADI64To56);
}

// A mismatch is not final: preparing the link switches the target to the source's format and
// leaves the source alone. In the first case the target goes from 0x2 to 0x6, in the second from
// 0x6 to 0x2.
TEST_F(DeviceLinkChecksTest, MADIFormatsAreMatchedByTheTargetsMode)
{
    struct TCase
    {
        std::string Name;
        std::uint32_t SourceBits;
        std::uint32_t TargetBits;
        std::int32_t Code;
    };
    const TCase cases[] = {
        {"64 to 56", Testing::Madi64Bits, Testing::Madi56Bits, TDeviceLinks::CheckMADI64To56},
        {"56 to 64", Testing::Madi56Bits, Testing::Madi64Bits, TDeviceLinks::CheckMADI56To64},
    };
    // Counts on across the cases, because the units of the first case stay in the project: the
    // cases use ids 1 and 2, then 3 and 4, which keeps ids and channel addresses apart.
    std::uint32_t id = 1;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestUnit& source = Madi(*First, id++, c.SourceBits);
        TTestUnit& target = Madi(*Second, id++, c.TargetBits);
        auto link = Candidate(source, target, TDeviceLink::TypeMADI);
        EXPECT_EQ(Links().CheckLink(link.get()), c.Code);
        // The edit operation gathers what preparing records, so that the labels counted below are
        // those of this step.
        Project->GetUndoManager()->BeginEditOperation();
        EXPECT_TRUE(Links().PrepareLink(link.get()));
        Project->GetUndoManager()->EndEditOperation(u"Prepare");
        // The first mode of the part in the wanted format, not the later one with as many.
        EXPECT_EQ(target.ModeBits, c.SourceBits);
        // Preparing removes the mismatch but does not rewrite the code found before it. A caller
        // can still tell which conversion took place.
        EXPECT_EQ(link->GetCheckResult(), c.Code);
        // One label: the target's mode switch is the single recorded change.
        EXPECT_EQ(Testing::LastUndoLabels(*Project->GetUndoManager()).size(), 1u);
        EXPECT_EQ(source.ModeBits, c.SourceBits);
    }
}

TEST_F(DeviceLinkChecksTest, APartWithoutThe56ChannelFormatKeepsItsMode)
{
    // The same bits mean different formats on different parts: 0x2 is a 64-channel mode on this
    // card, but the 56-channel mode on the card with both formats.
    TTestUnit& only64 = AddUnit(*First, 1, Testing::Madi64Part, Testing::MadiIO, 2, 2, 0x2);
    TTestChannel& channel = Channel(only64, false, 0);
    EXPECT_TRUE(Links().IsMADI64(&channel));
    // The result tells whether the mode changed. Here it is false because the part has no
    // 56-channel mode, and two lines on it is false because the unit is in the 64-channel mode
    // already.
    EXPECT_FALSE(Links().SetMADI64(&channel, false));
    EXPECT_EQ(only64.ModeBits, 0x2u);
    EXPECT_FALSE(Links().SetMADI64(&channel, true));

    // A link from a 56-channel port to it is refused with the message of its mismatch.
    TTestUnit& source56 = Madi(*Second, 3, Testing::Madi56Bits);
    auto refused = Candidate(source56, only64, TDeviceLink::TypeMADI);
    EXPECT_FALSE(Links().AddLink(refused.get()));
    EXPECT_EQ(refused->GetCheckResult(), TDeviceLinks::CheckMADI56To64);
    EXPECT_EQ(Links().GetLastMessageID(), QV_MSG_MADI_56_TO_64);
    EXPECT_EQ(Links().Size(), 0u);

    // The card that has both formats switches and then has nothing left to do.
    TTestUnit& both = Madi(*Second, 2, Testing::Madi64Bits);
    // Setting the format through one channel switches the whole unit, from 0x6 to 0x2. The
    // repeated call returns false, as the unit is then in the wanted format.
    EXPECT_TRUE(Links().SetMADI64(&Channel(both, true, 0), false));
    EXPECT_EQ(both.ModeBits, Testing::Madi56Bits);
    EXPECT_FALSE(Links().IsMADI64(&Channel(both, true, 0)));
    EXPECT_FALSE(Links().SetMADI64(&Channel(both, true, 0), false));
}

TEST_F(DeviceLinkChecksTest, OtherLinksCompareChannelCounts)
{
    // The two targets differ in the stereo flag alone. Four stereo inputs count as eight and match
    // the source's eight mono outputs, whereas four mono inputs count as four.
    TTestUnit& source = AddUnit(*First, 1, Testing::PlainPart, Testing::PlainIO, 0, 8, 0x5);
    TTestUnit& stereo = AddUnit(*Second, 2, Testing::PlainPart, Testing::PlainIO, 4, 0, 0x1, true);
    TTestUnit& mono = AddUnit(*Second, 3, Testing::PlainPart, Testing::PlainIO, 4, 0, 0x1);
    auto toStereo = Candidate(source, stereo, TDeviceLink::TypeOther);
    EXPECT_EQ(Links().CheckLink(toStereo.get()), TDeviceLinks::CheckSound);

    auto toMono = Candidate(source, mono, TDeviceLink::TypeOther);
    EXPECT_EQ(Links().CheckLink(toMono.get()), TDeviceLinks::CheckCountsDiffer);
    // Nothing is routed: the target takes the source's mode, which leaves its channels.
    EXPECT_FALSE(Links().AddLink(toMono.get()));
    // Taking over the mode was tried first. The test unit's channels do not follow its mode bits,
    // so it is still eight against four and the link is refused with a message.
    EXPECT_EQ(Links().GetLastMessageID(), QV_MSG_STEREO_TO_MONO);
    // The target keeps the mode it took, 0x5 in place of 0x1, although no link was stored.
    EXPECT_EQ(mono.ModeBits, 0x5u);
    EXPECT_EQ(source.ModeBits, 0x5u);
    EXPECT_EQ(Links().Size(), 0u);
    // With nothing routed the result is -1, since 0 is already the index of the first channel.
    EXPECT_EQ(Links().GetMaxRoutedChannelIndex(toMono.get()), -1);
}

TEST_F(DeviceLinkChecksTest, ARoutedChannelBeyondTheSourcesOutputsKeepsTheTargetsMode)
{
    // The guard's scope covers just the making of this device. Its audio object is created along
    // with it, so the cast further down finds the stub although the regular class is registered
    // again.
    TNetDevice* routed = nullptr;
    {
        const TLinkRoutingAudioClass audioClass;
        routed = NewDevice();
    }
    auto* audio = dynamic_cast<TLinkRoutingAudio*>(routed->GetAudio());
    ASSERT_NE(audio, nullptr);
    TTestUnit& source = AddUnit(*First, 1, Testing::PlainPart, Testing::PlainIO, 4, 4, 0x5);
    TTestUnit& target = AddUnit(*routed, 2, Testing::PlainPart, Testing::PlainIO, 8, 8, 0x9);
    // Key 2 is the id of the target unit. Its output 6 exists there, but lies beyond the source,
    // whose four outputs have the indexes 0 to 3.
    audio->Routed[2] = &Channel(target, true, 6);
    auto oneWay = Candidate(source, target, TDeviceLink::TypeOther);
    EXPECT_EQ(Links().GetMaxRoutedChannelIndex(oneWay.get()), 6);
    // Only a link both ways asks for the target's routing.
    Links().AdjustUnitModes(oneWay.get());
    // One way, the routing does not count and the target takes the source's mode, 0x9 becoming
    // 0x5.
    EXPECT_EQ(target.ModeBits, 0x5u);
    // Put back by hand, so that the second candidate starts from the same modes as the first.
    target.ModeBits = 0x9;
    auto bothWays = Candidate(source, target, TDeviceLink::TypeOther, true);
    Links().AdjustUnitModes(bothWays.get());
    // Both ways, the target's mode would lose the routed output 6 if it shrank to the source's.
    // The direction is turned round: the source goes from 0x5 to 0x9.
    EXPECT_EQ(source.ModeBits, 0x9u);
    EXPECT_EQ(target.ModeBits, 0x9u);
}

TEST_F(DeviceLinkChecksTest, AMADILinkToAnotherPortThrowsBeforeAnythingIsAdded)
{
    TTestUnit& source = Madi(*First, 1, Testing::Madi64Bits);
    TTestUnit& plain = AddUnit(*Second, 2, Testing::PlainPart, Testing::PlainIO, 8, 0);
    auto link = Candidate(source, plain, TDeviceLink::TypeMADI);
    // Taken before the attempt, to show afterwards that the throw left no undo step behind.
    const std::int32_t saved = Project->GetUndoManager()->GetSavedCount(true);
    // A try block instead of the throw macro, because the message text is compared too. The
    // failure inside it fires if the call returns normally.
    try {
        (void)Links().AddLink(link.get());
        ADD_FAILURE() << "no exception";
    } catch (const Platform::EArgumentException& error) {
        EXPECT_EQ(error.Message(), u"Failed to check number of MADI channels! Got invalid "
                                   u"parameter, \"Channel\" is NULL or not a MADI channel!");
    }
    EXPECT_EQ(Links().Size(), 0u);
    EXPECT_EQ(Project->GetUndoManager()->GetSavedCount(true), saved);
    // Null and a channel of another IO type are the same error to both format methods: they throw
    // instead of answering false.
    EXPECT_THROW((void)Links().IsMADI64(nullptr), Platform::EArgumentException);
    EXPECT_THROW((void)Links().SetMADI64(&Channel(plain, false, 0), true),
                 Platform::EArgumentException);
}

// The link names just the first channel of each end; the partner of channel 5 follows from its
// position in the unit. The link is one-way, so the source's input 5 has no partner even though
// its output 5 has one.
TEST_F(DeviceLinkChecksTest, LinkedChannelsSitAtTheSamePosition)
{
    TTestUnit& source = Madi(*First, 1, Testing::Madi64Bits);
    TTestUnit& target = Madi(*Second, 2, Testing::Madi64Bits);
    auto link = Candidate(source, target, TDeviceLink::TypeMADI);
    ASSERT_TRUE(Links().AddLink(link.get()));
    EXPECT_EQ(Links().GetLinkedChannel(&Channel(source, true, 5)), &Channel(target, false, 5));
    EXPECT_EQ(Links().GetLinkedChannel(&Channel(target, false, 5)), &Channel(source, true, 5));
    EXPECT_EQ(Links().GetLinkedChannel(&Channel(source, false, 5)), nullptr);
    EXPECT_EQ(Links().GetLinkedChannel(nullptr), nullptr);
}

TEST_F(DeviceLinkChecksTest, ALinkedChannelTakesTheSettings)
{
    TTestUnit& source = Madi(*First, 1, Testing::Madi64Bits);
    TTestUnit& target = Madi(*Second, 2, Testing::Madi64Bits);
    auto link = Candidate(source, target, TDeviceLink::TypeMADI);
    ASSERT_TRUE(Links().AddLink(link.get()));
    // The addresses count up from an even one: the stereo setting comes only from the even.
    for (const std::uint32_t index : {4u, 5u}) {
        SCOPED_TRACE(index);
        TTestChannel& from = Channel(source, true, index);
        TTestChannel& to = Channel(target, false, index);
        // Set for both indexes, so a missing stereo flag on the target's odd channel comes from
        // the address rule. Unit 1 starts at 0x40: index 4 is address 0x44 and passes the flag on,
        // index 5 is 0x45 and does not.
        from.Stereo = true;
        ASSERT_TRUE(from.SetLabel(u"Feed"));
        for (const char16_t* name : {u"HeadRoom", u"Dither", u"AES"})
            (void)from.SetPropValue(name, 1);
        EXPECT_TRUE(Links().ApplyLinkedChannel(&from));
        EXPECT_EQ(to.LabelText(), u"Feed");
        for (const char16_t* name : {u"HeadRoom", u"Dither", u"AES"})
            EXPECT_EQ(to.GetPropValue<int>(name, false), 1);
        EXPECT_EQ(to.Stereo, index % 2 == 0);
        // True means that something was changed. The second call finds the settings equal already
        // and returns false, as does the call for an unlinked input after the loop.
        EXPECT_FALSE(Links().ApplyLinkedChannel(&from));
    }
    EXPECT_FALSE(Links().ApplyLinkedChannel(&Channel(source, false, 0)));
}

TEST_F(DeviceLinkChecksTest, AddingAMADILinkHandsTheSourcesSettingsAcross)
{
    TTestUnit& source = Madi(*First, 1, Testing::Madi64Bits);
    TTestUnit& target = Madi(*Second, 2, Testing::Madi64Bits);
    ASSERT_TRUE(Channel(source, true, 2).SetLabel(u"Out3"));
    // This label is there to be overwritten. The source's input 2 has no label, and the empty text
    // replaces "Back3" when the link is added both ways.
    ASSERT_TRUE(Channel(target, true, 2).SetLabel(u"Back3"));
    auto link = Candidate(source, target, TDeviceLink::TypeMADI, true);
    ASSERT_TRUE(Links().AddLink(link.get()));
    EXPECT_EQ(Channel(target, false, 2).LabelText(), u"Out3");
    // The way back: the source's inputs hand theirs to the target's outputs.
    EXPECT_EQ(Channel(target, true, 2).LabelText(), u"");
}

TEST_F(DeviceLinkChecksTest, InterlinkUnitsPairTheirChannels)
{
    // Each side carries channels of one direction with its own IO type, three outputs facing three
    // inputs.
    TTestUnit& first = AddUnit(*First, 1, Testing::InterlinkPart, Testing::InterlinkOutIO, 0, 3);
    TTestUnit& second = AddUnit(*Second, 2, Testing::InterlinkPart, Testing::InterlinkInIO, 3, 0);
    ASSERT_TRUE(Channel(first, true, 1).SetLabel(u"IL2"));
    auto link = Candidate(first, second, TDeviceLink::TypeInterlink);
    ASSERT_TRUE(Links().AddLink(link.get()));
    EXPECT_EQ(Channel(second, false, 1).LabelText(), u"IL2");
    // As with MADI, the link names the first channel but stands for the whole unit, so the
    // target's third input finds it.
    EXPECT_EQ(Links().FindByTarget(ID(second, false, 2)), LinkAt(0));
}

TEST_F(DeviceLinkChecksTest, CandidateTargetsOfASourcePort)
{
    TTestUnit& source = Madi(*First, 1, Testing::Madi64Bits);
    TTestUnit& target = Madi(*Second, 2, Testing::Madi64Bits);
    TAudioID& port = ID(source, true, 0);
    // Four refusals: an output as the target, an input with differing numbers (2 and 3), a null
    // source port, and a target id that names nothing.
    EXPECT_FALSE(Links().CanLinkTo(&port, 2, ID(target, true, 0), 2));
    EXPECT_FALSE(Links().CanLinkTo(&port, 2, ID(target, false, 0), 3));
    EXPECT_FALSE(Links().CanLinkTo(nullptr, 2, ID(target, false, 0), 2));
    EXPECT_FALSE(Links().CanLinkTo(&port, 2, TAudioID(0u, TAudioID::DefaultFlags), 2));
    // A signal no channel provides cannot be asked about its unit.
    EXPECT_TRUE(Links().CanLinkTo(&port, 2, TAudioID(Project.get(), 0x42000010u), 2));
}

TEST_F(DeviceLinkChecksTest, TheUnitSetsAChannelStereo)
{
    TTestUnit& unit = Madi(*First, 1, Testing::Madi64Bits);
    // True reports a change, so repeating the same setting gives false. A null channel gives false
    // as well and does not throw.
    EXPECT_TRUE(Links().SetChannelStereo(&Channel(unit, true, 0), true));
    EXPECT_TRUE(Channel(unit, true, 0).Stereo);
    EXPECT_FALSE(Links().SetChannelStereo(&Channel(unit, true, 0), true));
    EXPECT_FALSE(Links().SetChannelStereo(nullptr, true));
}

}  // namespace
