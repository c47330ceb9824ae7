/*
 * Exercises reading and changing an XML tree through TXmlDocument and TXmlNode. Nearly every test
 * parses a short literal, takes a node from the document and compares what it answers with values
 * written out by hand; one test goes through a file to learn where a document came from. The
 * reading tests cover attributes, names, element walks and text. The later tests edit the tree and
 * then compare its serialised form, because several changing calls report nothing back and a
 * refused change shows only there. Documents are local to each test, so no parsed tree passes from
 * one to the next.
 */
#include <Platform/Io/FileStream.h>
#include <Platform/Xml/XmlDocument.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Platform::UString;
using namespace Platform::Xml;

namespace {

// The policy as it is by default. The one test that needs a document type declaration makes its
// own copy and switches AllowDtd on.
const TLoadPolicy WithoutDtd{};

// Writes the bytes exactly as given, without a mark or any change of line ends. The length comes
// from the view, so the text need not end in a zero.
void WriteText(const UString& path, std::string_view text)
{
    Platform::WriteNewFile(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Flattens nodes to "name=text" so that a whole list compares in one expectation, order included.
// A node without text still leaves its equals sign: an empty b gives "b=".
std::vector<UString> Names(const std::vector<TXmlNode>& nodes)
{
    std::vector<UString> names;
    for (const TXmlNode& node : nodes)
        names.push_back(node.Name() + u"=" + node.Text());
    return names;
}

// What the document element of the text answers for each name.
struct TAttributeCase
{
    const char16_t* Name;
    // No value means the attribute is missing, which is a different answer from an attribute whose
    // text is empty.
    std::optional<UString> Value;
};

// Parses once and asks the document element for each name. A failed ASSERT leaves only this
// helper, so the calling test would carry on after it; both callers have nothing further to do.
void ExpectAttributes(std::string_view xml, std::initializer_list<TAttributeCase> cases)
{
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadXML(xml, WithoutDtd));
    const TXmlNode e = doc.DocumentElement();
    for (const TAttributeCase& c : cases) {
        // Puts the looked-up name into the failure message, since each case fails at the same
        // source line.
        SCOPED_TRACE(Platform::UStringToUtf8(c.Name));
        // Compares optionals, so a missing attribute does not pass for an empty one, nor the other
        // way round.
        EXPECT_EQ(e.Attribute(c.Name), c.Value);
    }
}

}  // namespace

TEST(TXmlNodeTest, AttributesKeepDocumentOrderAndAreFoundInAnyCase)
{
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadXML(R"(<e Zeta="1" alpha="2" Mid="3"/>)", WithoutDtd));
    const TXmlNode e = doc.DocumentElement();

    // The names are neither sorted alphabetically nor changed in case: Zeta stays ahead of alpha,
    // and each keeps its spelling.
    const std::vector<TXmlAttribute> attributes = e.Attributes();
    // Stops the test here on a wrong count, because the lines below index the vector.
    ASSERT_EQ(attributes.size(), 3u);
    EXPECT_EQ(attributes[0].Name, u"Zeta");
    EXPECT_EQ(attributes[1].Name, u"alpha");
    EXPECT_EQ(attributes[2].Name, u"Mid");
    EXPECT_EQ(attributes[2].Value, u"3");

    // Lookup ignores case in both directions: a capitalised query finds a lower-case name and a
    // lower-case query finds Mid.
    EXPECT_EQ(e.Attribute(u"ZETA"), u"1");
    EXPECT_EQ(e.Attribute(u"Alpha"), u"2");
    EXPECT_EQ(e.Attribute(u"mid"), u"3");
    EXPECT_FALSE(e.Attribute(u"none").has_value());
}

