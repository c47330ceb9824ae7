/*
 * Tests selectors: the number each one takes, the names shown for it, what Assign copies and what
 * its stored form holds. Selectors are appended to the audio system, and InitIDs then gives them a
 * number and a signal range, which ReleaseIDs gives back. Properties are set by name and read
 * again through typed accessors, so the tests also cover the way from a property name to its
 * value.
 */
#include "../Audio/AudioFixture.h"

#include <Platform/Text/UString.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Mixers/Selector.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;

class SelectorTest : public AudioFixture
{
protected:
    TSelector& MakeSelector()
    {
        auto* selector = dynamic_cast<TSelector*>(&Append(*Audio.GetSelectors()));
        if (!selector)
            throw std::runtime_error("no selector");
        return *selector;
    }

    // Gives the reference object behind a property. A missing property and one that holds no item
    // reference both give nullptr, so callers check the result before they use it.
    static Bo_ns::IItemIDRefBase* Reference(TSelector& selector, const char16_t* name)
    {
        Bo_ns::TQXMPropertyData value;
        if (!selector.GetPropertyValue(name, value))
            return nullptr;
        return dynamic_cast<Bo_ns::IItemIDRefBase*>(value.AsObject());
    }

    static std::uint32_t Number(TSelector& selector)
    {
        return selector.GetItemIDProvider()->GetIDValue();
    }
};

TEST_F(SelectorTest, SelectorsOfOneDeviceTakeDistinctNumbers)
{
    TSelector& first = MakeSelector();
    TSelector& second = MakeSelector();
    first.InitIDs();
    second.InitIDs();
    const std::uint32_t one = Number(first);
    const std::uint32_t two = Number(second);
    EXPECT_NE(one, two);
    for (std::uint32_t number : {one, two}) {
        EXPECT_GE(number, 1u);
        EXPECT_LE(number, 300u);
    }
    EXPECT_EQ(second.GetProviderCount(), 1u);
    // The register hands out the number above the highest in use.
    second.ReleaseIDs();
    // Releasing takes the signal range away together with the number.
    EXPECT_EQ(second.GetProviderCount(), 0u);
    TSelector& third = MakeSelector();
    third.InitIDs();
    // If first holds 1 and second held 2, the highest number in use is 1 after the release, and
    // the third selector takes 2 again.
    EXPECT_EQ(Number(third), two);
}

TEST_F(SelectorTest, TheQualifiedNameStartsWithTheDevice)
{
    TSelector& selector = MakeSelector();
    (void)selector.SetLabel(u"Studio");
    IQVObject* device = selector.GetDevice()->AsQVO();
    // The qualified form is the device's label, a dot and the plain info text; without
    // qualification just the info text is left.
    EXPECT_EQ(selector.GetDisplayName(true),
              device->AsEditObject()->GetLabel() + u"." + selector.GetInfoText());
    EXPECT_EQ(selector.GetDisplayName(false), selector.GetInfoText());
    EXPECT_EQ(selector.GetTypeText(), u"Sel");
}

