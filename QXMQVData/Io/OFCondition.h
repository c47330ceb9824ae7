#pragma once

namespace Qvd_ns {

/// A condition of an output function: an owner that may take selector signals.
class IOFCondition
{
public:
    virtual ~IOFCondition() = default;
};

}  // namespace Qvd_ns
