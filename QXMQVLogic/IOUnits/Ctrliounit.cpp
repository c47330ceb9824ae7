#include "Ctrliounit.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartCombi.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/FaderEncoder.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/QVControls/CtrlHWPartData.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/QVControls/PartsBrowseViewIntf.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/QVControls/UnitPainterIntf.h>
#include <QXMUtil/Log/FunctionProf.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;
using Qvd_ns::TBUnitItemIdent;
using TState = TQXMUnitDragCtrlObj;

namespace {

/// The actions of the parts view this controller follows.
const TQXMECActionSet& FollowedPartsViewActions()
{
    static const TQXMECActionSet actions{7, 100, 101, 102, 103, 105, 106, 107, 108};
    return actions;
}

/// The name of a carrier's offset of the item kind.
const char16_t* OffsetName(std::uint16_t kind)
{
    switch (kind) {
    case TBUnitItemIdent::KindKey:
        return u"KeyOffset";
    case TBUnitItemIdent::KindDisplay:
        return u"DisplayOffset";
    default:
        return u"EncoderOffset";
    }
}

/// The item ids of the kind that the part defines in the mode.
std::uint32_t ListPartItems(Bo_ns::IHWInfoDB& database,
                            Hwinfo_ns::IHWPartInfo* part,
                            std::uint32_t mask,
                            std::uint16_t kind,
                            Bo_ns::TObjectsList& items)
{
    switch (kind) {
    case TBUnitItemIdent::KindKey:
        return database.ListKeys(part, mask, items);
    case TBUnitItemIdent::KindDisplay:
        return database.ListDisplays(part, mask, items);
    default:
        return database.ListEncoders(part, mask, items);
    }
}

bool IsStateDone(std::int32_t kind, std::int32_t state)
{
    if (state != uer_Success)
        return false;
    switch (kind) {
    case 4:
    case 12:
    case 16:
    case 21:
    case 22:
    case 23:
    case 24:
        return true;
    default:
        return false;
    }
}

}  // namespace

