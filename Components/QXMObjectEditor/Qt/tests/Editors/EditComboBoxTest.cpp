#include "ValueEditorFixture.h"

#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/ComboBoxControl.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditComboBox.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Platform/Base/Guid.h>
#include <Platform/Ui/Action.h>
#include <Platform/Ui/ImageFactory.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/TestSupport/TestItemIDs.h>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <map>
#include <memory>
#include <set>

namespace ValueEditorTests {

namespace {

using Qxm_ctrls::TQXMEdit_ComboBox;

/// An item whose owner's properties may name a row picture.
class TPictureProvider : public Testing::TTestProvider
{
public:
    TPictureProvider(Bo_ns::IItemRegister& itemRegister,
                     const Bo_ns::TObjectIDSchema& schema,
                     std::uint32_t id,
                     const UString& text,
                     const UString& picture)
        : Testing::TTestProvider(itemRegister, schema, id, text)
        , FOwner(nullptr)
    {
        if (!picture.empty()) {
            Bo_ns::TQXMPropertyInfoTypesEx info(u"RESOURCE_BITMAP", Bo_ns::ttypString127(),
                                                Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                                Bo_ns::tpresDefault());
            EXPECT_NE(FOwner.CreateProperty(info, 1, true), nullptr);
            EXPECT_GE(FOwner.SetPropValue(u"RESOURCE_BITMAP", picture), 0);
        }
    }
    Bo_ns::IQXMPropertyManager* GetPropertyManager() const override
    {
        return const_cast<Bo_ns::TQXMPropertyManager*>(&FOwner);
    }

private:
    Bo_ns::TQXMPropertyManager FOwner;
};

/// Refuses the providers of some IDs.
class TComboRefuseIDs final : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* /*owner*/,
                const Bo_ns::IItemIDProvider* provider,
                const Bo_ns::TObjectIDSchema& /*schema*/) const override
    {
        return Refused.count(provider->GetIDValue()) == 0;
    }
    UString GetDescription() const override { return u"refuses some IDs"; }

    std::set<std::uint32_t> Refused;
};

class EditComboBoxTest : public ValueEditorFixture
{
protected:
    EditComboBoxTest() { Platform::Ui::SetImageFactory(&Images); }
    ~EditComboBoxTest() override
    {
        Editor.reset();
        Platform::Ui::SetImageFactory(nullptr);
    }

    /// Items 1 to 3, the second with the picture when asked; both objects refer to the id.
    TQXMEdit_ComboBox*
    ShowFor(std::uint32_t id, const UString& picture = {}, UStringView options = u"")
    {
        Items[1] = std::make_unique<TPictureProvider>(Register, Schema, 1, u"Input 1", UString());
        Items[2] = std::make_unique<TPictureProvider>(Register, Schema, 2, u"Input 2", picture);
        Items[3] = std::make_unique<TPictureProvider>(Register, Schema, 3, u"Input 3", UString());
        Items[9] = std::make_unique<TPictureProvider>(Register, Schema, 9, u"Hidden", UString());
        First = std::make_unique<Testing::TTestItemID>(Register, Definition, id);
        Second = std::make_unique<Testing::TTestItemID>(Register, Definition, id);
        Testing::AddObjectProperty(*Source->First, u"Input", First.get());
        Testing::AddObjectProperty(*Source->Second, u"Input", Second.get());
        Combo = Show<TQXMEdit_ComboBox>(u"Input", options, u"Input:");
        return Combo;
    }
    Qxm_ctrls::TQXMComboBoxControl* List() const { return Combo->GetComboBox(); }
    QImage Picture(int row) const
    {
        const auto* bitmap =
            dynamic_cast<const PlatformQt::TQtBitmap*>(Combo->GetImages()->Get(row).get());
        return bitmap ? bitmap->Image() : QImage();
    }
    Bo_ns::IQXMClass* Item(std::uint32_t id) { return Items.at(id)->GetClassObject(); }

    PlatformQt::TQtImageFactory Images;
    const Bo_ns::TObjectIDSchema Schema{
        u"Input", 0x53, 1, 0xFE, 0, u"(None)", 0xFF, Bo_ns::oikNone, Bo_ns::ByteConverter()};
    TComboRefuseIDs Filter;
    const Bo_ns::TQXMItemIDDef Definition{&Schema, &Filter, 0};
    std::map<std::uint32_t, std::unique_ptr<TPictureProvider>> Items;
    std::unique_ptr<Testing::TTestItemID> First;
    std::unique_ptr<Testing::TTestItemID> Second;
    TQXMEdit_ComboBox* Combo = nullptr;
};

