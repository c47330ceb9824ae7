/*
 * These tests drive TScriptLUA through its text: a test sets the "Script" property, calls
 * ParseScript, then looks at the triggers built from the global table "trigger", at "ErrorMsg" and
 * at the log. The fixture holds one script below a holder object in a fresh project, and
 * parameterised and id-providing fixtures extend the setup. Later tests go the other way, from an
 * edited trigger back into the script text, and through the block and XML forms into a second
 * object. Triggers come from a parse alone, so a script that was just read has none until
 * ParseScript runs on it.
 */
#include "../Ids/LogicIDFixture.h"
#include "../Project/ProjectFixture.h"
#include "../ProjectData/XMLText.h"

#include <Platform/Diag/HeapUsage.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/Xml/XMLFilter.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/LUAParser.h>
#include <QXMQVData/Logic/ScriptLUA.h>
#include <QXMQVData/Objects/QVClassRegistry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::ProjectFixture;

// Stands where the device's logic container will hold the script.
class TScriptHolder : public TQVObject
{
public:
    explicit TScriptHolder(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, 7, false, 0)
    {}
};

class ScriptLUATest : public ProjectFixture
{
protected:
    // The index must lie below Triggers().Size(), because the result is dereferenced. The ASSERT
    // macros return without a value and so can't be used in a function that returns a reference.
    TLUAScriptTrigger& Trigger(std::uint32_t index)
    {
        auto* trigger = dynamic_cast<TLUAScriptTrigger*>(Script.Triggers().GetByIndex(index));
        EXPECT_NE(trigger, nullptr) << index;
        return *trigger;
    }
    static UString Text(TQVObject& object, const char16_t* name)
    {
        return object.GetPropertyText(name, nullptr, u"");
    }
    // 0xFFFFFFFF reports a missing "logicid" property, which keeps that case apart from 0, the id
    // of a trigger that has not been given one.
    static std::uint32_t LogicIDOf(TLUAScriptTrigger& trigger)
    {
        const TLogicID* id = trigger.GetPropValue<TLogicID>(u"logicid");
        return id ? id->GetValue() : 0xFFFFFFFF;
    }
    void SetScript(const UString& text) { (void)Script.SetPropValue(u"Script", text); }

    // The order of these three members matters: Holder takes the project as its parent and Script
    // takes Holder, so each must exist before the next. Destruction runs in reverse, children
    // first.
    std::unique_ptr<TQVProject> Project = NewProject();
    TScriptHolder Holder{Project.get()};
    TScriptLUA Script{&Holder, 11};
};

}  // namespace

// Three items stand in the table but two triggers come out, since the plain number 5 is no table
// and is passed over without failing the parse. A named function is shown by its name and an
// anonymous one as "function() {}". The label is the comment where there is one, otherwise the
// function text.
TEST_F(ScriptLUATest, AParseBuildsOneTriggerPerItem)
{
    SetScript(u"function go() end\n"
              u"trigger={\n"
              u"  {id=0x7FFF0001, func=go, param=3, comment='start'},\n"
              u"  {func=function() end},\n"
              u"  5,\n"
              u"}\n");
    EXPECT_TRUE(Script.ParseScript());
    EXPECT_EQ(Text(Script, u"ErrorMsg"), u"");
    ASSERT_EQ(Script.Triggers().Size(), 2u);
    TLUAScriptTrigger& first = Trigger(0);
    // No source of the project has that id: the trigger keeps its default.
    EXPECT_EQ(LogicIDOf(first), 0u);
    EXPECT_EQ(Text(first, u"function"), u"go");
    EXPECT_EQ(Text(first, u"param"), u"3");
    EXPECT_EQ(Text(first, u"comment"), u"start");
    EXPECT_EQ(first.GetLabel(), u"start");
    EXPECT_EQ(first.GetTypeText(), u"Custom Function");
    EXPECT_EQ(Text(Trigger(1), u"function"), u"function() {}");
    EXPECT_EQ(Trigger(1).GetLabel(), u"function() {}");
    // One line is logged for each trigger built, so the skipped 5 leaves none.
    EXPECT_EQ(Log.LinesWith(u"Parsed LUA Table item: ").size(), 2u);
    // A second parse starts from an empty vector.
    SetScript(u"x = 1\n");
    EXPECT_TRUE(Script.ParseScript());
    EXPECT_EQ(Script.Triggers().Size(), 0u);
}

