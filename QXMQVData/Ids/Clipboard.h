#pragma once

namespace Qvd_ns {

/// The project's id clipboard: the ids in its vectors take any value.
class IClipboard
{
public:
    virtual ~IClipboard() = default;
};

}  // namespace Qvd_ns
