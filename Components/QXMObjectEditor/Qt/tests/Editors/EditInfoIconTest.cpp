// The information icon on a plain host: the bitmap of the program's resources named by the
// definition beside the label, its key colour transparent.

#include "ValueEditorFixture.h"

#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditInfoIcon.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Platform/Base/Guid.h>
#include <QXMData/Core/ObjectsList.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>

namespace ValueEditorTests {

namespace {

using Qxm_ctrls::TGenericEditorRow;
using Qxm_ctrls::TQXMClassDocInfo;
using Qxm_ctrls::TQXMEdit_InfoIcon;

// The fixture keeps two handles to one object: Editor, from the base, owns the editor, and Icon is
// the same object under its concrete type.
class EditInfoIconTest : public ValueEditorFixture
{
protected:
    /// The icon for the resource name, which the container's test hands it before the
    /// controls are made, as a frame builds it.
    TQXMEdit_InfoIcon* ShowIcon(UStringView upperName, UStringView label = u"Hint")
    {
        // Replaces an editor left by an earlier call, so an Icon pointer taken before it must not
        // be used afterwards.
        Editor.reset(TQXMEdit_InfoIcon::CreateEditor(nullptr, &Host, Source.get(), upperName));
        Icon = dynamic_cast<TQXMEdit_InfoIcon*>(Editor.get());
        EXPECT_NE(Icon, nullptr);
        if (!Icon)
            return nullptr;
        Icon->SetLabelText(label);
        // The expected answer follows from the name alone: true for INFO_BLUE and also for
        // NO_SUCH_BITMAP, because a missing bitmap is no reason to refuse the name.
        EXPECT_EQ(Icon->HasProperty(UString(upperName), Bo_ns::TObjectsList()), !upperName.empty());
        EXPECT_TRUE(Icon->SetActive(true));
        Icon->EndUpdate();
        Host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Host));
        return Icon;
    }

    TQXMEdit_InfoIcon* Icon = nullptr;
};

// The height is the picture plus 10 pixels above and below, 10 + 16 + 10 = 36. The label starts 5
// pixels right of the picture, 10 + 16 + 5 = 31.
TEST_F(EditInfoIconTest, ASixteenPixelBitmapMakesThePanelThirtySixHighWithTheLabelAt31)
{
    ShowIcon(u"INFO_BLUE");
    ASSERT_NE(Icon->GetImage(), nullptr);
    EXPECT_EQ(Icon->GetResourceName(), u"INFO_BLUE");
    EXPECT_EQ(Icon->GetImage()->geometry(), QRect(10, 10, 16, 16));
    EXPECT_EQ(Icon->GetPanel()->height(), 36);
    QLabel* label = Icon->GetLabel();
    EXPECT_EQ(label->x(), 31);
    // The label is centred on the middle of the picture, at 10 + 16 / 2 = 18, whatever height the
    // font gives it.
    EXPECT_EQ(label->y(), 10 + 8 - label->height() / 2);
}

TEST_F(EditInfoIconTest, TheKeyColourIsTransparent)
{
    ShowIcon(u"INFO_BLUE");
    const QImage image = Icon->GetImage()->pixmap().toImage();
    ASSERT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // qRgb() sets the alpha to 255, so this also demands that the middle of the picture is opaque.
    EXPECT_EQ(image.pixel(8, 8), qRgb(30, 90, 200));
}

TEST_F(EditInfoIconTest, ANameOfNoBitmapLeavesTheIconEmpty)
{
    ShowIcon(u"NO_SUCH_BITMAP");
    // The image label is made even without a bitmap. With a picture size of 0 the layout shrinks
    // to 10 + 0 + 10 = 20 and the label moves to 10 + 0 + 5 = 15.
    ASSERT_NE(Icon->GetImage(), nullptr);
    EXPECT_TRUE(Icon->GetImage()->pixmap().isNull());
    EXPECT_EQ(Icon->GetPanel()->height(), 20);
    EXPECT_EQ(Icon->GetLabel()->x(), 15);
}

TEST_F(EditInfoIconTest, AnEmptyNameIsNotTaken)
{
    // Built by hand instead of through ShowIcon(), which would go on to activate and show the
    // editor; the member Icon stays null here.
    Editor.reset(TQXMEdit_InfoIcon::CreateEditor(nullptr, &Host, Source.get(), u""));
    auto* icon = dynamic_cast<TQXMEdit_InfoIcon*>(Editor.get());
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->HasProperty(u"", Bo_ns::TObjectsList()));
}

TEST_F(EditInfoIconTest, ClearingEmptiesTheLabelAndTheDebugTextTellsTheState)
{
    ShowIcon(u"INFO_BLUE");
    EXPECT_NE(Icon->GetDebugInfo().find(u", GUI-Init(YES) Visible(YES) Enabled(YES)"),
              UString::npos);
    Icon->DoClear();
    EXPECT_TRUE(Icon->GetLabel()->text().isEmpty());
}

TEST_F(EditInfoIconTest, ItsRowAndDocumentation)
{
    const TGenericEditorRow* row = nullptr;
    for (const TGenericEditorRow& candidate : Qxm_ctrls::GenericEditorRows()) {
        if (UStringView(candidate.TypeName) == u"ED_Icon")
            row = &candidate;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(UStringView(row->Alias), u"Icon");
    EXPECT_EQ(Platform::GuidToString(row->ClassID), u"{FC664391-7FB4-44F1-B347-5C3624582C52}");
    EXPECT_EQ(row->CreateFunc, &TQXMEdit_InfoIcon::CreateEditor);

    const TQXMClassDocInfo* record = TQXMEdit_InfoIcon::GetClassDocInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(UStringView(record->Name), u"Icon");
    EXPECT_EQ(UStringView(record->Text),
              u"Ist ein Icon dessen Bildinhalt über den Resourcennamen geladen werden kann.");
    // The count is asserted before the child is read, so that a record without children ends the
    // test instead of being indexed.
    ASSERT_EQ(record->Children[0].ChildCount, 1);
    EXPECT_EQ(UStringView(record->Children[0].Children[0].Name), u"String");
    const TQXMClassDocInfo& options = record->Children[1];
    EXPECT_EQ(UStringView(options.Text), u"Zur Zeit nicht unterstützt");
    EXPECT_EQ(options.ChildCount, 0);
}

TEST_F(EditInfoIconTest, GoldenAnIconBesideItsLabel)
{
    ShowIcon(u"INFO_BLUE", u"Read the manual first");
    (void)Icon->CalcSize();
    // Forces the width alone, so that the picture compared is always 200 wide; the height is the
    // one the panel already has.
    Icon->GetPanel()->resize(200, Icon->GetPanel()->height());
    ExpectHostMatchesGolden("edit_info_icon");
}

}  // namespace

}  // namespace ValueEditorTests
