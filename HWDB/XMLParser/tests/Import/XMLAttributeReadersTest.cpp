/*
 * Checks the functions that read an XML attribute as a number, a list of numbers or a text, with
 * "$" names and expressions resolved against the constants of a data set. The fixture fills those
 * constants and makes a recording database the global one, so that warnings can be inspected. Most
 * tests parse a one-element document and read its attribute V, with or without a type name. That
 * type name is the namespace in which short names are looked up: with "A", "$Q" means A.Q.
 */
#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <HWDB/XMLParser/Import/XMLAttributeReaders.h>
#include <Platform/Xml/XmlDocument.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Hwinfo_ns::AnyAttributeValue;
using Hwinfo_ns::GetXMLIntAttribute;
using Hwinfo_ns::GetXMLTextAttribute;
using Hwinfo_ns::GetXMLValueListAttribute;
using Hwinfo_ns::NotGivenAttributeValue;
using Hwinfo_ns::UndefinedValue;
using Platform::UString;
using Platform::Xml::TXmlNode;

using HWDBTesting::TMessageDatabase;

class XMLAttributeReadersTest : public HWDBTesting::THWDBTest
{
protected:
    XMLAttributeReadersTest()
    {
        HWDBTesting::AddDefines(DataSet.GetConsts(),
                                {{u"A.Q", 5}, {u"A.R", 6}, {u"PLAIN", 7}, {u"PORT.IN", 2}});
        // The database shares the data set's constants, so a define looked up through the global
        // database is the same one the readers find.
        Database.Defines = &DataSet.GetConsts();
        Hwinfo_ns::SetGlobalHWInfoDB(&Database);
    }
    ~XMLAttributeReadersTest() override
    {
        // The global pointer is taken back here in the body, while Database still exists; the
        // members are destroyed only afterwards.
        Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
        Hwinfo_ns::ReleaseOperatorMap();
    }

    /// The document element of the text.
    TXmlNode Element(const char* text)
    {
        // EXPECT and not ASSERT, since ASSERT needs a function that returns nothing.
        EXPECT_TRUE(Document.LoadXML(text, {})) << text;
        return Document.DocumentElement();
    }

    std::int32_t Int(const char* text, const char16_t* typeName = u"")
    {
        // The default -1 tells an absent attribute from an empty one, which reads as 0.
        return GetXMLIntAttribute(&DataSet, Element(text), u"V", -1, typeName);
    }

    std::string Dumped()
    {
        // Dump() prints to standard output, so the capture must be running before the call.
        testing::internal::CaptureStdout();
        DataSet.GetConsts().Dump();
        return testing::internal::GetCapturedStdout();
    }

    TMessageDatabase Database;
    Hwinfo_ns::THWInfoRoot DataSet;
    Platform::Xml::TXmlDocument Document;
};

TEST_F(XMLAttributeReadersTest, StarAndSlashWithAndWithoutTypeName)
{
    for (const char16_t* typeName : {u"", u"A", u"a"}) {
        SCOPED_TRACE(testing::PrintToString(UString(typeName)));
        // These two texts are compared as they stand, before any evaluation: with a blank in front
        // the star is no longer special and gives 0. The results lie at the top of the 32-bit
        // range, 2147483646 and 2147483642, so a real number of that size could not be told from
        // them.
        EXPECT_EQ(Int(R"(<E V="*"/>)", typeName), AnyAttributeValue);
        EXPECT_EQ(Int(R"(<E V="/"/>)", typeName), NotGivenAttributeValue);
        // Only the whole text is one of them.
        EXPECT_EQ(Int(R"(<E V=" *"/>)", typeName), 0);
    }
    EXPECT_EQ(AnyAttributeValue, 0x7FFFFFFE);
    EXPECT_EQ(NotGivenAttributeValue, 0x7FFFFFFA);
}

TEST_F(XMLAttributeReadersTest, AbsentAttributeGivesTheDefaultAndEmptyResults)
{
    const TXmlNode node = Element(R"(<E Other="3"/>)");
    EXPECT_EQ(GetXMLIntAttribute(&DataSet, node, u"V", 17, u""), 17);
    // The default comes back untouched, even when it is itself one of the special values.
    EXPECT_EQ(GetXMLIntAttribute(&DataSet, node, u"V", NotGivenAttributeValue, u"A"),
              NotGivenAttributeValue);
    // Filled beforehand to show that an absent attribute empties the list and does not leave old
    // values in it.
    std::vector<std::int32_t> values{1, 2};
    EXPECT_EQ(GetXMLValueListAttribute(&DataSet, node, u"V", values, u',', u""), 0);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(GetXMLTextAttribute(&DataSet, node, u"V", u"A", 0), u"");
    EXPECT_TRUE(Database.Messages.empty());
}

