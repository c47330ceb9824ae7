/*
 * Edits the sources of one logic function: it lists them, adds, replaces and removes them, and
 * sets their flank type. The one function selected in the master supplies its source vector as the
 * context; InitContext derives the function and the source limit from that vector, and the checks
 * on adding rest on these two fields. New signals arrive as drags, which DoDragOver judges with
 * the same IsAccepted test that DoDragDrop repeats before it changes anything. A scratch id
 * represents the place of a source that does not exist yet; InitContext and the destructor both
 * free it.
 */
#include "Ctrllogicfctsources.h"

#include "Ctrllogicfct.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Base/ListEditActions.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// The constructor enables exactly these numbers; 100 is SourceSelectAction. An action missing here
// is not switched on by this class, even if IsActionEnabled has a case for it.
constexpr TQXMEditControllerAction LogicFctSrcSupportedActions[] = {1, 3, 4, 5, 7, 50, 52, 100};

/// The one logic id a drag carries; null for anything else.
Qvd_ns::TLogicID* SingleLogicID(Bo_ns::TObjectsList& objects)
{
    // The count is tested first, so entry 0 of an empty list is never read; a drag of two ids also
    // yields null and is refused as a whole.
    return objects.Count() == 1 ? dynamic_cast<Qvd_ns::TLogicID*>(objects[0].GetEditObject())
                                : nullptr;
}

}  // namespace

