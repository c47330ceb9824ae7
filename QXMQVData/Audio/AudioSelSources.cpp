// The audio system's selector source lists: filled with signals and kept free of signals
// that go away.

#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t MaxSelSourcesName[] = u"RESOURCE.MAX_SEL_SOURCES_OVERALL";
constexpr std::uint32_t DefaultMaxSelSources = 250;
constexpr char16_t RemovedFromListText[] = u"%s: Remove AudioID(%x) from SelectorSourceList: %s";
constexpr char16_t RemoveFromAllName[] = u"TAudio::RemoveAudioIDFromAllSelectorSourceLists";
constexpr char16_t RemoveFromOneName[] = u"TAudio::RemoveAudioIDFromSelectorSourceList";
constexpr std::uint32_t SelSourcePairFormat = 1;
/// The sources of a list are numbered from 0, so that an entry's id is its position.
constexpr std::uint32_t FirstSourceID = 0;

/// The right signal of the stereo pair: sub-channel 1 of the id's range.
std::uint32_t RightOfPair(const TAudioID& id)
{
    // The sum is cut to AddressMask before it is joined with the other bits of the id, so a step
    // past the highest address wraps to 0 and cannot carry into the bits that hold anything else.
    const std::uint32_t address = (id.GetDataAddr() + 1) & TAudioID::AddressMask;
    return (id.GetValue() & ~TAudioID::AddressMask) | address;
}

// Gives null for an entry that is no selector source list, so callers must test the result even
// when the position is in range.
ISelSourceList* SelSourceListAt(TQVObjectVec& lists, std::uint32_t position)
{
    return dynamic_cast<ISelSourceList*>(lists.GetByIndex(position));
}

}  // namespace

// Adds up the entries of the lists, so a source counts once even when its left and right signals
// differ. Two lists with 3 and 5 sources give 8; an entry that is no list, or has no source
// vector, adds nothing.
std::uint32_t TAudio::GetSelSourceCount()
{
    std::uint32_t count = 0;
    for (std::uint32_t index = 0; index < FSelSourceLists.Size(); ++index) {
        ISelSourceList* list = SelSourceListAt(FSelSourceLists, index);
        IQVObjectVec* sources = list ? list->GetSources() : nullptr;
        if (sources)
            count += sources->AsVector()->Size();
    }
    return count;
}

void TAudio::AddAudioIDToSelectorSourceList(const TAudioID& id, std::uint32_t position)
{
    if (position >= FSelSourceLists.Size())
        return;
    ISelSourceList* list = SelSourceListAt(FSelSourceLists, position);
    if (!list) {
        const std::int32_t limit = GetConst(MaxSelSourcesName, this, DefaultMaxSelSources);
        // Both sides are compared as signed 64-bit values, because an unsigned comparison would
        // turn a negative limit into a huge one. With a limit of 250, a count of 249 passes and
        // 250 returns.
        if (static_cast<std::int64_t>(GetSelSourceCount()) >= limit)
            return;
        IBlockObject* element = FSelSourceLists.Insert(END);
        list = dynamic_cast<ISelSourceList*>(element);
        if (!list)
            return;
        (void)element->SetID(position + 1, 0);
        (void)list->AsQVO()->AsEditObject()->SetLabel(Platform::Format(u"RS %u", position + 1));
    }
    TBOBaseVector& sources = *list->GetSources()->AsVector();
    auto* source = dynamic_cast<TSelSource*>(sources.Insert(END));
    // Renumbering follows the insertion directly, ahead of the null check, so ids match positions
    // even when the method leaves early.
    sources.RecalcIDs(FirstSourceID);
    if (!source)
        return;
    // Free copies of the project: the caller's id and its owner's undo stay untouched.
    TAudioID left(GetProject(), id.GetValue());
    // A pair id at address 4 gives left 4 and right 5. With another format both sides get the same
    // id.
    TAudioID right(GetProject(),
                   id.GetFormat() == SelSourcePairFormat ? RightOfPair(id) : id.GetValue());
    (void)source->SetPropValue(u"SourceLeft", static_cast<IQXMClass*>(&left));
    (void)source->SetPropValue(u"SourceRight", static_cast<IQXMClass*>(&right));
    (void)source->SetLabel(left.GetPairText(true, false, false));
}

void TAudio::RemoveAudioIDFromAllSelectorSourceLists(const TAudioID& id)
{
    // Removal shortens the source vector inside a list, not FSelSourceLists, so a forward walk by
    // index skips no list.
    for (std::uint32_t index = 0; index < FSelSourceLists.Size(); ++index)
        RemoveAudioIDFromList(FSelSourceLists.GetByIndex(index), id, RemoveFromAllName);
}

void TAudio::RemoveAudioIDFromSelectorSourceList(const TAudioID& id, std::uint32_t position)
{
    if (position < FSelSourceLists.Size())
        RemoveAudioIDFromList(FSelSourceLists.GetByIndex(position), id, RemoveFromOneName);
}

// Shared by both removal methods; the operation text only tells the log which of them was called.
// At most one source goes per call, the one FindSource returns.
void TAudio::RemoveAudioIDFromList(IBlockObject* element,
                                   const TAudioID& id,
                                   const char16_t* operation)
{
    auto* list = dynamic_cast<ISelSourceList*>(element);
    if (!list || !IBlockObject::IsBlockObject(element))
        return;
    IQVObject* source = list->FindSource(id);
    if (!source)
        return;
    Qxminfo_ns::LogMessage(SelSourceLogLevel, RemovedFromListText, operation, id.GetAddress(),
                           list->AsQVO()->AsEditObject()->GetLabel());
    TBOBaseVector& sources = *list->GetSources()->AsVector();
    sources.DeleteElem(source->AsBO());
    // Deleting the middle one of the sources 0, 1, 2 leaves 0 and 2; renumbering makes them 0 and
    // 1 again.
    sources.RecalcIDs(FirstSourceID);
}

}  // namespace Qvd_ns
