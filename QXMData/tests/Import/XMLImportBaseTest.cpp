#include <Platform/Text/CaseMapping.h>
#include <Platform/Xml/XmlDocument.h>
#include <QXMData/Import/XMLImportBase.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Bo_ns::IQXMXMLImportDocBaseCB;
using Bo_ns::TQXMXMLImportDocumentBase;
using Platform::UString;

namespace {

using TDoc = TQXMXMLImportDocumentBase;

class TRecordingImportCallback : public IQXMXMLImportDocBaseCB
{
public:
    void OnImportError(Platform::UStringView text) override { Errors.emplace_back(text); }
    UString GetImportPath() override { return u"xml/"; }

    std::vector<UString> Errors;
};

// Copies a case of the bad-sources fixture to "xml/" in the test's folder, where the
// hardware import looks for its sources.
void UseCase(const char* name)
{
    std::filesystem::remove_all("xml");
    std::filesystem::copy(std::filesystem::path(QXM_TESTDATA_DIR) / "hwdb/bad" / name, "xml",
                          std::filesystem::copy_options::recursive);
}

std::string LineOfFile(const char* path, int line)
{
    std::ifstream in(path);
    std::string text;
    for (int n = 0; n < line && std::getline(in, text); ++n) {
    }
    return text;
}

std::vector<UString> Keys(const TDoc& document)
{
    std::vector<UString> keys;
    for (const auto& [key, entry] : document.GetDocuments())
        keys.push_back(key);
    return keys;
}

class TXMLImportBaseTest : public testing::Test
{
protected:
    std::int32_t Preload(const char* name, const UString& master = u"master.xml")
    {
        UseCase(name);
        Root.Clear();
        Root.Init(master, nullptr, &Callback);
        return Root.PreloadIncludes();
    }

    TCapturedFormatter Log{u"-debug:0x2104"};
    TRecordingImportCallback Callback;
    TDoc Root;
};

}  // namespace

TEST_F(TXMLImportBaseTest, MasterWithoutIncludes)
{
    EXPECT_EQ(Preload("internal-entity"), TDoc::ResultAllLoaded);
    EXPECT_EQ(Root.GetIncludeCount(), 0);
    EXPECT_EQ(Root.GetDocumentCount(), 1);
    EXPECT_EQ(Root.GetState(), TDoc::StateLoaded);
    EXPECT_TRUE(Root.IsPreloaded());
    EXPECT_EQ(Root.GetRootDocument(), &Root);
    EXPECT_EQ(Root.FindDocument(u"MASTER.XML"), &Root);
    EXPECT_TRUE(Callback.Errors.empty());
    EXPECT_EQ(Log.TailsFrom("ImportXML"),
              (std::vector<std::string>{"ImportXML - added import document(master.xml)"}));
}

TEST_F(TXMLImportBaseTest, InternalEntityOfTheDtdIsExpanded)
{
    ASSERT_EQ(Preload("internal-entity"), TDoc::ResultAllLoaded);
    const Platform::Xml::TXmlNode part = Root.GetDocumentElement().FirstChildElement(u"PART");
    EXPECT_EQ(part.Attribute(u"name"), u"TestCore");
}

TEST_F(TXMLImportBaseTest, ExternalEntityComesFromTheSiblingFile)
{
    ASSERT_EQ(Preload("external-entity"), TDoc::ResultAllLoaded)
        << testing::PrintToString(Callback.Errors);
    const Platform::Xml::TXmlNode part = Root.GetDocumentElement().FirstChildElement(u"PART");
    EXPECT_EQ(part.Attribute(u"Name"), u"TestIO");
}

