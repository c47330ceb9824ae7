/*
 * Implements the renderer, its element factory and its elements in memory. Root owns the whole
 * tree through the Children vectors, while raw pointers serve for the way up and for callers. An
 * element is made in two steps: CreatorOf notes the wanted kind and returns Create, which then
 * appends an element of the kind asked for last. A release runs the other way: the destroy signals
 * fire from the released element downwards, and after that the parent drops the element with
 * everything below it.
 */
#pragma once

// A renderer element side that keeps its elements as plain records, so tests read what a
// drawer set on each element and see the destroy notifications the real library sends.

#include <StandIns/TFTRender/QxmTftApi.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

class TRecordingTFTRenderer;

// Holds plain pointers to slots it does not own; a slot has to be detached before it goes away.
// The counters record calls, including a Detach of a slot that was not attached.
class TRecordingSignal : public Qxm::Signalslot::ISignal
{
public:
    std::int32_t Attach(Qxm::Signalslot::ISlot* slot) override
    {
        ++Attaches;
        // Duplicates are not filtered, so a slot attached twice is listed twice; Detach removes
        // both entries at once.
        Slots.push_back(slot);
        return 1;
    }
    void Detach(Qxm::Signalslot::ISlot* slot) override
    {
        ++Detaches;
        Slots.erase(std::remove(Slots.begin(), Slots.end(), slot), Slots.end());
    }
    void Fire()
    {
        // A slot may detach itself or others while it runs, which would invalidate iterators into
        // Slots, so the loop walks over a copy.
        const std::vector<Qxm::Signalslot::ISlot*> attached = Slots;
        // The copy can hold slots that have gone meanwhile. If the first slot detaches the second,
        // the search in the live list keeps the second from being called.
        for (Qxm::Signalslot::ISlot* slot : attached)
            if (std::find(Slots.begin(), Slots.end(), slot) != Slots.end())
                slot->Invoke(0, 0);
    }

    std::vector<Qxm::Signalslot::ISlot*> Slots;
    int Attaches = 0;
    int Detaches = 0;
};

// One object plays every sub-interface: the accessors return the element itself, so the pointers
// they give end with the element.
class TRecordingElem : public QxmTft::ITFTElem,
                       public QxmTft::ITFTElemColors,
                       public QxmTft::ITFTElemText,
                       public QxmTft::ITFTElemSettings,
                       public QxmTft::ITFTElemImage
{
public:
    // Stores the links only; entering the element into the parent's Children is left to Create.
    TRecordingElem(TRecordingTFTRenderer& renderer, TRecordingElem* parent, std::int32_t kind)
        : Renderer(renderer)
        , Parent(parent)
        , Kind(kind)
    {}
    ~TRecordingElem() override = default;

    void SetPosition(float x, float y) override
    {
        X = x;
        Y = y;
    }
    void SetExtent(float width, float height) override
    {
        Width = width;
        Height = height;
    }
    float GetX() override { return X; }
    float GetY() override { return Y; }
    float GetWidth() override { return Width; }
    float GetHeight() override { return Height; }
    void SetDepth(float depth) override { Depth = depth; }
    QxmTft::ITFTElemColors* ElemColors() override { return this; }
    QxmTft::ITFTElemText* ElemText() override { return this; }
    void SetFontSize(float points) override { FontSize = points; }
    void SetAlignment(std::int32_t alignment) override { Alignment = alignment; }
    void SetVisible(bool visible) override { Visible = visible; }
    void SetColorIsBackground(bool background) override { ColorIsBackground = background; }
    void SetTextFactor(float factor) override { TextFactor = factor; }
    // Kind 27 alone has an image side; callers get null for other kinds.
    QxmTft::ITFTElemImage* ElemImage() override { return Kind == 27 ? this : nullptr; }
    /// Only control kinds have settings; every call lands in Calls as "op(a,b)" or
    /// "op(a,'text')".
    QxmTft::ITFTElemSettings* ElemSettings(QxmTft::TTFTSettingsKind kind) override
    {
        // Noted even when the answer below is null, so a test can see what was asked for. The root
        // with kind 0 and elements of kind 1000 have no settings.
        SettingsKind = kind;
        return Kind >= 1 && Kind < 1000 ? this : nullptr;
    }
    void Call(std::int32_t op, std::int32_t a, std::int32_t b) override
    {
        // For example, Call(3, 1, 2) is recorded as "3(1,2)".
        Calls.push_back(std::to_string(op) + "(" + std::to_string(a) + "," + std::to_string(b)
                        + ")");
    }
    void CallText(std::int32_t op, std::int32_t a, const char* text) override
    {
        Calls.push_back(std::to_string(op) + "(" + std::to_string(a) + ",'" + text + "')");
    }
    void SetImageData(const void* data) override
    {
        // Keeps the pointer and not the data, so Image is good for comparing addresses and is
        // valid only while the caller keeps the data.
        Image = data;
        ++ImageSets;
    }
    Qxm::Signalslot::ISignal* DestroySignal() override { return &Signal; }
    // Defined at the end of the header, because the renderer is still an incomplete type here.
    void ReleaseElem() override;
    void SetColor(std::uint32_t argb, std::int32_t slot) override { Colors[slot] = argb; }
    void SetText(const char* text) override { Text = text; }

    // Gives 0 for a slot that was never set, which cannot be told from a slot set to 0.
    std::uint32_t Color(std::int32_t slot) const
    {
        const auto it = Colors.find(slot);
        return it == Colors.end() ? 0 : it->second;
    }

    TRecordingTFTRenderer& Renderer;
    // Null for the root alone, since Create always records an owner.
    TRecordingElem* Parent;
    std::int32_t Kind;
    float X = 0, Y = 0, Width = 0, Height = 0, Depth = 0, FontSize = 0;
    std::int32_t Alignment = 0;
    bool Visible = true;
    std::map<std::int32_t, std::uint32_t> Colors;
    std::string Text;
    bool ColorIsBackground = false;
    float TextFactor = 0;
    std::vector<std::string> Calls;
    QxmTft::TTFTSettingsKind SettingsKind{};
    const void* Image = nullptr;
    int ImageSets = 0;
    TRecordingSignal Signal;
    // Owns the elements below; erasing an entry destroys that whole subtree.
    std::vector<std::unique_ptr<TRecordingElem>> Children;
};

