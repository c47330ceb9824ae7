#include "EditBitfield.h"

#include "ClassDocInfo.h"
#include "EditorLayoutConstants.h"
#include "QXMPanel.h"
#include "ValueEditorPattern.h"

#include <Components/Controls/QXMBitFieldEdit/BitFieldEdit.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/ColorValues.h>
#include <Platform/Ui/Keyboard.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Text/StringUtils.h>

#include <QLabel>

#include <cstdint>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr char16_t BitfieldColumnsOption[] = u"Columns";
constexpr char16_t BitfieldInnerMarginOption[] = u"InnerMargin";
/// Where the grid starts without a label, and how much narrower it is beside one.
constexpr std::int32_t BitfieldBareLeft = LabelLeft;
constexpr std::int32_t BitfieldLabelledWidth = BitFieldWidth - LabelLeft;
constexpr std::uint32_t BitfieldMaxBits = 64;
constexpr std::uint32_t BitfieldNoPickID = 0xFFFFFFFF;

/// Field index of the property text split at commas; empty when it has none.
UString BitfieldField(UStringView text, int index)
{
    UString field;
    (void)Qxmutil_ns::GetToken(u',', text, index, field);
    return field;
}

/// The item-ID definition registered under the name; null without a broker or such a type.
const Bo_ns::IQXMItemIDDef* BitfieldNamedDefinition(UStringView name)
{
    if (name.empty() || !Bo_ns::TQXMClassBroker::InstanceExists())
        return nullptr;
    return dynamic_cast<const Bo_ns::IQXMItemIDDef*>(
        Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(name));
}

/// The item-bits object the property's value is; null for any other value.
Bo_ns::IItemIDBits* BitfieldItemBits(Bo_ns::IQXMProperty& property)
{
    Bo_ns::TQXMPropertyData value;
    if (!property.GetValue(value))
        return nullptr;
    return dynamic_cast<Bo_ns::IItemIDBits*>(value.AsObject());
}

}  // namespace

