#pragma once

#include <Components/Controls/BaseControl/BaseControlRenderer.h>
#include <StandIns/TFTRender/QxmTftApi.h>

namespace Qxmsvc_ogl {
class IQXMServiceOpenGL;
}
namespace Qxmutil_ns {
class IQXMAppService;
}

namespace Basecontrol {

/// A renderer whose frames the TFT render library draws: after the control's own drawing
/// the library's off-screen renderer copies its image into the draw layer, then the layers
/// swap. Without the TFT render service it draws no frames.
class TQXMBaseControlRenderGL : public TQXMBaseControlRenderer
{
public:
    TQXMBaseControlRenderGL(IQXMBaseControl* control, bool threaded);
    ~TQXMBaseControlRenderGL() override;

    /// An image over pixels the layer keeps, which the library writes into.
    QImage DoInitPaintBuffer(Qxmpaint_ns::TPaintBufferInfo& layer) override;
    /// True when the layer is ready and there is an off-screen renderer, brought to its size.
    bool BeforePaint() override;
    void AfterPaint() override;

    QxmTft::TOffScreenRenderer* GetOffScreenRenderer() const { return FOffScreen; }
    /// The off-screen renderer's element side; null without a renderer or when it has none.
    QxmTft::ITFTRenderer* GetTFTRenderer() const
    {
        return FOffScreen ? QxmTft::GetElementRenderer(FOffScreen) : nullptr;
    }

private:
    QxmTft::TOffScreenRenderer* FOffScreen = nullptr;
    Qxmsvc_ogl::IQXMServiceOpenGL* FOpenGL = nullptr;
    Qxmutil_ns::IQXMAppService* FService = nullptr;
};

}  // namespace Basecontrol