TEditControllerLogicFctSrc::TEditControllerLogicFctSrc(IQXMEC_Container* owner,
                                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TQXMEditControllerBlockValue(owner, init)
{
    for (const TQXMEditControllerAction action : LogicFctSrcSupportedActions)
        FEnabledActions.Include(action);
    // With any other kind of init record the cast fails and the picker pointer stays null.
    if (const auto* single = dynamic_cast<const TQXMEditCtrlInitTypeSingleLogic*>(init))
        FSourcePicker = single->SourcePicker;
}

TEditControllerLogicFctSrc::~TEditControllerLogicFctSrc()
{
    // Sent, not posted: the picker must have dropped this controller, and with it the
    // scratch id it may point at, before either goes.
    const TPickerRelease release{this, {}};
    // The release record lives on this stack frame, so its address is good only while the call
    // runs; the receiver must not keep it.
    TEditControllerQVBOBase::SendToApplication(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER,
                                               reinterpret_cast<Platform::WPARAM>(&release),
                                               static_cast<Platform::LPARAM>(LogicPickerKind));
    FreeScratchLogicID();
}

std::uint32_t TEditControllerLogicFctSrc::GetControllerTypeID() const
{
    // The variable starts with the class's own id, and the handler may overwrite it. Its value
    // counts only when the handler returns true, otherwise the constant is returned.
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

void* TEditControllerLogicFctSrc::GetInterface(const Platform::TGUID& interfaceID)
{
    // The cast to the interface comes before the conversion to void*. With two base classes the
    // interface part can lie at another address than the object, and a caller would misread a bare
    // this.
    if (interfaceID == IQXMLogicTreeDest::InterfaceID)
        return static_cast<IQXMLogicTreeDest*>(this);
    return TQXMEditControllerBlockValue::GetInterface(interfaceID);
}

void TEditControllerLogicFctSrc::InitOptions()
{
    TQXMEditControllerBlockValue::InitOptions();
    FOptions.Include(ecoActionRows);
}

// ---- Project hooks -------------------------------------------------------------------------

void TEditControllerLogicFctSrc::UpdateContextOwner()
{
    if (FContext)
        FUndoManager = TEditControllerQVBOBase::FindUndoManagerOfObject(FContext);
}

Bo_ns::IBlockObject* TEditControllerLogicFctSrc::GetUndoObject(TQXMEditControllerAction actionID)
{
    // These three actions change the vector itself. The replacement in DoDragDrop runs no
    // controller action and saves the context on its own.
    if (actionID == ecaAdd || actionID == ecaDelete || actionID == ecaPaste)
        return GetContextObject();
    return nullptr;
}

void TEditControllerLogicFctSrc::DoAfterUndoStep(TQXMEditControllerAction /*actionID*/,
                                                 TQXMEditCtrlDragObject* params)
{
    TEditControllerQVBOBase::NotifyObjectsModified(this, params);
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerLogicFctSrc::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                        Bo_ns::IBlockObject*& context)
{
    // False means the remote is not this controller's master, and the caller's context stays
    // untouched.
    if (!remote || remote != GetECSelect())
        return false;
    context = nullptr;
    // No selection or several selected functions still count as an answer: the result is true with
    // a null context, so the list has nothing to show.
    if (remote->GetSelectedCount() != 1)
        return true;
    auto* function = dynamic_cast<Qvd_ns::ILogicFct*>(remote->GetFirstSelected());
    if (!function)
        return false;
    // The context is the function's source vector, not the function; InitContext finds the way
    // back through the vector's parent.
    context = dynamic_cast<Bo_ns::IBlockObject*>(function->GetSources());
    return true;
}

bool TEditControllerLogicFctSrc::InitContext(TQXMEditControllerBase* remote)
{
    (void)TQXMEditControllerBlockValue::InitContext(remote);
    Bo_ns::IBlockObject* context = GetContext();
    auto* function = context ? dynamic_cast<Qvd_ns::ILogicFct*>(context->GetParent()) : nullptr;
    // Without a function the limit is 0.
    const auto maximum = static_cast<std::uint32_t>(
        function ? function->AsQVO()->GetConst(u"RESOURCE.MAX_LOGIC_FUNCTION_SOURCES", nullptr, 0)
                 : 0);
    // The scratch id was created with the earlier function as its owner, so it goes on every call,
    // even when the function turns out to be the same. The next GetScratchLogicID makes a new one.
    FreeScratchLogicID();
    // Compared before the fields are overwritten; afterwards the two sides would always be equal.
    const bool changed = function != FLogicFct || maximum != FMaxSources;
    FLogicFct = function;
    FMaxSources = maximum;
    return changed;
}

std::uint32_t TEditControllerLogicFctSrc::GetDeviceSourceCount() const
{
    // A missing function, device or logic ends the chain, and the count is then 0. This is why
    // CanAddSource tests FLogicFct separately and does not rely on the count.
    Qvd_ns::IBaseDevice* device = FLogicFct ? FLogicFct->AsQVO()->GetDevice() : nullptr;
    Qvd_ns::ILogic* logic = device ? device->GetLogic() : nullptr;
    return logic ? logic->GetLogicFctSourceCount() : 0;
}

bool TEditControllerLogicFctSrc::CanAddSource() const
{
    // The limit is shared by the whole device. With a maximum of 10 and ten sources spread over
    // three functions, a fourth function without a single source still gets false.
    return FLogicFct && GetDeviceSourceCount() < FMaxSources;
}

Qvd_ns::TLogicID* TEditControllerLogicFctSrc::SourceAt(std::int32_t index) const
{
    // The index may be negative when there is no row, so the sign is tested before the cast to
    // unsigned. An index equal to the size is refused too: with three sources, 0 to 2 are valid.
    Bo_ns::IBVBaseVector* sources = FLogicFct ? FLogicFct->GetSources() : nullptr;
    if (!sources || index < 0 || static_cast<std::uint32_t>(index) >= sources->Size())
        return nullptr;
    return dynamic_cast<Qvd_ns::TLogicID*>(sources->GetValue(static_cast<std::uint32_t>(index)));
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerLogicFctSrc::GetCaption()
{
    return FLogicFct ? FLogicFct->AsQVO()->GetInfoText() : UString(NoLogicContextText);
}

UString TEditControllerLogicFctSrc::GetElementTypeName()
{
    return u"Logic Function Source";
}

UString TEditControllerLogicFctSrc::GetElementText(Bo_ns::IQXMEditObject* object,
                                                   std::int32_t column,
                                                   std::int32_t& /*index*/)
{
    auto* source = dynamic_cast<Qvd_ns::TLogicID*>(object);
    // An object that is no logic id shows its label in column 2, and only while it is part of the
    // selection; its other cells stay empty.
    if (!source)
        return column == 2 && object && FindInSelection(object) ? object->GetLabel() : UString();
    switch (column) {
    case 0:
        return Platform::Format(u"%d", IndexOfElement(object) + 1);
    case 2: {
        // The first argument of GetDisplayText is true only for a source whose device differs from
        // that of the function being edited.
        Qvd_ns::IBaseDevice* own = FLogicFct ? FLogicFct->AsQVO()->GetDevice() : nullptr;
        return source->GetDisplayText(source->GetDevice() != own, false);
    }
    default:
        return UString();
    }
}

std::int32_t TEditControllerLogicFctSrc::GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                                              std::int32_t column,
                                                              std::int32_t& /*flags*/)
{
    auto* source = dynamic_cast<Qvd_ns::TLogicID*>(object);
    if (!source || column != 1)
        return -1;
    // The table is indexed by the flank value and holds image numbers, which run in another order:
    // flank 0 (On) gives image 3, flank 1 (Off) gives image 0. The mask keeps the index within the
    // four entries.
    static constexpr std::int32_t FlankImages[] = {ImageOn, ImageOff, ImageRaising, ImageFalling};
    return FlankImages[source->GetFlank() & 3];
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerLogicFctSrc::InitActions()
{
    (void)AddAction(
        SourceSelectAction, u"ECA_SOURCESELECT", u"Add/Edit...",
        [this](Platform::Ui::TAction*) { SelectSource(); }, 0, u"");
    AddRemoveAndClipboardActions(*this, u"SRC", true);
}

bool TEditControllerLogicFctSrc::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    // Ids copied from a list carry no class record of their own, so the check is by kind.
    if (!FClipboard || FClipboard->GetCount() == 0)
        return false;
    Bo_ns::TObjectsList& objects = FClipboard->GetObjects();
    // One object of another kind is enough to refuse the whole clipboard.
    for (std::uint32_t index = 0; index < objects.Count(); ++index) {
        if (!dynamic_cast<Qvd_ns::TLogicID*>(objects[index].GetEditObject()))
            return false;
    }
    return true;
}

bool TEditControllerLogicFctSrc::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                 TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case SourceSelectAction:
        // With a selection the action stays available at the limit, since editing an existing
        // source adds none. Without one it leads to a new source and needs room on the device.
        return FLogicFct && (GetSelectedCount() > 0 || GetDeviceSourceCount() < FMaxSources);
    case ecaAdd:
        return CanAddSource();
    case ecaDelete:
    case ecaCut:
    case ecaCopy:
        return GetSelectedCount() > 0;
    case ecaPaste:
        return CanAddSource() && CanPasteClipboard(GetContext());
    case ecaDeleteKey:
    case ecaMultiSelect:
        return true;
    case ecaReorder:
    case ecaViewDrag:
        return false;
    default:
        return TQXMEditControllerBlockValue::IsActionEnabled(actionID, params);
    }
}

