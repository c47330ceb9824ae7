// The radio-button and radio-group editors on a plain host, bound to a controller whose two
// selected elements carry the bound property.

#include "ValueEditorFixture.h"

#include <Components/Controls/RadioGroup/RadioGroup.h>
#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditRadioButton.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditRadioGroup.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Platform/Base/Guid.h>
#include <Platform/Ui/SystemMetrics.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/TestItemIDs.h>

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRadioButton>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

namespace ValueEditorTests {

namespace {

using Qxm_ctrls::TQXMEdit_RadioButton;
using Qxm_ctrls::TQXMEdit_RadioGroup;

// Builds the kind of list that IsAllowed takes, with one entry per property name. Names are passed
// on as written, so the caller decides about upper and lower case.
Bo_ns::TObjectsList RadioPropertyNames(std::initializer_list<const char16_t*> names)
{
    Bo_ns::TObjectsList list;
    for (const char16_t* name : names)
        list.Add(Bo_ns::TListObject(UStringView(name)));
    return list;
}

// Holds several radio-button editors at once, which the single Editor of the base fixture cannot
// do, and the items an ID property can refer to. Tests add their property or call AddItems before
// they show an editor.
class EditRadioTest : public ValueEditorFixture
{
protected:
    ~EditRadioTest() override
    {
        // Buttons is declared before the items and would by default be destroyed after them, and
        // the base class's Editor later still. Both are therefore released here, while the objects
        // their properties refer to are alive.
        Buttons.clear();
        Editor.reset();
    }

    /// A further radio-button editor beside the fixture's one, on the same frame and host.
    TQXMEdit_RadioButton* AddButton(UStringView property, UStringView label, int top)
    {
        // The frame comes into being with the first Show. That call leaves an editor of its own in
        // Editor besides the ones kept in Buttons, and its result is not needed.
        if (!Frame)
            (void)Show<TQXMEdit_RadioButton>(property, u"", label);
        // CreateEditor hands out a raw pointer, which goes straight into a unique_ptr. The vector
        // may move its entries when it grows, but the editors stay where they are, so pointers
        // returned earlier remain valid.
        Buttons.emplace_back(
            TQXMEdit_RadioButton::CreateEditor(Frame.get(), &Host, Source.get(), property));
        auto* editor = dynamic_cast<TQXMEdit_RadioButton*>(Buttons.back().get());
        // ASSERT_NE cannot be used in a function that returns a value, so a failed cast is
        // recorded here and the function is left by hand.
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return nullptr;
        editor->SetLabelText(label);
        EXPECT_TRUE(editor->SetActive(true));
        editor->EndUpdate();
        // Callers pass tops 30 pixels apart, so the panels on the shared host do not lie on top of
        // each other.
        editor->GetPanel()->move(0, top);
        return editor;
    }
    /// Items of the schema, both objects referring to the id.
    void AddItems(std::initializer_list<std::pair<std::uint32_t, const char16_t*>> items,
                  std::uint32_t id)
    {
        // A number given twice would replace the earlier provider. Tests look items up again by
        // number, as in Items.at(3).
        for (const auto& [number, text] : items)
            Items[number] =
                std::make_unique<Testing::TTestProvider>(Register, Schema, number, UString(text));
        // Each element gets a reference object of its own, though both start with the same ID. The
        // properties point to these two objects, so AddItems is meant to be called once per test.
        First = std::make_unique<Testing::TTestItemID>(Register, Definition, id);
        Second = std::make_unique<Testing::TTestItemID>(Register, Definition, id);
        Testing::AddObjectProperty(*Source->First, u"Input", First.get());
        Testing::AddObjectProperty(*Source->Second, u"Input", Second.get());
    }

