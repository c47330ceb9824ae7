// The key preview, the nested key editor and the TFT preview over the test's key and over
// objects that are no key.

#include "KeyColorsFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMQVControls/Editors/QXMEditKeyPreview.h>
#include <Components/QXMQVControls/Editors/QXMEditKeys.h>
#include <Components/QXMQVControls/Editors/QXMEditTFTPreview.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTConfigCtrl.h>
#include <Components/QXMQVControls/QXMUnitPainter/KeyDrawCtrl.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/TestSupport/TestTFTView.h>
#include <QXMQVLogic/Keys/CtrlKeys.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

namespace Testing {
namespace {

using Qxm_ctrls::TQXMEdit_KeyPreview;
using Qxm_ctrls::TQXMEdit_Keys;
using Qxm_ctrls::TQXMEdit_TFTPreview;

/// A TFT view that a property can hold as its value object.
class TPreviewView : public Bo_ns::IQXMClass, public TNeutralTFTView
{
public:
    TPreviewView()
        : Bo_ns::IQXMClass(&Bo_ns::EmptyClassID)
    {}
};

/// A project object whose property "View" holds a TFT view.
class TViewItem : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TViewItem")

    explicit TViewItem(Bo_ns::IBlockObject* parent)
        : Qvd_ns::TQVObject(parent, 0, false, 0)
    {}
    void HoldView(TPreviewView& view)
    {
        SetGroupIndex(u"Main", 1);
        const Bo_ns::ttyp_u type(&Bo_ns::EmptyClassID, Bo_ns::TQXMVarParam());
        Bo_ns::TQXMPropertyInfoTypesEx info(u"View", type, Bo_ns::tstor(&view),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        EXPECT_NE(AddProperty(info, u"Main"), nullptr);
    }
    Platform::UString GetTypeText() const override { return u"ViewItem"; }
};

class QXMEditKeyEditorsTest : public KeyColorsFixture
{
protected:
    template <class TEditor>
    TEditor& Show(TRecordingDataController& controller, const char16_t* data)
    {
        auto* editor = new TEditor(&GUIFrame, &EditorHost, &controller, data);
        Other.reset(editor);
        EXPECT_TRUE(editor->SetActive(true));
        editor->EndUpdate();
        return *editor;
    }
    ~QXMEditKeyEditorsTest() override { Other.reset(); }

    std::unique_ptr<Qxm_ctrls::TQXMEditorBase> Other;
};

TEST_F(QXMEditKeyEditorsTest, TheAliasesMakeTheThreeEditors)
{
    (void)Controller.SelectIndex(0);
    for (const char16_t* alias : {u"KeyPreview", u"KeyEdit", u"TFTPreview"}) {
        std::unique_ptr<Qxm_ctrls::TQXMEditorBase> made(
            Qxm_ctrls::CreateEditorByName(alias, &GUIFrame, &EditorHost, &Controller, u"View"));
        EXPECT_NE(made, nullptr) << Platform::UStringToUtf8(alias);
    }
}

TEST_F(QXMEditKeyEditorsTest, TheKeyPreviewDrawsTheSelectedKeyWithItsLabel)
{
    Key->AddLabel(u"Talk");
    (void)Controller.SelectIndex(0);
    auto& editor = Show<TQXMEdit_KeyPreview>(Controller, u"");
    Qxmunitpainter::TQXMKeyDrawCtrl* draw = editor.GetKeyDraw();
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->GetKeyText(), u"Talk");
    EXPECT_EQ(draw->GetKeyIndex(), Key->GetID());
    EXPECT_EQ(draw->size(), QSize(84, 84));
    EXPECT_EQ(draw->y(), 0);
    EXPECT_EQ(draw->GetKeyBorderColor(), Platform::Ui::clBlack);
    EXPECT_EQ(editor.GetRect().Right - editor.GetRect().Left, draw->geometry().right() + 1 + 4);
}

TEST_F(QXMEditKeyEditorsTest, GoldenKeyPreview)
{
    Key->AddLabel(u"Talk Back");
    (void)Controller.SelectIndex(0);
    EditorHost.resize(200, 90);
    auto& editor = Show<TQXMEdit_KeyPreview>(Controller, u"");
    editor.GetPanel()->setGeometry(0, 0, 200, 90);
    editor.Update();
    EditorHost.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&EditorHost));
    ExpectMatchesGolden(EditorHost, "key_preview");
}

