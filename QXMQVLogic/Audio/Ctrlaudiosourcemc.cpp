/*
 * Edits the vector of channel sources that belongs to the object selected in a master list. The
 * context methods turn that selection into FSources, and the list, text and selection methods then
 * work on this vector, with SourceAt guarding the access by index. The picker is opened for the
 * selected entry, while ids reported by the audio link and ids dropped on a row both end in
 * SetSelectedSource, which writes inside one undo operation. A format change of a level detect is
 * handled as a pair of notifications: the first locks the view and empties the vector, the closing
 * one refills it if needed and unlocks.
 */
#include "Ctrlaudiosourcemc.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/AutoSelectIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Containers/BVIVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Downmix.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Logic/LevelDetect.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/QVControls/AudioLinkIntf.h>
#include <QXMQVLogic/QVControls/AudioPickerIntf.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>

#include <algorithm>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

/// The level detect list, whose format changes the sources follow.
constexpr std::uint32_t LevelDetectListID = 0x01120027;

/// The channels of an audio id's format: mono, stereo, 5.1, a base-address range.
constexpr std::uint32_t ChannelsOfFormat[] = {1, 2, 6, 0};

/// The one audio id a drag carries; null for anything else.
Qvd_ns::TAudioID* SingleAudioID(Bo_ns::TObjectsList& objects)
{
    // The count is tested first, so objects[0] is not touched on an empty list. A drag of two ids
    // gives null as well.
    return objects.Count() == 1 ? dynamic_cast<Qvd_ns::TAudioID*>(objects[0].GetEditObject())
                                : nullptr;
}

// The property name is upper-cased before the comparison, so "Format" and "format" both match the
// constant. Null sender or params answer false before either is used.
bool IsFormatChange(TQXMEditControllerBase* sender,
                    TQXMEditControllerAction actionID,
                    TQXMEditCtrlDragObject* params)
{
    return sender && params && sender->GetControllerTypeID() == LevelDetectListID
           && actionID == ecaSetProperty
           && Platform::UpperCase(params->GetParamStr(u"PropertyName"))
                  == TEditControllerAudioSourceMC::FormatPropertyName;
}

}  // namespace

TEditControllerAudioSourceMC::TEditControllerAudioSourceMC(IQXMEC_Container* owner,
                                                           const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    FEnabledActions.Include(SourceSelectAction);
    // The init record may be of another type. The picker and the audio link then stay null, which
    // is why later uses of both test them first.
    if (const auto* single = dynamic_cast<const TQXMEditCtrlInitTypeSingleSource*>(init)) {
        FSourcePicker = single->SourcePicker;
        FSourceLink = single->SourceLink;
        FAudioLink = single->AudioLink;
    }
    // The callback captures this, so it must not outlive the controller; the destructor takes it
    // back.
    if (FAudioLink)
        FAudioLink->SetOnIDChange([this](IQXMAudioLink* sender) { OnAudioLinkChange(sender); });
}

TEditControllerAudioSourceMC::~TEditControllerAudioSourceMC()
{
    if (FAudioLink)
        FAudioLink->SetOnIDChange(nullptr);
}

std::uint32_t TEditControllerAudioSourceMC::GetControllerTypeID() const
{
    // The handler gets the default id to overwrite, and its value counts only when it returns
    // true. Otherwise the constant is returned, even if the handler changed typeID.
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerAudioSourceMC::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                          Bo_ns::IBlockObject*& context)
{
    // The base fills context with the master's selected object, which is then swapped for that
    // object's source vector. For an object of none of the three kinds, the base's context and
    // result stand unchanged.
    const bool found = TEditControllerQVBOBase::GetContextFromECSelect(remote, context);
    Bo_ns::IBlockObject* selected = context;
    Bo_ns::TBVIVector<Qvd_ns::TAudioID>* sources = nullptr;
    if (auto* downmix = dynamic_cast<Qvd_ns::IDownmix*>(selected))
        sources = downmix->GetMCSources();
    else if (auto* detect = dynamic_cast<Qvd_ns::ILevelDetect*>(selected))
        sources = detect->GetMCSources();
    else if (auto* channel = dynamic_cast<Qvd_ns::IFaderCh*>(selected))
        sources = channel->GetMCSources();
    else
        return found;
    context = sources;
    // True is returned here whatever the base found, also when the vector is null and context
    // becomes null with it.
    return true;
}

