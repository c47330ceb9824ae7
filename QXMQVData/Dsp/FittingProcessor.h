#pragma once

#include <cstdint>

namespace Qvd_ns {

/// The DSP fitting processor of a family device, its child with the id ChildID. Only what the
/// value presentations ask of it so far.
class IFittingProcessor
{
public:
    static constexpr std::uint32_t ChildID = 16;

    virtual ~IFittingProcessor() = default;

    /// The device's "RESOURCE.DSP_PLUGIN_MASK" as read when the processor last built its
    /// macro blocks; 0 before that.
    virtual std::uint32_t GetDSPPluginMask() const = 0;
};

}  // namespace Qvd_ns