TEST_F(TXMLImportBaseTest, IncludesDifferingInCaseNameOneDocument)
{
    ASSERT_EQ(Preload("include-case"), TDoc::ResultAllLoaded);
    EXPECT_EQ(Keys(Root), (std::vector<UString>{u"master.xml", u"shared.xml"}));
    TDoc* shared = Root.FindDocument(u"Shared.XML");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetName(), u"shared.xml");
    EXPECT_EQ(shared->GetState(), TDoc::StateLoaded);
    // Each reference counts, the document loads once.
    EXPECT_EQ(Root.GetIncludeCount(), 2);
    // A document found again by its name records no parent again.
    EXPECT_EQ(Root.GetChildren().at(shared), 1);
    EXPECT_EQ(shared->GetParents().at(&Root), 1);
    EXPECT_EQ(Log.TailsFrom("ImportXML - added").size(), 2u);
}

TEST_F(TXMLImportBaseTest, DocumentsIncludingEachOtherLoadOnce)
{
    ASSERT_EQ(Preload("mutual-includes"), TDoc::ResultAllLoaded);
    EXPECT_EQ(Keys(Root), (std::vector<UString>{u"first.xml", u"master.xml", u"second.xml"}));
    TDoc* first = Root.FindDocument(u"first.xml");
    TDoc* second = Root.FindDocument(u"second.xml");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetState(), TDoc::StateLoaded);
    EXPECT_EQ(second->GetState(), TDoc::StateLoaded);
    // second's include of first ends the recursion there. Each reference adds the count
    // the included document has at that moment: first's 1 (its include of second, still
    // being preloaded) goes into second, and so on up.
    EXPECT_EQ(second->GetIncludeCount(), 2);
    EXPECT_EQ(first->GetIncludeCount(), 3);
    EXPECT_EQ(Root.GetIncludeCount(), 4);
    EXPECT_TRUE(first->GetChildren().contains(second));
    EXPECT_FALSE(second->GetChildren().contains(first));
    EXPECT_EQ(first->GetParents().size(), 1u);
}

TEST_F(TXMLImportBaseTest, DocumentCountOnTheRootAndOnAChild)
{
    ASSERT_EQ(Preload("mutual-includes"), TDoc::ResultAllLoaded);
    EXPECT_EQ(Root.GetDocumentCount(), 3);
    EXPECT_EQ(Root.CountSubDocuments(), 2);
    EXPECT_EQ(Root.FindDocument(u"first.xml")->GetDocumentCount(), 2);
    EXPECT_EQ(Root.FindDocument(u"second.xml")->GetDocumentCount(), 1);
}

TEST_F(TXMLImportBaseTest, EmptyIncludeStopsThePreload)
{
    EXPECT_EQ(Preload("empty-include"), TDoc::ResultEmptyInclude);
    // The include after the empty one is not followed.
    EXPECT_EQ(Keys(Root), (std::vector<UString>{u"master.xml"}));
    EXPECT_EQ(Log.TailsFrom("ImportXML error"),
              (std::vector<std::string>{"ImportXML error: Got NO value from <include> element "
                                        "in document(./xml/master.xml)"}));
    EXPECT_TRUE(Callback.Errors.empty());
}

TEST_F(TXMLImportBaseTest, MissingIncludeGivesTheFullPath)
{
    EXPECT_EQ(Preload("missing-include"), TDoc::StateFileNotFound);
    EXPECT_EQ(Root.FindDocument(u"absent.xml")->GetState(), TDoc::StateFileNotFound);
    EXPECT_EQ(Callback.Errors, (std::vector<UString>{u"ImportXML error: File not found: "
                                                     u"xml/absent.xml"}));
    EXPECT_EQ(
        Log.TailsFrom("ImportXML error"),
        (std::vector<std::string>{"ImportXML error: File not found: xml/absent.xml",
                                  "ImportXML error: Failed to preload document ./xml/absent.xml"}));
}

TEST_F(TXMLImportBaseTest, MissingMasterGivesState2)
{
    UseCase("missing-include");
    Root.Init(u"none.xml", nullptr, &Callback);
    EXPECT_EQ(Root.PreloadIncludes(), TDoc::StateFileNotFound);
    EXPECT_EQ(Root.GetState(), TDoc::StateFileNotFound);
    // A failed document is not read again.
    EXPECT_EQ(Root.LoadDocument(), TDoc::StateFileNotFound);
    EXPECT_EQ(Callback.Errors.size(), 1u);
}

