/*
 * Puts fader channels on numbered layers of faders through SetLayerFaderCh and checks which layers
 * exist afterwards, which processing they carry and which undo records the step leaves. The same
 * call creates a layer, gives an existing one another channel or, with a null channel, removes it.
 * Further tests cover the info texts, the values-only output and the pair OnIDChanging and
 * OnIDChanged, which has to enclose a change of the layers' signals for their users to follow.
 */
#include "../Audio/AudioFixture.h"

#include <Platform/Text/CaseMapping.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;

// Faders and channels are appended to the vectors of the fixture's audio object, so tests can
// combine several of them freely. The helpers throw instead of returning null, which lets the
// tests work with references.
class FaderTest : public AudioFixture
{
protected:
    TFader& NewFader()
    {
        auto* fader = dynamic_cast<TFader*>(&Append(*Audio.GetFaders()));
        if (!fader)
            throw std::runtime_error("no fader");
        return *fader;
    }

    TFaderCh& NewFaderChannel()
    {
        auto* channel = dynamic_cast<TFaderCh*>(&Append(*Audio.GetFaderChs()));
        if (!channel)
            throw std::runtime_error("no fader channel");
        return *channel;
    }

    // Looks the layer up by its number, not by its position in the vector: a fader whose sole
    // layer is number 2 has one entry. Null means that there is no such layer.
    static TLayer* LayerOf(TFader& fader, std::uint32_t number)
    {
        return dynamic_cast<TLayer*>(fader.GetLayers()->AsVector()->GetByID(number));
    }

    /// The texts of the undo records the action leaves in one edit operation.
    std::vector<std::string> Texts(const std::function<void()>& action)
    {
        // The action runs between begin and end, so that the records of its nested edits gather in
        // one step that can be read as a whole.
        Bo_ns::IUndoManager& undo = *Project->GetUndoManager();
        undo.BeginEditOperation();
        action();
        undo.EndEditOperation(u"step");
        std::vector<std::string> texts;
        // The records are a member of the concrete step type, hence the downcast. Without a last
        // step the list stays empty.
        if (auto* step = static_cast<Bo_ns::TUndoStep*>(undo.GetLastStep()))
            for (const auto& record : step->Records)
                texts.push_back(Platform::UStringToUtf8(record->Label));
        return texts;
    }
};

TEST_F(FaderTest, AChannelMovesFromOneFaderToAnother)
{
    TFader& first = NewFader();
    TFader& second = NewFader();
    EXPECT_NE(first.GetID(), second.GetID());
    EXPECT_EQ(first.GetTypeText(), u"Fader");
    EXPECT_EQ(first.GetMixerID(), 255u);
    TFaderCh& channel = NewFaderChannel();
    // The fader has no layers yet, so setting a channel on number 0 creates that layer.
    ASSERT_TRUE(first.SetLayerFaderCh(0, &channel, nullptr));
    EXPECT_EQ(first.GetLayerFaderCh(0), static_cast<IFaderCh*>(&channel));
    // Starts at a value that is not expected back, so the 0 below proves that FindFader wrote its
    // out parameter.
    std::uint32_t layer = 9;
    EXPECT_EQ(channel.FindFader(layer), static_cast<IFader*>(&first));
    EXPECT_EQ(layer, 0u);

    // Moving the channel from layer 0 of the first fader to layer 1 of the second is one call on
    // the target; the source fader is not touched by the test.
    const std::vector<std::string> texts =
        Texts([&] { EXPECT_TRUE(second.SetLayerFaderCh(1, &channel, nullptr)); });
    EXPECT_THAT(texts, testing::Contains(testing::StartsWith("Delete Layer")));
    EXPECT_THAT(texts, testing::Contains(testing::StartsWith("Insert Layer")));
    // The layer that lost its channel is gone, not left behind without one.
    EXPECT_EQ(LayerOf(first, 0), nullptr);
    ASSERT_NE(LayerOf(second, 1), nullptr);
    EXPECT_EQ(second.GetLayerFaderCh(1), static_cast<IFaderCh*>(&channel));
    EXPECT_EQ(channel.FindFader(layer), static_cast<IFader*>(&second));
    EXPECT_EQ(layer, 1u);
    EXPECT_EQ(LayerOf(second, 1)->GetFader(), static_cast<IFader*>(&second));
}

