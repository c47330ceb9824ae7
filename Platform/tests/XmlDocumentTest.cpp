/*
 * Checks the XML document loader: the encodings it reads, the place and text it reports for
 * errors, the blanks it may drop, and what a load policy lets a document pull in. A test usually
 * loads bytes or a file into a fresh document and then looks either at the tree or at the parse
 * error, and a failed load must leave no document element. Files are written under relative paths
 * in the current folder. The later tests hold the loader to its limit of 4096 attributes, wherever
 * the attributes come from.
 */
#include <Platform/Io/FileStream.h>
#include <Platform/System/Folders.h>
#include <Platform/Xml/XmlDocument.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <vector>

using Platform::UString;
using namespace Platform::Xml;

namespace {

// The default policy refuses a document that declares a DTD, even one with internal entities only.
const TLoadPolicy NoDtd{};
// The flags allow a DTD and external entities, in that order; the last member names the folder
// that externals are held to.
const TLoadPolicy IncludeDocument{true, true, u""};
// Internal entities expand, but a reference to an external one makes the load fail.
const TLoadPolicy DtdOnly{true, false, u""};

// Error numbers of the parser.
constexpr std::int32_t ErrDocumentEmpty = 4;
constexpr std::int32_t ErrEntityLoop = 89;
constexpr std::int32_t ErrTagNameMismatch = 76;
// Reported when the loader itself ends the parse: for a DTD the policy forbids and for too many
// attributes.
constexpr std::int32_t ErrUserStop = 111;
// Shared by files that can't be read and externals that are refused, so tests that must tell them
// apart also look at the reason.
constexpr std::int32_t IoLoadError = 1549;

// Passes the size along, so texts with NUL bytes are written whole. A test that writes one path
// several times removes the old file first.
void WriteFile(const UString& path, std::string_view text)
{
    Platform::WriteNewFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// The text in UTF-16LE after FF FE, as documents are written.
std::string Utf16Document(std::u16string_view text)
{
    std::string bytes("\xFF\xFE");
    // The low byte goes first: U+20AC is written as AC 20.
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// Looks at the given nodes only, not at their descendants, which is what decides whether an
// element counts as a leaf.
bool HasElement(const std::vector<TXmlNode>& nodes)
{
    for (const TXmlNode& node : nodes) {
        if (node.NodeType() == NODE_ELEMENT)
            return true;
    }
    return false;
}

// The text nodes among the nodes joined, without blanks; the text nodes counted.
UString JoinedTextWithoutBlanks(const std::vector<TXmlNode>& nodes, std::size_t& count)
{
    UString text;
    for (const TXmlNode& node : nodes) {
        if (node.NodeType() != NODE_TEXT)
            continue;
        // Counted before its blanks are dropped: a node of nothing but blanks raises the count and
        // adds no text, and that difference shows what a load left out. The count is added to, so
        // the caller starts it at zero.
        ++count;
        for (const char16_t unit : node.Text()) {
            if (UString(u" \t\r\n").find(unit) == UString::npos)
                text.push_back(unit);
        }
    }
    return text;
}

// An element of a LeafElementText load against the same element of a full load: one without
// child elements has all its nodes; one with child elements has its other nodes in their
// order and lacks at most blanks of its text. Counts the text nodes left out.
void ExpectSameButBlanksBesideElements(const TXmlNode& full,
                                       const TXmlNode& leaf,
                                       std::size_t& leftOut)
{
    // A failed ASSERT leaves only this call; the callers go on with their next node.
    ASSERT_EQ(full.NodeType(), leaf.NodeType());
    ASSERT_EQ(full.Name(), leaf.Name());
    if (full.NodeType() != NODE_ELEMENT) {
        EXPECT_EQ(full.Text(), leaf.Text());
        return;
    }
    const std::vector<TXmlNode> fullChildren = full.ChildNodes();
    const std::vector<TXmlNode> leafChildren = leaf.ChildNodes();
    // An element without child elements must match node by node, blank texts included, since its
    // blanks are content.
    if (!HasElement(fullChildren)) {
        EXPECT_EQ(full.Text(), leaf.Text());
        ASSERT_EQ(fullChildren.size(), leafChildren.size());
        for (std::size_t i = 0; i < fullChildren.size(); ++i)
            ExpectSameButBlanksBesideElements(fullChildren[i], leafChildren[i], leftOut);
        return;
    }
    // Dropped texts shift the positions of the nodes after them, so the children can't be paired
    // by index. The nodes other than text are paired among themselves, and the texts are compared
    // joined.
    std::vector<TXmlNode> fullOthers;
    std::vector<TXmlNode> leafOthers;
    for (const TXmlNode& child : fullChildren) {
        if (child.NodeType() != NODE_TEXT)
            fullOthers.push_back(child);
    }
    for (const TXmlNode& child : leafChildren) {
        if (child.NodeType() != NODE_TEXT)
            leafOthers.push_back(child);
    }
    ASSERT_EQ(fullOthers.size(), leafOthers.size());
    for (std::size_t i = 0; i < fullOthers.size(); ++i)
        ExpectSameButBlanksBesideElements(fullOthers[i], leafOthers[i], leftOut);
    std::size_t fullTexts = 0;
    std::size_t leafTexts = 0;
    EXPECT_EQ(JoinedTextWithoutBlanks(fullChildren, fullTexts),
              JoinedTextWithoutBlanks(leafChildren, leafTexts));
    // Guards the unsigned subtraction below, which would wrap if the leaf load had more texts than
    // the full one.
    ASSERT_GE(fullTexts, leafTexts);
    // Adds up over the whole recursion through one reference, so the caller's variable ends as the
    // total for the document.
    leftOut += fullTexts - leafTexts;
}

}  // namespace

// The bytes are full of NULs, so the string is given its length: 2 for the mark and 28 for the
// fourteen characters.
TEST(TXmlDocumentTest, ReadsUtf16WithItsByteOrderMark)
{
    // <r a="é">€</r> in UTF-16LE after FF FE.
    const std::string bytes("\xFF\xFE<\0r\0 \0a\0=\0\"\0\xE9\0\"\0>\0\xAC\x20<\0/\0r\0>\0", 30);
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadXML(bytes, NoDtd)) << testing::PrintToString(doc.ParseError().Reason);
    EXPECT_TRUE(doc.IsParsed());
    EXPECT_EQ(doc.DocumentElement().Attribute(u"a"), u"\u00E9");
    EXPECT_EQ(doc.DocumentElement().Text(), u"\u20AC");
}

// Loads each document in full and with LeafElementText and compares the trees, so a lost character
// fails as surely as a wrong count.
TEST(TXmlDocumentTest, LeafElementTextLeavesOutOnlyBlanksBesideChildElements)
{
    const std::string spaces(1000, ' ');
    struct TCase
    {
        const char* Name;
        std::string Document;
        // The exact number of text nodes missing from the leaf load, summed over all elements.
        std::size_t LeftOut;
    };
    // In the first row the texts before a, between a and b, and after b go, which makes 3, while
    // the blanks inside b stay because b has no child element. Not every blank has to go: the row
    // with comments has five blank texts beside its nodes and expects four left out.
    const TCase cases[] = {
        // <r>CR LF four blanks <a>x</a> CR LF </r> in UTF-16LE after FF FE, as written.
        {"written indents", Utf16Document(u"<r>\r\n    <a>x</a>\r\n    <b>\r\n    </b>\r\n</r>"),
         3},
        {"leaf texts",
         "<r>\n  <a>x</a>\n  <b> </b>\n  <c> <![CDATA[ y ]]>\t</c>\n  <d>&#32;&#10;</d>\n</r>", 5},
        {"blank leaves and an empty root", "<r>   </r>", 0},
        {"comments and instructions", "<r> <!--c--> <a/> <?pi x?> <b/>\t</r>", 4},
        {"mixed content", "<r>text <a/> tail <b/>\n</r>", 1},
        {"long blank runs",
         "<r>" + spaces + "<a/>" + spaces + "<b>" + spaces + "</b>" + spaces + "</r>", 3},
        {"blanks running into text", "<r>" + spaces + "x<a/>" + spaces + "y</r>", 0},
        {"a blank reference between elements", "<r><a/>&#32;<b/>&#x9;</r>", 2},
        {"prefixed elements", "<p:r xmlns:p='u'>\n <p:a>1</p:a>\n <p:b>\n  <c/>\n </p:b>\n</p:r>",
         5},
        {"nested", "<r>\n <a>\n  <b>\n   <c> </c>\n  </b>\n </a>\n</r>", 6},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TXmlDocument full;
        TXmlDocument leaf;
        ASSERT_TRUE(full.LoadXML(c.Document, NoDtd));
        ASSERT_TRUE(leaf.LoadXML(c.Document, NoDtd, TTextKept::LeafElementText))
            << testing::PrintToString(leaf.ParseError().Reason);
        std::size_t leftOut = 0;
        ExpectSameButBlanksBesideElements(full.DocumentElement(), leaf.DocumentElement(), leftOut);
        EXPECT_EQ(leftOut, c.LeftOut);
    }
}

// Dropping blanks must not change what the user is told: code, reason, line and column have to
// equal those of a full load, even when the dropped blanks come before the fault.
TEST(TXmlDocumentTest, LeafElementTextLoadsFailAsFullLoads)
{
    const char* const documents[] = {
        "<r>\n  <a>\n  </b>\n</r>\n",
        "<r>\n  <a/>\n  x",
        "<r>\n  <a/>\n  <b x='1' x='2'/>\n</r>",
        "<!DOCTYPE r [<!ENTITY e 'x'>]>\n<r>\n  <a>&e;</a>\n</r>",
        "<r>\n  <a>&e;</a>\n</r>",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        TXmlDocument full;
        TXmlDocument leaf;
        EXPECT_FALSE(full.LoadXML(document, NoDtd));
        EXPECT_FALSE(leaf.LoadXML(document, NoDtd, TTextKept::LeafElementText));
        EXPECT_EQ(leaf.ParseError().ErrorCode, full.ParseError().ErrorCode);
        EXPECT_EQ(leaf.ParseError().Reason, full.ParseError().Reason);
        EXPECT_EQ(leaf.ParseError().Line, full.ParseError().Line);
        EXPECT_EQ(leaf.ParseError().LinePos, full.ParseError().LinePos);
        EXPECT_FALSE(leaf.DocumentElement());
    }
}

// The declared encoding must be used: read as UTF-8, these two bytes would be malformed, while in
// the code page they are U+00E4 and U+20AC.
TEST(TXmlDocumentTest, ReadsCodePage1252ByItsDeclaration)
{
    TXmlDocument doc;
    ASSERT_TRUE(
        doc.LoadXML("<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\xE4\x80</r>", NoDtd));
    EXPECT_EQ(doc.DocumentElement().Text(), u"\u00E4\u20AC");
}

TEST(TXmlDocumentTest, ParseErrorGivesCodeReasonPlaceAndSourceLine)
{
    TXmlDocument doc;
    EXPECT_FALSE(doc.LoadXML("<r>\n  <a>\n  </b>\n</r>\n", NoDtd));
    EXPECT_FALSE(doc.IsParsed());
    EXPECT_FALSE(doc.DocumentElement());
    const TParseError& error = doc.ParseError();
    EXPECT_EQ(error.ErrorCode, ErrTagNameMismatch);
    EXPECT_NE(error.Reason.find(u"mismatch"), UString::npos);
    EXPECT_EQ(error.Line, 3);
    // The parser's column is the one after the closing tag it could not match.
    EXPECT_EQ(error.LinePos, 7);
    // The source line keeps its indent and comes without its line break.
    EXPECT_EQ(error.SrcText, u"  </b>");
}

// The quoted source line is decoded with the document's own encoding, so E4 shows as U+00E4.
TEST(TXmlDocumentTest, SourceLineOfACodePage1252Document)
{
    TXmlDocument doc;
    EXPECT_FALSE(
        doc.LoadXML("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<r>\xE4<</r>", NoDtd));
    EXPECT_EQ(doc.ParseError().Line, 2);
    EXPECT_EQ(doc.ParseError().SrcText, u"<r>\u00E4<</r>");
}

TEST(TXmlDocumentTest, InputThatIsNoDocumentFails)
{
    struct TCase
    {
        const char* Name;
        std::string Bytes;
    };
    // The binary row gives its length, 6, because it starts with a NUL.
    const TCase cases[] = {
        {"empty", ""},
        {"blanks", "  \n"},
        {"binary", std::string("\x00\x01\x02\xFF\xFE\x7F", 6)},
        {"text", "plain words"},
        {"unclosed", "<r>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TXmlDocument doc;
        EXPECT_FALSE(doc.LoadXML(c.Bytes, NoDtd));
        EXPECT_NE(doc.ParseError().ErrorCode, 0);
        EXPECT_FALSE(doc.ParseError().Reason.empty());
    }
    // The rows above ask only for some error; empty input also has a definite code.
    TXmlDocument doc;
    EXPECT_FALSE(doc.LoadXML("", NoDtd));
    EXPECT_EQ(doc.ParseError().ErrorCode, ErrDocumentEmpty);
}

TEST(TXmlDocumentTest, LoadOfWhatIsNoReadableFileFails)
{
    // A folder exists and still has no content to read, so it must fail like a missing file, with
    // its path in the reason.
    std::filesystem::create_directory("folder.xml");
    for (const UString& path : {UString(u"missing.xml"), UString(u"folder.xml")}) {
        SCOPED_TRACE(testing::PrintToString(path));
        TXmlDocument doc;
        EXPECT_FALSE(doc.Load(path, IncludeDocument));
        EXPECT_EQ(doc.ParseError().ErrorCode, IoLoadError);
        EXPECT_NE(doc.ParseError().Reason.find(path), UString::npos);
    }
}

TEST(TXmlDocumentTest, InternalEntitiesNeedTheDtdAllowed)
{
    const std::string text = "<!DOCTYPE r [<!ENTITY who \"TestCore\">]><r>&who; 1</r>";
    TXmlDocument allowed;
    ASSERT_TRUE(allowed.LoadXML(text, DtdOnly));
    EXPECT_EQ(allowed.DocumentElement().Text(), u"TestCore 1");

    // The same text fails once the policy forbids the DTD, on the line of the declaration and
    // before the entity is used.
    TXmlDocument refused;
    EXPECT_FALSE(refused.LoadXML(text, NoDtd));
    EXPECT_EQ(refused.ParseError().ErrorCode, ErrUserStop);
    EXPECT_EQ(refused.ParseError().Line, 1);
}

TEST(TXmlDocumentTest, EntityExpansionBeyondTheParsersLimitsIsRefused)
{
    // Ten levels of ten references each would expand to 10^10 copies.
    std::string text = "<!DOCTYPE r [<!ENTITY e0 \"lol lol lol lol lol lol lol lol lol\">";
    // Each level refers ten times to the one below, so e1 stands for ten copies of e0, e2 for a
    // hundred, and the single reference to e10 for 10^10. The document itself stays small; only
    // expansion would make it huge.
    for (int level = 1; level <= 10; ++level) {
        text += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            text += "&e" + std::to_string(level - 1) + ";";
        text += "\">";
    }
    text += "]><r>&e10;</r>";
    TXmlDocument doc;
    EXPECT_FALSE(doc.LoadXML(text, IncludeDocument));
    EXPECT_EQ(doc.ParseError().ErrorCode, ErrEntityLoop);
    EXPECT_FALSE(doc.DocumentElement());
}

TEST(TXmlDocumentTest, ExternalEntitiesComeOnlyFromReadableLocalFiles)
{
    std::filesystem::create_directory("set");
    WriteFile(u"set/part.txt", "TestIO");
    // The system identifier is relative to the document, not to the current folder: "part.txt" is
    // found as set/part.txt.
    WriteFile(u"set/master.xml",
              "<!DOCTYPE r [<!ENTITY part SYSTEM \"part.txt\">]>\n<r>&part;</r>");
    TXmlDocument doc;
    ASSERT_TRUE(doc.Load(u"set/master.xml", IncludeDocument))
        << testing::PrintToString(doc.ParseError().Reason);
    EXPECT_EQ(doc.DocumentElement().Text(), u"TestIO");

    // The DTD is allowed here, so the load gets as far as the reference and fails with the code
    // for an unreadable external, not with ErrUserStop.
    TXmlDocument withoutExternals;
    EXPECT_FALSE(withoutExternals.Load(u"set/master.xml", DtdOnly));
    EXPECT_EQ(withoutExternals.ParseError().ErrorCode, IoLoadError);

    struct TCase
    {
        const char* Name;
        std::string SystemId;
    };
    const TCase refused[] = {
        {"url", "http://127.0.0.1:9/part.txt"},
        {"ftp", "ftp://127.0.0.1/part.txt"},
        {"missing", "none.txt"},
        {"folder", "."},
    };
    for (const TCase& c : refused) {
        SCOPED_TRACE(c.Name);
        // The row's name becomes the file name, so each row writes a new file.
        const UString file = Platform::Utf8ToUString(std::string("set/") + c.Name + ".xml");
        WriteFile(file,
                  "<!DOCTYPE r [<!ENTITY part SYSTEM \"" + c.SystemId + "\">]>\n<r>\n&part;</r>");
        TXmlDocument failed;
        EXPECT_FALSE(failed.Load(file, IncludeDocument));
        EXPECT_EQ(failed.ParseError().ErrorCode, IoLoadError);
        EXPECT_NE(failed.ParseError().Reason.find(u"failed to load external entity"),
                  UString::npos);
        EXPECT_EQ(failed.ParseError().Line, 3);
        EXPECT_EQ(failed.ParseError().SrcText, u"&part;</r>");
    }
}

// Each row tries one way of naming a file inside or outside the folder. What counts is where the
// path ends after ".." and links are followed, not how it is spelled: "../set/part.txt" is
// accepted, while a link that lies in the folder and points out of it is refused.
TEST(TXmlDocumentTest, ExternalsStayInsideTheirFolder)
{
    std::filesystem::create_directories("set/sub");
    WriteFile(u"secret.txt", "secret");
    WriteFile(u"set/part.txt", "TestIO");
    WriteFile(u"set/sub/deep.txt", "Deep");
    WriteFile(u"set/sub/inner.dtd", "<!ENTITY inner 'Inner'>");
    WriteFile(u"set/sub/outer.dtd", "<!ENTITY e SYSTEM 'deep.txt'>");
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so the loader
    // has to refuse it by its kind for the test to end.
    ASSERT_EQ(::mkfifo("set/pipe.txt", 0600), 0);
    // The target of a relative link counts from the folder of the link, so this one leads to the
    // secret.txt beside set.
    std::filesystem::create_symlink("../secret.txt", "set/link.txt");
    // A device that delivers zeros without end; reading it to its end would never finish.
    std::filesystem::create_symlink("/dev/zero", "set/zero.txt");
    const std::string secret = std::filesystem::absolute("secret.txt").string();
    // Both kinds of entity are allowed, but externals only from within set.
    const TLoadPolicy confined{true, true, u"set/"};
    struct TCase
    {
        const char* Name;
        std::string Declarations;
        const char* Expected;  // the element's text, or the end of the refusal's reason
    };
    const TCase cases[] = {
        {"beside the document", "<!ENTITY e SYSTEM 'part.txt'>", "TestIO"},
        {"in a sub-folder", "<!ENTITY e SYSTEM 'sub/deep.txt'>", "Deep"},
        {"out and in again", "<!ENTITY e SYSTEM '../set/part.txt'>", "TestIO"},
        {"a parameter entity inside",
         "<!ENTITY % d SYSTEM 'sub/inner.dtd'> %d; <!ENTITY e '&inner;'>", "Inner"},
        {"an entity of an entity, beside that one", "<!ENTITY % d SYSTEM 'sub/outer.dtd'> %d;",
         "Deep"},
        {"up and out", "<!ENTITY e SYSTEM '../secret.txt'>", ": outside the folder \"set/\""},
        {"absolute", "<!ENTITY e SYSTEM '" + secret + "'>", ": outside the folder \"set/\""},
        {"a file URL", "<!ENTITY e SYSTEM 'file://" + secret + "'>",
         ": outside the folder \"set/\""},
        {"a link out", "<!ENTITY e SYSTEM 'link.txt'>", ": outside the folder \"set/\""},
        {"a link to a device", "<!ENTITY e SYSTEM 'zero.txt'>", ": outside the folder \"set/\""},
        {"a parameter entity outside", "<!ENTITY % d SYSTEM '../secret.txt'> %d;",
         ": outside the folder \"set/\""},
        {"a FIFO", "<!ENTITY e SYSTEM 'pipe.txt'>", ": no regular file"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove("set/master.xml");
        WriteFile(u"set/master.xml", "<!DOCTYPE r [" + c.Declarations + "]>\n<r>&e;</r>");
        TXmlDocument doc;
        const bool loaded = doc.Load(u"set/master.xml", confined);
        // A leading colon marks a row that must be refused; no accepted text in the table starts
        // with one.
        if (!std::string_view(c.Expected).starts_with(":")) {
            ASSERT_TRUE(loaded) << testing::PrintToString(doc.ParseError().Reason);
            EXPECT_EQ(doc.DocumentElement().Text(), Platform::Utf8ToUString(c.Expected));
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(doc.ParseError().ErrorCode, IoLoadError);
        const UString& reason = doc.ParseError().Reason;
        // Start and end are checked apart, because the name between them differs from row to row.
        EXPECT_TRUE(reason.starts_with(u"failed to load external entity \""))
            << testing::PrintToString(reason);
        EXPECT_TRUE(reason.ends_with(Platform::Utf8ToUString(c.Expected)))
            << testing::PrintToString(reason);
    }

    // A compressed file is read as it stands, never inflated: its bytes are no DTD.
    const std::uint8_t packed[] = {0x1F, 0x8B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03,
                                   0xB3, 0x51, 0x74, 0xF5, 0x0B, 0xF1, 0x0C, 0x89, 0x54, 0xC8,
                                   0xCC, 0xCB, 0x4B, 0x2D, 0x52, 0x50, 0xF2, 0xF4, 0x73, 0xF3,
                                   0x71, 0x0C, 0x71, 0x75, 0x51, 0xB2, 0x03, 0x00, 0x1E, 0x40,
                                   0x09, 0xED, 0x1A, 0x00, 0x00, 0x00};  // gzip of an ENTITY line
    WriteFile(u"set/packed.dtd", std::string(reinterpret_cast<const char*>(packed), sizeof packed));
    std::filesystem::remove("set/master.xml");
    WriteFile(u"set/master.xml",
              "<!DOCTYPE r [<!ENTITY % d SYSTEM 'packed.dtd'> %d; <!ENTITY e '&inner;'>]>\n"
              "<r>&e;</r>");
    TXmlDocument packedDoc;
    EXPECT_FALSE(packedDoc.Load(u"set/master.xml", confined));

    // An external DTD subset is held to the folder as well.
    std::filesystem::remove("set/master.xml");
    WriteFile(u"set/master.xml", "<!DOCTYPE r SYSTEM '../secret.txt'>\n<r/>");
    // Nothing in this document refers to an entity; naming the external subset is enough to have
    // it fetched, and so refused.
    TXmlDocument subset;
    EXPECT_FALSE(subset.Load(u"set/master.xml", confined));
    EXPECT_TRUE(subset.ParseError().Reason.ends_with(u": outside the folder \"set/\""))
        << testing::PrintToString(subset.ParseError().Reason);
}

TEST(TXmlDocumentTest, ClearGivesTheDocumentBack)
{
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadXML("<r/>", NoDtd));
    // After a successful load the document must be as good as unloaded: not parsed, and with
    // neither an element nor a document node to reach.
    doc.Clear();
    EXPECT_FALSE(doc.IsParsed());
    EXPECT_FALSE(doc.DocumentElement());
    EXPECT_FALSE(doc.AsNode());
}

TEST(TXmlDocumentTest, EachThreadLoadsUnderItsOwnPolicy)
{
    WriteFile(u"part.txt", "TestIO");
    WriteFile(u"master.xml", "<!DOCTYPE r [<!ENTITY part SYSTEM \"part.txt\">]><r>&part;</r>");
    // The entity loader is one for the process; whatever the interleaving, each thread's
    // loads follow the policy that thread gave.
    constexpr int Loads = 200;
    // Each counter is changed by one thread and read after both have been joined, so neither needs
    // a lock.
    int resolvedFailures = 0;
    int refusedSuccesses = 0;
    std::thread resolving([&] {
        for (int i = 0; i < Loads; ++i) {
            TXmlDocument doc;
            // The text is looked at only when the load succeeded; a wrong text counts as a failure
            // as well.
            if (!doc.Load(u"master.xml", IncludeDocument)
                || doc.DocumentElement().Text() != u"TestIO")
                ++resolvedFailures;
        }
    });
    std::thread refusing([&] {
        for (int i = 0; i < Loads; ++i) {
            TXmlDocument doc;
            // A success means the other thread's policy was applied; any other error code is
            // counted too.
            if (doc.Load(u"master.xml", DtdOnly) || doc.ParseError().ErrorCode != IoLoadError)
                ++refusedSuccesses;
        }
    });
    resolving.join();
    refusing.join();
    EXPECT_EQ(resolvedFailures, 0);
    EXPECT_EQ(refusedSuccesses, 0);
}

namespace {

constexpr std::int32_t ErrDocumentEnd = 5;
constexpr std::int32_t ErrLtInAttribute = 38;
constexpr std::int32_t ErrPiNotFinished = 47;
constexpr std::int32_t ErrReservedXmlName = 64;

// " a0='' a1='' ...": the attributes of a hostile element, in either kind of quote.
std::string AttributeRun(std::size_t count, char quote = '\'')
{
    // The names are numbered and so all different, which keeps the parser from stopping at a
    // duplicate: a count of 2 gives " a0='' a1=''".
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=" + quote + quote;
    return text;
}

}  // namespace

TEST(TXmlDocumentTest, LimitsHoldUnderEitherPolicy)
{
    struct TCase
    {
        const char* Name;
        std::string Bytes;
        // 0: the document loads.
        std::int32_t Code;
        // Checked for refused documents only.
        std::int32_t Line;
    };
    const TCase cases[] = {
        {"300,000 attributes", "<r>\n<e" + AttributeRun(300000) + "/>\n</r>", ErrUserStop, 2},
        {"4097 attributes", "<r\n" + AttributeRun(4097) + ">\n</r>", ErrUserStop, 2},
        {"4096 attributes", "<r\n" + AttributeRun(4096) + ">\n</r>", 0, 0},
        {"1 MiB of NUL bytes after the root", "<r>\n</r>\n" + std::string(1024 * 1024, '\0'),
         ErrDocumentEnd, 3},
        {"trailing white space, comment and PI", "<r/>\n<!-- <r/> -->\n<?done <r/> ?>\n\n", 0, 0},
        {"'>' and '/' in values", "<r a='>' b=\"/>\"><e c='/'/></r>", 0, 0},
        {"markup in CDATA", "<r><![CDATA[<e a='1'/></r>]]></r>", 0, 0},
    };
    // The limits do not depend on what the policy allows, so all rows run under the strictest and
    // under an open one.
    for (const TLoadPolicy& policy : {NoDtd, IncludeDocument}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            TXmlDocument doc;
            const bool loaded = doc.LoadXML(c.Bytes, policy);
            EXPECT_EQ(loaded, c.Code == 0) << testing::PrintToString(doc.ParseError().Reason);
            if (c.Code == 0)
                continue;
            EXPECT_EQ(doc.ParseError().ErrorCode, c.Code);
            EXPECT_EQ(doc.ParseError().Line, c.Line);
            EXPECT_FALSE(doc.DocumentElement());
        }
    }

    // Read from a file the same way, with the source line of the refusal.
    WriteFile(u"trailing.xml", "<r>\n</r>\n" + std::string(16, '\0'));
    TXmlDocument doc;
    EXPECT_FALSE(doc.Load(u"trailing.xml", IncludeDocument));
    EXPECT_EQ(doc.ParseError().ErrorCode, ErrDocumentEnd);
    EXPECT_EQ(doc.ParseError().Reason, u"Extra content at the end of the document");
    // The source line keeps its NULs, one unit for each of the 16 bytes.
    EXPECT_EQ(doc.ParseError().SrcText, UString(16, u'\0'));
}

TEST(TXmlDocumentTest, TheParserStopsReadingAtItsFirstError)
{
    // Each fault hides the element from a pass that follows only well-formed markup, while
    // the parser, reading on after its error, would check the element's 300,000 attributes
    // pair by pair. It reports its first error instead.
    const std::string many = AttributeRun(300000);
    struct TCase
    {
        const char* Name;
        std::string Bytes;
        std::int32_t Code;
    };
    const TCase cases[] = {
        {"'<' in a value", "<r><e a='<b" + many + "/>'/></r>", ErrLtInAttribute},
        {"control character in a PI", "<r><?pi \x01 <b" + many + "/> ?></r>", ErrPiNotFinished},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TXmlDocument doc;
        EXPECT_FALSE(doc.LoadXML(c.Bytes, NoDtd));
        // The code belongs to the fault in the markup and not to the attribute limit, which shows
        // which of the two ended the load.
        EXPECT_EQ(doc.ParseError().ErrorCode, c.Code);
        EXPECT_EQ(doc.ParseError().Line, 1);
    }
}

TEST(TXmlDocumentTest, LimitsHoldForWhatTheDtdAdds)
{
    const std::string many = AttributeRun(4097);
    // Covers from up to but not including to: 0 and 2 give " a0 CDATA 'x' a1 CDATA 'x'". Two
    // adjoining ranges therefore share no name.
    const auto declarations = [](int from, int to) {
        std::string text;
        for (int i = from; i < to; ++i)
            text += " a" + std::to_string(i) + " CDATA 'x'";
        return text;
    };
    struct TCase
    {
        const char* Name;
        std::string Bytes;
        std::int32_t Code;
        std::int32_t Line;
    };
    // The generated attributes use single quotes, so they can stand inside an entity value in
    // double quotes. In the row with two lists, 2000 and 2097 declarations are each within the
    // limit; their sum, 4097, is not, so the count must run per element and the refusal falls on
    // the second list.
    const TCase cases[] = {
        // Refused where the entity is declared, before any reference is read.
        {"element in an entity", "<!DOCTYPE r [\n<!ENTITY e \"<b" + many + "/>\">]>\n<r>&e;</r>",
         ErrUserStop, 2},
        {"element in an entity made of character references",
         "<!DOCTYPE r [\n\n<!ENTITY e \"&#60;b" + many + "/&#62;\">]><r/>", ErrUserStop, 3},
        // Each declared default joins every start tag of the element.
        {"4097 declared attributes",
         "<!DOCTYPE r [\n<!ATTLIST r" + declarations(0, 4097) + ">]><r/>", ErrUserStop, 2},
        {"4097 declared in two lists",
         "<!DOCTYPE r [<!ATTLIST r" + declarations(0, 2000) + ">\n<!ATTLIST r"
             + declarations(2000, 4097) + ">]><r/>",
         ErrUserStop, 2},
        // After the error the parameter entity is not expanded, so its declarations never
        // give the root their defaults.
        {"parameter entity after an error",
         "<!DOCTYPE r [<!ENTITY % p \"<!ATTLIST r" + declarations(0, 300000)
             + ">\"><?xml x?>\n%p;]>\n<r/>",
         ErrReservedXmlName, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TXmlDocument doc;
        EXPECT_FALSE(doc.LoadXML(c.Bytes, IncludeDocument));
        EXPECT_EQ(doc.ParseError().ErrorCode, c.Code);
        EXPECT_EQ(doc.ParseError().Line, c.Line);
        // The row that fails for another error has no limit to name in its reason.
        if (c.Code == ErrUserStop) {
            EXPECT_NE(doc.ParseError().Reason.find(u"more than 4096 attributes"), UString::npos);
        }
    }

    // Exactly 4096 must still load, both for an element inside an entity and for declared
    // defaults. Numbered from 0, the last attribute is a4095.
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadXML("<!DOCTYPE r [<!ENTITY e \"<b" + AttributeRun(4096) + "/>\"><!ATTLIST r"
                                + declarations(0, 4096) + ">]><r>&e;</r>",
                            IncludeDocument))
        << testing::PrintToString(doc.ParseError().Reason);
    EXPECT_EQ(doc.DocumentElement().FirstChildElement(u"b").Attribute(u"a4095"), u"");
}

TEST(TXmlDocumentTest, LimitsHoldForWhatExternalsAdd)
{
    std::filesystem::create_directory("ext");
    std::string declarations;
    for (int i = 0; i < 4097; ++i)
        declarations += "<!ATTLIST r a" + std::to_string(i) + " CDATA 'x'>\n";
    WriteFile(u"ext/many.xml", "<b" + AttributeRun(4097) + "/>");
    WriteFile(u"ext/enough.xml", "<b" + AttributeRun(4096) + "/>");
    WriteFile(u"ext/many.dtd", declarations);
    // Reaches many.dtd through a second file, so the count has to hold across nested externals;
    // the name is resolved beside params.dtd.
    WriteFile(u"ext/params.dtd", "<!ENTITY % p SYSTEM 'many.dtd'>\n%p;");
    struct TCase
    {
        const char* Name;
        UString File;
        std::string Document;
        std::int32_t Code;
        // Of the reference in the document, or of the declaration in the DTD.
        std::int32_t Line;
    };
    // For an entity the reported line is that of the reference in the document, 2; for
    // declarations it is the line in the DTD, 4097, even when a further file led there.
    const TCase cases[] = {
        {"element in an external entity", u"ext/entity.xml",
         "<!DOCTYPE r [<!ENTITY e SYSTEM 'many.xml'>]>\n<r>&e;</r>", ErrUserStop, 2},
        {"declarations in the external subset", u"ext/subset.xml",
         "<!DOCTYPE r SYSTEM 'many.dtd'>\n<r/>", ErrUserStop, 4097},
        {"declarations in an external parameter entity", u"ext/parameter.xml",
         "<!DOCTYPE r SYSTEM 'params.dtd'>\n<r/>", ErrUserStop, 4097},
        {"4096 attributes in an external entity", u"ext/enough-entity.xml",
         "<!DOCTYPE r [<!ENTITY e SYSTEM 'enough.xml'>]>\n<r>&e;</r>", 0, 0},
    };
    const TLoadPolicy confined{true, true, u"ext/"};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(c.File, c.Document);
        TXmlDocument doc;
        const bool loaded = doc.Load(c.File, confined);
        EXPECT_EQ(loaded, c.Code == 0) << testing::PrintToString(doc.ParseError().Reason);
        if (c.Code == 0)
            continue;
        EXPECT_EQ(doc.ParseError().ErrorCode, c.Code);
        EXPECT_EQ(doc.ParseError().Line, c.Line);
        EXPECT_NE(doc.ParseError().Reason.find(u"more than 4096 attributes"), UString::npos)
            << testing::PrintToString(doc.ParseError().Reason);
    }
}
