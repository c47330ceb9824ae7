/*
 * Tests of the virtual mixer against a real project and device: its defaults, the form it stores
 * and reads back, the conversion of older data, its tree, its texts and its undo records. Helpers
 * make mixers in two ways, either inserted into the device's vector with defaults or standing
 * outside it as the bare target of a read. Most tests change a mixer through its named properties
 * and then look at the result through a different path, such as a byte stream, an id text or an
 * undo record. Conversions of older data are only queued while reading, so those tests must run
 * the project's after-load procedures before they check the converted values.
 */
#include "../Audio/AudioFixture.h"

#include <Platform/Text/CaseMapping.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::AudioFixture;

// GoogleTest builds a new fixture object for each test, so mixers, labels and queued procedures of
// one test do not reach the next. Within a test the project is shared: ids, default labels and the
// after-load queue depend on what was made before.
class VirtualMixerTest : public AudioFixture
{
protected:
    Bo_ns::IBOBaseVector& Mixers() { return Audio.GetDevice()->GetVirtualMixers(); }

    /// A mixer inserted into the device's vector, so that it took its defaults.
    TVirtualMixer& AddMixer()
    {
        // The vector keeps the mixer and the caller gets only a reference. The cast gives null
        // both when nothing was inserted and when the element has another type; the throw then
        // ends the test before a null is dereferenced.
        auto* mixer = dynamic_cast<TVirtualMixer*>(Mixers().Insert(Bo_ns::END));
        if (!mixer)
            throw std::runtime_error("no mixer");
        return *mixer;
    }
    /// A mixer of the device's vector that never took its defaults, as a read makes one.
    std::unique_ptr<TVirtualMixer> NewMixer()
    {
        // The vector is only the parent here: the mixer is not inserted, so the caller owns it and
        // the vector's count and ids do not change. What such a mixer holds after a read therefore
        // came from the data and not from defaults.
        return std::make_unique<TVirtualMixer>(dynamic_cast<Bo_ns::IBlockObject*>(&Mixers()));
    }

    // Reads the stored number of a property, while Text gives its display form. The two differ for
    // enumerations: a fader speed of 0 reads as 0 here and as "Low" there.
    static std::uint32_t Number(TVirtualMixer& mixer, const char16_t* name)
    {
        return mixer.GetPropValue<std::uint32_t>(name, false);
    }
    static std::string Text(TVirtualMixer& mixer, const char16_t* name)
    {
        return Platform::UStringToUtf8(mixer.GetPropertyText(name, nullptr, u"?"));
    }

