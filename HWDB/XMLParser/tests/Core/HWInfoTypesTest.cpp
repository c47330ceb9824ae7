/*
 * Checks the table of info classes and what the class registry makes of it: which ids and names
 * are entered, what happens when they are taken out, and how objects are created from an id. The
 * registry is a single instance shared by all tests, so the classes entered by the fixture are the
 * starting point of each one. Objects created through the registry carry the class id and share
 * one class info per class, while objects made by a constructor have neither.
 */
#include "HWDBTest.h"

#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Core/HWStringInfo.h>
#include <Platform/Base/Exception.h>
#include <Platform/Base/Guid.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ObjectIDSchema.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using Bo_ns::TQXMClassBroker;
using HWDBTesting::THWDBTest;

// One expected row of the table. The id is written out as text so that the test compares against
// an independent copy and not against the constant it checks.
struct TRegisteredClass
{
    const char* Name;
    const char16_t* ClassID;
};

// The registration table, in its order.
const TRegisteredClass ExpectedClasses[] = {
    {"Hwinfo_ns::THWChannel", u"{58E46625-3A5E-4AC1-8E37-9B0177A01B35}"},
    {"Hwinfo_ns::THWEncoder", u"{4D5BE901-38F3-4B59-B543-DCB6F71387CA}"},
    {"Hwinfo_ns::THWDisplay", u"{BF3DE040-3727-4DAE-8939-440DF8254322}"},
    {"Hwinfo_ns::THWDisplayLine", u"{2CA42CCC-7D3B-4E0E-8698-7F829286F1AA}"},
    {"Hwinfo_ns::THWPaintCmd", u"{0AB3A465-C585-4B4C-A259-9A2D22822ECF}"},
    {"Hwinfo_ns::THWPartView", u"{E1408ABB-9FDD-4552-9985-CB8ABE98EF7B}"},
    {"Hwinfo_ns::THWKeyInfo", u"{46305C6F-6858-4976-9DB5-C71397D8E11D}"},
    {"Hwinfo_ns::THWLogic", u"{359D0B19-2937-498C-B5B4-9FD5C431066A}"},
    {"Hwinfo_ns::THWPartCombi", u"{9F4480DD-3655-4EDF-8F35-20BAAC948752}"},
    {"Hwinfo_ns::THWFctBlock", u"{8A1D3F3E-40B2-431F-80DA-47D9035921C2}"},
    {"Hwinfo_ns::THWPartInfo", u"{246F2689-6AA2-45B8-A351-DCC4A54B02A9}"},
    {"Hwinfo_ns::THWPartMode", u"{EC424E44-1800-4C54-9D52-56B9B9352E03}"},
    {"Hwinfo_ns::THWRelation", u"{8D41F31D-E5FC-4190-9676-12A6EB1B9914}"},
    {"Hwinfo_ns::THWResource", u"{B129C0CE-57D3-4B7A-A053-FBAD1B5F29F7}"},
    {"Hwinfo_ns::THWSignal", u"{6A116EF0-AF55-46AF-844C-4C7F263B6487}"},
    {"Hwinfo_ns::THWInterface", u"{88D90FA8-E89F-4421-AD22-70199FCEA30E}"},
    {"Hwinfo_ns::THWStringInfo", u"{657CFC4B-BC35-4408-B409-8E94E09E6039}"},
    {"Hwinfo_ns::THWStringList", u"{B64786B8-637B-4429-8511-D0F84541423C}"},
    {"Hwinfo_ns::THWProperty", u"{8D28B8A0-6183-49F1-BEEF-DAF566964C01}"},
    {"Hwinfo_ns::THWInfoRoot", u"{5A66A948-53A8-4A30-B685-FCE9E72F0E85}"},
    {"Hwinfo_ns::THWConfigControlActionBehavior", u"{3832BFA6-448B-4709-9358-550BDBE5BA51}"},
    {"Hwinfo_ns::THWFitter", u"{078C821E-23A2-434A-8632-CA858CF37201}"},
    {"Hwinfo_ns::THWFitPart", u"{4A71644E-0F89-42EB-B03F-D1235CDB6952}"},
    {"Hwinfo_ns::THWFitConnect", u"{F23D0B62-3F6B-44B8-8FDD-FC36AE3EE11A}"},
    {"Hwinfo_ns::THWFitCondition", u"{708EB897-03D1-4986-B7E0-068EA4AAB37E}"},
    {"Hwinfo_ns::THWPatch", u"{23E43622-F275-4119-BC58-739263EA1357}"},
    {"Hwinfo_ns::THWRouting", u"{EC70C34D-DE9E-4DF7-96A8-DE3402C3DF85}"},
    {"Hwinfo_ns::THWMetafile", u"{357BA3DA-D03B-47E7-9CF1-B502C783C2A5}"},
    {"Hwinfo_ns::THWDefine", u"{9E8CB84C-D8FF-4711-9140-1A0012D844F4}"},
    {"Hwinfo_ns::THWConfigControlAction", u"{65B2B560-ECE3-4EC2-B04E-FD48D6C07170}"},
    {"Hwinfo_ns::TXMLProperty", u"{D71DB892-65C1-4C45-9722-5C37AF76117A}"},
    {"Hwinfo_ns::TXMLPropertyGroup", u"{89BE98ED-A369-4229-891E-3B1FBB59CD67}"},
    {"Hwinfo_ns::TXMLGUIFrameDef", u"{8FC7D88A-9758-42AA-A28C-16C223D94547}"},
    {"Hwinfo_ns::TXMLGUIControlDef", u"{73DD8567-34EC-4451-A9B0-0465C6A90BEB}"},
    {"Hwinfo_ns::TXMLClass", u"{A953D19D-2412-417D-A175-423FBAD081CB}"},
    {"Hwinfo_ns::THWChangeMessage", u"{317308DA-A482-4167-BB85-DE43AB71E280}"},
};

