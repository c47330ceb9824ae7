#pragma once

#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The edit controller of the rotary selectors of a device's audio system, limited by the
/// audio system's "RESOURCE.MAX_ROTARY_SELECTORS"; the frame hands in the selector vector as
/// context. At the limit Add is off without a message; the selectors keep their ids.
class TEditControllerSelector : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerSelector;

    TEditControllerSelector(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerSelector";
    }
};

}  // namespace Qvlogic_ns
