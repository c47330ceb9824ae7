#pragma once

namespace Qvd_ns {

/// An output routing: an owner that may take selector signals.
class IOutputRouting
{
public:
    virtual ~IOutputRouting() = default;
};

}  // namespace Qvd_ns