    /// The mixer's values as the tape wrote them, the two option bytes replaced, read twice
    /// into a new mixer from a file of the version; the project's after-load procedures not
    /// yet run.
    std::unique_ptr<TVirtualMixer> ReadOlder(TVirtualMixer& source,
                                             std::uint32_t version,
                                             std::uint8_t options,
                                             std::uint8_t options2)
    {
        // The first filter records the source's values in memory as named entries, so single
        // entries can be altered by name before they are read back. The values-only flag keeps the
        // child lists off the tape; automix groups found later in the copy were thus made by the
        // conversion.
        Testing::TTapeFilter written(Bo_ns::ioWrite);
        written.SetFlags(Bo_ns::bffValuesOnly);
        Bo_ns::TBlockFilter* filter = &written;
        source.BeforeIO(written);
        source.DoIOObject(filter);
        Testing::TTapeFilter reader(Bo_ns::ioRead);
        reader.SetFlags(Bo_ns::bffValuesOnly);
        reader.Tape = written.Tape;
        for (Testing::TTapeEntry& entry : reader.Tape) {
            // Only the two option bytes are replaced. All other entries keep what the source
            // wrote, so differences between the cases come from these bytes and the version.
            if (entry.Name == u"Options")
                entry.Number = options;
            if (entry.Name == u"Options2")
                entry.Number = options2;
            // The tape gives object values back only as values.
            if (entry.Kind == 'o')
                entry.Kind = 'v';
        }
        reader.GetVersion().Values[Bo_ns::bfvFileVersionRead] = version;
        std::unique_ptr<TVirtualMixer> copy = NewMixer();
        // Read twice before the project's run: what it queues, it queues once.
        for (int pass = 0; pass < 2; ++pass) {
            // Each pass gets its own filter and its own copy of the altered entries, so the second
            // read sees the same data from the start as the first did.
            Testing::TTapeFilter tape(Bo_ns::ioRead);
            tape.SetFlags(Bo_ns::bffValuesOnly);
            tape.Tape = reader.Tape;
            tape.GetVersion().Values[Bo_ns::bfvFileVersionRead] = version;
            filter = &tape;
            copy->BeforeIO(tape);
            copy->DoIOObject(filter);
            // The three calls follow the order of a load. Conversions are queued in the project by
            // the end of this step, but the option bytes change only when the caller runs
            // RunAfterLoadProcs, which must happen while the copy still exists.
            copy->AfterUpgradeData(tape);
        }
        return copy;
    }
    /// A fader of the mixer with a fader channel on its layer of the number.
    TLayer& AddLayer(std::uint8_t mixer, std::uint32_t number)
    {
        // The steps depend on each other: both objects must exist, then the fader joins its mixer,
        // and only then is the channel put on the layer. The || chain stops at the first failure,
        // so no later call works with a null pointer. The mixer number counts from 0, as GetID
        // does.
        auto* fader = dynamic_cast<TFader*>(&Append(*Audio.GetFaders()));
        auto* channel = dynamic_cast<TFaderCh*>(&Append(*Audio.GetFaderChs()));
        if (!fader || !channel || !fader->SetMixerID(mixer)
            || !fader->SetLayerFaderCh(number, channel, nullptr))
            throw std::runtime_error("no fader");
        // The layer is looked up by its number as id, not by its position in the list. It stays
        // owned by the fader, so the reference is good only as long as the fader is.
        auto* layer = dynamic_cast<TLayer*>(fader->GetLayers()->AsVector()->GetByID(number));
        if (!layer)
            throw std::runtime_error("no layer");
        return *layer;
    }
    /// The text of the layer's first audio signal.
    std::string AudioText(TLayer& layer, bool withMixer)
    {
        // A layer without a provider gives a text that no expectation uses, so the comparison
        // fails with a readable message instead of a crash.
        IAudioIDProvider* range = layer.GetProvider(0);
        if (!range)
            return "(no range)";
        TAudioID signal(Project.get(), range, TAudioID::DefaultFlags);
        // The id is set to the provider's own first data address before the text is asked for,
        // which is why the text names the first signal of the range.
        signal.ReInit(range, range->GetDataAddr());
        return Platform::UStringToUtf8(signal.GetDisplayText(false, false, false, withMixer));
    }
    /// The text of the logic signal at the address of the device.
    std::string LogicText(std::uint32_t address, bool withMixer)
    {
        TLogicID id(Project.get());
        // A full logic id holds the device number in the top byte and the address in the lower 24
        // bits. Device 2 with address 0x15 would give 0x02000015. An address above 0xFFFFFF would
        // spill into the device number.
        id.ReInit((DeviceNumber << 24) | address);
        return Platform::UStringToUtf8(id.GetDisplayText(false, withMixer));
    }

    // Number of procedures waiting under a version key. A key that is absent counts as 0, and the
    // lookup with find does not add an empty list to the project's table.
    std::size_t Queued(std::uint32_t key)
    {
        const auto& lists = Project->GetAfterLoadProcs();
        const auto found = lists.find(key);
        return found == lists.end() ? 0 : found->second.size();
    }
};

TEST_F(VirtualMixerTest, ANewMixerBeforeItsInitialisation)
{
    std::unique_ptr<TVirtualMixer> mixer = NewMixer();
    EXPECT_EQ(mixer->CountProperties(TVirtualMixer::FixedGroupName), 61);
    // Single-bit options with a switch text. They are checked by text, so a property that lost its
    // On/Off display would fail here even with the right value.
    for (const char16_t* flag : {u"OptPrepReset",
                                 u"ZerodBTop",
                                 u"InvertFader",
                                 u"OptPGM2Follows",
                                 u"FaderStartBlocksOffAirOff",
                                 u"PFL1Mix",
                                 u"PFL1Reset",
                                 u"PFL1ResetCh",
                                 u"PFL1Return",
                                 u"AFL1FaderOn",
                                 u"PFL1_AFL",
                                 u"PFL1_DJ_PFL",
                                 u"PFL2Mix",
                                 u"PFL2Reset",
                                 u"PFL2ResetCh",
                                 u"PFL2Return",
                                 u"AFL2FaderOn",
                                 u"PFL2_AFL",
                                 u"DJ_PFL",
                                 u"OffAirOffMovesFaderDown",
                                 u"AutoMixOn",
                                 u"OffAirIgnoreFSOn",
                                 u"SharedChannels",
                                 u"FlashOnReady"})
        EXPECT_EQ(Text(*mixer, flag), "Off") << Platform::UStringToUtf8(flag);
    // These bits have no switch text: the display form is the plain digit, so both the number and
    // the text are checked.
    for (const char16_t* bit :
         {u"ssopChParamMixer", u"ssopChAssignMixer", u"ssopBusRouteMixer", u"ssopFaderValuesMixer",
          u"ssopSelectorsMixer", u"ssopFixedProcMixer", u"ssopPFLOptionsMixer",
          u"ssopVoiceMusicAssign", u"ssopChParamCh", u"ssopBusRouteCh", u"ssopLoadMode",
          u"ssopChannelName", u"ssopVCAAssignment", u"ssopSoftPot", u"ssopSnapshotLogic",
          u"ssopCombinedLogic", u"FaderTimerStopAtZero", u"EnableBackpress",
          u"EnableZerodBLatch"}) {
        EXPECT_EQ(Number(*mixer, bit), 0u) << Platform::UStringToUtf8(bit);
        EXPECT_EQ(Text(*mixer, bit), "0") << Platform::UStringToUtf8(bit);
    }
    EXPECT_EQ(Number(*mixer, u"DefaultDimLevel"), 1u);
    // The two speed texts mark the ends of the range: 0 shows as "Low", and 15, the largest value
    // four bits can hold, as "High".
    EXPECT_EQ(Number(*mixer, u"FaderSpeed"), 0u);
    EXPECT_EQ(Text(*mixer, u"FaderSpeed"), "Low");
    (void)mixer->SetPropValue(u"FaderSpeed", 15u);
    EXPECT_EQ(Text(*mixer, u"FaderSpeed"), "High");
    // The field is four bits wide: the dimming level beside it stays.
    EXPECT_EQ(Number(*mixer, u"DefaultDimLevel"), 1u);
    EXPECT_EQ(mixer->GetTypeText(), u"Mixer");
}

