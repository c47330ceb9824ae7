/*
 * Drives layers through their faders and channels and checks their texts, logic and pot providers,
 * plug-in list, pool sharing, insert source and stored form. Most tests let a fader create the
 * layer by giving it a channel, then edit the plug-ins and read the list back as plain IDs. Layers
 * whose channels share an input pool keep equal plug-in lists, both when a layer gets its channel
 * and when one of them is edited later.
 */
#include "../Audio/AudioFixture.h"

#include <Platform/Text/CaseMapping.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;

// The helpers build the chain from fader and channel to layer and throw where a link is missing,
// so the tests can work with references.
class LayerTest : public AudioFixture
{
protected:
    TFader& MakeFader()
    {
        auto* fader = dynamic_cast<TFader*>(&Append(*Audio.GetFaders()));
        if (!fader)
            throw std::runtime_error("no fader");
        return *fader;
    }

    TFaderCh& MakeChannel()
    {
        auto* channel = dynamic_cast<TFaderCh*>(&Append(*Audio.GetFaderChs()));
        if (!channel)
            throw std::runtime_error("no fader channel");
        return *channel;
    }

    // Creates a new channel for the layer, because a layer comes into being when a channel is set
    // on its number. Two calls therefore give two independent layers.
    TLayer& MakeLayer(TFader& fader, std::uint32_t number)
    {
        if (!fader.SetLayerFaderCh(number, &MakeChannel(), nullptr))
            throw std::runtime_error("no layer");
        auto* layer = dynamic_cast<TLayer*>(fader.GetLayers()->AsVector()->GetByID(number));
        if (!layer)
            throw std::runtime_error("no layer");
        return *layer;
    }

    // Runs the action as one edit operation and returns the labels of its undo records. Without a
    // last step the result is empty.
    std::vector<std::string> UndoTexts(const std::function<void()>& action)
    {
        Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
        undo.BeginEditOperation();
        action();
        undo.EndEditOperation(u"step");
        std::vector<std::string> texts;
        if (auto* step = static_cast<Bo_ns::TUndoStep*>(undo.GetLastStep()))
            for (const auto& record : step->Records)
                texts.push_back(Platform::UStringToUtf8(record->Label));
        return texts;
    }

    /// A channel of the input pool (none: 0).
    TFaderCh& PoolChannel(std::uint32_t pool)
    {
        TFaderCh& channel = MakeChannel();
        // The pool is set before the channel is put on a layer, since that is the moment when the
        // layer takes the plug-ins of the pool.
        if (pool != 0) {
            Bo_ns::TQXMPropertyData value;
            if (!channel.GetPropertyValue(u"Pool", value))
                throw std::runtime_error("no pool property");
            auto* reference = dynamic_cast<Bo_ns::IItemIDRefBase*>(value.AsObject());
            if (!reference || !reference->SetID(pool, true))
                throw std::runtime_error("no pool");
        }
        return channel;
    }

    // Takes a channel prepared by the caller, for tests in which its pool or its owner matters.
    static TLayer& LayerWith(TFader& fader, std::uint32_t number, TFaderCh& channel)
    {
        if (!fader.SetLayerFaderCh(number, &channel, nullptr))
            throw std::runtime_error("no layer");
        auto* layer = dynamic_cast<TLayer*>(fader.GetLayers()->AsVector()->GetByID(number));
        if (!layer)
            throw std::runtime_error("no layer");
        return *layer;
    }

    // Flattens the list to its IDs in order, so that one comparison covers content, order and
    // length.
    static std::vector<std::uint32_t> Plugins(TLayer& layer)
    {
        std::vector<std::uint32_t> ids;
        for (const auto& entry : layer.GetDSPPluginIDs())
            ids.push_back(entry.GetValue());
        return ids;
    }
};

TEST_F(LayerTest, TheInfoTextEndsWithTheLayerLetter)
{
    TFader& fader = MakeFader();
    const Platform::UString faderText = fader.GetInfoText();
    // The letter follows the fader's text directly, and number 0 is A.
    EXPECT_EQ(MakeLayer(fader, 0).GetInfoText(), faderText + u"A");
    TLayer& third = MakeLayer(fader, 2);
    // Number 2 is C although the fader has just two layers: the letter comes from the number, not
    // from the position.
    EXPECT_EQ(third.GetInfoText(), faderText + u"C");
    EXPECT_EQ(third.GetLabel(), third.GetInfoText());
    EXPECT_EQ(third.GetTypeText(), u"Layer");
    // The layer reports the mixer of its fader, which is why setting one on the layer itself is
    // refused.
    EXPECT_EQ(third.GetMixerID(), fader.GetMixerID());
    EXPECT_FALSE(third.SetMixerID(3));
}

