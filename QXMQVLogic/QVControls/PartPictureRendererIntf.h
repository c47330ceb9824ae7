#pragma once

#include <Platform/Ui/ColorValues.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class IHWInfoDB;
}  // namespace Bo_ns

namespace Hwinfo_ns {
class IHWPartInfo;
}  // namespace Hwinfo_ns

namespace Platform::Ui {
class IBitmap;
}  // namespace Platform::Ui

namespace Qvlogic_ns {

/// How the parts tree has its part pictures drawn: an off-screen unit painter, set up once,
/// that shows one part's view at a time and paints it into a picture of its size.
struct TPartPictureSetup
{
    std::int32_t Width = 60;
    std::int32_t Height = 120;
    /// Also the colour the tree's picture list leaves out.
    Platform::Ui::TColor BackgroundColor = 0;
    bool CenterView = true;
    bool FitToView = true;
    double ScreenScale = 1.0;
};

/// The off-screen painter behind the parts tree's pictures, implemented over the unit painter
/// by the toolkit's layer. Main thread only.
class IQXMPartPictureRenderer
{
public:
    virtual ~IQXMPartPictureRenderer() = default;

    virtual void Setup(const TPartPictureSetup& setup) = 0;
    /// The database the part views are built from; null for none.
    virtual void SetDataBase(Bo_ns::IHWInfoDB* database) = 0;
    /// Shows the part's view at the factor; false when the database has no view of it.
    virtual bool SetPartView(Hwinfo_ns::IHWPartInfo* part, double factor) = 0;
    /// The view shown last, painted at the offset into a picture of the set-up size filled
    /// with the background colour; null when nothing is shown.
    virtual std::shared_ptr<Platform::Ui::IBitmap> PaintTo(std::int32_t x, std::int32_t y) = 0;
};

}  // namespace Qvlogic_ns