TEST_F(VirtualMixerTest, TheMixerFunctionsLieInTheBlockOfThirtyAddresses)
{
    std::unique_ptr<TVirtualMixer> mixer = NewMixer();
    // With the second argument true the mixer gives the provider that owns the address range; with
    // false it gives the single functions inside it.
    ILogicProviderID* block = mixer->GetLogicProvider(0, true);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetKind(), TVirtualMixer::MixerFctKind);
    EXPECT_EQ(block->GetCount(), 30u);
    EXPECT_EQ(mixer->GetPropValue<Bo_ns::IQXMClass>(u"MixerFctsProviderID"),
              dynamic_cast<Bo_ns::IQXMClass*>(block));
    EXPECT_EQ(mixer->GetLogicProviderCount(true), 1);
    // Only 18 of the 30 reserved addresses have a function, at offsets 0 to 17. Adding a function
    // changes this count and the bounds in the table below, but not the size of the block.
    EXPECT_EQ(mixer->GetLogicProviderCount(false), 18);
    for (std::int32_t index = 0; index < 18; ++index) {
        ILogicProviderID* function = mixer->GetLogicProvider(index, false);
        ASSERT_NE(function, nullptr) << index;
        EXPECT_EQ(function->GetOffset(), index);
        EXPECT_EQ(function->GetKind(), TVirtualMixer::MixerFctKind);
        // Compares the identity of the address object, not its value. The functions share the
        // block's address, so moving the block moves them all, and each function's own address is
        // that start plus its offset.
        EXPECT_EQ(&function->GetAddrRef(), &block->GetAddrRef()) << index;
    }
    struct TCase
    {
        std::int32_t Index;
        bool OwnersOnly;
        ILogicProviderID* Expected;
    };
    // Single functions end at index 17, and 18 and -1 give null. The owner form returns the block
    // for any index tried here, even 18, so it cannot serve as a bounds check.
    const TCase cases[] = {
        {0, false, mixer->GetLogicProvider(0, false)},
        {17, false, mixer->GetLogicProvider(17, false)},
        {18, false, nullptr},
        {-1, false, nullptr},
        {0, true, block},
        {17, true, block},
        {18, true, block},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(mixer->GetLogicProvider(c.Index, c.OwnersOnly), c.Expected)
            << c.Index << " " << c.OwnersOnly;
    // The first two rows take their expected pointer from the same call they test, so they prove
    // only that repeated calls give the same object. These two checks add that the object exists
    // and that indexes 0 and 17 give different ones.
    EXPECT_NE(cases[0].Expected, nullptr);
    EXPECT_NE(cases[1].Expected, cases[0].Expected);
}

