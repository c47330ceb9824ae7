/*
 * Checks the table of product editors against a second, hand-written copy: the order, type names,
 * aliases and class ids of its rows, and the documentation records its DocFunc entries return. The
 * fixture registers the rows before each test, and the tests then look editors up by id or create
 * them by alias, in several letter cases. Nothing here unregisters an entry, so what one test adds
 * stays for the later ones in the same process, and ids or aliases made up for a test must not
 * collide with real ones. The small helpers at the top walk the documentation trees and accept a
 * null record, so lookups can be chained.
 */
#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorGroup.h>
#include <Components/QXMQVControls/Editors/ProductEditors.h>
#include <Components/QXMQVControls/Editors/QXMEditPotID.h>
#include <Platform/Text/UString.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Testing {
namespace {

using namespace Qxm_ctrls;
using Platform::UString;

// One expected row, kept wholly as text. The class id stays a string so that it can be compared by
// eye with a definition, and the test parses it with ParseGuid.
struct TExpectedRow
{
    const char16_t* TypeName;
    const char16_t* Alias;
    const char16_t* ClassID;
};

// The rows as the definitions and the start-up order know them.
constexpr TExpectedRow ExpectedRows[] = {
    {u"ED_LogicLink", u"LogicLink", u"{C8D4AF03-C7AF-4E0D-BDFE-EE218FF32096}"},
    {u"ED_LogicLinkMulti", u"LogicLinkMulti", u"{8B1B4793-8FBC-477E-A9B4-F91A65F913A4}"},
    {u"ED_ColorList", u"ColorList", u"{032C9C5E-356A-4A4C-88EA-AD43E3AFD74E}"},
    {u"ED_AudioLink", u"AudioLink", u"{18F4FCE4-DEF8-4367-BC81-F84272F05841}"},
    {u"ED_AudioLinkMulti", u"AudioLinkMulti", u"{4897E187-82B7-43CB-B8D5-E13A554AAD99}"},
    {u"ED_Keys", u"KeyEdit", u"{BFEE0AE7-6F53-49E8-AACE-CBE1E51A815D}"},
    {u"ED_KeyColors", u"KeyColorList", u"{4277DC81-9654-494A-84B5-157C059DDC45}"},
    {u"ED_KeyLabels", u"ConditionalLabelList", u"{4B0197D3-0FF3-4831-9859-4E048C9DB926}"},
    {u"ED_EncoderFunctions", u"EncoderFctnSet", u"{336A372E-75AA-4C79-9DD7-BDC9C7AF6140}"},
    {u"ED_PotLink", u"PotLink", u"{488F2967-B07D-475E-8157-AB628BBC2216}"},
    {u"ED_Group", u"EDGroup", u"{79FDC5F4-889E-4B7E-8F4A-56F3832AF609}"},
    {u"ED_KeyPreview", u"KeyPreview", u"{F1657797-4E20-4921-B10B-FD5209C8DEE7}"},
    {u"ED_TFTPreview", u"TFTPreview", u"{22A0AE89-98FB-4A40-BBE7-B1B503FF459F}"},
};

// A null text becomes "<null>", so a record without one shows up readably in a failure message and
// is not dereferenced.
std::string Utf8(const char16_t* text)
{
    return text ? Platform::UStringToUtf8(text) : std::string("<null>");
}

// Finds a direct child by its exact name, letter case included. A null record gives null, so
// Child(Child(root, u"options"), u"EnablePhase") needs no check between the two steps.
const TQXMClassDocInfo* Child(const TQXMClassDocInfo* record, const char16_t* name)
{
    for (std::int32_t i = 0; record && i < record->ChildCount; ++i)
        if (UString(record->Children[i].Name) == name)
            return &record->Children[i];
    return nullptr;
}

// Keeps the order of the children, which the comparisons rely on. A null record gives an empty
// list: that fails against a list of expected names but equals an expectation of no children, so
// check the record itself where the difference matters.
std::vector<std::string> ChildNames(const TQXMClassDocInfo* record)
{
    std::vector<std::string> names;
    for (std::int32_t i = 0; record && i < record->ChildCount; ++i)
        names.push_back(Utf8(record->Children[i].Name));
    return names;
}

// Looks the alias up in the row table and not in the registry, so the letter case must match here,
// unlike in CreateEditorByName. An alias without a row gives null.
const TQXMClassDocInfo* DocOf(const char16_t* alias)
{
    for (const TProductEditorRow& row : ProductEditorRows())
        if (UString(row.Alias) == alias)
            return row.DocFunc();
    return nullptr;
}

class ProductEditorsTest : public ::testing::Test
{
protected:
    // Registration keeps first entries, so every test may run it again.
    ProductEditorsTest() { RegisterProductEditors(); }
};

TEST_F(ProductEditorsTest, TheThirteenRowsComeInTheirOrderAndAreAllRegistered)
{
    const auto rows = ProductEditorRows();
    // Fatal, because the loop below uses one index for both tables. A new editor needs its row
    // added to ExpectedRows at the same position.
    ASSERT_EQ(rows.size(), std::size(ExpectedRows));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(Utf8(ExpectedRows[i].Alias));
        EXPECT_EQ(UString(rows[i].TypeName), ExpectedRows[i].TypeName);
        EXPECT_EQ(UString(rows[i].Alias), ExpectedRows[i].Alias);
        const auto id = Platform::ParseGuid(ExpectedRows[i].ClassID);
        // Has to be fatal too: the parsed id is dereferenced in the next steps.
        ASSERT_TRUE(id.has_value());
        EXPECT_EQ(rows[i].ClassID, *id);
        const TFactoryInfo* info = FindEditorFactoryInfo(&*id);
        // An unknown id yields a record named "ED_NULL" and not a null pointer, so this comparison
        // is what reveals a row that was never registered.
        EXPECT_EQ(info->TypeName, ExpectedRows[i].TypeName);
        EXPECT_EQ(info->DocFunc, rows[i].DocFunc);
        EXPECT_NE(info->CreateFunc, nullptr);
    }
}

