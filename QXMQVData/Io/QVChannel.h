#pragma once

#include <cstdint>

namespace Hwinfo_ns {
class IHWChannel;
class IHWSignal;
}  // namespace Hwinfo_ns

namespace Qvd_ns {

class IQVObject;
class ISignalProvidingObject;
class TAudioID;

/// An audio channel (port) of an I/O unit. Its project-object view carries its label value
/// and the properties "IOType", "Assoc", "HWLabel", "HeadRoom", "Dither" and "AES", and
/// finds its I/O unit.
class IQVChannel
{
public:
    virtual ~IQVChannel() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The first audio id of its signal provider, which names the channel; null without one.
    virtual TAudioID* GetFirstAudioID() { return nullptr; }
    virtual ISignalProvidingObject* AsSignalProvidingObject() { return nullptr; }
    /// The hardware definitions of the channel's signal and of its first or second
    /// sub-channel; null without one.
    virtual Hwinfo_ns::IHWSignal* GetSignalInfo() { return nullptr; }
    virtual Hwinfo_ns::IHWChannel* GetChannelInfo(bool /*second*/) { return nullptr; }
    /// The 15-bit audio address of the sub-channel.
    virtual std::uint32_t GetSubChannelAddress(std::uint32_t /*sub*/) { return 0; }
    /// Hands its settings to the partner: when its own audio address is even the partner
    /// becomes stereo or mono as it is, then takes its label, "HeadRoom", "Dither" and
    /// "AES". Whether anything changed.
    virtual bool CopySettingsTo(IQVChannel& /*partner*/) { return false; }
};

}  // namespace Qvd_ns
