/*
 * Joins a widget to the action that serves it, through a plain pointer that may be null. Events
 * and refreshes go to the action while one is set and are quietly skipped otherwise. Two free
 * functions switch whole widget trees on or off, sparing widgets that carry a mark in a dynamic Qt
 * property.
 */
#include <Components/Controls/ConfigControls/ConfigurableLink.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/HWInfo/HWConfigControlActionIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>

#include <QVariant>
#include <QWidget>

namespace Qxmconfigctrls {

namespace {

constexpr const char* ActionDecidesProperty = "qxmActionDecidesEnabled";

}  // namespace

TConfigurableLink::TConfigurableLink(QWidget& widget)
    : FProps(widget)
    , FWidget(widget)
{
    // Both accessors call virtual methods that the derived control implements, so the property may
    // be used only after that control is constructed.
    FProps.AddInteger(
        u"Value", [this] { return static_cast<std::int64_t>(GetValue()); },
        [this](std::int64_t v) { SetValue(static_cast<std::int32_t>(v)); });
}

TConfigurableLink::~TConfigurableLink()
{
    ReleaseControlOwner();
}

void TConfigurableLink::ReleaseControlOwner()
{
    Bo_ns::IHWConfigControlAction* owner = FOwner;
    if (!owner)
        return;
    FOwner = nullptr;
    owner->UnbindControl();
}

void TConfigurableLink::RefreshFromAction()
{
    if (FOwner)
        FOwner->UpdateControl(this);
}

Hwinfo_ns::TControlComponent TConfigurableLink::GetControlComponent()
{
    return {&FProps, FWidget.objectName().toStdU16String()};
}

void TConfigurableLink::FireOwnerEvent(std::uint32_t event)
{
    if (FOwner)
        (void)FOwner->FireEvent(event);
}

Bo_ns::IQXMPropertyManager* TConfigurableLink::OwnerProperties() const
{
    if (!FOwner)
        return nullptr;
    // Null also when the context is an object that is no property manager, so callers test the
    // result.
    return dynamic_cast<Bo_ns::IQXMPropertyManager*>(FOwner->GetContext());
}

void SetControlsEnabled(QWidget* widget, bool enabled)
{
    if (!widget)
        return;
    // An unmarked widget has no such property; the invalid QVariant reads as false, so the widget
    // is switched.
    if (!widget->property(ActionDecidesProperty).toBool())
        widget->setEnabled(enabled);
    for (QObject* child : widget->children())
        if (child->isWidgetType())
            SetControlsEnabled(static_cast<QWidget*>(child), enabled);
}

void SetActionDecidesEnabled(QWidget& widget, bool decides)
{
    widget.setProperty(ActionDecidesProperty, decides);
}

}  // namespace Qxmconfigctrls