TEST_F(ProductEditorsTest, TypeNamesAreAllDistinct)
{
    std::set<UString> names;
    // insert() returns false in its second member for a name already in the set, so the second of
    // two equal names is the one reported.
    for (const TProductEditorRow& row : ProductEditorRows())
        EXPECT_TRUE(names.insert(row.TypeName).second) << Utf8(row.TypeName);
}

TEST_F(ProductEditorsTest, TheGroupAliasCreatesTheGroupEditorInAnyLetterCase)
{
    for (const char16_t* name : {u"EDGroup", u"edgroup", u"EDGROUP"}) {
        SCOPED_TRACE(Utf8(name));
        // The caller owns the editor that CreateEditorByName returns. Frame, host and controller
        // may all be null as long as the editor is just created and destroyed.
        std::unique_ptr<TQXMEditorBase> editor(
            CreateEditorByName(name, nullptr, nullptr, nullptr, u""));
        EXPECT_NE(dynamic_cast<TQXMEdit_EDGroup*>(editor.get()), nullptr);
    }
}

TEST_F(ProductEditorsTest, ThePotLinkAliasMakesThePotEditorInAnyCase)
{
    for (const char16_t* name : {u"PotLink", u"potlink"}) {
        SCOPED_TRACE(Utf8(name));
        std::unique_ptr<TQXMEditorBase> editor(
            CreateEditorByName(name, nullptr, nullptr, nullptr, u"Value"));
        EXPECT_NE(dynamic_cast<Qxm_ctrls::TQXMEdit_PotLink*>(editor.get()), nullptr);
    }
}

