#include "Ctrlsuperoutputfctconds.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Logic/SOFSource.h>
#include <QXMQVData/Logic/SuperOutputFct.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Base/ListEditActions.h>
#include <QXMQVLogic/Logic/DraggedIDs.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;
using Qvd_ns::TSOFSource;

namespace {

constexpr TQXMEditControllerAction SOFCondsSupportedActions[] = {1,  3,  4,   5,   7,   50,  52,
                                                                 53, 54, 100, 101, 102, 103, 104};

/// The one hit object of a drag; null for none or several.
Bo_ns::IQXMEditObject* SingleHit(TQXMEditCtrlDragObject& dragObject)
{
    Bo_ns::TObjectsList& hits = dragObject.GetHitObjects();
    return hits.Count() == 1 ? hits[0].GetEditObject() : nullptr;
}

}  // namespace

TEditControllerSOFConds::TEditControllerSOFConds(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action : SOFCondsSupportedActions)
        FEnabledActions.Include(action);
    GetUndoActions()->Include(SetPhaseAction);
}

TEditControllerSOFConds::~TEditControllerSOFConds()
{
    ReleaseSourcePickers(this);
}

std::uint32_t TEditControllerSOFConds::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

void TEditControllerSOFConds::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    FOptions.Include(ecoRenumberFromZero);
    FOptions.Include(ecoActionRows);
}

const char16_t* TEditControllerSOFConds::DropPropertyOfColumn(std::int32_t column)
{
    switch (column) {
    case 1:
        return TSOFSource::ConditionIDName;
    case 2:
    case 3:
        return TSOFSource::SourceIDName;
    case 4:
        return TSOFSource::PotIDName;
    default:
        return nullptr;
    }
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerSOFConds::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                     Bo_ns::IBlockObject*& context)
{
    if (!remote || remote != GetECSelect())
        return false;
    auto* input = remote->GetSelectedCount() == 1
                      ? dynamic_cast<Qvd_ns::ISOFSources*>(remote->GetFirstSelected())
                      : nullptr;
    context = input ? dynamic_cast<Bo_ns::IBlockObject*>(input) : nullptr;
    return true;
}

bool TEditControllerSOFConds::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    Bo_ns::IBlockObject* context = GetContext();
    Bo_ns::IBlockObject* input =
        context && dynamic_cast<Qvd_ns::ISOFSources*>(context) ? context : nullptr;
    Bo_ns::IBlockObject* inputs = input ? input->GetParent() : nullptr;
    auto* function = inputs ? dynamic_cast<Qvd_ns::ISuperOutputFct*>(inputs->GetParent()) : nullptr;
    const auto maximum =
        function ? function->AsQVO()->GetConst(u"RESOURCE.MAX_SOF_CONDITIONS", nullptr, 0) : 0;
    const auto limit = static_cast<std::uint32_t>(maximum > 0 ? maximum : 0);
    if (!input) {
        // Pickers pointed at a source of the last context would write into it.
        SendToApplication(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SELECT, 0, 0);
        SendToApplication(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SELECT, 0,
                          reinterpret_cast<Platform::LPARAM>(
                              static_cast<Qvd_ns::IAudioID*>(Qvd_ns::GetDefaultAudioID())));
    }
    const bool changed = input != FInput || limit != FMaxConditions;
    FInput = input;
    FMaxConditions = limit;
    return changed;
}

bool TEditControllerSOFConds::BelowLimit() const
{
    auto* sources = dynamic_cast<Bo_ns::IBOBaseVector*>(FInput);
    return sources && sources->Size() < FMaxConditions;
}

bool TEditControllerSOFConds::HoldsDefault()
{
    Bo_ns::TObjectsList* selected = GetSelectedList();
    if (!selected)
        return false;
    for (const Bo_ns::TListObject& entry : *selected) {
        if (IndexOfElement(entry.GetEditObject()) == 0)
            return true;
    }
    return false;
}