void TEditControllerLogicFctSrc::DoDblClick(std::int32_t /*index*/, std::int32_t /*column*/)
{
    // IsActionEnabled takes the action by reference, so the constant has to be copied into a
    // variable first.
    TQXMEditControllerAction select = SourceSelectAction;
    if (IsActionEnabled(select, nullptr))
        SelectSource();
}

void TEditControllerLogicFctSrc::SelectSource()
{
    if (!FLogicFct)
        return;
    // Exactly one selected source is edited in place. With none or several selected the picker
    // gets the scratch id, so its choice is not tied to an arbitrary row.
    Qvd_ns::TLogicID* target = GetSelectedCount() == 1 ? SourceAt(GetSelectedIndex()) : nullptr;
    if (!target)
        target = GetScratchLogicID();
    TQXMEditCtrlDragObject* params = CreateActionParams(SourceSelectAction, {}, true, false);
    // The id is cast to ILogicID before it becomes a plain number. The receiver has to cast back
    // to that same type, as the interface may lie at another address than the TLogicID.
    TEditControllerQVBOBase::SendToApplication(
        Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW, reinterpret_cast<Platform::WPARAM>(params),
        reinterpret_cast<Platform::LPARAM>(static_cast<Qvd_ns::ILogicID*>(target)));
}

bool TEditControllerLogicFctSrc::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                 TQXMEditCtrlDragObject* params,
                                                 Bo_ns::IQXMEditObject* source)
{
    if (!TQXMEditControllerBlockValue::DoCreateElement(newObject, params, source))
        return false;
    auto* created = dynamic_cast<Qvd_ns::TLogicID*>(newObject);
    Bo_ns::TObjectsList* dragged = params ? &params->GetSrcObjects() : nullptr;
    auto* picked = dragged && dragged->Count() > 0
                       ? dynamic_cast<Qvd_ns::TLogicID*>((*dragged)[0].GetEditObject())
                       : nullptr;
    // An element created without a dragged logic id stays as the base class made it, and that
    // still counts as success.
    if (!created || !picked)
        return true;
    // The image is saved before AssignValue, so that it holds the state from before the signal was
    // filled in.
    if (FUndoManager)
        FUndoManager->SaveObject(FContext, u"Add", u"Logic Source",
                                 picked->GetDisplayText(false, false));
    (void)created->AssignValue(*picked);
    return true;
}

