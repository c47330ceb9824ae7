/*
 * Drives LoadProviders, which turns the entries of a named list into id providers of the scheme
 * behind a value type. The fixture defines a data set and three item-id types, and the tests read
 * the result back from the collection's vectors and from the project's Register, which must agree.
 * Vectors are keyed by scheme number, or by the hash of the list's name if the scheme has none.
 * Repeated loads reconcile the vector with the list: surviving ids keep their objects, vanished
 * ones go and new ones are added.
 */
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/IDProvidersFixture.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Qvd_ns;

constexpr std::uint32_t Version = 0x07400000;

class IDProviderCollectionTest : public Testing::IDProvidersFixture
{
protected:
    IDProviderCollectionTest()
    {
        // TESTLIST has a gap between ids 2 and 5, so a provider's id cannot be mistaken for its
        // position in the vector. OTHER and PLAIN show that entries outside the requested list
        // stay out.
        DataSet = AddDataSet(Version, {{u"TESTLIST.A", 1},
                                       {u"TESTLIST.B", 2},
                                       {u"TESTLIST.C", 5},
                                       {u"OTHER.X", 7},
                                       {u"PLAIN", 9}});
        DefineItemIDType(u"TEST_ITEMS", Items);
        // A second scheme with the same number as Items, which makes both land on key 200.
        DefineItemIDType(u"TEST_ITEMS_TWIN", ItemsTwin);
        DefineItemIDType(u"TEST_UNNUMBERED", Unnumbered);
        Collection = std::make_unique<Testing::TTestCollection>(&Project, 0);
    }

    /// (id, label) of the vector's providers in vector order.
    std::vector<std::pair<std::uint32_t, Platform::UString>> Providers(std::uint32_t key)
    {
        // An absent vector and an empty one both give an empty result; tests that care about the
        // difference ask GetVector themselves.
        std::vector<std::pair<std::uint32_t, Platform::UString>> result;
        TQVObjectVec* vector = Collection->GetVector(key);
        if (!vector)
            return result;
        for (std::uint32_t index = 0; index < vector->Size(); ++index) {
            auto* provider = dynamic_cast<TQVIDProvider*>(vector->GetByIndex(index));
            // A fatal assertion needs a function returning void, so this one only records the
            // failure. An element of another type is then left out, which also makes the caller's
            // comparison fail.
            EXPECT_NE(provider, nullptr);
            if (provider)
                result.emplace_back(provider->GetID(), provider->GetLabelValue()->GetText());
        }
        return result;
    }

    Hwinfo_ns::THWInfoRoot* DataSet = nullptr;
    // Declared in the derived fixture, so it is destroyed before the base fixture's Project, whose
    // address it was given.
    std::unique_ptr<TIDProviderCollection> Collection;
};

using TEntries = std::vector<std::pair<std::uint32_t, Platform::UString>>;

