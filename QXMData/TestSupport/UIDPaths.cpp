#include "UIDPaths.h"

#include <QXMData/Core/ContainerInterfaces.h>

namespace Testing {

Bo_ns::TUID Path(std::initializer_list<std::uint32_t> ids)
{
    Bo_ns::TUID uid;
    for (const std::uint32_t id : ids)
        uid.InsertID(Bo_ns::END, id);
    return uid;
}

std::vector<std::uint32_t> IDs(const Bo_ns::IUID& uid)
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < uid.Size(); ++i)
        ids.push_back(uid.GetIDAt(i));
    return ids;
}

}  // namespace Testing