    std::vector<std::unique_ptr<Qxm_ctrls::TQXMEditorBase>> Buttons;
    // Schema stands before Definition, which is built with its address, and both stand before the
    // items and references made from them. Destruction runs the other way round, so the users go
    // first.
    const Bo_ns::TObjectIDSchema Schema{
        u"Input", 0x54, 1, 0xFE, 0, u"(None)", 0xFF, Bo_ns::oikNone, Bo_ns::ByteConverter()};
    const Bo_ns::TQXMItemIDDef Definition{&Schema, nullptr, 0};
    std::map<std::uint32_t, std::unique_ptr<Testing::TTestProvider>> Items;
    std::unique_ptr<Testing::TTestItemID> First;
    std::unique_ptr<Testing::TTestItemID> Second;
};

// The property text consists of a name and a constant separated by a comma, and a blank after the
// comma does no harm: "Mode, 2" gives the name "Mode" and the value 2. The click stores the
// button's constant in both elements as one undo step.
TEST_F(EditRadioTest, OnlyTheButtonOfTheCurrentValueIsCheckedAndAClickWritesItsConstant)
{
    Source->AddToBoth<std::uint8_t>(u"Mode", 2);
    TQXMEdit_RadioButton* off = AddButton(u"Mode,0", u"Off", 0);
    TQXMEdit_RadioButton* fast = AddButton(u"Mode, 2", u"Fast", 30);
    TQXMEdit_RadioButton* slow = AddButton(u"Mode,1", u"Slow", 60);
    ASSERT_TRUE(off && fast && slow);
    EXPECT_FALSE(off->GetRadioButton()->isChecked());
    EXPECT_TRUE(fast->GetRadioButton()->isChecked());
    EXPECT_FALSE(slow->GetRadioButton()->isChecked());
    EXPECT_EQ(fast->GetPropName(), u"Mode");
    EXPECT_EQ(fast->GetValue(), 2);
    // On creation the caption gets a blank on each side of the label.
    EXPECT_EQ(fast->GetRadioButton()->text(), QStringLiteral(" Fast "));

    QTest::mouseClick(slow->GetRadioButton(), Qt::LeftButton);
    ASSERT_EQ(Source->Written.size(), 2u);
    for (const Bo_ns::TQXMPropertyData& value : Source->Written)
        EXPECT_EQ(value.AsUInt(), 1u);
    EXPECT_EQ(Source->WrittenNames[0], u"Mode");
    EXPECT_EQ(Source->First->Value(u"Mode").AsUInt(), 1u);
    EXPECT_EQ(Source->Second->Value(u"Mode").AsUInt(), 1u);
    EXPECT_EQ(Source->UndoSteps(), 1u);
    // Each button is an editor of its own, so every one is told to read the value again before the
    // check marks are compared.
    for (auto* button : {off, fast, slow})
        button->Update();
    EXPECT_FALSE(off->GetRadioButton()->isChecked());
    EXPECT_FALSE(fast->GetRadioButton()->isChecked());
    EXPECT_TRUE(slow->GetRadioButton()->isChecked());
}

// Only the second field counts, so "Mode,3,9" gives 3. Text, an empty field or no field at all
// gives 0, and such a button counts as parsed and is checked for the stored value 0.
TEST_F(EditRadioTest, ConstantsThatAreNoNumbersCountAsZero)
{
    struct TCase
    {
        const char16_t* Property;
        std::int32_t Value;
    };
    const TCase cases[] = {
        {u"Mode,x", 0}, {u"Mode", 0}, {u"Mode,", 0}, {u"Mode,12", 12}, {u"Mode,3,9", 3}};
    Source->AddToBoth<std::uint8_t>(u"Mode", 0);
    int top = 0;
    for (const TCase& c : cases) {
        TQXMEdit_RadioButton* button = AddButton(c.Property, u"Choice", top);
        top += 30;
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsValueParsed());
        EXPECT_EQ(button->GetValue(), c.Value) << UString(c.Property).size();
        EXPECT_EQ(button->GetRadioButton()->isChecked(), c.Value == 0);
    }
}

// IsAllowed looks for the name without its constant: "Mode,1" matches the entry "MODE" in
// capitals. With $ForceVisible:1 the list no longer matters. "Mode" is never added to the source,
// so the answers rest on the list alone.
TEST_F(EditRadioTest, AButtonIsShownOnlyForObjectsWithItsPropertyUnlessForced)
{
    auto* plain = Show<TQXMEdit_RadioButton>(u"Mode,1", u"", u"Mode");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->IsAllowed(RadioPropertyNames({u"GAIN", u"MODE"})));
    EXPECT_FALSE(plain->IsAllowed(RadioPropertyNames({u"GAIN"})));
    auto* forced = Show<TQXMEdit_RadioButton>(u"Mode,1", u"$ForceVisible:1", u"Mode");
    ASSERT_NE(forced, nullptr);
    EXPECT_TRUE(forced->IsAllowed(RadioPropertyNames({u"GAIN"})));
}

