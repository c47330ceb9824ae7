#include <Platform/Base/Exception.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObject.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Bo_ns::TQXMClassBroker;
using Bo_ns::TQXMClassID;
using Bo_ns::TQXMClassInfo;

class QVClassRegistryTest : public Testing::TQXMDataTest
{
protected:
    ~QVClassRegistryTest() override
    {
        SetDefaultIDsDestroyHook({});
        UnregisterQVTypes();
    }
};

bool SameID(const TQXMClassID& a, const TQXMClassID& b)
{
    return std::memcmp(&a, &b, sizeof(TQXMClassID)) == 0;
}

TEST_F(QVClassRegistryTest, TableRowsInTheirOrder)
{
    const auto table = QVClassTable();
    ASSERT_EQ(table.size(), 123u);
    EXPECT_STREQ(table.front().Name, "Qvd_ns::TQVProject");
    const TQXMClassID project{
        0xB2E58762, 0x4108, 0x49E0, {0xBB, 0x60, 0xC6, 0xEA, 0xA6, 0x9A, 0x5F, 0x53}};
    EXPECT_TRUE(SameID(*table.front().ClassID, project));
    EXPECT_STREQ(table[121].Name, "Qvd_ns::TWebUnitConfig");
    const TQXMClassID web{
        0xEBA50865, 0x0009, 0x42AA, {0x84, 0x38, 0xE6, 0x4C, 0x8B, 0x25, 0x34, 0xA1}};
    EXPECT_TRUE(SameID(*table[121].ClassID, web));
    EXPECT_STREQ(table.back().Name, "Qvd_ns::TQVFlexKeyPosButtonRefs");
    const TQXMClassID flexKeys{
        0xA36054D5, 0xAD2B, 0x403D, {0x93, 0x99, 0xB5, 0xB6, 0x52, 0xE8, 0xF6, 0xEC}};
    EXPECT_TRUE(SameID(*table.back().ClassID, flexKeys));
}

TEST_F(QVClassRegistryTest, NoTwoRowsShareAClassID)
{
    std::set<std::vector<std::uint8_t>> seen;
    std::set<std::uint32_t> firstWords;
    for (const TQVClassRow& row : QVClassTable()) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(row.ClassID);
        EXPECT_TRUE(seen.insert({bytes, bytes + sizeof(TQXMClassID)}).second) << row.Name;
        // The broker tells registered ids apart by their first word.
        EXPECT_TRUE(firstWords.insert(row.ClassID->Data1).second) << row.Name;
        EXPECT_EQ(std::string(row.Name).rfind("Qvd_ns::T", 0), 0u) << row.Name;
    }
}

TEST_F(QVClassRegistryTest, FourteenClassInfoFormClasses)
{
    std::vector<std::string> names;
    for (const TQVClassRow& row : QVClassTable()) {
        if (row.Form == TQVFactoryForm::ClassInfo)
            names.emplace_back(row.Name);
    }
    const std::vector<std::string> expected = {
        "Qvd_ns::TAudioID",       "Qvd_ns::TLogicID",
        "Qvd_ns::TPotID",         "Qvd_ns::TLogicProviderID",
        "Qvd_ns::TPotProviderID", "Qvd_ns::TQVObjectVec",
        "Qvd_ns::TQVObjRedir",    "Qvd_ns::TDSPPluginIDs",
        "Qvd_ns::TItemID",        "Qvd_ns::TItemIDBits",
        "Qvd_ns::TColorRef",      "Qvd_ns::TQVXMLObject",
        "Qvd_ns::TStreamNameID",  "Qvd_ns::TQVFlexKeyPosButtonRefs"};
    EXPECT_EQ(names, expected);
}

TEST_F(QVClassRegistryTest, SecondRegistrationIsSilent)
{
    RegisterQVTypes();
    EXPECT_TRUE(IsQVTypesRegistered());
    const int users = IDSchemeUsers();
    EXPECT_NO_THROW(RegisterQVTypes());
    EXPECT_EQ(IDSchemeUsers(), users);
}