TEST_F(VirtualMixerTest, TheStoredFormWalksItsValuesAndEightBlocks)
{
    TVirtualMixer& mixer = AddMixer();
    // The fader and dimming fields share one word, streamed whole under the first of them.
    const std::vector<std::u16string> values = {
        u"OBJECTLABEL",      u"TALKSOURCE1", u"TALKSOURCE2",         u"TALKATTENUATION",
        u"TALKBACKMEMBERID", u"OPTIONS",     u"MIXERFCTSPROVIDERID", u"OPTIONS2",
        u"AUTHLOGIC1",       u"AUTHLOGIC2",  u"SNAPSHOTGROUP",       u"EXTENDCHON",
        u"DIMTIME2",         u"DIMTIME1",    u"FADERSPEED",          u"ACCSELECTOR",
        u"DEFAULTPALETTE",   u"OPTIONS4",    u"OPTIONSPFL1",         u"OPTIONSPFL2"};
    // The comparison covers order as well as names. The order is part of the stored form, so a
    // property inserted in the middle or moved shows up here.
    EXPECT_EQ(Stored(mixer, Bo_ns::bffValuesOnly), values);

    // Every list but the user restrictions, which only the mixer's operations fill, holds an
    // element, so that each writes its block.
    for (Bo_ns::IBOBaseVector* list :
         {mixer.GetTimers(), mixer.GetDSPPlugins(), mixer.GetPGMRules(), mixer.GetCombinedLogics(),
          mixer.GetSnapshotLogics(), mixer.GetAMXGroups()})
        ASSERT_NE(list->Insert(Bo_ns::END), nullptr);
    (void)mixer.SetPropValue(u"ssopVoiceMusicAssign", 1u);
    (void)mixer.SetPropValue(u"PFL2_AFL", 1u);
    (void)mixer.SetPropValue(u"TalkAttenuation", 12u);
    (void)mixer.SetPropValue(u"FaderSpeed", 9u);
    (void)mixer.SetPropValue(u"EnableBackpress", 1u);
    (void)mixer.SetLabel(u"Studio");

    const Testing::TBytes bytes = Write(mixer, Bo_ns::bffNoHeader);
    std::vector<std::uint32_t> blocks = Testing::TopLevelBlockIDs(bytes);
    // The ids are listed in the order written, which is not ascending: 14 comes before 2. Under
    // the values-only flag just block 1 is left, so the values live there and the other seven ids
    // belong to the rest of the mixer.
    EXPECT_EQ(blocks, (std::vector<std::uint32_t>{1, 14, 2, 15, 16, 17, 19, 26}));
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(mixer, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (std::vector<std::uint32_t>{1}));

    std::unique_ptr<TVirtualMixer> copy = NewMixer();
    // Write and read both pass bffNoHeader, so the two sides agree that the bytes start directly
    // with the blocks. The target has no defaults, and equality with the source must come from the
    // bytes.
    ASSERT_EQ(Read(bytes, *copy, Bo_ns::bffNoHeader), Bo_ns::frOk);
    // Equality is asked in both directions, so that a value or list which only one side looks at
    // cannot hide a difference.
    EXPECT_TRUE(copy->IsEqual(&mixer, nullptr));
    EXPECT_TRUE(mixer.IsEqual(copy.get(), nullptr));
    EXPECT_EQ(copy->GetLabel(), u"Studio");
    EXPECT_EQ(Number(*copy, u"FaderSpeed"), 9u);
    EXPECT_EQ(Number(*copy, u"PFL2_AFL"), 1u);
    EXPECT_EQ(Number(*copy, u"ssopVoiceMusicAssign"), 1u);
    EXPECT_EQ(copy->GetPGMRules()->Size(), 1u);
    EXPECT_EQ(copy->GetAMXGroups()->Size(), mixer.GetAMXGroups()->Size());
    // A changed value is told apart.
    (void)copy->SetPropValue(u"TalkAttenuation", 13u);
    // Changing one value from 12 to 13 must break the equality. Without this, an IsEqual that
    // always agreed would pass the checks above.
    EXPECT_FALSE(copy->IsEqual(&mixer, nullptr));
}

