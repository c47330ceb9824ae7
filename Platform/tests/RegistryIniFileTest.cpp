/*
 * Checks the INI-style view of the registry, where a section is a subkey and an entry is a value
 * of it. Most tests write through one object and read through a second, so the data has to pass
 * through the registry file; others write that file by hand to get types and roots the class would
 * not produce. Values that cannot be used are followed through the captured debug output.
 */
#include <Platform/Diag/DebugOutput.h>
#include <Platform/System/RegistryIniFile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using Platform::TRegistryIniFile;
using Platform::UString;

namespace {

// Writes the file directly, past the registry code, so that a test can hold lines which the class
// itself would not write. The folder is made first because a file stream does not create one.
void SeedCurrentUser(const std::string& text)
{
    ::mkdir(Platform::UStringToUtf8(Platform::RegistryFolder()).c_str(), 0700);
    std::ofstream(Platform::UStringToUtf8(Platform::RegistryFileName(Platform::HKEY_CURRENT_USER)))
        << text;
}

// Picks the warnings about unusable values out of the captured lines, so that other debug output
// does not upset the counts.
std::vector<std::string> NotUsedWarnings(const Platform::TDebugOutputCapture& capture)
{
    std::vector<std::string> warnings;
    for (const UString& line : capture.Lines()) {
        if (line.starts_with(u"Registry value not used"))
            warnings.push_back(Platform::UStringToUtf8(line));
    }
    return warnings;
}

}  // namespace

// Each test starts and ends with an empty registry folder.
class RegistryIniFileTest : public testing::Test
{
protected:
    RegistryIniFileTest() { Wipe(); }
    ~RegistryIniFileTest() override { Wipe(); }

private:
    static void Wipe()
    {
        // With an error code remove_all does not throw on a file system error, which matters as
        // this also runs in the destructor. A folder that does not exist is no error.
        std::error_code ignored;
        std::filesystem::remove_all(Platform::UStringToUtf8(Platform::RegistryFolder()), ignored);
    }
};

TEST_F(RegistryIniFileTest, SectionsAreSubKeysAndSurviveANewObject)
{
    {
        // The block ends this object before the next one opens the same key, so the values below
        // are read back from what it stored.
        TRegistryIniFile ini(u"Software\\QXM\\QXM Quorvel");
        ini.WriteString(u"Files", u"Last", u"/tmp/a.qp8");
        ini.WriteInteger(u"View", u"Width", 800);
        ini.WriteBool(u"View", u"Maximized", true);
    }
    TRegistryIniFile ini(u"Software\\QXM\\QXM Quorvel");
    EXPECT_EQ(ini.ReadString(u"Files", u"Last", u""), u"/tmp/a.qp8");
    EXPECT_EQ(ini.ReadInteger(u"View", u"Width", 0), 800);
    EXPECT_TRUE(ini.ReadBool(u"View", u"Maximized", false));
    std::vector<UString> names;
    ini.ReadSections(names);
    EXPECT_EQ(names, (std::vector<UString>{u"Files", u"View"}));
    ini.ReadSection(u"view", names);
    // Values are listed in the order they were written, not sorted: Width comes before Maximized.
    // The section was asked for in another case.
    EXPECT_EQ(names, (std::vector<UString>{u"Width", u"Maximized"}));
    ini.ReadSectionValues(u"View", names);
    EXPECT_EQ(names, (std::vector<UString>{u"Width=800", u"Maximized=1"}));
    Platform::TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(u"Software\\QXM\\QXM Quorvel\\View"));
    // The same data seen through the plain registry: WriteInteger stored a number, not its text.
    EXPECT_EQ(registry.GetDataType(u"Width"), Platform::TRegDataType::rdInteger);
}

TEST_F(RegistryIniFileTest, ReadsConvertBetweenTextAndNumbersOrFallBack)
{
    TRegistryIniFile ini(u"Software\\QXM\\App");
    ini.WriteString(u"S", u"Number", u"0x10");
    ini.WriteString(u"S", u"Word", u"abc");
    ini.WriteInteger(u"S", u"Int", -5);
    struct TCase
    {
        const char16_t* Ident;
        std::int32_t Integer;
        const char16_t* Text;
    };
    const TCase cases[] = {
        {u"Number", 16, u"0x10"},
        {u"Word", 7, u"abc"},
        {u"Int", -5, u"-5"},
        {u"Missing", 7, u"fallback"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Ident));
        // The default 7 stands in both for a missing value and for a text that is no number, while
        // "0x10" is read as hexadecimal 16.
        EXPECT_EQ(ini.ReadInteger(u"S", c.Ident, 7), c.Integer);
        EXPECT_EQ(ini.ReadString(u"S", c.Ident, u"fallback"), c.Text);
    }
    EXPECT_EQ(ini.ReadString(u"Nowhere", u"Int", u"fallback"), u"fallback");
}

