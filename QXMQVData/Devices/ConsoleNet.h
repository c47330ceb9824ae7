#pragma once

namespace Bo_ns {
class IBlockObject;
}

namespace Qvd_ns {

/// A console of a device: one per console unit. Only what the device's editing asks of a
/// console so far.
class IConsoleNet
{
public:
    virtual ~IConsoleNet() = default;

    /// The console unit the console stands for, which may be gone already; null when it
    /// names none.
    virtual Bo_ns::IBlockObject* GetUnitObject() = 0;
};

}  // namespace Qvd_ns