// Data before 8.2 keep the listening options in the option bytes: once the project is read
// they move into the PFL words; older data gain the automix groups and the default palette.
TEST_F(VirtualMixerTest, OlderDataAreConvertedOnceAfterLoading)
{
    struct TCase
    {
        const char* Name;
        // The version holds the main number in the top byte and the minor number in the next:
        // 0x08010000 is 8.1 and 0x08020000 is 8.2. The lower 16 bits order the builds of 8.0 used
        // below.
        std::uint32_t Version;
        std::uint8_t Options;
        std::uint8_t Options2;
        std::uint8_t ExpectedOptions;
        std::uint8_t ExpectedOptions2;
        std::uint32_t ExpectedPFL1;
        std::uint32_t ExpectedPFL2;
        std::uint32_t ExpectedGroups;
        bool PaletteQueued;
        std::uint32_t FlashOnReady;
    };
    // In the first row Options 0xFF keeps its top three bits, 0xE0, and its low five appear as
    // 0x1F in the PFL 1 word. Options2 0xFC keeps only 0x04. The rows around the build limits fix
    // two thresholds: groups are added at 0x08000040 but not at 0x08000041, and the palette is
    // still queued at 0x08000041 but no longer at 0x08006500.
    const TCase cases[] = {
        {"8.1: options converted", 0x08010000, 0xFF, 0xFC, 0xE0, 0x04, 0x1F, 0x6F, 0, false, 0},
        {"8.1: the old PFL 2 bit 7 is no flash", 0x08010000, 0x00, 0x80, 0x00, 0x00, 0x00, 0x20, 0,
         false, 0},
        {"8.1: the plain bits stay", 0x08010000, 0x40, 0x03, 0x40, 0x03, 0x00, 0x00, 0, false, 0},
        {"0x08000040: three automix groups", 0x08000040, 0xFF, 0xFC, 0xE0, 0x04, 0x1F, 0x6F, 3,
         true, 0},
        {"0x08000041: no groups, the palette", 0x08000041, 0, 0, 0, 0, 0, 0, 0, true, 0},
        {"0x08006500: neither", 0x08006500, 0, 0, 0, 0, 0, 0, 0, false, 0},
        {"8.2: no conversion, bit 7 is the flash", 0x08020000, 0xFF, 0xFC, 0xFF, 0x7C, 0, 0, 0,
         false, 1},
    };
    TVirtualMixer& source = AddMixer();
    // A new mixer holds the first palette, never the type's "(Don't Change)".
    const std::uint32_t palette = Number(source, u"DefaultPalette");
    // 255 is the marker put into each copy before the procedures run. If the default were also
    // 255, the palette check could not tell a conversion from none.
    ASSERT_NE(palette, 255u);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TVirtualMixer> copy = ReadOlder(source, c.Version, c.Options, c.Options2);
        // The helper read the data twice, so a count of 1 shows that a second read does not queue
        // the same conversion again. From 8.2 on nothing is queued.
        EXPECT_EQ(Queued(TVirtualMixer::OptionWordsVersion), c.Version < 0x08020000 ? 1u : 0u);
        EXPECT_EQ(Queued(TVirtualMixer::PaletteVersion), c.PaletteQueued ? 1u : 0u);
        (void)copy->SetPropValue(u"DefaultPalette", 255u);
        Project->RunAfterLoadProcs();
        EXPECT_EQ(copy->GetOptions(), c.ExpectedOptions);
        EXPECT_EQ(copy->GetOptions2(), c.ExpectedOptions2);
        EXPECT_EQ(copy->GetOptionsPFL1(), c.ExpectedPFL1);
        EXPECT_EQ(copy->GetOptionsPFL2(), c.ExpectedPFL2);
        EXPECT_EQ(copy->GetAMXGroups()->Size(), c.ExpectedGroups);
        // The marker 255 survives where no palette procedure was queued; where one was, the copy
        // ends with the palette of a new mixer.
        EXPECT_EQ(Number(*copy, u"DefaultPalette"), c.PaletteQueued ? palette : 255u);
        EXPECT_EQ(Number(*copy, u"FlashOnReady"), c.FlashOnReady);
        // The run empties the queue. All cases share one project, so a leftover entry would spoil
        // the next count and would point to a copy that is gone after this iteration.
        EXPECT_EQ(Queued(TVirtualMixer::OptionWordsVersion), 0u);
    }
}

TEST_F(VirtualMixerTest, FlashOnReadyIsKeptThroughASaveAndARead)
{
    TVirtualMixer& mixer = AddMixer();
    (void)mixer.SetPropValue(u"FlashOnReady", 1u);
    (void)mixer.SetPropValue(u"OptPGM2Follows", 1u);
    // The flash option does not appear in this getter although it is stored in bit 7 of the same
    // byte: only the 0x01 of OptPGM2Follows shows.
    EXPECT_EQ(mixer.GetOptions2(), 0x01);
    const Testing::TBytes bytes = Write(mixer);
    std::unique_ptr<TVirtualMixer> copy = NewMixer();
    ASSERT_EQ(Read(bytes, *copy), Bo_ns::frOk);
    EXPECT_EQ(Number(*copy, u"FlashOnReady"), 1u);
    EXPECT_EQ(Text(*copy, u"FlashOnReady"), "On");
    EXPECT_EQ(copy->GetOptions2(), 0x01);
    EXPECT_EQ(Number(*copy, u"OptPGM2Follows"), 1u);

    // Data of 8.1 with the same bytes: bit 7 was a PFL 2 option there.
    std::unique_ptr<TVirtualMixer> older = NewMixer();
    // The same mixer is written under an older version number. The stored byte is 0x01 plus 0x80
    // for the flash, that is 0x81. Read as 8.1, the 0x01 stays in Options2 and the 0x80 becomes
    // 0x20 in the PFL 2 word, leaving the flash off.
    ASSERT_EQ(Read(Write(mixer, 0, 0x08010000), *older), Bo_ns::frOk);
    Project->RunAfterLoadProcs();
    EXPECT_EQ(Number(*older, u"FlashOnReady"), 0u);
    EXPECT_EQ(older->GetOptionsPFL2(), 0x20u);
    EXPECT_EQ(older->GetOptions2(), 0x01);
}

