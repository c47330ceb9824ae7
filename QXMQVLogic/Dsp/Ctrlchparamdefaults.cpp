/*
 * Shows and edits a mixer's default channel parameters as an overlay on a list of firmware
 * defaults. The constructor fills that list from a table, and InitContext picks the mixer whose
 * own plug-ins cover it. Both sides share one block id, function * 256 + instance, so a row looks
 * in the mixer first and then in the defaults. SetParameter and ResetToDefault run through
 * EditSelection, which collects ids, drops the lists, edits in one undo operation and rebuilds the
 * view. Edits go to the mixer's vector and leave the defaults as they are.
 */
#include "Ctrlchparamdefaults.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Text/Format.h>
#include <QXMDSPData/DSPParamInfo.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

#include <algorithm>
#include <vector>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction ChParamDefaultSupportedActions[] = {52, 100};

/// One row of the firmware defaults' table: a function with its instances first to last.
struct TDefaultRange
{
    std::uint16_t Function;
    std::uint8_t First;
    std::uint8_t Last;
};

// The ranges add up to the 68 entries of DefaultCount: 4 + 2, twelve single instances, then 2 +
// 48. The order here is also the order of the rows, because FillElementList walks the list built
// from it.
constexpr TDefaultRange FirmwareDefaultTable[] = {
    {10, 1, 4}, {21, 1, 2}, {11, 1, 1}, {12, 1, 1}, {13, 1, 1}, {14, 1, 1}, {16, 1, 1}, {17, 1, 1},
    {18, 1, 1}, {19, 1, 1}, {20, 1, 1}, {22, 1, 1}, {23, 1, 1}, {47, 1, 1}, {3, 1, 2},  {4, 1, 48},
};

constexpr char16_t UnknownPluginText[] = u"(unknown Plugin)";
constexpr char16_t NotProvidedText[] = u"(not provided, using device defaults)";
constexpr char16_t ChParameterNoun[] = u"Ch Parameter";

/// The function's record under the first DSP type that has it; none when no type has it.
const Dspfunctions_ns::TDSPFunction* AnyFunctionRecord(std::uint32_t function)
{
    // No device is at hand here, so the types 0 to 7 are tried in turn and the first hit supplies
    // the label.
    for (std::uint32_t dspType = 0; dspType < 8; ++dspType) {
        if (const Dspfunctions_ns::TDSPFunction* found =
                Dspfunctions_ns::TDSPFunctionsInfo::GetFunctionPtr(function, dspType))
            return found;
    }
    return nullptr;
}

// Gives 0 for a null plug-in, so a list entry that is no plug-in still yields an id;
// SetInstanceParameter and the reset look each id up before they touch anything.
std::uint32_t BlockIDOf(Qvd_ns::IDSPPlugin* plugin)
{
    return plugin ? plugin->AsBO()->GetID() : 0;
}

}  // namespace

TEditControllerChParamDefault::TEditControllerChParamDefault(
    IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
    , FFirmwareDefaults(std::make_unique<Qvd_ns::TDSPPluginVec>(nullptr, 0, u"Vector", 0))
{
    for (const TQXMEditControllerAction action : ChParamDefaultSupportedActions)
        FEnabledActions.Include(action);
    for (const TDefaultRange& range : FirmwareDefaultTable) {
        // The counter is wider than the 8-bit bounds, so the loop would still end for a row whose
        // Last is 255.
        for (std::uint32_t instance = range.First; instance <= range.Last; ++instance) {
            auto* plugin = dynamic_cast<Qvd_ns::IDSPPlugin*>(FFirmwareDefaults->Insert(Bo_ns::END));
            if (plugin)
                (void)plugin->SetPlugin(range.Function, static_cast<std::uint8_t>(instance));
        }
    }
}

TEditControllerChParamDefault::~TEditControllerChParamDefault()
{
    // The list entries point into the defaults: they go first.
    ClearObjectLists();
}

std::uint32_t TEditControllerChParamDefault::GetControllerTypeID() const
{
    // The handler gets a copy it may overwrite; its value counts only when it also returns true,
    // otherwise the class constant is returned.
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

bool TEditControllerChParamDefault::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                    TQXMEditCtrlDragObject* params)
{
    if (actionID == ecaMultiSelect || actionID == 100)
        return true;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

bool TEditControllerChParamDefault::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    // A context that is not a mixer leaves FMixer null, which empties the list and turns the edits
    // into no-ops. The result reports only a change of mixer, not what the base class returned.
    auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(GetContext());
    const bool changed = mixer != FMixer;
    FMixer = mixer;
    return changed;
}

// ---- Lookup and list -----------------------------------------------------------------------

Qvd_ns::IDSPPlugin* TEditControllerChParamDefault::MixerPlugin(std::uint32_t blockID)
{
    // Guards both a missing mixer and a mixer without a plug-in vector, so callers need only test
    // the returned pointer.
    Bo_ns::IBOBaseVector* own = FMixer ? FMixer->GetDSPPlugins() : nullptr;
    return own ? dynamic_cast<Qvd_ns::IDSPPlugin*>(own->GetByID(blockID)) : nullptr;
}

Qvd_ns::IDSPPlugin* TEditControllerChParamDefault::Lookup(std::uint32_t blockID)
{
    if (Qvd_ns::IDSPPlugin* own = MixerPlugin(blockID))
        return own;
    return dynamic_cast<Qvd_ns::IDSPPlugin*>(FFirmwareDefaults->GetByID(blockID));
}

void TEditControllerChParamDefault::FillElementList(Bo_ns::TObjectsList* list,
                                                    Bo_ns::TListObject* /*parent*/,
                                                    std::int32_t /*level*/)
{
    if (!list || !FMixer)
        return;
    // Walking the defaults, not the mixer's vector, fixes the number and order of the rows. An
    // edit can only swap the object behind a row, which is why EditSelection may restore the
    // selection by index.
    for (std::uint32_t index = 0; index < FFirmwareDefaults->Size(); ++index) {
        const std::uint32_t blockID = FFirmwareDefaults->GetByIndex(index)->GetID();
        Qvd_ns::IDSPPlugin* plugin = Lookup(blockID);
        if (plugin)
            list->Add(
                Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(plugin->AsEditObject()),
                                   static_cast<std::int32_t>(blockID), u"", 0));
    }
}

