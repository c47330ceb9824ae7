#pragma once

#include <QXMQVLogic/Base/EditControllerElementList.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The edit controller of the clock logics of a device's logic container, limited by the
/// container's "RESOURCE.MAX_CLOCK_LOGICS"; each new clock logic needs a free logic address.
class TEditControllerClockLogic : public TEditControllerElementList
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerClockLogic;

    TEditControllerClockLogic(Qxm_ctrls::IQXMEC_Container* owner,
                              const Bo_ns::TQXMEditCtrlBaseInit* init);

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerClockLogic";
    }

    /// A clock logic stands for the vector that holds it.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;

    /// Adds one clock logic after the logic-address and limit checks, each failure with its
    /// message.
    void AddClockLogic();

protected:
    TActionHandler GetAddHandler() override;
};

}  // namespace Qvlogic_ns
