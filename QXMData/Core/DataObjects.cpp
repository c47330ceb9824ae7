#include "DataObjects.h"

namespace Bo_ns {

bool InitQXMDataObjects()
{
    // The registry class that keeps id-path references current is not part of the program
    // yet, so there is nothing to install; a registry installed by its owner stays.
    return QXMDataObjects != nullptr;
}

bool DeinitQXMDataObjects()
{
    QXMDataObjects = nullptr;
    return true;
}

}  // namespace Bo_ns
