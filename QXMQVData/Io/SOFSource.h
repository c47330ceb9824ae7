#pragma once

namespace Qvd_ns {

/// A source of a super output function: an owner that may take selector signals.
class ISOFSource
{
public:
    virtual ~ISOFSource() = default;
};

}  // namespace Qvd_ns
