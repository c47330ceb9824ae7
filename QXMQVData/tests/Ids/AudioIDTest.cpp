/*
 * Checks how an audio id packs device, format, phase, direction and address into one 32-bit value,
 * and how it looks up the range on a device that provides its signal. Small holder classes give an
 * id different owners, because the owner decides which signals an id accepts. An id keeps a record
 * read from its providing range, so many tests change the device's range list behind the id and
 * then check when that record is read again. Other groups cover undo records, log texts, the valid
 * and fix walks, and what happens when ids or their providers are destroyed. The tests put raw
 * pointers to local devices and ranges into the shared project and device, so the order of
 * declaration and removal matters.
 */
#include "AudioIDFixture.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BVIVectorImpl.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMData/TestSupport/NullProperty.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/ProjectData/Clipboard.h>
#include <QXMQVData/TestSupport/ProjectNotices.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Bo_ns {
// Explicit instantiation compiles every member of both vector templates for TAudioID, including
// members no test calls, so a member that does not fit the type breaks the build here.
template class TBVBaseVector<Qvd_ns::TAudioID>;
template class TBVIVector<Qvd_ns::TAudioID>;
}  // namespace Bo_ns

namespace {

using namespace AudioIDTesting;
using Bo_ns::IBlockObject;
using Platform::UString;
using testing::StartsWith;

// An object that holds one audio-id property and lists it to the walks.
class TAudioHolder : public TItem
{
public:
    // Source gets the holder as its owner and is entered in the register passed as ids.
    // LiveCounterAndRegister relies on one holder adding exactly one entry and taking it out again
    // when it is destroyed.
    TAudioHolder(IBlockObject* parent, Bo_ns::TValueRegister* ids)
        : TItem(parent, 21, u"HOLDER")
        , Source(this, ids, u"Source")
    {}
    // The valid and fix walks in AudioIDValidationTest run on the holder but judge Source, so an
    // id left out here would get no message and would not be cleared.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        (void)filter->DoIO(u"Source", static_cast<Bo_ns::IBlockValue&>(Source), nullptr);
    }

    TAudioID Source;
};

// A holder that is also a device link. In the Acceptance table this is what lets an output id in,
// while the same output is refused by a plain TAudioHolder.
class TLinkHolder : public TAudioHolder, public Qvd_ns::IDeviceLink
{
public:
    using TAudioHolder::TAudioHolder;
    Qvd_ns::IQVObject* AsQVObject() override { return this; }
};

// A holder that is also a fader channel, the owner that takes MIDI ids. The overrides return zero,
// empty or null, so the acceptance result does not depend on a number, label or source set here.
class TFaderChHolder : public TAudioHolder, public Qvd_ns::IFaderCh
{
public:
    using TAudioHolder::TAudioHolder;
    std::uint32_t GetNumber() const override { return 0; }
    std::uint8_t GetMixerNumber() const override { return 0; }
    UString GetLabel() const override { return {}; }
    Qvd_ns::TLogicID* GetReadySignal() override { return nullptr; }
    Qvd_ns::TAudioID* GetSource() override { return nullptr; }
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::ILogicProviderID* GetLogicProvider(std::uint32_t /*index*/, bool /*base*/) override
    {
        return nullptr;
    }
};

// A holder that is also a key with one function class. Acceptance of a selector id differs by that
// class: Routing.Direct takes it, PrepCF does not.
class TKeyHolder : public TAudioHolder, public Qvd_ns::IKey
{
public:
    TKeyHolder(IBlockObject* parent, Bo_ns::TValueRegister* ids, const char16_t* function)
        : TAudioHolder(parent, ids)
        , Function(function)
    {}
    bool IsFunctionClass(Platform::UStringView function) const override
    {
        // The whole name has to match. A key made with "Routing.Direct" answers false for
        // "Routing".
        return function == Function;
    }
    std::uint32_t GetNumber() const override { return 0; }
    std::uint32_t GetKeyType() const override { return 0; }
    Platform::UString GetXMLClassName() const override { return {}; }
    UString GetKeyLabelText() const override { return {}; }
    Qvd_ns::IKeyCarrier* GetKeyCarrier() override { return nullptr; }
    bool AssignFrom(const Bo_ns::IQXMEditObject& /*source*/) override { return false; }
    bool CanAssignFunction(std::uint16_t /*functionID*/) override { return false; }

    UString Function;
};

// A bare container used only as a link in the owner chain. It creates no elements and lists
// nothing; the tests construct ids with it as parent, to see whether acceptance looks past the
// container to the object above it.
class TIDVector : public Bo_ns::TBOBaseVector
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TIDVector")

    explicit TIDVector(IBlockObject* parent)
        : TBOBaseVector(parent, 31, u"Ids", 0)
    {}
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    IBlockObject* CreateElement() override { return nullptr; }
};