using HWInfoTypesTest = THWDBTest;

TEST_F(HWInfoTypesTest, TableHoldsTheClassesInRegistrationOrder)
{
    const auto classes = Hwinfo_ns::HWInfoClasses();
    // Has to stop the test on a mismatch, because the loop uses the same index for both tables.
    ASSERT_EQ(classes.size(), std::size(ExpectedClasses));
    const TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        SCOPED_TRACE(ExpectedClasses[i].Name);
        const auto id = Platform::ParseGuid(ExpectedClasses[i].ClassID);
        ASSERT_TRUE(id.has_value());
        // Compared by value, since the parsed id is a local copy with an address of its own. The
        // lookups below pass that copy too, so the registry must find classes by the id's value
        // and not by its address.
        EXPECT_EQ(*classes[i].ClassID, *id);
        EXPECT_EQ(std::string(classes[i].Name), ExpectedClasses[i].Name);
        // Guards the next line, as building a std::string from a null pointer is undefined.
        ASSERT_NE(broker.GetClassName(&*id), nullptr);
        EXPECT_EQ(std::string(broker.GetClassName(&*id)), ExpectedClasses[i].Name);
    }
}

// The fixture has already entered the classes, so the call here is the second one. It must neither
// throw nor drop what is there.
TEST_F(HWInfoTypesTest, SecondRegistrationEntersNothing)
{
    // The registry refuses an id entered twice with an exception.
    EXPECT_NO_THROW(Hwinfo_ns::RegisterHWInfoTypes());
    for (const auto& entry : Hwinfo_ns::HWInfoClasses())
        EXPECT_TRUE(TQXMClassBroker::GetInstance().IsClassRegistered(entry.ClassID));
}

TEST_F(HWInfoTypesTest, UnregisteredClassesCannotBeCreatedUntilRegisteredAgain)
{
    Hwinfo_ns::UnregisterHWInfoTypes();
    // The reference stays good across unregistering and registering, since only the entries of the
    // one registry change.
    const TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
    for (const auto& entry : Hwinfo_ns::HWInfoClasses()) {
        SCOPED_TRACE(entry.Name);
        EXPECT_FALSE(broker.IsClassRegistered(entry.ClassID));
        // An unknown id makes CreateObject throw and not return null, so callers cannot rely on a
        // null check alone.
        EXPECT_THROW((void)broker.CreateObject(entry.ClassID, nullptr, nullptr),
                     Platform::Exception);
    }
    // Taking the classes out twice is allowed, just as entering them twice is.
    EXPECT_NO_THROW(Hwinfo_ns::UnregisterHWInfoTypes());
    Hwinfo_ns::RegisterHWInfoTypes();
    // Every class of the table must be creatable without a parent, not merely be listed again.
    for (const auto& entry : Hwinfo_ns::HWInfoClasses())
        EXPECT_NE(broker.CreateObject(entry.ClassID, nullptr, nullptr), nullptr);
}

