/*
 * Checks the table that maps C++ parameter types to property descriptions, through
 * FindParamTypeDesc, RegisterParamType and the two global containers behind them. The map
 * GParamTypeInfos holds the built-in descriptions, while GParamTypeRegistry is the list that
 * further registrations are appended to. Both are global state with a use count, so the fixture's
 * constructor and destructor must stay balanced for a test to start with exactly the 15 built-in
 * entries. The tests cover the whole table first, then the details of numbers, class pointers,
 * texts and UIDs, and last the registration and teardown rules.
 */
#include <Components/QXMObjectEditor/Core/Actions/EcListObject.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/VarString2.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <typeindex>

using namespace Qxm_ctrls;
using Bo_ns::TQXMPropertyInfoTypesEx;

namespace {

// After construction the descriptions have exactly one user. TheLastDeinitEmptiesEverything shows
// this: one more init and deinit leave all 15, and the next deinit empties them. The destructor
// gives that one use back, so nothing is left for the next test.
class ParamTypes : public Testing::TQXMDataTest
{
protected:
    ParamTypes() { RegisterEcListObjectClass(); }
    ~ParamTypes() override { DeinitParamTypeInfos(); }
};

struct TTypeRow
{
    // Key of the lookup. typeid ignores a const on the type itself but not on what a pointer
    // points to, so the const and plain pointer rows are separate keys.
    std::type_index Type;
    const char16_t* Name;
    Platform::VARTYPE Code;
    /// The shared standard value type of a number, else null.
    Bo_ns::ttyp* Standard;
};

TEST_F(ParamTypes, TheFifteenTypesAreFoundWithTheirNames)
{
    const TTypeRow rows[] = {
        {typeid(Bo_ns::IQXMClass*), u"QXMClassPtr", Platform::VT_USERDEFINED, nullptr},
        {typeid(const Bo_ns::IQXMClass*), u"QXMClassPtr", Platform::VT_USERDEFINED, nullptr},
        {typeid(std::uint8_t), u"Byte", Platform::VT_UI1, &Bo_ns::ttypUInt8()},
        {typeid(bool), u"Bool", Platform::VT_BOOL, &Bo_ns::ttypBool()},
        {typeid(char), u"Char", Platform::VT_I1, &Bo_ns::ttypInt8()},
        {typeid(std::uint16_t), u"Word", Platform::VT_UI2, &Bo_ns::ttypUInt16()},
        {typeid(std::int16_t), u"Short", Platform::VT_I2, &Bo_ns::ttypInt16()},
        {typeid(std::uint32_t), u"UInt", Platform::VT_UI4, &Bo_ns::ttypUInt32()},
        {typeid(std::int32_t), u"Int", Platform::VT_I4, &Bo_ns::ttypInt32()},
        {typeid(float), u"Float", Platform::VT_R4, &Bo_ns::ttypFloat()},
        {typeid(double), u"Double", Platform::VT_R8, &Bo_ns::ttypDouble()},
        {typeid(Platform::UString), u"String", Platform::VT_USERDEFINED, nullptr},
        {typeid(const char16_t*), u"String", Platform::VT_USERDEFINED, nullptr},
        {typeid(char16_t*), u"String", Platform::VT_USERDEFINED, nullptr},
        {typeid(Bo_ns::IUID*), u"UID", Platform::VT_USERDEFINED, nullptr},
    };
    // The rows hold 15 different types. With both sizes at 15 and each row found below, no entry
    // can exist that the rows do not name.
    EXPECT_EQ(GParamTypeInfos().size(), 15u);
    EXPECT_EQ(GParamTypeRegistry().size(), 15u);
    for (const TTypeRow& row : rows) {
        SCOPED_TRACE(Platform::UStringToCp1252(row.Name));
        const TQXMPropertyInfoTypesEx* description = FindParamTypeDesc(row.Type);
        // Ends the test on a missing type, since the lines below dereference the description.
        ASSERT_NE(description, nullptr);
        // The map holds it; descriptions keep their names upper-cased.
        EXPECT_EQ(description, &GParamTypeInfos().at(row.Type));
        EXPECT_EQ(description->GetName(), Platform::UpperCase(row.Name));
        ASSERT_NE(description->GetType(), nullptr);
        EXPECT_EQ(description->GetType()->GetTypeCode(), row.Code);
        EXPECT_EQ(description->GetPresentation(), &Bo_ns::tpresDefault());
        // Nine rows are numbers and are built only from shared standard descriptors, hence
        // ownership 0: the description must not free any of its parts. The other six rows have
        // types of their own and are checked in the tests further down.
        if (row.Standard) {
            EXPECT_EQ(description->GetType(), row.Standard);
            EXPECT_EQ(description->GetStorage(), &Bo_ns::tstorProperty());
            EXPECT_EQ(description->GetAccess(), &Bo_ns::taccReadWrite());
            EXPECT_EQ(description->GetOwnership(), 0);
        }
    }
}

TEST_F(ParamTypes, NumbersKeepTheStandardRanges)
{
    EXPECT_EQ(FindParamTypeDesc(typeid(std::uint8_t))->GetType()->GetMaximum(), 255u);
    // The bool type has the range of a byte, so its maximum is 255 and not 1.
    EXPECT_EQ(FindParamTypeDesc(typeid(bool))->GetType()->GetMaximum(), 255u);
    EXPECT_EQ(FindParamTypeDesc(typeid(std::uint16_t))->GetType()->GetMaximum(), 65535u);
    EXPECT_EQ(FindParamTypeDesc(typeid(std::uint32_t))->GetType()->GetMaximum(), 0xFFFFFFFFu);
}

TEST_F(ParamTypes, ClassPointersAreStoredOnTheSharedStringValue)
{
    const TQXMPropertyInfoTypesEx* plain = FindParamTypeDesc(typeid(Bo_ns::IQXMClass*));
    const TQXMPropertyInfoTypesEx* constant = FindParamTypeDesc(typeid(const Bo_ns::IQXMClass*));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(constant, nullptr);
    // Two separate map entries that compare equal: operator== goes by content, not by address.
    EXPECT_NE(plain, constant);
    EXPECT_TRUE(*plain == *constant);
    for (const TQXMPropertyInfoTypesEx* description : {plain, constant}) {
        const Bo_ns::TQXMClassInfo* info = description->GetType()->GetClassInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetClassID(), &Bo_ns::ClassID_TBVarString2);
        EXPECT_EQ(info->GetParamCount(), 0);
        EXPECT_EQ(description->GetStorage()->Kind, Bo_ns::tskObject);
        EXPECT_EQ(description->GetAccess()->GetReadKind(), Bo_ns::takDirect);
        EXPECT_EQ(description->GetAccess()->GetWriteKind(), Bo_ns::takDirect);
        // Type, storage and access belong to the description. The presentation is left out of the
        // flags because it is the shared tpresDefault.
        EXPECT_EQ(description->GetOwnership(),
                  Bo_ns::pioType | Bo_ns::pioStorage | Bo_ns::pioAccess);
    }
    // One shared string value, a string value without owner.
    EXPECT_EQ(plain->GetStorage()->GetAddress(), constant->GetStorage()->GetAddress());
    // Goes through IQXMClass* because dynamic_cast needs a pointer to a polymorphic class to start
    // from. The result is null if the address holds an object of another class.
    auto* shared = dynamic_cast<Bo_ns::TBVarString2*>(
        static_cast<Bo_ns::IQXMClass*>(plain->GetStorage()->GetAddress()));
    EXPECT_NE(shared, nullptr);
}

