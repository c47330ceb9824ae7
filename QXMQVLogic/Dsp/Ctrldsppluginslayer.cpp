/*
 * Edits the ordered list of DSP plug-ins in a layer: add, remove and move. Buttons, double clicks
 * and drops do not touch the layer; they pack indices and a plug-in id into action parameters and
 * call PerformAction. DoOnAction then hands the work to InsertPlugin, RemovePlugin or SortPlugins,
 * which bring the indices into range, call the layer and rebuild the list. The context is the
 * plug-in vector and FLayer its parent, both set up in InitContext together with the device mask
 * used for looking up functions.
 */
#include "Ctrldsppluginslayer.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Platform/Text/Format.h>
#include <QXMDSPData/DSPPluginID.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Dspfunctions_ns::TDSPFunction;
using Platform::UString;

namespace {

// Keys under which the action parameters are stored. Writer and reader must agree on key and type:
// the indices are signed, so that -1 can mean no row, and the plug-in id is unsigned.
constexpr char16_t ParamIndex[] = u"Index";
constexpr char16_t ParamPluginID[] = u"PluginID";
constexpr char16_t ParamIndexFrom[] = u"IndexFrom";
constexpr char16_t ParamIndexTo[] = u"IndexTo";

const TDSPFunction* FirstDraggedFunction(TQXMEditCtrlDragObject& dragObject)
{
    // Null for an empty drag and for a first element that is no DSP function, which is how drags
    // from other views are told apart.
    Bo_ns::TObjectsList& sources = dragObject.GetSrcObjects();
    return sources.Count() > 0
               ? TEditControllerDSPPluginsAvail::AsDSPFunction(sources[0].GetEditObject())
               : nullptr;
}

}  // namespace

