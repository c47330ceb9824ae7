#pragma once

namespace Qvd_ns {

/// A source of a selector: an owner that may take selector signals.
class ISelSource
{
public:
    virtual ~ISelSource() = default;
};

}  // namespace Qvd_ns
