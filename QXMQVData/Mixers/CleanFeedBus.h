#pragma once

namespace Qvd_ns {

class IFaderCh;
class IQVObject;

/// A clean-feed bus: the mix of a programme without the channel it feeds back to.
class ICleanFeedBus
{
public:
    virtual ~ICleanFeedBus() = default;

    /// The project-object view, which carries the bus's label.
    virtual IQVObject* AsQVO() = 0;
    /// The fader channel the property "CFSource" names; null when it names none.
    virtual IFaderCh* GetCFSource() = 0;
};

}  // namespace Qvd_ns
