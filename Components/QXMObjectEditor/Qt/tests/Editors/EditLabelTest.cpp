// The text-field editor on a plain host, bound to a controller whose two selected elements
// carry a text, a password or a number property, writing through the controller's
// change-property action into a real undo history.

#include "ValueEditorFixture.h"

#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditLabel.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <PlatformQt/QtColorDialog.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMData/Values/Password.h>
#include <QXMData/Values/VarString2.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace ValueEditorTests {

namespace {

using Qxm_ctrls::TQXMEdit_Label;

/// A conversion that takes a text only when it is a decimal number.
bool LabelDigitsOnly(Bo_ns::IQXMClass* /*owner*/,
                     const Bo_ns::TQXMPropertyData& input,
                     Bo_ns::TQXMPropertyData& output)
{
    // A value that is not text passes unchanged, so numbers are not refused; the digit test is for
    // typed text.
    if (input.GetVarType() != Platform::VT_LPWSTR && input.GetVarType() != Platform::VT_BSTR) {
        output = input;
        return true;
    }
    const UString text = input.ToString();
    // "12" passes, while "", "12x" and "-5" are refused, the last because the minus sign is no
    // digit. On refusal output is left as it was.
    if (text.empty() || text.find_first_not_of(u"0123456789") != UString::npos)
        return false;
    // Copying the characters into a narrow string loses nothing here, as only the digits 0 to 9
    // get this far.
    output = Bo_ns::TQXMPropertyData(std::stoi(std::string(text.begin(), text.end())));
    return true;
}

/// A data source that also reads the texts of its selection from the elements themselves.
class TTextSource : public TValueSource
{
public:
    Bo_ns::IBlockObject* GetActionObject(Bo_ns::IQXMEditObject* object,
                                         Qxm_ctrls::TQXMEditControllerAction actionID) override
    {
        // For ecaNone the element itself is the object to read from; the other actions, among them
        // the property change, go the base class's way and are recorded there.
        if (actionID == Qxm_ctrls::ecaNone)
            return dynamic_cast<Bo_ns::IBlockObject*>(object);
        return TValueSource::GetActionObject(object, actionID);
    }
};

// Replaces the base's data source with one that can read texts, and offers two kinds of property:
// texts with a filter and a length limit, and a number that refuses texts other than digits. The
// tests type into the field with real key events and then look at the source's record of writes
// and undo steps.
class EditLabelTest : public ValueEditorFixture
{
protected:
    EditLabelTest()
    {
        // The selection belongs to the source, so SelectBoth() has to be called on the new one.
        Source = std::make_unique<TTextSource>();
        Source->SelectBoth();
        // The height of 40 leaves room for the second field of FocusEdit(), which covers y 30 to
        // 40, below the edit field ending at 5 + 22 = 27.
        Host.resize(340, 40);
    }
    // The members of this class are destroyed before the base's Editor would be, so the editor
    // goes first, while the values and the presentation it is bound to still exist.
    ~EditLabelTest() override { Editor.reset(); }

