#pragma once

namespace Bo_ns {

/// A device of a project as the hardware database and its fitter take it; the device hands
/// this view out itself.
class IHWDevice
{
public:
    virtual ~IHWDevice() = default;
};

}  // namespace Bo_ns
