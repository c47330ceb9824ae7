#pragma once

namespace Qvd_ns {

/// A link between devices: the only owner that may take output signals.
class IDeviceLink
{
public:
    virtual ~IDeviceLink() = default;
};

}  // namespace Qvd_ns