TEditControllerQVIOUnit::TEditControllerQVIOUnit(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TQXMEditCtrlOUnitBase(owner, init)
{
    FEnabledActions.Include(KeyAuthorizationAction);
    if (const auto* unitInit = dynamic_cast<const TQXMEditCtrlInitIOUnit*>(init)) {
        FPainterModes = unitInit->PainterModes;
        FSelectableKinds = unitInit->SelectableKinds;
    }
}

TEditControllerQVIOUnit::~TEditControllerQVIOUnit() = default;

std::uint32_t TEditControllerQVIOUnit::GetControllerTypeID() const
{
    if (FOnGetControllerTypeID) {
        std::uint32_t typeID = ControllerTypeID;
        if (FOnGetControllerTypeID(this, typeID))
            return typeID;
    }
    return ControllerTypeID;
}

std::int32_t TEditControllerQVIOUnit::GetUnitViewNumber()
{
    return 1;
}

void TEditControllerQVIOUnit::InitOptions()
{
    TQXMEditCtrlOUnitBase::InitOptions();
    FOptions.Include(ecoOwnListObjects);
    FUndoActions.Include(BeginPartDragAction);
    FUndoActions.Include(TestEditAction);
}

Bo_ns::IBlockObject* TEditControllerQVIOUnit::GetUndoObject(TQXMEditControllerAction /*actionID*/)
{
    return nullptr;
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerQVIOUnit::InitActions()
{
    (void)AddAction(ecaDelete, u"ECA_IOUNIT_DELETE", GetActionTypeText(ecaDelete), nullptr, 0, u"");
    if (Platform::Ui::TAction* action =
            AddAction(KeyAuthorizationAction, u"ECA_CHK_KEY_AUTH_STATE",
                      GetActionTypeText(KeyAuthorizationAction), nullptr, 0, u"")) {
        action->SetAutoCheck(true);
        action->SetChecked(FShowKeyAuthorization);
    }
}

UString TEditControllerQVIOUnit::GetActionTypeText(TQXMEditControllerAction actionID)
{
    if (actionID == KeyAuthorizationAction)
        return u"Show Key authorization";
    return TQXMEditCtrlOUnitBase::GetActionTypeText(actionID);
}

bool TEditControllerQVIOUnit::DoOnAction(TQXMEditControllerAction actionID,
                                         TQXMEditCtrlDragObject* params,
                                         bool& handled,
                                         bool& updateView)
{
    if (actionID != KeyAuthorizationAction)
        return TQXMEditCtrlOUnitBase::DoOnAction(actionID, params, handled, updateView);
    // The action's own check mark is the state: running it toggled the mark already.
    Platform::Ui::TActionList* actions = GetActionList();
    Platform::Ui::TAction* sending = nullptr;
    for (std::int32_t index = 0; actions && index < actions->Count(); ++index) {
        if (actions->GetAction(index)->GetTag() == KeyAuthorizationAction)
            sending = actions->GetAction(index);
    }
    if (!sending)
        return false;
    SetShowKeyAuthorization(sending->GetChecked());
    handled = true;
    return true;
}

void TEditControllerQVIOUnit::SetShowKeyAuthorization(bool show)
{
    if (show == FShowKeyAuthorization)
        return;
    FShowKeyAuthorization = show;
    auto* visualizer = dynamic_cast<IQXMUnitPainterVisualizer*>(GetVisualizer());
    IQXMUnitPainter* painter = visualizer ? visualizer->GetPainter() : nullptr;
    if (!painter)
        return;
    const std::uint32_t modes = painter->GetActivePainterModes();
    painter->SetActivePainterModes(show ? modes | KeyAuthorizationMode
                                        : modes & ~KeyAuthorizationMode);
}

void TEditControllerQVIOUnit::DoAfterExecuteAction(TQXMEditControllerAction actionID,
                                                   TQXMEditCtrlDragObject* params,
                                                   bool& afterHandled,
                                                   bool success,
                                                   bool& updateView)
{
    if (actionID == PartDragStep2Action || actionID == PartDragStep3Action) {
        FHighlightSet.clear();
        HighlightChanged();
    }
    TQXMEditCtrlOUnitBase::DoAfterExecuteAction(actionID, params, afterHandled, success,
                                                updateView);
}

void TEditControllerQVIOUnit::HighlightCompatibleUnits(TQXMUnitEditController& editor,
                                                       const TBUnitItemIdent& moving)
{
    std::vector<Qvd_ns::TUnitItemIdent> idents;
    editor.ListCompatibleUnits(Qvd_ns::ToUnitItemIdent(moving), idents, false);
    for (const Qvd_ns::TUnitItemIdent& ident : idents)
        FHighlightSet.insert(TBUnitItemIdent::PackIdent(ident.Device, TBUnitItemIdent::KindUnit,
                                                        ident.Unit,
                                                        static_cast<std::uint16_t>(ident.Item)));
}

void TEditControllerQVIOUnit::HighlightChanged()
{
    if (FOnHighlightChanged)
        FOnHighlightChanged(this);
}

// ---- Element list --------------------------------------------------------------------------

void TEditControllerQVIOUnit::FillElementList(Bo_ns::TObjectsList* list,
                                              Bo_ns::TListObject* parent,
                                              std::int32_t /*level*/)
{
    if (!list || (parent && parent != GetRootListObject()))
        return;
    if (Qvd_ns::IIOUnit* unit = CheckContextUnit())
        (void)FillIdentObjectsList(list, unit, false);
}

std::int32_t TEditControllerQVIOUnit::FillIdentObjectsList(Bo_ns::TObjectsList* list,
                                                           Qvd_ns::IIOUnit* unit,
                                                           bool countOnly)
{
    const UString scopeName = Platform::Format(
        u"%s - %s", u"TEditControllerQVIOUnit::FillIdentObjectsList", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(scopeName.c_str());
    if (!unit)
        return 0;
    std::vector<Qvd_ns::IIOUnit*> units{unit};
    Qvd_ns::IBaseDevice* device = unit->AsQVO()->GetDevice();
    if (const Bo_ns::TBVVector<std::uint32_t>* subUnits = unit->GetSubunits()) {
        for (const std::uint32_t number : *subUnits) {
            if (Qvd_ns::IIOUnit* subUnit = device ? device->GetIOUnit(number) : nullptr)
                units.push_back(subUnit);
        }
    }
    struct TStep
    {
        std::uint16_t Kind;
        const char16_t* Checkpoint;
    };
    static constexpr TStep Steps[] = {
        {TBUnitItemIdent::KindKey, u"Filled Key Idents"},
        {TBUnitItemIdent::KindDisplay, u"Filled Display Idents"},
        {TBUnitItemIdent::KindEncoder, u"Filled Encoder Idents"},
    };
    std::int32_t found = 0;
    for (const TStep& step : Steps) {
        if ((FSelectableKinds & step.Kind) == 0)
            continue;
        for (Qvd_ns::IIOUnit* each : units)
            found += FillItems(list, *each, step.Kind, countOnly);
        profile.Checkpoint(step.Checkpoint);
    }
    return found;
}

std::int32_t TEditControllerQVIOUnit::FillItems(Bo_ns::TObjectsList* list,
                                                Qvd_ns::IIOUnit& unit,
                                                std::uint16_t kind,
                                                bool countOnly)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Hwinfo_ns::IHWPartInfo* part = unit.GetPartInfo();
    if (!database || !part)
        return 0;
    Bo_ns::TObjectsList items(u"IOU_ITEMS", nullptr);
    const auto count =
        static_cast<std::int32_t>(ListPartItems(*database, part, unit.GetModeBits(), kind, items));
    if (countOnly || !list)
        return count;

    // A sub-unit's items are addressed on the unit that carries it, after the carrier's own.
    Qvd_ns::IIOUnit* owner = &unit;
    std::uint32_t offset = 0;
    Qvd_ns::TIOUnit* object = unit.AsIOUnitObject();
    Qvd_ns::TIOUnit* carrier = object ? object->GetParentUnit() : nullptr;
    Hwinfo_ns::IHWPartInfo* carrierPart = carrier ? carrier->GetPartInfo() : nullptr;
    Hwinfo_ns::IHWPartCombi* mounting =
        carrierPart ? database->GetSubPart(carrierPart, unit.GetChildID(), carrier->GetModeBits())
                    : nullptr;
    Bo_ns::TQXMPropertyManager* record =
        mounting && mounting->AsHWInfo() ? mounting->AsHWInfo()->AsPropertyManager() : nullptr;
    if (record) {
        owner = carrier;
        offset = record->GetPropValue<std::uint32_t>(OffsetName(kind), false);
    }
    // Displays and encoders are numbered from 0 but addressed from 1, as the painter draws
    // them and as they are resolved (item - 1); item 0 addresses no element.
    if (kind != TBUnitItemIdent::KindKey)
        ++offset;
    const auto unitNumber = static_cast<std::uint16_t>(owner->AsQVO()->AsBO()->GetID());
    const auto deviceNumber =
        FContextDevice ? static_cast<std::uint8_t>(FContextDevice->AsQVO()->AsBO()->GetID())
                       : std::uint8_t{0};
    for (const Bo_ns::TListObject& entry : items) {
        const auto item =
            static_cast<std::uint16_t>(static_cast<std::uint32_t>(entry.GetID()) + offset);
        auto* ident = new TBUnitItemIdent(unitNumber, item, kind, owner->AsQVO(), deviceNumber);
        list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(ident), item, u"", 0));
        (void)(*list)[list->Count() - 1].SetFlags(Bo_ns::TListObject::lofOwned, true);
    }
    return count;
}

