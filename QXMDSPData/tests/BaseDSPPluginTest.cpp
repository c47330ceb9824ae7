/*
 * Exercises a plug-in's packed 32-bit parameter words through its setters, then checks the words,
 * the single parameters and the texts read back. Tests usually call SetPlugin first, because it
 * gives the words their number and defaults, which SetID does not. The setters return whether
 * something changed, so repeating a call is expected to give false. GoogleTest builds a new
 * fixture for each test, so no plug-in state passes from one to the next.
 */
#include <QXMDSPData/BaseDSPPlugin.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Qxmdspinfo_ns;

class BaseDSPPluginTest : public Testing::TQXMDataTest
{
protected:
    // Reading up to the stored size makes comparisons cover the number of words as well as their
    // contents.
    static std::vector<std::uint32_t> WordsOf(const TBaseDSPPlugin& plugin)
    {
        std::vector<std::uint32_t> words;
        for (std::uint32_t i = 0; i < plugin.ParamWords().Size(); ++i)
            words.push_back(plugin.GetParamLong(i));
        return words;
    }

    TBaseDSPPlugin Plugin{nullptr};
};

TEST_F(BaseDSPPluginTest, SetPluginGivesIdentityWordsAndDefaults)
{
    EXPECT_TRUE(Plugin.SetPlugin(10, 1));
    // The plug-in id sits above the low byte, which holds the instance: 10 and 1 give 0x0A01.
    EXPECT_EQ(Plugin.GetID(), 0x0A01u);
    EXPECT_EQ(Plugin.GetPluginID(), 10u);
    EXPECT_EQ(WordsOf(Plugin), std::vector<std::uint32_t>{0x100503E8});
    EXPECT_EQ(Plugin.GetText(), u"EQ 1");
    EXPECT_FALSE(Plugin.SetPlugin(10, 1));

    TBaseDSPPlugin steel(nullptr);
    EXPECT_TRUE(steel.SetPlugin(34, 0));
    // Each word's default is its own channel number from bit 24 up, so word 2 holds 2 << 24 =
    // 0x02000000.
    EXPECT_EQ(WordsOf(steel), (std::vector<std::uint32_t>{0, 0x01000000, 0x02000000}));
}

TEST_F(BaseDSPPluginTest, UnknownPluginOnlyChangesTheId)
{
    // True because the id changed, although no description exists for 99; the same call at the end
    // changes nothing and gives false.
    EXPECT_TRUE(Plugin.SetPlugin(99, 1));
    EXPECT_EQ(Plugin.GetID(), 0x6301u);
    EXPECT_EQ(Plugin.GetText(), u"(Unknown)");
    EXPECT_EQ(Plugin.ParamWords().Size(), 0u);
    EXPECT_EQ(Plugin.GetParamText(), u"");
    EXPECT_FALSE(Plugin.SetParm(0, 1, false));
    EXPECT_EQ(Plugin.GetParm(0), 0);
    TDSPParamInfo info;
    EXPECT_FALSE(Plugin.GetParamInfo(0, info));
    EXPECT_FALSE(Plugin.SetPlugin(99, 1));
}

