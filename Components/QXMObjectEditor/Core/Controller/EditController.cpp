/*
 * Builds, names, binds and takes apart the common part of an edit controller. The data object
 * comes first and goes nearly last, because the trace name, the lists and the parameter pools live
 * in it and most other steps read them. The trace name is a cache: changing the owner or updating
 * the view clears it, and the next GetTraceName builds it again. A view given at construction
 * waits for its hook until the first UpdateVisualizer, while later ones get it inside
 * SetGUIControl. Window messages enter through HandleECMsg, which reports an exception and passes
 * it on.
 */
#include "EditController.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/AutoSelectFirst.h>
#include <Components/QXMObjectEditor/Core/Container/ECContainerIntf.h>
#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Core/Controller/AutoSelectIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Controller/ECTexts.h>
#include <Components/QXMObjectEditor/Core/Controller/StateBitScope.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Ids/UID.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionTrace.h>

#include <cassert>
#include <cstring>
#include <exception>
#include <utility>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

/// Runs one step of the destructor: an exception leaving it is reported with the step's
/// statement and goes no further, so the steps after it still run.
template <class TStep>
void RunDestructionStep(const char* statement, std::int32_t line, TStep&& step) noexcept
{
    // The record stands between the two try blocks: the inner handler needs it alive for the
    // report, and the outer one catches what the record or the report itself throws.
    try {
        Qxmutil_ns::TQXMExceptionStruct record(
            ECExceptionSource, "TQXMEditControllerBase::~TQXMEditControllerBase", line, statement);
        try {
            step();
        } catch (...) {
            Qxmutil_ns::ReportAssertion(std::current_exception(), record);
        }
    } catch (...) {
        // The report itself failed; a destructor must not throw either way.
    }
}

/// The class name without its first namespace, as class names are shown everywhere.
const char* UnqualifiedName(const char* name)
{
    // Cuts at the first separator only, so "A::B::C" gives "B::C"; a name without one comes back
    // whole. The result points into the given text and owns nothing.
    const char* separator = std::strstr(name, "::");
    return separator ? separator + 2 : name;
}

}  // namespace

// The owner may be null. Without init the controller starts with no view and no clipboard; both
// can come only from init here.
TQXMEditControllerBase::TQXMEditControllerBase(IQXMEC_Container* owner,
                                               const Bo_ns::TQXMEditCtrlBaseInit* init)
{
    assert(Platform::IsMainThread() && "edit controllers live on the main thread only");
    // Must precede SetOwner, which reads the trace name from this object and, for a null owner,
    // empties the lists in it.
    FData = std::make_unique<EC_ns::TQXMECBaseData>(this);
    TQXMEditControllerBase::SetOwner(owner);
    try {
        // The handler captures this, so the window must be gone before the members its messages
        // may reach; the destructor drops it ahead of FData.
        FWindowHandle = std::make_unique<Platform::TMessageWindow>(
            [this](Platform::TMessage& message) { HandleECMsg(message); });
        // Follows SetOwner on purpose: a null owner releases the root's object there, which would
        // undo this binding.
        InitRootListObject();
        FLabelEditProvider = std::make_unique<TECLabelEditGUIProvider>(this);
        if (init) {
            FClipboard = FOwner ? FOwner->GetEditClipboard() : nullptr;
            // A subclass's view hook cannot be reached while the base is being built; the
            // start-up operation runs it once the controller is complete.
            FVisualizerHookPending = true;
            (void)SetGUIControl(init->Control, false);
        }
    } catch (...) {
        // No destructor runs for a controller that was never made: its container must not
        // keep it, and its view goes while the data it may read still exists.
        FVisualizer.reset();
        if (FOwner)
            (void)FOwner->RemoveController(this);
        throw;
    }
    // Built from the final owner on first use.
    FData->Clear();
}