TEST(TXmlNodeTest, AttributeValuesAreTheirWholeText)
{
    // A value of one text node is read in place; one with an entity of the document's
    // declaration, left as a reference beside its texts, is put together.
    TLoadPolicy withDtd;
    // The literal declares its own entity, so the document type declaration has to be let through
    // for this one load.
    withDtd.AllowDtd = true;
    TXmlDocument doc;
    // The six attributes cover no text, one text, predefined and numeric references, a UTF-8
    // letter, an entity between two texts and an entity alone. For "Hello &who;!" the value is
    // joined from "Hello ", "World" and "!".
    ASSERT_TRUE(doc.LoadXML("<!DOCTYPE e [<!ENTITY who \"World\">]>"
                            "<e plain=\"abc\" empty=\"\" escaped=\"a&amp;b&lt;c&#233;\" "
                            "utf=\"s\xC3\xA9l\" entity=\"Hello &who;!\" only=\"&who;\"/>",
                            withDtd));
    const TXmlNode e = doc.DocumentElement();
    // Listed in the order the attributes have in the document, so one index serves both this table
    // and the result of Attributes().
    const std::vector<std::pair<const char16_t*, UString>> expected = {
        {u"plain", u"abc"},           {u"empty", u""},
        {u"escaped", u"a&b<c\u00E9"}, {u"utf", u"s\u00E9l"},
        {u"entity", u"Hello World!"}, {u"only", u"World"},
    };
    const std::vector<TXmlAttribute> attributes = e.Attributes();
    ASSERT_EQ(attributes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(Platform::UStringToUtf8(expected[i].first));
        // The same value is asked for by name and by position, so the two ways of reading must
        // agree on joined values as well.
        EXPECT_EQ(e.Attribute(expected[i].first), expected[i].second);
        EXPECT_EQ(attributes[i].Value, expected[i].second);
    }
}

TEST(TXmlNodeTest, AttributeNamesCompareByTheirUpperCasedForms)
{
    ExpectAttributes("<e xmlns:p=\"urn:p\" p:Key=\"1\" s\xC3\xA9l=\"2\" dish=\"3\" abc=\"4\"/>",
                     {
                         {u"P:KEY", u"1"},
                         {u"key", std::nullopt},
                         {u"p:Ke", std::nullopt},
                         {u"S\u00C9L", u"2"},
                         // The dotless i and the long s upper-case to ASCII letters.
                         {u"D\u0131\u017FH", u"3"},
                         {u"abcd", std::nullopt},
                         {u"ab", std::nullopt},
                         {u"", std::nullopt},
                     });
}

// Names that share a beginning, or differ only past a letter outside ASCII, keep apart.
TEST(TXmlNodeTest, AttributeNamesThatShareABeginningAreToldApart)
{
    ExpectAttributes("<e xmlns:p=\"urn:p\" name=\"1\" names=\"2\" p:name=\"3\" "
                     "na\xC3\xAFve=\"4\" n=\"5\"/>",
                     {
                         {u"NAMES", u"2"},
                         {u"Name", u"1"},
                         {u"nam", std::nullopt},
                         {u"P:NAME", u"3"},
                         {u"p:names", std::nullopt},
                         {u"p", std::nullopt},
                         {u"p:", std::nullopt},
                         {u"q:name", std::nullopt},
                         {u"NA\u00CFVE", u"4"},
                         {u"na\u00EFv", std::nullopt},
                         {u"na", std::nullopt},
                         {u"N", u"5"},
                         {u"nx", std::nullopt},
                     });
}

