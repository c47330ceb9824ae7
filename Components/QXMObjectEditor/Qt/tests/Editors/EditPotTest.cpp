/*
 * Drives the knob of TQXMEdit_Pot and checks what the editor shows and what reaches the two
 * selected elements. ShowFor gives both elements a "Gain" value and binds an editor to it under an
 * options string; Turn then moves the knob and fires the change that ends a drag. Range, position
 * and texts are read from the knob, while written values, undo steps and picks are read from
 * Source. A turn that is written gives one entry in Written per element, hence two. Tests that run
 * several cases reset Editor before they replace Source, because the editor is bound to the old
 * one.
 */
#include "ValueEditorFixture.h"

#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditPot.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/NumericTypeDocs.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Platform/Base/Guid.h>
#include <Platform/Ui/ColorValues.h>
#include <Platform/Ui/VirtualKeys.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/HWInfo/LanguageProviderIntf.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/TestSupport/TestItemIDs.h>

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace ValueEditorTests {

namespace {

using Qxm_ctrls::TQXMEdit_Pot;
using Qxmpotctrl::TQXMPotCtrl;

/// Presents a number as "level <n>".
void PotLevelText(UString& text,
                  Bo_ns::IQXMClass* /*owner*/,
                  std::intptr_t value,
                  const std::vector<Bo_ns::TQXMVarParam>& /*params*/)
{
    // std::to_string yields only digits and a minus sign, so each char can be widened to a UTF-16
    // unit by itself.
    const std::string number = std::to_string(value);
    text = u"level " + UString(number.begin(), number.end());
}

/// Translates one text.
class TPotLanguage : public Bo_ns::IQXMLanguageProvider
{
public:
    // Only "level 4" has a translation and other texts pass through unchanged. A test can
    // therefore tell by the position alone whether the provider was asked.
    UString TranslateWithWildcard(UStringView text, UStringView /*part*/) override
    {
        return text == u"level 4" ? UString(u"Stufe 4") : UString(text);
    }
};

// Pot points to the editor last shown and is valid until Editor is reset or another editor is
// shown. Knob() and Turn() dereference it without a check, so tests assert the result of ShowFor
// or Show first.
class EditPotTest : public ValueEditorFixture
{
protected:
    // The template argument fixes the type of the stored property, which in turn decides the
    // default range and the width of written values. The property is added before Show, so it
    // exists when the editor binds to it.
    template <class T>
    TQXMEdit_Pot* ShowFor(T value, UStringView options = u"")
    {
        Source->AddToBoth(u"Gain", value);
        Pot = Show<TQXMEdit_Pot>(u"Gain", options, u"Gain");
        return Pot;
    }
    TQXMPotCtrl* Knob() const { return Pot->GetPotCtrl(); }
    /// The knob turned to the position and let go, as a drag ends.
    void Turn(int position)
    {
        // SetPosition alone changes only the knob and its text. The value is written by the change
        // fired after it, so the order of the two calls matters.
        Knob()->SetPosition(position);
        Knob()->FireChange(true);
    }

    TQXMEdit_Pot* Pot = nullptr;
};

// With "$Units:dB 1" the unit is "dB" alone, and the value text is the number, a blank and the
// unit. Showing the editor must not write, which the empty Written confirms.
TEST_F(EditPotTest, TheOptionsGiveRangeUnitsAndTheValueText)
{
    ASSERT_NE(ShowFor<std::int32_t>(-6, u"$PotMin:-30;$PotMax:20;$Units:dB 1"), nullptr);
    EXPECT_TRUE(Pot->HasPotMin());
    EXPECT_TRUE(Pot->HasPotMax());
    EXPECT_TRUE(Pot->HasUnits());
    EXPECT_EQ(Knob()->Min(), -30);
    EXPECT_EQ(Knob()->Max(), 20);
    EXPECT_EQ(Knob()->Position(), -6);
    EXPECT_EQ(Knob()->Units(), u"dB");
    EXPECT_EQ(Knob()->Caption(), u"Gain");
    // The default presentation leaves the knob's own text.
    EXPECT_EQ(Knob()->ValueText(), u"-6 dB");
    EXPECT_TRUE(Source->Written.empty());
}

// The position equals PotMin at first, so "off" replaces the number and the handler stays
// uncalled. One step higher, at -29, the handler is asked once and the ordinary text returns.
TEST_F(EditPotTest, AtTheMinimumTheMinimumTextShowsAndTheValueTextIsNotAsked)
{
    ASSERT_NE(ShowFor<std::int32_t>(-30, u"$PotMin:-30;$PotMax:20;$MinStr:off 1"), nullptr);
    EXPECT_TRUE(Pot->HasMinStr());
    int asked = 0;
    TQXMPotCtrl::TGetValueStrEvent editors = Knob()->OnGetValueStr;
    // The counter wraps the handler that the editor installed and passes the call on, so the text
    // is still produced the usual way.
    Knob()->OnGetValueStr = [&](TQXMPotCtrl* sender, UString& text) {
        ++asked;
        editors(sender, text);
    };
    EXPECT_EQ(Knob()->ValueText(), u"off");
    EXPECT_EQ(asked, 0);
    Knob()->SetPosition(-29);
    // The trailing blank is the separator before the unit, which is empty here as no $Units is
    // given.
    EXPECT_EQ(Knob()->ValueText(), u"-29 ");
    EXPECT_EQ(asked, 1);
}

// The presentation function receives the knob's position, not the stored value, and its result
// goes through the language provider. Position 4 gives "level 4" and then "Stufe 4", while the
// element still holds 3.
TEST_F(EditPotTest, AnOwnPresentationTextsTheKnobsPositionInTheProvidersLanguage)
{
    // The function travels as an untyped pointer inside the parameter, so the compiler does not
    // check its signature. PotLevelText must therefore keep exactly the parameters with which a
    // presentation is called.
    static const Bo_ns::tpres presentation(2, Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(
                                                  reinterpret_cast<const void*>(&PotLevelText))));
    for (TValueElement* element : {Source->First, Source->Second}) {
        // The property is created by hand because the presentation is part of its type
        // information, which ShowFor has no argument for. It has to exist before SetPropValue can
        // store the 3.
        Bo_ns::TQXMPropertyInfoTypesEx info(u"Gain", Bo_ns::ttypInt32(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), presentation);
        ASSERT_NE(element->CreateProperty(info, 1, true), nullptr);
        ASSERT_EQ(element->SetPropValue(u"Gain", 3), 1);
    }
    TPotLanguage language;
    Provider.LanguageProvider = &language;
    Pot = Show<TQXMEdit_Pot>(u"Gain", u"$PotMin:0;$PotMax:10");
    ASSERT_NE(Pot, nullptr);
    EXPECT_EQ(Knob()->ValueText(), u"level 3");
    Knob()->SetPosition(4);
    EXPECT_EQ(Knob()->ValueText(), u"Stufe 4");
    EXPECT_EQ(Source->First->Value(u"Gain").AsInt(), 3) << "only the text follows the knob";
}

// A size of 0 counts as no size and gives the default of 20. The editor adds 5 pixels above and 5
// below the knob control, so a control height of 50 makes the editor 60 high.
TEST_F(EditPotTest, WithoutSizeTheKnobIsTwentyAndTheControlThreeHundredByFifty)
{
    struct TCase
    {
        const char16_t* Options;
        int PotSize;
        int Scale;
        int CentreY;
        int Height;
    };
    // The numbers fit fixed ratios to the size: 1.2 for the scale, 1.3 for the centre and 2.5 for
    // the height. Size 11 shows the rounding: 13.2 gives 13, 14.3 gives 14 and 27.5 gives 28.
    const TCase cases[] = {
        {u"", 20, 24, 26, 50},
        {u"$Size:0", 20, 24, 26, 50},
        {u"$Size:30", 30, 36, 39, 75},
        {u"$Size:11", 11, 13, 14, 28},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Options));
        // The old editor goes first, as it is bound to the source that the next line destroys. The
        // fresh source starts without "Gain", so each case can add the property anew.
        Editor.reset();
        Source = std::make_unique<TValueSource>();
        Source->SelectBoth();
        ASSERT_NE(ShowFor<std::int32_t>(1, c.Options), nullptr);
        EXPECT_EQ(Knob()->PotSize(), c.PotSize);
        EXPECT_EQ(Knob()->ScalaSize(), c.Scale);
        EXPECT_EQ(Knob()->PotX(), 100);
        EXPECT_EQ(Knob()->PotY(), c.CentreY);
        EXPECT_EQ(Knob()->geometry(), QRect(0, 5, 300, c.Height));
        EXPECT_EQ(Knob()->ValueFieldLength(), 100);
        EXPECT_EQ(Pot->GetHeight(), 5 + c.Height + 5);
        EXPECT_EQ(Pot->GetWidth(), 300);
    }
}

