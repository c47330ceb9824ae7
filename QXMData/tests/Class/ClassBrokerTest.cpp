/*
 * Exercises the class broker from registration to creation, then its table of data type
 * definitions and aliases. The fixture restarts the framework around each test, so what one test
 * registers is gone in the next. Two small classes serve as registrants: one uses the class info
 * handed to it, the other brings its own, which shows how the broker treats class infos with
 * either kind. Refusals arrive as exceptions, and ThrownText turns them into strings so that
 * message and order of checks can be compared exactly.
 */
#include <Platform/Base/Exception.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Values/VarString2.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Bo_ns;

namespace {

// IdA and IdASameData1 agree in the first word, 0x1111AAAA, and differ in all that follows, so a
// test that treats them as one class proves that the broker looks at Data1 alone. The ids live at
// namespace scope because class infos keep their address, not a copy.
const TQXMClassID IdA{0x1111AAAA, 0x1094, 0x4C7A, {0x99, 0x95, 0x30, 0x92, 0x9C, 0xB8, 0x15, 0x10}};
const TQXMClassID IdASameData1{0x1111AAAA, 0x0000, 0x0000, {1, 2, 3, 4, 5, 6, 7, 8}};
const TQXMClassID IdB{0x2222BBBB, 0x17B5, 0x4531, {0xA9, 0x44, 0xF6, 0x49, 0x03, 0x81, 0x63, 0x22}};
const TQXMClassID OtherZeroId{};

// A class whose identity carries parameters: it takes the class info it is given.
class TParamValue : public IQXMClass
{
public:
    QXM_CLASS_NAME("Test_ns::TParamValue")

    explicit TParamValue(TQXMClassInfo* classInfo)
        : IQXMClass(classInfo)
    {}

    static std::unique_ptr<IQXMClass> Create(IBlockObject* /*parent*/, TQXMClassInfo** classInfo)
    {
        // Both levels may be null, since the tests often create without class info. An info that
        // is passed goes to the base class as it is: without the shared flag the object adopts and
        // later frees it, so an info on the stack must be marked shared first.
        if (classInfo && *classInfo)
            return std::make_unique<TParamValue>(*classInfo);
        // The heap copy starts without flags, whatever its source had, so the new object adopts it
        // and becomes its owner. The local one just supplies the values.
        TQXMClassInfo fixed(&IdA, TQXMVarParam(), 0);
        return std::make_unique<TParamValue>(new TQXMClassInfo(fixed));
    }
};

// A class with a fixed identity: it ignores the class info and stamps its own id.
class TFixedValue : public IQXMClass
{
public:
    QXM_CLASS_NAME("Test_ns::TFixedValue")

    TFixedValue()
        : IQXMClass(&EmptyClassID)
    {
        // Replaces the empty identity given to the base, so the object reports IdB even when the
        // class was registered under another id, as one test below does with IdA.
        SetClassID(&IdB, TQXMVarParam());
    }

    static std::unique_ptr<IQXMClass> Create(IBlockObject* /*parent*/, TQXMClassInfo** /*info*/)
    {
        return std::make_unique<TFixedValue>();
    }
};

// A class function derives class info parameters from a data type definition. This one replaces
// the parameters by a single one, the maximum length: a definition of length 64 turns an info with
// the parameters 1 and 2 into one with just 64. For a definition that is no string, or a null one,
// it returns false and leaves the info untouched.
bool FillMaxLength(const TBaseQXMDataTypeDef* definition,
                   IQXMClass* /*owner*/,
                   IQXMPropertyManager* /*attributes*/,
                   TQXMClassInfo* classInfo)
{
    const auto* strings = dynamic_cast<const TQXMVarStringDef*>(definition);
    if (!strings)
        return false;
    TQXMVarParam params(TQXMPropertyData(static_cast<unsigned int>(strings->GetMaxLength())));
    classInfo->GetParams().Take(params);
    return true;
}

// Runs the action and returns the text of the Platform::Exception it threw. Exceptions of other
// types pass through and fail the test.
std::string ThrownText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Platform::Exception& error) {
        return error.what();
    }
    // A marker that matches none of the expected messages; tests that don't care for the exact
    // text compare with it to see that something was thrown.
    return "(nothing thrown)";
}