    /// Both elements with a text value of their own, in the host-name filter's characters.
    void AddTexts(const char16_t* first, const char16_t* second)
    {
        // The limit of 16 and the filter belong to the value; the editor takes both over from it,
        // as the first test checks.
        FirstText = std::make_unique<Bo_ns::TBVarString2>(nullptr, 16, first, 0,
                                                          &Bo_ns::CharFilterHostName());
        SecondText = std::make_unique<Bo_ns::TBVarString2>(nullptr, 16, second, 0,
                                                           &Bo_ns::CharFilterHostName());
        // The property gets a bare pointer, so the value stays owned by this fixture.
        Testing::AddObjectProperty(*Source->First, u"Name", FirstText.get());
        Testing::AddObjectProperty(*Source->Second, u"Name", SecondText.get());
    }
    /// Both elements with a number whose presentation takes decimal texts only.
    void AddDigitsNumber(std::int32_t value)
    {
        // The registered description of std::int32_t supplies type, storage and access; the new
        // one differs in its name and in Digits as its presentation.
        const Bo_ns::TQXMPropertyInfoTypesEx* registered =
            Qxm_ctrls::FindParamTypeDesc(typeid(std::int32_t));
        ASSERT_NE(registered, nullptr);
        // Each element gets a property of its own with the same value, so the field shows the
        // number without the mark for unequal values.
        for (TValueElement* element : {Source->First, Source->Second}) {
            Bo_ns::TQXMPropertyInfoTypesEx description(u"Count", *registered->GetType(),
                                                       *registered->GetStorage(),
                                                       *registered->GetAccess(), &Digits);
            Bo_ns::IQXMProperty* property = element->CreateProperty(description, 1, true);
            ASSERT_NE(property, nullptr);
            ASSERT_EQ(property->SetValue(Bo_ns::TQXMPropertyData(value)), 1);
        }
    }
    TQXMEdit_Label*
    ShowText(UStringView property, UStringView options = u"", UStringView label = u"Name")
    {
        return Show<TQXMEdit_Label>(property, options, label);
    }
    // The cast is to a reference and throws when the editor is of another type. An editor has to
    // be shown before this or Text() is called.
    QLineEdit* Edit() const { return dynamic_cast<TQXMEdit_Label&>(*Editor).GetEdit(); }
    TQXMEdit_Label& Text() const { return dynamic_cast<TQXMEdit_Label&>(*Editor); }
    // The colour the widget is really painted with, as opposed to GetEditColor(), which is what
    // the editor reports.
    QColor Base() const { return Edit()->palette().color(QPalette::Base); }
    /// Focuses the field and a second field beside it that takes the focus away.
    void FocusEdit()
    {
        Other = std::make_unique<QLineEdit>(&Host);
        Other->setGeometry(0, 30, 40, 10);
        Other->show();
        Activate();
        Edit()->setFocus();
        // Focus arrives through the event loop, so it is waited for. An assertion that fails here
        // leaves only this helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Edit()->hasFocus(); }));
    }

    // The conversion is handed over as a bare address, which drops its type: the signature of
    // LabelDigitsOnly() has to stay the one the property code calls, and the compiler will not
    // notice a difference.
    Bo_ns::tpres Digits{1, Bo_ns::TQXMVarParam(), 2,
                        Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(
                            reinterpret_cast<const void*>(&LabelDigitsOnly)))};
    // Both values have to outlive the editor, which the destructor sees to.
    std::unique_ptr<Bo_ns::TBVarString2> FirstText;
    std::unique_ptr<Bo_ns::TBVarString2> SecondText;
    std::unique_ptr<QLineEdit> Other;
};

TEST_F(EditLabelTest, UnequalTextsShowTheFirstMarkedNotUnique)
{
    AddTexts(u"A", u"B");
    ASSERT_NE(ShowText(u"Name"), nullptr);
    // The marked text has 1 + 13 = 14 characters and so fits the limit of 16; a line edit cuts off
    // a text longer than its maximum.
    EXPECT_EQ(Edit()->text(), QStringLiteral("A(Not unique!)"));
    EXPECT_EQ(Edit()->maxLength(), 16);
    EXPECT_EQ(Text().GetCharFilter(), &Bo_ns::CharFilterHostName());
    EXPECT_FALSE(Text().IsModified()) << "showing a value is no edit";
    EXPECT_TRUE(Source->Written.empty());

    (void)SecondText->SetText(u"A");
    // The value was changed behind the editor's back; Update() makes it read the selection again,
    // and with equal texts the mark goes.
    Editor->Update();
    EXPECT_EQ(Edit()->text(), QStringLiteral("A"));
}

TEST_F(EditLabelTest, ARefusedCharacterLeavesTheTextAndAPointAlwaysPasses)
{
    AddTexts(u"", u"");
    ASSERT_NE(ShowText(u"Name"), nullptr);
    // The "!" is dropped by itself, and the characters after it still arrive.
    QTest::keyClicks(Edit(), QStringLiteral("ab!c"));
    EXPECT_EQ(Edit()->text(), QStringLiteral("abc"));
    EXPECT_TRUE(Text().IsModified());
    QTest::keyClick(Edit(), Qt::Key_Period, Qt::NoModifier);
    EXPECT_EQ(Edit()->text(), QStringLiteral("abc.")) << "the filter refuses it, the field not";
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    EXPECT_EQ(Edit()->text(), QStringLiteral("abc"));
    EXPECT_TRUE(Source->Written.empty()) << "typing writes nothing";
}