TEST_F(FaderTest, AnExistingLayerTakesTheChannelWithTheSourceProcessing)
{
    TFader& fader = NewFader();
    // Layer 2 exists with a channel of its own before the step under test, so the later call has
    // to reuse it.
    ASSERT_TRUE(fader.SetLayerFaderCh(2, &NewFaderChannel(), nullptr));
    TFader& source = NewFader();
    ASSERT_TRUE(source.SetLayerFaderCh(0, &NewFaderChannel(), nullptr));
    TLayer* from = LayerOf(source, 0);
    ASSERT_NE(from, nullptr);
    // Two entries give the source a plug-in list whose size can be recognised in the target
    // afterwards.
    from->GetDSPPluginIDs().Resize(2, Qxmdspinfo_ns::TDSPPluginID(61));

    TFaderCh& next = NewFaderChannel();
    const std::vector<std::string> texts =
        Texts([&] { EXPECT_TRUE(fader.SetLayerFaderCh(2, &next, from)); });
    // The layer is kept and its channel replaced, so there is no insert record; the record checked
    // next comes from copying the source's plug-ins.
    EXPECT_THAT(texts, testing::Not(testing::Contains(testing::StartsWith("Insert Layer"))));
    EXPECT_THAT(texts, testing::Contains(testing::StartsWith("UpdatePoolProcessings")));
    EXPECT_EQ(fader.GetLayers()->AsVector()->Size(), 1u);
    EXPECT_EQ(fader.GetLayerFaderCh(2), static_cast<IFaderCh*>(&next));
    // The two entries of the source have arrived: the third argument of SetLayerFaderCh decides
    // whose processing the layer takes over.
    EXPECT_EQ(LayerOf(fader, 2)->GetDSPPluginIDs().Size(), 2u);
}

TEST_F(FaderTest, TheLayerTheChannelLeavesHandsOnNoProcessing)
{
    // The source layer is the one the move deletes; it must be known as gone before a new
    // layer can take its place in memory.
    TFader& source = NewFader();
    TFaderCh& channel = NewFaderChannel();
    ASSERT_TRUE(source.SetLayerFaderCh(0, &channel, nullptr));
    // Valid just until the move below, which deletes this layer; afterwards the test looks the
    // layer up by number again.
    TLayer* from = LayerOf(source, 0);
    ASSERT_NE(from, nullptr);
    from->GetDSPPluginIDs().Resize(2, Qxmdspinfo_ns::TDSPPluginID(61));
    TFader& target = NewFader();

    const std::vector<std::string> texts =
        Texts([&] { EXPECT_TRUE(target.SetLayerFaderCh(1, &channel, from)); });
    // Nothing may be copied from the deleted layer, so unlike in the previous test no such record
    // appears.
    EXPECT_THAT(texts,
                testing::Not(testing::Contains(testing::StartsWith("UpdatePoolProcessings"))));
    EXPECT_EQ(LayerOf(source, 0), nullptr);
    ASSERT_NE(LayerOf(target, 1), nullptr);
    // The new layer starts with an empty plug-in list although the passed layer had two entries.
    EXPECT_EQ(LayerOf(target, 1)->GetDSPPluginIDs().Size(), 0u);
    EXPECT_EQ(target.GetLayerFaderCh(1), static_cast<IFaderCh*>(&channel));
}

