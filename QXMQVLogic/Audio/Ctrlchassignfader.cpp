/*
 * Keeps a list of a mixer's faders and puts fader channels on their current layer, swaps them
 * between two faders or takes them off. The menu actions, a double-click and a drop each build a
 * parameter object that names channels and faders by item id and pass it to PerformAction;
 * DoOnAction hands the three actions to RunAssignment, which looks the ids up again. InitContext
 * has to run first, because the mixer, the limits and the rows are reached through the redirector
 * it stores. FLayer decides which layer the texts, checks and changes refer to. DoOnSelectChange
 * stores the selected fader and the assigned count that the enable checks read later.
 */
#include "Ctrlchassignfader.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>

#include <memory>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

Qvd_ns::IFader* AsFader(Bo_ns::IQXMEditObject* object)
{
    // A null object gives null, as does an object of another kind, so callers pass a missing row
    // or an empty selection straight in and test only the result.
    return dynamic_cast<Qvd_ns::IFader*>(object);
}

/// The item-id scheme of the provider a drag carries; 0 for anything else.
std::uint32_t SchemeOf(const Bo_ns::TListObject& element, Bo_ns::IItemIDProvider*& provider)
{
    // The provider is written on every path, and the object is fetched only once its type has
    // matched. A non-zero result therefore means that provider is not null, which DoDragDrop
    // relies on.
    provider = element.IsType(Bo_ns::ListObjectTypeOf<Bo_ns::IItemIDProvider>())
                   ? element.GetObject<Bo_ns::IItemIDProvider>()
                   : nullptr;
    // A missing provider and a missing schema both end in 0, which equals neither
    // FaderChannelScheme (7) nor FaderScheme (84), so DoDragOver refuses such a drag.
    const Bo_ns::TObjectIDSchema* schema = provider ? provider->GetSchema() : nullptr;
    return schema ? schema->Number : 0;
}

// Each hop may be missing. The null is passed on, so callers need one test for a missing object,
// device or audio part.
Qvd_ns::IAudio* AudioOf(Qvd_ns::IQVObject* object)
{
    Qvd_ns::IBaseDevice* device = object ? object->GetDevice() : nullptr;
    return device ? device->GetAudio() : nullptr;
}

}  // namespace

TEditControllerChAssFader::TEditControllerChAssFader(IQXMEC_Container* owner,
                                                     const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    // 100, 101 and 102 are the values of AssignAction, SwitchAction and UnassignAction, so a
    // change to those constants has to be made here too. 54 is the action that IsActionEnabled
    // answers from the drag's source objects.
    for (TQXMEditControllerAction action : {54u, 100u, 101u, 102u})
        FEnabledActions.Include(action);
}

TEditControllerChAssFader::~TEditControllerChAssFader() = default;

std::uint32_t TEditControllerChAssFader::GetControllerTypeID() const
{
    // The hook's value counts only when it returns true. Otherwise whatever it wrote to the local
    // is dropped and the class's own id is returned.
    if (FOnGetControllerTypeID) {
        std::uint32_t typeID = ControllerTypeID;
        if (FOnGetControllerTypeID(this, typeID))
            return typeID;
    }
    return ControllerTypeID;
}

void TEditControllerChAssFader::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    // These are the same three actions for which GetUndoObject supplies the fader vector, so the
    // two places have to be kept in step.
    FUndoActions.Include(AssignAction);
    FUndoActions.Include(SwitchAction);
    FUndoActions.Include(UnassignAction);
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerChAssFader::ResolveContext(Bo_ns::IBlockObject*& context,
                                               TQXMEditControllerBase* remote)
{
    if (!TEditControllerQVBOBase::ResolveContext(context, remote) || !context)
        return false;
    // A redirector is the type InitContext casts the context to, so it is kept unchanged. Only a
    // fader has to be traced to its view.
    if (dynamic_cast<Qvd_ns::IQVRedirector*>(context))
        return true;
    auto* fader = dynamic_cast<Qvd_ns::IFader*>(context);
    // The way leads from the fader through its mixer child to the mixer and on to the mixer's
    // fader view. A null at any link leaves view null, and the context then stays as the base
    // class resolved it.
    Qvd_ns::IVirtualMixerVirtualChild* child = fader ? fader->AsVirtualMixerChild() : nullptr;
    Qvd_ns::IVirtualMixer* mixer = child ? child->GetVirtualMixer() : nullptr;
    Qvd_ns::IQVRedirector* view = mixer ? mixer->GetFaders() : nullptr;
    if (!view)
        return false;
    context = view->AsBO();
    return true;
}