Qvd_ns::IQVObject* TEditControllerQVIOUnit::AsQVObject(Bo_ns::IQXMEditObject* object)
{
    auto* ident = dynamic_cast<TBUnitItemIdent*>(object);
    Qvd_ns::IIOUnit* unit = ident ? FindUnitOfIdent(*ident) : nullptr;
    Qvd_ns::TIOUnit* carrier = unit ? unit->AsIOUnitObject() : nullptr;
    if (carrier && ident->GetItem() > 0) {
        const auto item = static_cast<std::uint32_t>(ident->GetItem());
        Bo_ns::IBlockObject* found = nullptr;
        switch (ident->GetKind()) {
        case TBUnitItemIdent::KindKey:
            found = dynamic_cast<Bo_ns::IBlockObject*>(carrier->GetKeyByNumber(item));
            break;
        case TBUnitItemIdent::KindDisplay:
            found = carrier->GetDisplay(item - 1);
            break;
        case TBUnitItemIdent::KindEncoder:
            found = dynamic_cast<Bo_ns::IBlockObject*>(carrier->GetFaderEncoder(item - 1));
            break;
        default:
            break;
        }
        if (auto* result = dynamic_cast<Qvd_ns::IQVObject*>(found))
            return result;
    }
    return TQXMEditCtrlOUnitBase::AsQVObject(object);
}

