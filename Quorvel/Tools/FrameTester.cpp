/*
 * Drives the controllers of a frame through their enabled actions, one step at a time, until no
 * untried step is found. Run() lets PickNextStep() choose, performs the choice, notes its identity
 * in FDone and flips FMode. PickNextStep() hands each candidate to TryAction(), which prepares the
 * parameters, and TryStep() accepts or refuses it. FStep carries the accepted step back to Run(),
 * and the first acceptance ends the search.
 */
#include "FrameTester.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Base/VarType.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <Quorvel/App/QV5ECContainer.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/SubFrameManager.h>

#include <chrono>
#include <thread>
#include <vector>

namespace Quorvel_ns {

using Platform::UString;
using Qxm_ctrls::IQXMEditController;
using Qxm_ctrls::TQXMEditControllerAction;
using Qxm_ctrls::TQXMEditCtrlDragObject;

namespace {

/// The rename variants: nothing, then a long name.
constexpr char16_t LongLabel[] = u"0123456789ABCDEFGHIJKLMN";
/// Actions that would take the frame's objects away or only make sense with a view under the
/// mouse.
constexpr TQXMEditControllerAction SkippedActions[] = {
    Qxm_ctrls::ecaDelete, Qxm_ctrls::ecaMultiSelect, Qxm_ctrls::ecaReorder, Qxm_ctrls::ecaViewDrag,
    Qxm_ctrls::ecaAssignItemID};
/// 255 is the end marker of the action ids and never tried.
constexpr TQXMEditControllerAction LastTriedAction = 254;

// The text becomes part of Description() and so of Identity(). The two modes need different texts,
// or the REDO pass of a step would count as already done after its RUN pass.
const char16_t* ModeName(TActiveAction::TMode mode)
{
    return mode == TActiveAction::RUN ? u">> RUN" : u">> REDO";
}

/// The controllers of a frame's container, in the container's order.
void CollectControllers(TBaseFrame& frame, std::vector<IQXMEditController*>& controllers)
{
    Bo_ns::TObjectsList list(u"FrameTester_Controllers", nullptr);
    (void)frame.GetContainer().FillControllerList(list);
    for (const Bo_ns::TListObject& entry : list) {
        // Entries that are not a TQXMEditControllerBase are passed over, so the vector gets no
        // null pointers. It is appended to, not cleared, which lets PickNextStep() put the
        // sub-frame's controllers behind those of the frame.
        if (auto* controller = dynamic_cast<Qxm_ctrls::TQXMEditControllerBase*>(
                entry.GetObject<Bo_ns::IQXMEditObject>()))
            controllers.push_back(controller);
    }
}

}  // namespace

UString TActiveAction::Description() const
{
    UString parameters;
    if (Params) {
        if (Bo_ns::TQXMPropertyManager* named = Params->GetParams())
            parameters = named->GetValuesText();
    }
    // No parameter object, no named parameters and an empty values text all read the same here, so
    // such steps share one identity.
    if (parameters.empty())
        parameters = u"(none)";
    return Platform::Format(u"State(%s)_EC_%s_Actn_%s_Parm(%s)", ModeName(Mode),
                            Controller->GetName(), Controller->GetActionTypeText(ActionID),
                            parameters);
}

// FDone compares steps by this number alone. Whatever is to count as a separate step must
// therefore show in the description.
std::uint32_t TActiveAction::Identity() const
{
    return Platform::Crc32Utf16Le(Description());
}

TFrameTester::TFrameTester(TBaseFrame* frame)
    : FFrame(frame)
{}

TFrameTester::~TFrameTester()
{
    // The project goes back to where its oldest recorded step began. A step that cannot be
    // taken back stays the newest one: trying it again would never end.
    if (Bo_ns::IUndoManager* undo = UndoManager()) {
        // With steps A, B and C recorded, the loop undoes C, B and A and ends when GetLastStep()
        // gives null. After Undo() the pointer in last is only compared, not followed.
        while (Bo_ns::IUndoStep* last = undo->GetLastStep()) {
            undo->Undo();
            if (undo->GetLastStep() == last)
                break;
        }
    }
}

// Each link of the chain may be missing, so the result can be null and callers check it. It is
// looked up anew on each call and not kept.
Bo_ns::IUndoManager* TFrameTester::UndoManager()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQXMQVAppBase* base = app ? app->AsQVBase() : nullptr;
    return base ? base->GetUndoManager() : nullptr;
}

// Settles what happens to params: on true they belong to the step in FStep until Run() performs
// it, on false they have been reset and the caller must make new ones before trying again. Null
// params are accepted for actions that have none.
bool TFrameTester::TryStep(IQXMEditController* controller,
                           TQXMEditControllerAction actionID,
                           TQXMEditCtrlDragObject* params)
{
    // One pick yields one step. Once it is chosen, later candidates are refused and cannot replace
    // it.
    if (FStep) {
        if (params)
            params->Reset();
        return false;
    }
    auto step = std::make_unique<TActiveAction>();
    step->Controller = controller;
    step->ActionID = actionID;
    step->Params = params;
    step->Mode = FMode;
    // The identity covers the mode, so the step has to be filled in completely first. An action
    // done as RUN is refused while FMode is RUN but still accepted under REDO.
    if (FDone.count(step->Identity()) != 0) {
        if (params)
            params->Reset();
        return false;
    }
    FStep = std::move(step);
    return true;
}

