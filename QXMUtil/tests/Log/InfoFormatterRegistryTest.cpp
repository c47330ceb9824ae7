/*
 * Checks how a formatter takes its message mask and log name from the registry, and when those
 * values win over the command line. Each test seeds a registry file first and then constructs a
 * formatter, since the constructor does the reading; two tests also call InitByRegistry with a
 * name of their own. The debugger output is captured meanwhile. The seeded masks differ from those
 * on the command line, so the resulting filter tells which source was used.
 */
#include <Platform/System/Environment.h>
#include <Platform/System/Folders.h>
#include <Platform/System/ProcessInfo.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/TestSupport/RegistryFiles.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using Platform::UString;
using Qxminfo_ns::TQXMInfoFormatter;

namespace {

// A formatter of its own (not the process-wide one), made from a given command line.
std::unique_ptr<TQXMInfoFormatter> MakeRegistryFormatter(std::initializer_list<UString> arguments)
{
    // The first entry stands for the program path, with the options after it.
    std::vector<UString> line{u"/opt/qxm/quorvel"};
    line.insert(line.end(), arguments);
    // The command line is shared by the whole process and has to be in place before the
    // constructor runs. It is emptied afterwards so that later tests do not inherit these options.
    Platform::SetCommandLine(line);
    auto formatter = std::make_unique<TQXMInfoFormatter>();
    Platform::SetCommandLine(std::vector<UString>{});
    return formatter;
}

// The key follows the name of the running test program, so tests that use it do not depend on what
// the executable is called.
std::string ProgramKeyName()
{
    return Platform::UStringToUtf8(Platform::ExtractFileBaseName(Platform::GetModuleFileName()));
}

}  // namespace

// The test framework builds a new fixture for each test, so FCleanRegistry spans exactly one test
// and the files seeded in it.
class InfoFormatterRegistryTest : public testing::Test
{
    TCleanRegistryFolder FCleanRegistry;
};

TEST_F(InfoFormatterRegistryTest, DebugLevelReplacesTheCommandLineMaskOnlyWithoutFile)
{
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, "[Software\\QXM\\QXM Quorvel 8]\n"
                                                  "\"debuglevel\"=dword:00002005\n"
                                                  "\"debugfilename\"=\"fromreg\"\n");
    const Platform::TDebugOutputCapture quiet;
    struct TCase
    {
        std::vector<UString> Arguments;
        std::uint32_t Filter;
        const char16_t* BaseName;
    };
    // The registry replaces the mask rather than adding to it: 0x104 becomes 0x2005, not 0x2105.
    // With "-file" the registry is passed over, and the mask is the given 0x104 joined with 0x100,
    // which it already holds.
    const TCase cases[] = {
        {{u"-debug:0x104"}, 0x2005, u"fromreg"},
        {{}, 0x2005, u"fromreg"},
        {{u"-debug:0x104", u"-file:cmd"}, 0x104 | 0x100, u"cmd"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Arguments.size());
        std::vector<UString> line{u"/opt/qxm/quorvel"};
        line.insert(line.end(), c.Arguments.begin(), c.Arguments.end());
        Platform::SetCommandLine(line);
        const TQXMInfoFormatter formatter;
        EXPECT_EQ(formatter.GetMsgFilter(), c.Filter);
        EXPECT_EQ(formatter.LogBaseName(), c.BaseName);
    }
    Platform::SetCommandLine(std::vector<UString>{});
}

// The writer thread runs from construction on: its passes must already see the name the
// registry gave, and its last pass saves under it.
TEST_F(InfoFormatterRegistryTest, TheWriterThreadSavesUnderTheRegistrysName)
{
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, "[Software\\QXM\\QXM Quorvel 8]\n"
                                                  "\"debuglevel\"=dword:00000104\n"
                                                  "\"debugfilename\"=\"fromreg\"\n");
    const Platform::TDebugOutputCapture quiet;
    auto formatter = MakeRegistryFormatter({});
    // The name has to be right before the file path is built from it.
    ASSERT_EQ(formatter->LogBaseName(), u"fromreg");
    formatter->PrintMessage(0x104, u"saved by the writer");
    // Must be worked out before the reset, as the formatter itself makes the file name.
    const std::string path = Platform::UStringToUtf8(Platform::LogFolder())
                             + Platform::UStringToUtf8(formatter->MakeLogFileName(0));
    // Destroying the formatter performs the last save; reading the file earlier could miss the
    // line.
    formatter.reset();
    std::ifstream in(path, std::ios::binary);
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The file starts with the UTF-8 byte order mark.
    EXPECT_EQ(log.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(log.find("INFO   saved by the writer\n"), std::string::npos);
    // Keeps a later run from finding the text of this one.
    std::filesystem::remove(path);
}

TEST_F(InfoFormatterRegistryTest, ZeroOrMissingValuesChangeNothing)
{
    // The level is present but zero and the file name is absent. Neither may disturb what the
    // command line set, so the mask stays 0x104 and the log name stays empty.
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, "[Software\\QXM\\QXM Quorvel 8]\n"
                                                  "\"debuglevel\"=dword:00000000\n");
    const Platform::TDebugOutputCapture quiet;
    const auto formatter = MakeRegistryFormatter({u"-debug:0x104"});
    EXPECT_EQ(formatter->GetMsgFilter(), 0x104u);
    EXPECT_EQ(formatter->LogBaseName(), u"");
}

