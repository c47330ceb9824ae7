#pragma once

#include <HWDB/XMLParser/Parts/ConfigurableControl.h>
#include <Platform/Text/UString.h>
#include <PlatformQt/QtPublishedProps.h>

#include <cstdint>

class QWidget;

namespace Bo_ns {
class IQXMPropertyManager;
}  // namespace Bo_ns

namespace Qxmconfigctrls {

/// What the configurable controls share: the action-link name and property, the serving
/// action (not owned) and the published properties of the widget.
class TConfigurableLink : public Hwinfo_ns::IQXMConfigurableControl
{
public:
    explicit TConfigurableLink(QWidget& widget);
    /// Unlinks from the action before anything else goes.
    ~TConfigurableLink() override;
    TConfigurableLink(const TConfigurableLink&) = delete;
    TConfigurableLink& operator=(const TConfigurableLink&) = delete;

    void SetControlOwner(Bo_ns::IHWConfigControlAction* action) override { FOwner = action; }
    /// Forgets the action before it tells it, so the action's own unlink, which calls back
    /// here, ends the exchange after one round.
    void ReleaseControlOwner() override;
    void RefreshFromAction() override;
    void SetListItems(const Bo_ns::TObjectsList&) override {}
    Hwinfo_ns::TControlComponent GetControlComponent() override;
    void SetActionLinkName(Platform::UStringView name) override { FActionLinkName = name; }
    Platform::UString GetActionLinkName() const override { return FActionLinkName; }
    void SetActionProperty(Platform::UStringView name) override { FActionProperty = name; }
    Platform::UString GetActionProperty() const override { return FActionProperty; }

    Bo_ns::IHWConfigControlAction* GetControlOwner() const { return FOwner; }

protected:
    /// Tells the serving action of a click (1) or a change (2).
    void FireOwnerEvent(std::uint32_t event);
    /// The property manager of the action's bound object; null without one.
    Bo_ns::IQXMPropertyManager* OwnerProperties() const;

    PlatformQt::TQtPublishedProps FProps;

private:
    QWidget& FWidget;
    Platform::UString FActionLinkName;
    Platform::UString FActionProperty;
    Bo_ns::IHWConfigControlAction* FOwner = nullptr;
};

/// Switches the widget and its children, depth-first in child order. A widget whose state
/// an action with an execute handler decides keeps it; its children are still visited.
void SetControlsEnabled(QWidget* widget, bool enabled);

/// Marks the widget as bound to an action with an execute handler (or clears the mark), so
/// SetControlsEnabled leaves its state to the action.
void SetActionDecidesEnabled(QWidget& widget, bool decides);

}  // namespace Qxmconfigctrls
