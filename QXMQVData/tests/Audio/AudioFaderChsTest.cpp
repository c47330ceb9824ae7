/*
 * Checks what a device's audio system does with its fader channels: inserting, limiting, deleting,
 * finding by source signal, giving a pool its default view and telling clean feed sources. The
 * tests work on the fixture's ListingAudio, whose list they expect to be empty at the start.
 * Operations whose undo records matter run inside Recorded, and the list is then read directly to
 * confirm order and size. Channels that only set the scene come from NewFaderCh, which appends to
 * the list without going through the operation under test.
 */
#include "AudioOperationsFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Audio/AudioLookups.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using TIDs = std::vector<std::uint32_t>;
using TLabels = std::vector<std::string>;

class AudioFaderChsTest : public Testing::AudioOperationsFixture
{
protected:
    Bo_ns::TBOBaseVector& FaderChs() { return *ListingAudio.GetFaderChs()->AsVector(); }

    /// A fader channel of the input pool.
    TFaderCh& PoolChannel(std::uint32_t pool)
    {
        // The pool is set through the reference object that the property hands out, so nothing is
        // written back to the channel. A missing property, a value of another type or a refused id
        // throws, which ends the test before its expectations can mislead.
        TFaderCh& channel = NewFaderCh(ListingAudio);
        Bo_ns::TQXMPropertyData value;
        if (!channel.GetPropertyValue(u"Pool", value))
            throw std::runtime_error("no pool property");
        auto* reference = dynamic_cast<Bo_ns::IItemIDRefBase*>(value.AsObject());
        if (!reference || !reference->SetID(pool, true))
            throw std::runtime_error("no pool");
        return channel;
    }
};

TEST_F(AudioFaderChsTest, AFaderChannelIsInsertedAtThePositionWithUndo)
{
    // This channel exists beforehand so that the insertion at 0 has something to push to index 1.
    TFaderCh& first = NewFaderCh(ListingAudio);
    IFaderCh* made = nullptr;
    const TLabels inserted = Recorded([&] { made = ListingAudio.AddFaderCh(0); });
    ASSERT_FALSE(inserted.empty());
    // Only the first label is compared, so further records may follow it in the same step.
    EXPECT_EQ(inserted.front(), "Insert 'FaderCh'") << "the vector's record comes first";
    ASSERT_NE(made, nullptr);
    // The operation returns an IFaderCh and the vector holds block objects, so the result is cast
    // to the vector's type before the pointers are compared.
    EXPECT_EQ(dynamic_cast<Bo_ns::IBlockObject*>(made), FaderChs().GetByIndex(0));
    EXPECT_EQ(FaderChs().GetByIndex(1), &first);

    // Position -1 means the end: with two channels in the list the new one lands at index 2.
    IFaderCh* appended = ListingAudio.AddFaderCh(-1);
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(dynamic_cast<Bo_ns::IBlockObject*>(appended), FaderChs().GetByIndex(2));
}

TEST_F(AudioFaderChsTest, NoFaderChannelIsAddedAtTheLimit)
{
    // The built-in limit of fader channels.
    constexpr std::uint32_t Limit = 150;
    // Filling goes through the list itself, so the loop does not depend on the operation whose
    // limit is tested.
    while (FaderChs().Size() < Limit)
        (void)NewFaderCh(ListingAudio);
    IFaderCh* made = nullptr;
    // A refused insertion must leave no trace: no undo record, no returned channel and an
    // unchanged size.
    EXPECT_TRUE(Recorded([&] { made = ListingAudio.AddFaderCh(-1); }).empty());
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(FaderChs().Size(), Limit);

    (void)ListingAudio.DeleteFaderCh(FaderChs().GetByIndex(0)->GetID());
    // The deletion leaves 149 channels, so one more fits again.
    EXPECT_NE(ListingAudio.AddFaderCh(-1), nullptr) << "one below the limit";
}

TEST_F(AudioFaderChsTest, AFaderChannelIsDeletedByItsIDWithUndo)
{
    TFaderCh& first = NewFaderCh(ListingAudio);
    TFaderCh& second = NewFaderCh(ListingAudio);
    const std::uint32_t secondID = second.GetID();
    bool deleted = false;
    const TLabels removed = Recorded([&] { deleted = ListingAudio.DeleteFaderCh(first.GetID()); });
    ASSERT_FALSE(removed.empty());
    EXPECT_EQ(removed.front(), "Delete 'FaderCh'") << "the vector's record comes first";
    EXPECT_TRUE(deleted);
    // Comparing the remaining ids shows that the right channel went, which the size alone would
    // not.
    EXPECT_EQ(IDsOf(*ListingAudio.GetFaderChs()), (TIDs{secondID}));

    // The variable still holds true from the first deletion, so the false below is the second
    // call's own result. Only the second channel is left, hence its id plus 10 matches nothing.
    EXPECT_TRUE(Recorded([&] { deleted = ListingAudio.DeleteFaderCh(secondID + 10); }).empty());
    EXPECT_FALSE(deleted) << "no fader channel has the id";
    EXPECT_EQ(FaderChs().Size(), 1u);
}

