/*
 * Keeps the list of a mixer's fader channels that are not yet on any fader layer, from which they
 * are dragged or double-clicked. It changes no assignment itself: a double-click and an accepted
 * drop only call OnAssign and OnUnassign. InitContext stores the redirector that fills the rows
 * and the mixer that the caption names, so it has to run before either is useful. The redirector
 * supplies the rows, and IsElementVisible then tells which of them are still free.
 */
#include "Ctrlchassignfch.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVRedirector.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

/// Whether the channel sits on a layer of any fader of its device.
bool IsOnFaderLayer(Qvd_ns::IFaderCh& channel)
{
    // FindFader is a member of the concrete class, hence the cast; a channel of another class
    // counts as unassigned. The call needs the layer variable, but its value is not used.
    auto* object = dynamic_cast<Qvd_ns::TFaderCh*>(&channel);
    std::uint32_t layer = 0;
    return object && object->FindFader(layer) != nullptr;
}

Qvd_ns::IFaderCh* ChannelOfProvider(const Bo_ns::TListObject& element)
{
    Bo_ns::IItemIDProvider* provider =
        element.IsType(Bo_ns::ListObjectTypeOf<Bo_ns::IItemIDProvider>())
            ? element.GetObject<Bo_ns::IItemIDProvider>()
            : nullptr;
    // The owner decides, not the id scheme: a provider that belongs to something other than a
    // fader channel gives null, and DoDragOver then refuses it.
    return provider ? dynamic_cast<Qvd_ns::IFaderCh*>(provider->GetOwner()) : nullptr;
}

}  // namespace

TEditControllerChAssFCh::TEditControllerChAssFCh(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    FEnabledActions.Include(54);
}

TEditControllerChAssFCh::~TEditControllerChAssFCh() = default;

std::uint32_t TEditControllerChAssFCh::GetControllerTypeID() const
{
    if (FOnGetControllerTypeID) {
        std::uint32_t typeID = ControllerTypeID;
        // An id written by the hook is used only if the hook returns true.
        if (FOnGetControllerTypeID(this, typeID))
            return typeID;
    }
    return ControllerTypeID;
}

bool TEditControllerChAssFCh::ResolveContext(Bo_ns::IBlockObject*& context,
                                             TQXMEditControllerBase* remote)
{
    if (!TEditControllerQVBOBase::ResolveContext(context, remote) || !context)
        return false;
    // Both kinds of context are traced to the mixer, and the mixer's channel view is then taken in
    // either case. A view of the same mixer's faders is thus exchanged for the channel view, so
    // this list can be given the same context as the fader list.
    Qvd_ns::IVirtualMixer* mixer = nullptr;
    if (auto* fader = dynamic_cast<Qvd_ns::IFader*>(context)) {
        Qvd_ns::IVirtualMixerVirtualChild* child = fader->AsVirtualMixerChild();
        mixer = child ? child->GetVirtualMixer() : nullptr;
    } else if (auto* redirector = dynamic_cast<Qvd_ns::IQVRedirector*>(context)) {
        mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(redirector->AsBO()->GetParent());
    }
    Qvd_ns::IQVRedirector* view = mixer ? mixer->GetFaderChannels() : nullptr;
    // The context is replaced only when the whole chain succeeded; otherwise it stays as the base
    // class resolved it.
    if (!view)
        return false;
    context = view->AsBO();
    return true;
}

bool TEditControllerChAssFCh::InitContext(TQXMEditControllerBase* remote)
{
    bool changed = TEditControllerQVBOBase::InitContext(remote);
    auto* redirector = dynamic_cast<Qvd_ns::IQVRedirector*>(GetContext());
    Bo_ns::IBlockObject* view = redirector ? redirector->AsBO() : nullptr;
    auto* mixer = view ? dynamic_cast<Qvd_ns::IVirtualMixer*>(view->GetParent()) : nullptr;
    // The comparison has to come before the two assignments below, or it would never see a
    // difference. The |= keeps a change already reported by the base class.
    changed |= redirector != FRedirector || mixer != FMixer;
    FRedirector = redirector;
    FMixer = mixer;
    return changed;
}

void TEditControllerChAssFCh::FillElementList(Bo_ns::TObjectsList* list,
                                              Bo_ns::TListObject* /*parent*/,
                                              std::int32_t level)
{
    // The list is flat, so only level 0 is filled. It receives what the view holds, and
    // IsElementVisible sorts out the assigned channels.
    if (list && FRedirector && level == 0)
        FRedirector->FillList(list);
}

