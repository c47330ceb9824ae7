#pragma once

namespace Qvd_ns {

/// A pot of a unit: the owner whose pot ids older data stored in two bytes.
class IPot
{
public:
    virtual ~IPot() = default;
};

}  // namespace Qvd_ns
