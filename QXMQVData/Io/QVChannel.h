#pragma once

namespace Qvd_ns {

class IQVObject;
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
    /// Hands its settings to the partner: when its own audio address is even the partner
    /// becomes stereo or mono as it is, then takes its label, "HeadRoom", "Dither" and
    /// "AES". Whether anything changed.
    virtual bool CopyToPartner(IQVChannel& /*partner*/) { return false; }
};

}  // namespace Qvd_ns