TEST_F(SelectorTest, AssignCopiesAllButTheNumberAndTheSignals)
{
    TSelector& source = MakeSelector();
    TSelector& target = MakeSelector();
    // Both selectors take their numbers and ranges first, so that the target has values of its own
    // that Assign could wrongly overwrite.
    source.InitIDs();
    target.InitIDs();
    const std::uint32_t number = Number(target);
    const std::uint32_t ownSignal = target.GetProvider(0)->GetDataAddr();
    (void)source.SetLabel(u"Copied");
    IAudioIDProvider* range = source.GetProvider(0);
    // Any valid signal will do as the left source; the selector's own range is at hand and
    // supplies one.
    TAudioID signal(Project.get(), range, TAudioID::DefaultFlags);
    signal.ReInit(range, range->GetDataAddr());
    ASSERT_GE(source.SetPropValue(u"LeftSource", static_cast<Bo_ns::IQXMClass*>(&signal)), 0);
    ASSERT_GE(source.SetPropValue(u"Store", static_cast<unsigned char>(1)), 0);
    ASSERT_NE(source.GetLogicIDProperty(u"LockLogic"), nullptr);
    auto& list = dynamic_cast<TSelSourceList&>(Append(*Audio.GetSelSourceLists()));
    // The list needs a number before a selector can refer to it; the check for non-zero below
    // makes sure that a real reference is copied.
    list.InitIDs();
    const std::uint32_t listNumber = list.AsItemIDProviding()->GetItemIDProvider()->GetIDValue();
    ASSERT_NE(listNumber, 0u);
    // One table serves both steps: the numbers are set on the source here and looked up in the
    // target after Assign.
    const std::pair<const char16_t*, std::uint32_t> references[] = {
        {u"SelectorList", listNumber}, {u"MixerID", 2}, {u"GLabelID", 5}};
    for (const auto& [name, id] : references) {
        Bo_ns::IItemIDRefBase* reference = Reference(source, name);
        ASSERT_NE(reference, nullptr) << Platform::UStringToUtf8(name);
        ASSERT_TRUE(reference->SetID(id, true)) << Platform::UStringToUtf8(name);
    }

    ASSERT_TRUE(target.Assign(source));
    EXPECT_EQ(target.GetLabelValue()->GetText(), u"Copied");
    EXPECT_EQ(target.GetAudioIDProperty(u"LeftSource")->GetValue(), signal.GetValue());
    // The right source and the lock logic were not set by this test, so they are compared with
    // what the source holds and not with a fixed value.
    EXPECT_EQ(target.GetAudioIDProperty(u"RightSource")->GetValue(),
              source.GetAudioIDProperty(u"RightSource")->GetValue());
    EXPECT_EQ(target.GetLogicIDProperty(u"LockLogic")->GetValue(),
              source.GetLogicIDProperty(u"LockLogic")->GetValue());
    for (const auto& [name, id] : references)
        EXPECT_EQ(target.GetItemIDValue(name), id) << Platform::UStringToUtf8(name);
    // Compared as a whole and not masked, so any further bit set by Assign would fail the test.
    EXPECT_EQ(target.GetFlags(), TSelector::StoreBit);
    EXPECT_EQ(Number(target), number);
    // The number and the signal address were read before Assign and must be the same now,
    // otherwise two selectors would claim the same ones.
    EXPECT_EQ(target.GetProvider(0)->GetDataAddr(), ownSignal);
    // The audio system is not a selector and is refused.
    EXPECT_FALSE(target.Assign(Audio));
}

TEST_F(SelectorTest, StoredFormAndReadBack)
{
    TSelector& selector = MakeSelector();
    selector.InitIDs();
    (void)selector.SetLabel(u"Sel 1");
    ASSERT_GE(selector.SetPropValue(u"AcceptExternal", static_cast<unsigned char>(1)), 0);
    // Filter flags with the expected number of APIDs blocks: a full image has one, a values-only
    // image has none.
    for (const auto& [flags, blocks] :
         {std::pair<std::uint16_t, std::size_t>{0, 1}, {Bo_ns::bffValuesOnly, 0}}) {
        Testing::TTapeFilter tape(Bo_ns::ioWrite);
        tape.SetFlags(flags);
        // DoIOObject takes the pointer by reference, hence the named variable.
        Bo_ns::TBlockFilter* filter = &tape;
        selector.DoIOObject(filter);
        std::size_t found = 0;
        for (const Testing::TTapeEntry& entry : tape.Tape)
            found += entry.Name == u"&APIDs" ? 1 : 0;
        EXPECT_EQ(found, blocks) << flags;
    }
    auto* copy = dynamic_cast<TSelector*>(&Append(*Target.GetSelectors()));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(Read(Write(selector), *copy), Bo_ns::frOk);
    EXPECT_TRUE(copy->IsEqual(&selector, nullptr));
    // The flag set above arrives, and no other bit with it.
    EXPECT_EQ(copy->GetFlags(), TSelector::AcceptExternalBit);
    EXPECT_EQ(copy->GetLabelValue()->GetText(), u"Sel 1");
}

}  // namespace
