#include "ActionParams.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>

#include <cstdint>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

/// Returns the parameter object to its controller's free pool however the action ends.
class TResetOnExit
{
public:
    explicit TResetOnExit(TQXMEditCtrlDragObject& params)
        : FParams(params)
    {}
    ~TResetOnExit() { FParams.Reset(); }
    TResetOnExit(const TResetOnExit&) = delete;
    TResetOnExit& operator=(const TResetOnExit&) = delete;

private:
    TQXMEditCtrlDragObject& FParams;
};

}  // namespace

template <class T>
bool ECChangeProperty(TQXMEditControllerBase* controller,
                      T value,
                      const UString& propertyName,
                      Platform::Ui::TControlHandle sourceObject,
                      const UString& valueText)
{
    if (!controller || controller->IsGUIUpdating())
        return false;
    TQXMEditCtrlDragObject* params =
        controller->CreateActionParams(ecaSetProperty, sourceObject, true, false);
    if (!params)
        return false;
    const TResetOnExit reset(*params);
    (void)params->SetParam<UString>(ParamPropertyName, propertyName);
    (void)params->SetParam<T>(ParamPropertyValue, value);
    (void)params->SetParam<UString>(ParamPropertyValueStr, valueText);
    const bool ok = controller->PerformAction(ecaSetProperty, params);
    const bool changed = ok && params->GetParam<std::int32_t>(ParamResProperty) == 1;
    if (changed)
        controller->UpdateObjectsList();
    return changed;
}

template bool ECChangeProperty<std::uint8_t>(TQXMEditControllerBase*,
                                             std::uint8_t,
                                             const UString&,
                                             Platform::Ui::TControlHandle,
                                             const UString&);
template bool ECChangeProperty<char>(
    TQXMEditControllerBase*, char, const UString&, Platform::Ui::TControlHandle, const UString&);
template bool ECChangeProperty<std::int16_t>(TQXMEditControllerBase*,
                                             std::int16_t,
                                             const UString&,
                                             Platform::Ui::TControlHandle,
                                             const UString&);
template bool ECChangeProperty<std::uint16_t>(TQXMEditControllerBase*,
                                              std::uint16_t,
                                              const UString&,
                                              Platform::Ui::TControlHandle,
                                              const UString&);
template bool ECChangeProperty<bool>(
    TQXMEditControllerBase*, bool, const UString&, Platform::Ui::TControlHandle, const UString&);
template bool ECChangeProperty<std::uint32_t>(TQXMEditControllerBase*,
                                              std::uint32_t,
                                              const UString&,
                                              Platform::Ui::TControlHandle,
                                              const UString&);
template bool ECChangeProperty<std::int32_t>(TQXMEditControllerBase*,
                                             std::int32_t,
                                             const UString&,
                                             Platform::Ui::TControlHandle,
                                             const UString&);
template bool ECChangeProperty<Bo_ns::IQXMClass*>(TQXMEditControllerBase*,
                                                  Bo_ns::IQXMClass*,
                                                  const UString&,
                                                  Platform::Ui::TControlHandle,
                                                  const UString&);
template bool ECChangeProperty<const Bo_ns::IQXMClass*>(TQXMEditControllerBase*,
                                                        const Bo_ns::IQXMClass*,
                                                        const UString&,
                                                        Platform::Ui::TControlHandle,
                                                        const UString&);
template bool ECChangeProperty<UString>(
    TQXMEditControllerBase*, UString, const UString&, Platform::Ui::TControlHandle, const UString&);

Bo_ns::IQXMClass* TQXMEditControllerBase::GetSelectedElementProperty(const UString& name)
{
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(GetFirstSelected());
    Bo_ns::TQXMPropertyData value;
    if (!properties || !properties->GetPropertyValue(name, value))
        return nullptr;
    return value.AsObject();
}

UString TQXMEditControllerBase::GetSelectedElementPropertyText(const UString& name)
{
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(GetFirstSelected());
    return properties ? properties->GetPropertyText(name, nullptr, UString()) : UString();
}

}  // namespace Qxm_ctrls
