/*
 * Checks how the audio system counts and walks the layers of its faders. Each test appends faders,
 * puts new fader channels on chosen layers and compares the totals. Used layers are counted per
 * fader, while layer numbers count once however many faders use them.
 */
#include "AudioOperationsFixture.h"

#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Mixers/Fader.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace {

using namespace Qvd_ns;

class AudioLayersTest : public Testing::AudioOperationsFixture
{
protected:
    TFader& NewFader()
    {
        auto* fader = dynamic_cast<TFader*>(&Append(*ListingAudio.GetFaders()));
        if (!fader)
            throw std::runtime_error("no fader");
        return *fader;
    }
    // Each call makes a new fader channel, so no channel sits on two layers.
    void Occupy(TFader& fader, std::uint32_t layer)
    {
        if (!fader.SetLayerFaderCh(layer, &NewFaderCh(ListingAudio), nullptr))
            throw std::runtime_error("no layer");
    }
};

TEST_F(AudioLayersTest, TheOccupiedLayersAreCountedAndWalkedFaderByFader)
{
    // The fader appended after this one stays empty, so the walk must step over it to reach the
    // third.
    TFader& first = NewFader();
    (void)NewFader();
    TFader& third = NewFader();
    Occupy(first, 0);
    Occupy(first, 2);
    Occupy(third, 1);
    Occupy(third, 3);

    EXPECT_EQ(ListingAudio.GetUsedLayerCount(), 4u);
    const struct
    {
        TFader* Fader;
        std::uint32_t Layer;
    } walk[] = {{&first, 0}, {&first, 2}, {&third, 1}, {&third, 3}};
    for (std::uint32_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        // The 99 is no layer used here, so a call that leaves the output untouched is noticed.
        std::uint32_t layer = 99;
        EXPECT_EQ(ListingAudio.GetFaderOfLayer(n, layer), static_cast<IFader*>(walk[n].Fader));
        EXPECT_EQ(layer, walk[n].Layer);
    }
    std::uint32_t layer = 99;
    // Four layers are occupied, so index 4 is the first past the end; the layer is then set to 0.
    EXPECT_EQ(ListingAudio.GetFaderOfLayer(4, layer), nullptr);
    EXPECT_EQ(layer, 0u);
}

TEST_F(AudioLayersTest, OnlyLayerNumbersBelowTheDeviceLimitAreCounted)
{
    EXPECT_EQ(ListingAudio.GetLayerNumberCount(), 0u);
    TFader& first = NewFader();
    TFader& second = NewFader();
    Occupy(first, 2);
    Occupy(second, 3);
    // Layers 2 and 3 are occupied, but only 0 and 1 lie below the limit.
    EXPECT_EQ(ListingAudio.GetLayerNumberCount(), 0u) << "the built-in limit is 2 layers";
    Occupy(first, 1);
    Occupy(second, 1);
    EXPECT_EQ(ListingAudio.GetLayerNumberCount(), 1u) << "one number, on two faders";
    Occupy(second, 0);
    EXPECT_EQ(ListingAudio.GetLayerNumberCount(), 2u);
    // The limit does not apply here: layers 2 and 1 on the first fader and 3, 1 and 0 on the
    // second make 5.
    EXPECT_EQ(ListingAudio.GetUsedLayerCount(), 5u);
}

}  // namespace