TEST_F(BaseDSPPluginTest, SetParmStoresClampedListValuesAndSignedFields)
{
    ASSERT_TRUE(Plugin.SetPlugin(10, 1));
    // For a parameter with a value list, SetParm takes a position while GetParm returns the stored
    // value: position 39 is stored as 2000 in the low 15 bits.
    EXPECT_TRUE(Plugin.SetParm(2, 39, false));
    EXPECT_EQ(Plugin.GetParamLong(0) & 0x7FFF, 2000u);
    EXPECT_EQ(Plugin.GetParm(2), 2000);
    // The list has 61 entries, so position 70 is clamped to 60, the entry 20000. Setting position
    // 60 afterwards therefore finds nothing to change.
    EXPECT_TRUE(Plugin.SetParm(2, 70, false));
    EXPECT_EQ(Plugin.GetParamLong(0) & 0x7FFF, 20000u);
    EXPECT_FALSE(Plugin.SetParm(2, 60, false)) << "the value stored already";

    // The gain is clamped to its minimum of -60. In the 8-bit field at bit 20 that is 256 - 60 =
    // 196, or 0xC4, and GetParm has to extend the sign to get -60 back.
    EXPECT_TRUE(Plugin.SetParm(4, -100, false));
    EXPECT_EQ((Plugin.GetParamLong(0) >> 20) & 0xFF, 0xC4u);
    EXPECT_EQ(Plugin.GetParm(4), -60);
    // The mask covers the switch at bit 28 and the quality in bits 15 to 19; the frequency and
    // gain were changed above and are left out.
    EXPECT_EQ(Plugin.GetParamLong(0) & 0x100F8000, 0x10050000u) << "the other fields stay";

    EXPECT_FALSE(Plugin.SetParm(5, 1, false)) << "beyond the last parameter";
    EXPECT_EQ(Plugin.GetParm(5), 0);
}

TEST_F(BaseDSPPluginTest, RawFieldIsNeverClamped)
{
    ASSERT_TRUE(Plugin.SetPlugin(3, 1));
    EXPECT_TRUE(Plugin.SetParm(0, 0x12345678, false));
    EXPECT_EQ(Plugin.GetParamLong(0), 0x12345678u);
    EXPECT_EQ(Plugin.GetParm(0), 0x12345678);
    // The field spans the whole word, so -1 sets all 32 bits.
    EXPECT_TRUE(Plugin.SetParm(0, -1, false));
    EXPECT_EQ(Plugin.GetParamLong(0), 0xFFFFFFFFu);
}

TEST_F(BaseDSPPluginTest, AllWordsFlagWritesEveryWord)
{
    ASSERT_TRUE(Plugin.SetPlugin(34, 0));
    // With the last argument set, the value goes to the same bits of all three words, here bit 28.
    // The second identical call gives false because each word has the bit already.
    EXPECT_TRUE(Plugin.SetParm(0, 1, true));
    for (std::uint32_t word = 0; word < 3; ++word)
        EXPECT_NE(Plugin.GetParamLong(word) & 0x10000000, 0u) << word;
    EXPECT_FALSE(Plugin.SetParm(0, 1, true));
    EXPECT_TRUE(Plugin.SetParm(0, 0, false));
    EXPECT_EQ(Plugin.GetParamLong(0) & 0x10000000, 0u);
    EXPECT_NE(Plugin.GetParamLong(1) & 0x10000000, 0u) << "only the parameter's own word";
}

TEST_F(BaseDSPPluginTest, WordsBeyondTheLastAnswerZero)
{
    ASSERT_TRUE(Plugin.SetPlugin(10, 1));
    EXPECT_EQ(Plugin.GetParamLong(5), 0u);
    EXPECT_FALSE(Plugin.SetParamLong(5, 7));
    EXPECT_EQ(Plugin.ParamWords().Size(), 1u);
    EXPECT_FALSE(Plugin.SetParamLong(0, 0x100503E8)) << "the value stored already";
    EXPECT_TRUE(Plugin.SetParamLong(0, 7));
    EXPECT_EQ(Plugin.GetParamLong(0), 7u);

    TBaseDSPPlugin unsized(nullptr);
    // SetID records the id without creating words, so the parameter is described but has no
    // storage.
    ASSERT_TRUE(unsized.SetID(0x0A01, 0));
    EXPECT_FALSE(unsized.SetParm(0, 1, false)) << "no word to write";
}

