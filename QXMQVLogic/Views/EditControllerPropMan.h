#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Qvd_ns {
class IQVObject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The property controller: one object, its context, listed as its only element, so that the
/// property editors that follow it edit that object. Whoever owns the object hands it in
/// through the context event; a frame that shows the controller in another role lets it
/// answer that role's type id.
class TEditControllerPropMan : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerPropMan;

    TEditControllerPropMan(Qxm_ctrls::IQXMEC_Container* owner,
                           const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerPropMan() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerPropMan";
    }

    /// "Properties".
    Platform::UString GetElementTypeName() override;
    /// Multiple selection exactly when the frame allows it, with or without a context.
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// True when the project object behind the context changed.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// The context itself when it is a project object, with its id and label, or when it is
    /// another edit object; nothing below it.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    /// The type-id event's answer, else the controller's own.
    std::uint32_t GetControllerTypeID() const override;

    /// Frames that edit several objects' shared properties at once set it.
    void SetMultiSelect(bool multiSelect) { FMultiSelect = multiSelect; }
    bool GetMultiSelect() const { return FMultiSelect; }
    Qvd_ns::IQVObject* GetObject() const { return FObject; }

private:
    Qvd_ns::IQVObject* FObject = nullptr;
    bool FMultiSelect = false;
};

}  // namespace Qvlogic_ns
