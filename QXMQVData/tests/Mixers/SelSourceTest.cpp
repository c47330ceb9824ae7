/*
 * Tests selector source lists and their entries, each with a left signal, a right signal and a
 * label. The fixture builds a fader with a stereo and a mono layer, and Signal takes from their
 * ranges the signals that SetLeft puts into an entry. The tests follow an entry from there: how
 * the first left signal fills in the rest, how the list finds it, and what is kept when it is
 * assigned, written and read back in the current or the older layout.
 */
#include "../Audio/AudioFixture.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObjectIO.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/SelSourceList.h>

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;

// An entry as older versions wrote it: the values in its own block, without the page break.
class TOlderSelSource : public TSelSource
{
public:
    using TSelSource::TSelSource;

    // Writes the three values straight through the filter and does not call the base class, so no
    // separate values block is made. A property that is not found is skipped.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        for (const char16_t* name : {u"Label", u"SourceLeft", u"SourceRight"})
            if (Bo_ns::IQXMProperty* property = FindProperty(name, false))
                (void)filter->DoIOProperty(*property);
    }
};

class SelSourceTest : public AudioFixture
{
protected:
    // Puts one channel on layer 0 and another on layer 1. Layer 0 keeps the range it was given,
    // from which the tests take sub-channels 0 and 1 as a stereo pair; layer 1 has its range
    // replaced by a mono one. Failures are thrown because the ASSERT macros return from the
    // function and cannot be used in a constructor.
    SelSourceTest()
    {
        auto* fader = dynamic_cast<TFader*>(&Append(*Audio.GetFaders()));
        auto* channel = dynamic_cast<TFaderCh*>(&Append(*Audio.GetFaderChs()));
        if (!fader || !channel || !fader->SetLayerFaderCh(0, channel, nullptr)
            || !fader->SetLayerFaderCh(1, dynamic_cast<TFaderCh*>(&Append(*Audio.GetFaderChs())),
                                       nullptr))
            throw std::runtime_error("no layers");
        Stereo = dynamic_cast<TLayer*>(fader->GetLayers()->AsVector()->GetByID(0));
        Mono = dynamic_cast<TLayer*>(fader->GetLayers()->AsVector()->GetByID(1));
        if (!Stereo || !Mono)
            throw std::runtime_error("no layers");
        const TAudioIDCreationInfo mono(15, 0, 2, false);
        // The list is emptied first so that the mono range becomes number 0, the one that Signal
        // reads.
        Mono->GetProviderList().Clear();
        Mono->GetProviderList().Update(std::span(&mono, 1), Mono->GetDevice());
    }

    /// The signal of the layer's first range at the sub-channel.
    TAudioID Signal(TLayer& layer, std::uint32_t subChannel)
    {
        IAudioIDProvider* range = layer.GetProvider(0);
        if (!range)
            throw std::runtime_error("no range");
        TAudioID signal(Project.get(), range, TAudioID::DefaultFlags);
        // Sets the range's own address; the sub-channel chosen next selects the signal within that
        // range.
        signal.ReInit(range, range->GetDataAddr());
        signal.SetSubChannel(subChannel);
        return signal;
    }

    // Appends a list to the audio system, which keeps it; callers hold just a reference. A wrong
    // class is reported by an exception, since a function that returns a reference cannot use
    // ASSERT.
    TSelSourceList& MakeList()
    {
        auto* list = dynamic_cast<TSelSourceList*>(&Append(*Audio.GetSelSourceLists()));
        if (!list)
            throw std::runtime_error("no list");
        return *list;
    }

    static TSelSource& MakeSource(TSelSourceList& list)
    {
        auto* source = dynamic_cast<TSelSource*>(&Append(*list.GetSources()));
        if (!source)
            throw std::runtime_error("no source");
        return *source;
    }

    // Goes through the property, as an editor would, and not through a setter of the class. A
    // negative result of SetPropValue means that the value was not taken.
    static bool SetLeft(TSelSource& source, TAudioID& signal)
    {
        return source.SetPropValue(u"SourceLeft", static_cast<Bo_ns::IQXMClass*>(&signal)) >= 0;
    }

    TLayer* Stereo = nullptr;
    TLayer* Mono = nullptr;
};