bool TEditControllerAudioSourceMC::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* sources = dynamic_cast<Bo_ns::TBVIVector<Qvd_ns::TAudioID>*>(GetContext());
    // The result tells whether the vector is a different one, not whether there is one: going from
    // a vector to null is a change, selecting the same vector again is not. The base's own result
    // is dropped.
    const bool changed = sources != FSources;
    FSources = sources;
    return changed;
}

void TEditControllerAudioSourceMC::FillElementList(Bo_ns::TObjectsList* list,
                                                   Bo_ns::TListObject* /*parent*/,
                                                   std::int32_t /*level*/)
{
    if (list && FSources)
        FSources->FillObjectsList(list);
}

// Takes a signed index so that callers can pass -1 for "no selection" and get null. The sign is
// tested before the cast, as -1 would otherwise turn into a huge unsigned number.
Qvd_ns::TAudioID* TEditControllerAudioSourceMC::SourceAt(std::int32_t index) const
{
    if (!FSources || index < 0 || static_cast<std::uint32_t>(index) >= FSources->Size())
        return nullptr;
    return dynamic_cast<Qvd_ns::TAudioID*>(FSources->GetValue(static_cast<std::uint32_t>(index)));
}

// A missing vector, a vector without entries and entries that are null all count as empty.
bool TEditControllerAudioSourceMC::AllEntriesEmpty() const
{
    for (std::uint32_t index = 0; FSources && index < FSources->Size(); ++index) {
        const Qvd_ns::TAudioID* entry = SourceAt(static_cast<std::int32_t>(index));
        if (entry && !entry->IsEmpty())
            return false;
    }
    return true;
}

// ---- Texts and actions ---------------------------------------------------------------------

UString TEditControllerAudioSourceMC::GetElementText(Bo_ns::IQXMEditObject* object,
                                                     std::int32_t column,
                                                     std::int32_t& /*index*/)
{
    auto* source = dynamic_cast<Qvd_ns::TAudioID*>(object);
    if (!source || !FSources)
        return UString();
    switch (column) {
    case 0:
        // The channel's name as its owner gave it.
        return source->GetDataName();
    case 1:
        return source->GetPairText(true, true, false);
    default:
        return UString();
    }
}

void TEditControllerAudioSourceMC::InitActions()
{
    (void)AddAction(
        SourceSelectAction, u"ECA_SOURCE_SELECT", u"Select...",
        [this](Platform::Ui::TAction*) { SelectSource(); }, 0, u"");
}