bool TEditControllerQVIOUnit::ResolveElementObject(Bo_ns::IBlockObject*& object)
{
    for (Bo_ns::IBlockObject* candidate = object; candidate; candidate = candidate->GetParent()) {
        if (dynamic_cast<Qvd_ns::IKey*>(candidate)) {
            object = candidate;
            return true;
        }
    }
    for (Bo_ns::IBlockObject* candidate = object; candidate; candidate = candidate->GetParent()) {
        if (dynamic_cast<Qvd_ns::IIOUnit*>(candidate)) {
            object = candidate;
            return true;
        }
    }
    return false;
}

Qvd_ns::IIOUnit* TEditControllerQVIOUnit::GetSelectedIOUnit()
{
    return CheckContextUnit();
}

std::int32_t TEditControllerQVIOUnit::SetSelectableKinds(std::int32_t kinds)
{
    if (kinds == FSelectableKinds)
        return kinds;
    FSelectableKinds = kinds;
    UpdateObjectsList();
    const auto rebuilt = static_cast<std::int32_t>(GetElementCount(nullptr, false, true));
    return FOnItemKindsChanged ? FOnItemKindsChanged(this, this) : rebuilt;
}

// ---- The unit edit controller ----------------------------------------------------------------

void TEditControllerQVIOUnit::CreateUnitEditController()
{
    const bool made = !GetUnitEditController(false);
    TQXMEditCtrlOUnitBase::CreateUnitEditController();
    TQXMUnitEditController* editor = GetUnitEditController(false);
    if (!made || !editor)
        return;
    editor->SetItemStatusMask(static_cast<std::uint32_t>(GetItemStatusFilter()));
    editor->SetOnEndDrag([](TQXMUnitEditController* /*sender*/) {});
    if (!editor->HasEditStopHandler())
        editor->SetOnEditStop(
            [this](const TUECEditStopSource& source) { UEC_HandelEditStop(source); });
    if (auto* view = dynamic_cast<TQXMPartsBrowseViewInterf*>(FPartsBrowseView))
        editor->SetPartsBrowseView(view);
}

