/*
 * Edits the list of functions held by one fixed processor and keeps additions within the device's
 * limits. InitContext derives the vector, its processor, the device, the size limit, the plug-in
 * mask and the allowed functions, and the texts, icons and CanInsertFunction read that cached
 * state. Adding takes two steps under one lock: ecaAdd creates and selects an element, then
 * CompleteAddedFunction gives it its type and position. Reordering inside the view is left to the
 * base class.
 */
#include "Ctrlfixedprocfct.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/FixedProc.h>
#include <QXMQVData/Audio/FixedProcFct.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Dsp/Ctrldsppluginsavail.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Dspfunctions_ns::TDSPFunction;
using Platform::UString;

namespace {

// The constructor adds these ids to FEnabledActions; whether an action is available at a given
// moment is decided in IsActionEnabled.
constexpr TQXMEditControllerAction FixedProcFctSupportedActions[] = {
    ecaAdd, ecaInsert, ecaDelete, ecaDeleteKey, ecaMultiSelect, ecaReorder, ecaViewDrag, 101};

Qvd_ns::IFixedProcFct* AsFunction(Bo_ns::IQXMEditObject* object)
{
    // Null in gives null out, so callers pass a missing selection or element straight through.
    return dynamic_cast<Qvd_ns::IFixedProcFct*>(object);
}

}  // namespace

TEditControllerFixedProcFct::TEditControllerFixedProcFct(IQXMEC_Container* owner,
                                                         const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action : FixedProcFctSupportedActions)
        FEnabledActions.Include(action);
}

TEditControllerFixedProcFct::~TEditControllerFixedProcFct() = default;

std::uint32_t TEditControllerFixedProcFct::GetControllerTypeID() const
{
    // typeID starts as the default so that a handler may leave it untouched and still return true.
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

void TEditControllerFixedProcFct::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    // Added after the base call, so it joins the options set there instead of being overwritten by
    // them.
    FOptions.Include(ecoRenumberFromZero);
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerFixedProcFct::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    // The context must be a vector whose parent is a fixed processor. If either cast fails, the
    // device is null as well and the limit becomes 0, which makes CanInsertFunction refuse every
    // function.
    Bo_ns::IBlockObject* context = GetContext();
    auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(context);
    auto* fixedProc = vector ? dynamic_cast<Qvd_ns::IFixedProc*>(context->GetParent()) : nullptr;
    Qvd_ns::IBaseDevice* device = fixedProc ? fixedProc->AsQVO()->GetDevice() : nullptr;
    const auto limit = static_cast<std::uint32_t>(
        device ? device->AsQVO()->GetConst(u"RESOURCE.MAX_FIXEDPROC_FKT", nullptr, 0) : 0);
    const std::uint32_t mask = TEditControllerDSPPluginsAvail::PluginMaskOf(device);
    // Compared before the fields are overwritten; afterwards the old values would be gone.
    const bool changed = vector != FVector || fixedProc != FFixedProc || device != FDevice
                         || limit != FLimit || mask != FMask;
    FVector = vector;
    FFixedProc = fixedProc;
    FDevice = device;
    FLimit = limit;
    FMask = mask;
    if (changed) {
        // Clearing comes before the device test, so losing the device empties the list instead of
        // keeping the previous device's functions.
        FAllowedProcs.Clear();
        if (device)
            (void)device->ListFixedProcessing(FAllowedProcs);
    }
    return changed;
}

