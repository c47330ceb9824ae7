#pragma once

namespace Qvlogic_ns {

/// The zoom of a TFT view's design surface, as the view-elements controller changes it
/// without knowing the toolkit.
class ITFTZoomSurface
{
public:
    virtual ~ITFTZoomSurface() = default;

    virtual double GetZoom() const = 0;
    /// The surface clamps the zoom to its own range.
    virtual void SetZoom(double zoom) = 0;
    /// The pixels per inch of the screen the surface is shown on.
    virtual double GetPixelsPerInch() const = 0;
};

}  // namespace Qvlogic_ns
