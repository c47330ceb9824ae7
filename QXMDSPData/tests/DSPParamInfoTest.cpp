/*
 * Checks the compiled-in plug-in descriptions and the functions working on them: lookup by id,
 * packing of default words, formatting of stored values and mapping them back to editor positions.
 * Most tests loop over a table of cases and add the row to the failure trace. The expected numbers
 * come from the real descriptions, so editing an entry there can require a change here.
 */
#include <QXMDSPData/DSPParamInfo.h>
#include <Testing/CommaLocale.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

namespace {

using namespace Qxmdspinfo_ns;

// The reference points into the compiled-in parameter list, not into a local copy, so it stays
// valid after the return.
const TDSPParamInfo& ParamInfoOf(std::int32_t pluginID, std::size_t index)
{
    const TDSPPlugInfo* info = FindDSPPlugInfo(pluginID);
    EXPECT_NE(info, nullptr) << pluginID;
    EXPECT_LT(index, info->Params.size()) << pluginID;
    return info->Params[index];
}

TEST(DSPParamInfoTest, FindsTheFirstEntryOfAnId)
{
    struct TCase
    {
        std::int32_t ID;
        const char16_t* Name;
        std::int32_t Words;
        std::size_t Params;
    };
    // Rows with 0 words and 0 parameters show that a plug-in can be known and still have nothing
    // to set; null is kept for ids without an entry, such as 99 and 0 below.
    const TCase cases[] = {
        {10, u"EQ", 1, 5},
        {22, u"Delay 1s", 1, 2},
        {39, u"Hinz", 0, 0},
        {40, u"90° Filter", 0, 0},
        {51, u"PinkNoise", 0, 0},
        {36, u"CF In", 0, 0},
        {34, u"Steel Unit 3", 3, 18},
        {35, u"Steel Unit 4", 4, 24},
        {61, u"Automix Sum", 1, 6},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ID);
        const TDSPPlugInfo* info = FindDSPPlugInfo(c.ID);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(Platform::UString(info->Name), c.Name);
        EXPECT_EQ(info->PluginID, c.ID);
        EXPECT_EQ(info->NumWords, c.Words);
        EXPECT_EQ(info->Params.size(), c.Params);
    }
    EXPECT_EQ(FindDSPPlugInfo(99), nullptr);
    EXPECT_EQ(FindDSPPlugInfo(0), nullptr);
}

TEST(DSPParamInfoTest, MultiChannelUnitsRepeatTheirParametersPerWord)
{
    for (std::int32_t word = 0; word < 4; ++word) {
        SCOPED_TRACE(word);
        // Each word has six parameters and the channel is the last of them, so word 2 has its
        // channel at index 6 * 2 + 5 = 17.
        const TDSPParamInfo& channel = ParamInfoOf(35, 6 * static_cast<std::size_t>(word) + 5);
        EXPECT_EQ(Platform::UString(channel.Name), u"Channel");
        EXPECT_EQ(channel.Word, word);
        EXPECT_EQ(channel.Default, word);
        EXPECT_FALSE(channel.Shown);
        EXPECT_EQ(ParamInfoOf(35, 6 * static_cast<std::size_t>(word)).Word, word);
    }
}

TEST(DSPParamInfoTest, TheOnOffSwitchIsTheSwitchOnBit28)
{
    // Id 66 has its switch at index 1, so the result cannot be assumed to be the first parameter.
    // Id 39 has an empty parameter list and gives -1 like those without a matching switch.
    const struct
    {
        std::int32_t PluginID;
        std::int32_t Index;
    } cases[] = {{10, 0}, {43, 0}, {66, 1}, {22, 0}, {60, -1}, {31, -1}, {3, -1}, {39, -1}};
    for (const auto& entry : cases) {
        const TDSPPlugInfo* info = FindDSPPlugInfo(entry.PluginID);
        ASSERT_NE(info, nullptr) << entry.PluginID;
        EXPECT_EQ(GetDSPOnOffIndex(*info), entry.Index) << entry.PluginID;
    }
}

TEST(DSPParamInfoTest, TheFrequencyTableIsTheEqualizersValueTable)
{
    const std::span<const std::int32_t> table = GetDSPFrequencyTable();
    ASSERT_EQ(table.size(), 61u);
    EXPECT_EQ(table.front(), 22);
    EXPECT_EQ(table[41], 2350);
    EXPECT_EQ(table.back(), 20000);
    // Comparing addresses, not contents, pins that both are one table, so a position in one is
    // valid in the other.
    EXPECT_EQ(ParamInfoOf(10, 2).Values.data(), table.data());
}

TEST(DSPParamInfoTest, DefaultWords)
{
    struct TCase
    {
        std::int32_t ID;
        std::int32_t Word;
        std::uint32_t Expected;
    };
    // The last row asks for word 1 of a plug-in with a single word: no parameter belongs to it, so
    // the result is 0.
    const TCase cases[] = {
        // State 1 at bit 28, frequency position 33 (1000 Hz) in bits 0-14, quality 10 at 15.
        {10, 0, 0x100503E8},
        // The threshold -10 as the 8-bit two's complement.
        {13, 0, 0x000000F6},
        // One 32-bit field with the default -1.
        {3, 0, 0xFFFFFFFF},
        // Surround 30 at 22, LFE 501 at 13, Center 30 at 6.
        {58, 0, (30u << 22) | (501u << 13) | (30u << 6)},
        // Release 16, Hold 13 at 8, Ratio 2 at 15, attenuations 12 at 17 and 15 at 23.
        {61, 0, 16u | (13u << 8) | (2u << 15) | (12u << 17) | (15u << 23)},
        // Only the word's own channel number.
        {34, 2, 0x02000000},
        {10, 1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ID << "/" << c.Word);
        EXPECT_EQ(GetDSPDefaultParamWord(*FindDSPPlugInfo(c.ID), c.Word), c.Expected);
    }
    // The same words as plain literals guard against a slip in the shifts above: 0x07800000 +
    // 0x003EA000 + 0x780 = 0x07BEA780.
    EXPECT_EQ(GetDSPDefaultParamWord(*FindDSPPlugInfo(58), 0), 0x07BEA780u);
    EXPECT_EQ(GetDSPDefaultParamWord(*FindDSPPlugInfo(61), 0), 0x07990D10u);
}