TEST_F(EditLabelTest, LeavingTheFieldAfterTypingWritesOnce)
{
    AddTexts(u"", u"");
    ASSERT_NE(ShowText(u"Name"), nullptr);
    FocusEdit();
    QTest::keyClicks(Edit(), QStringLiteral("Mixer"));
    EXPECT_EQ(Text().GetEditColor(), TQXMEdit_Label::AcceptedColor);
    // Moving the focus to the other field is what triggers the write; no key confirms the text.
    Other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Other->hasFocus(); }));
    // Written has one entry per object, so a single write to two elements counts 2, while the undo
    // history gets one step for both.
    ASSERT_EQ(Source->Written.size(), 2u) << "one write, to both objects";
    EXPECT_EQ(FirstText->GetText(), u"Mixer");
    EXPECT_EQ(SecondText->GetText(), u"Mixer");
    EXPECT_EQ(Source->WrittenNames[0], u"Name");
    EXPECT_EQ(Source->ValueTexts, std::vector<UString>{u""});
    EXPECT_EQ(Source->UndoSteps(), 1u);
    EXPECT_FALSE(Text().IsModified());
    // After the write the text is no longer a pending edit, so the colour goes back from accepted
    // to the window's.
    EXPECT_EQ(Text().GetEditColor(), Platform::Ui::clWindow);
}

TEST_F(EditLabelTest, PressingEnterTwiceWritesOnce)
{
    AddTexts(u"", u"");
    ASSERT_NE(ShowText(u"Name"), nullptr);
    QTest::keyClicks(Edit(), QStringLiteral("Mixer"));
    QTest::keyClick(Edit(), Qt::Key_Return);
    // The first Return wrote the text and ended the modified state, so the second finds nothing to
    // write: still two entries, one per object, and one undo step.
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(Source->Written.size(), 2u);
    EXPECT_EQ(Source->UndoSteps(), 1u);
}

TEST_F(EditLabelTest, APasswordIsMaskedAndWrittenAsTheDigestOfTheTypedText)
{
    Bo_ns::TPassword first;
    Bo_ns::TPassword second;
    first.Set(u"old");
    second.Set(u"old");
    Testing::AddObjectProperty(*Source->First, u"Pin", &first);
    Testing::AddObjectProperty(*Source->Second, u"Pin", &second);
    ASSERT_NE(ShowText(u"Pin", u"$PwdChar:x 1"), nullptr);
    EXPECT_TRUE(Text().IsPassword());
    EXPECT_EQ(Edit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Edit()->text(), QString::fromStdU16String(first.GetText()))
        << "the stored digest, masked";
    // The mask is passed on as a character code in the style sheet: "x" is 120.
    EXPECT_NE(Edit()->styleSheet().indexOf(QStringLiteral("lineedit-password-character: 120")), -1);

    // The field holds the stored digest; without clearing it, the typed letters would be added to
    // that text and the password would become digest plus "secret".
    Edit()->clear();
    QTest::keyClicks(Edit(), QStringLiteral("secret"));
    QTest::keyClick(Edit(), Qt::Key_Return);
    ASSERT_EQ(Source->Written.size(), 2u);
    // Check() takes the plain text, so this shows that the digest was made from exactly what was
    // typed.
    EXPECT_TRUE(first.Check(u"secret"));
    EXPECT_TRUE(second.Check(u"secret"));
    EXPECT_EQ(Source->UndoSteps(), 1u);

    // The options text gives a text option as the letters before a number; two characters
    // are no mask, and the option is ignored.
    TQXMEdit_Label* plain = ShowText(u"Pin", u"$PwdChar:xy 1");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->IsPassword());
    EXPECT_EQ(plain->GetEdit()->echoMode(), QLineEdit::Normal);
}

TEST_F(EditLabelTest, TheColourShowsWhetherThePropertyTakesTheText)
{
    AddDigitsNumber(12);
    ASSERT_NE(ShowText(u"Count"), nullptr);
    EXPECT_EQ(Edit()->text(), QStringLiteral("12"));
    EXPECT_EQ(Base(), PlatformQt::ColorToQColor(Platform::Ui::clWindow));

    // The text becomes "12x", which the conversion refuses; Backspace brings back "12". That is
    // accepted but keeps the accepted colour, not the window's, although it equals the stored
    // value.
    QTest::keyClick(Edit(), Qt::Key_X);
    EXPECT_EQ(Text().GetEditColor(), TQXMEdit_Label::RefusedColor);
    EXPECT_EQ(Base(), PlatformQt::ColorToQColor(TQXMEdit_Label::RefusedColor));
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    EXPECT_EQ(Text().GetEditColor(), TQXMEdit_Label::AcceptedColor);
    EXPECT_EQ(Base(), PlatformQt::ColorToQColor(TQXMEdit_Label::AcceptedColor));

    // A refused text is still written when confirmed; the action decides.
    QTest::keyClick(Edit(), Qt::Key_X);
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(Source->Written.size(), 2u);
    EXPECT_EQ(Text().GetEditColor(), Platform::Ui::clWindow);
}

