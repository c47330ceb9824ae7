/*
 * Presents one mixer's fader channels as an editable list and turns user commands into calls on
 * the mixer, its channel view and the channels' properties. InitContext caches the mixer, the view
 * and the channel limit; listing, adding and deleting depend on them and yield nothing while they
 * are null. The Execute methods check addresses and report failures before PerformAction, and the
 * Do overrides carry out the change. Audio sources arrive by drag and drop and are written as
 * copies, while the source picker is reached through application messages.
 */
#include "Ctrlfaderchs.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/CellCanvasIntf.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <Platform/Ui/MessagePresenter.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVLogic/Base/ElementTexts.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/QVControls/AudioPickerIntf.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// The constructor puts these ids into FEnabledActions, which DoDragOver consults for reordering.
// 100 and 102 to 106 are the controller's own action constants from the header.
constexpr TQXMEditControllerAction FaderChSupportedActions[] = {
    1, 2, 3, 4, 5, 7, 50, 52, 53, 54, 56, 57, 100, 102, 103, 104, 105, 106};

Qvd_ns::IFaderCh* AsFaderCh(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::IFaderCh*>(object);
}

// Takes a reference, so the caller must have ruled out a null channel. The result itself can be
// null and has to be tested.
Bo_ns::IQXMPropertyManager* PropertiesOf(Qvd_ns::IFaderCh& channel)
{
    Qvd_ns::IQVObject* object = channel.AsQVO();
    return object ? object->AsPropertyManager() : nullptr;
}

// A channel without a property manager reads as false, the same as one for which the default is
// returned.
bool BoolProperty(Qvd_ns::IFaderCh& channel, const char16_t* name)
{
    Bo_ns::IQXMPropertyManager* properties = PropertiesOf(channel);
    return properties && properties->GetPropValue<bool>(name, false);
}

Qvd_ns::TAudioID* AudioProperty(Qvd_ns::IFaderCh& channel, const char16_t* name)
{
    Bo_ns::IQXMPropertyManager* properties = PropertiesOf(channel);
    return properties ? properties->GetPropValue<Qvd_ns::TAudioID>(name) : nullptr;
}

/// The one audio id a drag carries; null for anything else.
Qvd_ns::TAudioID* SingleAudioID(TQXMEditCtrlDragObject& drag)
{
    Bo_ns::TObjectsList& sources = drag.GetSrcObjects();
    // The count is tested before the first entry is read, so an empty drag never indexes the list.
    // A drag of three audio ids gives null just like a drag of one foreign object.
    return sources.Count() == 1 ? dynamic_cast<Qvd_ns::TAudioID*>(sources[0].GetEditObject())
                                : nullptr;
}

}  // namespace

TEditControllerFaderChs::TEditControllerFaderChs(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (TQXMEditControllerAction action : FaderChSupportedActions)
        FEnabledActions.Include(action);
    // Only the single-source init record carries a picker. With another record type or a null init
    // the cast yields null and FSourcePicker stays null.
    if (const auto* single = dynamic_cast<const TQXMEditCtrlInitTypeSingleSource*>(init))
        FSourcePicker = single->SourcePicker;
}

TEditControllerFaderChs::~TEditControllerFaderChs()
{
    // Sent, not posted: the picker must have dropped this controller as its requester before
    // the controller's memory goes.
    const TPickerRelease release{this, {}};
    // The record lives on this stack frame and only its address travels in the message, so the
    // call must not return before the receiver has read it.
    TEditControllerQVBOBase::SendToApplication(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER,
                                               reinterpret_cast<Platform::WPARAM>(&release),
                                               static_cast<Platform::LPARAM>(AudioPickerKind));
}

std::uint32_t TEditControllerFaderChs::GetControllerTypeID() const
{
    // A handler may substitute another type id. What it writes counts only if it returns true;
    // otherwise the class constant is returned.
    if (FOnGetControllerTypeID) {
        std::uint32_t typeID = ControllerTypeID;
        if (FOnGetControllerTypeID(this, typeID))
            return typeID;
    }
    return ControllerTypeID;
}

