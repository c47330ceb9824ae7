/*
 * Checks the generator that writes trigger records into a Lua script as a table, and the parser
 * that reads them back. The parameterized cases compare a script before and after generation, with
 * the clock fixed so that the time in the header line is known. Further tests cover a second
 * generation over the first, the log lines, the mapping between Lua keys and property names, and
 * the full way from records to script and back.
 */
#include <Platform/Base/TimeSource.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/UString.h>
#include <QXMQVData/Logic/LUAParser.h>
#include <QXMQVData/Logic/LuaTriggerTable.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qvd_ns;
using Platform::UString;

namespace {

// Microseconds, a whole number of seconds, so the header's seconds field loses no fraction.
constexpr std::int64_t FixedWallClockUs = 1'700'000'000'000'000;

UString GeneratedHeader()
{
    // Uses the local time conversion instead of a fixed text, so the expected header does not
    // depend on the time zone of the machine.
    const Platform::TLocalTime t = Platform::LocalTimeFromUs(FixedWallClockUs);
    return Platform::Format(u"{\n\t-- table generated at %04d-%02d-%02d %02d:%02d:%02d\n", t.Year,
                            t.Month, t.Day, t.Hour, t.Minute, t.Second);
}

const std::vector<TLuaTriggerRecord> TwoTriggers = {
    {0x10, u"OnStart", u"3", u"start"},
    {0x2A, u"OnStop", u"", u""},
};

// Ids are written with eight hex digits, so 0x2A becomes 0x0000002A. An empty param or comment
// leaves out its key altogether, as the second item shows. The closing brace ends the table
// without a line break of its own.
const UString TwoItems = u"\t{id=0x00000010, func=OnStart, param=3, comment=\"start\"},\n"
                         u"\t{id=0x0000002A, func=OnStop},\n}";

struct TGenerateCase
{
    const char* Name;
    UString Before;
    std::vector<TLuaTriggerRecord> Triggers;
    bool Result;
    // "@" stands for the header line; the text without it when nothing is generated.
    UString After;
};

UString Expand(const UString& text)
{
    UString result = text;
    // Replaces the first "@" alone, so an expected text can hold one header and no other "@"
    // before it.
    const std::size_t at = result.find(u'@');
    if (at != UString::npos)
        result.replace(at, 1, GeneratedHeader());
    return result;
}

}  // namespace

class LuaTriggerTableGenerateTest : public ::testing::TestWithParam<TGenerateCase>
{};

TEST_P(LuaTriggerTableGenerateTest, TheTableAfterTheMarkerIsReplaced)
{
    const TGenerateCase& c = GetParam();
    Platform::TManualTimeSource clock(0, FixedWallClockUs);
    // The scope must live until the table has been generated, and it is declared after the clock
    // so that it ends before the clock does.
    Platform::TTimeSourceScope scope(clock);
    UString script = c.Before;
    // The result tells whether generation failed, not whether the script changed: a script without
    // the marker gives true and stays as it was.
    EXPECT_EQ(GenerateTriggerTable(c.Triggers, script), c.Result);
    // Both sides are turned into UTF-8 so that gtest can print readable text when they differ.
    EXPECT_EQ(Platform::UStringToUtf8(script), Platform::UStringToUtf8(Expand(c.After)));
}

// The marker is "trigger=" in any case of letters but without a blank before the equals sign, so
// "trigger ={}" counts as no marker. A line break before the opening brace is dropped. A marker
// without a complete block gives false and leaves the text alone. In comments, quotes, backslashes
// and line breaks are escaped, and braces become Lua's decimal escapes: \123 for the opening one
// and \125 for the closing one.
INSTANTIATE_TEST_SUITE_P(
    Scripts,
    LuaTriggerTableGenerateTest,
    ::testing::Values(
        TGenerateCase{"LowerCase", u"x = 1\ntrigger={}\nfunction OnStart() end\n", TwoTriggers,
                      true, u"x = 1\ntrigger=@" + TwoItems + u"\nfunction OnStart() end\n"},
        TGenerateCase{"BlankBeforeEquals", u"trigger ={}\n", TwoTriggers, true, u"trigger ={}\n"},
        TGenerateCase{"UpperCase", u"TRIGGER={ {id=1} }", TwoTriggers, true,
                      u"TRIGGER=@" + TwoItems},
        TGenerateCase{
            "NoTriggers", u"trigger={\n\t{id=0x1, func=f},\n}\n", {}, true, u"trigger=@}\n"},
        TGenerateCase{"LineBreakBeforeTheBrace", u"trigger=\n{}\n", TwoTriggers, true,
                      u"trigger=@" + TwoItems + u"\n"},
        TGenerateCase{"NoMarker", u"t = {}\n", TwoTriggers, true, u"t = {}\n"},
        TGenerateCase{"NoBalancedBlock", u"trigger={ {id=1}\n", TwoTriggers, false,
                      u"trigger={ {id=1}\n"},
        TGenerateCase{"NoBlockAtAll", u"trigger=", TwoTriggers, false, u"trigger="},
        TGenerateCase{"BracesInAStringBefore", u"s = \"{{\"\ntrigger={}\n", TwoTriggers, true,
                      u"s = \"{{\"\ntrigger=@" + TwoItems + u"\n"},
        TGenerateCase{"EscapedComment",
                      u"trigger={}",
                      {{1, u"f", u"", u"say \"hi\" {x}\\\n"}},
                      true,
                      u"trigger=@\t{id=0x00000001, func=f, comment=\"say \\\"hi\\\" \\123x\\125"
                      u"\\\\\\n\"},\n}"}),
    [](const ::testing::TestParamInfo<TGenerateCase>& param) {
        return std::string(param.param.Name);
    });

