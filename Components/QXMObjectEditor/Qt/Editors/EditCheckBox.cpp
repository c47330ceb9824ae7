#include "EditCheckBox.h"

#include "ClassDocInfo.h"
#include "EditorLayoutConstants.h"
#include "QXMPanel.h"
#include "ValueEditorPattern.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/SystemMetrics.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMUtil/Log/FunctionTrace.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QObject>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr char16_t CheckBoxActIDOption[] = u"ACTID";

}  // namespace

TQXMEdit_CheckBox::TQXMEdit_CheckBox(TQXMEditorGUIFrame* frame,
                                     QWidget* parent,
                                     TQXMEditControllerBase* dataSource,
                                     UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_CheckBox::~TQXMEdit_CheckBox()
{
    // The box outlives this part of the editor until the base destroys the panel.
    QObject::disconnect(FClickConnection);
}

TQXMEditorBase* TQXMEdit_CheckBox::CreateEditor(TQXMEditorGUIFrame* frame,
                                                QWidget* parent,
                                                TQXMEditControllerBase* dataSource,
                                                UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_CheckBox>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_CheckBox::GetClassDocInfo()
{
    static const TQXMClassDocInfo dataTypes[] = {{ClassDocItemIDName, ClassDocItemIDText}};
    static const TQXMClassDocInfo options[] = {{u"PickProperty", ClassDocSeeBaseText}};
    static const TQXMClassDocInfo* const record = MakeValueEditorDocInfo(
        u"CheckBox",
        u"Mit der Checkbox wird der Wert der Property in Data verändert. (Check = 1, Uncheck = 0)",
        dataTypes, options);
    return record;
}

void TQXMEdit_CheckBox::SetEditorFocus()
{
    FocusValueControl(FCheckBox);
}

void TQXMEdit_CheckBox::DoBeginUpdate()
{
    if (FCheckBox)
        return;
    FScale = ReadScreenScale();
    // Owned by the panel, which the base destroys.
    FCheckBox = new QCheckBox(QString::fromStdU16String(FLabelText), GetPanel());
    FCheckBox->setGeometry(ScaleMeasure(CheckBoxLeft, FScale), ValueControlTop,
                           ScaleMeasure(DefaultLabelWidth, FScale),
                           ScaleMeasure(ValueControlHeight, FScale));
    PlaceCheckBoxCaption(FCheckBox);
    AutoWidth();
    FClickConnection = QObject::connect(FCheckBox, &QCheckBox::clicked,
                                        [this](bool /*checked*/) { OnCheck(FCheckBox); });
}

void TQXMEdit_CheckBox::AutoWidth()
{
    if (!FCheckBox)
        return;
    const std::int32_t textWidth = FCheckBox->fontMetrics().horizontalAdvance(FCheckBox->text());
    const std::int32_t width = textWidth
                               + Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CXMENUCHECK)
                               + MeasuredWidthSpacing;
    FCheckBox->resize(ScaleMeasure(width, FScale), FCheckBox->height());
}

void TQXMEdit_CheckBox::DoUpdate()
{
    if (!FCheckBox)
        return;
    Bo_ns::IQXMProperty* property = FindFirstSelectedProperty(FDataSource, FPropertyName);
    if (!property)
        return;
    bool checked = false;
    if (PropertyTypeCode(*property) == Platform::VT_USERDEFINED) {
        const Bo_ns::IItemIDRefBase* reference = PropertyItemReference(*property);
        checked = reference && reference->GetID() != 0;
    } else {
        Bo_ns::TQXMPropertyData value;
        if (!property->GetValue(value))
            return;
        checked = value.AsBool();
    }
    FCheckBox->setChecked(checked);
}

void TQXMEdit_CheckBox::DoClear()
{}

void TQXMEdit_CheckBox::DoUpdateEdLabel()
{
    // The box's caption is the label: the label options do not apply.
    if (!FCheckBox)
        return;
    FCheckBox->setText(QString::fromStdU16String(FLabelText));
    AutoWidth();
}

UString TQXMEdit_CheckBox::GetDebugInfo()
{
    return TQXMEditorBase::GetDebugInfo() + ValueEditorDebugSuffix(FState, FCheckBox, FPanel.get());
}

bool TQXMEdit_CheckBox::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

void TQXMEdit_CheckBox::InitOptions()
{
    TQXMEditorBase::InitOptions();
    (void)GetOptions()->DeclareSigned(CheckBoxActIDOption);
    FHasActID = false;
    FActID = 0;
}

void TQXMEdit_CheckBox::ApplyOptions(const Bo_ns::TObjectsList& assigned)
{
    FHasActID = IsOptionAssigned(assigned, CheckBoxActIDOption);
    if (FHasActID)
        FActID = GetOptions()->ReadSigned(CheckBoxActIDOption);
}

bool TQXMEdit_CheckBox::CalcSize()
{
    if (!FCheckBox)
        return TQXMEditorBase::CalcSize();
    return UpdateSizeByControl(FCheckBox, 0, 0);
}

void TQXMEdit_CheckBox::DoPickHighlight(bool on)
{
    SetPickHighlightColour(FCheckBox, on);
}

void TQXMEdit_CheckBox::OnCheck(QWidget* sender)
{
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEdit_CheckBox::OnCheck", GetDebugInfo());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    if (FUpdating || !FDataSource || !FCheckBox)
        return;
    if (FHasActID) {
        (void)FDataSource->PerformAction(static_cast<TQXMEditControllerAction>(FActID), nullptr);
        return;
    }
    if (PickValue(sender)) {
        DoUpdate();
        return;
    }
    if (MayWriteValue(*this))
        WriteChecked(FCheckBox->isChecked());
}

void TQXMEdit_CheckBox::WriteChecked(bool checked)
{
    Bo_ns::IQXMProperty* property = FindFirstSelectedProperty(FDataSource, FPropertyName);
    if (!property)
        return;
    const std::uint32_t value = checked ? 1 : 0;
    const Platform::VARTYPE code = PropertyTypeCode(*property);
    if (code == Platform::VT_USERDEFINED) {
        // The register numbers the items of the reference's definition; checked means the
        // item numbered 1. Without it the property keeps its value.
        const Bo_ns::IItemIDRefBase* reference = PropertyItemReference(*property);
        IQXMEditorContainerProvider* provider = GetContainerProvider();
        Bo_ns::IQXMClass* item =
            reference && provider
                ? FindReferenceItem(provider->GetItemRegister(), *reference, value)
                : nullptr;
        if (item)
            (void)ECChangeProperty<Bo_ns::IQXMClass*>(FDataSource, item, FPropertyName);
        return;
    }
    // A 16-bit number is shown as a truth value but is no flag a click may set.
    if (code == Platform::VT_I2 || !IsIntegerTypeCode(code)) {
        LogNoWriteSupport(u"TQXMEdit_CheckBox::OnCheck", code);
        return;
    }
    (void)ChangeIntegerProperty(FDataSource, code, value, FPropertyName);
}

}  // namespace Qxm_ctrls
