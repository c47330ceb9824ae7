#pragma once

#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The edit controller of the input pools of a device's audio system, limited by the audio
/// system's "RESOURCE.MAX_INPUTPOOLS"; the frame hands in the pool vector as context. At the
/// limit Add and Paste are off without a message.
class TEditControllerInputPool : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerInputPool;

    TEditControllerInputPool(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init);

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerInputPool";
    }
};

}  // namespace Qvlogic_ns