UString TEditControllerChParamDefault::GetElementText(Bo_ns::IQXMEditObject* object,
                                                      std::int32_t column,
                                                      std::int32_t& /*index*/)
{
    auto* plugin = dynamic_cast<Qvd_ns::IDSPPlugin*>(object);
    if (!plugin)
        return UString();
    // The block id splits back into its parts: 2562 is 10 * 256 + 2, so function 10, instance 2.
    const std::uint32_t blockID = BlockIDOf(plugin);
    const std::uint32_t function = blockID >> 8;
    const std::uint32_t instance = blockID & 0xFF;
    if (column == 1) {
        // Only the mixer's own plug-in is asked here, not Lookup, so a row that falls back to the
        // firmware shows the notice instead of values.
        Qvd_ns::IDSPPlugin* own = MixerPlugin(blockID);
        auto* base = own ? dynamic_cast<Qxmdspinfo_ns::TBaseDSPPlugin*>(own) : nullptr;
        return base ? base->GetText() : UString(NotProvidedText);
    }
    if (column != 0)
        return UString();
    const Dspfunctions_ns::TDSPFunction* record = AnyFunctionRecord(function);
    UString text = record ? record->Label.GetText() : UString(UnknownPluginText);
    // Instance 255 gets the bare label, and the test comes before the bus text so that no range is
    // worked out from 255.
    if (instance == 255)
        return text;
    if (function == ProgramBusFunction) {
        // Instance 1 covers 32 buses and a later one 16: instance 1 gives 1 - 32, instance 2 gives
        // 2 * 32 - 31 = 33 to 32 + 16 = 48.
        const std::int32_t first = static_cast<std::int32_t>(instance) * 32 - 31;
        const std::int32_t last =
            (static_cast<std::int32_t>(instance) - 1) * 32 + (instance == 1 ? 32 : 16);
        return Platform::Format(u"Program Buses %d - %d", first, last);
    }
    // These are the functions the table lists with several instances, so their labels need the
    // number to tell rows apart. Function 3 has already returned above.
    if (function == 4 || function == SharedFunction || function == 21)
        text += Platform::Format(u"%d", static_cast<std::int32_t>(instance));
    return text;
}

// ---- The editor face -----------------------------------------------------------------------

std::uint32_t TEditControllerChParamDefault::GetMaxBuses()
{
    if (!FMixer || !FMixer->AsQVO())
        return 0;
    return static_cast<std::uint32_t>(FMixer->AsQVO()->GetConst(u"RESOURCE.MAX_BUSES", nullptr, 0));
}

// Template over the edit, which takes one block id and returns whether it changed anything. The
// edit must not rely on list entries or the selection, as both are gone when it runs.
template <class TEdit>
bool TEditControllerChParamDefault::EditSelection(const char16_t* stepText, TEdit edit)
{
    if (!FMixer || IsGUIUpdating())
        return false;
    TECIndexSet indices;
    (void)GetSelectionIndices(indices);
    // Ids are copied out before the lists are cleared, since an edit may delete the very plug-ins
    // the entries point to.
    std::vector<std::uint32_t> ids;
    if (Bo_ns::TObjectsList* selected = GetSelectedList()) {
        for (const Bo_ns::TListObject& entry : *selected)
            ids.push_back(BlockIDOf(dynamic_cast<Qvd_ns::IDSPPlugin*>(entry.GetEditObject())));
    }
    std::sort(ids.begin(), ids.end());
    LockGUI();
    (void)ClearSelection(false);
    ClearObjectLists();
    Bo_ns::IUndoManager* undo = GetUndoManager();
    if (undo)
        undo->BeginEditOperation();
    bool changed = false;
    // The edit stands left of the || so that it runs for each id; the other way round, the first
    // success would skip the rest.
    for (const std::uint32_t id : ids)
        changed = edit(id) || changed;
    if (undo)
        undo->EndEditOperation(stepText);
    // The list has to be rebuilt before the indices can be selected again, and both happen before
    // the view is unlocked.
    UpdateObjectsList();
    (void)SelectIndices(indices, true, false);
    UnlockGUI();
    return changed;
}

