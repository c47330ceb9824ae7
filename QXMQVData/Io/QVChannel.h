#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Hwinfo_ns {
class IHWChannel;
class IHWSignal;
}  // namespace Hwinfo_ns

namespace Qvd_ns {

class IAES67StreamConfig;
class IDeviceLinks;
class IOutputRouting;
class IQVObject;
class ISignalProvidingObject;
class TAudioID;
class TChannelSettings;

/// An audio channel (port) of an I/O unit. Its project-object view carries its label value
/// and the properties "IOType", "Assoc", "HWLabel", "HeadRoom", "Dither" and "AES", and
/// finds its I/O unit. The defaults answer as a channel without signals, routings or links.
class IQVChannel
{
public:
    virtual ~IQVChannel() = default;

    /// A copy of the audio id of the sub-channel.
    virtual TAudioID GetAudioID(std::uint32_t sub) = 0;
    /// Hands the channel to the project's device links when it is new or goes.
    virtual void RegisterChannel() {}
    virtual void UnregisterChannel() {}
    /// The project's device links; null outside a project.
    virtual IDeviceLinks* GetDeviceLinks() const { return nullptr; }
    virtual ISignalProvidingObject* AsSignalProvidingObject() { return nullptr; }
    virtual IQVObject* AsQVO() = 0;
    /// The hardware definitions of the channel's signal and of its first or second
    /// sub-channel; null without one.
    virtual Hwinfo_ns::IHWSignal* GetSignalInfo() { return nullptr; }
    virtual Hwinfo_ns::IHWChannel* GetChannelInfo(bool /*second*/) { return nullptr; }
    /// Takes the values the database names from the hardware channel; nothing for null.
    virtual void InitPropsByHWChannel(Hwinfo_ns::IHWChannel* /*hwChannel*/) {}
    /// Takes every property value of the other channel; nothing for null.
    virtual void CopyPropsFrom(IQVChannel* /*other*/) {}
    /// The routing entry of the sub-channel's address (base of -1), else of base + sub.
    virtual IOutputRouting* GetOutputRouting(std::uint32_t /*sub*/, std::int64_t /*base*/)
    {
        return nullptr;
    }
    /// The routings follow an output range that moved from the old to the new base.
    virtual void MoveOutputRoutings(std::uint32_t /*oldBase*/, std::uint32_t /*newBase*/) {}
    /// Sets the label, and with propagate that of the fader channels that follow it; whether
    /// it changed.
    virtual bool ChangeLabel(Platform::UStringView /*text*/, bool /*propagate*/) { return false; }
    /// Routes the source to the sub-channel; an unassigned one removes its routing.
    virtual bool SetOutputSource(const TAudioID& /*source*/, std::uint32_t /*sub*/)
    {
        return false;
    }
    /// Sets or clears the mute logic in every routing; whether any changed.
    virtual bool SetMuteLogic(std::uint32_t /*bit*/, bool /*on*/) { return false; }
    /// The mute logics of the first routing, and whether its source is assigned.
    virtual std::uint8_t GetMuteLogics(bool& hasSource)
    {
        hasSource = false;
        return 0;
    }
    /// The 15-bit audio address of the sub-channel.
    virtual std::uint32_t GetSubChannelAddress(std::uint32_t /*sub*/) { return 0; }
    virtual bool HasOutputRouting() { return false; }
    /// Hands its settings to the partner: when its own audio address is even the partner
    /// becomes stereo or mono as it is, then takes its label, "HeadRoom", "Dither" and
    /// "AES". Whether anything changed.
    virtual bool CopySettingsTo(IQVChannel& /*partner*/) { return false; }
    /// The channel's user settings into the record and back; false without a record.
    virtual bool SaveSettings(TChannelSettings* /*settings*/) { return false; }
    virtual bool RestoreSettings(const TChannelSettings* /*settings*/) { return false; }
    /// The stream configuration of the sub-channel's address (base of -1), else of base + sub.
    virtual IAES67StreamConfig* GetAESStreamConfig(std::uint32_t /*sub*/, std::int64_t /*base*/)
    {
        return nullptr;
    }

    /// The first audio id of its signal provider, which names the channel; null without one.
    virtual TAudioID* GetFirstAudioID() { return nullptr; }
};

}  // namespace Qvd_ns