// The unclosed table is a syntax error, so nothing of the script runs. The message begins with the
// nine characters that Lua puts before the name of a chunk loaded from a string. The next good
// parse, even of an empty table, has to clear the message again.
TEST_F(ScriptLUATest, AFailedParseKeepsTheTextInErrorMsgAndLogsIt)
{
    SetScript(u"trigger={ {id=1}\n");
    EXPECT_FALSE(Script.ParseScript());
    EXPECT_EQ(Text(Script, u"ErrorMsg").substr(0, 9), u"[string \"");
    EXPECT_EQ(Log.LinesWith(u"Error parsing Custom functions script:").size(), 1u);
    EXPECT_EQ(Script.Triggers().Size(), 0u);
    SetScript(u"trigger={}\n");
    EXPECT_TRUE(Script.ParseScript());
    EXPECT_EQ(Text(Script, u"ErrorMsg"), u"");
}

// ErrorPart is searched for inside the UTF-8 form of "ErrorMsg", so it may be a fragment; the text
// around it, such as chunk name and position, is not compared.
struct TFailedParseCase
{
    const char* Name;
    const char16_t* Script;
    const char* ErrorPart;
};

class ScriptLUAFailedParseTest : public ScriptLUATest,
                                 public ::testing::WithParamInterface<TFailedParseCase>
{};

// A run that fails, or a table beyond the device's bounds, leaves the triggers of the last
// script that ran; "ErrorMsg" says why.
TEST_P(ScriptLUAFailedParseTest, TheTriggersStayAsTheyWere)
{
    const TFailedParseCase& c = GetParam();
    // This first parse plants the trigger that must survive. It succeeds and logs no error, so the
    // single error line counted at the end belongs to the second parse.
    SetScript(u"function f() end\ntrigger={ {func=f, comment='kept'} }\n");
    ASSERT_TRUE(Script.ParseScript());
    SetScript(c.Script);
    EXPECT_FALSE(Script.ParseScript());
    EXPECT_NE(Platform::UStringToUtf8(Text(Script, u"ErrorMsg")).find(c.ErrorPart),
              std::string::npos)
        << Platform::UStringToUtf8(Text(Script, u"ErrorMsg"));
    ASSERT_EQ(Script.Triggers().Size(), 1u);
    EXPECT_EQ(Text(Trigger(0), u"comment"), u"kept");
    EXPECT_EQ(Log.LinesWith(u"Error parsing Custom functions script:").size(), 1u);
}

