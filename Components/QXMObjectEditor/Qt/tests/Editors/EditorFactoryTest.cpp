/*
 * Checks the registry that leads from an alias to a class id and from there to a create function.
 * The create functions used here return null or throw, so tests tell a hit from a miss by the
 * recorded calls and not by the returned editor. SetUpTestSuite enters the shared types once, and
 * SetUp clears just the records. What a test registers itself therefore stays for the tests after
 * it. Further tests cover the order of ids in memory and the table of generic editors.
 */
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <stdexcept>
#include <vector>

namespace {

using namespace Qxm_ctrls;
using Platform::TGUID;

// The registry lives for the whole process, so every test enters ids and aliases of its own.
constexpr TGUID FactoryComboID{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
// Holds the same contents as FactoryComboID in a second object, so a lookup by address and one by
// contents give different results.
constexpr TGUID FactoryComboCopy{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
// Differs from FactoryComboID in the last byte alone, so a comparison that stops early would mix
// the two up.
constexpr TGUID FactoryOtherID{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 9}};
constexpr TGUID FactoryUnregisteredID{0x99999999, 0, 0, {}};
constexpr TGUID FactoryThrowingID{0x11111111, 0x2222, 0x3333, {9, 9, 9, 9, 9, 9, 9, 9}};

struct TFactoryCall
{
    TQXMEditorGUIFrame* Frame;
    QWidget* Parent;
    TQXMEditControllerBase* DataSource;
    // An owned copy, since the create function receives a mere view and the record is read after
    // the call has ended.
    Platform::UString PropertyName;
};
std::vector<TFactoryCall> FactoryCalls;

TQXMEditorBase* FactoryCreateRecorded(TQXMEditorGUIFrame* frame,
                                      QWidget* parent,
                                      TQXMEditControllerBase* dataSource,
                                      Platform::UStringView propertyName)
{
    FactoryCalls.push_back({frame, parent, dataSource, Platform::UString(propertyName)});
    // CreateEditorByName gives null for an unknown name as well, so the record above is the only
    // sign that this function ran.
    return nullptr;
}

int FactoryOtherCalls = 0;

TQXMEditorBase*
FactoryCreateOther(TQXMEditorGUIFrame*, QWidget*, TQXMEditControllerBase*, Platform::UStringView)
{
    ++FactoryOtherCalls;
    return nullptr;
}

TQXMEditorBase*
FactoryCreateThrowing(TQXMEditorGUIFrame*, QWidget*, TQXMEditControllerBase*, Platform::UStringView)
{
    throw std::runtime_error("no editor");
}

class EditorFactoryTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Registered once, as the program does at its start.
        RegisterEditorType(&FactoryComboID, {&FactoryCreateRecorded, nullptr, u"ED_TestCombo"});
        RegisterEditorAlias(u"TestCombo", &FactoryComboID);
        // This type gets no alias here, because
        // SecondAliasForAnotherClassIsRefusedAndTheFirstStays enters TestOther itself and expects
        // 1 for it.
        RegisterEditorType(&FactoryOtherID, {&FactoryCreateOther, nullptr, u"ED_TestOther"});
        RegisterEditorType(&FactoryThrowingID,
                           {&FactoryCreateThrowing, nullptr, u"ED_TestThrowing"});
        RegisterEditorAlias(u"TestThrowing", &FactoryThrowingID);
    }
    void SetUp() override
    {
        // The registry keeps its entries between tests; only the traces start empty, so that each
        // test can compare exact call counts.
        FactoryCalls.clear();
        FactoryOtherCalls = 0;
    }
};

TEST_F(EditorFactoryTest, AnyCaseOfTheAliasCreatesWithTheArguments)
{
    TQXMEditorGUIFrame* frame = nullptr;  // editors of a test may live without a frame
    QWidget parentWidget;
    QWidget* parent = &parentWidget;
    // Parent and source point to real objects, so an argument lost on the way would show in the
    // record. The null frame could not show that.
    Testing::TTestController sourceController(nullptr, nullptr);
    TQXMEditControllerBase* source = &sourceController;
    for (const char16_t* name : {u"testcombo", u"TestCombo", u"TESTCOMBO"})
        EXPECT_EQ(CreateEditorByName(name, frame, parent, source, u"Volume"), nullptr);
    // Three spellings must leave three records. The null results alone would also fit three failed
    // lookups.
    ASSERT_EQ(FactoryCalls.size(), 3u);
    for (const TFactoryCall& call : FactoryCalls) {
        EXPECT_EQ(call.Frame, frame);
        EXPECT_EQ(call.Parent, parent);
        EXPECT_EQ(call.DataSource, source);
        EXPECT_EQ(call.PropertyName, u"Volume");
    }
}

