#pragma once

namespace Qvd_ns {

/// A logic function of a device: its sources take logic ids of any kind.
class ILogicFct
{
public:
    virtual ~ILogicFct() = default;
};

}  // namespace Qvd_ns