// An empty label is replaced by "No name" with the usual blanks around it. DoUpdateEdLabel sets
// the new label without blanks and fits the width again.
TEST_F(EditRadioTest, AnEmptyLabelCaptionsTheButtonNoNameAndALabelUpdateShowsItPlain)
{
    Source->AddToBoth<std::uint8_t>(u"Mode", 0);
    auto* button = Show<TQXMEdit_RadioButton>(u"Mode,1", u"", u"");
    ASSERT_NE(button, nullptr);
    QRadioButton* control = button->GetRadioButton();
    EXPECT_EQ(control->text(), QStringLiteral(" No name "));
    EXPECT_EQ(control->x(), 15);
    EXPECT_EQ(control->y(), 4);
    // The width is the measured text plus the system's check-mark width plus 4. It is computed
    // from the control's own font, as fixed pixel numbers would hold for one font only.
    const int check = Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CXMENUCHECK);
    EXPECT_EQ(control->width(),
              control->fontMetrics().horizontalAdvance(control->text()) + check + 4);
    button->SetLabelText(u"Wide");
    button->DoUpdateEdLabel();
    EXPECT_EQ(control->text(), QStringLiteral("Wide"));
    EXPECT_EQ(control->width(),
              control->fontMetrics().horizontalAdvance(QStringLiteral("Wide")) + check + 4);
}

// The option acts as a lower limit: 200 exceeds the natural width and is taken, while 3 falls
// below it and the natural width stays.
TEST_F(EditRadioTest, LabelSizeWidensTheButtonButNeverNarrowsIt)
{
    Source->AddToBoth<std::uint8_t>(u"Mode", 0);
    auto* wide = Show<TQXMEdit_RadioButton>(u"Mode,1", u"$LabelSize:200", u"On");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetRadioButton()->width(), 200);
    auto* narrow = Show<TQXMEdit_RadioButton>(u"Mode,1", u"$LabelSize:3", u"On");
    ASSERT_NE(narrow, nullptr);
    EXPECT_GT(narrow->GetRadioButton()->width(), 3);
}

// For an item reference the constant is the ID of an item. The button for 7, which does not exist,
// is clicked first: nothing is written and it does not stay checked. The two entries counted
// afterwards therefore come from the third button alone.
TEST_F(EditRadioTest, AnItemIDButtonWritesTheItemOfItsConstantAndNothingWithoutOne)
{
    AddItems({{1, u"Input 1"}, {3, u"Input 3"}}, 1);
    TQXMEdit_RadioButton* third = AddButton(u"Input,3", u"Third", 0);
    TQXMEdit_RadioButton* missing = AddButton(u"Input,7", u"Missing", 30);
    TQXMEdit_RadioButton* first = AddButton(u"Input,1", u"First", 60);
    ASSERT_TRUE(third && missing && first);
    EXPECT_TRUE(first->GetRadioButton()->isChecked());
    EXPECT_FALSE(third->GetRadioButton()->isChecked());

    QTest::mouseClick(missing->GetRadioButton(), Qt::LeftButton);
    EXPECT_TRUE(Source->Written.empty());
    EXPECT_FALSE(missing->GetRadioButton()->isChecked());

    QTest::mouseClick(third->GetRadioButton(), Qt::LeftButton);
    ASSERT_EQ(Source->Written.size(), 2u);
    for (const Bo_ns::TQXMPropertyData& value : Source->Written)
        EXPECT_EQ(value.AsObject(), Items.at(3)->GetClassObject());
    EXPECT_EQ(Source->UndoSteps(), 1u);
}

// The group takes its items from the property's definition and gives each a row, so four items
// make 100 pixels, 25 each. The reference to ID 2 selects index 1, as indexes start at zero.
TEST_F(EditRadioTest, AGroupOfFourItemsIsHundredHighAndAsWideAsThePanelAfterTheUpdate)
{
    AddItems({{1, u"Input 1"}, {2, u"Input 2"}, {3, u"Input 3"}, {4, u"Input 4 long"}}, 2);
    auto* group = Show<TQXMEdit_RadioGroup>(u"Input", u"", u"Inputs");
    ASSERT_NE(group, nullptr);
    Controls::TRadioGroup* control = group->GetRadioGroup();
    ASSERT_EQ(control->Count(), 4);
    EXPECT_EQ(control->title(), QStringLiteral(" Inputs "));
    EXPECT_EQ(control->GetItemIndex(), 1);
    EXPECT_EQ(control->height(), 100);
    EXPECT_EQ(control->width(), group->GetPanel()->width());

    // Between BeginUpdate and EndUpdate the group keeps the width its captions need. EndUpdate
    // then stretches it to the panel, so the natural width can only be seen inside this pair.
    group->BeginUpdate();
    group->Update();
    const int check = Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CXMENUCHECK);
    // The minimum is the longest caption plus twice the check-mark width plus 8. The size hint of
    // Button(3), which carries that caption, is a second lower limit that includes the style's own
    // margins.
    EXPECT_GE(control->width(),
              control->fontMetrics().horizontalAdvance(QStringLiteral("Input 4 long")) + 2 * check
                  + 8);
    EXPECT_GE(control->width(), control->Button(3)->sizeHint().width())
        << "the longest caption is not cut off";
    EXPECT_LT(control->width(), 250);
    group->EndUpdate();
    EXPECT_EQ(control->width(), group->GetPanel()->width());
}

