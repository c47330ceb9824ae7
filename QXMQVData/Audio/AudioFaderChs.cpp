// The audio system's fader channels: adding within the device's limit, deleting, and the
// look-ups by source, pool and clean feed.

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/AudioLookups.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t MaxFaderChsName[] = u"RESOURCE.MAX_FADER_CHS";
constexpr std::uint32_t DefaultMaxFaderChs = 150;

}  // namespace

// The size is widened to a signed 64-bit value so that a zero or negative limit refuses the insert
// instead of turning into a huge unsigned number. With a limit of 150, the 150th channel still
// goes in and the next call answers null. The undo step is recorded only after this check, so a
// refusal leaves none.
IFaderCh* TAudio::AddFaderCh(std::int32_t position)
{
    const std::int32_t limit = GetConst(MaxFaderChsName, this, DefaultMaxFaderChs);
    if (static_cast<std::int64_t>(FFaderChs.Size()) >= limit)
        return nullptr;
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(&FFaderChs, u"Insert", u"", u"");
    return dynamic_cast<IFaderCh*>(FFaderChs.Insert(static_cast<std::uint32_t>(position)));
}

// The look-up comes before the undo step, so an unknown id records nothing. Later channels move
// down one place, and UpdateFaderChsOfChannel relies on this: it keeps its index after a
// successful delete.
bool TAudio::DeleteFaderCh(std::uint32_t id)
{
    IBlockObject* channel = FFaderChs.GetByID(id);
    if (!channel)
        return false;
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(&FFaderChs, u"Delete", u"", u"");
    FFaderChs.DeleteElem(channel);
    return true;
}

// The whole id value is compared, not just the masked address as in IsSameSignal, and only with
// the channel's first id. The first match in vector order wins.
IFaderCh* TAudio::FindFaderChBySource(IQVChannel* channel)
{
    const TAudioID* first = channel ? channel->GetFirstAudioID() : nullptr;
    if (!first)
        return nullptr;
    for (std::uint32_t index = 0; index < FFaderChs.Size(); ++index) {
        auto* faderCh = dynamic_cast<IFaderCh*>(FFaderChs.GetByIndex(index));
        const TAudioID* source = faderCh ? faderCh->GetSource() : nullptr;
        if (source && source->GetValue() == first->GetValue())
            return faderCh;
    }
    return nullptr;
}

std::uint32_t TAudio::SetPoolDefaultView(std::uint32_t pool, IBlockObject* view)
{
    // A null view is written as id 0.
    const std::uint32_t viewID = view ? view->GetID() : 0;
    std::uint32_t count = 0;
    for (std::uint32_t index = 0; index < FFaderChs.Size(); ++index) {
        auto* faderCh = dynamic_cast<TFaderCh*>(FFaderChs.GetByIndex(index));
        // A channel without a readable "Pool" counts as pool 0, so a call for pool 0 reaches those
        // channels too.
        if (!faderCh || AudioLookups::NumberOf(*faderCh, u"Pool") != pool)
            continue;
        (void)faderCh->SetPropValue(u"DefaultView", viewID);
        ++count;
    }
    return count;
}

bool TAudio::IsCleanFeedSource(IFaderCh* channel)
{
    // A clean feed without source reads 0, which numbers no channel.
    if (!channel || channel->GetNumber() == 0)
        return false;
    for (std::uint32_t index = 0; index < FCleanFeeds.Size(); ++index) {
        IBlockObject* element = FCleanFeeds.GetByIndex(index);
        auto* bus = dynamic_cast<ICleanFeedBus*>(element);
        if (!bus || !IBlockObject::IsBlockObject(element))
            continue;
        if (AudioLookups::NumberOf(*bus->AsQVO(), u"CFSource") == channel->GetNumber())
            return true;
    }
    return false;
}

}  // namespace Qvd_ns
