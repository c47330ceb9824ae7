/*
 * Checks a tree that shows an XML document: how elements, attributes, texts and comments become
 * nodes with paths, and how loading, editing, searching, expanding and copying work on them. Most
 * tests load a document with SetXml, look nodes up by path and compare texts, states or the
 * document written back. Nodes are made as they are reached and loading builds new ones, so nodes
 * are looked up by path again after a reload. Long work, such as a sliced expansion, goes on in
 * the event loop, which the tests turn by hand.
 */
#include <Components/Controls/XmlTree/XMLTree.h>
#include <Platform/Base/Exception.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTimer>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Platform::UString;
using Virtualtrees::PVirtualNode;
using Virtualtrees::TColumnIndex;
using Xmltree::TXMLTree;

// Cuts each UTF-16 unit down to one char, which is exact for ASCII only. It is meant for paths and
// messages in these tests, not for text in general.
std::string Narrow(const UString& text)
{
    return std::string(text.begin(), text.end());
}

struct TXmlTreeFixture : testing::Test
{
    TXMLTree Tree;

    // The tree node of a path, made on the way.
    PVirtualNode Find(const UString& path)
    {
        // GetNext goes into collapsed elements too and makes their children, so a node is found
        // whether or not it is shown. The first match in document order wins, and null means there
        // is none.
        for (PVirtualNode node = Tree.GetFirst(); node != nullptr; node = Tree.GetNext(node))
            if (Tree.GetData(node) != nullptr && Tree.GetData(node)->XmlPath == path)
                return node;
        return nullptr;
    }
    std::vector<std::string> Paths()
    {
        std::vector<std::string> paths;
        for (PVirtualNode node = Tree.GetFirst(); node != nullptr; node = Tree.GetNext(node))
            paths.push_back(Narrow(Tree.GetData(node)->XmlPath));
        return paths;
    }
};

TEST_F(TXmlTreeFixture, PathsOfRepeatedNamesAndTheirDomPaths)
{
    Tree.SetXml(u"<a><b/><b/><c/></a>");
    // The first of several equal names carries no number and the second gets [1], so the numbers
    // count from 0, unlike XPath positions.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"a", "a/b", "a/b[1]", "a/c"}));
    // The path stored while building and the path worked out from the DOM node must be the same
    // string.
    for (PVirtualNode node = Tree.GetFirst(); node != nullptr; node = Tree.GetNext(node))
        EXPECT_EQ(TXMLTree::GetXmlPath(Tree.GetData(node)->XmlNode), Tree.GetData(node)->XmlPath);
    Tree.SetXml(u"<config><device name=\"x\"/><Device name=\"y\"/></config>");
    // Names that differ only in case share one count, so Device after device becomes Device[1]
    // although its own spelling is kept.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"config", "config/device", "config/device/@name",
                                                 "config/Device[1]", "config/Device[1]/@name"}));
}

