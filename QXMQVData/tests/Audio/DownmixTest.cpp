/*
 * Checks a downmix from creation through property edits, stored blocks and copying. The tests
 * append a downmix to an audio tree, change it through its properties or directly through its
 * source and plug-in vectors, and read back property groups, captions and the packed first
 * parameter word of its plug-in. After a direct change to the vectors they call
 * SetupMultichannelSources before looking at groups or captions, because that call brings both
 * back in line. Audio holds the object under test, while Target is the second tree for reading and
 * copying.
 */
#include "AudioFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Audio/Downmix.h>
#include <QXMQVData/Ids/AudioIDProvider.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;
using TNames = std::vector<Platform::UString>;

class DownmixTest : public AudioFixture
{
protected:
    static TDownmix& NewDownmix(TAudio& audio)
    {
        auto* downmix = dynamic_cast<TDownmix*>(&Append(*audio.GetDownmixes()));
        // Throws because gtest's ASSERT macros return void and so cannot be used in a function
        // that returns a reference.
        if (!downmix)
            throw std::runtime_error("no downmix");
        return *downmix;
    }

    static TNames GroupOf(TDownmix& downmix, const char16_t* group)
    {
        Bo_ns::TObjectsList list;
        downmix.ListGroupProperties(list, group);
        TNames names;
        for (const Bo_ns::TListObject& element : list)
            names.push_back(element.GetCaption());
        return names;
    }

    static TNames CaptionsOf(TDownmix& downmix)
    {
        TNames captions;
        for (std::uint32_t index = 0; index < downmix.GetMCSources()->Size(); ++index)
            captions.push_back((*downmix.GetMCSources())[index].GetDataName());
        return captions;
    }

    static std::uint32_t WordOf(TDownmix& downmix)
    {
        // The marker cannot pass for a default word: bits 13 to 21 of 0xDEAD read 6, where the
        // defaults have 501.
        return downmix.GetPlugin() ? downmix.GetPlugin()->GetParamLong(0) : 0xDEADu;
    }

    static std::uint32_t Field(std::uint32_t word, int shift, int width)
    {
        // Width must stay below 32, since shifting 1u by 32 is undefined. A width of 9 gives the
        // mask 0x1FF.
        return (word >> shift) & ((1u << width) - 1u);
    }
};

TEST_F(DownmixTest, ANewDownmixHasItsPluginSourcesAndRanges)
{
    TDownmix& downmix = NewDownmix(Audio);
    EXPECT_EQ(downmix.GetTypeText(), u"DMX");
    ASSERT_EQ(downmix.GetPlugins()->Size(), 1u);
    ASSERT_NE(downmix.GetPlugin(), nullptr);
    EXPECT_EQ(downmix.GetPlugin()->AsBO()->GetID(), 0x3A00u);
    const std::uint32_t word = WordOf(downmix);
    // The five fields join without gaps from bit 0 to bit 30. Together the defaults make 30 << 22
    // | 501 << 13 | 30 << 6, which is 0x07BEA780.
    EXPECT_EQ(Field(word, 30, 1), 0u);
    EXPECT_EQ(Field(word, 22, 8), 30u);
    EXPECT_EQ(Field(word, 13, 9), 501u);
    EXPECT_EQ(Field(word, 6, 7), 30u);
    EXPECT_EQ(Field(word, 0, 6), 0u);
    EXPECT_EQ(CaptionsOf(downmix),
              (TNames{u"Left", u"Right", u"Center", u"LFE", u"Left Surround", u"Right Surround"}));
    EXPECT_EQ(GroupOf(downmix, TDownmix::MCSourcesGroupName),
              (TNames{u"MCSOURCE_0", u"MCSOURCE_1", u"MCSOURCE_2", u"MCSOURCE_3", u"MCSOURCE_4",
                      u"MCSOURCE_5"}));
    EXPECT_EQ(GroupOf(downmix, TDownmix::ParamsGroupName),
              (TNames{u"TOTALMIX", u"SURROUND", u"LFE", u"CENTER", u"LR"}));
    ASSERT_EQ(downmix.GetProviderCount(), 2u);
    EXPECT_EQ(downmix.GetProvider(0)->GetKind(), 20u);
    EXPECT_EQ(downmix.GetProvider(0)->GetCount(), 2u);
    EXPECT_EQ(downmix.GetProvider(1)->GetCount(), 8u);
    EXPECT_TRUE(downmix.GetProvider(1)->IsOutput());
    // Reset drops the signal ranges but must leave the plug-in, which holds the parameters.
    downmix.Reset();
    EXPECT_EQ(downmix.GetProviderCount(), 0u);
    EXPECT_EQ(downmix.GetPlugins()->Size(), 1u);
}

TEST_F(DownmixTest, AParameterIsABitFieldOfThePluginsWord)
{
    TDownmix& downmix = NewDownmix(Audio);
    const std::uint32_t before = WordOf(downmix);
    ASSERT_GE(downmix.SetPropertyValue(u"LFE", Bo_ns::TQXMPropertyData(0u)), 0);
    // LFE covers bits 13 to 21, so writing 0 clears just those nine bits and Surround still reads
    // 30 below.
    EXPECT_EQ(WordOf(downmix), before & ~(0x1FFu << 13));
    EXPECT_EQ(downmix.GetPropertyText(u"LFE", nullptr, u""), u"0");
    EXPECT_EQ(downmix.GetPropertyText(u"Surround", nullptr, u""), u"30");
    // A repeated setup must replace the property entries, not add to them, so the groups stay at
    // five and six.
    downmix.SetupMultichannelSources();
    EXPECT_EQ(GroupOf(downmix, TDownmix::ParamsGroupName).size(), 5u);
    EXPECT_EQ(GroupOf(downmix, TDownmix::MCSourcesGroupName).size(), 6u);
}

