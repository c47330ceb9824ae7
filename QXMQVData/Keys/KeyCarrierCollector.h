#pragma once

namespace Qvd_ns {

class TQVObjectVec;

/// The collection of a device's virtual key carriers, over the device's vector of them.
/// Only what the device needs to hold it so far.
class TKeyCarrierCollector
{
public:
    explicit TKeyCarrierCollector(TQVObjectVec& carriers)
        : FCarriers(carriers)
    {}

    TQVObjectVec& GetCarriers() { return FCarriers; }

private:
    TQVObjectVec& FCarriers;
};

}  // namespace Qvd_ns
