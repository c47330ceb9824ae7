/*
 * Seeds registry files, builds TQXMOptions on them and checks the values, the log lines and the
 * registry left behind. The constructor does most of the work: it opens or creates the key, probes
 * whether it can be written, and reads the values into a store that GetInt and GetString answer
 * from. Log listeners therefore have to exist before the options object, and seeding has to come
 * before both.
 */
#include <Platform/Diag/DebugOutput.h>
#include <QXMUtil/Settings/Options.h>
#include <QXMUtil/TestSupport/RegistryFiles.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using Platform::UString;
using Qxmutil_ns::TQXMOptions;

namespace {

constexpr std::int32_t CurrentUser = Qxmutil_ns::OptionsCurrentUser;
constexpr std::int32_t LocalMachine = Qxmutil_ns::OptionsLocalMachine;

// Reads the file itself and not through the registry classes, so the tests see what was really
// saved. A file that cannot be opened gives an empty text.
std::string CurrentUserFileText()
{
    std::ifstream in(
        Platform::UStringToUtf8(Platform::RegistryFileName(Platform::HKEY_CURRENT_USER)));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds one value for each kind the reader has to tell apart: texts, 32-bit integers, expandable
// text, text list, 64-bit integer and raw bytes. "Numeric" and "Word" are texts that GetInt has to
// convert.
const std::string OptionsSampleKey = "[Software\\QXM\\App]\n"
                                     "\"Name\"=\"trace\"\n"
                                     "\"Level\"=dword:00000005\n"
                                     "\"DebugLevel\"=dword:00000007\n"
                                     "\"Numeric\"=\"0x20\"\n"
                                     "\"Word\"=\"abc\"\n"
                                     "\"Expand\"=hex(2):25,00,00,00\n"
                                     "\"Multi\"=hex(7):61,00,00,00,00,00\n"
                                     "\"Big\"=hex(b):01,00,00,00,00,00,00,00\n"
                                     "\"Bytes\"=hex:01\n";

}  // namespace

class QXMOptionsTest : public testing::Test
{
    // The test framework makes a new fixture object for each test, so this member is built before
    // the test body and destroyed after it.
    TCleanRegistryFolder FCleanRegistry;
};

TEST_F(QXMOptionsTest, ReadsTextsAndIntegersAndLeavesNoProbeBehind)
{
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, OptionsSampleKey);
    TTraceTestFormatter formatter({u"-debug:0x2003"});
    TQXMOptions options(CurrentUser, u"App", u"");
    EXPECT_EQ(options.GetString(u"Name"), u"trace");
    EXPECT_EQ(options.GetInt(u"Level"), 5);
    EXPECT_EQ(options.GetString(u"Level"), u"5");
    EXPECT_EQ(options.GetInt(u"Numeric"), 0x20);
    // A stored text that is no number throws, whereas a missing name gives 0. The text "0x20"
    // above converts to 32.
    EXPECT_THROW(options.GetInt(u"Word"), Platform::Com::EVariantTypeCastError);
    // The constructor's write probe must be gone from the file. The next check finds a seeded
    // value, which proves that the file was really read and not just empty.
    EXPECT_EQ(CurrentUserFileText().find("TestWrite"), std::string::npos);
    EXPECT_NE(CurrentUserFileText().find("\"Level\"=dword:00000005"), std::string::npos);
    EXPECT_FALSE(formatter.HasLineContaining(u"readonly"));
}

TEST_F(QXMOptionsTest, NamesMatchExactlyAndMissingOnesReadEmpty)
{
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, OptionsSampleKey);
    TQXMOptions options(CurrentUser, u"App", u"");
    struct TCase
    {
        const char16_t* Name;
        std::int32_t Integer;
        const char16_t* Text;
    };
    // A missing name reads as 0 and as an empty text, so callers cannot tell it from a stored 0 or
    // an empty value. Kinds that are not kept give the same answers.
    const TCase cases[] = {
        {u"DebugLevel", 7, u"7"},
        {u"debuglevel", 0, u""},  // the registry would find it, the store does not
        {u"NAME", 0, u""},
        {u"", 0, u""},
        {u"Expand", 0, u""},  // expandable texts and bytes are not kept
        {u"Bytes", 0, u""},
        {u"Multi", 0, u""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Name));
        EXPECT_EQ(options.GetInt(c.Name), c.Integer);
        EXPECT_EQ(options.GetString(c.Name), c.Text);
    }
}

TEST_F(QXMOptionsTest, LogsValuesOfUnknownTypeOnly)
{
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, OptionsSampleKey);
    TTraceTestFormatter formatter({u"-debug:0x2003"});
    const TQXMOptions options(CurrentUser, u"App", u"");
    std::vector<UString> unknown;
    for (const UString& line : formatter.Lines()) {
        // The cut removes everything up to and including "WARN   ", whose four letters and three
        // blanks make the 7. "Expand" and "Bytes" are missing from the expected list because they
        // are dropped without a warning.
        if (line.find(u"Unknown data type") != UString::npos)
            unknown.push_back(line.substr(line.find(u"WARN   ") + 7));
    }
    EXPECT_EQ(unknown, (std::vector<UString>{u"Unknown data type for : Multi",
                                             u"Unknown data type for : Big"}));
}

