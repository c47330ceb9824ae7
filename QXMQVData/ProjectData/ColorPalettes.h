#pragma once

namespace Bo_ns {
class IBOBaseVector;
}

namespace Qvd_ns {

class IQVObject;

/// One colour palette (colour scheme) of the project.
class IColorPalette
{
public:
    virtual ~IColorPalette() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The palette's colour codes, whose id space hands out the ids of new codes; null while
    /// the palette holds none.
    virtual Bo_ns::IBOBaseVector* GetColors() = 0;
};

/// The colour palettes of the project's global data.
class IColorPalettes
{
public:
    virtual ~IColorPalettes() = default;

    /// The palettes as the vector that holds them, in their order.
    virtual Bo_ns::IBOBaseVector* AsBOBaseVector() = 0;
};

}  // namespace Qvd_ns
