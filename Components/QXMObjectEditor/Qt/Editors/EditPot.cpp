#include "EditPot.h"

#include "ClassDocInfo.h"
#include "EditorLayoutConstants.h"
#include "NumericTypeDocs.h"
#include "QXMPanel.h"
#include "ValueEditorPattern.h"

#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <Platform/Ui/ColorValues.h>
#include <Platform/Ui/Keyboard.h>
#include <Platform/Ui/VirtualKeys.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/HWInfo/LanguageProviderIntf.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/TypeDescriptor.h>

#include <cmath>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr char16_t PotMinOption[] = u"PotMin";
constexpr char16_t PotMaxOption[] = u"PotMax";
constexpr char16_t PotSizeOption[] = u"Size";
constexpr char16_t PotUnitsOption[] = u"Units";
constexpr char16_t PotMinStrOption[] = u"MinStr";
constexpr char16_t PotPickOption[] = u"PickProperty";
constexpr std::uint32_t PotNoPick = 0xFFFFFFFF;
constexpr double PotScaleFactor = 1.2;
constexpr double PotCentreYFactor = 1.3;
constexpr double PotHeightFactor = 2.5;

int RoundedPotMeasure(int size, double factor)
{
    return static_cast<int>(std::lround(size * factor));
}

/// The item of the knob's list at the index; null outside it.
const Bo_ns::IItemIDProvider* PotItemAt(const Bo_ns::TObjectsList& items, int index)
{
    if (index < 0 || static_cast<std::uint32_t>(index) >= items.Count())
        return nullptr;
    return dynamic_cast<const Bo_ns::IItemIDProvider*>(
        items[static_cast<std::size_t>(index)].GetObject<Bo_ns::IQXMClass>());
}

/// The shared default presentation, or a copy of it.
bool IsDefaultPresentation(const Bo_ns::tpres* presentation)
{
    const Bo_ns::tpres& standard = Bo_ns::tpresDefault();
    return !presentation || presentation == &standard
           || (presentation->GetOutputKind() == standard.GetOutputKind()
               && presentation->GetInputKind() == standard.GetInputKind()
               && presentation->GetParams().size() == standard.GetParams().size());
}

}  // namespace