TEST_F(TXMLImportBaseTest, MalformedIncludeGivesItsLineAndColumn)
{
    EXPECT_EQ(Preload("malformed-include"), TDoc::StateLoadFailed);
    const TDoc* broken = Root.FindDocument(u"broken.xml");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetState(), TDoc::StateLoadFailed);
    ASSERT_EQ(Callback.Errors.size(), 1u);
    // The closing tag of line 5 does not match the element opened on line 4; the parser's
    // column is the one after that tag.
    const std::string line =
        LineOfFile(QXM_TESTDATA_DIR "/hwdb/bad/malformed-include/broken.xml", 5);
    ASSERT_EQ(line, "    </CONSTANTS>");
    const std::string expected = "ImportXML - failed to load file(xml/broken.xml), "
                                 "error(Opening and ending tag mismatch: DEFINE line 4 and "
                                 "CONSTANTS) err-code(0x0000004C) line(5) column(17)\n"
                                 "err-source:\n"
                                 + line;
    EXPECT_EQ(Platform::UStringToUtf8(Callback.Errors[0]), expected);
    EXPECT_EQ(Log.TailsFrom("ImportXML - failed").size(), 1u);
    EXPECT_EQ(
        Log.TailsFrom("ImportXML error: Failed to preload"),
        (std::vector<std::string>{"ImportXML error: Failed to preload document ./xml/broken.xml"}));
}

TEST_F(TXMLImportBaseTest, FilesThatAreNoDocumentsFailWithAMessage)
{
    UseCase("missing-include");
    std::filesystem::create_directory("xml/folder.xml");
    std::ofstream("xml/empty.xml").flush();
    std::ofstream("xml/binary.xml", std::ios::binary) << std::string("\x00\x9F\xFF\x01", 4);
    for (const char16_t* name : {u"folder.xml", u"empty.xml", u"binary.xml"}) {
        SCOPED_TRACE(testing::PrintToString(UString(name)));
        Callback.Errors.clear();
        Root.Clear();
        Root.Init(name, nullptr, &Callback);
        EXPECT_EQ(Root.PreloadIncludes(), TDoc::StateLoadFailed);
        ASSERT_EQ(Callback.Errors.size(), 1u);
        EXPECT_NE(Callback.Errors[0].find(u"failed to load file(xml/"), UString::npos);
    }
}

TEST_F(TXMLImportBaseTest, IncludesOutsideTheFolderAreRefusedAndDanglingLinksMissing)
{
    UseCase("missing-include");
    std::ofstream("outside.xml") << "<XML/>";
    std::filesystem::create_symlink("../outside.xml", "xml/out.xml");
    std::filesystem::create_symlink("gone.xml", "xml/dangling.xml");
    struct TCase
    {
        const char* Include;
        std::int32_t State;
        const char16_t* Error;
    };
    const TCase cases[] = {
        {"../outside.xml", TDoc::StateLoadFailed,
         u"ImportXML error: File outside the import folder: xml/../outside.xml"},
        {"out.xml", TDoc::StateLoadFailed,
         u"ImportXML error: File outside the import folder: xml/out.xml"},
        {"/outside.xml", TDoc::StateLoadFailed,
         u"ImportXML error: File outside the import folder: /outside.xml"},
        {"dangling.xml", TDoc::StateFileNotFound,
         u"ImportXML error: File not found: xml/dangling.xml"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Include);
        std::filesystem::remove("xml/master.xml");
        std::ofstream("xml/master.xml") << "<XML><include>" << c.Include << "</include></XML>";
        Callback.Errors.clear();
        Root.Clear();
        Root.Init(u"master.xml", nullptr, &Callback);
        EXPECT_EQ(Root.PreloadIncludes(), c.State);
        EXPECT_EQ(Root.FindDocument(Platform::Utf8ToUString(c.Include))->GetState(), c.State);
        EXPECT_EQ(Callback.Errors, std::vector<UString>{c.Error});
    }
}