void TEditControllerFaderChs::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    FOptions.Include(3);
    FOptions.Include(15);
    FOptions.Include(17);
    // The cells' texts and the rows' heights are the controller's: a bound view paints and
    // measures through it.
    FOptions.Include(ecoOwnerDrawElements);
    // Both ids belong to this controller, so they are added to the undo set here.
    // GetActionTypeText supplies the names for the same two.
    FUndoActions.Include(SetLogicAction);
    FUndoActions.Include(CleanFeedAction);
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerFaderChs::ResolveContext(Bo_ns::IBlockObject*& context,
                                             TQXMEditControllerBase* remote)
{
    if (!TEditControllerQVBOBase::ResolveContext(context, remote) || !context)
        return false;
    if (dynamic_cast<Qvd_ns::IQVRedirector*>(context))
        return true;
    // A channel view was accepted as it stands. A single fader channel is followed to its mixer
    // and on to that mixer's view, and context is overwritten only when the whole chain holds. If
    // a link is missing, context keeps the value the base left in it.
    auto* channel = dynamic_cast<Qvd_ns::IFaderCh*>(context);
    Qvd_ns::IVirtualMixerVirtualChild* child = channel ? channel->AsVirtualMixerChild() : nullptr;
    Qvd_ns::IVirtualMixer* mixer = child ? child->GetVirtualMixer() : nullptr;
    Qvd_ns::IQVRedirector* view = mixer ? mixer->GetFaderChannels() : nullptr;
    if (!view)
        return false;
    context = view->AsBO();
    return true;
}

bool TEditControllerFaderChs::InitContext(TQXMEditControllerBase* remote)
{
    bool changed = TEditControllerQVBOBase::InitContext(remote);
    auto* redirector = dynamic_cast<Qvd_ns::IQVRedirector*>(GetContext());
    Bo_ns::IBlockObject* view = redirector ? redirector->AsBO() : nullptr;
    // The mixer is the parent of the view. A redirector with some other parent passes
    // ResolveContext but leaves FMixer null, and adding and deleting are then refused.
    auto* mixer = view ? dynamic_cast<Qvd_ns::IVirtualMixer*>(view->GetParent()) : nullptr;
    Qvd_ns::IQVObject* mixerObject = mixer ? mixer->AsQVO() : nullptr;
    // Without a mixer the limit becomes 0, and since no count is below 0, CanAddChannel then
    // refuses. The header's initial 0xFFFFFFFF lasts only until this method first runs.
    const std::uint32_t maxChannels =
        mixerObject ? mixerObject->GetConst(u"RESOURCE.MAX_FADER_CHS", nullptr, 0) : 0;
    // Each cached value is compared before it is replaced, so the return value tells whether this
    // run changed anything. Running again on an unchanged context adds nothing to the base's own
    // answer.
    if (redirector != FRedirector) {
        FRedirector = redirector;
        changed = true;
    }
    if (mixer != FMixer) {
        FMixer = mixer;
        changed = true;
    }
    if (maxChannels != FMaxFaderChs) {
        FMaxFaderChs = maxChannels;
        changed = true;
    }
    return changed;
}

Bo_ns::IBlockObject* TEditControllerFaderChs::GetContextObject()
{
    // Asks the mixer for its view instead of returning the cached FRedirector, so the result is
    // null until InitContext has found a mixer.
    Qvd_ns::IQVRedirector* view = FMixer ? FMixer->GetFaderChannels() : nullptr;
    return view ? view->AsBO() : nullptr;
}

Bo_ns::IBlockObject* TEditControllerFaderChs::GetUndoObject(TQXMEditControllerAction /*actionID*/)
{
    // The channels record their own steps in the audio system.
    return nullptr;
}

