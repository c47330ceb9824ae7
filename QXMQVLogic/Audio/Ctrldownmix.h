#pragma once

#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The edit controller of the 5.1 downmixes of a device's audio system, limited by the
/// device's "RESOURCE.MAX_DOWNMIXES_ENH".
class TEditControllerDownmix : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerDownmix;

    TEditControllerDownmix(Qxm_ctrls::IQXMEC_Container* owner,
                           const Bo_ns::TQXMEditCtrlBaseInit* init);

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerDownmix";
    }

    /// A downmix stands for the vector that holds it.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// Every downmix, of whatever device.
    bool IsObjectListed(Bo_ns::IBlockObject* object) override;
};

}  // namespace Qvlogic_ns
