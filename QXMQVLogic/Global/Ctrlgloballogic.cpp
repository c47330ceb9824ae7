#include "Ctrlgloballogic.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/LogicPickerIntf.h>

#include <vector>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction GlobalLogicSupportedActions[] = {
    ecaDelete, ecaMultiSelect, TEditControllerGlobalLogic::SourceSelectAction};
/// The child id the placeholder vector would have under a parent; it has none.
constexpr std::uint32_t PlaceholdersID = 1;
/// Default labels count the ids as they are, like the project's own vector.
constexpr std::uint8_t PlaceholderOptions = Qvd_ns::TQVObjectVec::OptionRawIDs;

Qvd_ns::TGlobalLogicBase* GlobalLogicOf(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::TGlobalLogicBase*>(object);
}

Qvd_ns::ILogicID* SingleDraggedLogicID(TQXMEditCtrlDragObject& dragObject)
{
    Bo_ns::TObjectsList& dragged = dragObject.GetSrcObjects();
    return dragged.Count() == 1 ? dynamic_cast<Qvd_ns::ILogicID*>(dragged[0].GetEditObject())
                                : nullptr;
}

Qvd_ns::TGlobalLogicBase* SingleHitGlobalLogic(TQXMEditCtrlDragObject& dragObject)
{
    Bo_ns::TObjectsList& hits = dragObject.GetHitObjects();
    return hits.Count() == 1 ? GlobalLogicOf(hits[0].GetEditObject()) : nullptr;
}

}  // namespace

TEditControllerGlobalLogic::TEditControllerGlobalLogic(IQXMEC_Container* owner,
                                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
    , FPlaceholders(std::make_unique<Qvd_ns::TQVObjectVec>(&Qvd_ns::ClassID_TGlobalLogicBase,
                                                           nullptr,
                                                           PlaceholdersID,
                                                           u"GlobalLogics",
                                                           PlaceholderOptions))
{
    if (const auto* single = dynamic_cast<const TQXMEditCtrlInitTypeSingleLogic*>(init)) {
        FSourcePicker = single->SourcePicker;
        FSourceLink = single->Object;
    }
    for (TQXMEditControllerAction action : GlobalLogicSupportedActions)
        FEnabledActions.Include(action);
}

TEditControllerGlobalLogic::~TEditControllerGlobalLogic() = default;

std::uint32_t TEditControllerGlobalLogic::GetControllerTypeID() const
{
    return ControllerTypeID;
}

Bo_ns::IBOBaseVector* TEditControllerGlobalLogic::GetPlaceholders() const
{
    return FPlaceholders.get();
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerGlobalLogic::ResolveContext(Bo_ns::IBlockObject*& context,
                                                TQXMEditControllerBase* /*remote*/)
{
    Qvd_ns::IQVProject* project = GetActiveProject();
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    Bo_ns::IBlockObject* block = global ? global->AsQVO()->AsBO() : nullptr;
    if (!block)
        return false;
    context = block;
    return true;
}

bool TEditControllerGlobalLogic::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* global = dynamic_cast<Qvd_ns::IGlobalData*>(GetContext());
    bool changed = false;
    if (global != FGlobalData) {
        (void)ClearSelection(false);
        ClearObjectLists();
        FGlobalData = global;
        FPlaceholders->Resize(GlobalLogicCount);
        FPlaceholders->RecalcIDs(1);
        changed = true;
    }
    Bo_ns::IBOBaseVector* logics = FGlobalData ? FGlobalData->GetGlobalLogics() : nullptr;
    changed = changed || logics != FGlobalLogics;
    FGlobalLogics = logics;
    return changed;
}

// ---- Elements ------------------------------------------------------------------------------

UString TEditControllerGlobalLogic::GetCaption()
{
    return u"Global Logics";
}

UString TEditControllerGlobalLogic::GetElementTypeName()
{
    return u"Global Logic";
}

Bo_ns::IQXMEditObject* TEditControllerGlobalLogic::EditObjectOf(Qvd_ns::TGlobalLogicBase* logic)
{
    return logic ? logic->AsQVO()->AsEditObject() : nullptr;
}

bool TEditControllerGlobalLogic::IsReal(const Qvd_ns::TGlobalLogicBase* logic) const
{
    return logic && FGlobalLogics && dynamic_cast<const Qvd_ns::IGlobalLogic*>(logic)
           && FGlobalLogics->GetByID(logic->GetID()) == logic;
}

Qvd_ns::TGlobalLogicBase* TEditControllerGlobalLogic::FindGlobalLogic(std::uint32_t id) const
{
    if (id == 0 || id > GlobalLogicCount)
        return nullptr;
    auto* real = FGlobalLogics ? dynamic_cast<Qvd_ns::TGlobalLogicBase*>(FGlobalLogics->GetByID(id))
                               : nullptr;
    if (real && dynamic_cast<Qvd_ns::IGlobalLogic*>(real))
        return real;
    return dynamic_cast<Qvd_ns::TGlobalLogicBase*>(FPlaceholders->GetByID(id));
}

void TEditControllerGlobalLogic::FillElementList(Bo_ns::TObjectsList* list,
                                                 Bo_ns::TListObject* /*parent*/,
                                                 std::int32_t level)
{
    if (!list || level != 0 || !FGlobalData)
        return;
    const std::uint32_t count = FPlaceholders->Size();
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::uint32_t id = FPlaceholders->GetByIndex(index)->GetID();
        if (Bo_ns::IQXMEditObject* element = EditObjectOf(FindGlobalLogic(id)))
            list->Add(Bo_ns::TListObject(element, static_cast<std::int32_t>(id), u"", 0));
    }
}

