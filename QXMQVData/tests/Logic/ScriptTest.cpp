/*
 * These tests cover the properties of TScript that depend on each other: the firmware label
 * follows id and label, and a changed text withdraws the "Tested" mark. Scripts are created
 * directly below the fixture's project, changed through named properties and read back the same
 * way. Copying with Assign and a round trip through the stored form treat "Tested" differently, so
 * both are checked.
 */
#include "../Project/ProjectFixture.h"

#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/Script.h>
#include <QXMQVData/Logic/ScriptLUA.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::ProjectFixture;

class ScriptTest : public ProjectFixture
{
protected:
    static UString Text(TQVObject& object, const char16_t* name)
    {
        return object.GetPropertyText(name, nullptr, u"");
    }
    static unsigned int Tested(TScript& script)
    {
        return script.GetPropValue<unsigned int>(u"Tested", false);
    }

    std::unique_ptr<TQVProject> Project = NewProject();
};

}  // namespace

// Each character that can't stand in a name becomes one underscore: "Start/Stop" with id 12 gives
// "12Start_Stop", and the single character U+00E4 gives one underscore in "5M_h". An empty label
// leaves the id alone, with no separator.
TEST_F(ScriptTest, TheFirmwareNameIsTheIdAndTheLabelInNameCharacters)
{
    const struct
    {
        std::uint32_t ID;
        const char16_t* Label;
        const char16_t* FWLabel;
    } cases[] = {
        {12, u"Start/Stop", u"12Start_Stop"},
        {3, u"Fader Start", u"3Fader_Start"},
        {12, u"", u"12"},
        {5, u"M\u00e4h", u"5M_h"},
    };
    for (const auto& c : cases) {
        TScript script(Project.get());
        (void)script.SetID(c.ID, 0);
        EXPECT_TRUE(script.SetLabel(c.Label));
        EXPECT_EQ(Text(script, u"FWLabel"), c.FWLabel);
    }
}

// Setting an equal text is no change, so the mark set in between survives it. Only the different
// "echo 2;" resets it to 0.
TEST_F(ScriptTest, OnlyANewTextClearsTested)
{
    TScript script(Project.get());
    (void)script.SetPropValue(u"Script", UString(u"echo 1;"));
    (void)script.SetPropValue(u"Tested", 1u);
    (void)script.SetPropValue(u"Script", UString(u"echo 1;"));
    EXPECT_EQ(Tested(script), 1u);
    (void)script.SetPropValue(u"Script", UString(u"echo 2;"));
    EXPECT_EQ(Tested(script), 0u);
}

TEST_F(ScriptTest, AssignCopiesAScriptAndNothingElse)
{
    TScript source(Project.get());
    (void)source.SetLabel(u"Start");
    (void)source.SetPropValue(u"Script", UString(u"echo 2;"));
    (void)source.SetPropValue(u"Tested", 1u);
    // The property hands out the script's own id object, so ReInit changes the source in place and
    // no setter call follows.
    source.GetPropValue<TLogicID>(u"Source")->ReInit(0x40000101);

    TScript copy(Project.get());
    (void)copy.SetPropValue(u"Script", UString(u"echo 1;"));
    EXPECT_TRUE(copy.Assign(source));
    EXPECT_EQ(Text(copy, u"Script"), u"echo 2;");
    EXPECT_EQ(copy.GetLabel(), u"Start");
    EXPECT_EQ(Text(copy, u"FWLabel"), Text(source, u"FWLabel"));
    EXPECT_EQ(copy.GetPropValue<TLogicID>(u"Source")->GetValue(), 0x40000101u);
    // The text changed on the way, so the copy is untested.
    EXPECT_EQ(Tested(copy), 0u);

    // An object of another class is refused with false, and the text taken from the earlier Assign
    // must still be there.
    TScriptLUA other(Project.get(), 0);
    EXPECT_FALSE(copy.Assign(other));
    EXPECT_EQ(Text(copy, u"Script"), u"echo 2;");
}

// "Tested" has to be set after "Script", because a new text would clear it. Reading restores both,
// so the mark survives here although the text is new to the copy. The label "4Go" shows that the
// id came back too.
TEST_F(ScriptTest, TheStoredFormKeepsAllButTheStatus)
{
    TScript script(Project.get());
    (void)script.SetID(4, 0);
    (void)script.SetLabel(u"Go");
    (void)script.SetPropValue(u"Script", UString(u"echo 3;"));
    (void)script.SetPropValue(u"Tested", 1u);
    (void)script.SetPropValue(u"Status", UString(u"accepted"));
    const Testing::TBytes bytes = Write(script);
    TScript copy(Project.get());
    ASSERT_EQ(Read(bytes, copy), Bo_ns::frOk);
    EXPECT_EQ(copy.GetLabel(), u"Go");
    EXPECT_EQ(Text(copy, u"Script"), u"echo 3;");
    EXPECT_EQ(Tested(copy), 1u);
    EXPECT_EQ(Text(copy, u"FWLabel"), u"4Go");
    EXPECT_EQ(Text(copy, u"Status"), u"");
    EXPECT_EQ(copy.GetTypeText(), u"SC");
    EXPECT_EQ(copy.GetEditFlags() & 1u, 1u);
}