UString TEditControllerChAssFCh::GetElementTypeName()
{
    return u"Ch Assignment Source";
}

UString TEditControllerChAssFCh::GetCaption()
{
    Qvd_ns::IQVObject* mixerObject = FMixer ? FMixer->AsQVO() : nullptr;
    Qvd_ns::IBaseDevice* device = mixerObject ? mixerObject->GetDevice() : nullptr;
    // A non-null device implies a non-null mixerObject, so both are used below without another
    // test.
    if (!device)
        return u"Fader Channel Configuration (context object invalid)";
    return device->DeviceTypeName() + u" \"" + device->AsQVO()->GetInfoText() + u"\", "
           + mixerObject->AsEditObject()->GetLabel() + u" Fader Channel Configuration";
}

UString TEditControllerChAssFCh::GetElementText(Bo_ns::IQXMEditObject* object,
                                                std::int32_t column,
                                                std::int32_t& /*index*/)
{
    auto* channel = dynamic_cast<Qvd_ns::IFaderCh*>(object);
    if (!channel)
        return UString();
    switch (column) {
    case 0:
        // The number is shown as the channel gives it, without adding 1.
        return Platform::Format(u"%u", channel->GetNumber());
    case 1:
        return object->GetLabel();
    case 2:
        return Qvd_ns::TFaderCh::GetPropertyText(2, object);
    default:
        return UString();
    }
}

bool TEditControllerChAssFCh::IsElementVisible(Bo_ns::IQXMEditObject* object)
{
    // Worked out from the layers on each call and not stored, so a channel counts as free again
    // once it has been taken off its last layer. A null object or one of another kind is not
    // visible.
    auto* channel = dynamic_cast<Qvd_ns::IFaderCh*>(object);
    return channel && !IsOnFaderLayer(*channel);
}

void TEditControllerChAssFCh::InitActions()
{}

bool TEditControllerChAssFCh::IsActionEnabled(TQXMEditControllerAction& actionID,
                                              TQXMEditCtrlDragObject* params)
{
    if (actionID != 54)
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    Bo_ns::TObjectsList* sources = params ? &params->GetSrcObjects() : nullptr;
    // Only a channel that is still free may be dragged, judged by the first source alone. A null
    // object is turned away by IsElementVisible.
    return sources && sources->Count() > 0 && IsElementVisible((*sources)[0].GetEditObject());
}

void TEditControllerChAssFCh::DoDblClick(std::int32_t index, std::int32_t /*column*/)
{
    // A negative index means that no row was hit. The callback may be unset, and a double-click
    // then does nothing.
    if (index >= 0 && OnAssign)
        OnAssign(this);
}

void TEditControllerChAssFCh::DoDragStart(TQXMEditCtrlDragObject* dragObject)
{
    // The dragged channel is taken from the selection and not from the sources already in the
    // drag.
    auto* channel = dragObject ? dynamic_cast<Qvd_ns::IFaderCh*>(GetFirstSelected()) : nullptr;
    Bo_ns::IItemIDProviding* providing = channel ? channel->AsItemIDProviding() : nullptr;
    // AddSrcObject is given an edit object, so the provider has to be one as well; if it is not,
    // the drag keeps its original sources.
    auto* provider =
        providing ? dynamic_cast<Bo_ns::IQXMEditObject*>(providing->GetItemIDProvider()) : nullptr;
    if (!provider)
        return;
    dragObject->ClearSrcObjects();
    dragObject->AddSrcObject(provider);
}

bool TEditControllerChAssFCh::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    Bo_ns::TObjectsList& sources = dragObject->GetSrcObjects();
    Qvd_ns::IFaderCh* channel = sources.Count() > 0 ? ChannelOfProvider(sources[0]) : nullptr;
    // The reverse of the visibility rule: only a channel that sits on a layer can be dropped here.
    // A free channel dragged from this list is therefore refused when dropped back on it.
    dragObject->SetAccept(channel && IsOnFaderLayer(*channel));
    return true;
}

void TEditControllerChAssFCh::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    // The acceptance is worked out again at the drop, so it reflects the assignment at that
    // moment.
    if (!dragObject || !DoDragOver(dragObject) || !dragObject->GetAccept())
        return;
    // The callback receives only this controller, not the dropped channel, so its receiver has to
    // know by itself what to take off.
    if (OnUnassign)
        OnUnassign(this);
}

}  // namespace Qvlogic_ns
