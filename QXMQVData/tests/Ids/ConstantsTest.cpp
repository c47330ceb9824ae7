/*
 * Checks how the table of constants is built, either from Consts.ini in the working directory or
 * from the built-in text, and how a name is looked up for an object. Most tests build their own
 * TConstants, which loads as it is constructed, so the file or folder has to be in place first.
 * TAsker supplies the object whose device decides the controller type and with it the section. The
 * last test goes through TQVObject::GetConst and the shared TConstants instance instead, which the
 * fixture therefore loads again after each test.
 */
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Ids/Constants.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

// Tells TAsker to hand out its object outside the device. It is not the same as type 0, whose
// lookups are logged under a section name of their own, as in <0.MAX_USERS>.
constexpr std::int32_t NoDevice = -1;

void WriteConstsFile(const std::string& bytes)
{
    // Binary mode keeps line ends and byte order marks as given, and the string's length carries
    // the zero bytes of the UTF-16 cases. The temporary stream closes at the end of this
    // statement, so the bytes are in the file before a TConstants reads it. An earlier file is
    // overwritten.
    std::ofstream("Consts.ini", std::ios::binary) << bytes;
}

// An object inside a device of that controller type, or outside any device.
class TAsker
{
public:
    explicit TAsker(std::int32_t controllerType)
        : Device(1)
        , Inside(&Device, 3, false, 0)
        , Outside(nullptr, 3, false, 0)
        , WithDevice(controllerType != NoDevice)
    {
        // The type is set on the device whether or not it is used; with NoDevice the device holds
        // -1, but Object() then returns the object that has no device.
        Device.ControllerType = controllerType;
    }
    const IQVObject* Object() const { return WithDevice ? &Inside : &Outside; }

    // Must stay before Inside, which is constructed with its address: members are built in the
    // order of declaration and destroyed in reverse.
    Testing::TTestDevice Device;
    TQVObject Inside;
    TQVObject Outside;
    bool WithDevice;
};

class ConstantsTest : public Testing::TQXMDataTest
{
protected:
    ~ConstantsTest() override
    {
        // Removes a folder as well as a file, since one test creates a folder of this name. It has
        // to come before the reload, or the shared instance would take a test's values into the
        // next test.
        std::filesystem::remove_all("Consts.ini");
        TConstants::Instance().LoadConstants();
    }
};

TEST_F(ConstantsTest, BuiltInTextHasItsSectionsInOrderWithCrlfLines)
{
    const std::string_view text = ConstsDefaultText;
    // Zero lets the first section stand at the very start of the text; from then on each section
    // must be found no earlier than the one before.
    std::size_t last = 0;
    for (const char* section :
         {"[Default]\r\n", "[742]\r\n", "[743]\r\n", "[5740]\r\n", "[5741]\r\n"}) {
        const std::size_t place = text.find(section);
        ASSERT_NE(place, std::string_view::npos) << section;
        EXPECT_GE(place, last) << section;
        last = place;
    }
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (std::size_t index = 0; index < text.size(); ++index) {
        // The cast matters where char is signed: a byte such as 0xE9 would be negative there and
        // pass as less than 0x80.
        EXPECT_LT(static_cast<unsigned char>(text[index]), 0x80) << index;
        if (text[index] == '\n') {
            EXPECT_EQ(text[index - 1], '\r') << index;
        }
        // When the text ends in CR LF, as checked above, its last character is no '\r', so index +
        // 1 stays inside the text.
        if (text[index] == '\r') {
            EXPECT_EQ(text[index + 1], '\n') << index;
        }
    }
}

TEST_F(ConstantsTest, BuiltInTableHasItsKeysPerSection)
{
    const TConstants constants;
    const TConstants::TSections& sections = constants.GetSections();
    // Stops the test on a wrong number of sections, since at() below throws for a section that is
    // not there.
    ASSERT_EQ(sections.size(), 5u);
    EXPECT_EQ(sections.at(u"Default").size(), 101u);
    // The section exists but is empty, so type 742 gets its values from Default, such as 150 for
    // MAX_FADER_CHS.
    EXPECT_EQ(sections.at(u"742").size(), 0u);
    EXPECT_EQ(sections.at(u"743").size(), 26u);
    EXPECT_EQ(sections.at(u"5740").size(), 20u);
    EXPECT_EQ(sections.at(u"5741").size(), 20u);
    EXPECT_TRUE(TConstants::HasKey(sections.at(u"743"), u"MAX_FADER_CHS"));
    // Sections hold just their own keys. MAX_USERS is missing here, and a lookup for 743 still
    // gives 20, the value of Default.
    EXPECT_FALSE(TConstants::HasKey(sections.at(u"743"), u"MAX_USERS"));
}