TEST_F(LayerTest, ALayerWithoutFaderAnswersNoMixer)
{
    TLayer alone(nullptr, 1);
    // With no fader to ask, the layer answers 255 as the ID and null as the mixer.
    EXPECT_EQ(alone.GetMixerID(), 255u);
    EXPECT_EQ(alone.GetVirtualMixer(), nullptr);
    EXPECT_EQ(alone.GetInfoText(), u"B");
}

TEST_F(LayerTest, LogicProvidersWithAndWithoutAllocating)
{
    TLayer& layer = MakeLayer(MakeFader(), 0);
    // The flag changes what is counted: 1 provider with it and 3 without it.
    EXPECT_EQ(layer.GetLogicProviderCount(true), 1);
    EXPECT_EQ(layer.GetLogicProviderCount(false), 3);
    ILogicProviderID* base = layer.GetLogicProvider(0, true);
    ASSERT_NE(base, nullptr);
    for (std::int32_t index : {0, 1, 2})
        EXPECT_NE(layer.GetLogicProvider(index, false), nullptr) << index;
    // Index 0 names different objects in the two modes, so an index is meaningful just together
    // with its flag.
    EXPECT_NE(layer.GetLogicProvider(0, false), base);
    // With three providers the valid indexes are 0 to 2; the next one gives null instead of
    // failing.
    EXPECT_EQ(layer.GetLogicProvider(3, false), nullptr);
    EXPECT_EQ(layer.GetPotProviderCount(0), 1u);
    EXPECT_NE(layer.GetPotProvider(0, 0), nullptr);
}

TEST_F(LayerTest, PluginEditsRecordTheirStepsAndCount)
{
    TLayer& layer = MakeLayer(MakeFader(), 0);
    ASSERT_NE(layer.AddDSPPlugin(5), nullptr);
    ASSERT_NE(layer.AddDSPPlugin(7), nullptr);
    // Inserting 5 at index 1 of {5, 7} puts it in front of the 7, which gives {5, 5, 7}.
    std::uint32_t at = 1;
    EXPECT_THAT(UndoTexts([&] { EXPECT_TRUE(layer.InsertDSPPlugin(at, 5)); }),
                testing::Contains(testing::StartsWith("Insert DSP Plugin")));
    EXPECT_EQ(Plugins(layer), (std::vector<std::uint32_t>{5, 5, 7}));
    EXPECT_EQ(layer.CountDSPPlugin(5), 2u);
    // 261 equals 5 in its low eight bits, so this fails if the ID is cut to a byte before
    // comparing.
    EXPECT_EQ(layer.CountDSPPlugin(5 + 256), 0u);
    std::uint32_t from = 2;
    std::uint32_t to = 0;
    // Moves the entry at index 2 to index 0 and shifts the others back: {5, 5, 7} becomes {7, 5,
    // 5}.
    EXPECT_THAT(UndoTexts([&] { EXPECT_TRUE(layer.SortDSPPlugins(from, to)); }),
                testing::Contains(testing::StartsWith("Sort DSP Plugins")));
    EXPECT_EQ(Plugins(layer), (std::vector<std::uint32_t>{7, 5, 5}));
    std::uint32_t first = 0;
    EXPECT_THAT(UndoTexts([&] { EXPECT_TRUE(layer.RemoveDSPPlugin(first)); }),
                testing::Contains(testing::StartsWith("Remove DSP Plugin")));
    // Index 0 has just been removed, leaving {5, 5}. Removing by ID takes out one match, so a
    // single 5 remains; an ID that is not in the list gives false.
    EXPECT_TRUE(layer.RemoveDSPPluginID(5));
    EXPECT_FALSE(layer.RemoveDSPPluginID(9));
    EXPECT_EQ(Plugins(layer), (std::vector<std::uint32_t>{5}));
}

