#pragma once

#include <QXMData/Ids/ObjectIDSchema.h>

#include <cstdint>

namespace Qvd_ns {

/// Gives a new colour code of a palette (scheme 34) a free id among the palette's user
/// colours.
class TIDGenColors : public Bo_ns::IObjectIDGenerator
{
public:
    TIDGenColors(const Bo_ns::TObjectIDSchema& scheme, std::uint32_t lowest, std::uint32_t highest)
        : FScheme(scheme)
        , FLowest(lowest)
        , FHighest(highest)
    {}

    /// The id the palette two levels above the owner hands out between the lowest and the
    /// highest, whatever it is, with the flag set to whether it lies in the scheme's range.
    /// The scheme's minimum, flag untouched, when the owner sits in no palette.
    std::uint32_t Generate(Bo_ns::IBlockObject* owner, std::uint8_t* flag) override;

private:
    const Bo_ns::TObjectIDSchema& FScheme;
    std::uint32_t FLowest;
    std::uint32_t FHighest;
};

}  // namespace Qvd_ns
