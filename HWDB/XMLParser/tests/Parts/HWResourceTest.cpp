/*
 * Checks THWResource, a named value record that stores a hash of its name along with its other
 * values. The hash is worked out on demand by GetHash or by writing the record, is asked from the
 * global database if there is one, and is then kept in the Hash property. A counting database lets
 * the tests see whether the hash was asked for again or taken from the record. Since the kept hash
 * is not tied to the name, renaming a record after a read does not change it.
 */
#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/TestSupport/ByteImages.h>

#include <gtest/gtest.h>

namespace {

using Hwinfo_ns::THWResource;
using Platform::UString;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::WriteBytes;

/// A database that counts the hashes it is asked for.
class TCountingDatabase : public HWDBTesting::TFakeDatabase
{
public:
    // Counts the request and passes it on, so the hashes are those of the base class.
    std::uint32_t GetStringHash(Platform::UStringView name) override
    {
        ++Asked;
        return TFakeDatabase::GetStringHash(name);
    }

    int Asked = 0;
};

class HWResourceTest : public HWDBTesting::THWDBTest
{
protected:
    HWResourceTest() { Hwinfo_ns::SetGlobalHWInfoDB(&Database); }
    // Unregisters the database before the member is destroyed, so the global pointer does not
    // outlive it.
    ~HWResourceTest() override { Hwinfo_ns::SetGlobalHWInfoDB(nullptr); }

    TCountingDatabase Database;
};

TEST_F(HWResourceTest, NewRecordHasTheDefaultsAndItsNameAsCaption)
{
    THWResource resource(nullptr);
    EXPECT_EQ(resource.GetPropertyText(u"Name", nullptr, u"?"), u"");
    EXPECT_EQ(resource.GetPropValue<int>(u"Value", false), 0);
    // Zero marks a hash that has not been worked out yet.
    EXPECT_EQ(resource.GetPropValue<int>(u"Hash", false), 0);
    EXPECT_EQ(resource.GetName(), u"");
    (void)resource.SetPropValue(u"Name", UString(u"RESOURCE.MAX_X"));
    EXPECT_EQ(resource.GetName(), u"RESOURCE.MAX_X");
}

TEST_F(HWResourceTest, WrittenRecordCarriesTheHashOfItsName)
{
    THWResource resource(nullptr);
    (void)resource.SetID(0x01000001, 0);
    (void)resource.SetPropValue(u"Name", UString(u"R.X"));
    (void)resource.SetPropValue(u"Value", -5);
    // The test filter's blocks: {u32 id, u32 option, u32 body size}, big-endian, then the body.
    const TBytes expected = {
        0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1C,  // record
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10,  // "Values"
        0x03, 'R',  '.',  'X',                                                   // "Name"
        0xFF, 0xFF, 0xFF, 0xFB,                                                  // "Value"
        0x00,                                                                    // "Units"
        0x00, 0x00,              // "Condition", a long text
        0x00,                    // "Description"
        0xC2, 0x0B, 0x07, 0x0E,  // "Hash": CRC-32 of "R.X"
    };
    // The values take 4 + 4 + 1 + 2 + 1 + 4 = 16 bytes (0x10), and the inner header makes 28
    // (0x1C). The value -5 is stored in two's complement. The hash was never set here; writing
    // fills it in.
    EXPECT_EQ(WriteBytes(resource), expected);
    EXPECT_EQ(resource.GetPropValue<unsigned int>(u"Hash", false), 0xC20B070Eu);
    // One request in all: the write stores the hash in the record, and reading the property asks
    // for nothing.
    EXPECT_EQ(Database.Asked, 1);
    EXPECT_EQ(WriteBytes(resource, HWDBTesting::Binary32Maker()), expected);
}

TEST_F(HWResourceTest, NamesDifferingInCaseAndDollarsShareTheHash)
{
    const std::uint32_t expected = 0x6BDFE2CD;  // CRC-32 of "RESOURCE.X"
    // Leading dollars are dropped and letters upper-cased before hashing, so all three spellings
    // hash as RESOURCE.X.
    for (const char16_t* name : {u"RESOURCE.X", u"$resource.x", u"$$Resource.X"}) {
        SCOPED_TRACE(testing::PrintToString(UString(name)));
        THWResource resource(nullptr);
        (void)resource.SetPropValue(u"Name", UString(name));
        EXPECT_EQ(resource.GetHash(), expected);
        EXPECT_EQ(resource.GetHash(), expected);
    }
    EXPECT_EQ(Database.Asked, 3);  // once per record: the hash is kept
}

TEST_F(HWResourceTest, WithoutDatabaseTheNameKeyGivesTheHash)
{
    Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
    THWResource resource(nullptr);
    (void)resource.SetPropValue(u"Name", UString(u"$resource.x"));
    // With no database registered the record normalises and hashes the name itself, and must reach
    // the same value as with one.
    EXPECT_EQ(resource.GetHash(), 0x6BDFE2CDu);
}

TEST_F(HWResourceTest, HashOfZeroIsComputedAgain)
{
    THWResource resource(nullptr);
    // The empty name hashes to 0.
    EXPECT_EQ(resource.GetHash(), 0u);
    EXPECT_EQ(resource.GetHash(), 0u);
    // As zero also means not yet known, a name that really hashes to 0 is never seen as done, and
    // each call asks the database anew.
    EXPECT_EQ(Database.Asked, 2);
}

TEST_F(HWResourceTest, ReadHashStaysWhenTheNameChanges)
{
    THWResource resource(nullptr);
    (void)resource.SetPropValue(u"Name", UString(u"R.X"));
    (void)resource.SetPropValue(u"Condition", UString(u"A EQ 1"));
    // Writing works out the hash of R.X, so the bytes carry it although GetHash was not called.
    const TBytes bytes = WriteBytes(resource);

    THWResource read(nullptr);
    ASSERT_EQ(ReadBytes(bytes, read), Bo_ns::frOk);
    EXPECT_EQ(read.GetPropertyText(u"Condition", nullptr, u""), u"A EQ 1");
    EXPECT_EQ(read.GetPropValue<unsigned int>(u"Hash", false), 0xC20B070Eu);
    (void)read.SetPropValue(u"Name", UString(u"RESOURCE.X"));
    // A hash that is not zero is returned as it is. Worked out from the new name it would be
    // 0x6BDFE2CD.
    EXPECT_EQ(read.GetHash(), 0xC20B070Eu);
    // Written again, the stored hash goes out unchanged.
    const TBytes again = WriteBytes(read);
    // Hash is the last value of the record, so its four bytes end the image.
    EXPECT_EQ(TBytes(again.end() - 4, again.end()), (TBytes{0xC2, 0x0B, 0x07, 0x0E}));
}

}  // namespace