TEST_F(LayerTest, EditsOutsideTheListStayInsideIt)
{
    TLayer& layer = MakeLayer(MakeFader(), 0);
    (void)layer.AddDSPPlugin(5);
    (void)layer.AddDSPPlugin(7);
    // Has to exist before the edit, so that the message about the index is captured.
    TCapturedFormatter log{u"-debug:0x2001"};
    std::uint32_t beyond = 9;
    // Index 9 lies behind the two entries: the call still returns true, logs one message and
    // leaves the list alone.
    EXPECT_TRUE(layer.RemoveDSPPlugin(beyond));
    EXPECT_EQ(log.TailsFrom("Index out of range while accessing").size(), 1u);
    EXPECT_EQ(Plugins(layer), (std::vector<std::uint32_t>{5, 7}));
    // An insert behind the end appends, so the 3 becomes the third entry and not the tenth.
    EXPECT_TRUE(layer.InsertDSPPlugin(beyond, 3));
    EXPECT_EQ(Plugins(layer), (std::vector<std::uint32_t>{5, 7, 3}));
    // The list's range-checked read refuses a run that starts behind its end.
    std::uint32_t front = 0;
    EXPECT_THROW((void)layer.SortDSPPlugins(beyond, front), std::out_of_range);
    // The throw comes before the list is changed, so the order is intact.
    EXPECT_EQ(Plugins(layer), (std::vector<std::uint32_t>{5, 7, 3}));
}

TEST_F(LayerTest, PoolProcessingsCopyOnlyFromALayer)
{
    TFader& fader = MakeFader();
    TLayer& source = MakeLayer(fader, 0);
    TLayer& target = MakeLayer(fader, 1);
    (void)source.AddDSPPlugin(3);
    (void)source.AddDSPPlugin(4);
    // Null as the source gives null back; a layer as the source gives a result and an undo record.
    EXPECT_EQ(target.UpdatePoolProcessings(nullptr), nullptr);
    EXPECT_THAT(UndoTexts([&] { EXPECT_NE(target.UpdatePoolProcessings(&source), nullptr); }),
                testing::Contains(testing::StartsWith("UpdatePoolProcessings")));
    EXPECT_EQ(Plugins(target), (std::vector<std::uint32_t>{3, 4}));
}

TEST_F(LayerTest, NoFaderChannelEmptiesThePlugins)
{
    TLayer& layer = MakeLayer(MakeFader(), 0);
    (void)layer.AddDSPPlugin(3);
    ASSERT_NE(layer.GetFaderCh(), nullptr);
    // ID 0 stands for no channel. Taking the channel away also drops the plug-in entered above.
    ASSERT_TRUE(layer.SetFaderChID(0));
    EXPECT_EQ(layer.GetFaderCh(), nullptr);
    EXPECT_TRUE(Plugins(layer).empty());
}

TEST_F(LayerTest, ValuesOnlyLeavesThePluginsAndSignalsOut)
{
    TLayer& layer = MakeLayer(MakeFader(), 0);
    // Flags 0 are expected to write all three names in this order, values-only just the first.
    for (const auto& [flags, expected] : {std::pair<std::uint16_t, std::vector<std::u16string>>{
                                              0, {u"BASELOGICPROVIDERID", u"DSPFCTS", u"&APIDS"}},
                                          {Bo_ns::bffValuesOnly, {u"BASELOGICPROVIDERID"}}}) {
        Testing::TTapeFilter tape(Bo_ns::ioWrite);
        tape.SetFlags(flags);
        Bo_ns::TBlockFilter* filter = &tape;
        layer.DoIOObject(filter);
        std::vector<std::u16string> names;
        // Keeps the three names under test and passes over other entries, so the check does not
        // depend on what else a layer writes.
        for (const Testing::TTapeEntry& entry : tape.Tape)
            if (const auto name = Platform::UpperCase(entry.Name);
                name == u"BASELOGICPROVIDERID" || name == u"DSPFCTS" || name == u"&APIDS")
                names.push_back(name);
        EXPECT_EQ(names, expected) << flags;
    }
}

TEST_F(LayerTest, ReleasingGivesTheSignalsAndThePotBack)
{
    TLayer& layer = MakeLayer(MakeFader(), 0);
    ASSERT_GT(layer.GetProviderCount(), 0u);
    EXPECT_EQ(layer.GetPotProvider(0, 0)->GetCount(), 1u);
    // Gives back the signal ranges and the pot together. The pot provider itself still answers
    // afterwards; just its count drops from 1 to 0.
    layer.ReleaseIDs();
    EXPECT_EQ(layer.GetProviderCount(), 0u);
    EXPECT_EQ(layer.GetPotProvider(0, 0)->GetCount(), 0u);
    // Takes both again, so a release can be undone by another InitIDs.
    layer.InitIDs();
    EXPECT_GT(layer.GetProviderCount(), 0u);
    EXPECT_EQ(layer.GetPotProvider(0, 0)->GetCount(), 1u);
}

