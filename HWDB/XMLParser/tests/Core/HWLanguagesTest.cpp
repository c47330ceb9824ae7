/*
 * Checks how the database hashes names, selects a language and translates texts. A name is reduced
 * to a hash, the database remembers both directions between the two, and the selected string list
 * gives the text for the hash. If no language was chosen, the first text asked for selects the
 * default one. Each test has a database of its own that starts without string lists, so the lists
 * added and their order decide the outcome.
 */
#include "HWDBTest.h"

#include <HWDB/XMLParser/Core/HWStringInfo.h>
#include <HWDB/XMLParser/Core/HWStringList.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Xml/XmlDocument.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/HWInfo/LanguageProviderIntf.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Hwinfo_ns::THWInfoDBImpl;
using Hwinfo_ns::THWStringList;
using Platform::UString;

class HWLanguagesTest : public HWDBTesting::THWDBTest
{
protected:
    // Appends an empty list and names its language. The order of the calls matters, since the
    // first list is the fallback for an unknown language. The list stays in the database, so the
    // reference is good only as long as the list is there.
    THWStringList& AddList(const char16_t* language)
    {
        auto* list = dynamic_cast<THWStringList*>(Database->GetStringLists().Insert(Bo_ns::END));
        list->SetLanguage(language);
        return *list;
    }

    // Created after the base fixture has started the framework and destroyed before the base
    // fixture ends, as members of a derived class are.
    std::unique_ptr<THWInfoDBImpl> Database = std::make_unique<THWInfoDBImpl>(0, u"");
};

TEST_F(HWLanguagesTest, HashIgnoresCaseAndLeadingDollars)
{
    // The hash is the CRC-32 of the upper-cased name as UTF-16 in little-endian order without a
    // terminator: three letters, six bytes.
    const std::uint8_t abc[] = {'A', 0, 'B', 0, 'C', 0};
    const std::uint32_t expected = Platform::Crc32(abc);
    for (const char16_t* name : {u"abc", u"ABC", u"$abc", u"$$aBc"})
        EXPECT_EQ(Database->GetStringHash(name), expected) << Platform::UStringToUtf8(name);
    // Hashing also records the name, in its upper-cased form without dollars.
    EXPECT_EQ(Database->GetStringByHash(expected), u"ABC");
}

TEST_F(HWLanguagesTest, SetLanguageWithoutListsAnswersTrue)
{
    TCapturedFormatter log{u"-debug:0x2005"};
    EXPECT_TRUE(Database->SetLanguage(u""));
    EXPECT_EQ(
        log.TailsFrom("HWDB Switching"),
        std::vector<std::string>{
            "HWDB Switching Language to '(Default)', Result: '(NULL - no table)' Success(1)"});
    // Without lists the texts stay as they are, and nothing switches on every text.
    log.Clear();
    EXPECT_EQ(Database->Translate(u"$Name"), u"$Name");
    EXPECT_FALSE(Database->HasString(Database->GetStringHash(u"Name")));
    EXPECT_TRUE(log.TailsFrom("HWDB Switching").empty());
}

TEST_F(HWLanguagesTest, UnknownLanguageFallsBackToTheFirstList)
{
    AddList(u"English").SetString(u"Yes", u"Yes");
    AddList(u"Deutsch").SetString(u"Yes", u"Ja");
    TCapturedFormatter log{u"-debug:0x2005"};
    // False only reports that the language was not found. The first list is in use all the same,
    // so translating still works afterwards.
    EXPECT_FALSE(Database->SetLanguage(u"Klingon"));
    EXPECT_EQ(log.TailsFrom("HWDB Switching"),
              std::vector<std::string>{
                  "HWDB Switching Language to 'Klingon', Result: 'English' Success(0)"});
    EXPECT_EQ(Database->Translate(u"yes"), u"Yes");
    // Languages are matched without regard to case, and a failed selection does not stand in the
    // way of a later one.
    EXPECT_TRUE(Database->SetLanguage(u"deutsch"));
    EXPECT_EQ(Database->Translate(u"$YES"), u"Ja");
}

TEST_F(HWLanguagesTest, FirstTextSwitchesToTheDefaultLanguage)
{
    AddList(u"English").SetString(u"Yes", u"Yes");
    // The default list has an empty language name. It is added second to show that it is found by
    // that name and not by being first.
    AddList(u"").SetString(u"Yes", u"default");
    TCapturedFormatter log{u"-debug:0x2005"};
    EXPECT_EQ(Database->Translate(u"Yes"), u"default");
    EXPECT_EQ(Database->Translate(u"Yes"), u"default");
    EXPECT_EQ(log.TailsFrom("HWDB Switching").size(), 1u);
}

TEST_F(HWLanguagesTest, StringsByIdAndMissingTexts)
{
    THWStringList& list = AddList(u"English");
    list.SetString(u"$Known", u"known text");
    const std::uint32_t known = Database->GetStringHash(u"KNOWN");
    // Asking for the hash is what makes the name known. That is why this id later gives "OTHER",
    // while 0xABCD, which was never hashed from a name, gives only its number in eight digits.
    const std::uint32_t other = Database->GetStringHash(u"$Other");
    EXPECT_TRUE(Database->HasString(known));
    EXPECT_FALSE(Database->HasString(other));
    EXPECT_EQ(Database->GetStringByID(known), u"known text");
    // An id without text gives its name, translated; one never seen its number.
    EXPECT_EQ(Database->GetStringByID(other), u"OTHER");
    EXPECT_EQ(Database->GetStringByID(0xABCD), u"Unknown String Hash: 0000ABCD");
    EXPECT_EQ(Database->GetStringByHash(0xABCD), u"Unknown String Hash: 0000ABCD");
    EXPECT_EQ(Database->Translate(u"$Missing"), u"$Missing");
    // Case and dollars are ignored for the search only; when nothing is found, the text returns
    // exactly as it was given.
    EXPECT_EQ(list.Translate(u"$kNoWn"), u"known text");
    EXPECT_EQ(list.Translate(u"$Abc"), u"$Abc");
    EXPECT_EQ(list.GetStringByID(0x12), u"Unknown String Hash: 00000012");
}