TQXMEdit_Pot::TQXMEdit_Pot(TQXMEditorGUIFrame* frame,
                           QWidget* parent,
                           TQXMEditControllerBase* dataSource,
                           UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

TQXMEdit_Pot::~TQXMEdit_Pot()
{
    // The knob outlives this part of the editor until the base destroys the panel.
    if (FPotCtrl) {
        FPotCtrl->OnChange = nullptr;
        FPotCtrl->OnClick = nullptr;
        FPotCtrl->OnGetValueStr = nullptr;
    }
    FPotItems.Clear();
}

TQXMEditorBase* TQXMEdit_Pot::CreateEditor(TQXMEditorGUIFrame* frame,
                                           QWidget* parent,
                                           TQXMEditControllerBase* dataSource,
                                           UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_Pot>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_Pot::GetClassDocInfo()
{
    static const TQXMClassDocInfo options[] = {
        {PotPickOption, ClassDocSeeBaseText},
        {PotMinOption, NumericMinimumDocText},
        {PotMaxOption, NumericMaximumDocText},
        {PotUnitsOption, u"Definiert die Einheit, die als Text hinter dem Zahlenwert auftaucht."},
        {PotMinStrOption, u"Definiert den Text, der anstelle des Zahlenwertes auftaucht, wenn "
                          u"dieser gleich PotMin ist."},
    };
    static const TQXMClassDocInfo* const record = MakeValueEditorDocInfo(
        u"Potentiometer", u"Description of Potentiometer", NumericEditorDocTypes(), options);
    return record;
}

void TQXMEdit_Pot::DoBeginUpdate()
{
    if (FPotCtrl)
        return;
    FPotCtrl = new Qxmpotctrl::TQXMPotCtrl(GetPanel());
    std::int32_t size = GetOptions()->ReadSigned(PotSizeOption);
    if (size < 1)
        size = DefaultPotSize;
    FPotCtrl->SetPotSize(size);
    FPotCtrl->SetScalaSize(RoundedPotMeasure(size, PotScaleFactor));
    FPotCtrl->SetPotX(PotCentreX);
    FPotCtrl->SetPotY(RoundedPotMeasure(size, PotCentreYFactor));
    FPotCtrl->setGeometry(0, ValueControlTop, PotWidth, RoundedPotMeasure(size, PotHeightFactor));
    FPotCtrl->OnGetValueStr = [this](Qxmpotctrl::TQXMPotCtrl* sender, UString& text) {
        PotGetValueText(sender, text);
    };
    FPotCtrl->SetValueFieldLength(PotValueFieldLength);
    FPotCtrl->OnChange = [this](Qxmpotctrl::TQXMPotCtrl* sender) { PotChange(sender); };
    FPotCtrl->OnClick = [this](Qxmpotctrl::TQXMPotCtrl* sender) { ControlClicked(sender); };
    TQXMPanel* panel = GetPanel();
    panel->resize(panel->width(), FPotCtrl->height() + PotBottomSpace);
    // A control made on a panel that shows already stays hidden until told.
    FPotCtrl->show();
}

void TQXMEdit_Pot::DoUpdate()
{
    if (!FPotCtrl || !FDataSource)
        return;
    if (Bo_ns::IQXMPropertyManager* properties = FirstSelectedProperties(FDataSource)) {
        Bo_ns::IQXMProperty* property = properties->FindProperty(FPropertyName, false);
        // A property missing on the first object (shown by "ForceVisible") shows nothing.
        if (!property)
            return;
        Bo_ns::TQXMPropertyData value;
        const Bo_ns::ttyp* type = property->GetInfo().GetType();
        const std::uint32_t typeMin = type ? type->GetMinimum() : 0;
        const std::uint32_t typeMax = type ? type->GetMaximum() : 0;
        TControlOptions& options = *GetOptions();
        const auto bound = [&](const char16_t* name, bool has, std::int32_t fallback) {
            return has ? options.ReadSigned(name) : fallback;
        };
        const Platform::VARTYPE code = PropertyTypeCode(*property);
        if (code == Platform::VT_USERDEFINED) {
            UpdateItemRange(*property);
        } else if (IsIntegerTypeCode(code) && code != Platform::VT_BOOL
                   && property->GetValue(value)) {
            std::int32_t lower = static_cast<std::int32_t>(typeMin);
            std::int32_t higher = static_cast<std::int32_t>(typeMax);
            std::int32_t position = value.AsInt();
            if (code == Platform::VT_I2) {
                lower = static_cast<std::int16_t>(typeMin);
                higher = static_cast<std::int16_t>(typeMax);
                position = value.AsShort();
            } else if (code == Platform::VT_I1) {
                lower = static_cast<std::int8_t>(typeMin);
                higher = static_cast<std::int8_t>(typeMax);
                position = static_cast<std::int8_t>(value.AsChar());
            } else if (code == Platform::VT_UI1) {
                position = value.AsUChar();
            } else if (code == Platform::VT_UI2) {
                position = value.AsUShort();
            }
            FPotCtrl->SetMin(bound(PotMinOption, FHasPotMin, lower));
            FPotCtrl->SetMax(bound(PotMaxOption, FHasPotMax, higher));
            FPotCtrl->SetPosition(position);
        }
    }
    FPotCtrl->SetUnits(FHasUnits ? GetOptions()->ReadText(PotUnitsOption) : UString());
    FPotCtrl->SetMinStr(FHasMinStr ? GetOptions()->ReadText(PotMinStrOption) : UString());
    FPotCtrl->SetCaption(FLabelText);
}

void TQXMEdit_Pot::UpdateItemRange(Bo_ns::IQXMProperty& property)
{
    FPotItems.Clear();
    const Bo_ns::IItemIDRefBase* reference = PropertyItemReference(property);
    const Bo_ns::IQXMItemIDDef* definition = reference ? reference->GetDef() : nullptr;
    if (!definition)
        return;
    IQXMEditorContainerProvider* provider = GetContainerProvider();
    if (Bo_ns::TItemRegister* itemRegister = provider ? provider->GetItemRegister() : nullptr)
        itemRegister->FilterObjectProviderIDs(
            dynamic_cast<const Bo_ns::IQXMClass*>(FDataSource->GetFirstSelected()), definition,
            &FPotItems);
    FPotItems.Sort();
    if (FPotItems.Count() > 0) {
        // The positions are the items' indices, so that a turn and the shown item agree.
        int index = 0;
        for (std::uint32_t i = 0; i < FPotItems.Count(); ++i) {
            if (FPotItems[i].GetID() == static_cast<std::int32_t>(reference->GetID()))
                index = static_cast<int>(i);
        }
        FPotCtrl->SetMin(0);
        FPotCtrl->SetMax(static_cast<int>(FPotItems.Count()) - 1);
        FPotCtrl->SetPosition(index);
        return;
    }
    const Bo_ns::TObjectIDSchema* schema = definition->GetSchema();
    if (!schema)
        return;
    TControlOptions& options = *GetOptions();
    FPotCtrl->SetMin(FHasPotMin ? options.ReadSigned(PotMinOption)
                                : static_cast<std::int32_t>(schema->Minimum));
    FPotCtrl->SetMax(FHasPotMax ? options.ReadSigned(PotMaxOption)
                                : static_cast<std::int32_t>(schema->Maximum));
    FPotCtrl->SetPosition(static_cast<std::int32_t>(reference->GetID()));
}

void TQXMEdit_Pot::DoClear()
{}

UString TQXMEdit_Pot::GetDebugInfo()
{
    return TQXMEditorBase::GetDebugInfo() + ValueEditorDebugSuffix(FState, FPotCtrl, FPanel.get());
}

bool TQXMEdit_Pot::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

void TQXMEdit_Pot::InitOptions()
{
    TQXMEditorBase::InitOptions();
    static constexpr TOptionDecl potOptions[] = {
        {PotMinOption, TOptionType::otSigned},  {PotMaxOption, TOptionType::otSigned},
        {PotSizeOption, TOptionType::otSigned}, {PotUnitsOption, TOptionType::otText},
        {PotMinStrOption, TOptionType::otText},
    };
    (void)GetOptions()->DeclareOptions(potOptions);
    FHasPotMin = false;
    FHasPotMax = false;
    FHasUnits = false;
    FHasMinStr = false;
}

void TQXMEdit_Pot::ApplyOptions(const Bo_ns::TObjectsList& assigned)
{
    FHasPotMin = IsOptionAssigned(assigned, PotMinOption);
    FHasPotMax = IsOptionAssigned(assigned, PotMaxOption);
    FHasUnits = IsOptionAssigned(assigned, PotUnitsOption);
    FHasMinStr = IsOptionAssigned(assigned, PotMinStrOption);
}

bool TQXMEdit_Pot::CalcSize()
{
    if (!FPotCtrl)
        return TQXMEditorBase::CalcSize();
    return UpdateSizeByControl(FPotCtrl, 0, PotBottomSpace);
}

void TQXMEdit_Pot::DoPickHighlight(bool on)
{
    if (FPotCtrl)
        FPotCtrl->SetFGColor(on ? Platform::Ui::clHighlight : Platform::Ui::clWindowText);
}

bool TQXMEdit_Pot::PickValue(QWidget* control)
{
    if (!FPotCtrl || control != FPotCtrl)
        return TQXMEditorBase::PickValue(control);
    const std::uint32_t pickID =
        FOptions ? FOptions->ReadUnsigned(PotPickOption, PotNoPick) : PotNoPick;
    const bool ctrlHeld = Platform::Ui::GetKeyState(Platform::Ui::VK_CONTROL) < 0;
    if (!ctrlHeld && pickID != 0 && pickID != PotNoPick)
        return false;
    if (pickID != PotNoPick && FDataSource)
        return FDataSource->SetStatusText(pickID, FPotCtrl->Caption());
    return false;
}

void TQXMEdit_Pot::PotGetValueText(Qxmpotctrl::TQXMPotCtrl* sender, UString& text)
{
    Bo_ns::IQXMProperty* property = FindFirstSelectedProperty(FDataSource, FPropertyName);
    if (!property || !sender)
        return;
    // The default presentation writes the number as the knob does itself.
    if (IsDefaultPresentation(property->GetInfo().GetPresentation()))
        return;
    Bo_ns::TQXMPropertyData value;
    if (!property->GetValue(value))
        return;
    const int position = sender->Position();
    switch (PropertyTypeCode(*property)) {
    case Platform::VT_I2:
        value = Bo_ns::TQXMPropertyData(static_cast<short>(position));
        break;
    case Platform::VT_UI2:
        value = Bo_ns::TQXMPropertyData(static_cast<unsigned short>(position));
        break;
    case Platform::VT_I4:
        value = Bo_ns::TQXMPropertyData(static_cast<int>(position));
        break;
    case Platform::VT_UI4:
        value = Bo_ns::TQXMPropertyData(static_cast<unsigned int>(position));
        break;
    case Platform::VT_I1:
        value = Bo_ns::TQXMPropertyData(static_cast<char>(position));
        break;
    case Platform::VT_UI1:
        value = Bo_ns::TQXMPropertyData(static_cast<unsigned char>(position));
        break;
    default:
        break;
    }
    UString presented;
    if (!property->GetValueText(presented, &value))
        return;
    text = presented;
    IQXMEditorContainerProvider* provider = GetContainerProvider();
    if (Bo_ns::IQXMLanguageProvider* language =
            provider ? provider->GetLanguageProvider() : nullptr)
        text = language->TranslateWithWildcard(text, u"");
}

void TQXMEdit_Pot::PotChange(Qxmpotctrl::TQXMPotCtrl* sender)
{
    if (!sender || PickValue(sender))
        return;
    if (FUpdating || !FDataSource || !FDataSource->GetFirstSelected()
        || FDataSource->IsActionRunning(ecaSetProperty))
        return;
    Bo_ns::IQXMProperty* property = FindFirstSelectedProperty(FDataSource, FPropertyName);
    if (!property)
        return;
    std::int32_t value = sender->Position();
    if (FPotItems.Count() > 0) {
        const Bo_ns::IItemIDProvider* item = PotItemAt(FPotItems, value);
        if (!item)
            return;
        value = static_cast<std::int32_t>(item->GetIDValue());
    }
    const Platform::VARTYPE code = PropertyTypeCode(*property);
    if (code == Platform::VT_USERDEFINED) {
        const Bo_ns::IItemIDRefBase* reference = PropertyItemReference(*property);
        const Bo_ns::IQXMItemIDDef* definition = reference ? reference->GetDef() : nullptr;
        IQXMEditorContainerProvider* provider = GetContainerProvider();
        Bo_ns::TItemRegister* itemRegister = provider ? provider->GetItemRegister() : nullptr;
        if (!definition || !definition->GetSchema() || !itemRegister)
            return;
        const std::uint32_t id = static_cast<std::uint32_t>(value);
        if (Bo_ns::IItemIDProvider* item =
                itemRegister->FindProvider(definition->GetSchema(), nullptr, id))
            (void)ECChangeProperty<Bo_ns::IQXMClass*>(FDataSource, item->GetClassObject(),
                                                      FPropertyName);
        return;
    }
    if (code != Platform::VT_BOOL && IsIntegerTypeCode(code))
        (void)ChangeIntegerProperty(FDataSource, code, value, FPropertyName);
}

}  // namespace Qxm_ctrls