// In the runtime cases the script fills "trigger" with a valid item before it fails, which shows
// that the table is taken over only after the whole run has succeeded. The messages differ with
// what is absent: "os" exists but lacks "execute", while "io" and "require" are themselves nil.
// The stack overflows because __index reads the same absent key again and so calls itself.
// OverTheBound runs to its end and is refused for its size alone, 5000 items against 4096.
INSTANTIATE_TEST_SUITE_P(
    Scripts,
    ScriptLUAFailedParseTest,
    ::testing::Values(
        TFailedParseCase{"OsExecute", u"trigger={ {id=1} }\nos.execute('true')\n",
                         "attempt to call a nil value (field 'execute')"},
        TFailedParseCase{"IoOpen", u"trigger={ {id=1} }\nio.open('/etc/hostname')\n",
                         "attempt to index a nil value (global 'io')"},
        TFailedParseCase{"Require", u"trigger={ {id=1} }\nrequire('os')\n",
                         "attempt to call a nil value (global 'require')"},
        TFailedParseCase{"StackOverflow",
                         u"trigger={ {id=1} }\nt = setmetatable({}, {__index = function(t, k) "
                         u"return t[k] end})\ny = t.a\n",
                         "stack overflow"},
        TFailedParseCase{"OutOfMemory",
                         u"trigger={ {id=1} }\nlocal t = {}\nfor i = 1, 1e9 do t[i] = i end\n",
                         "not enough memory"},
        TFailedParseCase{"SyntaxError", u"trigger={ {id=1}\n", "[string \""},
        TFailedParseCase{"OverTheBound", u"trigger={} for i=1,5000 do trigger[i]={id=i} end\n",
                         "The trigger table holds more than 4096 triggers"}),
    [](const ::testing::TestParamInfo<TFailedParseCase>& param) {
        // The name becomes the end of the test's name, as in
        // ".../TheTriggersStayAsTheyWere/IoOpen". GoogleTest accepts only letters, digits and
        // underscores there, and each name must be unique within the suite.
        return std::string(param.param.Name);
    });

TEST_F(ScriptLUATest, ATableFarOverTheBoundLeavesNothingBuiltBehind)
{
    // The interpreter's own memory is capped and freed with it; what a parse keeps is built
    // outside the cap, one project object per trigger.
    SetScript(u"trigger={} for i=1,150000 do trigger[i]={id=i} end\n");
    // The first reading comes after SetScript, so the script text is not counted. The second comes
    // after ParseScript has returned, so the difference tells what stays allocated and not the
    // peak during the run.
    const std::int64_t before = Platform::AllocatedHeapBytes();
    EXPECT_FALSE(Script.ParseScript());
    EXPECT_LT(Platform::AllocatedHeapBytes() - before, 100 * 1024 * 1024);
    EXPECT_EQ(Text(Script, u"ErrorMsg"), u"The trigger table holds more than 4096 triggers");
    EXPECT_EQ(Script.Triggers().Size(), 0u);
}

// A text that is too long is cut to its first MaxTriggerTextLength characters and is not an error:
// the parse answers true and the trigger is built. The param of 128 characters also comes out at
// exactly that length.
TEST_F(ScriptLUATest, ALongTextOfATriggerKeepsWhatTheTriggerHolds)
{
    SetScript(u"trigger={ {comment=string.rep('x', 1e6), param=string.rep('y', 128)} }\n");
    EXPECT_TRUE(Script.ParseScript());
    ASSERT_EQ(Script.Triggers().Size(), 1u);
    EXPECT_EQ(Text(Trigger(0), u"comment"), UString(MaxTriggerTextLength, u'x'));
    EXPECT_EQ(Text(Trigger(0), u"param"), UString(MaxTriggerTextLength, u'y'));
}

TEST_F(ScriptLUATest, ChangingALogicIDRegeneratesTheTableAndAnotherPropertyDoesNot)
{
    SetScript(u"function f() end\ntrigger={ {id=1, func=f, comment='c'} }\nx = 1\n");
    ASSERT_TRUE(Script.ParseScript());
    ASSERT_EQ(Script.Triggers().Size(), 1u);
    // The text is noted before any edit, so the next check can tell that a changed comment leaves
    // the script untouched.
    const UString parsed = Text(Script, u"Script");
    (void)Trigger(0).SetPropValue(u"comment", UString(u"other"));
    EXPECT_EQ(Text(Script, u"Script"), parsed);
    TLogicID value(0x40000101, 0);
    (void)Trigger(0).SetPropValue(u"logicid", static_cast<Bo_ns::IQXMClass*>(&value));
    // The new row is built from the trigger's present values, so the comment "other", which wrote
    // nothing when it was set, appears now together with the id. Only the table block is replaced.
    // The first 26 characters, up to and including "trigger={", and the last 8, from the closing
    // brace through "x = 1", are as they were.
    const UString generated = Text(Script, u"Script");
    EXPECT_NE(generated.find(u"\t{id=0x40000101, func=f, comment=\"other\"},\n}"), UString::npos)
        << Platform::UStringToUtf8(generated);
    EXPECT_EQ(generated.substr(0, 26), u"function f() end\ntrigger={");
    EXPECT_EQ(generated.substr(generated.size() - 8), u"}\nx = 1\n");
}

