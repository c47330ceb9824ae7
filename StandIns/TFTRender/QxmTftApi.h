#pragma once

#include <cstdint>

// What the program and the TFT render library agree on: the library's three entry points, the
// operation table of the off-screen renderers it hands out, and the element tree a renderer
// draws. Both sides include this header; nothing in it needs a toolkit.

namespace Qxm::Signalslot {

class ISignal;

/// The receiving end of a signal; the program implements it (TBaseSlot, TSlot).
class ISlot
{
public:
    /// Attaches to the signal once; answers the signal's attach result, 0 when already there.
    virtual std::int32_t Connect(ISignal* signal) = 0;
    virtual void Disconnect(ISignal* signal) = 0;
    virtual std::int32_t Invoke(std::int32_t a, std::int32_t b) = 0;
    /// Deletes the slot.
    virtual void Destroy() = 0;
    virtual ~ISlot() = default;
};

/// A signal of the renderer: it invokes every attached slot when it fires. A slot may detach
/// and destroy itself while it is being invoked.
class ISignal
{
public:
    virtual std::int32_t Attach(ISlot* slot) = 0;
    virtual void Detach(ISlot* slot) = 0;

protected:
    virtual ~ISignal() = default;
};

}  // namespace Qxm::Signalslot

namespace QxmTft {

class ITFTElem;

/// Element kinds beyond the control types 1 to 27.
constexpr std::int32_t TFT_KIND_RECT = 1000;
constexpr std::int32_t TFT_KIND_TEXT = 1001;
/// The picture kind, whose image settings take encoded image bytes.
constexpr std::int32_t TFT_KIND_PICTURE = 27;

/// The colour setter of an element; the slots used are 0, 2, 4, 101 and 102.
class ITFTElemColors
{
public:
    virtual void SetColor(std::uint32_t argb, std::int32_t slot) = 0;

protected:
    virtual ~ITFTElemColors() = default;
};

/// The text setter of an element: 8-bit text in code page 1252; a backslash separates lines.
class ITFTElemText
{
public:
    virtual void SetText(const char* text) = 0;

protected:
    virtual ~ITFTElemText() = default;
};

/// The per-kind settings objects. Their operations are numbered by the kind's own order; each
/// takes up to two numbers, and the clock's operation 0 also a text.
class ITFTElemSettings
{
public:
    virtual void Call(std::int32_t operation, std::int32_t a, std::int32_t b) = 0;
    virtual void CallText(std::int32_t operation, std::int32_t a, const char* text) = 0;

protected:
    virtual ~ITFTElemSettings() = default;
};

/// The picture's settings: the start of the encoded image in the caller's memory, which must
/// stay valid until the frame is drawn; no length is passed.
class ITFTElemImage
{
public:
    virtual void SetImageData(const void* data) = 0;

protected:
    virtual ~ITFTElemImage() = default;
};

/// Which settings object ElemSettings answers.
enum class TTFTSettingsKind : std::int32_t
{
    Meter,
    Clock,
    FilterGraph,
    Aux,
    ButtonList,
    DisplayButton,
    Compressor,
    Slider,
    ParameterDisplay,
    Encoder,
};

/// One element of the renderer's tree. Coordinates, sizes and depths are floats in view
/// units, relative to the parent; a larger depth lies in front. A getter of a sub-object may
/// answer null, and callers then skip that setting.
class ITFTElem
{
public:
    virtual void SetPosition(float x, float y) = 0;
    virtual void SetExtent(float width, float height) = 0;
    virtual float GetX() = 0;
    virtual float GetY() = 0;
    virtual float GetWidth() = 0;
    virtual float GetHeight() = 0;
    virtual void SetDepth(float depth) = 0;
    virtual ITFTElemColors* ElemColors() = 0;
    virtual ITFTElemText* ElemText() = 0;
    virtual void SetFontSize(float points) = 0;
    /// 4 centres the text on the element's position.
    virtual void SetAlignment(std::int32_t alignment) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetColorIsBackground(bool background) = 0;
    virtual void SetTextFactor(float factor) = 0;
    virtual ITFTElemImage* ElemImage() = 0;
    virtual ITFTElemSettings* ElemSettings(TTFTSettingsKind kind) = 0;
    /// Fires when the element is destroyed, before it goes.
    virtual Qxm::Signalslot::ISignal* DestroySignal() = 0;
    /// Destroys the element and its children; each first fires its destroy signal.
    virtual void ReleaseElem() = 0;

protected:
    virtual ~ITFTElem() = default;
};

/// Makes elements: a creator per kind, each taking the parent and answering the new element
/// or null.
class ITFTElemFactory
{
public:
    using TCreator = ITFTElem* (*)(ITFTElemFactory* factory, ITFTElem* parent);

    /// The creator of the kind; kinds without their own creator get the creator of kind 1.
    virtual TCreator CreatorOf(std::int32_t kind) = 0;

protected:
    virtual ~ITFTElemFactory() = default;
};

/// Kinds with a creator of their own; 16 is drawn as 10.
inline bool HasOwnCreator(std::int32_t kind)
{
    switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 8:
    case 9:
    case 10:
    case 16:
    case 12:
    case 13:
    case 14:
    case 17:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case TFT_KIND_RECT:
    case TFT_KIND_TEXT:
        return true;
    default:
        return false;
    }
}

/// The element of the kind made by the factory's creator for it, under the parent.
inline ITFTElem* CreateElementOfKind(ITFTElemFactory* factory, std::int32_t kind, ITFTElem* parent)
{
    if (!factory)
        return nullptr;
    const ITFTElemFactory::TCreator creator = factory->CreatorOf(HasOwnCreator(kind) ? kind : 1);
    return creator ? creator(factory, parent) : nullptr;
}

/// The element side of an off-screen renderer.
class ITFTRenderer
{
public:
    virtual void SetScale(float horizontal, float vertical) = 0;
    virtual void
    SetArea(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom) = 0;
    virtual void SetPaletteEntry(std::uint32_t argb, std::uint32_t number) = 0;
    virtual void CommitPalette() = 0;
    /// The top element, parent of elements created without one.
    virtual ITFTElem* RootElement() = 0;
    virtual ITFTElemFactory* ElementFactory() = 0;

protected:
    virtual ~ITFTRenderer() = default;
};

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
/// Slot 6: the renderer's element side, or null.
using TElementRendererOp = ITFTRenderer* (*)(TOffScreenRenderer* self);
/// Slot 21: the renderer's description, 8-bit text owned by the renderer.
using TDescriptionOp = const char* (*)(TOffScreenRenderer* self);

/// The operation table, slot by slot.
struct TOffScreenOps
{
    TInertOp Slot0;
    TResizeOp Resize;
    TInertOp Slots2To4[3];
    TRenderOp RenderAndCopy;
    TElementRendererOp GetElementRenderer;
    TInertOp Slots7To20[14];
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

inline ITFTRenderer* GetElementRenderer(TOffScreenRenderer* renderer)
{
    return renderer->Ops->GetElementRenderer ? renderer->Ops->GetElementRenderer(renderer)
                                             : nullptr;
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