TEST_F(FaderTest, RemovingFromAMissingLayerChangesNothing)
{
    TFader& fader = NewFader();
    ASSERT_TRUE(fader.SetLayerFaderCh(0, &NewFaderChannel(), nullptr));
    // Removing what is not there counts as success; the layer count stays 1 and no layer 3 is
    // created.
    EXPECT_TRUE(fader.SetLayerFaderCh(3, nullptr, nullptr));
    EXPECT_EQ(fader.GetLayers()->AsVector()->Size(), 1u);
    EXPECT_EQ(fader.GetLayerFaderCh(3), nullptr);
    // A null channel on an existing layer removes the layer itself, which takes the count from 1
    // to 0.
    EXPECT_TRUE(fader.SetLayerFaderCh(0, nullptr, nullptr));
    EXPECT_EQ(fader.GetLayers()->AsVector()->Size(), 0u);
}

TEST_F(FaderTest, InfoTextsNameTheLayer)
{
    TFader& fader = NewFader();
    ASSERT_TRUE(fader.SetLayerFaderCh(1, &NewFaderChannel(), nullptr));
    TLayer* layer = LayerOf(fader, 1);
    ASSERT_NE(layer, nullptr);
    const Platform::UString label = fader.GetLabel();
    // Layer numbers count from 0 for A, so number 1 adds a blank and B.
    EXPECT_EQ(fader.GetInfoText(layer), label + u" B");
    Bo_ns::TQXMPropertyData insert;
    ASSERT_TRUE(layer->GetPropertyValue(u"InsertSource", insert));
    auto* insertSource = dynamic_cast<IQVObject*>(insert.AsObject());
    // The longer text is checked just when the property's value is a QV object that can be passed
    // to GetInfoText.
    if (insertSource) {
        EXPECT_EQ(fader.GetInfoText(insertSource), label + u" B Fixed Insert");
    }
    // An object that does not belong to a layer of the fader gets the plain label, and so does
    // null.
    EXPECT_EQ(fader.GetInfoText(&Audio), label);
    EXPECT_EQ(fader.GetInfoText(nullptr), label);
}