// The lookup uses the current FMask, so the same element can yield another entry, or none, after a
// context change.
const TDSPFunction* TEditControllerFixedProcFct::EntryOf(Bo_ns::IQXMEditObject* object) const
{
    const auto* function = dynamic_cast<const Qvd_ns::TFixedProcFct*>(object);
    return function ? Dspfunctions_ns::TDSPFunctionsInfo::GetFunctionPtr(function->GetType(), FMask)
                    : nullptr;
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerFixedProcFct::GetElementTypeName()
{
    return u"Fixed Proc. Function";
}

UString TEditControllerFixedProcFct::GetElementText(Bo_ns::IQXMEditObject* object,
                                                    std::int32_t column,
                                                    std::int32_t& /*index*/)
{
    switch (column) {
    case 0: {
        Qvd_ns::IFixedProcFct* function = AsFunction(object);
        Bo_ns::TQXMPropertyManager* properties =
            function ? function->AsQVO()->AsPropertyManager() : nullptr;
        // The type is shown through its property text, not through the function table, so it does
        // not depend on FMask.
        return properties
                   ? properties->GetPropertyText(Qvd_ns::TFixedProcFct::TypeName, nullptr, u"")
                   : UString();
    }
    case 1: {
        const TDSPFunction* entry = EntryOf(object);
        // A function without a table entry shows "0" here.
        return Platform::Format(u"%d", entry ? entry->Resource.GetTicks() : 0);
    }
    default:
        return UString();
    }
}

std::int32_t TEditControllerFixedProcFct::GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                                               std::int32_t column,
                                                               std::int32_t& /*flags*/)
{
    // Icons belong to column 0; other columns and functions without an entry return -1.
    const TDSPFunction* entry = column == 0 ? EntryOf(object) : nullptr;
    return entry ? entry->Icon : -1;
}

// ---- Checks and actions --------------------------------------------------------------------

void TEditControllerFixedProcFct::CanInsertFunction(const TDSPFunction* function, bool& result)
{
    // Each test runs only if the earlier ones passed, so the pointer is known to be valid when it
    // is read below. The incoming value of result is overwritten.
    result = function != nullptr;
    if (result)
        result = FAllowedProcs.ContainsId(function->FunctionID);
    // The comparison is strict because one more element is to be added: with a limit of 8, a size
    // of 7 passes and 8 fails.
    if (result)
        result = FVector && FVector->Size() < FLimit;
    if (result) {
        const auto type = static_cast<std::uint8_t>(function->FunctionID);
        // With MaxPerProc 2, one existing function of the type still allows another and two do
        // not; a MaxPerProc of 0 refuses the function outright.
        result = FFixedProc && FFixedProc->CountFunctionsOfType(type) < function->MaxPerProc;
    }
    // A MaxPerDevice of 0 means no limit per device, and no fitter is needed then. With a limit
    // set, a device without a fitting processor refuses the function, since its uses cannot be
    // counted.
    if (result && function->MaxPerDevice != 0) {
        auto* fitter =
            FDevice ? dynamic_cast<Qvd_ns::IFittingProcessor*>(FDevice->GetDSPFitter()) : nullptr;
        result = fitter && fitter->CountFunctionUse(function->FunctionID) < function->MaxPerDevice;
    }
}

