#pragma once

namespace Qvd_ns {

/// A condition of an output function: an owner that may take selector signals.
class IOFCondition
{
public:
    virtual ~IOFCondition() = default;

    /// Whether the condition's own test holds.
    virtual bool IsConditionMet() const = 0;
};

}  // namespace Qvd_ns