// Every test starts with a framework, and so a broker, of its own.
class ClassBrokerTest : public testing::Test
{
protected:
    ClassBrokerTest()
    {
        // Ends a framework that something else in the process may have left running, so that
        // InitQXMData creates a new broker. After an earlier test of this fixture there is nothing
        // left to end, and the call must cope with that.
        DeinitQXMData();
        InitQXMData();
    }
    ~ClassBrokerTest() override { DeinitQXMData(); }

    // Asks for the instance on each call instead of keeping a reference, because some tests
    // restart the framework and a kept reference would outlive its broker.
    TQXMClassBroker& Broker() { return TQXMClassBroker::GetInstance(); }
};

}  // namespace

TEST_F(ClassBrokerTest, TheBrokerLivesWithTheFrameworkAndNeverStartsIt)
{
    DeinitQXMData();
    EXPECT_FALSE(TQXMClassBroker::InstanceExists());
    const std::string failed = ThrownText([&] { Broker(); });
    EXPECT_NE(failed.find("Assertion failed:"), std::string::npos) << failed;
    EXPECT_NE(failed.find("Message: the class broker is used before the framework started"),
              std::string::npos)
        << failed;
    // The refused access must have had no side effect: neither the framework nor a broker may have
    // come into being through it.
    EXPECT_FALSE(IsQXMDataInitialized());
    EXPECT_FALSE(TQXMClassBroker::InstanceExists());
    EXPECT_FALSE(TQXMClassBroker::InstanceExists());
    InitQXMData();
    EXPECT_TRUE(TQXMClassBroker::InstanceExists());
    InitQXMData();  // once per lifetime of the broker
    EXPECT_TRUE(IsQXMDataInitialized());
}

TEST_F(ClassBrokerTest, DuplicateByData1IsRefusedAndTheFirstKept)
{
    Broker().RegisterClass(&IdA, &TParamValue::Create, TParamValue::StaticClassName());
    EXPECT_EQ(
        ThrownText([&] {
            // Create function and name differ from the first registration too, so the shared first
            // word is the one thing that can cause the refusal.
            Broker().RegisterClass(&IdASameData1, &TFixedValue::Create, "Test_ns::TSecond");
        }),
        "\n\nQXMClass 'Test_ns::TSecond' (or class with same GUID) is already registered!\n\n");
    EXPECT_STREQ(Broker().GetClassName(&IdA), "Test_ns::TParamValue");
    EXPECT_STREQ(Broker().GetClassName(&IdASameData1), "Test_ns::TParamValue");
    EXPECT_TRUE(Broker().IsClassRegistered(&IdASameData1));
}

TEST_F(ClassBrokerTest, RefusedRegistrationsInTheirOrder)
{
    Broker().RegisterClass(&IdA, &TParamValue::Create, "Test_ns::TParamValue");
    EXPECT_EQ(ThrownText([&] { Broker().RegisterClass(&EmptyClassID, &TFixedValue::Create, "E"); }),
              "\n\nQXMClass 'E' is registered with EMPTY-classID!\n\n");
    EXPECT_EQ(ThrownText([&] { Broker().RegisterClass(&IdB, nullptr, "N"); }),
              "\n\nQXMClass 'N' provides no Create() function!\n\n");
    // The duplicate test comes first.
    EXPECT_EQ(ThrownText([&] { Broker().RegisterClass(&IdA, nullptr, "D"); }),
              "\n\nQXMClass 'D' (or class with same GUID) is already registered!\n\n");
    // The attempt without a create function must not leave a half-made entry behind.
    EXPECT_FALSE(Broker().IsClassRegistered(&IdB));
    // Only the shared empty id object is refused, not every all-zero id.
    Broker().RegisterClass(&OtherZeroId, &TFixedValue::Create, "Z");
    EXPECT_TRUE(Broker().IsClassRegistered(&OtherZeroId));
}

