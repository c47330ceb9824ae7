#pragma once

#include <cstdint>

// What the program and the TFT render library agree on: the library's three entry points and
// the operation table of the off-screen renderers it hands out. Both sides include this
// header; nothing in it needs a toolkit.
namespace QxmTft {

/// CreateTFTOffScreen's flag for drawing without graphics hardware.
constexpr std::uint32_t TFT_FLAG_SOFTWARE = 0x4;

struct TOffScreenRenderer;

/// A slot the program never calls.
using TInertOp = void (*)(TOffScreenRenderer* self);
/// Slot 1: brings the renderer to the size.
using TResizeOp = void (*)(TOffScreenRenderer* self, std::int32_t width, std::int32_t height);
/// Slot 5: draws a frame and, with a target, copies it there as width × height 32-bit pixels,
/// rows top down. The caller sets the state to 0. Answers 0 for success.
using TRenderOp = std::uint32_t (*)(TOffScreenRenderer* self,
                                    std::uint32_t* target,
                                    std::uint32_t* state);
/// Slot 21: the renderer's description, 8-bit text owned by the renderer.
using TDescriptionOp = const char* (*)(TOffScreenRenderer* self);

/// The operation table, slot by slot.
struct TOffScreenOps
{
    TInertOp Slot0;
    TResizeOp Resize;
    TInertOp Slots2To4[3];
    TRenderOp RenderAndCopy;
    TInertOp Slots6To20[15];
    TDescriptionOp Description;
    TInertOp Slots22To23[2];
};

/// An off-screen renderer as the program sees it: its operation table comes first.
struct TOffScreenRenderer
{
    const TOffScreenOps* Ops;
};

inline void Resize(TOffScreenRenderer* renderer, std::int32_t width, std::int32_t height)
{
    renderer->Ops->Resize(renderer, width, height);
}

inline std::uint32_t
RenderAndCopy(TOffScreenRenderer* renderer, std::uint32_t* target, std::uint32_t* state)
{
    return renderer->Ops->RenderAndCopy(renderer, target, state);
}

inline const char* Description(TOffScreenRenderer* renderer)
{
    return renderer->Ops->Description(renderer);
}

}  // namespace QxmTft

// The library's entry points, looked up by these names.
extern "C" {
using TCreateTFTOffScreenFn = QxmTft::TOffScreenRenderer* (*)(std::int32_t width,
                                                              std::int32_t height,
                                                              std::uint32_t flags);
using TDestroyTFTWindowFn = void (*)(QxmTft::TOffScreenRenderer* renderer);
/// The path is UTF-16 text ending in a zero unit.
using TSetD3DCompilerDllFn = void (*)(const char16_t* path);
}