// Unregistering removes the classes but not the data type definition of the fitter id, which is
// therefore looked up after the classes are gone.
TEST_F(HWInfoTypesTest, FitterValueTypeStaysAfterUnregistering)
{
    Hwinfo_ns::UnregisterHWInfoTypes();
    const auto* definition = dynamic_cast<const Bo_ns::IQXMItemIDDef*>(
        TQXMClassBroker::GetInstance().GetDataTypeDef(u"hwi_hwfitter"));
    // Catches both a type name that is not known and a definition of another kind, as the cast
    // gives null for either.
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->GetOptions(), 0u);
    ASSERT_NE(definition->GetFilter(), nullptr);
    const Bo_ns::TObjectIDSchema* schema = definition->GetSchema();
    // Compares addresses: the definition refers to the one shared schema and holds no copy of it.
    ASSERT_EQ(schema, &Hwinfo_ns::HWFitterIDSchema());
    EXPECT_EQ(Platform::UString(schema->Name), u"HWFitter");
    EXPECT_EQ(schema->Number, 0x1001u);
    // Ids run from 1 to 0xFE, which makes 254 of them. The default id 0, shown as "(None)", and
    // the none id 0xFF lie just outside, so an id from the range can never be mistaken for either.
    EXPECT_EQ(schema->Minimum, 1u);
    EXPECT_EQ(schema->Maximum, 0xFEu);
    EXPECT_EQ(schema->DefaultID, 0u);
    EXPECT_EQ(schema->TextGetter->GetText(0, nullptr), u"(None)");
    EXPECT_EQ(schema->NoneID, 0xFFu);
    EXPECT_EQ(schema->Kind, Bo_ns::oikFirstFreeInRange);
    EXPECT_EQ(schema->Generator, nullptr);
    ASSERT_NE(schema->Converter, nullptr);
    // The converter reports four bytes, though every id in the range would fit into one.
    EXPECT_EQ(schema->Converter->GetSize(nullptr, nullptr), 4u);
}

TEST_F(HWInfoTypesTest, FactoriesBuildUnderTheParentAndSetTheClassID)
{
    struct TCase
    {
        const Bo_ns::TQXMClassID* ClassID;
        const char* Name;
    };
    const TCase cases[] = {
        {&Hwinfo_ns::ClassID_THWDefine, "Hwinfo_ns::THWDefine"},
        {&Hwinfo_ns::ClassID_THWStringInfo, "Hwinfo_ns::THWStringInfo"},
        {&Hwinfo_ns::ClassID_THWInfoRoot, "Hwinfo_ns::THWInfoRoot"},
        {&Hwinfo_ns::ClassID_THWFitter, "Hwinfo_ns::THWFitter"},
        {&Hwinfo_ns::ClassID_THWPartInfo, "Hwinfo_ns::THWPartInfo"},
        {&Hwinfo_ns::ClassID_THWPartMode, "Hwinfo_ns::THWPartMode"},
        {&Hwinfo_ns::ClassID_THWRelation, "Hwinfo_ns::THWRelation"},
        {&Hwinfo_ns::ClassID_THWResource, "Hwinfo_ns::THWResource"},
        {&Hwinfo_ns::ClassID_THWRouting, "Hwinfo_ns::THWRouting"},
        {&Hwinfo_ns::ClassID_THWFctBlock, "Hwinfo_ns::THWFctBlock"},
        {&Hwinfo_ns::ClassID_THWInterface, "Hwinfo_ns::THWInterface"},
        {&Hwinfo_ns::ClassID_THWProperty, "Hwinfo_ns::THWProperty"},
        {&Hwinfo_ns::ClassID_THWPatch, "Hwinfo_ns::THWPatch"},
        {&Hwinfo_ns::ClassID_THWPartView, "Hwinfo_ns::THWPartView"},
        {&Hwinfo_ns::ClassID_THWPaintCmd, "Hwinfo_ns::THWPaintCmd"},
        {&Hwinfo_ns::ClassID_THWMetafile, "Hwinfo_ns::THWMetafile"},
        {&Hwinfo_ns::ClassID_THWFitPart, "Hwinfo_ns::THWFitPart"},
        {&Hwinfo_ns::ClassID_THWFitConnect, "Hwinfo_ns::THWFitConnect"},
        {&Hwinfo_ns::ClassID_THWFitCondition, "Hwinfo_ns::THWFitCondition"},
    };
    // Declared before the loop so that it outlives each object created under it.
    Hwinfo_ns::THWInfo parent(nullptr);
    for (const TCase& c : cases) {
        // Each class is built once without a parent and once under one. Both casts are needed,
        // because the elements of the braced list must have one common type.
        for (Bo_ns::IBlockObject* under : {static_cast<Bo_ns::IBlockObject*>(nullptr),
                                           static_cast<Bo_ns::IBlockObject*>(&parent)}) {
            SCOPED_TRACE(c.Name);
            auto object = TQXMClassBroker::GetInstance().CreateObject(c.ClassID, under, nullptr);
            auto* info = dynamic_cast<Hwinfo_ns::THWInfo*>(object.get());
            // Fails both when nothing was created and when the object does not derive from
            // THWInfo; the lines below need the pointer.
            ASSERT_NE(info, nullptr);
            // Compares addresses, so the class info must point at the very constant that was
            // registered and not at an equal id.
            EXPECT_EQ(info->GetClassInfo()->GetClassID(), c.ClassID);
            EXPECT_EQ(info->GetParent(), under);
            // The name comes from the created object, so a factory entered under the wrong id
            // would show here.
            EXPECT_EQ(std::string(info->GetQualifiedClassName()), c.Name);
        }
    }
}

