/*
 * Shows the snapshot channel mappings of a device as rows and writes in-place edits back to them.
 * ResolveContext swaps the device for its mapping vector, and InitContext then caches both in
 * FMappings and FDevice, which the text and offer methods read. For a mixer column, CreateEditor
 * fills a drop-down from ListOfferedChannels; EditChanged builds that list again, finds the chosen
 * text in it and passes the id to SetMappingForSelection. Channel id 0 stands for no channel
 * throughout.
 */
#include "Ctrlchmapping.h"

#include <Platform/Text/Format.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/SnapshotChannel.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;
using TItem = TInplaceEditorDesc::TItem;

namespace {

constexpr char16_t NoChannelText[] = u"(none)";

Qvd_ns::IMixerSnapshotChannel* AsMapping(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::IMixerSnapshotChannel*>(object);
}

/// The mapping's entry for the mixer; a position beyond its entries reads the first one.
std::uint16_t EntryOf(Qvd_ns::IMixerSnapshotChannel& mapping, std::uint32_t mixer)
{
    Bo_ns::TBVVector<std::uint16_t>& entries = mapping.GetMixersChannelID();
    // No entries at all read as 0, which is shown as "(none)". With entries {5, 7}, mixer 1 reads
    // 7 and mixer 4 falls back to 5.
    if (entries.Size() == 0)
        return 0;
    return entries[mixer < entries.Size() ? mixer : 0];
}

// A null object or one that is no block gives 0, the same value as no channel, so callers can test
// the id alone.
std::uint32_t IDOf(Bo_ns::IQXMEditObject* object)
{
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(object);
    return block ? block->GetID() : 0;
}

/// A lock of the controller's GUI that is released on every way out.
class TGUILock
{
public:
    explicit TGUILock(TQXMEditControllerBase& controller)
        : FController(controller)
    {
        FController.LockGUI();
    }
    ~TGUILock() { FController.UnlockGUI(); }
    // A copy would unlock the controller a second time for a single lock.
    TGUILock(const TGUILock&) = delete;
    TGUILock& operator=(const TGUILock&) = delete;

private:
    TQXMEditControllerBase& FController;
};

}  // namespace

