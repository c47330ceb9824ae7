#pragma once

// The stand-in's element tree: elements owned by their parent, the root owned by the tree,
// drawn with QPainter in a fixed order so a frame gives the same bytes on every run.

#include <StandIns/TFTRender/QxmTftApi.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QImage;
class QPainter;

namespace QxmTftStandIn {

class TElementTree;

/// The destroy signal of one element.
class TDestroySignal : public Qxm::Signalslot::ISignal
{
public:
    std::int32_t Attach(Qxm::Signalslot::ISlot* slot) override;
    void Detach(Qxm::Signalslot::ISlot* slot) override;
    /// Invokes each slot attached when it fires that is still attached when its turn comes.
    void Fire();

private:
    std::vector<Qxm::Signalslot::ISlot*> FSlots;
};

class TElement : public QxmTft::ITFTElem,
                 public QxmTft::ITFTElemColors,
                 public QxmTft::ITFTElemText,
                 public QxmTft::ITFTElemImage,
                 public QxmTft::ITFTElemSettings
{
public:
    TElement(TElementTree& tree, TElement* parent, std::int32_t kind, std::uint64_t order);
    ~TElement() override;

    void SetPosition(float x, float y) override;
    void SetExtent(float width, float height) override;
    float GetX() override { return FX; }
    float GetY() override { return FY; }
    float GetWidth() override { return FWidth; }
    float GetHeight() override { return FHeight; }
    void SetDepth(float depth) override { FDepth = depth; }
    QxmTft::ITFTElemColors* ElemColors() override { return this; }
    QxmTft::ITFTElemText* ElemText() override { return this; }
    void SetFontSize(float points) override { FFontSize = points; }
    void SetAlignment(std::int32_t alignment) override { FAlignment = alignment; }
    void SetVisible(bool visible) override { FVisible = visible; }
    void SetColorIsBackground(bool background) override { FColorIsBackground = background; }
    void SetTextFactor(float factor) override { FTextFactor = factor; }
    QxmTft::ITFTElemImage* ElemImage() override;
    QxmTft::ITFTElemSettings* ElemSettings(QxmTft::TTFTSettingsKind kind) override;
    Qxm::Signalslot::ISignal* DestroySignal() override { return &FDestroySignal; }
    void ReleaseElem() override;

    void SetColor(std::uint32_t argb, std::int32_t slot) override { FColors[slot] = argb; }
    void SetText(const char* text) override { FText = text ? text : ""; }
    void SetImageData(const void* data) override { FImage = data; }
    void Call(std::int32_t, std::int32_t, std::int32_t) override {}
    void CallText(std::int32_t, std::int32_t, const char*) override {}

    TElement* Parent() const { return FParent; }
    void Adopt(std::unique_ptr<TElement> child);
    std::unique_ptr<TElement> Take(TElement* child);
    /// Fires the destroy signals of the element and of everything below it, the element first.
    void FireAll();
    bool HasChildren() const { return !FChildren.empty(); }
    /// Draws the element at its parent's origin (pixels): children of negative depth behind
    /// it, the others in front, by depth and then in creation order.
    void Draw(QPainter& painter, float originX, float originY, float scaleX, float scaleY) const;

private:
    void DrawSelf(QPainter& painter, float left, float top, float scaleX, float scaleY) const;
    void DrawText(QPainter& painter, float left, float top, float scaleX, float scaleY) const;
    std::uint32_t Color(std::int32_t slot) const;

    TElementTree& FTree;
    TElement* FParent;
    std::int32_t FKind;
    std::uint64_t FOrder;
    float FX = 0;
    float FY = 0;
    float FWidth = 0;
    float FHeight = 0;
    float FDepth = 0;
    float FFontSize = 9;
    std::int32_t FAlignment = 0;
    bool FVisible = true;
    bool FColorIsBackground = false;
    float FTextFactor = 1;
    std::map<std::int32_t, std::uint32_t> FColors;
    std::string FText;
    const void* FImage = nullptr;
    TDestroySignal FDestroySignal;
    std::vector<std::unique_ptr<TElement>> FChildren;
};

/// The renderer's element side: the root, the factory and the palette.
class TElementTree : public QxmTft::ITFTRenderer, public QxmTft::ITFTElemFactory
{
public:
    TElementTree();
    ~TElementTree() override;

    void SetScale(float horizontal, float vertical) override;
    void SetArea(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void SetPaletteEntry(std::uint32_t argb, std::uint32_t number) override;
    void CommitPalette() override {}
    QxmTft::ITFTElem* RootElement() override { return FRoot.get(); }
    QxmTft::ITFTElemFactory* ElementFactory() override { return this; }
    TCreator CreatorOf(std::int32_t kind) override;

    /// A new element under the parent (the root without one).
    TElement* Create(QxmTft::ITFTElem* parent, std::int32_t kind);
    /// Fires the destroy signals of the element's subtree, then frees it; the root stays.
    void Release(TElement* element);
    /// True once an element was made: until then the stand-in draws its fixed picture.
    bool IsEmpty() const { return !FRoot->HasChildren(); }
    void Draw(QImage& frame) const;

private:
    std::unique_ptr<TElement> FRoot;
    std::uint64_t FNextOrder = 1;
    float FScaleX = 1;
    float FScaleY = 1;
    std::map<std::uint32_t, std::uint32_t> FPalette;
};

}  // namespace QxmTftStandIn
