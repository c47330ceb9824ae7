/*
 * Covers THWRelation and THWRelations, which map a keyword to an ordered list of terms. RELATION
 * elements go through the data set's import, which normalises key and terms and files them under
 * the hash of the key; the tests then read them back by key, by hash or through an object list.
 * Terms resolve to numbers through the constants of the data set, which the fixture makes
 * reachable by a global database pointer. The later tests add terms or build relations directly,
 * to check logging, the length limit, number conversion and the stored bytes.
 */
#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <HWDB/XMLParser/Parts/HWRelation.h>
#include <HWDB/XMLParser/Parts/HWRelations.h>
#include <Platform/Xml/XmlDocument.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Hwinfo_ns::HashText;
using Hwinfo_ns::THWRelation;
using Hwinfo_ns::THWRelations;
using Platform::UString;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::WriteBytes;

// Collects the captions of a key's terms in the order they are stored, with duplicates kept. An
// unknown key gives an empty vector.
std::vector<UString> TermsOf(const THWRelations& relations, const char16_t* key)
{
    Bo_ns::TObjectsList list;
    (void)relations.GetKeyTerms(key, &list);
    std::vector<UString> terms;
    for (const Bo_ns::TListObject& element : list)
        terms.push_back(element.GetCaption());
    return terms;
}

/// A data set whose relations are imported from small documents.
class HWRelationTest : public HWDBTesting::THWDBTest
{
protected:
    HWRelationTest()
    {
        HWDBTesting::AddDefines(DataSet.GetConsts(), {{u"NS.A", 5}, {u"NS.B", 6}});
        // The database does not own the constants; it points at those of DataSet, so both have to
        // live in the same fixture. The constants give the terms NS.A and NS.B the values 5 and 6.
        Database.Defines = &DataSet.GetConsts();
        Hwinfo_ns::SetGlobalHWInfoDB(&Database);
    }
    ~HWRelationTest() override
    {
        // The global pointer is cleared in the destructor's body, before the members are
        // destroyed, so it never outlives the database it refers to.
        Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
        Hwinfo_ns::ReleaseOperatorMap();
    }

    /// Imports every RELATION element of the document into the data set.
    void Import(const char* text)
    {
        Platform::Xml::TXmlDocument document;
        // A document that fails to load ends only this helper. The calling test goes on and fails
        // at its own checks.
        ASSERT_TRUE(document.LoadXML(text, {})) << text;
        // Walks just the direct children of the root, in document order, which fixes the order of
        // the terms.
        for (Platform::Xml::TXmlNode node = document.DocumentElement().FirstChildElement(); node;
             node = node.NextSiblingElement())
            DataSet.AddRelation(node);
    }

    THWRelations& Relations() { return DataSet.GetRelations(); }

    HWDBTesting::TFakeDatabase Database;
    Hwinfo_ns::THWInfoRoot DataSet;
};

TEST_F(HWRelationTest, NamespaceTermsAreTrimmedWithoutDollarsAndUpperCased)
{
    Import(R"(<X><RELATION namespace="ns" key="k" terms="a, $b ,c"/></X>)");
    ASSERT_EQ(Relations().Size(), 1u);
    // The relation's id is the hash of the upper-cased key, so 'k' in the document is found under
    // the hash of K.
    const THWRelation* relation = Relations().GetRelation(HashText(u"K"));
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(relation->GetID(), 0x52548431u);
    UString keyword;
    EXPECT_TRUE(relation->GetKeyword(keyword));
    EXPECT_EQ(keyword, u"K");
    EXPECT_EQ(relation->GetName(), u"Relations to K");
    // Taking ' $b ' through the steps: trimmed to '$b', stripped to 'b', prefixed with the
    // namespace and upper-cased to NS.B.
    EXPECT_EQ(TermsOf(Relations(), u"k"), (std::vector<UString>{u"NS.A", u"NS.B", u"NS.C"}));
}

