#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Platform::Ui {
class IPublishedProps;
}  // namespace Platform::Ui

namespace Bo_ns {
class IHWConfigControlAction;
class TObjectsList;
}  // namespace Bo_ns

namespace Hwinfo_ns {

/// The visual component of a control: its published properties and its name. Null
/// properties: the control has no component.
struct TControlComponent
{
    Platform::Ui::IPublishedProps* Props = nullptr;
    Platform::UString Name;
};

/// A control that a configuration-control action serves: it reports its events to the
/// action and shows the item lists the action builds.
class IQXMConfigurableControl
{
public:
    virtual ~IQXMConfigurableControl() = default;

    /// Stores the serving action.
    virtual void SetControlOwner(Bo_ns::IHWConfigControlAction* action) = 0;
    /// Calls the action's UnbindControl and forgets the action.
    virtual void ReleaseControlOwner() = 0;
    /// Asks the serving action to update this control (UpdateControl with itself).
    virtual void RefreshFromAction() = 0;
    virtual void SetListItems(const Bo_ns::TObjectsList& list) = 0;
    virtual TControlComponent GetControlComponent() = 0;
    virtual void SetActionLinkName(Platform::UStringView name) = 0;
    virtual Platform::UString GetActionLinkName() const = 0;
    /// The name of a property of the action's context object.
    virtual void SetActionProperty(Platform::UStringView name) = 0;
    virtual Platform::UString GetActionProperty() const = 0;
    virtual std::int32_t GetValue() const = 0;
    virtual void SetValue(std::int32_t value) = 0;
};

}  // namespace Hwinfo_ns
