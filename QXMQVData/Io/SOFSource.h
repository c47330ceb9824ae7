#pragma once

namespace Qvd_ns {

/// A source of a super output function: an owner that may take selector signals.
class ISOFSource
{
public:
    virtual ~ISOFSource() = default;

    /// Whether the source's own condition holds.
    virtual bool IsConditionMet() const = 0;
};

}  // namespace Qvd_ns
