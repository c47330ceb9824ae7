#pragma once

#include <Platform/Ui/ControlHandle.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Qvd_ns {
class IQVObject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class IQXMLogicPicker;

/// One device seen on its own: the list holds just the device, whose name is edited in place
/// with the characters a host name may hold, and one action opens the logic-source picker for
/// a logic property of the device. The general-settings frame hands the picker, its link edit
/// and the property's name in a single-logic record.
class TEditControllerDevice : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerDevice;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SelectLogicAction = 100;

    TEditControllerDevice(Qxm_ctrls::IQXMEC_Container* owner,
                          const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerDevice() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerDevice";
    }

    /// Opens the logic-source picker on the device's logic property, the link edit the
    /// destination. Nothing without a device or a picker.
    void SelectLogicSource();

    /// "Device".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    void InitActions() override;
    /// A device takes the text as its "Name", its label stays; true for any object, so that a
    /// rename never reports a failure here.
    bool SetElementLabel(Bo_ns::IQXMEditObject* object,
                         const Platform::UString& label,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// The device alone, under its block id.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    Qvd_ns::IQVObject* GetDevice() const { return FDevice; }
    IQXMLogicPicker* GetLogicFrame() const { return FLogicFrame; }
    Platform::Ui::TControlHandle GetProtoLogicLink() const { return FProtoLogicLink; }
    const Platform::UString& GetLogicPropertyName() const { return FLogicPropertyName; }

private:
    Qvd_ns::IQVObject* FDevice = nullptr;
    IQXMLogicPicker* FLogicFrame = nullptr;
    Platform::Ui::TControlHandle FProtoLogicLink;
    Platform::UString FLogicPropertyName;
};

}  // namespace Qvlogic_ns