TEST_F(FaderTest, UsersOfTheLayerSignalsFollowAnIDChange)
{
    TFader& fader = NewFader();
    TFaderCh& first = NewFaderChannel();
    TFaderCh& second = NewFaderChannel();
    TFaderCh& third = NewFaderChannel();
    for (auto [number, channel] :
         {std::pair<std::uint32_t, TFaderCh*>{0, &first}, {1, &second}, {2, &third}})
        ASSERT_TRUE(fader.SetLayerFaderCh(number, channel, nullptr));
    // Layer 1 holds no signals.
    LayerOf(fader, 1)->GetProviderList().Clear();
    // Answers 0 for a layer without a provider. The checks below rule that value out, so a missing
    // range cannot pass for a signal.
    const auto firstSignal = [&fader](std::uint32_t number) {
        IAudioIDProvider* range = LayerOf(fader, number)->GetProvider(0);
        return range ? range->GetDataAddr() : 0u;
    };
    const std::uint32_t old0 = firstSignal(0);
    const std::uint32_t old2 = firstSignal(2);
    ASSERT_NE(old0, 0u);
    ASSERT_NE(old2, 0u);
    // Users of the first signals of layers 0 and 2.
    TFaderCh& userOf0 = NewFaderChannel();
    TFaderCh& userOf2 = NewFaderChannel();
    // Makes the user's Source name the first signal of the layer, the value that firstSignal
    // reports for it. A negative result of SetPropValue counts as failure.
    const auto use = [this](TFaderCh& user, TLayer& layer) {
        IAudioIDProvider* range = layer.GetProvider(0);
        TAudioID signal(Project.get(), range, TAudioID::DefaultFlags);
        signal.ReInit(range, range->GetDataAddr());
        return user.SetPropValue(u"Source", static_cast<Bo_ns::IQXMClass*>(&signal)) >= 0;
    };
    ASSERT_TRUE(use(userOf0, *LayerOf(fader, 0)));
    ASSERT_TRUE(use(userOf2, *LayerOf(fader, 2)));
    ASSERT_EQ(userOf0.GetSource()->GetValue(), old0);

    ASSERT_EQ(userOf2.GetSource()->GetValue(), old2);
    // A renumbering that leaves the layers' signals where they are changes no user.
    std::uint32_t newID = fader.GetID() + 1;
    // The test announces the new ID without changing the fader's own. The two calls have to come
    // in this order, as the second works with what held at the first.
    fader.OnIDChanging(fader.GetID(), newID);
    fader.OnIDChanged(fader.GetID(), newID);
    EXPECT_EQ(userOf0.GetSource()->GetValue(), old0);
    EXPECT_EQ(userOf2.GetSource()->GetValue(), old2);
    // The emptied layer goes through both calls without gaining a range.
    EXPECT_EQ(LayerOf(fader, 1)->GetProviderCount(), 0u);

    // Layers 0 and 2 take other signals while the fader is renumbered; their users follow.
    TFader& spare = NewFader();
    ASSERT_TRUE(spare.SetLayerFaderCh(0, &NewFaderChannel(), nullptr));
    // Indexed by layer number. Entry 1 stays null because the loop below visits just 0 and 2.
    TFaderCh* spareChannels[] = {&NewFaderChannel(), nullptr, &NewFaderChannel()};
    fader.OnIDChanging(fader.GetID(), newID);
    // The order matters: clearing frees the old range, the spare layer occupies it, and
    // SetDefaults then has to find another one. Layer 0 of the spare fader is taken, so numbers 0
    // and 2 use its layers 1 and 3.
    for (std::uint32_t number : {0u, 2u}) {
        LayerOf(fader, number)->GetProviderList().Clear();
        // Another layer takes the old signals.
        ASSERT_TRUE(spare.SetLayerFaderCh(number + 1, spareChannels[number], nullptr));
        LayerOf(fader, number)->SetDefaults();
    }
    const std::uint32_t new0 = firstSignal(0);
    const std::uint32_t new2 = firstSignal(2);
    // Unless the addresses differ, the final comparison could not tell a user that followed from
    // one that stayed.
    ASSERT_NE(new0, old0);
    ASSERT_NE(new2, old2);
    // The users lost their signals with the old ranges; they name them again.
    (void)userOf0.GetSource()->SetValue(old0);
    (void)userOf2.GetSource()->SetValue(old2);
    // The layers hold their new ranges by now, so a user that names old0 is moved to new0, and one
    // that names old2 to new2.
    fader.OnIDChanged(fader.GetID(), newID);
    EXPECT_EQ(userOf0.GetSource()->GetValue(), new0);
    EXPECT_EQ(userOf2.GetSource()->GetValue(), new2);
}

TEST_F(FaderTest, ValuesOnlyWritesTheValuesBlock)
{
    TFader& fader = NewFader();
    ASSERT_TRUE(fader.SetLayerFaderCh(0, &NewFaderChannel(), nullptr));
    // Pairs the filter flags with the names expected in the output: flags 0 write the mixer ID and
    // then the layers, values-only leaves the layers out.
    for (const auto& [flags, expected] :
         {std::pair<std::uint16_t, std::vector<std::u16string>>{0, {u"MIXERID", u"&LAYERS"}},
          {Bo_ns::bffValuesOnly, {u"MIXERID"}}}) {
        // The filter keeps the written entries in memory, so their names can be read without a
        // file.
        Testing::TTapeFilter tape(Bo_ns::ioWrite);
        tape.SetFlags(flags);
        Bo_ns::TBlockFilter* filter = &tape;
        fader.DoIOObject(filter);
        std::vector<std::u16string> names;
        for (const Testing::TTapeEntry& entry : tape.Tape)
            names.push_back(Platform::UpperCase(entry.Name));
        // Comparing whole vectors also checks the order and that no further entry was written.
        EXPECT_EQ(names, expected) << flags;
    }
}

}  // namespace