TEST(TXmlNodeTest, NodesHaveTheirDomTypesAndNames)
{
    TXmlDocument doc;
    // The root holds five children of five different kinds with no white space between them, so no
    // extra text nodes get into the list. The XML declaration is not a child of the root.
    ASSERT_TRUE(doc.LoadXML("<?xml version=\"1.0\"?><r>text<!--note--><![CDATA[<raw>]]>"
                            "<?target data?><c/></r>",
                            WithoutDtd));
    EXPECT_EQ(doc.AsNode().NodeType(), NODE_DOCUMENT);
    EXPECT_EQ(doc.AsNode().Name(), u"#document");
    const TXmlNode r = doc.DocumentElement();
    // Two handles reached in different ways compare equal when they stand for the same node.
    EXPECT_EQ(r.Parent(), doc.AsNode());

    struct TCase
    {
        TXmlNodeType Type;
        UString Name;
        UString Text;
    };
    // In document order. An instruction has its target as name and the rest as text; text, comment
    // and section nodes carry the fixed names that the DOM gives them.
    const TCase expected[] = {
        {NODE_TEXT, u"#text", u"text"},
        {NODE_COMMENT, u"#comment", u"note"},
        {NODE_CDATA_SECTION, u"#cdata-section", u"<raw>"},
        {NODE_PROCESSING_INSTRUCTION, u"target", u"data"},
        {NODE_ELEMENT, u"c", u""},
    };
    const std::vector<TXmlNode> children = r.ChildNodes();
    // A wrong count ends the test before the loop can index past the table.
    ASSERT_EQ(children.size(), std::size(expected));
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children[i].NodeType(), expected[i].Type);
        EXPECT_EQ(children[i].Name(), expected[i].Name);
        EXPECT_EQ(children[i].Text(), expected[i].Text);
        EXPECT_EQ(children[i].Parent(), r);
    }
    // A default-constructed node stands for no node and still answers, here with a type of its
    // own.
    EXPECT_EQ(TXmlNode().NodeType(), NODE_INVALID);
}

TEST(TXmlNodeTest, PlainElementNamesAreReadInPlace)
{
    TXmlDocument doc;
    // Holds one child for each way a name can be answered: a text, a comment, an element with a
    // non-ASCII name, one with a prefix and a plain one. The prefix p has to be declared for the
    // fourth to be a namespaced element.
    ASSERT_TRUE(doc.LoadXML("<r xmlns:p=\"urn:x\">text<!--note--><c\xC3\xA4/><p:q/><Part/></r>",
                            WithoutDtd));
    const TXmlNode r = doc.DocumentElement();
    EXPECT_EQ(r.PlainElementNameUtf8(), "r");
    // Other nodes and prefixed elements have no plain name: only Name() tells theirs.
    const std::string_view expected[] = {"", "", "c\xC3\xA4", "", "Part"};
    const std::vector<TXmlNode> children = r.ChildNodes();
    ASSERT_EQ(children.size(), std::size(expected));
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children[i].PlainElementNameUtf8(), expected[i]);
    }
    // The prefixed element has an empty plain name, so a caller that gets "" from
    // PlainElementNameUtf8 must ask Name() before taking the node for something other than an
    // element.
    EXPECT_EQ(children[3].Name(), u"p:q");
    EXPECT_EQ(doc.AsNode().PlainElementNameUtf8(), "");
    EXPECT_EQ(TXmlNode().PlainElementNameUtf8(), "");
}

TEST(TXmlNodeTest, ElementWalksSkipOtherNodes)
{
    TXmlDocument doc;
    // White space, a comment and text stand between the elements, so a walk that returned any
    // sibling would fail at the first step.
    ASSERT_TRUE(doc.LoadXML("<r> <!--x--> <A/> text <b/><B/></r>", WithoutDtd));
    const TXmlNode r = doc.DocumentElement();
    const TXmlNode first = r.FirstChildElement();
    EXPECT_EQ(first.Name(), u"A");
    EXPECT_EQ(first.NextSiblingElement().Name(), u"b");
    EXPECT_EQ(first.NextSiblingElement().NextSiblingElement().Name(), u"B");
    // Past the last element the walk gives an empty node, which converts to false and can end a
    // loop.
    EXPECT_FALSE(first.NextSiblingElement().NextSiblingElement().NextSiblingElement());
    // The lookup by name ignores case and takes the first match in document order: asked for B it
    // returns b, which stands earlier. FirstChildElementByTag is the exact counterpart.
    EXPECT_EQ(r.FirstChildElement(u"B").Name(), u"b");
    EXPECT_EQ(r.FirstChildElement(u"a"), first);
    EXPECT_FALSE(r.FirstChildElement(u"none"));
    EXPECT_FALSE(TXmlNode().FirstChildElement());
}

