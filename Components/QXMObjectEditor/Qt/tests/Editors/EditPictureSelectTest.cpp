// The picture-select editor on a plain host: the items of an item-ID property whose owners are
// file items holding pictures.

#include "ValueEditorFixture.h"

#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/ComboBoxControl.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditPictureSelect.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Platform/Base/Guid.h>
#include <Platform/Ui/ImageFactory.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMData/Core/FileDBItemIntf.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/TestItemIDs.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

namespace ValueEditorTests {

namespace {

using Qxm_ctrls::TQXMEdit_PictureSelect;

/// A file item over a stream, as the file database holds them.
class TFakeFileItem : public Testing::TTestElement, public Filedb::IQXMFileDBItem
{
public:
    TFakeFileItem(Bo_ns::IBlockObject* parent, std::uint32_t id)
        : Testing::TTestElement(parent, id)
    {}
    // The item is element and file item in one, so it answers with itself.
    Bo_ns::IBlockObject* GetBlockObject() override { return this; }
    // The stream remains a member of the item; callers get a pointer that lasts as long as the
    // item.
    Bo_ns::TBlockStream* GetStream() override { return &Stream; }

    Bo_ns::TBlockStream Stream{nullptr, 0, 0};
};

/// The files in order, so that the register lists their items in that order.
class TFakeFiles : public Bo_ns::TBaseObjectVector<Testing::TTestElement>
{
public:
    TFakeFiles()
        : Bo_ns::TBaseObjectVector<Testing::TTestElement>(
            &Bo_ns::EmptyClassID, nullptr, 0, u"File", 0)
    {}
    TFakeFileItem* Append()
    {
        // The number is taken before the insertion, so the files count from 1, in step with the
        // item IDs in ShowItems().
        auto* file = new TFakeFileItem(this, Size() + 1);
        (void)InsertElem(Bo_ns::END, file, false);
        return file;
    }
};

// Encodes a picture of one colour as PNG in memory. PNG loses nothing, so the tests can compare
// drawn pixels with the exact colour.
std::vector<std::uint8_t> SelectPictureBytes(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before the image is saved into it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

// Builds the chain the editor follows to a picture: the property refers to an item ID, the item's
// owner is a file item, and that file's stream holds the PNG bytes.
class EditPictureSelectTest : public ValueEditorFixture
{
protected:
    // The image factory is set for the whole program, so it is installed before an editor exists
    // and taken back in the destructor, before Images itself is destroyed.
    EditPictureSelectTest() { Platform::Ui::SetImageFactory(&Images); }
    ~EditPictureSelectTest() override
    {
        // The editor goes first, while the factory is still set and the item IDs it is bound to
        // still exist.
        Editor.reset();
        Platform::Ui::SetImageFactory(nullptr);
    }

    /// Items 1 to 3 whose files hold pictures of the sizes; both objects refer to item 2.
    TQXMEdit_PictureSelect* ShowItems(UStringView options, QSize size = {16, 16})
    {
        // Item 1 is red, item 2 green and item 3 blue. Rows count from 0, so row 0 shows the red
        // picture.
        const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255)};
        for (std::uint32_t id = 1; id <= 3; ++id) {
            Files[id] = FileVector.Append();
            const auto bytes = SelectPictureBytes(size.width(), size.height(), colours[id - 1]);
            (void)Files[id]->Stream.GetStream().Write(bytes.data(),
                                                      static_cast<std::int64_t>(bytes.size()));
            Items[id] = std::make_unique<Testing::TTestProvider>(
                Register, Schema, id, Platform::Format(u"Picture %u", id));
            // The owner links the item to its file, and through it to the picture.
            Items[id]->SetOwner(Files[id]);
        }
        First = std::make_unique<Testing::TTestItemID>(Register, Definition, 2);
        Second = std::make_unique<Testing::TTestItemID>(Register, Definition, 2);
        Testing::AddObjectProperty(*Source->First, u"Picture", First.get());
        Testing::AddObjectProperty(*Source->Second, u"Picture", Second.get());
        Select = Show<TQXMEdit_PictureSelect>(u"Picture", options, u"Picture:");
        // Lays the editor out, so that row heights and positions are settled before a test reads
        // them.
        if (Select)
            Select->CalcSize();
        return Select;
    }
    /// Row 0 drawn unselected into an image of the row's size.
    QImage DrawRow(int row)
    {
        const int height = Select->GetCombo()->GetItemHeight();
        QImage image(150, height, QImage::Format_RGB32);
        // Magenta is none of the colours the tests expect, so a pixel the editor leaves unpainted
        // shows up as a mismatch.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        Select->DrawItem(painter, row, QRect(0, 0, 150, height), false);
        return image;
    }