TEST_F(SelSourceTest, TheFirstLeftSignalCompletesTheEntry)
{
    TSelSourceList& list = MakeList();
    TAudioID first = Signal(*Stereo, 0);
    TAudioID second = Signal(*Stereo, 1);
    TAudioID mono = Signal(*Mono, 0);
    // If both sub-channels gave the same value, the checks of the right signal below would prove
    // nothing.
    ASSERT_NE(first.GetValue(), second.GetValue());

    struct TCase
    {
        const char* Name;
        TAudioID* Left;
        bool Labelled;
        std::uint32_t Right;
    };
    // The first signal of a stereo range brings the second one as the right signal, a mono signal
    // is used for both sides, and the second signal of a stereo range leaves the right side at 0.
    // An empty label is filled in, but a label already set stays.
    const TCase cases[] = {
        {"stereo first", &first, false, second.GetValue()},
        {"mono", &mono, false, mono.GetValue()},
        {"stereo second", &second, false, 0},
        {"labelled", &first, true, second.GetValue()},
    };
    for (const TCase& c : cases) {
        // Each case needs a new entry, because completion takes place just for the first left
        // signal.
        TSelSource& source = MakeSource(list);
        if (c.Labelled)
            (void)source.SetLabel(u"Mine");
        ASSERT_TRUE(SetLeft(source, *c.Left)) << c.Name;
        EXPECT_EQ(source.GetSignal(u"SourceLeft"), c.Left->GetValue()) << c.Name;
        EXPECT_EQ(source.GetSignal(u"SourceRight"), c.Right) << c.Name;
        const Platform::UString label = source.GetLabelValue()->GetText();
        if (c.Labelled)
            EXPECT_EQ(label, u"Mine") << c.Name;
        else
            EXPECT_FALSE(label.empty()) << c.Name;
    }

    // Setting it again changes only the left signal.
    TSelSource& again = MakeSource(list);
    ASSERT_TRUE(SetLeft(again, first));
    const Platform::UString label = again.GetLabelValue()->GetText();
    // The right side was completed with the second stereo signal and must stay so. If completion
    // ran again, it would turn into the mono signal.
    ASSERT_TRUE(SetLeft(again, mono));
    EXPECT_EQ(again.GetSignal(u"SourceLeft"), mono.GetValue());
    EXPECT_EQ(again.GetSignal(u"SourceRight"), second.GetValue());
    EXPECT_EQ(again.GetLabelValue()->GetText(), label);
}

TEST_F(SelSourceTest, FindingEntriesBySignal)
{
    TSelSourceList& list = MakeList();
    TAudioID first = Signal(*Stereo, 0);
    TAudioID second = Signal(*Stereo, 1);
    TAudioID mono = Signal(*Mono, 0);
    EXPECT_EQ(list.FindSource(first), nullptr);
    TSelSource& pair = MakeSource(list);
    TSelSource& single = MakeSource(list);
    ASSERT_TRUE(SetLeft(pair, first));
    ASSERT_TRUE(SetLeft(single, mono));
    EXPECT_EQ(list.FindSource(first), static_cast<IQVObject*>(&pair));
    EXPECT_EQ(list.FindSource(mono), static_cast<IQVObject*>(&single));
    // FindSource compares the left signal: second is the right side of pair and is not found.
    EXPECT_EQ(list.FindSource(second), nullptr);
    EXPECT_EQ(list.FindSourcePair(first, second), static_cast<IQVObject*>(&pair));
    // The order counts: left and right exchanged are a different pair.
    EXPECT_EQ(list.FindSourcePair(second, first), nullptr);
}

TEST_F(SelSourceTest, TextsAndKinds)
{
    TSelSourceList& list = MakeList();
    (void)list.SetLabel(u"Sel");
    TSelSource& source = MakeSource(list);
    (void)source.SetLabel(u"Mic");
    EXPECT_EQ(source.GetInfoText(), list.GetInfoText() + u".Mic");
    EXPECT_EQ(source.GetTypeText(), u"RI");
    EXPECT_EQ(list.GetTypeText(), u"RS");
    EXPECT_EQ(source.GetEditFlags() & 1u, 1u);
}