TEST_F(ProductEditorsTest, UnknownNamesAndIdsFindNothing)
{
    // One letter more than the alias "AudioLink", so a lookup that matched by prefix would be
    // caught here.
    EXPECT_EQ(CreateEditorByName(u"AudioLinks", nullptr, nullptr, nullptr, u""), nullptr);
    // Type names are no aliases.
    EXPECT_EQ(CreateEditorByName(u"ED_Group", nullptr, nullptr, nullptr, u""), nullptr);
    const Platform::TGUID unknown{
        0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    EXPECT_EQ(FindEditorFactoryInfo(&unknown)->TypeName, u"ED_NULL");
}

TEST_F(ProductEditorsTest, AnAliasOrIdRegisteredFirstKeepsItsEntry)
{
    // The id is registered by its address, and the entry stays after this test ends; static
    // storage keeps that address valid.
    static constexpr Platform::TGUID earlierID{
        0x5A1E0001, 0x0001, 0x4001, {0x80, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
    static constexpr Platform::TGUID laterID{
        0x5A1E0002, 0x0002, 0x4002, {0x80, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02}};
    ASSERT_TRUE(RegisterEditorType(&earlierID,
                                   {&TQXMEdit_EDGroup::CreateEditor, nullptr, u"ED_EarlierClash"}));
    ASSERT_EQ(RegisterEditorAlias(u"ClashingAlias", &earlierID), 1);

    // Each row clashes in one way. The first repeats the registered id under a new alias, the
    // second repeats the alias in other letters under a new id.
    static constexpr TProductEditorRow clashing[] = {
        {u"ED_SameId", u"OtherAlias", earlierID, nullptr, nullptr},
        {u"ED_LaterClash", u"clashingalias", laterID, nullptr, nullptr},
    };
    EXPECT_EQ(RegisterEditorRows(clashing), 1u);
    EXPECT_EQ(FindEditorFactoryInfo(&earlierID)->TypeName, u"ED_EarlierClash");
    std::unique_ptr<TQXMEditorBase> editor(
        CreateEditorByName(u"CLASHINGALIAS", nullptr, nullptr, nullptr, u""));
    // The later rows bring no create function, so a group editor can come out only if the alias
    // still leads to the entry registered first.
    EXPECT_NE(dynamic_cast<TQXMEdit_EDGroup*>(editor.get()), nullptr);
}

TEST_F(ProductEditorsTest, TheDocumentationIsMadeOnceAndNamedAfterTheAlias)
{
    for (const TProductEditorRow& row : ProductEditorRows()) {
        SCOPED_TRACE(Utf8(row.Alias));
        const TQXMClassDocInfo* first = row.DocFunc();
        ASSERT_NE(first, nullptr);
        // The same address on a second call shows that the record is built once and kept, so
        // callers may hold on to it.
        EXPECT_EQ(row.DocFunc(), first);
        EXPECT_EQ(UString(first->Name), row.Alias);
    }
}

// What the documentation of one alias must contain. A null FirstType means that the data record
// has no children, and an empty Options list means the same for the options record.
struct TDocCase
{
    const char16_t* Alias;
    const char16_t* DataText;
    const char16_t* FirstType;
    const char16_t* OptionsText;
    std::vector<std::string> Options;
};

// The texts are compared character by character, spelling included, so a change to an editor's
// documentation must be repeated here. Nine of the thirteen aliases are covered; LogicLink,
// KeyEdit, EDGroup and KeyPreview have no case.
const TDocCase DocCases[] = {
    {u"AudioLink",
     u"Folgende Typen werden unterstützt",
     u"Property vom typ [QV5_AUDIOID] (@ref SpecialTypes)",
     u"Unterstüte Options",
     {"PickProperty", "EnablePhase"}},
    {u"AudioLinkMulti",
     u"Eine Liste (kommasepariert) mit folgenden Typen werden unterstützt",
     u"Property vom typ [QV5_AUDIOID] (@ref SpecialTypes)",
     u"Zur Zeit nicht unterstützt",
     {}},
    {u"LogicLinkMulti",
     u"Eine Liste (kommasepariert) mit folgenden Typen werden unterstützt",
     u"Property vom typ [QV5_LOGICID] (@ref SpecialTypes)",
     u"Zur Zeit nicht unterstützt",
     {}},
    {u"ColorList",
     u"Folgende Typen werden unterstützt",
     u"Propertyvom typ [QV5_COLOR] (@ref XMLClassTypes)",
     u"Unterstüte Options",
     {"EnableFlash"}},
    {u"KeyColorList",
     u"Eine Liste (kommasepariert) mit folgenden Typen werden unterstützt",
     u"Propertyvom typ [QV5_COLOR] (@ref XMLClassTypes)",
     u"Unterstüte Options",
     {"EnableAddRemove", "EnableLogic"}},
    {u"ConditionalLabelList",
     u"Folgende Typen werden unterstützt",
     u"Property vom typ [QV5_KEYLABEL] (@ref StringTypes)",
     u"Unterstüte Options",
     {"EnableAddRemove", "EnableLogic"}},
    {u"PotLink",
     u"Folgende Typen werden unterstützt",
     u"Property vom typ [QV5_POT_CONTROLLABLE] (@ref UserdefinedTypes)",
     u"Unterstüte Options",
     {"PickProperty"}},
    {u"EncoderFctnSet", u"Zur Zeit nicht unterstützt", nullptr, u"Zur Zeit nicht unterstützt", {}},
    {u"TFTPreview", u"Zur Zeit nicht unterstützt", nullptr, u"Zur Zeit nicht unterstützt", {}},
};

TEST_F(ProductEditorsTest, DataAndOptionsRecordsNameWhatEachEditorSupports)
{
    for (const TDocCase& c : DocCases) {
        SCOPED_TRACE(Utf8(c.Alias));
        const TQXMClassDocInfo* root = DocOf(c.Alias);
        // The extra parentheses keep the macro from splitting the braced list at its commas. The
        // comparison covers order as well as names.
        EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"data", "options", "enabled",
                                                              "visible", "align", "margins"}));
        for (const char16_t* trailing : {u"enabled", u"visible", u"align", u"margins"}) {
            const TQXMClassDocInfo* record = Child(root, trailing);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(UString(record->Text), u"Siehe ...");
        }
        const TQXMClassDocInfo* data = Child(root, u"data");
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(UString(data->Text), c.DataText);
        if (c.FirstType) {
            // Fatal, because the next check reads the first child. Further children are not looked
            // at here: PotLink has four, and their names are checked in a test of their own.
            ASSERT_GT(data->ChildCount, 0);
            EXPECT_EQ(UString(data->Children[0].Text), c.FirstType);
        } else {
            EXPECT_EQ(data->ChildCount, 0);
        }
        const TQXMClassDocInfo* options = Child(root, u"options");
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(UString(options->Text), c.OptionsText);
        EXPECT_EQ(ChildNames(options), c.Options);
    }
}

