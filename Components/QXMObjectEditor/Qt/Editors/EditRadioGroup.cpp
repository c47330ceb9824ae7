/*
 * Offers the items an item-ID property can refer to as a group of radio buttons. DoBeginUpdate
 * creates the empty group, DoUpdate fills it from the first selected object and sizes it, and
 * RadioGroupClick writes the object stored with the chosen button through the controller.
 * FPropName links the two: DoUpdate takes it from the Property text and the click writes to that
 * name. The width is set in steps, first to the captions by AdjustWidth and then to the panel by
 * DoEndUpdate.
 */
#include "EditRadioGroup.h"

#include "ClassDocInfo.h"
#include "GUIListFunctions.h"
#include "QXMPanel.h"
#include "ValueEditorPattern.h"

#include <Components/Controls/RadioGroup/RadioGroup.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/SystemMetrics.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMUtil/Text/StringUtils.h>

#include <QFontMetrics>
#include <QMargins>
#include <QRadioButton>

#include <algorithm>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;

namespace {

// Pixels. The width is a starting value that AdjustWidth and DoEndUpdate replace; the spacing is
// counted twice in AdjustWidth, once for each side.
constexpr std::int32_t RadioGroupTop = 5;
constexpr std::int32_t RadioGroupWidth = 250;
constexpr std::int32_t RadioGroupSpacing = 4;

// Cuts one field out of "name,definition": index 0 gives the property name, index 1 the definition
// name, which is empty when the text has no second field.
UString RadioGroupField(UStringView text, int index)
{
    UString field;
    (void)Qxmutil_ns::GetToken(u',', text, index, field);
    return field;
}

/// The item-ID definition registered under the name; null without a broker or such a type.
const Bo_ns::IQXMItemIDDef* RadioGroupNamedDefinition(UStringView name)
{
    // The existence test comes before GetInstance, so the broker is used only when it is already
    // there. An empty name is turned away first.
    if (name.empty() || !Bo_ns::TQXMClassBroker::InstanceExists())
        return nullptr;
    return dynamic_cast<const Bo_ns::IQXMItemIDDef*>(
        Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(name));
}

}  // namespace

TQXMEdit_RadioGroup::TQXMEdit_RadioGroup(TQXMEditorGUIFrame* frame,
                                         QWidget* parent,
                                         TQXMEditControllerBase* dataSource,
                                         UStringView propertyName)
    : TQXMEditorBase(frame, parent, dataSource, propertyName)
{}

// The OnClick lambda holds a pointer to this editor, so it is cleared here, before the base
// destructor runs and while the group can still be called.
TQXMEdit_RadioGroup::~TQXMEdit_RadioGroup()
{
    // The group outlives this part of the editor until the base destroys the panel.
    if (FRadioGroup)
        FRadioGroup->OnClick = nullptr;
}

TQXMEditorBase* TQXMEdit_RadioGroup::CreateEditor(TQXMEditorGUIFrame* frame,
                                                  QWidget* parent,
                                                  TQXMEditControllerBase* dataSource,
                                                  UStringView propertyName)
{
    return CreateValueEditor<TQXMEdit_RadioGroup>(frame, parent, dataSource, propertyName);
}

const TQXMClassDocInfo* TQXMEdit_RadioGroup::GetClassDocInfo()
{
    // The tables and the record are static: they are built on the first call and shared by later
    // ones.
    static const TQXMClassDocInfo dataTypes[] = {
        {ClassDocItemIDName, ClassDocItemIDText},
        {u"ItemTypeDef", u"Property vom typ [ItemID] (@ref UserdefinedTypes) beschreibt die "
                         u"ItemIDs die gebildet werden können."}};
    static const TQXMClassDocInfo* const record = MakeEditorClassDocInfo(
        u"RadioGroup",
        u"Ist eine Gruppe von RadioButtons in der immer nur einer ausgewählt werden kann.",
        dataTypes, u"Zur Zeit nicht unterstützt", {});
    return record;
}

bool TQXMEdit_RadioGroup::HasProperty(const UString& /*upperName*/, const Bo_ns::TObjectsList& list)
{
    if (!FDataSource)
        return false;
    // The list is searched for the first field alone, since the whole "name,definition" text is no
    // property name. "Unit,UnitID" is looked up as "UNIT".
    return list.ContainsCaption(Platform::UpperCase(RadioGroupField(FPropertyName, 0)));
}

void TQXMEdit_RadioGroup::DoBeginUpdate()
{
    // A second call keeps the existing group, so its buttons and its handler stay in place.
    if (FRadioGroup)
        return;
    const UString caption =
        Platform::Format(u" %s ", FLabelText.empty() ? UString(u"No name") : FLabelText);
    // Owned by the panel, which the base destroys.
    FRadioGroup = new Controls::TRadioGroup(GetPanel());
    FRadioGroup->setTitle(PlatformQt::ToQString(caption));
    // The group keeps the height it was created with, because the number of rows is not known
    // before DoUpdate.
    FRadioGroup->setGeometry(0, RadioGroupTop, RadioGroupWidth, FRadioGroup->height());
    FRadioGroup->OnClick = [this] { RadioGroupClick(); };
    (void)UpdateSizeByControl(FRadioGroup, 0, 0);
}

