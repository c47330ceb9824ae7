#pragma once

#include <Components/Controls/Graphics/Geometry.h>
#include <Components/Controls/Graphics/PaintBufferInfo.h>
#include <Platform/Text/UString.h>

#include <QImage>

#include <cstdint>

class QPainter;

namespace Controls {
class TCanvas;
}  // namespace Controls

namespace Basecontrol {

/// Draws the frames of one owner-drawn control into two layers and shows the finished one.
class IQXMBaseControlRender
{
public:
    virtual Platform::UString GetControlID() = 0;
    virtual void SetPaintInterval(std::uint32_t ms) = 0;
    /// A wait result: 0 signalled, 0x102 timed out.
    virtual std::uint32_t WaitRenderEvent() = 0;
    virtual void RequestPaint() = 0;
    /// Copies the finished layer into the painter; a null rectangle means the whole layer.
    virtual void Show(QPainter& destination, const Controls::TRect* rect) = 0;
    virtual void DoRender() = 0;
    virtual Controls::TCanvas* GetCanvas() = 0;
    virtual Qxmpaint_ns::TPaintBufferInfo* GetDrawBuffer() = 0;
    virtual int GetDrawBufferIndex() = 0;
    virtual void StopPainter() = 0;
    virtual void SetRenderFlag(std::uint32_t mask, bool set) = 0;
    virtual void ClearRenderFlags() = 0;
    virtual bool TestRenderFlag(std::uint32_t mask) = 0;
    /// An image of the layer's size for it to draw into.
    virtual QImage DoInitPaintBuffer(Qxmpaint_ns::TPaintBufferInfo& layer) = 0;
    virtual void PreparePaint() = 0;
    virtual bool BeforePaint() = 0;
    virtual void AfterPaint() = 0;
    virtual void Reserved18() = 0;
    virtual void Reserved19() = 0;
    virtual ~IQXMBaseControlRender() = default;
};

}  // namespace Basecontrol