TSOFSource* TEditControllerSOFConds::FirstSelectedSource()
{
    return dynamic_cast<TSOFSource*>(GetFirstSelected());
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerSOFConds::GetCaption()
{
    return u"(TODO)";
}

UString TEditControllerSOFConds::GetElementTypeName()
{
    return u"SOF Conditional Source";
}

UString TEditControllerSOFConds::GetElementText(Bo_ns::IQXMEditObject* object,
                                                std::int32_t column,
                                                std::int32_t& /*index*/)
{
    auto* source = dynamic_cast<TSOFSource*>(object);
    if (!source) {
        auto* hint =
            IsActionRow(object) ? dynamic_cast<Bo_ns::TQXMEditObjectDummy*>(object) : nullptr;
        return hint && column == 2 ? hint->GetLabel() : UString();
    }
    switch (column) {
    case 0:
        return Platform::Format(u"%d", IndexOfElement(object) + 1);
    case 1: {
        if (IndexOfElement(object) == 0)
            return u"(Default)";
        auto* logic = IDOf<Qvd_ns::TLogicID>(source, TSOFSource::ConditionIDName);
        if (!logic)
            return UString();
        return logic->GetDisplayText(logic->GetDevice() != source->GetDevice(), false);
    }
    case 2: {
        auto* audio = IDOf<Qvd_ns::TAudioID>(source, TSOFSource::SourceIDName);
        return audio ? audio->GetPairText(false, true, false) : UString();
    }
    case 3: {
        auto* audio = IDOf<Qvd_ns::TAudioID>(source, TSOFSource::SourceIDName);
        return audio && audio->GetPhase() != 0 ? Platform::Format(u"%c", 966) : UString();
    }
    case 4:
        return source->GetLevelText();
    default:
        return UString();
    }
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerSOFConds::InitActions()
{
    (void)AddAction(
        ecaAdd, u"ECA_SRCADD", u"Add...", [this](Platform::Ui::TAction*) { AddSource(); }, 0, u"");
    AddRemoveAndClipboardActions(*this, u"SRC", true);
    (void)AddAction(
        LevelOffAction, u"ECA_LEVEL1OFF", u"Set Level1 to \"Off\"",
        [this](Platform::Ui::TAction*) { SetLevelOff(); }, 0, u"");
    (void)AddAction(
        LevelZeroAction, u"ECA_LEVEL1ZERO", u"Set Level1 to \"0dB\"",
        [this](Platform::Ui::TAction*) { SetLevelZero(); }, 0, u"");
}

bool TEditControllerSOFConds::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    return ClipboardHoldsClass(*this, Qvd_ns::ClassID_TSOFSource);
}

bool TEditControllerSOFConds::IsActionEnabled(TQXMEditControllerAction& actionID,
                                              TQXMEditCtrlDragObject* params)
{
    const bool selection = GetSelectedCount() > 0;
    const bool single = GetSelectedCount() == 1;
    switch (actionID) {
    case ecaAdd:
        return BelowLimit();
    case ecaDelete:
        return selection && !HoldsDefault();
    case ecaCut:
    case ecaCopy:
    case LevelOffAction:
    case LevelZeroAction:
        return selection;
    case ecaPaste:
        return BelowLimit() && CanPasteClipboard(GetContext());
    case PickConditionAction:
        return single && GetSelectedIndex() > 0;
    case PickSourceAction:
    case PickPotAction:
    case SetPhaseAction:
        return single;
    case ecaReorder:
        return false;
    case ecaViewDrag: {
        Bo_ns::TObjectsList* dragged = params ? &params->GetSrcObjects() : nullptr;
        return dragged && dragged->Count() == 1
               && IndexOfElement((*dragged)[0].GetEditObject()) > 0;
    }
    case ecaDeleteKey:
    case ecaMultiSelect:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

void TEditControllerSOFConds::AddSource()
{
    if (!PerformAction(ecaAdd, nullptr))
        return;
    // Kept after the action: the picker hands its choice back through it. The default
    // source refuses the action, so it gets no picker.
    TQXMEditCtrlDragObject* params =
        CreateActionParams(PickConditionAction, Platform::Ui::TControlHandle(), true, false);
    (void)PerformAction(PickConditionAction, params);
}

void TEditControllerSOFConds::SetLevelOff()
{
    (void)ECChangeProperty<char>(this, static_cast<char>(TSOFSource::LevelOff),
                                 TSOFSource::LevelName);
}

void TEditControllerSOFConds::SetLevelZero()
{
    (void)ECChangeProperty<char>(this, static_cast<char>(0), TSOFSource::LevelName);
}

bool TEditControllerSOFConds::ShowPicker(TQXMEditCtrlDragObject* params, const char16_t* property)
{
    TSOFSource* source = FirstSelectedSource();
    if (!source)
        return false;
    if (params)
        SetDropProperty(*params, property);
    TPickerShow show = PickerShowOf(source->AsPropertyManager(), property);
    if (show.Message == 0)
        return false;
    // The pot picker opens without a current pot when none is assigned.
    if (KindOfProperty(property) == TIDKind::Pot) {
        auto* pot = IDOf<Qvd_ns::TPotID>(source, property);
        if (!pot || !pot->IsAssigned())
            show.LParam = 0;
    }
    SendToApplication(show.Message, reinterpret_cast<Platform::WPARAM>(params),
                      static_cast<Platform::LPARAM>(show.LParam));
    return true;
}

bool TEditControllerSOFConds::SetPhases(TQXMEditCtrlDragObject* params)
{
    auto* audio =
        IDOf<Qvd_ns::TAudioID>(FirstSelectedSource(), params->GetParamStr(u"AudioIDProp"));
    return audio && audio->SetPhase(params->GetParam<bool>(u"Phase") ? 1 : 0);
}

bool TEditControllerSOFConds::DoOnAction(TQXMEditControllerAction actionID,
                                         TQXMEditCtrlDragObject* params,
                                         bool& handled,
                                         bool& updateView)
{
    const char16_t* property = nullptr;
    switch (actionID) {
    case PickConditionAction:
        property = TSOFSource::ConditionIDName;
        break;
    case PickSourceAction:
        property = TSOFSource::SourceIDName;
        break;
    case PickPotAction:
        property = TSOFSource::PotIDName;
        break;
    case SetPhaseAction:
        handled = true;
        updateView = true;
        return params && SetPhases(params);
    default:
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    }
    handled = true;
    return ShowPicker(params, property);
}

void TEditControllerSOFConds::DoDblClick(std::int32_t /*index*/, std::int32_t column)
{
    TQXMEditControllerAction action = 0;
    if (column <= 1)
        action = PickConditionAction;
    else if (column <= 3)
        action = PickSourceAction;
    else if (column == 4)
        action = PickPotAction;
    if (action == 0)
        return;
    TQXMEditCtrlDragObject* params =
        CreateActionParams(action, Platform::Ui::TControlHandle(), true, false);
    if (!params)
        return;
    SetDropProperty(*params, DropPropertyOfColumn(column < 1 ? 1 : column));
    if (!IsActionEnabled(action, params))
        return;
    (void)PerformAction(action, params);
}

// ---- Creating and dropping -----------------------------------------------------------------

bool TEditControllerSOFConds::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                              TQXMEditCtrlDragObject* params,
                                              Bo_ns::IQXMEditObject* source)
{
    if (!TEditControllerQVBOBase::DoCreateElement(newObject, params, source))
        return false;
    auto* created = dynamic_cast<TSOFSource*>(newObject);
    if (!created || source || !params)
        return true;
    const TDraggedKinds dragged(*params);
    const char16_t* property = dragged.Audio   ? TSOFSource::SourceIDName
                               : dragged.Logic ? TSOFSource::ConditionIDName
                               : dragged.Pot   ? TSOFSource::PotIDName
                                               : nullptr;
    AssignDragged(created->AsPropertyManager(), property, dragged);
    return true;
}

bool TEditControllerSOFConds::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    const TDraggedKinds dragged(*dragObject);
    Bo_ns::IQXMEditObject* hit = SingleHit(*dragObject);
    auto* target = hit ? dynamic_cast<TSOFSource*>(hit) : FirstSelectedSource();
    const UString property = TakeDropProperty(*dragObject, DropPropertyOfColumn);
    // A drag of this view's own rows only reorders, and only behind the default.
    if (dragObject->GetParent() == this) {
        const auto* draggedSource = dynamic_cast<TSOFSource*>(dragged.Object);
        dragObject->SetAccept(draggedSource && draggedSource->GetID() != 0
                              && dragObject->GetHitIndex() > 0);
        return true;
    }
    TQXMEditControllerAction add = ecaAdd;
    const bool adds = hit && IsActionRow(hit) && IsActionEnabled(add, nullptr);
    dragObject->SetAccept(
        TakesDragged(target ? target->AsPropertyManager() : nullptr, property, dragged) || adds);
    return true;
}

void TEditControllerSOFConds::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    LockGUI();
    {
        const TDraggedKinds dragged(*dragObject);
        const TDraggedCopies copies(dragged);
        if (dragObject->GetParent() == this) {
            const std::int32_t from = dragObject->ElementInfo().Index >= 0
                                          ? dragObject->ElementInfo().Index
                                          : IndexOfElement(dragged.Object);
            (void)MoveSelectionTo(dragObject->GetHitIndex(), from);
        } else {
            Bo_ns::IQXMEditObject* hit = SingleHit(*dragObject);
            auto* target = hit ? dynamic_cast<TSOFSource*>(hit) : FirstSelectedSource();
            const UString property = TakeDropProperty(*dragObject, DropPropertyOfColumn);
            if (target && TakesDragged(target->AsPropertyManager(), property, dragged)) {
                if (GetSelectedCount() <= 1 && !FindInSelection(target)) {
                    (void)ClearSelection(false);
                    (void)SelectIndex(IndexOfElement(target));
                }
                (void)ECChangeProperty<Bo_ns::IQXMClass*>(this, copies.Value(), property);
            }
        }
    }
    UnlockGUI();
}

}  // namespace Qvlogic_ns
