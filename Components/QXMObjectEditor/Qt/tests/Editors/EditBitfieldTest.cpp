// The bit-field editor on a plain host, bound to a controller whose two selected elements
// carry the bits property, with the bits captioned by the items of a registered definition.

#include "ValueEditorFixture.h"

#include <Components/Controls/QXMBitFieldEdit/BitFieldEdit.h>
#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditBitfield.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/TestItemIDs.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace ValueEditorTests {

namespace {

using Qxm_ctrls::TQXMEdit_Bitfield;

// Registers the definition and removes it again. The second part of the tests' property texts has
// to spell the same name, or the bits get no captions.
constexpr char16_t BitsDefinitionName[] = u"ModeBits";
// The grid's cells in one column: margin, check-box size and row spacing at 96 DPI.
constexpr int BitCellMargin = 3;
// Row r starts at 3 + 16 * r, so row 1 starts at 19. Heights and click positions below are worked
// out from this.
constexpr int BitCellPitch = 13 + 3;

/// A data source that also records the item assignments it is asked to run.
class TBitsSource : public TValueSource
{
public:
    // Enables the assign action on this source, as the item-bits test expects the editor to run
    // it.
    TBitsSource() { EnabledActions().Include(Qxm_ctrls::ecaAssignItemID); }

    // Notes the parameters of an assignment and then passes every action on to the base class, so
    // a recorded assignment is still carried out and can be checked on the properties.
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override
    {
        if (actionID == Qxm_ctrls::ecaAssignItemID && params) {
            Assigned.push_back(params->GetParam<bool>(Qxm_ctrls::ParamValue));
            AssignedProperties.push_back(params->GetParamStr(Qxm_ctrls::ParamProperty));
            AssignedProviders.push_back(
                params->GetParam<Bo_ns::IItemIDProvider*>(Qxm_ctrls::ParamProvider));
        }
        return TValueSource::DoOnAction(actionID, params, handled, updateView);
    }

    // The three lists grow together: the same index in each belongs to the same call.
    std::vector<bool> Assigned;
    std::vector<UString> AssignedProperties;
    std::vector<Bo_ns::IItemIDProvider*> AssignedProviders;
};

// Wraps plain names in the list type that HasProperty takes.
Bo_ns::TObjectsList BitPropertyNames(std::initializer_list<const char16_t*> names)
{
    Bo_ns::TObjectsList list;
    for (const char16_t* name : names)
        list.Add(Bo_ns::TListObject(UStringView(name)));
    return list;
}

// Puts a bit-field editor on the host, clicks its grid and compares what reaches the source. The
// source, the register and the editor slot come from the base fixture; this class adds the schema,
// the registered definition and the items whose captions the grid shows.
class EditBitfieldTest : public ValueEditorFixture
{
protected:
    EditBitfieldTest()
    {
        // Replaces the base fixture's source. Bits() casts without a check, so a test that sets
        // another source has to use this type again if it calls Bits().
        Source = std::make_unique<TBitsSource>();
        Source->SelectBoth();
        Host.resize(520, 160);
        auto definition = std::make_unique<Bo_ns::TQXMItemIDDef>(&Schema, Bo_ns::NoFilter(), 0);
        // Ownership moves to the broker in the next statement. The plain pointer is kept because
        // unregistering asks for it.
        Registered = definition.get();
        EXPECT_TRUE(Bo_ns::TQXMClassBroker::GetInstance().RegisterDataTypeDef(
            BitsDefinitionName, std::move(definition)));
    }
    ~EditBitfieldTest() override
    {
        // The editor goes before the definition it takes its captions from. The broker is a single
        // shared instance, so a definition left behind would still be registered when the next
        // test registers the same name.
        Editor.reset();
        EXPECT_TRUE(Bo_ns::TQXMClassBroker::GetInstance().UnregisterDataTypeDef(BitsDefinitionName,
                                                                                Registered));
    }

