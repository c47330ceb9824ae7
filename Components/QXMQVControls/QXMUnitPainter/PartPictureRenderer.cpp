/*
 * Draws a part off screen with a unit painter and hands the picture back as a bitmap. Setup fixes
 * the image size, background and view options, SetPartView picks the part and records whether
 * there is anything to draw, and PaintTo turns both into an image. PaintTo gives null until a part
 * view has been accepted.
 */
#include "PartPictureRenderer.h"

#include "UnitPainter.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMQVLogic/QVControls/CtrlHWPartsTree.h>

#include <QImage>
#include <QPainter>

namespace Qvd_ns {

TQXMPartPictureRenderer::TQXMPartPictureRenderer()
    : FPainter(Basecontrol::TQXMBaseControl::Create<TQXMUnitPainter>())
{
    // Scroll bars would take their width off the picture, and nobody scrolls it.
    FPainter->SetScrollbarsEnabled(false);
    // Passes FSetup to itself, so the painter starts with the default size and colours before a
    // caller sets any.
    Setup(FSetup);
}

TQXMPartPictureRenderer::~TQXMPartPictureRenderer() = default;

void TQXMPartPictureRenderer::Setup(const Qvlogic_ns::TPartPictureSetup& setup)
{
    FSetup = setup;
    FPainter->SetBackgroundColor(setup.BackgroundColor);
    FPainter->SetBounds(0, 0, setup.Width, setup.Height);
    FPainter->SetScreenScale(static_cast<float>(setup.ScreenScale));
    FPainter->SetCenterViewOn(setup.CenterView);
    FPainter->SetFitToView(setup.FitToView);
}

void TQXMPartPictureRenderer::SetDataBase(Bo_ns::IHWInfoDB* database)
{
    FPainter->SetDataBase(database);
}

bool TQXMPartPictureRenderer::SetPartView(Hwinfo_ns::IHWPartInfo* part, double factor)
{
    // A null part skips the painter, which keeps its former view; the cleared flag is what stops
    // PaintTo from drawing that old part.
    FViewShown = part
                 && FPainter->SetPartView(nullptr, part, FSetup.FitToView, {0, 0},
                                          static_cast<float>(factor), PictureViewType);
    return FViewShown;
}

std::shared_ptr<Platform::Ui::IBitmap> TQXMPartPictureRenderer::PaintTo(std::int32_t x,
                                                                        std::int32_t y)
{
    if (!FViewShown || FSetup.Width <= 0 || FSetup.Height <= 0)
        return nullptr;
    QImage image(FSetup.Width, FSetup.Height, QImage::Format_RGB32);
    // The tree leaves the background colour out, so what the view does not cover must be it
    // exactly, whatever the painter's transparency.
    image.fill(Platform::Ui::ColorToARGB(FSetup.BackgroundColor));
    {
        // This block ends the QPainter before the image is moved out: a paint device must not
        // change hands while a painter is active on it.
        QPainter painter(&image);
        Controls::TCanvas canvas(painter);
        FPainter->PaintTo(x, y, nullptr, canvas);
    }
    return std::make_shared<PlatformQt::TQtBitmap>(std::move(image));
}

void InstallPartPictureRenderer()
{
    Qvlogic_ns::TCtrlHWPartsTree::SetPictureRendererFactory(
        [] { return std::make_unique<TQXMPartPictureRenderer>(); });
}

void UninstallPartPictureRenderer()
{
    Qvlogic_ns::TCtrlHWPartsTree::SetPictureRendererFactory(nullptr);
}

}  // namespace Qvd_ns