// The first half compares the script with its literal text after a parse that met an id. The
// second half calls the update directly on a table whose brace is never closed: no end of the
// block can be found, so the text must stay as it is.
TEST_F(ScriptLUATest, NoTableIsGeneratedWhileAParseRuns)
{
    // The parse sets the ids of the triggers it builds; their events must not write the
    // script meanwhile, and without a balanced block the update answers false.
    SetScript(u"trigger={ {id=1} }\n");
    ASSERT_TRUE(Script.ParseScript());
    const UString before = Text(Script, u"Script");
    EXPECT_EQ(before, u"trigger={ {id=1} }\n");
    SetScript(u"trigger={\n");
    EXPECT_FALSE(Script.UpdateTriggerTable());
    EXPECT_EQ(Text(Script, u"Script"), u"trigger={\n");
}

TEST_F(ScriptLUATest, ProjectFilesKeepTheScriptAlone)
{
    SetScript(u"trigger={ {id=1, func=f, comment='kept out'} }\n");
    (void)Script.SetPropValue(u"ScriptTmp", UString(u"unsaved"));
    (void)Script.SetPropValue(u"Enabled", 1u);
    ASSERT_TRUE(Script.ParseScript());
    // This word exists only in the trigger, because a changed comment does not rewrite the script,
    // which still says 'kept out'. A hit in the stored bytes could therefore come only from a
    // stored trigger.
    ASSERT_EQ(Script.Triggers().Size(), 1u);
    (void)Trigger(0).SetPropValue(u"comment", UString(u"TRIGGERONLY"));
    const Testing::TBytes bytes = Write(Script);
    const std::string raw(bytes.begin(), bytes.end());
    // The word is sought as single bytes and as 16-bit characters in both byte orders. The two
    // wide forms contain zero bytes, so their lengths, 7 and 8, are given explicitly; without them
    // the strings would end at the first zero.
    for (const std::string& form :
         {std::string("TRIGGERONLY"), std::string("T\0R\0I\0G", 7), std::string("\0T\0R\0I\0G", 8)})
        EXPECT_EQ(raw.find(form), std::string::npos);
    TScriptLUA copy(&Holder, 11);
    ASSERT_EQ(Read(bytes, copy), Bo_ns::frOk);
    EXPECT_EQ(Text(copy, u"Script"), Text(Script, u"Script"));
    EXPECT_EQ(Text(copy, u"ScriptTmp"), u"unsaved");
    EXPECT_EQ(copy.GetPropValue<unsigned int>(u"Enabled", false), 1u);
    EXPECT_EQ(copy.Triggers().Size(), 0u);
    EXPECT_EQ(Text(copy, u"ErrorMsg"), u"");
}

// 32767 characters of "a", then 7233 of "b".
UString LongScript()
{
    return UString(32767, u'a') + UString(7233, u'b');
}