// Button(2) is the third item, so the object of ID 3 is written to both elements within one undo
// step.
TEST_F(EditRadioTest, ChoosingAGroupItemWritesItsItemToBothObjects)
{
    AddItems({{1, u"Input 1"}, {2, u"Input 2"}, {3, u"Input 3"}}, 1);
    auto* group = Show<TQXMEdit_RadioGroup>(u"Input", u"", u"Inputs");
    ASSERT_NE(group, nullptr);
    Controls::TRadioGroup* control = group->GetRadioGroup();
    ASSERT_EQ(control->Count(), 3);
    QTest::mouseClick(control->Button(2), Qt::LeftButton);
    ASSERT_EQ(Source->Written.size(), 2u);
    for (const Bo_ns::TQXMPropertyData& value : Source->Written)
        EXPECT_EQ(value.AsObject(), Items.at(3)->GetClassObject());
    EXPECT_EQ(Source->WrittenNames[0], u"Input");
    EXPECT_EQ(Source->UndoSteps(), 1u);
}

// The first field gives the property and its items, and the second names a definition that only
// sets the height. Three items are thus offered in a group two rows high, since the bus schema has
// two.
TEST_F(EditRadioTest, ADefinitionNamedInTheSecondFieldSizesTheGroupOnly)
{
    // The property refers to items of one schema; the named definition's schema has two.
    AddItems({{1, u"Input 1"}, {2, u"Input 2"}, {3, u"Input 3"}}, 3);
    const Bo_ns::TObjectIDSchema busSchema{
        u"Bus", 0x56, 1, 0xFE, 0, u"(None)", 0xFF, Bo_ns::oikNone, Bo_ns::ByteConverter()};
    std::vector<std::unique_ptr<Testing::TTestProvider>> buses;
    for (std::uint32_t id : {1u, 2u})
        buses.push_back(
            std::make_unique<Testing::TTestProvider>(Register, busSchema, id, UString(u"Bus")));
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    auto owned = std::make_unique<Bo_ns::TQXMItemIDDef>(&busSchema, nullptr, 0);
    // Ownership moves to the broker with the registration, and owned is null afterwards. The raw
    // pointer is kept because unregistering needs it.
    const Bo_ns::TQXMItemIDDef* busDefinition = owned.get();
    ASSERT_TRUE(broker.RegisterDataTypeDef(u"RadioTestBuses", std::move(owned)));

    // The name is written in lower case and after a blank, and still finds "RadioTestBuses".
    auto* group = Show<TQXMEdit_RadioGroup>(u"Input, radiotestbuses", u"", u"Inputs");
    ASSERT_NE(group, nullptr);
    Controls::TRadioGroup* control = group->GetRadioGroup();
    EXPECT_EQ(group->GetPropName(), u"Input");
    ASSERT_EQ(control->Count(), 3) << "the items come from the property of field 0";
    EXPECT_EQ(control->GetItemIndex(), 2);
    EXPECT_EQ(control->height(), 2 * TQXMEdit_RadioGroup::RowHeight);

    // The click proves that the items belong to "Input": ID 1 exists in both schemas, and the
    // written object is the input, not the bus.
    QTest::mouseClick(control->Button(0), Qt::LeftButton);
    ASSERT_EQ(Source->Written.size(), 2u);
    for (const Bo_ns::TQXMPropertyData& value : Source->Written)
        EXPECT_EQ(value.AsObject(), Items.at(1)->GetClassObject());
    EXPECT_EQ(Source->WrittenNames[0], u"Input");

    // A name the broker does not know leaves the group as it is.
    auto* unknown = Show<TQXMEdit_RadioGroup>(u"Input,NoSuchDefinition", u"", u"Inputs");
    ASSERT_NE(unknown, nullptr);
    // "As it is" means empty for a group just created, even though "Input" itself has three items
    // to offer.
    EXPECT_EQ(unknown->GetRadioGroup()->Count(), 0);
    // The broker is a single shared instance, so the name is taken out again to leave it free for
    // other tests in the same process.
    EXPECT_TRUE(broker.UnregisterDataTypeDef(u"RadioTestBuses", busDefinition));
}

