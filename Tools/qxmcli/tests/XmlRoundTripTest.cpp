#include "CliPresenter.h"
#include "CliRunner.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Xml/XmlDocument.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Qxmcli_ns::TCliCommand;

// The headless road of a family device on the compiled-in database: the XML form gives back
// what the binary form does.
class XmlRoundTripTest : public Testing::TQXMDataTest
{
protected:
    XmlRoundTripTest()
    {
        Qvd_ns::RegisterQVTypes();
        EXPECT_NE(Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u""), nullptr);
        Manager->SetFileVersion(0x08020000);
        // The message of a failed open reaches the error sink as on the command line.
        Platform::Ui::SetMessagePresenter(&Presenter);
    }
    ~XmlRoundTripTest() override
    {
        Platform::Ui::SetMessagePresenter(nullptr);
        Manager.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qvd_ns::UnregisterQVTypes();
    }

    bool Run(const std::string& name, std::vector<std::string> args = {})
    {
        Out.clear();
        Err.clear();
        return Runner.Run(TCliCommand{name, std::move(args)});
    }

    std::string Error() const
    {
        std::string text;
        for (const std::string& line : Err)
            text += line + "\n";
        return text;
    }

    std::string File(const std::string& name) const { return Testing::TestFolder() + name; }

    // A project with a device of the kind and values changed from those of a new one: font 3
    // and colour 20 of the default palette; for kind 7 also the authorisation group 0,
    // labelled, for the device's first snapshot.
    void Generate(int kind = 7)
    {
        ASSERT_TRUE(Run("new"));
        ASSERT_TRUE(Run("add-device", {std::to_string(kind)})) << Error();
        std::vector<std::vector<std::string>> changes = {
            {"UID_2_2_15_3", "Points", "33"},
            {"UID_2_2_15_3", "Label", "Big"},
            {"UID_2_2_16_0_2_20", "RGBValue", "1193046"},
            {"UID_2_2_16_0_2_20", "Label", "Mine"},
        };
        if (kind == 7) {
            // A project of the program's own base configuration has its groups already.
            ASSERT_TRUE(Run("children", {"UID_2_2_10_2"})) << Error();
            if (Out.empty()) {
                ASSERT_TRUE(Run("add", {"UID_2_2_10_2"})) << Error();
            }
            changes.push_back({"UID_2_2_10_2_0", "Label", "Ops"});
            changes.push_back({"UID_2_13_64_18_1", "AuthGroup", "0x01"});
        }
        for (const std::vector<std::string>& change : changes)
            ASSERT_TRUE(Run("set", change)) << change[0] << " " << change[1] << ": " << Error();
    }

    // The text "get" prints, without the name.
    std::string Text(const std::string& uid, const std::string& name)
    {
        if (!Run("get", {uid, name}) || Out.size() != 1)
            return "(get failed: " + Error() + ")";
        return Out[0].substr(name.size() + 1);
    }

    // The ID an item reference holds; none for a property that holds no reference.
    std::optional<std::uint32_t> ID(const std::string& uid, const std::string& name)
    {
        Bo_ns::TUID path;
        Bo_ns::IBlockObject* root = Manager->GetActiveProject()->AsQVO()->AsBO();
        Bo_ns::IBlockObject* object =
            path.FromText(Platform::Utf8ToUString(uid)) ? root->GetByUID(&path) : nullptr;
        auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
        Bo_ns::IQXMProperty* property =
            properties ? properties->FindProperty(Platform::Utf8ToUString(name), false) : nullptr;
        const auto* reference =
            property
                ? dynamic_cast<const Bo_ns::IItemIDRefBase*>(property->GetCachedValue().AsObject())
                : nullptr;
        if (!reference)
            return std::nullopt;
        return reference->GetID();
    }

    std::vector<std::string> Out;
    std::vector<std::string> Err;
    std::unique_ptr<Qvd_ns::TQVProjectManager> Manager =
        std::make_unique<Qvd_ns::TQVProjectManager>(false);
    TCapturedFormatter Log{u"-debug:0x0105"};
    Qxmcli_ns::TCliOptions Options;
    Qxmcli_ns::TCliPresenter Presenter{{}, [](std::string_view /*line*/) {}};
    Qxmcli_ns::TCliRunner Runner{
        *Manager, Options, [this](std::string_view line) { Out.emplace_back(line); },
        [this](std::string_view line) { Err.emplace_back(line); }, &Presenter};
};