TQXMEdit_Bitfield::TQXMEdit_Bitfield(TQXMEditorGUIFrame* frame,
                                     QWidget* parent,
                                     TQXMEditControllerBase* dataSource,
                                     UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_Bitfield::~TQXMEdit_Bitfield()
{
    // The grid outlives this part of the editor until the base destroys the panel.
    if (FBitField)
        FBitField->OnBitChanged = nullptr;
    FDataProperty.clear();
    FItemDefName.clear();
}

TQXMEditorBase* TQXMEdit_Bitfield::CreateEditor(TQXMEditorGUIFrame* frame,
                                                QWidget* parent,
                                                TQXMEditControllerBase* dataSource,
                                                UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_Bitfield>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_Bitfield::GetClassDocInfo()
{
    static const TQXMClassDocInfo dataTypes[] = {
        {ClassDocItemIDName, ClassDocItemIDText},
        {u"ItemTypeDef", u"Property vom typ [ItemID] (@ref UserdefinedTypes) beschreibt die "
                         u"ItemIDs die gebildet werden können."}};
    static const TQXMClassDocInfo options[] = {
        {BitfieldColumnsOption, u"Definiert die Anzahl an Spalten."},
        {BitfieldInnerMarginOption, u"Definiert den Abstand innerhalb der einzelnen Checkboxes."}};
    static const TQXMClassDocInfo* const record =
        MakeValueEditorDocInfo(u"CheckBoxMulti",
                               u"Mit dem Typ der Property in data wird die Anzahl der zu "
                               u"verwendeten Bits definiert. Der Wert eines Bits kann mit der "
                               u"entprechenden CheckBox geändert werden.",
                               dataTypes, options);
    return record;
}

bool TQXMEdit_Bitfield::HasProperty(const UString& upperName, const Bo_ns::TObjectsList& list)
{
    if (!FDataSource)
        return false;
    return list.ContainsCaption(Platform::UpperCase(BitfieldField(upperName, 0)));
}

void TQXMEdit_Bitfield::DoBeginUpdate()
{
    if (FBitField)
        return;
    // Owned by the panel, which the base destroys.
    FBitField = Basecontrol::TQXMBaseControl::Create<BitFieldEdit::TQXMBitFieldEdit>(GetPanel());
    FBitField->setGeometry(ValueControlLeft, ValueControlTop, BitFieldWidth, ValueControlHeight);
    FBitField->OnBitChanged = [this](BitFieldEdit::TQXMBitFieldEdit* sender, int bit) {
        BitClick(sender, bit);
    };
    FBitField->SetColumns(1);
    QLabel* label = GetLabel();
    label->setGeometry(LabelLeft, LabelTop, DefaultLabelWidth, label->height());
    // Controls made on a panel that shows already stay hidden until told.
    FBitField->show();
}

void TQXMEdit_Bitfield::DoEndUpdate()
{
    TQXMEditorBase::DoEndUpdate();
    if (!FBitField)
        return;
    // An empty batch lays the grid out again and repaints it.
    FBitField->BeginUpdate();
    FBitField->EndUpdate();
}

void TQXMEdit_Bitfield::DoUpdate()
{
    if (!FDataSource || !FBitField)
        return;
    if (FHasColumns)
        FBitField->SetColumns(GetOptions()->ReadByte(BitfieldColumnsOption));
    if (FHasInnerMargin)
        FBitField->SetSpacing(GetOptions()->ReadByte(BitfieldInnerMarginOption));
    if (FLabelText.empty())
        FBitField->setGeometry(BitfieldBareLeft, FBitField->y(), BitFieldWidth,
                               FBitField->height());
    else
        FBitField->setGeometry(ValueControlLeft, FBitField->y(), BitfieldLabelledWidth,
                               FBitField->height());
    FDataProperty = BitfieldField(FPropertyName, 0);
    FItemDefName = BitfieldField(FPropertyName, 1);
    Bo_ns::IQXMPropertyManager* properties = FirstSelectedProperties(FDataSource);
    if (!properties)
        return;
    struct TBatch
    {
        BitFieldEdit::TQXMBitFieldEdit& Grid;
        explicit TBatch(BitFieldEdit::TQXMBitFieldEdit& grid)
            : Grid(grid)
        {
            Grid.BeginUpdate();
        }
        ~TBatch() { Grid.EndUpdate(); }
    } batch(*FBitField);
    FBitField->ClearBitNames();
    ShowValueAndCaptions(*properties);
}

void TQXMEdit_Bitfield::ShowValueAndCaptions(Bo_ns::IQXMPropertyManager& properties)
{
    Bo_ns::IQXMProperty* property =
        FDataProperty.empty() ? nullptr : properties.FindProperty(FDataProperty, false);
    Bo_ns::IItemIDBits* itemBits = nullptr;
    const Platform::VARTYPE code =
        property ? PropertyTypeCode(*property) : Platform::VARTYPE(Platform::VT_EMPTY);
    Bo_ns::TQXMPropertyData value;
    if (property && code != Platform::VT_USERDEFINED && property->GetValue(value)) {
        switch (code) {
        case Platform::VT_UI1:
            FBitField->SetDataBits(value.AsUChar(), 0);
            break;
        case Platform::VT_UI2:
            FBitField->SetDataBits(value.AsUShort(), 0);
            break;
        case Platform::VT_UI4:
            FBitField->SetDataBits(value.AsUInt(), 0);
            break;
        case Platform::VT_I4: {
            const std::int32_t number = value.AsInt();
            FBitField->SetDataBits(static_cast<std::uint32_t>(number),
                                   number < 0 ? 0xFFFFFFFFu : 0u);
            break;
        }
        default:
            break;
        }
    } else if (property && code == Platform::VT_USERDEFINED) {
        itemBits = BitfieldItemBits(*property);
        if (itemBits)
            FBitField->SetDataBits(itemBits->GetRefBase()->GetID(), 0);
    }

    const Bo_ns::IQXMItemIDDef* definition = BitfieldNamedDefinition(FItemDefName);
    IQXMEditorContainerProvider* provider = GetContainerProvider();
    Bo_ns::IItemRegister* itemRegister = provider ? provider->GetItemRegister() : nullptr;
    if (!definition || !definition->GetSchema() || !itemRegister)
        return;
    Bo_ns::TObjectsList providers;
    (void)itemRegister->ListProviders(definition->GetSchema(), &providers);
    std::uint32_t used = 0;
    for (const Bo_ns::TListObject& entry : providers) {
        const auto* item =
            dynamic_cast<const Bo_ns::IItemIDProvider*>(entry.GetObject<Bo_ns::IQXMClass>());
        if (!item)
            continue;
        // An item-bits value only offers the items it may refer to.
        if (code == Platform::VT_USERDEFINED && itemBits
            && !item->IDPathMatch(itemBits->GetRefBase()))
            continue;
        if (entry.GetCaption().empty())
            continue;
        const int number = static_cast<int>(item->GetIDValue());
        FBitField->SetBitName(number, entry.GetCaption());
        const std::uint32_t next = item->GetIDValue() + 1;
        if (next > used)
            used = next;
    }
    FBitField->SetUsedBits(used);
}

void TQXMEdit_Bitfield::DoClear()
{
    if (FBitField)
        FBitField->ClearBitNames();
}

void TQXMEdit_Bitfield::DoUpdateEdLabel()
{
    // The grid's width follows the label alone: the label options do not apply.
    QLabel* label = GetLabel();
    label->setText(QString::fromStdU16String(FLabelText));
    label->setVisible(!FLabelText.empty());
}

UString TQXMEdit_Bitfield::GetDebugInfo()
{
    return TQXMEditorBase::GetDebugInfo() + ValueEditorDebugSuffix(FState, FBitField, FPanel.get());
}

bool TQXMEdit_Bitfield::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

void TQXMEdit_Bitfield::InitOptions()
{
    TQXMEditorBase::InitOptions();
    (void)GetOptions()->DeclareByteFlag(BitfieldColumnsOption);
    (void)GetOptions()->DeclareByteFlag(BitfieldInnerMarginOption);
    FHasColumns = false;
    FHasInnerMargin = false;
}

void TQXMEdit_Bitfield::ApplyOptions(const Bo_ns::TObjectsList& assigned)
{
    FHasColumns = IsOptionAssigned(assigned, BitfieldColumnsOption);
    FHasInnerMargin = IsOptionAssigned(assigned, BitfieldInnerMarginOption);
}

bool TQXMEdit_Bitfield::CalcSize()
{
    if (!FBitField)
        return TQXMEditorBase::CalcSize();
    return UpdateSizeByControl(FBitField, 0, 0);
}

bool TQXMEdit_Bitfield::PickValue(QWidget* control)
{
    if (control != FBitField || !FBitField)
        return TQXMEditorBase::PickValue(control);
    // The base knows the texts of labels and boxes only; the grid's text is the caption of
    // the bit clicked last.
    const std::uint32_t pickID = GetOptions()->ReadUnsigned(u"PickProperty", BitfieldNoPickID);
    const bool ctrlHeld = Platform::Ui::GetKeyState(Platform::Ui::VK_CONTROL) < 0;
    if (!ctrlHeld && pickID != 0 && pickID != BitfieldNoPickID)
        return false;
    if (pickID == BitfieldNoPickID || !FDataSource)
        return false;
    // The grid takes the clicked caption as its text only after its handlers ran.
    return FDataSource->SetStatusText(pickID, FClickedBit >= 0 ? FBitField->GetBitName(FClickedBit)
                                                               : FBitField->GetText());
}

void TQXMEdit_Bitfield::DoPickHighlight(bool on)
{
    if (FBitField)
        FBitField->SetTextColor(on ? Platform::Ui::clHighlight : Platform::Ui::clWindowText);
}

void TQXMEdit_Bitfield::BitClick(QWidget* sender, int bit)
{
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEdit_Bitfield::BitClick", GetDebugInfo());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    if (FUpdating || !FDataSource || !FBitField)
        return;
    struct TClicked
    {
        int& Bit;
        ~TClicked() { Bit = -1; }
    } clicked{FClickedBit};
    FClickedBit = bit;
    if (PickValue(sender)) {
        DoUpdate();
        return;
    }
    if (FDataSource->IsActionRunning(ecaSetProperty) || bit < 0
        || static_cast<std::uint32_t>(bit) >= BitfieldMaxBits)
        return;
    Bo_ns::IQXMProperty* property = FindFirstSelectedProperty(FDataSource, FDataProperty);
    if (!property)
        return;
    const std::uint64_t bits = FBitField->GetDataBits();
    const bool set = ((bits >> bit) & 1u) != 0;
    const UString text =
        Platform::Format(u"%s = %s", FBitField->GetBitName(bit), UString(set ? u"On" : u"Off"));
    const Platform::Ui::TControlHandle source = PlatformQt::ToControlHandle(FBitField);
    switch (PropertyTypeCode(*property)) {
    case Platform::VT_UI1:
        (void)ECChangeProperty<std::uint8_t>(FDataSource, static_cast<std::uint8_t>(bits),
                                             FDataProperty, source, text);
        break;
    case Platform::VT_UI2:
        (void)ECChangeProperty<std::uint16_t>(FDataSource, static_cast<std::uint16_t>(bits),
                                              FDataProperty, source, text);
        break;
    case Platform::VT_UI4:
        (void)ECChangeProperty<std::uint32_t>(FDataSource, static_cast<std::uint32_t>(bits),
                                              FDataProperty, source, text);
        break;
    case Platform::VT_I4:
        (void)ECChangeProperty<std::int32_t>(
            FDataSource, static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)), FDataProperty,
            source, text);
        break;
    case Platform::VT_USERDEFINED:
        AssignItemBit(*property, bit, set);
        break;
    default:
        break;
    }
}