TEST_F(EditorFactoryTest, TypeNamesAndUnknownNamesCreateNothing)
{
    // ED_TestCombo is registered, but as a type name, and creation by name looks at aliases only.
    for (const char16_t* name : {u"ED_TestCombo", u"ED_TESTCOMBO", u"", u"NoSuchEditor"})
        EXPECT_EQ(CreateEditorByName(name, nullptr, nullptr, nullptr, u""), nullptr);
    EXPECT_TRUE(FactoryCalls.empty());
}

TEST_F(EditorFactoryTest, SecondAliasForAnotherClassIsRefusedAndTheFirstStays)
{
    // TESTcombo differs from TestCombo in case alone, and that alias already leads to
    // FactoryComboID. The answer is 0 and the old link stays, so the next creation adds to
    // FactoryCalls and leaves FactoryOtherCalls at 0.
    EXPECT_EQ(RegisterEditorAlias(u"TESTcombo", &FactoryOtherID), 0);
    CreateEditorByName(u"TestCombo", nullptr, nullptr, nullptr, u"");
    EXPECT_EQ(FactoryCalls.size(), 1u);
    EXPECT_EQ(FactoryOtherCalls, 0);
    EXPECT_EQ(RegisterEditorAlias(u"TestOther", &FactoryOtherID), 1);
    CreateEditorByName(u"testother", nullptr, nullptr, nullptr, u"");
    EXPECT_EQ(FactoryOtherCalls, 1);
}

TEST_F(EditorFactoryTest, AliasOfAnUnregisteredClassCreatesNothing)
{
    // An alias is accepted with 1 even if its id has no entry or is null. The gap shows only on
    // creation, which then gives null.
    EXPECT_EQ(RegisterEditorAlias(u"TestOrphan", &FactoryUnregisteredID), 1);
    EXPECT_EQ(CreateEditorByName(u"TestOrphan", nullptr, nullptr, nullptr, u""), nullptr);
    EXPECT_EQ(RegisterEditorAlias(u"TestNullID", nullptr), 1);
    EXPECT_EQ(CreateEditorByName(u"TestNullID", nullptr, nullptr, nullptr, u""), nullptr);
}

TEST_F(EditorFactoryTest, EqualIdsAtTwoAddressesAreOneEntry)
{
    // Precondition of the test: with one shared address the checks below would also pass for a
    // registry that compares pointers.
    ASSERT_NE(&FactoryComboID, &FactoryComboCopy);
    const TFactoryInfo* entry = FindEditorFactoryInfo(&FactoryComboID);
    EXPECT_EQ(entry->TypeName, u"ED_TestCombo");
    EXPECT_EQ(FindEditorFactoryInfo(&FactoryComboCopy), entry);
    // A second entry for an equal id is refused with false and overwrites nothing, so the type
    // name stays ED_TestCombo and does not become ED_Dup.
    EXPECT_FALSE(RegisterEditorType(&FactoryComboCopy, {&FactoryCreateOther, nullptr, u"ED_Dup"}));
    EXPECT_EQ(FindEditorFactoryInfo(&FactoryComboID)->TypeName, u"ED_TestCombo");
    // An alias's id is found by its contents, not its address.
    EXPECT_EQ(RegisterEditorAlias(u"TestComboCopy", &FactoryComboCopy), 1);
    CreateEditorByName(u"TestComboCopy", nullptr, nullptr, nullptr, u"");
    EXPECT_EQ(FactoryCalls.size(), 1u);
}

TEST_F(EditorFactoryTest, UnknownClassIdFindsTheDefaultEntry)
{
    // An unknown id and a null id both lead to the shared default entry and not to a null pointer.
    // A caller can read the result at once and tells the miss by the null CreateFunc.
    for (const TGUID* id : {&FactoryUnregisteredID, static_cast<const TGUID*>(nullptr)}) {
        const TFactoryInfo* entry = FindEditorFactoryInfo(id);
        EXPECT_EQ(entry, &DefaultFactoryInfo());
        EXPECT_EQ(entry->TypeName, u"ED_NULL");
        EXPECT_EQ(entry->CreateFunc, nullptr);
        EXPECT_EQ(entry->DocFunc, nullptr);
    }
    // A null id is refused for a type, although RegisterEditorAlias accepts one.
    EXPECT_FALSE(RegisterEditorType(nullptr, {&FactoryCreateOther, nullptr, u"ED_NullID"}));
}

TEST_F(EditorFactoryTest, CreateFunctionThatThrowsGivesNull)
{
    // The exception must end inside CreateEditorByName; if it got out, the test would fail instead
    // of seeing null.
    EXPECT_EQ(CreateEditorByName(u"TestThrowing", nullptr, nullptr, nullptr, u""), nullptr);
}

TEST(EditorFactoryOrderTest, OrdersByTheBytesInMemoryAndNullNowhere)
{
    const TGUIDComp less;
    // Data1 lies little-endian: its lowest byte decides first.
    constexpr TGUID low{0x000000FF, 0, 0, {}};
    // In memory low starts with the bytes FF 00 and high with 00 01. The first byte decides, so
    // high sorts before low although its number is larger.
    constexpr TGUID high{0x00000100, 0, 0, {}};
    EXPECT_TRUE(less(&high, &low));
    EXPECT_FALSE(less(&low, &high));
    // An id is not less than itself, as a strict ordering for a sorted container demands.
    EXPECT_FALSE(less(&low, &low));
    // Null is less than nothing and nothing is less than null. A container sorted by this order
    // would thus take null as equal to any id.
    EXPECT_FALSE(less(nullptr, &low));
    EXPECT_FALSE(less(&low, nullptr));
}

