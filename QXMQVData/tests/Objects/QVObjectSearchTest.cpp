/*
 * Checks which properties GetSearchProperties lists and how the exclusion text removes some of
 * them. The text comes from the global hardware info database under one fixed name and is kept
 * after the first read, shared by all objects until FreeSearchExclusion drops it. The fixture
 * therefore installs its own database and clears both that pointer and the kept text when a test
 * ends.
 */
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Objects/QVObject.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Qvd_ns;

class TExclusionDatabase : public Testing::TNullHWInfoDB
{
public:
    // The one name under test gets a hash of its own and all others share 1, for which HasString
    // says no. A lookup under a wrong name thus finds no text.
    std::uint32_t GetStringHash(Platform::UStringView name) override
    {
        return name == u"ExcludeSearchProps" ? 77 : 1;
    }
    bool HasString(std::uint32_t hash) override { return hash == 77 && Text.has_value(); }
    Platform::UString GetStringByID(std::uint32_t hash) override
    {
        return hash == 77 && Text ? *Text : Platform::UString();
    }

    // No value means that the database lacks the entry, while an empty text means that the entry
    // exists but is blank. HasString tells the two apart.
    std::optional<Platform::UString> Text;
};

class TSearchItem : public TQVObject
{
public:
    TSearchItem()
        : TQVObject(nullptr, 1, false, 0)
    {
        SetGroupIndex(u"Main", 1);
        // "Trim" is in mixed case on purpose: the tests expect it in the list as "TRIM".
        for (const char16_t* name : {u"GAIN", u"MODE", u"Trim", u"PAN", u"NAMEX"}) {
            Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypInt32(), Bo_ns::tstorProperty(),
                                                Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
            AddProperty(info, u"Main");
        }
    }
};

class QVObjectSearchTest : public Testing::TQXMDataTest
{
protected:
    QVObjectSearchTest() { Hwinfo_ns::SetGlobalHWInfoDB(&Database); }
    ~QVObjectSearchTest() override
    {
        // The database is a member and dies right after this body, so the global pointer must go
        // first. Dropping the kept text stops it from reaching the next test.
        Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
        TQVObject::FreeSearchExclusion();
    }

    // Keeps the order of the list, so the comparisons also check that the properties come in the
    // order in which they were added.
    static std::vector<Platform::UString> Names(const Bo_ns::TObjectsList& list)
    {
        std::vector<Platform::UString> names;
        for (const auto& entry : list)
            names.push_back(entry.GetCaption());
        return names;
    }

    TExclusionDatabase Database;
};

TEST_F(QVObjectSearchTest, ExcludedNamesAreRemovedCaseSensitively)
{
    struct TCase
    {
        std::optional<Platform::UString> text;
        std::vector<Platform::UString> expected;
    };
    // A missing and a blank text both exclude nothing. The last text becomes "GAIN,TRIM;PANORAMA",
    // in which GAIN, TRIM and PAN occur, so MODE and NAMEX remain.
    const TCase cases[] = {
        {std::nullopt, {u"GAIN", u"MODE", u"TRIM", u"PAN", u"NAMEX"}},
        {u"", {u"GAIN", u"MODE", u"TRIM", u"PAN", u"NAMEX"}},
        // The text is upper-cased before the search; "PAN" is part of the longer "PANORAMA",
        // "NAMEX" of nothing.
        {u"gain,trim;panorama", {u"MODE", u"NAMEX"}},
    };
    for (const TCase& test : cases) {
        // Without this the second and third rows would still run with the exclusion read for the
        // first.
        TQVObject::FreeSearchExclusion();
        Database.Text = test.text;
        TSearchItem item;
        Bo_ns::TObjectsList list;
        EXPECT_TRUE(item.GetSearchProperties(list));
        EXPECT_EQ(Names(list), test.expected);
    }
}

TEST_F(QVObjectSearchTest, TheExclusionIsReadOnce)
{
    Database.Text = u"MODE";
    TSearchItem item;
    Bo_ns::TObjectsList first;
    item.GetSearchProperties(first);
    // Changed without freeing the kept text, so the second search must still leave out MODE and
    // still list GAIN.
    Database.Text = u"GAIN";
    Bo_ns::TObjectsList second;
    item.GetSearchProperties(second);
    EXPECT_EQ(Names(second), Names(first));
    // Comparing the two lists alone would also pass if both were wrong in the same way, so the
    // content is pinned too.
    EXPECT_EQ(Names(second), (std::vector<Platform::UString>{u"GAIN", u"TRIM", u"PAN", u"NAMEX"}));
}

}  // namespace
