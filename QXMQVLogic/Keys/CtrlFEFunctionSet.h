#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The controller of an encoder's function set: it lists the entries of the set its context
/// holds, one per encoder function, for the encoder function editor's list. Its context follows
/// the key controller's selection where the page has one.
class TEditControllerFEFunctionSet : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerFEFunctionSet;

    TEditControllerFEFunctionSet(Qxm_ctrls::IQXMEC_Container* owner,
                                 const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerFEFunctionSet() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerFEFunctionSet";
    }
    std::uint32_t GetControllerTypeID() const override;
};

}  // namespace Qvlogic_ns