TEST(TXmlNodeTest, XmlWritesTheElementAsInTheDocument)
{
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadXML("<r><part Name=\"T&amp;C \xC3\xA4\" ID=\"1\"><sub>x</sub></part></r>",
                            WithoutDtd));
    const TXmlNode part = doc.DocumentElement().FirstChildElement();
    // The element alone is written, without a declaration. Attributes keep their order and case,
    // the ampersand is escaped again, and the umlaut comes out as a character and not as a
    // reference.
    EXPECT_EQ(part.Xml(), u"<part Name=\"T&amp;C \u00E4\" ID=\"1\"><sub>x</sub></part>");
    EXPECT_EQ(TXmlNode().Xml(), u"");
}

TEST(TXmlNodeTest, DescendantsByTagMatchTheNameExactlyInDocumentOrder)
{
    TXmlDocument doc;
    // Matches lie at three depths among spellings that differ only in case. Document order means
    // that an element's inside comes before its next sibling, so 2 and 3 inside g precede 4.
    ASSERT_TRUE(doc.LoadXML("<r><include>1</include><INCLUDE>x</INCLUDE><g><include>2</include>"
                            "<Include>y</Include><h><include>3</include></h></g>"
                            "<include>4</include></r>",
                            WithoutDtd));
    const std::vector<UString> expected = {u"include=1", u"include=2", u"include=3", u"include=4"};
    EXPECT_EQ(Names(doc.DocumentElement().DescendantsByTag(u"include")), expected);
    // Starting from the document node gives the same list as starting from its root element.
    EXPECT_EQ(Names(doc.AsNode().DescendantsByTag(u"include")), expected);
    const TXmlNode g = doc.DocumentElement().FirstChildElement(u"g");
    // The search stays within the node it starts from: matches 1 and 4 lie outside g and are left
    // out.
    EXPECT_EQ(Names(g.DescendantsByTag(u"include")),
              (std::vector<UString>{u"include=2", u"include=3"}));
}

TEST(TXmlNodeTest, DocumentFileIsThePathItWasLoadedFrom)
{
    WriteText(u"doc.xml", "<r><c/></r>");
    TXmlDocument doc;
    ASSERT_TRUE(doc.Load(u"doc.xml", WithoutDtd));
    // Any node answers for its whole document, with the path just as it was passed to Load; it is
    // not made absolute.
    EXPECT_EQ(doc.DocumentElement().FirstChildElement().DocumentFile(), u"doc.xml");

    TXmlDocument fromBytes;
    ASSERT_TRUE(fromBytes.LoadXML("<r/>", WithoutDtd));
    // A document parsed from memory has no path, and the answer is an empty text.
    EXPECT_EQ(fromBytes.DocumentElement().DocumentFile(), u"");
}

TEST(TXmlNodeTest, ElementsByTagMatchExactlyAndSkipOtherNodes)
{
    TXmlDocument doc;
    ASSERT_TRUE(
        doc.LoadXML("<r><!--c--><a>1</a>text<A>2</A><b><a>inner</a></b><a>3</a></r>", WithoutDtd));
    const TXmlNode root = doc.DocumentElement();
    const TXmlNode first = root.FirstChildElementByTag(u"a");
    EXPECT_EQ(first.Text(), u"1");
    // The walk passes the text, the A that differs in case, and b. The a inside b is not reported,
    // since only siblings are looked at.
    const TXmlNode next = first.NextSiblingElementByTag(u"a");
    EXPECT_EQ(next.Text(), u"3");
    EXPECT_FALSE(next.NextSiblingElementByTag(u"a"));
    EXPECT_EQ(root.FirstChildElementByTag(u"A").Text(), u"2");
    // There is a comment whose text is c, but no element of that name.
    EXPECT_FALSE(root.FirstChildElementByTag(u"c"));
    EXPECT_FALSE(TXmlNode().FirstChildElementByTag(u"a"));

    EXPECT_TRUE(root.HasChildElements());
    // The first a holds only text, and text does not count as a child element.
    EXPECT_FALSE(first.HasChildElements());
    EXPECT_TRUE(root.FirstChildElementByTag(u"b").HasChildElements());
    EXPECT_FALSE(TXmlNode().HasChildElements());

    // The same node reached by two different lookups must hash alike, or handles could not serve
    // as keys. The two a elements share a name and differ as nodes, and their hashes differ too.
    EXPECT_EQ(first.Hash(), root.FirstChildElement(u"a").Hash());
    EXPECT_NE(first.Hash(), next.Hash());
}