bool TEditControllerChAssFader::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    // If the context is no redirector this becomes null, and GetMixer, FillElementList and the
    // lookups built on them then yield nothing.
    FRedirector = dynamic_cast<Qvd_ns::IQVRedirector*>(GetContext());
    // GetMixer reads FRedirector, so this has to come after the assignment above; before it, the
    // limits would be taken from the previous mixer.
    Qvd_ns::IVirtualMixer* mixer = GetMixer();
    Qvd_ns::IQVObject* mixerObject = mixer ? mixer->AsQVO() : nullptr;
    // Without a mixer both limits become 0. Assigning is then disabled, since any count is >= 0,
    // and AcceptsPlugin refuses every function for the same reason.
    FMaxFaders = mixerObject ? mixerObject->GetConst(u"RESOURCE.MAX_FADERS", nullptr, 0) : 0;
    FMaxFaderDSPFcts =
        mixerObject ? mixerObject->GetConst(u"RESOURCE.MAX_FADER_DSPFCTS", nullptr, 0) : 0;
    // Cleared outside the device test, so that a context without a device does not keep the
    // functions of the previous one.
    FAllowedProcs.Clear();
    if (Qvd_ns::IBaseDevice* device = mixerObject ? mixerObject->GetDevice() : nullptr)
        (void)device->ListFaderProcessing(FAllowedProcs);
    return true;
}

Qvd_ns::IVirtualMixer* TEditControllerChAssFader::GetMixer() const
{
    // The mixer is not stored but found as the parent of the redirector's block object on each
    // call, so it follows FRedirector without further upkeep.
    Bo_ns::IBlockObject* view = FRedirector ? FRedirector->AsBO() : nullptr;
    return view ? dynamic_cast<Qvd_ns::IVirtualMixer*>(view->GetParent()) : nullptr;
}

Bo_ns::IBlockObject* TEditControllerChAssFader::GetUndoObject(TQXMEditControllerAction actionID)
{
    if (actionID != AssignAction && actionID != SwitchAction && actionID != UnassignAction)
        return TEditControllerQVBOBase::GetUndoObject(actionID);
    // A switch writes to two faders, so undo has to cover the whole vector; the selected fader
    // alone would leave out its partner.
    Qvd_ns::IVirtualMixer* mixer = GetMixer();
    Qvd_ns::IAudio* audio = mixer ? AudioOf(mixer->AsQVO()) : nullptr;
    Qvd_ns::IQVObjectVec* faders = audio ? audio->GetFaders() : nullptr;
    return faders ? faders->AsVector() : nullptr;
}

void TEditControllerChAssFader::FillElementList(Bo_ns::TObjectsList* list,
                                                Bo_ns::TListObject* /*parent*/,
                                                std::int32_t level)
{
    // The list is flat: only level 0 has rows, and deeper levels add nothing.
    if (list && FRedirector && level == 0)
        FRedirector->FillList(list);
}