struct TValueCase
{
    const char* UID;
    const char* Name;
    // Whether the property holds an item reference, whose ID is compared as well.
    bool Reference;
};

// The values the XML form lost: item references to database lists, to the schema's default
// and to project objects (also one the file holds before its object is linked), and members
// of classes defined in XML.
const TValueCase ValueCases[] = {
    {"UID_2_13_64_12_0", "DimTime1", true},    {"UID_2_13_64_12_0", "DimTime2", true},
    {"UID_2_13_64_8_10_0", "BusType", true},   {"UID_2_13_64_8_10_0", "BusFormat", true},
    {"UID_2_13_64_8_10_0", "BusNumber", true}, {"UID_2_13_64_8_10_2", "BusType", true},
    {"UID_2_13_64_8_10_2", "BusNumber", true}, {"UID_2_13_64", "SerialProtoType", true},
    {"UID_2_13_64_18_1", "AuthGroup", true},   {"UID_2_13_64_18_2", "AuthGroup", true},
    {"UID_2_13_64_18_1", "LoadableTo", true},  {"UID_2_2_11_1", "AuthGroup", true},
    {"UID_2_13_64_8_7_1", "Type", true},       {"UID_2_13_64_8_7_1", "Label", false},
    {"UID_2_13_64_8_7_2", "Type", true},       {"UID_2_2_15_3", "Points", false},
    {"UID_2_2_15_3", "Label", false},          {"UID_2_2_16_0_2_20", "RGBValue", false},
    {"UID_2_2_16_0_2_20", "Label", false},
};

TEST_F(XmlRoundTripTest, ValuesReadBackWithTheirTextAndNumber)
{
    ASSERT_NO_FATAL_FAILURE(Generate());
    std::vector<std::string> texts;
    std::vector<std::optional<std::uint32_t>> ids;
    for (const TValueCase& c : ValueCases) {
        texts.push_back(Text(c.UID, c.Name));
        ids.push_back(ID(c.UID, c.Name));
        EXPECT_EQ(ids.back().has_value(), c.Reference) << c.UID << " " << c.Name;
    }
    EXPECT_EQ(texts[8], "Ops");
    EXPECT_EQ(texts[15], "33");
    ASSERT_TRUE(Run("save-xml", {File("values.xp5")}));
    ASSERT_TRUE(Run("open", {File("values.xp5")})) << Error();
    for (std::size_t i = 0; i < std::size(ValueCases); ++i) {
        const TValueCase& c = ValueCases[i];
        SCOPED_TRACE(std::string(c.UID) + " " + c.Name + " " + texts[i]);
        EXPECT_EQ(Text(c.UID, c.Name), texts[i]);
        EXPECT_EQ(ID(c.UID, c.Name), ids[i]);
    }
    EXPECT_TRUE(Run("validate")) << Error();
}

std::string FileBytes(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// An ASCII text as the document's UTF-16 (little-endian) holds it.
std::string Utf16Bytes(const std::string& text)
{
    std::string bytes;
    for (const char unit : text) {
        bytes += unit;
        bytes += '\0';
    }
    return bytes;
}

TEST_F(XmlRoundTripTest, TextThatNamesNothingRefusesTheFileWithTheValuesName)
{
    struct TCase
    {
        const char* Written;
        const char* Changed;
        const char* Name;
        const char* Text;
    };
    const TCase cases[] = {
        {"<BUSTYPE>PFL</BUSTYPE>", "<BUSTYPE>PFX</BUSTYPE>", "BUSTYPE", "PFX"},
        {"<AUTHGROUP>Ops</AUTHGROUP>", "<AUTHGROUP>Ops, Nobody</AUTHGROUP>", "AUTHGROUP",
         "Ops, Nobody"},
        // Read only once the whole tree is linked.
        {"<LOADABLETO>Mixer 1</LOADABLETO>", "<LOADABLETO>Mixer 9</LOADABLETO>", "LOADABLETO",
         "Mixer 9"},
    };
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_TRUE(Run("save-xml", {File("known.xp5")}));
    const std::string bytes = FileBytes(File("known.xp5"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Changed);
        std::string changed = bytes;
        const std::size_t at = changed.find(Utf16Bytes(c.Written));
        ASSERT_NE(at, std::string::npos);
        changed.replace(at, Utf16Bytes(c.Written).size(), Utf16Bytes(c.Changed));
        std::ofstream(File("unknown.xp5"), std::ios::binary | std::ios::trunc) << changed;
        Log.Clear();
        EXPECT_FALSE(Run("open", {File("unknown.xp5")}));
        EXPECT_NE(Error().find("(filter result 1012)"), std::string::npos) << Error();
        const std::vector<std::string> lines = Log.TailsFrom("TXMLFilter::Read: ");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(std::string(":") + c.Name + ": \"" + c.Text
                                + "\" stands for no value of it"),
                  std::string::npos)
            << lines[0];
    }
    // The unchanged file opens.
    EXPECT_TRUE(Run("open", {File("known.xp5")})) << Error();
}

