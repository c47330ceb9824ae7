// Whether pasted objects find room for their item ids in the target's device.

#include "EditControllerQVBOBase.h"

namespace Qvlogic_ns {

bool TEditControllerQVBOBase::CanAllocatePastedIDs(Bo_ns::IBlockObject* /*target*/)
{
    return true;
}

}  // namespace Qvlogic_ns