TEST_F(ClassBrokerTest, UnknownAndNullIdsAreNeverRegistered)
{
    EXPECT_FALSE(Broker().IsClassRegistered(nullptr));
    // Shows how an id is printed: Data1 to Data3 as numbers, then the eight bytes in order, the
    // first two as a group of their own. Here 0xA9, 0x44 become A944 and the other six
    // F64903816322.
    EXPECT_EQ(
        ThrownText([&] { Broker().CreateObject(&IdB, nullptr, nullptr); }),
        "\n\nQXMClass type '{2222BBBB-17B5-4531-A944-F64903816322}' was never registered!\n\n");
    EXPECT_EQ(ThrownText([&] { Broker().CreateObject(nullptr, nullptr, nullptr); }),
              "\n\nQXMClass type '(null)' was never registered!\n\n");
    // A refused creation leaves the class info alone, also when it was to be shared.
    TQXMClassInfo info(&IdB, TQXMVarParam(), 0);
    TQXMClassInfo* infoPointer = &info;
    EXPECT_NE(ThrownText([&] { Broker().CreateObject(&IdB, nullptr, &infoPointer, true); }), "");
    // Sharing was asked for, yet the flags are still 0: the broker has to find the class before it
    // marks the info.
    EXPECT_EQ(info.GetFlags(), 0);
    EXPECT_FALSE(Broker().UnregisterClass(&IdB));
}

TEST_F(ClassBrokerTest, CreatesByClassIdAndUnregisters)
{
    Broker().RegisterClass(&IdB, &TFixedValue::Create, TFixedValue::StaticClassName());
    const std::unique_ptr<IQXMClass> object = Broker().CreateObject(&IdB, nullptr, nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<TFixedValue*>(object.get()), nullptr);
    // Compares addresses, not contents: the class info holds the very pointer that the constructor
    // passed to SetClassID.
    EXPECT_EQ(object->GetClassInfo()->GetClassID(), &IdB);
    EXPECT_TRUE(Broker().UnregisterClass(&IdB));
    EXPECT_FALSE(Broker().IsClassRegistered(&IdB));
}

TEST_F(ClassBrokerTest, CreateFunctionIsTheOneRegisteredNow)
{
    // Unlike CreateObject, this query answers an unknown or null id with null and doesn't throw.
    EXPECT_EQ(Broker().GetCreateFunction(&IdB), nullptr);
    EXPECT_EQ(Broker().GetCreateFunction(nullptr), nullptr);
    Broker().RegisterClass(&IdB, &TFixedValue::Create, TFixedValue::StaticClassName());
    EXPECT_EQ(Broker().GetCreateFunction(&IdB), &TFixedValue::Create);
    EXPECT_TRUE(Broker().UnregisterClass(&IdB));
    EXPECT_EQ(Broker().GetCreateFunction(&IdB), nullptr);
}

// The broker remembers the entries it found; no change of the registry may leave one behind.
TEST_F(ClassBrokerTest, CreatesByTheEntriesRegisteredNow)
{
    const auto created = [&](const TQXMClassID& id) {
        // The shared pointer is a temporary in the checks below and keeps the object alive until
        // the cast around it has been evaluated.
        return std::shared_ptr<IQXMClass>(Broker().CreateObject(&id, nullptr, nullptr));
    };
    Broker().RegisterClass(&IdA, &TFixedValue::Create, TFixedValue::StaticClassName());
    // Creating once before the removal matters: it gives the broker an entry to remember, which
    // the next creation would wrongly find if UnregisterClass left it in place.
    EXPECT_NE(dynamic_cast<TFixedValue*>(created(IdA).get()), nullptr);
    EXPECT_TRUE(Broker().UnregisterClass(&IdA));
    EXPECT_NE(ThrownText([&] { (void)created(IdA); }), "(nothing thrown)");
    EXPECT_EQ(Broker().GetClassName(&IdA), nullptr);

    // Same id, other class. Neither the remembered TFixedValue entry nor the failed look-up just
    // before may decide what is created now.
    Broker().RegisterClass(&IdA, &TParamValue::Create, TParamValue::StaticClassName());
    EXPECT_NE(dynamic_cast<TParamValue*>(created(IdA).get()), nullptr);
    // Found by Data1 alone, as the registry orders its ids.
    EXPECT_NE(dynamic_cast<TParamValue*>(created(IdASameData1).get()), nullptr);
    EXPECT_STREQ(Broker().GetClassName(&IdASameData1), TParamValue::StaticClassName());

    // A new broker starts without the classes of the one before.
    DeinitQXMData();
    InitQXMData();
    // The id object and its address are the same as before the restart, so an entry remembered
    // outside the old broker would show up here.
    EXPECT_NE(ThrownText([&] { (void)created(IdA); }), "(nothing thrown)");
}

