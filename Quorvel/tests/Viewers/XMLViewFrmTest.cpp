/*
 * Tests a form that shows a data object as an XML tree. Assigning the object shows nothing yet;
 * executing the refresh writes the document into the tree and an object count into the status
 * text, and a refresh without a living object leaves both alone. The copy action takes its text
 * from the tree's selection and puts it on the clipboard, which the fixture empties before each
 * test. Action handlers are called directly, so a test runs the update handler itself before it
 * reads whether an action is enabled.
 */
#include <Platform/Ui/TextClipboard.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestNodes.h>
#include <Quorvel/Viewers/XMLViewFrm.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Testing {

namespace {

std::string XmlViewUtf8(const Platform::UString& text)
{
    return Platform::UStringToUtf8(text);
}

}  // namespace

class XMLViewFrmTest : public TQXMDataTest
{
protected:
    XMLViewFrmTest() { Platform::Ui::SetClipboardText(u""); }

    /// Where each element of the name starts in the shown document.
    std::vector<std::size_t> ElementsNamed(const std::string& name)
    {
        // The search is for the bare start tag, so end tags, empty-element tags and elements with
        // attributes are not counted. The results are byte offsets into the UTF-8 text, in
        // ascending order, and can be compared with other offsets into the same text.
        const std::string xml = XmlViewUtf8(View.Tree->Xml());
        std::vector<std::size_t> at;
        for (std::size_t pos = xml.find("<" + name + ">"); pos != std::string::npos;
             pos = xml.find("<" + name + ">", pos + 1))
            at.push_back(pos);
        return at;
    }
    std::vector<Virtualtrees::PVirtualNode> AllNodes()
    {
        std::vector<Virtualtrees::PVirtualNode> nodes;
        for (Virtualtrees::PVirtualNode node = View.Tree->GetFirst(); node;
             node = View.Tree->GetNext(node))
            nodes.push_back(node);
        return nodes;
    }

    Quorvel_ns::TXMLViewFrm View;
};

TEST_F(XMLViewFrmTest, TheFormIsLaidOutAsAToolWindowOfTwoColumns)
{
    EXPECT_EQ(View.windowTitle().toStdString(), "XML View");
    EXPECT_EQ(View.Tree->ColumnCount(), 2);
    EXPECT_EQ(XmlViewUtf8(View.Tree->ColumnText(0)), "Tree");
    EXPECT_EQ(View.Tree->ColumnWidth(0), 300);
    EXPECT_EQ(XmlViewUtf8(View.Tree->ColumnText(1)), "Value");
    EXPECT_EQ(View.Tree->ColumnWidth(1), 384);
    EXPECT_EQ(View.Tree->ValueColumn(), 1);
    EXPECT_FALSE(View.Tree->UseTextNodes);
    EXPECT_FALSE(View.Tree->HideDocumentElement);
    EXPECT_EQ(XmlViewUtf8(View.RefreshXML->GetCaption()), "Refresh");
    EXPECT_EQ(XmlViewUtf8(View.RefreshXML->GetHint()), "Refresh XML");
    EXPECT_EQ(View.RefreshXML->GetShortCut(), 116);
    EXPECT_EQ(XmlViewUtf8(View.ActCopyClipboard->GetCaption()), "Copy to Clipboard");
}