bool TEditControllerChParamDefault::SetParameter(std::uint32_t index, std::int32_t value)
{
    // Shifts the block id up to make room for the parameter: id 0x0402 with index 5 becomes
    // 0x040205, which is function 4, instance 2, parameter 5.
    return EditSelection(u"Set FaderCh Default Parameter", [this, index, value](std::uint32_t id) {
        return SetDefaultParameter((id << 8) | (index & 0xFF), value);
    });
}

bool TEditControllerChParamDefault::ResetToDefault()
{
    return EditSelection(u"Reset Ch Param to FW Default", [this](std::uint32_t id) {
        Qvd_ns::IDSPPlugin* own = MixerPlugin(id);
        if (!own)
            return false;
        // The whole vector is saved, not the single plug-in, because the deletion changes the
        // vector. Afterwards the row finds the firmware default again through Lookup.
        Bo_ns::IBOBaseVector* vector = FMixer->GetDSPPlugins();
        if (Bo_ns::IUndoManager* undo = GetUndoManager())
            undo->SaveObject(dynamic_cast<Bo_ns::IBlockObject*>(vector), u"Reset", ChParameterNoun,
                             u"");
        vector->DeleteElem(own->AsBO());
        return true;
    });
}

bool TEditControllerChParamDefault::SetDefaultParameter(std::uint32_t address, std::int32_t value)
{
    const std::uint32_t function = (address >> 16) & 0xFF;
    const std::uint32_t instance = (address >> 8) & 0xFF;
    const std::uint32_t parameter = address & 0xFF;
    if (!FMixer)
        return false;
    // The instance in the address plays no part here: 0x0A0200 writes instances 1, 2, 3 and 4
    // alike, which keeps the shared value equal in all of them.
    if (function == SharedFunction && parameter == 0) {
        bool changed = false;
        for (std::uint32_t shared = 1; shared <= 4; ++shared)
            changed = SetInstanceParameter(function, shared, parameter, value) || changed;
        return changed;
    }
    return SetInstanceParameter(function, instance, parameter, value);
}

bool TEditControllerChParamDefault::SetInstanceParameter(std::uint32_t function,
                                                         std::uint32_t instance,
                                                         std::uint32_t parameter,
                                                         std::int32_t value)
{
    const std::uint32_t blockID = function * 256 + instance;
    Bo_ns::IBOBaseVector* own = FMixer->GetDSPPlugins();
    // Refuses ids outside the defaults before anything is saved or inserted, so the mixer gains no
    // entry that has no row.
    if (!own || !FFirmwareDefaults->GetByID(blockID))
        return false;
    Bo_ns::IUndoManager* undo = GetUndoManager();
    bool changed = false;
    Qvd_ns::IDSPPlugin* plugin = MixerPlugin(blockID);
    if (!plugin) {
        // Saved ahead of the insertion, so that undo goes back to a vector without the new entry.
        if (undo)
            undo->SaveObject(dynamic_cast<Bo_ns::IBlockObject*>(own), u"Set", ChParameterNoun, u"");
        plugin = dynamic_cast<Qvd_ns::IDSPPlugin*>(own->Insert(Bo_ns::END));
        if (!plugin)
            return false;
        (void)plugin->SetPlugin(static_cast<std::uint16_t>(function),
                                static_cast<std::uint8_t>(instance));
        // The insertion alone counts as a change, even if SetParm then reports none.
        changed = true;
    }
    Qxmdspinfo_ns::TDSPParamInfo info;
    if (plugin->GetParamInfo(parameter, info) && undo)
        undo->SaveObject(plugin->AsBO(), u"Set", ChParameterNoun,
                         Qxmdspinfo_ns::FormatDSPParamValue(info, value, false, true));
    changed = plugin->SetParm(parameter, value, false) || changed;
    const Qxmdspinfo_ns::TDSPPlugInfo* description = plugin->GetPlugInfo();
    // Parameter word 0 decides: once it equals the default word, the mixer's entry is deleted and
    // the row shows the firmware default. This also takes away an entry inserted a few lines
    // above. The plug-in pointer must not be used after the deletion.
    if (description
        && plugin->GetParamLong(0) == Qxmdspinfo_ns::GetDSPDefaultParamWord(*description, 0)) {
        if (undo)
            undo->SaveObject(dynamic_cast<Bo_ns::IBlockObject*>(own), u"Reset", ChParameterNoun,
                             u"");
        own->DeleteElem(plugin->AsBO());
        changed = true;
    }
    return changed;
}

}  // namespace Qvlogic_ns
