#pragma once

#include <cstdint>

namespace Qvd_ns {

class IKey;
class ITFTImportExportControl;
class ITFTView;

/// A rectangle of raster cells of a TFT view; right and bottom lie just outside it.
struct TTFTRect
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(std::int32_t x, std::int32_t y) const
    {
        return Left <= x && x < Right && Top <= y && y < Bottom;
    }
    friend bool operator==(const TTFTRect&, const TTFTRect&) = default;
};

/// A raster cell of a TFT view.
struct TTFTPoint
{
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

/// A control on a TFT view. As a key carrier it may hold a key list and shows one key.
/// The layout operations answer as a control without a place on the raster would, for the
/// controls that have none.
class ITFTControl
{
public:
    virtual ~ITFTControl() = default;

    /// The view the control belongs to; null when it is on none.
    virtual ITFTView* GetView() = 0;
    virtual bool HasKeyList() const = 0;
    /// The key list's entry for the key number; false when the list has none.
    virtual bool GetKeyListEntry(std::uint32_t keyNumber, std::uint32_t& entry) const = 0;
    /// The key the control shows; null when it shows none.
    virtual IKey* GetShownKey() = 0;
    /// The element type ("ElemType"): 7 an automatic display, 14 an up/down element, 19 a
    /// button list, 4, 22 and 23 the meters, and so on.
    virtual std::uint32_t GetElemType() const = 0;

    /// The control's rectangle; kind 0 is its place on the raster.
    virtual TTFTRect GetRect(std::int32_t /*kind*/) const { return {}; }
    virtual bool IntersectsRect(const TTFTRect& /*rect*/) const { return false; }
    virtual void SetPosition(std::int32_t /*left*/, std::int32_t /*top*/) {}
    virtual void SetSize(std::int32_t /*width*/, std::int32_t /*height*/) {}
    /// Whether the control fits a raster scaled from the old to the new sizes; the flags
    /// are cleared by a control that does not fit or whose size would be invalid.
    virtual bool CanScale(std::int32_t /*oldWidth*/,
                          std::int32_t /*newWidth*/,
                          std::int32_t /*oldHeight*/,
                          std::int32_t /*newHeight*/,
                          bool& /*fits*/,
                          bool& /*sizeValid*/)
    {
        return true;
    }
    /// True when the rectangle changed.
    virtual bool ScaleRect(std::int32_t /*oldWidth*/,
                           std::int32_t /*newWidth*/,
                           std::int32_t /*oldHeight*/,
                           std::int32_t /*newHeight*/,
                           bool /*always*/,
                           bool /*scaleFarEdges*/)
    {
        return false;
    }
    /// Takes over the button of data older than 7.99, whose logic addresses start at base.
    virtual void AssignButton(std::uint16_t /*base*/) {}
    /// Takes over an exported control under the decisions of the import run; while the run
    /// analyses, the control only records its elements there.
    virtual void ImportFrom(ITFTControl& /*source*/, ITFTImportExportControl& /*control*/) {}
    /// The key the control carries; null without one.
    virtual IKey* GetKey() { return nullptr; }
};

}  // namespace Qvd_ns