TEST_F(XMLViewFrmTest, AnObjectWithoutChildrenShowsOneElementNamedAfterItsClass)
{
    TWordNode word(nullptr, 3);
    View.Object = &word;
    View.RefreshXMLExecute();

    ASSERT_FALSE(View.Tree->Cleared());
    const std::string xml = XmlViewUtf8(View.Tree->Xml());
    // These three bytes are the UTF-8 form of the byte order mark, which must not turn up anywhere
    // in the shown text.
    EXPECT_EQ(xml.find("\xEF\xBB\xBF"), std::string::npos);
    EXPECT_EQ(ElementsNamed("TWordNode").size(), 1u) << xml;
    EXPECT_EQ(ElementsNamed("QXM").size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The number between prefix and suffix is left open.
    EXPECT_EQ(XmlViewUtf8(View.StatusText(0)).rfind("Ready (~ ", 0), 0u);
    EXPECT_NE(XmlViewUtf8(View.StatusText(0)).find(" objects)"), std::string::npos);
}

TEST_F(XMLViewFrmTest, AnObjectsChildrenAreElementsBelowIt)
{
    TValueNode node;
    node.Fill();
    View.Object = &node;
    View.RefreshXMLExecute();
    const std::vector<std::size_t> parent = ElementsNamed("TValueNode");
    // The sub-object is written under the name its owner gives it.
    const std::vector<std::size_t> child = ElementsNamed("FSub");
    ASSERT_EQ(parent.size(), 1u) << XmlViewUtf8(View.Tree->Xml());
    ASSERT_EQ(child.size(), 1u);
    // Nesting is shown by order: the child's start tag has to lie after the parent's start tag and
    // before the parent's end tag.
    const std::size_t parentEnd = XmlViewUtf8(View.Tree->Xml()).find("</TValueNode>");
    EXPECT_LT(parent[0], child[0]);
    EXPECT_LT(child[0], parentEnd);
}

TEST_F(XMLViewFrmTest, RefreshingAfterTheObjectWentChangesNothing)
{
    auto word = std::make_unique<TWordNode>(nullptr, 3);
    View.Object = word.get();
    View.RefreshXMLExecute();
    const Platform::UString xml = View.Tree->Xml();
    const Platform::UString status = View.StatusText(0);

    // The form was given a plain pointer and the object is now deleted. The refresh has to notice
    // that and keep the last document and status instead of reading the object.
    word.reset();
    View.RefreshXMLExecute();
    EXPECT_EQ(View.Tree->Xml(), xml);
    EXPECT_EQ(View.StatusText(0), status);
}

TEST_F(XMLViewFrmTest, NothingIsGeneratedWithoutAnObject)
{
    View.RefreshXMLExecute();
    EXPECT_TRUE(View.Tree->Cleared());
    EXPECT_EQ(XmlViewUtf8(View.StatusText(0)), "");
}

TEST_F(XMLViewFrmTest, CopyIsDisabledWithoutASelectionAndCopiesOnlyTheFirstSelectedNode)
{
    TValueNode node;
    node.Fill();
    View.Object = &node;
    View.RefreshXMLExecute();
    View.ActCopyClipboardUpdate();
    EXPECT_FALSE(View.ActCopyClipboard->GetEnabled());

    // Two nodes are to be selected at once, which needs the multi-select option. The changed flags
    // are then handed to the setter so that the tree applies them.
    View.Tree->SelectionOptions |= Virtualtrees::toMultiSelect;
    View.Tree->SetSelectionOptions(View.Tree->SelectionOptions);
    View.Tree->FullExpand();
    const std::vector<Virtualtrees::PVirtualNode> nodes = AllNodes();
    ASSERT_GE(nodes.size(), 3u);
    View.Tree->SetSelected(nodes[1], true);
    View.Tree->SetSelected(nodes[2], true);
    View.ActCopyClipboardUpdate();
    EXPECT_TRUE(View.ActCopyClipboard->GetEnabled());

    View.ActCopyClipboardExecute();
    // The expected text comes from the front of the tree's own selection list, so the test does
    // not presume which of the two nodes counts as first.
    const Xmltree::PNodeData first = View.Tree->GetData(View.Tree->SelectedNodes().front());
    ASSERT_NE(first, nullptr);
    const Platform::UString expected = View.Tree->GetXmlStr(first->XmlNode);
    // The clipboard starts out empty, so an empty expected text would match even if nothing had
    // been copied.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Platform::Ui::GetClipboardText(), expected);
}

TEST_F(XMLViewFrmTest, MarkupInATextStaysTextAndPullsNothingIn)
{
    TValueNode node;
    node.Fill();
    View.Object = &node;
    View.RefreshXMLExecute();
    // A document that asks for an outside entity is refused, and the shown one stays.
    const Platform::UString shown = View.Tree->Xml();
    EXPECT_ANY_THROW(
        View.Tree->SetXml(u"<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>"));
    // The text was taken before the attempt, so equality shows that the failed load replaced
    // nothing.
    EXPECT_EQ(View.Tree->Xml(), shown);
}

}  // namespace Testing