// Takes over params on every path: they go into the first variant tried or are reset here. Each
// call walks the properties from the start again and stops at the first variant that FDone does
// not hold yet, so successive picks work through the list.
bool TFrameTester::TryPropertyVariants(IQXMEditController* controller,
                                       TQXMEditCtrlDragObject* params)
{
    Bo_ns::IQXMEditObject* selected = controller->GetFirstSelected();
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(selected);
    if (!properties || !params) {
        if (params)
            params->Reset();
        return false;
    }
    const auto* context = dynamic_cast<const Bo_ns::IQXMClass*>(selected);
    Bo_ns::TObjectsList names(u"FrameTester_Properties", nullptr);
    properties->ListProperties(names, false, u"");
    // A refused variant was reset by TryStep, selection and all: each variant starts from
    // the parameters the controller makes.
    const auto fresh = [&] {
        // The first call hands out the object the caller passed in, later calls ask the controller
        // for a new one. The result may be null, in which case the variant counts as not chosen.
        if (!params)
            params = controller->CreateActionParams(Qxm_ctrls::ecaSetProperty,
                                                    Platform::Ui::TControlHandle(), true, false);
        TQXMEditCtrlDragObject* current = params;
        params = nullptr;
        return current;
    };
    const auto tryText = [&](const UString& name, const UString& text) {
        TQXMEditCtrlDragObject* variant = fresh();
        if (!variant)
            return false;
        (void)variant->SetParam(u"PropertyName", name);
        (void)variant->SetParam(u"PropertyValue", text);
        (void)variant->SetParam(u"PropertyValueStr", text);
        return TryStep(controller, Qxm_ctrls::ecaSetProperty, variant);
    };
    // PropertyValue carries the provider object itself, PropertyValueStr its text as seen from the
    // selected object. An object that is no item ID provider gets an empty text.
    const auto tryProvider = [&](const UString& name, Bo_ns::IQXMClass* provider) {
        const auto* asProvider = dynamic_cast<const Bo_ns::IItemIDProvider*>(provider);
        TQXMEditCtrlDragObject* variant = fresh();
        if (!variant)
            return false;
        (void)variant->SetParam(u"PropertyName", name);
        (void)variant->SetParam(u"PropertyValue", provider);
        (void)variant->SetParam(u"PropertyValueStr",
                                asProvider ? asProvider->GetGenericText(context) : UString());
        return TryStep(controller, Qxm_ctrls::ecaSetProperty, variant);
    };
    for (const Bo_ns::TListObject& entry : names) {
        const UString& name = entry.GetCaption();
        Bo_ns::TQXMPropertyData value;
        // Only values that are objects go on from here. Properties that cannot be read or hold
        // plain values are left out.
        if (!properties->GetPropertyValue(name, value)
            || value.GetVarType() != Platform::VT_USERDEFINED)
            continue;
        Bo_ns::IQXMClass* object = value.AsObject();
        if (auto* itemID = dynamic_cast<Bo_ns::IItemID*>(object)) {
            Bo_ns::IItemIDRefBase* reference = itemID->GetRefBase();
            Bo_ns::IItemRegister* itemRegister = reference ? reference->GetItemRegister() : nullptr;
            const Bo_ns::IQXMItemIDDef* definition = reference ? reference->GetDef() : nullptr;
            if (!itemRegister || !definition)
                continue;
            Bo_ns::TObjectsList listed(u"FrameTester_Providers", nullptr);
            (void)itemRegister->ListProviders(definition->GetSchema(), &listed);
            std::vector<Bo_ns::IQXMClass*> providers;
            for (const Bo_ns::TListObject& candidate : listed) {
                auto* provider = candidate.GetObject<Bo_ns::IQXMClass>();
                const auto* asProvider = dynamic_cast<const Bo_ns::IItemIDProvider*>(provider);
                // Registered providers that do not fit the reference's path are dropped, so only
                // targets the reference can match are offered as new values.
                if (asProvider && asProvider->IDPathMatch(reference))
                    providers.push_back(provider);
            }
            if (providers.empty())
                continue;
            if (tryProvider(name, providers.front()))
                return true;
            // The first and the last match stand for all of them: of four providers, numbers 1 and
            // 4 are tried. With a single one both ends are the same object, and a second try would
            // only be refused.
            if (providers.size() > 1 && tryProvider(name, providers.back()))
                return true;
        } else if (auto* text = dynamic_cast<Bo_ns::TBVarString2*>(object)) {
            // The lengths probe both sides of the limit: for a maximum of 8 the texts are empty, 8
            // and 9 characters long.
            const std::size_t maximum = text->GetMaxLength();
            for (const UString& variant :
                 {UString(), UString(maximum, u'X'), UString(maximum + 1, u'X')}) {
                if (tryText(name, variant))
                    return true;
            }
        }
    }
    // Still set only when no variant was tried, because the first call of fresh() clears it. The
    // caller's object is then given back unused.
    if (params)
        params->Reset();
    return false;
}

