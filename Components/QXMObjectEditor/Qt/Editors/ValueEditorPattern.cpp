/*
 * Shared helpers that take a value editor from the selection to its control and back. Reading goes
 * from the data source to the first selected object, its property set and the named property, with
 * null handed on wherever a link is absent. Writing is guarded by MayWriteValue, and
 * ChangeIntegerProperty then picks the value type from the type code and hands over to
 * ECChangeProperty. The rest covers logging, focus, colours and scaled measures. The helpers keep
 * no state between calls.
 */
#include "ValueEditorPattern.h"

#include "ClassDocInfo.h"
#include "EditorFactory.h"
#include "EditorLayoutConstants.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/SystemMetrics.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QCheckBox>
#include <QPalette>
#include <QString>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Qxm_ctrls {

using Platform::UString;
using Platform::UStringView;
using Platform::VARTYPE;

namespace {

/// Whether the control was switched on itself, whatever its parents are.
bool IsOwnEnabled(const QWidget* control)
{
    // Qt sets this attribute on a widget that was disabled explicitly, whereas isEnabled() is also
    // false under a disabled ancestor.
    return !control->testAttribute(Qt::WA_ForceDisabled);
}

}  // namespace

bool FindValueEditorFactoryInfo(const TFactoryInfo*& info, const Platform::TGUID& classID)
{
    info = FindEditorFactoryInfo(&classID);
    return true;
}

const TQXMClassDocInfo* MakeValueEditorDocInfo(const char16_t* alias,
                                               const char16_t* description,
                                               std::span<const TQXMClassDocInfo> dataTypes,
                                               std::span<const TQXMClassDocInfo> options)
{
    return MakeEditorClassDocInfo(alias, description, dataTypes, ClassDocSupportedOptionsText,
                                  options);
}

Bo_ns::IQXMPropertyManager* FirstSelectedProperties(TQXMEditControllerBase* dataSource)
{
    // The cast also turns a selected object without a property set into null, so callers have a
    // single case to check.
    return dataSource ? dynamic_cast<Bo_ns::IQXMPropertyManager*>(dataSource->GetFirstSelected())
                      : nullptr;
}

Bo_ns::IQXMProperty* FindFirstSelectedProperty(TQXMEditControllerBase* dataSource, UStringView name)
{
    if (name.empty())
        return nullptr;
    Bo_ns::IQXMPropertyManager* properties = FirstSelectedProperties(dataSource);
    return properties ? properties->FindProperty(name, false) : nullptr;
}

VARTYPE PropertyTypeCode(Bo_ns::IQXMProperty& property)
{
    // The declared type comes first, so the code does not depend on what the property holds at the
    // moment.
    if (const Bo_ns::ttyp* type = property.GetInfo().GetType())
        return type->GetTypeCode();
    return property.GetCachedValue().GetVarType();
}

Bo_ns::IItemIDRefBase* PropertyItemReference(Bo_ns::IQXMProperty& property)
{
    Bo_ns::TQXMPropertyData value;
    if (!property.GetValue(value))
        return nullptr;
    return dynamic_cast<Bo_ns::IItemIDRefBase*>(value.AsObject());
}

bool MayWriteValue(const TQXMEditorBase& editor)
{
    const TQXMEditControllerBase* dataSource = editor.GetDataSource();
    return !editor.IsUpdating() && dataSource && !dataSource->IsActionRunning(ecaSetProperty);
}

bool IsIntegerTypeCode(VARTYPE code)
{
    // Each code accepted here has a case in ChangeIntegerProperty. Keep the two lists in step: a
    // code added only here would pass this test and then fail to be written. 64-bit codes are
    // refused.
    switch (code) {
    case Platform::VT_I2:
    case Platform::VT_I4:
    case Platform::VT_BOOL:
    case Platform::VT_I1:
    case Platform::VT_UI1:
    case Platform::VT_UI2:
    case Platform::VT_UI4:
        return true;
    default:
        return false;
    }
}