    PlatformQt::TQtImageFactory Images;
    // Definition keeps the address of Schema, so Schema is declared before it.
    const Bo_ns::TObjectIDSchema Schema{
        u"Picture", 0x55, 1, 0xFE, 0, u"(None)", 0xFF, Bo_ns::oikNone, Bo_ns::ByteConverter()};
    const Bo_ns::TQXMItemIDDef Definition{&Schema, nullptr, 0};
    // Declared before Items and therefore destroyed after them: the files outlive the items that
    // name them as owners.
    TFakeFiles FileVector;
    /// Owned by the vector.
    std::map<std::uint32_t, TFakeFileItem*> Files;
    std::map<std::uint32_t, std::unique_ptr<Testing::TTestProvider>> Items;
    // Both references are declared after Items, so they are gone before the items they point to.
    std::unique_ptr<Testing::TTestItemID> First;
    std::unique_ptr<Testing::TTestItemID> Second;
    TQXMEdit_PictureSelect* Select = nullptr;
};

TEST_F(EditPictureSelectTest, OptionsSizeTheRowsAndAnAssignedColourHidesTheButtons)
{
    ASSERT_NE(ShowItems(u"$PreviewWidth:32;$PreviewHeight:32;$ShowText:0;$ImgBGColor:16777215"),
              nullptr);
    EXPECT_EQ(Select->GetPreviewWidth(), 32);
    EXPECT_FALSE(Select->GetShowText());
    EXPECT_EQ(Select->GetTextHeight(), 0);
    // A row is caption, preview and 6 pixels of margin: 0 + 32 + 6 = 38.
    EXPECT_EQ(Select->GetCombo()->GetItemHeight(), 38);
    EXPECT_FALSE(Select->GetShowColorButtons());
    EXPECT_FALSE(Select->GetWhiteButton()->isVisible());
    // The decimal 16777215 of the options is 0xFFFFFF, white.
    EXPECT_EQ(Select->GetImgBGColor(), 0xFFFFFFu);
    const QImage row = DrawRow(0);
    // No caption line: the preview starts right below the margins.
    EXPECT_EQ(Select->GetLastPreviewRect(), QRect(2, 4, 32, 32));
    // This point lies inside the preview, so the 16 by 16 picture was enlarged to fill it. The
    // next one, at x 1, is left of the preview and shows the background.
    EXPECT_EQ(row.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(row.pixel(1, 1), qRgb(255, 255, 255));
}

TEST_F(EditPictureSelectTest, WithOnlyPickPropertyTheButtonsShowAndBlackGivesWhiteText)
{
    ASSERT_NE(ShowItems(u"$PickProperty:1"), nullptr);
    EXPECT_TRUE(Select->GetShowColorButtons());
    EXPECT_TRUE(Select->GetBlackButton()->isVisible());
    EXPECT_EQ(Select->GetCombo()->count(), 3);
    // Both objects refer to item 2, which is row 1.
    EXPECT_EQ(Select->GetCombo()->currentIndex(), 1);
    EXPECT_EQ(Select->GetItemTextColor(), QColor(Qt::black));
    QTest::mouseClick(Select->GetBlackButton(), Qt::LeftButton);
    EXPECT_EQ(Select->GetImgBGColor(), 0u);
    EXPECT_EQ(Select->GetItemTextColor(), QColor(Qt::white));
    const QImage row = DrawRow(2);
    // The top right corner lies outside the preview, so it shows the background and not the blue
    // picture.
    EXPECT_EQ(row.pixel(149, 0), qRgb(0, 0, 0)) << "the preview background is black";
    // The background is a matter of display; choosing it changes no property.
    EXPECT_TRUE(Source->Written.empty());
}

TEST_F(EditPictureSelectTest, WithoutAnOptionsTextTheButtonsStayHidden)
{
    ASSERT_NE(ShowItems(u""), nullptr);
    EXPECT_FALSE(Select->GetShowColorButtons());
    EXPECT_FALSE(Select->GetGrayButton()->isVisible());
    const int text = Select->GetCombo()->fontMetrics().boundingRect(QStringLiteral("X")).height();
    // The same sum as with options, now with a caption line and a preview height of 16.
    EXPECT_EQ(Select->GetCombo()->GetItemHeight(), text + 16 + 6);
}

TEST_F(EditPictureSelectTest, APreviewKeepsThePicturesAspect)
{
    ASSERT_NE(ShowItems(u"", {64, 32}), nullptr);
    (void)DrawRow(0);
    // The rectangle is recorded while drawing, so a row has to be drawn before it is asked for.
    // The 64 by 32 picture is halved in both directions to 32 by 16.
    const QRect preview = Select->GetLastPreviewRect();
    EXPECT_EQ(preview.width(), 32);
    EXPECT_EQ(preview.height(), 16);
    EXPECT_EQ(preview.top(), 2 + Select->GetTextHeight() + 2);
}

TEST_F(EditPictureSelectTest, ChoosingARowWritesItsItem)
{
    ASSERT_NE(ShowItems(u""), nullptr);
    // Calls the handler directly with row 2, which is item 3, instead of opening the list.
    Select->ComboChange(2);
    ASSERT_EQ(Source->Written.size(), 2u);
    // The value written is the item's object, not its number, and both selected elements receive
    // the same one within one undo step.
    for (const Bo_ns::TQXMPropertyData& value : Source->Written)
        EXPECT_EQ(value.AsObject(), Items.at(3)->GetClassObject());
    EXPECT_EQ(Source->UndoSteps(), 1u);
}

TEST_F(EditPictureSelectTest, ItsRowAndDocumentation)
{
    const Qxm_ctrls::TGenericEditorRow* row = nullptr;
    for (const Qxm_ctrls::TGenericEditorRow& candidate : Qxm_ctrls::GenericEditorRows()) {
        if (UStringView(candidate.TypeName) == u"ED_PictureSelect")
            row = &candidate;
    }
    // The row stays null when the table has no such type name, and the test ends here.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(UStringView(row->Alias), u"PictureSelect");
    EXPECT_EQ(Platform::GuidToString(row->ClassID), u"{7396EE6B-B225-43F0-AFC4-49C7CE3A6465}");
    EXPECT_EQ(row->CreateFunc, &TQXMEdit_PictureSelect::CreateEditor);
    const Qxm_ctrls::TQXMClassDocInfo* record = TQXMEdit_PictureSelect::GetClassDocInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(UStringView(record->Name), u"PictureSelect");
    ASSERT_EQ(record->Children[1].ChildCount, 2);
    EXPECT_EQ(UStringView(record->Children[1].Children[1].Name), u"LabelSize");
}

TEST_F(EditPictureSelectTest, GoldenTheOpenListOnWhite)
{
    ASSERT_NE(ShowItems(u"$PickProperty:1", {32, 16}), nullptr);
    QTest::mouseClick(Select->GetWhiteButton(), Qt::LeftButton);
    Select->GetCombo()->showPopup();
    // The open list is a window of its own, so its window is compared instead of the host.
    QAbstractItemView* view = Select->GetCombo()->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // Lets pending paint events run, so that the picture is taken of a fully drawn list.
    QApplication::processEvents();
    Testing::ExpectMatchesGolden(*view->window(), "picture_select_open");
    Select->GetCombo()->hidePopup();
}

}  // namespace

}  // namespace ValueEditorTests
