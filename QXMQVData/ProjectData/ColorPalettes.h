#pragma once

namespace Bo_ns {
class IBOBaseVector;
}

namespace Qvd_ns {

/// The colour palettes of the project's global data. Only what the property types ask of
/// them so far.
class IColorPalettes
{
public:
    virtual ~IColorPalettes() = default;

    /// The palettes as the vector that holds them, in their order.
    virtual Bo_ns::IBOBaseVector* AsBOBaseVector() = 0;
};

}  // namespace Qvd_ns