TEST_F(AudioIDTest, ValueLayout)
{
    // Reading 0x03418101 from the top: 0x03 is device 3, 0x41 holds format 1 in its upper two bits
    // and the phase in its lowest bit, and 0x8101 is the output bit 0x8000 plus address 0x101.
    const TAudioID id(0x03418101u, 1);
    EXPECT_EQ(id.GetDeviceID(), 3u);
    EXPECT_EQ(id.GetValue() >> TAudioID::FormatShift & 3, 1u);
    EXPECT_TRUE(id.IsOutput());
    EXPECT_EQ(id.GetPhase(), 1u);
    EXPECT_EQ(id.GetAddress(), 0x101u);
    // Addr builds the same layout from its parts but without a phase, so the phase bit has to be
    // added to get the full value.
    EXPECT_EQ(TTestAudioRange::Addr(3, 0x101, true, 1) | TAudioID::PhaseBit, 0x03418101u);
    EXPECT_TRUE(id.IsSet());
    EXPECT_FALSE(TAudioID(0u, 1).IsSet());
}

// Each setter may touch only its own bits. An argument that is too wide is cut to its field and
// must not spill into the neighbouring bits.
TEST_F(AudioIDTest, SettersKeepTheirBits)
{
    struct TCase
    {
        const char* What;
        std::uint32_t Start;
        void (*Change)(TAudioID&);
        std::uint32_t Expected;
    };
    // Address 0x8005 is cut to 15 bits, giving 5, and the output bit stays: 0x03008005. Phase 3 is
    // cut to its lowest bit, and device 0x105 to 0x05. SetValue takes everything but the phase,
    // which stays from the old value, except that value 0 clears the phase too and leaves a truly
    // empty id.
    const TCase cases[] = {
        {"address of an output", 0x03008000, [](TAudioID& id) { (void)id.SetAddress(0x8005); },
         0x03008005},
        {"address inside 15 bits", 0x03000001, [](TAudioID& id) { (void)id.SetAddress(0xFFFFF); },
         0x03007FFF},
        {"phase keeps the rest", 0x03008001, [](TAudioID& id) { (void)id.SetPhase(3); },
         0x03018001},
        {"phase off", 0x03018001, [](TAudioID& id) { (void)id.SetPhase(0); }, 0x03008001},
        {"device", 0x03408001, [](TAudioID& id) { (void)id.SetDeviceID(0x105); }, 0x05408001},
        {"output off", 0x03408001, [](TAudioID& id) { (void)id.SetOutput(false); }, 0x03400001},
        {"value keeps the phase", 0x03010101, [](TAudioID& id) { (void)id.SetValue(0x03000205); },
         0x03010205},
        {"value 0 has no phase", 0x03010101, [](TAudioID& id) { (void)id.SetValue(0); }, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        auto id = MakeID(c.Start);
        c.Change(*id);
        EXPECT_EQ(id->GetValue(), c.Expected);
    }
}

TEST_F(AudioIDTest, SettersRecordTheirUndoTexts)
{
    struct TCase
    {
        const char16_t* Text;
        void (*Change)(TAudioID&);
    };
    // Each change differs from the starting mic id, which matters because a change to the same
    // value records nothing and would leave no new step to look at.
    const TCase cases[] = {
        {u"Set AID Addr", [](TAudioID& id) { (void)id.SetAddress(5); }},
        {u"Set AID DeviceID", [](TAudioID& id) { (void)id.SetDeviceID(4); }},
        {u"Set AID Phase", [](TAudioID& id) { (void)id.SetPhase(1); }},
        {u"Set AID SubChannel", [](TAudioID& id) { id.SetSubChannel(1); }},
        {u"AudioID BeforeUpdate", [](TAudioID& id) { (void)id.SetValue(0x0300ABCD); }},
    };
    TAudioHolder holder{&Device, Project.GetRegisteredValues(2)};
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        // Every case starts again from the mic id. The reset is done before the edit operation
        // opens, and the step must then hold exactly one record, the one made by the setter.
        holder.Source.ReInit(nullptr, ID(MicRange));
        Project.Undo.BeginEditOperation();
        c.Change(holder.Source);
        Project.Undo.EndEditOperation(u"step");
        auto* step = static_cast<Bo_ns::TUndoStep*>(Project.Undo.GetLastStep());
        ASSERT_NE(step, nullptr);
        ASSERT_EQ(step->Records.size(), 1u);
        EXPECT_THAT(Platform::UStringToUtf8(step->Records[0]->Label),
                    StartsWith(Platform::UStringToUtf8(c.Text)));
    }
    // The old value as eight upper-case digits, after the property name.
    holder.Source.ReInit(nullptr, 0x0300ABCD);
    // The record keeps the value before the change, so the label must end in 0300ABCD although the
    // id holds the mic value by then.
    Project.Undo.BeginEditOperation();
    (void)holder.Source.SetValue(ID(MicRange));
    Project.Undo.EndEditOperation(u"step");
    auto* step = static_cast<Bo_ns::TUndoStep*>(Project.Undo.GetLastStep());
    EXPECT_THAT(Platform::UStringToUtf8(step->Records[0]->Label),
                testing::EndsWith(".'Source'='0300ABCD'"));

    // The same value changes nothing and records nothing.
    const std::int32_t saved = Project.Undo.GetSavedCount(true);
    Project.Undo.BeginEditOperation();
    // The id already holds the mic value from the step above. SetValue answers false, and closing
    // an operation without records must not add a step to the saved count.
    EXPECT_FALSE(holder.Source.SetValue(ID(MicRange)));
    EXPECT_EQ(Project.Undo.GetSavedCount(false), 0);
    Project.Undo.EndEditOperation(u"none");
    EXPECT_EQ(Project.Undo.GetSavedCount(true), saved);
}

