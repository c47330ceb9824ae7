#include <Platform/Base/Guid.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BlockContainer.h>
#include <QXMData/Containers/HexUintIDs.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Core/ListObjectC.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/Password.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/App/QXMApp.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Bo_ns;

namespace {

class ClassIdTableTest : public Testing::TQXMDataTest
{};

struct TClassIdCase
{
    /// The id as the system writes it; typed in, never formatted from the constants.
    const char16_t* Text;
    /// The name the framework registers the class under; null for ids outside its table.
    const char* RegisteredName;
    /// The constant the tree declares for it; null where the table's entry is file-local.
    const Platform::TGUID* Constant;
};

// Every class id the tree declares. Files, peers and the registry store these ids, so a
// single wrong byte makes written data unreadable or a service unfindable.
const TClassIdCase ClassIdCases[] = {
    // The framework's own persistent classes, in the order they are registered.
    {u"{6460D5DC-1094-4C7A-9995-30929CB81510}", "Bo_ns::TObjectTag", nullptr},
    {u"{35570782-17B5-4531-A944-F64903816322}", "Bo_ns::TObjectGroup", nullptr},
    {u"{710645F4-780E-40BD-B0AC-A88A982115E2}", "Bo_ns::TBVarString2", &ClassID_TBVarString2},
    {u"{49EBDD21-83EE-4943-A86A-5E2E6F8562A7}", "Bo_ns::TItemIDProvider", &ClassID_TItemIDProvider},
    {u"{E44B3784-321E-4405-990B-C29DA2D65C20}", "Bo_ns::TBlockMsg", &ClassID_TBlockMsg},
    {u"{C7AF67BA-1FBE-4920-ACDC-4F76515647BA}", "Bo_ns::TUID", &ClassID_TUID},
    {u"{05234141-C277-4DD7-AE4C-AC43CCC95EEE}", "Bo_ns::TQXMEditObjectDummy",
     &ClassID_TQXMEditObjectDummy},
    {u"{B92B523D-043B-45B1-9407-BC5A02656FDE}", "Bo_ns::TUIDAuto", nullptr},
    {u"{885DBAE8-8A24-4FDB-8849-CDAE080C2FEF}", "Bo_ns::TQXMResultInfo", &ClassID_TQXMResultInfo},
    {u"{36A96391-D43F-4125-96E4-D11F4776BF88}", "Bo_ns::THexUintIDs", &ClassID_THexUintIDs},
    {u"{F8C51269-02CF-4A9D-BB87-06A0BDC14B02}", "Bo_ns::TBlockStream", &ClassID_TBlockStream},
    {u"{7E8ED85C-ADD7-429A-B7AF-F2B4C82F7A72}", "Bo_ns::TPassword", &ClassID_TPassword},
    // Not registered with the broker.
    {u"{776A23A8-A2C0-4DD2-CAB0-744A192AF400}", nullptr, &ClassID_TBBaseContainer},
    {u"{B543A71C-54A8-490F-8791-E768C0B0426B}", nullptr, &ClassID_TListObjectC},
    {u"{3BC3AC52-3C7F-40AC-94EC-A3EB756D1D7B}", nullptr, &Qxmutil_ns::QXMAppClassID},
    {u"{9CDB07C8-EAF1-4A88-A154-3210C76914A0}", nullptr, &Qxmutil_ns::QXMInstallerClassID},
};

}  // namespace

TEST_F(ClassIdTableTest, EveryDeclaredClassIdIsTheSystemsOwn)
{
    TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
    for (const TClassIdCase& c : ClassIdCases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        const auto id = Platform::ParseGuid(c.Text);
        ASSERT_TRUE(id.has_value());
        if (c.Constant) {
            EXPECT_EQ(Platform::GuidToString(*c.Constant), c.Text);
        }
        if (!c.RegisteredName)
            continue;
        ASSERT_TRUE(broker.IsClassRegistered(&*id));
        EXPECT_STREQ(broker.GetClassName(&*id), c.RegisteredName);
        const std::unique_ptr<IQXMClass> object = broker.CreateObject(&*id, nullptr, nullptr);
        ASSERT_NE(object, nullptr);
        // The broker finds a class by the first word alone; the object carries all 16 bytes.
        const TQXMClassID* created = object->GetClassInfo()->GetClassID();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(Platform::GuidToString(*created), c.Text);
        // Values are leaves of the tree, a provider's face to the filters is its own number
        // and the edit-object dummy is a list placeholder; every other class is a block object.
        if (c.Constant == &ClassID_TBVarString2 || c.Constant == &ClassID_TPassword
            || c.Constant == &ClassID_TItemIDProvider) {
            EXPECT_NE(dynamic_cast<IBlockValue*>(object.get()), nullptr);
        } else if (c.Constant == &ClassID_TQXMEditObjectDummy) {
            EXPECT_NE(dynamic_cast<IQXMEditObject*>(object.get()), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<IBlockObject*>(object.get()), nullptr);
        }
    }
}