void TQXMEdit_Bitfield::AssignItemBit(Bo_ns::IQXMProperty& property, int bit, bool set)
{
    Bo_ns::IItemIDBits* itemBits = BitfieldItemBits(property);
    const Bo_ns::IQXMItemIDDef* definition = BitfieldNamedDefinition(FItemDefName);
    if (!itemBits || !definition || !definition->GetSchema())
        return;
    Bo_ns::IItemIDRefBase* reference = itemBits->GetRefBase();
    Bo_ns::IItemRegister* itemRegister = reference ? reference->GetItemRegister() : nullptr;
    const std::uint32_t number = static_cast<std::uint32_t>(bit);
    Bo_ns::IItemIDProvider* item =
        itemRegister ? itemRegister->FindProvider(definition->GetSchema(), reference, number)
                     : nullptr;
    if (!item)
        return;
    TQXMEditCtrlDragObject* params = FDataSource->CreateActionParams(
        ecaAssignItemID, Platform::Ui::TControlHandle(), true, true);
    if (!params)
        return;
    (void)params->SetParam<bool>(ParamValue, set);
    (void)params->SetParam<UString>(ParamProperty, FDataProperty);
    (void)params->SetParam<Bo_ns::IQXMClass*>(ParamProvider, item->GetClassObject());
    (void)FDataSource->PerformAction(ecaAssignItemID, params);
}

}  // namespace Qxm_ctrls