// "Mode" is a plain byte without an item definition, so the group has nothing to list and stays
// empty. The empty label gives the same " No name " title as on a radio button.
TEST_F(EditRadioTest, AGroupWithoutADefinitionKeepsItsItems)
{
    Source->AddToBoth<std::uint8_t>(u"Mode", 0);
    auto* group = Show<TQXMEdit_RadioGroup>(u"Mode", u"", u"");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetRadioGroup()->title(), QStringLiteral(" No name "));
    EXPECT_EQ(group->GetRadioGroup()->Count(), 0);
    EXPECT_TRUE(Source->Written.empty());
}

// Runs the same checks over both editors: row found by type name, alias, class ID, the two
// functions and the documentation head. What differs between the two follows after the loop.
TEST_F(EditRadioTest, BothEditorsHaveTheirRowsAndDocumentation)
{
    struct TCase
    {
        const char16_t* TypeName;
        const char16_t* Alias;
        const char16_t* ClassID;
        Qxm_ctrls::TCreateEditorFunc Create;
        Qxm_ctrls::TClassDocFunc Doc;
        const char16_t* Text;
    };
    const TCase cases[] = {
        {u"ED_RadioButton", u"RadioButton", u"{F800CC1E-020D-422E-990B-DA3CC43D32CD}",
         &TQXMEdit_RadioButton::CreateEditor, &TQXMEdit_RadioButton::GetClassDocInfo,
         u"Ist ein RadioButton."},
        {u"ED_RadioGroup", u"RadioGroup", u"{C954654C-DD80-449E-8AAD-D67848FDAB66}",
         &TQXMEdit_RadioGroup::CreateEditor, &TQXMEdit_RadioGroup::GetClassDocInfo,
         u"Ist eine Gruppe von RadioButtons in der immer nur einer ausgewählt werden kann."}};
    for (const TCase& c : cases) {
        const Qxm_ctrls::TGenericEditorRow* row = nullptr;
        for (const Qxm_ctrls::TGenericEditorRow& candidate : Qxm_ctrls::GenericEditorRows()) {
            if (UStringView(candidate.TypeName) == c.TypeName)
                row = &candidate;
        }
        // The search leaves row null when no type name matches, so this assert has to come before
        // the first access.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(UStringView(row->Alias), c.Alias);
        EXPECT_EQ(Platform::GuidToString(row->ClassID), c.ClassID);
        EXPECT_EQ(row->CreateFunc, c.Create);
        EXPECT_EQ(row->DocFunc, c.Doc);
        // The record is fetched through the function in the table, which the line above has shown
        // to be the one in the row.
        const Qxm_ctrls::TQXMClassDocInfo* record = c.Doc();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(UStringView(record->Name), c.Alias);
        EXPECT_EQ(UStringView(record->Text), c.Text);
        ASSERT_EQ(record->ChildCount, 6);
        ASSERT_EQ(record->Children[0].ChildCount, 2);
        EXPECT_EQ(UStringView(record->Children[0].Children[0].Name), u"ItemID");
    }
    const Qxm_ctrls::TQXMClassDocInfo* button = TQXMEdit_RadioButton::GetClassDocInfo();
    EXPECT_EQ(UStringView(button->Children[0].Children[1].Name), u"byte");
    ASSERT_EQ(button->Children[1].ChildCount, 1);
    EXPECT_EQ(UStringView(button->Children[1].Children[0].Name), u"LabelSize");
    const Qxm_ctrls::TQXMClassDocInfo* group = TQXMEdit_RadioGroup::GetClassDocInfo();
    // The group has no options: the section exists with a text of its own but has no children,
    // whereas the button's section lists LabelSize.
    EXPECT_EQ(UStringView(group->Children[1].Text), u"Zur Zeit nicht unterstützt");
    EXPECT_EQ(group->Children[1].ChildCount, 0);
    EXPECT_EQ(UStringView(group->Children[0].Children[1].Name), u"ItemTypeDef");
}

// The reference to ID 2 puts the check mark on the middle of three rows. At 25 pixels per row the
// group needs 75, which fits into the host's 90.
TEST_F(EditRadioTest, GroupGolden)
{
    AddItems({{1, u"Input 1"}, {2, u"Input 2"}, {3, u"Input 3"}}, 2);
    Host.resize(260, 90);
    auto* group = Show<TQXMEdit_RadioGroup>(u"Input", u"", u"Inputs");
    ASSERT_NE(group, nullptr);
    ExpectHostMatchesGolden("radio_group");
}

}  // namespace

}  // namespace ValueEditorTests
