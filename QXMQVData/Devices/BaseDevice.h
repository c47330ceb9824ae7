#pragma once

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
}

namespace Hwinfo_ns {
class IHWFitter;
}

namespace Qvd_ns {

class IAllocProvider;
class IAudioIDProvider;
class IIOUnit;
class IQVObject;
class IVirtualMixer;
class TAudioRangeList;

/// A device of the project: a console of the family, another maker's device, a clone or a
/// placeholder. Only what the project object base asks of a device so far.
class IBaseDevice
{
public:
    /// The kind of a device of the console family.
    static constexpr std::int32_t KindFamily = 7;
    /// The kind of a placeholder for a device that is not supported.
    static constexpr std::int32_t KindUnsupported = 11;
    /// The fitting state after a hardware fitting that completed.
    static constexpr std::int32_t FittingDone = 4;

    virtual ~IBaseDevice() = default;

    virtual std::int32_t GetDeviceKind() const = 0;
    virtual IQVObject* AsQVO() = 0;
    /// The unit of that number; null when there is none.
    virtual IIOUnit* GetUnit(std::uint32_t number) = 0;
    virtual std::int32_t GetHWFittingState() const = 0;
    /// The fitter of the device's last fitting; null when there is none.
    virtual Hwinfo_ns::IHWFitter* GetCurrentFitter() = 0;
    /// The mixer of that number; null when there is none.
    virtual IVirtualMixer* GetMixer(std::uint8_t number) = 0;
    virtual std::uint32_t GetMixerCount() const = 0;
    /// The unit collection that presents units of kind 4 (which 0), or the one for units
    /// that name no container of their own (which 1).
    virtual Bo_ns::IBlockObject* GetUnitCollection(int which) = 0;
    /// The device's link test (argument 0 or 1), consulted when signals cross devices.
    virtual bool TestLink(std::int32_t argument) const = 0;
    /// The device as the provider of its ids; null while it has none.
    virtual IAllocProvider* AsAllocProvider() = 0;
    /// The allocators of the device's output and input audio ids; null while it has none.
    virtual IAudioIDProvider* GetOutputAllocator() = 0;
    virtual IAudioIDProvider* GetInputAllocator() = 0;
    /// The device's provider ranges that have a kind, which its audio ids search.
    virtual TAudioRangeList& GetAudioRanges() = 0;
    /// The type number the device's unit 1 reports through its hardware part; 0 without
    /// that unit. Its decimal text names the device's section of the program constants.
    virtual std::int32_t GetControllerType() const = 0;
};

}  // namespace Qvd_ns
