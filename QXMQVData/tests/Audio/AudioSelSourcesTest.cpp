#include "AudioOperationsFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/SelSourceList.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using TIDs = std::vector<std::uint32_t>;

class AudioSelSourcesTest : public Testing::AudioOperationsFixture
{
protected:
    AudioSelSourcesTest()
    {
        Testing::TTestUnit& unit = AddUnit(1);
        Mono = unit.AddChannel(0x10, false, 1, false).GetFirstAudioID();
        Stereo = unit.AddChannel(0x20, false, 1, true).GetFirstAudioID();
        Other = unit.AddChannel(0x30, false, 1, false).GetFirstAudioID();
    }

    TSelSourceList& AddList()
    {
        auto* list = dynamic_cast<TSelSourceList*>(&Append(*ListingAudio.GetSelSourceLists()));
        EXPECT_NE(list, nullptr);
        return *list;
    }
    static Bo_ns::TBOBaseVector& Sources(TSelSourceList& list)
    {
        return *list.GetSources()->AsVector();
    }
    static TSelSource& SourceAt(TSelSourceList& list, std::uint32_t index)
    {
        auto* source = dynamic_cast<TSelSource*>(Sources(list).GetByIndex(index));
        EXPECT_NE(source, nullptr) << index;
        return *source;
    }
    /// Removal lines, from the operation's name on.
    std::vector<std::string> RemovalLines() const { return Log.TailsFrom("TAudio::RemoveAudioID"); }
    std::string RemovalLine(const char* operation, const TAudioID& id, const char* label) const
    {
        char address[16];
        std::snprintf(address, sizeof(address), "%x", id.GetAddress());
        return std::string(operation) + ": Remove AudioID(" + address
               + ") from SelectorSourceList: " + label;
    }

    TAudioID* Mono = nullptr;
    TAudioID* Stereo = nullptr;
    TAudioID* Other = nullptr;
};

TEST_F(AudioSelSourcesTest, APositionPastTheListsAddsNothing)
{
    ListingAudio.AddAudioIDToSelectorSourceList(*Mono, 0);
    EXPECT_EQ(ListingAudio.GetSelSourceLists()->AsVector()->Size(), 0u);
    TSelSourceList& list = AddList();
    ListingAudio.AddAudioIDToSelectorSourceList(*Mono, 1);
    EXPECT_EQ(ListingAudio.GetSelSourceLists()->AsVector()->Size(), 1u);
    EXPECT_EQ(Sources(list).Size(), 0u);
    EXPECT_EQ(ListingAudio.GetSelSourceCount(), 0u);
}

TEST_F(AudioSelSourcesTest, AStereoSignalTakesItsRightHalfAlong)
{
    struct TCase
    {
        const char* What;
        TAudioID* Signal;
        std::uint32_t Right;
    };
    const TCase cases[] = {
        {"mono: both sides the signal", Mono, Mono->GetValue()},
        {"stereo: the right side its second signal", Stereo, Stereo->GetValue() + 1},
    };
    TSelSourceList& list = AddList();
    std::uint32_t index = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        ListingAudio.AddAudioIDToSelectorSourceList(*c.Signal, 0);
        TSelSource& source = SourceAt(list, index);
        EXPECT_EQ(source.GetSignal(u"SourceLeft"), c.Signal->GetValue());
        EXPECT_EQ(source.GetSignal(u"SourceRight"), c.Right);
        // The label holds the pair text as far as the label's length allows.
        const Platform::UString label(source.GetLabelValue()->GetText());
        const Platform::UString text = c.Signal->GetPairText(true, false, false);
        EXPECT_FALSE(label.empty());
        EXPECT_EQ(text.substr(0, label.size()), label);
        EXPECT_EQ(source.GetID(), index) << "the sources count from 0";
        ++index;
    }
    EXPECT_EQ(ListingAudio.GetSelSourceCount(), 2u);
}

TEST_F(AudioSelSourcesTest, AnElementThatIsNoListGetsANewListBehindTheLists)
{
    (void)AddList();
    Bo_ns::TBOBaseVector& lists = *ListingAudio.GetSelSourceLists()->AsVector();
    (void)lists.InsertElem(Bo_ns::END, new TQVObject(&lists, 7, false, 0), false);
    ListingAudio.AddAudioIDToSelectorSourceList(*Mono, 1);
    ASSERT_EQ(lists.Size(), 3u);
    auto* made = dynamic_cast<TSelSourceList*>(lists.GetByIndex(2));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetID(), 2u);
    EXPECT_EQ(made->GetLabelValue()->GetText(), u"RS 2");
    ASSERT_EQ(Sources(*made).Size(), 1u);
    EXPECT_EQ(SourceAt(*made, 0).GetSignal(u"SourceLeft"), Mono->GetValue());
}