TEST_F(HWInfoTypesTest, ConstructedObjectsKeepTheNullClassID)
{
    Hwinfo_ns::THWDefine define(nullptr);
    // Compared by value, as only the content of the id is promised here. It is the registry that
    // sets a class id; a constructor alone leaves it empty.
    EXPECT_EQ(*define.GetClassInfo()->GetClassID(), Bo_ns::EmptyClassID);
    EXPECT_FALSE(define.GetClassInfo()->HasFlag(Bo_ns::TQXMClassInfo::cfShared));
}

// The objects of one class that the registry makes share its class info; an object made in
// between by its constructor, also while one of the registry's lives, owns its own.
TEST_F(HWInfoTypesTest, ObjectsOfTheRegistryShareTheirClassesInfo)
{
    TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
    auto first = broker.CreateObject(&Hwinfo_ns::ClassID_THWDefine, nullptr, nullptr);
    // Made while the first registry object is alive, to show that a plain constructor does not
    // pick up the info shared at that moment.
    const Hwinfo_ns::THWDefine between(nullptr);
    auto second = broker.CreateObject(&Hwinfo_ns::ClassID_THWDefine, nullptr, nullptr);
    auto other = broker.CreateObject(&Hwinfo_ns::ClassID_THWStringInfo, nullptr, nullptr);
    // All three pointers are dereferenced below, so the test has to stop if one is null.
    ASSERT_TRUE(first && second && other);
    EXPECT_EQ(first->GetClassInfo(), second->GetClassInfo());
    EXPECT_TRUE(first->GetClassInfo()->HasFlag(Bo_ns::TQXMClassInfo::cfShared));
    EXPECT_NE(other->GetClassInfo(), first->GetClassInfo());
    EXPECT_EQ(other->GetClassInfo()->GetClassID(), &Hwinfo_ns::ClassID_THWStringInfo);
    EXPECT_NE(between.GetClassInfo(), first->GetClassInfo());
    EXPECT_EQ(*between.GetClassInfo()->GetClassID(), Bo_ns::EmptyClassID);
    // The shared info outlives the objects that referred to it.
    Bo_ns::TQXMClassInfo* shared = first->GetClassInfo();
    // After both resets no THWDefine made here by the registry is left. If the info belonged to
    // its objects, the pointer kept above would now dangle; instead the next object receives the
    // same address.
    first.reset();
    second.reset();
    auto again = broker.CreateObject(&Hwinfo_ns::ClassID_THWDefine, nullptr, nullptr);
    EXPECT_EQ(again->GetClassInfo(), shared);
    EXPECT_EQ(shared->GetClassID(), &Hwinfo_ns::ClassID_THWDefine);
}

}  // namespace