bool ChangeIntegerProperty(TQXMEditControllerBase* dataSource,
                           VARTYPE code,
                           std::int64_t value,
                           const UString& propertyName,
                           Platform::Ui::TControlHandle source)
{
    // Truth values travel as bytes.
    switch (code) {
    // The casts narrow without a range check, so the caller must pass a number that fits the code.
    // For example, 300 written as VT_UI1 arrives as 44, and 256 written as VT_BOOL arrives as 0.
    case Platform::VT_I2:
        return ECChangeProperty<std::int16_t>(dataSource, static_cast<std::int16_t>(value),
                                              propertyName, source);
    case Platform::VT_I4:
        return ECChangeProperty<std::int32_t>(dataSource, static_cast<std::int32_t>(value),
                                              propertyName, source);
    case Platform::VT_BOOL:
    case Platform::VT_UI1:
        return ECChangeProperty<std::uint8_t>(dataSource, static_cast<std::uint8_t>(value),
                                              propertyName, source);
    case Platform::VT_I1:
        return ECChangeProperty<char>(dataSource, static_cast<char>(value), propertyName, source);
    case Platform::VT_UI2:
        return ECChangeProperty<std::uint16_t>(dataSource, static_cast<std::uint16_t>(value),
                                               propertyName, source);
    case Platform::VT_UI4:
        return ECChangeProperty<std::uint32_t>(dataSource, static_cast<std::uint32_t>(value),
                                               propertyName, source);
    default:
        return false;
    }
}

Bo_ns::IQXMClass* FindReferenceItem(Bo_ns::IItemRegister* itemRegister,
                                    const Bo_ns::IItemIDRefBase& reference,
                                    std::uint32_t number)
{
    const Bo_ns::IQXMItemIDDef* definition = reference.GetDef();
    // The definition may be absent, and so may its schema. Both are checked before the lookup,
    // which needs the schema to know which kind of item the number belongs to.
    if (!itemRegister || !definition || !definition->GetSchema())
        return nullptr;
    Bo_ns::IItemIDProvider* item =
        itemRegister->FindProvider(definition->GetSchema(), &reference, number);
    return item ? item->GetClassObject() : nullptr;
}

void LogNoWriteSupport(UStringView operation, VARTYPE code)
{
    Qxminfo_ns::LogMessage(LogNoWriteSupportFlags,
                           u"%s - does not provide write support for property data type %s!",
                           UString(operation), UString(Bo_ns::VarTypeName(code)));
}

UString
ValueEditorDebugSuffix(std::uint32_t state, const QWidget* mainControl, const QWidget* panel)
{
    // Visible and Enabled describe the control's own switches: isHidden() stays false for a
    // control that is out of sight only because a parent is hidden. A null control or panel prints
    // as not visible and not enabled.
    return Platform::Format(u", GUI-Init(%s) Visible(%s) Enabled(%s/Panel(%s))",
                            YesNo((state & TQXMEditorBase::esGUIInitialised) != 0),
                            YesNo(mainControl && !mainControl->isHidden()),
                            YesNo(mainControl && IsOwnEnabled(mainControl)),
                            YesNo(panel && IsOwnEnabled(panel)));
}

void FocusValueControl(QWidget* control)
{
    // Here the ancestors do count, unlike in the debug text: isVisible() and isEnabled() are false
    // when a parent is hidden or disabled, and the focus then stays where it is.
    if (control && control->isVisible() && control->isEnabled()
        && control->focusPolicy() != Qt::NoFocus)
        control->setFocus();
}

void SetPickHighlightColour(QWidget* control, bool on)
{
    if (!control)
        return;
    QPalette palette = control->palette();
    // Switching off takes the text colour of a default palette, not the colour the control had
    // before, so a text colour of its own does not survive a highlight. Without a colour group,
    // setColor applies to the active, inactive and disabled states alike.
    palette.setColor(QPalette::WindowText, on ? palette.color(QPalette::Highlight)
                                              : QPalette().color(QPalette::WindowText));
    control->setPalette(palette);
}

void PlaceCheckBoxCaption(QCheckBox* box)
{
    if (!box)
        return;
    // The toolkit's indicator and its gap differ from the platform's check mark: the gap
    // becomes what the measures leave beside the indicator.
    const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
    // If check mark and measured spacing add up to 20 pixels, an indicator of 13 leaves a gap of
    // 7. An indicator of 24 would give -4, which becomes 0 because a negative gap makes no sense
    // in the style sheet.
    const int spacing = std::max(Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CXMENUCHECK)
                                     + MeasuredWidthSpacing - indicator,
                                 0);
    // This replaces any style sheet set on the box itself, so other rules for the box would have
    // to be joined into this string.
    box->setStyleSheet(QStringLiteral("QCheckBox { spacing: %1px; }").arg(spacing));
}

double ReadScreenScale()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app ? app->GetScaleFactor() : 1.0;
}

std::int32_t ScaleMeasure(std::int32_t measure, double scale)
{
    // At a scale of 1.25 a measure of 22 gives 27.5 and becomes 27, and -22 becomes -27. Sums of
    // scaled parts can therefore fall short of the scaled sum.
    return static_cast<std::int32_t>(std::trunc(measure * scale));
}

}  // namespace Qxm_ctrls