TEST_F(ConstantsTest, BuiltInValuesPerControllerType)
{
    struct TCase
    {
        std::int32_t controllerType;
        const char16_t* name;
        std::int32_t expected;
    };
    // Type 740 has no section and 742 an empty one, so both give Default's 150 where 743 gives its
    // own 50. The prefix "RESOURCE." makes no difference to the result.
    const TCase cases[] = {
        {743, u"MAX_FADER_CHS", 50},
        {742, u"MAX_FADER_CHS", 150},
        {740, u"MAX_FADER_CHS", 150},
        {5740, u"SUPPORTCOREREDUNDANCY", 1},
        {5740, u"DSP_PLUGIN_MASK", 2},
        {5741, u"SUPPORTCOREREDUNDANCY", 0},
        {5741, u"RESOURCE.DSP_PLUGIN_MASK", 2},
        {742, u"DSP_PLUGIN_MASK", 1},
        {743, u"ALLOW_BUS_TYPES", 9},
        {NoDevice, u"RESOURCE.MAX_USERS", 20},
        {NoDevice, u"MAX_USERS", 20},
        {NoDevice, u"MAX_DEVICE_CONFIG_SIZE", 196608},
        {NoDevice, u"MAX_LOGIC_PROVIDER_IDS_PER_DEVICE", 4000},
        {NoDevice, u"MAX_LOGIC_SENDERS", 16},
        {NoDevice, u"BASE_USERID", 0x8000},
        {NoDevice, u"ALLOW_BUS_TYPES", 0xFF},
        {NoDevice, u"FIT_MACRO_PROC_RESERVEDCH", 0x2003},
        {NoDevice, u"AUTOMATION_GLOBALLOGIC_RANGE", 20},
    };
    const TConstants constants;
    for (const TCase& test : cases) {
        SCOPED_TRACE(testing::PrintToString(Platform::UString(test.name)) + " "
                     + std::to_string(test.controllerType));
        const TAsker asker(test.controllerType);
        EXPECT_EQ(constants.GetConst(test.name, asker.Object()), test.expected);
    }
}

