/*
 * Prepares what tests of id providers work on: the registered QV types, a project with its
 * register, and a hardware database whose data sets the tests build in code. A test usually starts
 * with AddDataSet, which also makes the new data set active, and passes the result to ChangeDefine
 * or DefineXMLClass to alter it. Data types go to the class broker, a single instance shared
 * beyond the fixture, while the attribute objects behind XML properties are kept by the fixture
 * itself.
 */
#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Base/VarType.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/TestSupport/IDProvidersFixture.h>
#include <QXMQVData/TestSupport/TestDefines.h>

#include <gtest/gtest.h>

namespace Testing {

IDProvidersFixture::IDProvidersFixture()
{
    Qvd_ns::RegisterQVTypes();
    Project.Register = &Register;
    Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::CreateHWDB(0, u"HWInfo.qhi"));
    EXPECT_NE(Database, nullptr);
}

// Takes down in the reverse order of the constructor: the database is released while the QV types
// are still registered.
IDProvidersFixture::~IDProvidersFixture()
{
    (void)Hwinfo_ns::ReleaseHWDB();
    Qvd_ns::UnregisterQVTypes();
}

Hwinfo_ns::THWInfoRoot* IDProvidersFixture::AddDataSet(std::uint32_t version,
                                                       const std::vector<TDefine>& defines)
{
    if (!Database)
        return nullptr;
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
    EXPECT_NE(dataSet, nullptr);
    // EXPECT_NE records a failure but lets the test run on, so null has to be caught separately
    // before the data set is used.
    if (!dataSet)
        return nullptr;
    Hwinfo_ns::THWInfoRootInfo info;
    info.Version = version;
    (void)dataSet->SetRootInfo(info);
    // The defines go in before the selection, so the data set already holds them when it becomes
    // active.
    for (const TDefine& define : defines)
        ChangeDefine(*dataSet, define, false);
    (void)Database->SelectDataSet(version);
    EXPECT_EQ(Database->GetActiveDataSet(), dataSet);
    return dataSet;
}

void IDProvidersFixture::ChangeDefine(Hwinfo_ns::THWInfoRoot& dataSet, TDefine define, bool remove)
{
    Hwinfo_ns::THWDefines& defines = dataSet.GetConsts();
    // Removal goes by name alone and ignores the value. It stops at the first match, so the loop
    // does not run on over indexes that the deletion has shifted; an unknown name changes nothing.
    if (remove) {
        for (std::uint32_t index = 0; index < defines.Size(); ++index) {
            auto* known = dynamic_cast<Hwinfo_ns::THWDefine*>(defines.GetByIndex(index));
            if (known && known->GetValName() == define.Name) {
                defines.Delete(index);
                return;
            }
        }
        return;
    }
    AddDefine(dataSet, define.Name, define.Value);
}

void IDProvidersFixture::DefineItemIDType(Platform::UStringView name,
                                          const Bo_ns::TObjectIDSchema& schema)
{
    (void)Bo_ns::TQXMClassBroker::GetInstance().RegisterDataTypeDef(
        name, std::make_unique<Bo_ns::TQXMItemIDDef>(&schema, nullptr, 0));
}

void IDProvidersFixture::DefineXMLClass(Hwinfo_ns::THWInfoRoot& dataSet,
                                        Platform::UStringView className,
                                        Platform::UStringView property,
                                        std::uint32_t uniqueID)
{
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    // The byte type is registered by the first call and found again by later ones.
    if (!broker.GetDataTypeDef(u"IDProviderTestByte"))
        (void)broker.RegisterDataTypeDef(
            u"IDProviderTestByte",
            std::make_unique<Bo_ns::TQXMNativeTypeDef>(Platform::VT_UI1, 0, 0xFFFFFFFF, nullptr));
    Bo_ns::TXMLClassDef& classDef = (*dataSet.GetXMLClassDefs())[Platform::UString(className)];
    Bo_ns::TXMLPropGroup* found = classDef.FindGroup(1);
    // Group 1 is reused when the class already has it, so a second call for the same class adds
    // its property beside the first instead of opening another group.
    Bo_ns::TXMLPropGroup& group =
        found ? *found : classDef.Groups.emplace_back(1, Bo_ns::TXMLPropGroup()).second;
    group.ID = 1;
    group.Name = u"Main";
    Bo_ns::TXMLPropDef definition;
    definition.Name = Platform::UString(property);
    definition.UniqueID = uniqueID;
    definition.DataType = broker.GetDataTypeDef(u"IDProviderTestByte");
    // The definition gets a plain pointer, so FAttributes keeps the object alive. Later calls may
    // grow the container, but that moves the owning pointers and not the objects they point to.
    FAttributes.push_back(std::make_unique<TTestXMLAttributes>(4));
    definition.SourceElement = FAttributes.back().get();
    group.Properties.push_back(definition);
}

}  // namespace Testing