TEST_F(BaseDSPPluginTest, ParameterTexts)
{
    ASSERT_TRUE(Plugin.SetPlugin(10, 1));
    // The line joins the parameters as "name: text" in list order, separated by commas.
    EXPECT_EQ(Plugin.GetParamText(),
              u"State: ON, Type: Bell, Frequency: 1000 Hz, Quality: 1.0 oct, Gain: 0.0 dB");

    TBaseDSPPlugin gain(nullptr);
    ASSERT_TRUE(gain.SetPlugin(30, 1));
    EXPECT_EQ(gain.GetParamValueText(2, true), u"0") << "not shown: the plain value";
    EXPECT_EQ(gain.GetParamValueText(1, true), u"Phase: OFF");
    EXPECT_EQ(gain.GetParamValueText(1, false), u"OFF");
}

TEST_F(BaseDSPPluginTest, ProgramBusShowsBusGroups)
{
    ASSERT_TRUE(Plugin.SetPlugin(3, 2));
    // 0x101 sets bits 0 and 8. An instance covers 32 buses, so in instance 2 these are buses 33
    // and 41, and each group prints its lowest bit first. Only two groups appear because the buses
    // end at 48.
    ASSERT_TRUE(Plugin.SetParamLong(0, 0x00000101));
    EXPECT_EQ(Plugin.GetParamText(), u"Bus 33 - 40: 10000000 Bus 41 - 48: 10000000 ");

    TBaseDSPPlugin first(nullptr);
    ASSERT_TRUE(first.SetPlugin(3, 1));
    ASSERT_TRUE(first.SetParamLong(0, 0x00000101));
    EXPECT_EQ(first.GetBusText(0), u"Bus 1 - 8: 10000000 Bus 9 - 16: 10000000 "
                                   u"Bus 17 - 24: 00000000 Bus 25 - 32: 00000000 ");

    TBaseDSPPlugin none(nullptr);
    ASSERT_TRUE(none.SetPlugin(3, 0));
    EXPECT_EQ(none.GetBusText(0), u"") << "instance 0 starts beyond the last bus";
}

TEST_F(BaseDSPPluginTest, DescriptionFoundStaysCached)
{
    // The new object's id has no description. That miss must not be cached, or the lookup after
    // SetID would still give null.
    EXPECT_EQ(Plugin.GetPlugInfo(), nullptr);
    ASSERT_TRUE(Plugin.SetID(0x0A00, 0));
    ASSERT_NE(Plugin.GetPlugInfo(), nullptr) << "not found: searched again";
    EXPECT_EQ(Plugin.GetPlugInfo()->PluginID, 10);
    ASSERT_TRUE(Plugin.SetID(0x0B00, 0));
    EXPECT_EQ(Plugin.GetPlugInfo()->PluginID, 10);
    TDSPParamInfo info;
    // Index 1 tells the two plug-ins apart: it is Frequency for id 11 but Type for the cached id
    // 10.
    ASSERT_TRUE(Plugin.GetParamInfo(1, info));
    EXPECT_EQ(Platform::UString(info.Name), u"Frequency") << "looked up afresh";
}

TEST_F(BaseDSPPluginTest, WordsSurviveARoundTrip)
{
    ASSERT_TRUE(Plugin.SetPlugin(34, 3));
    // Moving the words away from their defaults makes sure that the copy can match only by reading
    // the stored data.
    ASSERT_TRUE(Plugin.SetParm(1, 40, true));
    TBaseDSPPlugin copy(nullptr);
    ASSERT_EQ(Testing::ReadBytes(Testing::WriteBytes(Plugin), copy), Bo_ns::frOk);
    EXPECT_EQ(WordsOf(copy), WordsOf(Plugin));

    // With this filter on both writing and reading, the read still succeeds but the words do not
    // come across.
    const auto valuesOnly = Testing::TestFilterMaker(Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly);
    TBaseDSPPlugin bare(nullptr);
    ASSERT_EQ(Testing::ReadBytes(Testing::WriteBytes(Plugin, valuesOnly), bare, valuesOnly),
              Bo_ns::frOk);
    EXPECT_EQ(bare.ParamWords().Size(), 0u);
}

}  // namespace
