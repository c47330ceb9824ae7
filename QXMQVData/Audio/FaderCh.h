#pragma once

namespace Qvd_ns {

/// A fader channel: the only owner that may take MIDI, master and VCA signals.
class IFaderCh
{
public:
    virtual ~IFaderCh() = default;
};

}  // namespace Qvd_ns