class TRecordingTFTRenderer : public QxmTft::ITFTRenderer, public QxmTft::ITFTElemFactory
{
public:
    TRecordingTFTRenderer()
        : Root(*this, nullptr, 0)
    {}
    ~TRecordingTFTRenderer() override = default;

    // Records the horizontal factor and ignores the vertical one.
    void SetScale(float horizontal, float) override { Scale = horizontal; }
    void SetArea(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { ++Areas; }
    void SetPaletteEntry(std::uint32_t argb, std::uint32_t number) override
    {
        Palette[number] = argb;
    }
    void CommitPalette() override { ++Commits; }
    QxmTft::ITFTElem* RootElement() override { return &Root; }
    QxmTft::ITFTElemFactory* ElementFactory() override { return this; }
    // The creator receives no kind, so the kind is remembered here. Creators must be used straight
    // away: after CreatorOf(1) and CreatorOf(27), both would make an element of kind 27.
    TCreator CreatorOf(std::int32_t kind) override
    {
        AskedKinds.push_back(kind);
        return &Create;
    }

    static QxmTft::ITFTElem* Create(QxmTft::ITFTElemFactory* factory, QxmTft::ITFTElem* parent)
    {
        auto& self = *static_cast<TRecordingTFTRenderer*>(factory);
        // Tested before the parent is touched, so a refused creation changes nothing in the tree.
        if (self.Refuse)
            return nullptr;
        // The parent must be a non-null TRecordingElem; an element for the top level is created
        // with RootElement() as its parent.
        auto* owner = static_cast<TRecordingElem*>(parent);
        owner->Children.push_back(
            std::make_unique<TRecordingElem>(self, owner, self.AskedKinds.back()));
        ++self.Created;
        // The pointer stays valid when Children grows, because the vector moves the unique_ptrs
        // and not the elements.
        return owner->Children.back().get();
    }

    void Release(TRecordingElem* element)
    {
        // The signals have to fire first, because the erase below destroys the element together
        // with its Signal. For the root, which has no parent, firing is all that happens and its
        // children stay.
        FireAll(*element);
        if (element->Parent) {
            auto& siblings = element->Parent->Children;
            siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                          [element](const auto& c) { return c.get() == element; }),
                           siblings.end());
        }
    }
    // Goes from the parent down to the children and relies on the slots leaving the Children
    // vectors unchanged during the walk.
    static void FireAll(TRecordingElem& element)
    {
        element.Signal.Fire();
        for (const auto& child : element.Children)
            FireAll(*child);
    }
    // Counts all descendants without the element itself: a root with one child that has two
    // children gives 3.
    static std::size_t CountBelow(const TRecordingElem& element)
    {
        std::size_t count = element.Children.size();
        for (const auto& child : element.Children)
            count += CountBelow(*child);
        return count;
    }

    TRecordingElem Root;
    std::vector<std::int32_t> AskedKinds;
    std::map<std::uint32_t, std::uint32_t> Palette;
    float Scale = 0;
    int Areas = 0;
    int Commits = 0;
    int Created = 0;
    bool Refuse = false;
};

// Destroys this element unless it is the root, so nothing may use it after the call. It is inline
// because several test sources include the header.
inline void TRecordingElem::ReleaseElem()
{
    Renderer.Release(this);
}

}  // namespace Testing