Qvd_ns::TLayer* TEditControllerChAssFader::LayerOf(Qvd_ns::IFader* fader) const
{
    // The layer is looked up by its id, not by its position in the vector, so a fader that lacks
    // this layer gives null instead of a neighbouring layer. A null fader is allowed, which lets
    // callers pass FSelectedFader unchecked.
    Qvd_ns::IQVObjectVec* layers = fader ? fader->GetLayers() : nullptr;
    return layers ? dynamic_cast<Qvd_ns::TLayer*>(layers->AsVector()->GetByID(FLayer)) : nullptr;
}

std::uint32_t TEditControllerChAssFader::CountAssignedLayers() const
{
    Qvd_ns::IVirtualMixer* mixer = GetMixer();
    Qvd_ns::IAudio* audio = mixer ? AudioOf(mixer->AsQVO()) : nullptr;
    return audio ? audio->GetUsedLayerCount() : 0;
}

Qvd_ns::IFaderCh* TEditControllerChAssFader::FindChannel(std::uint32_t itemID) const
{
    Qvd_ns::IVirtualMixer* mixer = GetMixer();
    Qvd_ns::IAudio* audio = mixer ? AudioOf(mixer->AsQVO()) : nullptr;
    Qvd_ns::IQVObjectVec* channels = audio ? audio->GetFaderChs() : nullptr;
    Bo_ns::TBOBaseVector* vector = channels ? channels->AsVector() : nullptr;
    // The vector test sits in the loop condition, so a missing vector simply gives no pass.
    // Entries that are no channel or have no provider are skipped, and the first match wins.
    for (std::uint32_t index = 0; vector && index < vector->Size(); ++index) {
        auto* channel = dynamic_cast<Qvd_ns::IFaderCh*>(vector->GetByIndex(index));
        Bo_ns::IItemIDProviding* providing = channel ? channel->AsItemIDProviding() : nullptr;
        Bo_ns::IItemIDProvider* provider = providing ? providing->GetItemIDProvider() : nullptr;
        if (provider && provider->GetIDValue() == itemID)
            return channel;
    }
    return nullptr;
}