TEST_F(ProductEditorsTest, PotLinksDocumentTheFourPotTypesAndKeyEditsNothing)
{
    const TQXMClassDocInfo* data = Child(DocOf(u"PotLink"), u"data");
    EXPECT_EQ(ChildNames(data), (std::vector<std::string>{"QV5_POT_CONTROLLABLE", "QV5_ENCODER",
                                                          "QV5_OB_ENCODER", "QV5_POTENTIOMETER"}));
    const TQXMClassDocInfo* keys = DocOf(u"KeyEdit");
    ASSERT_NE(keys, nullptr);
    // KeyEdit is documented by a bare record with neither text nor children, so it has no "data"
    // or "options" record and could not pass the table test above.
    EXPECT_EQ(UString(keys->Text), u"");
    EXPECT_EQ(keys->ChildCount, 0);
}

TEST_F(ProductEditorsTest, TheAudioLinkTextsAreTheDefinitionAuthorsOnes)
{
    const TQXMClassDocInfo* root = DocOf(u"AudioLink");
    EXPECT_EQ(UString(root->Text),
              u"Control um die mit data angegebenen AudioID zu editieren.<br></br>Mit dem Button "
              u"Select.. werden alle zuweisbaren AudioIDs im AudioTree eingeblendet.");
    // A missing "options" record would come through both lookups as null and be reported by the
    // next check.
    const TQXMClassDocInfo* phase = Child(Child(root, u"options"), u"EnablePhase");
    ASSERT_NE(phase, nullptr);
    EXPECT_EQ(UString(phase->Text), u"Blendet eine CheckBox für das setzen des Phasen Bits ein.");
}

}  // namespace
}  // namespace Testing
