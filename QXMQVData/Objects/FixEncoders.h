#pragma once

namespace Qvd_ns {

/// Repair hooks for the encoders a project object carries; objects without encoders keep
/// the empty answers.
class IFixEncoders
{
public:
    virtual ~IFixEncoders() = default;

    virtual void FixEncoders() = 0;
    virtual void FixEncoderLinks() = 0;
};

}  // namespace Qvd_ns
