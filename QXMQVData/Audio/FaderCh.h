#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qvd_ns {

class ILogicProviderID;
class IQVObject;
class TAudioID;
class TLogicID;

/// A fader channel: the only owner that may take MIDI, master and VCA signals.
class IFaderCh
{
public:
    virtual ~IFaderCh() = default;

    virtual std::uint32_t GetNumber() const = 0;
    /// The number of the mixer the channel belongs to.
    virtual std::uint8_t GetMixerNumber() const = 0;
    virtual Platform::UString GetLabel() const = 0;
    /// The channel's logic-id property "ReadySignal"; null when it has none.
    virtual TLogicID* GetReadySignal() = 0;
    /// The channel's audio-id property "Source", its input signal; null when it has none.
    virtual TAudioID* GetSource() = 0;
    virtual IQVObject* AsQVO() = 0;
    /// With base set the channel's base range; else 0 fader start, 1 PFL, 2 and 3 the fader
    /// functions; null for any other index.
    virtual ILogicProviderID* GetLogicProvider(std::uint32_t index, bool base) = 0;
};

}  // namespace Qvd_ns