bool TEditControllerAudioSourceMC::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                   TQXMEditCtrlDragObject* params)
{
    // Exactly one row is required, because the picker is set up from a single entry.
    if (actionID == SourceSelectAction)
        return FSources && GetSelectedCount() == 1;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

void TEditControllerAudioSourceMC::DoDblClick(std::int32_t /*index*/, std::int32_t /*column*/)
{
    SelectSource();
}

void TEditControllerAudioSourceMC::SelectSource()
{
    // Without a selection the index is -1, so current is null and the check below returns before
    // the picker is used.
    const std::int32_t index = GetSelectedCount() > 0 ? GetSelectedIndex() : -1;
    Qvd_ns::TAudioID* current = SourceAt(index);
    const auto count = GetElementCount(nullptr, false, true);
    if (index < 0 || index >= count || !FSourcePicker)
        return;
    Qvd_ns::IBaseDevice* device = current ? current->GetDevice() : nullptr;
    Bo_ns::IBlockObject* deviceNode = device ? device->AsQVO()->AsBO() : nullptr;
    // Device number 0 is passed when the entry has no device.
    const std::uint32_t deviceNumber = deviceNode ? deviceNode->GetID() : 0;
    // Null stands for the shared empty id.
    FSourcePicker->SetupFor(deviceNumber, TPickerTarget{FSourceLink, nullptr}, false, current);
    FSourcePicker->ShowHostForm();
}

// ---- Setting sources -----------------------------------------------------------------------

void TEditControllerAudioSourceMC::SetSelectedSource(Qvd_ns::IAudioID* id)
{
    auto* source = dynamic_cast<Qvd_ns::TAudioID*>(id);
    if (!FSources || !source)
        return;
    Bo_ns::IUndoManager* undo = GetUndoManager();
    if (undo)
        undo->BeginEditOperation();
    // With several rows selected, the index is that of GetSelectedIndex alone; the other rows are
    // not written.
    const std::int32_t index = GetSelectedCount() > 0 ? GetSelectedIndex() : -1;
    // All three conditions are needed to fill the whole vector. A source with sub-channel 1, a row
    // other than the first or one entry already set leads to the single assignment below, so
    // existing sources are not overwritten by accident.
    if (index == 0 && source->GetSubChannel() == 0 && AllEntriesEmpty()) {
        if (undo)
            undo->SaveObject(FSources, u"Set", u"Audio Sources",
                             source->GetPairText(false, false, false));
        // Limiting the format to 3 keeps the lookup inside the four-element table.
        const std::uint32_t format = std::min<std::uint32_t>(source->GetFormat(), 3);
        // The smaller of the two counts wins. A 5.1 source on a vector of four entries gives
        // min(6, 4) = 4, so sub-channels 0 to 3 are written; a stereo source on six entries writes
        // the first two and leaves four empty.
        const std::uint32_t channels = std::min(ChannelsOfFormat[format], FSources->Size());
        for (std::uint32_t channel = 0; channel < channels; ++channel) {
            // Each round works on a copy, so the id passed in keeps its own sub-channel.
            Qvd_ns::TAudioID value(*source);
            value.SetSubChannel(channel);
            if (Qvd_ns::TAudioID* entry = SourceAt(static_cast<std::int32_t>(channel)))
                (void)entry->Assign(value);
        }
    } else if (Qvd_ns::TAudioID* entry = SourceAt(index)) {
        // The vector is saved before the assignment, so that undo has the old value to return to.
        if (undo)
            undo->SaveObject(FSources, u"Set", u"Audio Source",
                             source->GetPairText(false, false, false));
        (void)entry->Assign(*source);
    }
    // Closes the operation opened above on every path, also when the index was -1 and nothing was
    // assigned.
    if (undo)
        undo->EndEditOperation(u"Set Audio Sources");
    RefreshObjectGUI(true);
}

void TEditControllerAudioSourceMC::OnAudioLinkChange(IQXMAudioLink* sender)
{
    // Reports that arrive while the controller is switched off are ignored, so they cannot change
    // the sources.
    if (!sender || GetControllerMode() == TQXMControllerMode::cmOff)
        return;
    SetSelectedSource(sender->PendingID());
}

void TEditControllerAudioSourceMC::DoOnSelectChange()
{
    TEditControllerQVBOBase::DoOnSelectChange();
    if (!FAudioLink || !FSources || GetSelectedCount() == 0)
        return;
    if (Qvd_ns::TAudioID* entry = SourceAt(GetSelectedIndex()))
        FAudioLink->SetAudioID(entry);
}

// ---- Drag and drop -------------------------------------------------------------------------

bool TEditControllerAudioSourceMC::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return true;
    // Accepts one audio id held over a row, unless the drag's parent is this controller itself.
    dragObject->SetAccept(SingleAudioID(dragObject->GetSrcObjects())
                          && dragObject->GetHitObjects().Count() > 0
                          && dragObject->GetParent() != this);
    return true;
}