TEST_F(TXMLImportBaseTest, SourcesPastTheParsersLimitsFailWithTheirLine)
{
    const auto attributes = [](std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += " a" + std::to_string(i) + "=\"/>\"";
        return text;
    };
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    struct TCase
    {
        const char* What;
        std::string Text;
        // 0: the document loads.
        int Line;
        std::uint32_t Code;
    };
    const TCase cases[] = {
        {"300,000 attributes", head + "<XML>\n<PART" + attributes(300000) + "/>\n</XML>\n", 3,
         0x6F},
        {"4097 attributes", head + "<XML>\n<PART" + attributes(4097) + "/>\n</XML>\n", 3, 0x6F},
        {"4096 attributes", head + "<XML>\n<PART" + attributes(4096) + "/>\n</XML>\n", 0, 0},
        {"1 MiB of NUL bytes after the root",
         head + "<XML>\n</XML>\n" + std::string(1024 * 1024, '\0'), 4, 0x05},
        {"an element of 4097 attributes in an entity",
         head + "<!DOCTYPE XML [<!ENTITY e '<PART" + attributes(4097) + "/>'>]>\n<XML>&e;</XML>", 2,
         0x6F},
        {"white space, a comment and a PI after the root",
         head + "<XML/>\n<!-- <XML/> -->\n<?end?>\n\n", 0, 0},
        {"markup in CDATA and in values",
         head
             + "<XML><PART Name=\"a>b\"><![CDATA[</XML><include>x.xml</include>]]></PART>"
               "</XML>",
         0, 0},
    };
    UseCase("missing-include");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::ofstream("xml/hostile.xml", std::ios::binary) << c.Text;
        Callback.Errors.clear();
        Root.Clear();
        Root.Init(u"hostile.xml", nullptr, &Callback);
        const std::int32_t result = Root.PreloadIncludes();
        if (c.Line == 0) {
            EXPECT_EQ(result, TDoc::ResultAllLoaded);
            EXPECT_TRUE(Callback.Errors.empty());
            continue;
        }
        EXPECT_EQ(result, TDoc::StateLoadFailed);
        ASSERT_EQ(Callback.Errors.size(), 1u);
        const std::string text = Platform::UStringToUtf8(Callback.Errors[0]).substr(0, 300);
        char place[64];
        std::snprintf(place, sizeof(place), "err-code(0x%08X) line(%d)", c.Code, c.Line);
        EXPECT_NE(text.find("failed to load file(xml/hostile.xml)"), std::string::npos) << text;
        EXPECT_NE(text.find(place), std::string::npos) << text;
    }
}

TEST_F(TXMLImportBaseTest, OnlyLowerCaseIncludeIsPreloaded)
{
    UseCase("include-case");
    std::ofstream("xml/spelled.xml") << "<XML><INCLUDE>shared.xml</INCLUDE>"
                                        "<Include>shared.xml</Include></XML>";
    Root.Init(u"spelled.xml", nullptr, &Callback);
    EXPECT_EQ(Root.PreloadIncludes(), TDoc::ResultAllLoaded);
    EXPECT_EQ(Root.GetDocumentCount(), 1);
}

TEST_F(TXMLImportBaseTest, OpenDocumentOfTheSet)
{
    ASSERT_EQ(Preload("mutual-includes"), TDoc::ResultAllLoaded);
    Platform::Xml::TXmlNode element;
    EXPECT_EQ(Root.OpenDocument(u"none.xml", element), TDoc::StateFileNotFound);
    EXPECT_FALSE(element);
    EXPECT_EQ(Root.OpenDocument(u"SECOND.xml", element), TDoc::StateLoaded);
    EXPECT_EQ(element.Name(), u"XML");
    EXPECT_EQ(element.DocumentFile(), u"xml/second.xml");
}

TEST_F(TXMLImportBaseTest, UnloadNamesTheDocumentAgain)
{
    ASSERT_EQ(Preload("include-case"), TDoc::ResultAllLoaded);
    Platform::Xml::TXmlDocument* document = nullptr;
    EXPECT_EQ(Root.LoadDocument(&document), TDoc::StateLoaded);
    EXPECT_NE(document, nullptr);
    Root.Unload();
    EXPECT_EQ(Root.GetState(), TDoc::StateNamed);
    EXPECT_FALSE(Root.GetDocumentElement());
    EXPECT_EQ(Root.LoadDocument(&document), TDoc::StateLoaded);
    EXPECT_TRUE(Root.GetDocumentElement());
}