TEST_F(ParamTypes, TheThreeTextTypesShareOneShape)
{
    const TQXMPropertyInfoTypesEx* text = FindParamTypeDesc(typeid(Platform::UString));
    const TQXMPropertyInfoTypesEx* constant = FindParamTypeDesc(typeid(const char16_t*));
    const TQXMPropertyInfoTypesEx* plain = FindParamTypeDesc(typeid(char16_t*));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(constant, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(*text == *constant);
    EXPECT_TRUE(*text == *plain);
    // Equal shape, yet each description has its own type object. That fits the pioType flag below,
    // as a type shared by two owners would be freed twice.
    EXPECT_NE(text->GetType(), constant->GetType());
    const Bo_ns::TQXMClassInfo* info = text->GetType()->GetClassInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetClassID(), &Bo_ns::ClassID_TBVarString2);
    // Must stop the test on another count, because the lines below index the parameters 0 to 2.
    ASSERT_EQ(info->GetParamCount(), 3);
    EXPECT_EQ(info->GetParams()[0].ToString(), u"EmptyActionString32767");
    // The variant type is checked besides the value, since AsInt alone would give 32767 for a
    // signed parameter as well.
    EXPECT_EQ(info->GetParams()[1].GetVarType(), Platform::VT_UI4);
    EXPECT_EQ(info->GetParams()[1].AsInt(), 32767);
    EXPECT_EQ(info->GetParams()[2].GetVarType(), Platform::VT_I4);
    EXPECT_EQ(info->GetParams()[2].AsInt(), 16);
    EXPECT_EQ(text->GetStorage(), &Bo_ns::tstorProperty());
    EXPECT_EQ(text->GetAccess(), &Bo_ns::taccReadWrite());
    // Only the type is owned here. Storage and access are the shared standard ones, unlike those
    // of the class pointers.
    EXPECT_EQ(text->GetOwnership(), Bo_ns::pioType);
    // Not the shape of the class pointers.
    EXPECT_FALSE(*text == *FindParamTypeDesc(typeid(Bo_ns::IQXMClass*)));
}