TEST_F(VirtualMixerTest, TheTreeShowsConsolesOnlyInAFamilyDevice)
{
    TVirtualMixer& mixer = AddMixer();
    auto* carriers = dynamic_cast<Bo_ns::IBlockObject*>(mixer.GetKeyCarrierCollector());
    ASSERT_NE(carriers, nullptr);
    ASSERT_NE(mixer.GetConsoleNets(), nullptr);
    EXPECT_EQ(mixer.GetTreeChildCount(), 4);
    const std::vector<Bo_ns::IBlockObject*> family = {mixer.GetConsoleNets()->AsBO(),
                                                      mixer.GetFaderChannels()->AsBO(),
                                                      mixer.GetFaders()->AsBO(), carriers, nullptr};
    // The index runs one past the last child, so the closing null entry checks the upper bound.
    for (std::int32_t index = 0; index < 5; ++index)
        EXPECT_EQ(mixer.GetTreeChild(index), family[static_cast<std::size_t>(index)]) << index;
    EXPECT_EQ(mixer.GetTreeChild(-1), nullptr);

    auto* clone = dynamic_cast<IBaseDevice*>(Project->GetCloneDevices()->Insert(Bo_ns::END));
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->DeviceKind(), IBaseDevice::KindFamily);
    auto* other = dynamic_cast<TVirtualMixer*>(clone->GetVirtualMixers().Insert(Bo_ns::END));
    ASSERT_NE(other, nullptr);
    // Outside a family device there are five places instead of four, and the first two are null.
    // The fader channels move from index 1 to 2, so code that walks the tree must accept null
    // children and must not rely on fixed indexes.
    EXPECT_EQ(other->GetTreeChildCount(), 5);
    const std::vector<Bo_ns::IBlockObject*> elsewhere = {
        nullptr,
        nullptr,
        other->GetFaderChannels()->AsBO(),
        other->GetFaders()->AsBO(),
        dynamic_cast<Bo_ns::IBlockObject*>(other->GetKeyCarrierCollector()),
        nullptr};
    for (std::int32_t index = 0; index < 6; ++index)
        EXPECT_EQ(other->GetTreeChild(index), elsewhere[static_cast<std::size_t>(index)]) << index;
    // Ensures that the table holds real objects: null compared with null would pass in the loop
    // above.
    EXPECT_NE(elsewhere[2], nullptr);
}

TEST_F(VirtualMixerTest, TextsOfTheTalkSourcesAndTheConfigurationPart)
{
    TVirtualMixer& mixer = AddMixer();
    auto* talk1 = mixer.GetPropValue<Bo_ns::IQXMClass>(u"TalkSource1");
    auto* talk2 = mixer.GetPropValue<Bo_ns::IQXMClass>(u"TalkSource2");
    ASSERT_NE(talk1, nullptr);
    ASSERT_NE(talk2, nullptr);
    EXPECT_EQ(mixer.GetInfoText(talk1), u"Mixing Functions.Talk Source 1");
    EXPECT_EQ(mixer.GetInfoText(talk2), u"Mixing Functions.Talk Source 2");
    EXPECT_EQ(mixer.GetLabel(), u"Mixer 1");
    // Without a label of its own the mixer shows its default label.
    ASSERT_TRUE(mixer.SetLabel(u""));
    const UString unlabelled = mixer.GetLabel();
    // Brackets mark a default label. The inserted mixer had the label "Mixer 1" of its own; once
    // that is cleared, the same words come back as "(Mixer 1)".
    EXPECT_EQ(unlabelled, u"(Mixer 1)");
    EXPECT_EQ(mixer.GetInfoText(), unlabelled);
    // Only the talk sources have an info text of their own here. For ExtendChOn the call falls
    // back to the mixer's label.
    EXPECT_EQ(mixer.GetInfoText(mixer.GetPropValue<Bo_ns::IQXMClass>(u"ExtendChOn")), unlabelled);

    EXPECT_EQ(mixer.GetConfigPartName(), unlabelled);
    (void)mixer.SetLabel(u"Studio");
    EXPECT_EQ(mixer.GetInfoText(), u"Studio");
    IQVObject* device = Audio.GetDevice()->AsQVO();
    EXPECT_EQ(mixer.GetConfigPartName(false), u"Studio");
    // With true the name is preceded by the device's part and a dot; with false it is the mixer's
    // label alone. The next check makes sure the device's part is not empty, so the prefix is
    // really tested.
    EXPECT_EQ(mixer.GetConfigPartName(true), device->GetConfigPartName(true) + u".Studio");
    EXPECT_FALSE(device->GetConfigPartName(true).empty());

    Bo_ns::TObjectsList list(u"search", nullptr);
    EXPECT_TRUE(mixer.GetSearchProperties(list));
    std::vector<UString> names;
    for (std::uint32_t index = 0; index < list.Count(); ++index)
        names.push_back(list[index].GetCaption());
    EXPECT_EQ(names, (std::vector<UString>{u"TalkSource1", u"TalkSource2", u"ExtendChOn",
                                           u"AuthLogic1", u"AuthLogic2"}));
}

