#pragma once

namespace Qvd_ns {

/// What hands out logic and audio ids for a device or the project. The project object base
/// only passes it on; its operations come with the id allocation.
class IAllocProvider
{
public:
    virtual ~IAllocProvider() = default;
};

}  // namespace Qvd_ns