UString TEditControllerGlobalLogic::GetElementText(Bo_ns::IQXMEditObject* object,
                                                   std::int32_t column,
                                                   std::int32_t& /*index*/)
{
    Qvd_ns::TGlobalLogicBase* logic = GlobalLogicOf(object);
    if (!logic)
        return UString();
    switch (column) {
    case 0:
        return Platform::Format(u"%u", logic->GetID());
    case 1:
        return object->GetLabel();
    case 2: {
        Qvd_ns::TLogicID* source = logic->GetSource();
        return source ? source->GetDisplayText(true, true) : UString();
    }
    default:
        return UString();
    }
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerGlobalLogic::InitActions()
{
    (void)AddAction(
        SourceSelectAction, u"ECA_SOURCE_SEL", u"Source...",
        [this](Platform::Ui::TAction*) { SelectSource(); }, 0, u"");
}

void TEditControllerGlobalLogic::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    FOptions.Exclude(ecoAutoSelectFirst);
}

bool TEditControllerGlobalLogic::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                 TQXMEditCtrlDragObject* params)
{
    if (actionID == ecaMultiSelect || actionID == SourceSelectAction)
        return true;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

bool TEditControllerGlobalLogic::DoOnAction(TQXMEditControllerAction actionID,
                                            TQXMEditCtrlDragObject* params,
                                            bool& handled,
                                            bool& updateView)
{
    if (actionID != ecaDelete)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    RemoveGlobalLogics(params);
    handled = true;
    updateView = true;
    return true;
}

void TEditControllerGlobalLogic::SelectSource()
{
    Qvd_ns::TGlobalLogicBase* logic = GlobalLogicOf(GetFirstSelected());
    if (!logic || !FSourcePicker)
        return;
    FSourcePicker->SetupFor(0, TPickerTarget{FSourceLink, nullptr}, false, logic->GetSource());
    FSourcePicker->ShowHostForm();
}

void TEditControllerGlobalLogic::DoDblClick(std::int32_t /*index*/, std::int32_t /*column*/)
{
    SelectSource();
}

// ---- Creating and deleting -----------------------------------------------------------------

bool TEditControllerGlobalLogic::PrepareSelect(Bo_ns::IQXMEditObject*& object)
{
    if (!object || !FGlobalData)
        return false;
    const std::int32_t row = IndexOfElement(object);
    if (row < 0 || IsReal(FindGlobalLogic(static_cast<std::uint32_t>(row) + 1)))
        return true;
    LockGUI();
    Qvd_ns::IGlobalLogic* created =
        FGlobalData->AddGlobalLogic(static_cast<std::uint32_t>(row) + 1);
    if (Bo_ns::IQXMEditObject* element = created ? created->AsQVO()->AsEditObject() : nullptr) {
        object = element;
        ShowRow(row);
    }
    UnlockGUI();
    return true;
}

void TEditControllerGlobalLogic::DoAfterDeselect(Bo_ns::IQXMEditObject* object)
{
    if (!object)
        return;
    const std::int32_t row = IndexOfElement(object);
    LockGUI();
    if (row >= 0 && !FInternalDeselect && IsReal(GlobalLogicOf(object)))
        DeleteWhenUnused(object, static_cast<std::uint32_t>(row) + 1);
    UnlockGUI();
}

void TEditControllerGlobalLogic::DeleteWhenUnused(Bo_ns::IQXMEditObject* object, std::uint32_t id)
{
    if (!FGlobalData || !FGlobalData->CanDeleteGlobalLogic(id))
        return;
    TQXMEditCtrlDragObject* params = CreateActionParams(ecaDelete, {}, false, true);
    if (!params)
        return;
    params->AddSrcObject(object, false);
    (void)PerformAction(ecaDelete, params);
}

void TEditControllerGlobalLogic::DeselectIndex(std::int32_t row)
{
    Bo_ns::IQXMEditObject* element = GetElementObject(nullptr, row);
    if (!element)
        return;
    const bool nested = FInternalDeselect;
    FInternalDeselect = true;
    (void)Deselect(element, false);
    FInternalDeselect = nested;
}

void TEditControllerGlobalLogic::ShowRow(std::int32_t row)
{
    Bo_ns::IQXMEditObject* element =
        EditObjectOf(FindGlobalLogic(static_cast<std::uint32_t>(row) + 1));
    if (element)
        (void)ReplaceListObjectAt(row, Bo_ns::TListObject(element, row + 1, u"", 0), nullptr);
}

void TEditControllerGlobalLogic::RemoveGlobalLogics(TQXMEditCtrlDragObject* params)
{
    if (!params || params->GetSrcObjects().Empty() || !params->GetSrcObjects()[0].GetEditObject()
        || !FGlobalData)
        return;
    // Rows and ids are read before anything goes: a deleted object is never looked at again.
    struct TRemoval
    {
        std::int32_t Row = 0;
        std::uint32_t ID = 0;
    };
    std::vector<TRemoval> removals;
    for (const Bo_ns::TListObject& entry : params->GetSrcObjects()) {
        Bo_ns::IQXMEditObject* object = entry.GetEditObject();
        Qvd_ns::TGlobalLogicBase* logic = GlobalLogicOf(object);
        if (IsReal(logic))
            removals.push_back({IndexOfElement(object), logic->GetID()});
    }
    const bool reselect = params->GetParams()->FindProperty(u"ReselectIndex", false) != nullptr;
    TECIndexSet reselected;
    LockGUI();
    for (const TRemoval& removal : removals) {
        if (removal.Row < 0)
            continue;
        DeselectIndex(removal.Row);
        // The row lets go of the object before it is deleted: no lookup may meet it later.
        (void)ReleaseListObjectAt(removal.Row, nullptr);
        (void)FGlobalData->DeleteGlobalLogic(removal.ID);
        ShowRow(removal.Row);
        if (reselect)
            reselected.insert(static_cast<std::uint32_t>(removal.Row));
    }
    UnlockGUI();
    if (reselect && !reselected.empty())
        (void)SelectIndices(reselected, true, false);
}

void TEditControllerGlobalLogic::DoOnEditModeChange(TQXMControllerMode& newMode,
                                                    TQXMControllerMode oldMode)
{
    if (newMode == TQXMControllerMode::cmOff) {
        LockGUI();
        (void)ClearSelection(true);
        UnlockGUI();
    }
    TEditControllerQVBOBase::DoOnEditModeChange(newMode, oldMode);
}

// ---- Labels and sources --------------------------------------------------------------------

bool TEditControllerGlobalLogic::ChangeSelected(const UString& stepText, const TLogicChange& change)
{
    if (IsGUIUpdating() || !FGlobalData)
        return false;
    if (FUndoManager)
        FUndoManager->BeginEditOperation();
    TECIndexSet rows;
    (void)GetSelectionIndices(rows);
    bool changed = false;
    for (const std::uint32_t row : rows) {
        const std::uint32_t id = row + 1;
        Qvd_ns::TGlobalLogicBase* logic = FindGlobalLogic(id);
        if (!logic)
            continue;
        if (!IsReal(logic)) {
            Qvd_ns::IGlobalLogic* created = FGlobalData->AddGlobalLogic(id);
            logic = created ? dynamic_cast<Qvd_ns::TGlobalLogicBase*>(created->AsQVO()) : nullptr;
            if (!logic)
                continue;
            ShowRow(static_cast<std::int32_t>(row));
            changed = true;
        }
        changed = change(*logic) || changed;
        DeleteWhenUnused(EditObjectOf(logic), id);
    }
    if (FUndoManager)
        FUndoManager->EndEditOperation(stepText);
    if (changed)
        RefreshObjectGUI(true);
    return changed;
}

bool TEditControllerGlobalLogic::RenameSelection(const UString& label,
                                                 TQXMEditCtrlDragObject* /*params*/)
{
    return ChangeSelected(u"Set " + GetElementTypeName() + u" label",
                          [&label](Qvd_ns::TGlobalLogicBase& logic) {
                              return logic.AsQVO()->AsEditObject()->SetLabel(label);
                          });
}

bool TEditControllerGlobalLogic::SetSource(const Qvd_ns::ILogicID& source)
{
    return ChangeSelected(u"Set " + GetElementTypeName() + u" Source",
                          [&source](Qvd_ns::TGlobalLogicBase& logic) {
                              Qvd_ns::TLogicID* own = logic.GetSource();
                              return own && own->AssignValue(source);
                          });
}

// ---- Drag and drop -------------------------------------------------------------------------

bool TEditControllerGlobalLogic::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return true;
    Qvd_ns::ILogicID* dragged = SingleDraggedLogicID(*dragObject);
    Qvd_ns::TGlobalLogicBase* hit = SingleHitGlobalLogic(*dragObject);
    Qvd_ns::TLogicID* destination = hit ? hit->GetSource() : nullptr;
    dragObject->SetAccept(dragged && destination && destination->IsAccepted(dragged, false));
    return true;
}

void TEditControllerGlobalLogic::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    LockGUI();
    auto* dragged = dynamic_cast<Qvd_ns::TLogicID*>(SingleDraggedLogicID(*dragObject));
    // The selection may change below, and with it what the drag refers to.
    std::unique_ptr<Qvd_ns::TLogicID> copy =
        dragged ? std::make_unique<Qvd_ns::TLogicID>(*dragged) : nullptr;
    Bo_ns::TObjectsList& hits = dragObject->GetHitObjects();
    Bo_ns::IQXMEditObject* hit = hits.Count() == 1 ? hits[0].GetEditObject() : nullptr;
    if (hit && GlobalLogicOf(hit) && !FindInSelection(hit)) {
        (void)ClearSelection(true);
        (void)Select(hit, true);
    }
    dragObject->ClearHitObjects();
    if (copy)
        (void)SetSource(*copy);
    copy.reset();
    UnlockGUI();
    SelectSource();
}

}  // namespace Qvlogic_ns