void TEditControllerAudioSourceMC::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    LockGUI();
    const std::int32_t index = dragObject->GetHitIndex();
    Bo_ns::TObjectsList& dragged = dragObject->GetSrcObjects();
    auto* source =
        dragged.Count() > 0 ? dynamic_cast<Qvd_ns::IAudioID*>(dragged[0].GetEditObject()) : nullptr;
    // The hit index is checked again here, as a drop may miss the rows; SourceAt also covers a
    // negative index.
    if (SourceAt(index) && index < GetElementCount(nullptr, false, true) && source) {
        (void)ClearSelection(true);
        (void)SelectIndex(index);
        // SetSelectedSource writes to the selection and takes no index, so the hit row has to be
        // selected before this call.
        SetSelectedSource(source);
    }
    UnlockGUI();
}

// ---- A level detect's format ---------------------------------------------------------------

void TEditControllerAudioSourceMC::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                                         TQXMEditControllerBase* sender,
                                                         TQXMEditControllerAction actionID,
                                                         TQXMECActionState state,
                                                         TQXMEditCtrlDragObject* params)
{
    if (IsFormatChange(sender, actionID, params)) {
        // The flag lets only the first enter through. A second one would save the values of a
        // vector already emptied and lock the view once more than it is unlocked.
        if (state == eatActionEnter && !FFormatChanging) {
            LockGUI();
            FFormatChanging = true;
            // The selection has to be saved before it is cleared below; EndFormatChange asks for
            // it again.
            GetAutoSelect()->SaveSelectionInfos(this);
            // The lists were filled from the vector's entries, so they are emptied before the
            // vector is.
            ClearObjectLists();
            (void)ClearSelection(false);
            FSavedSources.clear();
            // The entries are kept as plain numbers, which stay valid when the vector is cleared.
            for (std::uint32_t index = 0; FSources && index < FSources->Size(); ++index)
                FSavedSources.push_back(FSources->GetUInt(index));
            if (FSources)
                FSources->Clear();
        } else if (FFormatChanging
                   && (state == eatActionDone || state == eatActionNotHandled
                       || state == eatActionFailed || state == eatActionStopped)) {
            // A failed set reaches its end too: the view must not stay locked.
            EndFormatChange();
        }
    }
    // The base is told of every notification, after the handling above.
    TEditControllerQVBOBase::DoOnNotifyActionState(master, sender, actionID, state, params);
}

void TEditControllerAudioSourceMC::EndFormatChange()
{
    FFormatChanging = false;
    auto* detect = FSources ? dynamic_cast<Qvd_ns::TLevelDetect*>(FSources->GetParent()) : nullptr;
    // An empty vector means that the change built no new entries, so the old ones are put back. If
    // it already has entries, they stay and the saved values are dropped.
    if (detect && FSources->Size() == 0 && !FSavedSources.empty()) {
        detect->SetupMultichannelSources();
        // The rebuilt vector may differ in size from the saved one. With six saved values and two
        // new entries, only the first two values are given back.
        const auto count = std::min<std::size_t>(FSources->Size(), FSavedSources.size());
        for (std::uint32_t index = 0; index < count; ++index) {
            if (Qvd_ns::TAudioID* entry = SourceAt(static_cast<std::int32_t>(index)))
                (void)entry->SetValue(FSavedSources[index]);
        }
    }
    FSavedSources.clear();
    // The rows must exist again before the saved selection can be applied to them by index.
    UpdateObjectsList();
    TECIndexSet indices;
    if (GetAutoSelectIndex(indices, false))
        (void)SelectIndices(indices, true, false);
    // Releases the lock taken when the change was entered, so it is reached on every path through
    // this method.
    UnlockGUI();
}

}  // namespace Qvlogic_ns