TEST_F(HWRelationTest, PiecesBetweenCommas)
{
    struct TCase
    {
        const char* Document;
        std::vector<UString> Terms;
    };
    // An empty piece counts as a term unless it is the last: 'a,,b' keeps its middle and ',a' its
    // start, while 'a,' ends after A. With a namespace the empty piece becomes 'N.'. Blanks are
    // trimmed before the dollars go, so '$ b' keeps the blank behind its dollar.
    const TCase cases[] = {
        {R"(<X><RELATION key="k" terms="a,,b"/></X>)", {u"A", u"", u"B"}},
        {R"(<X><RELATION key="k" terms="a,"/></X>)", {u"A"}},
        {R"(<X><RELATION key="k" terms=",a"/></X>)", {u"", u"A"}},
        {R"(<X><RELATION namespace="n" key="k" terms="a,,b"/></X>)", {u"N.A", u"N.", u"N.B"}},
        {R"(<X><RELATION key="k" terms="$$a, $ b"/></X>)", {u"A", u" B"}},
        {R"(<X><RELATION key="k" terms=""/></X>)", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Document);
        // All cases use the same key, and an import adds to an existing relation, so the terms of
        // the case before must go first.
        Relations().Clear();
        Import(c.Document);
        EXPECT_EQ(TermsOf(Relations(), u"K"), c.Terms);
        // A relation comes into being with its first term; an empty terms attribute leaves none
        // behind.
        EXPECT_EQ(Relations().Size(), c.Terms.empty() ? 0u : 1u);
    }
}

TEST_F(HWRelationTest, SameKeyInAnotherCaseAddsToTheSameRelation)
{
    Import(R"(<X><RELATION key="Key" terms="a,b"/><RELATION key="kEY" terms="b,c"/></X>)");
    ASSERT_EQ(Relations().Size(), 1u);
    EXPECT_EQ(Relations().GetByIndex(0)->GetID(), 0x13EE151Eu);
    // The second element's terms are appended as they come: B appears twice because duplicates are
    // not filtered.
    EXPECT_EQ(TermsOf(Relations(), u"key"), (std::vector<UString>{u"A", u"B", u"B", u"C"}));
}

TEST_F(HWRelationTest, KeysOfOneHashShareTheRelationOfTheFirst)
{
    // Two keys whose CRC-32 is 0x7254521A.
    ASSERT_EQ(HashText(u"GXMXERN"), HashText(u"HNQGPNJ"));
    Import(R"(<X><RELATION key="gxmxern" terms="a"/><RELATION key="hnqgpnj" terms="b"/></X>)");
    ASSERT_EQ(Relations().Size(), 1u);
    UString keyword;
    (void)Relations().GetRelation(0x7254521A)->GetKeyword(keyword);
    // Relations are told apart by hash alone. The second key lands in the relation of the first,
    // whose keyword stays, and a lookup by either key returns the terms of both.
    EXPECT_EQ(keyword, u"GXMXERN");
    EXPECT_EQ(TermsOf(Relations(), u"HNQGPNJ"), (std::vector<UString>{u"A", u"B"}));
}

TEST_F(HWRelationTest, MissingAttributesCollectUnderTheEmptyKeyword)
{
    Import(R"(<X><RELATION terms="a"/><RELATION/></X>)");
    ASSERT_EQ(Relations().Size(), 1u);
    // A missing key acts as the empty text, whose hash is 0, so the relation has id 0.
    const THWRelation* relation = Relations().GetRelation(0);
    ASSERT_NE(relation, nullptr);
    // The second element has no terms and adds nothing, so the count stays at one.
    EXPECT_EQ(relation->GetTermCount(), 1u);
    EXPECT_EQ(relation->GetName(), u"Relations to ");
}

TEST_F(HWRelationTest, TermsKeepTheirDollarFunctions)
{
    // The raw string needs the delimiter x because the text itself contains a closing parenthesis
    // followed by a quote, which would end a plain one.
    Import(R"x(<X><RELATION key="$CALC(1+1)" terms="$CALC(1+2)"/></X>)x");
    // The key is expanded, the terms are not.
    ASSERT_EQ(Relations().Size(), 1u);
    UString keyword;
    (void)dynamic_cast<THWRelation*>(Relations().GetByIndex(0))->GetKeyword(keyword);
    EXPECT_EQ(keyword, u"2");
    // The term loses its dollar like any other but is otherwise kept as text, while the key was
    // worked out to 1 + 1 = 2.
    EXPECT_EQ(Relations().GetFirstTerm(u"2"), u"CALC(1+2)");
}