TEST_F(EditComboBoxTest, ItemsWithoutPicturesMakeAPlainListEachRowWithARectangle)
{
    Filter.Refused = {9};
    ASSERT_NE(ShowFor(2), nullptr);
    ASSERT_EQ(List()->count(), 3);
    EXPECT_EQ(List()->itemText(0), QStringLiteral("Input 1"));
    EXPECT_EQ(List()->currentIndex(), 1);
    EXPECT_FALSE(List()->IsOwnerDrawn());
    ASSERT_NE(Combo->GetImages(), nullptr);
    ASSERT_EQ(Combo->GetImages()->Count(), 3);
    const QColor listColour = List()->palette().color(QPalette::Base);
    for (int row = 0; row < 3; ++row) {
        const QImage picture = Picture(row);
        ASSERT_EQ(picture.size(), QSize(16, 16));
        EXPECT_EQ(picture.pixelColor(0, 0), listColour);
        EXPECT_EQ(picture.pixelColor(14, 14), listColour);
        EXPECT_EQ(picture.pixelColor(15, 15).alpha(), 0) << "outside the 15 × 15 rectangle";
    }
    EXPECT_TRUE(Source->Written.empty());
}

TEST_F(EditComboBoxTest, OneItemWithAPictureDrawsTheWholeList)
{
    Filter.Refused = {9};
    ASSERT_NE(ShowFor(2, u"Combo_GreenBox"), nullptr);
    EXPECT_TRUE(List()->IsOwnerDrawn());
    ASSERT_EQ(Combo->GetImages()->Count(), 3);
    const QImage picture = Picture(1);
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(0, 128, 0));
    EXPECT_EQ(picture.pixelColor(8, 8), QColor(255, 255, 255));
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0) << "the key colour is transparent";
    EXPECT_EQ(Picture(0).pixelColor(2, 2), List()->palette().color(QPalette::Base));
}

TEST_F(EditComboBoxTest, TheOpenListDrawsEachRowsPictureBeforeItsText)
{
    Filter.Refused = {9};
    ASSERT_NE(ShowFor(2, u"Combo_GreenBox"), nullptr);
    List()->showPopup();
    QAbstractItemView* view = List()->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QRect second = view->visualRect(List()->model()->index(1, 0));
    const QImage rows = view->viewport()->grab().toImage();
    EXPECT_EQ(rows.pixelColor(second.left() + 2, second.top() + 2), QColor(0, 128, 0));
    const QRect first = view->visualRect(List()->model()->index(0, 0));
    EXPECT_EQ(rows.pixelColor(first.left() + 2, first.top() + 2),
              List()->palette().color(QPalette::Base));
    List()->hidePopup();
}

TEST_F(EditComboBoxTest, ANameThatNamesNoPictureGivesTheRectangle)
{
    Filter.Refused = {9};
    ASSERT_NE(ShowFor(2, u"../../etc/passwd"), nullptr);
    EXPECT_FALSE(List()->IsOwnerDrawn());
    EXPECT_EQ(Picture(1).pixelColor(2, 2), List()->palette().color(QPalette::Base));
}

TEST_F(EditComboBoxTest, ChoosingARowWritesItsItemToBothObjectsAsOneStep)
{
    Filter.Refused = {9};
    ASSERT_NE(ShowFor(2), nullptr);
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(List()->currentIndex(), 2);
    ASSERT_EQ(Source->Written.size(), 2u);
    for (const Bo_ns::TQXMPropertyData& value : Source->Written)
        EXPECT_EQ(value.AsObject(), Item(3));
    EXPECT_EQ(Source->WrittenNames[1], u"Input");
    EXPECT_EQ(Source->UndoSteps(), 1u);
}

TEST_F(EditComboBoxTest, ChoosingTheInsertedCurrentRowWritesTheCurrentItemAgain)
{
    // Item 9 is not offered, but both objects refer to it.
    Filter.Refused = {9};
    ASSERT_NE(ShowFor(9), nullptr);
    ASSERT_EQ(List()->count(), 4);
    EXPECT_EQ(List()->currentIndex(), 0);
    EXPECT_EQ(List()->itemText(0), QStringLiteral("Hidden"));
    Combo->ComboSelect(0);
    ASSERT_EQ(Source->Written.size(), 2u);
    EXPECT_EQ(Source->Written[0].AsObject(), Item(9));
    EXPECT_EQ(Source->Written[1].AsObject(), Item(9));
}

