/*
 * Checks how the audio system counts its buses and gives them a running index across mixers. The
 * helpers append buses to the audio system and assign each to a mixer, and the tests then query
 * counts and indexes. The fixture lists mixer 2 ahead of mixer 1, so that an order by list
 * position can be told from an order by mixer number.
 */
#include "AudioOperationsFixture.h"

#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/SumBus.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace {

using namespace Qvd_ns;

class AudioBusesTest : public Testing::AudioOperationsFixture
{
protected:
    static constexpr std::uint8_t Program = TSumBus::TypeProgram;
    static constexpr std::uint8_t Aux = TSumBus::TypeAux;
    static constexpr std::uint8_t PFL = TSumBus::TypePFL;

    /// The device's mixers are numbered 2 and 1, in this order.
    AudioBusesTest()
    {
        (void)Append(Listing.GetVirtualMixers(), 2);
        (void)Append(Listing.GetVirtualMixers(), 1);
    }

    // A number of 0 means that BusNumber is not set at all. Type and mixer are read back, so a
    // value that was not taken shows up here and not as a wrong count later.
    TSumBus& PgmBus(std::uint8_t type, std::uint8_t mixer, std::uint32_t number = 0)
    {
        auto* bus = dynamic_cast<TSumBus*>(&Append(*ListingAudio.GetPgmBuses()));
        if (!bus)
            throw std::runtime_error("no sum bus");
        EXPECT_GE(bus->SetPropValue(u"BusType", static_cast<unsigned int>(type)), 0);
        EXPECT_TRUE(bus->SetMixerID(mixer));
        if (number != 0) {
            EXPECT_GE(bus->SetPropValue(u"BusNumber", number), 0);
        }
        EXPECT_EQ(bus->GetBusType(), type);
        EXPECT_EQ(bus->GetMixerID(), mixer);
        return *bus;
    }

    TCleanFeedBus& CleanFeed(std::uint8_t mixer)
    {
        auto* bus = dynamic_cast<TCleanFeedBus*>(&Append(*ListingAudio.GetCleanFeeds()));
        if (!bus)
            throw std::runtime_error("no clean-feed bus");
        EXPECT_TRUE(bus->SetMixerID(mixer));
        return *bus;
    }
};

TEST_F(AudioBusesTest, BusesAreCountedByTypeOnOneMixerOrAll)
{
    (void)PgmBus(Program, 2);
    (void)PgmBus(PFL, 1, 3);
    (void)PgmBus(PFL, 1, 3);
    (void)PgmBus(PFL, 2, 4);
    (void)PgmBus(Program, 1);
    (void)PgmBus(Aux, 1);
    (void)CleanFeed(1);

    // AllMixers drops the mixer filter: one Program bus on mixer 2 and one on mixer 1 make 2.
    EXPECT_EQ(ListingAudio.GetBusCount(Program, IAudio::AllMixers), 2u);
    EXPECT_EQ(ListingAudio.GetBusCount(Program, 1), 1u);
    EXPECT_EQ(ListingAudio.GetBusCount(Program, 2), 1u);
    EXPECT_EQ(ListingAudio.GetBusCount(Aux, IAudio::AllMixers), 1u);
    EXPECT_EQ(ListingAudio.GetBusCount(Aux, 2), 0u);
    // Buses of the third type that share a number count once.
    EXPECT_EQ(ListingAudio.GetBusCount(PFL, IAudio::AllMixers), 2u);
    EXPECT_EQ(ListingAudio.GetBusCount(PFL, 1), 1u);
    EXPECT_EQ(ListingAudio.GetBusCount(PFL, 2), 1u);
    EXPECT_EQ(ListingAudio.GetBusCount(TSumBus::TypeCleanFeed, IAudio::AllMixers), 0u)
        << "clean feeds are no PGM buses";
}

TEST_F(AudioBusesTest, TheRunningIndexGoesMixerByMixerPgmBusesBeforeCleanFeeds)
{
    // The buses are created in a mixed order, so creation order alone cannot give the expected
    // result.
    TCleanFeedBus& feedOn1 = CleanFeed(1);
    TSumBus& firstOn1 = PgmBus(Program, 1);
    TSumBus& firstOn2 = PgmBus(Aux, 2);
    TCleanFeedBus& feedOn2 = CleanFeed(2);
    TSumBus& secondOn1 = PgmBus(PFL, 1, 3);
    TSumBus& secondOn2 = PgmBus(Program, 2);
    // Mixer 2 takes the indexes 0 to 2 and mixer 1 the indexes 3 to 5. Within a mixer the PGM
    // buses keep their creation order whatever their type, so Aux precedes Program on mixer 2.
    ISumBus* const order[] = {&firstOn2, &secondOn2, &feedOn2, &firstOn1, &secondOn1, &feedOn1};
    const std::uint8_t mixers[] = {2, 2, 2, 1, 1, 1};

    for (std::uint32_t index = 0; index < 6; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ListingAudio.GetBusIndex(order[index]), index);
        // No bus is on mixer 0, so a matching number must have come from the call.
        std::uint8_t mixer = 0;
        EXPECT_EQ(ListingAudio.GetBusByIndex(index, mixer), order[index]);
        EXPECT_EQ(mixer, mixers[index]);
    }
    // Starting at 7 shows that the call resets the mixer to 0 when the index, here one past the
    // last, finds no bus.
    std::uint8_t mixer = 7;
    EXPECT_EQ(ListingAudio.GetBusByIndex(6, mixer), nullptr);
    EXPECT_EQ(mixer, 0u);
}

TEST_F(AudioBusesTest, ABusOfAnotherMixerHasTheTotalAsItsIndex)
{
    (void)PgmBus(Program, 1);
    (void)CleanFeed(2);
    // Mixer 9 is not among the device's mixers, so the running index never reaches this bus. The
    // answer is 2, one past the last valid index, and a null bus gets the same.
    TSumBus& elsewhere = PgmBus(Program, 9);
    EXPECT_EQ(ListingAudio.GetBusIndex(&elsewhere), 2u);
    EXPECT_EQ(ListingAudio.GetBusIndex(nullptr), 2u);
    EXPECT_EQ(ListingAudio.GetBusCount(Program, IAudio::AllMixers), 2u)
        << "the count does not ask the device's mixers";
}

}  // namespace