// Links to other controllers are cut first, then the view and the helpers go, and the data they
// may still read goes after them. Each risky step runs in RunDestructionStep, so one failure does
// not stop the rest.
TQXMEditControllerBase::~TQXMEditControllerBase()
{
    assert(Platform::IsMainThread() && "edit controllers live on the main thread only");
    IQXMEditControllerSlave* asSlave = this;
    if (FMaster)
        RunDestructionStep("ReleaseMaster()", __LINE__, [this] { (void)ReleaseMaster(); });
    // Each master and each slave is told on its own: one that fails must not leave the others
    // holding this controller after it is gone.
    const EC_ns::TECUpdateInfoMap masters = FData->Masters;
    // The map is emptied before any master is called, so a master that calls back finds no link
    // left; the loop runs on the copy.
    FData->Masters.clear();
    for (const auto& [master, link] : masters) {
        if (master)
            RunDestructionStep("Master->RemoveSlave(this)", __LINE__,
                               [master = master, asSlave] { (void)master->RemoveSlave(asSlave); });
    }
    // Iterates over a copy because DetachFromMaster may change the live set, which would
    // invalidate an iterator into it.
    const TECSlaveSet slaves = FData->Slaves;
    for (IQXMEditControllerSlave* slave : slaves) {
        // An earlier slave may have taken a later one out of the set.
        if (FData->Slaves.count(slave) > 0)
            RunDestructionStep("Slave->DetachFromMaster(this)", __LINE__,
                               [this, slave] { slave->DetachFromMaster(this); });
    }
    FOnMultiSelect = nullptr;
    FOnContextResolved = nullptr;
    // The view is moved out first, so FVisualizer is already null while DetachController runs; the
    // local pointer then destroys the view at the end of the step.
    RunDestructionStep("FVisualizer->DetachController()", __LINE__, [this] {
        std::unique_ptr<IVisualizer> visualizer = std::move(FVisualizer);
        if (visualizer)
            visualizer->DetachController();
    });
    RunDestructionStep("delete FDragObject", __LINE__, [this] { FDragObject.reset(); });
    RunDestructionStep("delete FActionList", __LINE__, [this] { FActionList.reset(); });
    RunDestructionStep("delete FImageList", __LINE__, [this] { FImageList.reset(); });
    RunDestructionStep("delete FLabelEditProvider", __LINE__,
                       [this] { FLabelEditProvider.reset(); });
    RunDestructionStep("DeallocateHWnd(FWindowHandle)", __LINE__,
                       [this] { FWindowHandle.reset(); });
    // Both selection lists were made with this controller as their owner; they let go of it before
    // the remaining steps take the data apart.
    FData->FSelectedList.SetOwner(nullptr);
    FData->FReselectOL.SetOwner(nullptr);
    // Destroys the auto-selector if the controller made it; one handed in from outside is merely
    // forgotten.
    RunDestructionStep("SetAutoSelect(NULL)", __LINE__, [this] { (void)SetAutoSelect(nullptr); });
    // Has to run before FData goes, since the pools of parameter objects are members of it.
    RunDestructionStep("FreeActionParams()", __LINE__, [this] { FreeActionParams(); });
    RunDestructionStep("delete FData", __LINE__, [this] { FData.reset(); });
    FStatusText.clear();
    FName.clear();
}

const char* TQXMEditControllerBase::GetQualifiedClassName() const
{
    return "Qxm_ctrls::TQXMEditControllerBase";
}

const UString& TQXMEditControllerBase::GetTraceName() const
{
    // Empty text means "not built yet". The name joins class, address and owner text, with
    // ECTextNoOwner standing in when there is no container. The returned reference shows the
    // cached text, so copy it if it must outlast a change of owner or a view update.
    if (FData->GetText().empty()) {
        const UString owner = FOwner ? FOwner->GetText() : UString(ECTextNoOwner);
        FData->Format(u"%S(0x%08x)/%s", UnqualifiedName(GetQualifiedClassName()),
                      static_cast<const void*>(this), owner);
    }
    return FData->GetText();
}

UString TQXMEditControllerBase::GetLabel() const
{
    return GetTraceName();
}

bool TQXMEditControllerBase::SetLabel(Platform::UStringView /*label*/)
{
    // Refuses every text, as the label is the generated trace name.
    return false;
}

void TQXMEditControllerBase::AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/)
{}

Bo_ns::TBBaseStringIntf* TQXMEditControllerBase::GetLabelValue() const
{
    (void)GetTraceName();
    // The call above fills the text as a side effect; without it the value could be empty after a
    // Clear. FData remains the owner.
    return FData.get();
}

void* TQXMEditControllerBase::GetInterface(const Platform::TGUID& /*interfaceID*/)
{
    return nullptr;
}

TQXMControllerMode TQXMEditControllerBase::GetControllerMode() const
{
    return ControllerMode;
}

