#include <Platform/Text/UString.h>
#include <QXMQVData/Logic/LUAParser.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Qvd_ns;
using Platform::UString;

namespace {

// Each item as its "Property=value" pairs in the order of the names (the interpreter's order
// of an item's keys is its own), numbers marked with "#".
std::vector<std::string> Describe(const std::vector<TLuaTriggerItem>& items)
{
    std::vector<std::string> lines;
    for (const TLuaTriggerItem& item : items) {
        std::set<std::string> pairs;
        for (const TLuaTriggerPair& pair : item) {
            std::string text = Platform::UStringToUtf8(pair.Property) + "=";
            if (pair.Kind == TLuaTriggerPair::TKind::Number)
                text += "#"
                        + (pair.IsInteger ? std::to_string(pair.Integer)
                                          : Platform::UStringToUtf8(pair.Text));
            else
                text += Platform::UStringToUtf8(pair.Text);
            pairs.insert(text);
        }
        std::string line;
        for (const std::string& pair : pairs)
            line += (line.empty() ? "" : " ") + pair;
        lines.push_back(line);
    }
    return lines;
}

struct TParseCase
{
    const char* Name;
    UString Script;
    bool Result;
    std::vector<std::string> Items;
    const char* ErrorStart;
    std::uint32_t Limit = DefaultTriggerLimit;
};

// A table of count items, each the text item, then script after it.
UString TableOf(int count, const char* item, const char* after = "")
{
    return Platform::Utf8ToUString(std::string("trigger={} local t=") + item + " for i=1,"
                                   + std::to_string(count) + " do trigger[i]=t end\n" + after);
}

}  // namespace

class LUAParserRunTest : public ::testing::TestWithParam<TParseCase>
{};

TEST_P(LUAParserRunTest, TheItemsOfTheTriggerTableAreCollected)
{
    const TParseCase& c = GetParam();
    std::vector<TLuaTriggerItem> items;
    UString error = u"stale";
    EXPECT_EQ(RunLuaParser(c.Script, items, error, c.Limit), c.Result);
    EXPECT_EQ(Describe(items), c.Items);
    EXPECT_EQ(Platform::UStringToUtf8(error).substr(0, std::string(c.ErrorStart).size()),
              c.ErrorStart);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts,
    LUAParserRunTest,
    ::testing::Values(
        TParseCase{"IdFunctionParam",
                   u"function go() end\ntrigger={\n  {id=0x10, func=go, param=3},\n}\n",
                   true,
                   {"Function=go LogicID=#16 Param=#3"},
                   ""},
        TParseCase{"AnonymousFunction",
                   u"trigger={ {func=function() end} }",
                   true,
                   {"Function=function() {}"},
                   ""},
        TParseCase{"FunctionDefinedFurtherDown",
                   u"trigger={ {id=1, func=later} }\nfunction later() end\n",
                   true,
                   {"LogicID=#1"},
                   ""},
        TParseCase{"SkippedItemsKeysAndValues",
                   u"trigger={ 5, 'x', {[1]=2, [true]=1, other=3, comment=true, ID=7.5} }",
                   true,
                   {"LogicID=#7.5"},
                   ""},
        // Each trigger may name the same long strings: each text is read one character past
        // what a trigger holds, and a long key is skipped unread.
        TParseCase{"LongTextsAreReadAsFarAsATriggerHolds",
                   u"local s=string.rep('x',1e6) local f=string.rep('f',1e6)\n"
                   u"_G[f]=function() end\n"
                   u"trigger={ {comment=s, param=s, func=_G[f], ['comment'..s]=1} }\n",
                   true,
                   {"Comment=" + std::string(128, 'x') + " Function=" + std::string(128, 'f')
                    + " Param=" + std::string(128, 'x')},
                   ""},
        TParseCase{"NoTriggerTable", u"x = 1\n", true, {}, ""},
        TParseCase{"TriggerIsNoTable", u"trigger = 4\n", true, {}, ""},
        TParseCase{"UpperCaseTableIsNotRead", u"TRIGGER={ {id=1} }\n", true, {}, ""},
        TParseCase{"SyntaxError", u"trigger={ {id=1} \n", false, {}, "[string \"trigger={"},
        // What ran is read; the caller decides whether to keep it.
        TParseCase{"RunTimeErrorAfterTheTable",
                   u"trigger={ {id=2} }\nundefined_call()\n",
                   false,
                   {"LogicID=#2"},
                   "[string \"trigger={ {id=2} }...\"]:2: attempt to call a nil value"},
        TParseCase{"RemovedLibraryCalled",
                   u"trigger={ {id=2} }\nos.execute('true')\n",
                   false,
                   {"LogicID=#2"},
                   "[string \"trigger={ {id=2} }...\"]:2: attempt to call a nil value (field "
                   "'execute')"},
        TParseCase{"EndlessLoopAfterTheTable",
                   u"trigger={ {id=3, comment='c\u00c4'} }\nwhile true do end\n",
                   false,
                   {"Comment=c\u00c4 LogicID=#3"},
                   "Script may be stuck in a loop. Please check your code around line 2"},
        // The count of the items that are tables is bounded before anything is collected.
        TParseCase{"AtTheLimit",
                   TableOf(3, "{id=1}", "trigger[4]=5\n"),
                   true,
                   {"LogicID=#1", "LogicID=#1", "LogicID=#1"},
                   "",
                   3},
        TParseCase{"OverTheLimit",
                   TableOf(4, "{id=1}"),
                   false,
                   {},
                   "The trigger table holds more than 3 triggers",
                   3},
        TParseCase{"OverTheDefaultLimit",
                   TableOf(5000, "{id=1}"),
                   false,
                   {},
                   "The trigger table holds more than 4096 triggers"},
        TParseCase{"OneItemTwoMillionTimes",
                   TableOf(2000000, "{id=0x40000001,param=2,comment='x'}"),
                   false,
                   {},
                   "The trigger table holds more than 4096 triggers"},
        TParseCase{"TooManyKeys",
                   u"local t={id=1} for i=1,64 do t['k'..i]=i end trigger={ {id=2}, t }\n",
                   false,
                   {},
                   "Trigger 2 holds more than 64 keys"},
        TParseCase{"KeysAtTheLimit",
                   u"local t={id=1} for i=1,63 do t['k'..i]=i end trigger={ t }\n",
                   true,
                   {"LogicID=#1"},
                   ""}),
    [](const ::testing::TestParamInfo<TParseCase>& param) {
        return std::string(param.param.Name);
    });

TEST(LUAParserTest, OneFunctionUnderTwoNamesGivesOneOfThem)
{
    std::vector<TLuaTriggerItem> items;
    UString error;
    ASSERT_TRUE(RunLuaParser(u"function a() end\nb = a\ntrigger={ {func=b} }\n", items, error));
    const std::vector<std::string> lines = Describe(items);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0] == "Function=a" || lines[0] == "Function=b") << lines[0];
}

TEST(LUAParserTest, KeysThatDifferInCaseKeepOneTextAndEachNumberOfTheLogicID)
{
    std::vector<TLuaTriggerItem> items;
    UString error;
    ASSERT_TRUE(
        RunLuaParser(u"trigger={ {comment='a', COMMENT='a', Comment='a', id=1, ID=2, Id='x'} }\n",
                     items, error));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].size(), 3u);
    EXPECT_EQ(Describe(items), std::vector<std::string>{"Comment=a LogicID=#1 LogicID=#2"});
}
