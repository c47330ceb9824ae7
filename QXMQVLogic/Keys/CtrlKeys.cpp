#include "CtrlKeys.h"

namespace Qvlogic_ns {

TEditControllerKeys::TEditControllerKeys(Qxm_ctrls::IQXMEC_Container* owner,
                                         const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{}

TEditControllerKeys::~TEditControllerKeys() = default;

std::uint32_t TEditControllerKeys::GetControllerTypeID() const
{
    return ControllerTypeID;
}

}  // namespace Qvlogic_ns
