#pragma once

#include <StandIns/TFTRender/QxmTftApi.h>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>

namespace Qxm::Signalslot {
template <typename T>
class TSlot;
}  // namespace Qxm::Signalslot

namespace Qxmqvgl {

class TGLElemInfo;

/// The records of the renderer elements a drawer made, by element id (index × 16 + sub).
class IQXMQVGLElemManager
{
public:
    virtual ~IQXMQVGLElemManager() = default;
    virtual void Clear() = 0;
    /// Enters the record; an id already there keeps its record, which is answered.
    virtual TGLElemInfo* InsertElem(std::uint32_t id, TGLElemInfo* record) = 0;
    /// The record of the id, made with a new element of the kind when absent; null when the
    /// renderer makes no element.
    virtual TGLElemInfo*
    CreateElem(std::uint32_t id, QxmTft::ITFTElem* parent, std::int32_t kind) = 0;
    virtual TGLElemInfo* FindElem(std::uint32_t id) = 0;
    virtual void DeleteElem(std::uint32_t id) = 0;
    virtual void RequestRedraw() = 0;
    virtual void ResetRedraw() = 0;
    virtual std::uint8_t IsRedrawRequested() = 0;
    /// Destroys the slot before the next element is created, not while it is being invoked.
    virtual void ReleaseSlotLater(Qxm::Signalslot::ISlot* slot) = 0;
};

struct TQXMQVGLElemManagerData
{
    std::map<std::uint32_t, TGLElemInfo*> Elements;
    std::deque<Qxm::Signalslot::ISlot*> SlotsToDestroy;
};

/// Keeps one record per element so a later frame finds its element again; learns from the
/// elements' destroy signals when the renderer destroys them. Holds no lock: its drawer uses
/// it under the design surface's render lock.
class TQXMQVGLElemManager : public IQXMQVGLElemManager
{
public:
    /// The view-level root element's id; deleting it removes every element below.
    static constexpr std::uint32_t RootElemID = 0x10000;

    explicit TQXMQVGLElemManager(QxmTft::ITFTRenderer* renderer);
    ~TQXMQVGLElemManager() override;
    TQXMQVGLElemManager(const TQXMQVGLElemManager&) = delete;
    TQXMQVGLElemManager& operator=(const TQXMQVGLElemManager&) = delete;

    void Clear() override;
    TGLElemInfo* InsertElem(std::uint32_t id, TGLElemInfo* record) override;
    TGLElemInfo* CreateElem(std::uint32_t id, QxmTft::ITFTElem* parent, std::int32_t kind) override;
    TGLElemInfo* FindElem(std::uint32_t id) override;
    void DeleteElem(std::uint32_t id) override;
    void RequestRedraw() override { FFlags |= 1; }
    void ResetRedraw() override { FFlags = 0; }
    std::uint8_t IsRedrawRequested() override { return static_cast<std::uint8_t>(FFlags); }
    void ReleaseSlotLater(Qxm::Signalslot::ISlot* slot) override;

    std::size_t Count() const { return FData->Elements.size(); }

private:
    void DestroyQueuedSlots();

    std::uint32_t FFlags = 0;
    std::unique_ptr<TQXMQVGLElemManagerData> FData;
    QxmTft::ITFTRenderer* FRenderer;
};

/// A colour fade: start and end ARGB, the tick it starts and its duration in milliseconds.
struct TGLElemAnimation
{
    std::uint32_t StartColor = 0;
    std::uint32_t EndColor = 0;
    std::uint32_t StartTick = 0;
    std::uint32_t Duration = 0;
};

/// One element's record: its id, the element (null once the renderer destroyed it), the
/// drawing mode and five colour animations.
class TGLElemInfo
{
public:
    static constexpr std::size_t AnimationCount = 5;

    /// Enters itself in the manager and connects to the element's destroy signal.
    TGLElemInfo(IQXMQVGLElemManager* manager, std::uint32_t id, QxmTft::ITFTElem* element);
    /// Releases a still-set element.
    ~TGLElemInfo();
    TGLElemInfo(const TGLElemInfo&) = delete;
    TGLElemInfo& operator=(const TGLElemInfo&) = delete;

    /// The renderer destroys the element: the record forgets it and deletes itself.
    std::int32_t OnElemDestroy(std::int32_t a, std::int32_t b);

    QxmTft::ITFTElem* GetElement() const { return FElement; }
    std::uint32_t GetID() const { return FID; }
    std::uint32_t GetMode() const { return FMode; }
    IQXMQVGLElemManager* GetManager() const { return FManager; }
    const TGLElemAnimation& GetAnimation(std::size_t index) const { return FAnimations[index]; }

private:
    friend void SetElemMode(TGLElemInfo& record, std::uint32_t mode);
    friend void StartAnimation(TGLElemInfo& record,
                               std::uint32_t index,
                               std::uint32_t from,
                               std::uint32_t to,
                               std::uint32_t delay,
                               std::uint32_t duration);

    IQXMQVGLElemManager* FManager;
    Qxm::Signalslot::TSlot<TGLElemInfo>* FSlot;
    std::uint32_t FID;
    QxmTft::ITFTElem* FElement;
    std::uint32_t FMode = 0;
    std::array<TGLElemAnimation, AnimationCount> FAnimations{};
    bool FInDestroy = false;
};

/// Stores the mode and starts the fades its selected (0x02) and highlighted (0x80) bits ask
/// for: becoming selected highlights; highlighting fades in over 150 ms; deselecting fades out
/// at once over 150 ms; losing the highlight while selected fades out after 4 s over 2.5 s.
void SetElemMode(TGLElemInfo& record, std::uint32_t mode);
/// Nothing for an index above 4; the fade starts delay milliseconds from now.
void StartAnimation(TGLElemInfo& record,
                    std::uint32_t index,
                    std::uint32_t from,
                    std::uint32_t to,
                    std::uint32_t delay,
                    std::uint32_t duration);
/// The animation's colour at the tick; asks the manager for a redraw while it is pending or
/// running. Tick differences are unsigned, so a wrap of the tick count does no harm.
std::uint32_t AnimatedColor(TGLElemInfo& record, std::uint32_t index, std::uint32_t now);

}  // namespace Qxmqvgl