TEST_F(AudioFaderChsTest, TheFirstFaderChannelOfTheChannelsSignalIsFound)
{
    Testing::TTestUnit& unit = AddUnit(1);
    Testing::TTestChannel& channel = unit.AddChannel(0x10, false, 1);
    Testing::TTestChannel& other = unit.AddChannel(0x11, false, 1);
    const std::uint32_t signal = channel.GetFirstAudioID()->GetValue();
    // The list order matters: a channel with another source, one without a source, then two with
    // the wanted signal. The search has to pass the first two and stop at index 2, not 3.
    TFaderCh& unrelated = NewFaderCh(ListingAudio);
    ASSERT_TRUE(SetSource(unrelated, other.GetFirstAudioID()->GetValue()));
    (void)NewFaderCh(ListingAudio);
    TFaderCh& wanted = NewFaderCh(ListingAudio);
    ASSERT_TRUE(SetSource(wanted, signal));
    TFaderCh& later = NewFaderCh(ListingAudio);
    ASSERT_TRUE(SetSource(later, signal));

    EXPECT_EQ(ListingAudio.FindFaderChBySource(&channel), static_cast<IFaderCh*>(&wanted));
    EXPECT_EQ(ListingAudio.FindFaderChBySource(&other), static_cast<IFaderCh*>(&unrelated));
    EXPECT_EQ(ListingAudio.FindFaderChBySource(nullptr), nullptr);
    // This channel has a signal of its own that no fader channel uses, so a valid argument can
    // also yield null.
    Testing::TTestChannel& unused = unit.AddChannel(0x12, false, 1);
    EXPECT_EQ(ListingAudio.FindFaderChBySource(&unused), nullptr);
}

TEST_F(AudioFaderChsTest, ThePoolsFaderChannelsTakeTheDefaultView)
{
    TFaderCh& first = PoolChannel(1);
    TFaderCh& other = PoolChannel(2);
    TFaderCh& second = PoolChannel(1);
    // The view needs neither a parent nor a place in a project; its number 5 is what the channels
    // report as their default view.
    Qvd_ns::TQVObject view(nullptr, 5, false, 0);

    // The result counts the channels of the pool: the pools are 1, 2 and 1, so pool 1 gives 2, and
    // the channel of pool 2 in between keeps 0.
    EXPECT_EQ(ListingAudio.SetPoolDefaultView(1, &view), 2u);
    EXPECT_EQ(AudioLookups::NumberOf(first, u"DefaultView"), 5u);
    EXPECT_EQ(AudioLookups::NumberOf(second, u"DefaultView"), 5u);
    EXPECT_EQ(AudioLookups::NumberOf(other, u"DefaultView"), 0u);
    EXPECT_EQ(ListingAudio.SetPoolDefaultView(3, &view), 0u) << "no fader channel of the pool";
}

TEST_F(AudioFaderChsTest, AFaderChannelIsACleanFeedSourceWhenAValidCleanFeedNamesIt)
{
    TFaderCh& source = NewFaderCh(ListingAudio);
    TFaderCh& other = NewFaderCh(ListingAudio);
    (void)Append(*ListingAudio.GetCleanFeeds());
    // The clean feed appended just before has no source set, so the check has to go on past it to
    // this second one.
    auto* bus = dynamic_cast<TCleanFeedBus*>(&Append(*ListingAudio.GetCleanFeeds()));
    ASSERT_NE(bus, nullptr);
    ASSERT_TRUE(bus->SetCFSource(source.GetID()));
    // The source is given as an id and read back as an object; this confirms that the id resolves
    // before the query relies on it.
    ASSERT_EQ(bus->GetCFSource(), static_cast<IFaderCh*>(&source));

    EXPECT_TRUE(ListingAudio.IsCleanFeedSource(&source));
    EXPECT_FALSE(ListingAudio.IsCleanFeedSource(&other));
    EXPECT_FALSE(ListingAudio.IsCleanFeedSource(nullptr));
}

}  // namespace
