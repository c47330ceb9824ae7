#pragma once

namespace Qvd_ns {

class IQVObject;

/// An audio channel (port) of an I/O unit. Its project-object view carries its label value
/// and the properties "IOType", "Assoc" and "HWLabel", and finds its I/O unit.
class IQVChannel
{
public:
    virtual ~IQVChannel() = default;

    virtual IQVObject* AsQVO() = 0;
};

}  // namespace Qvd_ns
