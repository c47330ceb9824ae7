/*
 * Instantiates the logic id list templates that the header declares extern, and names ids by
 * position, so with three ids and two names the third id gets the default name.
 */
#include "LogicIDVector.h"

#include <QXMData/Containers/BVIVectorImpl.h>

namespace Bo_ns {
template class TBVBaseVector<Qvd_ns::TLogicID>;
template class TBVIVector<Qvd_ns::TLogicID>;
}  // namespace Bo_ns

namespace Qvd_ns {

void SetLogicIDNames(TLogicIDVector& ids,
                     Platform::UStringView defaultName,
                     std::span<const Platform::UString> names)
{
    for (std::uint32_t index = 0; index < ids.Size(); ++index)
        ids[index].SetDataName(index < names.size() ? Platform::UStringView(names[index])
                                                    : defaultName);
}

}  // namespace Qvd_ns
