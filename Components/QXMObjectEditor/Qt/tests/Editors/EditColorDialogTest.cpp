#include "ValueEditorFixture.h"

#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditColorDialog.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Platform/Base/Guid.h>
#include <Platform/Ui/ColorDialog.h>
#include <PlatformQt/QtColorDialog.h>
#include <Testing/Qt/GoldenImage.h>
#include <Testing/ScriptedColorDialog.h>

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdint>

namespace ValueEditorTests {

namespace {

using Qxm_ctrls::TQXMEdit_ColorDialog;

class EditColorDialogTest : public ValueEditorFixture
{
protected:
    /// Both objects hold the colour; the editor is bound to another property name, which only
    /// decides whether it shows.
    TQXMEdit_ColorDialog* ShowFor(std::uint32_t argb)
    {
        Source->AddToBoth<std::uint32_t>(u"RGBValue", argb);
        Source->AddToBoth<std::int32_t>(u"Colour", 0);
        Colour = Show<TQXMEdit_ColorDialog>(u"Colour", u"", u"Colour:");
        return Colour;
    }
    QLineEdit* Edit() const { return Colour->GetEdit(); }
    void Type(const char* text) { QTest::keyClicks(Edit(), QString::fromLatin1(text)); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Edit(), key, modifiers);
    }
    /// The values written, as 0xAARRGGBB.
    std::vector<std::uint32_t> Written() const
    {
        std::vector<std::uint32_t> values;
        for (const Bo_ns::TQXMPropertyData& value : Source->Written)
            values.push_back(value.AsUInt());
        return values;
    }

    TQXMEdit_ColorDialog* Colour = nullptr;
};

TEST_F(EditColorDialogTest, TheDigitsShowOnTheirColourInTheTextColourItsBrightnessAsks)
{
    struct TCase
    {
        std::uint32_t Argb;
        const char* Text;
        Platform::Ui::TColor TextColour;
        int Brightness;
    };
    const TCase cases[] = {
        {0xFF336699, "336699", Platform::Ui::clWhite, 91},
        {0xFFFFFF00, "FFFF00", Platform::Ui::clBlack, 229},
        // Alpha does not show.
        {0x00000000, "000000", Platform::Ui::clWhite, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        Editor.reset();
        Source = std::make_unique<TValueSource>();
        Source->SelectBoth();
        ASSERT_NE(ShowFor(c.Argb), nullptr);
        EXPECT_EQ(Edit()->text(), QString::fromLatin1(c.Text));
        const Platform::Ui::TColor shown = Platform::Ui::ARGBToColor(c.Argb);
        EXPECT_EQ(Platform::Ui::ColorBrightness(shown), c.Brightness);
        EXPECT_EQ(Edit()->palette().color(QPalette::Base), PlatformQt::ColorToQColor(shown));
        EXPECT_EQ(Edit()->palette().color(QPalette::Text), PlatformQt::ColorToQColor(c.TextColour));
        EXPECT_TRUE(Source->Written.empty());
    }
}

TEST_F(EditColorDialogTest, TypedDigitsAndEnterWriteAnOpaqueColourToBothAsOneStep)
{
    ASSERT_NE(ShowFor(0xFF336699), nullptr);
    Edit()->clear();
    Type("00FF00");
    EXPECT_TRUE(Colour->IsModified());
    Key(Qt::Key_Return);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{0xFF00FF00, 0xFF00FF00}));
    EXPECT_EQ(Source->WrittenNames[0], u"RGBValue");
    EXPECT_EQ(Source->ValueTexts, std::vector<UString>{u"Set new Color"});
    EXPECT_EQ(Source->UndoSteps(), 1u);
    EXPECT_EQ(Source->Second->Value(u"RGBValue").AsUInt(), 0xFF00FF00u);
    EXPECT_FALSE(Colour->IsModified());
    // Enter again without typing writes nothing.
    Key(Qt::Key_Return);
    EXPECT_EQ(Source->Written.size(), 2u);
}

TEST_F(EditColorDialogTest, AnEmptiedFieldWritesTheOpaqueRestAndAPointWritesZero)
{
    ASSERT_NE(ShowFor(0xFF336699), nullptr);
    Edit()->end(false);
    for (int i = 0; i < 6; ++i)
        Key(Qt::Key_Backspace);
    ASSERT_TRUE(Edit()->text().isEmpty());
    Key(Qt::Key_Return);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{255, 255}));

    // A letter outside A to F is swallowed; the point passes and makes no colour.
    Source->Written.clear();
    Type("G");
    EXPECT_TRUE(Edit()->text().isEmpty());
    EXPECT_FALSE(Colour->IsModified());
    Type(".");
    EXPECT_EQ(Edit()->text(), QStringLiteral("."));
    Key(Qt::Key_Return);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{0, 0}));
}

TEST_F(EditColorDialogTest, LeavingTheFieldWritesOnlyAChange)
{
    ASSERT_NE(ShowFor(0xFF336699), nullptr);
    Activate();
    Edit()->setFocus();
    ASSERT_TRUE(Edit()->hasFocus());
    Colour->GetButton()->setFocus();
    EXPECT_TRUE(Source->Written.empty());
    Edit()->setFocus();
    Edit()->end(false);
    Key(Qt::Key_Backspace);
    Type("A");
    Colour->GetButton()->setFocus();
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{0xFF33669A, 0xFF33669A}));
}

