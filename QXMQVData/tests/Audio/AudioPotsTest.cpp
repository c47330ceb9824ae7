#include "AudioOperationsFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Keys/SoftPot.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using TIDs = std::vector<std::uint32_t>;
using TLabels = std::vector<std::string>;

class AudioPotsTest : public Testing::AudioOperationsFixture
{
protected:
    Bo_ns::TBOBaseVector& Pots() { return *Audio.GetPots()->AsVector(); }
    Bo_ns::TBOBaseVector& SoftPots() { return *Audio.GetSoftPots()->AsVector(); }
};

TEST_F(AudioPotsTest, ANewFamilyDeviceHasItsFourBalancePots)
{
    const Platform::UString labels[] = {u"Balance 1", u"Balance 1", u"Balance 2", u"Balance 2"};
    ASSERT_EQ(Pots().Size(), 4u);
    for (std::uint32_t index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        auto* pot = dynamic_cast<TQVObject*>(Pots().GetByIndex(index));
        ASSERT_NE(pot, nullptr);
        const std::uint32_t potID = Audio.GetBalanceRange(index).GetPotID().GetValue();
        EXPECT_NE(potID & 0xFFFF, 0u) << "the range has an address";
        EXPECT_EQ(pot->GetID(), potID & 0xFFFF) << "the low half of the range's pot id";
        EXPECT_EQ(pot->GetLabel(), labels[index]);
        EXPECT_EQ(static_cast<void*>(Audio.GetPot(pot->GetID())),
                  static_cast<void*>(dynamic_cast<IEncoder*>(pot)));
    }
}

TEST_F(AudioPotsTest, APotIsAppendedWithUndoAndFoundByItsID)
{
    const std::uint32_t before = Pots().Size();
    IEncoder* pot = nullptr;
    EXPECT_EQ(Recorded([&] { pot = Audio.AddPot(); }), (TLabels{"Insert Pot 'Pot'"}));
    ASSERT_NE(pot, nullptr);
    ASSERT_EQ(Pots().Size(), before + 1);
    auto* element = Pots().GetByIndex(before);
    EXPECT_EQ(dynamic_cast<IEncoder*>(element), pot);
    EXPECT_EQ(Audio.GetPot(element->GetID()), pot);
    EXPECT_EQ(Audio.GetPot(0xFFFE), nullptr);
}

TEST_F(AudioPotsTest, SoftPotsAreAppendedWithoutUndoAndDeletedByTheirID)
{
    IQVObject* soft = nullptr;
    EXPECT_TRUE(Recorded([&] { soft = Audio.AddSoftPot(); }).empty());
    ASSERT_NE(soft, nullptr);
    ASSERT_EQ(SoftPots().Size(), 1u);
    EXPECT_NE(dynamic_cast<TSoftPot*>(SoftPots().GetByIndex(0)), nullptr);
    const std::uint32_t softID = SoftPots().GetByIndex(0)->GetID();

    const std::uint32_t potID = Pots().GetByIndex(0)->GetID();
    ASSERT_NE(potID, softID);
    EXPECT_FALSE(Audio.DeleteSoftPot(potID)) << "a pot is no soft pot";
    EXPECT_EQ(Pots().Size(), 4u);
    EXPECT_FALSE(Audio.DeleteSoftPot(softID + 1));
    EXPECT_TRUE(Audio.DeleteSoftPot(softID));
    EXPECT_EQ(SoftPots().Size(), 0u);
}

}  // namespace