TEST_F(EditLabelTest, TheFieldStandsBesideTheLabelOrAtTheLeftEdge)
{
    AddTexts(u"A", u"A");
    TQXMEdit_Label* bare = ShowText(u"Name", u"", u"");
    ASSERT_NE(bare, nullptr);
    // Without a label text the field begins at the left edge and has the default width of 150.
    EXPECT_EQ(Edit()->x(), 0);
    EXPECT_EQ(Edit()->width(), 150);

    TQXMEdit_Label* labelled = ShowText(u"Name", u"$Width:90", u"Name");
    ASSERT_NE(labelled, nullptr);
    EXPECT_TRUE(labelled->HasWidth());
    EXPECT_EQ(Edit()->geometry(), QRect(150, 5, 90, 22));
    // The editor's width is the label's column plus the field: 150 + 90 = 240.
    EXPECT_EQ(labelled->GetWidth(), 240);
}

TEST_F(EditLabelTest, TheFieldTakesTheFocusOnlyWhileItIsEmpty)
{
    AddTexts(u"A", u"A");
    ASSERT_NE(ShowText(u"Name"), nullptr);
    // A widget gets the keyboard focus only in an active window. The focus is then cleared, in
    // case activation gave it to the field, so that the next check sees the effect of
    // SetEditorFocus() alone.
    Activate();
    Edit()->clearFocus();
    Editor->SetEditorFocus();
    EXPECT_FALSE(Edit()->hasFocus());
    // Emptying the field is the one thing that changes between the refused and the granted
    // request.
    Editor->DoClear();
    EXPECT_TRUE(Edit()->text().isEmpty());
    Editor->SetEditorFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Edit()->hasFocus(); }));
}

TEST_F(EditLabelTest, TheDocumentationRecordCarriesItsTexts)
{
    const Qxm_ctrls::TQXMClassDocInfo* record = TQXMEdit_Label::GetClassDocInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(UStringView(record->Name), u"LabelEdit");
    EXPECT_EQ(UStringView(record->Text),
              u"Ist ein Textfeld mit dem der Inhalt einer Property (Variable) dargestellt oder "
              u"verändert werden kann.");
    const Qxm_ctrls::TQXMClassDocInfo& data = record->Children[0];
    ASSERT_EQ(data.ChildCount, 1);
    EXPECT_EQ(UStringView(data.Children[0].Name), u"String");
    EXPECT_EQ(UStringView(data.Children[0].Text), u"Property vom typ [String] (@ref StringTypes)");
    const Qxm_ctrls::TQXMClassDocInfo& options = record->Children[1];
    // Asserted before the two options are read by index.
    ASSERT_EQ(options.ChildCount, 2);
    EXPECT_EQ(UStringView(options.Children[0].Name), u"PickProperty");
    EXPECT_EQ(UStringView(options.Children[1].Name), u"Width");
    EXPECT_EQ(UStringView(options.Children[1].Text),
              u"Definiert die Länge des Textfeldes in Pixeln");
}

TEST_F(EditLabelTest, GoldenTheThreeColours)
{
    AddDigitsNumber(12);
    ASSERT_NE(ShowText(u"Count", u"", u"Count"), nullptr);
    ExpectHostMatchesGolden("edit_label_plain");
    // The pictures build on one another: "12" as shown, "123" accepted, then "123x" refused.
    // Changing an earlier key changes the later pictures too.
    QTest::keyClick(Edit(), Qt::Key_3);
    ExpectHostMatchesGolden("edit_label_accepted");
    QTest::keyClick(Edit(), Qt::Key_X);
    ExpectHostMatchesGolden("edit_label_refused");
}

}  // namespace

}  // namespace ValueEditorTests
