/*
 * Pins down how a collection of named 32-bit constants stores, finds, groups and prints its
 * entries. Each test starts with an empty collection, and those that need entries fill it through
 * AddDefines, which appends them and then builds the namespace index anew. Lookups by name read
 * the entries themselves, while lookups by namespace and value read the index. The two are kept
 * apart, so the index can still answer for a define that the collection has lost. Log output is
 * checked through a captured formatter, the whole index through the text that Dump prints.
 */
#include "HWDBTest.h"

#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWDefines.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using HWDBTesting::AddDefines;
using Hwinfo_ns::THWDefine;
using Hwinfo_ns::THWDefines;
using Platform::UString;

class HWDefinesTest : public HWDBTesting::THWDBTest
{
protected:
    THWDefines Defines{nullptr, 3, u"Const"};

    // The index counts defines in the order they were added and must be below Size(), because the
    // result is dereferenced unchecked. An entry of another class would throw std::bad_cast.
    THWDefine& At(std::uint32_t index)
    {
        return dynamic_cast<THWDefine&>(*Defines.GetByIndex(index));
    }

    std::string Dumped()
    {
        // Dump prints to stdout, so the capture has to begin before it and be fetched right after;
        // googletest allows only one stdout capture at a time.
        testing::internal::CaptureStdout();
        Defines.Dump();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(HWDefinesTest, NameIsTheKeyAndTheIDItsHash)
{
    AddDefines(Defines, {{u"$$a.x", 1}});
    EXPECT_EQ(At(0).GetValName(), u"A.X");
    EXPECT_EQ(At(0).GetID(), Hwinfo_ns::HashName(u"A.X"));
    // The literal pins the hash function itself. The line above would still pass if the hash
    // changed, since both of its sides would change together.
    EXPECT_EQ(At(0).GetID(), 0x4749773Bu);
}

TEST_F(HWDefinesTest, LookUpsByName)
{
    AddDefines(Defines, {{u"A.X", 1}, {u"A.NONE", 0x7FFFFFFF}, {u"PLAIN", 0xFFFFFFFB}});
    // The value 0x7FFFFFFF marks a define that exists but is not defined, though GetValue still
    // returns it. Values come back signed, so 0xFFFFFFFB reads as -5. A missing name gives 0,
    // which a caller can tell from a stored 0 only through Exists. "X" finds nothing, as the
    // namespace is part of the key.
    struct TCase
    {
        const char16_t* Name;
        bool Exists;
        bool IsDefined;
        std::int32_t Value;
    };
    const TCase cases[] = {
        {u"A.X", true, true, 1},    {u"$$a.x", true, true, 1},
        {u"a.X", true, true, 1},    {u"A.NONE", true, false, 0x7FFFFFFF},
        {u"plain", true, true, -5}, {u"A.Y", false, false, 0},
        {u"X", false, false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Name)));
        EXPECT_EQ(Defines.Exists(c.Name), c.Exists);
        EXPECT_EQ(Defines.IsDefined(c.Name), c.IsDefined);
        EXPECT_EQ(Defines.GetValue(c.Name), c.Value);
    }
}

TEST_F(HWDefinesTest, NamesBeginningWithAStarExistEvenInAnEmptyCollection)
{
    for (const char16_t* name : {u"*", u"*A.X", u"**"}) {
        SCOPED_TRACE(testing::PrintToString(UString(name)));
        EXPECT_TRUE(Defines.Exists(name));
        EXPECT_TRUE(Defines.IsDefined(name));
    }
    // Only a star in the very first place counts. "A*" is looked up like any other name, and "$*"
    // fails too, so the star is tested on the name as given, before dollars are dropped.
    EXPECT_FALSE(Defines.Exists(u"A*"));
    EXPECT_FALSE(Defines.Exists(u"$*"));
}

TEST_F(HWDefinesTest, MissingNameLogsOnceForEachCall)
{
    TCapturedFormatter log{u"-debug:0x1000"};
    AddDefines(Defines, {{u"A.X", 1}});
    // The message drops the dollars but keeps the case as given. A miss is not remembered, so
    // asking again logs again, and the hit in between logs nothing.
    EXPECT_EQ(Defines.GetValue(u"$$Missing.One"), 0);
    EXPECT_EQ(Defines.GetValue(u"A.X"), 1);
    EXPECT_EQ(Defines.GetValue(u"$$Missing.One"), 0);
    EXPECT_EQ(log.TailsFrom("CONST"), (std::vector<std::string>{
                                          "CONST \"Missing.One\" not defined!\n",
                                          "CONST \"Missing.One\" not defined!\n",
                                      }));
}

