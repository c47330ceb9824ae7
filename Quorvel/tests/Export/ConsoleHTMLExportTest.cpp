// The console export's document sections, its folders and stylesheets, and the page made from
// the fixture device's console.

#include <Components/QXMQVControls/QXMUnitPainter/PaintCmdPersist.h>
#include <Platform/System/ProcessInfo.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/TestSupport/StandInCore.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Export/ConsoleHTMLExport.h>
#include <Quorvel/Export/HWViewVisiter.h>
#include <Quorvel/TestSupport/DeviceFrameFixture.h>
#include <StandIns/CommServer/CommServerCore.h>
#include <StandIns/DeviceSim/SimDevice.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace Testing {

namespace fs = std::filesystem;
using Platform::UString;

namespace {

// Types handed to AddUnit: 71 gives the console frame that the constructor adds for each test, 11
// a card with keys, a display and an encoder.
constexpr std::uint32_t ExportFrameM = 71;
constexpr std::uint32_t ExportCardType = 11;

/// Sets or clears an environment variable for its lifetime, then puts the old value back.
class TEnvironmentScope
{
public:
    // An empty optional removes the variable, which differs from setting it to an empty string.
    // The old value is copied into FOld before the change, because the pointer from getenv may not
    // survive a later setenv.
    TEnvironmentScope(const char* name, const std::optional<std::string>& value)
        : FName(name)
    {
        if (const char* old = std::getenv(name))
            FOld = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // A variable that was not set before is removed again rather than left empty. Scopes on the
    // same variable may be nested, as they are destroyed in reverse order and each puts back what
    // it found.
    ~TEnvironmentScope()
    {
        if (FOld)
            ::setenv(FName.c_str(), FOld->c_str(), 1);
        else
            ::unsetenv(FName.c_str());
    }
    // A copy would put the old value back a second time, possibly after another scope had changed
    // the variable.
    TEnvironmentScope(const TEnvironmentScope&) = delete;
    TEnvironmentScope& operator=(const TEnvironmentScope&) = delete;

private:
    std::string FName;
    std::optional<std::string> FOld;
};

// Bytes are read unchanged, so a byte order mark would still be seen. A file that cannot be opened
// gives an empty string, which callers must tell apart themselves.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text)
{
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the caller goes on. Existing content is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Gives the path with forward slashes, the form in which the export's returned paths are compared.
UString Text(const fs::path& path)
{
    return Platform::Utf8ToUString(path.generic_string());
}

// Ignores its input and writes only the word "outside". With text output there is no markup around
// it, so a page holding exactly that word proves that this stylesheet was used.
const std::string PlainStylesheet =
    "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" "
    "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n<xsl:output method=\"text\"/>\n"
    "<xsl:template match=\"/\">outside</xsl:template>\n</xsl:stylesheet>\n";

}  // namespace

// Gives each test a console frame, a private folder tree and a process state without export
// options. Command line, current directory and environment belong to the whole process, so
// whatever a test changes there has to be put back.
class ConsoleHTMLExportTest : public DeviceFrameFixture
{
protected:
    // The process ID in the folder name keeps test programs running side by side apart. Remains of
    // an earlier run with the same ID are removed before the folders are created.
    ConsoleHTMLExportTest()
        : Frame(AddUnit(ExportFrameM))
        , Root(fs::temp_directory_path()
               / ("qxm_console_export_" + std::to_string(Platform::GetCurrentProcessId())))
        , Saved(Platform::GetCurrentDirectory())
    {
        (void)Frame.SetMixerID(0);
        fs::remove_all(Root);
        for (const char* folder : {"out", "env", "work", "program"})
            fs::create_directories(Root / folder);
        (void)Project->SetPropValue(u"ProjectID", UString(u"AB12"));
        // Only the program name, so no export folder option is in force until a test sets one.
        Platform::SetCommandLine(std::vector<UString>{u"quorvel"});
    }
    // The current directory is put back before the tree is removed, since a test may have made a
    // folder inside it current. The environment members restore their variables only after this
    // body has run.
    ~ConsoleHTMLExportTest() override
    {
        (void)Platform::SetCurrentDirectory(Saved);
        Platform::SetCommandLine(std::vector<UString>{});
        fs::remove_all(Root);
    }
    // Joins the parts in the order the export expects: header, project, online devices, the unit's
    // view and the trailer. The writer is created with false, so the controls of TFT displays are
    // left out.
    UString Document(Qvd_ns::TIOUnit& unit)
    {
        Qxm_hw_view::TQxmHWViewVisiter writer(false);
        Qvd_ns::PersistHWView(&unit, 1, &writer);
        return UString(Quorvel_ns::ConsoleExportXMLHeader)
               + Quorvel_ns::BuildProjectInfoXML(*Project)
               + Quorvel_ns::BuildDeviceOnlineInfoXML(*Project) + writer.GetXML()
               + Quorvel_ns::ConsoleExportXMLTrailer;
    }
    // Device 1 and mixer 0 are fixed in the name, which suits units of the first device with mixer
    // ID 0. Only the unit's ID varies.
    std::string PageName(Qvd_ns::TIOUnit& unit) const
    {
        return "D1_M0_U" + std::to_string(unit.AsQVO()->AsBO()->GetID()) + "_Console.html";
    }