TEST_F(HWLanguagesTest, RegisterStringHashReplacesBothEntries)
{
    const std::uint32_t hash = Database->GetStringHash(u"first");
    Database->RegisterStringHash(hash, u"$second");
    EXPECT_EQ(Database->GetStringByHash(hash), u"SECOND");
    EXPECT_EQ(Database->GetStringHash(u"Second"), hash);
    // A registered number need not be the CRC of its name: from here on SECOND hashes to 0x55, no
    // longer to the hash of "first".
    Database->RegisterStringHash(0x55, u"second");
    EXPECT_EQ(Database->GetStringHash(u"SECOND"), 0x55u);
    EXPECT_EQ(Database->GetStringByHash(0x55), u"SECOND");
}

TEST_F(HWLanguagesTest, DefinesRegisterTheirNames)
{
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
    HWDBTesting::AddDefines(dataSet->GetConsts(), {{u"Color.Red", 1}});
    // The test never asks the database for this hash, so the name can only have come from adding
    // the define to its data set.
    EXPECT_EQ(Database->GetStringByHash(Hwinfo_ns::HashName(u"COLOR.RED")), u"COLOR.RED");
}

TEST_F(HWLanguagesTest, WildcardTranslatesThePattern)
{
    AddList(u"English").SetString(u"Output *", u"Ausgang *");
    Bo_ns::IQXMLanguageProvider* provider = Database->AsLanguageProvider();
    ASSERT_NE(provider, nullptr);
    struct TRow
    {
        const char16_t* Text;
        const char16_t* Part;
        const char16_t* Expected;
    };
    // The part is replaced in the text by a star and the result is looked up: "Output 3" with "3"
    // becomes "Output *" and gives "Ausgang *". The star stays in the answer for the caller to
    // fill. With an empty part, or one that does not occur, the text is looked up as it is. If the
    // pattern is unknown, the original text comes back and not the pattern.
    for (const TRow& row :
         {TRow{u"Output 3", u"3", u"Ausgang *"}, TRow{u"Output *", u"", u"Ausgang *"},
          TRow{u"Output 3", u"", u"Output 3"}, TRow{u"Output 3", u"4", u"Output 3"},
          TRow{u"Input 3", u"3", u"Input 3"}}) {
        EXPECT_EQ(provider->TranslateWithWildcard(row.Text, row.Part), row.Expected)
            << Platform::UStringToUtf8(row.Text) << " / " << Platform::UStringToUtf8(row.Part);
    }
}

TEST_F(HWLanguagesTest, AddStringListTakesTheNextIdAndTheLowestFreeOnceTheHighestIsTaken)
{
    struct TCase
    {
        const char* Name;
        std::vector<std::uint32_t> Ids;
        std::uint32_t Expected;  // 0: no list is added
    };
    // Holds the ids 1 to 255, the whole range a list can take; 0 is not among them.
    std::vector<std::uint32_t> all(255);
    for (std::uint32_t i = 0; i < all.size(); ++i)
        all[i] = i + 1;
    // A gap is left alone while the highest id is free: {1, 3} gives 4 and not 2. Only when 255 is
    // taken does the search start from below, so {1, 255} gives 2.
    const TCase cases[] = {
        {"first list", {}, 1},          {"one above the highest", {1, 3}, 4},
        {"highest taken", {1, 255}, 2}, {"highest and the lowest taken", {1, 2, 255}, 3},
        {"every id taken", all, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one database, so the lists of the case before have to go first.
        Database->GetStringLists().Clear();
        for (const std::uint32_t id : c.Ids)
            (void)AddList(u"Other").SetID(id, 0);
        Platform::Xml::TXmlDocument document;
        ASSERT_TRUE(document.LoadXML(R"(<STRINGLIST NAME="Deutsch"/>)", {}));
        THWStringList* added = Database->AddStringList(document.DocumentElement());
        if (c.Expected == 0) {
            EXPECT_EQ(added, nullptr);
            // A refused list must leave nothing behind in the collection.
            EXPECT_EQ(Database->GetStringLists().Size(), c.Ids.size());
            continue;
        }
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GetID(), c.Expected);
        EXPECT_EQ(added->GetLanguage(), u"Deutsch");
    }
}

TEST_F(HWLanguagesTest, StringListStoredForm)
{
    THWStringList& list = AddList(u"En");
    list.SetString(u"A", u"x");
    const std::uint32_t id = Hwinfo_ns::HashName(u"A");
    const Testing::TBytes bytes = Testing::WriteBytes(list, Testing::TestFilterMaker());
    // Stands alone without a database, so what it answers below can only come from the bytes read.
    THWStringList read;
    ASSERT_EQ(Testing::ReadBytes(bytes, read, Testing::TestFilterMaker()), Bo_ns::frOk);
    EXPECT_EQ(read.GetLanguage(), u"En");
    EXPECT_EQ(read.GetName(), u"En");
    // Texts are stored under the hash of their name, so "a" finds the text that was set for "A".
    ASSERT_TRUE(read.HasStringID(id));
    EXPECT_EQ(read.Translate(u"a"), u"x");
}

}  // namespace
