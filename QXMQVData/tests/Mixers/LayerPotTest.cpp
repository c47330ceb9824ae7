/*
 * Follows the encoder that a layer's pot provider finds on the device. InitIDs has to run before
 * there is an encoder; from then on the layer names it, and resetting the insert source restores
 * that name and records the change for undo.
 */
#include "../Ids/PotFixture.h"

#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Mixers/Layer.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace Qvd_ns;
using PotTesting::PotFixture;

// A layer of a device with an encoder list; outside a fader its info text is its letter.
class LayerPotTest : public PotFixture
{
protected:
    // Null covers both a provider of another type and a pot that has no encoder yet.
    IEncoder* EncoderOf(TLayer& layer)
    {
        auto* pot = dynamic_cast<TPotProviderID*>(layer.GetPotProvider(0, 0));
        return pot ? pot->FindEncoder() : nullptr;
    }

    TLayer Layer{&Holder, 2};
};

TEST_F(LayerPotTest, ANewLayerNamesItsEncoder)
{
    EXPECT_EQ(EncoderOf(Layer), nullptr);
    Layer.InitIDs();
    EXPECT_EQ(Layer.GetPotProvider(0, 0)->GetCount(), 1u);
    IEncoder* encoder = EncoderOf(Layer);
    ASSERT_NE(encoder, nullptr);
    // The layer has number 2, counted from 0 for A, so its letter is C.
    EXPECT_EQ(encoder->GetEncoderLabel(false), u"C");
}

TEST_F(LayerPotTest, ResettingTheInsertSourceRenamesTheEncoder)
{
    Layer.InitIDs();
    IEncoder* encoder = EncoderOf(Layer);
    ASSERT_NE(encoder, nullptr);
    (void)encoder->SetLabel(u"Mic 1");
    // The label set by hand gives way to the layer's own text.
    EXPECT_THAT(UndoLabelsOf([&] { Layer.ResetInsertSource(); }),
                testing::Contains(testing::StartsWith("Update Fader Pot. Label")));
    EXPECT_EQ(encoder->GetEncoderLabel(false), u"C");
}

TEST_F(LayerPotTest, WithoutEncoderNothingIsRecorded)
{
    // InitIDs is left out on purpose, so the reset has no encoder to rename.
    EXPECT_THAT(UndoLabelsOf([&] { Layer.ResetInsertSource(); }),
                testing::Not(testing::Contains(testing::StartsWith("Update Fader Pot. Label"))));
    EXPECT_TRUE(Encoders.Encoders.empty());
}

}  // namespace