TEST_F(HWDefinesTest, MissingNameIsNotLoggedOutsideItsCategory)
{
    // This mask lacks the bit 0x1000 under which the test above received its messages; the lookup
    // still answers 0.
    TCapturedFormatter log{u"-debug:0x2006"};
    EXPECT_EQ(Defines.GetValue(u"A.X"), 0);
    EXPECT_TRUE(log.TailsFrom("CONST").empty());
}

TEST_F(HWDefinesTest, NamespaceIndex)
{
    AddDefines(Defines, {{u"A.X", 1}, {u"A.Y", 1}, {u"A.B.C", 2}, {u"PLAIN", 7}, {u".DOT", 9}});
    // The index files a define under the part before its first dot: A.B.C is found under "A" and
    // not under "A.B". A name without a dot goes under RESOURCE, and asking for the empty
    // namespace means RESOURCE as well. A miss gives the text ID_UNDEFINED, never an empty one.
    struct TCase
    {
        const char16_t* NameSpace;
        std::uint32_t Value;
        const char16_t* Text;
    };
    const TCase cases[] = {
        {u"a", 1, u"A.Y"},  // of two defines of one value the later wins
        {u"A", 2, u"A.B.C"},        {u"A.B", 2, u"ID_UNDEFINED"}, {u"", 7, u"PLAIN"},
        {u"RESOURCE", 7, u"PLAIN"}, {u"resource", 7, u"PLAIN"},   {u"A", 7, u"ID_UNDEFINED"},
        {u"", 9, u"ID_UNDEFINED"},  // an empty namespace is filed nowhere
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.NameSpace)) + " " + std::to_string(c.Value));
        EXPECT_EQ(Defines.GetDefineText(c.NameSpace, c.Value), c.Text);
    }
    EXPECT_TRUE(Defines.HasValue(u"a", 2));
    EXPECT_TRUE(Defines.HasValue(u"RESOURCE", 7));
    EXPECT_FALSE(Defines.HasValue(u"A", 7));
}

TEST_F(HWDefinesTest, IsInNamespace)
{
    AddDefines(Defines, {{u"A.B.C", 1}, {u"PLAIN", 2}, {u"AB.C", 3}, {u".X", 4}, {u"A", 5}});
    // Unlike the index, this reads the define's own name: the namespace must match from the start
    // and be followed by a dot. So A.B.C is in "A.B", AB.C is not in "A", and no name is in
    // itself. A name without a dot belongs to "" and not to RESOURCE, the reverse of how it is
    // filed.
    struct TCase
    {
        std::uint32_t Index;
        const char16_t* NameSpace;
        bool In;
    };
    const TCase cases[] = {
        // The whole namespace begins the name, dots within included.
        {0, u"a", true},      {0, u"A", true},    {0, u"a.b", true},       {0, u"A.B", true},
        {0, u"A.B.C", false}, {0, u"B.C", false}, {0, u"", false},         {0, u"AB", false},
        {0, u"A.", false},    {1, u"", true},     {1, u"RESOURCE", false}, {1, u"PLAIN", false},
        {2, u"A", false},     {2, u"ab", true},   {3, u"", true},          {3, u"X", false},
        {4, u"A", false},     {4, u"", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.NameSpace)) + " " + std::to_string(c.Index));
        EXPECT_EQ(At(c.Index).IsInNamespace(c.NameSpace), c.In);
    }
}

TEST_F(HWDefinesTest, DumpListsTheIndexInOrder)
{
    AddDefines(Defines, {{u"B.Y", 2}, {u"PLAIN", 0xFFFFFFFF}, {u"B.X", 1}, {u"A.Z", 3}});
    // Namespaces come sorted by name and the entries within one by value, whatever the order of
    // adding: B.Y was added first but follows B.X. The number in parentheses counts the entries.
    EXPECT_EQ(Dumped(), "\nKnown constants, related to namespaces:\n"
                        "\"A\" : (1) = A.Z = 3, \n"
                        "\"B\" : (2) = B.X = 1, B.Y = 2, \n"
                        "\"RESOURCE\" : (1) = PLAIN = -1, \n");
}