void TQXMEditControllerBase::UpdateVisualizer()
{
    // Kept in a local declared before the scope, so the characters stay valid until the scope has
    // ended.
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::UpdateVisualizer", GetTraceName());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    // Set even when there is no view: from now on SetGUIControl updates a newly made view at once.
    FViewInitialised = true;
    FData->Clear();
    // The exchange clears the flag before the hook runs, so the postponed hook runs at most once,
    // and a nested update does not repeat it.
    if (std::exchange(FVisualizerHookPending, false) && FVisualizer)
        DoOnSetVisualizer(FVisualizer.get(), false);
    if (!FVisualizer)
        return;
    const TStateBitScope updating(*this, ecsVisualizerUpdate);
    FVisualizer->UpdateView(this);
}

Bo_ns::IBlockObject* TQXMEditControllerBase::GetContext() const
{
    return FContext;
}

UString TQXMEditControllerBase::GetName()
{
    return FName;
}

bool TQXMEditControllerBase::GetElementUID(std::uint32_t index, Bo_ns::TUID& uid)
{
    // The index counts listed elements in fill order, over all levels in tree mode. With 3
    // records, 0 to 2 are valid and 3 gives false.
    if (!FContext || index >= FData->Infos.size())
        return false;
    Bo_ns::TListObject* listObject = FData->Infos[index].ListObject;
    Bo_ns::IBlockObject* element =
        listObject ? listObject->GetObject<Bo_ns::IBlockObject>() : nullptr;
    // False too when the record has no list object or that holds no block object; uid is not
    // touched in these cases.
    return element && element->GetUID(uid);
}

bool TQXMEditControllerBase::SelectElementByUID(const Bo_ns::TUID& /*uid*/)
{
    return false;
}

void TQXMEditControllerBase::SetName(const UString& name)
{
    FName = name;
}

void TQXMEditControllerBase::UpdateName()
{
    // Losing the context empties the name, so no caption of an earlier context remains.
    FName = FContext ? GetCaption() : UString();
}

UString TQXMEditControllerBase::GetCaption()
{
    return UString();
}

UString TQXMEditControllerBase::GetElementTypeName()
{
    return u"Element";
}

// Moves the controller to another container, or detaches it for null. Passing the current owner
// calls AddController again but removes nothing.
void TQXMEditControllerBase::SetOwner(IQXMEC_Container* owner)
{
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::SetOwner", GetTraceName());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    if (owner) {
        (void)owner->AddController(this);
        // The old container finds itself still the owner and releases the controller first.
        if (FOwner && FOwner != owner)
            (void)FOwner->RemoveController(this);
    } else {
        // Without an owner the lists are emptied and the references to the controller and its
        // context released. The old container gets no RemoveController call from this branch.
        ClearObjectLists();
        DoOnReleaseOwner();
        FData->RootListObject.ReleaseObject();
        FData->ContextReference.ReleaseObject();
    }
    FOwner = owner;
    // The trace name names the owner.
    FData->Clear();
}

IQXMEC_Container* TQXMEditControllerBase::GetOwner() const
{
    return FOwner;
}

TQXMEditControllerBase* TQXMEditControllerBase::AsEditControllerBase()
{
    return this;
}

std::int32_t TQXMEditControllerBase::GetMaxLevel() const
{
    return FMaxLevel;
}

TQXMECActionSet* TQXMEditControllerBase::GetOptions()
{
    // Hands out the live set: a change made through the pointer skips the ecoAppNotify handling in
    // SetOptions.
    return &FOptions;
}

TQXMECActionSet* TQXMEditControllerBase::GetUndoActions()
{
    return &FUndoActions;
}

void TQXMEditControllerBase::SetUndoActions(const TQXMECActionSet& actions)
{
    FUndoActions = actions;
}

void TQXMEditControllerBase::SetOptions(const TQXMECActionSet& options)
{
    if (!(options == FOptions))
        FOptions = options;
    // This option wins over an explicit ecoAppNotify: a given set of 10 and 11 ends up as just 11.
    if (FOptions.Contains(ecoNoAutoAppNotify)) {
        FOptions.Exclude(ecoAppNotify);
        return;
    }
    if (!HasMasterReason(nullptr, surContextFMS, true))
        FOptions.Include(ecoAppNotify);
}