struct TGenericEditorCase
{
    const char16_t* TypeName;
    const char16_t* Alias;
    const char16_t* ClassID;
};

TEST(GenericEditorsTest, TableHoldsTheSeventeenEditorsInOrder)
{
    const TGenericEditorCase expected[] = {
        {u"ED_SimpleRO", u"StringRO", u"{4B9E339A-6B13-44DB-BFA5-7F17EA8BBA3B}"},
        {u"ED_ComboBox", u"ComboBox", u"{F5E0CD1A-6CD8-4D5B-B374-649177D57B44}"},
        {u"ED_CheckBox", u"CheckBox", u"{D194CDE8-91DE-4B71-A501-AEB68B065247}"},
        {u"ED_LabelEdit", u"LabelEdit", u"{090FC501-0B98-4715-A267-F5757D28A45B}"},
        {u"ED_UpDown", u"UpDown", u"{7F903943-2044-4926-A9F0-79FFD4E6BA58}"},
        {u"ED_CheckBoxMulti", u"CheckBoxMulti", u"{247E6EA1-BA99-4573-953E-3650D83C6614}"},
        {u"ED_LabelDrop", u"LabelDrop", u"{8470A7E3-EB45-4670-8457-801B770FBC1A}"},
        {u"ED_RadioGroup", u"RadioGroup", u"{C954654C-DD80-449E-8AAD-D67848FDAB66}"},
        {u"ED_RadioButton", u"RadioButton", u"{F800CC1E-020D-422E-990B-DA3CC43D32CD}"},
        {u"ED_InfoText", u"InfoText", u"{9A46CE72-ECFB-4A22-A172-C8AC1028CBB1}"},
        {u"ED_Button", u"Button", u"{61BC5305-238C-40BE-BF19-7FA66A58A09A}"},
        {u"ED_Pot", u"Potentiometer", u"{37F4CC23-DE3F-426F-B4E4-098B87E20F73}"},
        {u"ED_Icon", u"Icon", u"{FC664391-7FB4-44F1-B347-5C3624582C52}"},
        {u"ED_PageControl", u"PageControl", u"{0DAB36FF-913A-4C0F-BD52-1756E3D36E92}"},
        {u"ED_ColorDialog", u"ColorDialog", u"{259505E8-5408-42CD-A18C-CCAFB0586FC9}"},
        {u"ED_PictureView", u"PictureView", u"{253F91B5-E8B2-4335-846E-38195EF22478}"},
        {u"ED_PictureSelect", u"PictureSelect", u"{7396EE6B-B225-43F0-AFC4-49C7CE3A6465}"},
    };
    const auto rows = GenericEditorRows();
    // Stops the test on a different count, because the loop uses the index of rows to read
    // expected as well.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The views make the check compare characters; two plain char16_t pointers would be
        // compared by address.
        EXPECT_EQ(Platform::UStringView(rows[i].TypeName), expected[i].TypeName);
        EXPECT_EQ(Platform::UStringView(rows[i].Alias), expected[i].Alias);
        EXPECT_EQ(Platform::GuidToString(rows[i].ClassID), expected[i].ClassID);
    }
}

TEST(GenericEditorsTest, RegistersOnlyTheEditorsThatAreBuilt)
{
    // Rows without a create function are not counted, which makes this the upper limit for what
    // RegisterGenericEditors can enter.
    std::size_t built = 0;
    for (const TGenericEditorRow& row : GenericEditorRows())
        built += row.CreateFunc != nullptr ? 1 : 0;
    // Another test of this process may have started the registry already.
    EXPECT_LE(RegisterGenericEditors(), built);
    for (const TGenericEditorRow& row : GenericEditorRows()) {
        SCOPED_TRACE(Platform::UStringToUtf8(row.TypeName));
        const TFactoryInfo* entry = FindEditorFactoryInfo(&row.ClassID);
        // A row without a create function leaves no trace in the registry: its id finds the
        // default entry and its alias creates nothing.
        if (row.CreateFunc == nullptr) {
            EXPECT_EQ(entry, &DefaultFactoryInfo());
            EXPECT_EQ(CreateEditorByName(row.Alias, nullptr, nullptr, nullptr, u""), nullptr);
        } else {
            EXPECT_EQ(entry->TypeName, row.TypeName);
            EXPECT_EQ(entry->CreateFunc, row.CreateFunc);
        }
    }
    // Each type enters once: a second start registers nothing.
    EXPECT_EQ(RegisterGenericEditors(), 0u);
}

}  // namespace