// The audio and logic id texts find a fader's position in its mixer's fader view and a mixer
// function in the mixer's block of thirty addresses.
TEST_F(VirtualMixerTest, IDTextsNameFadersAndFunctionsThroughTheMixer)
{
    TVirtualMixer& main = AddMixer();
    TLayer& first = AddLayer(0, 0);
    EXPECT_EQ(AudioText(first, false), "PreFader 1 A");
    EXPECT_EQ(AudioText(first, true), "Mixer 1.PreFader 1 A");

    TVirtualMixer& second = AddMixer();
    ASSERT_EQ(second.GetID(), 1u);
    (void)main.SetLabel(u"Main");
    (void)second.SetLabel(u"Aux");
    // A fader of the other mixer between the two of the first: each view counts its own.
    TLayer& other = AddLayer(1, 2);
    TLayer& next = AddLayer(0, 1);
    EXPECT_EQ(AudioText(first, false), "Main.PreFader 1 A");
    EXPECT_EQ(AudioText(other, false), "Aux.PreFader 1 C");
    EXPECT_EQ(AudioText(next, false), "Main.PreFader 2 B");
    // A fader that left every mixer has no position.
    ASSERT_TRUE(dynamic_cast<TFader*>(other.GetFader())->SetMixerID(7));
    EXPECT_EQ(AudioText(other, false), "PreFader 0 C");

    ILogicProviderID* faderSignals = next.GetLogicProvider(0, false);
    ASSERT_NE(faderSignals, nullptr);
    const std::string faderText = LogicText(faderSignals->GetLogicAddr(), false);
    EXPECT_TRUE(faderText.starts_with("Main.")) << faderText;
    EXPECT_TRUE(faderText.ends_with(" Fader 2 B")) << faderText;

    // The mixer functions lie at the block's first address and on.
    const std::uint32_t start = main.GetLogicProvider(0, true)->GetLogicAddr();
    const std::uint32_t otherStart = second.GetLogicProvider(0, true)->GetLogicAddr();
    ASSERT_NE(start, 0u);
    ASSERT_NE(otherStart, start);
    Bo_ns::IBOBaseVector& logics = *main.GetCombinedLogics();
    // The list must start empty, so that the two inserted logics get ids 0 and 1 and match the
    // offsets 10 and 11 used below.
    ASSERT_EQ(logics.Size(), 0u);
    auto* talk = dynamic_cast<TQVObject*>(logics.Insert(Bo_ns::END));
    auto* unnamed = dynamic_cast<TQVObject*>(logics.Insert(Bo_ns::END));
    ASSERT_NE(talk, nullptr);
    ASSERT_NE(unnamed, nullptr);
    ASSERT_EQ(talk->GetID(), 0u);
    (void)talk->SetLabel(u"Talk");
    struct TCase
    {
        std::uint32_t Address;
        bool WithMixer;
        const char* Expected;
    };
    // Offset 10 is the first combined logic and shows its label "Talk". The second, at offset 11,
    // has none and shows its id plus one, "CBL 2". Offset 17 is the last function of the block.
    // The other mixer answers "CBL 1" at its offset 10 although this test inserted no logic there.
    const TCase cases[] = {
        {start + 4, false, "Main.PFL2 On"},    {start + 17, false, "Main.Save Mixer Snapshot"},
        {start + 10, false, "Main.Talk"},      {start + 11, false, "Main.CBL 2"},
        {otherStart + 10, false, "Aux.CBL 1"}, {otherStart + 1, true, "Aux.Off Air"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LogicText(c.Address, c.WithMixer), c.Expected) << c.Address;
}

// The class registry makes a mixer without a parent for a copy: it reaches no device, its views
// show nothing, and it still reads what a mixer of a device wrote.
TEST_F(VirtualMixerTest, AMixerOutsideADeviceShowsNothing)
{
    TVirtualMixer& source = AddMixer();
    (void)AddLayer(0, 0);
    // The source's own view does count a fader, so the zero counts below come from the missing
    // device and not from an empty project.
    ASSERT_EQ(source.GetFaders()->Count(), 1u);
    // The unique_ptr owns the new mixer; the cast pointer below only borrows it and must not
    // outlive it.
    std::unique_ptr<Bo_ns::IQXMClass> made = TVirtualMixer::Create(nullptr, nullptr);
    auto* mixer = dynamic_cast<TVirtualMixer*>(made.get());
    ASSERT_NE(mixer, nullptr);
    ASSERT_EQ(Read(Write(source), *mixer), Bo_ns::frOk);
    EXPECT_EQ(mixer->GetDevice(), nullptr);
    // The views exist even without a device: callers get a usable object with count 0 and null
    // elements, not a null view.
    for (IQVRedirector* view :
         {mixer->GetConsoleNets(), mixer->GetFaders(), mixer->GetFaderChannels(),
          mixer->GetSumBuses(), mixer->GetCleanFeedBuses()}) {
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Count(), 0u);
        EXPECT_EQ(view->GetElement(0), nullptr);
    }
    EXPECT_EQ(mixer->GetKeyCarrierCollector()->GetTargetVector(), nullptr);
    // Without a device the tree has the same five places as in a device outside the family, with
    // null at index 0 and the faders at index 3.
    EXPECT_EQ(mixer->GetTreeChildCount(), 5);
    EXPECT_EQ(mixer->GetTreeChild(0), nullptr);
    EXPECT_EQ(mixer->GetTreeChild(3), mixer->GetFaders()->AsBO());
    EXPECT_EQ(mixer->GetDefaultUnit(10), nullptr);
    EXPECT_EQ(mixer->InsertCleanFeedBus(0, nullptr), nullptr);
    EXPECT_TRUE(mixer->GetConfigPartName(true).ends_with(mixer->GetLabel()));
    // The block of mixer functions belongs to the mixer itself and is there without a device.
    EXPECT_NE(mixer->GetLogicProvider(0, true), nullptr);
}