// The first two parameters are both 0 and differ only in their variant type, unsigned then signed,
// so swapping them would show up only in the GetVarType checks.
TEST_F(ParamTypes, UIDsAreObjectsOfTheUIDClass)
{
    const TQXMPropertyInfoTypesEx* uid = FindParamTypeDesc(typeid(Bo_ns::IUID*));
    ASSERT_NE(uid, nullptr);
    const Bo_ns::TQXMClassInfo* info = uid->GetType()->GetClassInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetClassID(), &Bo_ns::ClassID_TUID);
    ASSERT_EQ(info->GetParamCount(), 3);
    EXPECT_EQ(info->GetParams()[0].GetVarType(), Platform::VT_UI4);
    EXPECT_EQ(info->GetParams()[0].AsInt(), 0);
    EXPECT_EQ(info->GetParams()[1].GetVarType(), Platform::VT_I4);
    EXPECT_EQ(info->GetParams()[1].AsInt(), 0);
    EXPECT_EQ(info->GetParams()[2].ToString(), u"UIDParam");
}

// The lookup needs the exact type. In C++ char and signed char are different types, so the entry
// for char does not serve signed char, and the entry for IUID* does not serve TUID*.
TEST_F(ParamTypes, AnUnregisteredTypeHasNoDescription)
{
    EXPECT_EQ(FindParamTypeDesc(typeid(std::int64_t)), nullptr);
    EXPECT_EQ(FindParamTypeDesc(typeid(signed char)), nullptr);
    EXPECT_EQ(FindParamTypeDesc(typeid(Bo_ns::TUID*)), nullptr);
}

TEST_F(ParamTypes, ASecondRegistrationKeepsTheFirst)
{
    TQXMPropertyInfoTypesEx other(u"Other", &Bo_ns::ttypInt32(), &Bo_ns::tstorProperty(),
                                  &Bo_ns::taccReadWrite(), &Bo_ns::tpresDefault());
    const TQXMPropertyInfoTypesEx* first = FindParamTypeDesc(typeid(std::int32_t));
    // The type is taken, so the call returns false and the registry keeps no pointer to the local
    // description.
    EXPECT_FALSE(RegisterParamType(&other, typeid(std::int32_t)));
    EXPECT_EQ(FindParamTypeDesc(typeid(std::int32_t)), first);
    EXPECT_EQ(GParamTypeRegistry().size(), 15u);
    // A null description is refused even for a free type, and no empty entry stays behind.
    EXPECT_FALSE(RegisterParamType(nullptr, typeid(std::int64_t)));
    EXPECT_EQ(FindParamTypeDesc(typeid(std::int64_t)), nullptr);
}

TEST_F(ParamTypes, OtherUnitsRegisterTheirTypesTheSameWay)
{
    TQXMPropertyInfoTypesEx wide(u"Int64", &Bo_ns::ttypInt32(), &Bo_ns::tstorProperty(),
                                 &Bo_ns::taccReadWrite(), &Bo_ns::tpresDefault());
    EXPECT_TRUE(RegisterParamType(&wide, typeid(std::int64_t)));
    // The lookup returns the caller's own object, not a copy, so a registered description has to
    // live as long as it can be looked up.
    EXPECT_EQ(FindParamTypeDesc(typeid(std::int64_t)), &wide);
    EXPECT_EQ(GParamTypeRegistry().back().Description, &wide);
    EXPECT_FALSE(RegisterParamType(&wide, typeid(std::int64_t)));
    // 15 built-in entries plus this one; the refused repetition before it adds nothing.
    EXPECT_EQ(GParamTypeRegistry().size(), 16u);
}

// Follows the use count: 1 from the fixture, 2 after the init, then 1 and 0 after the two deinits.
// The surplus deinit leaves it at 0, and the last init brings it to 1 for the fixture's
// destructor.
TEST_F(ParamTypes, TheLastDeinitEmptiesEverything)
{
    // A second user keeps the descriptions.
    InitParamTypeInfos();
    DeinitParamTypeInfos();
    EXPECT_EQ(GParamTypeInfos().size(), 15u);
    ASSERT_NE(FindParamTypeDesc(typeid(double)), nullptr);

    DeinitParamTypeInfos();
    EXPECT_TRUE(GParamTypeInfos().empty());
    EXPECT_TRUE(GParamTypeRegistry().empty());
    EXPECT_EQ(FindParamTypeDesc(typeid(double)), nullptr);
    // A deinit without a user must change nothing. If it pushed the count below zero, the next
    // init would not count as the first one and would build nothing.
    DeinitParamTypeInfos();

    // A new start builds them again.
    InitParamTypeInfos();
    EXPECT_EQ(GParamTypeInfos().size(), 15u);
    EXPECT_NE(FindParamTypeDesc(typeid(double)), nullptr);
}

}  // namespace