void TEditControllerFaderChs::FillElementList(Bo_ns::TObjectsList* list,
                                              Bo_ns::TListObject* /*parent*/,
                                              std::int32_t level)
{
    // The list is flat: only level 0 is filled, so a channel row never gets child rows from here.
    if (list && FRedirector && level == 0)
        FRedirector->FillList(list);
}

bool TEditControllerFaderChs::ResolveElementObject(Bo_ns::IBlockObject* object)
{
    return dynamic_cast<Qvd_ns::IFaderCh*>(object) != nullptr;
}

std::uint32_t TEditControllerFaderChs::GetDeviceChannelCount()
{
    // Each link from the mixer to the channel vector may be null. The chain then ends in 0, which
    // reads as no channels rather than as an error.
    Qvd_ns::IQVObject* mixerObject = FMixer ? FMixer->AsQVO() : nullptr;
    Qvd_ns::IBaseDevice* device = mixerObject ? mixerObject->GetDevice() : nullptr;
    Qvd_ns::IAudio* audio = device ? device->GetAudio() : nullptr;
    Qvd_ns::IQVObjectVec* channels = audio ? audio->GetFaderChs() : nullptr;
    return channels ? static_cast<std::uint32_t>(channels->AsVector()->Size()) : 0;
}

bool TEditControllerFaderChs::CanAddChannel()
{
    // The count covers the device, not the rows of this list, so a mixer with few channels can
    // still be refused. With a limit of 48, for example, a 48th channel is allowed when 47 exist
    // and a 49th is not.
    return GetDeviceChannelCount() < FMaxFaderChs;
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerFaderChs::GetElementTypeName()
{
    return u"Fader Channel";
}

UString TEditControllerFaderChs::GetCaption()
{
    Qvd_ns::IQVObject* mixerObject = FMixer ? FMixer->AsQVO() : nullptr;
    Qvd_ns::IBaseDevice* device = mixerObject ? mixerObject->GetDevice() : nullptr;
    if (!device)
        return u"Fader Channel Configuration (context object invalid)";
    // mixerObject needs no test of its own here: a device can only have come from a mixer object
    // that was not null.
    return device->DeviceTypeName() + u" \"" + device->AsQVO()->GetInfoText() + u"\", "
           + mixerObject->AsEditObject()->GetLabel() + u" Fader Channel Configuration";
}

UString TEditControllerFaderChs::GetElementText(Bo_ns::IQXMEditObject* object,
                                                std::int32_t column,
                                                std::int32_t& /*index*/)
{
    Qvd_ns::IFaderCh* channel = AsFaderCh(object);
    // A row that is no fader channel shows its label in column 1, and only while FindInSelection
    // finds it. Its other columns stay empty.
    if (!channel)
        return column == 1 && object && FindInSelection(object) ? object->GetLabel() : UString();
    switch (column) {
    case 0:
        return Platform::Format(u"%u", channel->GetNumber());
    case 1:
        return object->GetLabel();
    case 2: {
        Qvd_ns::TAudioID* source = AudioProperty(*channel, u"Source");
        if (!source)
            return UString();
        // A stereo channel shows the text of the source pair, any other channel that of the single
        // source.
        return BoolProperty(*channel, u"Stereo") ? source->GetPairText(true, false, false)
                                                 : source->GetDisplayText(true, true, false, false);
    }
    case 3:
        // The content of this column depends on the kind last given to SetInfoColumn, so it can
        // change while the channel does not.
        return Qvd_ns::TFaderCh::GetPropertyText(FInfoColumn, object);
    default:
        return UString();
    }
}

std::int32_t TEditControllerFaderChs::GetElementRowHeight(Bo_ns::IQXMEditObject* object)
{
    Qvd_ns::IFaderCh* channel = AsFaderCh(object);
    // A channel with Pagebreak set gets 36 instead of 18, twice the normal height. A row that is
    // no channel gets the normal height.
    return channel && BoolProperty(*channel, u"Pagebreak") ? PagebreakRowHeight : RowHeight;
}

void TEditControllerFaderChs::MeasureElement(Bo_ns::IQXMEditObject* object,
                                             ICellCanvas* /*canvas*/,
                                             std::int32_t& height)
{
    height = GetElementRowHeight(object);
}

void TEditControllerFaderChs::DrawElementText(Bo_ns::IQXMEditObject* object,
                                              ICellCanvas* canvas,
                                              std::int32_t column,
                                              const UString& text,
                                              const Platform::Ui::TRect& rect,
                                              bool& defaultDraw)
{
    // Column 0 and rows that are no channel leave defaultDraw untouched and so keep the standard
    // drawing.
    if (!canvas || column <= 0 || !AsFaderCh(object))
        return;
    DrawTextAboveBottom(*canvas, rect, text);
    // Cleared only once the text has been drawn here; left set, it would let the standard drawing
    // paint the text a second time.
    defaultDraw = false;
}

UString TEditControllerFaderChs::GetActionTypeText(TQXMEditControllerAction actionID)
{
    switch (actionID) {
    case SetLogicAction:
        return u"Set Faderchannel Logic";
    case CleanFeedAction:
        return u"Set Faderchannel CleanFeed";
    default:
        return TEditControllerQVBOBase::GetActionTypeText(actionID);
    }
}

UString TEditControllerFaderChs::GetActionUndoText(TQXMEditControllerAction actionID,
                                                   TQXMEditCtrlDragObject* params)
{
    // The wording follows the direction, which only the parameters tell: Value true makes clean
    // feeds, false unmakes them. Without parameters the base text is used.
    if (actionID == CleanFeedAction && params)
        return params->GetParam<bool>(u"Value") ? u"Make FaderCh(s) CleanFeed"
                                                : u"Unmake FaderCh(s) CleanFeed";
    return TEditControllerQVBOBase::GetActionUndoText(actionID, params);
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerFaderChs::InitActions()
{
    using Platform::Ui::scCtrl;
    (void)AddAction(
        ecaAdd, u"ECA_ADD", u"Add", [this](Platform::Ui::TAction*) { ExecuteAdd(); }, 0, u"");
    (void)AddAction(
        ecaInsert, u"ECA_INSERT", u"Insert", [this](Platform::Ui::TAction*) { ExecuteInsert(); }, 0,
        u"");
    (void)AddAction(
        ecaDelete, u"ECA_DEL", u"Remove", [this](Platform::Ui::TAction*) { ExecuteRemove(); }, 0,
        u"");
    (void)AddAction(0, u"ECA_DUMMMY", u"-", nullptr, 0, u"");
    (void)AddAction(ecaCut, u"ECA_CUT", u"Cut", nullptr, scCtrl | 'X', u"");
    (void)AddAction(ecaCopy, u"ECA_COPY", u"Copy", nullptr, scCtrl | 'C', u"");
    (void)AddAction(ecaPaste, u"ECA_PASTE", u"Paste", nullptr, scCtrl | 'V', u"");
    (void)AddAction(ecaSortAscending, u"ECA_SortASC", u"Sort by Name (Asc)", nullptr, 0, u"");
    (void)AddAction(ecaSortDescending, u"ECA_SortDESC", u"Sort by Name (Desc)", nullptr, 0, u"");
}

bool TEditControllerFaderChs::HasClipboardContent(Bo_ns::IBlockObject* context)
{
    if (!TEditControllerQVBOBase::HasClipboardContent(context))
        return false;
    Bo_ns::TObjectsList& objects = GetClipboard()->GetObjects();
    // One foreign object rules out the whole clipboard: nine channels and one object of another
    // class paste nothing. An empty list would pass this loop, so emptiness is left to the base
    // check above.
    for (std::uint32_t index = 0; index < objects.Count(); ++index) {
        if (!dynamic_cast<Qvd_ns::TFaderCh*>(objects[index].GetEditObject()))
            return false;
    }
    return true;
}

bool TEditControllerFaderChs::IsActionEnabled(TQXMEditControllerAction& actionID,
                                              TQXMEditCtrlDragObject* params)
{
    const std::uint32_t selected = GetSelectedCount();
    switch (actionID) {
    case ecaAdd:
        return CanAddChannel();
    case ecaInsert:
        // The selected row is the anchor, since ExecuteInsert places the new channel right behind
        // it. With no row or several rows there is no single such place.
        return CanAddChannel() && selected == 1;
    case ecaDelete:
    case ecaCut:
    case ecaCopy:
    case NotHandledAction:
        return selected >= 1;
    case ecaPaste:
        return CanAddChannel() && CanPasteClipboard(GetContext());
    case ecaSortAscending:
    case ecaSortDescending:
        // Sorting needs at least one channel in the view, whatever is selected.
        return FRedirector && FRedirector->Count() > 0;
    case ShowSourceAction:
    case ShowMicSourceAction:
    case ShowAltSourceAction:
    case SetLogicAction:
    case CleanFeedAction:
        // ShowSource reads only the first selected channel, so a single selection leaves no doubt
        // about which one is meant.
        return selected == 1;
    case 50:
    case 52:
    case 53:
    case 54:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

void TEditControllerFaderChs::ExecuteAdd()
{
    Qvd_ns::IQVObject* mixerObject = FMixer ? FMixer->AsQVO() : nullptr;
    Qvd_ns::IAllocProvider* device = mixerObject ? mixerObject->GetAllocProvider() : nullptr;
    // The size of the logic range to ask for comes from a mixer constant. It is 0 without a mixer,
    // but then device is null as well and the next test ends the method.
    const auto rangeSize = static_cast<std::uint16_t>(
        mixerObject ? mixerObject->GetConst(u"FADER_CH_PROVIDERID_COUNT", nullptr, 0) : 0);
    if (!device || !device->CanAllocateLogicRanges(rangeSize, 1)) {
        (void)Qvd_ns::ShowMessage(Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES, u"O");
        return;
    }
    if (!device->CanAllocatePotRanges(1, 1)) {
        (void)Qvd_ns::ShowMessage(Qvd_ns::QV_MSG_NO_POT_ADDRESSES, u"O");
        return;
    }
    // DoCreateElement tests the limit again but fails silently; this test is what gives the user a
    // message. The checks run in a fixed order and the first failure ends the method, so at most
    // one message appears.
    if (!CanAddChannel()) {
        (void)Qvd_ns::ShowMessage(QV5_MSG_MAX_FADER_CHANNELS, u"");
        return;
    }
    (void)PerformAction(ecaAdd, nullptr);
}

void TEditControllerFaderChs::ExecuteInsert()
{
    Qvd_ns::IQVObject* mixerObject = FMixer ? FMixer->AsQVO() : nullptr;
    Qvd_ns::IAllocProvider* device = mixerObject ? mixerObject->GetAllocProvider() : nullptr;
    const auto rangeSize = static_cast<std::uint16_t>(
        mixerObject ? mixerObject->GetConst(u"FADER_CH_PROVIDERID_COUNT", nullptr, 0) : 0);
    if (!device || !device->CanAllocateLogicRanges(rangeSize, 1)) {
        (void)Qvd_ns::ShowMessage(Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES, u"O");
        return;
    }
    // The position is read before the add, because the add may change the selection. A first
    // selected object that is no channel gives -1, and the new channel then stays where the add
    // put it.
    const std::int32_t index = AsFaderCh(GetFirstSelected()) ? GetSelectedIndex() : -1;
    // With row 4 selected the target is 5, directly behind it. The move acts on the first selected
    // channel, so it relies on the add having selected the new one.
    if (PerformAction(ecaAdd, nullptr) && index >= 0)
        MoveSelectedChannel(index + 1);
}

void TEditControllerFaderChs::MoveSelectedChannel(std::int32_t target)
{
    // The channel view is no sortable container of its own: the move goes through the view
    // into the audio system's channel vector.
    Qvd_ns::IFaderCh* channel = AsFaderCh(GetFirstSelected());
    // A negative target must be turned away before the cast to unsigned below, where -1 would
    // become 4294967295.
    if (!channel || !FRedirector || target < 0)
        return;
    const std::uint32_t from = FRedirector->IndexOf(channel->AsQVO()->AsEditObject());
    const auto to = static_cast<std::uint32_t>(target);
    // Both positions must lie inside the view. If row 8 of 9 zero-based rows 0 to 8 was the anchor
    // and the new channel was appended at 9, the target is also 9, so both are equal and nothing
    // moves.
    if (from >= FRedirector->Count() || from == to || to >= FRedirector->Count())
        return;
    if (!FRedirector->Move(from, to, 1))
        return;
    // The rows are refreshed before the selection is set, because target refers to the order after
    // the move.
    UpdateObjectsList();
    (void)ClearSelection(false);
    (void)SelectIndex(target);
}

void TEditControllerFaderChs::ExecuteRemove()
{
    (void)PerformAction(ecaDelete, nullptr);
}

bool TEditControllerFaderChs::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                              TQXMEditCtrlDragObject* params,
                                              Bo_ns::IQXMEditObject* /*source*/)
{
    // IsActionEnabled takes the id by reference, so it needs a variable rather than the constant.
    TQXMEditControllerAction add = ecaAdd;
    // The limit is tested here too because DoDragDrop calls PerformAction directly, without the
    // checks in ExecuteAdd.
    if (!FMixer || !IsActionEnabled(add, params))
        return false;
    // No position is chosen here; ExecuteInsert moves the channel afterwards if it has to stand
    // behind another.
    Qvd_ns::IFaderCh* channel = FMixer->InsertFaderCh(-1);
    if (!channel)
        return false;
    newObject = channel->AsQVO()->AsEditObject();
    if (Qvd_ns::TAudioID* dropped = params ? SingleAudioID(*params) : nullptr) {
        // The property receives a pointer to a local copy, not to the id inside the drag. Failing
        // to set the source does not undo the creation: the channel stays and the method still
        // returns true.
        Qvd_ns::TAudioID copy(*dropped);
        if (Bo_ns::IQXMPropertyManager* properties = PropertiesOf(*channel))
            (void)properties->SetPropValue(u"Source", &copy);
    }
    return true;
}

bool TEditControllerFaderChs::DoDeleteElement(Bo_ns::TListObject* listObject)
{
    if (!FMixer || !listObject)
        return false;
    auto* object = dynamic_cast<Bo_ns::IBlockObject*>(listObject->GetEditObject());
    if (!object)
        return false;
    // The id is read before the list entry releases its object. From then on only the id is used,
    // so the deletion does not depend on the pointer still being valid.
    const std::uint32_t id = object->GetID();
    listObject->ReleaseObject();
    return FMixer->DeleteFaderCh(id);
}

bool TEditControllerFaderChs::DoOnAction(TQXMEditControllerAction actionID,
                                         TQXMEditCtrlDragObject* params,
                                         bool& handled,
                                         bool& updateView)
{
    switch (actionID) {
    case ShowSourceAction:
    case ShowMicSourceAction:
    case ShowAltSourceAction:
        // ShowSource sets handled itself, and only when a channel is selected; otherwise the flag
        // keeps the caller's value.
        return ShowSource(actionID, params, handled);
    case SetLogicAction: {
        handled = true;
        if (params) {
            (void)params->GetParam<Qvd_ns::TLogicID*>(u"Value");
            (void)params->GetParam<std::int32_t>(u"Index");
        }
        // What a logic of a channel would be is not settled: nothing changes.
        return false;
    }
    case CleanFeedAction:
        // Set before the work starts, so a refused request still counts as handled. The return
        // value alone reports whether something changed.
        handled = true;
        return SetCleanFeed(params);
    default:
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    }
}

bool TEditControllerFaderChs::ShowSource(TQXMEditControllerAction actionID,
                                         TQXMEditCtrlDragObject* params,
                                         bool& handled)
{
    Qvd_ns::IFaderCh* channel = AsFaderCh(GetFirstSelected());
    if (!channel)
        return false;
    // Any id other than the first two selects AltSource, which holds because DoOnAction passes
    // only the three show actions.
    const char16_t* name = actionID == ShowSourceAction      ? u"Source"
                           : actionID == ShowMicSourceAction ? u"MicSource"
                                                             : u"AltSource";
    // The pointer becomes an IAudioID before it is packed into the message, so a receiver must
    // cast back to that type: base and derived addresses may differ. It is null when the channel
    // has no such source, and the message is sent all the same.
    Qvd_ns::IAudioID* source = AudioProperty(*channel, name);
    TEditControllerQVBOBase::SendToApplication(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW,
                                               reinterpret_cast<Platform::WPARAM>(params),
                                               reinterpret_cast<Platform::LPARAM>(source));
    handled = true;
    return true;
}

bool TEditControllerFaderChs::SetCleanFeed(TQXMEditCtrlDragObject* params)
{
    if (!params || !FMixer)
        return false;
    const bool interact = params->GetParam<bool>(u"InteractUser");
    const bool value = params->GetParam<bool>(u"Value");
    const auto wanted = static_cast<std::int32_t>(GetSelectedCount());
    bool result = false;
    LockGUI();
    bool removeBuses = false;
    // A refusal is noted here instead of returning at once, so that each path after LockGUI
    // reaches the matching UnlockGUI.
    bool refused = false;
    // Without InteractUser neither branch runs: nothing is asked or shown, and removeBuses stays
    // false.
    if (interact && value) {
        std::uint32_t message = 0;
        // The request is granted whole or not at all: with 5 channels wanted and 3 allowed, none
        // is changed. The call also supplies the message to show.
        if (FMixer->GetCleanFeedsAllowed(message, wanted) < wanted) {
            (void)Qvd_ns::ShowMessage(message, u"O", wanted, UString(u"cleanfeed buses"));
            refused = true;
        }
    } else if (interact) {
        // The answer decides only about the buses. After a No the channels still lose their clean
        // feed, with removeBuses false.
        removeBuses = Qvd_ns::ShowMessage(Qvd_ns::QV_MSG_REMOVE_CLEANFEED_BUS, u"YN")
                      == Platform::Ui::MessageAnswerYes;
    }
    if (!refused) {
        Bo_ns::TObjectsList& sources = params->GetSrcObjects();
        for (std::uint32_t index = 0; index < sources.Count(); ++index) {
            if (Qvd_ns::IFaderCh* channel = AsFaderCh(sources[index].GetEditObject()))
                result = channel->SetCleanFeed(value, removeBuses);
        }
        if (result)
            UpdateObjectsList();
    }
    UnlockGUI();
    return result;
}

// ---- Mouse, drag and drop ------------------------------------------------------------------

void TEditControllerFaderChs::DoDblClick(std::int32_t /*index*/, std::int32_t /*column*/)
{
    TQXMEditControllerAction show = ShowSourceAction;
    // The clicked row and column are ignored; what counts is the selection, which must hold
    // exactly one row for this action.
    if (!IsActionEnabled(show, nullptr))
        return;
    TQXMEditCtrlDragObject* params = CreateActionParams(ShowSourceAction, {}, true, true);
    (void)PerformAction(ShowSourceAction, params);
}

bool TEditControllerFaderChs::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    TQXMEditControllerAction reorder = ecaReorder;
    if (dragObject->GetParent() == this) {
        // A drag that began in this list is a reorder, so its content is not examined and only the
        // enabled actions decide.
        dragObject->SetAccept(FEnabledActions.Contains(reorder));
        return true;
    }
    bool accept = false;
    Bo_ns::TObjectsList& hits = dragObject->GetHitObjects();
    if (Qvd_ns::TAudioID* dropped = SingleAudioID(*dragObject)) {
        // A single hit row is the target, while no hit or several hits fall back to the first
        // selected channel. A single hit that is no channel gives no target at all, not the
        // selected one.
        Bo_ns::IQXMEditObject* hit = hits.Count() == 1 ? hits[0].GetEditObject() : nullptr;
        Qvd_ns::IFaderCh* target = hit ? AsFaderCh(hit) : AsFaderCh(GetFirstSelected());
        Qvd_ns::TAudioID* source = target ? AudioProperty(*target, u"Source") : nullptr;
        // The target's current source id judges the dropped one, so a channel whose Source
        // property yields null cannot accept it.
        accept = source && source->IsAccepted(dropped);
        TQXMEditControllerAction add = ecaAdd;
        if (!accept && hits.Count() > 0 && FindInSelection(hits[0].GetEditObject()))
            accept = IsActionEnabled(add, nullptr);
    }
    dragObject->SetAccept(accept);
    // True means the drag was dealt with, not that it was accepted; the verdict travels in
    // SetAccept.
    return true;
}

void TEditControllerFaderChs::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    if (dragObject->GetParent() == this) {
        TEditControllerQVBOBase::DoDragDrop(dragObject);
        return;
    }
    Qvd_ns::TAudioID* dropped = SingleAudioID(*dragObject);
    if (!dropped)
        return;
    // Locked only after the early returns above, so the single UnlockGUI at the end always matches
    // it.
    LockGUI();
    // Copied before the target is sought, because that may run a complete add action and the
    // drag's own id is not relied on afterwards.
    const Qvd_ns::TAudioID copy(*dropped);
    Bo_ns::TObjectsList& hits = dragObject->GetHitObjects();
    Qvd_ns::IFaderCh* target = hits.Count() == 1 ? AsFaderCh(hits[0].GetEditObject()) : nullptr;
    if (!target && dragObject->GetParam<bool>(u"AssignDirect"))
        target = AsFaderCh(GetFirstSelected());
    // The last resort is a new channel, tried only when the drop hit no row. The add gets no
    // parameters, so DoCreateElement assigns no source and it is written once, below. The new
    // channel is then expected to be the first selected one.
    if (!target && dragObject->GetHitIndex() == -1 && PerformAction(ecaAdd, nullptr))
        target = AsFaderCh(GetFirstSelected());
    Bo_ns::IQXMPropertyManager* properties = target ? PropertiesOf(*target) : nullptr;
    auto* value = const_cast<Qvd_ns::TAudioID*>(&copy);
    // Only a result of exactly 1 sets the state bit; another result leaves the state as it was.
    if (properties && properties->SetPropValue(u"Source", value) == 1)
        (void)SetStateBits(1, true);
    UnlockGUI();
}

void TEditControllerFaderChs::DoOnEditModeChange(TQXMControllerMode& newMode,
                                                 TQXMControllerMode oldMode)
{
    // newMode is passed by reference and the base may still alter it, so the base runs first and
    // the test below sees the final mode.
    TEditControllerQVBOBase::DoOnEditModeChange(newMode, oldMode);
    // Clears the picker's selection without showing it.
    if (newMode == TQXMControllerMode::cmSleep && newMode != oldMode)
        TEditControllerQVBOBase::SendToApplication(
            Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SELECT, 0,
            reinterpret_cast<Platform::LPARAM>(
                static_cast<Qvd_ns::IAudioID*>(Qvd_ns::GetDefaultAudioID())));
}

}  // namespace Qvlogic_ns
