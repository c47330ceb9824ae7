#include "CtrlFEFunctionSet.h"

namespace Qvlogic_ns {

TEditControllerFEFunctionSet::TEditControllerFEFunctionSet(Qxm_ctrls::IQXMEC_Container* owner,
                                                           const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{}

TEditControllerFEFunctionSet::~TEditControllerFEFunctionSet() = default;

std::uint32_t TEditControllerFEFunctionSet::GetControllerTypeID() const
{
    return ControllerTypeID;
}

}  // namespace Qvlogic_ns