TEST(LuaTriggerTableTest, ACommentWithBracesKeepsTheNextGenerationInPlace)
{
    Platform::TManualTimeSource clock(0, FixedWallClockUs);
    Platform::TTimeSourceScope scope(clock);
    // If these braces were written as they are, the search for the end of the block could stop
    // inside the comment, and the second generation would leave the rest of the old table behind.
    const std::vector<TLuaTriggerRecord> braces = {{1, u"f", u"", u"}{ }}"}};
    UString script = u"trigger={}\nrest = 1\n";
    ASSERT_TRUE(GenerateTriggerTable(braces, script));
    // An empty list still writes the header and the closing brace, so the marker and its block
    // remain for the next generation.
    ASSERT_TRUE(GenerateTriggerTable({}, script));
    EXPECT_EQ(Platform::UStringToUtf8(script),
              Platform::UStringToUtf8(u"trigger=" + GeneratedHeader() + u"}\nrest = 1\n"));
}

TEST(LuaTriggerTableTest, NoBalancedBlockIsLogged)
{
    // The capture has to exist before the generator runs, or the line would go elsewhere.
    TCapturedFormatter log{u"-debug:0x2002"};
    UString script = u"trigger={";
    EXPECT_FALSE(GenerateTriggerTable({}, script));
    EXPECT_EQ(log.LinesWith(u"LUA Trigger Table not generated").size(), 1u);
}

TEST(LuaTriggerTableTest, TheGeneratedTableIsLogged)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    UString script = u"trigger={}";
    EXPECT_TRUE(GenerateTriggerTable(TwoTriggers, script));
    EXPECT_EQ(log.LinesWith(u"Generated LUA Trigger Table: {").size(), 1u);
}

TEST(LuaTriggerTableTest, KeysAndPropertyNamesMapBothWaysWithoutRegardToCase)
{
    const struct
    {
        const char16_t* Key;
        const char16_t* Property;
    } rows[] = {{u"id", u"LogicID"},
                {u"func", u"Function"},
                {u"comment", u"Comment"},
                {u"param", u"Param"}};
    for (const auto& row : rows) {
        EXPECT_EQ(LuaKeyToPropertyName(row.Key), row.Property);
        // The spelling of the input is ignored, but the answer has the one spelling from the
        // table: both "func" and "FUNC" give "Function".
        EXPECT_EQ(LuaKeyToPropertyName(Platform::UpperCaseAscii(row.Key)), row.Property);
        EXPECT_EQ(PropertyNameToLuaKey(row.Property), row.Key);
        EXPECT_EQ(PropertyNameToLuaKey(Platform::UpperCaseAscii(row.Property)), row.Key);
    }
    // Each function knows its own side only. A property name is no key, nor a key a property name,
    // and the answer is then empty.
    EXPECT_EQ(LuaKeyToPropertyName(u"logicid"), u"");
    EXPECT_EQ(PropertyNameToLuaKey(u"id"), u"");
}

TEST(LuaTriggerTableTest, GeneratedTriggersParseBackTheSame)
{
    // The first comment holds every character that needs an escape. The other two cover a param
    // that is already quoted and a function written in place instead of a name.
    const std::vector<TLuaTriggerRecord> triggers = {
        {0x10, u"OnStart", u"3", u"quote \" and {braces} and \\ and\nbreak"},
        {0x11, u"OnStop", u"\"text\"", u""},
        {0x12, u"function() end", u"", u"anonymous"},
    };
    // The functions stand above the table because Lua runs a script from top to bottom, and a
    // global name has no value before its definition.
    UString script = u"function OnStart() end\nfunction OnStop() end\ntrigger={}\n";
    ASSERT_TRUE(GenerateTriggerTable(triggers, script));
    std::vector<TLuaTriggerItem> items;
    UString error;
    ASSERT_TRUE(RunLuaParser(script, items, error)) << Platform::UStringToUtf8(error);
    // Must hold before the loop, which uses the index of an item for the triggers too.
    ASSERT_EQ(items.size(), triggers.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A key that the generator left out gives no pair, so the field keeps its initial value
        // and compares equal to the empty text of the trigger.
        TLuaTriggerRecord read;
        for (const TLuaTriggerPair& pair : items[i]) {
            if (pair.Property == u"LogicID")
                read.LogicID = static_cast<std::uint32_t>(pair.Integer);
            else if (pair.Property == u"Function")
                read.Function = pair.Text;
            else if (pair.Property == u"Param")
                read.Param = pair.Text;
            else if (pair.Property == u"Comment")
                read.Comment = pair.Text;
        }
        EXPECT_EQ(read.LogicID, triggers[i].LogicID) << i;
        // A function written in place does not come back as its source text; the parser gives
        // "function() {}" for it.
        EXPECT_EQ(read.Function, i == 2 ? UString(u"function() {}") : triggers[i].Function) << i;
        // The quotes in the second param are Lua string quotes, so what is read back is the text
        // between them.
        EXPECT_EQ(read.Param, i == 1 ? UString(u"text") : triggers[i].Param) << i;
        EXPECT_EQ(Platform::UStringToUtf8(read.Comment),
                  Platform::UStringToUtf8(triggers[i].Comment))
            << i;
    }
}
