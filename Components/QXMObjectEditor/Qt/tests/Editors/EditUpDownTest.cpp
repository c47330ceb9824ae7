/*
 * Drives the up-down editor for a numeric property against a source with two selected objects.
 * ShowFor puts the same value on both objects, shows the editor and keeps it in UpDown; the tests
 * then type, press Enter, click the arrows or call the editor directly. What reached the data is
 * read from Source->Written, which gets one entry per object, so a single commit counts as two.
 * Item references take another path and are checked through the ObjectWrites of each object.
 */
#include "ValueEditorFixture.h"

#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditUpDown.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/UpDownControl.h>
#include <Platform/Base/Guid.h>
#include <PlatformQt/QtColorDialog.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/TestItemIDs.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdint>
#include <functional>

namespace ValueEditorTests {

namespace {

using Qxm_ctrls::TQXMEdit_UpDown;

class EditUpDownTest : public ValueEditorFixture
{
protected:
    // T decides the stored type and with it the default range, so callers spell it out. The
    // property must exist before Show, because the editor takes its start value from it. Callers
    // assert that the result is not null, since the helpers below dereference UpDown.
    template <class T>
    TQXMEdit_UpDown* ShowFor(T value, UStringView options = u"")
    {
        Source->AddToBoth(u"Delay", value);
        UpDown = Show<TQXMEdit_UpDown>(u"Delay", options, u"Delay:");
        return UpDown;
    }
    QLineEdit* Edit() const { return UpDown->GetEdit(); }
    // Sends one key event per character, so whatever filters keys in the field sees each of them;
    // setText would bypass that.
    void Type(const char* text) { QTest::keyClicks(Edit(), QString::fromLatin1(text)); }
    void Enter() { QTest::keyClick(Edit(), Qt::Key_Return); }
    // QPalette::Base is the background of a line edit, which the editor uses to mark text that is
    // not written yet.
    QColor EditColour() const { return Edit()->palette().color(QPalette::Base); }

