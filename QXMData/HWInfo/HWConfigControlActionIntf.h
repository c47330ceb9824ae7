#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Hwinfo_ns {
class IQXMConfigurableControl;
}  // namespace Hwinfo_ns

namespace Bo_ns {

class IHWInfo;
class IQXMClass;
class TObjectsList;

/// A configuration-control action: it serves one bound control, runs the statements of its
/// behaviours on events, and an assignment on it sets the control's properties through
/// SetControlValue instead of the property manager.
class IHWConfigControlAction
{
public:
    virtual ~IHWConfigControlAction() = default;

    /// Runs the first behaviour of the event whose condition holds; false when none does.
    virtual bool FireEvent(std::uint32_t event) = 0;
    /// The position of the first behaviour of the event whose condition holds; index is
    /// unchanged when there is none.
    virtual bool FindBehavior(std::uint32_t event, std::int32_t& index) = 0;
    /// Evaluates the statement of the behaviour at the position; whether it gave non-zero.
    virtual bool DoAction(std::int32_t index) = 0;
    virtual void SetContext(IQXMClass* context) = 0;
    virtual IQXMClass* GetContext() const = 0;
    virtual void SetLinkName(Platform::UStringView name) = 0;
    virtual Platform::UString GetLinkName() const = 0;
    /// Builds the current item list and hands it to the receiver.
    virtual void UpdateControl(Hwinfo_ns::IQXMConfigurableControl* receiver) = 0;
    virtual void BindControl(Hwinfo_ns::IQXMConfigurableControl* control) = 0;
    virtual void UnbindControl() = 0;
    virtual Hwinfo_ns::IQXMConfigurableControl* GetControl() const = 0;
    /// Fills the list with the items of the data source; answers their count.
    virtual std::int32_t FillList(Platform::UStringView dataSource, TObjectsList* list) = 0;
    /// The data source of the first initialisation behaviour that holds; empty for none.
    virtual Platform::UString GetDataSource() = 0;
    /// Sets the named property of the bound control to the value; answers 1.
    virtual std::int32_t SetControlValue(Platform::UStringView name, std::int32_t& value) = 0;
    virtual IHWInfo* AsHWInfo() = 0;
};

}  // namespace Bo_ns