TEST_F(AudioIDTest, ChangesAreLoggedFromLevelFive)
{
    TAudioHolder holder{&Device, Project.GetRegisteredValues(2)};
    holder.SetLabelText(u"H");
    {
        // The low digit of the debug word is the level: 5 lets the line through, 4 further down
        // does not. The scope ends this capture before the second one starts.
        TCapturedFormatter log{u"-debug:0x20000005"};
        (void)holder.Source.SetValue(ID(MicRange));
        // The number in "(HOLDER 22)" is one above the 21 the holder passes to TItem. The value is
        // followed by the direction and the name of its provider.
        EXPECT_EQ(log.TailsFrom("AudioID '"),
                  std::vector<std::string>{
                      "AudioID '(HOLDER 22).Source' changed to 03000300 (IN MADI : Mic)"});
    }
    TCapturedFormatter quiet{u"-debug:0x20000004"};
    (void)holder.Source.SetValue(ID(LineRange));
    EXPECT_TRUE(quiet.TailsFrom("AudioID '").empty());
}

TEST_F(AudioIDTest, SetDeviceIDRefreshesTheRecordAlsoWhenNothingChanged)
{
    auto id = MakeID(ID(MicRange));
    EXPECT_EQ(id->GetProviderKind(), 63u);
    ASSERT_TRUE(Device.Ranges.Erase(Ranges[1].get()));
    // Device 3 is already set, so the call reports no change. The record must be read again all
    // the same: the mic range has just been taken off the device, and kind 63 would otherwise
    // remain as a stale answer.
    EXPECT_FALSE(id->SetDeviceID(3));
    EXPECT_EQ(id->GetProviderKind(), 0u);
    EXPECT_EQ(id->GetDataAddr(), 0u);
}

