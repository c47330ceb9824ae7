/*
 * Shows the layers of a mixer as a flat list and lets the user set each layer's "InsertSource"
 * property. ResolveContext narrows the context to a mixer, InitContext caches that mixer and its
 * device, and FillElementList reads the rows from the cached mixer. The source changes along two
 * paths: SelectSource hands the current value to the external picker, while DoDragDrop writes a
 * dropped audio id to the row it hit. Both paths depend on the view's selection.
 */
#include "Ctrlfixedinsert.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/QVControls/AudioPickerIntf.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// Text column, picker and drop share this name, so the three address the same property.
constexpr char16_t InsertSourceName[] = u"InsertSource";

Qvd_ns::TLayer* AsLayer(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::TLayer*>(object);
}

/// The one audio id a drag carries; null for anything else.
Qvd_ns::TAudioID* SingleAudioID(TQXMEditCtrlDragObject& dragObject)
{
    // A drag with two audio ids gives null, as does one with a single object of another class.
    Bo_ns::TObjectsList& sources = dragObject.GetSrcObjects();
    return sources.Count() == 1 ? dynamic_cast<Qvd_ns::TAudioID*>(sources[0].GetEditObject())
                                : nullptr;
}

}  // namespace

// An init record of another type leaves FSourcePicker null, and SelectSource then returns without
// doing anything.
TEditControllerFixedInsert::TEditControllerFixedInsert(IQXMEC_Container* owner,
                                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    FEnabledActions.Include(SourceAction);
    if (const auto* single = dynamic_cast<const TQXMEditCtrlInitTypeSingleSource*>(init)) {
        FSourcePicker = single->SourcePicker;
        FSourceLink = single->SourceLink;
    }
}

// Nothing is deleted here: the mixer, device and picker are plain pointers that this controller
// does not own.
TEditControllerFixedInsert::~TEditControllerFixedInsert() = default;

std::uint32_t TEditControllerFixedInsert::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    // The handler's id counts when it returns true; whatever it wrote to typeID is dropped when it
    // returns false.
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerFixedInsert::ResolveContext(Bo_ns::IBlockObject*& context,
                                                TQXMEditControllerBase* remote)
{
    if (!TEditControllerQVBOBase::ResolveContext(context, remote) || !context)
        return false;
    auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(context);
    if (!mixer)
        return false;
    // The caller gets the mixer's own block object in place of the pointer the base resolved.
    context = mixer->AsBO();
    return true;
}

// Reports whether the mixer or its device differs from the cached pair. Each step tolerates null,
// so a context that is no mixer clears both fields and counts as a change if either was set.
bool TEditControllerFixedInsert::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* mixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(GetContext());
    Qvd_ns::IQVObject* object = mixer ? mixer->AsQVO() : nullptr;
    Qvd_ns::IBaseDevice* device = object ? object->GetDevice() : nullptr;
    const bool changed = mixer != FMixer || device != FDevice;
    FMixer = mixer;
    FDevice = device;
    return changed;
}

void TEditControllerFixedInsert::FillElementList(Bo_ns::TObjectsList* list,
                                                 Bo_ns::TListObject* /*parent*/,
                                                 std::int32_t level)
{
    // The list has no nesting: a request for any level but 0 adds nothing.
    if (!list || !FMixer || level != 0)
        return;
    // The mixer lists block objects; the view's entries are their edit faces.
    Bo_ns::TObjectsList layers(u"FILayers", nullptr);
    (void)FMixer->ListLayers(layers);
    // Entries whose block object has no edit interface are skipped; the others keep their id and
    // data.
    for (const Bo_ns::TListObject& entry : layers) {
        auto* layer = dynamic_cast<Bo_ns::IQXMEditObject*>(entry.GetObject<Bo_ns::IBlockObject>());
        if (layer)
            list->Add(Bo_ns::TListObject(layer, entry.GetID(), u"", entry.GetData()));
    }
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerFixedInsert::GetElementText(Bo_ns::IQXMEditObject* object,
                                                   std::int32_t column,
                                                   std::int32_t& /*index*/)
{
    Qvd_ns::TLayer* layer = AsLayer(object);
    switch (column) {
    case 0:
        return object ? object->GetLabel() : UString();
    case 1: {
        // "(none)" appears for a layer without a channel and also for an object that is no layer.
        Qvd_ns::IFaderCh* channel = layer ? layer->GetFaderCh() : nullptr;
        return channel ? channel->AsQVO()->AsEditObject()->GetLabel() : UString(u"(none)");
    }
    case 2:
        return layer ? layer->GetPropertyText(InsertSourceName, nullptr, u"") : UString(u"?");
    default:
        return UString();
    }
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerFixedInsert::InitActions()
{
    (void)AddAction(
        SourceAction, u"ECA_SOURCE_SEL", u"Source...",
        [this](Platform::Ui::TAction*) { SelectSource(); }, 0, u"");
}

// The Source state rests on the mixer and the selection; whether the selected object is a layer
// and a picker exists is tested in SelectSource.
bool TEditControllerFixedInsert::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                 TQXMEditCtrlDragObject* params)
{
    if (actionID == SourceAction)
        return FMixer && GetSelectedCount() > 0;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

// Double clicks come here without passing IsActionEnabled, so the guards below must stay.
void TEditControllerFixedInsert::SelectSource()
{
    Qvd_ns::TLayer* layer = GetSelectedCount() > 0 ? AsLayer(GetFirstSelected()) : nullptr;
    if (!layer || !FSourcePicker)
        return;
    Qvd_ns::TAudioID* current = layer->GetAudioIDProperty(InsertSourceName);
    Bo_ns::IBlockObject* deviceNode = FDevice ? FDevice->AsQVO()->AsBO() : nullptr;
    // The picker is set up before its window is shown; device id 0 stands for a mixer without a
    // device.
    FSourcePicker->SetupFor(deviceNode ? deviceNode->GetID() : 0,
                            TPickerTarget{FSourceLink, nullptr}, false, current);
    FSourcePicker->ShowHostForm();
}

// ---- Mouse, drag and drop ------------------------------------------------------------------

void TEditControllerFixedInsert::DoDblClick(std::int32_t /*index*/, std::int32_t /*column*/)
{
    SelectSource();
}

bool TEditControllerFixedInsert::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    // The verdict travels through SetAccept; the return value is true even for a refused drag.
    dragObject->SetAccept(SingleAudioID(*dragObject) && !IsDragFromOwnView(dragObject));
    return true;
}

void TEditControllerFixedInsert::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    RunLocked(*this, [&] {
        const std::int32_t hit = dragObject->GetHitIndex();
        Bo_ns::TObjectsList& sources = dragObject->GetSrcObjects();
        auto* source = sources.Count() > 0
                           ? dynamic_cast<Qvd_ns::TAudioID*>(sources[0].GetEditObject())
                           : nullptr;
        // With three rows, hits 0 to 2 pass, while -1 and 3 are rejected. The row hit then becomes
        // the sole selection, because ECChangeProperty is given the controller and no layer.
        const bool onRow = hit >= 0 && hit < GetElementCount(nullptr, false, true);
        if (!source || !onRow || !AsLayer(GetElementObject(nullptr, hit)))
            return;
        (void)ClearSelection(false);
        (void)SelectIndex(hit);
        (void)ECChangeProperty<Bo_ns::IQXMClass*>(this, source, InsertSourceName);
    });
}

}  // namespace Qvlogic_ns
