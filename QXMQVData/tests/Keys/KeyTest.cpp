#include "KeysFixture.h"

#include <QXMQVData/Objects/QVClassIDs.h>

#include <gtest/gtest.h>

namespace {

using namespace Qvd_ns;

class KeyTest : public Testing::KeysFixture
{};

TEST_F(KeyTest, AKeyOfAVirtualCarrierIsNamedAfterItsCarrier)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    ASSERT_TRUE(carrier.SetID(4, 0));
    auto* key = dynamic_cast<TKey*>(carrier.InsertKey());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetClassInfo()->GetClassID(), &ClassID_TKey);
    EXPECT_EQ(key->GetXMLClassName(), u"KEYFUNCTION.NOFCT");
    EXPECT_EQ(key->GetKeyType(), IKey::KeyTypeVirtual);
    EXPECT_EQ(key->GetTypeText(), u"VK");
    EXPECT_EQ(key->GetLabel(), u"(VK 4)");
    ASSERT_TRUE(key->SetLabel(u"Go"));
    EXPECT_EQ(key->GetLabel(), u"Go");

    // A key in a list of no carrier is a plain key.
    TQVObjectVec list(&ClassID_TKey, nullptr, 2, u"Key", 0);
    auto* plain = dynamic_cast<TKey*>(list.Insert(Bo_ns::END));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetCarrier(), nullptr);
    EXPECT_EQ(plain->GetKeyType(), 0u);
    EXPECT_EQ(plain->GetTypeText(), u"Key");
}

TEST_F(KeyTest, AKeyTakesTheSettingsOfKeysOnly)
{
    TVirtualKeysCarrier& first = AddCarrier();
    TVirtualKeysCarrier& second = AddCarrier();
    auto* key = dynamic_cast<TKey*>(first.InsertKey());
    auto* other = dynamic_cast<TKey*>(second.InsertKey());
    ASSERT_NE(key, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_GE(other->SetPropValue(u"KeyColour", 5u), 0);
    EXPECT_FALSE(key->AssignFrom(first));
    EXPECT_EQ(key->GetPropValue<std::uint32_t>(u"KeyColour", false), 4u);
    EXPECT_TRUE(key->AssignFrom(*other));
    EXPECT_EQ(key->GetPropValue<std::uint32_t>(u"KeyColour", false), 5u);
    EXPECT_EQ(key->GetID(), 1u);
    EXPECT_EQ(first.GetKeyByNumber(1), key);
    // Without the catalogue of key functions a key takes none.
    EXPECT_FALSE(key->CanAssignFunction(0x9800));
}

}  // namespace
