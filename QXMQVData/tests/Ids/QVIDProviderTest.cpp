/*
 * Puts provider objects through three ways of coming into being: made by the class broker with
 * nothing but a parent, constructed directly over a given register and item list, and loaded from
 * database entries. What changes between them is where the label and the extra properties come
 * from. The database case needs its data set, XML class and item type defined before the list is
 * loaded.
 */
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/IDProvidersFixture.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qvd_ns;

class QVIDProviderTest : public Testing::IDProvidersFixture
{};

TEST_F(QVIDProviderTest, MadeByTheRegistryWithoutLabel)
{
    // The parent has no owner of its own, so no project can be reached through it; the null undo
    // manager below rests on that.
    TQVObject parent(nullptr, 1, false, 0);
    Bo_ns::TQXMClassInfo* info = nullptr;
    auto object =
        Bo_ns::TQXMClassBroker::GetInstance().CreateObject(&ClassID_TQVIDProvider, &parent, &info);
    auto* provider = dynamic_cast<TQVIDProvider*>(object.get());
    ASSERT_NE(provider, nullptr);
    EXPECT_FALSE(provider->HasProperty(u"Label", false));
    // The qualified call bypasses the override, so equality shows that a provider without a Label
    // property answers with the base class's label.
    EXPECT_EQ(provider->GetLabelValue(), provider->TQVObject::GetLabelValue());
    EXPECT_EQ(provider->GetProvider().GetIDValue(), 0u);
    ASSERT_NE(provider->GetProvider().GetSchema(), nullptr);
    EXPECT_EQ(Platform::UString(provider->GetProvider().GetSchema()->Name), u"NONE");
    EXPECT_EQ(provider->GetUndoManager(), nullptr);
    EXPECT_EQ(provider->GetItemIDProvider(), &provider->GetProvider());
    Bo_ns::TObjectsList list;
    EXPECT_FALSE(provider->GetSearchProperties(list));
}

TEST_F(QVIDProviderTest, FromAGivenListTheCaptionIsTheLabel)
{
    Testing::TTestDevice device(3);
    TQVObject inDevice(&device, 4, false, 0);
    TQVObjectVec vector(&ClassID_TQVIDProvider, &Project, 200, u"Vector", 0);
    // The vector hangs under the project, so the device can be found only through the last
    // argument, whose parent it is.
    TQVIDProvider provider(&vector, u"Any User", 15, &Register, &Items, &inDevice);
    EXPECT_EQ(provider.GetID(), 15u);
    EXPECT_EQ(provider.GetLabelValue()->GetText(), u"Any User");
    EXPECT_EQ(provider.GetDevice(), &device);
    EXPECT_EQ(provider.GetProvider().GetIDValue(), 15u);
    EXPECT_TRUE(provider.GetClassName(false).empty());
    const std::size_t max = TQVIDProvider::FixedLabelMaxLength;
    EXPECT_EQ(max, 250u);
}

TEST_F(QVIDProviderTest, FromADatabaseListWithItsXMLClass)
{
    Hwinfo_ns::THWInfoRoot* first = AddDataSet(0x07400000, {{u"TESTLIST.A", 1}});
    ASSERT_NE(first, nullptr);
    DefineXMLClass(*first, u"TESTLIST.A", u"LEVEL", 1);
    DefineItemIDType(u"TEST_ITEMS", Items);
    Testing::TTestCollection collection(&Project, 0);
    collection.LoadProviders(u"TESTLIST", u"TEST_ITEMS", nullptr);
    ASSERT_NE(collection.GetVector(200), nullptr);
    auto* provider = dynamic_cast<TQVIDProvider*>(collection.GetVector(200)->GetByID(1));
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->GetClassName(false), u"TESTLIST.A");
    EXPECT_TRUE(provider->HasProperty(u"LEVEL", false));
    EXPECT_TRUE(provider->HasProperty(u"Label", false));
    // The expected text is read back through the hash of the entry's name, so the check holds
    // whatever text the database gives for it.
    EXPECT_EQ(provider->GetLabelValue()->GetText(),
              Database->GetStringByID(Database->GetStringHash(u"TESTLIST.A")));

    // Another data set defines the class anew: the refresh builds its properties again.
    Hwinfo_ns::THWInfoRoot* second = AddDataSet(0x07410000, {{u"TESTLIST.A", 1}});
    ASSERT_NE(second, nullptr);
    DefineXMLClass(*second, u"TESTLIST.A", u"MODE", 2);
    collection.LoadProviders(u"TESTLIST", u"TEST_ITEMS", nullptr);
    // The same pointer must come back: a second load updates the provider in place, so references
    // to it held elsewhere stay good.
    EXPECT_EQ(collection.GetVector(200)->GetByID(1), provider);
    EXPECT_TRUE(provider->HasProperty(u"MODE", false));
    EXPECT_FALSE(provider->HasProperty(u"LEVEL", false));
    EXPECT_TRUE(provider->HasProperty(u"Label", false));
}

}  // namespace