    TBitsSource& Bits() { return static_cast<TBitsSource&>(*Source); }
    /// Items of the schema by number, each captioned "<text> <number>".
    void AddItems(std::initializer_list<std::uint32_t> numbers, int scope = 0)
    {
        // Stored under their number, so a test can get the provider of a bit by index. Adding a
        // number again replaces the earlier item.
        for (const std::uint32_t number : numbers)
            Items[number] = std::make_unique<Testing::TTestProvider>(
                Register, Schema, number, Platform::Format(u"Bit %d", number), scope);
    }
    TQXMEdit_Bitfield*
    ShowBits(UStringView property, UStringView options = u"", UStringView label = u"Mode")
    {
        TQXMEdit_Bitfield* editor = Show<TQXMEdit_Bitfield>(property, options, label);
        // Waits for the grid, so that sizes and clicks meet a finished layout. A null editor is
        // handed on for the caller's ASSERT to report.
        if (editor)
            editor->GetBitField()->WaitForFrame();
        return editor;
    }
    // Goes through the current editor on each call, so after another ShowBits it returns the new
    // grid. The cast to a reference throws if the editor is of another type.
    BitFieldEdit::TQXMBitFieldEdit* Grid() const
    {
        return dynamic_cast<TQXMEdit_Bitfield&>(*Editor).GetBitField();
    }
    /// Clicks the check box of the shown row (one column).
    void ClickRow(int row)
    {
        // Row 1 gives the point (5, 24), which lies inside its box between 19 and 32. The click
        // goes to the viewport, the widget that receives the mouse in a scroll area.
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(BitCellMargin + 2, BitCellMargin + row * BitCellPitch + 5));
        Grid()->WaitForFrame();
    }

    // Declared before Items, so it outlives them. The registered definition points to it as well
    // and is removed in the destructor body, before any member is destroyed.
    const Bo_ns::TObjectIDSchema Schema{
        u"Mode", 0x55, 0, 0xFE, 0, u"(None)", 0xFF, Bo_ns::oikNone, Bo_ns::ByteConverter()};
    const Bo_ns::TQXMItemIDDef* Registered = nullptr;
    std::map<std::uint32_t, std::unique_ptr<Testing::TTestProvider>> Items;
};

TEST_F(EditBitfieldTest, ThePropertyTextBindsItsFirstPartAndCaptionsByTheSecond)
{
    AddItems({0, 1, 2, 3, 4, 5, 6, 7});
    Source->AddToBoth<std::uint8_t>(u"Mode", 5);
    TQXMEdit_Bitfield* editor = ShowBits(u"Mode,ModeBits");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetDataProperty(), u"Mode");
    EXPECT_EQ(editor->GetItemDefName(), u"ModeBits");
    // Only the part before the comma counts as the bound property: MODE in the list matches,
    // MODEBITS alone does not. Both sides are given in upper case.
    EXPECT_TRUE(editor->HasProperty(u"MODE,MODEBITS", BitPropertyNames({u"MODE"})));
    EXPECT_FALSE(editor->HasProperty(u"MODE,MODEBITS", BitPropertyNames({u"MODEBITS"})));
    // Items 0 to 7 exist, so eight bits are in use.
    EXPECT_EQ(Grid()->GetUsedBits(), 8u);
    for (int bit = 0; bit < 8; ++bit)
        EXPECT_EQ(Grid()->GetBitName(bit), Platform::Format(u"Bit %d", bit));
    EXPECT_EQ(Grid()->GetDataBits(), 5u) << "bits 0 and 2";
    // 2 * 3 + 8 * 16 - 3 = 131: the last row has no spacing below it, so one spacing is taken off.
    EXPECT_EQ(Grid()->height(), 2 * BitCellMargin + 8 * BitCellPitch - 3) << "eight rows";

    // Without a definition name the value is still read, but nothing captions it.
    TQXMEdit_Bitfield* bare = ShowBits(u"Mode");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetDataProperty(), u"Mode");
    EXPECT_EQ(bare->GetItemDefName(), u"");
    EXPECT_EQ(Grid()->GetDataBits(), 5u);
    EXPECT_EQ(Grid()->GetBitName(0), u"");
    // No captions means no rows, so the grid takes up no height although it holds the value.
    EXPECT_EQ(Grid()->height(), 0);

    // A second comma ends the definition's name.
    TQXMEdit_Bitfield* third = ShowBits(u"Mode, ModeBits ,extra");
    ASSERT_NE(third, nullptr);
    // The blanks around the name are dropped along with the third part.
    EXPECT_EQ(third->GetItemDefName(), u"ModeBits");
}