TEST_F(QXMOptionsTest, AKeyThatRefusesWritingIsLoggedAndStillRead)
{
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, OptionsSampleKey);
    // The registry folder cannot take its lock file, so no change could be saved.
    const std::string lock = Platform::UStringToUtf8(Platform::RegistryFolder()) + "registry.lock";
    // A directory now occupies the lock file's name. The test stops if it cannot be made, because
    // the registry would then still be writable and the checks below would mean nothing.
    ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0);
    TTraceTestFormatter formatter({u"-debug:0x2003"});
    TQXMOptions options(CurrentUser, u"App", u"");
    EXPECT_TRUE(
        formatter.HasLineContaining(u"WARN   Registry path is readonly (Software\\QXM\\App)"));
    EXPECT_EQ(options.GetString(u"Name"), u"trace");
}

TEST_F(QXMOptionsTest, AMissingKeyIsCreatedAndTheStoreIsEmpty)
{
    EXPECT_FALSE(TQXMOptions::KeyExists(u"Fresh", CurrentUser));
    // Building the options creates the key together with its sub key, and the probe leaves no
    // trace in the new key either.
    TQXMOptions options(CurrentUser, u"Fresh", u"Sub");
    EXPECT_EQ(options.GetInt(u"debuglevel"), 0);
    EXPECT_TRUE(TQXMOptions::KeyExists(u"Fresh", CurrentUser));
    Platform::TRegistry registry;
    EXPECT_TRUE(registry.KeyExists(u"Software\\QXM\\Fresh\\Sub"));
    EXPECT_EQ(CurrentUserFileText().find("TestWrite"), std::string::npos);
}

TEST_F(QXMOptionsTest, ASubKeyIsReadInPlaceOfTheKey)
{
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, "[Software\\QXM\\QXMOS]\n"
                                                  "\"debuglevel\"=dword:00000001\n"
                                                  "[Software\\QXM\\QXMOS\\SNMP]\n"
                                                  "\"debuglevel\"=dword:00000002\n");
    // Both keys hold the same name with different numbers, so the 2 shows that the sub key was
    // read and not its parent.
    TQXMOptions options(CurrentUser, u"QXMOS", u"SNMP");
    EXPECT_EQ(options.GetInt(u"debuglevel"), 2);
}

TEST_F(QXMOptionsTest, KeysAreFoundBelowTheProgramsKeyUnlessRooted)
{
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, "[Software\\QXM\\App]\n"
                                                  "[Software\\QXM\\App\\Sub]\n"
                                                  "[Other\\Place]\n");
    struct TCase
    {
        const char16_t* Key;
        bool Exists;
    };
    // A leading backslash makes the name start at the root. Without it, "Other\\Place" is looked
    // for below Software\\QXM and not found, although the rooted form exists.
    const TCase cases[] = {
        {u"App", true},
        {u"APP", true},  // key names ignore case
        {u"App\\Sub", true},
        {u"App\\Missing", false},
        {u"Missing", false},
        {u"", true},  // the program's key itself
        {u"\\Software\\QXM\\App", true},
        {u"\\Other\\Place", true},  // rooted: not below the program's key
        {u"Other\\Place", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Key));
        EXPECT_EQ(TQXMOptions::KeyExists(c.Key, CurrentUser), c.Exists);
    }
    // The program's key is now absent. The rooted name is then answered with false too, although
    // the seeded text contains that very key.
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, "[Software\\Other]\n");
    EXPECT_FALSE(TQXMOptions::KeyExists(u"", CurrentUser));
    EXPECT_FALSE(TQXMOptions::KeyExists(u"\\Software\\Other", CurrentUser));
}

TEST_F(QXMOptionsTest, MachineKeysCannotBeOpenedForFullAccess)
{
    SeedRegistryFile(Platform::HKEY_LOCAL_MACHINE, OptionsSampleKey);
    TTraceTestFormatter formatter({u"-debug:0x2003"});
    // The key was seeded under the machine root, yet it counts as absent there and its values read
    // empty. The log line has empty brackets because no path was opened.
    EXPECT_FALSE(TQXMOptions::KeyExists(u"App", LocalMachine));
    TQXMOptions options(LocalMachine, u"App", u"");
    EXPECT_EQ(options.GetString(u"Name"), u"");
    EXPECT_TRUE(formatter.HasLineContaining(u"Registry path is readonly ()"));
    // The failed opening must not create the key under the current user instead.
    EXPECT_FALSE(TQXMOptions::KeyExists(u"App", CurrentUser));
}

TEST_F(QXMOptionsTest, AMalformedValueCostsThatValueOnly)
{
    // Type 4 is a 32-bit integer and needs four bytes, but "other" has one. "debugfilename" stands
    // after it, so reading that value proves that loading went on past the bad one.
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, "[Software\\QXM\\App]\n"
                                                  "\"debuglevel\"=dword:00000104\n"
                                                  "\"other\"=hex(4):01\n"
                                                  "\"debugfilename\"=\"trace\"\n");
    // The capture has to start before the options are built, since loading is what produces the
    // warning.
    Platform::TDebugOutputCapture capture;
    TQXMOptions options(CurrentUser, u"App", u"");
    EXPECT_EQ(options.GetInt(u"debuglevel"), 0x104);
    EXPECT_EQ(options.GetString(u"debugfilename"), u"trace");
    EXPECT_EQ(options.GetInt(u"other"), 0);
    std::vector<UString> warnings;
    for (const UString& line : capture.Lines()) {
        if (line.find(u"'other'") != UString::npos)
            warnings.push_back(line);
    }
    // Exactly one line may name the bad value: none would hide the loss, and two would mean it was
    // reported twice.
    EXPECT_EQ(warnings.size(), 1u);
}