TEST_F(AudioSelSourcesTest, ANewListIsNotMadeAtTheLimitOfSources)
{
    // The built-in limit of sources over all lists.
    constexpr std::uint32_t Limit = 250;
    TSelSourceList& full = AddList();
    Bo_ns::TBOBaseVector& lists = *ListingAudio.GetSelSourceLists()->AsVector();
    (void)lists.InsertElem(Bo_ns::END, new TQVObject(&lists, 7, false, 0), false);
    for (std::uint32_t index = 0; index + 1 < Limit; ++index)
        (void)Sources(full).Insert(Bo_ns::END);
    ListingAudio.AddAudioIDToSelectorSourceList(*Mono, 1);
    ASSERT_EQ(lists.Size(), 3u) << "one below the limit";
    ListingAudio.AddAudioIDToSelectorSourceList(*Other, 1);
    EXPECT_EQ(lists.Size(), 3u);
    EXPECT_EQ(ListingAudio.GetSelSourceCount(), Limit);
}

TEST_F(AudioSelSourcesTest, ASignalLeavesEveryListThatCarriesItAndTheRestIsRenumbered)
{
    TSelSourceList& first = AddList();
    TSelSourceList& second = AddList();
    TSelSourceList& without = AddList();
    (void)first.SetLabel(u"One");
    (void)second.SetLabel(u"Two");
    for (std::uint32_t position : {0u, 1u}) {
        for (TAudioID* signal : {Other, Stereo, Mono, Other})
            ListingAudio.AddAudioIDToSelectorSourceList(*signal, position);
    }
    ListingAudio.AddAudioIDToSelectorSourceList(*Mono, 2);
    Log.Clear();

    ListingAudio.RemoveAudioIDFromAllSelectorSourceLists(*Stereo);
    const char* all = "TAudio::RemoveAudioIDFromAllSelectorSourceLists";
    EXPECT_EQ(RemovalLines(), (std::vector<std::string>{RemovalLine(all, *Stereo, "One"),
                                                        RemovalLine(all, *Stereo, "Two")}));
    for (TSelSourceList* list : {&first, &second}) {
        ASSERT_EQ(Sources(*list).Size(), 3u);
        EXPECT_EQ(IDsOf(*list->GetSources()), (TIDs{0, 1, 2}));
        EXPECT_EQ(SourceAt(*list, 1).GetSignal(u"SourceLeft"), Mono->GetValue());
    }
    EXPECT_EQ(Sources(without).Size(), 1u);

    Log.Clear();
    ListingAudio.RemoveAudioIDFromAllSelectorSourceLists(*Stereo);
    EXPECT_TRUE(RemovalLines().empty()) << "a signal no list carries is not logged";
}

TEST_F(AudioSelSourcesTest, ASignalLeavesOnlyTheListAtThePosition)
{
    TSelSourceList& first = AddList();
    TSelSourceList& second = AddList();
    (void)second.SetLabel(u"Two");
    for (std::uint32_t position : {0u, 1u}) {
        for (TAudioID* signal : {Mono, Other})
            ListingAudio.AddAudioIDToSelectorSourceList(*signal, position);
    }
    Log.Clear();
    ListingAudio.RemoveAudioIDFromSelectorSourceList(*Mono, 1);
    ListingAudio.RemoveAudioIDFromSelectorSourceList(*Mono, 2);
    EXPECT_EQ(RemovalLines(), (std::vector<std::string>{RemovalLine(
                                  "TAudio::RemoveAudioIDFromSelectorSourceList", *Mono, "Two")}));
    EXPECT_EQ(Sources(first).Size(), 2u);
    ASSERT_EQ(Sources(second).Size(), 1u);
    EXPECT_EQ(SourceAt(second, 0).GetID(), 0u);
    EXPECT_EQ(SourceAt(second, 0).GetSignal(u"SourceLeft"), Other->GetValue());
}

}  // namespace
