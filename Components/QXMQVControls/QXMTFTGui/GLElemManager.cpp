/*
 * Maps element ids to records that own renderer elements, and fades their colours. CreateElem
 * makes a record, which enters itself in the map and connects a slot to its element's destroy
 * signal. A record dies either through DeleteElem or through that signal, and in the second case
 * its slot is still running, so it waits in a queue until the next CreateElem or the manager's
 * end. SetElemMode picks the fades, StartAnimation stores them, and AnimatedColor works out the
 * colour for a tick and requests redraws while a fade is unfinished.
 */
#include <Components/QXMQVControls/QXMTFTGui/GLElemManager.h>
#include <Components/QXMQVControls/QXMTFTGui/SignalSlot.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Ui/ColorValues.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qxmqvgl {

using Qxminfo_ns::LogMessage;

namespace {

constexpr std::uint32_t LogElemDebug = 0x406;
constexpr std::uint32_t FadeMs = 150;
constexpr std::uint32_t HoldMs = 4000;
constexpr std::uint32_t SlowFadeMs = 2500;
constexpr std::uint32_t ModeSelected = 0x02;
constexpr std::uint32_t ModeHighlighted = 0x80;

// Shown and hidden colours of animations 0 (lines), 1 (text) and 2 (overlay).
struct TFade
{
    std::uint32_t Shown;
    std::uint32_t Hidden;
};
// Each pair differs only in its alpha byte, so a fade changes the opacity and keeps the hue:
// 0x800000FF goes to 0x000000FF.
constexpr TFade Fades[3] = {
    {0x800000FF, 0x000000FF},
    {0xFFFFFFFF, 0x00FFFFFF},
    {0x800000FF, 0x000000FF},
};

void FadeOut(TGLElemInfo& record, std::uint32_t delay, std::uint32_t duration)
{
    for (std::uint32_t i = 0; i < 3; ++i)
        StartAnimation(record, i, Fades[i].Shown, Fades[i].Hidden, delay, duration);
}

void FadeIn(TGLElemInfo& record)
{
    for (std::uint32_t i = 0; i < 3; ++i)
        StartAnimation(record, i, Fades[i].Hidden, Fades[i].Shown, 0, FadeMs);
}

}  // namespace

TQXMQVGLElemManager::TQXMQVGLElemManager(QxmTft::ITFTRenderer* renderer)
    : FData(std::make_unique<TQXMQVGLElemManagerData>())
    , FRenderer(renderer)
{
    Clear();
}

TQXMQVGLElemManager::~TQXMQVGLElemManager()
{
    // Slots left over from earlier destroy signals go first; the deletions below can queue new
    // ones.
    DestroyQueuedSlots();
    Clear();
    // Records of elements outside the root's tree are freed too, releasing their elements.
    while (!FData->Elements.empty())
        DeleteElem(FData->Elements.begin()->first);
    // Releasing queues the slots of the records whose elements went with another.
    DestroyQueuedSlots();
    // Record destructors and destroy signals still reach the map and the slot queue, so the data
    // may go only after the last record.
    FData.reset();
    const Qxminfo_ns::TInfoFormatterUse formatter;
    if (formatter)
        formatter->Flush();
}

void TQXMQVGLElemManager::Clear()
{
    const Qxminfo_ns::TQXMFI trace(u"TQXMQVGLElemManager::Clear");
    DeleteElem(RootElemID);
}

TGLElemInfo* TQXMQVGLElemManager::InsertElem(std::uint32_t id, TGLElemInfo* record)
{
    const auto [it, inserted] = FData->Elements.emplace(id, record);
    if (!inserted)
        LogMessage(LogElemDebug, u"GLElemMngr::InsertElem -> STILL in list, ElemID: 0x%08x", id);
    return it->second;
}

TGLElemInfo*
TQXMQVGLElemManager::CreateElem(std::uint32_t id, QxmTft::ITFTElem* parent, std::int32_t kind)
{
    DestroyQueuedSlots();
    // A known id answers its record as it stands; the parent and kind passed are not compared with
    // it.
    if (TGLElemInfo* found = FindElem(id))
        return found;
    if (!FRenderer)
        return nullptr;
    if (!parent)
        parent = FRenderer->RootElement();
    QxmTft::ITFTElem* element =
        QxmTft::CreateElementOfKind(FRenderer->ElementFactory(), kind, parent);
    if (!element)
        return nullptr;
    // The record's constructor enters it in the map, so no insert follows here.
    auto* record = new TGLElemInfo(this, id, element);
    // A new element starts empty at the origin; one found above keeps its geometry.
    element->SetPosition(0, 0);
    element->SetExtent(0, 0);
    return record;
}

TGLElemInfo* TQXMQVGLElemManager::FindElem(std::uint32_t id)
{
    const auto it = FData->Elements.find(id);
    return it == FData->Elements.end() ? nullptr : it->second;
}

void TQXMQVGLElemManager::DeleteElem(std::uint32_t id)
{
    const auto it = FData->Elements.find(id);
    if (it == FData->Elements.end())
        return;
    TGLElemInfo* record = it->second;
    // The entry goes before the record, so FindElem cannot answer a record that is being
    // destroyed. Releasing its element can bring nested DeleteElem calls for elements below it.
    FData->Elements.erase(it);
    delete record;
}

void TQXMQVGLElemManager::ReleaseSlotLater(Qxm::Signalslot::ISlot* slot)
{
    FData->SlotsToDestroy.push_back(slot);
}