// Each count is a big-endian number of bytes, at two bytes a character. The head has 32767
// characters, 65534 bytes or 0xFFFE; "tmp" has 6 bytes; the rest of 7233 characters has 14466
// bytes or 0x3882. The final zero count is the empty rest of "ScriptTmp".
TEST_F(ScriptLUATest, AScriptLongerThanTheCountedFormIsKeptWholeInBothForms)
{
    SetScript(LongScript());
    (void)Script.SetPropValue(u"ScriptTmp", UString(u"tmp"));
    ASSERT_EQ(Text(Script, u"Script").size(), 40000u);
    const Testing::TBytes bytes = Write(Script, Bo_ns::bffNoHeader | Bo_ns::bffWideStrings);
    // The head where every reader finds it, then the short text, then the rests: 7233
    // characters of "b" and an empty one.
    Testing::TBytes expected = {0xFF, 0xFE};
    for (int i = 0; i < 32767; ++i)
        expected.insert(expected.end(), {'a', 0});
    expected.insert(expected.end(), {0x00, 0x06, 't', 0, 'm', 0, 'p', 0, 0x38, 0x82});
    for (int i = 0; i < 7233; ++i)
        expected.insert(expected.end(), {'b', 0});
    expected.insert(expected.end(), {0x00, 0x00});
    // Only the tail of the block is compared, so what precedes the script texts does not matter.
    // This check comes first because the subtraction below would otherwise reach before the start
    // of the buffer.
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.end() - expected.size()));
    TScriptLUA copy(&Holder, 11);
    ASSERT_EQ(Read(bytes, copy, Bo_ns::bffNoHeader | Bo_ns::bffWideStrings), Bo_ns::frOk);
    EXPECT_EQ(Text(copy, u"Script"), LongScript());
    EXPECT_EQ(Text(copy, u"ScriptTmp"), u"tmp");

    Platform::TMemoryStream stream;
    const Bo_ns::TBlockFilterVersion version;
    {
        // The inner scope ends the writer before the stream is rewound, so anything its destructor
        // might still write could not land at the wrong position.
        Bo_ns::TXMLFilter writer(&stream, 0, &version);
        ASSERT_EQ(writer.Write(u"Node", &Script), Bo_ns::frOk);
    }
    stream.SetPosition(0);
    TScriptLUA fromXML(&Holder, 11);
    Bo_ns::TXMLFilter reader(&stream, 0, &version);
    ASSERT_EQ(reader.Read(u"Node", &fromXML), Bo_ns::frOk);
    EXPECT_EQ(Text(fromXML, u"Script"), LongScript());
}

TEST_F(ScriptLUATest, TextsWithinTheCountedFormAreWrittenAsBefore)
{
    SetScript(u"ab");
    // "ab" takes 4 bytes, hence the count 0x0004, and the unset "ScriptTmp" is a bare zero count.
    // No rests follow, unlike in the long form.
    const Testing::TBytes bytes = Write(Script, Bo_ns::bffNoHeader | Bo_ns::bffWideStrings);
    // The two texts end the block: a reader that knows no rests reads the same block.
    const Testing::TBytes tail = {0x00, 0x04, 'a', 0, 'b', 0, 0x00, 0x00};
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - tail.size()));
    TScriptLUA copy(&Holder, 11);
    ASSERT_EQ(Read(bytes, copy, Bo_ns::bffNoHeader | Bo_ns::bffWideStrings), Bo_ns::frOk);
    EXPECT_EQ(Text(copy, u"Script"), u"ab");
    // The longest text the property holds: two whole counted texts.
    SetScript(UString(MaxScriptLength + 5, u'c'));
    // The setter drops the five characters beyond the limit, so the stored and reread text is
    // exactly MaxScriptLength long.
    EXPECT_EQ(Text(Script, u"Script").size(), MaxScriptLength);
    TScriptLUA longest(&Holder, 11);
    ASSERT_EQ(Read(Write(Script), longest), Bo_ns::frOk);
    EXPECT_EQ(Text(longest, u"Script"), UString(MaxScriptLength, u'c'));
}