TEST_F(XMLAttributeReadersTest, TypedPlainNumberIsTakenAndEntersTheNamespace)
{
    // Even a plain number is first looked up in the index under its type name, and this creates
    // the namespace. The dump below therefore lists NEWSPACE with no values, and A still with two.
    EXPECT_EQ(Int(R"(<E V="12"/>)", u"NewSpace"), 12);
    EXPECT_EQ(Int(R"(<E V="-4"/>)", u"A"), -4);
    EXPECT_EQ(Int(R"(<E V="0x10"/>)", u"A"), 16);
    // The question for the number entered the unknown namespace, upper-cased, without values.
    EXPECT_EQ(Dumped(), "\nKnown constants, related to namespaces:\n"
                        "\"A\" : (2) = A.Q = 5, A.R = 6, \n"
                        "\"NEWSPACE\" : (0) = \n"
                        "\"PORT\" : (1) = PORT.IN = 2, \n"
                        "\"RESOURCE\" : (1) = PLAIN = 7, \n");
    // Without a type name a number is evaluated and the index is not asked.
    EXPECT_EQ(Int(R"(<E V="12"/>)", u""), 12);
}

TEST_F(XMLAttributeReadersTest, UntypedNumbersAreTheirExpandedTextsValues)
{
    // Plain decimal numbers are taken as written; every text answers what expanding and
    // evaluating it answers.
    const char* const texts[] = {
        "0",          "7",          "42",  "999999999", "123456789", "00",  "0123",
        "1234567890", "2147483648", "-5",  "+5",        " 5",        "5 ",  "0x1F",
        "12ab",       "",           "5+1", "(5)",       "$PLAIN",    "1,2", "Ù£"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string xml = std::string("<E V=\"") + text + "\"/>";
        const UString given = Platform::Utf8ToUString(text);
        // The expected value is computed the long way, by expanding and then evaluating, so a
        // shortcut for plain digits must agree with it at the edges too: nine digits against ten,
        // leading zeros, signs, blanks, and 2147483648, one above the 32-bit maximum.
        const std::int32_t evaluated = Hwinfo_ns::ParseExpression(
            &DataSet, Hwinfo_ns::ExpandExpressionText(&DataSet, given, u"", 0), u"", 0);
        EXPECT_EQ(Int(xml.c_str()), evaluated);
    }
    // Fixed numbers as well, because the loop would also pass if both ways were wrong alike.
    EXPECT_EQ(Int(R"(<E V="999999999"/>)"), 999999999);
    EXPECT_EQ(Int(R"(<E V="0"/>)"), 0);
}

TEST_F(XMLAttributeReadersTest, NumbersAndExpressions)
{
    struct TCase
    {
        const char* Document;
        const char16_t* TypeName;
        std::int32_t Value;
    };
    // "$A.Q * 2 + $PLAIN" is 5 * 2 + 7 = 17. "$Q" needs the type name A to be found; without it
    // the result is UndefinedValue, as for any unknown name. The $CALC text needs the longer raw
    // string delimiter, since its bracket followed by a quote would end the plain form.
    const TCase cases[] = {
        {R"(<E V="12"/>)", u"", 12},
        {R"(<E V="2 + 3 * 4"/>)", u"", 14},
        {R"(<E V="$A.Q"/>)", u"", 5},
        {R"(<E V="$A.Q * 2 + $PLAIN"/>)", u"", 17},
        {R"(<E V="$Q"/>)", u"A", 5},
        {R"(<E V="$R - $Q"/>)", u"a", 1},
        {R"(<E V="$IN"/>)", u"Port", 2},
        {R"(<E V="$Q"/>)", u"", UndefinedValue},
        {R"(<E V="$NOPE"/>)", u"A", UndefinedValue},
        {R"(<E V="ABC"/>)", u"", UndefinedValue},
        {R"x(<E V="$CALC(2*3)"/>)x", u"", 6},
        {R"(<E V=""/>)", u"", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Document);
        EXPECT_EQ(Int(c.Document, c.TypeName), c.Value);
    }
}

TEST_F(XMLAttributeReadersTest, ValueListsSplitAtTheSeparator)
{
    struct TCase
    {
        const char* Document;
        char16_t Separator;
        const char16_t* TypeName;
        std::vector<std::int32_t> Values;
    };
    // The text is split first and each piece evaluated by itself, so "$Q.$R" split at the dot
    // gives 5 and 6. An empty piece counts as 0 except at the end, where it is dropped. Where the
    // separator does not occur, "1,2" is one expression whose value is its last part, 2. An
    // unknown name spoils only its own entry.
    const TCase cases[] = {
        {R"(<E V="1,2"/>)", u',', u"", {1, 2}},
        {R"(<E V="3"/>)", u',', u"", {3}},
        {R"(<E V="$A.Q;1+1;$PLAIN"/>)", u';', u"", {5, 2, 7}},
        {R"(<E V="$Q.$R"/>)", u'.', u"A", {5, 6}},
        {R"(<E V="1,2"/>)", u';', u"", {2}},
        {R"(<E V="1,,2"/>)", u',', u"", {1, 0, 2}},
        {R"(<E V="1,"/>)", u',', u"", {1}},
        {R"(<E V=",1"/>)", u',', u"", {0, 1}},
        {R"(<E V="1,ABC"/>)", u',', u"", {1, UndefinedValue}},
        {R"(<E V=""/>)", u',', u"", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Document);
        // The old 99 must be gone afterwards: the list is replaced, not extended.
        std::vector<std::int32_t> values{99};
        EXPECT_EQ(GetXMLValueListAttribute(&DataSet, Element(c.Document), u"V", values, c.Separator,
                                           c.TypeName),
                  static_cast<std::int32_t>(c.Values.size()));
        EXPECT_EQ(values, c.Values);
    }
}