void TFrameTester::TryAction(IQXMEditController* controller, TQXMEditControllerAction actionID)
{
    // Checked before CreateActionParams(), so a skipped action leaves no parameter object behind
    // that would need a reset.
    for (const TQXMEditControllerAction skipped : SkippedActions) {
        if (actionID == skipped)
            return;
    }
    TQXMEditCtrlDragObject* params =
        controller->CreateActionParams(actionID, Platform::Ui::TControlHandle(), true, false);
    if (actionID == Qxm_ctrls::ecaRename) {
        if (params)
            (void)params->SetParam(u"LabelText", UString());
        // While the description otherwise stays the same, four picks cover a rename: empty label
        // as RUN, empty label as REDO, then the long label as RUN and as REDO. The long one gets
        // its turn only once the empty one is refused.
        if (TryStep(controller, actionID, params))
            return;
        if (params) {
            // The refused variant was reset with its parameter object.
            params = controller->CreateActionParams(actionID, Platform::Ui::TControlHandle(), true,
                                                    false);
            if (params)
                (void)params->SetParam(u"LabelText", UString(LongLabel));
        }
        (void)TryStep(controller, actionID, params);
        return;
    }
    if (actionID == Qxm_ctrls::ecaSetProperty) {
        (void)TryPropertyVariants(controller, params);
        return;
    }
    (void)TryStep(controller, actionID, params);
}

void TFrameTester::PickNextStep()
{
    // Must come first: TryStep() refuses everything while a step is set, and Run() takes an empty
    // FStep as the end of the work.
    FStep.reset();
    if (!FFrame)
        return;
    // Collected again for each pick, since the action just performed may have changed the
    // controllers or the active sub-frame.
    std::vector<IQXMEditController*> controllers;
    CollectControllers(*FFrame, controllers);
    if (TSubFrameManager* manager = FFrame->GetSubFrameManager()) {
        if (TBaseFrame* subFrame = manager->GetActiveFrame())
            CollectControllers(*subFrame, controllers);
    }
    for (IQXMEditController* controller : controllers) {
        const Qxm_ctrls::TQXMECActionSet offered =
            controller->AsEditControllerBase()->GetEnabledActions();
        for (TQXMEditControllerAction actionID = 0; actionID <= LastTriedAction && !FStep;
             ++actionID) {
            if (!offered.Contains(actionID))
                continue;
            // The query gets a copy, so it cannot change the loop counter or the action that
            // TryAction() receives.
            TQXMEditControllerAction asked = actionID;
            if (controller->IsActionEnabled(asked, nullptr))
                TryAction(controller, actionID);
        }
        if (FStep)
            return;
    }
}

void TFrameTester::Settle()
{
    const std::uint64_t until = Platform::GetTickCount64() + SettleMs;
    // Messages are pumped at least once before the clock is checked. Starting at tick 1000 the
    // loop ends at the first check at or after 1300; a slow message handler can stretch that.
    for (;;) {
        Platform::ProcessMessages();
        if (Platform::GetTickCount64() >= until)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void TFrameTester::Run()
{
    FMode = TActiveAction::RUN;
    for (;;) {
        PickNextStep();
        if (!FStep)
            return;
        const UString description = FStep->Description();
        // Taken before the action runs, because performing it may change the names or parameters
        // the description reads. The log lines and FDone thus use the number the step was chosen
        // by.
        const std::uint32_t identity = Platform::Crc32Utf16Le(description);
        Platform::OutputDebugString(
            Platform::Format(u"Running ID(%08X) %s", identity, description));
        Bo_ns::IUndoManager* undo = UndoManager();
        Bo_ns::IUndoStep* noted = undo ? undo->GetLastStep() : nullptr;
        if (FStep->Controller->PerformAction(FStep->ActionID, FStep->Params)) {
            Platform::ProcessMessages();
            Settle();
            // Undo only when the action recorded a step of its own. Otherwise Undo() would take
            // back an older step that this action did not make.
            if (FMode == TActiveAction::RUN && undo && undo->GetLastStep() != noted)
                undo->Undo();
        } else {
            Platform::OutputDebugString(
                Platform::Format(u"FAILED: ID(%08X) %s", identity, description));
            if (FStep->Params)
                FStep->Params->Reset();
        }
        (void)FDone.insert(identity);
        // A failed step is noted in FDone and flips the mode like a successful one, so it is not
        // picked again in that mode. With actions A and B that stay enabled the order is A undone,
        // A kept, B undone, B kept.
        FMode = FMode == TActiveAction::RUN ? TActiveAction::REDO : TActiveAction::RUN;
    }
}

}  // namespace Quorvel_ns