TEST_F(ClassBrokerTest, SharedFlagMarksTheClassInfoBeforeCreation)
{
    Broker().RegisterClass(&IdA, &TParamValue::Create, "Test_ns::TParamValue");
    Broker().RegisterClass(&IdB, &TFixedValue::Create, "Test_ns::TFixedValue");

    TQXMClassInfo kept(&IdA, TQXMVarParam(TQXMPropertyData(7)), 0);
    TQXMClassInfo* keptPointer = &kept;
    {
        // The last argument marks the info as shared before the create function sees it. Without
        // that, TParamValue would adopt an info that lives on the stack and free it at the end of
        // this block.
        const auto object = Broker().CreateObject(&IdA, nullptr, &keptPointer, true);
        EXPECT_EQ(object->GetClassInfo(), &kept);
    }
    EXPECT_EQ(kept.GetFlags(), TQXMClassInfo::cfShared);  // still alive, never freed

    // A class that ignores the class info leaves it as it was; its maker frees it.
    TQXMClassInfo ignored(&IdB, TQXMVarParam(), 0);
    TQXMClassInfo* ignoredPointer = &ignored;
    // Passing a stack object unshared works here because TFixedValue does not look at it, so
    // nobody adopts it.
    const auto fixed = Broker().CreateObject(&IdB, nullptr, &ignoredPointer);
    EXPECT_EQ(ignored.GetFlags(), 0);
    EXPECT_NE(fixed->GetClassInfo(), &ignored);
}

TEST_F(ClassBrokerTest, ClassFunctions)
{
    Broker().RegisterClass(&IdB, &TFixedValue::Create, "Test_ns::TFixedValue");
    // The framework registers the string value without class function until it exists.
    Broker().UnregisterClass(&ClassID_TBVarString2);
    // The removal above is needed because a second registration under the same id would be
    // refused.
    Broker().RegisterClass(&ClassID_TBVarString2, &TParamValue::Create, "Bo_ns::TBVarString2",
                           &FillMaxLength);
    const TBaseQXMDataTypeDef plain(&IdB, Platform::VT_USERDEFINED);
    TQXMClassInfo info(&IdB, TQXMVarParam(TQXMPropertyData(1), TQXMPropertyData(2)), 0);
    // IdB was registered without a class function. That counts as success, and the two parameters
    // stay as they are.
    EXPECT_TRUE(Broker().CallClassFunction(plain, nullptr, nullptr, &info));
    EXPECT_EQ(info.GetParamCount(), 2);

    const TQXMVarStringDef strings(64, vsoFixedSize, nullptr);
    // The info still carries IdB, but the function registered for the string value runs: the
    // broker goes by the class id of the definition, not by that of the info. The parameter count
    // falls from 2 to 1 because the function replaces the list.
    EXPECT_TRUE(Broker().CallClassFunction(strings, nullptr, nullptr, &info));
    ASSERT_EQ(info.GetParamCount(), 1);
    EXPECT_EQ(info.GetParams()[0].AsUInt(), 64u);

    const TBaseQXMDataTypeDef unknown(&IdA, Platform::VT_USERDEFINED);
    EXPECT_EQ(
        ThrownText([&] { Broker().CallClassFunction(unknown, nullptr, nullptr, &info); }),
        "\n\nQXMClass type '{1111AAAA-1094-4C7A-9995-30929CB81510}' was never registered!\n\n");
}

TEST_F(ClassBrokerTest, DataTypeLookUpIgnoresCaseAndKeepsTheFirst)
{
    auto first = std::make_unique<TBaseQXMDataTypeDef>(&EmptyClassID, Platform::VT_UI4);
    // The address is taken before the move, since the broker owns the definition afterwards and
    // the test can only recognise it by pointer.
    const TBaseQXMDataTypeDef* firstPointer = first.get();
    EXPECT_TRUE(Broker().RegisterDataTypeDef(u"UINT", std::move(first)));
    EXPECT_FALSE(Broker().RegisterDataTypeDef(
        u"uint", std::make_unique<TBaseQXMDataTypeDef>(&EmptyClassID, Platform::VT_I4)));
    EXPECT_EQ(Broker().GetDataTypeDef(u"uint"), firstPointer);
    EXPECT_EQ(Broker().GetDataTypeDef(u"Uint"), firstPointer);
    EXPECT_EQ(Broker().GetDataTypeDef(u"INT"), nullptr);
    // Upper-casing is Unicode's, not ASCII's.
    EXPECT_TRUE(Broker().RegisterDataTypeDef(
        u"\u00E4NDERUNG", std::make_unique<TBaseQXMDataTypeDef>(&EmptyClassID, Platform::VT_I4)));
    // U+00E4 becomes U+00C4 in upper case, so both spellings yield one key. A mapping limited to
    // ASCII would keep them apart and find nothing.
    EXPECT_NE(Broker().GetDataTypeDef(u"\u00C4nderung"), nullptr);
}