// The differences of two elements, child by child in document order, each as the path of
// the element and both texts; the stamps of a save and its history entries differ by nature.
void CompareElements(const Platform::Xml::TXmlNode& first,
                     const Platform::Xml::TXmlNode& second,
                     const std::string& path,
                     std::vector<std::string>& differences)
{
    const auto skipped = [](const Platform::Xml::TXmlNode& node) {
        const Platform::UString name = node.Name();
        return name == u"WriteTime" || name == u"LASTCHANGE" || name == u"History";
    };
    const auto next = [&skipped](Platform::Xml::TXmlNode node) {
        while (node && skipped(node))
            node = node.NextSiblingElement();
        return node;
    };
    Platform::Xml::TXmlNode a = next(first.FirstChildElement());
    Platform::Xml::TXmlNode b = next(second.FirstChildElement());
    if (!a && !b) {
        if (first.Text() != second.Text())
            differences.push_back(path + ": " + Platform::UStringToUtf8(first.Text()) + " | "
                                  + Platform::UStringToUtf8(second.Text()));
        return;
    }
    for (int index = 0; a || b; ++index) {
        const std::string name = Platform::UStringToUtf8(a ? a.Name() : b.Name());
        const std::string here = path + "/" + name + "[" + std::to_string(index) + "]";
        if (!a || !b || a.Name() != b.Name()) {
            differences.push_back(here + ": " + (a ? Platform::UStringToUtf8(a.Name()) : "-")
                                  + " | " + (b ? Platform::UStringToUtf8(b.Name()) : "-"));
            return;
        }
        CompareElements(a, b, here, differences);
        a = next(a.NextSiblingElement());
        b = next(b.NextSiblingElement());
    }
}

// Every value of a generated project is in the XML file written after opening its XML file,
// for a device of every kind. The project is opened once first: a new device's objects get
// some of their defaults only from a load, in either form.
TEST_F(XmlRoundTripTest, EveryValueOfAGeneratedProjectSurvivesTheXMLForm)
{
    for (const int kind : {6, 7, 8, 9, 10, 12, 13}) {
        SCOPED_TRACE(kind);
        ASSERT_NO_FATAL_FAILURE(Generate(kind));
        ASSERT_TRUE(Run("save", {File("generated.qx5")})) << Error();
        ASSERT_TRUE(Run("open", {File("generated.qx5")})) << Error();
        ASSERT_TRUE(Run("save-xml", {File("first.xp5")}));
        ASSERT_TRUE(Run("open", {File("first.xp5")})) << Error();
        ASSERT_TRUE(Run("save-xml", {File("second.xp5")}));

        Platform::Xml::TXmlDocument first;
        Platform::Xml::TXmlDocument second;
        ASSERT_TRUE(first.LoadXML(FileBytes(File("first.xp5")), {}));
        ASSERT_TRUE(second.LoadXML(FileBytes(File("second.xp5")), {}));
        std::vector<std::string> differences;
        CompareElements(first.DocumentElement(), second.DocumentElement(), "QXM", differences);
        std::string listed;
        for (std::size_t i = 0; i < differences.size() && i < 30; ++i)
            listed += differences[i] + "\n";
        EXPECT_TRUE(differences.empty()) << differences.size() << " differences:\n" << listed;
        EXPECT_EQ(Text("UID_2_2_15_3", "Points"), "33");
        EXPECT_EQ(Text("UID_2_2_16_0_2_20", "Label"), "Mine");
    }
}

}  // namespace