bool TEditControllerLogicFctSrc::SetFlankType(std::uint32_t flank)
{
    if (IsGUIUpdating())
        return false;
    if (FUndoManager)
        FUndoManager->BeginEditOperation();
    bool changed = false;
    if (Bo_ns::TObjectsList* selected = GetSelectedList()) {
        for (const Bo_ns::TListObject& entry : *selected) {
            // SetFlank stands on the left of the or, so it runs for every selected source. The
            // other way round, the first change would keep the remaining sources from being set.
            if (auto* source = dynamic_cast<Qvd_ns::TLogicID*>(entry.GetEditObject()))
                changed = source->SetFlank(flank) || changed;
        }
    }
    if (FUndoManager)
        FUndoManager->EndEditOperation(u"Set LF Flank Type");
    if (changed)
        UpdateObjectsList();
    return changed;
}

// ---- Drag and drop -------------------------------------------------------------------------

bool TEditControllerLogicFctSrc::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    Qvd_ns::TLogicID* dragged = SingleLogicID(dragObject->GetSrcObjects());
    // A hit index outside the list gives null, which means the drop is aimed at the free area; the
    // scratch id then answers for the new source.
    Qvd_ns::TLogicID* target = SourceAt(dragObject->GetHitIndex());
    const bool onSource = target != nullptr;
    if (!target)
        target = GetScratchLogicID();
    TQXMEditControllerAction add = ecaAdd;
    // At the device limit a source from another view can still be dropped on an existing row,
    // because the count stays the same, while a drop on the free area is refused. A row of this
    // list dropped on another row is refused as well.
    const bool replaces = dragObject->GetParent() != this && onSource && dragged;
    const bool adds = !onSource && dragged && IsActionEnabled(add, nullptr);
    bool accept = replaces || adds;
    // The place decides what it takes: a source that would not pass there is no drop.
    if (accept && !(target && target->IsAccepted(dragged, false)))
        accept = false;
    // The verdict travels in the drag object; the return value only says that the drag was looked
    // at, and is true for a refusal too.
    dragObject->SetAccept(accept);
    return true;
}

void TEditControllerLogicFctSrc::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    Qvd_ns::TLogicID* dragged = SingleLogicID(dragObject->GetSrcObjects());
    if (!dragged)
        return;
    // All the early returns lie above this line. From here on the lock and the edit operation must
    // each be closed, so a new return has to come before them.
    LockGUI();
    if (FUndoManager)
        FUndoManager->BeginEditOperation();
    Bo_ns::TObjectsList& hits = dragObject->GetHitObjects();
    auto* hit =
        hits.Count() == 1 ? dynamic_cast<Qvd_ns::TLogicID*>(hits[0].GetEditObject()) : nullptr;
    // The picker's Assign hands over no row: its target was the one selected source.
    if (!hit && hits.Count() == 0 && dragObject->GetParam<bool>(u"AssignDirect")
        && GetSelectedCount() == 1)
        hit = SourceAt(GetSelectedIndex());
    // A hit that refuses the signal ends here without a change; it does not fall through to adding
    // a new source.
    if (hit) {
        if (hit->IsAccepted(dragged, false)) {
            if (FUndoManager)
                FUndoManager->SaveObject(FContext, u"Set", u"Logic Source",
                                         dragged->GetDisplayText(false, false));
            // The entry keeps its flank: only the signal is replaced.
            (void)hit->AssignValue(*dragged);
        }
    } else if (GetScratchLogicID() && GetScratchLogicID()->IsAccepted(dragged, false)
               && PerformAction(ecaAdd, dragObject)) {
        (void)ClearSelection(true);
    }
    if (FUndoManager)
        FUndoManager->EndEditOperation(u"Modify Logic Fct Source");
    UpdateObjectsList();
    UnlockGUI();
}

// ---- Scratch id and tree destination -------------------------------------------------------

Qvd_ns::TLogicID* TEditControllerLogicFctSrc::GetScratchLogicID()
{
    // The id is made once and then handed out again until it is freed. Without a function there is
    // no owner for it, and the result is null.
    if (FLogicFct && !FScratchID)
        FScratchID = std::make_unique<Qvd_ns::TLogicID>(FLogicFct->AsQVO()->AsBO(), nullptr, u"",
                                                        ScratchFlags);
    return FScratchID.get();
}

void TEditControllerLogicFctSrc::FreeScratchLogicID()
{
    FScratchID.reset();
}

Qvd_ns::ILogicID* TEditControllerLogicFctSrc::GetLogicTreeDestID()
{
    // An existing first source takes precedence; the scratch id answers only for an empty list.
    if (Qvd_ns::TLogicID* first = SourceAt(0))
        return first;
    return GetScratchLogicID();
}

}  // namespace Qvlogic_ns
