#pragma once

namespace Qvd_ns {

/// The configuration object of a device's wizard data. Only its existence so far: the device
/// owns one once its wizard data is made.
class TWizardsConfigHelper
{
public:
    virtual ~TWizardsConfigHelper() = default;
};

}  // namespace Qvd_ns
