#include "EditBitfield.h"
#include "EditButton.h"
#include "EditCheckBox.h"
#include "EditColorDialog.h"
#include "EditComboBox.h"
#include "EditInfoIcon.h"
#include "EditInfoText.h"
#include "EditLabel.h"
#include "EditLabelDrop.h"
#include "EditPageControl.h"
#include "EditPictureSelect.h"
#include "EditPictureView.h"
#include "EditPot.h"
#include "EditRadioButton.h"
#include "EditRadioGroup.h"
#include "EditUpDown.h"
#include "EditorFactory.h"
#include "EdtSimple.h"

namespace Qxm_ctrls {

namespace {

// Each editor class names its create and documentation functions in its row as it lands; until
// then the row stays out of the registry, so no name creates a half-built editor.
constexpr TGenericEditorRow GenericEditorTable[] = {
    {u"ED_SimpleRO", u"StringRO", TQXMEdt_Simple::ClassID, &TQXMEdt_Simple::CreateEditor,
     &TQXMEdt_Simple::GetClassDocInfo},
    {u"ED_ComboBox", u"ComboBox", TQXMEdit_ComboBox::ClassID, &TQXMEdit_ComboBox::CreateEditor,
     &TQXMEdit_ComboBox::GetClassDocInfo},
    {u"ED_CheckBox", u"CheckBox", TQXMEdit_CheckBox::ClassID, &TQXMEdit_CheckBox::CreateEditor,
     &TQXMEdit_CheckBox::GetClassDocInfo},
    {u"ED_LabelEdit", u"LabelEdit", TQXMEdit_Label::ClassID, &TQXMEdit_Label::CreateEditor,
     &TQXMEdit_Label::GetClassDocInfo},
    {u"ED_UpDown", u"UpDown", TQXMEdit_UpDown::ClassID, &TQXMEdit_UpDown::CreateEditor,
     &TQXMEdit_UpDown::GetClassDocInfo},
    {u"ED_CheckBoxMulti", u"CheckBoxMulti", TQXMEdit_Bitfield::ClassID,
     &TQXMEdit_Bitfield::CreateEditor, &TQXMEdit_Bitfield::GetClassDocInfo},
    {u"ED_LabelDrop", u"LabelDrop", TQXMEdit_LabelDrop::ClassID, &TQXMEdit_LabelDrop::CreateEditor,
     &TQXMEdit_LabelDrop::GetClassDocInfo},
    {u"ED_RadioGroup", u"RadioGroup", TQXMEdit_RadioGroup::ClassID,
     &TQXMEdit_RadioGroup::CreateEditor, &TQXMEdit_RadioGroup::GetClassDocInfo},
    {u"ED_RadioButton", u"RadioButton", TQXMEdit_RadioButton::ClassID,
     &TQXMEdit_RadioButton::CreateEditor, &TQXMEdit_RadioButton::GetClassDocInfo},
    {u"ED_InfoText", u"InfoText", TQXMEdit_InfoText::ClassID, &TQXMEdit_InfoText::CreateEditor,
     &TQXMEdit_InfoText::GetClassDocInfo},
    {u"ED_Button", u"Button", TQXMEdit_Button::ClassID, &TQXMEdit_Button::CreateEditor,
     &TQXMEdit_Button::GetClassDocInfo},
    {u"ED_Pot", u"Potentiometer", TQXMEdit_Pot::ClassID, &TQXMEdit_Pot::CreateEditor,
     &TQXMEdit_Pot::GetClassDocInfo},
    {u"ED_Icon", u"Icon", TQXMEdit_InfoIcon::ClassID, &TQXMEdit_InfoIcon::CreateEditor,
     &TQXMEdit_InfoIcon::GetClassDocInfo},
    {u"ED_PageControl", u"PageControl", TQXMEdit_PageControl::ClassID,
     &TQXMEdit_PageControl::CreateEditor, &TQXMEdit_PageControl::GetClassDocInfo},
    {u"ED_ColorDialog", u"ColorDialog", TQXMEdit_ColorDialog::ClassID,
     &TQXMEdit_ColorDialog::CreateEditor, &TQXMEdit_ColorDialog::GetClassDocInfo},
    {u"ED_PictureView", u"PictureView", TQXMEdit_PictureView::ClassID,
     &TQXMEdit_PictureView::CreateEditor, &TQXMEdit_PictureView::GetClassDocInfo},
    {u"ED_PictureSelect", u"PictureSelect", TQXMEdit_PictureSelect::ClassID,
     &TQXMEdit_PictureSelect::CreateEditor, &TQXMEdit_PictureSelect::GetClassDocInfo},
};

}  // namespace

std::span<const TGenericEditorRow> GenericEditorRows()
{
    return GenericEditorTable;
}

std::size_t RegisterGenericEditors()
{
    std::size_t registered = 0;
    for (const TGenericEditorRow& row : GenericEditorTable) {
        if (row.CreateFunc == nullptr)
            continue;
        if (RegisterEditorType(&row.ClassID, {row.CreateFunc, row.DocFunc, row.TypeName}))
            ++registered;
        RegisterEditorAlias(row.Alias, &row.ClassID);
    }
    return registered;
}

}  // namespace Qxm_ctrls