struct TFormatCase
{
    const char* What;
    std::int32_t ID;
    std::size_t Index;
    // A stored value, or a position in the value list when UseValues is set.
    std::int32_t Value;
    bool WithName;
    bool UseValues;
    const char16_t* Expected;
};

// A gain of 6 shows as 6 / 4 = 1.5. Position 61 is one past the list's end, so the number itself
// appears. For id 9 the offset is 7: 12 and -8 give text indexes 19 and -1, both outside the list,
// and the fallback shows 12 - 7 = 5 and -8 - 7 = -15. An empty unit still leaves the space after
// the number. Zero divided by a negative scale is minus zero in floating point, which must not
// reach the text. The last row would pass the 32-bit range and shows its largest value.
const TFormatCase FormatCases[] = {
    {"scaled number", 10, 4, 6, false, false, u"1.5 dB"},
    {"scaled number with name", 10, 4, 6, true, false, u"Gain: 1.5 dB"},
    {"list value as stored", 10, 2, 1000, false, false, u"1000 Hz"},
    {"list position", 10, 2, 33, false, true, u"1000 Hz"},
    {"position beyond the list", 10, 2, 61, false, true, u"61 Hz"},
    {"text at the offset, left end", 32, 1, -10, false, false, u"L 10"},
    {"text at the offset, middle", 32, 1, 0, false, false, u"0"},
    {"text at the offset, right end", 32, 1, 10, true, false, u"Balance: 10 R"},
    {"switch on", 10, 0, 1, false, false, u"ON"},
    {"switch off", 10, 0, 0, false, false, u"OFF"},
    {"text index beyond the list", 9, 0, 12, false, false, u"5 "},
    {"text index below the list", 9, 0, -8, false, false, u"-15 "},
    {"text value at max", 13, 3, 8, false, false, u"8 "},
    {"format with ratio", 14, 3, 20, false, false, u"2.0:1"},
    {"format with negative scale", 16, 3, -20, false, false, u"1:2.0"},
    {"format without decimals", 31, 1, -120, false, false, u"-12"},
    {"format with the unit text", 61, 1, 13, false, false, u" 260 ms"},
    {"offset of a plain number", 47, 1, -60, false, false, u"-37 LU"},
    {"scale and offset", 61, 0, 16, false, false, u"8.5 dB/s"},
    {"attenuation", 58, 3, 30, false, false, u"-3.0 dB"},
    {"no attenuation, not -0.0", 58, 4, 0, false, false, u"0.0 dB"},
    {"offset beyond the 32-bit range", 47, 1, 2147483647, false, false, u"2147483647 LU"},
};

// Shared by two tests, so the run under another locale is held to exactly the same texts.
void ExpectFormatCases()
{
    for (const TFormatCase& c : FormatCases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(FormatDSPParamValue(ParamInfoOf(c.ID, c.Index), c.Value, c.WithName, c.UseValues),
                  c.Expected);
    }
}

TEST(DSPParamInfoTest, FormatsStoredValues)
{
    ExpectFormatCases();
}

TEST(DSPParamInfoTest, FormatsNumbersWithoutTheProcessLocale)
{
    // The object needs a name to live until the end of the test; a temporary would be gone before
    // the cases run. A formatter following the locale would give "1,5 dB" here.
    const Testing::TCommaLocale commaLocale;
    ExpectFormatCases();
}

TEST(DSPParamInfoTest, RawValueToEditorPosition)
{
    struct TCase
    {
        const char* What;
        std::int32_t ID;
        std::size_t Index;
        std::int32_t Value;
        std::int32_t Expected;
    };
    // 1060 lies 60 from both 1000 and the next entry, and the earlier position wins. 67999 is
    // 47999 from the last entry, 20000, and still finds position 60; 68000 is exactly 48000 away,
    // so nothing qualifies and the result is 0. For id 11 the search stops at the parameter's own
    // max, so 20000 gives 19, not 60.
    const TCase cases[] = {
        {"equal entry", 10, 2, 1000, 33},
        {"nearest above", 10, 2, 1010, 33},
        {"nearest below", 10, 2, 990, 33},
        {"first of equally near", 10, 2, 1060, 33},
        {"just inside the bound", 10, 2, 67999, 60},
        {"at the bound", 10, 2, 68000, 0},
        {"far beyond", 10, 2, 1000000, 0},
        {"only the first max entries", 11, 1, 20000, 19},
        {"texts keep the value", 32, 1, 5, 5},
        {"plain number", 30, 0, -7, -7},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(DSPParamRawToPosition(ParamInfoOf(c.ID, c.Index), c.Value), c.Expected);
    }
}

}  // namespace