TEditControllerDSPPluginsLayer::TEditControllerDSPPluginsLayer(
    IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TQXMEditControllerBlockValue(owner, init)
{
    for (const TQXMEditControllerAction action :
         {ecaReorder, ecaViewDrag, AssignAction, UnassignAction, SortAction})
        FEnabledActions.Include(action);
}

TEditControllerDSPPluginsLayer::~TEditControllerDSPPluginsLayer() = default;

std::uint32_t TEditControllerDSPPluginsLayer::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

void TEditControllerDSPPluginsLayer::InitOptions()
{
    TQXMEditControllerBlockValue::InitOptions();
    // Marks the three layer actions as undo actions, next to those the base class sets up.
    FUndoActions.Include(AssignAction);
    FUndoActions.Include(UnassignAction);
    FUndoActions.Include(SortAction);
}

void TEditControllerDSPPluginsLayer::UpdateContextOwner()
{
    // Without a context the previous undo manager stays in place.
    if (FContext)
        FUndoManager = TEditControllerQVBOBase::FindUndoManagerOfObject(FContext);
}

void TEditControllerDSPPluginsLayer::DoAfterUndoStep(TQXMEditControllerAction /*actionID*/,
                                                     TQXMEditCtrlDragObject* params)
{
    TEditControllerQVBOBase::NotifyObjectsModified(this, params);
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerDSPPluginsLayer::InitContext(TQXMEditControllerBase* remote)
{
    (void)TQXMEditControllerBlockValue::InitContext(remote);
    Bo_ns::IBlockObject* context = GetContext();
    // The layer is not the context itself but its parent. If the parent is no layer, FLayer stays
    // null and the actions do nothing.
    auto* layer = context ? dynamic_cast<Qvd_ns::ILayer*>(context->GetParent()) : nullptr;
    Qvd_ns::IQVObject* object = layer ? layer->AsQVO() : nullptr;
    // PluginMaskOf accepts null, so a missing layer or device ends in mask 0 without further
    // checks.
    const std::uint32_t mask =
        TEditControllerDSPPluginsAvail::PluginMaskOf(object ? object->GetDevice() : nullptr);
    // A changed mask matters even for the same layer, because EntryOf looks functions up under it
    // and labels, ticks and icons depend on the result.
    const bool changed = layer != FLayer || mask != FMask;
    FLayer = layer;
    FMask = mask;
    return changed;
}

std::uint32_t TEditControllerDSPPluginsLayer::VectorSize() const
{
    // Counts as empty when the context is null or no vector, so the range checks below then reject
    // each index.
    auto* vector = dynamic_cast<Bo_ns::IBVBaseVector*>(FContext);
    return vector ? vector->Size() : 0;
}

const TDSPFunction* TEditControllerDSPPluginsLayer::EntryOf(Bo_ns::IQXMEditObject* object) const
{
    const auto* plugin = dynamic_cast<const Qxmdspinfo_ns::TDSPPluginID*>(object);
    // The function number is the low byte of the stored value, so 0x0104 would be looked up as 4.
    // Null comes back when the function has no record under the current mask.
    return plugin ? Dspfunctions_ns::TDSPFunctionsInfo::GetFunctionPtr(plugin->GetValue() & 0xFF,
                                                                       FMask)
                  : nullptr;
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerDSPPluginsLayer::GetElementTypeName()
{
    return u"DSPPlugin";
}

UString TEditControllerDSPPluginsLayer::GetElementText(Bo_ns::IQXMEditObject* object,
                                                       std::int32_t column,
                                                       std::int32_t& /*index*/)
{
    const TDSPFunction* entry = EntryOf(object);
    switch (column) {
    case 0:
        // Positions are shown counting from 1, while the action parameters count from 0.
        return Platform::Format(u"%d", IndexOfElement(object) + 1);
    case 1:
        return TEditControllerDSPPluginsAvail::FunctionLabel(entry);
    case 2:
        return Platform::Format(u"%d", entry ? entry->Resource.GetTicks() : 0);
    default:
        return UString();
    }
}

std::int32_t TEditControllerDSPPluginsLayer::GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                                                  std::int32_t column,
                                                                  std::int32_t& /*flags*/)
{
    // The lookup is done for column 0 only; other columns and unknown functions give -1.
    const TDSPFunction* entry = column == 0 ? EntryOf(object) : nullptr;
    return entry ? entry->Icon : -1;
}

UString TEditControllerDSPPluginsLayer::GetActionTypeText(TQXMEditControllerAction actionID)
{
    switch (actionID) {
    case AssignAction:
        return u"Add Ch Processing";
    case UnassignAction:
        return u"Remove Ch Processing";
    case SortAction:
        return u"Change Ch Processing Order";
    default:
        return TQXMEditControllerBlockValue::GetActionTypeText(actionID);
    }
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerDSPPluginsLayer::InitActions()
{
    (void)AddAction(
        AssignAction, u"ECA_LAYER_PLUGIN_ASSIGN", u"ECA_LAYER_PLUGIN_ASSIGN",
        [this](Platform::Ui::TAction*) { AssignPlugin(); }, 0, u"");
    (void)AddAction(
        UnassignAction, u"ECA_LAYER_PLUGIN_UNASSIGN", u"ECA_LAYER_PLUGIN_UNASSIGN",
        [this](Platform::Ui::TAction*) { UnassignPlugin(); }, 0, u"");
}

bool TEditControllerDSPPluginsLayer::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                     TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case AssignAction: {
        // An id in the parameters takes precedence over the preset PluginID, so a dropped function
        // is judged by its own id and not by the one last chosen.
        const bool given = params && params->GetParams()->HasProperty(ParamPluginID, false);
        const std::uint32_t id = given ? params->GetParam<std::uint32_t>(ParamPluginID) : PluginID;
        const TDSPFunction* entry = Dspfunctions_ns::TDSPFunctionsInfo::GetFunctionPtr(id, FMask);
        // Without an OnCanAssign handler assigning is off. This differs from the list of available
        // functions, where a missing handler means yes.
        if (!entry || !OnCanAssign)
            return false;
        bool result = true;
        OnCanAssign(entry, result);
        return result;
    }
    case UnassignAction:
        // The first selected row stands for the selection.
        return GetSelectedCount() > 0 && CanUseElement(GetFirstSelected());
    case SortAction:
    case ecaReorder:
        return true;
    case ecaViewDrag: {
        Bo_ns::TObjectsList* sources = params ? &params->GetSrcObjects() : nullptr;
        return sources && sources->Count() > 0 && CanUseElement((*sources)[0].GetEditObject());
    }
    default:
        return TQXMEditControllerBlockValue::IsActionEnabled(actionID, params);
    }
}

void TEditControllerDSPPluginsLayer::SetPluginID(std::uint32_t pluginID)
{
    if (pluginID == PluginID)
        return;
    PluginID = pluginID;
    // Whether the assign action is enabled depends on PluginID, so the view is refreshed at once
    // unless the controller is off.
    if (GetControllerMode() != TQXMControllerMode::cmOff)
        RefreshObjectGUI(true);
}

// Inserts the preset plug-in at the selected row. Without a selection the index is -1, which
// InsertPlugin turns into the end of the list.
void TEditControllerDSPPluginsLayer::AssignPlugin()
{
    if (!FLayer)
        return;
    TQXMEditCtrlDragObject* params = CreateActionParams(AssignAction, {}, false, true);
    if (!params)
        return;
    (void)params->SetParam<std::int32_t>(ParamIndex, GetSelectedIndex());
    (void)params->SetParam<std::uint32_t>(ParamPluginID, PluginID);
    (void)PerformAction(AssignAction, params);
}

void TEditControllerDSPPluginsLayer::UnassignPlugin()
{
    // Unlike assigning, removing needs a selected row, so -1 ends here.
    const std::int32_t selected = GetSelectedIndex();
    if (!FLayer || selected < 0)
        return;
    TQXMEditCtrlDragObject* params = CreateActionParams(UnassignAction, {}, false, true);
    if (!params)
        return;
    (void)params->SetParam<std::int32_t>(ParamIndex, selected);
    (void)PerformAction(UnassignAction, params);
}

bool TEditControllerDSPPluginsLayer::DoOnAction(TQXMEditControllerAction actionID,
                                                TQXMEditCtrlDragObject* params,
                                                bool& handled,
                                                bool& updateView)
{
    if (actionID != AssignAction && actionID != UnassignAction && actionID != SortAction)
        return TQXMEditControllerBlockValue::DoOnAction(actionID, params, handled, updateView);
    // Marked as handled even when nothing can be done, because the three actions belong to this
    // class alone; the return value tells whether the layer changed.
    handled = true;
    if (!FLayer || !params)
        return false;
    switch (actionID) {
    case AssignAction:
        return InsertPlugin(*params);
    case UnassignAction:
        return RemovePlugin(*params);
    // Only SortAction can get here, as the test at the top let just three actions through.
    default:
        return SortPlugins(*params);
    }
}

bool TEditControllerDSPPluginsLayer::InsertPlugin(TQXMEditCtrlDragObject& params)
{
    const auto index = params.GetParam<std::int32_t>(ParamIndex);
    // The size itself is a valid place: with 3 entries, index 1 inserts before the second, 3
    // appends, and 7 or -1 become 3.
    const std::uint32_t size = VectorSize();
    // No selection (-1) or a place beyond the end appends.
    std::uint32_t position = index < 0 || static_cast<std::uint32_t>(index) > size
                                 ? size
                                 : static_cast<std::uint32_t>(index);
    const bool result =
        FLayer->InsertDSPPlugin(position, params.GetParam<std::uint32_t>(ParamPluginID));
    // The list is rebuilt after a refusal too, so it shows what the layer holds in either case.
    UpdateObjectsList();
    return result;
}

bool TEditControllerDSPPluginsLayer::RemovePlugin(TQXMEditCtrlDragObject& params)
{
    // The index is read first, then the lists and the drag sources are emptied, because they may
    // point at the entry about to be removed.
    const auto index = params.GetParam<std::int32_t>(ParamIndex);
    (void)ClearSelection(false);
    ClearObjectLists();
    params.ClearSrcObjects();
    bool result = false;
    // With 3 entries only 0 to 2 pass. The sign is tested before the cast, which would turn -1
    // into a huge number.
    if (index >= 0 && static_cast<std::uint32_t>(index) < VectorSize()) {
        std::uint32_t position = static_cast<std::uint32_t>(index);
        RunLocked(*this, [&] { result = FLayer->RemoveDSPPlugin(position); });
    }
    UpdateObjectsList();
    return result;
}

bool TEditControllerDSPPluginsLayer::SortPlugins(TQXMEditCtrlDragObject& params)
{
    // Both indices are taken out of the parameters before selection, lists and drag objects are
    // cleared.
    const auto from = params.GetParam<std::int32_t>(ParamIndexFrom);
    const auto to = params.GetParam<std::int32_t>(ParamIndexTo);
    (void)ClearSelection(false);
    ClearObjectLists();
    params.ClearSrcObjects();
    params.ClearHitObjects();
    const std::uint32_t size = VectorSize();
    bool result = false;
    // This check also guarantees at least one entry, so size - 1 below cannot wrap around. The
    // target must be an existing place, hence >= here where InsertPlugin uses >: with 4 entries,
    // moving 0 to -1 or 4 gives target 3.
    if (from >= 0 && static_cast<std::uint32_t>(from) < size) {
        std::uint32_t source = static_cast<std::uint32_t>(from);
        // Below the last row (-1) or beyond it: the end.
        std::uint32_t target = to < 0 || static_cast<std::uint32_t>(to) >= size
                                   ? size - 1
                                   : static_cast<std::uint32_t>(to);
        result = FLayer->SortDSPPlugins(source, target);
    }
    UpdateObjectsList();
    return result;
}

// ---- Mouse, drag and drop ------------------------------------------------------------------

void TEditControllerDSPPluginsLayer::DoDblClick(std::int32_t /*index*/, std::int32_t /*column*/)
{
    // Works on the selection and ignores the clicked index, so a double click with no row selected
    // removes nothing.
    UnassignPlugin();
}

bool TEditControllerDSPPluginsLayer::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    // Accepts the list's own rows, to be reordered, and DSP functions from elsewhere, to be added.
    dragObject->SetAccept(IsDragFromOwnView(dragObject) || FirstDraggedFunction(*dragObject));
    return true;
}

