#pragma once

namespace Qvd_ns {

class IQVObject;

/// The DSP frame of a device. Only what the value presentations ask of it so far.
class IDSPFrame
{
public:
    virtual ~IDSPFrame() = default;

    /// The project-object view, through which the frame reaches its device.
    virtual IQVObject* AsQVO() = 0;
};

}  // namespace Qvd_ns