TEST_F(RegistryIniFileTest, ErasesSectionsAndKeys)
{
    TRegistryIniFile ini(u"Software\\QXM\\App");
    ini.WriteString(u"Old", u"A", u"1");
    ini.WriteString(u"Keep", u"A", u"1");
    ini.WriteString(u"Keep", u"B", u"2");
    ini.EraseSection(u"Old");
    ini.DeleteKey(u"Keep", u"A");
    // The first object is still alive here, so the erased entries must reach the file through this
    // call for the second object to miss them.
    ini.UpdateFile();
    TRegistryIniFile reread(u"Software\\QXM\\App");
    EXPECT_FALSE(reread.SectionExists(u"Old"));
    EXPECT_TRUE(reread.SectionExists(u"Keep"));
    EXPECT_FALSE(reread.ValueExists(u"Keep", u"A"));
    EXPECT_TRUE(reread.ValueExists(u"Keep", u"B"));
}

TEST_F(RegistryIniFileTest, LocalMachineReadsButRefusesWrites)
{
    ::mkdir(Platform::UStringToUtf8(Platform::RegistryFolder()).c_str(), 0700);
    std::ofstream(Platform::UStringToUtf8(Platform::RegistryFileName(Platform::HKEY_LOCAL_MACHINE)))
        << "; qxm registry 1\n[Software\\QXM\\App\\View]\n\"Width\"=dword:00000020\n";
    TRegistryIniFile ini(Platform::HKEY_LOCAL_MACHINE, u"Software\\QXM\\App");
    // The digits of a dword are hexadecimal, so 00000020 reads as 32.
    EXPECT_EQ(ini.ReadInteger(u"View", u"Width", 0), 32);
    EXPECT_THROW(ini.WriteInteger(u"View", u"Width", 1), Platform::ERegistryException);
}

TEST_F(RegistryIniFileTest, AValueOfTheWrongTypeOrSizeCostsThatValueOnly)
{
    SeedCurrentUser("; qxm registry 1\n"
                    "[Software\\QXM\\App\\S]\n"
                    "\"other\"=hex(4):01\n"
                    "\"text\"=\"abc\"\n"
                    "\"number\"=dword:00000005\n"
                    "\"bytes\"=hex:01,02\n"
                    "\"expand\"=hex(2):25,00,41,00,25,00,00,00\n");
    TRegistryIniFile ini(u"Software\\QXM\\App");
    struct TCase
    {
        const char16_t* Ident;
        std::int32_t Integer;
        bool IntegerWarns;
        const char16_t* Text;
        bool TextWarns;
    };
    const TCase cases[] = {
        {u"other", 7, true, u"fallback", true},
        {u"bytes", 7, true, u"fallback", true},
        {u"expand", 7, true, u"%A%", false},
        {u"text", 7, false, u"abc", false},  // a text that is no number is no fault
        {u"number", 5, false, u"5", false},
        {u"missing", 7, false, u"fallback", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Ident));
        Platform::TDebugOutputCapture capture;
        EXPECT_EQ(ini.ReadInteger(u"S", c.Ident, 7), c.Integer);
        EXPECT_EQ(NotUsedWarnings(capture).size(), c.IntegerWarns ? 1u : 0u);
        // Cleared between the two reads so that each one's warnings are counted alone: "expand"
        // warns when read as a number but not when read as text.
        capture.Clear();
        EXPECT_EQ(ini.ReadString(u"S", c.Ident, u"fallback"), c.Text);
        EXPECT_EQ(NotUsedWarnings(capture).size(), c.TextWarns ? 1u : 0u);
    }
    Platform::TDebugOutputCapture capture;
    std::vector<UString> lines;
    ini.ReadSectionValues(u"S", lines);
    // The listing keeps the file's order and leaves out what has no text form. Only "other" causes
    // a warning here; "bytes" is dropped silently, although reading it by name warns.
    EXPECT_EQ(lines, (std::vector<UString>{u"text=abc", u"number=5", u"expand=%A%"}));
    const std::vector<std::string> warnings = NotUsedWarnings(capture);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'other'"), std::string::npos);
    EXPECT_NE(warnings[0].find("Software\\QXM\\App\\S"), std::string::npos);
}

TEST_F(RegistryIniFileTest, WrittenSectionsNamesAndTextsReadBackEqual)
{
    struct TCase
    {
        UString Section;
        UString Ident;
        UString Text;
    };
    // Names and texts made of the characters that structure an INI file. Written raw, the last
    // text would add a section and an entry of its own.
    const TCase cases[] = {
        {u"S", u"a=b", u"x=y"},
        {u";S", u";k", u"; no comment"},
        {u"[S", u"[k", u"[no section]"},
        {u"S]", u"k]", u"]"},
        {u"S", u"k", u"a\r\n[Injected]\r\nevil=1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Section + u"/" + c.Ident));
        {
            TRegistryIniFile ini(u"Software\\QXM\\Round");
            ini.WriteString(c.Section, c.Ident, c.Text);
        }
        TRegistryIniFile ini(u"Software\\QXM\\Round");
        EXPECT_EQ(ini.ReadString(c.Section, c.Ident, u"missing"), c.Text);
        std::vector<UString> names;
        ini.ReadSections(names);
        // Exactly one section and one name may come back, which shows that no part of the text was
        // taken for structure.
        EXPECT_EQ(names, std::vector<UString>{c.Section});
        ini.ReadSection(c.Section, names);
        EXPECT_EQ(names, std::vector<UString>{c.Ident});
        // The next case expects to find its own section alone under the same key.
        ini.EraseSection(c.Section);
    }
}