TEST_F(AudioIDTest, FindProviderOverRanges)
{
    Testing::TTestDevice device{4};
    (void)device.SetParent(&Project);
    Project.Devices[4] = &device;
    TItem owner{&device, 1};
    struct TRange
    {
        std::uint32_t First;
        bool Output;
        std::uint32_t Format;
        std::uint32_t Count;
    };
    struct TCase
    {
        const char* What;
        std::vector<TRange> Ranges;
        std::uint32_t Value;
        int Expected;  // the index of the range found; -1 none
    };
    // Device 4, input, format 0. The cases add just an address, so the format of the range found
    // comes from the range and not from the id.
    const std::uint32_t input = 0x04000000;
    // The format of a range decides both its reach and its rank. Formats 0, 1 and 2 cover one, two
    // and six addresses and end the search at the first match. Format 3 covers its count, and
    // there the smallest count wins: for address 0x45, the range 0x40 to 0x5F beats 0x00 to 0xFF.
    // With equal counts the later one wins. In the last case a stereo range has count 8 but still
    // covers only 0x20 and 0x21, so 0x22 finds nothing.
    const TCase cases[] = {
        {"mono wins at once",
         {{0x00, false, 3, 0x100}, {0x10, false, 0, 1}, {0x10, false, 0, 1}},
         input | 0x10,
         1},
        {"stereo wins at once", {{0x00, false, 3, 0x100}, {0x20, false, 1, 2}}, input | 0x21, 1},
        {"5.1 wins at once", {{0x30, false, 2, 6}, {0x00, false, 3, 0x100}}, input | 0x35, 0},
        {"the narrower base range",
         {{0x00, false, 3, 0x100}, {0x40, false, 3, 0x20}},
         input | 0x45,
         1},
        {"the narrower base range first",
         {{0x40, false, 3, 0x20}, {0x00, false, 3, 0x100}},
         input | 0x45,
         0},
        {"equal counts: the later",
         {{0x40, false, 3, 0x20}, {0x40, false, 3, 0x20}},
         input | 0x45,
         1},
        {"the other direction is skipped",
         {{0x50, true, 0, 1}, {0x50, false, 0, 1}},
         input | 0x50,
         1},
        {"only the other direction", {{0x50, true, 0, 1}}, input | 0x50, -1},
        {"past the width", {{0x20, false, 1, 8}}, input | 0x22, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<std::unique_ptr<TTestAudioRange>> ranges;
        for (const TRange& r : c.Ranges) {
            ranges.push_back(std::make_unique<TTestAudioRange>(
                &owner, TTestAudioRange::Addr(4, r.First, r.Output, r.Format),
                TTestAudioRange::Info(r.Count, 63)));
            (void)device.Ranges.Append(ranges.back().get());
        }
        auto id = MakeID(c.Value);
        Qvd_ns::IAudioIDProvider* expected =
            c.Expected < 0 ? nullptr : ranges[static_cast<std::size_t>(c.Expected)].get();
        EXPECT_EQ(id->FindProvider(), expected);
        EXPECT_EQ(id->GetProvidingObject(), c.Expected < 0 ? nullptr : &owner);
        // The device outlives each case and holds plain pointers, so the ranges are taken off
        // before the vector frees them. This also gives the next case an empty list.
        for (auto& range : ranges)
            (void)device.Ranges.Erase(range.get());
    }
}

// A device whose project-object part is gone: it is no live block object.
class TDetachedDevice : public Testing::TTestDevice
{
public:
    using TTestDevice::TTestDevice;
    Qvd_ns::IQVObject* AsQVO() override { return nullptr; }
};

// The range matches device 8 and address 0x10, so the search would succeed by address alone. The
// null from AsQVO is what makes FindProvider answer null.
TEST_F(AudioIDTest, NoProviderOnADeviceThatIsNoBlockObject)
{
    TDetachedDevice device{8};
    Project.Devices[8] = &device;
    TTestAudioRange range{&Mic, TTestAudioRange::Addr(8, 0x10, false, 0),
                          TTestAudioRange::Info(1, 63)};
    (void)device.Ranges.Append(&range);
    EXPECT_EQ(MakeID(0x08000010)->FindProvider(), nullptr);
}

TEST_F(AudioIDTest, SubChannels)
{
    TItem owner{&Device, 40};
    // Eight channels from address 0x100, so an id at 0x103 is sub-channel 3 and the highest one is
    // 7.
    AddRange(&owner, 0x100, false, 3, 8, 63);
    auto id = MakeID(ID(0x103));
    EXPECT_EQ(id->GetSubChannel(), 3u);
    EXPECT_EQ(id->GetMaxSubChannel(), 7u);
    id->SetSubChannel(1);
    EXPECT_EQ(id->GetValue(), ID(0x101));
    // The new address wraps within 15 bits: 0x100 + 0x8000 = 0x8100, cut to 0x100. The carry must
    // not turn the input into an output.
    id->SetSubChannel(0x8000);
    EXPECT_EQ(id->GetValue(), ID(0x100));

    auto output = MakeID(ID(SpeakerRange, true));
    output->SetSubChannel(0x7FFF);
    // The speaker starts at 0x302. Adding 0x7FFF gives 0x8301, which is cut to 0x301, and the
    // output bit stays set.
    EXPECT_EQ(output->GetValue(), ID((SpeakerRange + 0x7FFF) & 0x7FFF, true));

    const TAudioID empty(&Project, 0u);
    EXPECT_EQ(empty.GetMaxSubChannel(), 0u);
    EXPECT_EQ(empty.GetProviderKind(), 0u);
}

TEST_F(AudioIDTest, SameRangeAndSharedSignals)
{
    const auto left = MakeID(ID(StereoRange, false, 1));
    const auto right = MakeID(ID(StereoRange + 1, false, 1));
    const auto mic = MakeID(ID(MicRange));
    const auto micAgain = MakeID(ID(MicRange));
    const auto multi = MakeID(ID(BaseRange, false, 3));
    EXPECT_TRUE(Qvd_ns::SameRange(*left, *right));
    EXPECT_TRUE(Qvd_ns::SharesSignal(*left, *right));
    EXPECT_FALSE(Qvd_ns::SameRange(*left, *mic));
    EXPECT_TRUE(Qvd_ns::SharesSignal(*mic, *micAgain));
    // Ids of format 3 are never treated as one range here, not even an id compared with itself.
    EXPECT_FALSE(Qvd_ns::SameRange(*multi, *multi));
    EXPECT_TRUE(*mic == *micAgain);
    EXPECT_TRUE(*mic != *left);
    EXPECT_TRUE(*mic < *left);
    EXPECT_FALSE(*left < *mic);
}

TEST_F(AudioIDTest, Acceptance)
{
    auto* ids = Project.GetRegisteredValues(2);
    TAudioHolder plain{&Device, ids};
    TLinkHolder link{&Device, ids};
    TFaderChHolder faderCh{&Device, ids};
    TKeyHolder prepCF{&Device, ids, u"PrepCF"};
    TKeyHolder direct{&Device, ids, u"Routing.Direct"};
    Qvd_ns::TClipboard clipboard{&Project, 30};
    // An id inside this vector has the clipboard above it, the one owner in the table that takes
    // both an output and a MIDI id.
    Bo_ns::TBVIVector<TAudioID> clipIDs(&clipboard, ids, 1, u"AudioID", 0);
    TAudioID* clipped = dynamic_cast<TAudioID*>(clipIDs.InsertNew(Bo_ns::END));
    ASSERT_NE(clipped, nullptr);
    // Two containers that differ only in their parent. The output is accepted under the link and
    // refused under the plain holder, so the answer comes from the container's parent.
    TIDVector container{&link};
    TAudioID inContainer(&container, ids);
    TIDVector plainContainer{&plain};
    TAudioID inPlainContainer(&plainContainer, ids);
    TAudioID ownerless(&Project, 0u);

    const auto output = MakeID(ID(SpeakerRange, true));
    const auto input = MakeID(ID(MicRange));
    const auto selector = MakeID(ID(SelectorRange));
    const auto midi = MakeID(ID(0x7F00));
    TAudioID empty(0u, 2);
    struct TCase
    {
        const char* What;
        TAudioID* Target;
        TAudioID* Candidate;
        bool Accepted;
    };
    const TCase cases[] = {
        {"output to no device link", &plain.Source, output.get(), false},
        {"output to a device link", &link.Source, output.get(), true},
        {"input to any owner", &plain.Source, input.get(), true},
        {"selector to a PrepCF key", &prepCF.Source, selector.get(), false},
        {"selector to a Routing.Direct key", &direct.Source, selector.get(), true},
        {"selector to a plain owner", &plain.Source, selector.get(), false},
        {"MIDI outside a fader channel", &plain.Source, midi.get(), false},
        {"MIDI to a fader channel", &faderCh.Source, midi.get(), true},
        {"the clipboard takes an output", clipped, output.get(), true},
        {"the clipboard takes MIDI", clipped, midi.get(), true},
        {"a container under a device link", &inContainer, output.get(), true},
        {"a container under a plain owner", &inPlainContainer, output.get(), false},
        {"no owner: an input", &ownerless, input.get(), true},
        {"no owner: an output", &ownerless, output.get(), false},
        {"an empty value of a flag word without bit 1", &plain.Source, &empty, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Target->IsAccepted(c.Candidate), c.Accepted);
    }

    // An accepted assignment takes the value; a refused one leaves the id as it was.
    EXPECT_TRUE(link.Source.Assign(*output));
    EXPECT_EQ(link.Source.GetValue(), output->GetValue());
    EXPECT_FALSE(plain.Source.Assign(*output));
    EXPECT_TRUE(plain.Source.IsEmpty());
}

TEST_F(AudioIDTest, AnUnassignedIdTakesTheSignalsOfTheDeviceThatHoldsIt)
{
    auto* ids = Project.GetRegisteredValues(2);
    TAudioHolder plain{&Device, ids};
    ASSERT_TRUE(plain.Source.IsEmpty());
    EXPECT_EQ(plain.Source.GetIDDevice(), &Device);
    // Signals without the flag that passes every device are checked against the holder's
    // device, not against the device the empty value names (none).
    TAudioID own(ID(MicRange), 0);
    // The same address as the mic but on device 4, so the device number is the only reason for the
    // refusal.
    TAudioID other(TTestAudioRange::Addr(4, MicRange, false, 0), 0);
    EXPECT_TRUE(plain.Source.IsAccepted(&own));
    EXPECT_FALSE(plain.Source.IsAccepted(&other));
}

TEST_F(AudioIDTest, AssignKeepsThePhaseEditAssignTakesIt)
{
    TAudioHolder holder{&Device, Project.GetRegisteredValues(2)};
    holder.Source.ReInit(nullptr, ID(MicRange) | TAudioID::PhaseBit);
    const auto other = MakeID(ID(LineRange));
    EXPECT_TRUE(holder.Source.Assign(*other));
    // Assign replaces the source but leaves the phase set on the target. AssignEditObject below
    // copies the whole value, so the phase bit disappears, and the record is read again for the
    // mic.
    EXPECT_EQ(holder.Source.GetValue(), ID(LineRange) | TAudioID::PhaseBit);
    holder.Source.AssignEditObject(*MakeID(ID(MicRange)));
    EXPECT_EQ(holder.Source.GetValue(), ID(MicRange));
    EXPECT_EQ(holder.Source.GetProviderKind(), 63u);
}

// Runs an id through the valid and fix walks and collects what they report. Fix answers 0 when
// there is nothing to repair, 1 when it cleared the id with a report, and 2 when it cleared the id
// with a log line only.
class AudioIDValidationTest : public AudioIDTest
{
protected:
    struct TOutcome
    {
        bool Valid;
        std::vector<UString> Messages;
        std::uint32_t After;
    };
    TOutcome Walk(TAudioHolder& holder)
    {
        TOutcome outcome;
        // The validity has to be read first, because FixData clears a bad id and the holder would
        // then count as valid.
        outcome.Valid = holder.ValidData();
        Bo_ns::TQXMResultInfos results(nullptr, 1, u"Results", 0);
        (void)holder.FixData(&results);
        for (std::uint32_t i = 0; i < results.Size(); ++i)
            if (auto* info = dynamic_cast<Bo_ns::IQXMResultInfo*>(results.GetByIndex(i)))
                outcome.Messages.push_back(info->GetMessageText({}));
        outcome.After = holder.Source.GetValue();
        return outcome;
    }
};

TEST_F(AudioIDValidationTest, WalksReportAndClear)
{
    Testing::TTestDevice unsupported{9, Qvd_ns::IBaseDevice::KindUnsupported};
    (void)unsupported.SetParent(&Project);
    Project.Devices[9] = &unsupported;
    struct TCase
    {
        const char* What;
        bool Link;
        std::uint32_t Value;
        bool Valid;
        std::vector<UString> Messages;
        std::uint32_t After;
    };
    // The four bad ids end up as 0, but the message tells which check failed: no device 5, no
    // range at 0x7000, or an output in a holder that is no device link. Device 9 exists but is of
    // an unsupported kind, so its id is cleared without a result entry. A valid id and an empty
    // one pass unchanged.
    const TCase cases[] = {
        {"unknown device",
         false,
         0x05000010,
         false,
         {u"AudioID (unknown) (05000010) refers to an unknown device with ID 5 (Cleared)"},
         0},
        {"address in no range",
         false,
         ID(0x7000),
         false,
         {u"AudioID (unknown) (03007000) does not exist (Cleared)"},
         0},
        {"refused here",
         false,
         ID(SpeakerRange, true),
         false,
         {u"AudioID OUT MADI : Spk (03008302) is not accepted here (Cleared)"},
         0},
        {"unsupported device: logged only", false, 0x09000010, false, {}, 0},
        {"valid", true, ID(SpeakerRange, true), true, {}, ID(SpeakerRange, true)},
        {"empty", false, 0, true, {}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::unique_ptr<TAudioHolder> holder =
            c.Link ? std::make_unique<TLinkHolder>(&Device, Project.GetRegisteredValues(2))
                   : std::make_unique<TAudioHolder>(&Device, Project.GetRegisteredValues(2));
        holder->Source.ReInit(nullptr, c.Value);
        const TOutcome outcome = Walk(*holder);
        EXPECT_EQ(outcome.Valid, c.Valid);
        EXPECT_EQ(outcome.Messages, c.Messages);
        EXPECT_EQ(outcome.After, c.After);
    }
}

TEST_F(AudioIDValidationTest, UnsupportedDeviceIsLoggedAndAnswersTwo)
{
    Testing::TTestDevice unsupported{9, Qvd_ns::IBaseDevice::KindUnsupported};
    (void)unsupported.GetLabelValue()->SetText(u"Old");
    Project.Devices[9] = &unsupported;
    TAudioID id(&Project, 0x09000010u);
    EXPECT_EQ(id.Validate(), -1);
    TCapturedFormatter log{u"-debug:0x2002"};
    Bo_ns::TQXMResultInfo result(nullptr);
    EXPECT_EQ(id.Fix(result, 0), 2);
    // The provider is named by the device label, "Old", since the id has no name of its own left.
    // The wording is compared letter by letter.
    EXPECT_EQ(log.TailsFrom("AudioID"),
              std::vector<std::string>{"AudioID (unknown) (09000010) was provided by Old and is "
                                       "not longer valid (Cleared)"});
    EXPECT_TRUE(id.IsEmpty());
    // The first call emptied the id, so a repeated fix finds nothing to do.
    EXPECT_EQ(id.Fix(result, 0), 0);
}

TEST_F(AudioIDValidationTest, RepairsAreLogged)
{
    TAudioID id(&Project, 0x05000010u);
    TCapturedFormatter log{u"-debug:0x2002"};
    Bo_ns::TQXMResultInfo result(nullptr);
    EXPECT_EQ(id.Fix(result, -4), 1);
    EXPECT_EQ(result.GetSeverity(), 3);
    EXPECT_EQ(log.TailsFrom("AudioID").size(), 1u);
}

// Covers the creation, copying and end of ids. Notices collects the messages sent to the project;
// Received is a reference to its list, so clearing it clears the collector, and Notices has to be
// declared first because the reference is bound to one of its members.
class AudioIDLifeTest : public AudioIDTest
{
protected:
    Testing::TProjectNotices Notices;
    std::vector<std::pair<Platform::WPARAM, Platform::LPARAM>>& Received = Notices.Received;
};

TEST_F(AudioIDLifeTest, DestructionIsAnnouncedUnlessInternal)
{
    auto announced = MakeID(ID(MicRange));
    // The notice carries the address of the IAudioID part, which can differ from the address of
    // the whole object. It has to be taken while the id lives; afterwards it is compared only as a
    // number.
    const auto* face = static_cast<const Qvd_ns::IAudioID*>(announced.get());
    announced.reset();
    ASSERT_EQ(Received.size(), 1u);
    EXPECT_EQ(Received[0].first, 5u);
    EXPECT_EQ(Received[0].second, reinterpret_cast<Platform::LPARAM>(face));

    // Neither an id flagged as internal nor one built without a project may send a notice when it
    // goes.
    Received.clear();
    {
        TAudioID internal(&Project, nullptr, TAudioID::FlagInternal);
    }
    {
        TAudioID noProject(ID(MicRange), 1);
    }
    EXPECT_TRUE(Received.empty());
}

TEST_F(AudioIDLifeTest, LiveCounterAndRegister)
{
    // Both counts are compared with their values before the holder, since other ids may already be
    // alive or registered.
    const int before = TAudioID::LiveCount();
    auto* ids = Project.GetRegisteredValues(2);
    const std::size_t registered = ids->size();
    {
        TAudioHolder holder{&Device, ids};
        EXPECT_EQ(TAudioID::LiveCount(), before + 1);
        EXPECT_EQ(ids->size(), registered + 1);
        EXPECT_EQ(holder.Source.GetProject(), &Project);
    }
    EXPECT_EQ(TAudioID::LiveCount(), before);
    EXPECT_EQ(ids->size(), registered);
}

// An id must cope with the death of the channel that provided it. The texts fall back to
// "(unknown)" and the type questions to false, without touching the freed channel.
TEST_F(AudioIDLifeTest, DeletedProvidingChannelIsNeverFollowed)
{
    auto channel = std::make_unique<TChannel>(&Unit, 50, 37, u"Gone", u"Gone");
    auto range = std::make_unique<TTestAudioRange>(
        channel.get(), TTestAudioRange::Addr(3, 0x700, false, 1), TTestAudioRange::Info(2, 63));
    (void)Device.Ranges.Append(range.get());
    auto id = MakeID(ID(0x701, false, 1));
    // The lookup has to succeed first, so that the id really has a provider to lose. The range
    // then leaves the device before it is freed, and the channel it refers to goes last.
    ASSERT_EQ(id->GetProvidingObject(), channel.get());
    (void)Device.Ranges.Erase(range.get());
    range.reset();
    channel.reset();

    // Only the channel is gone. The device is still there, so its label "Desk" remains in the
    // text.
    EXPECT_EQ(id->GetDisplayText(false, true, true, true), u"Desk.(unknown)");
    EXPECT_EQ(id->GetPairText(false, false, false), u"(unknown) + (unknown)");
    EXPECT_EQ(id->GetUnitName(), u"(unknown)");
    EXPECT_FALSE(id->IsIOType37Channel());
    EXPECT_FALSE(id->IsIOType13Or14());
    EXPECT_FALSE(id->IsIOType15Or16());
    EXPECT_FALSE(id->IsIOType11());
    EXPECT_FALSE(id->IsInputIOType5Or17());
    EXPECT_EQ(id->GetProvidingObject(), nullptr);
    EXPECT_EQ(id->GetProviderKind(), 0u);
}

TEST_F(AudioIDLifeTest, CloneAndCopyKeepProjectRecordAndFlags)
{
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    // The class may already be registered by other code in the same process. The test registers it
    // only if needed and at the end undoes only its own registration.
    const bool registered = broker.IsClassRegistered(&Qvd_ns::ClassID_TAudioID);
    if (!registered)
        broker.RegisterClass(&Qvd_ns::ClassID_TAudioID, &TAudioID::Create, "Qvd_ns::TAudioID");
    TAudioHolder holder{&Device, Project.GetRegisteredValues(2)};
    (void)holder.Source.SetValue(ID(StereoRange, false, 1));
    (void)holder.Source.AddFlags(0x40);

    std::unique_ptr<Bo_ns::IQXMClass> clone = holder.Source.Clone();
    auto* copy = dynamic_cast<TAudioID*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // Starts without a project, owner or flags, so everything that matches below must have come
    // from Copy.
    TAudioID copied(0u, 0);
    Qvd_ns::Copy(copied, holder.Source);
    for (const TAudioID* id : {copy, &copied}) {
        EXPECT_EQ(id->GetValue(), holder.Source.GetValue());
        EXPECT_EQ(id->GetOwner(), &holder);
        EXPECT_EQ(id->GetProject(), &Project);
        EXPECT_EQ(id->GetFlags(), holder.Source.GetFlags());
        EXPECT_EQ(id->GetDataAddr(), holder.Source.GetDataAddr());
        EXPECT_EQ(id->GetDataInfo(), holder.Source.GetDataInfo());
        EXPECT_EQ(id->DeviceKind(), Qvd_ns::IBaseDevice::KindFamily);
    }
    // The clone is destroyed while its class is still registered.
    clone.reset();
    if (!registered)
        (void)broker.UnregisterClass(&Qvd_ns::ClassID_TAudioID);
}

TEST_F(AudioIDLifeTest, ProviderFormTakesTheRecordFromItsProvider)
{
    TAudioID own(&Project, Ranges[1].get(), TAudioID::FlagInternal);
    // Only the device number 3 goes into the value; address and format stay 0. The link to the mic
    // is in the record, which is copied from the range.
    EXPECT_EQ(own.GetValue(), 0x03000000u);
    EXPECT_EQ(own.GetDataAddr(), Ranges[1]->Words.DataAddr);
    EXPECT_EQ(own.GetProvidingObject(), &Mic);
}

}  // namespace

namespace {

TEST_F(AudioIDTest, ValueTypeAndDefault)
{
    Qvd_ns::RegisterQVTypes();
    const auto* definition = dynamic_cast<const Qvd_ns::TQXMAudioIDDef*>(
        Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(u"QV5_AUDIOID"));
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->GetTypeCode(), 29);
    EXPECT_EQ(*definition->GetClassID(), Qvd_ns::ClassID_TAudioID);

    TAudioHolder holder{&Device, Project.GetRegisteredValues(2)};
    holder.Source.ReInit(nullptr, ID(MicRange));
    holder.Source.SetDefault();
    EXPECT_TRUE(holder.Source.IsEmpty());
    // The default is more than value 0: it also sets the flag word to 2.
    EXPECT_EQ(holder.Source.GetFlags(), 2u);
    Qvd_ns::UnregisterQVTypes();
}

TEST_F(AudioIDTest, LocalizingRefreshesTheRecord)
{
    TAudioID id(&Project, 0u);
    id.ReInit(nullptr, ID(MicRange));
    (void)Device.Ranges.Erase(Ranges[1].get());
    // LocalizeID leaves the value alone and answers 0 both times. Its effect shows in the record,
    // which is lost with the range and found again once the range is back.
    EXPECT_EQ(id.LocalizeID(0), 0);
    EXPECT_EQ(id.GetProviderKind(), 0u);
    (void)Device.Ranges.Append(Ranges[1].get());
    EXPECT_EQ(id.LocalizeID(0), 0);
    EXPECT_EQ(id.GetProvidingObject(), &Mic);
}

}  // namespace

namespace {

TEST_F(AudioIDTest, AnAttachedPropertyTakesTheChangesInsteadOfTheUndo)
{
    TAudioHolder holder{&Device, Project.GetRegisteredValues(2)};
    Testing::TCountingProperty property;
    holder.Source.SetPropertyCache(&property);
    // Attaching already counts as one change notice, so the count of 2 further down means that
    // SetValue added just one.
    EXPECT_EQ(property.Changed, 1);
    Project.Undo.BeginEditOperation();
    EXPECT_TRUE(holder.Source.SetValue(ID(MicRange)));
    // With a property attached, the change is recorded there and the open undo operation stays
    // empty. The id still updates its own record, as kind 63 shows.
    EXPECT_EQ(Project.Undo.GetSavedCount(false), 0);
    Project.Undo.EndEditOperation(u"none");
    EXPECT_EQ(property.Recorded, 1);
    EXPECT_EQ(property.Changed, 2);
    EXPECT_EQ(holder.Source.GetProviderKind(), 63u);
    // The property is declared after the holder and so is destroyed first. Detaching it keeps the
    // id from holding a pointer to a dead property while the holder is torn down.
    holder.Source.SetPropertyCache(nullptr);
}

}  // namespace
