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
constexpr std::uint32_t GlobalLogicPlaceholdersID = 1;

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
    : TEditControllerFixedRows(owner,
                               init,
                               Qvd_ns::ClassID_TGlobalLogicBase,
                               u"GlobalLogics",
                               GlobalLogicPlaceholdersID,
                               TPlaceholderParent::None)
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

// ---- Rows ----------------------------------------------------------------------------------

std::uint32_t TEditControllerGlobalLogic::GetRowCount(Qvd_ns::IGlobalData& /*global*/)
{
    return GlobalLogicCount;
}

Bo_ns::IBOBaseVector* TEditControllerGlobalLogic::GetRealVector(Qvd_ns::IGlobalData& global)
{
    return global.GetGlobalLogics();
}

bool TEditControllerGlobalLogic::IsRealElement(const Bo_ns::IBlockObject& object) const
{
    return dynamic_cast<const Qvd_ns::IGlobalLogic*>(&object) != nullptr;
}

Bo_ns::IQXMEditObject* TEditControllerGlobalLogic::AddRow(std::uint32_t id)
{
    Qvd_ns::IGlobalLogic* logic = GetGlobalData()->AddGlobalLogic(id);
    return logic ? logic->AsQVO()->AsEditObject() : nullptr;
}

bool TEditControllerGlobalLogic::CanDeleteRow(std::uint32_t id)
{
    return GetGlobalData()->CanDeleteGlobalLogic(id);
}

bool TEditControllerGlobalLogic::DeleteRow(std::uint32_t id)
{
    return GetGlobalData()->DeleteGlobalLogic(id);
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

Qvd_ns::TGlobalLogicBase* TEditControllerGlobalLogic::FindGlobalLogic(std::uint32_t id) const
{
    return dynamic_cast<Qvd_ns::TGlobalLogicBase*>(FindRow(id));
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

bool TEditControllerGlobalLogic::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                 TQXMEditCtrlDragObject* params)
{
    if (actionID == ecaMultiSelect || actionID == SourceSelectAction)
        return true;
    return TEditControllerFixedRows::IsActionEnabled(actionID, params);
}

bool TEditControllerGlobalLogic::DoOnAction(TQXMEditControllerAction actionID,
                                            TQXMEditCtrlDragObject* params,
                                            bool& handled,
                                            bool& updateView)
{
    if (actionID != ecaDelete)
        return TEditControllerFixedRows::DoOnAction(actionID, params, handled, updateView);
    DeleteRows(params);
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

// ---- Labels and sources --------------------------------------------------------------------

bool TEditControllerGlobalLogic::ChangeSelected(const UString& stepText, const TLogicChange& change)
{
    if (IsGUIUpdating() || !GetGlobalData())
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
        if (!IsRealRow(logic)) {
            Qvd_ns::IGlobalLogic* created = GetGlobalData()->AddGlobalLogic(id);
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