TEST_F(SelSourceTest, AssigningAListAppendsCopiesBehindItsEntries)
{
    TSelSourceList& target = MakeList();
    TSelSource& own = MakeSource(target);
    (void)own.SetLabel(u"Own");
    TSelSourceList& other = MakeList();
    (void)other.SetLabel(u"Other");
    TAudioID first = Signal(*Stereo, 0);
    TSelSource& copied = MakeSource(other);
    ASSERT_TRUE(SetLeft(copied, first));
    // Set on the original so that the flags of the copy, checked at the end, show whether Assign
    // takes the page break along.
    ASSERT_GE(copied.SetPropValue(u"Pagebreak", 1u), 0);

    ASSERT_TRUE(target.Assign(other));
    // An entry is not a list, so it is refused; the size of 2 checked below shows that the refused
    // call added nothing.
    EXPECT_FALSE(target.Assign(own));
    EXPECT_EQ(target.GetLabelValue()->GetText(), u"Other");
    Bo_ns::IBOBaseVector* entries = target.GetSources()->AsVector();
    // The target's own entry stays at index 0 and the copy follows at index 1, while the target's
    // label is replaced by that of the other list.
    ASSERT_EQ(entries->Size(), 2u);
    EXPECT_EQ(entries->GetByIndex(0), static_cast<Bo_ns::IBlockObject*>(&own));
    auto* copy = dynamic_cast<TSelSource*>(entries->GetByIndex(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSignal(u"SourceLeft"), first.GetValue());
    EXPECT_EQ(copy->GetSignal(u"SourceRight"), copied.GetSignal(u"SourceRight"));
    EXPECT_EQ(copy->GetLabelValue()->GetText(), copied.GetLabelValue()->GetText());
    // Assign drops the page break, unlike writing and reading back, which keeps it.
    EXPECT_EQ(copy->GetFlags(), 0u);
}

TEST_F(SelSourceTest, AListReadBackIsEqual)
{
    TSelSourceList& list = MakeList();
    (void)list.SetLabel(u"Sel");
    TAudioID first = Signal(*Stereo, 0);
    TSelSource& source = MakeSource(list);
    ASSERT_TRUE(SetLeft(source, first));
    ASSERT_GE(source.SetPropValue(u"Pagebreak", 1u), 0);
    auto* copy = dynamic_cast<TSelSourceList*>(&Append(*Target.GetSelSourceLists()));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(Read(Write(list), *copy), Bo_ns::frOk);
    EXPECT_TRUE(copy->IsEqual(&list, nullptr));
    ASSERT_EQ(copy->GetSources()->AsVector()->Size(), 1u);
    auto* read = dynamic_cast<TSelSource*>(copy->GetSources()->AsVector()->GetByIndex(0));
    ASSERT_NE(read, nullptr);
    // The page break comes back here, so the entry's flags are part of the written image.
    EXPECT_EQ(read->GetFlags(), TSelSource::PagebreakBit);

    // Pairs of filter flags and the expected number of SelSources blocks on the tape: one in a
    // full image, none with values only.
    for (const auto& [flags, blocks] :
         {std::pair<std::uint16_t, std::size_t>{0, 1}, {Bo_ns::bffValuesOnly, 0}}) {
        Testing::TTapeFilter tape(Bo_ns::ioWrite);
        tape.SetFlags(flags);
        // DoIOObject takes a reference to a base class pointer, so it needs a named variable; the
        // address of the tape itself would not bind.
        Bo_ns::TBlockFilter* filter = &tape;
        list.DoIOObject(filter);
        std::size_t found = 0;
        for (const Testing::TTapeEntry& entry : tape.Tape)
            found += entry.Name == u"&SelSources" ? 1 : 0;
        EXPECT_EQ(found, blocks) << flags;
    }
}

TEST_F(SelSourceTest, AnOlderEntryHasNoPageBreak)
{
    TSelSourceList& list = MakeList();
    // Built by hand on the stack with the vector's block object as parent, because the test needs
    // the derived class with its own way of writing.
    TOlderSelSource older(list.GetSources()->AsVector()->GetBlockObject());
    (void)older.SetLabel(u"Old");
    TAudioID first = Signal(*Stereo, 0);
    ASSERT_TRUE(SetLeft(older, first));
    // Without this the zero flags at the end would prove nothing: the page break is set, but the
    // older layout does not write it.
    ASSERT_GE(older.SetPropValue(u"Pagebreak", 1u), 0);
    TSelSource& read = MakeSource(list);
    // One version below ValuesBlockVersion makes the reader expect the values in the entry's own
    // block, which is where TOlderSelSource puts them.
    ASSERT_EQ(Read(Write(older, 0, TSelSource::ValuesBlockVersion - 1), read), Bo_ns::frOk);
    EXPECT_EQ(read.GetLabelValue()->GetText(), u"Old");
    EXPECT_EQ(read.GetSignal(u"SourceLeft"), first.GetValue());
    EXPECT_EQ(read.GetSignal(u"SourceRight"), older.GetSignal(u"SourceRight"));
    EXPECT_EQ(read.GetFlags(), 0u);
}

TEST_F(SelSourceTest, AnImageWithoutVersionAsUndoKeepsItReadsBackAsCurrentData)
{
    TSelSourceList& list = MakeList();
    TAudioID first = Signal(*Mono, 0);
    TSelSource& source = MakeSource(list);
    ASSERT_TRUE(SetLeft(source, first));
    ASSERT_GE(source.SetPropValue(u"Pagebreak", 1u), 0);
    Platform::TMemoryStream image;
    ASSERT_TRUE(Bo_ns::WriteBlockImage(&source, image, nullptr, true));
    TSelSource& read = MakeSource(list);
    ASSERT_TRUE(Bo_ns::ReadBlockImage(&read, image, nullptr, true));
    EXPECT_EQ(read.GetSignal(u"SourceLeft"), first.GetValue());
    EXPECT_EQ(read.GetSignal(u"SourceRight"), source.GetSignal(u"SourceRight"));
    // The older layout would have left the flags at 0, so the page break shows that the image was
    // read in the current layout.
    EXPECT_EQ(read.GetFlags(), TSelSource::PagebreakBit);
}

TEST_F(SelSourceTest, ListsTakeDistinctNumbers)
{
    TSelSourceList& first = MakeList();
    TSelSourceList& second = MakeList();
    first.InitIDs();
    second.InitIDs();
    const std::uint32_t one = first.GetItemIDProvider()->GetIDValue();
    const std::uint32_t two = second.GetItemIDProvider()->GetIDValue();
    // Both lists hold their numbers at the same time, so the numbers have to differ.
    EXPECT_NE(one, two);
    for (std::uint32_t number : {one, two}) {
        EXPECT_GE(number, 1u);
        EXPECT_LE(number, 20u);
    }
    first.ReleaseIDs();
}

}  // namespace