TEST_F(EditBitfieldTest, TogglingABitWritesTheValueWithItsCaptionInOneStep)
{
    AddItems({0, 1, 2, 3, 4, 5, 6, 7});
    Source->AddToBoth<std::uint8_t>(u"Mode", 5);
    ASSERT_NE(ShowBits(u"Mode,ModeBits"), nullptr);

    // Row 1 is bit 1, which is off in 5 (binary 101). Switching it on gives 7.
    ClickRow(1);
    // One write for each of the two selected elements, both within the single undo step checked
    // below.
    ASSERT_EQ(Source->Written.size(), 2u);
    for (const Bo_ns::TQXMPropertyData& value : Source->Written) {
        // The value goes back in the byte type that the property was added with.
        EXPECT_EQ(value.GetVarType(), Platform::VT_UI1);
        EXPECT_EQ(value.AsUInt(), 7u);
    }
    // The text names the toggled bit and its new state, and it is handed over once, not once per
    // element.
    EXPECT_EQ(Source->ValueTexts, std::vector<UString>{u"Bit 1 = On"});
    EXPECT_EQ(Source->First->Value(u"Mode").AsUInt(), 7u);
    EXPECT_EQ(Source->Second->Value(u"Mode").AsUInt(), 7u);
    EXPECT_EQ(Source->UndoSteps(), 1u);

    // Clears bit 0 of the 7 just stored, which leaves 6. This toggle is a separate undo step.
    ClickRow(0);
    EXPECT_EQ(Source->ValueTexts.back(), u"Bit 0 = Off");
    EXPECT_EQ(Source->First->Value(u"Mode").AsUInt(), 6u);
    EXPECT_EQ(Source->UndoSteps(), 2u);
}

TEST_F(EditBitfieldTest, EachTypeCodeGivesTheGridItsValueAndTakesItsWidthBack)
{
    struct TCase
    {
        const char* Name;
        std::function<void(TValueSource&)> Add;
        std::uint64_t Shown;
        Platform::VARTYPE Written;
        std::uint32_t WrittenBits;
    };
    // Toggling bit 1 turns 0x8005 into 0x8007 and 0x80000005 into 0x80000007. The high bits have
    // no check box, yet they survive the write.
    const TCase cases[] = {
        {"UI2", [](TValueSource& s) { s.AddToBoth<std::uint16_t>(u"Mode", 0x8005); }, 0x8005,
         Platform::VT_UI2, 0x8007},
        {"UI4", [](TValueSource& s) { s.AddToBoth<std::uint32_t>(u"Mode", 0x80000005u); },
         0x80000005u, Platform::VT_UI4, 0x80000007u},
        // A negative number sets the upper half too; the write keeps the low 32 bits.
        {"I4", [](TValueSource& s) { s.AddToBoth<std::int32_t>(u"Mode", -1); },
         0xFFFFFFFFFFFFFFFFull, Platform::VT_I4, 0xFFFFFFFDu},
    };
    AddItems({0, 1, 2, 3, 4, 5, 6, 7});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The editor is bound to the source, so it has to go before the source is replaced.
        Editor.reset();
        // A new source also starts with empty records, so the count of two writes holds for each
        // case.
        Source = std::make_unique<TBitsSource>();
        Source->SelectBoth();
        c.Add(*Source);
        ASSERT_NE(ShowBits(u"Mode,ModeBits"), nullptr);
        EXPECT_EQ(Grid()->GetDataBits(), c.Shown);
        EXPECT_EQ(Grid()->GetUsedBits(), 8u) << "the used count limits the view";

        ClickRow(1);
        ASSERT_EQ(Source->Written.size(), 2u);
        EXPECT_EQ(Source->Written[0].GetVarType(), c.Written);
        EXPECT_EQ(Source->Written[0].AsUInt(), c.WrittenBits);
        // Bit 1 is already set in -1, so that case switches it off and ends in 0xFFFFFFFD; the
        // other two switch it on.
        EXPECT_EQ(Source->ValueTexts.back(),
                  (c.Shown & 2u) != 0 ? UString(u"Bit 1 = Off") : UString(u"Bit 1 = On"));
    }
}

TEST_F(EditBitfieldTest, TheLargestItemNumberGivesTheUsedCount)
{
    AddItems({0, 2, 9});
    Source->AddToBoth<std::uint32_t>(u"Mode", 0);
    ASSERT_NE(ShowBits(u"Mode,ModeBits"), nullptr);
    // The highest number plus one, not the number of items: 0, 2 and 9 give 10 used bits, and the
    // gaps stay without a caption.
    EXPECT_EQ(Grid()->GetUsedBits(), 10u);
    EXPECT_EQ(Grid()->GetBitName(9), u"Bit 9");
    for (const int bit : {1, 3, 4, 5, 6, 7, 8})
        EXPECT_EQ(Grid()->GetBitName(bit), u"") << bit;
}

