#include "HWDBTest.h"

#include <HWDB/XMLParser/Core/DataSetFilling.h>
#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Core/HWStringInfo.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using HWDBTesting::AddDefines;
using Hwinfo_ns::THWDBObjectVector;
using Platform::UString;

class HWDBObjectVectorTest : public HWDBTesting::THWDBTest
{
protected:
    Hwinfo_ns::THWInfoRoot Root;
};

// Within a data set's filling the vector makes its elements with the maker it looked up once;
// they are the elements the registry makes.
TEST_F(HWDBObjectVectorTest, InsertMakesAnElementOfTheElementClass)
{
    const auto fromRegistry = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(
        &Hwinfo_ns::ClassID_THWStringInfo, nullptr, nullptr);
    for (const bool filling : {false, true}) {
        SCOPED_TRACE(filling);
        std::optional<Hwinfo_ns::TDataSetFilling> scope;
        if (filling)
            scope.emplace();
        THWDBObjectVector strings(&Hwinfo_ns::ClassID_THWStringInfo, &Root, 5, u"HWString", 0);
        (void)strings.Insert(Bo_ns::END);
        Bo_ns::IBlockObject* element = strings.Insert(Bo_ns::END);
        ASSERT_EQ(strings.Size(), 2u);
        EXPECT_EQ(strings.GetByIndex(1), element);
        auto* info = dynamic_cast<Hwinfo_ns::THWStringInfo*>(element);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetParent(), static_cast<Bo_ns::IBlockObject*>(&strings));
        EXPECT_EQ(info->GetClassInfo(), fromRegistry->GetClassInfo());
        EXPECT_EQ(info->GetClassInfo()->GetClassID(), &Hwinfo_ns::ClassID_THWStringInfo);
        EXPECT_FALSE(info->IsIDAssigned());
        EXPECT_EQ(info->GetDSRoot(), static_cast<Hwinfo_ns::IHWInfoRoot*>(&Root));
    }
}

TEST_F(HWDBObjectVectorTest, InsertOfAClassNotRegisteredMakesNothing)
{
    for (const bool filling : {false, true}) {
        SCOPED_TRACE(filling);
        Hwinfo_ns::RegisterHWInfoTypes();
        THWDBObjectVector vector(&Hwinfo_ns::ClassID_THWDefine, &Root, 5, u"Define", 0);
        Hwinfo_ns::UnregisterHWInfoTypes();
        std::optional<Hwinfo_ns::TDataSetFilling> scope;
        if (filling)
            scope.emplace();
        EXPECT_EQ(vector.Insert(Bo_ns::END), nullptr);
        EXPECT_EQ(vector.Size(), 0u);
    }
}

// A class the registry makes with a factory other than the database's is made by that one.
TEST_F(HWDBObjectVectorTest, WithinAFillingAClassRegisteredOtherwiseIsMadeByTheRegistry)
{
    static int made = 0;
    const Bo_ns::TQXMCreateFunction other = [](Bo_ns::IBlockObject* parent,
                                               Bo_ns::TQXMClassInfo** /*classInfo*/) {
        ++made;
        return std::unique_ptr<Bo_ns::IQXMClass>(std::make_unique<Hwinfo_ns::THWDefine>(parent));
    };
    THWDBObjectVector vector(&Hwinfo_ns::ClassID_THWDefine, &Root, 5, u"Define", 0);
    Hwinfo_ns::UnregisterHWInfoTypes();
    Bo_ns::TQXMClassBroker::GetInstance().RegisterClass(&Hwinfo_ns::ClassID_THWDefine, other,
                                                        "Hwinfo_ns::THWDefine");
    {
        const Hwinfo_ns::TDataSetFilling filling;
        EXPECT_NE(vector.Insert(Bo_ns::END), nullptr);
        EXPECT_NE(vector.Insert(Bo_ns::END), nullptr);
    }
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(
        Bo_ns::TQXMClassBroker::GetInstance().UnregisterClass(&Hwinfo_ns::ClassID_THWDefine));
    vector.Clear();
    Hwinfo_ns::RegisterHWInfoTypes();
}

TEST_F(HWDBObjectVectorTest, ObjectsListOfAnEmptyVectorStaysEmpty)
{
    Bo_ns::TObjectsList list;
    Root.GetConsts().FillObjectsList(&list);
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(HWDBObjectVectorTest, ObjectsListItemsCarryTheElementsIHWInfo)
{
    AddDefines(Root.GetConsts(), {{u"A.X", 1}, {u"PLAIN", 7}});
    Bo_ns::TObjectsList list;
    Root.GetConsts().FillObjectsList(&list);
    ASSERT_EQ(list.Count(), 2u);
    const char16_t* captions[] = {u"A.X: 1", u"PLAIN: 7"};
    for (std::uint32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* element = dynamic_cast<Hwinfo_ns::THWDefine*>(Root.GetConsts().GetByIndex(i));
        ASSERT_NE(element, nullptr);
        auto* info = list[i].GetObject<Bo_ns::IHWInfo>();
        ASSERT_EQ(info, static_cast<Bo_ns::IHWInfo*>(element));
        EXPECT_EQ(list[i].GetID(), static_cast<std::int32_t>(element->GetID()));
        EXPECT_EQ(list[i].GetCaption(), element->GetUniqueName());
        EXPECT_EQ(info->GetName(), captions[i]);
        EXPECT_EQ(info->GetDSRoot(), static_cast<Hwinfo_ns::IHWInfoRoot*>(&Root));
        EXPECT_EQ(info->GetConstValue(u"plain"), 7);
    }
}

TEST_F(HWDBObjectVectorTest, AddToObjectsListNeedsAListAndAnIndexBelowTheCount)
{
    AddDefines(Root.GetConsts(), {{u"A.X", 1}});
    Bo_ns::TObjectsList list;
    EXPECT_FALSE(Root.GetConsts().AddToObjectsList(&list, 1));
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_FALSE(Root.GetConsts().AddToObjectsList(nullptr, 0));
    EXPECT_TRUE(Root.GetConsts().AddToObjectsList(&list, 0));
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_NE(list[0].GetObject<Bo_ns::IHWInfo>(), nullptr);
}

}  // namespace
