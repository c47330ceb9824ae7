#pragma once

#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/ProjectData/EditControllerUnitsLocBase.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The units standing at no location; its action 100 puts the selected ones at the location
/// selected in the location list.
class TEditControllerUnitsUnlocated : public TEditControllerUnitsLocBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerUnitsUnlocated;
    static constexpr Qxm_ctrls::TQXMEditControllerAction AssignAction = 100;

    TEditControllerUnitsUnlocated(Qxm_ctrls::IQXMEC_Container* owner,
                                  const Bo_ns::TQXMEditCtrlBaseInit* init)
        : TEditControllerUnitsLocBase(owner, init, false)
    {}

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerUnitsUnlocated";
    }
    std::uint32_t GetControllerTypeID() const override { return ControllerTypeID; }
};

}  // namespace Qvlogic_ns