TEST_F(HWRelationTest, HasTermUpperCasesKeyAndTerm)
{
    Import(R"(<X><RELATION namespace="ns" key="k" terms="a, $b ,c"/></X>)");
    EXPECT_TRUE(Relations().HasTerm(u"k", u"ns.a"));
    EXPECT_TRUE(Relations().HasTerm(u"K", u"NS.C"));
    EXPECT_FALSE(Relations().HasTerm(u"k", u"ns.d"));
    // The term has to be given with its namespace, since that is how it is stored; the short form
    // does not match.
    EXPECT_FALSE(Relations().HasTerm(u"k", u"a"));
    EXPECT_FALSE(Relations().HasTerm(u"other", u"ns.a"));
}

TEST_F(HWRelationTest, TermsAndFirstTermWithoutListOrTerms)
{
    Import(R"(<X><RELATION key="k" terms="a,b,c"/></X>)");
    // A null list is allowed and turns the call into a plain count.
    EXPECT_EQ(Relations().GetTerms(HashText(u"K"), nullptr), 3u);
    EXPECT_EQ(Relations().GetKeyTerms(u"k", nullptr), 3u);
    EXPECT_EQ(Relations().GetFirstTerm(u"k"), u"A");

    Bo_ns::TObjectsList untouched;
    // The element put in beforehand shows that a lookup without result neither clears the list nor
    // adds to it.
    untouched.Add(Bo_ns::TListObject(7, u"kept", 0));
    EXPECT_EQ(Relations().GetKeyTerms(u"missing", &untouched), 0u);
    EXPECT_EQ(untouched.Count(), 1u);
    EXPECT_EQ(Relations().GetFirstTerm(u"missing"), u"");

    // A relation without terms, as a read under bffValuesOnly leaves it.
    auto* empty = dynamic_cast<THWRelation*>(Relations().Insert(Bo_ns::END));
    ASSERT_NE(empty, nullptr);
    (void)empty->SetID(HashText(u"E"), 0);
    empty->SetKeyword(u"E");
    EXPECT_EQ(Relations().GetFirstTerm(u"e"), u"");
    EXPECT_EQ(Relations().GetKeyTerms(u"e", &untouched), 0u);
    EXPECT_EQ(untouched.Count(), 1u);
    // Asking for the empty term must not succeed just because the relation has no terms, even
    // though GetFirstTerm returns an empty text for it.
    EXPECT_FALSE(Relations().HasTerm(u"e", u""));
}

TEST_F(HWRelationTest, TermsAreListedWithTheirValues)
{
    Import(R"(<X><RELATION key="k" terms="ns.a~3, ns.b, ns.zz~3, ns.a~ns.b, ns.b~zz"/></X>)");
    Bo_ns::TObjectsList list(u"terms", nullptr);
    list.Add(Bo_ns::TListObject(1, u"before", 0));
    // The result is the number of terms added, not the length of the list, which already held one
    // element.
    EXPECT_EQ(Relations().GetKeyTerms(u"K", &list), 5u);
    struct TRow
    {
        std::int32_t ID;
        const char16_t* Caption;
        std::int32_t Data;
    };
    // The part before the tilde gives the ID and the part after it the data, so NS.A~NS.B yields 5
    // and 6. Without a tilde the data is 0. An unknown first part gives 0x7FFFFFFA and sets the
    // data to 0 even with '~3' behind it; an unknown second part also gives 0. The caption keeps
    // the whole term.
    const TRow rows[] = {
        {1, u"before", 0},           {5, u"NS.A~3", 3},    {6, u"NS.B", 0},
        {0x7FFFFFFA, u"NS.ZZ~3", 0}, {5, u"NS.A~NS.B", 6}, {6, u"NS.B~ZZ", 0},
    };
    ASSERT_EQ(list.Count(), 6u);
    const THWRelation* relation = Relations().GetRelation(HashText(u"K"));
    for (std::uint32_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].GetID(), rows[i].ID);
        EXPECT_EQ(list[i].GetCaption(), rows[i].Caption);
        EXPECT_EQ(list[i].GetData(), rows[i].Data);
        // The first element was added by the test itself and holds no term value.
        if (i == 0)
            continue;
        // Each element holds the term's own string value.
        auto* value = dynamic_cast<Bo_ns::TBVarString2*>(list[i].GetObject<Bo_ns::IQXMClass>());
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetText(), rows[i].Caption);
    }
    EXPECT_NE(relation, nullptr);
}

TEST_F(HWRelationTest, AddingATermIsLogged)
{
    // The capture must be in place before the term is added, or the message would be missed.
    TCapturedFormatter log{u"-debug:0x2006"};
    (void)Relations().AddKeyTerm(u"KEY", u"T1");
    EXPECT_EQ(log.LinesWith(u"Added KeyValue KEY term=T1").size(), 1u);
}