// Names of ASCII units are compared with the parser's names as they are, others through
// UTF-8: both find exactly the element whose name with its prefix is the wanted one.
TEST(TXmlNodeTest, ElementsByTagMatchPrefixedAndNonAsciiNamesExactly)
{
    TXmlDocument doc;
    // The literals are broken after \xA4 where a b follows, because b is a hexadecimal digit and
    // would otherwise be read as part of the escape.
    ASSERT_TRUE(doc.LoadXML("<r xmlns:p='u' xmlns:pq='v'><ab>1</ab><abc>2</abc><p:a>3</p:a>"
                            "<pq:a>4</pq:a><a>5</a><\xC3\xA4"
                            "b>6</\xC3\xA4"
                            "b><p:\xC3\xA4>7</p:\xC3\xA4>"
                            "<\xC3\xA4>8</\xC3\xA4></r>",
                            WithoutDtd));
    const TXmlNode root = doc.DocumentElement();
    struct TCase
    {
        const char16_t* Name;
        const char16_t* Text;  // null: no element
    };
    // The names without a match are near misses: a prefix alone, a prefix with its colon, a prefix
    // joined to a name that exists only without one, the letters of pq:a without the colon, names
    // one letter too long, and a wrong case.
    const TCase cases[] = {
        {u"ab", u"1"},          {u"abc", u"2"},      {u"a", u"5"},       {u"p:a", u"3"},
        {u"pq:a", u"4"},        {u"p", nullptr},     {u"p:", nullptr},   {u"p:ab", nullptr},
        {u"pqa", nullptr},      {u"pq", nullptr},    {u"abcd", nullptr}, {u"", nullptr},
        {u"\u00E4b", u"6"},     {u"p:\u00E4", u"7"}, {u"\u00E4", u"8"},  {u"\u00E4bc", nullptr},
        {u"q:\u00E4", nullptr}, {u"A", nullptr},     {u"P:a", nullptr},
    };
    for (const TCase& c : cases) {
        // PrintToString puts quotes around the name, so the case with the empty name can still be
        // recognised in a failure message.
        SCOPED_TRACE(testing::PrintToString(Platform::UStringToUtf8(c.Name)));
        const TXmlNode found = root.FirstChildElementByTag(c.Name);
        // The presence of the element is settled first, so the text is compared only when one was
        // found.
        ASSERT_EQ(static_cast<bool>(found), c.Text != nullptr);
        if (c.Text != nullptr) {
            EXPECT_EQ(found.Text(), c.Text);
        }
        // From the first child on, the sibling walk finds the same element, or none.
        const TXmlNode first = root.FirstChildElement();
        // NextSiblingElementByTag begins after the node it is called on, so the first child has to
        // be tested separately. For "ab" it is itself the match.
        const TXmlNode sibling =
            first.Name() == c.Name ? first : first.NextSiblingElementByTag(c.Name);
        EXPECT_EQ(sibling, found);
    }
}

// An element's text is all the text inside it, in document order: one text node as it is,
// and text split by sections, references, comments or child elements joined.
TEST(TXmlNodeTest, ElementTextJoinsEverythingInside)
{
    struct TCase
    {
        const char* Document;
        UString Text;
    };
    // The nested case gives "1234": the 4 that follows the inner elements comes after their 2 and
    // 3. A comment splits the text around it but adds nothing, so x and y join to "xy".
    const TCase cases[] = {
        {"<a>plain</a>", u"plain"},
        {"<a/>", u""},
        {"<a>&amp;&lt;x&gt;</a>", u"&<x>"},
        {"<a>x<![CDATA[<y>]]>z</a>", u"x<y>z"},
        {"<a>1<b>2<c>3</c></b>4</a>", u"1234"},
        {"<a>x<!--c-->y</a>", u"xy"},
        {"<a><![CDATA[only]]></a>", u"only"},
        {"<a>\xE2\x82\xAC</a>", u"\u20AC"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Document);
        TXmlDocument doc;
        ASSERT_TRUE(doc.LoadXML(c.Document, WithoutDtd));
        EXPECT_EQ(doc.DocumentElement().Text(), c.Text);
    }
}