bool TEditControllerFixedProcFct::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                  TQXMEditCtrlDragObject* params)
{
    // ecaAdd is enabled without conditions, as it is the inner step of an insertion; the limits
    // are tested under ecaInsert for the chosen function.
    switch (actionID) {
    case ecaAdd:
    case ecaDeleteKey:
    case ecaMultiSelect:
    case ecaReorder:
    case ecaViewDrag:
        return true;
    case ecaInsert: {
        bool result = false;
        CanInsertFunction(FChosen, result);
        return result;
    }
    case ecaDelete:
        return GetSelectedCount() > 0;
    case ConfigureAction:
        return GetSelectedCount() == 1;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

// Insert and Configure call methods of this class, whereas Remove is registered without a
// callback.
void TEditControllerFixedProcFct::InitActions()
{
    (void)AddAction(
        ecaInsert, ECActionNameInsert, u"Insert",
        [this](Platform::Ui::TAction*) { InsertFunction(); }, 0, u"");
    (void)AddAction(ecaDelete, ECActionNameDelete, u"Remove", nullptr, 0, u"");
    (void)AddAction(
        ConfigureAction, u"ECA_CONFIGURE", u"Configure...",
        [this](Platform::Ui::TAction*) { DoDblClick(GetSelectedIndex(), 0); }, 0, u"");
}

// Must run directly after a successful ecaAdd, because it finds the new element as the first
// selected one. A position of -1 leaves the element where the add put it.
void TEditControllerFixedProcFct::CompleteAddedFunction(std::int32_t position)
{
    Qvd_ns::IFixedProcFct* added = AsFunction(GetFirstSelected());
    if (!added)
        return;
    // Without a chosen function the new element keeps the type it was created with.
    if (FChosen) {
        if (Bo_ns::TQXMPropertyManager* properties = added->AsQVO()->AsPropertyManager())
            (void)properties->SetPropValue(Qvd_ns::TFixedProcFct::TypeName,
                                           static_cast<unsigned char>(FChosen->FunctionID));
    }
    if (position != -1)
        MoveSelection(position);
}

void TEditControllerFixedProcFct::InsertFunction()
{
    // The position is read before the add, which changes the selection. If the function at index 1
    // is selected, the new one is moved to 1; with nothing selected, position is -1 and no move
    // follows.
    Bo_ns::IQXMEditObject* first = GetSelectedCount() > 0 ? GetFirstSelected() : nullptr;
    const std::int32_t position = AsFunction(first) ? IndexOfElement(first) : -1;
    RunLocked(*this, [&] {
        if (PerformAction(ecaAdd, nullptr))
            CompleteAddedFunction(position);
    });
}

// ---- Mouse, drag and drop ------------------------------------------------------------------

void TEditControllerFixedProcFct::DoDblClick(std::int32_t index, std::int32_t /*column*/)
{
    // IsActionEnabled takes the id by non-const reference, so it needs a variable of its own here.
    TQXMEditControllerAction configure = ConfigureAction;
    if (!IsActionEnabled(configure, nullptr))
        return;
    // The element comes from the index passed in, while the check above looks at the selection,
    // which must hold exactly one element.
    Bo_ns::TListObject* element = GetListObjectAt(index, nullptr);
    Qvd_ns::IFixedProcFct* function = element ? AsFunction(element->GetEditObject()) : nullptr;
    if (function && OnConfigure)
        OnConfigure(function);
}

bool TEditControllerFixedProcFct::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    bool accept = GetVisualizer() != nullptr;
    Bo_ns::TObjectsList& sources = dragObject->GetSrcObjects();
    // Dragging one existing function adds nothing to the processor, so the insertion limits are
    // not applied to it.
    const bool moveInside = sources.Count() == 1 && AsFunction(sources[0].GetEditObject());
    if (!moveInside) {
        const TDSPFunction* function =
            sources.Count() > 0
                ? TEditControllerDSPPluginsAvail::AsDSPFunction(sources[0].GetEditObject())
                : nullptr;
        CanInsertFunction(function, accept);
    }
    // Refusal is reported through SetAccept; true is returned for every non-null drag.
    dragObject->SetAccept(accept);
    return true;
}

void TEditControllerFixedProcFct::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    RunLocked(*this, [&] {
        if (IsDragFromOwnView(dragObject)) {
            // The explicit base name is required: a plain virtual call would enter this override
            // again.
            TEditControllerQVBOBase::DoDragDrop(dragObject);
            return;
        }
        Bo_ns::TObjectsList& sources = dragObject->GetSrcObjects();
        const bool oneFunction =
            sources.Count() == 1
            && TEditControllerDSPPluginsAvail::AsDSPFunction(sources[0].GetEditObject());
        // The hit index serves as the target position, so a drop that reports -1 leaves the new
        // element unmoved.
        if (oneFunction && PerformAction(ecaAdd, nullptr))
            CompleteAddedFunction(dragObject->GetHitIndex());
    });
}

}  // namespace Qvlogic_ns