TEST_F(IDProviderCollectionTest, ThreeEntriesThreeProviders)
{
    // Checked here because gtest's fatal assertions cannot be used in the fixture's constructor,
    // where the data set is added.
    ASSERT_NE(DataSet, nullptr);
    // The list is stored as TESTLIST, so finding it as TestList shows that the name's case does
    // not matter. The null last argument takes the entries from the database.
    Collection->LoadProviders(u"TestList", u"TEST_ITEMS", nullptr);
    const TEntries expected = {{1, u"TESTLIST.A"}, {2, u"TESTLIST.B"}, {5, u"TESTLIST.C"}};
    EXPECT_EQ(Providers(200), expected);
    TQVObjectVec* vector = Collection->GetVector(200);
    ASSERT_NE(vector, nullptr);
    EXPECT_EQ(vector->GetID(), 200u);
    EXPECT_EQ(vector->GetParent(), Collection.get());
    EXPECT_EQ(Platform::UString(vector->GetElemName()), u"Vector");
    // The providers are the register's for the scheme, under the entries' ids.
    Bo_ns::TObjectsList listed;
    EXPECT_EQ(Register.ListProviders(&Items, &listed), 3u);
    // GetByID goes by the entry's id, unlike GetByIndex: id 5 sits at index 2.
    auto* first = dynamic_cast<TQVIDProvider*>(vector->GetByID(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetProvider().GetIDValue(), 1u);
    EXPECT_EQ(first->GetProvider().GetSchema(), &Items);
    EXPECT_EQ(first->GetDevice(), nullptr);
}

TEST_F(IDProviderCollectionTest, SecondLoadKeepsTheProviders)
{
    Collection->LoadProviders(u"TESTLIST", u"TEST_ITEMS", nullptr);
    TQVObjectVec* vector = Collection->GetVector(200);
    ASSERT_NE(vector, nullptr);
    // Taken before the second load and compared after it, since equal ids and labels alone would
    // not reveal a rebuilt provider.
    Bo_ns::IBlockObject* second = vector->GetByID(2);
    Collection->LoadProviders(u"TESTLIST", u"TEST_ITEMS", nullptr);
    EXPECT_EQ(vector->Size(), 3u);
    EXPECT_EQ(vector->GetByID(2), second);
}

TEST_F(IDProviderCollectionTest, ReloadFollowsTheList)
{
    ASSERT_NE(DataSet, nullptr);
    Collection->LoadProviders(u"TESTLIST", u"TEST_ITEMS", nullptr);
    TQVObjectVec* vector = Collection->GetVector(200);
    ASSERT_NE(vector, nullptr);
    Bo_ns::IBlockObject* kept = vector->GetByID(5);
    // The flag true takes the entry out of the data set, false adds it. With B gone and D new the
    // list still has three entries, so the ids have to be compared and not just the size.
    ChangeDefine(*DataSet, {u"TESTLIST.B", 2}, true);
    ChangeDefine(*DataSet, {u"TESTLIST.D", 8}, false);
    Collection->LoadProviders(u"TESTLIST", u"TEST_ITEMS", nullptr);
    const TEntries expected = {{1, u"TESTLIST.A"}, {5, u"TESTLIST.C"}, {8, u"TESTLIST.D"}};
    EXPECT_EQ(Providers(200), expected);
    EXPECT_EQ(vector->GetByID(5), kept);
    Bo_ns::TObjectsList listed;
    // The register has to follow as well: three providers, less id 2, plus id 8. A count of 4
    // would mean that the dropped provider was still registered.
    EXPECT_EQ(Register.ListProviders(&Items, &listed), 3u);
}

TEST_F(IDProviderCollectionTest, SchemesOfOneNumberShareOneVector)
{
    Collection->LoadProviders(u"TESTLIST", u"TEST_ITEMS", nullptr);
    Collection->LoadProviders(u"TESTLIST", u"TEST_ITEMS_TWIN", nullptr);
    // The second load finds ids 1, 2 and 5 already in vector 200, so there is neither a second
    // vector nor a double set of six.
    EXPECT_EQ(Collection->GetVectorCount(), 1u);
    EXPECT_EQ(Providers(200).size(), 3u);
}

TEST_F(IDProviderCollectionTest, UnnumberedSchemeKeyedByTheListNamesHash)
{
    ASSERT_NE(Database, nullptr);
    Collection->LoadProviders(u"OTHER", u"TEST_UNNUMBERED", nullptr);
    // The hash is asked of the same database the collection loads from, so the test depends on no
    // fixed hash value.
    const std::uint32_t key = Database->GetStringHash(u"OTHER");
    const TEntries expected = {{7, u"OTHER.X"}};
    EXPECT_EQ(Providers(key), expected);
}

TEST_F(IDProviderCollectionTest, WhatLoadsNothing)
{
    // An unknown value type, one that is no item-id type, a list the database lacks.
    (void)Bo_ns::TQXMClassBroker::GetInstance().RegisterDataTypeDef(
        u"TEST_NUMBER",
        std::make_unique<Bo_ns::TQXMNativeTypeDef>(Platform::VT_UI1, 0, 255, nullptr));
    // Each of the three calls has one bad argument and one good one, so a vector that appears
    // points to a single cause.
    Collection->LoadProviders(u"TESTLIST", u"NO_SUCH_TYPE", nullptr);
    Collection->LoadProviders(u"TESTLIST", u"TEST_NUMBER", nullptr);
    Collection->LoadProviders(u"NO_SUCH_LIST", u"TEST_ITEMS", nullptr);
    // A refused load must not leave even an empty vector behind.
    EXPECT_EQ(Collection->GetVectorCount(), 0u);

    Collection->LoadProviders(u"TESTLIST", u"TEST_ITEMS", nullptr);
    // A refused load also leaves earlier results alone: the three providers from the line before
    // stay.
    Collection->LoadProviders(u"TESTLIST", u"NO_SUCH_TYPE", nullptr);
    EXPECT_EQ(Providers(200).size(), 3u);
}

TEST_F(IDProviderCollectionTest, GivenListsTakeTheirCaptionsAsLabels)
{
    // Entries handed in by the caller replace the database lookup, and their captions become the
    // labels, where database entries are labelled with their full names such as TESTLIST.A.
    Bo_ns::TObjectsList entries;
    entries.Add(Bo_ns::TListObject(3, u"Any User", 0));
    entries.Add(Bo_ns::TListObject(4, u"Operators", 0));
    Collection->LoadProviders(u"", u"TEST_ITEMS", &entries);
    const TEntries expected = {{3, u"Any User"}, {4, u"Operators"}};
    EXPECT_EQ(Providers(200), expected);

    // An empty list given by the caller removes the scheme's providers.
    Bo_ns::TObjectsList none;
    // An empty list differs from a null one: null means reading the database, empty means that no
    // entries remain, so ids 3 and 4 are removed.
    Collection->LoadProviders(u"", u"TEST_ITEMS", &none);
    // The vector itself stays under its key with size 0, so pointers to it outlive the removal of
    // its providers.
    ASSERT_NE(Collection->GetVector(200), nullptr);
    EXPECT_EQ(Collection->GetVector(200)->Size(), 0u);
}

}  // namespace
