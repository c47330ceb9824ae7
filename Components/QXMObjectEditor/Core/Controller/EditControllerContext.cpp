// Setting and resolving the context of a controller.

#include "EditController.h"

#include <Components/QXMObjectEditor/Core/Controller/AutoSelectIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ECBaseData.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/UID.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/FunctionTrace.h>

namespace Qxm_ctrls {

using Platform::UString;

// Switches the controller to another context and rebuilds everything that depends on it. A remote
// controller passed in is the one that caused the change, and its presence alone makes the call
// run even if the context stays the same.
void TQXMEditControllerBase::SetContext(Bo_ns::IBlockObject* context,
                                        bool force,
                                        TQXMEditControllerBase* RmtEC)
{
    const UString profileName =
        Platform::Format(u"%s - %s", u"TQXMEditControllerBase::SetContext", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(profileName.c_str());
    if (ControllerMode == TQXMControllerMode::cmOff)
        context = nullptr;
    // Compared after the mode test, so a controller switched off while holding a context counts as
    // changed and lets go of it.
    const bool changed = context != FContext;
    if (!force && !changed && !RmtEC)
        return;

    // A nested run leaves the bit to the outer one.
    const bool nested = (FState & ecsSetContext) != 0;
    (void)ChangeStateBits(ecsSetContext, true);
    // Shared by the normal and the throwing exit, so the GUI lock and the state bit do not outlast
    // the call.
    const auto finish = [this, nested, &profile] {
        if (!nested)
            (void)ChangeStateBits(ecsSetContext, false);
        UnlockGUI();
        profile.Checkpoint(u"UnlockGUI()");
    };
    try {
        LockGUI();
        profile.Checkpoint(u"LockGUI()");
        // The selection has to be stored while FContext still points to the old context and its
        // lists are filled.
        if (ControllerMode == TQXMControllerMode::cmEdit) {
            if (IAutoSelectBase* autoSelect = GetAutoSelect())
                autoSelect->SaveSelectionInfos(this);
            profile.Checkpoint(u"AutoSelect->SaveSelectionInfos(this)");
        }
        // Applies when another controller takes away or replaces an existing context. The address
        // must be read before FContext is overwritten below.
        if (RmtEC && FContext) {
            const TQXMControllerMode remoteMode = RmtEC->GetControllerMode();
            const bool remoteAway = remoteMode == TQXMControllerMode::cmOff
                                    || remoteMode == TQXMControllerMode::cmHibernate;
            if (changed || (remoteAway && !context)) {
                // The context given up is found again by its address on wake-up.
                (void)FContext->GetUID(*FData->SavedContextUID);
                if (IAutoSelectBase* autoSelect = GetAutoSelect())
                    autoSelect->SaveSelectionInfos(this);
            }
        }
        FContext = context;
        FData->ContextReference.SetObject<Bo_ns::IBlockObject>(context, false);
        // Runs after the new context is set and before InitContext, since the steps below already
        // read the options, among them ecoKeepContextOwner and ecoAutoSelectFirst.
        _InitOptions();
        profile.Checkpoint(u"_InitOptions()");
        const bool res = InitContext(RmtEC);
        profile.Checkpoint(u"res = InitContext(dynamic_cast<TQXMEditControllerBase *>(RmtEC))");
        UpdateName();
        // With res false and force set, the lists and the selection are still rebuilt, but the
        // context-changed calls and the pending selection bit are left out. With both false,
        // nothing below happens.
        if (res || force) {
            (void)ChangeStateBits(ecsGUIChangePending, true);
            // In these two modes the saved address follows the new context, and a null context
            // leaves it cleared. In other modes the address stored earlier stays for
            // ResolveContextObject.
            if (ControllerMode == TQXMControllerMode::cmEdit
                || ControllerMode == TQXMControllerMode::cmRestore) {
                FData->SavedContextUID->Clear();
                if (FContext)
                    (void)FContext->GetUID(*FData->SavedContextUID);
            }
            (void)ClearSelection(true);
            profile.Checkpoint(u"ClearSelection()");
            ClearObjectLists();
            profile.Checkpoint(u"ClearObjectLists()");
            if (!FOptions.Contains(ecoKeepContextOwner))
                UpdateContextOwner();
            UpdateObjectsList();
            profile.Checkpoint(u"UpdateObjectsList()");
            // Receivers are told once the lists hold the new elements but before anything is
            // selected, so they cannot rely on a selection yet.
            if (res) {
                DoAfterContextChanged(RmtEC);
                profile.Checkpoint(u"DoAfterContextChanged(RmtEC)");
                if (FOnContextChanged) {
                    FOnContextChanged(this);
                    profile.Checkpoint(u"OnContextChanged(this)");
                }
            }
            // A slave takes its master's selection; everyone else lets the auto-selector choose.
            const bool fromMaster = RmtEC && FMaster && FMaster == RmtEC;
            // If the new context is null, a slave selects nothing and does not fall back to the
            // auto-selector.
            if (fromMaster) {
                if (FContext) {
                    (void)SelectList(RmtEC->GetSelectedList(), false);
                    profile.Checkpoint(u"Select(RmtEC->SelectedList, false)");
                }
            } else if (FOptions.Contains(ecoAutoSelectFirst)) {
                if (IAutoSelectBase* autoSelect = GetAutoSelect()) {
                    TQXMEditControllerAction actionID = 0;
                    autoSelect->PerformSelect(this, nullptr, actionID);
                }
                profile.Checkpoint(u"AutoSelect->PerformSelect(this)");
            }
            if (res)
                (void)ChangeStateBits(ecsSelectionChangePending, true);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TQXMEditControllerBase::UpdateContext(TQXMEditControllerBase* remote)
{
    const UString scopeName =
        Platform::Format(u"%s(%s)", u"TQXMEditControllerBase::UpdateContext", GetTraceName());
    const Qxminfo_ns::TQXMFI scope(scopeName.c_str());
    // Forced, so the lists are rebuilt even when the resolved context is the same object as
    // before.
    SetContext(ResolveContextObject(remote), true, remote);
}

// Asks its sources in order: the event, the remote's selection, the master's context,
// ResolveContext and last the saved address. A source that answers with null still ends the
// search.
Bo_ns::IBlockObject* TQXMEditControllerBase::ResolveContextObject(TQXMEditControllerBase* remote)
{
    Bo_ns::IBlockObject* context = nullptr;
    IQXMEditController* remoteFace = remote;
    bool resolved = FOnResolveContext && FOnResolveContext(this, remoteFace, context);
    if (!resolved) {
        if (remote && (GetUpdateReasons(remote, 0) & surContextFMS) != 0) {
            resolved = GetContextFromECSelect(remote, context);
        } else if (FMaster) {
            // Counts as resolved even if the master has no context, so the saved address is not
            // tried behind the master's back.
            context = FMaster->GetContext();
            resolved = true;
        } else {
            resolved = ResolveContext(context, remote);
        }
    }
    // A remote that has no context itself means the context is gone, not to be looked up.
    if (!context && !resolved && (!remote || remote->GetContext())) {
        // Reached, for instance, without master and remote when the event gave no answer. If a
        // remote without a context led here, null is returned instead and FOnContextResolved stays
        // silent.
        context = Bo_ns::IBlockObject::GetObjectByUID(FData->SavedContextUID.get());
        resolved = true;
    }
    if (resolved && FOnContextResolved)
        FOnContextResolved(this, remoteFace, context);
    return context;
}

bool TQXMEditControllerBase::ResolveContext(Bo_ns::IBlockObject*& context,
                                            TQXMEditControllerBase* remote)
{
    return remote && GetContextFromECSelect(remote, context);
}

// False means that the remote is not the selecting controller, and the context is left untouched.
// True with a null context means that it is, but has nothing selected.
bool TQXMEditControllerBase::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                    Bo_ns::IBlockObject*& context)
{
    if (!remote || remote != FECSelect)
        return false;
    Bo_ns::TListObject* first = remote->GetFirstSelectedLO();
    context = first ? remote->GetElementOfListObject(first) : nullptr;
    return true;
}

// The answer becomes res in SetContext, so returning false from an override holds back the change
// announcement.
bool TQXMEditControllerBase::InitContext(TQXMEditControllerBase* /*remote*/)
{
    return true;
}

void TQXMEditControllerBase::DoAfterContextChanged(TQXMEditControllerBase* /*remote*/)
{}

void TQXMEditControllerBase::UpdateContextOwner()
{}

void TQXMEditControllerBase::_InitOptions()
{
    InitOptions();
    if (!FVisualizer)
        return;
    // The bits are added to those the visualizer already has. An option that is switched off later
    // is not removed from the view here.
    std::uint32_t viewOptions = 0;
    if (FOptions.Contains(ecoTreeMode))
        viewOptions |= ViewOptionTree;
    if (FOptions.Contains(ecoOwnerDrawElements))
        viewOptions |= ViewOptionPaintCells | ViewOptionRowHeights;
    if (FOptions.Contains(ecoActionRows))
        viewOptions |= ViewOptionRowHeights;
    FVisualizer->SetViewOptions(FVisualizer->GetViewOptions() | viewOptions);
}

// True means that the choice is settled, not that an index was added: an event that decides for no
// object, or for one not found in the list, also returns true.
bool TQXMEditControllerBase::GetAutoSelectIndex(TECIndexSet& indices, bool useDefault)
{
    bool decided = false;
    if (useDefault) {
        Bo_ns::IQXMEditObject* object = GetDefaultSelectObject();
        if (FOnGetDefaultSelection)
            decided = FOnGetDefaultSelection(this, object);
        auto* block = dynamic_cast<Bo_ns::IBlockObject*>(object);
        // Without a decision from the event, the default object counts only if it is in the list;
        // otherwise the stored selection gets its turn below.
        if (!decided)
            decided = object && IsObjectListed(block);
        if (decided && object) {
            std::int32_t index = IndexOfElement(object);
            if (index < 0)
                (void)FindListObjectOf(block, &index, nullptr);
            // The test must come before the cast, which would turn -1 into 4294967295.
            if (index >= 0)
                indices.insert(static_cast<std::uint32_t>(index));
        }
    }
    if (!decided)
        decided = RestoreAutoSelection(indices);
    return decided;
}

}  // namespace Qxm_ctrls