TEST_F(QXMEditKeyEditorsTest, ASelectionThatIsNoKeyShowsTheNoteAndNoCarrier)
{
    TGainItem& item = AddItem(u"Fader", u"0");
    (void)item;
    TRecordingDataController plain;
    plain.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    plain.SetContext(&Items, true, nullptr);
    (void)plain.SelectIndex(0);
    auto& editor = Show<TQXMEdit_KeyPreview>(plain, u"");
    EXPECT_EQ(editor.GetKeyDraw()->GetKeyText(), u"NO Key provided!");
    EXPECT_EQ(editor.GetKeyDraw()->GetKeyCarrier(), nullptr);
    EXPECT_EQ(editor.GetKeyDraw()->GetKeyIndex(), 0u);
}

TEST_F(QXMEditKeyEditorsTest, ARelatedKeyControllerIsUsedAndNeverSwitchedOff)
{
    Qvlogic_ns::TEditControllerKeys related(nullptr, nullptr);
    related.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    auto* editor = new TQXMEdit_Keys(&GUIFrame, &EditorHost, &related, u"");
    Other.reset(editor);
    EXPECT_EQ(editor->GetKeyController(), &related);
    EXPECT_FALSE(editor->OwnsKeyController());
    EXPECT_EQ(editor->GetNestedContainer()->GetMaster(), &related);
    EXPECT_EQ(editor->GetPanel()->height(), 800);
    editor->DoClear();
    EXPECT_EQ(related.GetControllerMode(), Qxm_ctrls::TQXMControllerMode::cmEdit);
    Other.reset();
}

TEST_F(QXMEditKeyEditorsTest, WithoutOneTheKeyEditorMakesItsOwnAndRemovesItAgain)
{
    TRecordingECContainer box("box");
    TRecordingDataController owned(&box);
    ASSERT_TRUE(box.AddController(&owned));
    owned.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    owned.SetContext(&Keys, true, nullptr);
    (void)owned.SelectIndex(0);
    auto* editor = new TQXMEdit_Keys(&GUIFrame, &EditorHost, &owned, u"");
    Other.reset(editor);
    EXPECT_TRUE(editor->OwnsKeyController());
    ASSERT_NE(editor->GetKeyController(), nullptr);
    EXPECT_EQ(editor->GetKeyController()->GetControllerTypeID(), 0x0112006Au);
    EXPECT_EQ(editor->GetKeyController()->GetOwner(), &box);
    EXPECT_EQ(box.GetCount(), 2u);
    EXPECT_TRUE(editor->SetActive(true));
    editor->EndUpdate();
    EXPECT_EQ(editor->GetKeyController()->GetECSelect(), &owned);
    editor->DoClear();
    EXPECT_EQ(editor->GetKeyController()->GetECSelect(), nullptr);
    EXPECT_EQ(editor->GetKeyController()->GetControllerMode(),
              Qxm_ctrls::TQXMControllerMode::cmOff);
    Other.reset();
    EXPECT_EQ(box.GetCount(), 1u);
    (void)box.RemoveController(&owned);
}

TEST_F(QXMEditKeyEditorsTest, TheTFTPreviewBindsThePropertysViewAndNoOtherObjectsOne)
{
    TPreviewView view;
    Bo_ns::TBOVector<TViewItem> views{&Device, 11, u"Views", 0};
    auto* first = dynamic_cast<TViewItem*>(views.Insert(Bo_ns::END));
    auto* second = dynamic_cast<TViewItem*>(views.Insert(Bo_ns::END));
    ASSERT_TRUE(first && second);
    first->HoldView(view);
    TRecordingDataController viewController;
    viewController.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    viewController.SetContext(&views, true, nullptr);
    (void)viewController.SelectIndex(0);
    auto& editor = Show<TQXMEdit_TFTPreview>(viewController, u"View");
    Qxmtftgui::TTFTConfigCtrl* control = editor.GetView();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->size(), QSize(300, 200));
    EXPECT_EQ(control->GetTFTView(), static_cast<Qvd_ns::ITFTView*>(&view));
    EXPECT_EQ(editor.GetRect().Right - editor.GetRect().Left, control->geometry().right() + 1 + 4);

    (void)viewController.SelectIndex(1);
    editor.Update();
    EXPECT_EQ(control->GetTFTView(), nullptr);

    (void)viewController.SelectIndex(0);
    editor.Update();
    ASSERT_NE(control->GetTFTView(), nullptr);
    editor.DoClear();
    EXPECT_EQ(control->GetTFTView(), nullptr);
    Other.reset();
}

}  // namespace
}  // namespace Testing