void TQXMQVGLElemManager::DestroyQueuedSlots()
{
    while (!FData->SlotsToDestroy.empty()) {
        Qxm::Signalslot::ISlot* slot = FData->SlotsToDestroy.back();
        LogMessage(LogElemDebug, u"GLElemMngrr: destroy Slot(0x%p)",
                   static_cast<const void*>(slot));
        // The slot leaves the queue before it is destroyed, so the queue holds no dead pointer.
        FData->SlotsToDestroy.pop_back();
        slot->Destroy();
    }
}

TGLElemInfo::TGLElemInfo(IQXMQVGLElemManager* manager, std::uint32_t id, QxmTft::ITFTElem* element)
    : FManager(manager)
    , FSlot(new Qxm::Signalslot::TSlot<TGLElemInfo>(
          this, &TGLElemInfo::OnElemDestroy, "OnElemDestroy"))
    , FID(id)
    , FElement(element)
{
    // Ids are logged as index and sub-number in hex: 0x123 appears as 12/3.
    LogMessage(LogElemDebug, u"GLRender: Added elem %x/%x (%p), slot(0x%p)", id / 16, id % 16,
               static_cast<const void*>(element), static_cast<const void*>(FSlot));
    FManager->InsertElem(id, this);
    if (FElement)
        FSlot->Connect(FElement->DestroySignal());
}

TGLElemInfo::~TGLElemInfo()
{
    if (Qxminfo_ns::LogLevelAtLeast(6))
        LogMessage(LogElemDebug, u"GLRender: Deleting elem %x/%x (%p), slot(0x%p)", FID / 16,
                   FID % 16, static_cast<const void*>(FElement), static_cast<const void*>(FSlot));
    // After a destroy signal the slot's Invoke is still on the call stack, so deleting it here
    // would pull it from under its caller. Otherwise it is destroyed at once, which detaches it
    // before the element is released below, so that release cannot call back into this record.
    if (FInDestroy)
        FManager->ReleaseSlotLater(FSlot);
    else
        FSlot->Destroy();
    if (FElement)
        FElement->ReleaseElem();
}

std::int32_t TGLElemInfo::OnElemDestroy(std::int32_t /*a*/, std::int32_t /*b*/)
{
    // The slot is being invoked: it leaves the dying signal now and is destroyed later.
    FInDestroy = true;
    if (FElement)
        FSlot->Disconnect(FElement->DestroySignal());
    // With the pointer cleared, the destructor does not release an element the renderer is already
    // destroying.
    FElement = nullptr;
    // This deletes the record itself, so no member may be touched afterwards.
    FManager->DeleteElem(FID);
    return 0;
}

void SetElemMode(TGLElemInfo& record, std::uint32_t mode)
{
    const std::uint32_t stored = record.FMode;
    if ((mode & ModeSelected) != (stored & ModeSelected)) {
        if (mode & ModeSelected) {
            // Selecting from mode 0 with 0x02 stores 0x82; the highlight test below then sees a
            // new bit and fades in.
            mode |= ModeHighlighted;
        } else {
            mode &= ~ModeHighlighted;
            FadeOut(record, 0, FadeMs);
        }
    }
    if ((mode & ModeHighlighted) != (stored & ModeHighlighted)) {
        // After a deselect both bits are clear, so neither branch runs and the short fade started
        // above stays in place.
        if (mode & ModeHighlighted)
            FadeIn(record);
        else if (mode & ModeSelected)
            FadeOut(record, HoldMs, SlowFadeMs);
    }
    record.FMode = mode;
}

void StartAnimation(TGLElemInfo& record,
                    std::uint32_t index,
                    std::uint32_t from,
                    std::uint32_t to,
                    std::uint32_t delay,
                    std::uint32_t duration)
{
    if (index >= TGLElemInfo::AnimationCount)
        return;
    TGLElemAnimation& animation = record.FAnimations[index];
    animation.StartColor = from;
    animation.EndColor = to;
    animation.StartTick = delay + Platform::GetTickCount();
    animation.Duration = duration;
}

std::uint32_t AnimatedColor(TGLElemInfo& record, std::uint32_t index, std::uint32_t now)
{
    if (index >= TGLElemInfo::AnimationCount)
        return 0;
    const TGLElemAnimation& animation = record.GetAnimation(index);
    // A fade that was never started has duration 0 and end colour 0, so it answers 0; this test
    // also keeps the division below from dividing by zero.
    if (animation.Duration == 0)
        return animation.EndColor;
    // Before the start the difference wraps to a value beyond any delay the records use.
    const std::uint32_t elapsed = now - animation.StartTick;
    // With StartTick 5000 and now 1000 the difference is 4294963296, above 0x80000000, so the fade
    // is still pending.
    if (elapsed > 0x80000000u) {
        record.GetManager()->RequestRedraw();
        return animation.StartColor;
    }
    // A finished fade asks for no redraw, which lets the frames stop.
    if (elapsed >= animation.Duration)
        return animation.EndColor;
    record.GetManager()->RequestRedraw();
    // The product is taken in 64 bits so it cannot overflow. The weight runs from 0 to 255: 75 of
    // 150 ms gives 128.
    const auto weight = static_cast<int>(std::uint64_t{elapsed} * 256 / animation.Duration);
    return Platform::Ui::BlendARGB(animation.StartColor, animation.EndColor, weight);
}

}  // namespace Qxmqvgl