TEST_F(TXMLImportBaseTest, IterationInNameOrderAndASecondImport)
{
    ASSERT_EQ(Preload("mutual-includes"), TDoc::ResultAllLoaded);
    std::vector<UString> names;
    for (const auto& [key, document] : Root.GetDocuments())
        names.push_back(document->GetName());
    EXPECT_EQ(names, (std::vector<UString>{u"first.xml", u"master.xml", u"second.xml"}));

    Root.Clear();
    EXPECT_EQ(Root.GetState(), TDoc::StateNew);
    EXPECT_EQ(Root.GetRootDocument(), nullptr);
    EXPECT_TRUE(Root.GetDocuments().empty());
    EXPECT_FALSE(Root.IsPreloaded());

    ASSERT_EQ(Preload("include-case"), TDoc::ResultAllLoaded);
    EXPECT_EQ(Keys(Root), (std::vector<UString>{u"master.xml", u"shared.xml"}));
}

TEST_F(TXMLImportBaseTest, DerivedDocumentClassServesTheWholeSet)
{
    class TCountingDocument : public TDoc
    {
    public:
        TDoc* CreateDocument(const UString& name) override
        {
            std::unique_ptr<TDoc> document = std::make_unique<TCountingDocument>();
            TDoc* created = document.get();
            return AddImportDocument(name, document) ? created : nullptr;
        }
        void AfterLoad() override { ++Loaded; }
        int Loaded = 0;
    };
    UseCase("mutual-includes");
    TCountingDocument root;
    root.Init(u"master.xml", nullptr, &Callback);
    ASSERT_EQ(root.PreloadIncludes(), TDoc::ResultAllLoaded);
    int loaded = 0;
    for (const auto& [key, document] : root.GetDocuments()) {
        auto* counting = dynamic_cast<TCountingDocument*>(document);
        ASSERT_NE(counting, nullptr);
        loaded += counting->Loaded;
    }
    EXPECT_EQ(loaded, 3);
}

TEST_F(TXMLImportBaseTest, AddImportDocumentKeepsTheFirstOfAName)
{
    UseCase("include-case");
    Root.Init(u"master.xml", nullptr, &Callback);
    std::unique_ptr<TDoc> other = std::make_unique<TDoc>();
    EXPECT_FALSE(Root.AddImportDocument(u"MASTER.xml", other));
    EXPECT_NE(other, nullptr);
    EXPECT_EQ(Root.FindDocument(u"master.xml"), &Root);
    EXPECT_TRUE(Root.AddImportDocument(u"Other.xml", other));
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(Keys(Root), (std::vector<UString>{u"master.xml", u"other.xml"}));
}

TEST(TXMLImportBaseLogTest, LinesCarryTheirCategoriesAndLevels)
{
    struct TCase
    {
        const char16_t* Filter;
        std::vector<std::string> Expected;
    };
    const TCase cases[] = {
        {u"-debug:0x2002", {"ImportXML error: File not found: xml/absent.xml"}},
        {u"-debug:0x103", {"ImportXML error: Failed to preload document ./xml/absent.xml"}},
        {u"-debug:0x104",
         {"ImportXML - added import document(master.xml)",
          "ImportXML - added import document(absent.xml)",
          "ImportXML error: Failed to preload document ./xml/absent.xml"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Filter)));
        TCapturedFormatter log{c.Filter};
        UseCase("missing-include");
        TRecordingImportCallback callback;
        TDoc root;
        root.Init(u"master.xml", nullptr, &callback);
        EXPECT_EQ(root.PreloadIncludes(), TDoc::StateFileNotFound);
        EXPECT_EQ(log.TailsFrom("ImportXML"), c.Expected);
    }
}