TEditControllerChMapping::TEditControllerChMapping(IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{}

TEditControllerChMapping::~TEditControllerChMapping() = default;

std::uint32_t TEditControllerChMapping::GetControllerTypeID() const
{
    // The handler's id counts only if the handler returns true; otherwise the constant is
    // returned, whatever typeID holds by then.
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

void TEditControllerChMapping::InitOptions()
{}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerChMapping::ResolveContext(Bo_ns::IBlockObject*& context,
                                              TQXMEditControllerBase* remote)
{
    // The base may set the context itself, so the device test has to come after it.
    if (!TEditControllerQVBOBase::ResolveContext(context, remote) || !context)
        return false;
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(context);
    if (!device)
        return false;
    // From here on the context is the vector, no longer the device; InitContext gets the device
    // back as the vector's parent.
    context = device->GetSnapshotChannels().AsVector();
    return true;
}

bool TEditControllerChMapping::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    Bo_ns::IBlockObject* context = GetContext();
    auto* mappings = dynamic_cast<Bo_ns::IBOBaseVector*>(context);
    auto* device =
        mappings && context ? dynamic_cast<Qvd_ns::IBaseDevice*>(context->GetParent()) : nullptr;
    // Compared before the members are overwritten. The base's own result is dropped, so the return
    // value tells only whether the vector or the device is a different one.
    const bool changed = mappings != FMappings || device != FDevice;
    FMappings = mappings;
    FDevice = device;
    return changed;
}

// ---- Rows ----------------------------------------------------------------------------------

UString TEditControllerChMapping::GetElementTypeName()
{
    return u"Channel Mapping";
}

UString TEditControllerChMapping::ChannelText(std::uint16_t channelID)
{
    if (channelID == 0)
        return NoChannelText;
    // A missing device, audio system or channel vector ends in "(unknown)", as does an id that the
    // vector does not hold. A stale id thus stays distinct from "(none)".
    Qvd_ns::IAudio* audio = FDevice ? FDevice->GetAudio() : nullptr;
    Qvd_ns::IQVObjectVec* channels = audio ? audio->GetFaderChs() : nullptr;
    auto* channel =
        channels ? dynamic_cast<Bo_ns::IQXMEditObject*>(channels->AsVector()->GetByID(channelID))
                 : nullptr;
    return channel ? channel->GetLabel() : UString(u"(unknown)");
}

UString TEditControllerChMapping::GetElementText(Bo_ns::IQXMEditObject* object,
                                                 std::int32_t column,
                                                 std::int32_t& /*index*/)
{
    Qvd_ns::IMixerSnapshotChannel* mapping = AsMapping(object);
    if (!mapping)
        return UString();
    if (column == 0)
        return Platform::Format(u"%d", IndexOfElement(object) + 1);
    // Column -1 is answered with the label too.
    if (column == LabelColumn || column == -1)
        return object->GetLabel();
    if (column < FirstMixerColumn)
        return UString();
    // Mixer positions count from 0 at FirstMixerColumn: column 2 is mixer 0, column 4 is mixer 2.
    return ChannelText(EntryOf(*mapping, static_cast<std::uint32_t>(column - FirstMixerColumn)));
}

// ---- In-place editing ----------------------------------------------------------------------

void TEditControllerChMapping::ListOfferedChannels(Bo_ns::IQXMEditObject* object,
                                                   std::uint32_t mixer,
                                                   std::vector<TItem>& items)
{
    items.clear();
    // Added before the checks below, so that a mapping can be cleared even when the mixer offers
    // no channels.
    items.push_back({NoChannelText, 0});
    if (!FDevice || !FMappings)
        return;
    auto* virtualMixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(
        FDevice->GetVirtualMixers().AsVector()->GetByIndex(mixer));
    Qvd_ns::IQVRedirector* view = virtualMixer ? virtualMixer->GetFaderChannels() : nullptr;
    if (!view)
        return;
    for (std::uint32_t index = 0; index < view->Count(); ++index) {
        Bo_ns::IQXMEditObject* channel = view->GetElement(index);
        // Narrowed to 16 bits because the mappings store their entries in that width. A null
        // channel is harmless here, as IDOf gives 0 for it and the next test skips it.
        const auto id = static_cast<std::uint16_t>(IDOf(channel));
        if (!channel || id == 0)
            continue;
        bool taken = false;
        for (std::uint32_t row = 0; row < FMappings->Size() && !taken; ++row) {
            auto* other = dynamic_cast<Bo_ns::IQXMEditObject*>(FMappings->GetByIndex(row));
            Qvd_ns::IMixerSnapshotChannel* mapping = AsMapping(other);
            // The edited mapping itself is left out of the comparison, so its present channel
            // stays on offer. EntryOf applies its fallback here as well: another mapping with the
            // single entry {5} counts as using channel 5 for mixer 2 too, which matches what its
            // row shows.
            taken = mapping && other != object && EntryOf(*mapping, mixer) == id;
        }
        if (!taken)
            items.push_back({channel->GetLabel(), id});
    }
}

void TEditControllerChMapping::AllowEdit(Platform::Ui::TControlHandle /*tree*/,
                                         Bo_ns::IQXMEditObject* /*object*/,
                                         std::int32_t column,
                                         bool& allowed)
{
    // Only the number column is refused here; CreateEditor decides which kind of editor a column
    // gets.
    allowed = column != 0;
}

void TEditControllerChMapping::CreateEditor(Platform::Ui::TControlHandle /*tree*/,
                                            Bo_ns::IQXMEditObject* object,
                                            std::int32_t column,
                                            TInplaceEditorDesc& editor)
{
    // On the early returns the descriptor keeps what the caller put in it.
    if (!AsMapping(object))
        return;
    if (column == LabelColumn) {
        editor.Kind = TInplaceEditorDesc::TKind::ekLineEdit;
        editor.MaxLength = LabelMaxLength;
        return;
    }
    if (column < FirstMixerColumn)
        return;
    editor.Kind = TInplaceEditorDesc::TKind::ekDropDown;
    ListOfferedChannels(object, static_cast<std::uint32_t>(column - FirstMixerColumn),
                        editor.Items);
}

void TEditControllerChMapping::EditChanged(Platform::Ui::TControlHandle /*tree*/,
                                           Bo_ns::IQXMEditObject* object,
                                           std::int32_t column,
                                           const UString& text)
{
    if (!AsMapping(object))
        return;
    const TGUILock lock(*this);
    if (column == LabelColumn) {
        // The undo manager is optional: without one the label is still set, just not recorded.
        Bo_ns::IUndoManager* undo = GetUndoManager();
        if (undo)
            undo->BeginEditOperation();
        // The editor's limit holds for every caller, not only for the tree's line edit.
        (void)object->SetLabel(text.substr(0, LabelMaxLength));
        if (undo)
            undo->EndEditOperation(u"Rename MX Snapshot Channel Mapping");
        return;
    }
    if (column < FirstMixerColumn)
        return;
    // The list is made again: a channel another mapping took since the editor opened is no
    // longer among them.
    const auto mixer = static_cast<std::uint32_t>(column - FirstMixerColumn);
    std::vector<TItem> items;
    ListOfferedChannels(object, mixer, items);
    // The editor hands back a caption, not an id, so the first item with an equal text decides.
    // "(none)" is an ordinary item here and leads to id 0, which clears the entry.
    for (const TItem& item : items) {
        if (item.Text == text) {
            (void)SetMappingForSelection(mixer, static_cast<std::uint16_t>(item.Value));
            return;
        }
    }
}

// Writes to the selected mappings, which need not be just the row whose editor was open.
bool TEditControllerChMapping::SetMappingForSelection(std::uint32_t mixer, std::uint16_t channelID)
{
    if (IsGUIUpdating())
        return false;
    Bo_ns::IUndoManager* undo = GetUndoManager();
    if (undo)
        undo->BeginEditOperation();
    bool changed = false;
    for (const Bo_ns::TListObject& entry : *GetSelectedList()) {
        Qvd_ns::IMixerSnapshotChannel* mapping = AsMapping(entry.GetEditObject());
        if (!mapping)
            continue;
        Bo_ns::TBVVector<std::uint16_t>& entries = mapping->GetMixersChannelID();
        // The size test must come first, as it guards the index. EntryOf would be wrong here: its
        // fallback could make a mapping without an entry of its own for this mixer look as if it
        // were already set.
        if (mixer < entries.Size() && entries[mixer] == channelID)
            continue;
        // Saved before the resize and the write, so that undo brings back both the old length and
        // the old values.
        if (undo)
            undo->SaveObject(entries.GetBlockObject(), u"Set", u"MX Snapshot Channel Mapping", u"");
        // Gaps are filled with 0: setting channel 5 for mixer 2 in {7} first gives {7, 0, 0}, then
        // {7, 0, 5}.
        if (mixer >= entries.Size())
            entries.Resize(mixer + 1, 0);
        entries[mixer] = channelID;
        changed = true;
    }
    // Reached even if nothing changed, since each begun operation needs its end; the loop
    // therefore uses continue and has no return.
    if (undo)
        undo->EndEditOperation(u"Set MX Snapshot Channel Mapping");
    if (changed)
        UpdateObjectsList();
    return changed;
}

}  // namespace Qvlogic_ns