    TStandInCore Server;
    // Collects log lines, so that tests can check the reason for a result and not just the result.
    TCapturedFormatter Formatter{u"-debug:0x2005"};
    Qvd_ns::TIOUnit& Frame;
    // Must stay declared before ProgramDir, whose initializer builds its value from it.
    const fs::path Root;
    const UString Saved;
    // No stylesheet of the machine's program folder or environment takes part.
    TEnvironmentScope ProgramDir{"QXM_PROGRAM_DIR", (Root / "program").string()};
    TEnvironmentScope Xsl{"QXM_QV_CONSOLE_EXPORT_XSL", std::nullopt};
    TEnvironmentScope HtmlDir{"QXM_QV_CONSOLE_EXPORT_HTML_DIR", std::nullopt};
};

TEST_F(ConsoleHTMLExportTest, TheProjectIdGoesThroughItsCodeAndBack)
{
    // The first character lands in the highest byte: A, B, 1 and 2 are 0x41, 0x42, 0x31 and 0x32.
    // The XML must turn the number back into the same four characters.
    EXPECT_EQ(Project->GetProjectIDBigEndian(), 0x41423132u);
    const UString label = Project->AsQVO()->AsEditObject()->GetLabel();
    EXPECT_EQ(Quorvel_ns::BuildProjectInfoXML(*Project),
              u"\n<project_info pid=\"AB12\" label=\"" + label + u"\"/>");
}

TEST_F(ConsoleHTMLExportTest, ADeviceThatDidNotAnswerHasNoAddress)
{
    const UString label = Device->AsQVO()->AsEditObject()->GetLabel();
    EXPECT_EQ(Quorvel_ns::BuildDeviceOnlineInfoXML(*Project),
              u"\n<device_online_info>\n<device_online id=\"1\" label=\"" + label
                  + u"\" ip=\"0.0.0.0\" pid=\"AB12\" />\n</device_online_info>");
}

TEST_F(ConsoleHTMLExportTest, ADeviceThatAnsweredGivesItsAddressAndName)
{
    Devsim_ns::TSimDeviceIdentity identity;
    // The highest byte is the first part of the address: 0A, 00, 01, 05 becomes 10.0.1.5.
    identity.IP = 0x0A000105;
    // Project and device ID match those of the project's device. The name "Stage box" then takes
    // the place of the project's label.
    identity.PID = Project->GetProjectIDBigEndian();
    identity.DID = 1;
    identity.Name = u"Stage box";
    Server.Core->AddDevice(std::make_shared<Devsim_ns::TSimDevice>(identity));
    EXPECT_EQ(Quorvel_ns::BuildDeviceOnlineInfoXML(*Project),
              u"\n<device_online_info>\n<device_online id=\"1\" label=\"Stage box\" "
              u"ip=\"10.0.1.5\" pid=\"AB12\" />\n</device_online_info>");
}

TEST_F(ConsoleHTMLExportTest, TheOptionsFolderWinsOverTheEnvironmentsWhenItExists)
{
    // With neither an option nor the variable set, the current folder is the last resort.
    EXPECT_EQ(Quorvel_ns::GetConsoleHTMLExportDir(), u".");
    TEnvironmentScope env{"QXM_QV_CONSOLE_EXPORT_HTML_DIR", (Root / "env").string()};
    EXPECT_EQ(Quorvel_ns::GetConsoleHTMLExportDir(), Text(Root / "env"));
    // An option naming a folder that does not exist is passed over, and the variable's folder is
    // used.
    Platform::SetCommandLine(
        std::vector<UString>{u"quorvel", u"-console_html_dir:" + Text(Root / "missing")});
    EXPECT_EQ(Quorvel_ns::GetConsoleHTMLExportDir(), Text(Root / "env"));
    // Of two options the first wins, although "/" exists as well.
    Platform::SetCommandLine(std::vector<UString>{
        u"quorvel", u"-console_html_dir:" + Text(Root / "out"), u"-console_html_dir:/"});
    EXPECT_EQ(Quorvel_ns::GetConsoleHTMLExportDir(), Text(Root / "out"));
    // Covers the scope above until the test ends. The variable's folder has to exist too, so the
    // result falls back to the current folder.
    TEnvironmentScope missing{"QXM_QV_CONSOLE_EXPORT_HTML_DIR", (Root / "missing").string()};
    Platform::SetCommandLine(std::vector<UString>{u"quorvel"});
    EXPECT_EQ(Quorvel_ns::GetConsoleHTMLExportDir(), u".");
}

TEST_F(ConsoleHTMLExportTest, TheBuiltInStylesheetMakesThePageOfTheConsole)
{
    Qvd_ns::TIOUnit& card = AddUnit(ExportCardType);
    (void)card.SetMixerID(0);
    const UString path = Quorvel_ns::ExportConsoleHTML(Text(Root / "out"), Document(card));
    EXPECT_EQ(path, Text(Root / "out" / PageName(card)));
    const std::string page = ReadFile(Root / "out" / PageName(card));
    // Stops here if the page is missing, because a missing file also reads as empty and the checks
    // below would only repeat that failure.
    ASSERT_FALSE(page.empty());
    // The page must not start with a UTF-8 byte order mark.
    EXPECT_NE(page.substr(0, 3), "\xEF\xBB\xBF");
    const std::string id = std::to_string(card.AsQVO()->AsBO()->GetID());
    EXPECT_NE(page.find("id=\"console" + id + "\""), std::string::npos) << page;
    EXPECT_NE(page.find("QXM_Console_Init();"), std::string::npos);
    EXPECT_NE(page.find("qxm_webmixer.min.js"), std::string::npos);
    // The view's key command and the card's four keys.
    EXPECT_EQ(Occurrences(page, "id=\"button_D1_Mod" + id + "_S0_"), 5u) << page;
    EXPECT_NE(page.find("title=\"0.0.0.0;" + id + ";5528;0;Key;0;;#FFFF00;#FF0000\""),
              std::string::npos);
    EXPECT_NE(page.find("class=\"display qxm-hw-element\""), std::string::npos);
    EXPECT_NE(page.find("id=\"L4_D1_Mod" + id + "_S0_0\""), std::string::npos);
    // The built-in stylesheet leaves no copy of the document in the output folder, unlike a
    // stylesheet found on disk.
    EXPECT_FALSE(fs::exists(Root / "out" / "Console_Export.xml"));
}

TEST_F(ConsoleHTMLExportTest, TheProgramFoldersStylesheetWinsAndGetsTheDocumentBeside)
{
    // A broken stylesheet in the current folder acts as a trap: if it were chosen before the one
    // in the program folder, the export would fail.
    WriteFile(Root / "work" / "HwViewToConsoleHTML.xsl", "broken");
    WriteFile(Root / "program" / "HwViewToConsoleHTML.xsl", PlainStylesheet);
    ASSERT_TRUE(Platform::SetCurrentDirectory(Text(Root / "work")));
    UString found;
    ASSERT_TRUE(Quorvel_ns::FindConsoleExportXSL(found));
    EXPECT_EQ(found, Text(Root / "program" / "HwViewToConsoleHTML.xsl"));
    const UString xml = Document(Frame);
    const UString path = Quorvel_ns::ExportConsoleHTML(Text(Root / "out"), xml);
    EXPECT_EQ(path, Text(Root / "out" / PageName(Frame)));
    EXPECT_EQ(ReadFile(Root / "out" / PageName(Frame)), "outside");
    // The document is written beside the stylesheet that was used, not beside the page, and has to
    // equal the input exactly.
    EXPECT_EQ(Platform::Utf8ToUString(ReadFile(Root / "program" / "Console_Export.xml")), xml);
    EXPECT_FALSE(
        Formatter.LinesWith(u"Console HTML Export -> use external XSL for xml-transformation.")
            .empty());
}

TEST_F(ConsoleHTMLExportTest, ABrokenOutsideStylesheetIsLoggedAndWritesNothing)
{
    // The tags do not match and the root is never closed, so it cannot be parsed. The variable
    // names the stylesheet file itself, not a folder.
    WriteFile(Root / "env" / "broken.xsl", "<xsl:stylesheet>\n<a></b>");
    TEnvironmentScope env{"QXM_QV_CONSOLE_EXPORT_XSL", (Root / "env" / "broken.xsl").string()};
    // Failure is reported by an empty path. There is no falling back to the built-in stylesheet,
    // which would have produced a page.
    EXPECT_EQ(Quorvel_ns::ExportConsoleHTML(Text(Root / "out"), Document(Frame)), u"");
    EXPECT_FALSE(fs::exists(Root / "out" / PageName(Frame)));
    EXPECT_FALSE(
        Formatter.LinesWith(u"Failed to load XSLT for Console-Xml2Html convert, error(").empty());
}

TEST_F(ConsoleHTMLExportTest, AnUnparsableDocumentIsLoggedAndWritesNothing)
{
    // What an unescaped label would have made of the document.
    EXPECT_EQ(Quorvel_ns::ExportConsoleHTML(
                  Text(Root / "out"),
                  u"<?xml version=\"1.0\"?>\n<qxm>\n<project>\n<hw_view label=\"a\"b\">"),
              u"");
    // Checks the whole folder instead of one page name, since this document has no unit from which
    // a name could be formed. The logged message differs from the one for a stylesheet that fails
    // to load.
    EXPECT_TRUE(fs::is_empty(Root / "out"));
    EXPECT_FALSE(Formatter.LinesWith(u"Failed to export Console-HtmlView, error(").empty());
}

}  // namespace Testing
