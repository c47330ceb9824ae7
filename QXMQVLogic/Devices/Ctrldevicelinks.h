#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Qvd_ns {
class IDeviceLinks;
class IQVProject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The audio links between the devices of the active project, a numbered table of source and
/// target. The device-link frame prepares a new link (its ends picked in the ports picker)
/// and hands it to the add action as the object parameter "DeviceLink"; removal is the
/// base's, with its undo step.
class TEditControllerDeviceLinks : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerDeviceLinks;
    static constexpr char16_t LinkParamName[] = u"DeviceLink";
    static constexpr char16_t NoDataText[] = u"<NO DeviceLink Data>";

    TEditControllerDeviceLinks(Qxm_ctrls::IQXMEC_Container* owner,
                               const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerDeviceLinks() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerDeviceLinks";
    }

    /// Always the active project's links, whatever the tree shows.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// "Device Link".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// Position, then source device, an empty column and the source unit; the same three for
    /// the target.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitActions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    Qvd_ns::IDeviceLinks* GetDeviceLinks() const { return FDeviceLinks; }
    Qvd_ns::IQVProject* GetProject() const { return FProject; }

protected:
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;

private:
    /// The label of the device of the id's device number; empty without one.
    Platform::UString DeviceLabel(std::uint32_t deviceNumber) const;

    Qvd_ns::IDeviceLinks* FDeviceLinks = nullptr;
    Qvd_ns::IQVProject* FProject = nullptr;
};

}  // namespace Qvlogic_ns
