#pragma once

#include <QXMQVLogic/QVControls/PartPictureRendererIntf.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class TQXMUnitPainter;

/// The parts tree's pictures drawn by a unit painter that is never shown: it is sized to the
/// picture and paints straight into an image, so the tree's rows get what the painter would
/// show at that size. Main thread only.
class TQXMPartPictureRenderer : public Qvlogic_ns::IQXMPartPictureRenderer
{
public:
    /// The part's front view, as the painter shows a bare part.
    static constexpr std::uint32_t PictureViewType = 1;

    TQXMPartPictureRenderer();
    ~TQXMPartPictureRenderer() override;
    TQXMPartPictureRenderer(const TQXMPartPictureRenderer&) = delete;
    TQXMPartPictureRenderer& operator=(const TQXMPartPictureRenderer&) = delete;

    void Setup(const Qvlogic_ns::TPartPictureSetup& setup) override;
    void SetDataBase(Bo_ns::IHWInfoDB* database) override;
    bool SetPartView(Hwinfo_ns::IHWPartInfo* part, double factor) override;
    std::shared_ptr<Platform::Ui::IBitmap> PaintTo(std::int32_t x, std::int32_t y) override;

    TQXMUnitPainter& GetPainter() { return *FPainter; }

private:
    Qvlogic_ns::TPartPictureSetup FSetup;
    std::unique_ptr<TQXMUnitPainter> FPainter;
    bool FViewShown = false;
};

/// Gives every parts tree made afterwards its pictures through TQXMPartPictureRenderer. The
/// program calls it once at start, GUI tests in their set-up. Main thread only.
void InstallPartPictureRenderer();
/// Trees made afterwards show no pictures.
void UninstallPartPictureRenderer();

}  // namespace Qvd_ns