void TEditControllerDSPPluginsLayer::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    RunLocked(*this, [&] {
        const std::int32_t selected = GetSelectedIndex();
        // A drag within the view is a move of the selected row to the row under the mouse. The
        // drag object itself serves as the action's parameters, and the return keeps the drop from
        // being treated as an assignment too.
        if (FLayer && IsDragFromOwnView(dragObject) && selected >= 0) {
            dragObject->SetActionID(SortAction);
            (void)dragObject->SetParam<std::int32_t>(ParamIndexFrom, selected);
            (void)dragObject->SetParam<std::int32_t>(ParamIndexTo, dragObject->GetHitIndex());
            (void)PerformAction(SortAction, dragObject);
            return;
        }
        const TDSPFunction* function = FirstDraggedFunction(*dragObject);
        if (!function)
            return;
        // An assignment gets parameters of its own instead of the drag object. The hit index goes
        // in unchecked, since InsertPlugin maps a drop below the last row to the end.
        TQXMEditCtrlDragObject* params = CreateActionParams(AssignAction, {}, false, true);
        if (!params)
            return;
        (void)params->SetParam<std::int32_t>(ParamIndex, dragObject->GetHitIndex());
        (void)params->SetParam<std::uint32_t>(ParamPluginID,
                                              static_cast<std::uint32_t>(function->FunctionID));
        (void)PerformAction(AssignAction, params);
    });
}

}  // namespace Qvlogic_ns