// Binds the view for a control, or unbinds it for null. Passing the control that is already bound
// keeps the view and returns true.
bool TQXMEditControllerBase::SetGUIControl(Platform::Ui::TControlHandle control, bool flag)
{
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::SetGUIControl", GetTraceName());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    // A view goes when the control is null or a different one; it is detached after FVisualizer
    // was emptied and destroyed at the end of this block.
    if (FVisualizer && (!control || FVisualizer->GetControl() != control)) {
        std::unique_ptr<IVisualizer> old = std::move(FVisualizer);
        old->DetachController();
        // The view that waited for its hook is gone; a new one gets the hook at once.
        FVisualizerHookPending = false;
    }
    if (!FVisualizer && control) {
        if (const TVisualizerFactory& factory = GetVisualizerFactory())
            FVisualizer = factory(*this, control);
        // The hook also runs when no view came out of the factory, so it must accept null.
        if (!FVisualizerHookPending)
            DoOnSetVisualizer(FVisualizer.get(), flag);
        if (FVisualizer && FViewInitialised) {
            const TStateBitScope updating(*this, ecsVisualizerUpdate);
            FVisualizer->UpdateView(this);
        }
    }
    // Tells whether the request was met: a control needs a view, so a missing factory gives false,
    // while null needs the view to be gone.
    return control ? FVisualizer != nullptr : FVisualizer == nullptr;
}

IAutoSelectBase* TQXMEditControllerBase::GetAutoSelect()
{
    // Made on first request, so a controller that was given one, or never needs one, creates none.
    // The result is not null and stays owned elsewhere than by the caller.
    if (!AutoSelect) {
        FOwnAutoSelect = std::make_unique<TAutoSelectFirst>();
        AutoSelect = FOwnAutoSelect.get();
        (void)ChangeStateBits(ecsOwnAutoSelect, true);
    }
    return AutoSelect;
}

bool TQXMEditControllerBase::SetAutoSelect(IAutoSelectBase* autoSelect)
{
    // Passing the current selector must stop here, or the controller's own one would be destroyed
    // and then stored again.
    if (autoSelect == AutoSelect)
        return false;
    // The one the controller made goes; a given one stays its giver's.
    if (FOwnAutoSelect && AutoSelect == FOwnAutoSelect.get()) {
        (void)ChangeStateBits(ecsOwnAutoSelect, false);
        FOwnAutoSelect.reset();
    }
    AutoSelect = autoSelect;
    return true;
}

Bo_ns::TUID* TQXMEditControllerBase::GetSavedContextUID() const
{
    return FData->SavedContextUID.get();
}

Platform::HWND TQXMEditControllerBase::GetWindowHandle() const
{
    // 0 while the window does not exist, as during the constructor's SetOwner call.
    return FWindowHandle ? FWindowHandle->Handle() : 0;
}

bool TQXMEditControllerBase::SetStateBits(std::uint32_t bits, bool set)
{
    // A guard for re-entry: only when none of the bits is in the asked state yet.
    const std::uint32_t already = set ? (FState & bits) : (~FState & bits);
    // All or nothing: with state 0x10, setting 0x30 returns false and leaves 0x10, because one bit
    // is already set. Clearing 0x30 fails likewise, as 0x20 is already clear.
    if (bits == 0 || already != 0)
        return false;
    return ChangeStateBits(bits, set);
}

// Unconditional counterpart of SetStateBits: with state 0x10, setting 0x30 gives 0x30 and returns
// true. False means that nothing changed.
bool TQXMEditControllerBase::ChangeStateBits(std::uint32_t bits, bool set)
{
    const std::uint32_t before = FState;
    FState = set ? (FState | bits) : (FState & ~bits);
    return FState != before;
}

void TQXMEditControllerBase::InitRootListObject()
{
    FData->RootListObject.ReleaseObject();
    // Passed as not owned, since the list object is part of the controller's own data and must not
    // delete the controller.
    FData->RootListObject.SetObject<Bo_ns::IQXMEditObject>(this, false);
    FData->FRootLOInfo = EC_ns::TListObjectInfo{};
    // Resetting the record cleared this pointer too, so it has to be restored.
    FData->FRootLOInfo.ListObject = &FData->RootListObject;
}

void TQXMEditControllerBase::HandleECMsg(Platform::TMessage& message)
{
    // The message travels by reference, so whatever the handler writes into it reaches the
    // window's caller.
    RunInScope("TQXMEditControllerBase::HandleECMsg", __LINE__, "DoHandleECMsg(Message)",
               [&] { DoHandleECMsg(message); });
}

}  // namespace Qxm_ctrls