TEST_F(DownmixTest, CaptionsFollowTheSourcesRead)
{
    TDownmix& downmix = NewDownmix(Audio);
    // Resizing alone does not rename anything here; the caption depends on the number of sources
    // and is checked after the setup call.
    downmix.GetMCSources()->Resize(1, downmix.GetMCSources()->NewElement());
    downmix.SetupMultichannelSources();
    EXPECT_EQ(CaptionsOf(downmix), TNames{u"Mono Source"});
    EXPECT_EQ(GroupOf(downmix, TDownmix::MCSourcesGroupName), TNames{u"MCSOURCE_0"});
    downmix.GetMCSources()->Clear();
    downmix.SetupMultichannelSources();
    EXPECT_TRUE(GroupOf(downmix, TDownmix::MCSourcesGroupName).empty());
    // Nine sources exceed the named positions: index 7 still has a name, and setup must also cope
    // with index 8.
    downmix.GetMCSources()->Resize(9, downmix.GetMCSources()->NewElement());
    downmix.SetupMultichannelSources();
    EXPECT_EQ(CaptionsOf(downmix)[7], u"Right center");
    EXPECT_EQ(CaptionsOf(downmix)[8], u"");

    // Without its plug-in the parameters are not shown and nothing reads one.
    downmix.GetPlugins()->Clear();
    downmix.SetupMultichannelSources();
    EXPECT_TRUE(GroupOf(downmix, TDownmix::ParamsGroupName).empty());
    // The third argument is the fallback text that comes back when the property cannot be read.
    EXPECT_EQ(downmix.GetPropertyText(u"LFE", nullptr, u"none"), u"none");
}

TEST_F(DownmixTest, TheValuesHoldTheLabelOnly)
{
    TDownmix& downmix = NewDownmix(Audio);
    (void)downmix.SetLabel(u"Surround Mix");
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(downmix, Bo_ns::bffNoHeader)),
              (std::vector<std::uint32_t>{1, 2, 3, 128}));
    // The values-only flag leaves block 1 and drops blocks 2, 3 and 128.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(downmix, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (std::vector<std::uint32_t>{1}));
    (void)downmix.SetPropertyValue(u"Center", Bo_ns::TQXMPropertyData(100u));
    const Testing::TBytes bytes = Write(downmix);
    TDownmix& read = NewDownmix(Target);
    ASSERT_TRUE(Bo_ns::IsFilterSuccess(Read(bytes, read)));
    read.SetupMultichannelSources();
    EXPECT_EQ(read.GetLabelValue()->GetText(), u"Surround Mix");
    EXPECT_EQ(read.GetPropertyText(u"Center", nullptr, u""), u"100");
    // The target already had six default sources, so six after the read shows that they were
    // replaced and not appended to.
    EXPECT_EQ(read.GetMCSources()->Size(), 6u);
}

TEST_F(DownmixTest, PastingKeepsTheSourcesOfAnotherDevice)
{
    TDownmix& from = NewDownmix(Audio);
    (void)from.SetLabel(u"Mix");
    (void)from.SetPropertyValue(u"LR", Bo_ns::TQXMPropertyData(12u));
    // This extra downmix only lends a signal from its output range, which is provider 1.
    const std::uint32_t signal = NewDownmix(Audio).GetProvider(1)->GetDataAddr();
    (void)(*from.GetMCSources())[0].SetValue(signal);
    const std::uint32_t fed = (*from.GetMCSources())[0].GetValue();
    // Guards the later comparisons: the source must really have taken the signal.
    ASSERT_NE(fed, 0u);

    TDownmix& other = NewDownmix(Target);
    const std::uint32_t own = (*other.GetMCSources())[0].GetValue();
    // Label and parameters cross to the other tree, but its sources keep their own values. The
    // copy within Audio further down takes the signal over.
    ASSERT_TRUE(other.Assign(from));
    EXPECT_EQ(other.GetLabelValue()->GetText(), u"Mix");
    EXPECT_EQ(other.GetPropertyText(u"LR", nullptr, u""), u"12");
    EXPECT_EQ((*other.GetMCSources())[0].GetValue(), own);
    // The properties reach the new plug-in.
    ASSERT_GE(other.SetPropertyValue(u"Surround", Bo_ns::TQXMPropertyData(100u)), 0);
    EXPECT_EQ(Field(WordOf(other), 22, 8), 100u);
    // The original still reads 30, so the copy writes to a plug-in word of its own.
    EXPECT_EQ(Field(WordOf(from), 22, 8), 30u);

    TDownmix& same = NewDownmix(Audio);
    ASSERT_TRUE(same.Assign(from));
    EXPECT_EQ((*same.GetMCSources())[0].GetValue(), fed);
    EXPECT_EQ(GroupOf(same, TDownmix::MCSourcesGroupName).size(), 6u);
    // A vector is no downmix, so Assign has to refuse it.
    EXPECT_FALSE(same.Assign(*Audio.GetDownmixes()->AsVector()));
}

}  // namespace
