#pragma once

#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/ProjectData/EditControllerUnitsLocBase.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The units standing at the location selected in the location list; its action 101 takes
/// the selected ones from it.
class TEditControllerUnitsLocated : public TEditControllerUnitsLocBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerUnitsLocated;
    static constexpr Qxm_ctrls::TQXMEditControllerAction UnassignAction = 101;

    TEditControllerUnitsLocated(Qxm_ctrls::IQXMEC_Container* owner,
                                const Bo_ns::TQXMEditCtrlBaseInit* init)
        : TEditControllerUnitsLocBase(owner, init, true)
    {}

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerUnitsLocated";
    }
    std::uint32_t GetControllerTypeID() const override { return ControllerTypeID; }
};

}  // namespace Qvlogic_ns