TEST_F(EditBitfieldTest, TheGridStandsBesideTheLabelOrWhereTheLabelWouldBe)
{
    AddItems({0, 1});
    Source->AddToBoth<std::uint8_t>(u"Mode", 1);
    TQXMEdit_Bitfield* bare = ShowBits(u"Mode,ModeBits", u"", u"");
    ASSERT_NE(bare, nullptr);
    // Without a label text the grid moves to 15, the same left edge that the label has in the
    // second half of this test.
    EXPECT_EQ(Grid()->x(), 15);
    EXPECT_TRUE(bare->GetLabel()->isHidden());

    TQXMEdit_Bitfield* labelled = ShowBits(u"Mode,ModeBits", u"", u"Outputs");
    ASSERT_NE(labelled, nullptr);
    EXPECT_EQ(Grid()->x(), 150);
    EXPECT_EQ(Grid()->y(), 5);
    EXPECT_FALSE(labelled->GetLabel()->isHidden());
    EXPECT_EQ(labelled->GetLabel()->text(), QStringLiteral("Outputs"));
    EXPECT_EQ(labelled->GetLabel()->geometry().topLeft(), QPoint(15, 8));
    // The grid is the lowest part, so the editor ends where the grid ends.
    EXPECT_EQ(labelled->GetHeight(), Grid()->y() + Grid()->height());
}

TEST_F(EditBitfieldTest, APickHandsTheClickedCaptionOnAndWritesNothing)
{
    AddItems({0, 1, 2});
    Source->AddToBoth<std::uint8_t>(u"Mode", 5);
    // With this option a click reports the caption of the bit and no longer edits the value.
    ASSERT_NE(ShowBits(u"Mode,ModeBits", u"$PickProperty:0"), nullptr);

    ClickRow(1);
    // Exactly one status with the caption of the clicked row, although two elements are selected.
    EXPECT_EQ(Source->Statuses, (std::vector<std::pair<std::uint32_t, UString>>{{0, u"Bit 1"}}));
    EXPECT_TRUE(Source->Written.empty());
    EXPECT_EQ(Grid()->GetDataBits(), 5u) << "the stored value is shown again";
    EXPECT_EQ(Source->UndoSteps(), 0u);
}

TEST_F(EditBitfieldTest, AnItemBitsPropertyOffersItsItemsAndAssignsTheToggledOne)
{
    const Bo_ns::TQXMItemIDBitsDef bitsDefinition{&Schema, Bo_ns::NoFilter(), 0, 0};
    // Scope 1 is the scope given to the two values below, so these items can be offered for them.
    AddItems({0, 1, 2}, 1);
    // An item of another scope is no item the value may refer to.
    AddItems({3}, 2);
    // Both start with only bit 0 set, which the grid shows as 1.
    Testing::TTestItemIDBits first(Register, bitsDefinition, 0x1, 1);
    Testing::TTestItemIDBits second(Register, bitsDefinition, 0x1, 1);
    Testing::AddObjectProperty(*Source->First, u"Outputs", &first);
    Testing::AddObjectProperty(*Source->Second, u"Outputs", &second);
    ASSERT_NE(ShowBits(u"Outputs,ModeBits"), nullptr);
    EXPECT_EQ(Grid()->GetDataBits(), 1u);
    // The highest item in scope is 2, so three bits are used. Counting item 3 of the other scope
    // would give four.
    EXPECT_EQ(Grid()->GetUsedBits(), 3u);
    EXPECT_EQ(Grid()->GetBitName(2), u"Bit 2");
    EXPECT_EQ(Grid()->GetBitName(3), u"");

    ClickRow(2);
    EXPECT_TRUE(Source->Written.empty()) << "no change-property action";
    // One assignment serves both elements; true means that the item was switched on.
    EXPECT_EQ(Bits().Assigned, std::vector<bool>{true});
    EXPECT_EQ(Bits().AssignedProperties, std::vector<UString>{u"Outputs"});
    ASSERT_EQ(Bits().AssignedProviders.size(), 1u);
    // The action carries the item's provider itself, here the one that AddItems stored under
    // number 2.
    EXPECT_EQ(Bits().AssignedProviders[0], Items[2].get());
    // HasID takes the address of a number, so the number needs a variable.
    const std::uint32_t id = 2;
    EXPECT_TRUE(first.HasID(&id));
    EXPECT_TRUE(second.HasID(&id));
    EXPECT_EQ(Source->UndoSteps(), 1u);
}