TEST_F(EditColorDialogTest, TheDeleteKeyMarksTheFieldAndCopyLeavesItAlone)
{
    ASSERT_NE(ShowFor(0xFF336699), nullptr);
    Edit()->selectAll();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(Colour->IsModified());
    Edit()->home(false);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(Colour->IsModified());
    EXPECT_EQ(Edit()->text(), QStringLiteral("36699"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{0x0FF36699, 0x0FF36699}));
}

TEST_F(EditColorDialogTest, PastingOntoATextThatIsNoColourEmptiesItFirst)
{
    ASSERT_NE(ShowFor(0xFF336699), nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("ABCDEF12"));
    Edit()->setText(QStringLiteral("x."));
    Edit()->end(false);
    Key(Qt::Key_V, Qt::ControlModifier);
    // Cut to the field's six digits.
    EXPECT_EQ(Edit()->text(), QStringLiteral("ABCDEF"));
    EXPECT_TRUE(Colour->IsModified());
    Key(Qt::Key_Return);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{0xFFABCDEF, 0xFFABCDEF}));

    // A hexadecimal text stays: the paste goes in where the cursor is.
    Edit()->setText(QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("34"));
    Edit()->end(false);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit()->text(), QStringLiteral("1234"));
}

TEST_F(EditColorDialogTest, TheDialogStartsWithTheFieldsColourAndItsChoiceIsWritten)
{
    ASSERT_NE(ShowFor(0xFF336699), nullptr);
    Testing::TScriptedColorDialog dialog;
    QTest::mouseClick(Colour->GetButton(), Qt::LeftButton);
    ASSERT_EQ(dialog.Requests().size(), 1u);
    EXPECT_EQ(dialog.Requests()[0].Color, 0x00996633u);
    EXPECT_EQ(dialog.Requests()[0].Options, Platform::Ui::cdFullOpen | Platform::Ui::cdAnyColor);
    EXPECT_TRUE(Source->Written.empty()) << "cancelled";

    dialog.Answer(Platform::Ui::clRed);
    QTest::mouseClick(Colour->GetButton(), Qt::LeftButton);
    EXPECT_EQ(Written(), (std::vector<std::uint32_t>{0xFFFF0000, 0xFFFF0000}));
    EXPECT_EQ(Source->UndoSteps(), 1u);
}

TEST_F(EditColorDialogTest, NoWriteWhileTheSourceHoldsItsGuiLockOrWithoutTheColour)
{
    ASSERT_NE(ShowFor(0xFF336699), nullptr);
    Source->LockGUI();
    Colour->WriteText(u"123456");
    Source->UnlockGUI();
    EXPECT_TRUE(Source->Written.empty());
    EXPECT_EQ(Qxm_ctrls::OpaqueColorFromDigits(u"123456789"), 0xFF123456u);
    EXPECT_EQ(Qxm_ctrls::OpaqueColorFromDigits(u"1"), 0xFF1u);
    EXPECT_EQ(Qxm_ctrls::OpaqueColorFromDigits(u"1x"), 0u);
}

TEST_F(EditColorDialogTest, TheFieldTheButtonAndTheLabelStandInARow)
{
    ASSERT_NE(ShowFor(0xFF336699), nullptr);
    EXPECT_EQ(Edit()->geometry(), QRect(150, 5, 63, 22));
    EXPECT_EQ(Edit()->maxLength(), 6);
    EXPECT_EQ(Edit()->alignment(), Qt::AlignCenter);
    EXPECT_EQ(Colour->GetButton()->geometry(), QRect(223, 5, 75, 25));
    EXPECT_EQ(Colour->GetButton()->text(), QStringLiteral("Select..."));
    EXPECT_EQ(Colour->GetLabel()->y(), 8);
    EXPECT_EQ(Colour->GetWidth(), 298);
    EXPECT_EQ(Colour->GetHeight(), 30);
    Colour->DoClear();
    EXPECT_EQ(Colour->GetLabel()->text(), QStringLiteral("<empty>"));
    EXPECT_EQ(Colour->GetDebugInfo().find(u"GUI-Init"), UString::npos);
}

TEST_F(EditColorDialogTest, ItsRowAndDocumentation)
{
    const Qxm_ctrls::TGenericEditorRow* row = nullptr;
    for (const Qxm_ctrls::TGenericEditorRow& candidate : Qxm_ctrls::GenericEditorRows()) {
        if (UStringView(candidate.TypeName) == u"ED_ColorDialog")
            row = &candidate;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(UStringView(row->Alias), u"ColorDialog");
    EXPECT_EQ(Platform::GuidToString(row->ClassID), u"{259505E8-5408-42CD-A18C-CCAFB0586FC9}");
    EXPECT_EQ(row->CreateFunc, &TQXMEdit_ColorDialog::CreateEditor);
    EXPECT_EQ(row->DocFunc, &TQXMEdit_ColorDialog::GetClassDocInfo);
    const Qxm_ctrls::TQXMClassDocInfo* record = TQXMEdit_ColorDialog::GetClassDocInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(UStringView(record->Name), u"ColorDialog");
    ASSERT_GE(record->ChildCount, 1);
    ASSERT_EQ(record->Children[0].ChildCount, 1);
    EXPECT_EQ(UStringView(record->Children[0].Children[0].Name), u"RGBValue");
}

TEST_F(EditColorDialogTest, GoldenTheColourWithItsDigits)
{
    ASSERT_NE(ShowFor(0xFF336699), nullptr);
    Host.resize(310, 36);
    ExpectHostMatchesGolden("edit_color_336699");
}

}  // namespace

}  // namespace ValueEditorTests