TEST_F(QVClassRegistryTest, EveryClassCreatedByItsIDCarriesIt)
{
    RegisterQVTypes();
    TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
    TQVObject parent(nullptr, 1, false, 0);
    for (const TQVClassRow& row : QVClassTable()) {
        EXPECT_STREQ(broker.GetClassName(row.ClassID), row.Name);
        TQXMClassInfo* info = nullptr;
        auto object = broker.CreateObject(row.ClassID, &parent, &info);
        ASSERT_NE(object, nullptr) << row.Name;
        EXPECT_TRUE(SameID(*object->GetClassInfo()->GetClassID(), *row.ClassID)) << row.Name;
    }
}

TEST_F(QVClassRegistryTest, ProjectRootWithIDTwoUnderItsParent)
{
    RegisterQVTypes();
    TQVObject parent(nullptr, 1, false, 0);
    TQXMClassInfo* info = nullptr;
    auto object = TQXMClassBroker::GetInstance().CreateObject(&ClassID_TQVProject, &parent, &info);
    auto* project = dynamic_cast<TQVObject*>(object.get());
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetID(), 2u);
    EXPECT_EQ(project->GetParent(), &parent);
    EXPECT_TRUE(SameID(*project->GetClassInfo()->GetClassID(), ClassID_TQVProject));
}

TEST_F(QVClassRegistryTest, ClassInfoFormKeepsTheParameters)
{
    RegisterQVTypes();
    Bo_ns::TValueRegister values;
    auto* info = new TQXMClassInfo(
        &ClassID_TAudioID,
        Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(static_cast<const void*>(&values)),
                            Bo_ns::TQXMPropertyData(u"Source"), Bo_ns::TQXMPropertyData(3u),
                            Bo_ns::TQXMPropertyData(5u)),
        0);
    TQVObject owner(nullptr, 1, false, 0);
    auto object = TQXMClassBroker::GetInstance().CreateObject(&ClassID_TAudioID, &owner, &info);
    auto* id = dynamic_cast<TAudioID*>(object.get());
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->GetClassInfo()->GetParamCount(), 4);
    EXPECT_EQ(id->GetDataName(), u"Source");
    EXPECT_EQ(id->GetPreferredSubChannel(), 3u);
    EXPECT_EQ(id->GetFlags(), 5u);
    EXPECT_EQ(values.count(id), 1u);
    EXPECT_FALSE(id->IsSet());
    id->ReInit(nullptr, 0);
    EXPECT_EQ(id->GetValue(), 0u);
    id->ReInit(nullptr, 0x41000012);
    EXPECT_EQ(id->GetValue(), 0x41000012u);
}

TEST_F(QVClassRegistryTest, RegistryLogicIDWithoutParametersHasFlagsZero)
{
    RegisterQVTypes();
    TQVObject owner(nullptr, 1, false, 0);
    TQXMClassInfo* info = nullptr;
    auto object = TQXMClassBroker::GetInstance().CreateObject(&ClassID_TLogicID, &owner, &info);
    auto* id = dynamic_cast<TLogicID*>(object.get());
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->GetFlags(), 0u);
    EXPECT_TRUE(id->GetDataName().empty());
}

TEST_F(QVClassRegistryTest, TheSixDefaults)
{
    EXPECT_EQ(GetDefaultLogicID(1), nullptr);
    RegisterQVTypes();
    for (const std::uint32_t flags : {1u, 7u, 3u, 9u}) {
        TLogicID* id = GetDefaultLogicID(flags);
        ASSERT_NE(id, nullptr) << flags;
        EXPECT_EQ(id->GetFlags(), flags);
        EXPECT_EQ(id->GetValue(), 0u);
        EXPECT_EQ(id->GetOwner(), nullptr);
    }
    EXPECT_EQ(GetDefaultLogicID(2), nullptr);
    ASSERT_NE(GetDefaultAudioID(), nullptr);
    EXPECT_EQ(GetDefaultAudioID()->GetFlags(), 2u);
    EXPECT_FALSE(GetDefaultAudioID()->IsSet());
    ASSERT_NE(GetDefaultPotID(), nullptr);
    EXPECT_FALSE(GetDefaultPotID()->IsAssigned());
}