TEST_F(ClassBrokerTest, DataTypeRemovedOnlyByWhoEnteredIt)
{
    auto first = std::make_unique<TBaseQXMDataTypeDef>(&EmptyClassID, Platform::VT_UI4);
    const TBaseQXMDataTypeDef* firstPointer = first.get();
    ASSERT_TRUE(Broker().RegisterDataTypeDef(u"WORD", std::move(first)));
    // Built from the same values as the registered definition, so the refusal shows that the
    // address decides who may remove an entry, not the content.
    const TBaseQXMDataTypeDef other(&EmptyClassID, Platform::VT_UI4);
    EXPECT_FALSE(Broker().UnregisterDataTypeDef(u"WORD", &other));
    EXPECT_EQ(Broker().GetDataTypeDef(u"WORD"), firstPointer);
    EXPECT_TRUE(Broker().UnregisterDataTypeDef(u"word", firstPointer));
    EXPECT_EQ(Broker().GetDataTypeDef(u"WORD"), nullptr);
    EXPECT_FALSE(Broker().UnregisterDataTypeDef(u"WORD", firstPointer));
}

TEST_F(ClassBrokerTest, FallbacksAreFollowedAndCyclesEnd)
{
    auto c = std::make_unique<TBaseQXMDataTypeDef>(&EmptyClassID, Platform::VT_I4);
    const TBaseQXMDataTypeDef* cPointer = c.get();
    Broker().RegisterDataTypeDef(u"C", std::move(c));
    Broker().RegisterDataTypeAlias(u"a", u"b");
    Broker().RegisterDataTypeAlias(u"B", u"c");
    // Follows A to B to C and finds the definition there. The aliases were entered in mixed case,
    // and the first one before its target B was known, so targets are resolved at look-up.
    EXPECT_EQ(Broker().GetDataTypeDef(u"a"), cPointer);

    auto a = std::make_unique<TBaseQXMDataTypeDef>(&EmptyClassID, Platform::VT_UI4);
    const TBaseQXMDataTypeDef* aPointer = a.get();
    Broker().RegisterDataTypeDef(u"A", std::move(a));
    EXPECT_EQ(Broker().GetDataTypeDef(u"A"), aPointer);  // its own definition wins

    Broker().RegisterDataTypeAlias(u"X", u"Y");
    Broker().RegisterDataTypeAlias(u"Y", u"X");
    // X leads to Y and back to X with no definition on the way; the look-up has to notice this and
    // return null instead of running on. The alias of Z to itself is the shortest such cycle.
    EXPECT_EQ(Broker().GetDataTypeDef(u"x"), nullptr);
    Broker().RegisterDataTypeAlias(u"Z", u"Z");
    EXPECT_EQ(Broker().GetDataTypeDef(u"z"), nullptr);
    // A later alias replaces the earlier one.
    Broker().RegisterDataTypeAlias(u"X", u"C");
    EXPECT_EQ(Broker().GetDataTypeDef(u"x"), cPointer);
}

TEST_F(ClassBrokerTest, DefinitionsEnumerateInOrdinalOrder)
{
    for (const char16_t* name : {u"b", u"A", u"_x", u"a1"})
        Broker().RegisterDataTypeDef(
            name, std::make_unique<TBaseQXMDataTypeDef>(&EmptyClassID, Platform::VT_I4));
    std::vector<Platform::UString> names;
    for (const TDataDefEntry& entry : Broker().GetDataTypeDefs())
        names.push_back(entry.first);
    // Names are kept in upper case and ordered by code unit: A (0x41), B (0x42), underscore
    // (0x5F), with A before A1 as its prefix. In lower case the underscore would come first. The
    // exact list also shows that a new broker holds no definitions of its own.
    const std::vector<Platform::UString> expected{u"A", u"A1", u"B", u"_X"};
    EXPECT_EQ(names, expected);
}
