#pragma once

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}

namespace Qvd_ns {

class IQVObject;
class ITFTImportExportControl;

/// One colour palette (colour scheme) of the project.
class IColorPalette
{
public:
    /// A palette holds its own colours from id 32 to 63 and keeps one of them back.
    static constexpr std::int32_t OwnColorEntries = 31;

    virtual ~IColorPalette() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The palette's colour codes, whose id space hands out the ids of new codes; null while
    /// the palette holds none.
    virtual Bo_ns::IBOBaseVector* GetColors() = 0;
    /// How many more colours of its own the palette takes: 31 less those in use, at least 0.
    virtual std::int32_t GetFreeColorEntries();
};

/// The colour palettes of the project's global data.
class IColorPalettes
{
public:
    virtual ~IColorPalettes() = default;

    /// The palettes as the vector that holds them, in their order.
    virtual Bo_ns::IBOBaseVector* AsBOBaseVector() = 0;
    virtual std::uint32_t GetPaletteCount();
    /// The first palette; null without any.
    virtual IColorPalette* GetFirstPalette();
    /// Takes the palettes of an exported list under the decisions of a TFT import run. The
    /// palettes are not merged yet: each exported palette without a decision yet is recorded
    /// "Merge" and, once the run imports, stands for this list's palette of the same id (none when
    /// it has no such one). Always true.
    virtual bool ImportPalettes(IColorPalettes& exported, ITFTImportExportControl& control);
};

}  // namespace Qvd_ns
