#pragma once

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
class IBOBaseVector;
class IItemIDProvider;
class IItemIDProviding;
}  // namespace Bo_ns

namespace Qvd_ns {

class IColorCode;
class IQVObject;
class IQVObjectVec;
class ITFTImportExportControl;

/// One colour palette (colour scheme) of the project: one colour code per colour id. The
/// palette with id 0 is the default palette, whose colour codes carry the names, preferred
/// flags and export ids of all palettes.
class IColorPalette
{
public:
    /// The colour ids a palette offers the user.
    static constexpr std::uint32_t FirstUserColorID = 32;
    static constexpr std::uint32_t LastUserColorID = 63;
    /// One of the 32 user ids stays free.
    static constexpr std::uint32_t UserColorSlots = 31;

    virtual ~IColorPalette() = default;

    virtual IQVObject* AsQVO() = 0;
    virtual Bo_ns::IItemIDProviding* GetItemIDProviding() = 0;
    /// The palette's colour codes, whose id space hands out the ids of new codes.
    virtual Bo_ns::IBOBaseVector* GetColors() = 0;
    virtual const Bo_ns::IBOBaseVector* GetColors() const = 0;
    /// Whether the id is one of the 27 built-in colours.
    virtual bool IsBuiltInColorID(std::uint32_t id) const = 0;
    /// Whether some colour code has an id that is not built in.
    virtual bool HasUserColors() const = 0;
    /// The colour codes with ids 32 to 63.
    virtual std::uint32_t CountUserColors() const = 0;
    /// 31 less the user colours, never below 0.
    virtual std::uint32_t GetFreeUserColorCount() const = 0;
    /// CRC-32 of the export id, else of the palette's colour values.
    virtual std::uint32_t GetExportHash() = 0;
    /// Sets the ARGB value of the colour code with the id; false when there is none or the
    /// value was not taken.
    virtual bool SetColor(std::uint32_t id, std::uint32_t argb) = 0;
    /// The ARGB value of the colour code with the id; 0 when there is none.
    virtual std::uint32_t GetColor(std::uint32_t id) const = 0;
    /// Takes the colours of another project's palette under the decisions of a TFT import.
    virtual bool MergeColors(IColorPalette& source, ITFTImportExportControl& control) = 0;
};

/// The colour palettes of the project's global data. Every palette holds the same colour
/// ids, so colours are added and deleted through the list only.
class IColorPalettes
{
public:
    virtual ~IColorPalettes() = default;

    /// The palettes as the vector that holds them, in their order.
    virtual Bo_ns::IBOBaseVector* AsBOBaseVector() = 0;
    virtual const Bo_ns::IBOBaseVector* AsBOBaseVector() const = 0;
    virtual IQVObjectVec* AsQVObjectVec() = 0;
    /// An empty list gets the palette "(Default)" with id 0, which is then selected.
    virtual void EnsureDefaultPalette() = 0;
    /// A new colour code at the end of every palette; the default palette's new one, null
    /// when it has none.
    virtual IColorCode* AddColor() = 0;
    /// Deletes the colour code with the id from every palette; true.
    virtual bool DeleteColor(std::uint32_t id) = 0;
    /// The palette with id 0; null when there is none.
    virtual IColorPalette* GetDefaultPalette() = 0;
    virtual const IColorPalette* GetDefaultPalette() const = 0;
    /// Makes every colour reference of the project resolve in the palette of the provider;
    /// none or the id 255 stand for the default palette.
    virtual void SelectPalette(Bo_ns::IItemIDProvider* provider) = 0;
    /// Takes another project's palettes under the decisions of a TFT import; true.
    virtual bool ImportPalettes(IColorPalettes& source, ITFTImportExportControl& control) = 0;
};

}  // namespace Qvd_ns