TEST_F(ConstantsTest, FileReadingRules)
{
    struct TCase
    {
        const char* name;
        std::string file;
        std::int32_t controllerType;
        const char16_t* key;
        std::int32_t expected;
    };
    // The length is passed because the text holds zero bytes, at which a plain C string would end:
    // 2 for the mark, 18 for [Default], 4 for CR LF and 6 for A=7 make 30. The digit is written as
    // \x37 because "\07" would be read as one octal escape.
    const std::string utf16le("\xFF\xFE[\0D\0e\0f\0a\0u\0l\0t\0]\0\r\0\n\0A\0=\0\x37\0", 30);
    const std::string utf16be("\xFE\xFF\0[\0D\0e\0f\0a\0u\0l\0t\0]\0\n\0A\0=\0\x38", 28);
    // GetConst gives 0 both for a missing key and for a value that is no number, so an expected 0
    // can mean either. Decimals must fit a signed 32-bit number, whereas hex keeps its 32-bit
    // pattern and 0xFFFFFFFF reads as -1. Order counts too: Default is copied over sections read
    // before it. In the row with a second Default, 743 first has its own A=1, then the second
    // header copies A=5 over it, and the line A=9 is skipped.
    const TCase cases[] = {
        {"hex", "[Default]\r\nBASE_USERID=0x8000\r\n", NoDevice, u"BASE_USERID", 32768},
        {"hex FF", "[Default]\nALLOW_BUS_TYPES=0xFF\n", NoDevice, u"ALLOW_BUS_TYPES", 255},
        {"upper-case prefix", "[Default]\nA=0X1f\n", NoDevice, u"A", 31},
        {"a comment behind a value", "[Default]\nMAX_USERS=5 ; x\n", NoDevice, u"MAX_USERS", 0},
        {"lower-case key", "[Default]\nmax_users=7\n", NoDevice, u"MAX_USERS", 7},
        {"blanks around", "  [ Default ]  \n\t A = 12 \t\n", NoDevice, u"A", 12},
        {"a plus sign", "[Default]\nA=+12\n", NoDevice, u"A", 12},
        {"a minus sign", "[Default]\nA=-12\n", NoDevice, u"A", -12},
        {"the lowest 32-bit number", "[Default]\nA=-2147483648\n", NoDevice, u"A", INT32_MIN},
        {"decimal above 32 bits", "[Default]\nA=2147483648\n", NoDevice, u"A", 0},
        {"hex pattern is kept", "[Default]\nA=0xFFFFFFFF\n", NoDevice, u"A", -1},
        {"hex above 32 bits", "[Default]\nA=0x100000000\n", NoDevice, u"A", 0},
        {"a prefix alone", "[Default]\nA=0x\n", NoDevice, u"A", 0},
        {"a dollar is no hex here", "[Default]\nA=$10\n", NoDevice, u"A", 0},
        {"no number", "[Default]\nA=abc\n", NoDevice, u"A", 0},
        {"split at the first =", "[Default]\nA==5\nB=1=2\n", NoDevice, u"A", 0},
        {"a line without =", "[Default]\nA\nB=2\n", NoDevice, u"B", 2},
        {"a comment line", "[Default]\n;A=1\n  ;B=2\n", NoDevice, u"A", 0},
        {"lines before the first section", "A=3\n[Default]\nB=1\n", NoDevice, u"A", 0},
        {"743 before Default takes Default", "[743]\nA=1\nB=2\n[Default]\nA=5\n", 743, u"A", 5},
        {"743 before Default keeps its own others", "[743]\nA=1\nB=2\n[Default]\nA=5\n", 743, u"B",
         2},
        {"743 after Default keeps its own", "[Default]\nA=5\n[743]\nA=1\n", 743, u"A", 1},
        {"a second Default copies the first again",
         "[Default]\nA=5\n[743]\nA=1\n[Default]\nA=9\nC=3\n", 743, u"A", 5},
        {"a second Default's lines are not read", "[Default]\nA=5\n[Default]\nC=3\n", NoDevice,
         u"C", 0},
        {"a key twice", "[Default]\nA=1\na=2\n", NoDevice, u"A", 1},
        {"a section twice in any case", "[743]\nA=1\n[DEFAULT]\n[743]\nB=2\n", 743, u"B", 0},
        {"only Default: missing keys read 0", "[Default]\nA=1\n", 743, u"MAX_FADER_CHS", 0},
        {"only Default: every type the same", "[Default]\nA=1\n", 5740, u"A", 1},
        {"default in lower case is ordinary", "[default]\nA=1\n", NoDevice, u"A", 0},
        {"an empty section", "[]\nA=4\n[Default]\n", NoDevice, u"A", 0},
        {"only blanks", "  \r\n\t\r\n", NoDevice, u"MAX_USERS", 0},
        {"an empty file", "", NoDevice, u"MAX_USERS", 0},
        {"a line without its closing bracket opens no section", "[Default]\n[743\nA=1\n", NoDevice,
         u"A", 1},
        {"UTF-8 BOM", "\xEF\xBB\xBF[Default]\r\nA=6\r\n", NoDevice, u"A", 6},
        {"UTF-16LE BOM without a final line break", utf16le, NoDevice, u"A", 7},
        {"UTF-16LE with an odd byte count", utf16le + "4", NoDevice, u"A", 7},
        {"UTF-16BE BOM", utf16be, NoDevice, u"A", 8},
        {"invalid UTF-8 spoils nothing else", "[Default]\r\nK\xE9Y=3\r\nA=1\r\n", NoDevice, u"A",
         1},
        {"invalid UTF-8 reads as code page 1252", "[Default]\r\nk\xE9y=3\r\n", NoDevice,
         u"K\u00C9Y", 3},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        WriteConstsFile(test.file);
        // Built anew for each row, after the file is written, so nothing read for an earlier row
        // remains.
        const TConstants constants;
        const TAsker asker(test.controllerType);
        EXPECT_EQ(constants.GetConst(test.key, asker.Object()), test.expected);
    }
}

TEST_F(ConstantsTest, AFolderNamedLikeTheFileIsLoggedAndTheBuiltInTableUsed)
{
    std::filesystem::create_directory("Consts.ini");
    // Has to exist before the TConstants, because the message is written while that one loads.
    TCapturedFormatter log{u"-debug:0x2006"};
    const TConstants constants;
    EXPECT_EQ(constants.GetConst(u"MAX_USERS", nullptr), 20);
    const std::vector<std::string> lines = log.TailsFrom("Constants: \"Consts.ini\" not read");
    // The failed read must be reported once, not repeated by a second attempt.
    ASSERT_EQ(lines.size(), 1u);
}