Qvd_ns::IFader* TEditControllerChAssFader::FindFader(std::uint32_t itemID) const
{
    Qvd_ns::IVirtualMixer* mixer = GetMixer();
    Qvd_ns::IAudio* audio = mixer ? AudioOf(mixer->AsQVO()) : nullptr;
    // The search runs over the device's fader vector and not over the rows of FRedirector, so the
    // id does not have to belong to a row of this list.
    Qvd_ns::IQVObjectVec* faders = audio ? audio->GetFaders() : nullptr;
    Bo_ns::TBOBaseVector* vector = faders ? faders->AsVector() : nullptr;
    for (std::uint32_t index = 0; vector && index < vector->Size(); ++index) {
        auto* fader = dynamic_cast<Qvd_ns::IFader*>(vector->GetByIndex(index));
        Bo_ns::IItemIDProvider* provider = fader ? fader->GetItemIDProvider() : nullptr;
        if (provider && provider->GetIDValue() == itemID)
            return fader;
    }
    return nullptr;
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerChAssFader::GetElementTypeName()
{
    return u"Ch Assignment Dest";
}

UString TEditControllerChAssFader::GetCaption()
{
    Qvd_ns::IVirtualMixer* mixer = GetMixer();
    Qvd_ns::IQVObject* mixerObject = mixer ? mixer->AsQVO() : nullptr;
    Qvd_ns::IBaseDevice* device = mixerObject ? mixerObject->GetDevice() : nullptr;
    // A device can only have come from a non-null mixerObject, so the text below uses both without
    // another test.
    if (!device)
        return u"Fader Channel Configuration (context object invalid)";
    return device->DeviceTypeName() + u" \"" + device->AsQVO()->GetInfoText() + u"\", "
           + mixerObject->AsEditObject()->GetLabel() + u" Fader Channel Configuration";
}

UString TEditControllerChAssFader::GetElementText(Bo_ns::IQXMEditObject* object,
                                                  std::int32_t column,
                                                  std::int32_t& /*index*/)
{
    Qvd_ns::IFader* fader = AsFader(object);
    if (!fader)
        return UString();
    // Null when the fader has no channel on the current layer; columns 1 and 2 are then empty,
    // while column 0 still names the fader.
    Qvd_ns::IFaderCh* channel = fader->GetLayerFaderCh(FLayer);
    switch (column) {
    case 0: {
        // Position and block id both count from 0 and are shown from 1: the first row with block
        // id 4 reads "1 (#F5)". The two numbers differ whenever the view's order is not the id
        // order.
        const std::uint32_t position = FRedirector ? FRedirector->IndexOf(object) : 0;
        return Platform::Format(u"%u (#F%u)", position + 1, fader->AsBO()->GetID() + 1);
    }
    case 1:
        return channel ? channel->AsQVO()->AsEditObject()->GetLabel() : UString();
    case 2:
        return channel ? Qvd_ns::TFaderCh::GetPropertyText(2, channel->AsQVO()->AsEditObject())
                       : UString();
    default:
        return UString();
    }
}

UString TEditControllerChAssFader::GetActionTypeText(TQXMEditControllerAction actionID)
{
    switch (actionID) {
    case AssignAction:
        return u"Assign Fader Channel";
    case SwitchAction:
        return u"Switch Fader Channel Assignment";
    case UnassignAction:
        return u"Unassign Fader Channel";
    default:
        return TEditControllerQVBOBase::GetActionTypeText(actionID);
    }
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerChAssFader::InitActions()
{
    (void)AddAction(
        AssignAction, u"ECA_ASSIGN", u"Assign", [this](Platform::Ui::TAction*) { ExecuteAssign(); },
        0, u"");
    (void)AddAction(
        UnassignAction, u"ECA_UNASSIGN", u"Unassign",
        [this](Platform::Ui::TAction*) { ExecuteUnassign(); }, 0, u"");
}

bool TEditControllerChAssFader::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case 54: {
        // A fader without a channel on the current layer has nothing to hand over, so it cannot be
        // dragged. Missing parameters or an empty source list also give false.
        Bo_ns::TObjectsList* sources = params ? &params->GetSrcObjects() : nullptr;
        Qvd_ns::IFader* fader =
            sources && sources->Count() > 0 ? AsFader((*sources)[0].GetEditObject()) : nullptr;
        return fader && fader->GetLayerFaderCh(FLayer);
    }
    case AssignAction: {
        // The source is held as an id provider, so the channel itself is reached through its
        // owner. A provider that belongs to something else disables the action.
        Bo_ns::IBlockObject* owner = FSourceChannel ? FSourceChannel->GetOwner() : nullptr;
        auto* channel = dynamic_cast<Qvd_ns::IFaderCh*>(owner);
        if (!channel || !FSelectedFader)
            return false;
        // Higher layers build on the first one: with FLayer 2, a fader that has no layer with id 0
        // is refused. On layer 0 the test is skipped, since there it would block the very first
        // assignment.
        if (FLayer > 0) {
            Qvd_ns::IQVObjectVec* layers = FSelectedFader->GetLayers();
            if (!layers || !layers->AsVector()->GetByID(0))
                return false;
        }
        // The count was taken at the last selection change. With a limit of 8, a count of 7 still
        // allows one more assignment and 8 does not.
        if (FAssignedCount >= FMaxFaders)
            return false;
        // The allocator asked is that of the channel, not of the fader. Both ranges must still be
        // available, and a channel without an allocator disables the action.
        Qvd_ns::IAllocProvider* device = channel->AsQVO()->GetAllocProvider();
        return device && device->CanAllocateLogicRanges(3, 1) && device->CanAllocatePotRanges(1, 1);
    }
    case SwitchAction:
        // Only the presence of the parameter is checked here. Whether the id leads to another
        // fader is decided in RunAssignment.
        return FSelectedFader && params && params->GetParams()->HasProperty(u"FaderID", false);
    case UnassignAction:
        return FSelectedFader && FSelectedFader->GetLayerFaderCh(FLayer);
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

void TEditControllerChAssFader::SetLayer(std::uint32_t layer)
{
    if (layer == FLayer)
        return;
    // While the controller is off the layer is only stored. Otherwise the list is updated, because
    // columns 1 and 2 depend on the layer.
    FLayer = layer;
    if (GetControllerMode() != TQXMControllerMode::cmOff)
        UpdateObjectsList();
}

void TEditControllerChAssFader::SetSourceChannel(Bo_ns::IItemIDProvider* channel)
{
    if (channel == FSourceChannel)
        return;
    // The pointer is kept as given, and IsActionEnabled and ExecuteAssign call through it later,
    // so the provider has to outlive its use here or be replaced first. The rows do not show the
    // source channel, hence only the visualizer is updated.
    FSourceChannel = channel;
    if (GetControllerMode() != TQXMControllerMode::cmOff)
        UpdateVisualizer();
}

void TEditControllerChAssFader::ExecuteAssign()
{
    // IsActionEnabled takes the id by reference, so the constant needs a local copy. A true answer
    // also proves FSourceChannel non-null, which the parameter line below depends on.
    TQXMEditControllerAction assign = AssignAction;
    if (!IsActionEnabled(assign, nullptr) || !AsFader(GetFirstSelected()))
        return;
    TQXMEditCtrlDragObject* params = CreateActionParams(AssignAction, {}, true, true);
    if (!params)
        return;
    (void)params->SetParam<std::uint32_t>(u"FaderChannelID", FSourceChannel->GetIDValue());
    (void)PerformAction(AssignAction, params);
}

void TEditControllerChAssFader::ExecuteUnassign()
{
    if (!AsFader(GetFirstSelected()))
        return;
    TQXMEditCtrlDragObject* params = CreateActionParams(UnassignAction, {}, true, true);
    (void)PerformAction(UnassignAction, params);
}

void TEditControllerChAssFader::DoOnSelectChange()
{
    TEditControllerQVBOBase::DoOnSelectChange();
    // Both values are snapshots for IsActionEnabled and AcceptsPlugin; whoever needs them current
    // has to call this method after the selection has moved, as DoDragDrop does.
    FSelectedFader = AsFader(GetFirstSelected());
    FAssignedCount = CountAssignedLayers();
}

bool TEditControllerChAssFader::DoOnAction(TQXMEditControllerAction actionID,
                                           TQXMEditCtrlDragObject* params,
                                           bool& handled,
                                           bool& updateView)
{
    if (actionID != AssignAction && actionID != SwitchAction && actionID != UnassignAction)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    // Set before the work starts, so the action counts as handled even when RunAssignment fails;
    // the failure shows only in the return value.
    handled = true;
    return RunAssignment(actionID, params);
}

bool TEditControllerChAssFader::RunAssignment(TQXMEditControllerAction actionID,
                                              TQXMEditCtrlDragObject* params)
{
    // Taken from the live selection and not from FSelectedFader. Fader and row index both have to
    // be read before ClearSelection below.
    Qvd_ns::IFader* fader = AsFader(GetFirstSelected());
    if (!fader || !params)
        return false;
    const std::int32_t selected = GetSelectedIndex();
    (void)ClearSelection(false);

    // The plug-in lists of both layers, held while the channels change places.
    Qvd_ns::TDSPPluginIDs tmpPluginsDst(nullptr, 0, u"DSPFct", 0);
    // Filled only by a switch. For an assignment it stays empty, so the copy near the end gives
    // the layer an empty plug-in list rather than the one of the former channel.
    Qvd_ns::TDSPPluginIDs tmpPluginsSrc(nullptr, 0, u"DSPFct", 0);
    // Stays null for UnassignAction, since neither branch below sets it; setting a null channel is
    // how the layer is emptied.
    Qvd_ns::IFaderCh* channel = nullptr;
    bool result = false;
    if (actionID == AssignAction) {
        channel = FindChannel(params->GetParam<std::uint32_t>(u"FaderChannelID"));
    } else if (actionID == SwitchAction) {
        Qvd_ns::IFader* other = FindFader(params->GetParam<std::uint32_t>(u"FaderID"));
        if (!other || other == fader)
            return false;
        channel = other->GetLayerFaderCh(FLayer);
        // Both channels have to be read before either fader is changed. With channel 1 on this
        // fader and channel 2 on the other, own is 1 and channel is 2; the other fader is given 1
        // first, then this one gets 2. If this fader's layer is empty, own is null and the switch
        // becomes a move.
        Qvd_ns::IFaderCh* own = fader->GetLayerFaderCh(FLayer);
        // The lists are copied by value, because setting a channel below can change the layers
        // they belong to.
        if (Qvd_ns::TLayer* otherLayer = LayerOf(other))
            tmpPluginsSrc.CopyFrom(&otherLayer->GetDSPPluginIDs());
        if (Qvd_ns::TLayer* layer = LayerOf(fader))
            tmpPluginsDst.CopyFrom(&layer->GetDSPPluginIDs());
        // The other fader takes this one's channel first; that frees this fader's layer.
        (void)other->SetLayerFaderCh(FLayer, own, nullptr);
        // The layer is looked up again after the change instead of reusing the earlier pointer.
        // With own null the other layer has just been emptied, so there is no list to carry over.
        if (Qvd_ns::TLayer* otherLayer = own ? LayerOf(other) : nullptr)
            otherLayer->GetDSPPluginIDs().CopyFrom(&tmpPluginsDst);
    }
    result = fader->SetLayerFaderCh(FLayer, channel, nullptr);
    if (Qvd_ns::TLayer* layer = channel ? LayerOf(fader) : nullptr)
        layer->GetDSPPluginIDs().CopyFrom(&tmpPluginsSrc);

    // The rows are updated before anything is selected, so that the index and SelectNext work on
    // the new list.
    UpdateObjectsList();
    LockGUI();
    if (FAutoSelectNext) {
        // With auto-select on, SelectNext starts from the row that was selected before. If that
        // row is gone or SelectNext fails, the old index is selected again.
        Bo_ns::IQXMEditObject* at = selected >= 0 ? GetElementObject(nullptr, selected) : nullptr;
        if (!at || !SelectNext(at))
            (void)SelectIndex(selected);
    } else if (selected >= 0) {
        (void)SelectIndex(selected);
    }
    UnlockGUI();
    return result;
}

void TEditControllerChAssFader::AcceptsPlugin(const Dspfunctions_ns::TDSPFunction& function,
                                              bool& accepted)
{
    // The tests below only ever set accepted to false, so the caller has to pass it in as true.
    Qvd_ns::TLayer* layer = LayerOf(FSelectedFader);
    // The comparison is >= because one more plug-in is to be added: with a limit of 2, a layer
    // that holds 2 is full.
    if (!layer || layer->GetDSPPluginIDs().Size() >= FMaxFaderDSPFcts) {
        accepted = false;
        return;
    }
    // The list comes from the device in InitContext. While it is empty, every function is refused.
    if (FAllowedProcs.CountId(function.FunctionID) == 0) {
        accepted = false;
        return;
    }
    const auto id = static_cast<std::uint32_t>(function.FunctionID);
    // The two limits treat 0 differently: a MaxPerProc of 0 refuses the function outright, while a
    // MaxPerDevice of 0 below means that no device limit is checked.
    if (layer->CountDSPPlugin(id) >= static_cast<std::uint32_t>(function.MaxPerProc)) {
        accepted = false;
        return;
    }
    if (function.MaxPerDevice != 0) {
        Qvd_ns::IBaseDevice* device = layer->GetDevice();
        // The use across the device is known only to the fitter. Without one the limit is passed
        // over and the exclusion test decides.
        auto* fitter =
            device ? dynamic_cast<Qvd_ns::IFittingProcessor*>(device->GetDSPFitter()) : nullptr;
        if (fitter && fitter->CountFunctionUse(function.FunctionID) >= function.MaxPerDevice) {
            accepted = false;
            return;
        }
    }
    if (layer->IsDSPPluginExcluded(id))
        accepted = false;
}

// ---- Mouse, drag and drop ------------------------------------------------------------------

void TEditControllerChAssFader::DoDblClick(std::int32_t /*index*/, std::int32_t /*column*/)
{
    // The check and the action both use the selected fader, not the row and column passed in.
    TQXMEditControllerAction unassign = UnassignAction;
    if (IsActionEnabled(unassign, nullptr))
        ExecuteUnassign();
}

void TEditControllerChAssFader::DoDragStart(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    Bo_ns::TObjectsList& sources = dragObject->GetSrcObjects();
    Qvd_ns::IFader* fader = sources.Count() > 0 ? AsFader(sources[0].GetEditObject()) : nullptr;
    Bo_ns::IItemIDProvider* provider =
        fader && fader->GetLayerFaderCh(FLayer) ? fader->GetItemIDProvider() : nullptr;
    // The drag keeps its original sources when the fader has no channel on the current layer.
    if (!provider)
        return;
    // The fader was read from this same list, so it may be emptied only now that the provider is
    // in hand. The provider replaces the row because drop targets recognise a drag by its id
    // scheme.
    dragObject->ClearSrcObjects();
    dragObject->GetSrcObjects().Add(Bo_ns::TListObject(provider, 0, u"", 0));
}

bool TEditControllerChAssFader::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    const std::int32_t drop = dragObject->GetHitIndex();
    Bo_ns::TObjectsList& sources = dragObject->GetSrcObjects();
    Bo_ns::IItemIDProvider* provider = nullptr;
    const std::uint32_t scheme = sources.Count() > 0 ? SchemeOf(sources[0], provider) : 0;
    // A negative index means that no row was hit, and it must not reach GetElementObject.
    const bool onFader = drop >= 0 && AsFader(GetElementObject(nullptr, drop));
    // The verdict goes into the drag object; the return value is false only for a missing drag
    // object.
    dragObject->SetAccept(onFader && (scheme == FaderChannelScheme || scheme == FaderScheme));
    return true;
}

void TEditControllerChAssFader::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    // The test is run again for the row under the drop. Once accepted, there is a first source and
    // its provider is not null, so both are used below without a check.
    if (!dragObject || !DoDragOver(dragObject) || !dragObject->GetAccept())
        return;
    Bo_ns::IItemIDProvider* provider = nullptr;
    const std::uint32_t scheme = SchemeOf(dragObject->GetSrcObjects()[0], provider);
    const bool autoSelect = FAutoSelectNext;
    // A drop names its fader itself: the selection stays on it.
    FAutoSelectNext = false;
    (void)ClearSelection(false);
    (void)SelectIndex(dragObject->GetHitIndex());
    // Called directly so that FSelectedFader and FAssignedCount belong to the drop row before the
    // action is performed.
    DoOnSelectChange();
    // DoDragOver let only two schemes through, so whatever is not a fader is a channel. A dropped
    // fader swaps with the target, a dropped channel is assigned to it.
    const bool isFader = scheme == FaderScheme;
    const TQXMEditControllerAction action = isFader ? SwitchAction : AssignAction;
    TQXMEditCtrlDragObject* params = CreateActionParams(action, {}, true, true);
    if (params) {
        (void)params->SetParam<std::uint32_t>(isFader ? u"FaderID" : u"FaderChannelID",
                                              provider->GetIDValue());
        (void)PerformAction(action, params);
    }
    FAutoSelectNext = autoSelect;
}

}  // namespace Qvlogic_ns