    // Does not own the editor. It has to be set again whenever another editor is shown, as the
    // loop over the types does.
    TQXMEdit_UpDown* UpDown = nullptr;
};

TEST_F(EditUpDownTest, TheOptionsRangeClampsTheShownValueAndNothingIsWrittenUntilTheUserActs)
{
    // The stored 0 lies below the minimum of 1, so position and text start at 1 while the property
    // keeps its 0.
    ASSERT_NE(ShowFor<std::int32_t>(0, u"$UDMin:1;$UDMax:10000"), nullptr);
    EXPECT_TRUE(UpDown->HasUDMin());
    EXPECT_TRUE(UpDown->HasUDMax());
    EXPECT_EQ(UpDown->GetUpDown()->Min(), 1);
    EXPECT_EQ(UpDown->GetUpDown()->Max(), 10000);
    EXPECT_EQ(UpDown->GetUpDown()->Position(), 1);
    EXPECT_EQ(Edit()->text(), QStringLiteral("1"));
    // Clamping for display is not an edit: opening an editor must not change the objects.
    EXPECT_TRUE(Source->Written.empty());
    EXPECT_EQ(Source->First->Value(u"Delay").AsInt(), 0);
}

TEST_F(EditUpDownTest, ATypedNumberAboveTheMaximumWritesTheMaximumToBothAsOneStep)
{
    ASSERT_NE(ShowFor<std::int32_t>(0, u"$UDMin:1;$UDMax:10000"), nullptr);
    // The field already shows the clamped 1, so it is emptied first; otherwise the digits would be
    // added to that text.
    Edit()->clear();
    Type("20000");
    EXPECT_TRUE(UpDown->IsModified());
    // Typing alone only marks the field as modified; the commit comes with Enter.
    EXPECT_EQ(EditColour(), PlatformQt::ColorToQColor(TQXMEdit_UpDown::ModifiedColor));
    Enter();
    // One entry for each of the two objects, both already clamped from 20000 to 10000.
    ASSERT_EQ(Source->Written.size(), 2u);
    for (const Bo_ns::TQXMPropertyData& value : Source->Written) {
        EXPECT_EQ(value.GetVarType(), Platform::VT_I4);
        EXPECT_EQ(value.AsInt(), 10000);
    }
    EXPECT_EQ(Source->First->Value(u"Delay").AsInt(), 10000);
    EXPECT_EQ(Source->Second->Value(u"Delay").AsInt(), 10000);
    // Both writes belong to one action, so a single undo step covers the two objects.
    EXPECT_EQ(Source->UndoSteps(), 1u);
    // The typed 20000 is replaced by the number written, so the field and the property agree
    // again.
    EXPECT_EQ(Edit()->text(), QStringLiteral("10000"));
    EXPECT_FALSE(UpDown->IsModified());
    EXPECT_EQ(EditColour(), PlatformQt::ColorToQColor(Platform::Ui::clWindow));
}

TEST_F(EditUpDownTest, LettersAreSwallowedAndATextThatIsNoNumberWritesNothing)
{
    ASSERT_NE(ShowFor<std::int32_t>(5), nullptr);
    Edit()->clear();
    // The letters a and b are dropped, but a minus sign is accepted even in the middle. What
    // remains, 1-2, passes the key filter and still is no number.
    Type("1a-b2");
    EXPECT_EQ(Edit()->text(), QStringLiteral("1-2"));
    Enter();
    EXPECT_TRUE(Source->Written.empty());
    EXPECT_EQ(Edit()->text(), QStringLiteral("1-2")) << "the text stays as typed";
    // Nothing was written, so the field keeps its mark for a pending change.
    EXPECT_TRUE(UpDown->IsModified());
    // Enter without a change since the last write writes nothing either.
    Edit()->clear();
    Type("7");
    Enter();
    ASSERT_EQ(Source->Written.size(), 2u);
    EXPECT_EQ(Source->First->Value(u"Delay").AsInt(), 7);
    // The text is still the 7 just written, so this Enter leaves the count at 2.
    Enter();
    EXPECT_EQ(Source->Written.size(), 2u);
}

TEST_F(EditUpDownTest, EachTypeTakesItsRangeAndIsWrittenInItsOwnWidth)
{
    struct TCase
    {
        const char* Name;
        // The stored type is a template argument of AddToBoth and cannot be picked at run time, so
        // each case brings its own call.
        std::function<void(TValueSource&)> Add;
        int Min;
        int Max;
        int Position;
        Platform::VARTYPE Written;
    };
    const TCase cases[] = {
        {"byte", [](TValueSource& s) { s.AddToBoth<std::uint8_t>(u"Delay", 200); }, 0, 255, 200,
         Platform::VT_UI1},
        {"char", [](TValueSource& s) { s.AddToBoth<char>(u"Delay", -5); }, -128, 127, -5,
         Platform::VT_I1},
        {"short", [](TValueSource& s) { s.AddToBoth<std::int16_t>(u"Delay", -300); }, -32768, 32767,
         -300, Platform::VT_I2},
        {"word", [](TValueSource& s) { s.AddToBoth<std::uint16_t>(u"Delay", 4000); }, 0, 65535,
         4000, Platform::VT_UI2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The old editor has to go first: the assignment to Source destroys the source it was
        // working on.
        Editor.reset();
        Source = std::make_unique<TValueSource>();
        // A new source starts without the selection, and the writes are expected on both objects.
        Source->SelectBoth();
        c.Add(*Source);
        // Without options the range comes from the property type alone, for example -128 to 127
        // for char.
        UpDown = Show<TQXMEdit_UpDown>(u"Delay");
        ASSERT_NE(UpDown, nullptr);
        EXPECT_EQ(UpDown->GetUpDown()->Min(), c.Min);
        EXPECT_EQ(UpDown->GetUpDown()->Max(), c.Max);
        EXPECT_EQ(UpDown->GetUpDown()->Position(), c.Position);
        EXPECT_EQ(Edit()->text(), QString::number(c.Position));
        Edit()->clear();
        // 9 lies within all four ranges, so no clamping interferes and only the type of the
        // written value differs.
        Type("9");
        Enter();
        ASSERT_EQ(Source->Written.size(), 2u);
        EXPECT_EQ(Source->Written[0].GetVarType(), c.Written);
        EXPECT_EQ(Source->First->Value(u"Delay").AsInt(), 9);
    }
}

TEST_F(EditUpDownTest, AnArrowWritesTheSteppedPosition)
{
    ASSERT_NE(ShowFor<std::int32_t>(9, u"$UDMin:0;$UDMax:10"), nullptr);
    // True steps up: 9 becomes 10, which is also the maximum. The step is written at once, without
    // Enter.
    UpDown->GetUpDown()->Step(true);
    ASSERT_EQ(Source->Written.size(), 2u);
    EXPECT_EQ(Source->First->Value(u"Delay").AsInt(), 10);
    EXPECT_EQ(Edit()->text(), QStringLiteral("10"));
    // At the maximum the arrow has nothing to write.
    UpDown->GetUpDown()->Step(true);
    EXPECT_EQ(Source->Written.size(), 2u);
    UpDown->GetUpDown()->Step(false);
    EXPECT_EQ(Source->First->Value(u"Delay").AsInt(), 9);
}

TEST_F(EditUpDownTest, AClickOnAnArrowWritesTheTypedNumberThenStepsFromIt)
{
    ASSERT_NE(ShowFor<std::int32_t>(3, u"$UDMin:0;$UDMax:100"), nullptr);
    // Qt delivers focus changes only within the active window, and this test depends on the field
    // losing its focus.
    Activate();
    Edit()->setFocus();
    Edit()->clear();
    Type("50");
    Qxm_ctrls::TQXMUpDownControl* arrows = UpDown->GetUpDown();
    // Three pixels below the top edge hits the upper arrow.
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 3));
    // The field lost the focus to the arrows and wrote what was typed; the arrows handed
    // the focus back and wrote their step.
    ASSERT_EQ(Source->Written.size(), 4u);
    // Entries 0 and 1 are the typed 50 for the two objects, entries 2 and 3 the step to 51, so
    // indexes 0 and 2 stand for one commit each.
    EXPECT_EQ(Source->Written[0].AsInt(), 50);
    EXPECT_EQ(Source->Written[2].AsInt(), 51);
    EXPECT_EQ(Source->First->Value(u"Delay").AsInt(), 51);
    EXPECT_EQ(Edit()->text(), QStringLiteral("51"));
    EXPECT_TRUE(Edit()->hasFocus());
    // The typed number and the step are separate actions and can be undone one at a time.
    EXPECT_EQ(Source->UndoSteps(), 2u);
    // Three pixels above the bottom edge hits the lower arrow, which takes 51 back to 50.
    QTest::mouseClick(arrows, Qt::LeftButton, {},
                      QPoint(arrows->width() / 2, arrows->height() - 3));
    EXPECT_EQ(Source->First->Value(u"Delay").AsInt(), 50);
}

TEST_F(EditUpDownTest, LeavingTheFieldWritesWhatWasTyped)
{
    ASSERT_NE(ShowFor<std::int32_t>(3), nullptr);
    Activate();
    Edit()->setFocus();
    ASSERT_TRUE(Edit()->hasFocus());
    Edit()->clear();
    Type("42");
    // The units label merely serves as another place for the focus, so the field is left without a
    // click on the arrows.
    UpDown->GetUnitsLabel()->setFocusPolicy(Qt::StrongFocus);
    UpDown->GetUnitsLabel()->setFocus();
    ASSERT_EQ(Source->Written.size(), 2u);
    EXPECT_EQ(Source->Second->Value(u"Delay").AsInt(), 42);
    // Entering and leaving without typing writes nothing.
    Edit()->setFocus();
    UpDown->GetUnitsLabel()->setFocus();
    EXPECT_EQ(Source->Written.size(), 2u);
}

TEST_F(EditUpDownTest, AnItemReferenceIgnoresTheOptionsAndSpansItsDefinitionsIds)
{
    // The 3 and 40 given here come back as the range of the arrows, while the 10 and 20 from the
    // options have no effect.
    const Bo_ns::TObjectIDSchema schema{
        u"Delay", 0x52, 3, 40, 0, u"(None)", 0xFF, Bo_ns::oikNone, Bo_ns::ByteConverter()};
    const Bo_ns::TQXMItemIDDef definition{&schema, nullptr, 0};
    // Only id 7 gets an item. Both properties start at id 5, and id 8 stays without one for the
    // last part of the test.
    Testing::TTestProvider item7(Register, schema, 7, u"Seven");
    Testing::TTestItemID first(Register, definition, 5);
    Testing::TTestItemID second(Register, definition, 5);
    Testing::AddObjectProperty(*Source->First, u"Delay", &first);
    Testing::AddObjectProperty(*Source->Second, u"Delay", &second);
    UpDown = Show<TQXMEdit_UpDown>(u"Delay", u"$UDMin:10;$UDMax:20");
    ASSERT_NE(UpDown, nullptr);
    EXPECT_EQ(UpDown->GetUpDown()->Min(), 3);
    EXPECT_EQ(UpDown->GetUpDown()->Max(), 40);
    EXPECT_EQ(UpDown->GetUpDown()->Position(), 5);

    // Set directly on the first object, through its own register; no action runs.
    Edit()->clear();
    Type("7");
    Enter();
    EXPECT_TRUE(Source->Written.empty());
    EXPECT_EQ(Source->UndoSteps(), 0u);
    using TObjectWrites = std::vector<std::pair<UString, Bo_ns::IQXMClass*>>;
    // The property receives the class object of the item, not the number 7, and only on the first
    // object.
    EXPECT_EQ(Source->First->ObjectWrites,
              (TObjectWrites{{UString(u"Delay"), item7.GetClassObject()}}));
    EXPECT_TRUE(Source->Second->ObjectWrites.empty());
    // An id without item writes nothing.
    Edit()->clear();
    Type("8");
    Enter();
    // 8 lies within 3 to 40 but has no item, so the list keeps its one entry. The modified mark is
    // cleared all the same, unlike after text that is no number.
    EXPECT_EQ(Source->First->ObjectWrites.size(), 1u);
    EXPECT_FALSE(UpDown->IsModified());
}

TEST_F(EditUpDownTest, TheFieldIsAtLeastThirtyWideBesideTheDefaultLabelAndTheArrowsAtItsEdge)
{
    ASSERT_NE(ShowFor<std::int32_t>(0, u"$Units:ms 1"), nullptr);
    QLabel* label = UpDown->GetLabel();
    EXPECT_EQ(label->geometry().topLeft(), QPoint(15, 8));
    EXPECT_EQ(label->width(), 150);
    // The field starts at 150, the width of the label, not at the label's right edge of 165. With
    // a width of 30 it puts the arrows at 180.
    EXPECT_EQ(Edit()->geometry(), QRect(150, 5, 30, 22));
    const QRect arrows = UpDown->GetUpDown()->geometry();
    EXPECT_EQ(arrows, QRect(180, 5, 17, 22));
    EXPECT_TRUE(UpDown->HasUnits());
    // The option's value ends at the blank, so the 1 after it is not part of the units text.
    EXPECT_EQ(UpDown->GetOptions()->ReadText(u"Units"), u"ms");
    EXPECT_EQ(UpDown->GetUnitsLabel()->text(), QStringLiteral("ms"));
    EXPECT_TRUE(UpDown->GetUnitsLabel()->isVisible());
    EXPECT_TRUE(Edit()->isVisible());
    EXPECT_TRUE(UpDown->GetUpDown()->isVisible());
    EXPECT_EQ(UpDown->GetUnitsLabel()->x(), 180 + 17 + 3);
    // 180 + 17 = 197: the width ends at the arrows and leaves the units out. The height is the top
    // offset 5 plus 22.
    EXPECT_EQ(UpDown->GetWidth(), 197);
    EXPECT_EQ(UpDown->GetHeight(), 27);
}

TEST_F(EditUpDownTest, ALabelSizeMovesTheFieldTheArrowsAndTheUnits)
{
    ASSERT_NE(ShowFor<std::int32_t>(0, u"$LabelSize:60;$Units:ms 1"), nullptr);
    EXPECT_EQ(UpDown->GetLabel()->width(), 60);
    EXPECT_EQ(Edit()->x(), 60);
    EXPECT_EQ(UpDown->GetUpDown()->x(), 60 + Edit()->width());
    // The gap before the units is 4 here, against 3 with the default label width.
    EXPECT_EQ(UpDown->GetUnitsLabel()->x(),
              UpDown->GetUpDown()->x() + UpDown->GetUpDown()->width() + 4);
}

TEST_F(EditUpDownTest, ClearingShowsEmptyInTheLabelAndKeepsTheText)
{
    ASSERT_NE(ShowFor<std::int32_t>(12), nullptr);
    // Clearing reports the missing value in the label only; the 12 in the field is left alone.
    UpDown->DoClear();
    EXPECT_EQ(UpDown->GetLabel()->text(), QStringLiteral("<empty>"));
    EXPECT_EQ(Edit()->text(), QStringLiteral("12"));
}

TEST_F(EditUpDownTest, NoWriteWhileTheSourceHoldsItsGuiLock)
{
    ASSERT_NE(ShowFor<std::int32_t>(12), nullptr);
    Source->LockGUI();
    // A write under the lock is dropped, not queued: the list is still empty after UnlockGUI. The
    // refused text is not remembered as written either, since the same 13 goes through on the
    // second call.
    UpDown->ApplyText(u"13");
    Source->UnlockGUI();
    EXPECT_TRUE(Source->Written.empty());
    UpDown->ApplyText(u"13");
    EXPECT_EQ(Source->Written.size(), 2u);
}

TEST_F(EditUpDownTest, ItsRowAndDocumentation)
{
    // Stays null if no row carries the type name, which the assertion after the loop reports.
    const Qxm_ctrls::TGenericEditorRow* row = nullptr;
    for (const Qxm_ctrls::TGenericEditorRow& candidate : Qxm_ctrls::GenericEditorRows()) {
        if (UStringView(candidate.TypeName) == u"ED_UpDown")
            row = &candidate;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(UStringView(row->Alias), u"UpDown");
    EXPECT_EQ(Platform::GuidToString(row->ClassID), u"{7F903943-2044-4926-A9F0-79FFD4E6BA58}");
    EXPECT_EQ(row->CreateFunc, &TQXMEdit_UpDown::CreateEditor);
    EXPECT_EQ(row->DocFunc, &TQXMEdit_UpDown::GetClassDocInfo);

    const Qxm_ctrls::TQXMClassDocInfo* record = TQXMEdit_UpDown::GetClassDocInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(UStringView(record->Name), u"UpDown");
    EXPECT_EQ(UStringView(record->Text), u"Entspricht einem UpDown-Control um die mit \"data\" "
                                         u"angegebenen ItemID zu editieren.");
    ASSERT_EQ(record->ChildCount, 6);
    // The children are checked by index, so their order counts: 0 describes the data, 1 the
    // options.
    const Qxm_ctrls::TQXMClassDocInfo& data = record->Children[0];
    const char16_t* const types[] = {u"ItemID", u"byte", u"char", u"word",
                                     u"short",  u"uint", u"int"};
    ASSERT_EQ(data.ChildCount, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(UStringView(data.Children[i].Name), UStringView(types[i]));
    // Index 3 is the word entry of the list above.
    EXPECT_EQ(UStringView(data.Children[3].Text), u"Property vom typ [WORD] (@ref StaticTypes)");
    const Qxm_ctrls::TQXMClassDocInfo& options = record->Children[1];
    const char16_t* const names[] = {u"PickProperty", u"UDMin", u"UDMax", u"Units", u"LabelSize"};
    ASSERT_EQ(options.ChildCount, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(UStringView(options.Children[i].Name), UStringView(names[i]));
    EXPECT_EQ(UStringView(options.Children[3].Text), u"Einheit für den angezeigten Wert.");
    EXPECT_EQ(UStringView(options.Children[4].Text),
              u"Definiert die Größe in Pixeln des Textes vor dem UpDown control.");

    // Built through the row's own function, without frame or data source, so construction must not
    // depend on either.
    std::unique_ptr<Qxm_ctrls::TQXMEditorBase> made(row->CreateFunc(nullptr, &Host, nullptr, u"X"));
    auto* editor = dynamic_cast<TQXMEdit_UpDown*>(made.get());
    ASSERT_NE(editor, nullptr);
    // The constructor creates no arrows yet; the debug text confirms this with GUI-Init(NO).
    EXPECT_EQ(editor->GetUpDown(), nullptr);
    EXPECT_TRUE(editor->InitFactoryInfo());
    EXPECT_NE(editor->GetDebugInfo().find(u"GUI-Init(NO) Visible(NO)"), UString::npos);
}

TEST_F(EditUpDownTest, GoldenAFieldWithUnits)
{
    ASSERT_NE(ShowFor<std::int32_t>(250, u"$LabelSize:80;$Units:ms 1"), nullptr);
    // A fixed host size keeps the picture comparable with the stored one.
    Host.resize(220, 34);
    // The editor measures up to the arrows; the units show on the host's width, as a frame
    // gives it to a top-aligned editor.
    EXPECT_EQ(UpDown->GetPanel()->width(), UpDown->GetWidth());
    // Qt clips children to their parent, so on the narrower panel the units would be cut off in
    // the picture.
    UpDown->GetPanel()->resize(Host.width(), UpDown->GetPanel()->height());
    ExpectHostMatchesGolden("edit_up_down_units");
}

}  // namespace

}  // namespace ValueEditorTests