TEST_F(EditBitfieldTest, OptionsSetTheColumnsAndWithoutADataSourceNothingIsBound)
{
    AddItems({0, 1, 2, 3});
    Source->AddToBoth<std::uint8_t>(u"Mode", 0);
    TQXMEdit_Bitfield* editor = ShowBits(u"Mode,ModeBits", u"$Columns:2");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->HasColumns());
    EXPECT_FALSE(editor->HasInnerMargin());
    EXPECT_EQ(Grid()->GetColumns(), 2u);
    // Four items in two columns make two rows: 6 + 32 - 3 = 35.
    EXPECT_EQ(Grid()->height(), 2 * BitCellMargin + 2 * BitCellPitch - 3) << "two rows";

    // A separate editor without a controller, not kept in the fixture's slot. It is destroyed at
    // the end of the test, before its parent Host.
    TQXMEdit_Bitfield loose(nullptr, &Host, nullptr, u"Mode,ModeBits");
    // The same arguments gave true for the bound editor in the first test; without a data source
    // there is nothing to match.
    EXPECT_FALSE(loose.HasProperty(u"MODE,MODEBITS", BitPropertyNames({u"MODE"})));
}

TEST_F(EditBitfieldTest, TheDocumentationRecordCarriesItsTexts)
{
    // The record belongs to the class and is read without creating an editor.
    const Qxm_ctrls::TQXMClassDocInfo* record = TQXMEdit_Bitfield::GetClassDocInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(UStringView(record->Name), u"CheckBoxMulti");
    // Texts are compared letter by letter, so a change of wording in the record has to be made
    // here too.
    EXPECT_EQ(UStringView(record->Text),
              u"Mit dem Typ der Property in data wird die Anzahl der zu verwendeten Bits "
              u"definiert. Der Wert eines Bits kann mit der entprechenden CheckBox geändert "
              u"werden.");
    // The first child describes the data, the second the options.
    const Qxm_ctrls::TQXMClassDocInfo& data = record->Children[0];
    // Checked with ASSERT, because the lines below index the children and must not go past the
    // count.
    ASSERT_EQ(data.ChildCount, 2);
    EXPECT_EQ(UStringView(data.Children[0].Name), u"ItemID");
    EXPECT_EQ(UStringView(data.Children[1].Name), u"ItemTypeDef");
    EXPECT_EQ(UStringView(data.Children[1].Text),
              u"Property vom typ [ItemID] (@ref UserdefinedTypes) beschreibt die ItemIDs die "
              u"gebildet werden können.");
    const Qxm_ctrls::TQXMClassDocInfo& options = record->Children[1];
    ASSERT_EQ(options.ChildCount, 2);
    EXPECT_EQ(UStringView(options.Children[0].Name), u"Columns");
    EXPECT_EQ(UStringView(options.Children[0].Text), u"Definiert die Anzahl an Spalten.");
    EXPECT_EQ(UStringView(options.Children[1].Name), u"InnerMargin");
    EXPECT_EQ(UStringView(options.Children[1].Text),
              u"Definiert den Abstand innerhalb der einzelnen Checkboxes.");
}

TEST_F(EditBitfieldTest, GoldenEightBitsInTwoColumns)
{
    AddItems({0, 1, 2, 3, 4, 5, 6, 7});
    // 0xA5 is binary 10100101, so boxes 0, 2, 5 and 7 are ticked and the picture holds both
    // states.
    Source->AddToBoth<std::uint8_t>(u"Mode", 0xA5);
    // Set before the editor is shown, so that the layout in the picture is made for this size.
    Host.resize(400, 80);
    ASSERT_NE(ShowBits(u"Mode,ModeBits", u"$Columns:2", u"Outputs"), nullptr);
    ExpectHostMatchesGolden("edit_bitfield_two_columns");
}

}  // namespace

}  // namespace ValueEditorTests