TEST_F(HWDefinesTest, NamespacesThatComeBackKeepEveryDefine)
{
    // The index tries the namespace of the define before first.
    AddDefines(Defines, {{u"A.X", 1},
                         {u"B.X", 1},
                         {u"A.Y", 2},
                         {u"PLAIN", 3},
                         {u".DOT", 4},
                         {u"A.Z", 3},
                         {u"OTHER", 5},
                         {u"AB.W", 6},
                         {u"A.V", 7}});
    // A.V comes right after AB.W and must still go to "A", although the two namespaces begin
    // alike. The value 4 of .DOT appears nowhere, so it did not slip into the namespace used
    // before it.
    EXPECT_EQ(Dumped(), "\nKnown constants, related to namespaces:\n"
                        "\"A\" : (4) = A.X = 1, A.Y = 2, A.Z = 3, A.V = 7, \n"
                        "\"AB\" : (1) = AB.W = 6, \n"
                        "\"B\" : (1) = B.X = 1, \n"
                        "\"RESOURCE\" : (2) = PLAIN = 3, OTHER = 5, \n");
}

TEST_F(HWDefinesTest, AnIndexingAgainKeepsWhatWasFiledAndTheLaterWins)
{
    // Every indexing walks the whole list again, and entries of defines that went stay.
    AddDefines(Defines, {{u"A.X", 2}, {u"A.W", 9}, {u"B.X", 1}});
    // Takes out A.W, the second define, while its index entry under value 9 stays. The next
    // indexing walks A.X, B.X, A.Y, A.Z, B.Y, A.V: A.Y replaces A.X at value 2, and B.Y replaces
    // B.X at value 1.
    Defines.Delete(1u);
    AddDefines(Defines, {{u"A.Y", 2}, {u"A.Z", 1}, {u"B.Y", 1}, {u"A.V", 5}});
    EXPECT_EQ(Dumped(), "\nKnown constants, related to namespaces:\n"
                        "\"A\" : (4) = A.Z = 1, A.Y = 2, A.V = 5, A.W = 9, \n"
                        "\"B\" : (1) = B.Y = 1, \n");
    EXPECT_EQ(Defines.GetDefineText(u"A", 9), u"A.W");
    EXPECT_TRUE(Defines.HasValue(u"b", 1));
    EXPECT_FALSE(Defines.HasValue(u"B", 2));
}

TEST_F(HWDefinesTest, UnknownNamespaceAskedForIsDumpedWithoutEntries)
{
    AddDefines(Defines, {{u"A.X", 1}});
    // The question itself enters the upper-cased namespace into the index, so a mere lookup
    // changes what Dump prints afterwards.
    EXPECT_FALSE(Defines.HasValue(u"new", 1));
    EXPECT_EQ(Dumped(), "\nKnown constants, related to namespaces:\n"
                        "\"A\" : (1) = A.X = 1, \n"
                        "\"NEW\" : (0) = \n");
}

TEST_F(HWDefinesTest, IndexIsNeverEmptied)
{
    AddDefines(Defines, {{u"A.X", 1}});
    // Clear removes the defines but leaves the index, so the name is gone while its namespace and
    // value still lead to the text.
    Defines.Clear();
    EXPECT_FALSE(Defines.Exists(u"A.X"));
    EXPECT_EQ(Defines.GetDefineText(u"A", 1), u"A.X");
}

TEST_F(HWDefinesTest, DuplicateNameKeepsBothDefines)
{
    // Both spellings become A.X and so share one ID, yet adding does not reject the second; code
    // that needs unique names has to check for itself.
    AddDefines(Defines, {{u"A.X", 1}, {u"a.x", 2}});
    ASSERT_EQ(Defines.Size(), 2u);
    EXPECT_EQ(At(0).GetID(), At(1).GetID());
    // The vector's id index answers the define that took the id last.
    EXPECT_EQ(Defines.GetValue(u"A.X"), 2);
}

TEST_F(HWDefinesTest, CaptionShowsTheValueSigned)
{
    AddDefines(Defines, {{u"A.X", 0xFFFFFFFB}, {u"PLAIN", 0x7FFFFFFF}});
    EXPECT_EQ(At(0).GetName(), u"A.X: -5");
    EXPECT_EQ(At(1).GetName(), u"PLAIN: 2147483647");
    EXPECT_EQ(At(0).AsHWInfo(), static_cast<Bo_ns::IHWInfo*>(&At(0)));
}

TEST_F(HWDefinesTest, VectorIsTheCollection)
{
    AddDefines(Defines, {{u"A.X", 1}});
    Hwinfo_ns::IHWDefines& defines = Defines;
    ASSERT_NE(defines.GetVector(), nullptr);
    EXPECT_EQ(defines.GetVector()->Size(), 1u);
}

}  // namespace