TEST_F(VirtualMixerTest, TheSnapshotGroupFollowsTheLabelWhileItMatches)
{
    TVirtualMixer& mixer = AddMixer();
    Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
    struct TCase
    {
        const char* Name;
        const char16_t* Group;  // set first, unless null
        const char16_t* Label;
        bool Changed;
        const char16_t* ExpectedGroup;
        std::size_t Records;
    };
    // The rows build on each other, as each starts with the label and group the previous one left.
    // A group found in the old label is replaced by the new label: "Stu" occurs in "Studio B", so
    // it becomes "Studio C". "News" does not occur in "Studio A" and stays.
    const TCase cases[] = {
        {"both empty: the group follows", nullptr, u"Studio", true, u"Studio", 1},
        {"the group in the label: it follows", nullptr, u"Studio A", true, u"Studio A", 1},
        {"unchanged: no step", nullptr, u"Studio A", false, u"Studio A", 0},
        {"another group stays", u"News", u"Studio B", true, u"News", 1},
        {"a group part of the label follows", u"Stu", u"Studio C", true, u"Studio C", 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Group)
            (void)mixer.SetPropValue(u"SnapshotGroup", UString(c.Group));
        // Taken after the group is set, so the undo step of that edit is not mistaken for one made
        // by the label.
        const Bo_ns::IUndoStep* before = undo.GetLastStep();
        bool changed = false;
        const std::vector<std::string> records =
            Testing::EditStepLabels(undo, [&] { changed = mixer.SetLabel(c.Label); });
        EXPECT_EQ(changed, c.Changed);
        EXPECT_EQ(mixer.GetLabel(), c.Label);
        EXPECT_EQ(mixer.GetPropertyText(u"SnapshotGroup", nullptr, u"?"), c.ExpectedGroup);
        if (c.Records == 0) {
            // Setting the label it already has returns false and adds no step: the last step is
            // still the same object.
            EXPECT_EQ(undo.GetLastStep(), before);
            continue;
        }
        // Must stop the test on a mismatch, since the next checks read records[0]. The count of 1
        // also shows that a group that follows gets no record of its own.
        ASSERT_EQ(records.size(), c.Records);
        const std::string tail = ".'Label'='" + Platform::UStringToUtf8(c.Label) + "'";
        EXPECT_EQ(records[0].rfind("Set '", 0), 0u) << records[0];
        EXPECT_TRUE(records[0].ends_with(tail)) << records[0];
    }
    // The one record brings back the label and the group that followed it.
    undo.Undo();
    // The last row changed "Studio B" to "Studio C" and "Stu" along with it; one undo restores
    // both. "Stu" is again part of the label, so the group would follow the next change, while
    // "Other" would not.
    EXPECT_EQ(mixer.GetLabel(), u"Studio B");
    EXPECT_EQ(mixer.GetPropertyText(u"SnapshotGroup", nullptr, u"?"), u"Stu");
    EXPECT_TRUE(mixer.SnapshotGroupFollowsLabel());
    (void)mixer.SetPropValue(u"SnapshotGroup", UString(u"Other"));
    EXPECT_FALSE(mixer.SnapshotGroupFollowsLabel());
}

}  // namespace
