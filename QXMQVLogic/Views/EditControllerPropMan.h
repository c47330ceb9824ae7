#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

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
    /// The context itself when it is an edit object; nothing below it.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    /// The type-id event's answer, else the controller's own.
    std::uint32_t GetControllerTypeID() const override;
};

}  // namespace Qvlogic_ns