TEST_F(InfoFormatterRegistryTest, DebugFileNameKeepsToTheLogFolder)
{
    struct TCase
    {
        const char* Value;
        const char16_t* BaseName;
    };
    // Each dot, slash and backslash becomes one underscore, so no value can name another folder:
    // the six characters of "../../" turn into six underscores. The last value passes through two
    // escapings, in C++ and in the registry file, and arrives as sub\..\name, which gives four.
    const TCase cases[] = {
        {"trace", u"trace"},
        {"../../etc/cron.d/x", u"______etc_cron_d_x"},
        {"/tmp/log", u"_tmp_log"},
        {"sub\\\\..\\\\name", u"sub____name"},
    };
    const Platform::TDebugOutputCapture quiet;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        SeedRegistryFile(Platform::HKEY_CURRENT_USER,
                         std::string("[Software\\QXM\\QXM Quorvel 8]\n\"debugfilename\"=\"")
                             + c.Value + "\"\n");
        const auto formatter = MakeRegistryFormatter({});
        EXPECT_EQ(formatter->LogBaseName(), c.BaseName);
    }
}

TEST_F(InfoFormatterRegistryTest, WithoutTheKeyTheProgramNameIsTheKey)
{
    // Only the key named after the program exists here, and its 0x304 replaces the 0x104 of the
    // command line.
    SeedRegistryFile(Platform::HKEY_CURRENT_USER,
                     "[Software\\QXM\\" + ProgramKeyName() + "]\n\"debuglevel\"=dword:00000304\n");
    const Platform::TDebugOutputCapture quiet;
    const auto formatter = MakeRegistryFormatter({u"-debug:0x104"});
    EXPECT_EQ(formatter->GetMsgFilter(), 0x304u);
}

TEST_F(InfoFormatterRegistryTest, ANameWithSnmpReadsTheSnmpKeyOfQxmos)
{
    // Three keys carry three different masks, so the result shows which one was read. The key with
    // exactly the given name exists too, but loses to the SNMP key.
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, "[Software\\QXM\\MySnmpAgent]\n"
                                                  "\"debuglevel\"=dword:00000101\n"
                                                  "[Software\\QXM\\QXMOS]\n"
                                                  "\"debuglevel\"=dword:00000102\n"
                                                  "[Software\\QXM\\QXMOS\\SNMP]\n"
                                                  "\"debuglevel\"=dword:00200004\n");
    const Platform::TDebugOutputCapture quiet;
    // "-file" keeps the constructor away from the registry, leaving the explicit call below as the
    // single reader.
    const auto formatter = MakeRegistryFormatter({u"-file:x"});
    formatter->InitByRegistry(u"MySnmpAgent");
    EXPECT_EQ(formatter->GetMsgFilter(), 0x200004u);
}

TEST_F(InfoFormatterRegistryTest, AnSnmpNameWithoutItsKeyFallsBackToTheProgramName)
{
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, "[Software\\QXM\\QXMOS\\SNMP]\n"
                                                  "\"debuglevel\"=dword:00200004\n");
    const Platform::TDebugOutputCapture quiet;
    const auto formatter = MakeRegistryFormatter({u"-file:x"});
    formatter->InitByRegistry(u"OtherSnmp");
    // The SNMP key is not used because no key "OtherSnmp" exists beside it. The program's own key
    // is not seeded either, so the 0x100 set by "-file" remains.
    EXPECT_EQ(formatter->GetMsgFilter(), 0x100u);
}

TEST_F(InfoFormatterRegistryTest, MachineSettingsAreNotOpenedForFullAccess)
{
    SeedRegistryFile(Platform::HKEY_LOCAL_MACHINE, "[Software\\QXM\\QXM Quorvel 8]\n"
                                                   "\"debuglevel\"=dword:00000104\n");
    const Platform::TDebugOutputCapture quiet;
    // The machine-wide 0x104 has no effect; the command line's mask stands.
    EXPECT_EQ(MakeRegistryFormatter({u"-debug:0x2004"})->GetMsgFilter(), 0x2004u);
    // The same key for the current user does take effect, with the machine-wide one still present.
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, "[Software\\QXM\\QXM Quorvel 8]\n"
                                                  "\"debuglevel\"=dword:00000105\n");
    EXPECT_EQ(MakeRegistryFormatter({u"-debug:0x2004"})->GetMsgFilter(), 0x105u);
}

TEST_F(InfoFormatterRegistryTest, TheUseRegistryVariableReadsTheProgramKeyEvenWithFile)
{
    SeedRegistryFile(Platform::HKEY_CURRENT_USER,
                     "[Software\\QXM\\" + ProgramKeyName() + "]\n\"debuglevel\"=dword:00000304\n");
    ::setenv("QXM_INFOFMTR_USEREG", "", 1);
    const Platform::TDebugOutputCapture quiet;
    // "-file" alone would leave the mask at 0x100. The variable is set just around the
    // construction, which is when it counts.
    const auto formatter = MakeRegistryFormatter({u"-file:x"});
    ::unsetenv("QXM_INFOFMTR_USEREG");
    EXPECT_EQ(formatter->GetMsgFilter(), 0x304u);
    EXPECT_EQ(formatter->ModulePrefix(), Platform::Utf8ToUString(ProgramKeyName()) + u":");
}