// The script answers true although it adds nothing to the list, so the return value does not tell
// whether there is anything to search. Its triggers offer four properties each.
TEST_F(ScriptLUATest, LabelsAndSearch)
{
    EXPECT_EQ(Script.GetLabel(), u"QXM Script");
    Bo_ns::TObjectsList list;
    EXPECT_TRUE(Script.GetSearchProperties(list));
    EXPECT_EQ(list.Count(), 0u);
    SetScript(u"function f() end\ntrigger={ {func=f} }\n");
    ASSERT_TRUE(Script.ParseScript());
    Bo_ns::TObjectsList names;
    EXPECT_TRUE(Trigger(0).GetSearchProperties(names));
    EXPECT_EQ(names.Count(), 4u);
}

// With flags of 0 the triggers are exported, with bffValuesOnly they are left out. Reading a full
// export back must restore the script text, yet leave the trigger vector empty.
TEST_F(ScriptLUATest, OnlyXMLExportsCarryTheTriggersAndReadingSkipsThem)
{
    SetScript(u"function f() end\ntrigger={ {id=1, func=f, comment='c'} }\n");
    ASSERT_TRUE(Script.ParseScript());
    // The filter makes an element name of "&Triggers.AsBO()".
    const UString xml = Testing::XMLText(Script, 0);
    EXPECT_NE(xml.find(u"<TriggersAsBO>"), UString::npos) << Platform::UStringToUtf8(xml);
    EXPECT_EQ(Testing::XMLText(Script, Bo_ns::bffValuesOnly).find(u"<TriggersAsBO>"),
              UString::npos);

    Platform::TMemoryStream stream;
    const Bo_ns::TBlockFilterVersion version;
    {
        Bo_ns::TXMLFilter writer(&stream, 0, &version);
        ASSERT_EQ(writer.Write(u"Node", &Script), Bo_ns::frOk);
    }
    stream.SetPosition(0);
    TScriptLUA copy(&Holder, 11);
    Bo_ns::TXMLFilter reader(&stream, 0, &version);
    ASSERT_EQ(reader.Read(u"Node", &copy), Bo_ns::frOk);
    EXPECT_EQ(Text(copy, u"Script"), Text(Script, u"Script"));
    EXPECT_EQ(copy.Triggers().Size(), 0u);
}

// The logic-id project with the project's classes and value types, which the triggers need.
class ScriptLUAProvidedIDTest : public LogicIDTesting::LogicIDTest
{
protected:
    // The base fixture is built before this registration and destroyed after the matching
    // unregistration, so the types are registered for the whole test body.
    ScriptLUAProvidedIDTest() { Qvd_ns::RegisterQVTypes(); }
    ~ScriptLUAProvidedIDTest() override { Qvd_ns::UnregisterQVTypes(); }
};

// A parsed id is taken only when a source of the project provides it.
TEST_F(ScriptLUAProvidedIDTest, AParsedIdIsTakenWhenTheProjectProvidesIt)
{
    (void)AddRange(Project, 0x40, 24, &GlobalLogic);
    TScriptLUA script(&Place, 11);
    (void)script.SetPropValue(
        u"Script", Platform::UString(u"function f() end\n"
                                     u"trigger={ {id=0x40, func=f, param=3}, {id=0x7777} }\n"));
    ASSERT_TRUE(script.ParseScript());
    ASSERT_EQ(script.Triggers().Size(), 2u);
    // 0xFFFFFFFF stands for an item that is no trigger, so it can't be mistaken for the 0 expected
    // of the refused id 0x7777.
    const auto idOf = [&](std::uint32_t index) {
        auto* trigger = dynamic_cast<TLUAScriptTrigger*>(script.Triggers().GetByIndex(index));
        return trigger ? trigger->GetPropValue<TLogicID>(u"logicid")->GetValue() : 0xFFFFFFFFu;
    };
    EXPECT_EQ(idOf(0), 0x40u);
    EXPECT_EQ(idOf(1), 0u);
    // Setting the ids during the parse did not write the table.
    EXPECT_EQ(script.GetPropertyText(u"Script", nullptr, u"").find(u"generated"),
              Platform::UString::npos);
}
