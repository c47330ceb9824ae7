// The TFT render stand-in: a software renderer that draws its element tree, or one fixed
// picture while the tree is empty, the same bytes on every run, so that tests can compare what
// reaches the screen.

#include <StandIns/TFTRender/QxmTftApi.h>
#include <StandIns/TFTRender/StandInElements.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using QxmTft::TOffScreenOps;
using QxmTft::TOffScreenRenderer;

constexpr std::uint32_t LogFlags = 0x404;

}  // namespace

// The program's trace log: the program file exports it, and the loader binds this weak
// reference to it; without one it stays null and the stand-in is silent.
extern "C" [[gnu::weak]] void
QIFF_Log(const char16_t* tag, std::uint32_t flags, const char16_t* text);

namespace {

void Log(const std::string& text)
{
    if (!QIFF_Log)
        return;
    const std::u16string wide(text.begin(), text.end());
    QIFF_Log(u"QXMTFT", LogFlags, wide.c_str());
}

// The status a frame answers: 0, or the scenario's QXM_TFT_STATUS.
std::uint32_t ScenarioStatus()
{
    const char* value = std::getenv("QXM_TFT_STATUS");
    if (!value || !*value)
        return 0;
    return static_cast<std::uint32_t>(std::strtoul(value, nullptr, 0));
}

struct TStandInRenderer : TOffScreenRenderer
{
    std::uint32_t Flags = 0;
    QImage Frame;
    std::string Text;
    QxmTftStandIn::TElementTree Elements;
};

TStandInRenderer* Self(TOffScreenRenderer* renderer)
{
    return static_cast<TStandInRenderer*>(renderer);
}

void Inert(TOffScreenRenderer*)
{}

void ResizeOp(TOffScreenRenderer* renderer, std::int32_t width, std::int32_t height)
{
    TStandInRenderer* self = Self(renderer);
    if (width < 1 || height < 1)
        width = height = 1;
    if (self->Frame.width() != width || self->Frame.height() != height)
        self->Frame = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
}

// Four quadrants in fixed colours inside a 1-pixel frame.
void Draw(QImage& frame)
{
    const int w = frame.width();
    const int h = frame.height();
    const int halfW = w / 2;
    const int halfH = h / 2;
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(0, 0, halfW, halfH, QColor(0xC0, 0x20, 0x20));
    painter.fillRect(halfW, 0, w - halfW, halfH, QColor(0x20, 0xA0, 0x20));
    painter.fillRect(0, halfH, halfW, h - halfH, QColor(0x20, 0x40, 0xC0));
    painter.fillRect(halfW, halfH, w - halfW, h - halfH, QColor(0xE0, 0xC0, 0x20));
    painter.setPen(QColor(0xFF, 0xFF, 0xFF));
    painter.drawRect(0, 0, w - 1, h - 1);
}

std::uint32_t
RenderAndCopyOp(TOffScreenRenderer* renderer, std::uint32_t* target, std::uint32_t* /*state*/)
{
    TStandInRenderer* self = Self(renderer);
    const std::uint32_t status = ScenarioStatus();
    if (status != 0)
        return status;
    if (!target) {
        if (self->Elements.IsEmpty())
            Draw(self->Frame);
        else
            self->Elements.Draw(self->Frame);
        return 0;
    }
    for (int y = 0; y < self->Frame.height(); ++y)
        std::memcpy(target + static_cast<std::size_t>(y) * self->Frame.width(),
                    self->Frame.constScanLine(y),
                    static_cast<std::size_t>(self->Frame.width()) * 4);
    return 0;
}

QxmTft::ITFTRenderer* ElementRendererOp(TOffScreenRenderer* renderer)
{
    return &Self(renderer)->Elements;
}

const char* DescriptionOp(TOffScreenRenderer* renderer)
{
    return Self(renderer)->Text.c_str();
}

const TOffScreenOps Operations = {
    Inert,
    ResizeOp,
    {Inert, Inert, Inert},
    RenderAndCopyOp,
    ElementRendererOp,
    {Inert, Inert, Inert, Inert, Inert, Inert, Inert, Inert, Inert, Inert, Inert, Inert, Inert,
     Inert},
    DescriptionOp,
    {Inert, Inert},
};

std::string CompilerPath;

}  // namespace

extern "C" {

[[gnu::visibility("default")]] TOffScreenRenderer*
CreateTFTOffScreen(std::int32_t width, std::int32_t height, std::uint32_t flags)
{
    if (width < 1 || height < 1)
        return nullptr;
    auto* renderer = new TStandInRenderer;
    renderer->Ops = &Operations;
    renderer->Flags = flags;
    ResizeOp(renderer, width, height);
    char text[96];
    std::snprintf(text, sizeof text, "QXMTFT stand-in renderer, Flags(0x%08x)", flags);
    renderer->Text = text;
    Log("CreateTFTOffScreen " + renderer->Text);
    return renderer;
}

[[gnu::visibility("default")]] void DestroyTFTWindow(TOffScreenRenderer* renderer)
{
    delete static_cast<TStandInRenderer*>(renderer);
}

#ifndef QXM_TFT_INCOMPLETE
// The stand-in compiles nothing: it only keeps the path it is told.
[[gnu::visibility("default")]] void SetD3DCompilerDll(const char16_t* path)
{
    CompilerPath.clear();
    for (const char16_t* p = path; p && *p; ++p)
        CompilerPath.push_back(*p < 0x80 ? static_cast<char>(*p) : '?');
    Log("SetD3DCompilerDll(" + CompilerPath + ")");
}
#endif
}
