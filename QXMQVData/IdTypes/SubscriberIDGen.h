#pragma once

#include <QXMData/Ids/ObjectIDSchema.h>

#include <cstdint>

namespace Qvd_ns {

/// Gives a new subscriber (scheme 75) the id above the highest of the project's subscribers,
/// or, when that is beyond the scheme's range, the lowest one free.
class TSubscriberIDGen : public Bo_ns::IObjectIDGenerator
{
public:
    /// The scheme's default id, flag untouched, for an owner that is no project object or has
    /// no item register. Otherwise the candidate, with the flag set to whether it lies in the
    /// scheme's range: the maximum + 1, flag false, when every id is taken.
    std::uint32_t Generate(Bo_ns::IBlockObject* owner, std::uint8_t* flag) override;
};

}  // namespace Qvd_ns