TEST_F(ConstantsTest, OnlyTheExactFileNameIsRead)
{
    // Where the file system ignores case, a plain open of Consts.ini would find this file and the
    // lookup would give 5. The loader therefore has to compare the spelling itself.
    std::ofstream("consts.ini", std::ios::binary) << "[Default]\nMAX_USERS=5\n";
    const TConstants constants;
    EXPECT_EQ(constants.GetConst(u"MAX_USERS", nullptr), 20);
    // The fixture removes the name Consts.ini, which does not cover this spelling on a file system
    // that tells case apart.
    std::filesystem::remove("consts.ini");
}

TEST_F(ConstantsTest, LookupsLogTheirSection)
{
    struct TCase
    {
        std::int32_t controllerType;
        const char16_t* name;
        std::int32_t expected;
        std::string line;
    };
    // The logged section is the type that was asked for, even if the value comes from Default, as
    // with <743.MAX_USERS>. Only the part up to the first dot is dropped, so A.B.MAX_USERS is
    // looked up as B.MAX_USERS and gives 0. Case counts here: max_users is not found, although
    // keys in a file may be written in lower case.
    const TCase cases[] = {
        {NoDevice, u"RESOURCE.MAX_USERS", 20, "GetConst: <Default.MAX_USERS> source=INI value=20"},
        {0, u"MAX_USERS", 20, "GetConst: <0.MAX_USERS> source=INI value=20"},
        {743, u"MAX_USERS", 20, "GetConst: <743.MAX_USERS> source=INI value=20"},
        {743, u"MAX_FADER_CHS", 50, "GetConst: <743.MAX_FADER_CHS> source=INI value=50"},
        {NoDevice, u"A.B.MAX_USERS", 0, "GetConst: <Default.B.MAX_USERS> source=INI value=0"},
        {NoDevice, u"NO_SUCH_NAME", 0, "GetConst: <Default.NO_SUCH_NAME> source=INI value=0"},
        {NoDevice, u"max_users", 0, "GetConst: <Default.max_users> source=INI value=0"},
    };
    const TConstants constants;
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.line);
        TCapturedFormatter log{u"-debug:0x2006"};
        const TAsker asker(test.controllerType);
        log.Clear();  // a device asks for its own capacity as it is built
        EXPECT_EQ(constants.GetConst(test.name, asker.Object()), test.expected);
        // Compares the full list, so a lookup that logs twice fails as well.
        EXPECT_EQ(log.TailsFrom("GetConst:"), std::vector<std::string>{test.line});
    }
    // With 0x2005 in place of 0x2006 the same kind of lookup must leave no line.
    TCapturedFormatter quiet{u"-debug:0x2005"};
    (void)constants.GetConst(u"MAX_USERS", nullptr);
    EXPECT_TRUE(quiet.TailsFrom("GetConst:").empty());
}

TEST_F(ConstantsTest, ProjectObjectsEndTheirLookupInTheConstants)
{
    TQVObject loose(nullptr, 1, false, 0);
    // Unlike TConstants, the object accepts a lower-case name: the lookup of max_users above gave
    // 0, this one gives 20.
    EXPECT_EQ(loose.GetConst(u"resource.max_users", nullptr, 0), 20);
    EXPECT_EQ(loose.GetConst(u"NO_SUCH_NAME", nullptr, 17), 17);
    EXPECT_EQ(loose.GetConst(u"MAX_SCRIPTS", nullptr, 17), 100);
    Testing::TTestDevice device(1);
    device.ControllerType = 743;
    TQVObject inside(&device, 3, false, 0);
    // 743 has no scripts: the constant's 0 leaves the caller's default.
    EXPECT_EQ(inside.GetConst(u"MAX_SCRIPTS", nullptr, 17), 17);
    EXPECT_EQ(inside.GetConst(u"MAX_FADER_CHS", nullptr, 17), 50);
    // The second argument supplies the device: loose has none, but through inside the lookup uses
    // type 743 and gives 50 instead of Default's 150.
    EXPECT_EQ(loose.GetConst(u"MAX_FADER_CHS", &inside, 17), 50);

    // Writing the file changes nothing until the shared instance loads again. The file then
    // replaces the built-in table as a whole: MAX_SCRIPTS, 100 before, is no longer there, and the
    // caller's 17 is returned.
    WriteConstsFile("[Default]\r\nMAX_USERS=5\r\n");
    TConstants::Instance().LoadConstants();
    EXPECT_EQ(loose.GetConst(u"RESOURCE.MAX_USERS", nullptr, 0), 5);
    EXPECT_EQ(loose.GetConst(u"MAX_SCRIPTS", nullptr, 17), 17);
}

}  // namespace