TEST_F(LayerTest, APooledChannelTakesThePluginsOfItsPool)
{
    // Both pools are added before channels refer to them by number.
    Audio.AddInputPool(1, u"Pool 1");
    Audio.AddInputPool(2, u"Pool 2");
    TLayer& first = LayerWith(MakeFader(), 0, PoolChannel(1));
    (void)first.AddDSPPlugin(3);
    (void)first.AddDSPPlugin(4);
    // The layer of the second pool and the one without a pool serve as controls: neither list may
    // change in what follows.
    TLayer& otherPool = LayerWith(MakeFader(), 0, PoolChannel(2));
    (void)otherPool.AddDSPPlugin(9);

    TFader& fader = MakeFader();
    TLayer& unpooled = LayerWith(fader, 0, PoolChannel(0));
    (void)unpooled.AddDSPPlugin(7);
    EXPECT_EQ(Plugins(unpooled), (std::vector<std::uint32_t>{7}));

    // No plug-in is added to this layer by hand. It gets {3, 4} from the first layer of pool 1
    // when its channel is set.
    TLayer& pooled = LayerWith(fader, 1, PoolChannel(1));
    EXPECT_EQ(Plugins(pooled), (std::vector<std::uint32_t>{3, 4}));
    EXPECT_EQ(Plugins(otherPool), (std::vector<std::uint32_t>{9}));

    // An edit of one layer of the pool reaches the others.
    std::uint32_t at = 0;
    // The insert turns {3, 4} into {5, 3, 4} on the edited layer, and the record shows that the
    // result was copied on to the pool.
    EXPECT_THAT(UndoTexts([&] { EXPECT_TRUE(first.InsertDSPPlugin(at, 5)); }),
                testing::Contains(testing::StartsWith("UpdatePoolProcessings")));
    EXPECT_EQ(Plugins(pooled), (std::vector<std::uint32_t>{5, 3, 4}));
    EXPECT_EQ(Plugins(otherPool), (std::vector<std::uint32_t>{9}));
    EXPECT_EQ(Plugins(unpooled), (std::vector<std::uint32_t>{7}));
}

TEST_F(LayerTest, TheInsertSourceIsTheFirstSignalOfItsSource)
{
    TFader& fader = MakeFader();
    TLayer& layer = MakeLayer(fader, 0);
    TLayer& other = MakeLayer(fader, 1);
    IAudioIDProvider* range = other.GetProvider(0);
    ASSERT_NE(range, nullptr);
    TAudioID second(Project.get(), range, TAudioID::DefaultFlags);
    second.ReInit(range, range->GetDataAddr());
    // Points at the second channel of the range, to show that the property does not keep this
    // choice.
    second.SetSubChannel(1);
    ASSERT_GE(layer.SetPropValue(u"InsertSource", static_cast<Bo_ns::IQXMClass*>(&second)), 0);
    TAudioID* insert = layer.GetAudioIDProperty(u"InsertSource");
    ASSERT_NE(insert, nullptr);
    // The value was set with sub-channel 1 but is held as sub-channel 0, the start of the other
    // layer's range.
    EXPECT_EQ(insert->GetSubChannel(), 0u);
    EXPECT_EQ(insert->GetValue(), range->GetDataAddr());

    // Returns the insert source to the first signal of the layer itself. The pointer fetched above
    // is used again and shows the new value.
    layer.ResetInsertSource();
    EXPECT_EQ(insert->GetValue(), layer.GetProvider(0)->GetDataAddr());
}

TEST_F(LayerTest, ALayerReadBackIsEqualWithItsPot)
{
    TLayer& layer = MakeLayer(MakeFader(), 0);
    (void)layer.AddDSPPlugin(12);
    // The copy lives in the target with a fader and a channel of its own, as a layer needs both to
    // exist.
    auto* fader = dynamic_cast<TFader*>(&Append(*Target.GetFaders()));
    ASSERT_NE(fader, nullptr);
    auto* channel = dynamic_cast<TFaderCh*>(&Append(*Target.GetFaderChs()));
    ASSERT_NE(channel, nullptr);
    TLayer& copy = LayerWith(*fader, 0, *channel);
    // Gives up the signals and the pot taken on creation, so that what the copy holds afterwards
    // comes from the read.
    copy.ReleaseIDs();
    ASSERT_EQ(Read(Write(layer), copy), Bo_ns::frOk);
    EXPECT_TRUE(copy.IsEqual(&layer, nullptr));
    EXPECT_EQ(Plugins(copy), (std::vector<std::uint32_t>{12}));
    // InitIDs is not called after the release, so the count of 1 shows that reading took the pot
    // again.
    EXPECT_EQ(copy.GetPotProvider(0, 0)->GetCount(), 1u);
}

}  // namespace