TEST_F(XMLAttributeReadersTest, TypedTextWithoutItsDefineIsReportedWithTheNode)
{
    const TXmlNode node = Element(R"(<KEY Name="$$Missing" Port="$IN" Label="$PLAIN"/>)");
    // An unknown define does not stop the read: the name still comes back with its namespace in
    // front, and one warning is recorded together with the node's XML.
    EXPECT_EQ(GetXMLTextAttribute(&DataSet, node, u"Name", u"A", 0), u"A.Missing");
    ASSERT_EQ(Database.Messages.size(), 1u);
    EXPECT_EQ(Database.Messages[0],
              u"Warning: Attribute 'Name' Unknown element referenced:  \"A.Missing\" ");
    EXPECT_EQ(Database.NodeXml[0], u"<KEY Name=\"$$Missing\" Port=\"$IN\" Label=\"$PLAIN\"/>");

    // A define that exists, in any case of its namespace, is answered without a message.
    EXPECT_EQ(GetXMLTextAttribute(&DataSet, node, u"Port", u"Port", 0), u"Port.IN");
    // Still the one message from the first read. The answer also keeps the type name's spelling,
    // Port.IN, although the define is PORT.IN.
    EXPECT_EQ(Database.Messages.size(), 1u);
}

TEST_F(XMLAttributeReadersTest, UntypedTextIsExpandedWithTheFlags)
{
    const TXmlNode node = Element(R"x(<E Label="Unit $CALC(2*3)" Plain="$$Name"/>)x");
    EXPECT_EQ(GetXMLTextAttribute(&DataSet, node, u"Label", u"", 0), u"Unit 6");
    // With this flag the function call stays in the text as written and is not replaced by its
    // result 6.
    EXPECT_EQ(GetXMLTextAttribute(&DataSet, node, u"Label", u"", Hwinfo_ns::spfNoFunctions),
              u"Unit $CALC(2*3)");
    // Without a type name there is no namespace to put in front, so the "$$" text stays as it is
    // and no define is looked for.
    EXPECT_EQ(GetXMLTextAttribute(&DataSet, node, u"Plain", u"", 0), u"$$Name");
    EXPECT_TRUE(Database.Messages.empty());
}

TEST_F(XMLAttributeReadersTest, AttributeNamesAreFoundInAnyCase)
{
    const TXmlNode node = Element(R"(<E vAlUe="4" LABEL="x" List="1,2"/>)");
    for (const char16_t* name : {u"value", u"VALUE", u"VaLuE"}) {
        SCOPED_TRACE(testing::PrintToString(UString(name)));
        EXPECT_EQ(GetXMLIntAttribute(&DataSet, node, name, -1, u""), 4);
        // Asked with a type name too, because such a read also goes through the namespace index.
        EXPECT_EQ(GetXMLIntAttribute(&DataSet, node, name, -1, u"A"), 4);
    }
    EXPECT_EQ(GetXMLTextAttribute(&DataSet, node, u"label", u"", 0), u"x");
    std::vector<std::int32_t> values;
    EXPECT_EQ(GetXMLValueListAttribute(&DataSet, node, u"LIST", values, u',', u""), 2);
}

TEST_F(XMLAttributeReadersTest, ContextOutsideAnyDataSetStillReads)
{
    // Neither a global database nor a data set is there now. Plain numbers still read, and the
    // text still gets its namespace in front.
    Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
    const TXmlNode node = Element(R"(<E V="7" Name="X"/>)");
    EXPECT_EQ(GetXMLIntAttribute(nullptr, node, u"V", -1, u"A"), 7);
    EXPECT_EQ(GetXMLIntAttribute(nullptr, node, u"V", -1, u""), 7);
    EXPECT_EQ(GetXMLTextAttribute(nullptr, node, u"Name", u"A", 0), u"A.X");
    // An empty node is treated like one without the attribute and gives the default.
    EXPECT_EQ(GetXMLIntAttribute(&DataSet, TXmlNode(), u"V", -1, u""), -1);
}

}  // namespace
