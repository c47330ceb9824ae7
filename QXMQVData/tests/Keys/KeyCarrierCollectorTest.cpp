#include "KeysFixture.h"

#include <QXMData/Containers/BOBaseVector.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

class KeyCarrierCollectorTest : public Testing::KeysFixture
{};

TEST_F(KeyCarrierCollectorTest, CarriersAreAddedUpToTheLimitWithIdsAndTheMixer)
{
    std::vector<IKeyCarrier*> added;
    for (std::uint32_t n = 0; n < CarrierLimit; ++n) {
        const std::vector<std::string> labels =
            UndoLabelsOf([&] { added.push_back(Collector.InsertCarrier()); });
        ASSERT_NE(added.back(), nullptr);
        // The vector, then the new carrier's mixer, which is set as the user would set it.
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_EQ(labels[0].rfind("Insert VKey Carrier", 0), 0u) << labels[0];
        EXPECT_NE(labels[1].find("MIXERID"), std::string::npos) << labels[1];
    }
    for (std::uint32_t n = 0; n < CarrierLimit; ++n) {
        auto* carrier = dynamic_cast<TVirtualKeysCarrier*>(added[n]);
        ASSERT_NE(carrier, nullptr);
        EXPECT_EQ(carrier->GetID(), n + 1);
        EXPECT_EQ(carrier->GetMixerID(), 0);
        EXPECT_EQ(carrier->GetParent(), &Carriers);
    }

    // At the limit nothing is added and nothing recorded.
    EXPECT_TRUE(UndoLabelsOf([&] { EXPECT_EQ(Collector.InsertCarrier(), nullptr); }).empty());
    EXPECT_EQ(Carriers.Size(), CarrierLimit);
}

TEST_F(KeyCarrierCollectorTest, TheBuiltInLimitOfTheSmallControllerIsNone)
{
    ASSERT_NE(Database, nullptr);
    // A data set without the limit leaves it to the program's table.
    ASSERT_NE(AddDataSet(0x08020100, {}), nullptr);
    Device.ControllerType = 743;
    EXPECT_EQ(Collector.InsertCarrier(), nullptr);
    Device.ControllerType = 0;
    EXPECT_NE(Collector.InsertCarrier(), nullptr);
}

TEST_F(KeyCarrierCollectorTest, DeletingAKeyDeletesItsCarrier)
{
    TVirtualKeysCarrier& kept = AddCarrier();
    TVirtualKeysCarrier& deleted = AddCarrier();
    IKey* key = deleted.InsertKey();
    ASSERT_NE(key, nullptr);
    const std::vector<std::string> labels =
        UndoLabelsOf([&] { EXPECT_TRUE(Collector.DeleteCarrier(key)); });
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].rfind("Delete VKey Carrier", 0), 0u) << labels[0];
    EXPECT_EQ(key, nullptr);
    ASSERT_EQ(Carriers.Size(), 1u);
    EXPECT_EQ(Carriers.GetByIndex(0), static_cast<Bo_ns::IBlockObject*>(&kept));

    // Through the carrier face as well.
    IKey* other = kept.InsertKey();
    EXPECT_TRUE(Collector.DeleteKey(other));
    EXPECT_EQ(Carriers.Size(), 0u);
}

TEST_F(KeyCarrierCollectorTest, AKeyOfNoCarrierOfTheVectorIsLeftAlone)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    TVirtualKeysCarrier alone(nullptr, 7);
    IKey* foreign = alone.InsertKey();
    ASSERT_NE(foreign, nullptr);
    IKey* none = nullptr;
    EXPECT_TRUE(UndoLabelsOf([&] {
                    EXPECT_FALSE(Collector.DeleteCarrier(foreign));
                    EXPECT_FALSE(Collector.DeleteCarrier(none));
                }).empty());
    EXPECT_EQ(foreign, alone.GetKeyByNumber(1));
    EXPECT_EQ(Carriers.GetByIndex(0), static_cast<Bo_ns::IBlockObject*>(&carrier));
}

TEST_F(KeyCarrierCollectorTest, TheCollectionAnswersForItsVector)
{
    EXPECT_EQ(Collector.GetTargetVector(), static_cast<Bo_ns::IBOBaseVector*>(&Carriers));
    EXPECT_EQ(Collector.GetTarget(), static_cast<Bo_ns::IBlockObject*>(&Carriers));
    EXPECT_EQ(Collector.GetVirtualMixer(), nullptr);
    EXPECT_EQ(Collector.GetMixerID(), IVirtualMixerVirtualChild::NoMixer);
    EXPECT_EQ(Collector.GetKeyIDBase(), 0u);
    // Its keys take their addresses as those of its first carrier.
    EXPECT_EQ(Collector.GetKeyLogicMode(), 0);
    (void)AddCarrier();
    EXPECT_EQ(Collector.GetKeyLogicMode(), 1);
    const Testing::TBytes bytes = Write(Collector, 0);
    EXPECT_TRUE(Testing::InnerBlocks(bytes).empty());
}

}  // namespace
