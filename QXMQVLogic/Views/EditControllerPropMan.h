#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The controller behind a generic property view: its one element is its context object, so
/// a property-editor container slaved to it shows the editors of that object.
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

    /// The context, when it is an edit object; nothing without one.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;
};

}  // namespace Qvlogic_ns
