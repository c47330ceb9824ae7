// The XSLT layer: parameters as literal texts, where a stylesheet fails to load, and the
// operations a stylesheet may not run.

#include <Platform/Xml/XmlDocument.h>
#include <Platform/Xml/XsltProcessor.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

using Platform::UString;
using namespace Platform::Xml;

namespace {

const TLoadPolicy XsltNoDtd{};

constexpr std::string_view XsltInput = "<?xml version=\"1.0\"?><root><item name=\"a\"/></root>";

std::string Stylesheet(std::string_view body, std::string_view extra = {})
{
    return std::string("<?xml version=\"1.0\"?>\n"
                       "<xsl:stylesheet version=\"1.0\" "
                       "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"")
           + std::string(extra) + ">\n<xsl:output method=\"text\"/>\n" + std::string(body)
           + "\n</xsl:stylesheet>\n";
}

// GoogleTest builds a new fixture for each test, so a stylesheet or parameter set in one test is
// not there in the next.
class XsltProcessorTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
    // input document.
    void SetUp() override { ASSERT_TRUE(InputDoc.LoadXML(XsltInput, XsltNoDtd)); }
    // Returns false for text that is not well-formed as well as for a document the processor does
    // not accept. Only in the second case has the processor been asked, so only then does its
    // ParseError tell about this text.
    bool Load(const std::string& text)
    {
        if (!StyleDoc.LoadXML(text, XsltNoDtd))
            return false;
        return Processor.LoadStylesheet(StyleDoc);
    }

    // Members are destroyed in reverse order, so the processor goes first, while both documents
    // still exist.
    TXmlDocument InputDoc;
    TXmlDocument StyleDoc;
    TXsltProcessor Processor;
};

TEST_F(XsltProcessorTest, AParameterReachesTheStylesheetAsText)
{
    ASSERT_TRUE(Load(Stylesheet("<xsl:param name=\"Scale\"/>\n"
                                "<xsl:template match=\"/\">"
                                "<xsl:value-of select=\"$Scale\"/>|"
                                "<xsl:value-of select=\"root/item/@name\"/></xsl:template>")));
    // Takes the place of whatever the stylesheet gives for the parameter. Adding the same name
    // again below replaces the value, and the loaded stylesheet is used a second time without
    // loading it anew.
    Processor.AddParameter(u"Scale", u"0.47");
    ASSERT_TRUE(Processor.Transform(InputDoc));
    EXPECT_EQ(Processor.OutputUtf8(), "0.47|a");
    // A value is never an expression, whatever quotes it holds.
    Processor.AddParameter(u"Scale", u"1 + 2 'x' \"y\"");
    ASSERT_TRUE(Processor.Transform(InputDoc));
    EXPECT_EQ(Processor.Output(), u"1 + 2 'x' \"y\"|a");
}

TEST_F(XsltProcessorTest, QuotingPicksTheDelimiterTheTextLacks)
{
    EXPECT_EQ(TXsltProcessor::QuoteXPathLiteral("a\"b"), "'a\"b'");
    EXPECT_EQ(TXsltProcessor::QuoteXPathLiteral("a'b"), "\"a'b\"");
    // An XPath 1.0 literal has no escape for its own delimiter, so a text with both kinds of
    // quotes is cut at the apostrophe and joined by concat: 'a', then the apostrophe in double
    // quotes, then 'b"c' in single ones.
    EXPECT_EQ(TXsltProcessor::QuoteXPathLiteral("a'b\"c"), "concat('a',\"'\",'b\"c')");
}

TEST_F(XsltProcessorTest, ABrokenStylesheetGivesItsLineAndColumn)
{
    // Not well-formed: the document's load says where.
    EXPECT_FALSE(StyleDoc.LoadXML("<?xml version=\"1.0\"?>\n<r>\n  <a></b>\n", XsltNoDtd));
    EXPECT_NE(StyleDoc.ParseError().ErrorCode, 0);
    EXPECT_EQ(StyleDoc.ParseError().Line, 3);
    EXPECT_GT(StyleDoc.ParseError().LinePos, 0);
    // Well-formed but no stylesheet the compiler takes: the processor says where.
    EXPECT_FALSE(Load(Stylesheet("<xsl:template match=\"/\">\n<xsl:value-of/>\n"
                                 "</xsl:template>")));
    const TParseError& error = Processor.ParseError();
    EXPECT_NE(error.ErrorCode, 0);
    EXPECT_FALSE(error.Reason.empty());
    EXPECT_EQ(error.Line, 5) << Platform::UStringToUtf8(error.Reason);
    EXPECT_EQ(error.SrcText, u"<xsl:value-of/>");
    // After a failed load the processor holds no stylesheet, and a transform fails instead of
    // running anything.
    EXPECT_FALSE(Processor.HasStylesheet());
    EXPECT_FALSE(Processor.Transform(InputDoc));
}

TEST_F(XsltProcessorTest, AFileWriteIsRefused)
{
    const std::filesystem::path target =
        std::filesystem::temp_directory_path() / "qxm_xslt_refused_write.txt";
    // Removes what an earlier run may have left, so that the check for the file afterwards speaks
    // about this run alone.
    std::filesystem::remove(target);
    // Declaring exsl as an extension prefix makes exsl:document an instruction; otherwise it would
    // be copied as an ordinary element. The stylesheet itself loads without complaint.
    ASSERT_TRUE(Load(Stylesheet("<xsl:template match=\"/\"><exsl:document href=\"" + target.string()
                                    + "\" method=\"text\">written</exsl:document>done"
                                      "</xsl:template>",
                                " xmlns:exsl=\"http://exslt.org/common\" "
                                "extension-element-prefixes=\"exsl\"")));
    // The refusal comes when the instruction is carried out: the whole transform fails, even
    // though the text after the instruction would need no file.
    EXPECT_FALSE(Processor.Transform(InputDoc));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(Processor.TransformErrors().empty());
}

TEST_F(XsltProcessorTest, ANetworkReadIsRefused)
{
    ASSERT_TRUE(
        Load(Stylesheet("<xsl:template match=\"/\">"
                        "<xsl:value-of select=\"count(document('http://127.0.0.1:9/x.xml'))\"/>"
                        "</xsl:template>")));
    // The document() call is evaluated during the transform, so here too loading succeeds and
    // running fails. The error list must say something, because a connection that merely yielded
    // no nodes could otherwise look like a count of zero.
    EXPECT_FALSE(Processor.Transform(InputDoc));
    EXPECT_FALSE(Processor.TransformErrors().empty());
}

}  // namespace