// The range is that of the stored type when no option narrows it, and a turn is written back in
// the same type. The new position 9 lies inside all four ranges, so one value serves every case.
TEST_F(EditPotTest, WithoutOptionsEachTypeTakesItsRangeAndTurnsAreWrittenInItsWidth)
{
    struct TCase
    {
        const char* Name;
        std::function<void(TValueSource&)> Add;
        int Min;
        int Max;
        int Position;
        Platform::VARTYPE Written;
    };
    // Each case carries a function because the type is a template argument of AddToBoth and cannot
    // be kept as data in the table.
    const TCase cases[] = {
        {"short", [](TValueSource& s) { s.AddToBoth<std::int16_t>(u"Gain", -300); }, -32768, 32767,
         -300, Platform::VT_I2},
        {"char", [](TValueSource& s) { s.AddToBoth<char>(u"Gain", -5); }, -128, 127, -5,
         Platform::VT_I1},
        {"byte", [](TValueSource& s) { s.AddToBoth<std::uint8_t>(u"Gain", 200); }, 0, 255, 200,
         Platform::VT_UI1},
        {"word", [](TValueSource& s) { s.AddToBoth<std::uint16_t>(u"Gain", 4000); }, 0, 65535, 4000,
         Platform::VT_UI2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Editor.reset();
        Source = std::make_unique<TValueSource>();
        Source->SelectBoth();
        c.Add(*Source);
        Pot = Show<TQXMEdit_Pot>(u"Gain");
        ASSERT_NE(Pot, nullptr);
        EXPECT_EQ(Knob()->Min(), c.Min);
        EXPECT_EQ(Knob()->Max(), c.Max);
        EXPECT_EQ(Knob()->Position(), c.Position);
        Turn(9);
        ASSERT_EQ(Source->Written.size(), 2u);
        EXPECT_EQ(Source->Written[0].GetVarType(), c.Written);
        EXPECT_EQ(Source->Second->Value(u"Gain").AsInt(), 9);
        // Two elements were written, yet the user takes the turn back in one step.
        EXPECT_EQ(Source->UndoSteps(), 1u);
    }
}

// With Ctrl held, the change becomes a pick: the number from $PickProperty and the caption arrive
// in Statuses, and the position 7 is not stored. The key state comes from a scripted hook, so the
// keyboard of the machine plays no part.
TEST_F(EditPotTest, ACtrlTurnWithAPickHandsTheCaptionOnAndWritesNothing)
{
    Platform::Ui::TScriptedKeyState keys;
    Platform::Ui::SetKeyStateHook(&keys);
    ASSERT_NE(ShowFor<std::int32_t>(3, u"$PickProperty:5"), nullptr);
    keys.SetKeyDown(Platform::Ui::VK_CONTROL, true);
    Turn(7);
    EXPECT_EQ(Source->Statuses, (std::vector<std::pair<std::uint32_t, UString>>{{5, u"Gain"}}));
    EXPECT_TRUE(Source->Written.empty());
    // Without Ctrl the turn is written.
    keys.SetKeyDown(Platform::Ui::VK_CONTROL, false);
    Turn(8);
    EXPECT_EQ(Source->Statuses.size(), 1u);
    EXPECT_EQ(Source->Written.size(), 2u);
}

// Press and release are sent separately so that Statuses can be checked in between: the pick
// happens on the press already. With no movement between the two, the release has nothing to
// write.
TEST_F(EditPotTest, APressOnTheKnobPicksWithPickPropertyZero)
{
    ASSERT_NE(ShowFor<std::int32_t>(3, u"$PickProperty:0"), nullptr);
    // PotX and PotY are coordinates within the control, so the global position has to be derived
    // for the event.
    const QPoint centre(Knob()->PotX(), Knob()->PotY());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(centre),
                      QPointF(Knob()->mapToGlobal(centre)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Knob(), &press);
    EXPECT_EQ(Source->Statuses, (std::vector<std::pair<std::uint32_t, UString>>{{0, u"Gain"}}));
    // The held buttons are empty here, because in a release event Qt no longer counts the released
    // button among them.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(centre),
                        QPointF(Knob()->mapToGlobal(centre)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Knob(), &release);
    EXPECT_TRUE(Source->Written.empty());
}

// For an item reference the knob runs over indexes into the offered items, not over IDs. The items
// 7, 2 and 5 are registered out of order and offered as 2, 5, 7, so the reference to 5 stands at
// position 1 and the range is 0 to 2.
TEST_F(EditPotTest, AnItemReferenceTurnsThroughTheOfferedItemsByIndex)
{
    const Bo_ns::TObjectIDSchema schema{
        u"Gain", 0x54, 1, 0xFE, 0, u"(None)", 0xFF, Bo_ns::oikNone, Bo_ns::ByteConverter()};
    const Bo_ns::TQXMItemIDDef definition{&schema, nullptr, 0};
    std::map<std::uint32_t, std::unique_ptr<Testing::TTestProvider>> items;
    for (std::uint32_t id : {7u, 2u, 5u})
        items[id] = std::make_unique<Testing::TTestProvider>(Register, schema, id, u"Item");
    Testing::TTestItemID first(Register, definition, 5);
    Testing::TTestItemID second(Register, definition, 5);
    Testing::AddObjectProperty(*Source->First, u"Gain", &first);
    Testing::AddObjectProperty(*Source->Second, u"Gain", &second);
    // The option has no effect on this kind of property: the minimum expected below is index 0,
    // not 100.
    Pot = Show<TQXMEdit_Pot>(u"Gain", u"$PotMin:100");
    ASSERT_NE(Pot, nullptr);
    ASSERT_EQ(Pot->GetPotItems().Count(), 3u);
    EXPECT_EQ(Pot->GetPotItems()[0].GetID(), 2);
    EXPECT_EQ(Pot->GetPotItems()[2].GetID(), 7);
    EXPECT_EQ(Knob()->Min(), 0);
    EXPECT_EQ(Knob()->Max(), 2);
    EXPECT_EQ(Knob()->Position(), 1);

    // Index 2 is the item with ID 7, and what gets written is that item's object, not the number.
    Turn(2);
    ASSERT_EQ(Source->Written.size(), 2u);
    EXPECT_EQ(Source->Written[0].AsObject(), items[7]->GetClassObject());
    EXPECT_EQ(Source->Written[1].AsObject(), items[7]->GetClassObject());
}

// The expected values go through ColorToRGB because the colour names stand for system colours,
// which the knob reports resolved.
TEST_F(EditPotTest, ThePickHighlightColoursTheKnob)
{
    ASSERT_NE(ShowFor<std::int32_t>(3, u"$PickProperty:0"), nullptr);
    Pot->SetPickHighlight(true);
    EXPECT_EQ(Knob()->FGColor(), Platform::Ui::ColorToRGB(Platform::Ui::clHighlight));
    Pot->SetPickHighlight(false);
    EXPECT_EQ(Knob()->FGColor(), Platform::Ui::ColorToRGB(Platform::Ui::clWindowText));
}

// The text gives the knob's flag and the panel's flag separately. Only the knob is disabled here,
// so the first turns to NO while the panel stays YES.
TEST_F(EditPotTest, TheDebugTextCountsTheKnobsOwnEnabledFlag)
{
    ASSERT_NE(ShowFor<std::int32_t>(3), nullptr);
    EXPECT_NE(Pot->GetDebugInfo().find(u"GUI-Init(YES) Visible(YES) Enabled(YES/Panel(YES))"),
              UString::npos);
    Knob()->SetEnabled(false);
    EXPECT_NE(Pot->GetDebugInfo().find(u"Enabled(NO/Panel(YES))"), UString::npos);
    Pot->DoClear();
    EXPECT_EQ(Knob()->Caption(), u"Gain") << "clearing leaves the knob";
}

// Checks the registration row and the documentation tree, where child 0 lists the property types
// and child 1 the options. Both the number and the order of the options are fixed by the table of
// names.
TEST_F(EditPotTest, ItsRowAndDocumentation)
{
    const Qxm_ctrls::TGenericEditorRow* row = nullptr;
    for (const Qxm_ctrls::TGenericEditorRow& candidate : Qxm_ctrls::GenericEditorRows()) {
        if (UStringView(candidate.TypeName) == u"ED_Pot")
            row = &candidate;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(UStringView(row->Alias), u"Potentiometer");
    EXPECT_EQ(Platform::GuidToString(row->ClassID), u"{37F4CC23-DE3F-426F-B4E4-098B87E20F73}");
    EXPECT_EQ(row->CreateFunc, &TQXMEdit_Pot::CreateEditor);
    EXPECT_EQ(row->DocFunc, &TQXMEdit_Pot::GetClassDocInfo);
    const Qxm_ctrls::TQXMClassDocInfo* record = TQXMEdit_Pot::GetClassDocInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(UStringView(record->Name), u"Potentiometer");
    EXPECT_EQ(UStringView(record->Text), u"Description of Potentiometer");
    ASSERT_EQ(record->ChildCount, 6);
    // The same seven types as the up-down editor, from the one table.
    const std::span<const Qxm_ctrls::TQXMClassDocInfo> types = Qxm_ctrls::NumericEditorDocTypes();
    // These two asserts keep the loop below inside both arrays.
    ASSERT_EQ(record->Children[0].ChildCount, 7);
    ASSERT_EQ(types.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(UStringView(record->Children[0].Children[i].Name), UStringView(types[i].Name));
        EXPECT_EQ(UStringView(record->Children[0].Children[i].Text), UStringView(types[i].Text));
    }
    const Qxm_ctrls::TQXMClassDocInfo& options = record->Children[1];
    const char16_t* const names[] = {u"PickProperty", u"PotMin", u"PotMax", u"Units", u"MinStr"};
    ASSERT_EQ(options.ChildCount, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(UStringView(options.Children[i].Name), UStringView(names[i]));
    EXPECT_EQ(UStringView(options.Children[1].Text),
              u"Definiert den minimalen Wert, der editiert werden kann.");
    EXPECT_EQ(UStringView(options.Children[3].Text),
              u"Definiert die Einheit, die als Text hinter dem Zahlenwert auftaucht.");
    EXPECT_EQ(UStringView(options.Children[4].Text),
              u"Definiert den Text, der anstelle des Zahlenwertes auftaucht, wenn dieser gleich "
              u"PotMin ist.");
}

// The host matches the editor's default size: 300 wide and 5 + 50 + 5 high.
TEST_F(EditPotTest, GoldenAKnobInDecibels)
{
    ASSERT_NE(ShowFor<std::int32_t>(-6, u"$PotMin:-30;$PotMax:20;$Units:dB 1"), nullptr);
    Host.resize(300, 60);
    ExpectHostMatchesGolden("edit_pot_db");
}

}  // namespace

}  // namespace ValueEditorTests
