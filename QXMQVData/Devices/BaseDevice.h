#pragma once

#include <cstdint>

namespace Qvd_ns {

class IQVObject;

/// A device of the project: a console of the family, another maker's device, a clone or a
/// placeholder. Only what the project object base asks of a device so far.
class IBaseDevice
{
public:
    virtual ~IBaseDevice() = default;

    /// 7 for a device of the console family (see the project's device vectors).
    virtual std::int32_t GetDeviceKind() const = 0;
    virtual IQVObject* AsQVO() = 0;
};

}  // namespace Qvd_ns