TEST_F(HWRelationTest, LongTermsAreCut)
{
    const UString longTerm(300, u'X');
    THWRelation* relation = Relations().AddKeyTerm(u"K", longTerm);
    ASSERT_NE(relation, nullptr);
    // Of 300 characters the first 255 are kept, the most that a one-byte length, as the stored
    // terms carry, can express.
    EXPECT_EQ(relation->GetFirstTerm(), UString(255, u'X'));
}

TEST_F(HWRelationTest, KeywordValueIsADecimalInteger)
{
    struct TCase
    {
        const char16_t* Keyword;
        bool Converts;
        std::int32_t Value;
    };
    const TCase cases[] = {
        {u"12", true, 12}, {u"-7", true, -7},  {u"0x10", false, 99},
        {u"", false, 99},  {u"1A", false, 99}, {u"1-2", false, 99},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Keyword)));
        THWRelation relation(nullptr);
        relation.SetKeyword(c.Keyword);
        // The start value 99 is one that no case converts to, so it shows that a failed conversion
        // leaves the caller's variable alone.
        std::int32_t value = 99;
        // Only a whole decimal number with an optional leading minus converts. Hex notation,
        // trailing letters, a sign in the middle and the empty text are refused.
        EXPECT_EQ(relation.GetKeywordValue(value), c.Converts);
        EXPECT_EQ(value, c.Value);
    }
}

TEST_F(HWRelationTest, StoredFormIsTheKeywordThenTheTerms)
{
    (void)Relations().AddKeyTerm(u"K", u"A");
    (void)Relations().AddKeyTerm(u"K", u"BC");
    THWRelation& relation = *Relations().GetRelation(0x52548431);
    // The test filter's blocks: {u32 id, u32 option, u32 body size}, big-endian, then the body.
    const TBytes values = {
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02,  // "Values"
        0x01, 'K',                                                               // "Keyword"
    };
    // The body size 0x1F is 31: 14 bytes for the values block (12 of header, 2 of keyword) and 17
    // for the terms block (12 and 5).
    TBytes expected = {0x52, 0x54, 0x84, 0x31, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F};
    expected.insert(expected.end(), values.begin(), values.end());
    // The block carries no count of terms. Its body size of 5 covers two texts with their length
    // bytes, 2 + 3.
    const TBytes terms = {
        0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05,  // "&Terms"
        0x01, 'A',                                                               // "Term"
        0x02, 'B',  'C',                                                         // "Term"
    };
    expected.insert(expected.end(), terms.begin(), terms.end());
    const TBytes bytes = WriteBytes(relation);
    EXPECT_EQ(bytes, expected);
    // The database's own filter must agree with the test filter byte for byte.
    EXPECT_EQ(WriteBytes(relation, HWDBTesting::Binary32Maker()), expected);

    THWRelation read(nullptr);
    ASSERT_EQ(ReadBytes(bytes, read), Bo_ns::frOk);
    EXPECT_EQ(read.GetID(), 0x52548431u);
    EXPECT_EQ(read.GetName(), u"Relations to K");
    EXPECT_EQ(read.GetTermCount(), 2u);
    EXPECT_TRUE(read.HasTerm(u"BC"));

    // Values only: the keyword without its terms, and a read gives a relation without terms.
    TBytes valuesOnly = {0x52, 0x54, 0x84, 0x31, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0E};
    // With the terms block left out, the outer body size shrinks from 0x1F to 0x0E, the 14 bytes
    // of the values block.
    valuesOnly.insert(valuesOnly.end(), values.begin(), values.end());
    const auto onlyValues = Testing::TestFilterMaker(Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly);
    EXPECT_EQ(WriteBytes(relation, onlyValues), valuesOnly);
    EXPECT_EQ(
        WriteBytes(relation, HWDBTesting::Binary32Maker(Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
        valuesOnly);
    THWRelation keywordOnly(nullptr);
    // A missing terms block is no error: the read succeeds and the keyword alone restores the
    // name.
    ASSERT_EQ(ReadBytes(valuesOnly, keywordOnly), Bo_ns::frOk);
    EXPECT_EQ(keywordOnly.GetName(), u"Relations to K");
    EXPECT_EQ(keywordOnly.GetTermCount(), 0u);
}

}  // namespace