TEST_F(EditComboBoxTest, ALabelSizeStartsTheListThere)
{
    ASSERT_NE(ShowFor(1, {}, u"$LabelSize:80"), nullptr);
    EXPECT_EQ(Combo->GetLabel()->width(), 80);
    EXPECT_EQ(List()->geometry(), QRect(80, 5, 150, 22));
    EXPECT_EQ(Combo->GetWidth(), 230);
    EXPECT_EQ(Combo->GetHeight(), 5 + 22 + 4);
}

TEST_F(EditComboBoxTest, TheDefaultLabelStandsBesideTheList)
{
    ASSERT_NE(ShowFor(1), nullptr);
    EXPECT_EQ(Combo->GetLabel()->geometry().topLeft(), QPoint(15, 8));
    EXPECT_EQ(List()->geometry(), QRect(150, 5, 150, 22));
}

TEST_F(EditComboBoxTest, ADisabledEditorKeepsTheRowsItShowedLast)
{
    ASSERT_NE(ShowFor(1), nullptr);
    ASSERT_EQ(List()->count(), 4);
    Combo->SetEnabled(false);
    Items.erase(3);
    First->SetID(2);
    Combo->Update();
    EXPECT_EQ(List()->count(), 4);
    EXPECT_EQ(List()->currentIndex(), 0);
    Combo->SetEnabled(true);
    Combo->Update();
    EXPECT_EQ(List()->count(), 3);
    EXPECT_EQ(List()->currentIndex(), 1);
}

TEST_F(EditComboBoxTest, ClearingEmptiesTheListAndShowsEmptyInTheLabel)
{
    ASSERT_NE(ShowFor(1), nullptr);
    Combo->DoClear();
    EXPECT_EQ(List()->count(), 0);
    EXPECT_EQ(Combo->GetLabel()->text(), QStringLiteral("<empty>"));
}

TEST_F(EditComboBoxTest, OnlyTheLabelPicks)
{
    ASSERT_NE(ShowFor(1, {}, u"$PickProperty:0"), nullptr);
    QTest::mouseClick(Combo->GetLabel(), Qt::LeftButton);
    ASSERT_EQ(Source->Statuses.size(), 1u);
    EXPECT_EQ(Source->Statuses[0].second, u"Input:");
    Combo->ComboSelect(1);
    EXPECT_EQ(Source->Statuses.size(), 1u);
    EXPECT_EQ(Source->Written.size(), 2u) << "a choice in the list is always written";
}

TEST_F(EditComboBoxTest, ItsRowAndDocumentation)
{
    const Qxm_ctrls::TGenericEditorRow* row = nullptr;
    for (const Qxm_ctrls::TGenericEditorRow& candidate : Qxm_ctrls::GenericEditorRows()) {
        if (UStringView(candidate.TypeName) == u"ED_ComboBox")
            row = &candidate;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(UStringView(row->Alias), u"ComboBox");
    EXPECT_EQ(Platform::GuidToString(row->ClassID), u"{F5E0CD1A-6CD8-4D5B-B374-649177D57B44}");
    EXPECT_EQ(row->CreateFunc, &TQXMEdit_ComboBox::CreateEditor);
    EXPECT_EQ(row->DocFunc, &TQXMEdit_ComboBox::GetClassDocInfo);
    const Qxm_ctrls::TQXMClassDocInfo* record = TQXMEdit_ComboBox::GetClassDocInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(UStringView(record->Name), u"ComboBox");
    EXPECT_EQ(UStringView(record->Text), u"Ist eine ComboBox mit dem der Inhalt einer Property "
                                         u"(Variable) dargestellt oder verändert werden kann.");
    ASSERT_EQ(record->ChildCount, 6);
    ASSERT_EQ(record->Children[0].ChildCount, 1);
    EXPECT_EQ(UStringView(record->Children[0].Children[0].Name), u"ItemID");
    const Qxm_ctrls::TQXMClassDocInfo& options = record->Children[1];
    ASSERT_EQ(options.ChildCount, 2);
    EXPECT_EQ(UStringView(options.Children[0].Name), u"PickProperty");
    EXPECT_EQ(UStringView(options.Children[1].Name), u"LabelSize");
    EXPECT_EQ(UStringView(options.Children[1].Text),
              u"Definiert die Größe in Pixeln des Textes vor dem ComboBox control.");
}

TEST_F(EditComboBoxTest, GoldenAListWithPictures)
{
    Filter.Refused = {9};
    ASSERT_NE(ShowFor(2, u"Combo_GreenBox"), nullptr);
    Host.resize(310, 34);
    ExpectHostMatchesGolden("edit_combo_pictures");
}

}  // namespace

}  // namespace ValueEditorTests