void TEditControllerQVIOUnit::UEC_HandelEditStop(const TUECEditStopSource& source)
{
    const UString scopeName = Platform::Format(
        u"%s - %s", u"TEditControllerQVIOUnit::UEC_HandelEditStop", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(scopeName.c_str());
    std::int32_t kind = 0;
    std::int32_t state = 0;
    if (source.Controller) {
        kind = source.Controller->GetLastEditType();
        state = source.Controller->GetLastEditResult();
    } else if (source.DragObject) {
        kind = source.DragObject->GetEditType();
        state = source.DragObject->GetEditResult();
    }
    if (!IsStateDone(kind, state))
        return;
    UpdateObjectsList();
    profile.Checkpoint(u"UpdateObjectsList()");
}

void TEditControllerQVIOUnit::SetPartsBrowseView(TQXMEditControllerBase* controller)
{
    if (controller == FPartsBrowseView)
        return;
    TQXMUnitEditController* editor = GetUnitEditController(false);
    if (FPartsBrowseView) {
        LinkToMaster(FPartsBrowseView, false, PartsViewReasons, FollowedPartsViewActions());
        if (editor)
            editor->SetPartsBrowseView(nullptr);
        FPartsBrowseView = nullptr;
    }
    auto* view = dynamic_cast<TQXMPartsBrowseViewInterf*>(controller);
    if (!view)
        return;
    FPartsBrowseView = controller;
    LinkToMaster(controller, true, PartsViewReasons, FollowedPartsViewActions());
    if (editor)
        editor->SetPartsBrowseView(view);
}

void TEditControllerQVIOUnit::DoOnDetachFromMaster(TQXMEditControllerBase* master)
{
    TQXMEditCtrlOUnitBase::DoOnDetachFromMaster(master);
    if (master && master == GetECSelect())
        SetECSelect(nullptr);
    if (master && master == FPartsBrowseView)
        FPartsBrowseView = nullptr;
}

// ---- Drags -----------------------------------------------------------------------------------

std::int32_t TEditControllerQVIOUnit::RunEdit(TQXMUnitDragCtrlObj& drag,
                                              TQXMEditControllerAction actionID,
                                              std::int32_t editKind)
{
    drag.SetEditType(editKind);
    drag.SetEditResult(uer_UnknownResult);
    bool handled = false;
    bool updateView = false;
    (void)TQXMEditCtrlOUnitBase::DoOnAction(actionID, &drag, handled, updateView);
    return drag.GetEditResult();
}

bool TEditControllerQVIOUnit::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(dragObject);
    if (!drag)
        return TQXMEditCtrlOUnitBase::DoDragOver(dragObject);
    drag->SetAccept(false);
    Bo_ns::TObjectsList& sources = drag->GetSrcObjects();
    if (sources.Count() > 1)
        return true;
    if (sources.Count() == 0)
        return TQXMEditCtrlOUnitBase::DoDragOver(dragObject);
    Bo_ns::IQXMEditObject* source = sources[0].GetEditObject();
    Bo_ns::TObjectsList& hits = drag->GetHitObjects();
    auto* target =
        hits.Count() != 0 ? dynamic_cast<TBUnitItemIdent*>(hits[0].GetEditObject()) : nullptr;

    if (auto* part = dynamic_cast<TCtrlHWPartData*>(source); part && target) {
        drag->SetPart(part->GetPartDefinition(), part->GetMode());
        drag->SetTargetIdent(Qvd_ns::TUnitItemIdent());
        drag->SetSourceIdent(Qvd_ns::ToUnitItemIdent(*target));
        const bool possible =
            RunEdit(*drag, TestEditAction, uet_AddConnectPartAccept) == uer_Accepted;
        drag->SetActionID(possible ? AddConnectAction : TestEditAction);
        drag->SetEditType(possible ? uet_AddConnectPart : uet_AddConnectPartAccept);
        drag->SetEditResult(possible ? uer_Accepted : uer_NotAccepted);
        FHighlightSet.clear();
        if (Hwinfo_ns::IHWPartInfo* definition = part->GetPartDefinition())
            GetUnitEditController(true)->ListMountPlaces(definition->GetTypeID(), part->GetMode(),
                                                         FHighlightSet, u"MOUNT");
        HighlightChanged();
    } else if (auto* from = dynamic_cast<TBUnitItemIdent*>(source);
               from && target && from->GetKind() == TBUnitItemIdent::KindUnit
               && from->IsValidPort()) {
        TBUnitItemIdent moving(from);
        TBUnitItemIdent onto(target);
        drag->SetTargetIdent(Qvd_ns::ToUnitItemIdent(moving));
        drag->SetSourceIdent(Qvd_ns::TUnitItemIdent());
        if (RunEdit(*drag, TestEditAction, uet_IsPortConnected) == uer_PortConnected) {
            TQXMUnitEditController* editor = GetUnitEditController(true);
            FHighlightSet.clear();
            HighlightCompatibleUnits(*editor, moving);
            HighlightChanged();
            drag->SetTargetIdent(Qvd_ns::ToUnitItemIdent(moving));
            drag->SetSourceIdent(Qvd_ns::ToUnitItemIdent(onto));
            if (onto.GetKind() == TBUnitItemIdent::KindUnit && onto.IsValidPort()) {
                const bool possible =
                    RunEdit(*drag, TestEditAction, uet_ReConnectUnitAccept) == uer_Accepted;
                drag->SetActionID(possible ? ReconnectAction : TestEditAction);
                drag->SetEditType(possible ? uet_ReConnectUnit : uet_ConnectUnitAccept);
                drag->SetEditResult(possible ? uer_Accepted : uer_NotAccepted);
            } else {
                const bool possible =
                    RunEdit(*drag, TestEditAction, uet_DisconnectUnitAccept) == uer_Accepted;
                drag->SetActionID(possible ? DisconnectAction : TestEditAction);
                drag->SetEditType(possible ? uet_DisconnectUnit : uet_DisconnectUnitAccept);
                drag->SetEditResult(possible ? uer_Accepted : uer_NotAccepted);
                if (possible) {
                    FHighlightSet.clear();
                    HighlightCompatibleUnits(*editor, moving);
                    HighlightChanged();
                }
            }
        }
    } else {
        return true;
    }
    drag->SetAccept(drag->GetEditResult() == uer_Accepted);
    return true;
}

void TEditControllerQVIOUnit::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    auto* drag = dynamic_cast<TQXMUnitDragCtrlObj*>(dragObject);
    if (!drag || drag->GetSrcObjects().Count() != 1)
        return;
    (void)PerformAction(drag->GetActionID(), drag);
}

}  // namespace Qvlogic_ns