TEST_F(TXmlTreeFixture, CollapsedElementShowsItsAttributesInline)
{
    Tree.SetXml(u"<r><e x=\"1\" y=\"2\"><f/></e></r>");
    PVirtualNode e = Find(u"r/e");
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(Tree.Expanded(e));
    // The attributes of a closed element have no rows of their own in view, so they are shown
    // beside its name. Once it is open they have rows, and the name stands alone.
    EXPECT_EQ(Tree.Text(e, 0), u"e x=\"1\" y=\"2\"");
    Tree.SetExpanded(e, true);
    EXPECT_EQ(Tree.Text(e, 0), u"e");
    PVirtualNode x = Find(u"r/e/@x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(Tree.Text(x, 0), u"x");
    EXPECT_EQ(Tree.Text(x, 1), u"1");
}

TEST_F(TXmlTreeFixture, ValueColumnTexts)
{
    Tree.SetXml(u"<r> head <!-- note --><v> 7 </v> tail <w><u/>in</w></r>");
    // The two text parts are trimmed and joined by one blank; the comment between them and the
    // texts of child elements stay out.
    EXPECT_EQ(Tree.Text(Find(u"r"), 1), u"head tail");
    EXPECT_EQ(Tree.Text(Find(u"r/v"), 1), u"7");
    EXPECT_EQ(Tree.Text(Find(u"r/!"), 0), u"note");
    EXPECT_EQ(Tree.Text(Find(u"r/!"), 1), u"");
    EXPECT_EQ(Tree.Text(Find(u"r/w/u"), 1), u"");
    EXPECT_EQ(Tree.Text(Find(u"r/w"), 1), u"in");
}

TEST_F(TXmlTreeFixture, ReloadKeepsCollapsedNodesTopAndFocus)
{
    // The view is kept low so that the document does not fit and the top row can be somewhere
    // other than the first.
    Tree.resize(300, 120);
    Tree.show();
    UString xml = u"<a>";
    for (int i = 0; i < 6; ++i)
        xml += u"<b><x/><y/></b>";
    xml += u"<c><z/></c></a>";
    Tree.SetXml(xml);
    Tree.FullExpand();
    PVirtualNode collapsed = Find(u"a/b[1]");
    ASSERT_NE(collapsed, nullptr);
    // Only the second b is closed, so after the reload it has to differ from its equally named
    // neighbours.
    Tree.SetExpanded(collapsed, false);
    PVirtualNode focus = Find(u"a/c/z");
    Tree.SetFocusedNode(focus);
    QApplication::processEvents();
    Tree.scrollTo(Tree.IndexOf(Find(u"a/b[3]")), QAbstractItemView::PositionAtTop);
    ASSERT_EQ(Tree.GetData(Tree.TopNode())->XmlPath, u"a/b[3]");

    // Cuts the four characters of the closing root tag and adds an element before a new one, so
    // the reloaded document differs but the old paths still exist.
    Tree.SetXml(xml.substr(0, xml.size() - 4) + u"<d/></a>");
    EXPECT_FALSE(Tree.Expanded(Find(u"a/b[1]")));
    EXPECT_TRUE(Tree.Expanded(Find(u"a/b")));
    EXPECT_TRUE(Tree.Expanded(Find(u"a/b[2]")));
    EXPECT_TRUE(Tree.Expanded(Find(u"a/c")));
    ASSERT_NE(Tree.FocusedNode(), nullptr);
    // The focus is compared by path, since the node itself belongs to the newly built tree.
    EXPECT_EQ(Tree.GetData(Tree.FocusedNode())->XmlPath, u"a/c/z");
    ASSERT_NE(Tree.TopNode(), nullptr);
    EXPECT_EQ(Tree.GetData(Tree.TopNode())->XmlPath, u"a/b[3]");
    EXPECT_NE(Find(u"a/d"), nullptr);
}

TEST_F(TXmlTreeFixture, UndeclaredPrefixParsesAndComesBackWithoutDeclaration)
{
    // Blanks around a listed prefix are ignored: " p " serves for p:y.
    Tree.XmlNamespaces() = {u"q", u" p "};
    Tree.SetXml(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r a=\"1\"><q:x>1</q:x><p:y/></r>");
    EXPECT_EQ(Paths(), (std::vector<std::string>{"r", "r/@a", "r/q:x", "r/p:y"}));
    EXPECT_EQ(Tree.Text(Find(u"r/q:x"), 1), u"1");
    // The listed prefixes parse without a declaration, and none may appear in the written
    // document, nor in the text of a single node below.
    EXPECT_EQ(Narrow(Tree.Xml()), "<r a=\"1\"><q:x>1</q:x><p:y/></r>\n");
    EXPECT_EQ(Narrow(Tree.GetXmlStr(Tree.GetData(Find(u"r"))->XmlNode)),
              "<r a=\"1\"><q:x>1</q:x><p:y/></r>");
    // Without the list the prefix is an error.
    Tree.SetXmlNamespaces(nullptr);
    EXPECT_THROW(Tree.SetXml(u"<r><q:x/></r>"), Platform::Exception);
}

TEST_F(TXmlTreeFixture, ParseErrorReportsLineAndKeepsTheOldDocument)
{
    Tree.SetXml(u"<old/>");
    // Written as a try block because the message is examined, not just the throw. The fault lies
    // in the second line of the text.
    try {
        Tree.SetXml(u"<a>\n<b></a>");
        FAIL() << "no parse error";
    } catch (const Platform::Exception& error) {
        const std::string message = Narrow(error.Message());
        EXPECT_EQ(message.rfind("Parse Error: ", 0), 0u) << message;
        EXPECT_NE(message.find("(Line: 2, Pos: "), std::string::npos) << message;
    }
    EXPECT_EQ(Tree.LastParseErrorPos().y(), 0);
    EXPECT_NE(Tree.LastParseErrorCode(), 0);
    // A failed parse must leave the earlier document and its nodes in place.
    EXPECT_EQ(Narrow(Tree.GetData(Tree.GetFirst())->XmlPath), "old");
    // An empty text is no error: it gives no document instead of an exception.
    EXPECT_TRUE(Tree.ParseXml(u"") == nullptr);
}

TEST_F(TXmlTreeFixture, HostileDocumentsReadNothingFromDisk)
{
    {
        // The files really exist, so a parser that followed the references would have something to
        // bring in.
        std::ofstream(Testing::TestFolder() + "secret.txt") << "TOPSECRET";
        std::ofstream(Testing::TestFolder() + "ext.dtd")
            << "<!ENTITY e SYSTEM \"secret.txt\"><!ATTLIST r d CDATA \"fromdtd\">";
    }
    const UString absolute(Testing::TestFolder().begin(), Testing::TestFolder().end());
    // An entity with a relative name, the same with an absolute file address, an outer DTD that
    // defines the entity, and an outer DTD that would add the default attribute d.
    const std::vector<UString> documents{
        u"<!DOCTYPE r [<!ENTITY e SYSTEM \"secret.txt\">]><r>&e;</r>",
        u"<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + absolute + u"secret.txt\">]><r>&e;</r>",
        u"<!DOCTYPE r SYSTEM \"ext.dtd\"><r>&e;</r>",
        u"<!DOCTYPE r SYSTEM \"ext.dtd\"><r/>",
    };
    for (const UString& document : documents) {
        // Empties the tree so that a refused document leaves nothing from the previous round to be
        // searched.
        Tree.Clear();
        try {
            Tree.SetXml(document);
        } catch (const Platform::Exception&) {
        }
        // Refusing the document and loading it without the entity are both fine. The search is for
        // the file's content, not its name, as the name may well come back in the DOCTYPE.
        EXPECT_EQ(Tree.Xml().find(u"TOPSECRET"), UString::npos) << Narrow(document);
        EXPECT_EQ(Tree.Xml().find(u"fromdtd"), UString::npos) << Narrow(document);
    }
}

TEST_F(TXmlTreeFixture, ValueColumnRules)
{
    EXPECT_EQ(Tree.ValueColumn(), 1);
    Tree.SetValueColumn(0);
    // Column 0 holds the names, so it is not taken as value column and 1 stays.
    EXPECT_EQ(Tree.ValueColumn(), 1);
    Tree.SetValueColumn(-5);
    // Lower values are held at -2, and then no column shows values, so the text below is empty.
    EXPECT_EQ(Tree.ValueColumn(), -2);
    Tree.SetXml(u"<r><v>abc</v></r>");
    EXPECT_EQ(Tree.Text(Find(u"r/v"), 1), u"");
}

TEST_F(TXmlTreeFixture, EditingValuesAndComments)
{
    Tree.SetXml(u"<r><v>abc</v><!--c--><w a=\"1\"><z/></w></r>");
    PVirtualNode v = Find(u"r/v");
    // An element holding only text can be edited in the value column but not in the name column.
    // One with child elements cannot be edited there, and a comment is edited in column 0, where
    // its text is shown.
    EXPECT_TRUE(Tree.CanEdit(v, 1));
    EXPECT_FALSE(Tree.CanEdit(v, 0));
    EXPECT_FALSE(Tree.CanEdit(Find(u"r/w"), 1));
    EXPECT_TRUE(Tree.CanEdit(Find(u"r/!"), 0));
    int editors = 0;
    Tree.OnCreateEditor = [&](Virtualtrees::TVirtualStringTree*, PVirtualNode, TColumnIndex,
                              std::shared_ptr<Virtualtrees::IVTEditLink>&) { ++editors; };
    // A cell that cannot be edited is refused before an editor is asked for.
    EXPECT_FALSE(Tree.EditNode(v, 0));
    EXPECT_EQ(editors, 0);
    // The handler is asked once but supplies no editor, so editing does not start.
    EXPECT_FALSE(Tree.EditNode(v, 1));
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(Tree.model()->data(Tree.IndexOf(Find(u"r/w/@a"), 0), Qt::ToolTipRole).toString(),
              QStringLiteral("r/w/@a"));
    Tree.SetText(v, 1, u"");
    // An empty value removes the text node instead of leaving an empty one behind.
    EXPECT_FALSE(Tree.GetData(v)->XmlNode.FirstChild());
    EXPECT_EQ(Tree.Text(v, 1), u"");
    Tree.SetText(v, 1, u"a<b&c");
    // The value is held as plain text; the escapes appear only when the document is written out.
    EXPECT_EQ(Tree.Text(v, 1), u"a<b&c");
    Tree.SetText(Find(u"r/w/@a"), 1, u"2");
    Tree.SetText(Find(u"r/!"), 0, u"new note");
    EXPECT_EQ(Narrow(Tree.Xml()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><v>a&lt;b&amp;c</v><!--new "
              "note--><w a=\"2\"><z/></w></r>\n");
}

TEST_F(TXmlTreeFixture, ItsUsersTextHandlersComeAfterItsOwnTexts)
{
    Tree.SetXml(u"<r><v>abc</v></r>");
    PVirtualNode v = Find(u"r/v");
    std::vector<UString> seen;
    Tree.OnGetText = [&](Virtualtrees::TVirtualStringTree*, PVirtualNode, TColumnIndex column,
                         Virtualtrees::TVSTTextType, UString& text) {
        // Records the text as the tree filled it in, before the handler adds its brackets.
        seen.push_back(text);
        if (column == 1)
            text = u"[" + text + u"]";
    };
    std::vector<UString> written;
    Tree.OnNewText = [&](Virtualtrees::TVirtualStringTree*, PVirtualNode, TColumnIndex,
                         const UString& text) {
        // The DOM node still holds the old text here.
        written.push_back(Tree.GetData(Find(u"r/v"))->XmlNode.Text() + u">" + text);
    };
    EXPECT_EQ(Tree.Text(v, 0), u"v");
    EXPECT_EQ(Tree.Text(v, 1), u"[abc]");
    EXPECT_EQ(seen, (std::vector<UString>{u"v", u"abc"}));
    Tree.SetText(v, 1, u"xyz");
    EXPECT_EQ(written, std::vector<UString>{u"abc>xyz"});
    EXPECT_EQ(Tree.Text(Find(u"r/v"), 1), u"[xyz]");
    // The brackets belong to the display alone; the document gets the bare new value.
    EXPECT_EQ(Narrow(Tree.Xml()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><v>xyz</v></r>\n");
}

TEST_F(TXmlTreeFixture, NewNodesAskForTheirNames)
{
    Tree.SetXml(u"<r><w/></r>");
    std::vector<std::string> asked;
    UString answer = u"n";
    Tree.OnInputQuery = [&](const UString& caption, const UString& prompt, UString& value) {
        asked.push_back(Narrow(caption) + "|" + Narrow(prompt));
        value = answer;
        // Returning false stands for a cancelled question, which happens here when the answer is
        // empty.
        return !answer.empty();
    };
    PVirtualNode w = Find(u"r/w");
    // The kinds 5 and 6 ask for an element name, 4 asks for an attribute name, and 2 makes a
    // comment, which needs none.
    Tree.NewNode(w, 5, u"", u"text", false, false);
    Tree.NewNode(Find(u"r/w"), 4, u"", u"v", false, false);
    answer.clear();
    // The question is asked but cancelled, so it shows up in the list of questions while the
    // document gains nothing.
    Tree.NewNode(Find(u"r/w"), 6, u"", u"", false, false);
    Tree.NewNode(Find(u"r/w"), 2, u"", u"note", true, true);
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Create new Element|Please enter the name for this Element:",
                         "Create new Attribute|Please enter the name for this Attribute:",
                         "Create new Element|Please enter the name for this Element:"}));
    EXPECT_EQ(Narrow(Tree.Xml()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><!--note-->&#13;\n<w "
              "n=\"v\"><n>text</n></w></r>\n");
    EXPECT_NE(Find(u"r/w/n"), nullptr);
    EXPECT_NE(Find(u"r/w/@n"), nullptr);
}

TEST_F(TXmlTreeFixture, FindNodeByDomNodeAndQuery)
{
    Tree.AutoExpand();
    Tree.SetAutoExpand(Xmltree::TAutoExpand::aeDisabled);
    Tree.SetXml(u"<a><b/><b><c k=\"1\"/></b></a>");
    // No expansion is active, so c has not been made yet, and with the last argument false the
    // search does not make it.
    EXPECT_EQ(Tree.FindNode(u"/a/b[2]/c", false, false), nullptr);
    PVirtualNode c = Tree.FindNode(u"/a/b[2]/c", false, true);
    ASSERT_NE(c, nullptr);
    // XPath counts from 1 and the tree's paths from 0, so b[2] in the query is b[1] in the path.
    EXPECT_EQ(Tree.GetData(c)->XmlPath, u"a/b[1]/c");
    EXPECT_TRUE(Tree.Expanded(Tree.NodeParent(c)));
    PVirtualNode k = Tree.FindNode(u"//@k", true, false);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(Tree.GetData(k)->XmlPath, u"a/b[1]/c/@k");
    EXPECT_EQ(Tree.FindNode(u"/nothing", true, true), nullptr);
    // A malformed expression gives null just like one without a match; it does not throw.
    EXPECT_EQ(Tree.FindNode(u"((", true, true), nullptr);
}

TEST_F(TXmlTreeFixture, LargeDocumentIsBuiltOnDemandAndExpandedInSlices)
{
    UString xml = u"<root>";
    for (int group = 0; group < 100; ++group) {
        xml += u"<group>";
        for (int item = 0; item < 100; ++item)
            xml += u"<item v=\"1\">text</item>";
        xml += u"</group>";
    }
    xml += u"</root>";
    Tree.resize(300, 200);
    Tree.show();
    Tree.SetXml(xml);
    QApplication::processEvents();
    // The root and its groups only: nothing below a closed node is made.
    EXPECT_EQ(Tree.RecordCount(), 1u + 100u);
    // Makes nodes in portions of 500 and leaves the rest to the event loop, so the call returns
    // while work remains.
    Tree.FullExpandSliced(500);
    EXPECT_TRUE(Tree.FullExpandRunning());
    EXPECT_LT(Tree.RecordCount(), 2'000u);
    int turns = 0;
    // The limit on turns ends the test with a failure, and not a hang, if the expansion never
    // finishes.
    while (Tree.FullExpandRunning() && turns < 10'000) {
        QApplication::processEvents();
        ++turns;
    }
    EXPECT_FALSE(Tree.FullExpandRunning());
    // About 20,000 records remain after the first level, some 40 portions of 500, so finishing
    // within 10 turns would mean the work was not split.
    EXPECT_GT(turns, 10);
    // Each item and its attribute.
    EXPECT_EQ(Tree.RecordCount(), 1u + 100u + 100u * 100u * 2u);
}

TEST_F(TXmlTreeFixture, AnEditedValueEndsTheSlicedExpandWhoseNextNodeItFrees)
{
    UString xml = u"<r>";
    for (int i = 0; i < 50; ++i)
        xml += u"<v a=\"1\">old</v>";
    xml += u"</r>";
    Tree.SetXml(xml);
    PVirtualNode v = Find(u"r/v");
    ASSERT_NE(v, nullptr);
    // Opening v makes its attribute node, which is what the expansion may be due to visit next.
    Tree.SetExpanded(v, true);
    // One node a slice: the next one may lie below the value edited meanwhile.
    Tree.FullExpandSliced(1);
    ASSERT_TRUE(Tree.FullExpandRunning());
    Tree.SetText(v, 1, u"new");
    // Setting the value rebuilds what lies below v, so an expansion that went on could step onto a
    // freed node.
    EXPECT_FALSE(Tree.FullExpandRunning());
    // Gives any slice still waiting in the event loop the chance to run before the tree is read
    // again.
    for (int turn = 0; turn < 100; ++turn)
        QApplication::processEvents();
    EXPECT_EQ(Tree.Text(Find(u"r/v"), 1), u"new");
}

TEST_F(TXmlTreeFixture, ALargeDocumentIsParsedWhileTheGuiKeepsRunning)
{
    UString xml = u"<root>";
    // Each item has 23 characters, so the text comes to about 1.4 million.
    for (int item = 0; item < 60'000; ++item)
        xml += u"<item v=\"1\">text</item>";
    const UString broken = xml + u"<open>";
    xml += u"</root>";
    bool served = false;
    // A zero timer fires only when events are processed. The test does not do so before checking
    // the flag, so SetXml itself must have let them run.
    QTimer::singleShot(0, [&served] { served = true; });
    Tree.SetXml(xml);
    // The GUI's own work ran while the document was parsed, not after it.
    EXPECT_TRUE(served);
    EXPECT_EQ(Narrow(Tree.GetData(Tree.GetFirst())->XmlPath), "root");

    // A fault found by the worker is the same parse error, and the shown document stays.
    EXPECT_THROW(Tree.SetXml(broken), Platform::Exception);
    EXPECT_NE(Tree.LastParseErrorCode(), 0);
    EXPECT_EQ(Narrow(Tree.GetData(Tree.GetFirst())->XmlPath), "root");
}

TEST_F(TXmlTreeFixture, BackColorsByNodeType)
{
    Tree.SetXml(u"<r a=\"1\"><!--c--><v>1</v><w><z/></w></r>");
    const auto colorOf = [&](const UString& path) {
        QColor color;
        Tree.GetBackColor(Find(path), color);
        // Drops the alpha byte, so the colours compare as plain RGB numbers.
        return color.rgb() & 0xFFFFFF;
    };
    // Elements with child elements are white and those holding only text are light green;
    // attributes and comments have shades of their own.
    EXPECT_EQ(colorOf(u"r"), 0xFFFFFFu);
    EXPECT_EQ(colorOf(u"r/@a"), 0xEEEEFFu);
    EXPECT_EQ(colorOf(u"r/!"), 0xEEEEEEu);
    EXPECT_EQ(colorOf(u"r/v"), 0xEEFFEEu);
    EXPECT_EQ(colorOf(u"r/w"), 0xFFFFFFu);
    // The handler gets the last word: it changes leaf elements and would leave the usual colour
    // for other types.
    Tree.OnGetBackColorSimple = [](TXMLTree*, PVirtualNode, int type, QColor& color) {
        if (type == Xmltree::ntLeafElement)
            color = Qt::red;
    };
    EXPECT_EQ(colorOf(u"r/v"), 0xFF0000u);
}

TEST_F(TXmlTreeFixture, CopyToClipboardTakesTheFocusedNode)
{
    Tree.XmlNamespaces() = {u"q"};
    Tree.SetXml(u"<r><q:x a=\"1\">t</q:x></r>");
    Tree.SetFocusedNode(Find(u"r/q:x"));
    Tree.CopyToClipboard();
    // The copy holds just the focused element, again without a declaration for the listed prefix.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "<q:x a=\"1\">t</q:x>");
}

TEST_F(TXmlTreeFixture, BuildOptionsAndTheCheckEvent)
{
    Tree.HideDocumentElement = true;
    Tree.SetXml(u"<r k=\"1\"><a/><!--c--></r>");
    // With the root hidden, its attribute and children move to the top level and their paths lose
    // the leading "r/". The comment is called #comment there, while below an element its path ends
    // in "!".
    EXPECT_EQ(Paths(), (std::vector<std::string>{"k", "a", "#comment"}));

    Tree.HideDocumentElement = false;
    Tree.UseTextNodes = true;
    // Texts are offered but added only when the handler takes them; the handler may also
    // veto a node or retype it.
    Tree.OnCheckNode = [](TXMLTree*, PVirtualNode, Platform::Xml::TXmlNode& node, int& type,
                          bool& add) {
        if (node.NodeType() == Platform::Xml::NODE_TEXT)
            add = true;
        if (node.Name() == u"skip")
            add = false;
        if (node.Name() == u"odd")
            type = Xmltree::ntComment;
    };
    Tree.Clear();
    Tree.SetXml(u"<r>t<skip/><odd/></r>");
    // The text is accepted and gets the path r/!, skip is vetoed, and odd keeps its path by name
    // although its type was changed.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"r", "r/!", "r/odd"}));
    EXPECT_EQ(Tree.GetData(Find(u"r/odd"))->NodeType, Xmltree::ntComment);
    EXPECT_EQ(Tree.Text(Find(u"r/!"), 1), u"t");
}

TEST_F(TXmlTreeFixture, AutoExpandModes)
{
    Tree.SetAutoExpand(Xmltree::TAutoExpand::aeDisabled);
    Tree.SetXml(u"<a><b><c/></b></a>");
    EXPECT_FALSE(Tree.Expanded(Tree.GetFirst()));
    // Applies to the document already loaded, and the expansion runs in slices, so the loop waits
    // for its end.
    Tree.SetAutoExpand(Xmltree::TAutoExpand::aeFullExpand);
    while (Tree.FullExpandRunning())
        QApplication::processEvents();
    EXPECT_TRUE(Tree.Expanded(Find(u"a")));
    EXPECT_TRUE(Tree.Expanded(Find(u"a/b")));
    Tree.SetAutoExpand(Xmltree::TAutoExpand::aeDisabled);
    // Switching expansion off also closes what it had opened.
    EXPECT_FALSE(Tree.Expanded(Find(u"a")));
    EXPECT_FALSE(Tree.Expanded(Find(u"a/b")));
    Tree.SetAutoExpand(Xmltree::TAutoExpand::aeRootNodes);
    // Emptying the tree first makes the next SetXml a fresh load and not a reload, which would try
    // to keep the earlier open and closed nodes.
    Tree.Clear();
    EXPECT_TRUE(Tree.Cleared());
    EXPECT_TRUE(Tree.Xml().empty());
    Tree.SetXml(u"<a><b><c/></b></a>");
    EXPECT_TRUE(Tree.Expanded(Tree.GetFirst()));
    // This mode opens the top level only.
    EXPECT_FALSE(Tree.Expanded(Find(u"a/b")));
}

TEST_F(TXmlTreeFixture, GridModes)
{
    EXPECT_EQ(Tree.GridMode(), Xmltree::TGridMode::gmBands);
    // Bands are drawn along with grid lines; only the modes without a grid and with a custom one
    // turn the lines off.
    EXPECT_TRUE(Tree.GridLines());
    Tree.SetGridMode(Xmltree::TGridMode::gmNoGrid);
    EXPECT_FALSE(Tree.GridLines());
    Tree.SetGridMode(Xmltree::TGridMode::gmCustom);
    EXPECT_FALSE(Tree.GridLines());
    Tree.SetGridMode(Xmltree::TGridMode::gmNormal);
    EXPECT_TRUE(Tree.GridLines());
}

TEST_F(TXmlTreeFixture, GoldenSmallDocument)
{
    // The size is fixed because the stored image is compared with the whole widget.
    Tree.resize(320, 160);
    Tree.SetXml(u"<config version=\"2\"><!-- devices --><device name=\"Desk\">On</device>"
                u"<device name=\"Rack\"><port>4</port></device></config>");
    Tree.show();
    // The widget has to be painted before it is compared, or the picture could be taken of an
    // unfinished frame.
    Testing::WaitForFrame(Tree);
    Testing::ExpectMatchesGolden(Tree, "xml-tree-small-document");
}

}  // namespace