namespace {

std::string Utf8(const UString& text)
{
    return Platform::UStringToUtf8(text);
}

TEST(XmlNodeChangesTest, AttributeNodesAndXPath)
{
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadXML("<a xmlns:p=\"urn:p\" x=\"1\" p:y=\"2\"><b/><b k=\"v\"/><p:c/></a>",
                            WithoutDtd));
    const TXmlNode root = doc.DocumentElement();
    const std::vector<TXmlNode> attributes = root.AttributeNodes();
    // Two and not three: the namespace declaration xmlns:p is not counted among the attribute
    // nodes.
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0].NodeType(), NODE_ATTRIBUTE);
    EXPECT_EQ(Names(attributes), (std::vector<UString>{u"x=1", u"p:y=2"}));
    // An attribute's parent is the element that carries it, although the attribute is not among
    // that element's children.
    EXPECT_EQ(attributes[1].Parent(), root);
    EXPECT_TRUE(TXmlNode().AttributeNodes().empty());

    struct TQuery
    {
        const char16_t* XPath;
        const char16_t* Found;  // name=text, or null for no node
    };
    // Relative paths start at the node asked and a leading slash starts at the document. The
    // prefix p works without being registered by the caller. "*" matches three elements and the
    // first is returned. An expression that does not parse and one that yields a number both end
    // in an empty node, just like a search without a match.
    for (const TQuery query :
         {TQuery{u"b[2]/@k", u"k=v"}, TQuery{u"/a/p:c", u"p:c="}, TQuery{u"*", u"b="},
          TQuery{u"nothing", nullptr}, TQuery{u"((", nullptr}, TQuery{u"count(*)", nullptr}}) {
        const TXmlNode found = root.SelectSingleNode(query.XPath);
        if (query.Found == nullptr)
            EXPECT_FALSE(found) << Utf8(query.XPath);
        else
            EXPECT_EQ(found.Name() + u"=" + found.Text(), query.Found) << Utf8(query.XPath);
    }
    EXPECT_FALSE(TXmlNode().SelectSingleNode(u"*"));
}

TEST(XmlNodeChangesTest, TextsAreTakenLiterally)
{
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadXML("<r a=\"1\"><v>old<i/></v><!--c--></r>", WithoutDtd));
    TXmlNode root = doc.DocumentElement();
    TXmlNode v = root.FirstChildElement(u"v");
    // Replaces everything inside v, the text and the element i alike. The string is content and
    // not markup, so its "&amp;" remains five characters.
    v.SetText(u"a<b>&amp;");
    EXPECT_EQ(v.Text(), u"a<b>&amp;");
    EXPECT_FALSE(v.HasChildElements());
    // The vector is a temporary, but its nodes are handles into the tree, so the change stays in
    // the document.
    root.AttributeNodes()[0].SetText(u"\"q\"&");
    EXPECT_EQ(root.Attribute(u"a"), u"\"q\"&");
    TXmlNode comment = v.NextSibling();
    comment.SetText(u"new");
    root.SetAttribute(u"b", u"<2>");
    // Writing escapes what was set literally. The "&amp;" given as text therefore appears as
    // "&amp;amp;", and the quotes become &quot; inside the attribute.
    EXPECT_EQ(
        Utf8(root.Xml()),
        "<r a=\"&quot;q&quot;&amp;\" b=\"&lt;2&gt;\"><v>a&lt;b&gt;&amp;amp;</v><!--new--></r>");
    // An empty text leaves no child at all, not an empty text node.
    v.SetText(u"");
    EXPECT_FALSE(v.FirstChild());
    // Removes the content only; both attributes survive and the element is written in its short
    // form.
    root.RemoveChildNodes();
    EXPECT_EQ(Utf8(root.Xml()), "<r a=\"&quot;q&quot;&amp;\" b=\"&lt;2&gt;\"/>");
}

