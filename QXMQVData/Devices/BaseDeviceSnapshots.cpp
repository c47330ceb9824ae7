/*
 * Prepares a device's mixer snapshots, the positions of their channels and, per channel setup, a
 * list of the global channels that belong to it. Positions and global channels are matched by
 * equal ids. InitSnapshotChannelPositions refreshes the global data first and then builds the
 * setup lists from it; GetChannelSetupText later reads those lists without building them.
 */
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/DeviceLookups.h>
#include <QXMQVData/Mixers/SnapshotChannel.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalChannel.h>
#include <QXMQVData/ProjectData/GlobalData.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Appends an element and gives it the id before it takes its defaults.
IBlockObject* AppendWithID(TQVObjectVec& vector, std::uint32_t id)
{
    IBlockObject* element = vector.CreateElement();
    if (!element)
        return nullptr;
    (void)vector.InsertElem(END, element, false);
    (void)element->SetID(id, 0);
    element->SetDefaults();
    return element;
}

}  // namespace

void TBaseDevice::InitSnapshotChannelPositions()
{
    TQVObjectVec& snapshots = GetMixerSnapshots();
    // A clone keeps no snapshots of its own; its snapshot channels still get the mixer count.
    if (DeviceKind() == KindClone) {
        snapshots.Resize(0);
        SetMixerCountOnSnapshotChannels();
        return;
    }
    if (IGlobalData* global = GlobalDataOf(*this))
        global->Refresh();
    TQVObjectVec& positions = GetSnapshotChannelPositions();
    // The vector is saved for undo before the missing position is added, so that undo returns to
    // the state without it.
    if (!positions.GetByID(1)) {
        IQVProject* project = GetProject();
        if (IUndoManager* undo = project ? project->GetUndoManager() : nullptr)
            undo->SaveObject(&positions, u"Init SnapshotChannelPos", u"", u"");
        (void)AppendWithID(positions, 1);
    }
    const std::int32_t setups = GetConst(u"RESOURCE.MAX_CHANNEL_SETUPS", nullptr, 0);
    // Setup numbers are eight bits wide. The second limit stops at 255, as a larger number would
    // wrap in the cast and rebuild an earlier list.
    for (std::int32_t setup = 0; setup < setups && setup <= 0xFF; ++setup)
        (void)BuildChannelSetupList(static_cast<std::uint8_t>(setup));
    const std::int32_t count = GetConst(u"RESOURCE.MAX_MIXER_SNAPSHOTS", nullptr, 0);
    // A negative count would become a huge unsigned size, so it is treated as 0.
    snapshots.Resize(count > 0 ? static_cast<std::uint32_t>(count) : 0);
    snapshots.RecalcIDs(1);
    SetMixerCountOnSnapshotChannels();
}

std::int32_t TBaseDevice::BuildChannelSetupList(std::uint8_t setup)
{
    std::unique_ptr<TObjectsList>& list = FChannelSetupLists[setup];
    if (!list)
        list = std::make_unique<TObjectsList>();
    // The list is created once per setup and then reused. It is emptied before the global data is
    // looked up, so a device without that data ends with an empty list, not a stale one.
    list->Clear();
    IGlobalData* global = GlobalDataOf(*this);
    if (!global)
        return 0;
    TQVObjectVec& positions = GetSnapshotChannelPositions();
    for (IGlobalChannel* channel : global->GetGlobalChannels()) {
        if (!channel)
            continue;
        const auto* position =
            dynamic_cast<const ISnapshotChannelPos*>(positions.GetByID(channel->GetChannelID()));
        if (position && position->IncludesSetup(setup))
            list->Add(TListObject(channel->AsBO(),
                                  static_cast<std::int32_t>(channel->GetChannelID()),
                                  channel->GetLabel(), 0));
    }
    return static_cast<std::int32_t>(list->Count());
}

Platform::UString TBaseDevice::GetChannelSetupText(std::uint8_t setup)
{
    // Uses find because the index operator would add an empty entry for an unknown setup.
    const auto found = FChannelSetupLists.find(setup);
    if (found == FChannelSetupLists.end() || !found->second)
        return {};
    Platform::UString text;
    for (const TListObject& entry : *found->second) {
        auto* object = entry.GetObject<IBlockObject>();
        if (!object || !IBlockObject::IsBlockObject(object, "TBaseDevice::GetChannelSetupText"))
            continue;
        const auto* channel = dynamic_cast<const IGlobalChannel*>(object);
        if (!channel)
            continue;
        if (!text.empty())
            text += u", ";
        // The label is read from the channel, not from the list entry, so a rename since the list
        // was built shows up. Two channels give "A, B".
        text += channel->GetLabel();
    }
    return text;
}

// Creates the position when it is missing, so a mere lookup can change the vector. Null comes back
// only if no element could be created.
IBlockObject* TBaseDevice::GetSnapshotChannelPos(std::uint32_t id)
{
    TQVObjectVec& positions = GetSnapshotChannelPositions();
    if (IBlockObject* position = positions.GetByID(id))
        return position;
    return AppendWithID(positions, id);
}

// Also cleans up: a position that is not in use is deleted. The element pointer is invalid from
// then on, hence the new lookup by id.
bool TBaseDevice::CheckSnapshotChannelPos(std::uint32_t id)
{
    TQVObjectVec& positions = GetSnapshotChannelPositions();
    IBlockObject* element = positions.GetByID(id);
    if (!element)
        return false;
    const auto* position = dynamic_cast<const ISnapshotChannelPos*>(element);
    if (position && position->IsInUse())
        return true;
    positions.DeleteElem(element);
    return !positions.GetByID(id);
}

// Has to run again whenever the number of virtual mixers changes, since the channels are handed
// the count.
void TBaseDevice::SetMixerCountOnSnapshotChannels()
{
    const std::uint32_t mixers = GetVirtualMixers().Size();
    TQVObjectVec& channels = GetSnapshotChannels();
    for (std::uint32_t index = 0; index < channels.Size(); ++index) {
        if (auto* channel = dynamic_cast<IMixerSnapshotChannel*>(channels.GetByIndex(index)))
            channel->SetMixerCount(mixers);
    }
}

}  // namespace Qvd_ns
