/*
 * Draws a control's frames with an off-screen renderer that comes from the OpenGL service, on top
 * of the two-layer scheme of the base renderer. The constructor fetches the service and the
 * off-screen renderer, and the destructor gives them back in reverse order. In each frame
 * BeforePaint brings the off-screen renderer to the layer's size, the control draws, and
 * AfterPaint copies the result into the layer's own pixels before the base swaps the layers.
 */
#include <Components/Controls/BaseControl/BaseControlRenderGL.h>
#include <QXMInstaller/Services/QXMServiceOpenGL.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <new>

namespace Basecontrol {

using Qxminfo_ns::LogMessage;

namespace {

constexpr std::uint32_t LogGLPaintError = 0x402;
constexpr std::uint32_t LogRenderInfo = 0x404;

}  // namespace

TQXMBaseControlRenderGL::TQXMBaseControlRenderGL(IQXMBaseControl* control, bool threaded)
    : TQXMBaseControlRenderer(control, threaded)
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (!app)
        return;
    // The service is kept apart from its cast interface, so the destructor can release it even
    // when the cast yields null.
    FService = app->GetService(Qxmsvc_ogl::ClassID_TQXMServiceOpenGL, true);
    FOpenGL = dynamic_cast<Qxmsvc_ogl::IQXMServiceOpenGL*>(FService);
    if (!FOpenGL)
        return;
    // One by one pixel is just a start; BeforePaint resizes it before a frame is drawn.
    FOffScreen = FOpenGL->CreateTFTOffScreen(1, 1);
    if (FOffScreen)
        LogMessage(LogRenderInfo, u"OpenGL Renderer: %S",
                   std::string(QxmTft::Description(FOffScreen)));
}

TQXMBaseControlRenderGL::~TQXMBaseControlRenderGL()
{
    // The render thread uses FOffScreen in BeforePaint and AfterPaint, so it must have ended
    // before the renderer is destroyed. The base destructor would stop it too late.
    StopPainter();
    if (FService) {
        if (FOpenGL && FOffScreen)
            FOpenGL->DestroyTFTWindow(FOffScreen);
        FOffScreen = nullptr;
        if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp())
            (void)app->ReleaseService(FService, Qxmsvc_ogl::ClassID_TQXMServiceOpenGL);
    }
}

QImage TQXMBaseControlRenderGL::DoInitPaintBuffer(Qxmpaint_ns::TPaintBufferInfo& layer)
{
    const std::int32_t width = layer.Description.Width;
    const std::int32_t height = layer.Description.Height;
    // One zeroed 32-bit element per pixel: 200 x 100 takes 20000 elements, or 80000 bytes with
    // rows of 800. A failed allocation gives null instead of throwing, and the null image returned
    // then makes the base skip the frame.
    layer.OwnPixels.reset(
        new (std::nothrow)
            std::uint32_t[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)]());
    layer.PixelBits = layer.OwnPixels.get();
    if (!layer.PixelBits) {
        LogMessage(LogGLPaintError,
                   u"TQXMBaseControlRenderGL::DoInitPaintBuffer(0x%08x) Failed! "
                   u"Buffer(0x%08x)-ID(%i)",
                   static_cast<const void*>(this), static_cast<const void*>(&layer), layer.Id);
        return QImage();
    }
    // The image borrows these pixels and does not free them, so OwnPixels must outlive it.
    return QImage(reinterpret_cast<uchar*>(layer.PixelBits), width, height, width * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

bool TQXMBaseControlRenderGL::BeforePaint()
{
    // The base goes first because it brings the layer's Description up to date, which the resize
    // reads.
    const bool ready = TQXMBaseControlRenderer::BeforePaint();
    if (FOffScreen) {
        const Qxmpaint_ns::TPaintBufferInfo& layer = *GetDrawBuffer();
        QxmTft::Resize(FOffScreen, layer.Description.Width, layer.Description.Height);
    }
    return ready && FOffScreen;
}

void TQXMBaseControlRenderGL::AfterPaint()
{
    if (FOffScreen) {
        // The library writes the pixels itself: nothing may paint on them meanwhile.
        EndCanvas();
        Qxmpaint_ns::TPaintBufferInfo& layer = *GetDrawBuffer();
        const std::uint32_t size = static_cast<std::uint32_t>(layer.Description.Width)
                                   * static_cast<std::uint32_t>(layer.Description.Height)
                                   * layer.Description.BitCount / 8;
        std::uint32_t state = 0;
        // The first call passes no pixel buffer; the copy into the layer follows if it reports 0.
        std::uint32_t status = QxmTft::RenderAndCopy(FOffScreen, nullptr, &state);
        if (status != 0) {
            LogMessage(LogGLPaintError,
                       u"TQXMBaseControlRenderGL::AfterPaint !!!! ERROR-State(%u). Buffer-ID(%i) "
                       u"Size(%u)",
                       status, layer.Id, size);
        } else {
            state = 0;
            status = QxmTft::RenderAndCopy(FOffScreen, layer.PixelBits, &state);
            if (status != 0)
                LogMessage(LogGLPaintError,
                           u"TQXMBaseControlRenderGL::AfterPaint -> Got invalid State(%u). "
                           u"Buffer-ID(%i) Size(%u)",
                           status, layer.Id, size);
        }
    }
    // Comes last because it swaps the layers, after which GetDrawBuffer would name the other one.
    // It runs whatever the status was.
    TQXMBaseControlRenderer::AfterPaint();
}

}  // namespace Basecontrol