TEST(XmlNodeChangesTest, CreatedNodesAreAppendedOrInserted)
{
    TXmlDocument empty;
    // Nothing can be created before a document has been loaded; the result is an empty node.
    EXPECT_FALSE(empty.CreateElement(u"x"));
    EXPECT_TRUE(empty.Xml().empty());

    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadXML("<r><m/></r>", WithoutDtd));
    TXmlNode root = doc.DocumentElement();
    TXmlNode m = root.FirstChild();
    // AppendChild returns the node in its place in the tree, so setting its text afterwards
    // changes the document.
    TXmlNode e = root.AppendChild(doc.CreateElement(u"e"));
    ASSERT_TRUE(e);
    e.SetText(u"t");
    m.InsertBefore(doc.CreateComment(u"before m"));
    root.AppendChild(doc.CreateTextNode(u"x"));
    // Adjacent texts merge into the one already there.
    const TXmlNode merged = root.AppendChild(doc.CreateTextNode(u"y"));
    EXPECT_EQ(merged.Text(), u"xy");
    // Refused because an element beside the root would be a second document element.
    EXPECT_FALSE(root.InsertBefore(doc.CreateElement(u"z")));
    // Text is not allowed outside the root, while the comment on the next line is.
    EXPECT_FALSE(doc.AsNode().AppendChild(doc.CreateTextNode(u"z")));
    EXPECT_TRUE(root.InsertBefore(doc.CreateComment(u"top")));
    // The declaration is written although the source had none. Nodes at the top level stand on
    // lines of their own, but nothing is indented inside the root, where added white space would
    // become content.
    EXPECT_EQ(Utf8(doc.Xml()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--top-->\n<r><!--before "
              "m--><m/><e>t</e>xy</r>\n");
}

TEST(XmlNodeChangesTest, ChangesThatWouldLeaveTheDocumentMalformedAreRefused)
{
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadXML("<r><!--c--><?p d?></r>", WithoutDtd));
    TXmlNode root = doc.DocumentElement();
    // Names as a user types them into the tree's dialog.
    for (const char16_t* name : {u"", u"a b", u"<x>", u"1st", u"a=b", u"q\"", u"-x"}) {
        EXPECT_FALSE(doc.CreateElement(name)) << Utf8(name);
        // SetAttribute gives no result to test; that the bad names were ignored is proved by the
        // serialised root further down.
        root.SetAttribute(name, u"v");
    }
    // XML forbids two hyphens in a row inside a comment and a hyphen at its end, where it would
    // run into the closing mark.
    for (const char16_t* text : {u"a--b", u"--", u"ends-"})
        EXPECT_FALSE(doc.CreateComment(text)) << Utf8(text);
    TXmlNode comment = root.FirstChild();
    // A refused text leaves the old one in place. The instruction is guarded in the same way,
    // since "?>" would end it early.
    comment.SetText(u"x--y");
    comment.NextSibling().SetText(u"a?>b");
    EXPECT_EQ(Utf8(root.Xml()), "<r><!--c--><?p d?></r>");
    // What is well-formed still goes in.
    EXPECT_TRUE(root.AppendChild(doc.CreateElement(u"x-1.y_")));
    // Single hyphens are fine as long as none is the last character.
    EXPECT_TRUE(root.AppendChild(doc.CreateComment(u"a-b - c")));
    root.SetAttribute(u"_k", u"v");
    // A hyphen at the start is allowed, so the comment is written with three hyphens after the
    // exclamation mark.
    comment.SetText(u"-x");
    EXPECT_EQ(Utf8(root.Xml()), "<r _k=\"v\"><!---x--><?p d?><x-1.y_/><!--a-b - c--></r>");
    // The document stays readable.
    TXmlDocument again;
    EXPECT_TRUE(again.LoadXML(Utf8(doc.Xml()), WithoutDtd));
}

}  // namespace