TEST_F(QVClassRegistryTest, FinaliserDestroysTheDefaultsInOrderAndClearsThem)
{
    RegisterQVTypes();
    std::vector<std::string> order;
    SetDefaultIDsDestroyHook([&order](const Bo_ns::IQXMClass& object) {
        if (const auto* logic = dynamic_cast<const TLogicID*>(&object))
            order.push_back("logic " + std::to_string(logic->GetFlags()));
        else if (dynamic_cast<const TAudioID*>(&object))
            order.push_back("audio");
        else if (dynamic_cast<const TPotID*>(&object))
            order.push_back("pot");
        // Nothing asked during the finaliser finds the object that goes.
        EXPECT_EQ(GetDefaultPotID(), nullptr);
    });
    UnregisterQVTypes();
    const std::vector<std::string> expected = {"pot",     "audio",   "logic 1",
                                               "logic 7", "logic 3", "logic 9"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(GetDefaultLogicID(1), nullptr);
    EXPECT_EQ(GetDefaultAudioID(), nullptr);
}

TEST_F(QVClassRegistryTest, AfterTheFinaliserNothingCanBeCreated)
{
    RegisterQVTypes();
    Dspfunctions_ns::TDSPFunction entry;
    entry.FunctionID = 5;
    entry.DSPMask = 1;
    Dspfunctions_ns::TDSPFunctionsInfo::AddFunction(entry);
    UnregisterQVTypes();
    EXPECT_FALSE(IsQVTypesRegistered());
    // The value types stay with the broker, and the schemes they point at with them.
    EXPECT_EQ(IDSchemeUsers(), 1);
    EXPECT_EQ(Dspfunctions_ns::TDSPFunctionsInfo::GetCount(), 0u);
    TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
    for (const TQVClassRow& row : QVClassTable())
        EXPECT_FALSE(broker.IsClassRegistered(row.ClassID)) << row.Name;
    TQXMClassInfo* info = nullptr;
    try {
        (void)broker.CreateObject(&ClassID_TAudioID, nullptr, &info);
        ADD_FAILURE() << "created an unregistered class";
    } catch (const Platform::Exception& e) {
        EXPECT_NE(e.Message().find(u"QXMClass type '"), Platform::UString::npos);
        EXPECT_NE(e.Message().find(u"' was never registered!"), Platform::UString::npos);
    }
    EXPECT_NO_THROW(RegisterQVTypes());
    EXPECT_TRUE(broker.IsClassRegistered(&ClassID_TAudioID));
}

TEST_F(QVClassRegistryTest, FinaliserWithoutRegistrationDoesNothing)
{
    EXPECT_NO_THROW(UnregisterQVTypes());
    EXPECT_FALSE(IsQVTypesRegistered());
}

TEST_F(QVClassRegistryTest, RefusedRegistrationIsUndone)
{
    TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
    // Someone else holds a class id of the table.
    broker.RegisterClass(&ClassID_TWebConfig, QVClassTable()[1].Create, "Other::TWebConfig");
    EXPECT_THROW(RegisterQVTypes(), Platform::Exception);
    EXPECT_FALSE(IsQVTypesRegistered());
    EXPECT_EQ(IDSchemeUsers(), 0);
    EXPECT_FALSE(broker.IsClassRegistered(&ClassID_TQVProject));
    EXPECT_STREQ(broker.GetClassName(&ClassID_TWebConfig), "Other::TWebConfig");
    EXPECT_EQ(GetDefaultLogicID(1), nullptr);
    (void)broker.UnregisterClass(&ClassID_TWebConfig);
}

}  // namespace
