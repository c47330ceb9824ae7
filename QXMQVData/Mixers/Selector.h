#pragma once

namespace Qvd_ns {

/// A selector: an owner that may take selector signals.
class ISelector
{
public:
    virtual ~ISelector() = default;
};

}  // namespace Qvd_ns