void TQXMEdit_RadioGroup::DoEndUpdate()
{
    // The base goes first, so the group is stretched to the width the panel has after the base has
    // finished. This replaces the width AdjustWidth chose.
    TQXMEditorBase::DoEndUpdate();
    if (FRadioGroup && FPanel)
        FRadioGroup->resize(FPanel->width(), FRadioGroup->height());
}

void TQXMEdit_RadioGroup::DoUpdate()
{
    if (!FDataSource)
        return;
    FPropName = RadioGroupField(FPropertyName, 0);
    const UString definitionName = RadioGroupField(FPropertyName, 1);
    Bo_ns::IQXMPropertyManager* properties = FirstSelectedProperties(FDataSource);
    if (!properties || !FRadioGroup)
        return;
    const Bo_ns::IItemIDRefBase* reference = GetGC_ItemIDRef(properties, FPropName);
    // A definition name in the Property text takes precedence. If it is not registered the result
    // is null and the update ends there, without falling back to the definition of the property's
    // own reference.
    const Bo_ns::IQXMItemIDDef* definition = !definitionName.empty()
                                                 ? RadioGroupNamedDefinition(definitionName)
                                                 : (reference ? reference->GetDef() : nullptr);
    if (!definition)
        return;
    IQXMEditorContainerProvider* provider = GetContainerProvider();
    Bo_ns::IItemRegister* itemRegister = provider ? provider->GetItemRegister() : nullptr;
    Bo_ns::TObjectsList providers;
    // The providers are listed just to be counted for the height; the buttons themselves come from
    // FillGC_RadioGroup, which is not given this list.
    if (itemRegister && definition->GetSchema())
        (void)itemRegister->ListProviders(definition->GetSchema(), &providers);
    FillGC_RadioGroup(FRadioGroup, properties, provider, FPropName);
    // One row of RowHeight for each provider: three providers give 3 * 25 = 75 pixels. The width
    // is left to AdjustWidth, which has to follow the filling because it measures the new
    // captions.
    FRadioGroup->resize(FRadioGroup->width(),
                        RowHeight * static_cast<std::int32_t>(providers.Count()));
    AdjustWidth();
}

void TQXMEdit_RadioGroup::DoClear()
{}

bool TQXMEdit_RadioGroup::InitFactoryInfo()
{
    return FindValueEditorFactoryInfo(FFactoryInfo, ClassID);
}

bool TQXMEdit_RadioGroup::CalcSize()
{
    // Before DoBeginUpdate there is no group to measure, so the base decides the size.
    if (!FRadioGroup)
        return TQXMEditorBase::CalcSize();
    return UpdateSizeByControl(FRadioGroup, 0, 0);
}

void TQXMEdit_RadioGroup::AdjustWidth()
{
    if (!FRadioGroup)
        return;
    // Finds the caption with the most characters; -1 stands for an empty group. The comparison is
    // strict, so the first of equally long captions is kept: for "Red", "Green", "Black" the
    // result is index 1.
    int longest = -1;
    for (int i = 0; i < FRadioGroup->Count(); ++i) {
        if (longest < 0 || FRadioGroup->ItemText(i).size() > FRadioGroup->ItemText(longest).size())
            longest = i;
    }
    const QString text = longest >= 0 ? FRadioGroup->ItemText(longest) : QString();
    const std::int32_t check = Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CXMENUCHECK);
    // A first estimate from the text, with a check mark and spacing on both sides. An 80 pixel
    // text and a 15 pixel mark give 80 + 30 + 8 = 118.
    std::int32_t width =
        FRadioGroup->fontMetrics().horizontalAdvance(text) + 2 * check + 2 * RadioGroupSpacing;
    // The platform's button draws its mark and spacing wider than the system check-mark
    // measure, and the group keeps a frame margin: the caption must not be cut off.
    if (QRadioButton* button = FRadioGroup->Button(longest)) {
        const QMargins margins = FRadioGroup->contentsMargins();
        // The larger of both measures is used. With a size hint of 104 and margins of 9 on each
        // side this is 104 + 18 + 8 = 130, which replaces an estimate of 118.
        width = std::max(width, button->sizeHint().width() + margins.left() + margins.right()
                                    + 2 * RadioGroupSpacing);
    }
    FRadioGroup->resize(width, FRadioGroup->height());
}

void TQXMEdit_RadioGroup::RadioGroupClick()
{
    if (!MayWriteValue(*this) || !FRadioGroup)
        return;
    const int index = FRadioGroup->GetItemIndex();
    // A negative index means that no button is chosen, so there is no item to write.
    if (index < 0)
        return;
    // The cast is not checked at run time. It relies on FillGC_RadioGroup storing IQXMClass
    // objects with the buttons, so a change to what is stored there has to be matched here.
    auto* item = static_cast<Bo_ns::IQXMClass*>(FRadioGroup->ItemObject(index));
    if (item)
        (void)ECChangeProperty<Bo_ns::IQXMClass*>(FDataSource, item, FPropName);
}

}  // namespace Qxm_ctrls
